// Printed log of a generation run: "Visualizar Erros e Advertências" over
// LOG_ERROS.XML of the program folder, on the demo database.
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "app/ui/RelLog.h"
#include "platform/Report.h"
#include "TestDb.h"
#include "TextoRelatorio.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Shared by the tests that expect a refusal, whether it comes from ImprimeLog or from
// RelLog::Imprime.
const QString kSemRegistros = QStringLiteral("Não há registros para Imprimir!!!");

// One log record in the field order of the log, without date and time, which writeLog adds.
struct LogRow {
    QString status, tipo, arquivo;
    int registro;
    QString descricao, resolver;
};

// Saves the rows with the field definitions of the data module, so the file has the layout the
// program reads. Values are appended by position, so their order must match DefineCamposLog. Every
// row gets 10/03/2016 09:41:07, the time printsLogGrouped expects in the header. No rows gives a
// valid file without records.
void writeLog(const QString &path, const std::vector<LogRow> &rows)
{
    ClientDataSet log;
    TDM::DefineCamposLog(log);
    log.CreateDataSet();
    for (const LogRow &r : rows)
        log.AppendRecord({r.status, r.tipo, r.arquivo, r.registro, r.descricao, r.resolver, QDate(2016, 3, 10),
                          QTime(9, 41, 7)});
    log.SaveToFile(path);
}

// Five rows with four different problems, spread over two files. Row 3 of EMPENHO.XML carries two
// different problems, which must share one "Registro" heading.
std::vector<LogRow> sampleLog()
{
    return {
        {"ERRO", "Orçamento", "EMPENHO.XML", 3, "Empenho sem data de liquidação.", "Informe a data no módulo de Despesa."},
        // The same problem logged twice for row 3: printed once.
        {"ERRO", "Orçamento", "EMPENHO.XML", 3, "Empenho sem data de liquidação.", "Informe a data no módulo de Despesa."},
        {"ADVERTENCIA", "Orçamento", "EMPENHO.XML", 3, "Credor sem CNPJ/CPF.", "Corrija o cadastro do credor."},
        {"ERRO", "Orçamento", "EMPENHO.XML", 7, "Ficha de despesa inexistente.", "Verifique a ficha 12."},
        {"ADVERTENCIA", "Contabilidade", "CONTA_BANCARIA.XML", 1, "Conta sem agência.", "Cadastre a agência da conta."},
    };
}

} // namespace

class TstRelLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void nothingToPrint_data();
    void nothingToPrint();
    void printsLogGrouped();
    void longLogKeepsProblemsWhole();
    void pdfOfLog();
};

// Runs before each test and data row, so that counts of messages start at zero and no dialog
// waits.
void TstRelLog::init()
{
    MessageService::clearHistory();
    MessageService::setAnswerer([](const MessageRequest &) { return int(mrOk); });
}

// Undoes what the tests set for the whole process. Output target, data module and program folder
// would otherwise carry over: longLogKeepsProblemsWhole, for one, relies on DM being null.
void TstRelLog::cleanup()
{
    MessageService::setAnswerer(nullptr);
    ReportOutput::resetDefaultOutput();
    DM = nullptr;
    AppDirs::setProgramDir(QString());
}

// Three ways of having nothing to print, all with the same outcome.
void TstRelLog::nothingToPrint_data()
{
    QTest::addColumn<QString>("fileName"); // empty: no file
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("packetWithoutRows");

    QTest::newRow("no log file") << QString() << QByteArray() << false;
    // The file exists with zero bytes, so there is not even a field definition to load.
    QTest::newRow("empty file") << "LOG_ERROS.XML" << QByteArray() << false;
    // Here the fields are defined but no record follows; the file is found although its name is in
    // lower case.
    QTest::newRow("log without rows, lower-case name") << "log_erros.xml" << QByteArray() << true;
}

// Prepares the row's file in an otherwise empty program folder and expects one message and no
// page.
void TstRelLog::nothingToPrint()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, packetWithoutRows);

    QTemporaryDir dir;
    AppDirs::setProgramDir(dir.path() + QLatin1Char('/'));
    if (packetWithoutRows) {
        writeLog(dir.filePath(fileName), {});
    } else if (!fileName.isEmpty()) {
        QFile f(dir.filePath(fileName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    ReportDocument model;
    ReportOutput out;
    // Keeps the laid-out pages in memory so the test can read them. The output only points to
    // model, which therefore has to outlive the printing.
    out.target = ReportTarget::PageModel;
    out.model = &model;
    ReportOutput::setDefaultOutput(out);

    QVERIFY(!ImprimeLog(nullptr));
    QCOMPARE(MessageService::history().size(), size_t(1));
    QCOMPARE(MessageService::history().front().text, kSemRegistros);
    QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
    QCOMPARE(model.pageCount(), 0);
}

// The log of a run on the demo database: header from the client row with its
// logo, the run's date and time, one heading per file, per source row and per
// problem (identical rows once), in the log's order.
void TstRelLog::printsLogGrouped()
{
    TestProgramDir d;
    auto dm = d.makeModule();
    // The header is read from the database, so the connection must be open before the log is
    // printed.
    DM->Conexao.Open();
    QImage logo(60, 40, QImage::Format_RGB32);
    // A single colour, so that one pixel is enough to recognise the picture in the report; PNG
    // keeps the colour exactly.
    logo.fill(QColor(20, 90, 160));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    QVERIFY(logo.save(&buf, "PNG"));
    DM->Conexao.Exec(QStringLiteral("INSERT INTO LOGO (LOGO) VALUES (:IMG)"), {{QStringLiteral("IMG"), png}});
    writeLog(d.root() + QStringLiteral("LOG_ERROS.XML"), sampleLog());

    ReportDocument model;
    ReportOutput out;
    out.target = ReportTarget::PageModel;
    out.model = &model;
    ReportOutput::setDefaultOutput(out);
    QVERIFY(ImprimeLog(nullptr));
    QVERIFY(MessageService::history().empty());
    // Five and not four: the repeated row is loaded like the others and is left out only in
    // printing.
    QCOMPARE(DM->CdsLog.RecordCount(), 5); // the data module holds the loaded log
    QCOMPARE(model.pageCount(), 1);

    const ReportPage &p = model.pages[0];
    const QStringList lines = p.lines();
    const QStringList expectedStart = {
        QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA Página: 1 de 1"),
        QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"),
        QStringLiteral("CNPJ: 46.031.512/0001-16"),
        QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"),
        QStringLiteral("DATA/HORA DA GERAÇÃO: 10/03/2016 09:41:07"),
        QStringLiteral("Arquivo: EMPENHO.XML"),
        QStringLiteral("Registro: 3"),
        QStringLiteral("Problema: Empenho sem data de liquidação."),
        QStringLiteral("Solução: Informe a data no módulo de Despesa."),
        QStringLiteral("Problema: Credor sem CNPJ/CPF."),
        QStringLiteral("Solução: Corrija o cadastro do credor."),
        QStringLiteral("Registro: 7"),
        QStringLiteral("Problema: Ficha de despesa inexistente."),
        QStringLiteral("Solução: Verifique a ficha 12."),
        QStringLiteral("Arquivo: CONTA_BANCARIA.XML"),
        QStringLiteral("Registro: 1"),
        QStringLiteral("Problema: Conta sem agência."),
        QStringLiteral("Solução: Cadastre a agência da conta."),
    };
    QCOMPARE(lines.mid(0, expectedStart.size()), expectedStart);
    // One line more than expected above: the 18 lines of header and body, then the footer. Its
    // date and time change with each run, so only its labels are checked.
    QCOMPARE(lines.size(), expectedStart.size() + 1);
    QVERIFY(lines.last().startsWith(QStringLiteral("Vastrenu Sistemas Data: ")));
    QVERIFY(lines.last().contains(QStringLiteral(" Hora: ")));
    // The logo is printed in the header.
    const auto img = p.itemsNamed(QStringLiteral("ImgLogo"));
    QCOMPARE(img.size(), size_t(1));
    QCOMPARE(img.front()->image.pixelColor(5, 5), QColor(20, 90, 160));
    // Without a logo row the header simply has no picture.
    DM->Conexao.Exec(QStringLiteral("DELETE FROM LOGO"));
    // Prints again into the same model. The page p belongs to the first print, so the checks below
    // take pages[0] anew.
    QVERIFY(ImprimeLog(nullptr));
    QVERIFY(model.pages[0].itemsNamed(QStringLiteral("ImgLogo")).empty());
    QCOMPARE(model.pages[0].lines().mid(0, 3), expectedStart.mid(0, 3));
}

// A long log spreads over pages; no problem is split from its solution, every
// page carries "Página: N de M", and nothing is lost.
void TstRelLog::longLogKeepsProblemsWhole()
{
    QTemporaryDir dir;
    AppDirs::setProgramDir(dir.path() + QLatin1Char('/'));
    std::vector<LogRow> rows;
    // Repeated six times so that each problem runs over several lines and could be cut by a page
    // end.
    const QString longText = QStringLiteral("Valor divergente entre o empenho e a liquidação do mês de referência; "
                                            "verifique os lançamentos da ficha e da dotação correspondente. ")
                                 .repeated(6);
    // Three files with 25 source rows each give 75 problems. Each text carries its own file and
    // row number, so none is dropped as a repeat and each can be found again.
    for (int f = 0; f < 3; ++f)
        for (int r = 1; r <= 25; ++r)
            rows.push_back({"ERRO", "Orçamento", QStringLiteral("ARQUIVO_%1.XML").arg(f), r,
                            QStringLiteral("Problema %1-%2: ").arg(f).arg(r) + longText,
                            QStringLiteral("Solução %1-%2.").arg(f).arg(r)});
    writeLog(dir.filePath(QStringLiteral("LOG_ERROS.XML")), rows);

    ReportDocument model;
    ReportOutput out;
    out.target = ReportTarget::PageModel;
    out.model = &model;
    QVERIFY(ImprimeLog(nullptr, out)); // no data module: a log dataset of its own
    const int n = model.pageCount();
    QVERIFY(n > 3);
    int problems = 0;
    for (int i = 0; i < n; ++i) {
        const ReportPage &p = model.pages[size_t(i)];
        // The total must be right on the first page too, although it is known only once the whole
        // log has been laid out.
        QCOMPARE(textsNamed(p, QStringLiteral("SysPagina")), QStringList{QStringLiteral("%1 de %2").arg(i + 1).arg(n)});
        const int here = int(textsNamed(p, QStringLiteral("LabProblema")).size());
        // As many solutions as problems on the page: a pair split by a page end would make the
        // numbers differ.
        QCOMPARE(int(textsNamed(p, QStringLiteral("LabSolucao")).size()), here);
        // Every problem's full text and its solution are on this page.
        const QString text = p.text();
        for (const QString &s : textsNamed(p, QStringLiteral("RESOLVER"))) {
            // "Solução " has 8 characters and the final dot 1: for "Solução 0-1." the size is 12,
            // and mid(8, 3) gives "0-1".
            const QString key = s.mid(8, s.size() - 9); // "Solução f-r." -> "f-r"
            // The colon closes the number, so "0-1" is not taken as found in "Problema 0-12:".
            QVERIFY2(text.contains(QStringLiteral("Problema ") + key + QLatin1Char(':')), qPrintable(key));
        }
        problems += here;
        // The body stays above the footer.
        const double footerTop = p.itemsNamed(QStringLiteral("LinRodape")).front()->rect.top();
        for (const ReportPageItem &it : p.items)
            if (it.band != QLatin1String("PageFooter"))
                QVERIFY(it.rect.bottom() <= footerTop);
    }
    // 3 files times 25 rows; a smaller sum would mean that problems were lost between pages.
    QCOMPARE(problems, 75);
    // Each file heading is printed once, even where its rows continue on the next page.
    QCOMPARE(allTexts(model, QStringLiteral("ARQUIVO")),
             (QStringList{"ARQUIVO_0.XML", "ARQUIVO_1.XML", "ARQUIVO_2.XML"}));
}

// Through the PDF output: the log's texts come back out of the file.
void TstRelLog::pdfOfLog()
{
    TestProgramDir d;
    auto dm = d.makeModule();
    DM->Conexao.Open();
    writeLog(d.root() + QStringLiteral("LOG_ERROS.XML"), sampleLog());
    const QString pdf = d.root() + QStringLiteral("log.pdf");
    ReportOutput out;
    out.target = ReportTarget::PdfFile;
    out.pdfPath = pdf;
    ReportOutput::setDefaultOutput(out);
    QVERIFY(ImprimeLog(nullptr));
    QVERIFY(QFileInfo(pdf).size() > 0);

    // The generation window prints the loaded log the same way.
    QVERIFY(RelLog::Imprime(DM->CdsLog));
    DM->CdsLog.EmptyDataSet();
    QVERIFY(!RelLog::Imprime(DM->CdsLog));
    // A single message in all: the two successful prints stayed silent, and only the emptied log
    // was reported.
    QCOMPARE(MessageService::history().size(), size_t(1));
    QCOMPARE(MessageService::history().front().text, kSemRegistros);

    if (!hasPdfToText())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
    // Runs of spaces and line breaks are reduced to one space, so a phrase is found even if the
    // PDF text breaks it over lines.
    const QString text = pdfToText(pdf).simplified();
    for (const QString &s : {QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"),
                             QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"),
                             QStringLiteral("Página: 1 de 1"), QStringLiteral("Arquivo: EMPENHO.XML"),
                             QStringLiteral("Problema: Empenho sem data de liquidação."),
                             QStringLiteral("Solução: Cadastre a agência da conta.")})
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));
}

QTEST_MAIN(TstRelLog)
#include "tst_rellog.moc"
