/*
 * Runs the settings dialog TFrmGeral through its widgets and checks what it shows and stores in
 * three places: the CADCLI row, the settings file and the parameter file, plus the monthly
 * sequence rows in QK_SEQGERENCIA. The helpers put those stores into a known state, a test then
 * shows the form, which loads them, drives it by clicks and keys, and reads the stores back
 * directly. Stored state must therefore be set before the form is shown. All tests share one
 * database and one program folder, so each sets up what it depends on. Messages go to a history
 * instead of waiting for a user, and the tests compare that history too.
 */
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/ClientDataSet.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "CaixaNaTela.h"
#include "Modal.h"
#include "TestDb.h"
#include "app/ui/UGeral.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Habitos.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
// The TABELA key of the sequence rows used here. Reads and deletes in these tests filter by it, so
// rows kept for other tables are left alone.
const QString kTabela = QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO.XML");
}

// Each slot named with the suffix _data fills the table for the slot of the same name. The names
// given to addColumn must match those in QFETCH, and the values of a row must follow the column
// order and types, or the row fails at run time.
class TstUGeral : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    // Declared after m_dir so that it is destroyed first: members go in reverse order, and the
    // module was made from that folder.
    std::unique_ptr<TDM> m_dm;

    // The name is appended with no separator, so this relies on root() ending in one, as do the
    // other paths built from root() below.
    QString paramPath() const { return m_dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML"); }

    // The fields stay QVariant so that a test can tell a NULL column from an empty text, which
    // toString() alone would not show.
    struct Cliente {
        QVariant nivel, conta, numLic;
    };
    Cliente cliente()
    {
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT QZVQX_NIVELDETALHA, QZVQX_CONTA, QZVQX_NUMLIC FROM CADCLI"));
        // With no client row, the result is three null variants instead of an error.
        if (!q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2)};
    }
    void setCliente(const QVariant &nivel, const QVariant &conta, const QVariant &numLic)
    {
        // There is no WHERE clause, so this changes every client row. It matches cliente(), which
        // reads just the first row it gets.
        DM->Conexao.Exec(QStringLiteral("UPDATE CADCLI SET QZVQX_NIVELDETALHA = :N, QZVQX_CONTA = :C, "
                                        "QZVQX_NUMLIC = :L"),
                         {{QStringLiteral("N"), nivel}, {QStringLiteral("C"), conta}, {QStringLiteral("L"), numLic}});
    }
    // Test tables write "" for a column that is not set. This turns it into a null variant, so
    // that setCliente() stores NULL and not an empty text.
    static QVariant opt(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

    // Parameter file in either form the program reads; "" removes it.
    void writeParam(const QString &folder, ClientDataSet::FileFormat fmt = ClientDataSet::FileFormat::Xml)
    {
        // The old file goes first in every case, so a test never reads a folder left by an earlier
        // one.
        QFile::remove(paramPath());
        // The test is for a null string, not an empty one: QString() stops here with no file left,
        // while an empty but non-null folder would still be written as a record.
        if (folder.isNull())
            return;
        ClientDataSet ds;
        ds.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        // The field has to be defined before the data set is created, and the data set created
        // before a record can be appended.
        ds.CreateDataSet();
        ds.AppendRecord({folder});
        ds.SaveToFile(paramPath(), fmt);
    }
    QString readParam()
    {
        ClientDataSet ds;
        ds.LoadFromFile(paramPath());
        // A wrong number of records comes back as text such as "<0 rows>", so the QCOMPARE of the
        // caller fails and prints the count.
        if (ds.RecordCount() != 1)
            return QStringLiteral("<%1 rows>").arg(ds.RecordCount());
        return ds.FieldByName(QStringLiteral("LOCAL_ZELBO")).AsString();
    }
    // The path comes from the form's own function, so the tests and the dialog work on the same
    // settings file.
    IniFile ini() { return IniFile(TFrmGeral::ArquivoIniParam()); }

    QStringList mensagens() const
    {
        QStringList out;
        // Each message becomes "caption: text", in the order shown. Comparing the whole list
        // checks the wording and also that no further message appeared.
        for (const MessageRequest &r : MessageService::history())
            out << r.caption + QStringLiteral(": ") + r.text;
        return out;
    }

    // One stored sequence. The day is kept in the IDPESSOA column, the month is two-digit text
    // such as "01", and the year is fixed at 2016 by the queries that read and write it.
    struct Seq {
        int dia;
        QString mes;
        int ultSeq;
    };
    QList<Seq> sequencias()
    {
        QList<Seq> out;
        // Sorting by month and then day gives calendar order within the year, so expected lists
        // can be written in date order. Rows of any other year are not returned.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT IDPESSOA, MES, ULTSEQ FROM QK_SEQGERENCIA "
                                                      "WHERE TABELA = :T AND ANO = '2016' ORDER BY MES, IDPESSOA"),
                                       {{QStringLiteral("T"), kTabela}});
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
        return out;
    }
    // The sequences stored, as "day/month=sequence".
    QStringList sequenciasGravadas()
    {
        QStringList out;
        // The day is padded to two digits and the month is used as stored: day 1, month "01",
        // sequence 12345 gives "01/01=12345".
        for (const Seq &s : sequencias())
            out << QStringLiteral("%1/%2=%3").arg(s.dia, 2, 10, QLatin1Char('0')).arg(s.mes).arg(s.ultSeq);
        return out;
    }
    // No sequence stored, the reference date 22/01/2016, the clerk's habits.
    void semSequencia()
    {
        HabitosDaSuite();
        setSequencias({});
        // The form takes its starting reference date from this key when it loads, so this must run
        // before the form is shown.
        ini().WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATATEMPESTIVO"), QStringLiteral("22/01/2016"));
    }
    // Replaces the whole set of rows for the table. The delete covers every year while the inserts
    // write 2016, so a row that a test stored under another year does not survive into the next
    // one. An empty list just clears.
    void setSequencias(const QList<Seq> &rows)
    {
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QK_SEQGERENCIA WHERE TABELA = :T"), {{QStringLiteral("T"), kTabela}});
        for (const Seq &s : rows)
            DM->Conexao.Exec(QStringLiteral("INSERT INTO QK_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) "
                                            "VALUES (:D, '2016', :T, :M, :S)"),
                             {{QStringLiteral("D"), s.dia},
                              {QStringLiteral("T"), kTabela},
                              {QStringLiteral("M"), s.mes},
                              {QStringLiteral("S"), s.ultSeq}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every message is answered at once with its default result. Without this a message raised
        // by the dialog could wait for a user and stop the run.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        // The module comes first, because DM is used on the next line to open the connection that
        // every helper needs.
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
        // The folder of the settings file has to exist before any test writes a key.
        QDir().mkpath(QFileInfo(TFrmGeral::ArquivoIniParam()).path());
    }

    // Qt Test calls this before each test function and again before each data row, so message
    // counts start from zero every time.
    void init() { MessageService::clearHistory(); }

    // Showing the dialog reads the client row, the settings file and the
    // parameter file (either form), and the sequence of the reference month.
    void loadShowsCurrentValues_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("numLic");
        QTest::addColumn<QString>("dataMov"); // "" = key absent
        QTest::addColumn<QString>("pasta");   // null = no parameter file
        QTest::addColumn<bool>("binario");
        QTest::addColumn<QString>("dataTempestivo");
        QTest::addColumn<int>("idx1");
        QTest::addColumn<int>("idx3");
        QTest::addColumn<int>("idxMov");
        QTest::addColumn<QString>("seq");

        // The stored row is 22/01 with sequence 2. It is the latest one before 01/03/2016, so 2 is
        // shown. M and S select index 0 in their groups, and FINAL is index 0 in the combo.
        QTest::newRow("M, S, FINAL, xml packet, after the January row")
            << "M" << "S" << "FINAL" << "/opt/zunt/VOLNAR/QX\\" << false << "01/03/2016" << 0 << 0 << 0 << "2";
        // 15/01 comes before the only row, so the sequence is 0. E and M select index 1, and an
        // absent date key shows the same entry as INICIAL, index 1.
        QTest::newRow("E, M, no date key, binary packet, before any row")
            << "E" << "M" << "" << "C:\\Vastrenu\\ZUNT_8\\VOLNAR\\QX\\" << true << "15/01/2016" << 1 << 1 << 1 << "0";
        // The comparison of dates is strict: a row of 22/01 does not count for the reference date
        // 22/01, so the sequence is 0 and not 2.
        QTest::newRow("same day as the row is not before it")
            << "E" << "S" << "INICIAL" << "/x/QX\\" << false << "22/01/2016" << 1 << 0 << 1 << "0";
        // QString() is a null folder, which makes writeParam() leave no file. NULL options leave
        // both groups at -1, and without a reference date the sequence is blank instead of 0.
        QTest::newRow("nothing set, no parameter file, no reference date")
            << "" << "" << "INICIAL" << QString() << false << "" << -1 << -1 << 1 << "";
    }
    void loadShowsCurrentValues()
    {
        QFETCH(QString, nivel);
        QFETCH(QString, numLic);
        QFETCH(QString, dataMov);
        QFETCH(QString, pasta);
        QFETCH(bool, binario);
        QFETCH(QString, dataTempestivo);
        QFETCH(int, idx1);
        QFETCH(int, idx3);
        QFETCH(int, idxMov);
        QFETCH(QString, seq);

        // The single row that all cases are measured against; only the reference date changes from
        // case to case.
        setSequencias({{22, QStringLiteral("01"), 2}});
        setCliente(opt(nivel), QStringLiteral("R"), opt(numLic));
        IniFile i = ini();
        // An absent key and an empty value are different states of the settings file, so the key
        // is deleted here and not written as "".
        if (dataMov.isEmpty())
            i.DeleteKey(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"));
        else
            i.WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), dataMov);
        i.WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATATEMPESTIVO"), dataTempestivo);
        writeParam(pasta, binario ? ClientDataSet::FileFormat::Binary : ClientDataSet::FileFormat::Xml);

        TFrmGeral f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Configurações"));
        QCOMPARE(f.EdtZelbo->text(), pasta.isNull() ? QString() : pasta);
        QVERIFY(f.EdtZelbo->isReadOnly());
        QCOMPARE(f.RadioGroup1->ItemIndex(), idx1);
        // The client row holds R in QZVQX_CONTA, yet this group shows index 1 and is disabled. The
        // user cannot change it, and confirming writes C.
        QCOMPARE(f.RadioGroup2->ItemIndex(), 1);
        QVERIFY(!f.RadioGroup2->isEnabled());
        QCOMPARE(f.RadioGroup3->ItemIndex(), idx3);
        QCOMPARE(f.ComboDataMov->currentIndex(), idxMov);
        QCOMPARE(f.DataReferencia(), dataTempestivo);
        QCOMPARE(f.edSeq->text(), seq);
        // A normal load says nothing, even when the parameter file is missing. The next test
        // covers the case that does give a message.
        QVERIFY(mensagens().isEmpty());
    }

    // A parameter file that cannot be read is reported, and the other values
    // are still shown, so that "Confirmar" does not write back defaults over
    // them.
    void unreadableParameterFileLoadsTheRest()
    {
        // The stored values are picked so that a skipped load would be noticed: M and M give
        // indexes 0 and 1 where NULL would give -1, and FINAL gives 0 where an absent key gives 1.
        setCliente(QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("M"));
        ini().WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QStringLiteral("FINAL"));
        ini().WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATATEMPESTIVO"), QString());
        QFile::remove(paramPath());
        {
            // The file object lives in its own block so that it is flushed and closed before the
            // form tries to read the path.
            QFile f(paramPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The packet breaks off inside FIELDS, so the file exists and starts like a valid one
            // but cannot be parsed.
            f.write("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>");
        }

        TFrmGeral f;
        f.show();
        // The count is checked before the first entry is used, since a failed QCOMPARE returns
        // from the test.
        QCOMPARE(int(MessageService::history().size()), 1);
        QVERIFY(MessageService::history()[0].text.contains(QStringLiteral("PARAM_QZVQX_PCASP.XML")));
        QCOMPARE(f.EdtZelbo->text(), QString());
        QCOMPARE(f.RadioGroup1->ItemIndex(), 0);
        QCOMPARE(f.RadioGroup3->ItemIndex(), 1);
        QCOMPARE(f.ComboDataMov->currentIndex(), 0);
    }

    // "Confirmar" writes every setting; the client options in one update, the
    // parameter file as a UTF-8 data packet replacing any other spelling of
    // its name.
    void confirmWritesEverything_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<int>("idx1");
        QTest::addColumn<int>("idx3");
        QTest::addColumn<int>("idxMov");
        QTest::addColumn<QString>("nivelAntes");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("numLic");
        QTest::addColumn<QString>("mov");

        QTest::newRow("modality, by modality, final date")
            << "/srv/Configurações/QX\\" << 0 << 1 << 0 << "E" << "M" << "M" << "FINAL";
        QTest::newRow("element, sequential, initial date")
            << "C:\\VASTRENU\\ZUNT_8\\VOLNAR\\QX\\" << 1 << 0 << 1 << "M" << "E" << "S" << "INICIAL";
        // Index -1 must be stored as NULL. The expected level is "" here, which the test reads as
        // a column that has to be null.
        QTest::newRow("no level chosen leaves the column empty")
            << "/z/QX\\" << -1 << 0 << 1 << "" << "" << "S" << "INICIAL";
    }
    void confirmWritesEverything()
    {
        QFETCH(QString, pasta);
        QFETCH(int, idx1);
        QFETCH(int, idx3);
        QFETCH(int, idxMov);
        QFETCH(QString, nivelAntes);
        QFETCH(QString, nivel);
        QFETCH(QString, numLic);
        QFETCH(QString, mov);

        // The columns start with other values where the case allows it: QZVQX_CONTA goes from R to
        // C, and in the first two cases the level changes between E and M.
        setCliente(opt(nivelAntes), QStringLiteral("R"), QStringLiteral("S"));
        // With the key gone, the value read back after the click can only have been written by the
        // dialog.
        ini().DeleteKey(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"));
        writeParam(QString());
        // an older copy under another spelling of the name
        const QString antigo = m_dir.root() + QStringLiteral("param_qzvqx_pcasp.xml");
        {
            // The older copy is binary and has a lower-case name, so the dialog has to find it
            // despite its spelling, read the other format and then replace it with XML.
            ClientDataSet ds;
            ds.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
            ds.CreateDataSet();
            ds.AppendRecord({QStringLiteral("/antigo/QX\\")});
            ds.SaveToFile(antigo, ClientDataSet::FileFormat::Binary);
        }

        TFrmGeral f;
        f.show();
        // Shows that the folder was really loaded from the older spelling, before the field is
        // given the new one.
        QCOMPARE(f.EdtZelbo->text(), QStringLiteral("/antigo/QX\\"));
        f.EdtZelbo->setText(pasta);
        f.RadioGroup1->SetItemIndex(idx1);
        f.RadioGroup3->SetItemIndex(idx3);
        f.ComboDataMov->setCurrentIndex(idxMov);
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);

        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção: Alteração efetuada com Sucesso!!!")});
        QVERIFY(f.isVisible()); // the dialog stays open
        const Cliente c = cliente();
        QCOMPARE(c.nivel.toString(), nivel);
        // toString() gives "" for both NULL and an empty text, so null is compared separately.
        QCOMPARE(c.nivel.isNull(), nivel.isEmpty());
        QCOMPARE(c.conta.toString(), QStringLiteral("C"));
        QCOMPARE(c.numLic.toString(), numLic);
        QCOMPARE(ini().ReadString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QString()), mov);

        // If the old spelling stayed beside the new file, a file system that tells case apart
        // would hold two parameter files with different folders.
        QVERIFY(!QFile::exists(antigo));
        QCOMPARE(readParam(), pasta);
        QFile arq(paramPath());
        QVERIFY(arq.open(QIODevice::ReadOnly));
        const QByteArray bytes = arq.readAll();
        // readParam() accepts the file in either format, so the raw bytes are checked as well to
        // prove that XML was written.
        QVERIFY(bytes.startsWith("<?xml"));
        QVERIFY(bytes.contains("UTF-8"));
        QVERIFY(bytes.contains("LOCAL_ZELBO"));
        // Only the first case has a non-ASCII folder. Its bytes are searched in UTF-8, so a file
        // that declares UTF-8 but holds another encoding would fail.
        if (pasta.contains(QStringLiteral("ç")))
            QVERIFY(bytes.contains(QStringLiteral("Configurações").toUtf8()));
        // The connection is shared by all tests, so a transaction left open here would carry over
        // into the next one.
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // A client row the database refuses to change (the suite's maintenance
    // lock raises from a trigger): the failure is reported, none of the three
    // options is saved, the settings file keeps its value and the parameter
    // file is a whole packet.
    void failingClientSaveIsReported()
    {
        setCliente(QStringLiteral("E"), QStringLiteral("C"), QStringLiteral("S"));
        ini().WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL"));
        writeParam(QStringLiteral("/antigo/QX\\"));

        DM->Conexao.Exec(QStringLiteral(
            "CREATE EXCEPTION E_BLOQUEIO_TESTE 'Operação não permitida, banco de dados bloqueado!'"));
        // The trigger refuses only an update that sets QZVQX_NUMLIC to M. That is what index 1 of
        // RadioGroup3 stores, so the click below runs into it.
        DM->Conexao.Exec(QStringLiteral(
            "CREATE TRIGGER TRG_BLOQUEIO_TESTE FOR CADCLI BEFORE UPDATE AS "
            "BEGIN IF (NEW.QZVQX_NUMLIC = 'M') THEN EXCEPTION E_BLOQUEIO_TESTE; END"));
        // Clean-up sits in a destructor because a failed check returns early, and a trigger left
        // behind would make later client updates fail. The trigger is dropped before the exception
        // because it refers to it.
        struct Remove {
            ~Remove()
            {
                ExecutaSQL(QStringLiteral("DROP TRIGGER TRG_BLOQUEIO_TESTE"));
                ExecutaSQL(QStringLiteral("DROP EXCEPTION E_BLOQUEIO_TESTE"));
            }
        } remove;

        TFrmGeral f;
        f.show();
        f.EdtZelbo->setText(QStringLiteral("/novo/QX\\"));
        // Every control gets a value other than the stored one: M for E, M for S and FINAL for
        // INICIAL. Anything saved in spite of the failure would therefore show.
        f.RadioGroup1->SetItemIndex(0);
        f.RadioGroup3->SetItemIndex(1);
        f.ComboDataMov->setCurrentIndex(0);
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);

        const auto &h = MessageService::history();
        QCOMPARE(int(h.size()), 1);
        QCOMPARE(h[0].caption, QStringLiteral("Erro"));
        QCOMPARE(h[0].icon, MsgIcon::Error);
        QVERIFY(h[0].text.startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
        // The message has to carry the text raised by the database, not just the fixed opening
        // words. The text is printed if the check fails.
        QVERIFY2(h[0].text.contains(QStringLiteral("bloqueado")), qPrintable(h[0].text));

        const Cliente c = cliente();
        QCOMPARE(c.nivel.toString(), QStringLiteral("E"));
        QCOMPARE(c.numLic.toString(), QStringLiteral("S"));
        QVERIFY(!DM->Conexao.InTransaction());
        // The refused edit must not stay pending in the client data set: no change is left, and
        // the level reads E again instead of the M chosen in the form.
        QCOMPARE(DM->CdsCliente.ChangeCount(), 0);
        QCOMPARE(DM->CdsCliente.FieldByName(QStringLiteral("QZVQX_NIVELDETALHA")).AsString(), QStringLiteral("E"));
        // The combo was set to FINAL, so the old value shows that the date key is not written once
        // the client update has failed.
        QCOMPARE(ini().ReadString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QString()),
                 QStringLiteral("INICIAL"));
        // written before the database was asked, whole and alone
        QCOMPARE(readParam(), QStringLiteral("/novo/QX\\"));
        // Hidden files are listed too. Any other file with this base name, whatever its case or
        // ending, would be a leftover of the save.
        const QStringList resto = QDir(m_dir.root()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &n : resto)
            QVERIFY2(!n.contains(QStringLiteral("PARAM_QZVQX_PCASP"), Qt::CaseInsensitive) ||
                         n == QStringLiteral("PARAM_QZVQX_PCASP.XML"),
                     qPrintable(n));

        // once the lock is gone the same dialog saves
        MessageService::clearHistory();
        // The form is still open with its choices in place, so a second click must save them with
        // nothing entered again.
        ExecutaSQL(QStringLiteral("DROP TRIGGER TRG_BLOQUEIO_TESTE"));
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção: Alteração efetuada com Sucesso!!!")});
        QCOMPARE(cliente().numLic.toString(), QStringLiteral("M"));
        QCOMPARE(cliente().nivel.toString(), QStringLiteral("M"));
    }

    // "Fechar" after changing every control writes nothing.
    void closeChangesNothing()
    {
        setCliente(QStringLiteral("E"), QStringLiteral("C"), QStringLiteral("S"));
        ini().WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QStringLiteral("INICIAL"));
        writeParam(QStringLiteral("/antigo/QX\\"));
        // Rows from earlier tests may be present, so the comparison is with what was there before
        // and not with a fixed number.
        const QList<Seq> seqAntes = sequencias();

        TFrmGeral f;
        f.show();
        f.EdtZelbo->setText(QStringLiteral("/outro/QX\\"));
        f.RadioGroup1->SetItemIndex(0);
        f.RadioGroup3->SetItemIndex(1);
        f.ComboDataMov->setCurrentIndex(0);
        // The sequence has its own button for saving, so a number typed here must not be stored by
        // closing.
        f.edSeq->setText(QStringLiteral("99"));
        QTest::mouseClick(f.BtnFechar, Qt::LeftButton);

        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(mensagens().isEmpty());
        const Cliente c = cliente();
        QCOMPARE(c.nivel.toString(), QStringLiteral("E"));
        QCOMPARE(c.numLic.toString(), QStringLiteral("S"));
        QCOMPARE(ini().ReadString(QStringLiteral("QZVQX"), QStringLiteral("DATAMOVDIARIO"), QString()),
                 QStringLiteral("INICIAL"));
        QCOMPARE(readParam(), QStringLiteral("/antigo/QX\\"));
        QCOMPARE(sequencias().size(), seqAntes.size());
    }

    // "Atualizar" stores the starting number as the row of the latest
    // sequence date before the reference date, or of the day before it.
    void updateSequence_data()
    {
        QTest::addColumn<QString>("existentes"); // "dia/mes=seq;..."
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("seq");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("gravou");
        QTest::addColumn<int>("exibe"); // the sequence shown on leaving the date; -1: the date refused

        // 2016 is a leap year, so the day before 01/03 is 29/02. The reference dates in this table
        // keep the day before within 2016, because sequencias() reads no other year.
        QTest::newRow("no earlier row: the day before (leap year)")
            << "" << "01/03/2016" << "25" << "29/02=25" << true << 25;
        // 15/02 is the latest row before 01/03, so its sequence changes from 7 to 30 and no new
        // row for 29/02 appears.
        QTest::newRow("earlier row replaced")
            << "15/02=7" << "01/03/2016" << "30" << "15/02=30" << true << 30;
        // 10/01 and 20/02 both come before 01/03. The later one takes the 12, and 05/03 is not
        // considered because it follows the reference date.
        QTest::newRow("latest earlier row of several; later rows kept")
            << "10/01=3;20/02=9;05/03=11" << "01/03/2016" << "12" << "10/01=3;20/02=12;05/03=11" << true << 12;
        QTest::newRow("blank sequence stores 0")
            << "" << "01/02/2016" << "" << "31/01=0" << true << 0;
        // The field is filled with 1234567 from code; the first five characters, 12345, are stored
        // under 01/01, the day before.
        QTest::newRow("first five characters")
            << "" << "02/01/2016" << "1234567" << "01/01=12345" << true << 12345;
        QTest::newRow("no day of the calendar: refused by name, nothing stored")
            << "15/02=7" << "31/02/2016" << "30" << "15/02=7" << false << -1;
        // The two spaces at the end are the unfilled year positions of the date mask, so the text
        // has the form the field itself would show.
        QTest::newRow("two-digit year: refused by name, nothing stored")
            << "15/02=7" << "15/03/16  " << "30" << "15/02=7" << false << -1;
        // An unfilled mask is not an invalid date. The 0 under exibe only keeps this case out of
        // the refused branch, which is chosen by a negative number.
        QTest::newRow("blank date: nothing stored, nothing said")
            << "15/02=7" << "  /  /    " << "30" << "15/02=7" << false << 0;
    }
    void updateSequence()
    {
        QFETCH(QString, existentes);
        QFETCH(QString, data);
        QFETCH(QString, seq);
        QFETCH(QString, esperado);
        QFETCH(bool, gravou);
        QFETCH(int, exibe);

        auto parse = [](const QString &s) {
            QList<Seq> out;
            for (const QString &p : s.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                // For "15/02=7" the slash is at 2 and the equals sign at 5, which gives day 15,
                // month "02" and sequence 7. Empty parts are skipped, so "" gives no rows.
                const int barra = p.indexOf(QLatin1Char('/')), igual = p.indexOf(QLatin1Char('='));
                out.push_back({p.left(barra).toInt(), p.mid(barra + 1, igual - barra - 1), p.mid(igual + 1).toInt()});
            }
            return out;
        };
        setSequencias(parse(existentes));
        // The form starts with a blank reference date, so the date used on saving is the one set
        // below.
        ini().WriteString(QStringLiteral("QZVQX"), QStringLiteral("DATATEMPESTIVO"), QString());

        TFrmGeral f;
        f.show();
        f.EdDtTemp->setText(data);
        f.edSeq->setText(seq);
        QTest::mouseClick(f.BtnAtualizar, Qt::LeftButton);

        QStringList got;
        for (const Seq &s : sequencias())
            got << QStringLiteral("%1/%2=%3").arg(s.dia, 2, 10, QLatin1Char('0')).arg(s.mes).arg(s.ultSeq);
        QCOMPARE(got.join(QLatin1Char(';')), esperado);
        QVERIFY(!DM->Conexao.InTransaction());
        if (gravou) {
            QCOMPARE(mensagens(),
                     QStringList{QStringLiteral(
                         "Atenção: Alteração da sequência do mês de referência efetuada com sucesso!")});
            // leaving the date shows the number just stored
            f.edSeq->setText(QStringLiteral("x"));
            f.EdDtTempExit();
            QCOMPARE(f.edSeq->text(), QString::number(exibe));
        } else if (exibe < 0) {
            QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção: Data Inválida no Campo Mês de Referência!!!")});
            // This asks the form for its own focus child, which it knows even when its window is
            // not active. QApplication::focusWidget() would need an active window.
            QCOMPARE(f.focusWidget(), f.EdDtTemp);
        } else {
            QVERIFY(mensagens().isEmpty());
        }
    }

    // The reference date is typed over the one shown, reached by Tab: a
    // whole date is the one stored; a shorter one or one that is no day of
    // the calendar is refused by its name on leaving the date (by Tab, Return
    // or a click on the sequence) and on "Atualizar", with the focus back on
    // it, the sequence shown as 0 and nothing written. A date cleared whole
    // is left in silence: the sequence shows 0, and "Atualizar" stores
    // nothing and says nothing.
    void referenceDateTyped_data()
    {
        QTest::addColumn<QString>("digitado"); // "": the date cleared by Ctrl+A, Delete
        QTest::addColumn<QString>("saida");    // "tab", "enter", "clique" (on the sequence)
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("gravado"); // "dia/mes=seq" of the row stored; "" nothing
        QTest::addColumn<bool>("recusada");
        // With no rows stored, the sequence goes to the day before: 15/03 gives 14/03.
        QTest::newRow("whole date") << "15/03/2016" << "tab" << "15/03/2016" << "14/03=25" << false;
        // The mask supplies the slashes, so eight digits give the same date as the full spelling.
        QTest::newRow("digits only") << "15032016" << "tab" << "15/03/2016" << "14/03=25" << false;
        QTest::newRow("two-digit year") << "15/03/16" << "tab" << "15/03/16  " << "" << true;
        // Typing a slash early moves on to the next part of the mask and leaves the rest of the
        // current one blank, so 1/3/16 shows as "1 /3 /16  ".
        QTest::newRow("short day and month") << "1/3/16" << "tab" << "1 /3 /16  " << "" << true;
        QTest::newRow("no such day") << "31/02/2016" << "tab" << "31/02/2016" << "" << true;
        QTest::newRow("no such day, left by a click") << "31/02/2016" << "clique" << "31/02/2016" << "" << true;
        QTest::newRow("cleared, left by Tab") << "" << "tab" << DateEdit::MascaraVazia() << "" << false;
        QTest::newRow("cleared, left by Return") << "" << "enter" << DateEdit::MascaraVazia() << "" << false;
        QTest::newRow("cleared, left by a click") << "" << "clique" << DateEdit::MascaraVazia() << "" << false;
    }
    void referenceDateTyped()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, saida);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        QFETCH(bool, recusada);
        semSequencia();
        TFrmGeral f;
        f.show();
        // Key and focus checks through QApplication need an active window, so the test waits for
        // the activation before it goes on.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.EdDtTemp->text(), QStringLiteral("22/01/2016"));
        // The date is entered by a real Tab from the combo before it, not by setFocus(), so the
        // keys meet the field in the state a keyboard user finds. They have to replace 22/01/2016.
        f.ComboDataMov->setFocus();
        QTest::keyClick(f.ComboDataMov, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.EdDtTemp);
        MessageService::clearHistory();
        if (digitado.isEmpty()) {
            QTest::keyClick(f.EdDtTemp, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f.EdDtTemp, Qt::Key_Delete);
        } else {
            QTest::keyClicks(f.EdDtTemp, digitado);
        }
        QCOMPARE(f.EdDtTemp->text(), mostrado);
        // The 9 is a marker: leaving the date must overwrite it with 0 in every case, refused or
        // not.
        f.edSeq->setText(QStringLiteral("9"));
        if (saida == QLatin1String("tab"))
            QTest::keyClick(f.EdDtTemp, Qt::Key_Tab);
        else if (saida == QLatin1String("enter"))
            QTest::keyClick(f.EdDtTemp, Qt::Key_Return);
        else
            QTest::mouseClick(f.edSeq, Qt::LeftButton);
        QCoreApplication::processEvents(); // the date is read once the focus has settled
        const QStringList recusa{QStringLiteral("Atenção: Data Inválida no Campo Mês de Referência!!!")};
        QCOMPARE(mensagens(), recusada ? recusa : QStringList());
        QCOMPARE(QApplication::focusWidget(), recusada ? static_cast<QWidget *>(f.EdDtTemp) : f.edSeq);
        // no row before the date, or no date: nothing used yet
        QCOMPARE(f.edSeq->text(), QStringLiteral("0"));
        // Cleared so that the checks after the button count only its own messages. A refused date
        // has to be refused a second time there.
        MessageService::clearHistory();
        if (!recusada && saida != QLatin1String("clique")) {
            // Reached by the keyboard, the number shown is typed over.
            QTest::keyClicks(f.edSeq, QStringLiteral("25"));
            QCOMPARE(f.edSeq->text(), QStringLiteral("25"));
        } else {
            // After a click the 0 is not selected, and after a refusal the focus is on the date,
            // so typing would not simply replace the number. The text is set directly.
            f.edSeq->setText(QStringLiteral("25"));
        }
        QTest::mouseClick(f.BtnAtualizar, Qt::LeftButton);
        const QStringList linhas = sequenciasGravadas();
        QCOMPARE(linhas.join(QLatin1Char(';')), gravado);
        if (recusada) {
            QCOMPARE(mensagens(), recusa);
            QCOMPARE(QApplication::focusWidget(), f.EdDtTemp);
        } else if (gravado.isEmpty()) {
            QCOMPARE(mensagens(), QStringList());
        } else {
            QCOMPARE(mensagens(),
                     QStringList{QStringLiteral(
                         "Atenção: Alteração da sequência do mês de referência efetuada com sucesso!")});
        }
        // No row of another year (a date merged with the old one's tail).
        QSqlQuery todas = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM QK_SEQGERENCIA WHERE TABELA = :T"),
                                           {{QStringLiteral("T"), kTabela}});
        QVERIFY(todas.next());
        QCOMPARE(todas.value(0).toInt(), int(linhas.size()));
        QCOMPARE(f.EdDtTemp->text(), mostrado);
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // A reference date refused by its box, the box a window of its own that
    // took the activation: the focus given back to the date shows it
    // selected, so that the date typed again replaces it and is used.
    void refusedDateTypedAgain()
    {
        semSequencia();
        TFrmGeral f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ComboDataMov->setFocus();
        QTest::keyClick(f.ComboDataMov, Qt::Key_Tab);
        QTest::keyClicks(f.EdDtTemp, QStringLiteral("31/02/2016"));
        MessageService::setAnswerer(&caixaNaTela);
        // Restores the default answerer even when a check fails and returns early. Otherwise the
        // following tests would have their messages answered by caixaNaTela.
        const auto respondidas =
            qScopeGuard([] { MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; }); });
        QTest::keyClick(f.EdDtTemp, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção: Data Inválida no Campo Mês de Referência!!!")});
        // Once the box has closed, no window of the program is active. The form has to become
        // active again before its focus can be checked.
        QVERIFY(!QApplication::activeWindow());
        QVERIFY(voltaAJanela(&f));
        QCOMPARE(QApplication::focusWidget(), f.EdDtTemp);
        // Were the refused date not selected, these digits would mix with 31/02/2016. The next
        // line expects exactly the new date.
        QTest::keyClicks(f.EdDtTemp, QStringLiteral("15032016"));
        QCOMPARE(f.EdDtTemp->text(), QStringLiteral("15/03/2016"));
        QTest::keyClick(f.EdDtTemp, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.edSeq);
        QTest::keyClicks(f.edSeq, QStringLiteral("25"));
        QTest::mouseClick(f.BtnAtualizar, Qt::LeftButton);
        // The refused date left no row of its own: the only one stored is for 14/03, the day
        // before the date typed the second time.
        QCOMPARE(sequenciasGravadas(), QStringList{QStringLiteral("14/03=25")});
    }

    // Esc ends nothing in the settings window: what was typed in the
    // sequence or in the folder stays, and "Atualizar" stores the sequence.
    void escapeKeepsWhatWasTyped()
    {
        semSequencia();
        TFrmGeral f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.edSeq, Qt::LeftButton);
        f.edSeq->selectAll();
        QTest::keyClicks(f.edSeq, QStringLiteral("77"));
        // A QDialog normally rejects and closes on Esc, so the form must stay visible and the
        // number must keep its 77.
        QTest::keyClick(f.edSeq, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QCOMPARE(f.edSeq->text(), QStringLiteral("77"));
        QTest::mouseClick(f.EdtZelbo, Qt::LeftButton);
        QTest::keyClick(f.EdtZelbo, Qt::Key_End);
        QTest::keyClicks(f.EdtZelbo, QStringLiteral("X"));
        // Taken after the keys, so the comparison is between the field just before Esc and just
        // after it.
        const QString pasta = f.EdtZelbo->text();
        QTest::keyClick(f.EdtZelbo, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QCOMPARE(f.EdtZelbo->text(), pasta);
        QVERIFY(mensagens().isEmpty());
        QTest::mouseClick(f.BtnAtualizar, Qt::LeftButton);
        QCOMPARE(sequencias().size(), 1);
        QCOMPARE(sequencias().front().ultSeq, 77);
    }

    // The sequence takes digits only; Enter moves on to the next field.
    void sequenceKeys()
    {
        TFrmGeral f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.edSeq->clear();
        f.edSeq->setFocus();
        // Letters, the minus sign, the space and the comma are dropped one by one while the digits
        // around them are kept, which leaves 1234.
        QTest::keyClicks(f.edSeq, QStringLiteral("1a2-3 ,4"));
        QCOMPARE(f.edSeq->text(), QStringLiteral("1234"));
        QTest::keyClick(f.edSeq, Qt::Key_Backspace);
        QCOMPARE(f.edSeq->text(), QStringLiteral("123"));
        QTest::keyClick(f.edSeq, Qt::Key_Return);
        QVERIFY(!f.edSeq->hasFocus());

        // leaving the reference date by Enter shows the month's sequence
        setSequencias({{22, QStringLiteral("01"), 2}});
        f.EdDtTemp->setFocus();
        QVERIFY(f.EdDtTemp->hasFocus());
        f.EdDtTemp->setText(QStringLiteral("01/03/2016"));
        QTest::keyClick(f.EdDtTemp, Qt::Key_Return);
        QVERIFY(f.edSeq->hasFocus());
        // The date is read after the focus has settled, so the value may arrive a little after the
        // key. The check is repeated until it does or time runs out.
        QTRY_COMPARE(f.edSeq->text(), QStringLiteral("2"));
        // Up is the way back: it returns to the date, just as Return led on from it.
        QTest::keyClick(f.edSeq, Qt::Key_Up);
        QVERIFY(f.EdDtTemp->hasFocus());
        QVERIFY(mensagens().isEmpty());
    }

    // In the sequence only the digits are typed, and the editing shortcuts
    // work as in every other edit: the clerk leaves the date 15/03/2016 by
    // Tab, clicks the number shown (2, the row of 22/01), uses the keys and
    // "Atualizar" stores what the field holds. A paste that is not all
    // digits changes nothing.
    void sequenceShortcuts_data()
    {
        QTest::addColumn<QString>("area"); // the clipboard before the keys
        QTest::addColumn<QString>("teclas"); // "^A": Ctrl+A; "End"; else typed
        QTest::addColumn<int>("gravado");
        QTest::addColumn<QString>("areaDepois");
        QTest::newRow("Ctrl+A, then digits") << "" << "^A 42" << 42 << "";
        QTest::newRow("Ctrl+A, Ctrl+V of digits") << "305" << "^A ^V" << 305 << "305";
        // The click leaves the cursor after the 2, so pasting 305 without a selection gives 2305.
        QTest::newRow("Ctrl+V of digits at the cursor") << "305" << "^V" << 2305 << "305";
        // The paste is refused as a whole instead of being reduced to 42, and the selected 2 is
        // not deleted either.
        QTest::newRow("Ctrl+V of 4a2 over the number: refused") << "4a2" << "^A ^V" << 2 << "4a2";
        QTest::newRow("Ctrl+V of 4a2 at the cursor: refused") << "4a2" << "^V" << 2 << "4a2";
        QTest::newRow("Ctrl+Z takes back what was typed") << "" << "5 ^Z" << 2 << "";
        // Cutting empties the field and moves the 2 to the clipboard, which is why it is expected
        // there afterwards.
        QTest::newRow("Ctrl+X, then digits") << "" << "^A ^X 7" << 7 << "2";
        // End drops the selection first, so the copied 2 is added after the one in the field and
        // gives 22.
        QTest::newRow("Ctrl+C, Ctrl+V") << "" << "^A ^C End ^V" << 22 << "2";
        // The space separates two groups of keys, so a, minus, 1, comma and b are typed. Only the
        // 1 is taken, after the 2, which gives 21.
        QTest::newRow("letters and signs: ignored") << "" << "a-1 ,b" << 21 << "";
    }
    void sequenceShortcuts()
    {
        QFETCH(QString, area);
        QFETCH(QString, teclas);
        QFETCH(int, gravado);
        QFETCH(QString, areaDepois);
        semSequencia();
        setSequencias({{22, QStringLiteral("01"), 2}});
        // The clipboard is shared by the whole application, so it is set for every case, even to
        // an empty text, to remove what the previous one left.
        QApplication::clipboard()->setText(area);
        TFrmGeral f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ComboDataMov->setFocus();
        QTest::keyClick(f.ComboDataMov, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.EdDtTemp);
        QTest::keyClicks(f.EdDtTemp, QStringLiteral("15/03/2016"));
        QTest::keyClick(f.EdDtTemp, Qt::Key_Tab);
        QCoreApplication::processEvents(); // the date is read once the focus has settled
        QCOMPARE(QApplication::focusWidget(), f.edSeq);
        QCOMPARE(f.edSeq->text(), QStringLiteral("2"));
        QTest::mouseClick(f.edSeq, Qt::LeftButton);
        for (const QString &t : teclas.split(QLatin1Char(' '))) {
            // Both the key and its control character come from the letter: V is 21 places after A,
            // which gives Key_V and character 22.
            if (t.size() == 2 && t.startsWith(QLatin1Char('^'))) // as X11 sends it: a control character
                QTest::sendKeyEvent(QTest::Click, f.edSeq, Qt::Key(Qt::Key_A + t.at(1).unicode() - 'A'),
                                    QString(QChar(t.at(1).unicode() - 'A' + 1)), Qt::ControlModifier);
            else if (t == QLatin1String("End"))
                QTest::keyClick(f.edSeq, Qt::Key_End);
            else
                QTest::keyClicks(f.edSeq, t);
        }
        // A refused paste must leave the clipboard as it was, while cut and copy must have changed
        // it.
        QCOMPARE(QApplication::clipboard()->text(), areaDepois);
        QTest::mouseClick(f.BtnAtualizar, Qt::LeftButton);
        QCOMPARE(mensagens(), QStringList{QStringLiteral(
                                  "Atenção: Alteração da sequência do mês de referência efetuada com sucesso!")});
        QCOMPARE(sequencias().size(), 1);
        // 22/01 is the latest row before 15/03, so that row is updated and none is added for
        // 14/03.
        QCOMPARE(sequencias().front().dia, 22);
        QCOMPARE(sequencias().front().ultSeq, gravado);
    }

    // The folder button opens a picker in Portuguese on the folder set now
    // (the nearest existing folder above it when it is gone); choosing a
    // folder puts it, closed by "\\", into the field.
    void folderPicker_data()
    {
        QTest::addColumn<QString>("configurada"); // under the program folder; "" none
        QTest::addColumn<QString>("abre");        // likewise; "~" the home folder
        QTest::newRow("configured") << "QX\\" << "QX";
        // QX/ANTIGA is never created, but QX exists because the test makes QX/NOVA below it, so
        // the picker has to open one level up.
        QTest::newRow("gone") << "QX/ANTIGA\\" << "QX";
        QTest::newRow("none") << "" << "~";
    }
    void folderPicker()
    {
        QFETCH(QString, configurada);
        QFETCH(QString, abre);
        QVERIFY(QDir(m_dir.root()).mkpath(QStringLiteral("QX/NOVA")));
        // Without a configured folder, writeParam() gets a null string and leaves no parameter
        // file.
        writeParam(configurada.isEmpty() ? QString() : m_dir.root() + configurada);
        const QString esperada = abre == QLatin1String("~") ? QDir::homePath() : m_dir.root() + abre;

        TFrmGeral f;
        f.show();
        QStringList visto;
        // Has to be set up before the click, because the handler does its work while the picker is
        // open and the checks follow straight after click().
        QuandoModal<QFileDialog>([&](QFileDialog *d) {
            visto << d->windowTitle() << QDir(d->directory()).canonicalPath();
            // Collects the texts of the visible labels and buttons. They can be found as child
            // widgets because Qt draws this dialog itself; a native picker would have none to
            // offer.
            for (const QWidget *w : d->findChildren<QWidget *>()) {
                if (!w->isVisible())
                    continue;
                if (auto *l = qobject_cast<const QLabel *>(w))
                    visto << l->text();
                else if (auto *b = qobject_cast<const QAbstractButton *>(w))
                    visto << b->text();
            }
            d->setDirectory(m_dir.root() + QStringLiteral("QX/NOVA"));
            // QFileDialog makes accept() protected while QDialog has it public. The call is
            // virtual, so the version of the file dialog still runs.
            static_cast<QDialog *>(d)->accept(); // as the "Escolher" button does
        });
        f.sb->click();

        // The title and the folder are the first two entries. More than two means that the handler
        // ran and found at least one visible text, so the indexes below are valid.
        QVERIFY(visto.size() > 2);
        QCOMPARE(visto[0], QStringLiteral("Local do Sistema Zelbo"));
        QCOMPARE(visto[1], QDir(esperada).canonicalPath());
        // The ampersand marks the shortcut letter and is part of the text a button returns, so it
        // has to be in the expected string.
        for (const QString &pt : {QStringLiteral("Procurar em:"), QStringLiteral("Pasta:"), QStringLiteral("Es&colher"),
                                  QStringLiteral("Cancelar")})
            QVERIFY2(visto.contains(pt), qPrintable(pt + QStringLiteral(" in ") + visto.join('|')));
        // Finding one of these would mean that a default English text of the dialog was left
        // untranslated.
        for (const QString &en : {QStringLiteral("Look in:"), QStringLiteral("&Choose"), QStringLiteral("Cancel"),
                                  QStringLiteral("Directory:"), QStringLiteral("File &name:")})
            QVERIFY2(!visto.contains(en), qPrintable(en));
        // The backslash is added after the chosen path, while the separators inside the path stay
        // as they were.
        QCOMPARE(f.EdtZelbo->text(), m_dir.root() + QStringLiteral("QX/NOVA\\"));
    }
};

// QTEST_MAIN supplies main() with the application object that the widgets need. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstUGeral)
#include "tst_ugeral.moc"
