// Report signatories: the window TFDefineAssina over the signatory file of
// the data folder, on a copy of the demonstration database (entities 1 and 2),
// and the characters that file cannot hold.
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/ui/Habitos.h"
#include "reports/ui/UDefineAssina.h"
#include "TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstAssinaturas : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    std::unique_ptr<TDM> m_dm;

    QString arquivo() const { return m_dir.root() + QStringLiteral("ARQ2016/ASSINATURA_RELATORIO.XML"); }

    // The file is a data packet in the XML form with the plain declaration.
    bool formaXml() const
    {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) && f.readAll().startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>");
    }

    // The window for a code as the hub hands it over, shown.
    std::unique_ptr<TFDefineAssina> abre(const QString &codigo)
    {
        auto w = std::make_unique<TFDefineAssina>();
        w->VarCodEMP = codigo;
        w->VarPERI = QStringLiteral("02");
        w->show();
        return w;
    }

    static void escolhe(QComboBox *c, const QString &tipo)
    {
        const int i = c->findText(tipo);
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }

    static QStringList bloco(QCheckBox *mostra, QLineEdit *nome, QLineEdit *cargo, QLineEdit *cpf)
    {
        return {mostra->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), nome->text(), cargo->text(),
                cpf->text()};
    }

    // The file's row of an entity, read afresh: switches, names, types.
    QStringList linhaDoArquivo(const QString &cod) const
    {
        ClientDataSet ds;
        ds.LoadFromFile(arquivo());
        if (!ds.Locate(QStringLiteral("COD_EMPRESA"), cod))
            return {};
        QStringList out;
        for (const char *lado : {"ESQUERDA", "CENTRO", "DIREITA"})
            for (const char *c : {"FAZ_", "NOME_", "CARGO_", "CPF_", "TIPO_"})
                out << ds.FieldByName(QString::fromLatin1(c) + QString::fromLatin1(lado)).AsString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
        HabitosDaSuite(); // as the program's main window does
    }

    void init()
    {
        QFile::remove(arquivo());
        MessageService::clearHistory();
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    void cleanup() { MessageService::setAnswerer(nullptr); }

    // The label names the entity, or says "Consolidado." for code 0 and for a
    // code TABEMPRESA lacks; the missing file is created at once.
    void rotulo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("consolidated") << "" << " Empresa: 0 - Consolidado. ";
        QTest::newRow("zeros in front") << "0002" << " Empresa: 2 - CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA";
        QTest::newRow("unknown entity") << "77" << " Empresa: 77 - Consolidado. ";
    }

    void rotulo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, rotulo);
        auto w = abre(codigo);
        QCOMPARE(w->LabEMP->text(), rotulo);
        QVERIFY(formaXml());
        QVERIFY(MessageService::history().empty());
    }

    // An entity without a row: three ticked, empty blocks. Saving "0012"
    // stores "12" in the XML form with the plain declaration, and the print
    // check of "0012" finds it; a second save edits the same row.
    void novaEntidade()
    {
        auto w = abre(QStringLiteral("0012"));
        QCOMPARE(w->CodEMP(), QStringLiteral("12"));
        for (QCheckBox *c : {w->CheckESQ, w->CheckCEN, w->CheckDIR})
            QVERIFY(c->isChecked());
        for (QLineEdit *e : {w->EdtNomeESQ, w->EdtCargoCEN, w->EdtCpfDIR})
            QVERIFY(e->text().isEmpty());
        QTest::keyClicks(w->EdtNomeESQ, QStringLiteral("jose da silva"));
        QTest::keyClicks(w->EdtCargoESQ, QStringLiteral("prefeito"));
        QTest::keyClicks(w->EdtCpfESQ, QStringLiteral("123.456.789-09"));
        w->CheckDIR->setChecked(false);
        w->BtnConfirma->click();
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Salvo com Sucesso!"));

        QVERIFY(formaXml());
        QCOMPARE(linhaDoArquivo(QStringLiteral("12")),
                 (QStringList{"True", "JOSE DA SILVA", "PREFEITO", "123.456.789-09", "0",
                              "True", "", "", "", "0",
                              "False", "", "", "", "0"}));
        MessageService::clearHistory();
        QVERIFY(DM->VerificaAssinatura(QStringLiteral("0012")));
        QVERIFY(MessageService::history().empty());

        w->EdtCargoESQ->setText(QStringLiteral("PREFEITA"));
        w->BtnConfirma->click();
        ClientDataSet ds;
        ds.LoadFromFile(arquivo());
        QCOMPARE(ds.RecordCount(), 1);
        QCOMPARE(linhaDoArquivo(QStringLiteral("12")).at(2), QStringLiteral("PREFEITA"));
    }

    // Esc ends nothing: the names typed stay, and "Confirmar" saves them.
    void escMantemODigitado()
    {
        auto w = abre(QStringLiteral("0012"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::mouseClick(w->EdtNomeESQ, Qt::LeftButton);
        QTest::keyClicks(w->EdtNomeESQ, QStringLiteral("jose"));
        QTest::mouseClick(w->EdtCargoCEN, Qt::LeftButton);
        QTest::keyClicks(w->EdtCargoCEN, QStringLiteral("contador"));
        QTest::keyClick(w->EdtCargoCEN, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        w->ComboTipoDIR->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->ComboTipoDIR, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(MessageService::history().empty());
        QTest::mouseClick(w->BtnConfirma, Qt::LeftButton);
        const QStringList linha = linhaDoArquivo(QStringLiteral("12"));
        QCOMPARE(linha.value(1), QStringLiteral("JOSE"));
        QCOMPARE(linha.value(7), QStringLiteral("CONTADOR"));
    }

    // A signer type copies the entity's official (the accountant's role is
    // "CONTADOR"), here the chamber's, which records all five; the empty
    // type brings back the saved block; the switch is left alone. The
    // consolidated view has no TABEMPRESA row: every type restores the
    // file's block.
    void tipos()
    {
        {
            auto w = abre(QStringLiteral("2"));
            w->EdtNomeCEN->setText(QStringLiteral("FULANO"));
            w->EdtCargoCEN->setText(QStringLiteral("SECRETARIO"));
            w->CheckCEN->setChecked(false);
            w->BtnConfirma->click();

            escolhe(w->ComboTipoCEN, QStringLiteral("CONTADOR"));
            QCOMPARE(bloco(w->CheckCEN, w->EdtNomeCEN, w->EdtCargoCEN, w->EdtCpfCEN),
                     (QStringList{"N", "MARIA APARECIDA FONSECA", "CONTADOR", "271.828.182-05"}));
            escolhe(w->ComboTipoESQ, QStringLiteral("AUTORIDADE"));
            QCOMPARE(bloco(w->CheckESQ, w->EdtNomeESQ, w->EdtCargoESQ, w->EdtCpfESQ),
                     (QStringList{"S", "JOÃO BATISTA FERREIRA", "PRESIDENTE DA CÂMARA", "173.205.080-52"}));
            escolhe(w->ComboTipoDIR, QStringLiteral("SECRETÁRIO DE FINANÇAS"));
            QCOMPARE(w->EdtCargoDIR->text(), QStringLiteral("SECRETÁRIA DE FINANÇAS DA CÂMARA"));
            escolhe(w->ComboTipoCEN, QString());
            QCOMPARE(bloco(w->CheckCEN, w->EdtNomeCEN, w->EdtCargoCEN, w->EdtCpfCEN),
                     (QStringList{"N", "FULANO", "SECRETARIO", ""}));
            escolhe(w->ComboTipoCEN, QStringLiteral("TESOUREIRO"));
            w->BtnConfirma->click();
            QCOMPARE(linhaDoArquivo(QStringLiteral("2")).mid(0, 10),
                     (QStringList{"True", "JOÃO BATISTA FERREIRA", "PRESIDENTE DA CÂMARA", "173.205.080-52", "1",
                                  "False", "SÉRGIO NUNES DE OLIVEIRA", "DIRETOR FINANCEIRO", "223.606.797-67", "3"}));
        }
        // The types saved come back with the row.
        auto w = abre(QStringLiteral("2"));
        QCOMPARE(w->ComboTipoCEN->currentText(), QStringLiteral("TESOUREIRO"));
        QCOMPARE(w->ComboTipoDIR->currentText(), QStringLiteral("SECRETÁRIO DE FINANÇAS"));

        auto c = abre(QString());
        c->EdtNomeDIR->setText(QStringLiteral("CONSOLIDADOR"));
        c->BtnConfirma->click();
        c->EdtNomeDIR->setText(QStringLiteral("OUTRO"));
        escolhe(c->ComboTipoDIR, QStringLiteral("TESOUREIRO"));
        QCOMPARE(c->EdtNomeDIR->text(), QStringLiteral("CONSOLIDADOR"));
        QCOMPARE(linhaDoArquivo(QStringLiteral("0")).at(11), QStringLiteral("CONSOLIDADOR"));
    }

    // The file keeps its text in Windows-1252: a character that code page
    // lacks, pasted into a name, role or CPF, is refused at "Confirmar" by
    // the field's label, with the focus on it, and the file keeps what it
    // held (the text was saved with "?" in its place, and "Salvo com
    // Sucesso!" said). A character of the five positions the code page
    // leaves undefined is the file's own: saved as it is.
    void caractereForaDaPagina_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("mensagem"); // "Salvo com Sucesso!": saved
        const auto fora = [](const char *campo, const QString &c) {
            return QStringLiteral("Caractere Inválido no Campo %1! O caractere \"%2\" não existe na página de código "
                                  "Windows-1252.")
                .arg(QString::fromUtf8(campo), c);
        };
        QTest::newRow("cargo do centro, ômega")
            << "EdtCargoCEN" << QStringLiteral("SECRET\u00C1RIO \u03A9") << fora("Cargo", QStringLiteral("\u03A9"));
        QTest::newRow("nome da direita, ideograma")
            << "EdtNomeDIR" << QStringLiteral("JOS\u00C9 \u4E2D") << fora("Nome", QStringLiteral("\u4E2D"));
        QTest::newRow("cpf da esquerda, emoji")
            << "EdtCpfESQ" << QStringLiteral("123\U0001F600") << fora("CPF", QStringLiteral("\U0001F600"));
        QTest::newRow("nome da esquerda, U+0081")
            << "EdtNomeESQ" << QStringLiteral("A\u0081B") << QStringLiteral("Salvo com Sucesso!");
    }

    void caractereForaDaPagina()
    {
        QFETCH(QString, campo);
        QFETCH(QString, colado);
        QFETCH(QString, mensagem);
        auto w = abre(QStringLiteral("1"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        for (QLineEdit *e : {w->EdtNomeESQ, w->EdtNomeCEN, w->EdtNomeDIR})
            e->setText(QStringLiteral("FULANO"));
        w->BtnConfirma->click();
        const QStringList antes = linhaDoArquivo(QStringLiteral("1"));
        QCOMPARE(antes.at(1), QStringLiteral("FULANO"));

        auto *edit = w->findChild<QLineEdit *>(campo);
        QVERIFY(edit);
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        QApplication::clipboard()->setText(colado);
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), colado);
        w->EdtNomeCEN->setText(QStringLiteral("OUTRO")); // a change that goes with it, or not
        MessageService::clearHistory();
        QTest::mouseClick(w->BtnConfirma, Qt::LeftButton);

        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history().front().text, mensagem);
        QStringList esperada = antes;
        if (mensagem == QLatin1String("Salvo com Sucesso!")) {
            esperada[1] = colado;
            esperada[6] = QStringLiteral("OUTRO");
        } else {
            QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
            QCOMPARE(MessageService::history().front().icon, MsgIcon::Warning);
            QCOMPARE(w->focusWidget(), edit);
        }
        QCOMPARE(linhaDoArquivo(QStringLiteral("1")), esperada);
    }

    // A file kept in the binary form is read, and written back in the XML
    // form.
    void arquivoBinario()
    {
        ClientDataSet ds;
        TDM::DefineCamposAssinatura(ds);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("COD_EMPRESA")).SetAsString(QStringLiteral("5"));
        ds.FieldByName(QStringLiteral("FAZ_ESQUERDA")).SetAsBoolean(false);
        ds.FieldByName(QStringLiteral("NOME_ESQUERDA")).SetAsString(QStringLiteral("BELTRANO"));
        ds.FieldByName(QStringLiteral("TIPO_ESQUERDA")).SetAsInteger(4);
        ds.Post();
        ds.SaveToFile(arquivo(), ClientDataSet::FileFormat::Binary);

        auto w = abre(QStringLiteral("5"));
        QCOMPARE(bloco(w->CheckESQ, w->EdtNomeESQ, w->EdtCargoESQ, w->EdtCpfESQ), (QStringList{"N", "BELTRANO", "", ""}));
        QCOMPARE(w->ComboTipoESQ->currentText(), QStringLiteral("AUTORIZADOR DE DESPESA"));
        w->BtnConfirma->click();
        QVERIFY(formaXml());
        QCOMPARE(linhaDoArquivo(QStringLiteral("5")).mid(0, 5), (QStringList{"False", "BELTRANO", "", "", "4"}));
    }
};

QTEST_MAIN(TstAssinaturas)
#include "tst_assinaturas.moc"
