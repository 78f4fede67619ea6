// The application object: Qt's standard buttons and dialogs in Brazilian
// Portuguese, and the Brazilian locale.
#include "app/ui/QzvqxApplication.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TstQzvqxApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The "&" is part of the compared text: it marks the keyboard shortcut letter.
    void standardButtonsInPortuguese_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("&Sim");
        QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("&Não");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("Cancelar");
        QTest::newRow("close") << int(QMessageBox::Close) << QStringLiteral("Fechar");
    }

    void standardButtonsInPortuguese()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QMessageBox box;
        // Both classes are asked, since message boxes and dialogs with a button box must show the
        // same words; their button constants share values, so one number serves both.
        QCOMPARE(box.addButton(QMessageBox::StandardButton(button))->text(), text);
        const QDialogButtonBox buttons{QDialogButtonBox::StandardButton(button)};
        QCOMPARE(buttons.button(QDialogButtonBox::StandardButton(button))->text(), text);
    }

    void brazilianLocale()
    {
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        // A dot groups the thousands and a comma starts the decimals: 1234.5 with two places gives
        // 1.234,50.
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    }
};

// Written out instead of QTEST_MAIN, which would create a plain QApplication without the
// translations and locale under test.
int main(int argc, char **argv)
{
    QzvqxApplication app(argc, argv);
    TstQzvqxApplication t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_qzvqxapplication.moc"
