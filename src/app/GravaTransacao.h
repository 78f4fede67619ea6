#pragma once
// The save of TDM::Grava with work of the caller's inside its transaction:
// `antesDeConfirmar` runs once the dataset's changes are applied, before
// the commit; false (or an exception) rolls the changes back with whatever
// it did, and the edits stay pending as in any refused save.
#include "platform/SqlClientDataSet.h"

#include <functional>

bool GravaNaTransacao(SqlClientDataSet &ds, int maxErrors, const std::function<bool()> &antesDeConfirmar);
