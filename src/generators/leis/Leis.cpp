/*
 * Builds the files of legal acts, pairing for each a query function, which returns SQL text with
 * its bound parameters, and a TArquivoLayout class whose Consulta hands that pair over. Where a
 * class has a Linha, it turns the row into fields of the file and reports missing values. For the
 * laws and the altered laws, one test, whether the load is of planning pieces, decides which dates
 * select the rows, and the SQL text and its parameters must both follow that test.
 * RegistraGeradoresLeis binds the classes to their method names, and MetodosLeis lists the same
 * names.
 */
#include "generators/leis/GeradoresLeis.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"

#include <QDate>
#include <QSqlQuery>

namespace {

const QString kResolverLei = QStringLiteral("Configurações > 01.00 LEI > ");

// The registrations of January of the fiscal year (the planning pieces'
// laws), as a range of :INICIOJANEIRO to :FIMJANEIRO.
QString cadastradasEmJaneiro(const QString &coluna)
{
    // A half-open range: for 2024 it runs from 1 January up to, but not including, 1 February, so
    // a value carrying a time of day on 31 January still counts.
    return QStringLiteral("%1 >= :INICIOJANEIRO AND %1 < :FIMJANEIRO").arg(coluna);
}

// Adds to the month's parameters the two bounds that cadastradasEmJaneiro names in its text. The
// names in the two functions have to change together, or a placeholder stays unbound.
SqlParams parametrosJaneiro(const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    // Ano is text and has to be a numeric year: toInt gives 0 for anything else, and QDate has no
    // year 0.
    const int ano = g.Ano().toInt();
    p.push_back({QStringLiteral("INICIOJANEIRO"), QDate(ano, 1, 1)});
    p.push_back({QStringLiteral("FIMJANEIRO"), QDate(ano, 2, 1)});
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// LEI

static TConsulta ConsultaLEI(const TGeracao &g)
{
    // This flag picks both the date filter in the SQL and the parameters returned at the end.
    // Planning pieces select by registration date in January, the monthly load by approval date.
    const bool planejamento = Layout::PecasPlanejamento(g);
    // ESFERA is cut to its first character, and the approval date is returned just for sphere '3',
    // NULL for the others. LEI_ALTERA becomes 'N' for whatever is not 'S', NULL included. NATUREZA
    // is brought to two characters, so a text such as '5-X' arrives as '5-' and still has to be
    // cleaned in Linha.
    const QString sql =
        QStringLiteral(R"(
SELECT A.EMPRESA,
       A.LEI_NUMERO,
       A.LEI_ANO,
       SUBSTRING(A.ESFERA FROM 1 FOR 1) AS LEI_ESFERAORIGEM,
       SUBSTRING(LPAD(A.NATUREZA, 2) FROM 1 FOR 2) AS LEI_NATUREZA,
       CASE WHEN SUBSTRING(A.ESFERA FROM 1 FOR 1) = '3' THEN A.DATAAPROVACAO END AS LEI_DATAAPROVACAO,
       CASE WHEN A.LEI_ALTERA = 'S' THEN 'S' ELSE 'N' END AS LEI_ALTERA,
       A.LEI_DATAPUBLICACAO,
       A.LEI_VEICCOMUNICACAO
  FROM QZVQX_LEI A
 WHERE )") +
        (planejamento ? cadastradasEmJaneiro(QStringLiteral("A.DATACADASTRO"))
                      : Layout::FiltroMes(QStringLiteral("A.DATAAPROVACAO"))) +
        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
        QStringLiteral("\n ORDER BY A.EMPRESA, A.LEI_ANO, A.LEI_NUMERO");
    return {sql, planejamento ? parametrosJaneiro(g) : Layout::ParametrosMes(g)};
}

namespace {

// Keeps a row count across the run: Prepara looks for duplicate natures before the rows, Linha
// counts and fills, and Conclui uses the count to report an empty planning register.
class TLei : public TArquivoLayout {
    int m_linhas = 0;

    void Prepara(TGeracao &g) override
    {
        if (!Layout::PecasPlanejamento(g))
            return;
        // One law of each nature in the planning register, whatever its
        // entity.
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT A.NATUREZA AS LEI_NATUREZA, COUNT(A.NATUREZA) AS REGISTROS FROM QZVQX_LEI A "
                           "WHERE ") +
                cadastradasEmJaneiro(QStringLiteral("A.DATACADASTRO")) +
                QStringLiteral(" GROUP BY 1 HAVING COUNT(A.NATUREZA) > 1"),
            parametrosJaneiro(g));
        // Each row is a nature found at least twice, with the nature in value(0) and its count in
        // value(1). Grouping uses the whole column text, so '5' and '05' count as different
        // natures, and laws with a NULL nature are not reported because COUNT of the column skips
        // them.
        while (q.next()) {
            // Cleared before Log on each pass, so that a warning flag set by earlier code does not
            // mark this entry.
            g.Advertencia = false;
            g.Log(QStringLiteral("Existe mais de uma Lei com essa natureza ('") + q.value(0).toString() +
                      QStringLiteral("') em seus Registros. '") + q.value(1).toString() +
                      QStringLiteral("' Registros Duplicados, verifique!"),
                  kResolverLei + QStringLiteral("Natureza da Lei "), 0);
        }
    }

    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLEI(g); }

    void Linha(TRegistro &r) override
    {
        // Counted before the early return below, so a law of another sphere also keeps Conclui
        // from reporting an empty register.
        ++m_linhas;
        // The messages quote the number as registered, while the file gets the one NumeroLei
        // composes from number and year.
        const QString numero = r("LEI_NUMERO");
        r.Define("LEI_Numero", Layout::NumeroLei(numero, r("LEI_ANO")));
        // Only the municipality's own laws carry more than their number,
        // sphere and alteration flag.
        if (r("LEI_ESFERAORIGEM") != QLatin1String("3"))
            return;
        // The query withholds the approval date from spheres other than '3', and the return above
        // has already let those laws go, so an empty date here means the register lacks it. The
        // three checks are independent, so one law can be reported for several missing values.
        if (Empty(r("LEI_DATAAPROVACAO")))
            r.Erro(QStringLiteral("Data da Aprovação da Lei n.º ") + numero + QStringLiteral(" não informado"),
                   kResolverLei + QStringLiteral("Data da LEI"));
        if (Empty(r("LEI_DATAPUBLICACAO")))
            r.Erro(QStringLiteral("Data da Publicação da Lei n.º ") + numero + QStringLiteral(" não informado"),
                   kResolverLei + QStringLiteral("Data da Publicação"));
        if (Empty(r("LEI_VEICCOMUNICACAO")))
            r.Erro(QStringLiteral("Veiculo de Comunicação n.º ") + numero + QStringLiteral(" não informado"),
                   kResolverLei + QStringLiteral("Local da Publicação"));
        // Reached just for sphere '3', so laws of other spheres get no PDF name and no search for
        // a document.
        r.Define("LEI_NomeArqPDF", Layout::DocumentoDaLinha(r, QStringLiteral("LEI_"),
                                                            QStringLiteral(" referente a Lei n.º   ") + numero));
        // Turns the two-character nature into a plain number: '5-' loses its hyphen and gives 5,
        // '05' also gives 5, and '10' stays 10. An empty nature is written as 0, not left blank.
        QString natureza = r("LEI_NATUREZA");
        natureza.remove(QLatin1Char('-'));
        r.Define("LEI_Natureza", QString::number(Empty(natureza) ? 0 : StrZero1(natureza, 2).toInt()));
        r.Define("LEI_DataAprovacao", r("LEI_DATAAPROVACAO"));
        r.Define("LEI_DataPublicacao", r("LEI_DATAPUBLICACAO"));
        r.Define("LEI_VeicComunicacao", r("LEI_VEICCOMUNICACAO"));
    }

    void Conclui(TGeracao &g) override
    {
        // An empty monthly load goes unreported; with planning pieces, no row at all is logged as
        // an error. The count covers laws of whatever nature, since the query does not filter by
        // it.
        if (Layout::PecasPlanejamento(g) && m_linhas == 0) {
            g.Advertencia = false;
            g.Log(QStringLiteral("Não existe nenhum cadastro de LEI com natureza \"05\", \"06\" ou \"07\" em seus "
                                 "Registros, verifique!"),
                  kResolverLei + QStringLiteral("Campo data de Cadastro. Precisa estar no exercicio atual."), 0);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// LEI_ALTERADA

static TConsulta ConsultaLEI_ALTERADA(const TGeracao &g)
{
    // Both kinds of load select by the registration date here, unlike LEI, whose monthly load goes
    // by approval date.
    const bool planejamento = Layout::PecasPlanejamento(g);
    // The table is joined to itself: A is the law that alters and B the law it alters, found by
    // number and year. The join is an inner one, so an altering law whose target is not registered
    // gives no row. The text ends in an open AND, which one of the two branches below must
    // complete.
    QString sql = QStringLiteral(R"(
SELECT A.EMPRESA,
       B.LEI_NUMERO AS NUMERO_ALTERADA,
       B.LEI_ANO AS ANO_ALTERADA,
       A.LEI_NUMERO,
       A.LEI_ANO,
       SUBSTRING(A.LEI_TIPOALTERA FROM 1 FOR 1) AS LEI_TIPO
  FROM QZVQX_LEI A
 INNER JOIN QZVQX_LEI B ON B.LEI_NUMERO = A.LEI_NUMEROALT AND B.LEI_ANO = A.LEI_ANOALT
 WHERE A.LEI_ALTERA = 'S'
   AND )");
    // The month's parameters are the base in both cases; the planning branch adds its own two
    // bounds to them.
    SqlParams p = Layout::ParametrosMes(g);
    if (planejamento) {
        // Registered in the fiscal year.
        sql += QStringLiteral("A.DATACADASTRO >= :INICIOEXERCICIO AND A.DATACADASTRO < :FIMEXERCICIO");
        // The whole fiscal year counts, not just January as in LEI: for 2024, from 1 January 2024
        // up to, but not including, 1 January 2025.
        const int ano = g.Ano().toInt();
        p.push_back({QStringLiteral("INICIOEXERCICIO"), QDate(ano, 1, 1)});
        p.push_back({QStringLiteral("FIMEXERCICIO"), QDate(ano + 1, 1, 1)});
    } else {
        sql += Layout::FiltroMes(QStringLiteral("A.DATACADASTRO"));
    }
    // The entity is that of the altering law; the entity of the altered law plays no part in the
    // choice.
    sql += Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
    return {sql, p};
}

namespace {

class TLeiAlterada : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaLEI_ALTERADA(g); }
    void Linha(TRegistro &r) override
    {
        // Mind the direction of the names: Lei_Numero is the altered law and Lei_NumeroAltera the
        // one that alters it. If law 200 of 2024 alters law 150 of 2023, the first is built from
        // 150 and 2023, the second from 200 and 2024.
        r.Define("Lei_Numero", Layout::NumeroLei(r("NUMERO_ALTERADA"), r("ANO_ALTERADA")));
        r.Define("Lei_NumeroAltera", Layout::NumeroLei(r("LEI_NUMERO"), r("LEI_ANO")));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// DECRETO

static TConsulta ConsultaDECRETO(const TGeracao &g)
{
    // The decrees of the month that moved an allotment; one without its
    // authorising law carries the budget law.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       C.EMPRESA,
       A.DECRETO,
       EXTRACT(YEAR FROM A.DTLAN) AS ANODECRETO,
       COALESCE(A.LEI, (SELECT FIRST 1 P.LEI FROM PARAMORC P)) AS LEI_NUMERO,
       COALESCE(EXTRACT(YEAR FROM A.DTLEI), (SELECT FIRST 1 EXTRACT(YEAR FROM P.DTLEI) FROM PARAMORC P)) AS ANOLEI,
       A.DTLAN AS DECR_DATA,
       A.DTLAN AS DECR_DATAPUBLICACAO,
       (SELECT FIRST 1 CAST(SUBSTRING(P.LOCAL_PUBLICACAO FROM 1 FOR 255) AS VARCHAR(255)) FROM PARAMORC P)
         AS DECR_VEICCOMUNICACAO
  FROM CADDECRETO A
 INNER JOIN DESALD B ON B.DECRETO = A.DECRETO
 INNER JOIN DESDIS C ON C.FICHA = B.FICHA
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
                        Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA")) + QStringLiteral(R"(
 ORDER BY 6 ASCENDING, 2)");
    // DISTINCT reduces a decree with several allotment rows to one row per entity. ORDER BY goes
    // by position, 6 being DECR_DATA and 2 DECRETO, so inserting a column in the select list
    // changes the order. The law's number and its year fall back to PARAMORC separately, each when
    // its own column is NULL.
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TDecreto : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDECRETO(g); }
    void Linha(TRegistro &r) override
    {
        // The year is that of the decree's date DTLAN, and the composed number serves both the
        // field and the text about its document.
        const QString decreto = Layout::NumeroLei(r("DECRETO"), r("ANODECRETO"));
        // The two queries whose rows reach LeiDaLinha both give the law as LEI_NUMERO and ANOLEI;
        // a new query for it should keep those names.
        Layout::LeiDaLinha(r, QStringLiteral("ORCAMENTO"), QString());
        r.Define("DECR_Numero", decreto);
        r.Define("DECR_NomeArqPDF", Layout::DocumentoDaLinha(r, QStringLiteral("DECR_"),
                                                             QStringLiteral(" referente ao Decreto  ") + decreto));
        // The publication medium comes from PARAMORC and not from the decree, so a blank there is
        // reported again for each decree of the load.
        if (Empty(r("DECR_VEICCOMUNICACAO")))
            r.Erro(QStringLiteral("O conteúdo do campo \"DECR_VeicComunicacao\" (\"\") é obrigatório e deve estar "
                                  "preenchido com um valor válido"),
                   QStringLiteral("Modulo Orçamento > Parâmetros > Orçamentário > Campo Local da Publicação"));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// AUTORIZACAO_ABERTURA_CREDITO

static TConsulta ConsultaAUTORIZACAO_ABERTURA_CREDITO(const TGeracao &g)
{
    // The special credits of the laws of the month, one row per law; the
    // budget law is that of the first budget-parameter row.
    const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA,
       C.LEI AS LEI_NUMERO,
       EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI,
       CASE WHEN C.LEI = (SELECT FIRST 1 P.LEI FROM PARAMORC P) THEN '1' ELSE '2' END AS ABC_TIPO,
       ABS(SUM(A.VALOR)) AS ABC_VALORAUTORIZADO
  FROM DESALD A
 INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.CREDITO = 'ES'
 INNER JOIN CADDECRETO C ON C.DECRETO = A.DECRETO
 WHERE )") + Layout::FiltroMes(QStringLiteral("C.DTLEI")) +
                        Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA")) + QStringLiteral(R"(
 GROUP BY 1, 2, 3)");
    // ABS applies to the sum and not to the single values: -300 and -200 give 500, but 300 and
    // -100 give 200. The type is '1' when the law is the budget law and '2' otherwise, also when
    // the decree has no law, because a comparison with NULL falls to the ELSE. The sum is per
    // entity as well as per law.
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

class TAutorizacaoAberturaCredito : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaAUTORIZACAO_ABERTURA_CREDITO(g); }
    // Type and amount leave the query in their final form, so the law is all that remains to be
    // filled in.
    void Linha(TRegistro &r) override { Layout::LeiDaLinha(r, QStringLiteral("ORCAMENTO"), QString()); }
};

} // namespace

// ---------------------------------------------------------------------------
// DECRETO_LEGISLATIVO

static TConsulta ConsultaDECRETO_LEGISLATIVO(const TGeracao &g)
{
    // WHERE 1 = 1 gives the entity filter a condition to follow, as its text is appended after one
    // in the other queries. No date restricts the rows, so decrees of any year come out in each
    // load.
    const QString sql = QStringLiteral(R"(
SELECT A.ENTIDADE AS EMPRESA,
       A.ANO AS DECRL_EXERCICIO,
       A.DATA AS DECRL_DATA,
       A.COD_DECISAO AS DECRL_DECISAOCAMARA,
       A.COD_JULGAMENTO AS DECRL_JULGAMENTOLEGISLATIVO
  FROM QZVQX_DECRETO_LEGISLATIVO A
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.ENTIDADE"));
    return {sql, Layout::ParametrosMes(g)};
}

namespace {

// Without a Linha of its own, the class leaves the rows to the base class, so the column aliases
// of the query carry the field names.
class TDecretoLegislativo : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDECRETO_LEGISLATIVO(g); }
};

} // namespace

void RegistraGeradoresLeis()
{
    // The second text is not simply the method name in other letter case: LEI_ALTERADA goes with
    // Lei_Altera.
    RegistraArquivo<TLei>(QStringLiteral("LEI"), QStringLiteral("Lei"));
    RegistraArquivo<TLeiAlterada>(QStringLiteral("LEI_ALTERADA"), QStringLiteral("Lei_Altera"));
    RegistraArquivo<TDecreto>(QStringLiteral("DECRETO"), QStringLiteral("Decreto"));
    RegistraArquivo<TAutorizacaoAberturaCredito>(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO"),
                                                 QStringLiteral("Autorizacao_Abertura_Credito"));
    RegistraArquivo<TDecretoLegislativo>(QStringLiteral("DECRETO_LEGISLATIVO"), QStringLiteral("DECRETO_LEGISLATIVO"));
}

const std::vector<QString> &MetodosLeis()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. A method registered above has to be added here by hand.
    static const std::vector<QString> nomes = {QStringLiteral("LEI"), QStringLiteral("LEI_ALTERADA"),
                                               QStringLiteral("DECRETO"), QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO"),
                                               QStringLiteral("DECRETO_LEGISLATIVO")};
    return nomes;
}
