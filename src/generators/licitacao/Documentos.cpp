// The published documents of the tenders of the immediate-send date
// (PROCESSO_LICITATORIO_DOCUMENTO). Before the file's rows are read, the
// documents are numbered after the last number stored for an earlier date,
// the counter of the date stored and their blobs exported as "PLICDOC_"
// files of the load-type folder: numbers, counter and names in one
// transaction, so that a failure leaves the database as it was.
#include "generators/licitacao/GeradoresLicitacao.h"

#include "generators/licitacao/Licitacao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/DocumentosDigitais.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QHash>
#include <QSqlQuery>

using namespace Licitacao;

namespace {

// Identifies this file's rows in QK_SEQGERENCIA. With another text no earlier row would be found,
// and the numbering would begin again at 1.
const QString kTabelaSequencia = QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO.XML");
const QString kImprimirDocumentos = QStringLiteral(
    "Módulo Compras > 04-Licitações > 04.10-Documentos Personalizados > 04.10.01-Imprimir Documentos para Licitação");

// The published documents of the tenders of the date: each document joined
// to its model and to the publication it belongs to.
QString documentosPublicados(const TGeracao &g)
{
    // Numbering, export and the file's own rows all take their FROM and WHERE from here, so the
    // three see the same set of documents. The callers put their select list in front and may
    // append further AND conditions, and they rely on the aliases A, B, C and P. A tender whose
    // cost centre gives no entity takes the one in CADCLI.
    return QStringLiteral(R"(
  FROM CADLIC A)") + JuncaoCentroCusto() +
           QStringLiteral(R"(
 INNER JOIN DOCUMENTOS_RTF B ON B.NUMLIC = A.NUMLIC
 INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO
 INNER JOIN PUBLICLIC P ON P.NUMLIC = B.NUMLIC AND P.CODPUBL = B.CODPUBL
 WHERE )") + CondicaoEnvio() +
           Layout::FiltroEntidade(g, QStringLiteral("COALESCE(D.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K))"));
}

SqlParams parametros(const TGeracao &g)
{
    // Goes with each query built on documentosPublicados, which has the send date and the entity
    // filter in its text.
    SqlParams p = Layout::ParametrosMes(g);
    p.push_back(Layout::ParametroEnvioImediato(g));
    return p;
}

// The documents in the order they are numbered.
const QString kOrdem = QStringLiteral("\n ORDER BY A.NUMLIC, B.NUMERO, B.TIPO, B.CHAVE");

} // namespace

// Reads the numbers that numeraEExporta has stored by then; a document still without one shows as
// 'INEXISTENTE'. NUMERO, TIPO and CHAVE are in the select list because kOrdem sorts by them and
// because, without them, DISTINCT could merge two documents that are alike in the other columns.
static TConsulta ConsultaPROCESSO_LICITATORIO_DOCUMENTO(const TGeracao &g)
{
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + ColunaEmpresa() + ColunasIdentificacao(true) +
                        QStringLiteral(R"(
       A.NUMLIC,
       C.SITUACAOQZV AS PLIC_SITUACAO,
       P.DTPUB AS PLIC_DATASITUACAO,
       P.NOMPUBL AS PLICDOC_VEICCOMUNICACAO,
       C.CODIGO_QZV AS PLICDOC_TIPODOCUMENTO,
       C.CODIGO AS CODIGO_ZUNT,
       COALESCE(B.NUMERODOCUMENTO_QZV, 'INEXISTENTE') AS PLICDOC_NUMERODOCUMENTO,
       B.NOME_ARQDIGITAL_QZV,
       B.NUMERO, B.TIPO, B.CHAVE)") +
                        documentosPublicados(g) + kOrdem;
    return {sql, parametros(g)};
}

namespace {

// Prepara does the database work and loads the table of document types, Consulta then reads the
// numbered documents, and Linha checks each against that table and against the files in the
// folder.
class TProcessoLicitatorioDocumento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPROCESSO_LICITATORIO_DOCUMENTO(g); }
    void Prepara(TGeracao &g) override
    {
        // Has to precede the query for the rows, which reads the stored numbers, and Linha, which
        // looks for the exported files.
        numeraEExporta(g);
        // CdsVer belongs to the shared data module, so what Linha needs is copied into the hash
        // and nothing later depends on the data set's content.
        ClientDataSet &tipos = DMZelbo2016->CdsVer;
        g.ArqZelbo(QStringLiteral("PROC_LICIT_TIPO_DOCUMENTO"), tipos);
        const int codigo = tipos.FieldByName(QStringLiteral("PLICTDOC_CODIGO")).Index();
        // The publication column is optional: when the table lacks it the index is -1, and each
        // type is then taken as not requiring publication.
        const int publicacao = tipos.FindField(QStringLiteral("PLICTDOC_PUBLICACAOOBRIGATORIA"))
                                   ? tipos.FieldByName(QStringLiteral("PLICTDOC_PUBLICACAOOBRIGATORIA")).Index()
                                   : -1;
        for (int i = 0; i < tipos.StoredRowCount(); ++i) {
            const auto &linha = tipos.StoredRow(i);
            // The code is trimmed here as it is in Linha, otherwise padding would keep equal codes
            // from matching. If a code occurs twice, insert lets the later row win.
            m_publicacaoObrigatoria.insert(linha[size_t(codigo)].toString().trimmed(),
                                           publicacao >= 0 && linha[size_t(publicacao)].toString().trimmed() ==
                                                                  QLatin1String("S"));
        }
    }
    void Linha(TRegistro &r) override;

    static void numeraEExporta(TGeracao &g);

    // PLICTDOC_CODIGO of the court table → PLICTDOC_PUBLICACAOOBRIGATORIA is "S".
    QHash<QString, bool> m_publicacaoObrigatoria;
};

// Works in a fixed order: find the starting number, list the documents, number them, replace the
// date's counter, export the files and commit.
void TProcessoLicitatorioDocumento::numeraEExporta(TGeracao &g)
{
    SqlConnection &c = DM->Conexao;
    const QDate data = Layout::DataEnvioImediato(g);
    const SqlParams sequencia{{QStringLiteral("TABELA"), kTabelaSequencia}, Layout::ParametroEnvioImediato(g)};
    // Puts the row's date together from three columns, IDPESSOA holding the day: day 5, month '03'
    // and year '2024' give '5.03.2024', which Firebird casts as day, month, year. Comparing and
    // sorting as a DATE puts 10 March after 9 March, which text would not.
    const QString dataDaLinha =
        QStringLiteral("CAST((CAST(S.IDPESSOA AS VARCHAR(2)) || '.' || S.MES || '.' || S.ANO) AS DATE)");
    // True when no transaction is open yet. In that case this routine starts one and ends it;
    // inside a caller's transaction, commit and rollback are left to the caller.
    const bool propria = !c.InTransaction();
    try {
        if (propria)
            c.StartTransaction();
        // The last number stored for an earlier date: the date's own row is
        // not read, so a second run numbers again from the same start.
        int contador = 0;
        {
            // If 10 March is stored with 40 and 12 March with 55, a run for 12 March finds 40 and
            // numbers from 41, the first time and on each repeat.
            QSqlQuery q = c.Exec(QStringLiteral("SELECT FIRST 1 S.ULTSEQ FROM QK_SEQGERENCIA S WHERE ") + dataDaLinha +
                                     QStringLiteral(" < :DTENVIO AND S.TABELA = :TABELA ORDER BY ") + dataDaLinha +
                                     QStringLiteral(" DESC"),
                                 sequencia);
            // With no earlier row contador stays 0, and the first document gets number 1.
            if (q.next())
                contador = q.value(0).toInt();
        }
        struct Documento {
            QVariant numero, tipo, chave;
        };
        // The list is read to its end and the query goes out of scope before the updates start, so
        // the table is not changed under an open cursor.
        std::vector<Documento> documentos;
        {
            // A.NUMLIC is selected for the sort and to suit DISTINCT; the update does not need it,
            // which is why the values are taken from index 1 on.
            QSqlQuery q = c.Exec(QStringLiteral("\nSELECT DISTINCT A.NUMLIC, B.NUMERO, B.TIPO, B.CHAVE") +
                                     documentosPublicados(g) + kOrdem,
                                 parametros(g));
            while (q.next())
                documentos.push_back({q.value(1), q.value(2), q.value(3)});
        }
        // The number goes up before use: from 40, three documents get 41, 42 and 43, and contador
        // ends at 43, the value stored as the date's last. With no documents the starting value is
        // stored unchanged, so later dates still continue from it.
        for (const Documento &d : documentos)
            c.Exec(QStringLiteral("UPDATE DOCUMENTOS_RTF SET NUMERODOCUMENTO_QZV = :NUMERODOC "
                                  "WHERE NUMERO = :NUMERO AND TIPO = :TIPO AND CHAVE = :CHAVE"),
                   {{QStringLiteral("NUMERODOC"), QString::number(++contador)},
                    {QStringLiteral("NUMERO"), d.numero},
                    {QStringLiteral("TIPO"), d.tipo},
                    {QStringLiteral("CHAVE"), d.chave}});

        // The counter before the files: a counter the database refuses
        // leaves no file behind.
        const SqlParams dia{{QStringLiteral("DIA"), data.day()},
                            {QStringLiteral("ANO"), QString::number(data.year())},
                            {QStringLiteral("TABELA"), kTabelaSequencia},
                            {QStringLiteral("MES"), StrZero(2, QString::number(data.month()))}};
        // Deleting and then inserting works whether or not the date already has a row, so a
        // repeated run replaces its counter. The month is matched as two digits, the same form the
        // insert writes.
        c.Exec(QStringLiteral("DELETE FROM QK_SEQGERENCIA S WHERE S.IDPESSOA = :DIA AND S.ANO = :ANO "
                              "AND S.TABELA = :TABELA AND S.MES = :MES"),
               dia);
        // A copy, so that the delete's parameters stay without ULTSEQ, which its text does not
        // name.
        SqlParams novo = dia;
        novo.push_back({QStringLiteral("ULTSEQ"), contador});
        c.Exec(QStringLiteral("INSERT INTO QK_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) "
                              "VALUES (:DIA, :ANO, :TABELA, :MES, :ULTSEQ)"),
               novo);
        // Runs after the updates because its query reads the new numbers, and before the commit so
        // that a failure in it also undoes them.
        TExportacaoDocumentos e;
        // The added condition leaves out documents without a digital file: they have been numbered
        // like the others, but there is nothing to export for them.
        e.sql = QStringLiteral(R"(
SELECT DISTINCT B.NUMERO, B.TIPO, B.CHAVE,
       COALESCE(B.NUMERODOCUMENTO_QZV, 'INEXISTENTE') AS PLICDOC_NUMERODOCUMENTO,
       B.ARQDIGITAL, B.TPARQDIGITAL, A.NUMLIC)") +
                documentosPublicados(g) + QStringLiteral("\n   AND B.ARQDIGITAL IS NOT NULL") + kOrdem;
        e.params = parametros(g);
        e.prefixo = QStringLiteral("PLICDOC_");
        e.rotuloChave = QStringLiteral("Licitação");
        e.resolverNome = kImprimirDocumentos;
        ExportaDocumentos(g, e);

        if (propria)
            c.Commit();
    } catch (const std::exception &ex) {
        // Asks again whether a transaction is open, since the failure may have come from
        // StartTransaction or Commit themselves, with nothing left to roll back.
        if (propria && c.InTransaction())
            c.Rollback();
        // The failure is logged and not passed on, so Prepara goes on to load the types and the
        // rows are still read, with whatever numbers the database then holds.
        g.Advertencia = false;
        g.Log(QStringLiteral("Não foi possível numerar os documentos das licitações: ") + QString::fromUtf8(ex.what()),
              QStringLiteral("Gere o arquivo novamente."), 0);
    }
}

void TProcessoLicitatorioDocumento::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString codigoZunt = r("CODIGO_ZUNT");
    // A missing situation is a warning and the row goes on; the empty value later keeps the parent
    // check from running.
    if (Empty(r("PLIC_SITUACAO")))
        r.Advertencia(QStringLiteral("Parametrização dos Documentos para Licitação incompleto! Código: ") + codigoZunt,
                      QStringLiteral("Em Lcto Manual > 15-Documentos > 01-Parametrização, complete a situação da "
                                     "publicação."));
    g.VarArqPDF = r("NOME_ARQDIGITAL_QZV");
    const QString numero = Numero(r);
    const QString modalidade = Modalidade(r);
    const QString situacao = r("PLIC_SITUACAO").trimmed();
    // Number, modality and situation are kept in the generation's state as well as in the row's
    // fields, both from the same local values.
    g.PLIC_Numero = numero;
    g.MLIC_Codigo = modalidade;
    g.PLIC_Situacao = situacao;
    r.Define("PLIC_Numero", numero);
    r.Define("MLIC_Codigo", modalidade);
    r.Define("PLIC_Situacao", situacao);
    // Kept in a variable so that the field and the key of the parent check below use the same
    // text.
    const QString dataSituacao = Ret(QStringLiteral("D"), r("PLIC_DATASITUACAO"), 10);
    r.Define("PLIC_DataSituacao", dataSituacao);
    r.Define("PLICDOC_NumeroDocumento", r("PLICDOC_NUMERODOCUMENTO"));
    r.Define("PLICDOC_NomeArqPDF", g.VarArqPDF);
    // The file name has already been written to the row; a file missing from the folder adds a
    // warning and does not take the name out.
    if (!DocumentoNaPasta(g, g.VarArqPDF))
        r.Advertencia(QStringLiteral("Arquivo ") + g.PastaNativa() + g.VarArqPDF +
                          QStringLiteral(" referente ao texto de Processo Licitatório não encontrado (Licitação n.º ") +
                          numero + QLatin1Char(')'),
                      kImprimirDocumentos);

    // Three outcomes: an empty code or '0' means the document model was never mapped, a code
    // absent from the hash is unknown to the court's table, and a known code is written. In the
    // first two cases the row gets an error and no document type.
    const QString tipo = r("PLICDOC_TIPODOCUMENTO").trimmed();
    if (tipo.isEmpty() || tipo == QLatin1String("0")) {
        r.Erro(QStringLiteral("Tipo de Documento do QZV não informado no código do Documento do ZUNT Nº.: ") +
                   codigoZunt + QStringLiteral(" e é necessário."),
               QStringLiteral("Inclua o Código do QZV nos Lançamentos Manuais deste Sistema. Lanç. Manual > "
                              "15-Documentos > Parametrização dos Documentos"));
    } else if (!m_publicacaoObrigatoria.contains(tipo)) {
        r.Erro(QStringLiteral("Codigo do Tipo de Documento não encontrado nas Tabela de Bancos do Zelbo - Tipo do "
                              "Documento: ") +
                   tipo,
               QString());
    } else {
        r.Define("PLICDOC_TipoDocumento", tipo);
        // The publication medium is written just for types marked as requiring publication; for
        // the others the field is left undefined although the query has a value.
        if (m_publicacaoObrigatoria.value(tipo))
            r.Define("PLICDOC_VeicComunicacao", r("PLICDOC_VEICCOMUNICACAO"));
    }

    // The date is not among the conditions, so an empty one still goes into the key. The order of
    // the values has to match the field names given below.
    if (!numero.isEmpty() && !modalidade.isEmpty() && !situacao.isEmpty()) {
        const QString valores = numero + QLatin1Char('|') + modalidade + QLatin1Char('|') + situacao +
                                QLatin1Char('|') + dataSituacao;
        // Situations 1 and 2 have their parent in the opening file, where the date is called
        // PLIC_Data; the others are looked for in the situation file under PLIC_DataSituacao. The
        // values are the same in both cases, and just the table and the name of the last field
        // change.
        if (situacao == QLatin1String("1") || situacao == QLatin1String("2"))
            g.ValidaChaveEstrangeira(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                                     QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Situacao;PLIC_Data"), valores);
        else
            g.ValidaChaveEstrangeira(QStringLiteral("PROCESSO_LICITATORIO_SITUACAO"),
                                     QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Situacao;PLIC_DataSituacao"),
                                     valores);
    }
}

} // namespace

void RegistraDocumentosLicitacao()
{
    RegistraArquivo<TProcessoLicitatorioDocumento>(QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO"),
                                                   QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO"));
}
