// Access-key check of the electronic invoice: a good key passes silently,
// each field's failure gives its own single message, in the order of the
// tests.
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"

#include <QDate>
#include <QtTest>

namespace {

// A key of São Paulo, January 2016, the demo municipality's CNPJ, model 55,
// series 001, number 12345, issue type 1, code 12345678, check digit 0.
const QString kChave = QStringLiteral("35160146031512000116550010000123451123456780");

// Positions count from 1, as in the key's layout, and as many characters are overwritten as texto
// has, so the length stays 44. troca(kChave, 3, "1613") replaces characters 3 to 6, year and
// month. The check digit is not recomputed.
QString troca(QString chave, int posicao, const QString &texto)
{
    chave.replace(posicao - 1, texto.size(), texto);
    return chave;
}

} // namespace

// The validator reports through MessageService, so the tests read its history as well as the
// returned bool.
class TstNfe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before each row. Answering with the default result lets the validator
        // go on without a user, and the cleared history makes the message counts below belong to
        // one row.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        MessageService::clearHistory();
    }

    void chave_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("mensagem");

        // Taken from the clock, so that the row stays in the future whenever the tests run.
        const QString proximoAno = QString::number(QDate::currentDate().year() + 1).right(2);

        QTest::newRow("valida") << kChave << true << QString();
        QTest::newRow("valida outra UF") << QStringLiteral("11160301934286000145550010000000771876543211") << true
                                         << QString();
        QTest::newRow("43 caracteres") << kChave.left(43) << false
                                       << QStringLiteral("Chave da NF-e precisa conter 44 caracteres. \rEsta Contem: '43'");
        QTest::newRow("45 caracteres") << kChave + QLatin1Char('1') << false
                                       << QStringLiteral("Chave da NF-e precisa conter 44 caracteres. \rEsta Contem: '45'");
        QTest::newRow("UF 99") << troca(kChave, 1, QStringLiteral("99")) << false
                               << QStringLiteral("O Código UF informado na chave de acesso é inválido.\rCódigo: '99'");
        // 34 lies between codes in use, so a plain range check would let it pass.
        QTest::newRow("UF 34 fora da lista")
            << troca(kChave, 1, QStringLiteral("34")) << false
            << QStringLiteral("O Código UF informado na chave de acesso é inválido.\rCódigo: '34'");
        QTest::newRow("mes 13") << troca(kChave, 3, QStringLiteral("1613")) << false
                                << QStringLiteral("A Data de Emissão informada na chave de acesso é inválida.\rCódigo: '1613'");
        QTest::newRow("mes 00") << troca(kChave, 3, QStringLiteral("1600")) << false
                                << QStringLiteral("A Data de Emissão informada na chave de acesso é inválida.\rCódigo: '1600'");
        QTest::newRow("ano futuro")
            << troca(kChave, 3, proximoAno + QStringLiteral("01")) << false
            << QStringLiteral("A Data de Emissão informada na chave de acesso é inválida.\rCódigo: '%1'")
                   .arg(proximoAno + QStringLiteral("01"));
        // Character 20 is the last digit of the CNPJ, turned from 6 to 7, so the CNPJ's own check
        // digits no longer fit.
        QTest::newRow("CNPJ") << troca(kChave, 20, QStringLiteral("7")) << false
                              << QStringLiteral("O CNPJ informado na chave de acesso é inválida.\rCNPJ: '46031512000117'");
        QTest::newRow("modelo 65") << troca(kChave, 21, QStringLiteral("65")) << false
                                   << QStringLiteral("O Modelo da Nota Fiscal é inválida.\rCódigo: '65'");
        QTest::newRow("digito +1") << troca(kChave, 44, QStringLiteral("1")) << false
                                   << QStringLiteral("O Digito Verificador da Chave NF-e é inválido.");
        // The check digit stays 0 while character 30 goes from 1 to 2, so the fault shows up in
        // the sum over the key.
        QTest::newRow("numero trocado") << troca(kChave, 30, QStringLiteral("2")) << false
                                        << QStringLiteral("O Digito Verificador da Chave NF-e é inválido.");
        // A letter must be reported as such and not as a wrong check digit, which fixes the order
        // of those two tests. The blank in the next row counts as a non-digit too.
        QTest::newRow("letra no numero") << troca(kChave, 30, QStringLiteral("A")) << false
                                         << QStringLiteral("A Chave NF-e deve conter somente números.");
        QTest::newRow("branco no codigo") << troca(kChave, 40, QStringLiteral(" ")) << false
                                          << QStringLiteral("A Chave NF-e deve conter somente números.");
    }

    void chave()
    {
        QFETCH(QString, chave);
        QFETCH(bool, valida);
        QFETCH(QString, mensagem);

        QCOMPARE(ValidarChaveNFe(chave), valida);
        const auto &h = MessageService::history();
        if (valida) {
            // A good key must leave the history empty, and there is then no message left to
            // compare.
            QCOMPARE(int(h.size()), 0);
            return;
        }
        // Exactly one message means the validator stops at its first failure. A wrong count also
        // ends the test here, before front() is called on an empty history.
        QCOMPARE(int(h.size()), 1);
        QCOMPARE(h.front().text, mensagem);
        QCOMPARE(h.front().caption, QStringLiteral("Erro"));
        QCOMPARE(h.front().icon, MsgIcon::Error);
    }

    // A key of the current year and month is not refused for its date.
    void dataCorrente()
    {
        const QDate hoje = QDate::currentDate();
        const QString aamm = hoje.toString(QStringLiteral("yyMM"));
        // The result is ignored on purpose: the new date leaves the old check digit in place, so
        // the key may be refused for that. What must not appear is the message about the date.
        ValidarChaveNFe(troca(kChave, 3, aamm));
        for (const MessageRequest &r : MessageService::history())
            QVERIFY(!r.text.startsWith(QStringLiteral("A Data de Emissão")));
    }
};

QTEST_GUILESS_MAIN(TstNfe)
#include "tst_nfe.moc"
