// The tenders of the immediate-send date: the tender and its object type
// (PROCESSO_LICITATORIO), the allotments its items are charged to
// (PROCESSO_LICITATORIO_DOTACAO), its latest published situation other than
// the opening (PROCESSO_LICITATORIO_SITUACAO) and its opening or
// rectification notice (PROC_LICIT_ABERTURA_RETIFIC); and, in the monthly
// load from May on, the procurement limits of the law in force
// (PROCESSO_LICITATORIO_LIMITES).
#include "generators/licitacao/GeradoresLicitacao.h"

#include "generators/licitacao/Licitacao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"

#include <QSet>
#include <QSqlQuery>

#include <cmath>

using namespace Licitacao;

namespace {

// Ends ready for the tender number, which callers append.
const QString kPublicacoes = QStringLiteral(
    "Entre no Módulo Compras > Menu Licitação > Abrir licitação > Botão Fases > Publicações > Verifique as datas das "
    "publicações. Licitação: ");

// Compares whole texts, so codes must already have two digits: "7" does not match "07".
bool umaDe(const QString &codigo, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// PROCESSO_LICITATORIO

static TConsulta ConsultaPROCESSO_LICITATORIO(const TGeracao &g)
{
    // The object type: the outgoing ledger account of the material of the
    // tender's first item.
    const QString sql = QStringLiteral("\nSELECT ") + ColunaEmpresa() + ColunasIdentificacao() + QStringLiteral(R"(
       (SELECT FIRST 1 M.BALCO_QZV_SAIDA
          FROM CADPROLIC P
         INNER JOIN CADEST M ON M.CADPRO = P.CADPRO
         WHERE P.NUMLIC = A.NUMLIC
         ORDER BY P.ITEM) AS TOPL_CODIGO
  FROM CADLIC A)") + JuncaoCentroCusto() +
                        QStringLiteral(R"(
  LEFT JOIN CADLICITACAO E ON E.NUMLIC = A.NUMLIC
 WHERE )") + CondicaoEnvio() +
                        QStringLiteral("\n ORDER BY A.NUMLIC");
    // Supplies the :DTENVIO that CondicaoEnvio places in the query text.
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

// Sends one row per tender number and replaces the ledger account fetched as TOPL_CODIGO with an
// object type of 1, 2 or 9. The account comes from the item with the lowest ITEM that has a
// material in CADEST, because the subquery joins the two before taking its first row.
class TProcessoLicitatorio : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROCESSO_LICITATORIO(g); }
    void Linha(TRegistro &r) override
    {
        QString numero, modalidade;
        Identifica(r, numero, modalidade);
        // The join repeats a tender of several process numbers: its first
        // row goes.
        if (m_escritos.contains(numero)) {
            r.Ignora();
            return;
        }
        // Recorded only for rows that are kept, and before the object type is worked out, so a
        // later row with the same number stops at the test above.
        m_escritos.insert(numero);
        // The first seven characters decide: an account "331110100" is cut to "3311101" and
        // becomes 1. A tender with no item or no account gives an empty text and becomes 9.
        const QString conta = r("TOPL_CODIGO").left(7);
        r.DefineInteiro("TOPL_CODIGO", conta == QLatin1String("3311101")   ? 1
                                       : conta == QLatin1String("3311108") ? 2
                                                                           : 9);
    }

    // Numbers already sent, in the form that Identifica leaves in numero. The modality and the
    // entity are not part of the key.
    QSet<QString> m_escritos;
};

// ---------------------------------------------------------------------------
// PROCESSO_LICITATORIO_DOTACAO

static TConsulta ConsultaPROCESSO_LICITATORIO_DOTACAO(const TGeracao &g)
{
    // The allotment of each item's budget order line; null when the line
    // has no allotment card or a part of the classification is missing.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + ColunaEmpresa() + ColunasIdentificacao() +
                        QStringLiteral(R"(
       G.ORGAO, G.UNIDADE, G.FUNCAO, G.SUBFUNCAO, G.PROGRAMA, G.PROJATIV, G.CATEGORIA, G.GRUPO,
       G.MODALIDADE, G.ELEMENTO, F.DESDOBRO, G.FONINDUSO, G.FONGRUPO, G.FONCODIGO,
       LPAD(COALESCE(G.FONRO, '0'), 6, '0') AS FONRO,
       CASE WHEN F.FICHA IS NULL THEN NULL
            ELSE G.ORGAO || '.' || G.UNIDADE || '.' || G.FUNCAO || '.' || G.SUBFUNCAO || '.' || G.PROGRAMA || '.' ||
                 G.PROJATIV || '.' || G.CATEGORIA || '.' || G.GRUPO || '.' || G.MODALIDADE || '.' || G.ELEMENTO ||
                 '.' || F.DESDOBRO || '.' || G.FONINDUSO || '.' || G.FONGRUPO || '.' || G.FONCODIGO || '.' ||
                 G.FONRO END AS DOT_CODIGORESUMIDO
  FROM CADPROLIC_DETALHE X
 INNER JOIN CADEST ON CADEST.CADPRO = X.CADPRO
 INNER JOIN CADLIC A ON A.NUMLIC = X.NUMLIC)") + JuncaoCentroCusto() +
                        QStringLiteral(R"(
  LEFT JOIN CADORC O ON O.NUMORC = X.NUMORC AND O.EMPRESA = A.EMPRESA
  LEFT JOIN ICADORC_FIC F ON F.ID_CADORC = O.ID_CADORC AND F.ITEM = X.ITEMORC
  LEFT JOIN DESDIS G ON G.FICHA = F.FICHA
 WHERE )") + CondicaoEnvio() +
                        QStringLiteral("\n ORDER BY 2, 3, 4");
    // The ordering goes by position: EMPRESA is column 1, so 2, 3 and 4 are PLIC_NUMERO,
    // ANOLICITACAO and MLIC_CODIGO. A column put ahead of them would change the order. DISTINCT
    // merges items of one tender that are charged to the same allotment.
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

// Sends the allotments of a tender, using DOT_CODIGORESUMIDO in two steps. The query's version
// serves as a completeness test, since in SQL joining a null part with || makes the whole text
// null. Linha then builds the code that is sent from the separate columns, because some parts need
// conversion first.
class TProcessoLicitatorioDotacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROCESSO_LICITATORIO_DOTACAO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        QString numero, modalidade;
        Identifica(r, numero, modalidade);
        // Auctions and the modalities of no allotment are not told.
        if (umaDe(modalidade, {"07", "14", "20", "21"})) {
            r.Ignora();
            return;
        }
        ValidaProcesso(r, numero, modalidade);
        // Empty when one of the fifteen parts is null. This includes a null FONRO, although its
        // own column shows '000000': the query pads that column but joins the raw value into the
        // code.
        if (Empty(r("DOT_CODIGORESUMIDO")))
            r.Erro(QStringLiteral("Dotação do processo licitatório precisa ser preenchido por completo."),
                   QStringLiteral("Licitação: '") + numero + QStringLiteral("' - Modalidade: '") + modalidade +
                       QStringLiteral("'. Verifique a Ficha (Compras > Processo de Compra > Classif. Fichas) em que o "
                                      "item da licitação esta vinculado e analise as dotações que é composta por "
                                      "ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
                                      "MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO e FONRO"));
        // Under this setting the sent code carries "00" in place of the item's DESDOBRO. The
        // completeness test is not affected, so a null DESDOBRO is still reported.
        const QString desdobro =
            g.CkOrcamentoPorModalidadeDeAplicacao() == QLatin1String("S") ? QStringLiteral("00") : r("DESDOBRO");
        // The position in this list is the position in the code, so the order must stay as it is.
        // The unit and the project or activity are converted by Layout, and FONRO arrives padded
        // to six characters: '12' is sent as "000012".
        const QStringList partes = {r("ORGAO"),
                                    Layout::CodigoUnidade(g, r("UNIDADE")),
                                    r("FUNCAO"),
                                    r("SUBFUNCAO"),
                                    r("PROGRAMA"),
                                    Layout::ProjetoAtividade(g, r("PROJATIV")),
                                    r("CATEGORIA"),
                                    r("GRUPO"),
                                    r("MODALIDADE"),
                                    r("ELEMENTO"),
                                    desdobro,
                                    r("FONINDUSO"),
                                    r("FONGRUPO"),
                                    r("FONCODIGO"),
                                    r("FONRO")};
        r.Define("DOT_CodigoResumido", partes.join(QLatin1Char('.')));
    }
};

// ---------------------------------------------------------------------------
// PROCESSO_LICITATORIO_SITUACAO

static TConsulta ConsultaPROCESSO_LICITATORIO_SITUACAO(const TGeracao &g)
{
    // The situation and its date come from one published document, the
    // latest, whose situation is neither the opening nor a rectification.
    auto publicacao = [](const char *coluna) {
        // Used once for the situation and once for its date. Both subqueries must keep the same
        // filter and the same full ordering, down to CHAVE, or publications of the same day could
        // give the situation of one document and the date of another. A document whose model has a
        // null SITUACAOQZV is left out, as NOT IN is not true for null.
        return QStringLiteral(R"((SELECT FIRST 1 %1
          FROM DOCUMENTOS_RTF B
         INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO
         INNER JOIN PUBLICLIC P ON P.NUMLIC = B.NUMLIC AND P.CODPUBL = B.CODPUBL
         WHERE B.NUMLIC = A.NUMLIC
           AND C.SITUACAOQZV NOT IN ('1', '2')
         ORDER BY P.DTPUB DESC, P.CODPUBL DESC, B.NUMERO DESC, B.TIPO DESC, B.CHAVE DESC))")
            .arg(QLatin1String(coluna));
    };
    // The inner select is wrapped so that the outer WHERE can test the computed PLIC_SITUACAO by
    // name. That test also removes tenders with no qualifying publication, whose situation is
    // null. The judgement date is DTENC, or DTREAL when DTENC is null.
    const QString sql = QStringLiteral("\nSELECT T.*\n  FROM (SELECT ") + ColunaEmpresa() + ColunasIdentificacao() +
                        QStringLiteral("\n       ") + publicacao("C.SITUACAOQZV") +
                        QStringLiteral(" AS PLIC_SITUACAO,\n       ") + publicacao("P.DTPUB") +
                        QStringLiteral(R"( AS PLIC_DATASITUACAO,
       A.DTADJ AS PLIC_DATAADJUDICACAO,
       COALESCE(A.DTENC, A.DTREAL) AS PLIC_DATAJULGAMENTOPROPOSTA
  FROM CADLIC A)") + JuncaoCentroCusto() +
                        QStringLiteral("\n WHERE ") + CondicaoEnvio() + QStringLiteral(R"() T
 WHERE T.PLIC_SITUACAO NOT IN ('1', '2')
 ORDER BY T.PLIC_NUMERO, T.ANOLICITACAO)");
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

// Sends the situation of tenders past the opening. The query fetches the adjudication and
// judgement dates for every row, and Linha defines the matching output fields only where the
// situation or the modality calls for them.
class TProcessoLicitatorioSituacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROCESSO_LICITATORIO_SITUACAO(g); }
    void Linha(TRegistro &r) override
    {
        QString numero, modalidade;
        Identifica(r, numero, modalidade);
        // Padded so that it can be compared with the two-digit codes below: "5" becomes "05".
        const QString situacao = StrZero(2, r("PLIC_SITUACAO"));
        // The query compares with '1' and '2' as stored, so a text such as '01' would get past it;
        // after padding it is caught here.
        if (umaDe(situacao, {"01", "02"}))
            r.Erro(QStringLiteral("Tipo de Situação inválida para este XML. (Valido somente Situações \"diferentes\" de "
                                  "1-Abertura e 2-Retificação) Situação Atual: \"") +
                       r("PLIC_SITUACAO") + QLatin1Char('"'),
                   kPublicacoes + numero);
        // The adjudication date of an adjudication or homologation only.
        if (umaDe(situacao, {"05", "06"}))
            r.Define("PLIC_DataAdjudicacao", r("PLIC_DATAADJUDICACAO"));
        // The judgement date is required, and defined, only for these modalities. For the others,
        // such as "08" and "09", a missing date raises no error and the field is not defined here.
        if (umaDe(modalidade, {"01", "02", "03", "04", "05", "06", "07", "10", "12", "13", "14"})) {
            if (Empty(r("PLIC_DATAJULGAMENTOPROPOSTA")))
                r.Erro(QStringLiteral("Data do Julgamento da Proposta não pode ser vazio"),
                       QStringLiteral("Entre no Módulo Compras > Menu Licitações > Fases da Licitações e altere a "
                                      "licitação: ") +
                           r("PLIC_NUMERO"));
            r.Define("PLIC_DataJulgamentoProposta", r("PLIC_DATAJULGAMENTOPROPOSTA"));
        }
        ValidaProcesso(r, numero, modalidade);
    }
};

// ---------------------------------------------------------------------------
// PROC_LICIT_ABERTURA_RETIFIC

static TConsulta ConsultaPROC_LICIT_ABERTURA_RETIFIC(const TGeracao &g)
{
    // The suite keeps the micro-enterprise flag as "S"/"N": the file's
    // integer is 1 or 0. The public session: the latest of the tender's sessions with
    // participants, else the tender date. The legal opinion: the first of
    // the tender's last session that is not a technical one.
    auto parecer = [](const char *coluna) {
        // Used for the name, the document type and the document number, which must all come from
        // the same opinion, so filter and ordering have to stay common to the three. A tender
        // without sessions has a null MAX, no opinion matches, and the three columns are null. An
        // opinion with a null PARECER is left out as well.
        return QStringLiteral(R"((SELECT FIRST 1 PR.%1
          FROM PARECERLIC PR
         WHERE PR.NUMLIC = A.NUMLIC
           AND PR.SESSAO = (SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = A.NUMLIC)
           AND PR.PARECER <> 'T'
         ORDER BY PR.CODPARECER))")
            .arg(QLatin1String(coluna));
    };
    // The entity comes from the tender itself here, not from its cost centre, so JuncaoCentroCusto
    // is not needed. The left joins keep tenders without a commission, with a null act number and
    // year. DISTINCT merges only identical rows, so commissions with different acts leave several
    // rows for a tender. A MICROEMPRESA other than 'S' or 'N' passes through unchanged.
    const QString sql =
        QStringLiteral("\nSELECT DISTINCT COALESCE(A.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, ") +
        ColunasIdentificacao() + QStringLiteral(R"(
       A.NUMLIC,
       A.PROCLIC,
       A.DATAE AS PLIC_DATA,
       CASE WHEN UPPER(A.DISCR7) LIKE 'MELHOR TECNICA' THEN '2'
            WHEN UPPER(A.DISCR7) LIKE 'TECNICA E PRECO' THEN '3'
            ELSE '1' END AS PLIC_TIPO,
       A.DTENV AS PLIC_DATALIMENTRPROPOSTA,
       A.REGISTROPRECO AS PLIC_REGISTROPRECO,
       A.DISCR AS PLIC_OBJETO,
       CASE A.MICROEMPRESA WHEN 'S' THEN '1' WHEN 'N' THEN '0' ELSE A.MICROEMPRESA END AS PLIC_PARAMICROEMPRESA,
       C.PORTARIA AS CMPLIC_NUMPORTARIA,
       EXTRACT(YEAR FROM C.DATA) AS ANOPORTARIA,
       COALESCE((SELECT MAX(S.DTREAL)
                   FROM CADLIC_SESSAO S
                  INNER JOIN PROLICS PS ON PS.NUMLIC = S.NUMLIC AND PS.SESSAO = S.SESSAO
                  WHERE S.NUMLIC = A.NUMLIC), CAST(A.DATAE AS DATE)) AS PLIC_DATAABERTURASESSAOPUBLICA,
       )") + parecer("PARECERRESP") +
        QStringLiteral(" AS PLIC_NOMERESPJURIDICO,\n       ") + parecer("PARECERRESPTPDOC") +
        QStringLiteral(" AS TIPOOAB,\n       ") + parecer("PARECERRESPDOC") + QStringLiteral(R"( AS PLIC_NUMOAB
  FROM CADLIC A
  LEFT JOIN LICITCOMISS B ON B.NUMLIC = A.NUMLIC
  LEFT JOIN COMISSAO C ON C.CODCOMISS = B.CODCOMISS
 WHERE )") + CondicaoEnvio() +
        QStringLiteral(R"(
   AND A.COMP IN (0, 1, 2, 3, 4)
 ORDER BY 2, 3, 4)");
    // As in the allotment query, EMPRESA is the first column, which makes positions 2, 3 and 4 of
    // the ordering the number, the year and the modality.
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

// Sends the opening or rectification notice. Besides the row itself, Linha needs the estimated
// value, summed by a separate query, and the publication situation and lot data obtained through
// TGeracao, so each row costs several further queries.
class TProcLicitAberturaRetific : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROC_LICIT_ABERTURA_RETIFIC(g); }
    void Linha(TRegistro &r) override;

    // The estimated value of the tender: its items (numbered and valued as
    // the tender is judged) each rounded to three decimals, summed.
    static double valorEstimado(TGeracao &g, const QString &numlic);
};

// Returns 0 when no item matches. As a side effect, FazAgrupamentoItens sets g.LicitacaoTIPO to
// the label of this tender.
double TProcLicitAberturaRetific::valorEstimado(TGeracao &g, const QString &numlic)
{
    const Julgamento j = FazAgrupamentoItens(g, numlic);
    // ordemItem is appended twice and begins with a comma, so it extends both lists: for a grouped
    // tender they end in "LOTELIC ,CADPROLIC.ITEM_AG" and "PROCLIC ,CADPROLIC.ITEM_AG". The three
    // fragments must come from the same Julgamento, or the selected item column would not be among
    // the grouped ones. The inner join on CADEST leaves out items whose material is not
    // registered.
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT CADLIC.NUMLIC, CADLIC.PROCLIC, CADPROLIC.LOTELIC, ") + j.numeroItem + j.valorEstimado +
            QStringLiteral(", SUM(CADPROLIC.QUAN1) AS IPLIC_QUANTIDADE "
                           "FROM CADPROLIC "
                           "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC "
                           "INNER JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO "
                           "WHERE CADLIC.DTENVIO_QZV = :DTENVIO AND CADLIC.NUMLIC = :NUMLIC "
                           "GROUP BY CADLIC.NUMLIC, CADLIC.PROCLIC, CADPROLIC.LOTELIC ") +
            j.ordemItem + QStringLiteral(" ORDER BY CADLIC.PROCLIC ") + j.ordemItem,
        {Layout::ParametroEnvioImediato(g), {QStringLiteral("NUMLIC"), numlic.trimmed().toInt()}});
    double soma = 0;
    // Rounding comes before adding, and the order changes the result: two items of 1.2344 give
    // 1.234 + 1.234 = 2.468, while rounding their sum of 2.4688 would give 2.469.
    while (q.next())
        soma += std::round(q.value(QStringLiteral("IPLIC_VALORESTIMADO")).toDouble() * 1000.0) / 1000.0;
    return soma;
}

// Takes the situation and the lot data from TGeracao, checks the row, and then defines the output
// fields. Some results are also left in g, so the steps depend on their order.
void TProcLicitAberturaRetific::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    QString numero, modalidade;
    Identifica(r, numero, modalidade);
    const double estimado = valorEstimado(g, r("NUMLIC"));

    // The extra condition limits the search to situations 1 and 2, the reverse of the filter used
    // for PROCESSO_LICITATORIO_SITUACAO.
    const QString situacao =
        g.AchaSituacaoPublic(r("NUMLIC"), numero, QStringLiteral(" AND (MODELO_RTF.SITUACAOQZV IN (1,2))"));
    g.PLIC_Situacao = situacao;
    // Whatever does not pad to "01" or "02" is reported, and the message shows the situation as it
    // was found.
    if (!umaDe(StrZero(2, situacao), {"01", "02"}))
        r.Erro(QStringLiteral("Tipo de Situação inválida para este XML. (Valido somente Situações: 1-Abertura e "
                              "2-Retificação) Situação Atual: \"") +
                   situacao + QLatin1Char('"'),
               kPublicacoes + numero);
    // g.PLIC_LoteItem is read near the end of this method and not assigned in it, so this call
    // must stay ahead of that read.
    g.BuscaLoteLicitacao(r("NUMLIC"), r("PROCLIC"), QStringLiteral("1"));
    // Testing for digits rather than for an empty text also catches a date holding only separators
    // or blanks.
    if (OnlyDigit(r("PLIC_DATALIMENTRPROPOSTA")).isEmpty())
        r.Erro(QStringLiteral("Data de Limite das Propostas não pode ser vazio"),
               QStringLiteral("Entre no Módulo Compras > Menu Licitação > Abrir licitação por Solicitação. Licitação: ") +
                   numero);

    // Built once, so that the key checked against COMISSAO_PROC_LICIT and the value sent as
    // CMPLIC_NumPortaria are the same text.
    const QString portaria = StrZero(11, r("CMPLIC_NUMPORTARIA")) + QLatin1Char('/') + r("ANOPORTARIA");
    ValidaProcesso(r, numero, modalidade);
    g.ValidaChaveEstrangeira(QStringLiteral("COMISSAO_PROC_LICIT"), QStringLiteral("CMPLIC_NumPortaria"), portaria);

    g.PLIC_Data = r("PLIC_DATA");
    r.Define("PLIC_Situacao", situacao);
    // A dispensation or an unenforceability has no judgement, proposals nor
    // price registration, but a reason.
    if (umaDe(modalidade, {"08", "09"})) {
        r.Define("PLIC_Motivo", r("PLIC_OBJETO"));
    } else {
        r.Define("PLIC_Tipo", r("PLIC_TIPO"));
        // Ten characters keep the date and drop a time behind it: "2024-05-10T00:00:00" becomes
        // "2024-05-10".
        r.Define("PLIC_DataLimEntrProposta", r("PLIC_DATALIMENTRPROPOSTA").left(10));
        r.Define("PLIC_RegistroPreco", r("PLIC_REGISTROPRECO"));
    }
    // The name and the number go together, and only when the document type is "O" in either case.
    // For another type, or for a tender without an opinion, neither field is defined here. A
    // number 12345 is sent as "0000012345".
    if (r("TIPOOAB").trimmed().toUpper() == QLatin1String("O")) {
        r.Define("PLIC_NomeRespJuridico", r("PLIC_NOMERESPJURIDICO"));
        r.Define("PLIC_NumOAB", StrZero(10, r("PLIC_NUMOAB")));
    }
    r.Define("PLIC_ValorEstimado", Layout::TextoValor(estimado));
    r.Define("PLIC_ValorCustoCopia", QStringLiteral("0"));
    r.Define("CMPLIC_NumPortaria", portaria);
    r.Define("PLIC_LoteItem", g.PLIC_LoteItem);
    r.Define("PLIC_DataAberturaSessaoPublica", r("PLIC_DATAABERTURASESSAOPUBLICA").left(10));
}

// ---------------------------------------------------------------------------
// PROCESSO_LICITATORIO_LIMITES

static TConsulta ConsultaPROCESSO_LICITATORIO_LIMITES(const TGeracao &g)
{
    // The law that carries the limits table, of the run's entity.
    const QString sql = QStringLiteral(R"(
SELECT FIRST 1 A.EMPRESA,
       A.LEI_NUMERO,
       A.LEI_ANO AS ANOLEI,
       L.CNVOBR, L.TMDOBR, L.CNCOBR, L.CNVCOM, L.TMDCOM, L.CNCCOM
  FROM QZVQX_LEI A
 INNER JOIN LIMLIC L ON L.COD = A.LIMLIC_COD
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
                        QStringLiteral("\n ORDER BY A.LEI_ANO DESC, A.LEI_NUMERO DESC");
    // The parameter is added only when the run covers one entity, and this must agree with the
    // filter that FiltroEntidade appends: a placeholder and its value have to appear together. The
    // WHERE 1 = 1 in the query gives that filter a clause to extend.
    SqlParams p;
    if (Layout::UmaEntidade(g))
        p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
    return {sql, p};
}

// Sends at most one row, since the query takes only the first law by descending year and number.
// The inner join on LIMLIC passes over laws without a limits table, so a newer law lacking one
// does not hide an older law that has it.
class TProcessoLicitatorioLimites : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROCESSO_LICITATORIO_LIMITES(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        // The checked number is kept in g as well as sent, and it takes the place of the raw
        // LEI_NUMERO in the output field.
        g.VarLeiNumero = g.VerificaLEI(QStringLiteral("LEI"), r("LEI_NUMERO"), r("ANOLEI"), r("EMPRESA"), QString(), true);
        r.Define("Lei_Numero", g.VarLeiNumero);
    }
};

namespace {

// The limits go from May on: earlier months neither start nor list the
// file.
void PROCESSO_LICITATORIO_LIMITES(TGeracao &g)
{
    // This compares texts, which follows the calendar only while months have two digits: "04" is
    // below "05" and "12" is not, but an unpadded "4" would sort after "05".
    if (g.Mes() < QLatin1String("05"))
        return;
    TProcessoLicitatorioLimites limites;
    GeraArquivo(g, QStringLiteral("PROCESSO_LICITATORIO_LIMITES"), limites);
}

} // namespace

// The first name given in each registration also appears in MetodosLicitacao, so a renamed or
// added file has to be changed in both places.
void RegistraProcessos()
{
    RegistraArquivo<TProcessoLicitatorio>(QStringLiteral("PROCESSO_LICITATORIO"), QStringLiteral("Processo_Licitatorio"));
    RegistraArquivo<TProcessoLicitatorioDotacao>(QStringLiteral("PROCESSO_LICITATORIO_DOTACAO"),
                                                 QStringLiteral("Processo_Licitatorio_Dotacao"));
    RegistraArquivo<TProcessoLicitatorioSituacao>(QStringLiteral("PROCESSO_LICITATORIO_SITUACAO"),
                                                  QStringLiteral("Processo_Licitatorio_Situacao"));
    RegistraArquivo<TProcLicitAberturaRetific>(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                                               QStringLiteral("Proc_Licit_Abertura_Retific"));
    // Registered as a function instead of a file type, so that the month test runs before
    // GeraArquivo is called.
    RegistraGerador(QStringLiteral("PROCESSO_LICITATORIO_LIMITES"), &PROCESSO_LICITATORIO_LIMITES);
}
