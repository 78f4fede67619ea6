// The program's file and folder pickers: Qt's own dialog in Portuguese,
// opening on the folder asked for (or the nearest one of it that exists),
// with the file asked for selected.
#include "platform/ui/Seletores.h"
#include "Modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Runs each picker once per data row and checks what its dialog showed while open. A probe is
// registered first, then the picker is called; the probe copies the folder, file name and captions
// into local strings, and these are compared once the picker has returned. The rows rely on the
// small tree that initTestCase builds in a temporary folder.
class TstSeletores : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Canonical, because the dialog's folder is compared in canonical form too; a symbolic link in
    // the temporary path would otherwise make equal folders differ. The slash lets a row's
    // relative path be appended directly.
    QString raiz() const { return QDir(m_dir.path()).canonicalPath() + QLatin1Char('/'); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("QX/SUB")));
        QFile f(m_dir.path() + QStringLiteral("/QX/PLANILHA.xlsx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void seletor_data()
    {
        QTest::addColumn<QString>("tipo");    // pasta, arquivo, salvar
        QTest::addColumn<QString>("inicial"); // under the test folder; "" none
        QTest::addColumn<QString>("abre");    // folder shown, under the test folder; "~" home
        QTest::addColumn<QString>("nome");    // name in the name field
        QTest::addColumn<QString>("aceite");  // caption of the accept button

        QTest::newRow("pasta configurada") << "pasta" << "QX/SUB/" << "QX/SUB" << "" << "Es&colher";
        // Neither ANTIGA nor VELHA is created, so the nearest existing folder going up is QX.
        QTest::newRow("pasta que sumiu") << "pasta" << "QX/VELHA/ANTIGA/" << "QX" << "" << "Es&colher";
        QTest::newRow("pasta nenhuma") << "pasta" << "" << "~" << "" << "Es&colher";
        QTest::newRow("arquivo existente") << "arquivo" << "QX/PLANILHA.xlsx" << "QX" << "PLANILHA.xlsx" << "&Abrir";
        // A missing file to open leaves the name field empty, whereas the save row below keeps its
        // new name.
        QTest::newRow("arquivo que sumiu") << "arquivo" << "QX/OUTRA.xlsx" << "QX" << "" << "&Abrir";
        QTest::newRow("salvar nome novo") << "salvar" << "QX/SUB/Relatório.pdf" << "QX/SUB" << "Relatório.pdf"
                                          << "&Salvar";
    }

    void seletor()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, inicial);
        QFETCH(QString, abre);
        QFETCH(QString, nome);
        QFETCH(QString, aceite);
        // With no initial path the picker gets an empty string, not the test folder, which exists
        // and would hide the fallback to home.
        const QString caminho = inicial.isEmpty() ? QString() : raiz() + inicial;

        QString pasta, campo, botaoAceite, rotuloPasta, botaoCancela;
        // Registered before the picker is called, since that call returns only after its dialog
        // has closed.
        QuandoModal<QFileDialog>([&](QFileDialog *d) {
            pasta = QDir(d->directory()).canonicalPath();
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Matches no row's expected name, so a missing field fails even where an empty name is
            // expected.
            campo = edit ? edit->text() : QStringLiteral("<sem campo>");
            botaoAceite = d->labelText(QFileDialog::Accept);
            rotuloPasta = d->labelText(QFileDialog::LookIn);
            botaoCancela = d->labelText(QFileDialog::Reject);
        });
        QString r;
        if (tipo == QLatin1String("pasta"))
            r = SeletorPasta(nullptr, QStringLiteral("Pasta"), caminho);
        else if (tipo == QLatin1String("arquivo"))
            r = SeletorArquivo(nullptr, QStringLiteral("Arquivo"), caminho, QStringLiteral("Planilhas (*.xlsx)"));
        else
            r = SeletorSalvar(nullptr, QStringLiteral("Salvar"), caminho, QStringLiteral("Arquivos PDF (*.pdf)"));

        QVERIFY(r.isEmpty()); // cancelled
        // If the probe never ran, pasta is still empty and fails here.
        QCOMPARE(pasta, abre == QLatin1String("~") ? QDir(QDir::homePath()).canonicalPath() : raiz() + abre);
        QCOMPARE(campo, nome);
        QCOMPARE(botaoAceite, aceite);
        QCOMPARE(rotuloPasta, QStringLiteral("Procurar em:"));
        QCOMPARE(botaoCancela, QStringLiteral("Cancelar"));
    }
};

QTEST_MAIN(TstSeletores)
#include "tst_seletores.moc"
