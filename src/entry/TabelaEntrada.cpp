/*
 * Prepares the dataset of an entry form from its table description and works out the next key for
 * tables numbered by the program. PreparaTabela only configures the dataset; opening it is left to
 * the caller.
 */
#include "entry/TabelaEntrada.h"

#include "app/BaseDados.h"

#include <QSqlQuery>

void PreparaTabela(SqlClientDataSet &ds, const TabelaEntrada &t)
{
    ds.SetName(t.nome);
    ds.SetConnection(DM ? &DM->Conexao : nullptr);
    ds.SetCommandText(t.sql);
    if (!t.tabela.isEmpty())
        ds.SetUpdateTable(t.tabela);
    switch (t.chave) {
    case ChaveEntrada::Banco:
        ds.SetGeneratedKey(t.campos);
        ds.SetKeyFields(t.campos);
        break;
    // These three look alike to the dataset, since the key value is already in the row when it is
    // written back; only Banco also needs a generated key.
    case ChaveEntrada::MaximoAoGravar:
    case ChaveEntrada::MaximoAoIncluir:
    case ChaveEntrada::Natural:
        ds.SetKeyFields(t.campos);
        break;
    case ChaveEntrada::Nenhuma:
        ds.SetKeyFields(QString());
        break;
    }
}

int ProximoCodigo(const QString &tabela, const QString &campo)
{
    // Names of the program's own tables, never typed by the user.
    auto nome = [](const QString &n) { return QLatin1Char('"') + n.toUpper() + QLatin1Char('"'); };
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT MAX(%1) FROM %2").arg(nome(campo), nome(tabela)));
    // MAX over an empty table still returns one row, holding NULL, hence the isNull test. With 41
    // as the largest code the answer is 42.
    if (!q.next() || q.isNull(0))
        return 1;
    return q.value(0).toInt() + 1;
}
