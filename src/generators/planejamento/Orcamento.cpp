// Budget guidelines, budget law and allotment files: LDO (the goals of the
// guidelines' year of each action, from the plan's programme and action
// sets), LOA (the budget law's parameters) and DOTACAO (the approved
// allotments, or those created in the month).
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/CursorSQL.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"
#include "engine/uDadosZelbo2016.h"

#include <QStringList>

// ---------------------------------------------------------------------------
// LDO

namespace {

const QString kResolverLeiPPA = QStringLiteral("PPA > Lei do PPA");

// The guidelines' actions of the run: the plan as entered in the planning
// pieces; in the monthly load the plan in force at the end of the month,
// with the changes of the year from February on.
void LDO(TGeracao &g)
{
    // Without an opened file there is nothing to fill or close, so this is the one exit that does
    // not go through FechaArquivo.
    ClientDataSet *arquivo = AbreArquivo(g, QStringLiteral("LDO"));
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    DM->CdsCliente.Close();
    DM->CdsCliente.Open();

    ClientDataSet &programas = DMZelbo2016->CdsXMLProg;
    ClientDataSet &acoes = DMZelbo2016->CdsXmlAcao;
    // The action set belongs to the shared data module, so an entity filter left on it would hide
    // rows from the next user. The destructor takes it off on the early return as well as at the
    // end.
    struct Libera {
        ClientDataSet &cds;
        ~Libera()
        {
            cds.SetFiltered(false);
            cds.SetFilter(nullptr);
        }
    } libera{acoes};

    // In the planning pieces the date stays empty and the type "NOVO". In the monthly load day
    // "31", month "03" and year "2024" give "31.03.2024" with "ALTERA"; January has the date too
    // but keeps "NOVO", having no earlier month of the year to take changes from.
    QString data;
    QString tipo = QStringLiteral("NOVO");
    if (!Layout::PecasPlanejamento(g)) {
        data = g.Dia() + QLatin1Char('.') + g.Mes() + QLatin1Char('.') + g.Ano();
        if (g.Mes() != QLatin1String("01"))
            tipo = QStringLiteral("ALTERA");
    }
    // The programmes are loaded first and cut down to those marked "S" for the guidelines. The
    // lookup in the loop below relies on this: an action whose programme is not marked finds no
    // match and is logged.
    Programa_ppa(data, QStringLiteral("LDO"), tipo, programas);
    programas.SetFilter([](const RecordView &v) { return v.text(QStringLiteral("LDO")) == QLatin1String("S"); });
    programas.SetFiltered(true);
    Acoes_ppa(data, QStringLiteral("LDO"), tipo, acoes);
    // Entity "0" is every entity.
    if (Layout::UmaEntidade(g)) {
        // The filter keeps its own copy of the trimmed code, because it stays in the data set
        // after this block and its local variable are gone.
        const QString entidade = g.Entidade().trimmed();
        acoes.SetFilter([entidade](const RecordView &v) { return v.text(QStringLiteral("EMPRESA")) == entidade; });
        acoes.SetFiltered(true);
    }
    acoes.First();
    g.DefineProgressoParcial(acoes.RecordCount() + 1);

    // The guidelines law, the same on every row.
    g.SQL(QStringLiteral("SELECT LEI AS LEI_NUMERO, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PPA_CADASTRO "
                         "WHERE MODULO = 'LDO' ORDER BY CODLEI"),
          false);
    // Just the first law by CODLEI is used. With no guidelines law registered, both texts stay
    // empty and VerificaLEI is still called, so the absence goes through the same check as a wrong
    // number.
    const TCursorSQL &lei = DMZelbo2016->CdsGeral;
    const QString numero = lei.Eof() ? QString() : lei.FieldByName(QStringLiteral("LEI_NUMERO")).AsString();
    const QString ano = lei.Eof() ? QString() : lei.FieldByName(QStringLiteral("ANOLEI")).AsString();
    g.VarLeiNumero = g.VerificaLEI(QStringLiteral("LDO"), numero, ano,
                                   Layout::UmaEntidade(g) ? g.Entidade().trimmed() : QString(), QStringLiteral("06"),
                                   true);
    const QString leiNumero = Ret(QStringLiteral("S"), g.VarLeiNumero, 10);

    // The plan year of the guidelines' year: its final goals.
    const QString campo = LDO_CAMPO(QStringLiteral("CAMPO"));
    const QString meta = LDO_CAMPO(QStringLiteral("META"));
    const int iFinanceira = acoes.FieldIndex(campo + QStringLiteral("_FIM"));
    const int iFisica = acoes.FieldIndex(meta + QStringLiteral("_FIM"));
    // An empty or "0000" field name, or a goal column that the action set does not have, means
    // that no plan year matches the guidelines. One error is logged for the whole file, which is
    // then closed without rows.
    if (campo.isEmpty() || campo == QLatin1String("0000") || iFinanceira < 0 || iFisica < 0) {
        g.Advertencia = false;
        g.Log(QStringLiteral("Exercício da LDO fora dos 4 anos do PPA ou Lei base do PPA não cadastrada."),
              kResolverLeiPPA, 0);
        FechaArquivo(g, ds);
        return;
    }

    const int iCodprog = acoes.FieldIndex(QStringLiteral("CODPROG"));
    for (acoes.First(); !acoes.Eof(); acoes.Next()) {
        const QString projativ = acoes.FieldByName(QStringLiteral("PROJATIV")).AsString();
        QString programa;
        // Actions carry just the programme's key, CODPROG; the code written to the file comes from
        // the matching programme row. On a miss the error names the action and its record number,
        // and the row is still added with an empty programme code.
        if (programas.Locate(QStringLiteral("CODPROG"), acoes.Fields(iCodprog).Value()))
            programa = programas.FieldByName(QStringLiteral("PROGRAMA")).AsString();
        else {
            g.Advertencia = false;
            g.Log(QStringLiteral("Programa da Ação n.º ") + projativ + QStringLiteral(" não está marcado para a LDO"),
                  QStringLiteral("PPA > Programas > Campo LDO"), acoes.RecNo());
        }
        ds.Append();
        ds.FieldByName(QStringLiteral("PRG_Codigo")).SetAsString(programa);
        ds.FieldByName(QStringLiteral("FN_Codigo")).SetAsString(acoes.FieldByName(QStringLiteral("FUNCAO")).AsString());
        ds.FieldByName(QStringLiteral("SFN_Codigo"))
            .SetAsString(acoes.FieldByName(QStringLiteral("SUBFUNCAO")).AsString());
        ds.FieldByName(QStringLiteral("PRAT_Numero")).SetAsString(Layout::ProjetoAtividade(g, projativ));
        ds.FieldByName(QStringLiteral("LDO_ValorMetaFinanceira"))
            .SetAsString(Ret(QStringLiteral("V"), acoes.Fields(iFinanceira).AsString(), 17));
        ds.FieldByName(QStringLiteral("LDO_ValorMetaFisica"))
            .SetAsString(Ret(QStringLiteral("V"), acoes.Fields(iFisica).AsString(), 17));
        ds.FieldByName(QStringLiteral("LEI_Numero")).SetAsString(leiNumero);
        ds.Post();
        g.PassoParcial();
    }
    FechaArquivo(g, ds);
}

} // namespace

// ---------------------------------------------------------------------------
// LOA

static TConsulta ConsultaLOA(const TGeracao &g)
{
    // The year comes from a subselect used as a value, so CADCLI must not hold more than one row.
    // In the planning pieces no condition is added and every row of PARAMORC gives a line.
    QString sql = QStringLiteral(R"(
SELECT (SELECT CADCLI.MEXER FROM CADCLI) AS LOA_ANOEXERCICIO,
       0 AS LOA_PERCARO,
       A.PERCE AS LOA_PERCCREDSUP,
       A.LEI AS LEI_NUMERO,
       EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI
  FROM PARAMORC A)");
    // Monthly: the parameters that came into force in the month.
    if (!Layout::PecasPlanejamento(g))
        sql += QStringLiteral("\n WHERE ") + Layout::FiltroMes(QStringLiteral("A.DTVIGENCIA"));
    return {sql, Layout::ParametrosMes(g), false};
}

namespace {

class TLOA : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLOA(g); }
    void Linha(TRegistro &r) override
    {
        Layout::LeiDaLinha(r, QStringLiteral("ORCAMENTO"), QStringLiteral("05"), false);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// DOTACAO

namespace {

// The allotment's summary code: organ, unit, function, subfunction,
// programme, project/activity, category, group, modality, element,
// sub-element and the four resource-source parts, separated by points; the
// unit and project/activity with their "0" where the switches put it. A
// part that is null makes the whole code null.
QString codigoResumido(const TGeracao &g)
{
    // With the switch on "S" unit "05" becomes "050", otherwise "005".
    const QString unidade = g.CkZeroADireitaNaUnidade() == QLatin1String("S") ? QStringLiteral("A.UNIDADE || '0'")
                                                                               : QStringLiteral("'0' || A.UNIDADE");
    // With the switch on "S" the "0" goes in after the first digit, so "2001" becomes "20001";
    // otherwise it goes in front, giving "02001".
    const QString projativ =
        g.CkZeroADireitaNoProjetoAtividade() == QLatin1String("S")
            ? QStringLiteral("SUBSTRING(A.PROJATIV FROM 1 FOR 1) || '0' || SUBSTRING(A.PROJATIV FROM 2 FOR 3)")
            : QStringLiteral("'0' || A.PROJATIV");
    // The order of the parts is the order in the code. FONRO is the one part guarded against null:
    // a missing value becomes "000000", and "12" becomes "000012".
    const QStringList partes = {QStringLiteral("A.ORGAO"),     unidade,
                                QStringLiteral("A.FUNCAO"),    QStringLiteral("A.SUBFUNCAO"),
                                QStringLiteral("A.PROGRAMA"),  projativ,
                                QStringLiteral("A.CATEGORIA"), QStringLiteral("A.GRUPO"),
                                QStringLiteral("A.MODALIDADE"), QStringLiteral("A.ELEMENTO"),
                                QStringLiteral("A.DESDOBRO"),  QStringLiteral("A.FONINDUSO"),
                                QStringLiteral("A.FONGRUPO"),  QStringLiteral("A.FONCODIGO"),
                                QStringLiteral("LPAD(COALESCE(A.FONRO, '0'), 6, '0')")};
    return partes.join(QStringLiteral(" || '.' || ")) + QStringLiteral(" AS DOT_CODIGORESUMIDO");
}

} // namespace

static TConsulta ConsultaDOTACAO(const TGeracao &g)
{
    // Both variants below share these columns, so each must name its main table A and join FONRO
    // as FO. DESTREC_OUTRO is filled just for source "999999", with the source's description cut
    // to 60 characters, or "OUTROS" when there is none; for other sources it is null.
    const QString colunas = QStringLiteral(R"(
SELECT A.EMPRESA,
       A.ORGAO AS ORG_CODIGO,
       A.UNIDADE,
       A.FUNCAO AS FN_CODIGO,
       A.SUBFUNCAO AS SFN_CODIGO,
       A.PROGRAMA AS PRG_CODIGO,
       A.PROJATIV,
       A.CATEGORIA AS CTEC_CODIGO,
       A.GRUPO AS NDESP_CODIGO,
       A.MODALIDADE AS MDAP_CODIGO,
       A.ELEMENTO AS ELDE_CODIGO,
       A.DESDOBRO AS SELDE_CODIGO,
       A.FONINDUSO AS DRIDS_CODIGO,
       A.FONGRUPO AS DRGRP_CODIGO,
       A.FONCODIGO AS DRESP_CODIGO,
       CAST(LPAD(COALESCE(A.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO,
       CASE WHEN A.FONRO = '999999'
            THEN CAST(SUBSTRING(COALESCE(FO.DESCRICAO, 'OUTROS') FROM 1 FOR 60) AS VARCHAR(60))
       END AS DESTREC_OUTRO,
       )") + codigoResumido(g) + QStringLiteral(",\n       ");
    // The positions stand for the 17 columns listed above, the summary code (18) and the detail
    // level (19) that each variant adds; the sum comes after them as the 20th. A column put in
    // before the sum needs its position added here, or the database refuses the query.
    const QString agrupamento =
        QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19");

    if (Layout::PecasPlanejamento(g)) {
        // The approved budget, to the detail level the installation chose.
        const QString sql = colunas + QStringLiteral(R"(CASE WHEN (SELECT CADCLI.QZVQX_NIVELDETALHA FROM CADCLI) = 'M'
            THEN 1 ELSE 2 END AS DOT_NIVELDETALHAMENTO,
       SUM(A.DOTAC) AS DOT_VALORORCADO
  FROM DESORC A
  LEFT JOIN DESDIS C ON C.FICHA = A.FICHA
  LEFT JOIN FONRO FO ON FO.FONRO = A.FONRO
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
                            agrupamento;
        return {sql, Layout::ParametrosMes(g)};
    }

    // Monthly: the budgetary allotments created during the year without an
    // amount of their own whose first movement falls in the month.
    const QString sql = colunas + QStringLiteral(R"(CASE WHEN A.DESDOBRO <> '00'
                 AND COALESCE((SELECT CADCLI.QZVQX_NIVELDETALHA FROM CADCLI), '') <> 'M' THEN 3
            WHEN (SELECT CADCLI.QZVQX_NIVELDETALHA FROM CADCLI) = 'M' THEN 1
            WHEN (SELECT CADCLI.QZVQX_NIVELDETALHA FROM CADCLI) = 'E' THEN 2
       END AS DOT_NIVELDETALHAMENTO,
       SUM(A.DOTAC) AS DOT_VALORORCADO
  FROM DESDIS A
  LEFT JOIN FONRO FO ON FO.FONRO = A.FONRO
 INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV
 WHERE A.EXTRA = 'N'
   AND A.DOTAC = 0
   AND A.FICHA NOT IN (SELECT C.FICHA FROM DESORC C)
   AND (SELECT MIN(Z.DTLAN) FROM DESALD Z WHERE Z.FICHA = A.FICHA) >= :INICIO
   AND (SELECT MIN(Z.DTLAN) FROM DESALD Z WHERE Z.FICHA = A.FICHA) < :FIM)") +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + agrupamento;
    // The level's cases are tried in order: a sub-element other than "00" gives 3 unless the
    // switch is "M", then "M" gives 1 and "E" gives 2, and anything else leaves it null. The
    // COALESCE lets an unset switch count as not "M". The period takes in :INICIO and leaves out
    // :FIM, and an allotment without movements has a null minimum, so it fails both tests.
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TDotacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDOTACAO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        // The query brings the unit and the project/activity as stored, under their own names; the
        // file's codes are made from them here. The summary code is already complete, since its
        // zeros are put in by the SQL.
        r.Define("UNOR_Codigo", Layout::UnidadeOrcamentaria(g, r("UNIDADE")));
        r.Define("PRAT_Numero", Layout::ProjetoAtividade(g, r("PROJATIV")));
        // Approved allotments carry "00" as their month of creation; those of the monthly load
        // carry the run's month.
        r.Define("DOT_MesCriacao", Layout::PecasPlanejamento(g) ? QStringLiteral("00") : g.Mes());
    }
};

} // namespace

void RegistraOrcamento()
{
    // LDO is registered as a plain function because it joins two data sets in memory and writes
    // its own rows. The other two just supply a query and a step for each row.
    RegistraGerador(QStringLiteral("LDO"), &LDO);
    RegistraArquivo<TLOA>(QStringLiteral("LOA"), QStringLiteral("LOA"));
    RegistraArquivo<TDotacao>(QStringLiteral("DOTACAO"), QStringLiteral("Dotacao"));
}
