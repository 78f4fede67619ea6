/*
 * Starts the QZV/QX main window on freshly built program folders and checks which starts it
 * refuses, what it tells the user and how it treats child windows, the code-table folder and
 * developer access. Each test builds an Instalacao, changes what it needs there, and then
 * constructs TFrmPrincipalQX8, so the window meets the folder already changed. The callbacks
 * Terminar and AbreConfiguracoes are replaced where a test must see them run instead of ending the
 * module or opening the settings. The outcome is read from Inicializa, from the message history
 * and from the database. Message history, answerer and the global DM are shared by the whole
 * process, so init() resets the messages before each test.
 */
#include "LimiteDeEspera.h"
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/PeVersion.h"
#include "peimage/PeImage.h"
#include "DiscoPequeno.h"
#include "TestDb.h"
#include "app/ui/UPrincipalQX8.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

// A program folder with database, installer, parameter file and court tables.
struct Instalacao {
    // Declared before dm, so that dm is destroyed first, while the object for its folder still
    // exists.
    TestProgramDir dir;
    std::unique_ptr<TDM> dm;
    QString zelbo;

    // Leaves a folder with which Inicializa succeeds, as the "all good" row shows; the other tests
    // start from it and spoil one thing. The tests reach the module through the global DM, so this
    // object must live as long as the window uses it.
    Instalacao()
    {
        dm = dir.makeModule();
        // The trailing slash matters: file names are appended to zelbo directly, and
        // VerSeTemProgZelbo is expected to give back this same text.
        zelbo = dir.root() + QStringLiteral("QX/");
        QDir().mkpath(zelbo);
        // The four version parts are read as one number written together: 8, 0, 0, 192 gives
        // 800192, the same value that VERSAO.XML gets next. The two must agree for a normal start.
        WritePeWithVersion(dir.root() + QStringLiteral("vrimo8.exe"), {8, 0, 0, 192});
        escreveVersao(QStringLiteral("800192"));
        escreveParametro(zelbo);
        QFile::copy(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/ESPECIFICACAO_RECEITA.XML"),
                    zelbo + QStringLiteral("ESPECIFICACAO_RECEITA.XML"));
    }
    // Writes VERSAO.XML with a single record holding v as text. A row of startUp_data calls it
    // again to replace the version written by the constructor.
    void escreveVersao(const QString &v) const
    {
        ClientDataSet ds;
        ds.AddField(QStringLiteral("VERSAO"), FieldType::String, 10);
        ds.CreateDataSet();
        ds.AppendRecord({v});
        ds.SaveToFile(zelbo + QStringLiteral("VERSAO.XML"));
    }
    // Writes a parameter file whose only record names the code-table folder. The path goes in as
    // given, so the caller supplies the closing separator, and the folder need not exist. The
    // second argument lets codeTableFolder write the older file name.
    void escreveParametro(const QString &pasta, const QString &nome = QStringLiteral("PARAM_QZVQX_PCASP.XML")) const
    {
        ClientDataSet ds;
        ds.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        ds.CreateDataSet();
        ds.AppendRecord({pasta});
        ds.SaveToFile(dir.root() + nome);
    }
    // Runs one statement over a connection with its own name, closed again before returning. The
    // module's DM->Conexao is not touched, so the window still makes its own connection
    // afterwards.
    void sql(const QString &s) const
    {
        SqlConnection c(QStringLiteral("ajuste"));
        c.database = dir.root() + QStringLiteral("ARQ2016/ZUNT2016.FDB");
        c.userName = QStringLiteral("PQHHISH5");
        c.Open();
        c.Exec(s);
        c.Close();
    }
    // Tells whether the start-up repairs ran, judged by one row of RECTAB: its N6 must read
    // 7.2.1.0.99.01.00 once padding is trimmed. A query that gives no row counts as not repaired.
    // It goes through the module's own connection, so call it after Inicializa.
    bool reparou() const
    {
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT N6 FROM RECTAB WHERE CODRE_ORIGEM = '7210.99.01.00.00'"));
        return q.next() && q.value(0).toString().trimmed() == QLatin1String("7.2.1.0.99.01.00");
    }
};

using Ajuste = std::function<void(Instalacao &)>;

} // namespace
// Lets a std::function travel through a QTest data column, which stores its values as QVariant.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Ajuste)

class TstPrincipal : public QObject {
    Q_OBJECT
    QTemporaryDir m_lock;

private Q_SLOTS:
    // Runs once, ahead of the first test, so the variable is set before a test opens a database.
    void initTestCase()
    {
        // The embedded engine of this process and the Firebird tools it
        // starts share a lock folder of the test's own.
        QVERIFY(m_lock.isValid());
        // Child processes such as gfix and isql-fb inherit this variable, which is how they come
        // to use the same lock folder.
        qputenv("FIREBIRD_LOCK", QFile::encodeName(m_lock.path()));
    }

    // Qt calls this before each test function and again for each data row, so message counts start
    // from zero every time.
    void init()
    {
        MessageService::clearHistory();
        // Answers each question with its default button, so no dialog waits for a person. It also
        // replaces the mrYes answerer that some tests leave behind.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    // Each row spoils or alters one part of a good installation. A row either refuses the start,
    // or lets it pass with or without a message; the repairs are expected only in rows that pass
    // without one.
    void startUp_data()
    {
        QTest::addColumn<Ajuste>("ajuste");
        // Expected result of Inicializa; Terminar must have run exactly when this is false.
        QTest::addColumn<bool>("passa");
        QTest::addColumn<QString>("mensagem"); // part of the last message; empty: none shown
        // Expected answer of reparou() after the start.
        QTest::addColumn<bool>("reparos");

        QTest::newRow("all good") << Ajuste([](Instalacao &) {}) << true << QString() << true;
        // The year comes from MEXER in the client row. The untouched database says 2016, which
        // windowCaptionAndPanes sees as "Ex: 2016".
        QTest::newRow("2015 database")
            << Ajuste([](Instalacao &i) { i.sql(QStringLiteral("UPDATE CADCLI SET MEXER = '2015'")); }) << false
            << QStringLiteral("Exercício Atual: 2015") << false;
        QTest::newRow("installer missing")
            << Ajuste([](Instalacao &i) { QFile::remove(i.dir.root() + QStringLiteral("vrimo8.exe")); }) << false
            << QStringLiteral("\"VRIMO8\" não foi encontrado") << false;
        // One below the 800192 that the constructor sets, so the refusal is tested right at the
        // limit.
        QTest::newRow("installer 800191")
            << Ajuste([](Instalacao &i) { WritePeWithVersion(i.dir.root() + QStringLiteral("vrimo8.exe"), {8, 0, 0, 191}); })
            << false << QStringLiteral("Versão VriMO : 800191") << false;
        // A file without a version resource reads as version 0. The "\r" after the digit in the
        // expected text makes sure that the number is exactly 0 and not the start of a longer one.
        QTest::newRow("installer not an executable")
            << Ajuste([](Instalacao &i) {
                   QFile f(i.dir.root() + QStringLiteral("vrimo8.exe"));
                   QVERIFY(f.open(QIODevice::WriteOnly));
                   f.write("texto");
               })
            << false << QStringLiteral("Versão VriMO : 0\r") << false;
        QTest::newRow("VERSAO.XML missing")
            << Ajuste([](Instalacao &i) { QFile::remove(i.zelbo + QStringLiteral("VERSAO.XML")); }) << false
            << QStringLiteral("Não foi encontrado os arquivos XML Padrão") << false;
        // The installer stays at 800192 here, so only the code tables are behind, and the message
        // asks for the installer to be run.
        QTest::newRow("VERSAO.XML outdated")
            << Ajuste([](Instalacao &i) { i.escreveVersao(QStringLiteral("800191")); }) << false
            << QStringLiteral("É Necessário Executar o \"VRIMO8\"") << false;
        // The tag is never closed, so the file exists but cannot be parsed. That must give another
        // message than a missing file.
        QTest::newRow("VERSAO.XML unreadable")
            << Ajuste([](Instalacao &i) {
                   QFile f(i.zelbo + QStringLiteral("VERSAO.XML"));
                   QVERIFY(f.open(QIODevice::WriteOnly));
                   f.write("<nada");
               })
            << false << QStringLiteral("Erro ao fazer a leitura do arquivo XML.") << false;
        // Together with the next row this fixes the lowest accepted script number: 9335 is
        // refused, 9336 passes.
        QTest::newRow("script 9335")
            << Ajuste([](Instalacao &i) { i.sql(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 9335")); }) << false
            << QStringLiteral("Versão VolNar : 9335") << false;
        QTest::newRow("script 9336")
            << Ajuste([](Instalacao &i) { i.sql(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 9336")); }) << true
            << QString() << true;
        QTest::newRow("no code-table folder set")
            << Ajuste([](Instalacao &i) { QFile::remove(i.dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML")); })
            << true << QStringLiteral("O seguinte erro ocorreu") << false; // the repair cannot read the court table

        // The folder "nenhuma/" is never created. A missing folder only brings a message and the
        // start goes on, while an existing folder without VERSAO.XML refuses it.
        QTest::newRow("code-table folder missing")
            << Ajuste([](Instalacao &i) { i.escreveParametro(i.dir.root() + QStringLiteral("nenhuma/")); }) << true
            << QStringLiteral("Arquivos padrões do Zelbo não encontrado") << false;
        // Nothing can be saved: the user is told so, and of what follows,
        // instead of a failed save without a cause; no repair is tried.
        QTest::newRow("database in read-only mode")
            << Ajuste([](Instalacao &i) {
                   QProcess gfix;
                   // With both channels merged, the failure text below includes what gfix writes
                   // to its error output.
                   gfix.setProcessChannelMode(QProcess::MergedChannels);
                   gfix.start(QStringLiteral("gfix"),
                              {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                               QStringLiteral("PQHHISH5"), QStringLiteral("-password"), QStringLiteral("vaxo"),
                               i.dir.root() + QStringLiteral("ARQ2016/ZUNT2016.FDB")});
                   // The mode must be switched before the window connects, so the adjustment waits
                   // for gfix to finish.
                   QVERIFY(gfix.waitForFinished(kLimiteDeEspera));
                   QVERIFY2(gfix.exitCode() == 0, gfix.readAll().constData());
               })
            << true << TDM::AvisoSomenteLeitura() << false;
    }
    // Applies the row's change before the window is built, so that both its constructor and
    // Inicializa see the result.
    void startUp()
    {
        QFETCH(Ajuste, ajuste);
        QFETCH(bool, passa);
        QFETCH(QString, mensagem);
        QFETCH(bool, reparos);

        Instalacao inst;
        ajuste(inst);
        TFrmPrincipalQX8 w;
        bool terminou = false;
        // A refused start sets this flag instead of carrying out the real ending of the module.
        w.Terminar = [&] { terminou = true; };
        int configuracoes = 0;
        w.AbreConfiguracoes = [&] { ++configuracoes; };

        QCOMPARE(w.Inicializa(), passa);
        QCOMPARE(terminou, !passa);
        if (mensagem.isEmpty()) {
            QVERIFY(MessageService::history().empty());
        } else {
            // The whole history is searched, as the expected text need not belong to the last
            // message shown.
            bool shown = false;
            for (const MessageRequest &m : MessageService::history())
                shown = shown || m.text.contains(mensagem);
            QVERIFY2(shown, qPrintable(mensagem));
        }
        // Read only now, since the repairs are part of Inicializa.
        QCOMPARE(inst.reparou(), reparos);
        Q_UNUSED(configuracoes);
    }

    // "Erro ao Conectar" keeps its text and tells the reason beneath it: a
    // database another program on this machine holds open through its own
    // embedded engine, the database's own words, or a settings file too
    // large to be one (the main window is still built, with its defaults).
    // A database whose client row cannot be read (no such table, or the
    // table without its row: a copy of a database taken while it was being
    // built) is told so, never as a database of another year.
    void connectionRefused_data()
    {
        // Keyword by which connectionRefused chooses what to break.
        QTest::addColumn<QString>("cause");
        // What must follow the fixed introduction of the message. For "held", "large" and
        // "semcliente" it is the complete rest; for the others it is only the beginning, as the
        // database's own words come after it.
        QTest::addColumn<QString>("reason");
        QTest::newRow("open in another program")
            << "held"
            << QStringLiteral("A base de dados está aberta em outro programa neste computador.\rPara vários usuários ao "
                              "mesmo tempo é preciso o servidor Firebird informado no \"ZUNT.INI\" (chave \"Servidor\").");
        // What the database file is told in Portuguese, with what to do,
        // Firebird's own words after it.
        const QString firebird = QStringLiteral("\r\rMotivo informado pelo banco de dados: ");
        QTest::newRow("missing database")
            << "missing"
            << QStringLiteral("Motivo: O arquivo do banco de dados não foi encontrado.\rVerifique o caminho do banco no "
                              "\"ZUNT.INI\".") +
                   firebird + QStringLiteral("I/O error during \"open\" operation for file");
        // The database's own words are left out here; connectionRefused checks separately that
        // they follow.
        QTest::newRow("truncated database")
            << "truncated"
            << QStringLiteral("Motivo: O arquivo do banco de dados está incompleto ou danificado") ;
        QTest::newRow("not a database") << "notdb"
                                        << QStringLiteral("Motivo: O arquivo não é um banco de dados que este Firebird "
                                                          "abra");
        QTest::newRow("database on a read-only mount")
            << "romount" << QStringLiteral("Motivo: O Firebird não pode gravar no arquivo do banco de dados: está num "
                                           "disco ou pasta montado somente para leitura");
        QTest::newRow("no client row")
            << "semcliente"
            << QStringLiteral("Motivo: A base de dados não tem a linha do cliente (tabela CADCLI), de onde vem o "
                              "exercício: não é uma base do ZUNT completa ou está danificada.\rVerifique o caminho do "
                              "banco no \"ZUNT.INI\" ou restaure o banco de uma cópia de segurança.");
        QTest::newRow("no client table")
            << "semtabela"
            << QStringLiteral("Motivo: A linha do cliente (tabela CADCLI), de onde vem o exercício, não pôde ser lida."
                              "\r\rMotivo informado pelo banco de dados: ");
        // The %1 is filled in by connectionRefused, because the program folder is not known until
        // its Instalacao exists. The limit of 1048576 bytes is 1 << 20.
        QTest::newRow("ZUNT.INI over 1 MiB")
            << "large" << QStringLiteral("Motivo: O arquivo \"%1ZUNT.INI\" não é um arquivo de configurações válido: tem "
                                         "mais de 1048576 bytes.");
    }
    // Breaks the installation in two steps. The first chain covers the settings file, a second
    // program, and changes made through SQL or by deleting the database; the second damages or
    // moves the database file itself. Whatever the cause, there must be one message, and Terminar
    // must run.
    void connectionRefused()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        const bool heldByAnotherProgram = cause == QLatin1String("held");
        Instalacao inst;
        const QString banco = inst.dir.root() + QStringLiteral("ARQ2016/ZUNT2016.FDB");
        QProcess outro;
        if (cause == QLatin1String("large")) {
            reason = reason.arg(inst.dir.root());
            QFile ini(inst.dir.root() + QStringLiteral("ZUNT.INI"));
            QVERIFY(ini.open(QIODevice::Append));
            // Appended as a comment line, so the existing settings stay. The line alone has 2 +
            // 1048576 + 2 = 1048580 bytes, which is over the limit whatever the file held before.
            ini.write("; " + QByteArray(1 << 20, 'x') + "\r\n");
        } else if (heldByAnotherProgram) {
            outro.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("PQHHISH5"),
                                                    QStringLiteral("-password"), QStringLiteral("vaxo"), banco});
            QVERIFY(outro.waitForStarted());
            // A started process has not necessarily opened the database. The answer to this query
            // proves that it has, and the input left open keeps isql-fb waiting and attached.
            outro.write("SELECT 'ABERTA' FROM RDB$DATABASE;\n");
            QByteArray saida;
            // The output may arrive in pieces, so it is gathered until the word appears. The wait
            // also ends if isql-fb exits, so a failed attach does not use up the whole time limit.
            QTRY_VERIFY_WITH_TIMEOUT((saida += outro.readAllStandardOutput()).contains("ABERTA") ||
                                         outro.state() == QProcess::NotRunning,
                                     kLimiteDeEspera);
            // Tells apart the two ways in which the wait can end: still running means that the
            // database is held.
            QCOMPARE(outro.state(), QProcess::Running);
        } else if (cause == QLatin1String("missing")) {
            QVERIFY(QFile::remove(banco));
        } else if (cause == QLatin1String("semcliente")) {
            // The table stays but is empty, so the query succeeds without a row, and no words of
            // the database are expected. Dropping the table, as in the next case, makes the query
            // itself fail.
            inst.sql(QStringLiteral("DELETE FROM CADCLI"));
        } else if (cause == QLatin1String("semtabela")) {
            inst.sql(QStringLiteral("DROP TABLE CADCLI"));
        }
        // Declared outside the branches so that the disk object lasts through the start of the
        // window, and after inst so that it is destroyed before the program folder.
        DiscoPequeno disco;
        if (cause == QLatin1String("truncated")) {
            // The first half keeps the file's header, so the file is still recognised as a
            // database, but a cut-off one.
            QVERIFY(QFile::resize(banco, QFileInfo(banco).size() / 2));
        } else if (cause == QLatin1String("notdb")) {
            QFile f(banco);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 64 KiB of the letter x hold no database header at all, which leads to a different
            // reason than the truncated file.
            f.write(QByteArray(64 * 1024, 'x'));
        } else if (cause == QLatin1String("romount")) {
            const QString pasta = QFileInfo(banco).path();
            // The file is read into memory first, because a disk mounted over the folder hides
            // what was there. An unreadable file gives an empty copy.
            const QByteArray copia = [&] {
                QFile f(banco);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            // The size leaves 1 MiB free beyond the database, so the copy fits when it is written
            // back.
            MONTA_DISCO_PEQUENO(disco, pasta, copia.size() + (1 << 20));
            QFile f(banco);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(copia), copia.size());
            // Closed before the switch to read-only: a file system with a file open for writing
            // cannot be remounted that way.
            f.close();
            QCOMPARE(disco.SomenteLeitura(), QString());
        }
        TFrmPrincipalQX8 w;
        bool terminou = false;
        w.Terminar = [&] { terminou = true; };

        QVERIFY(!w.Inicializa());
        QVERIFY(terminou);
        // Exactly one message: the refusal must not be followed by a second complaint about year,
        // version or code tables.
        QCOMPARE(MessageService::history().size(), size_t(1));
        const MessageRequest &m = MessageService::history().front();
        QCOMPARE(m.caption, QStringLiteral("Erro"));
        const QString inicio = QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!\r\r");
        QVERIFY2(m.text.startsWith(inicio + reason), qPrintable(m.text));
        QVERIFY2(!m.text.contains(QStringLiteral("Exercício Atual")), qPrintable(m.text));
        // These three reasons are the program's own, so the whole text is compared. In the other
        // cases the engine's words vary, and only their heading is required.
        if (cause == QLatin1String("held") || cause == QLatin1String("large") || cause == QLatin1String("semcliente"))
            QCOMPARE(m.text, inicio + reason);
        else
            QVERIFY2(m.text.contains(QStringLiteral("\r\rMotivo informado pelo banco de dados: ")), qPrintable(m.text));
        if (heldByAnotherProgram) {
            // The end of its input makes isql-fb quit. The test waits for that, so the database is
            // released before the folder goes away.
            outro.closeWriteChannel();
            QVERIFY(outro.waitForFinished(kLimiteDeEspera));
        }
    }

    // The code-table questions default to "&Sim", which opens the settings.
    void codeTableQuestionOpensSettings()
    {
        Instalacao inst;
        QFile::remove(inst.zelbo + QStringLiteral("VERSAO.XML"));
        TFrmPrincipalQX8 w;
        w.Terminar = [] {};
        int configuracoes = 0;
        w.AbreConfiguracoes = [&] { ++configuracoes; };
        MessageService::setAnswerer([](const MessageRequest &) { return int(mrYes); });
        QVERIFY(!w.Inicializa());
        QCOMPARE(configuracoes, 1);
        const MessageRequest &q = MessageService::history().back();
        QCOMPARE(q.buttonCaptions, QStringList({QStringLiteral("&Sim"), QStringLiteral("&Não")}));
        QCOMPARE(q.defaultResult, int(mrYes));
    }

    // Checks what a successful start shows. The caption ends with a date, so only its fixed
    // beginning is compared.
    void windowCaptionAndPanes()
    {
        Instalacao inst;
        TFrmPrincipalQX8 w;
        QVERIFY(w.Inicializa());
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("ZUNT 8.0 - MÓDULO QZV/QX - Atualizado dia ")));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Exerc"))->text(), QStringLiteral("Ex: 2016"));
        // The whole name in the pane's hint; the pane shows as much as fits.
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("NomeCliente"))->toolTip(),
                 QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));
        QVERIFY(!w.Grupos()->isOpen(QStringLiteral("RzGroup1")));
        w.Grupos()->setOpen(QStringLiteral("RzGroup1"), true);
        // Opening the second group has to close the first: only one group is open at a time.
        w.Grupos()->setOpen(QStringLiteral("RzGroup2"), true);
        QVERIFY(!w.Grupos()->isOpen(QStringLiteral("RzGroup1")));
        QVERIFY(w.Grupos()->isOpen(QStringLiteral("RzGroup2")));
    }

    // Needs no Inicializa, as opening children and leaving work on the constructed window alone. A
    // second child takes the place of the first, so one subwindow remains.
    void oneChildAndExit()
    {
        Instalacao inst;
        TFrmPrincipalQX8 w;
        bool terminou = false;
        w.Terminar = [&] { terminou = true; };
        w.AbreFilho(new QWidget);
        // A QPointer turns null when its widget is deleted, which lets the test see that Sair
        // freed the child and did not merely hide it.
        QPointer<QWidget> segundo = new QWidget;
        w.AbreFilho(segundo);
        QCOMPARE(w.Mdi()->subWindowList().size(), 1);
        QCOMPARE(w.FilhoAtivo(), segundo.data());

        // "Sair" with a child open closes only the child.
        w.show();
        w.Sair();
        QVERIFY(segundo.isNull());
        QVERIFY(MessageService::history().empty());
        QVERIFY(!terminou);
        // Then it asks, "Não" being the default.
        w.Sair();
        // The answerer from init() gives the default, mrNo, so this call asks but does not end the
        // module. Only after the answerer is changed to mrYes does Terminar run.
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Deseja Finalizar o Módulo QZV/QX?"));
        QCOMPARE(MessageService::history().back().defaultResult, int(mrNo));
        QVERIFY(!terminou);
        MessageService::setAnswerer([](const MessageRequest &) { return int(mrYes); });
        w.Sair();
        QVERIFY(terminou);
    }

    // "Entidades" opens over another child: that child is closed and freed.
    void entitiesReplaceChild()
    {
        Instalacao inst;
        TFrmPrincipalQX8 w;
        QVERIFY(w.Inicializa());
        QPointer<QWidget> outro = new QWidget;
        w.AbreFilho(outro);
        auto *b = w.findChild<QToolButton *>(QStringLiteral("btnEntidade"));
        QVERIFY(b && b->isEnabled());
        // The click goes through the real button, found by its object name, so its connection to
        // the form is tested too.
        b->click();
        QVERIFY(outro.isNull());
        QCOMPARE(w.Mdi()->subWindowList().size(), 1);
        // The class is compared by name through the meta object, which spares including the form's
        // header.
        QCOMPARE(w.FilhoAtivo()->metaObject()->className(), "TFrmEntidade");
    }

    // Instalacao supplies only VERSAO.XML and ESPECIFICACAO_RECEITA.XML, so the organ-type table
    // is absent and the click must end in this message.
    void organTypesNeedTheirCourtTable()
    {
        Instalacao inst;
        TFrmPrincipalQX8 w;
        QVERIFY(w.Inicializa());
        w.findChild<QToolButton *>(QStringLiteral("btnTipoOrgao"))->click();
        QCOMPARE(MessageService::history().back().text,
                 QStringLiteral("Tabela Interna \"TIPO_ORGAO\" pertencente ao Zelbo não Econtrada!!!"));
    }

    // Follows VerSeTemProgZelbo, which returns the code-table folder, or an empty string when
    // there is none to use. The calls share one window and build on the files left by the previous
    // step, so their order matters.
    void codeTableFolder()
    {
        Instalacao inst;
        TFrmPrincipalQX8 w;
        // An obsolete court table is removed.
        QFile f(inst.zelbo + QStringLiteral("CARGO_NATUREZA.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(w.VerSeTemProgZelbo(), inst.zelbo);
        QVERIFY(!QFileInfo::exists(inst.zelbo + QStringLiteral("CARGO_NATUREZA.XML")));

        // Only the older parameter file: the first call answers "" without a
        // word and carries it over; the next reads the new file.
        QFile::remove(inst.dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
        // From here only the older file name exists, so the two calls below take different paths
        // with the same folder.
        inst.escreveParametro(inst.zelbo, QStringLiteral("PARAM_QZVQX.XML"));
        QCOMPARE(w.VerSeTemProgZelbo(), QString());
        QVERIFY(MessageService::history().empty());
        QCOMPARE(w.VerSeTemProgZelbo(), inst.zelbo);

        // A folder ending in "ZELBO_XML\" becomes the VOLNAR "QX" folder.
        inst.escreveParametro(QStringLiteral("C:\\Vastrenu\\ZUNT_8\\ZELBO_XML\\"));
        // The returned folder is not of interest here; the change is checked in the parameter file
        // that the call rewrites.
        w.VerSeTemProgZelbo();
        ClientDataSet ds;
        ds.LoadFromFile(inst.dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
        // The whole path is replaced, not just its last part: the new one starts at the program
        // folder.
        QCOMPARE(ds.FieldByName(QStringLiteral("LOCAL_ZELBO")).AsString(),
                 inst.dir.root() + QStringLiteral("VOLNAR\\QX\\"));
        // Lower case is not replaced.
        inst.escreveParametro(QStringLiteral("D:\\zelbo_xml\\"));
        // Clears what the previous steps may have shown, so that the count below belongs to the
        // next call alone.
        MessageService::clearHistory();
        // The path stays as written and names no existing folder, hence the empty answer and one
        // message.
        QCOMPARE(w.VerSeTemProgZelbo(), QString());
        QCOMPARE(MessageService::history().size(), size_t(1));
    }

    // The constructor alone decides DM->AbreDesenv from the environment variable, as Inicializa is
    // not called. Each window has its own block, so it is gone before the next one reads the
    // variable. Any other value, or none, must switch the access off again.
    void developerAccess()
    {
        Instalacao inst;
        qputenv("QZVQX_ACESSO", "pramul");
        { TFrmPrincipalQX8 w; QVERIFY(DM->AbreDesenv); }
        qputenv("QZVQX_ACESSO", "outro");
        { TFrmPrincipalQX8 w; QVERIFY(!DM->AbreDesenv); }
        // Also leaves the environment without the variable for whatever runs later.
        qunsetenv("QZVQX_ACESSO");
        { TFrmPrincipalQX8 w; QVERIFY(!DM->AbreDesenv); }
    }
};

// Creates the QApplication that the widgets need. The moc file is included below because the class
// with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
