#pragma once
// The table an entry form edits: the query that feeds its dataset and how
// the rows are told apart when the dataset writes them back.
#include "platform/SqlClientDataSet.h"

#include <QString>

enum class ChaveEntrada {
    Banco,           // integer key the database assigns: 0 on a new row,
                     // the real value comes back from the insert
    MaximoAoGravar,  // the form sets the table's maximum + 1 (1 for the
                     // first row) when it saves a new row
    MaximoAoIncluir, // the same, as soon as the row is appended
    Natural,         // key columns the user types
    Nenhuma,         // no key: rows are found by all their columns
};

struct TabelaEntrada {
    QString nome;    // dataset name ("CdsRisco")
    QString sql;     // "SELECT * FROM QZVQX_LDORISCO ORDER BY CODIGO DESC"
    ChaveEntrada chave = ChaveEntrada::Banco;
    QString campos;  // key columns ("CODIGO"; natural keys "A;B")
    QString tabela;  // table written back, when the query joins others
};

// Sets the dataset's connection (DM's), query, written table and key.
void PreparaTabela(SqlClientDataSet &ds, const TabelaEntrada &t);

// The key a form gives a new row of the table: the largest value of the
// column + 1, or 1 for an empty table.
int ProximoCodigo(const QString &tabela, const QString &campo);
