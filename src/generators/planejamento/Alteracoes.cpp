// Change files of the monthly load: ALTERACAO_PPA and ALTERACAO_LDO (the
// actions a plan-changing law in force from the month included or altered,
// per plan year, with the kind and size of each goal's change) and
// ALTERACAO_LOA (the month's budget movements per allotment, decree and
// date, with the court's change type).
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

// ---------------------------------------------------------------------------
// ALTERACAO_PPA and ALTERACAO_LDO

namespace {

// What tells the two twins apart.
struct Modulo {
    // Used in two ways: consultaAlteracao splices it into the SQL as a column name (D.PPA or
    // D.LDO), and Prepara binds it as the value compared with PPA_CADASTRO.MODULO. A column name
    // cannot be a bound parameter, so this has to stay a fixed identifier.
    const char *nome;     // "PPA" or "LDO": module of the base law and flag of the programme
    const char *natureza; // nature of the changing law in the register
    bool anoDoPlano;      // one row per plan year with its year (the plan), or without it
    // The file's fields of the kinds and sizes of the two goals' changes.
    const char *tipoFinanceira, *tipoFisica, *valorFinanceira, *valorFisica;
};
// TAlteracaoPlano keeps a reference to this object, not a copy, so it must outlive the layouts
// built on it, as it does at namespace scope. The initialisers are positional and the last four
// are all strings: swapping two of them would still compile and would write a value under another
// field.
const Modulo kPPA{"PPA",
                  "14",
                  true,
                  "ALTPPA_TipoMetaFinanceira",
                  "ALTPPA_TipoMetaFisica",
                  "ALTPPA_ValorMetaFinanceira",
                  "ALTPPA_ValorMetaFisica"};
const Modulo kLDO{"LDO",
                  "13",
                  false,
                  "ALTLDO_TipoMetaFinanceira",
                  "ALTLDO_TipoMetaFisica",
                  "ALTLDO_ValorMetaFinanceira",
                  "ALTLDO_ValorMetaFisica"};

// The twelve selects: for each plan year k the actions included, altered
// and excluded by a law whose changes apply from the month.
QString consultaAlteracao(const TGeracao &g, const Modulo &m)
{
    const QString modulo = QLatin1String(m.nome);
    // Starts with AND because it is appended to selects that already have a WHERE condition;
    // FiltroEntidade is joined without an AND, so it has to bring its own. The test on D also
    // removes actions whose programme is not found, although PPA_PROGRAMA is left-joined.
    const QString comum = QStringLiteral("\n   AND D.%1 = 'S'\n   AND ").arg(modulo) +
                          Layout::FiltroMes(QStringLiteral("C.DTINIALT")) +
                          Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
    // The plan's changes come under the changing law; the guidelines' under
    // the action's own law.
    const QString leiDaMudanca = m.anoDoPlano ? QStringLiteral("B.CODLEI") : QStringLiteral("A.CODLEI");
    // Positions count the columns built by colunas. SITUACAO, the ninth, is a constant, and for
    // the plan the tenth is PPA_EXERCICIO. The guidelines have no year column, so their tenth
    // position is already a sum, which cannot be grouped. Adding or moving a column means revising
    // these lists and the ORDER BY.
    const QString agrupamento =
        m.anoDoPlano ? QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10") : QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");

    QStringList anos;
    // With a base law whose ANOINI is 2014, k = 3 reads ANO3 and META3 and gives PPA_EXERCICIO
    // 2016. The guidelines go through the same four passes, but their rows carry no year.
    for (int k = 1; k <= 4; ++k) {
        // The plan year k: the base plan law's first year plus k - 1.
        const QString anoDoPlano =
            !m.anoDoPlano ? QString()
            : k == 1      ? QStringLiteral(",\n       (SELECT CAST(Z.ANOINI AS VARCHAR(4))"
                                           " FROM PPA_CADASTRO Z WHERE Z.MODULO = 'PPA' AND Z.TIPO_LANC = 'NV')"
                                           " AS PPA_EXERCICIO")
                          : QStringLiteral(",\n       (SELECT CAST(CAST(Z.ANOINI AS INTEGER) + %1 AS VARCHAR(4))"
                                           " FROM PPA_CADASTRO Z WHERE Z.MODULO = 'PPA' AND Z.TIPO_LANC = 'NV')"
                                           " AS PPA_EXERCICIO")
                                .arg(k - 1);
        // Shared by the three situations so that their column lists stay identical, as UNION ALL
        // matches columns by position. The second argument is the table alias the amounts come
        // from: A for the action's own figures, B for those of its alteration.
        const auto colunas = [&](const char *situacao, const char *valores) {
            return QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA,
       A.FUNCAO AS FN_CODIGO,
       A.SUBFUNCAO AS SFN_CODIGO,
       D.PROGRAMA AS PRG_CODIGO,
       C.LEI AS LEI_NUMERO,
       EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI,
       A.PROJATIV AS PRAT_NUMERO,
       C.DTINIALT AS DATA_ALTERACAO,
       '%1' AS SITUACAO)")
                       .arg(QLatin1String(situacao)) +
                   anoDoPlano +
                   QStringLiteral(",\n       COALESCE(SUM(%1.ANO%2), 0) AS VALOR_FINANCEIRO,"
                                  "\n       COALESCE(SUM(%1.META%2), 0) AS VALOR_FISICO")
                       .arg(QLatin1String(valores))
                       .arg(k);
        };
        const QString incluidas = colunas("INCLUIDO", "A") + QStringLiteral(R"(
  FROM PPA_ACOES A
  LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI
  LEFT JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG
 WHERE A.TIPO_LANC = 'IN')") + comum + agrupamento;
        // The amounts come from the alteration row B, while function, programme and project come
        // from the action A it points to. The inner join on programme and action drops an
        // alteration whose action is not registered.
        const auto mudadas = [&](const char *situacao, const char *codigo) {
            return colunas(situacao, "B") + QStringLiteral(R"(
  FROM PPA_ACAOALT B
 INNER JOIN PPA_ACOES A ON A.CODPROG = B.CODPROG AND B.CODACAO = A.CODACAO
  LEFT JOIN PPA_CADASTRO C ON C.CODLEI = %1
  LEFT JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG
 WHERE B.SITUACAO = '%2')")
                                                  .arg(leiDaMudanca, QLatin1String(codigo)) +
                   comum + agrupamento;
        };
        anos << incluidas + QStringLiteral("\nUNION ALL") + mudadas("ALTERADO", "AL") + QStringLiteral("\nUNION ALL") +
                    mudadas("EXCLUIDO", "EX");
    }
    // The order applies to the whole union, so it can only use column positions. Position 10 is
    // the plan year and keeps the years of one action in sequence; for the guidelines it would
    // sort by the financial amount, so it is left off.
    return anos.join(QStringLiteral("\nUNION ALL")) +
           (m.anoDoPlano ? QStringLiteral("\n ORDER BY 1, 2, 3, 4, 7, 10") : QStringLiteral("\n ORDER BY 1, 2, 3, 4, 7"));
}

} // namespace

static TConsulta ConsultaALTERACAO_PPA(const TGeracao &g) { return {consultaAlteracao(g, kPPA), Layout::ParametrosMes(g)}; }

static TConsulta ConsultaALTERACAO_LDO(const TGeracao &g) { return {consultaAlteracao(g, kLDO), Layout::ParametrosMes(g)}; }

namespace {

// Serves both change files, with Modulo choosing the query, the law's nature and the output
// fields. Prepara has to run before Consulta and Linha, because it sets the flag that Consulta
// tests and the law numbers that Linha compares.
class TAlteracaoPlano : public TArquivoLayout {
public:
    explicit TAlteracaoPlano(const Modulo &m) : m_modulo(m) {}

private:
    const Modulo &m_modulo;
    QSet<QString> m_leisBase; // numbers of the module's base laws
    bool m_semConsulta = false;

    void Prepara(TGeracao &g) override
    {
        // The plan years come from the one base plan law.
        if (m_modulo.anoDoPlano && MaisDeUmaLeiBaseDoPPA(g)) {
            // The plan query reads the first year through a scalar subselect on the base law,
            // which fails when it finds two rows. Consulta therefore returns an empty TConsulta in
            // this case, and the base laws are not loaded.
            m_semConsulta = true;
            return;
        }
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT LEI FROM PPA_CADASTRO WHERE MODULO = :MODULO AND TIPO_LANC = 'NV'"),
            {{QStringLiteral("MODULO"), QLatin1String(m_modulo.nome)}});
        // Only the number is kept, without the year, as the same text form Linha looks up from
        // LEI_NUMERO. Both come from PPA_CADASTRO.LEI, so the comparison is an exact text match.
        while (q.next())
            m_leisBase.insert(q.value(0).toString());
    }

    TConsulta Consulta(const TGeracao &g) const override
    {
        if (m_semConsulta)
            return {};
        return m_modulo.anoDoPlano ? ConsultaALTERACAO_PPA(g) : ConsultaALTERACAO_LDO(g);
    }

    // Kind of a goal's change ("1" up, "2" down, "0" none) and the size the
    // file carries.
    static void mudanca(TRegistro &r, const char *coluna, QString &tipo, QString &valor)
    {
        // The sign goes into the kind and the size is written without it: -1500.5 gives kind "2"
        // and the text of 1500.5. Positive and zero amounts keep the column's own text.
        const double v = r.Valor(coluna);
        if (v < 0) {
            tipo = QStringLiteral("2");
            valor = Layout::TextoValor(-v);
        } else {
            tipo = v == 0 ? QStringLiteral("0") : QStringLiteral("1");
            valor = r(coluna);
        }
    }

    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString situacao = r("SITUACAO");
        // Exclusions are selected but not reported. Leaving here keeps them away from the law
        // handling below.
        if (situacao == QLatin1String("EXCLUIDO")) {
            r.Ignora();
            return;
        }
        QString tipoFinanceira, valorFinanceira, tipoFisica, valorFisica;
        mudanca(r, "VALOR_FINANCEIRO", tipoFinanceira, valorFinanceira);
        mudanca(r, "VALOR_FISICO", tipoFisica, valorFisica);
        // An action included by a law other than the base law.
        if (situacao == QLatin1String("INCLUIDO") && !m_leisBase.contains(r("LEI_NUMERO")))
            tipoFinanceira = tipoFisica = QStringLiteral("4");

        // Runs before the test for empty rows, so it is also called for rows that are then
        // ignored. Both modules pass "PPA" here; only the nature differs.
        Layout::LeiDaLinha(r, QStringLiteral("PPA"), QLatin1String(m_modulo.natureza));

        // When both sums are zero the kinds are "0" and "0", or "4" and "4" for an action included
        // by another law, and the row is dropped either way. One goal with an amount is enough to
        // keep it.
        const bool semValores = r.Valor("VALOR_FINANCEIRO") == 0 && r.Valor("VALOR_FISICO") == 0;
        if (semValores && tipoFinanceira == tipoFisica &&
            (tipoFinanceira == QLatin1String("0") || tipoFinanceira == QLatin1String("4"))) {
            r.Ignora();
            return;
        }

        r.Define("PRAT_Numero", Layout::ProjetoAtividade(g, r("PRAT_NUMERO")));
        r.Define(m_modulo.tipoFinanceira, tipoFinanceira);
        r.Define(m_modulo.tipoFisica, tipoFisica);
        // The guidelines leave an unchanged goal without a value.
        if (m_modulo.anoDoPlano || tipoFinanceira != QLatin1String("0"))
            r.Define(m_modulo.valorFinanceira, valorFinanceira);
        // For the guidelines, a financial change of 0 with a physical change of 100 writes kind
        // "0" without a value and kind "1" with 100. An inclusion of kind "4" writes both values,
        // even a zero one, since its kind is not "0".
        if (m_modulo.anoDoPlano || tipoFisica != QLatin1String("0"))
            r.Define(m_modulo.valorFisica, valorFisica);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// ALTERACAO_LOA

static TConsulta ConsultaALTERACAO_LOA(const TGeracao &g)
{
    // The entry kind as text: a transfer (8) is split into its credit and
    // its debit part.
    const auto parte = [&](const QString &entrada, const QString &condicao) {
        // One row per allotment, law, decree, date and kind, with the movements summed. The HAVING
        // drops groups that cancel out at two decimals, such as +500.00 and -500.00 of the same
        // kind on the same day.
        return QStringLiteral(R"(
SELECT C.EMPRESA,
       C.ORGAO AS ORG_CODIGO,
       C.UNIDADE,
       C.PROJATIV,
       C.CATEGORIA AS CTEC_CODIGO,
       C.GRUPO AS NDESP_CODIGO,
       C.MODALIDADE AS MDAP_CODIGO,
       C.ELEMENTO AS ELDE_CODIGO,
       C.DESDOBRO AS SELDE_CODIGO,
       C.FUNCAO AS FN_CODIGO,
       C.SUBFUNCAO AS SFN_CODIGO,
       C.PROGRAMA AS PRG_CODIGO,
       C.FONINDUSO AS DRIDS_CODIGO,
       C.FONGRUPO AS DRGRP_CODIGO,
       C.FONCODIGO AS DRESP_CODIGO,
       CAST(LPAD(COALESCE(C.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO,
       A.DTLAN AS AORC_DATA,
       B.LEI AS LEI_NUMERO,
       EXTRACT(YEAR FROM B.DTLEI) AS ANOLEI,
       A.DECRETO AS DECR_NUMERO,
       EXTRACT(YEAR FROM B.DTLAN) AS ANODECRETO,
       )") + entrada + QStringLiteral(R"( AS IE,
       CAST(SUBSTRING(A.TIPO_RECURSO FROM 1 FOR 1) AS VARCHAR(1)) AS TIPO_RECURSO,
       C.DOTAC,
       C.CREDITO,
       SUM(A.VALOR) AS ALTLOA_VALOR
  FROM DESALD A
 INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO
 INNER JOIN DESDIS C ON C.FICHA = A.FICHA
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
               QStringLiteral("\n   AND ") + condicao + Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA")) +
               QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25
HAVING CAST(SUM(A.VALOR) AS NUMERIC(14, 2)) <> 0)");
    };
    // Splitting transfers by sign before summing keeps both sides: +300 and -300 on one allotment
    // become an "8+" row and an "8-" row instead of a zero total that the HAVING would remove. The
    // differing kind texts also keep UNION from merging rows of different parts.
    const QString sql = parte(QStringLiteral("CAST(COALESCE(A.IE, 0) AS VARCHAR(2))"), QStringLiteral("A.IE <> 8")) +
                        QStringLiteral("\nUNION") +
                        parte(QStringLiteral("CAST('8+' AS VARCHAR(2))"), QStringLiteral("A.IE = 8 AND A.VALOR > 0")) +
                        QStringLiteral("\nUNION") +
                        parte(QStringLiteral("CAST('8-' AS VARCHAR(2))"), QStringLiteral("A.IE = 8 AND A.VALOR < 0")) +
                        QStringLiteral("\n ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18");
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

// The court's change type of a movement (empty when none applies): the
// tests are tried in order and the last that holds wins.
QString tipoAlteracao(const QString &entrada, double dotac, const QString &credito, double valor)
{
    QString tipo;
    if (entrada == QLatin1String("1") && valor < 0)
        tipo = QStringLiteral("1"); // reduction
    // A credit marked "OR" fails this test even when dotac is zero, and gets "4" below.
    if (dotac == 0 && valor > 0 && (credito == QLatin1String("ES") || credito.isEmpty()))
        tipo = QStringLiteral("2"); // special credit
    if (credito == QLatin1String("EX") && valor > 0)
        tipo = QStringLiteral("3"); // extraordinary credit
    // Overrides "3" when the allotment already had an amount: "EX" with dotac 1000 and valor 500
    // ends as "4", while with dotac 0 it stays "3".
    if (valor > 0 && (dotac != 0 || credito == QLatin1String("OR")))
        tipo = QStringLiteral("4"); // supplementary credit
    // Has to come after the credit tests, since a transfer in to an allotment with an amount has
    // already received "4" by now.
    if (entrada == QLatin1String("8+") && valor > 0)
        tipo = QStringLiteral("5"); // transfer in
    if (entrada == QLatin1String("8-") && valor < 0)
        tipo = QStringLiteral("6"); // transfer out
    if (entrada == QLatin1String("9") && valor > 0)
        tipo = QStringLiteral("9");
    // Still empty for a negative movement of a kind other than "1" or "8-", for example kind "9"
    // with -50; Linha reports that as an error.
    return tipo;
}

class TAlteracaoLOA : public TArquivoLayout {
    QString m_leiOrcamento; // the budget law, for the transfers

    void Prepara(TGeracao &) override
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT FIRST 1 LEI, DTLEI FROM PARAMORC"));
        QString lei, data;
        if (q.next()) {
            lei = q.value(0).toString();
            data = q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        }
        // The year is cut from the formatted date, so "15/12/2015" gives "2015". The offset
        // depends on the dd/MM/yyyy format used above.
        m_leiOrcamento = StrZero(5, lei) + QLatin1Char('/') + data.mid(6, 4);
    }

    TConsulta Consulta(const TGeracao &g) const override { return ConsultaALTERACAO_LOA(g); }

    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const double valor = r.Valor("ALTLOA_VALOR");
        // Gets the signed sum, because the tests tell reductions and transfers out by the sign;
        // the sign is removed only when ALTLOA_Valor is written.
        const QString tipo = tipoAlteracao(r("IE"), r.Valor("DOTAC"), r("CREDITO"), valor);
        const QString data = r("AORC_DATA");
        const QString recurso = r("TIPO_RECURSO");
        const QString resolver = QStringLiteral("Configurações > Dotação");
        // Neither error ends the method: a row can raise both, and its fields are still defined
        // below.
        if (Empty(recurso))
            r.Erro(QStringLiteral("Tipo de Recurso do Registro de Dotação com data \"") + data +
                       QStringLiteral("\" não foi informado e é necessário."),
                   resolver);
        if (tipo.isEmpty())
            r.Erro(QStringLiteral("Tipo de Alteração do Registro de Dotação com data \"") + data +
                       QStringLiteral("\" não foi informado e é necessário."),
                   resolver);

        QString lei, decreto;
        // Without a change type the law and decree stay empty and no law lookup is made.
        if (!tipo.isEmpty()) {
            decreto = Layout::NumeroLei(r("DECR_NUMERO"), r("ANODECRETO"));
            if (tipo == QLatin1String("5") || tipo == QLatin1String("6")) {
                lei = m_leiOrcamento;
            } else {
                lei = g.VerificaLEI(QStringLiteral("CONTAS DOTACAO"), r("LEI_NUMERO"), r("ANOLEI"), r("EMPRESA"),
                                    QStringLiteral("12"), true);
                g.VarLeiNumero = lei;
                // Tests for digits rather than for empty text, so a result holding only a
                // separator also counts as missing. Kind "9" passes through this check too, as
                // only "5" and "6" take the budget law.
                if (OnlyDigit(lei).isEmpty())
                    r.Erro(QStringLiteral("Numero da Lei não pode ser vazio quando ALTLOA_TipoAlteracao = 1,2,3 ou 4"),
                           QStringLiteral("Contas > Despesa > Manut. Dotação > Lançamento do Decreto: \"") +
                               r("DECR_NUMERO") + QStringLiteral("\" com data \"") + data + QLatin1Char('"'));
            }
        }

        r.Define("LOA_AnoExercicio", g.Ano());
        r.Define("UNOR_Codigo", Layout::UnidadeOrcamentaria(g, r("UNIDADE")));
        r.Define("PRAT_Numero", Layout::ProjetoAtividade(g, r("PROJATIV")));
        r.Define("LEI_Numero", lei);
        r.Define("DECR_Numero", decreto);
        r.Define("ALTLOA_TipoAlteracao", tipo);
        // A reduction is reported with resource type "1" whatever the movement's own TIPO_RECURSO
        // says.
        r.Define("ALTLOA_TipoRecursos", tipo == QLatin1String("1") ? QStringLiteral("1") : recurso);
        r.Define("ALTLOA_Valor", Layout::TextoValor(qAbs(valor)));
    }
};

} // namespace

void RegistraAlteracoes()
{
    // The plan layouts need a Modulo in their constructor, so they are registered with a factory;
    // each call builds a new object with an empty set of base laws and the flag cleared.
    // TAlteracaoLOA takes no argument and uses the template form.
    RegistraArquivo(QStringLiteral("ALTERACAO_PPA"), QStringLiteral("Alteracao_PPA"),
                    [] { return std::make_unique<TAlteracaoPlano>(kPPA); });
    RegistraArquivo(QStringLiteral("ALTERACAO_LDO"), QStringLiteral("Alteracao_LDO"),
                    [] { return std::make_unique<TAlteracaoPlano>(kLDO); });
    RegistraArquivo<TAlteracaoLOA>(QStringLiteral("ALTERACAO_LOA"), QStringLiteral("Alteracao_Loa"));
}
