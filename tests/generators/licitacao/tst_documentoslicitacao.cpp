// The tenders' published documents of an immediate send: numbered after
// the last number stored for an earlier date, exported as "PLICDOC_" files
// and listed with those numbers and names; the demonstration's send of
// January 22 (tender 1: its notice, document 1, and its homologation,
// document 2; tender 2: its notice, document 6) and a tender of July 5
// written here (keys from 7001, deleted after each test).
#include "app/BaseDados.h"
#include "engine/Geracao.h"
#include "generators/RegistroGeradores.h"
#include "AmbienteGerador.h"

#include <QtTest>

namespace {

void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }

QStringList coluna(const QString &sql)
{
    QStringList out;
    QSqlQuery q = DM->Conexao.Exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

const QString kMetodo = QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO");
const QString kNumeros = QStringLiteral(
    "SELECT NUMERO || ':' || COALESCE(NUMERODOCUMENTO_QZV, '') || ':' || COALESCE(NOME_ARQDIGITAL_QZV, '') "
    "FROM DOCUMENTOS_RTF WHERE NUMERO IN (1, 2, 6, 7001) AND NUMLIC IS NOT NULL ORDER BY NUMERO");

} // namespace

class TstDocumentosLicitacao : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    void roda(const QString &data)
    {
        m_a.novaSaida();
        TValoresExecucao v = m_a.inicial(QStringLiteral("1"));
        v.TipoPasta = QStringLiteral("CARGA DE ENVIO IMEDIATO");
        v.DTemp = data;
        v.Mes = data.mid(3, 2);
        v.Caminho = m_a.saida->path() + QLatin1Char('/');
        m_a.executa({kMetodo}, v, {kMetodo});
    }
    QStringList linhas() const { return m_a.linhas(kMetodo + QStringLiteral(".XML")); }
    QByteArray exportado(const QString &nome) const
    {
        QFile f(m_a.arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Tender 7001 sent on July 5 with one published notice (model 1).
    static void licitacaoDeJulho()
    {
        exec(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, DATAE, DTENV, DTENVIO_QZV, COMP) "
                            "VALUES (7001, 1, '000123/16', 'MAT / SERV - TOMADA', '2016-06-01', '2016-06-20', "
                            "'2016-07-05', 1)"));
        exec(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, DTPUB, NOMPUBL) "
                            "VALUES (7001, 1, '2016-06-01', 'MURAL')"));
        exec(QStringLiteral("INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, NUMLIC, CODPUBL, ARQDIGITAL, TPARQDIGITAL) "
                            "VALUES (7001, 1, '7001', 7001, 1, 'aviso de julho', 'pdf')"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraTodosGeradores();
    }
    void cleanup()
    {
        m_a.g.Termina();
        for (const char *sql :
             {"DROP TRIGGER T_SEQ_RECUSA", "DROP EXCEPTION E_SEQ_RECUSA", "DELETE FROM QK_SEQGERENCIA",
              "DELETE FROM DOCUMENTOS_RTF WHERE NUMLIC > 7000", "DELETE FROM PUBLICLIC WHERE NUMLIC > 7000",
              "DELETE FROM CADLIC WHERE NUMLIC > 7000",
              "UPDATE DOCUMENTOS_RTF SET NUMERODOCUMENTO_QZV = NULL, NOME_ARQDIGITAL_QZV = NULL",
              "UPDATE MODELO_RTF SET CODIGO_QZV = 1 WHERE CODIGO = 1"}) {
            try {
                exec(QString::fromLatin1(sql));
            } catch (const std::exception &) {
                // the trigger and exception exist only in one test
            }
        }
    }

    // The first run numbers the documents in the order tender, document,
    // exports them and lists them with their numbers and names; the date's
    // counter is stored; a second run of the same date numbers them the
    // same; a later date goes on from there.
    void numeraExportaELista()
    {
        roda(QStringLiteral("22.01.2016"));
        QCOMPARE(coluna(kNumeros), (QStringList{"1:1:PLICDOC_201601_00001.PDF", "2:2:PLICDOC_201601_00002.PDF",
                                                "6:3:PLICDOC_201601_00003.PDF"}));
        QCOMPARE(exportado(QStringLiteral("PLICDOC_201601_00002.PDF")),
                 QByteArray("%PDF-1.4 homologação do pregão 000001/16"));
        QCOMPARE(coluna(QStringLiteral("SELECT IDPESSOA || '|' || ANO || '|' || MES || '|' || ULTSEQ || '|' || TABELA "
                                       "FROM QK_SEQGERENCIA")),
                 QStringList{"22|2016|01|9|PROCESSO_LICITATORIO_DOCUMENTO.XML"}); // the bid demonstration's six after them
        // Number, modality, situation, date, court type, number, file,
        // vehicle (the notice's type publishes it, the homologation's too).
        const QString diario = QStringLiteral("DIÁRIO OFICIAL DOS MUNICÍPIOS DE VORLANDA");
        QCOMPARE(linhas().filter(QRegularExpression(QStringLiteral("^0000000000[12]/2016\\|"))), (QStringList{"00000000001/2016|06|1|05/01/2016|1|1|PLICDOC_201601_00001.PDF|" + diario,
                                        "00000000001/2016|06|5|22/01/2016|3|2|PLICDOC_201601_00002.PDF|" + diario,
                                        "00000000002/2016|08|1|15/01/2016|1|3|PLICDOC_201601_00003.PDF|MURAL DA "
                                        "PREFEITURA"}));
        QCOMPARE(AmbienteGerador::logs().filter(QStringLiteral("ERRO|")), QStringList());

        roda(QStringLiteral("22.01.2016"));
        QCOMPARE(coluna(kNumeros), (QStringList{"1:1:PLICDOC_201601_00001.PDF", "2:2:PLICDOC_201601_00002.PDF",
                                                "6:3:PLICDOC_201601_00003.PDF"}));

        licitacaoDeJulho();
        roda(QStringLiteral("05.07.2016"));
        QCOMPARE(coluna(QStringLiteral("SELECT NUMERODOCUMENTO_QZV || ':' || NOME_ARQDIGITAL_QZV FROM DOCUMENTOS_RTF "
                                       "WHERE NUMERO = 7001")),
                 QStringList{"10:PLICDOC_201607_00010.pdf"}); // the stored extension as it is
        QCOMPARE(exportado(QStringLiteral("PLICDOC_201607_00010.pdf")), QByteArray("aviso de julho"));
    }

    // A counter that cannot be stored numbers and exports nothing, and the
    // file is not written.
    void contadorRecusado()
    {
        exec(QStringLiteral("CREATE EXCEPTION E_SEQ_RECUSA 'recusado'"));
        exec(QStringLiteral("CREATE TRIGGER T_SEQ_RECUSA FOR QK_SEQGERENCIA BEFORE INSERT AS BEGIN "
                            "EXCEPTION E_SEQ_RECUSA; END"));
        roda(QStringLiteral("22.01.2016"));
        QCOMPARE(coluna(kNumeros), (QStringList{"1::", "2::", "6::"}));
        QVERIFY(!QFile::exists(m_a.arquivo(QStringLiteral("PLICDOC_201601_00001.PDF"))));
        QVERIFY(!QFile::exists(m_a.arquivo(kMetodo + QStringLiteral(".XML"))));
        const QStringList erros = AmbienteGerador::logs().filter(QStringLiteral("ERRO|"));
        QCOMPARE(erros.size(), 1);
        QVERIFY(erros.first().startsWith(
            QStringLiteral("ERRO|Não foi possível numerar os documentos das licitações: ")));
        QVERIFY(erros.first().endsWith(QStringLiteral("|Gere o arquivo novamente.")));
    }

    // The court type of the document's model: missing, or not in the
    // court's table.
    void tipoDoDocumento_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem tipo") << QVariant() << "ERRO|Tipo de Documento do QZV não informado no código do Documento "
                                                   "do ZUNT Nº.: 1 e é necessário.|Inclua o Código do QZV nos "
                                                   "Lançamentos Manuais deste Sistema. Lanç. Manual > 15-Documentos "
                                                   "> Parametrização dos Documentos";
        QTest::newRow("fora da tabela") << QVariant(99)
                                        << "ERRO|Codigo do Tipo de Documento não encontrado nas Tabela de Bancos do "
                                           "Zelbo - Tipo do Documento: 99|";
    }
    void tipoDoDocumento()
    {
        QFETCH(QVariant, tipo);
        QFETCH(QString, erro);
        exec(QStringLiteral("UPDATE MODELO_RTF SET CODIGO_QZV = :T WHERE CODIGO = 1"), {{QStringLiteral("T"), tipo}});
        roda(QStringLiteral("22.01.2016"));
        // Tender 1's and tender 2's notices are both of model 1: one text.
        QCOMPARE(AmbienteGerador::logs().filter(QStringLiteral("ERRO|")), QStringList{erro});
        QVERIFY(!QFile::exists(m_a.arquivo(kMetodo + QStringLiteral(".XML"))));
    }
};

QTEST_GUILESS_MAIN(TstDocumentosLicitacao)
#include "tst_documentoslicitacao.moc"
