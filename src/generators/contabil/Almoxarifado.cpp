// Stock balance file: one record with the balance of the stock accounts of
// the ledger (accounts beginning with "1156"), the opening balance in the
// initial load and the year up to the reference month in the monthly load.
#include "generators/contabil/GeradoresContabil.h"

#include "engine/Arquivo.h"
#include "engine/CursorSQL.h"
#include "engine/Geradores.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>

namespace {

// One record whatever the rows of its query: the protocol's two ends, the
// walk its own.
void ALMOXARIFADO(TGeracao &g)
{
    ClientDataSet *arquivo = AbreArquivo(g, QStringLiteral("Almoxarifado"));
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;

    const bool inicial = g.TipoPasta() == QLatin1String("CARGA INICIAL");
    QString condicao;
    SqlParams params;
    // Entity "0" reads the stock of every entity.
    if (g.Entidade() != QLatin1String("0")) {
        condicao += QStringLiteral(" AND UG = :UG ");
        params.push_back({QStringLiteral("UG"), g.Entidade()});
    }
    if (inicial) {
        condicao += QStringLiteral(" AND DATAE = :DATA ");
        params.push_back({QStringLiteral("DATA"), QDate(g.Ano().toInt(), 1, 1)});
    } else {
        condicao += QStringLiteral(" AND ") + Layout::FiltroAteMes(QStringLiteral("DATAE"));
        params.push_back({QStringLiteral("INICIOANO"), Layout::InicioAno(g)});
        params.push_back({QStringLiteral("FIM"), Layout::FimMes(g)});
    }
    g.SQL(QStringLiteral("SELECT   case     when Sum(COALESCE(CREDI, 0)) < Sum(COALESCE(debit, 0)) then "
                         "COALESCE(SUM(DEBIT) - SUM(CREDI), 0)     else COALESCE(SUM(CREDI) - SUM(DEBIT), 0)   end AS "
                         "SALDO FROM   CONDIA_QZV WHERE   BALCO LIKE '1156%' ") +
              condicao,
          false, params);

    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const double saldo = src.Eof() ? 0 : src.FieldByName(QStringLiteral("SALDO")).AsFloat();
    const QString texto =
        QString::number(Arredonda_decimal(saldo, 2), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));

    ds.Append();
    ds.FieldByName(QStringLiteral("ALMO_Exercicio")).SetAsString(Ret(QStringLiteral("S"), g.Ano(), 4));
    ds.FieldByName(QStringLiteral("ALMO_MesReferencia"))
        .SetAsString(inicial ? QStringLiteral("99") : Ret(QStringLiteral("S"), g.Mes(), 2));
    ds.FieldByName(QStringLiteral("ALMO_Saldo")).SetAsString(Ret(QStringLiteral("V"), texto, 2));
    ds.Post();
    g.PassoParcial();
    FechaArquivo(g, ds);
}

} // namespace

void RegistraAlmoxarifado() { RegistraGerador(QStringLiteral("ALMOXARIFADO"), &ALMOXARIFADO); }
