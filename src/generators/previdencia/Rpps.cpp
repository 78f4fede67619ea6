// The social-security fund's (RPPS) investment and public-title files, from
// the program's own tables. The eleven files have no checks of their own and
// differ only in their query, the period they select and their fields, so
// one generator serves them all, driven by the table below; which column
// fills each field, and how it is formatted, is the layout registry's
// (layout/campos.tsv).
#include "generators/previdencia/PrevidenciaComum.h"

#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <memory>

namespace {

const QString kResolverInvestimento =
    QStringLiteral("LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.03 Movimentação");
const QString kResolverTitulo =
    QStringLiteral("LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.01 Titulos Públicos");

// One file. The query selects its rows of the period :MES (the month as
// text, "01" to "12"; :NMES the same month as a number) of the year :ANO;
// %1 stands for the entity condition on the column `entidade` (none when
// the run covers every entity).
struct ArquivoRpps {
    const char *metodo;
    const char *dataset;
    const char *entidade;
    // In the initial load the period is January ("01"), not the load's own
    // "99".
    bool janeiroNaCargaInicial;
    const QString &resolver;
    const char *sql;
};

const ArquivoRpps kArquivos[] = {
    {"RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO", "T.ENTIDADE", true, kResolverInvestimento, R"(
SELECT DISTINCT
       T.ENTIDADE AS EMPRESA,
       T.NUM_INVEST AS INVS_NUMINVESTIMENTO,
       T.TIPO AS TINV_CODIGO,
       FUNDO.INSMF AS INVS_CNPJFUNDOINSTITUICAO,
       FINAN.INSMF AS INVS_CNPJINSTITUICAOFINAN
  FROM QZVQX_INVEST T
  LEFT JOIN DESFOR FUNDO ON FUNDO.CODIF = T.CODIF_FUNDO
  LEFT JOIN DESFOR FINAN ON FINAN.CODIF = T.CODIF_FINAN
 WHERE T.MES = :MES%1)"},
    // The document's month decides, whatever its year.
    {"RPPS_INVESTIMENTO_DOCUMENTO", "RPPS_INVESTIMENTO_DOCUMENTO", "A.ENTIDADE", true, kResolverInvestimento, R"(
SELECT A.ENTIDADE AS EMPRESA,
       A.NUM_INVEST AS INVS_NUMINVESTIMENTO,
       A.TIPO AS TINV_CODIGO,
       B.TIPODOC AS TDD_CODIGO,
       B.DATADOC AS INVDOC_DATA,
       B.NOMEARQ AS INVDOC_NOMEARQPDF
  FROM QZVQX_INVEST A
 INNER JOIN QZVQX_INVEST_DOC B ON B.CODIGOINVEST = A.CODIGO
 WHERE EXTRACT(MONTH FROM B.DATADOC) = :NMES%1)"},
    // The investment's period decides, not the movement's date.
    {"RPPS_INVESTIMENTO_MOVIMENTACAO", "RPPS_INVESTIMENTO_MOVIMENTACAO", "A.ENTIDADE", false, kResolverInvestimento,
     R"(
SELECT A.ENTIDADE AS EMPRESA,
       A.NUM_INVEST AS INVS_NUMINVESTIMENTO,
       A.TIPO AS TINV_CODIGO,
       B.TIPOOPERACAO AS INVAR_TIPOOPERACAO,
       B.DATAMOV AS INVAR_DATA,
       B.NUMAUTORIZACAO AS INVAR_NUMAPR,
       B.QTDEQUOTA AS INVAR_QTDEQUOTA,
       B.VALORQUOTA AS INVAR_VALORQUOTA,
       B.VALORTOTAL AS INVAR_VALORTOTAL,
       B.VALORPATRIM AS INVAR_VALORPATRIMLIQDOFUNDO
  FROM QZVQX_INVEST A
 INNER JOIN QZVQX_INVEST_MOV B ON B.CODIGOINVEST = A.CODIGO
 WHERE A.MES = :MES%1)"},
    {"RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBLICOS", "A.ENTIDADE", true, kResolverTitulo, R"(
SELECT A.ENTIDADE AS EMPRESA,
       A.NUMTITULO AS TPUBS_NUMAPRCOMPRATITULO,
       A.TIPOTITULO AS TTPUB_CODIGO,
       A.DATAEMISSAO AS TPUBS_DATAEMISSAO,
       A.DATAVCTO AS TPUBS_DATAVENCIMENTO,
       A.DATANEG AS TPUBS_DATANEGOCIACAO,
       B.INSMF AS TPUBS_CNPJINTERMEDIARIA,
       A.QTDCOMPRA AS TPUBS_QUANTIDADECOMPRA,
       A.PRECOCOMPRA AS TPUBS_PUCOMPRA,
       A.PRECOREFERENCIA AS TPUBS_PUREFERENCIAMERCADO,
       A.PRECOATUAL AS TPUBS_PUATUAL,
       A.TAXAJURO AS TPUBS_TAXAJUROS,
       A.TAXAJUROOPE AS TPUBS_TAXAJUROSOPERACAO,
       A.TIPOOPE AS TPUBS_FORMAREALIZACAOOPERACAO
  FROM QZVQX_RPPS_TITULO A
  LEFT JOIN DESFOR B ON B.CODIF = A.CODIF
 WHERE A.ANO = :ANO
   AND A.MES = :MES%1)"},
    // The custody row's own period; a custodian missing from the suppliers
    // drops the row.
    {"RPPS_TITULOS_PUBL_CUSTODIANTE", "RPPS_TITULOS_PUBL_CUSTODIANTE", "B.ENTIDADE", false, kResolverTitulo, R"(
SELECT B.ENTIDADE AS EMPRESA,
       B.NUMTITULO AS TPUBS_NUMAPRCOMPRATITULO,
       B.TIPOTITULO AS TTPUB_CODIGO,
       C.INSMF AS TPUBSCUST_CNPJ,
       A.DATAINICIO AS TPUBSCUST_DATAINICIO,
       A.NOMEARQ AS TPUBSCUST_NOMEARQPDF
  FROM QZVQX_RPPS_TITULO_CUSTO A
 INNER JOIN QZVQX_RPPS_TITULO B ON B.CODIGO = A.CODIGOTITULO
 INNER JOIN DESFOR C ON C.CODIF = A.CODIF
 WHERE A.ANO = :ANO
   AND A.MES = :MES%1)"},
    // The title's period decides, not the document's own.
    {"RPPS_TITULOS_PUBL_DOCUMENTO", "RPPS_TITULOS_PUBL_DOCUMENTO", "B.ENTIDADE", true, kResolverTitulo, R"(
SELECT B.ENTIDADE AS EMPRESA,
       B.NUMTITULO AS TPUBS_NUMAPRCOMPRATITULO,
       B.TIPOTITULO AS TTPUB_CODIGO,
       A.TIPODOC AS TDD_CODIGO,
       A.DATADOC AS TPUBSDOC_DATA,
       A.NOMEARQ AS TPUBSDOC_NOMEARQPDF
  FROM QZVQX_RPPS_TITULO_DOC A
 INNER JOIN QZVQX_RPPS_TITULO B ON B.CODIGO = A.CODIGOTITULO
 WHERE B.ANO = :ANO
   AND B.MES = :MES%1)"},
    // The title's period decides; in the initial load that is "99", the
    // titles registered for the opening position.
    {"RPPS_TITULOS_PUBL_MOVIMENTACAO", "RPPS_TITULOS_PUBL_MOVIMENTACAO", "B.ENTIDADE", false, kResolverTitulo, R"(
SELECT B.ENTIDADE AS EMPRESA,
       B.NUMTITULO AS TPUBS_NUMAPRCOMPRATITULO,
       B.TIPOTITULO AS TTPUB_CODIGO,
       A.TIPOOPE AS TPARES_TIPOOPERACAO,
       A.DATAOPE AS TPARES_DATAOPERACAO,
       A.NUMAUT AS TPARES_NUMAPR,
       A.NUMNOTA AS TPARES_NUMNOTANEGOCIACAOTITULO,
       A.FORMAREA AS TPARES_FORMAREALIZACAOOPERACAO,
       A.QTD AS TPARES_QUANTIDADE,
       A.PRECOUNIT AS TPARES_PUOPERACAO,
       A.VALORTOTAL AS TPARES_VALORTOTALOPERACAO,
       A.PRECOREFERENCIA AS TPARES_PUREFERENCIAMERCADO,
       A.TAXAJURO AS TPARES_TAXAJUROSOPERACAO
  FROM QZVQX_RPPS_TITULO_MOV A
 INNER JOIN QZVQX_RPPS_TITULO B ON B.CODIGO = A.CODIGOTITULO
 WHERE B.ANO = :ANO
   AND B.MES = :MES%1)"},
    {"RPPS_POLITICA_ANUAL_INVEST", "RPPS_POLITICA_ANUAL_INVEST", "ENTIDADE", true, kResolverInvestimento, R"(
SELECT ENTIDADE AS EMPRESA,
       ANO AS PAINV_EXERCICIOREFERENCIA,
       TIPODOC AS PAINV_TIPODOCUMENTO,
       DATADOC AS PAINV_DATADOCUMENTO,
       NOMEARQ AS PAINV_NOMEARQPDF
  FROM QZVQX_RPPS_POL
 WHERE ANO = :ANO
   AND MES = :MES%1)"},
    {"RPPS_REL_AVALIACAO_INVEST", "RPPS_REL_AVALIACAO_INVEST", "ENTIDADE", false, kResolverInvestimento, R"(
SELECT ENTIDADE AS EMPRESA,
       ANO AS RAINV_EXERCICIOREFERENCIA,
       TIPOPER AS RAINV_TIPOPERIODO,
       PERREF AS RAINV_PERIODOREFERENCIA,
       NOMEARQ AS RAINV_NOMEARQPDF
  FROM QZVQX_RPPS_AVAL
 WHERE ANO = :ANO
   AND MES = :MES%1)"},
    {"RPPS_RESPONSAVEL_INVESTIMENTO", "RPPS_RESPONSAVEL_INVESTIMENTO", "A.ENTIDADE", false, kResolverInvestimento, R"(
SELECT A.ENTIDADE AS EMPRESA,
       A.PESS_MATRICULA AS RESP_IDENTIFICRESPONSAVEL,
       A.POSSUICERT AS RESPINV_POSSUICERTIFICACAO,
       B.INSMF AS RESPINV_CNPJENTIDADECERTIFICA,
       A.DATAVALCERT AS RESPINV_DATAVALIDADECERTIFICA,
       A.NOMEARQ AS RESPINV_NOMEARQPDF
  FROM QZVQX_RPPS_RESP A
  LEFT JOIN DESFOR B ON B.CODIF = A.CODIF
 WHERE A.ANO = :ANO
   AND A.MES = :MES%1)"},
    // The reserve's own year is the exercise written, not the period's.
    {"RPPS_RESERVAS_CONSTITUIDAS", "RPPS_RESERVAS_CONSTITUIDAS", "ENTIDADE", false, kResolverInvestimento, R"(
SELECT ENTIDADE AS EMPRESA,
       ANORESERVA AS RESC_EXERCICIO,
       NUMATA AS RESC_NUMATA,
       VALORRESERVA AS RESC_VALOR,
       NOMEARQ AS RESC_NOMEARQPDF
  FROM QZVQX_RPPS_RESERVA
 WHERE ANO = :ANO
   AND MES = :MES%1)"},
};

class TRpps : public TArquivoLayout {
public:
    explicit TRpps(const ArquivoRpps &a) : m_a(a), m_largura(QLatin1String(a.dataset)) {}

    TConsulta Consulta(const TGeracao &g) const override
    {
        const QString mes = m_a.janeiroNaCargaInicial && g.TipoPasta() == QLatin1String("CARGA INICIAL")
                                ? QStringLiteral("01")
                                : g.Mes();
        SqlParams p{{QStringLiteral("ANO"), g.Ano()}, {QStringLiteral("MES"), mes}, {QStringLiteral("NMES"), mes.toInt()}};
        if (Layout::UmaEntidade(g))
            p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
        return {QString::fromUtf8(m_a.sql).arg(Layout::FiltroEntidade(g, QLatin1String(m_a.entidade))), p};
    }

    void Linha(TRegistro &r) override
    {
        m_largura.Confere(r, m_a.resolver);
    }

private:
    const ArquivoRpps &m_a;
    const Previdencia::TLarguraValores m_largura;
};

} // namespace

void RegistraRpps()
{
    for (const ArquivoRpps &a : kArquivos)
        RegistraArquivo(QLatin1String(a.metodo), QLatin1String(a.dataset),
                        [&a] { return std::make_unique<TRpps>(a); });
}
