#pragma once
// Rows of the suite's tables written by the tests of the execution files
// (deductions, carried-over commitments, execution supplements): a table
// and the values of its columns, every value bound.
#include "app/BaseDados.h"
#include "generators/despesa/GeradoresDespesa.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <utility>

using Colunas = std::initializer_list<std::pair<const char *, QVariant>>;

inline void insere(const char *tabela, Colunas colunas)
{
    QStringList nomes, marcas;
    SqlParams params;
    for (const auto &[nome, valor] : colunas) {
        nomes << QLatin1String(nome);
        marcas << QLatin1Char(':') + QLatin1String(nome);
        params.push_back({QLatin1String(nome), valor});
    }
    DM->Conexao.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     params);
}

// The rows of `linhas` (fields joined by "|") whose text contains `trecho`.
inline QStringList comTrecho(const QStringList &linhas, const QString &trecho)
{
    QStringList out;
    for (const QString &l : linhas)
        if (l.contains(trecho))
            out << l;
    return out;
}

inline QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The execution methods, as the file list a test run offers.
inline QStringList metodosExecucao()
{
    QStringList nomes;
    for (const QString &m : MetodosExecucao())
        nomes << m;
    return nomes;
}
