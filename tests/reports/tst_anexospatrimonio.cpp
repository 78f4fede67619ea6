// The asset and bank-account annexes (XXVI, XXVII, XXVIII) and the balance
// verification statement on a copy of the demonstration database, whose
// assets, treasury accounts, lines and reconciliation items (of every folder
// that makes them) the expected lines below are typed from; the amounts in
// words and the statement's tags as tables.
#include "LimiteDeEspera.h"
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/Report.h"
#include "reports/Anexo.h"
#include "reports/Extenso.h"
#include "reports/TermoVerificacao.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexoXXVI.h"
#include "reports/ui/UAnexos.h"
#include "ImpressaoAnexo.h"
#include "Modal.h"
#include "TestDb.h"
#include "TextoRelatorio.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Names of the printed elements that make one row, in the order linhasDoRelatorio reads them. The
// expected strings further down join the cells with " | " in this same order, so changing the
// order here means retyping every expected row.
const QStringList kCelulasXXVI = {"FORMA", "REG", "DISCR_PAT", "VALOR_MOV", "NEMPG_PAT"};
const QStringList kCelulasXXVII = {"MOTIVO_BAIXA", "REG", "DISCR_PAT", "VALOR_MOV"};
// In the expected rows an empty cell in the middle stays as a blank between two bars, while empty
// cells at the end are not written. "CONTA SEM MOVIMENTO |  | 0,00" therefore has an empty
// DISPONIVEL, an APLICACAO of 0,00 and no CONCILIADO.
const QStringList kCelulasXXVIII = {"BANCO", "AGENCIA", "CONTA", "DENOMINACAO", "DISPONIVEL", "APLICACAO", "CONCILIADO"};

// Every text of the element on every page, joined by blanks.
QString junto(const ReportDocument &doc, const QString &nome) { return allTexts(doc, nome).join(QLatin1Char(' ')); }

// Takes its list by value, so the caller's list keeps its order. Sorting both sides of a
// comparison leaves the print order unchecked, but a missing, extra or repeated row still fails.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Checks the amounts in words and the tag replacement as plain functions, then the printed annexes
// and the statement as captured ReportDocuments compared with typed rows. Qt Test runs each slot
// once for every row that its "_data" partner adds. All slots share m_amb, opened once before the
// first and closed after the last, so a slot that changed its data would disturb the ones after
// it. Annex XXVI goes through its window, the other annexes are printed directly, and the
// statement is also checked as a PDF file.
class TstAnexosPatrimonio : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;

private Q_SLOTS:
    void initTestCase() { m_amb.abre(); }
    void cleanupTestCase() { m_amb.fecha(); }

    void extenso_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0.0 << "zero reais";
        // The sign has to be decided after rounding to hundredths: -0.004 becomes 0.00, and "menos
        // zero reais" would be wrong.
        QTest::newRow("rounds to zero, no sign") << -0.004 << "zero reais";
        QTest::newRow("one") << 1.0 << "um real";
        QTest::newRow("one hundredth") << 0.01 << "um centavo";
        QTest::newRow("hundredths only") << 0.5 << "cinquenta centavos";
        QTest::newRow("units and hundredths") << 1.5 << "um real e cinquenta centavos";
        QTest::newRow("teens") << 15.0 << "quinze reais";
        QTest::newRow("tens and units") << 21.0 << "vinte e um reais";
        QTest::newRow("a hundred alone") << 100.0 << "cem reais";
        QTest::newRow("a hundred and more") << 101.0 << "cento e um reais";
        QTest::newRow("hundreds") << 600.0 << "seiscentos reais";
        QTest::newRow("a thousand") << 1000.0 << "mil reais";
        // This row and the next fix the rule for "e" before the last group: it is written when
        // that group is a round hundred (100: "mil e cem") or below a hundred (49: "mil e quarenta
        // e nove"), and left out otherwise (101: "mil cento e um").
        QTest::newRow("thousand and round hundred") << 1100.0 << "mil e cem reais";
        QTest::newRow("thousand and hundreds with units") << 1101.0 << "mil cento e um reais";
        QTest::newRow("thousands and round hundreds") << 2500.0 << "dois mil e quinhentos reais";
        QTest::newRow("thousands and a hundred") << 3100.0 << "três mil e cem reais";
        QTest::newRow("thousands and tens") << 40049.5 << "quarenta mil e quarenta e nove reais e cinquenta centavos";
        // "de" comes before "reais" only when nothing follows the millions; with 1000001 or
        // 1200000 it disappears.
        QTest::newRow("a million") << 1000000.0 << "um milhão de reais";
        QTest::newRow("millions") << 2000000.0 << "dois milhões de reais";
        QTest::newRow("a million and one") << 1000001.0 << "um milhão e um reais";
        // The thousands follow the same rule when they are the last group that is not zero: 200 is
        // a round hundred, so "e" joins it to the million.
        QTest::newRow("a million and round thousands") << 1200000.0 << "um milhão e duzentos mil reais";
        // Neither 234 nor 567 is a round hundred or below a hundred, so the groups follow each
        // other without "e"; it appears only inside each group and before the hundredths.
        QTest::newRow("every group")
            << 1234567.89
            << "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos";
        // Rounding comes before the split into units and hundredths: 9999.999 becomes 10000.00.
        // Splitting first would give 9999 units and a hundred hundredths.
        QTest::newRow("rounded up to the next unit") << 9999.999 << "dez mil reais";
        QTest::newRow("negative") << -10.0 << "menos dez reais";
    }

    void extenso()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(ValorPorExtenso(valor), texto);
    }

    void marcas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("known tags in place") << "de <mes> de <ano>." << "de março de 2016.";
        QTest::newRow("adjacent tags") << "<ano><ano>" << "20162016";
        // Only the tag itself goes; the blanks on both sides stay, which leaves two in a row.
        QTest::newRow("unknown tag dropped") << "a <outra> b" << "a  b";
        QTest::newRow("empty tag dropped") << "a<>b" << "ab";
        QTest::newRow("upper case is another tag") << "<ANO>" << "";
        // A "<" without its ">" is not a tag, so the rest of the text must come through unchanged
        // even though it begins with a known name.
        QTest::newRow("unclosed tag kept as text") << "saldo <ano de 2016" << "saldo <ano de 2016";
        QTest::newRow("unclosed after a known one") << "<mes> e <ano" << "março e <ano";
        QTest::newRow("closing bracket alone") << "a > b" << "a > b";
        QTest::newRow("no tags") << "sem marcas" << "sem marcas";
    }

    void marcas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // The lookup receives the name without its brackets and compares it exactly, so "ANO" and
        // the empty name of "<>" both end in nullopt, which SubstituiMarcas turns into no text at
        // all.
        const auto valor = [](const QString &n) -> std::optional<QString> {
            if (n == QLatin1String("ano"))
                return QStringLiteral("2016");
            if (n == QLatin1String("mes"))
                return QStringLiteral("março");
            return std::nullopt;
        };
        QCOMPARE(SubstituiMarcas(texto, valor), esperado);
    }

    // Annex XXVI through its window: the ticked boxes (by name) choose the
    // origins; the window closes after printing.
    void anexoXXVI_data()
    {
        // Entity code "0" stands for the consolidated view, which adds the rows of the other
        // entities. The boxes are given by object name and the total as printed, with a decimal
        // comma.
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QStringList>("marcadas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("total");

        // Purchases carry a fifth cell, NEMPG_PAT; the donations and the exchange below have none,
        // so their rows end at the amount.
        const QString mesa = QStringLiteral("COMPRA | 01/000101 | MESA DE ESCRITÓRIO EM MDF 1,20 X 0,60 M | 850,00 | 000120");
        const QString cadeira = QStringLiteral("COMPRA | 01/000102 | CADEIRA GIRATÓRIA COM BRAÇOS | 420,50 | 000121");
        const QString notebook =
            QStringLiteral("COMPRA | 02/000902 | NOTEBOOK PARA A SECRETARIA DA CÂMARA | 4.500,00 | 000134");
        const QString micro = QStringLiteral("DOAÇÃO | 02/000201 | MICROCOMPUTADOR DOADO PELO GOVERNO DO ESTADO | 3.200,00");
        const QString terreno = QStringLiteral("PERMUTA | 04/000401 | TERRENO RECEBIDO EM PERMUTA - LOTE 12 QUADRA 4 | 45.000,00");
        const QString televisor = QStringLiteral("DOAÇÃO | 02/000901 | TELEVISOR DOADO À CÂMARA | 2.100,00");

        // The shelf 01/000104, printed as COMPRA when no box is ticked, is missing here although
        // it belongs to entity 1. An asset without an origin letter is only labelled as a
        // purchase; ticking C does not select it. The total is 850,00 + 420,50 = 1.270,50.
        QTest::newRow("C, entity 1") << "1" << QStringList{"CheckC"} << QStringList{mesa, cadeira} << "1.270,50";
        QTest::newRow("C, consolidated") << "0" << QStringList{"CheckC"} << QStringList{mesa, cadeira, notebook}
                                         << "5.770,50";
        // Every acquisition of June 2016 (not May's nor June 2015's),
        // the asset without an origin letter as a purchase.
        QTest::newRow("none, entity 1")
            << "1" << QStringList{}
            << QStringList{mesa,
                           cadeira,
                           micro,
                           "FAB. PRÓPRIA | 03/000301 | ARMÁRIO DE AÇO FABRICADO NA OFICINA MUNICIPAL | 600,00",
                           terreno,
                           "COMODATO | 05/000501 | VEÍCULO UTILITÁRIO RECEBIDO EM COMODATO | 38.000,00",
                           "DESAPROPRIAÇÃO | 04/000402 | IMÓVEL DESAPROPRIADO PARA A ESCOLA DO BAIRRO NOVO | 120.000,00",
                           "USUCAPIÃO | 04/000403 | ÁREA RURAL ADQUIRIDA POR USUCAPIÃO | 15.000,00",
                           "LOCAÇÃO | 02/000202 | COPIADORA LOCADA | 250,00",
                           "EMPRÉSTIMO | 02/000203 | PROJETOR MULTIMÍDIA EMPRESTADO | 1.800,00",
                           "DESMEMBRAMENTO | 04/000404 | LOTE DESMEMBRADO DA ÁREA INDUSTRIAL | 9.000,00",
                           "OUTRAS INCORPORAÇÕES | 01/000103 | BEBEDOURO INCORPORADO PELO INVENTÁRIO | 700,00",
                           "COMPRA | 01/000104 | ESTANTE DE AÇO | 380,00 | 000122"}
            << "235.200,50";
        // The chamber's donation is written in lower case.
        QTest::newRow("D and P, consolidated")
            << "0" << QStringList{"CheckD", "CheckP"} << QStringList{micro, terreno, televisor} << "50.300,00";
        // Of the three rows of the consolidated case only the chamber's television is left, so the
        // total falls from 50.300,00 to 2.100,00.
        QTest::newRow("D and P, entity 2") << "2" << QStringList{"CheckD", "CheckP"} << QStringList{televisor}
                                           << "2.100,00";
        // When no asset matches, the annex still prints a page with its headings and a total of
        // 0,00, which the test reads from the first page.
        QTest::newRow("I and M, entity 2") << "2" << QStringList{"CheckI", "CheckM"} << QStringList{} << "0,00";
    }

    void anexoXXVI()
    {
        QFETCH(QString, cod);
        QFETCH(QStringList, marcadas);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, total);

        TFrmAnexoXXVI janela(contextoAnexo(cod, QStringLiteral("06")));
        // Every box is set, not just the wanted ones, because the window opens with CheckC ticked;
        // the case without any box would otherwise list purchases only.
        for (QCheckBox *c : janela.findChildren<QCheckBox *>())
            c->setChecked(marcadas.contains(c->objectName()));
        // The window is never shown: the click runs the print handler directly, inside the capture
        // so that the report is caught. Accepted as the result is how the test sees that the
        // window closed itself.
        const ReportDocument doc = captaRelatorio([&] { janela.btnImprimir->click(); });
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        QCOMPARE(ordenadas(linhasDoRelatorio(doc, kCelulasXXVI)), ordenadas(esperadas));
        QCOMPARE(junto(doc, QStringLiteral("LabTotal")), QStringLiteral("TOTAL:"));
        // The texts of all pages are joined, so a total printed twice, or repeated on another
        // page, fails as well as a wrong one.
        QCOMPARE(junto(doc, QStringLiteral("TotalVALOR_MOV")), total);
        for (const char *legenda : {"Forma de Arquisição", "Lotação", "Procedimento Licitatório", "Nº NE"})
            QVERIFY2(doc.pages[0].findText(QString::fromUtf8(legenda)), legenda);
    }

    // The window's boxes in tab order, only "C- Compras" ticked at every
    // opening from the hub, whatever the last one left.
    void janelaXXVI()
    {
        TFrmAnexos hub;
        hub.CodEMP = QStringLiteral("1");
        hub.MesATU = QStringLiteral("06");
        // The lookup yields a pointer, which is checked before it is called below.
        const JanelasAnexos::Impressao *imprime = JanelasAnexos::ImpressaoDe(ItensAnexo::XXVI);
        QVERIFY(imprime);
        // The second round is the real test: the first ends with CheckD ticked, and the next
        // window must still open with CheckC alone.
        for (int vez = 0; vez < 2; ++vez) {
            QStringList ordem, marcadas, textos;
            ReportDocument doc = captaRelatorio([&] {
                // The handler has to be in place before the print function runs, since that call
                // opens the window and the handler is what clicks its button.
                QuandoModal<TFrmAnexoXXVI>([&](TFrmAnexoXXVI *j) {
                    QWidget *c = j->CheckC;
                    // Follows the focus chain from CheckC for eleven steps. Any other widget
                    // between two boxes makes the cast fail, so this checks that the boxes are
                    // neighbours in tab order as well as their sequence.
                    for (int i = 0; i < 11; ++i, c = c->nextInFocusChain()) {
                        auto *caixa = qobject_cast<QCheckBox *>(c);
                        QVERIFY(caixa);
                        ordem << caixa->objectName();
                        textos << caixa->text();
                        // The state is recorded before CheckD is ticked below; otherwise the list
                        // would show the test's own change.
                        if (caixa->isChecked())
                            marcadas << caixa->objectName();
                    }
                    // The first opening leaves the donations ticked too.
                    j->CheckD->setChecked(true);
                    j->btnImprimir->click();
                });
                (*imprime)(hub);
            });
            QCOMPARE(ordem, (QStringList{"CheckC", "CheckD", "CheckF", "CheckP", "CheckO", "CheckS", "CheckU", "CheckL",
                                         "CheckE", "CheckM", "CheckI"}));
            QCOMPARE(textos.first(), QStringLiteral("C- Compras"));
            QCOMPARE(textos.last(), QStringLiteral("I - Outras Incorporações"));
            QCOMPARE(marcadas, QStringList{QStringLiteral("CheckC")});
            // CheckC gives the two purchases and CheckD the donated computer 02/000201, which
            // proves that boxes ticked in the window reach the report.
            QCOMPARE(ordenadas(allTexts(doc, QStringLiteral("REG"))),
                     (QStringList{"01/000101", "01/000102", "02/000201"}));
        }
    }

    void anexoXXVII_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("total");
        // Amounts in this annex carry a "$" in front, in the rows as well as in the total, unlike
        // those of XXVI.
        const QString cadeira = QStringLiteral("INSERVÍVEL | 01/000105 | CADEIRA FIXA ESTOFADA | $150,00");
        const QString ventilador = QStringLiteral("FURTO OU ROUBO | 01/000903 | VENTILADOR DE TETO | $89,90");
        QTest::newRow("entity 1") << "1" << "06" << QStringList{cadeira} << "$150,00";
        // The total is 150,00 + 89,90 = 239,90; the fan belongs to another entity and so is
        // missing from the row above.
        QTest::newRow("consolidated") << "0" << "06" << QStringList{cadeira, ventilador} << "$239,90";
        QTest::newRow("July") << "0" << "07"
                               << QStringList{"ALIENAÇÃO POR LEILÃO | 02/000205 | MONITOR DE VÍDEO 17 POLEGADAS | $200,00"}
                               << "$200,00";
        QTest::newRow("no write-off") << "2" << "02" << QStringList{} << "$0,00";
    }

    void anexoXXVII()
    {
        QFETCH(QString, cod);
        QFETCH(QString, mes);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, total);
        // Prints by item number without opening a window; the month comes from the context, which
        // is why the July row finds another asset.
        const ReportDocument doc = imprimeAnexo(int(ItensAnexo::XXVII), contextoAnexo(cod, mes));
        QCOMPARE(ordenadas(linhasDoRelatorio(doc, kCelulasXXVII)), ordenadas(esperadas));
        QCOMPARE(junto(doc, QStringLiteral("LabTotal")), QStringLiteral("Total:"));
        QCOMPARE(junto(doc, QStringLiteral("TotalVALOR_MOV")), total);
        QVERIFY(doc.pages[0].findText(QStringLiteral("Motivo Baixa")));
    }

    // XXVIII: the bank accounts as available balance, the investments (3114)
    // as investment, the cash left out; lines up to the month's last day
    // (30/06, and 31/05 in May); an account without lines prints its
    // balance empty, one absent from the reconciliation (no line and no
    // item up to the date) an empty reconciled balance. The reconciled
    // balance is the book balance with the items pending at the date:
    // account 1 has a cheque of 980,00 and one of 1.850,00, a credit of
    // 312,45, a debit of 45,60 and a deposit of 3.200,00 pending (-103,15);
    // account 13 (closed, no line) a cheque of 75,00; account 9204 a deposit
    // of 500,00 of 30/06.
    void anexoXXVIII_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("esperadas");
        // Pending cheques and credits add to the book balance, deposits and debits reduce it. For
        // the first account: 980,00 + 1.850,00 + 312,45 - 45,60 - 3.200,00 = -103,15, and
        // 1.209.350,00 - 103,15 = 1.209.246,85. For 00071-2: 9.999,50 - 500,00 = 9.499,50.
        const QStringList junho1 = {
            "001 | 1234-5 | 12345-6 | PREFEITURA - MOVIMENTO | 1.209.350,00 | 0,00 | 1.209.246,85",
            "104 | 0654-1 | 71234-0 | FUNDEB 60% - MAGISTÉRIO | 20.800,00 | 0,00 | 20.800,00",
            "001 | 1234-5 | 33333-3 | FUNDEB 40% - OUTRAS DESPESAS | 0,00 | 0,00 | 0,00",
            "237 | 2345-6 | 44444-4 | CONVÊNIO MERENDA ESCOLAR |  | 0,00 | 75,00",
            "999 | 0654-1 | 66666-6 | CONTA EM BANCO NÃO CADASTRADO | 1.000,00 | 0,00 | 1.000,00",
            "001 | 00000 | 77777-7 | CONTA SEM AGÊNCIA | 2.000,00 | 0,00 | 2.000,00",
            "104 | 0456 | 00071-2 | FUNDEB - CONTA MOVIMENTO | 9.999,50 | 0,00 | 9.499,50",
            "237 | 00000 | 9206 | CONTA SEM MOVIMENTO |  | 0,00",
            "001 | 1234-5 | 55555-1 | PREFEITURA - APLICAÇÃO CDB | 0,00 | 20.000,00 | 20.000,00"};
        // Account 55555-5 is called "APLICAÇÃO" but prints as available balance: the column does
        // not follow the account's name.
        const QStringList junho2 = {
            "001 | 1234-5 | 23456-7 | CÂMARA MUNICIPAL - MOVIMENTO | 44.750,00 | 0,00 | 44.750,00",
            "001 | 1234-5 | 55555-5 | CÂMARA MUNICIPAL - APLICAÇÃO | 5.000,00 | 0,00 | 5.000,00",
            "001 | 1234-5 | 34567-8 | CÂMARA - APLICAÇÃO | 0,00 | 3.000,00 | 3.000,00"};
        // This account has the same bank, agency and number as one of entity 2; the consolidated
        // annex must list both, not merge them.
        const QStringList junho3 = {"001 | 1234-5 | 34567-8 | SAAE - MOVIMENTO |  | 0,00"};
        QTest::newRow("June, entity 1") << "1" << "06" << junho1;
        QTest::newRow("June, entity 2") << "2" << "06" << junho2;
        QTest::newRow("June, consolidated") << "0" << "06" << (junho1 + junho2 + junho3);
        // A month earlier, 00071-2 has neither its lines nor the deposit of 30/06, so its
        // available and reconciled balances are both empty. The investment 55555-1 has no balance
        // yet either, only the 0,00 of the available column.
        QTest::newRow("May, entity 1")
            << "1" << "05"
            << QStringList{"001 | 1234-5 | 12345-6 | PREFEITURA - MOVIMENTO | 1.205.150,00 | 0,00 | 1.205.046,85",
                           "104 | 0654-1 | 71234-0 | FUNDEB 60% - MAGISTÉRIO | 20.800,00 | 0,00 | 20.800,00",
                           "001 | 1234-5 | 33333-3 | FUNDEB 40% - OUTRAS DESPESAS | 0,00 | 0,00 | 0,00",
                           "237 | 2345-6 | 44444-4 | CONVÊNIO MERENDA ESCOLAR |  | 0,00 | 75,00",
                           "999 | 0654-1 | 66666-6 | CONTA EM BANCO NÃO CADASTRADO | 1.000,00 | 0,00 | 1.000,00",
                           "001 | 00000 | 77777-7 | CONTA SEM AGÊNCIA | 2.000,00 | 0,00 | 2.000,00",
                           "104 | 0456 | 00071-2 | FUNDEB - CONTA MOVIMENTO |  | 0,00",
                           "237 | 00000 | 9206 | CONTA SEM MOVIMENTO |  | 0,00",
                           "001 | 1234-5 | 55555-1 | PREFEITURA - APLICAÇÃO CDB | 0,00"};
    }

    void anexoXXVIII()
    {
        QFETCH(QString, cod);
        QFETCH(QString, mes);
        QFETCH(QStringList, esperadas);
        const ReportDocument doc = imprimeAnexo(int(ItensAnexo::XXVIII), contextoAnexo(cod, mes));
        QCOMPARE(ordenadas(linhasDoRelatorio(doc, kCelulasXXVIII)), ordenadas(esperadas));
        const ReportPage &p = doc.pages[0];
        // "Saldo Final R$" over "Em Conta Corrente" over the two balances.
        const ReportPageItem *saldo = p.findText(QStringLiteral("Saldo Final R$"));
        const ReportPageItem *corrente = p.findText(QStringLiteral("Em Conta Corrente"));
        const ReportPageItem *disponivel = p.findText(QStringLiteral("Disponível"));
        const ReportPageItem *aplicacao = p.findText(QStringLiteral("Aplicação Financeira"));
        // findText gives a pointer that may be null, so all four are checked before their
        // rectangles are read.
        QVERIFY(saldo && corrente && disponivel && aplicacao);
        // Vertical positions grow down the page, so "above" means that one bottom is not past the
        // next top; 0.01 absorbs rounding.
        QVERIFY(saldo->rect.bottom() <= corrente->rect.top() + 0.01);
        QVERIFY(corrente->rect.bottom() <= disponivel->rect.top() + 0.01);
        QCOMPARE(disponivel->rect.top(), aplicacao->rect.top());
        // Footer: date and time only.
        QCOMPARE(textsNamed(p, QStringLiteral("SysDataHora")).size(), 1);
        QVERIFY(textsNamed(p, QStringLiteral("SysPagina")).isEmpty());
    }

    // The statement: the three sums up to the month's last day in figures
    // and in words; each is zero without lines (a chamber without cash still
    // totals its bank balance).
    void termo_data()
    {
        // In each row the third value is the sum of the first two, and the consolidated bank
        // balance is the sum over the entities: in May 1.228.950,00 + 49.900,00 = 1.278.850,00.
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("valores"); // cash, bank, total
        const QString zero = QStringLiteral("R$0,00 (zero reais)");
        const QString caixaMaio = QStringLiteral("R$1.800,00 (mil e oitocentos reais)");
        QTest::newRow("May, consolidated")
            << "0" << "05"
            << QStringList{caixaMaio,
                           "R$1.278.850,00 (um milhão duzentos e setenta e oito mil oitocentos e cinquenta reais)",
                           "R$1.280.650,00 (um milhão duzentos e oitenta mil seiscentos e cinquenta reais)"};
        QTest::newRow("May, entity 1")
            << "1" << "05"
            << QStringList{caixaMaio,
                           "R$1.228.950,00 (um milhão duzentos e vinte e oito mil novecentos e cinquenta reais)",
                           "R$1.230.750,00 (um milhão duzentos e trinta mil setecentos e cinquenta reais)"};
        QTest::newRow("May, bank only") << "2" << "05"
                                        << QStringList{zero, "R$49.900,00 (quarenta e nove mil e novecentos reais)",
                                                       "R$49.900,00 (quarenta e nove mil e novecentos reais)"};
        QTest::newRow("no lines at all") << "3" << "06" << QStringList{zero, zero, zero};
        // The bank sum includes investments and uses book balances, not reconciled ones. It equals
        // the two balance columns of Annex XXVIII for June: 1.263.149,50 for entity 1 plus
        // 52.750,00 for entity 2 give 1.315.899,50. A change to the expected rows there has to be
        // carried over to here.
        QTest::newRow("June, consolidated")
            << "0" << "06"
            << QStringList{"R$1.700,00 (mil e setecentos reais)",
                           "R$1.315.899,50 (um milhão trezentos e quinze mil oitocentos e noventa e nove reais e "
                           "cinquenta centavos)",
                           "R$1.317.599,50 (um milhão trezentos e dezessete mil quinhentos e noventa e nove reais e "
                           "cinquenta centavos)"};
    }

    void termo()
    {
        QFETCH(QString, cod);
        QFETCH(QString, mes);
        QFETCH(QStringList, valores);
        const ReportDocument doc = imprimeAnexo(int(ItensAnexo::Termo), contextoAnexo(cod, mes, true));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.orientation, QPageLayout::Portrait);
        QCOMPARE(doc.paper, QPageSize::A4);
        const ReportPage &p = doc.pages[0];
        // The paragraph may be printed as several elements; joining them and collapsing the blanks
        // makes the checks independent of where lines break.
        const QString texto = textsNamed(p, QStringLiteral("ppMemo1")).join(QLatin1Char(' ')).simplified();
        QVERIFY2(texto.startsWith(QStringLiteral("Nesta data, em comprimento as exigências contidas na Resolução 07")),
                 qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("que o presente sobscreve designado para fim que especifica, procedeu a "
                                               "verificacao do saldo de Caixa")),
                 qPrintable(texto));
        // Each value is matched together with the words around it, so cash, bank and total
        // exchanged with each other would fail.
        QVERIFY2(texto.contains(QStringLiteral("tendo encontrado em moeda corrente a importância de ") + valores[0] +
                                QStringLiteral(", da mesma,")),
                 qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("um saldo bancário na importância de ") + valores[1] +
                                QStringLiteral(", totalizando")),
                 qPrintable(texto));
        QVERIFY2(texto.endsWith(QStringLiteral("disponível no valor de ") + valores[2] + QLatin1Char('.')),
                 qPrintable(texto));
        // A "<" left over would mean an unclosed tag, because SubstituiMarcas keeps those as text.
        QVERIFY(!texto.contains(QLatin1Char('<')));

        // Header without "ANEXO"; no footer.
        QVERIFY(textsNamed(p, QStringLiteral("LabAnexo")).isEmpty());
        QCOMPARE(textsNamed(p, QStringLiteral("LabTitulo")), QStringList{QStringLiteral("Termo de Verificação de Saldo")});
        QCOMPARE(textsNamed(p, QStringLiteral("MesAno")), QStringList{QStringLiteral("Mês/Ano: %1/2016").arg(mes)});
        for (const ReportPageItem &i : p.items)
            QVERIFY2(i.band != QLatin1String("PageFooter"), qPrintable(i.name));

        // Summary: the attestation, the city and the date, the closing line,
        // the signatures, in that order down the page.
        const QStringList atestado = textsNamed(p, QStringLiteral("ppMemo2"));
        QVERIFY(!atestado.isEmpty());
        QCOMPARE(atestado.join(QLatin1Char(' ')).simplified(),
                 QStringLiteral("O Valor constante em Caixa foi contado por mim Tesoureiro, conferido pelo servidor "
                                "responsável pela apuração dos saldos e visado pelo Chefe deste poder."));
        const QString data = textsNamed(p, QStringLiteral("SysDataExtenso")).join(QString());
        // The city is compared exactly, but day, month and year only by their form, so the test
        // does not depend on a particular date. The class includes "ç" for "março".
        QVERIFY2(QRegularExpression(QStringLiteral("^SÃO JOSÉ DO VORLANDA, \\d\\d de [a-zç]+ de \\d{4}\\.$"))
                     .match(data)
                     .hasMatch(),
                 qPrintable(data));
        const ReportPageItem *fecho = p.findText(QStringLiteral("Por ser verdade, firmamos o presente."));
        QVERIFY(fecho && fecho->align & Qt::AlignHCenter);
        // Takes the attestation's last line and the date's first; both are known to exist because
        // the checks above would have failed on empty text.
        const double yAtestado = p.itemsNamed(QStringLiteral("ppMemo2")).back()->rect.bottom();
        const double yData = p.itemsNamed(QStringLiteral("SysDataExtenso")).front()->rect.top();
        const auto linhas = p.itemsNamed(QStringLiteral("LinhaESQUERDA"));
        QVERIFY(!linhas.empty());
        const double yNome = linhas.front()->rect.top();
        QVERIFY(yAtestado <= yData && yData < fecho->rect.top() && fecho->rect.bottom() < yNome);
    }

    // Through the PDF: one A4 portrait page with the figures and words.
    void termoEmPdf()
    {
        const QString pdf = m_amb.dir.root() + QStringLiteral("termo.pdf");
        QVERIFY(imprimeAnexoEmPdf(ItensAnexo::Termo, contextoAnexo(QStringLiteral("0"), QStringLiteral("05")), pdf));
        // Creating the PDF is already verified at this point; only the checks that read it back
        // are skipped without the tool.
        if (!hasPdfToText())
            QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
        const QString text = pdfToText(pdf).simplified();
        for (const QString &s : {QStringLiteral("Termo de Verificação de Saldo"), QStringLiteral("Mês/Ano: 05/2016"),
                                 QStringLiteral("R$1.280.650,00 (um milhão"),
                                 QStringLiteral("Por ser verdade, firmamos o presente.")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        // Also false when pdfinfo cannot be started, so the test fails here instead of comparing
        // empty output.
        QVERIFY(info.waitForFinished(kLimiteDeEspera));
        const QString dados = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(dados.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(dados));
        // A4 is about 595.28 x 841.89 points; the pattern leaves the decimals and the last digit
        // of the height open.
        QVERIFY2(dados.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\S* x 84\\d\\S* pts \\(A4\\)"))),
                 qPrintable(dados));
        // Every word inside the margins (6.35 mm, 18 pt), the justified
        // paragraphs with their indents too.
        const std::vector<PalavraPdf> palavras = palavrasDoPdf(pdf);
        // Without a minimum number of words the loop below would pass on an empty page.
        QVERIFY(palavras.size() > 100);
        // Half a point of tolerance on each side: on a page 595.28 points wide, a word must lie
        // between 17.5 and 577.78.
        for (const PalavraPdf &w : palavras)
            QVERIFY2(w.caixa.left() >= 18 - 0.5 && w.caixa.right() <= w.tamanhoPagina.width() - 18 + 0.5,
                     qPrintable(w.texto + QStringLiteral(" em ") + QDebug::toString(w.caixa)));
    }
};

// Creates the application object that the windows above need. The include after it is required
// because a class with Q_OBJECT is declared in a source file instead of a header.
QTEST_MAIN(TstAnexosPatrimonio)
#include "tst_anexospatrimonio.moc"
