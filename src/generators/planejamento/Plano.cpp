// Multi-year plan files: PPA (financial and physical goals of each action per
// plan year), PROGRAMA, PROJETO_ATIVIDADE, PRODUTO_UNIDADE_MEDIDA, and the
// four-monthly PPA_EXECUCAO read from the plan-execution file that the
// module's entry window keeps in the data folder.
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/FileFinder.h"

#include <QStringList>

namespace {

// The project/activity type of the court: 1 project, 2 activity, 9 any
// other (special operations).
const QString kTipoProjetoAtividade = QStringLiteral(
    "CASE WHEN B.TIPO = '1' THEN '1' WHEN B.TIPO = '2' THEN '2' ELSE '9' END AS TPRAT_CODIGO");

// The allotments created during the year (not in the approved budget) of
// the projects and activities registered in the month, with a movement.
QString novasDotacoesDoMes(const TGeracao &g)
{
    // Just the part from FROM on: the caller puts its own column list in front, using A for the
    // allotment and B for the project/activity. The join with DESALD repeats an allotment for each
    // of its movements, so three movements give three rows, and the caller needs SELECT DISTINCT
    // to get one. The month is tested on the registration date of the project/activity, not on the
    // movement. NOT IN also needs DESORC.FICHA free of nulls, since a single null there would
    // leave no row.
    return QStringLiteral(R"(
  FROM DESDIS A
 INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV
 INNER JOIN DESALD C ON C.FICHA = A.FICHA
 WHERE A.FICHA NOT IN (SELECT D.FICHA FROM DESORC D)
   AND )") + Layout::FiltroMes(QStringLiteral("B.DT_INSERIR")) +
           Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
}

} // namespace

// ---------------------------------------------------------------------------
// PPA

namespace {

// The plan file's columns over the actions, their programme and their law.
QString colunasPPA(const QString &exercicio, const QString &financeira, const QString &fisica)
{
    // The three texts are SQL expressions, not values, and are put in by one arg call, so a
    // percent sign followed by a digit inside one of them would not be replaced again. The caller
    // adds the WHERE and a GROUP BY that covers the plain columns, which it needs as soon as a
    // goal is a SUM.
    return QStringLiteral(R"(
SELECT A.EMPRESA,
       A.FUNCAO AS FN_CODIGO,
       A.SUBFUNCAO AS SFN_CODIGO,
       B.PROGRAMA AS PRG_CODIGO,
       %1 AS PPA_EXERCICIO,
       A.PROJATIV AS PRAT_NUMERO,
       %2 AS PPA_VALORMETAFINANCEIRA,
       %3 AS PPA_VALORMETAFISICA,
       C.LEI AS LEI_NUMERO,
       EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI
  FROM PPA_ACOES A
 INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG
 INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI)")
        .arg(exercicio, financeira, fisica);
}

} // namespace

static TConsulta ConsultaPPA(const TGeracao &g)
{
    if (Layout::PecasPlanejamento(g)) {
        // One select per plan year k, its goals in ANOk and METAk.
        QStringList anos;
        // For a plan that begins in 2022, k = 1 gives year 2022 with ANO1 and META1, and k = 3
        // gives 2024 with ANO3 and META3. An action therefore comes out as four rows, one per
        // year, and a year without a value gets 0 instead of null, which the row step later tests
        // for.
        for (int k = 1; k <= 4; ++k)
            anos << colunasPPA(QStringLiteral("CAST(C.ANOINI + %1 AS VARCHAR(4))").arg(k - 1),
                               QStringLiteral("COALESCE(SUM(A.ANO%1), 0)").arg(k),
                               QStringLiteral("COALESCE(SUM(A.META%1), 0)").arg(k)) +
                        QStringLiteral(R"(
 WHERE A.TIPO_LANC = 'NV'
   AND B.PPA = 'S' AND B.TIPO_LANC = 'NV'
   AND C.MODULO = 'PPA' AND C.TIPO_LANC = 'NV')") +
                        Layout::RegraAnoPlano(g, QStringLiteral("C")) +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(R"(
 GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, C.ANOINI, C.LEI, C.DTLEI, A.PROJATIV)");
        // The order is by position because it applies to the joined result and not to one of the
        // selects. Position 6, the project/activity, comes before 5, the year, so that the four
        // years of an action stand together.
        return {anos.join(QStringLiteral("\nUNION ALL")) + QStringLiteral("\n ORDER BY 1, 2, 3, 4, 6, 5"),
                Layout::ParametrosMes(g)};
    }

    // Monthly: the actions included by a plan law of the month, without
    // goals, in the year of the law.
    const QString sql = colunasPPA(QStringLiteral("CAST(EXTRACT(YEAR FROM C.DTLEI) AS VARCHAR(4))"),
                                   QStringLiteral("'0'"), QStringLiteral("'0'")) +
                        QStringLiteral(R"(
 WHERE B.PPA = 'S'
   AND A.TIPO_LANC = 'IN'
   AND )") + Layout::FiltroMes(QStringLiteral("C.DTLEI")) +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(R"(
 GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, C.ANOINI, C.LEI, C.DTLEI, A.TIPO_LANC
 ORDER BY 1, 2, 3, 4, 6)");
    // The goals are constants here, so the GROUP BY sums nothing; it does the work of a DISTINCT
    // and leaves one row for each action and law, however many action rows lie behind it.
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TPPA : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPPA(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        Layout::LeiDaLinha(r, QStringLiteral("PPA"), QStringLiteral("07"));
        // A plan year without one of its goals is not reported (the law is
        // checked all the same).
        if (Layout::PecasPlanejamento(g) &&
            (r.Valor("PPA_VALORMETAFINANCEIRA") == 0 || r.Valor("PPA_VALORMETAFISICA") == 0)) {
            // A financial goal of 1500 with a physical goal of 0 ends here. The condition on the
            // planning pieces is essential: the monthly query gives 0 for both goals, so without
            // it no monthly row would reach the file.
            r.Ignora();
            return;
        }
        // Read and written under the same name: the number as stored is replaced by the one in the
        // file's form. It comes last, after the rows to be skipped have left.
        r.Define("PRAT_NUMERO", Layout::ProjetoAtividade(g, r("PRAT_NUMERO")));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PROGRAMA

static TConsulta ConsultaPROGRAMA(const TGeracao &g)
{
    // The %1 stands for the alias of the main table, DR for the approved budget and DD for the
    // month, and one arg call replaces it in both places. The seven columns here are the ones
    // grouped by position 1 to 7 in the two variants; a new one has to be added to both lists.
    const QString colunas = QStringLiteral(R"(
SELECT DISTINCT
       %1.EMPRESA,
       %1.PROGRAMA AS PRG_CODIGO,
       TP.NOME AS PRG_DESCRICAO,
       CAST(SUBSTRING(TP.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS PRG_OBJETIVO,
       CASE WHEN TP.CLASSIF = '1' THEN 1 ELSE 2 END AS TPRG_CODIGO,
       PC.LEI AS LEI_NUMERO,
       EXTRACT(YEAR FROM PC.DTLEI) AS ANOLEI,)");
    // A programme that is not in TABPROGRAMA drops out, while one without a plan law stays, with
    // the law's columns null. That holds for the planning pieces only: the monthly condition on
    // PC.DTLEI is not met by a null date, so there the law is required.
    const QString programa = QStringLiteral(R"(
 INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = %1.PROGRAMA
  LEFT JOIN PPA_PROGRAMA PP ON PP.PROGRAMA = %1.PROGRAMA
  LEFT JOIN PPA_CADASTRO PC ON PC.CODLEI = PP.CODLEI)");

    if (Layout::PecasPlanejamento(g)) {
        // The whole approved budget of each programme.
        const QString sql = colunas.arg(QStringLiteral("DR")) + QStringLiteral(R"(
       SUM(DR.DOTAC) AS PRG_VALORFINANCEIRO
  FROM DESORC DR)") + programa.arg(QStringLiteral("DR")) + QStringLiteral(R"(
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("DR.EMPRESA")) +
                            QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7)");
        return {sql, Layout::ParametrosMes(g)};
    }

    // Monthly: the programmes of a law of the month whose allotments changed
    // in the month, valued at their approved total (counted once) plus the
    // month's net change.
    const QString sql = colunas.arg(QStringLiteral("DD")) + QStringLiteral(R"(
       COALESCE((SELECT SUM(X.DOTAC) FROM DESORC X
                  WHERE X.PROGRAMA = DD.PROGRAMA AND X.EMPRESA = DD.EMPRESA), 0)
         + SUM(DN.ALTDO) AS PRG_VALORFINANCEIRO
  FROM DESPESA_NIVEL(:INICIO, :ULTIMODIA) DN
 INNER JOIN DESDIS DD ON DD.FICHA = DN.FICHA)") + programa.arg(QStringLiteral("DD")) +
                        QStringLiteral(R"(
 WHERE DN.ALTDO <> 0
   AND )") + Layout::FiltroMes(QStringLiteral("PC.DTLEI")) +
                        Layout::FiltroEntidade(g, QStringLiteral("DD.EMPRESA")) + QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7)");
    // The approved total is a subselect of its own, not a join, because a join would add it again
    // for each allotment that changed. With 600 and 400 approved and changes of +200 and -50 on
    // two allotments, the value is 1000 + 150 = 1150.
    SqlParams p = Layout::ParametrosMes(g);
    // FimMes is the first day after the month, as the month's end is left out in the other
    // conditions. The procedure gets the last day itself: for March, 1 April less one day gives 31
    // March.
    p.push_back({QStringLiteral("ULTIMODIA"), Layout::FimMes(g).addDays(-1)});
    return {sql, p};
}

namespace {

class TPrograma : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROGRAMA(g); }
    void Linha(TRegistro &r) override
    {
        if (Empty(r("PRG_OBJETIVO")))
            r.Erro(QStringLiteral("Objetivo do Programa não pode ser vazio"),
                   QStringLiteral("Módulo Orçamento > Despesa > Metas e Indicadores "));
        if (Empty(r("PRG_DESCRICAO")))
            r.Erro(QStringLiteral("Nome do Programa não pode ser vazio"),
                   QStringLiteral("Módulo Orçamento > Despesa > Tabela da Despesa"));
        Layout::LeiDaLinha(r, QStringLiteral("PPA"), QString());
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PROJETO_ATIVIDADE

static TConsulta ConsultaPROJETO_ATIVIDADE(const TGeracao &g)
{
    // The auxiliary table chooses the organ and the last join applies it, by asking for the same
    // organ in the action row. If project 1001 of a programme has actions under organs 02 and 03
    // and 02 is chosen, the rows of 03 find no partner and drop out. Without that condition the
    // project would appear once for each organ.
    if (Layout::PecasPlanejamento(g)) {
        // One organ per project/activity and programme: that of the first
        // action row found for them.
        const QString sql = QStringLiteral(R"(
WITH TABAUXILIAR AS (
  SELECT DISTINCT A.PROJATIV, A.CODPROG,
         (SELECT FIRST 1 Z.ORGAO FROM PPA_ACOES Z
           WHERE Z.PROJATIV = A.PROJATIV AND Z.CODPROG = A.CODPROG) AS ORGAO
    FROM PPA_ACOES A
   INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV
   INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG)
SELECT DISTINCT
       A.EMPRESA,
       A.PROJATIV AS PRAT_NUMERO,
       C.PROGRAMA AS PRG_CODIGO,
       A.ORGAO AS ORG_CODIGO,
       B.NOME AS PRAT_DESCRICAO,
       B.NOME AS PRAT_OBJETIVO,
       A.PROJATIV AS PRUM_CODIGO,
       )") + kTipoProjetoAtividade + QStringLiteral(R"(
  FROM PPA_ACOES A
 INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV
 INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG
 INNER JOIN TABAUXILIAR X ON X.PROJATIV = A.PROJATIV AND X.CODPROG = A.CODPROG AND X.ORGAO = A.ORGAO
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
        return {sql, Layout::ParametrosMes(g)};
    }

    // Here A is the allotment, which has its own programme and organ, so no auxiliary table is
    // used. Allotments of one project/activity under two organs give two rows, as DISTINCT joins
    // equal rows only.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA,
       A.PROJATIV AS PRAT_NUMERO,
       A.PROGRAMA AS PRG_CODIGO,
       A.ORGAO AS ORG_CODIGO,
       B.NOME AS PRAT_DESCRICAO,
       B.NOME AS PRAT_OBJETIVO,
       A.PROJATIV AS PRUM_CODIGO,
       )") + kTipoProjetoAtividade +
                        novasDotacoesDoMes(g);
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TProjetoAtividade : public TArquivoLayout {
    // Raised by Linha for each row and read by Conclui, which could not otherwise tell an empty
    // result from a full one. It counts over the life of the object.
    int m_linhas = 0;
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROJETO_ATIVIDADE(g); }
    void Linha(TRegistro &r) override
    {
        ++m_linhas;
        r.Define("PRAT_Numero", Layout::ProjetoAtividade(r.g, r("PRAT_NUMERO")));
    }
    // Depends on the count being complete, so it belongs after the last row. An empty result in
    // the monthly load is normal, as a month may bring no new project, and nothing is logged for
    // it.
    void Conclui(TGeracao &g) override
    {
        // The plan cannot go without its projects and activities.
        if (Layout::PecasPlanejamento(g) && m_linhas == 0) {
            g.Advertencia = false;
            g.Log(QStringLiteral("Projeto Atividade esta sem lançamento e é necessário."),
                  QStringLiteral("PPA > Programas > Programas - Metas - Ações"), 0);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PRODUTO_UNIDADE_MEDIDA

static TConsulta ConsultaPRODUTO_UNIDADE_MEDIDA(const TGeracao &g)
{
    // The unit's code comes from a subselect used as a value, so a SIGLA must appear only once in
    // CADUNIMEDIDA; an unknown one gives null and keeps the row, where a join would lose it. The
    // raw B.UNIDADE is there for the error text of the row step.
    const QString colunas = QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA,
       A.PROJATIV AS PRUM_CODIGO,
       (SELECT CU.QZVQX_COD FROM CADUNIMEDIDA CU WHERE CU.SIGLA = B.UNIDADE) AS UNMED_CODIGO,
       B.INDICADOR AS PRUM_DESCRICAOPRODUTO,
       B.UNIDADE)");
    if (Layout::PecasPlanejamento(g))
        return {colunas + QStringLiteral(R"(
  FROM PPA_ACOES A
 INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV
 INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")),
                Layout::ParametrosMes(g)};
    // The month's rows come from the same source as those of PROJETO_ATIVIDADE, so both files
    // cover the same projects and activities. A change to that shared text affects the two.
    return {colunas + novasDotacoesDoMes(g), Layout::ParametrosMes(g)};
}

namespace {

class TProdutoUnidadeMedida : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPRODUTO_UNIDADE_MEDIDA(g); }
    void Linha(TRegistro &r) override
    {
        const QString acao = r("PRUM_CODIGO");
        // The code is empty in two cases: the project/activity has no unit, or its unit is not in
        // the table of units. The message ends with the unit as entered, which tells the two
        // apart.
        if (Empty(r("UNMED_CODIGO")))
            r.Erro(QStringLiteral("Unidade de Medida do QZV/QX do Indicador da Ação n.º ") + acao +
                       QStringLiteral(" não Informado"),
                   QStringLiteral("Módulo Conta > Cadastro Auxiliares > 12 - Produtos > Unidade de Medida de Produtos "
                                  "> Campo Unidade de Medida QZV.") +
                       r("UNIDADE"));
        if (Empty(r("PRUM_DESCRICAOPRODUTO")))
            r.Erro(QStringLiteral("Indicador da Ação n.º ") + acao + QStringLiteral(" não Informado"),
                   QStringLiteral("Módulo PPA/LDO > Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial"));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PPA_EXECUCAO

namespace {

const QString kSemExecucao = QStringLiteral("Não foi encontrado o PPA Execução cadastrado neste Periodo.");
const QString kResolverExecucao = QStringLiteral("Menu Zelbo > Lançamento Manual > 17 - PPA > Percentual Atualizado");

// The execution percentages of the entity (every entity for "0") and the
// month, from "PPAExecucao.XML" of the data folder (its name in any case),
// read into CdsTemp, which is left closed and unfiltered on every path.
void PPA_EXECUCAO(TGeracao &g)
{
    // The plan's execution is reported at the end of each four months only;
    // other months have no such file at all.
    if (g.TipoPasta() != QLatin1String("CARGA MENSAL") ||
        !QStringList({QStringLiteral("04"), QStringLiteral("08"), QStringLiteral("12")}).contains(g.Mes())) {
        // No file is opened on this path, so the run's file name and key are set by hand before
        // ProcedureVazia is called.
        g.ArqXML = QStringLiteral("PPA_EXECUCAO.XML");
        g.VarChavePrimaria.clear();
        g.ProcedureVazia();
        return;
    }
    ClientDataSet *arquivo = AbreArquivo(g, QStringLiteral("PPA_EXECUCAO"));
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;

    ClientDataSet &temp = DMZelbo2016->CdsTemp;
    // Declared once the file is open and before the data set is touched, so the filter is removed
    // and the set closed whichever branch below is taken.
    struct Libera {
        ClientDataSet &cds;
        ~Libera()
        {
            cds.SetFiltered(false);
            cds.SetFilter(nullptr);
            cds.Close();
        }
    } libera{temp};
    // CdsTemp is shared, and a filter left by another user would hide rows of the file about to be
    // loaded, so it is reset before use as well as after.
    temp.SetFiltered(false);
    temp.SetFilter(nullptr);
    temp.Close();

    const QString caminho =
        FileFinder::findInDir(NativePath(CaminhoDB(QStringLiteral("D"))), QStringLiteral("PPAExecucao.XML"));
    if (!caminho.isEmpty()) {
        temp.LoadFromFile(caminho);
        const bool umaEntidade = Layout::UmaEntidade(g);
        const QString entidade = g.Entidade().trimmed();
        const QString mes = g.Mes();
        // The values are captured by copy, as the filter stays in the data set until the guard
        // removes it. The month is compared as text, so a row with "04" matches the run's "04" but
        // one with "4" does not.
        temp.SetFilter([=](const RecordView &v) {
            return (!umaEntidade || v.text(QStringLiteral("Empresa")).trimmed() == entidade) &&
                   v.text(QStringLiteral("PPA_Competencia")).trimmed() == mes;
        });
        temp.SetFiltered(true);
        temp.First();
    }

    // The order matters: when the file was not found the data set is still closed, and the first
    // test keeps its count from being asked for. A missing file and a file without rows for the
    // entity and month get the same message.
    if (caminho.isEmpty() || temp.RecordCount() == 0) {
        g.Advertencia = false;
        g.Log(kSemExecucao, kResolverExecucao, 0);
    } else {
        // The observer is optional. Its SQL echo has no query to show for this file, so it gets a
        // note that the results come from the manual entry file.
        if (TObservadorGeracao *obs = g.Observador()) {
            obs->EcoSQL(QStringLiteral(" "));
            obs->EcoSQL(QStringLiteral("--############ ") + g.ArqXML + g.LicitacaoTIPO + QStringLiteral(" ############"));
            obs->EcoSQL(QStringLiteral(" "));
            obs->EcoSQL(QStringLiteral(" Os Resultados estão em XML de Lançamento MANUAL "));
        }
        g.DefineProgressoParcial(temp.RecordCount() + 1);
        // Taken from the run, not from the row; the filter has already made the two equal. The
        // text "08" is written as the number 8.
        const int competencia = g.Mes().toInt();
        // Reads from the record the data set stands on, so its answer changes with each Next.
        auto texto = [&](const char *campo) { return temp.FieldByName(QLatin1String(campo)).AsString(); };
        for (temp.First(); !temp.Eof(); temp.Next()) {
            ds.Append();
            ds.FieldByName(QStringLiteral("FN_Codigo")).SetAsString(Ret(QStringLiteral("S"), texto("FN_Codigo"), 2));
            ds.FieldByName(QStringLiteral("SFN_Codigo")).SetAsString(Ret(QStringLiteral("S"), texto("SFN_Codigo"), 3));
            ds.FieldByName(QStringLiteral("PRG_Codigo")).SetAsString(Ret(QStringLiteral("S"), texto("PRG_Codigo"), 4));
            ds.FieldByName(QStringLiteral("PRAT_Numero"))
                .SetAsString(Layout::ProjetoAtividade(g, texto("PRAT_Numero").trimmed()));
            ds.FieldByName(QStringLiteral("PPA_Exercicio"))
                .SetAsString(Ret(QStringLiteral("S"), texto("PPA_Exercicio"), 4));
            ds.FieldByName(QStringLiteral("PPAEX_Competencia")).SetAsInteger(competencia);
            ds.FieldByName(QStringLiteral("PPAEX_PercMetaFinanceira"))
                .SetAsString(Ret(QStringLiteral("V"), texto("PPAEX_PercMetaFinanceira"), 6));
            ds.FieldByName(QStringLiteral("PPAEX_PercMetaFisica"))
                .SetAsString(Ret(QStringLiteral("V"), texto("PPAEX_PercMetaFisica"), 6));
            ds.Post();
            g.PassoParcial();
        }
    }
    // Reached with rows and without them, so the file opened above is closed in either case.
    FechaArquivo(g, ds);
}

} // namespace

void RegistraPlano()
{
    RegistraArquivo<TPPA>(QStringLiteral("PPA"), QStringLiteral("PPA"));
    RegistraArquivo<TPrograma>(QStringLiteral("PROGRAMA"), QStringLiteral("Programa"));
    RegistraArquivo<TProjetoAtividade>(QStringLiteral("PROJETO_ATIVIDADE"), QStringLiteral("Projeto_Atividade"));
    RegistraArquivo<TProdutoUnidadeMedida>(QStringLiteral("PRODUTO_UNIDADE_MEDIDA"),
                                           QStringLiteral("Produto_Unidade_Medida"));
    // Registered as a plain function because its rows come from an XML file and not from a query,
    // which the class-based files above are built on.
    RegistraGerador(QStringLiteral("PPA_EXECUCAO"), &PPA_EXECUCAO);
}
