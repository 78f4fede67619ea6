#pragma once
// Rows of the suite's tables written by generator tests: a table and the
// values of its columns, every value bound; and small helpers over the rows
// of the files they read.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "platform/AppDirs.h"
#include "platform/ClientDataSet.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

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

// A family's method names, as the file list a test run offers.
inline QStringList lista(const std::vector<QString> &metodos) { return QStringList(metodos.begin(), metodos.end()); }

// The court's code tables of the source tree where the program's parameter
// file says (a run through TExecucao reads them from there).
inline void apontaTabelasDoTribunal()
{
    ClientDataSet param;
    param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
    param.CreateDataSet();
    param.AppendRecord({QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/")});
    param.SaveToFile(AppDirs::programDir() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
}

// A monthly run of entity 1 for `mesItem` into `caminho` (with "/") as the
// generation window makes it, with the files of `arquivos` chosen and the
// court's code tables of the source tree; `execucao` keeps the run's engine
// for a look at its folder.
inline TResumoExecucao executaPelaJanela(TExecucao &execucao, const QString &caminho, const QString &mesItem,
                                         const QStringList &arquivos)
{
    apontaTabelasDoTribunal();
    TEscolhasExecucao e;
    e.Carga = Cadeias::CargaMensal;
    e.MesItem = mesItem;
    e.Caminho = caminho;
    e.Entidade = QStringLiteral("1");
    e.Selecao = TSelecaoArquivos::Todos(arquivos);
    return execucao.Executa(e);
}
