#pragma once
// The seven levels of a revenue code, as the revenue files roll an amount up
// to every ancestor of its code. Each level is a pair: the SQL expression of
// the level's code, and the condition a source row meets to have a row at
// that level (empty: every row). A file unites one SELECT per level, each
// grouping by its level's code, so an amount is counted once at each level
// its code reaches.
//
// Three kinds of roll-up, each one table of levels:
// * by character positions of the code text (collections and reversals):
//   1932.99.51.01 -> 1932.99.51.01, 1932.99.51.00, 1932.99.00.00,
//   1932.00.00.00, 1930.00.00.00, 1900.00.00.00, 1000.00.00.00, each level
//   only when the groups it replaces by zeros are not zeros already;
// * by prefixes of 1, 2, 3, 4, 7, 10 and 13 characters (targets, and the
//   forecast of the former classification): 1932.99.51.01 -> 1, 19, 193,
//   1932, 1932.99, 1932.99.51, 1932.99.51.01;
// * by the hierarchy columns N1 to N7 of the suite's revenue code (forecast
//   of the current classification).
#include <QString>

#include <functional>
#include <vector>

namespace Receita {

struct TNivel {
    int numero;       // 1 to 7
    QString codigo;   // SQL expression of the level's code
    QString condicao; // SQL condition of the rows of the level; empty: all
};

using TNiveis = std::vector<TNivel>;

// Levels by character positions of the code expression `x`.
TNiveis NiveisPorPosicao(const QString &x);
// Levels by prefixes of `x`. With `antiga` (the forecast of the former
// classification) the seven-character codes 1121.99, 1122.99 and 1911.99
// stand as 1121.00, 1122.00 and 1911.00.
TNiveis NiveisPorPrefixo(const QString &x, bool antiga = false);
// Levels by the hierarchy columns N1 to N7 of the revenue code aliased
// `tabela`.
TNiveis NiveisPorHierarquia(const QString &tabela);

// The SELECTs of `niveis`, one per level as `select` writes it, joined by
// `uniao` ("UNION ALL" or "UNION").
QString UneNiveis(const TNiveis &niveis, const std::function<QString(const TNivel &)> &select,
                  const QString &uniao = QStringLiteral("UNION ALL"));

// " AND <condition>" of a level, or nothing for a level that takes every
// row.
QString CondicaoDoNivel(const TNivel &nivel);

} // namespace Receita
