#pragma once
// Import of the law register: the laws the suite already names in its plan
// and guideline laws (PPA_CADASTRO), budget decrees (CADDECRETO), budget
// parameters (PARAMORC) and budget units (TABUNIDADE) become rows of
// QZVQX_LEI for the suite's main entity (CADCLI.EMPRESA).
#include "platform/SqlClientDataSet.h"

enum class ResultadoImportacao {
    SemRegistros, // the sources name no law
    Importada,    // saved; also when every law was registered already
    Falhou,       // the database refused a row: nothing saved
};

// Adds to `cdsLei` (the open register, "SELECT * FROM QZVQX_LEI ...") every
// law whose number and year it does not hold yet, whatever the entity:
// sphere "3-Municipal", nature "5-Outros", alters no law, approved on the
// law's date. Saves them in one transaction (TDM::Grava); after a failure
// the added rows are dropped again. A law number that is not a whole number
// in a source raises the database's error before anything is added.
ResultadoImportacao ImportaLeis(SqlClientDataSet &cdsLei);
