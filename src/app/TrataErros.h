#pragma once
// Translation of the database error texts raised while saving rows
// (constraint violations, update conflicts, the suite's maintenance lock)
// into messages the user can act on. The error handlers of the entry
// datasets hand the failing row's message here.
#include <QString>

// Upper case of the letters a to z only: accented letters stay as they are,
// so a text keeps its length and positions found in the upper-cased text
// hold in the original. Every match of a database error text uses it.
QString UpperAZ(const QString &text);

// Shows the message(s) for the database error text `M`; always answers true.
// Every test that matches shows its own message (a text naming both a
// foreign key and a primary key gets both, the foreign key first); a text
// that matches none gets "Ocorreram Problemas...". An update conflict
// (deadlock) is reported as edits not saved: the save was undone and the
// pending changes stay for the user to save again.
bool Tratar_Erro(const QString &M);
