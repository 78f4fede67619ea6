// The miscellaneous document files over the demonstration's register
// (cadastro/demo.sql) and publications of July written here (numbers from
// 00000000701/2016, deleted after each test). Expected rows are typed from
// the rows' own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/documentos/GeradoresDocumentos.h"
#include "AmbienteGerador.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The default empty parameter list lets the same call serve plain statements such as the DELETE in
// cleanup() and the bound INSERT in insere().
void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }
// A null pointer becomes an invalid QVariant, which Qt binds as SQL NULL; an empty string would be
// bound as text instead. The rows with .pdf = nullptr depend on that difference.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

// A document of July's monthly load with its publication.
struct Publicacao {
    // The defaults describe a complete publication, so a data row names just the members it
    // changes. Designated initialisers must keep the order of declaration here. The number has to
    // begin with 000000007, or cleanup() will leave the row in the register.
    const char *numero = "00000000701/2016";
    int tipoDocumento = 107;
    // Given without its extension: the expected warnings name PUBL_TESTE.PDF, while the exported
    // row carries PUBL_TESTE.
    const char *pdf = "PUBL_TESTE";
    int tipoPublicacao = 1;
    int local = 1; // -1 for none
};

// One row holds both the document and its publication. What is not bound is fixed to July 2016 and
// returns in the expected records: fourth bimester, 29/07/2016, gazette 1901, page 33. A change to
// these literals must be made in publicacoes_data() too. A negative place is stored as NULL,
// whereas 0 is stored as it is.
void insere(const Publicacao &p)
{
    exec(QStringLiteral("INSERT INTO QZVQX_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, "
                        "DD_NOMEARQPDF, TIPO, MES, TIPO_PERIODO, NRO_PERIODO, LCPUBL_CODIGO, DDP_LOCALPUBLICACAO, "
                        "DDP_DATAPUBLICACAO, DDP_NOMEARQPDF, DDP_TIPOPUBLICACAO, DDP_NUMDIARIO, DDP_PAGINA) VALUES (0, "
                        ":NUMERO, '2016', 7, :TDD, 'DD_201607_00701.PDF', 'CARGA MENSAL', '07', 'Bim', '4', :LOCAL, "
                        "'DIÁRIO OFICIAL', '29/07/2016', :PDF, :TIPO, '1901', 33)"),
         {{QStringLiteral("NUMERO"), texto(p.numero)},
          {QStringLiteral("TDD"), p.tipoDocumento},
          {QStringLiteral("LOCAL"), p.local < 0 ? QVariant() : QVariant(p.local)},
          {QStringLiteral("PDF"), texto(p.pdf)},
          {QStringLiteral("TIPO"), p.tipoPublicacao}});
}

QStringList logs() { return AmbienteGerador::logs(); }

// The last field of the expected error texts, after the closing bar.
const QString kDocumentos = QStringLiteral("Menu Zelbo > Lançamento Manual > 15 - Documentos > Documentos Diversos");

} // namespace

// addColumn() and QFETCH carry the fixture inside a QVariant, which needs this declaration. The
// macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Publicacao)

class TstDocumentos : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Bound to a member of m_a, so m_a must stay declared above it: members are initialised in the
    // order of declaration.
    TGeracao &m_g = m_a.g;

    // The values of a run: "planejamento", a special load ("governo",
    // "ppa", "ldo", "loa"), "imediato DD.MM.YYYY" or a month "MM".
    TValoresExecucao valores(const QString &carga) const
    {
        // Kept as UTF-8 because of MARÇO, and read from index 0: "03" takes meses[2] and gives "03
        // - MARÇO".
        static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                      "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
        // Two characters with a leading digit mean a month, which must lie between 01 and 12 to
        // stay inside the table. The other loads begin with a letter and go on below.
        if (carga.size() == 2 && carga.at(0).isDigit())
            return m_a.mensal(carga + QStringLiteral(" - ") + QString::fromUtf8(meses[carga.toInt() - 1]));
        TValoresExecucao v = m_a.inicial();
        if (carga == QLatin1String("planejamento")) {
            v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
            v.Mes = QStringLiteral("00");
        } else if (const int especial = QStringList{"governo", "ppa", "ldo", "loa"}.indexOf(carga); especial >= 0) {
            // The position in the list serves twice, so its order has to match the names that
            // follow ContasGoverno. For "ldo" the position is 2, which picks the third of those
            // names and month 22.
            v.TipoPasta = Cadeias::NomesCargas().at(Cadeias::ContasGoverno + especial);
            v.Mes = QString::number(20 + especial);
        } else {
            v.TipoPasta = QStringLiteral("CARGA DE ENVIO IMEDIATO");
            // Nine characters skip "imediato " with its blank. From "imediato 22.01.2016" remains
            // 22.01.2016, and the two characters at position 3 give month 01.
            v.DTemp = carga.mid(9);
            v.Mes = v.DTemp.mid(3, 2);
        }
        return v;
    }

    // Works on a copy of the values, whose path is set to the output folder of the current row;
    // the closing slash is needed because folder names are appended directly to it.
    void roda(const QString &metodo, const TValoresExecucao &v)
    {
        TValoresExecucao w = v;
        w.Caminho = m_a.saida->path() + QLatin1Char('/');
        m_a.executa({metodo}, w, {metodo});
    }
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresDocumentos();
    }
    // Qt Test calls this before every data row, so existe() cannot find an XML left by the row
    // before.
    void init() { m_a.novaSaida(); }
    // Runs after each row, also after a failed one. The prefix is eight zeros and a 7: it matches
    // 00000000701/2016 but not the register's own 00000000010/2016 to 00000000021/2016, which have
    // a ninth zero there.
    void cleanup()
    {
        m_g.Termina();
        exec(QStringLiteral("DELETE FROM QZVQX_DOCDIVERSOS WHERE DD_NUMERO STARTING WITH '000000007'"));
    }

    // The documents each load selects, and the period number the
    // fiscal-responsibility reports carry in place of their month.
    void documentos_data()
    {
        // An empty "esperadas" means that no XML may exist at all, and "esperados" is the entire
        // log of the run, so an unexpected warning fails the row as well.
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("planejamento") << "planejamento" << QStringList{"2016|0|00000000010/2016|DD_201600_00010.PDF||101"}
                                      << QStringList();
        // 107 second bimester, 108 first semester, 109 a bimester, 124 the
        // first four-month period.
        QTest::newRow("março") << "03"
                               << QStringList{"2016|2|00000000011/2016|DD_201603_00011.PDF||107",
                                              "2016|1|00000000012/2016|DD_201603_00012.PDF|2|108",
                                              "2016|2|00000000013/2016|DD_201603_00013.PDF||109",
                                              "2016|1|00000000014/2016|DD_201603_00014.PDF|1|124"}
                               << QStringList();
        // In the four special loads the period number is the load's own month from valores(), 20
        // to 23, and it shows in the PDF name too: governo gives 20 and DD_201620_00019.PDF.
        QTest::newRow("carga especial de contas de governo")
            << "governo" << QStringList{"2016|20|00000000019/2016|DD_201620_00019.PDF||112"} << QStringList();
        QTest::newRow("carga especial do PPA") << "ppa" << QStringList{"2016|21|00000000020/2016|DD_201621_00020.PDF||113"}
                                              << QStringList();
        QTest::newRow("carga especial da LDO") << "ldo" << QStringList{"2016|22|00000000015/2016|DD_201622_00015.PDF||110"}
                                              << QStringList();
        QTest::newRow("carga especial da LOA") << "loa" << QStringList{"2016|23|00000000021/2016|DD_201623_00021.PDF||114"}
                                              << QStringList();
        QTest::newRow("envio imediato") << "imediato 22.01.2016"
                                        << QStringList{"2016|1|00000000016/2016|DD_201601_00016.PDF||111"}
                                        << QStringList();
        // Same month as the row above but one day earlier: an immediate send selects by the full
        // date, so there is neither a file nor a message.
        QTest::newRow("envio imediato de outra data") << "imediato 21.01.2016" << QStringList() << QStringList();
        QTest::newRow("documento sem tipo")
            << "04" << QStringList()
            << QStringList{"ERRO|Tipo de Documento não informado. Documento: 00000000018/2016|" + kDocumentos};
    }
    void documentos()
    {
        QFETCH(QString, carga);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, esperados);
        const QString metodo = QStringLiteral("DOCUMENTO_DIVERSO");
        roda(metodo, valores(carga));
        QCOMPARE(logs(), esperados);
        QCOMPARE(existe(metodo), !esperadas.isEmpty());
        // The rows are read just when a file is due, since otherwise there is nothing to open.
        if (!esperadas.isEmpty())
            QCOMPARE(m_a.linhas(metodo + QStringLiteral(".XML")), esperadas);
    }

    // The publications of July: the PDF the reports 107 to 109 need, looked
    // for in the load-type folder whatever the letter case of its name, and
    // never through another folder.
    void publicacoes_data()
    {
        QTest::addColumn<Publicacao>("publicacao");
        QTest::addColumn<QString>("arquivoNaPasta"); // "" for none; "../X" in the output folder
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QStringList>("esperados");
        // The folder is written as %PASTA% because this function runs before init() creates the
        // row's output folder; publicacoes() puts the real path in.
        const QString aviso = QStringLiteral(
            "ADVERTENCIA|Arquivo \"%1\" referente a Documento de Publicação não encontrado (Publicação n.º "
            "00000000701/2016)|Providencie o PDF dentro da Pasta e tente gerar novamente.");
        const QString completo = QStringLiteral("00000000701/2016|2016|4|1|DIÁRIO OFICIAL|29/07/2016|%1|1|1901|33");
        QTest::newRow("PDF na pasta") << Publicacao{} << "PUBL_TESTE.PDF" << completo.arg("PUBL_TESTE") << QStringList();
        // The file is found despite its lower case, and the record keeps the name as registered.
        QTest::newRow("PDF com outra caixa") << Publicacao{} << "publ_teste.pdf" << completo.arg("PUBL_TESTE")
                                             << QStringList();
        // A missing PDF is a warning and the record is still exported, unlike a missing name for
        // type 109, which is an error and exports nothing.
        QTest::newRow("PDF ausente") << Publicacao{} << "" << completo.arg("PUBL_TESTE")
                                     << QStringList{aviso.arg("%PASTA%PUBL_TESTE.PDF")};
        // The PDF does exist one level above the load's folder, exactly where the name leads, and
        // must still be reported as not found.
        QTest::newRow("nome com ..") << Publicacao{.pdf = "../PUBL_TESTE"} << "../PUBL_TESTE.PDF"
                                     << completo.arg("../PUBL_TESTE")
                                     << QStringList{aviso.arg("%PASTA%../PUBL_TESTE.PDF")};
        QTest::newRow("109 sem nome")
            << Publicacao{.tipoDocumento = 109, .pdf = nullptr} << "" << ""
            << QStringList{"ERRO|Informar o nome do arquivo PDF que contém o comprovante de publicação quando o "
                           "TDD_Codigo for 107, 108 e 109 (Numero: 00000000701/2016).|" +
                           kDocumentos};
        QTest::newRow("124 sem nome") << Publicacao{.tipoDocumento = 124, .pdf = nullptr} << "" << completo.arg("")
                                      << QStringList();
        // The gazette's number and page only for the gazette kinds.
        QTest::newRow("publicação do tipo 5")
            << Publicacao{.tipoDocumento = 124, .pdf = nullptr, .tipoPublicacao = 5} << ""
            << "00000000701/2016|2016|4|1|DIÁRIO OFICIAL|29/07/2016||5||" << QStringList();
        // The place code 0 is a place as well; no place, no publication.
        QTest::newRow("local 0") << Publicacao{.tipoDocumento = 124, .pdf = nullptr, .local = 0} << ""
                                 << "00000000701/2016|2016|4|0|DIÁRIO OFICIAL|29/07/2016||1|1901|33" << QStringList();
        QTest::newRow("sem local") << Publicacao{.tipoDocumento = 124, .pdf = nullptr, .local = -1} << "" << ""
                                   << QStringList();
    }
    void publicacoes()
    {
        QFETCH(Publicacao, publicacao);
        QFETCH(QString, arquivoNaPasta);
        QFETCH(QString, registro);
        QFETCH(QStringList, esperados);
        insere(publicacao);
        const TValoresExecucao v = valores(QStringLiteral("07"));
        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (07 - JULHO)/");
        QDir().mkpath(pasta);
        // With no name given, the folder exists but stays empty. The QFile is closed at the end of
        // this block, so its content is on disk before the generator runs.
        if (!arquivoNaPasta.isEmpty()) {
            QFile f(pasta + arquivoNaPasta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        const QString metodo = QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO");
        roda(metodo, v);
        for (QString &e : esperados)
            e.replace(QStringLiteral("%PASTA%"), m_a.saida->path() + QStringLiteral("/CARGA MENSAL (07 - JULHO)/"));
        // The demonstration's own documents of July are published too: only
        // the fixture's publication is looked at.
        const QString numero = QStringLiteral("00000000701/2016");
        // Every expected text contains the number, so the filter keeps them and drops messages
        // about other documents.
        QCOMPARE(logs().filter(numero), esperados);
        const bool escrito = !registro.isEmpty();
        // The file may exist because of the demonstration's publications alone, so absence is
        // judged by rows and not by the file. The && keeps linhas() from reading a file that was
        // not written.
        QCOMPARE(existe(metodo) && !m_a.linhas(metodo + QStringLiteral(".XML")).filter(numero).isEmpty(), escrito);
        if (escrito)
            QCOMPARE(m_a.linhas(metodo + QStringLiteral(".XML")).filter(numero), QStringList{registro});
    }
};

QTEST_GUILESS_MAIN(TstDocumentos)
#include "tst_documentos.moc"
