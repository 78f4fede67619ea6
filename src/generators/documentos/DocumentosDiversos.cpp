// Miscellaneous documents of the program's own register (QZVQX_DOCDIVERSOS):
// the documents of the load (DOCUMENTO_DIVERSO) and, in the monthly load,
// their publications (DOCUMENTO_DIVERSO_PUBLICACAO). The register has no
// entity: every document of the load goes, whatever the run's entity.
#include "generators/documentos/GeradoresDocumentos.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QFileInfo>

namespace {

const QString kDocumentos = QStringLiteral("Menu Zelbo > Lançamento Manual > 15 - Documentos > Documentos Diversos");

bool ehImediato(const TGeracao &g) { return g.TipoPasta() == QLatin1String("CARGA DE ENVIO IMEDIATO"); }

// The competence month of the file: the period number (bimester,
// four-month or six-month period) of the fiscal-responsibility reports,
// the registered month of the others.
QString competencia(TRegistro &r)
{
    static const QStringList relatorios = {QStringLiteral("107"), QStringLiteral("108"), QStringLiteral("109"),
                                           QStringLiteral("124")};
    if (relatorios.contains(StrZero(3, r("TDD_CODIGO"))))
        return r("NRO_PERIODO").trimmed();
    return Ret(QStringLiteral("I"), r("DD_MESCOMPETENCIA"), 0);
}

} // namespace

static TConsulta ConsultaDOCUMENTO_DIVERSO(const TGeracao &g)
{
    // The documents of the load type, of the month of the fiscal year (the
    // planning pieces 0, the special loads 20 to 23), or of the reference
    // date of the immediate send.
    SqlParams p{{QStringLiteral("TIPO"), g.TipoPasta()}};
    QString periodo;
    if (ehImediato(g)) {
        periodo = QStringLiteral(" AND DATA_TEMP = :DATA");
        p.push_back({QStringLiteral("DATA"), Layout::DataEnvioImediato(g)});
    } else {
        periodo = QStringLiteral(" AND DD_MESCOMPETENCIA = :MES AND DD_EXERCICIO = :ANO");
        p.push_back({QStringLiteral("MES"), g.Mes().toInt()});
        p.push_back({QStringLiteral("ANO"), g.Ano()});
    }
    const QString sql = QStringLiteral(R"(
SELECT DD_NUMERO,
       DD_EXERCICIO,
       DD_MESCOMPETENCIA,
       TDD_CODIGO,
       DD_NOMEARQPDF,
       TIPO_PERIODO,
       NRO_PERIODO
  FROM QZVQX_DOCDIVERSOS
 WHERE TIPO = :TIPO)") + periodo +
                        QStringLiteral(R"(
 ORDER BY DD_EXERCICIO, DD_MESCOMPETENCIA, DD_NUMERO)");
    return {sql, p, false};
}

class TDocumentoDiverso : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDOCUMENTO_DIVERSO(g); }
    void Linha(TRegistro &r) override
    {
        if (Empty(r("TDD_CODIGO")))
            r.Erro(QStringLiteral("Tipo de Documento não informado. Documento: ") + r("DD_NUMERO"), kDocumentos);
        r.Define("DD_MesCompetencia", competencia(r));
        const QString periodo = r("TIPO_PERIODO").trimmed();
        if (periodo == QLatin1String("Qua"))
            r.Define("DD_TipoPeriodo", QStringLiteral("1"));
        else if (periodo == QLatin1String("Sem"))
            r.Define("DD_TipoPeriodo", QStringLiteral("2"));
    }
};

static TConsulta ConsultaDOCUMENTO_DIVERSO_PUBLICACAO(const TGeracao &g)
{
    // The publications of the month's documents (a place code 0 is a place
    // too).
    const QString sql = QStringLiteral(R"(
SELECT DD_NUMERO,
       DD_EXERCICIO,
       DD_MESCOMPETENCIA,
       LCPUBL_CODIGO,
       DDP_LOCALPUBLICACAO,
       DDP_DATAPUBLICACAO,
       DDP_TIPOPUBLICACAO,
       DDP_NUMDIARIO,
       DDP_PAGINA,
       DDP_NOMEARQPDF,
       TDD_CODIGO,
       TIPO_PERIODO,
       NRO_PERIODO
  FROM QZVQX_DOCDIVERSOS
 WHERE TIPO = :TIPO
   AND ((LCPUBL_CODIGO <> 0) OR (LCPUBL_CODIGO IS NOT NULL))
   AND DD_MESCOMPETENCIA = :MES
   AND DD_EXERCICIO = :ANO
 ORDER BY DD_NUMERO)");
    return {sql,
            {{QStringLiteral("TIPO"), g.TipoPasta()},
             {QStringLiteral("MES"), g.Mes().toInt()},
             {QStringLiteral("ANO"), g.Ano()}},
            false};
}

class TDocumentoDiversoPublicacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDOCUMENTO_DIVERSO_PUBLICACAO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        static const QStringList comComprovante = {QStringLiteral("107"), QStringLiteral("108"), QStringLiteral("109")};
        const QString pdf = r("DDP_NOMEARQPDF");
        if (comComprovante.contains(StrZero(3, r("TDD_CODIGO")))) {
            if (Empty(pdf)) {
                r.Erro(QStringLiteral("Informar o nome do arquivo PDF que contém o comprovante de publicação quando o "
                                      "TDD_Codigo for 107, 108 e 109 (Numero: ") +
                           r("DD_NUMERO") + QStringLiteral(")."),
                       kDocumentos);
            } else {
                // The name the user typed is a file of the load-type folder:
                // one that would lead elsewhere counts as missing.
                const QString nome = pdf + QStringLiteral(".PDF");
                g.VarArqPDF = nome;
                if (!Layout::NomeDeArquivoSimples(pdf) || !QFileInfo::exists(g.CaminhoArquivo(nome)))
                    r.Advertencia(QStringLiteral("Arquivo \"") + g.CaminhoExibido(nome) +
                                      QStringLiteral("\" referente a Documento de Publicação não encontrado "
                                                     "(Publicação n.º ") +
                                      r("DD_NUMERO") + QLatin1Char(')'),
                                  QStringLiteral("Providencie o PDF dentro da Pasta e tente gerar novamente."));
            }
        }
        r.Define("DD_MesCompetencia", competencia(r));
        // The gazette's number and page belong to the gazette kinds only.
        static const QStringList diarios = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("4")};
        if (diarios.contains(r("DDP_TIPOPUBLICACAO").trimmed())) {
            r.Define("DDP_NumDiario", r("DDP_NUMDIARIO"));
            r.Define("DDP_Pagina", r("DDP_PAGINA"));
        }
    }
};

void RegistraDocumentosDiversos()
{
    RegistraArquivo<TDocumentoDiverso>(QStringLiteral("DOCUMENTO_DIVERSO"), QStringLiteral("DOCUMENTO_DIVERSO"));
    RegistraArquivo<TDocumentoDiversoPublicacao>(QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO"),
                                                 QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO"));
}
