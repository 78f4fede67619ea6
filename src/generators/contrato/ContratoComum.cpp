/*
 * Supplies the SQL fragments and row steps from which the contract generators build their files.
 * The fragments rely on fixed aliases: CT for the contract in the column list and month filter, A
 * to D in the document join. The row steps hand values on through the run's TGeracao, so their
 * order matters.
 */
#include "generators/contrato/ContratoComum.h"

#include "engine/RegrasLayout.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"

const QString kResolverDocumento =
    QStringLiteral("Contas > Cad.Auxiliares > Contratos > Imprimir > Imprimir Doc. Para Contrato");
const QString kResolverContratos = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");

// A document without an amendment stays, with D's columns null; one without a contract or model
// drops out.
const QString kDocumentosContrato = QStringLiteral(R"(
  FROM CONTRATOS A
 INNER JOIN DOCUMENTOS_RTF B ON B.CHAVE = A.CODIGO
 INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO
  LEFT JOIN CONTRATOSADITAMENTO D ON D.CONTRATO = B.CHAVE AND D.TERMO = B.TERMO)");

QString colunasContrato(const TGeracao &g)
{
    // No comma is added after the amendment text here, so the one before CT.TIPOCO has to come
    // from PreparaSQL_CONT_NUMADITIVO.
    return QStringLiteral(R"(CT.EMPRESA,
       CT.CODIGO AS CONT_NUMERO,
       CT.ANO AS CONT_ANO,
       )") + g.PreparaSQL_CONT_NUMADITIVO() +
           QStringLiteral("\n       CT.TIPOCO AS CONT_TIPO");
}

QString filtroContratoDoMes()
{
    // The outer parentheses hold the OR together when a caller joins further conditions with AND.
    return QLatin1Char('(') + Layout::FiltroMes(QStringLiteral("CT.DTASSI")) +
           QStringLiteral(")\n    OR EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO CAD WHERE CAD.CONTRATO = CT.CODIGO AND ") +
           Layout::FiltroMes(QStringLiteral("CAD.DATAINSC")) + QLatin1Char(')');
}

void exportaDocumentosContrato(TGeracao &g, const QString &tipos, const QString &condicao, const QString &prefixo)
{
    TExportacaoDocumentos e;
    // The parentheses around condicao stop an OR inside it from letting rows past the other
    // filters.
    e.sql = QStringLiteral(R"(
SELECT B.NUMERO, B.TIPO, B.CHAVE,
       COALESCE(SUBSTRING(A.CODIGO FROM 1 FOR 4), 'INEXISTENTE') AS PLICDOC_NUMERODOCUMENTO,
       B.ARQDIGITAL, B.TPARQDIGITAL)") +
            kDocumentosContrato + QStringLiteral("\n WHERE C.CODIGO_QZV IN (") + tipos + QStringLiteral(")\n   AND (") +
            condicao + QStringLiteral(")\n   AND B.ARQDIGITAL IS NOT NULL") +
            Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral("\n ORDER BY B.NUMERO");
    e.params = Layout::ParametrosMes(g);
    e.prefixo = prefixo;
    e.rotuloChave = QStringLiteral("Contrato");
    e.resolverNome = kResolverDocumento;
    ExportaDocumentos(g, e);
}

QString condicaoDocumentoDoMes() { return Layout::FiltroMes(QStringLiteral("B.DATADOC")); }

void defineNumeros(TRegistro &r)
{
    // Both values come from the run, not the row, so they must already be set for this row.
    r.Define("CONT_Numero", r.g.VarContNumero);
    r.Define("CONT_NumAditivo", r.g.VarContNumAdit);
}

void avisaArquivoFaltando(TRegistro &r, const QString &nome, const QString &contrato)
{
    r.Advertencia(QStringLiteral("Indicativo: Crie ou altere Arquivo ") + nome +
                      QStringLiteral(" confome solicitado pelo Zelbo"),
                  QStringLiteral("Contrato n.º ") + contrato);
}

void linhaDocumentoContrato(TRegistro &r, const char *coluna, const char *campo, const QString &prefixo,
                            const QString &foraDoLayout)
{
    TGeracao &g = r.g;
    const QString contrato = r("CONT_NUMERO");
    const QString termo = r("CONT_NUMADITIVO").left(5);
    g.VarArqPDF = r(coluna);
    // A term "00000/2016" is cut to "00000" and gives "1"; "00001/2016" gives "2".
    g.VerificaCONT_NumAditivo(Empty(termo) || termo == QLatin1String("00000") ? QStringLiteral("1")
                                                                               : QStringLiteral("2"),
                              true);
    // The prefix is tested only when the file is found, so a row gets at most one of these two
    // warnings.
    if (!DocumentoNaPasta(g, g.VarArqPDF))
        avisaArquivoFaltando(r, g.VarArqPDF, contrato);
    else if (!g.VarArqPDF.trimmed().startsWith(prefixo))
        r.Advertencia(foraDoLayout + contrato + QLatin1Char(')'), kResolverDocumento);
    defineNumeros(r);
    r.Define(campo, g.VarArqPDF);
}
