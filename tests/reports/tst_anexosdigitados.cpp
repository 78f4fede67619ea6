// Annex I and the annexes printed from the annex tables (XXIII to XLII) on a
// copy of the demonstration database, whose responsible persons and annex
// rows of March and April 2016 (db/relatorios/demo.sql) the expected lines
// are typed from; the layout read from the page model and once from a PDF.
#include "app/BaseDados.h"
#include "platform/Report.h"
#include "reports/Anexo.h"
#include "reports/ui/JanelasAnexos.h"
#include "ImpressaoAnexo.h"
#include "LinhaTeste.h"
#include "TestDb.h"
#include "TextoRelatorio.h"

#include <QtTest>

namespace {

// The cells read as one line per row (per block), by element name.
const QMap<int, QStringList> &celulas()
{
    // Built on the first call and kept for the whole run. The names stand in the order in which
    // their cells appear, joined by " | ", in the expected lines of linhas_data, so a name added,
    // dropped or moved here changes every expected line of that annex. An annex without an entry
    // gives linhas() an empty list of names.
    static const QMap<int, QStringList> c = {
        {ItensAnexo::I, {"NOME", "CARGO", "CPF", "PERIODO"}},
        {ItensAnexo::XXIII, {"PROCESSO", "EXCECUTADO", "VALOR", "SITUACAO"}},
        {ItensAnexo::XXIV, {"LEI", "DATA", "SEGMENTO", "VIGENCIA", "VALOR", "TIPOBENEFICIO", "FINALIDADE"}},
        {ItensAnexo::XXV, {"LEI", "DATA", "EMPRESA", "VIGENCIA"}},
        {ItensAnexo::XXIX, {"DATA", "PROCESSO", "MOTIVO", "RESPONSAVEL"}},
        {ItensAnexo::XXX,
         {"PROCESSO", "PERIODO", "MOTIVO", "RESPONSAVEL", "CPF", "ENDRESP", "CONCLUSAO", "VALOR", "PROCESSO_QZV"}},
        {ItensAnexo::XXXII, {"VL_PROV", "VL_OUTR", "VL_DADM", "VL_DAPL"}},
        {ItensAnexo::XXXIII, {"VL_PREF", "VL_CAMA", "VL_ADMI", "VL_INAT"}},
        {ItensAnexo::XXXIV,
         {"AL_PATRONAL", "FU_PATRONAL", "AL_SERVIDOR", "FU_SERVIDOR", "AL_INATIVOS", "FU_INATIVOS", "AL_PENSIONI",
          "FU_PENSIONI"}},
        {ItensAnexo::XLI, {"DESCRICAO", "VALOR"}},
        {ItensAnexo::XLII, {"N_ITEM", "DOCUMENTO", "MOTIVO"}},
    };
    return c;
}

// The persons of annex I.
const QString kPrefeito = QStringLiteral("ANTÔNIO CARLOS DE ALMEIDA | PREFEITO MUNICIPAL | 314.159.265-90 | Mandato 2013/2016");
// Also stands in the groups of entity 2 below, so a change of this person's data shows in the
// lines of both entities.
const QString kContadora = QStringLiteral("MARIA APARECIDA FONSECA | CONTADOR | 271.828.182-05 | Mandato 2013/2016");
const QString kPresidente =
    QStringLiteral("JOÃO BATISTA FERREIRA | PRESIDENTE DA CÂMARA | 173.205.080-52 | Mandato 2015/2016");
const QString kDiretor = QStringLiteral("SÉRGIO NUNES DE OLIVEIRA | DIRETOR FINANCEIRO | 223.606.797-67 | Mandato 2015/2016");
const QString kSecretaria = QStringLiteral(
    "CLÁUDIA REGINA MOTTA DE ALBUQUERQUE | SECRETÁRIA DE FINANÇAS DA CÂMARA | 052.478.916-94 | Mandato 2015/2016");

// Two text items that cover a common area (more than a hair).
bool sobrepoe(const ReportPageItem &a, const ReportPageItem &b)
{
    // intersected() gives an empty rectangle for boxes that don't meet, so both sizes are 0 and
    // the answer is false. Both sizes must pass the limit: boxes that share an edge, or a box that
    // ends at 10.03 above one that starts at 10.00 (height 0.03), don't count as covering.
    const QRectF r = a.rect.intersected(b.rect);
    return r.width() > 0.05 && r.height() > 0.05;
}

} // namespace

// Prints annexes through imprimeAnexo and checks the page model in three ways: the cell texts row
// by row (linhas), the place and wording of captions and headings (leiaute), and the absence of
// overlaps where texts wrap (semSobreposicao); pdfDoAnexoXLII repeats a part through a real PDF.
// The tests share the environment m_amb, opened once for all of them, and each prints its own
// documents, so none needs another to have run before. Qt Test feeds linhas and semSobreposicao
// with the rows of the function of the same name ending in _data.
class TstAnexosDigitados : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;

private Q_SLOTS:
    // Qt Test calls this once before the first test, not once per row, so all rows read the same
    // database copy. A test that changed its data would be felt by the ones after it.
    void initTestCase() { m_amb.abre(); }
    void cleanupTestCase() { m_amb.fecha(); }

    // Each annex's lines for the entity (or consolidated) and month, in
    // groups printed one after the other (annex I by entity), each group in
    // any order (the annexes set no order).
    void linhas_data()
    {
        // The names and types of these columns must match the QFETCH lines of linhas(), and each
        // row must give its values in this order. The item is an int because it is also the key
        // into celulas().
        QTest::addColumn<int>("item");
        // "0" asks for the consolidated view, any other value used here for that one entity.
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mes");
        // The order of the groups is checked, the order inside a group is not; lines whose order
        // matters therefore belong in separate groups.
        QTest::addColumn<QList<QStringList>>("grupos");

        // Annex I: the prefecture with its authority and accountant only; the
        // chamber's authority and authoriser are one identical line; the
        // accountant prints under both entities.
        QTest::newRow("I, entity 1") << int(ItensAnexo::I) << "1" << "03"
                                     << QList<QStringList>{{kPrefeito, kContadora}};
        // Four lines for this entity, as the authority and the authoriser, being the same text,
        // are expected once.
        QTest::newRow("I, entity 2") << int(ItensAnexo::I) << "2" << "03"
                                     << QList<QStringList>{{kPresidente, kContadora, kDiretor, kSecretaria}};
        QTest::newRow("I, consolidated, by entity")
            << int(ItensAnexo::I) << "0" << "07"
            << QList<QStringList>{{kPrefeito, kContadora}, {kPresidente, kContadora, kDiretor, kSecretaria}};
        // One empty group: nothing is taken from the lines read, the count stays 0, and the size
        // check at the end of linhas() then demands that no line was printed.
        QTest::newRow("I, entity without persons") << int(ItensAnexo::I) << "3" << "03" << QList<QStringList>{{}};

        // The debtor's name is too long for one line of its column, but it is expected here as one
        // cell with single spaces: the wrapped pieces have to come back joined.
        const QString executado1 = QStringLiteral(
            "0001234-56.2016 | COMERCIAL DE MATERIAIS DE CONSTRUÇÃO VALE DO RIO VORLANDA LTDA - ME, SUCESSORA DE "
            "MADEIREIRA SÃO JOSÉ E FILHOS LTDA E DE DEPÓSITO BOA VISTA LTDA | 12.345,67 | JUDICIAL");
        const QString executado2 = QStringLiteral("0001240-11.2016 | JOSÉ PEREIRA DA SILVA | 850,00 | EXTRAJUDICIAL");
        const QString executado3 = QStringLiteral("0002001-33.2016 | AUTO POSTO VORLANDA LTDA | 3.200,50 | JUDICIAL");
        QTest::newRow("XXIII, entity 1") << int(ItensAnexo::XXIII) << "1" << "03"
                                         << QList<QStringList>{{executado1, executado2}};
        // The third debtor is expected here and not for entity 1, so this pair of rows shows both
        // the filter by entity and its absence in the consolidated view.
        QTest::newRow("XXIII, consolidated") << int(ItensAnexo::XXIII) << "0" << "03"
                                             << QList<QStringList>{{executado1, executado2, executado3}};
        // The same view as the row above with another month: the three debtors of March must not
        // appear in April.
        QTest::newRow("XXIII, April") << int(ItensAnexo::XXIII) << "0" << "04" << QList<QStringList>{{}};

        // XXIV, XXV and XXIX by the month of DATA: the prefecture's April row
        // is not in March.
        QTest::newRow("XXIV, entity 1, March")
            << int(ItensAnexo::XXIV) << "1" << "03"
            << QList<QStringList>{{"LEI 1.402/2016 | 10/03/2016 | INDÚSTRIA | 31/12/2017 | 45.000,00 | ISENÇÃO DE IPTU | "
                                   "INSTALAÇÃO DE INDÚSTRIAS NO DISTRITO INDUSTRIAL"}};
        QTest::newRow("XXIV, entity 1, April")
            << int(ItensAnexo::XXIV) << "1" << "04"
            << QList<QStringList>{{"LEI 1.410/2016 | 05/04/2016 | CONSTRUÇÃO CIVIL | 30/06/2018 | 8.000,00 | REDUÇÃO DE "
                                   "ISS | HABITAÇÃO DE INTERESSE SOCIAL"}};
        QTest::newRow("XXIV, entity 2, March")
            << int(ItensAnexo::XXIV) << "2" << "03"
            << QList<QStringList>{{"LEI 1.403/2016 | 22/03/2016 | COMÉRCIO | 31/12/2016 | 1.500,00 | REMISSÃO DE TAXAS | "
                                   "REVITALIZAÇÃO DO CENTRO"}};
        // Law, date and term are the same as in the March lines of XXIV for entities 1 and 2; XXV
        // puts the company between date and term, as its list in celulas() does.
        const QString beneficiario1 =
            QStringLiteral("LEI 1.402/2016 | 10/03/2016 | METALÚRGICA VORLANDA INDÚSTRIA E COMÉRCIO LTDA | 31/12/2017");
        const QString beneficiario2 = QStringLiteral("LEI 1.403/2016 | 22/03/2016 | MERCADO CENTRAL LTDA | 31/12/2016");
        QTest::newRow("XXV, consolidated, March") << int(ItensAnexo::XXV) << "0" << "03"
                                                  << QList<QStringList>{{beneficiario1, beneficiario2}};
        QTest::newRow("XXV, consolidated, April")
            << int(ItensAnexo::XXV) << "0" << "04"
            << QList<QStringList>{{"LEI 1.410/2016 | 05/04/2016 | CERÂMICA SÃO JOSÉ LTDA | 30/06/2018"}};
        // Both the reason and the responsible person's name wrap in print; semSobreposicao uses
        // this same row to check that each takes at least two lines.
        const QString processo1 = QStringLiteral(
            "15/03/2016 | TCE-001/2016 | OMISSÃO NO DEVER DE PRESTAR CONTAS DOS RECURSOS DO CONVÊNIO 12/2014 FIRMADO "
            "COM A ASSOCIAÇÃO DE MORADORES DO BAIRRO NOVO PARA A REFORMA DA SEDE COMUNITÁRIA E A COMPRA DE "
            "EQUIPAMENTOS | FRANCISCO DAS CHAGAS NASCIMENTO DE ALBUQUERQUE");
        QTest::newRow("XXIX, entity 1, March") << int(ItensAnexo::XXIX) << "1" << "03"
                                               << QList<QStringList>{{processo1}};
        QTest::newRow("XXIX, consolidated, March")
            << int(ItensAnexo::XXIX) << "0" << "03"
            << QList<QStringList>{
                   {processo1, "28/03/2016 | TCE-001/2016-CM | DESVIO DE BENS DO ALMOXARIFADO | RAIMUNDO NONATO COSTA"}};
        QTest::newRow("XXIX, entity 1, April")
            << int(ItensAnexo::XXIX) << "1" << "04"
            << QList<QStringList>{
                   {"12/04/2016 | TCE-002/2016 | DANO AO ERÁRIO NA EXECUÇÃO DO CONTRATO 45/2015 | PEDRO HENRIQUE SOUZA"}};

        // Nine cells in the order of XXX's list in celulas(); the conclusion is the one that
        // wraps.
        const QString tomada1 = QStringLiteral(
            "TCE-009/2015 | JANEIRO A DEZEMBRO DE 2014 | OMISSÃO NO DEVER DE PRESTAR CONTAS DO CONVÊNIO 08/2013 | "
            "ANTÔNIO JOSÉ DE MORAES | 529.982.247-25 | RUA DOS PIONEIROS, 1200 - BAIRRO NOVO | CONCLUÍDA COM A "
            "IMPUTAÇÃO DE DÉBITO AO RESPONSÁVEL PELO VALOR INTEGRAL DOS RECURSOS REPASSADOS, ACRESCIDO DE CORREÇÃO "
            "MONETÁRIA E JUROS, E ENCAMINHAMENTO DOS AUTOS AO TRIBUNAL DE CONTAS PARA JULGAMENTO | 18.750,00 | "
            "01234/2016");
        // The amount of a case without damage is expected as 0,00, not as an empty cell.
        const QString tomada2 = QStringLiteral(
            "TCE-003/2015-CM | MARÇO A JUNHO DE 2015 | EXTRAVIO DE BENS PATRIMONIAIS | LUIZ CARLOS BATISTA | "
            "111.444.777-35 | RUA MATO GROSSO, 88 - CENTRO | CONCLUÍDA SEM DANO AO ERÁRIO | 0,00 | 01302/2016");
        QTest::newRow("XXX, entity 1") << int(ItensAnexo::XXX) << "1" << "03" << QList<QStringList>{{tomada1}};
        QTest::newRow("XXX, consolidated") << int(ItensAnexo::XXX) << "0" << "03"
                                           << QList<QStringList>{{tomada1, tomada2}};

        // Unlike a sum, the consolidated view keeps the blocks apart: 185.400,00 and 0,00 are the
        // first cells of two lines and are not added up. Zero amounts print as 0,00.
        QTest::newRow("XXXII, consolidated")
            << int(ItensAnexo::XXXII) << "0" << "03"
            << QList<QStringList>{{"185.400,00 | 12.350,75 | 8.200,00 | 1.500,25", "0,00 | 0,00 | 1.200,00 | 0,00"}};
        QTest::newRow("XXXIII, entity 1") << int(ItensAnexo::XXXIII) << "1" << "03"
                                          << QList<QStringList>{{"1.250.000,00 | 98.000,00 | 45.300,50 | 12.000,00"}};
        // Rates and legal bases alternate, four pairs in the order of the AL_ and FU_ names in
        // celulas().
        QTest::newRow("XXXIV, entity 1")
            << int(ItensAnexo::XXXIV) << "1" << "03"
            << QList<QStringList>{
                   {"22,50 | LEI MUNICIPAL N.º 1.350, DE 12 DE MAIO DE 2014, ART. 42, INCISO I, COM A REDAÇÃO DADA PELA "
                    "LEI MUNICIPAL N.º 1.388, DE 20 DE NOVEMBRO DE 2015, QUE INSTITUIU O PLANO DE AMORTIZAÇÃO DO DÉFICIT "
                    "ATUARIAL DO REGIME PRÓPRIO | 11,00 | LEI MUNICIPAL N.º 1.350/2014, ART. 42, II | 11,00 | LEI "
                    "MUNICIPAL N.º 1.350/2014, ART. 43 | 11,00 | LEI MUNICIPAL N.º 1.350/2014, ART. 43"}};
        // XXXIV has eight cells but this line shows seven. The empty basis after the first 0,00
        // leaves its place between two separators, while the empty one at the very end leaves no
        // trailing separator. Rates left at zero still print as 0,00.
        QTest::newRow("XXXIV, entity 2, bases left empty")
            << int(ItensAnexo::XXXIV) << "2" << "03"
            << QList<QStringList>{{"20,00 | LEI MUNICIPAL N.º 1.350/2014, ART. 42, I | 11,00 | LEI MUNICIPAL N.º "
                                   "1.350/2014, ART. 42, II | 0,00 |  | 0,00"}};
        QTest::newRow("XLI, consolidated")
            << int(ItensAnexo::XLI) << "0" << "03"
            << QList<QStringList>{
                   {"TAXA DE ADMINISTRAÇÃO DO RPPS | 4.350,00", "CONSULTORIA ATUARIAL | 2.800,00", "CUSTÓDIA DE TÍTULOS | 150,00"}};
        // The reason of item 000012 is printed on several lines and expected here as one cell. The
        // item number is expected with zeros in front, to six digits.
        QTest::newRow("XLII, entity 1")
            << int(ItensAnexo::XLII) << "1" << "03"
            << QList<QStringList>{{"000012 | RELAÇÃO DE BENS IMÓVEIS | O CADASTRO DE BENS IMÓVEIS ESTÁ EM REVISÃO PELA "
                                   "COMISSÃO DE INVENTÁRIO. A RELAÇÃO SERÁ ENVIADA COM AS CONTAS DE ABRIL. PORTARIA N.º "
                                   "45/2016.",
                                   "000027 | EXTRATOS DAS CONTAS DE APLICAÇÃO | O BANCO NÃO FORNECEU OS EXTRATOS DO MÊS."}};
        // Item 000005 appears for entity 2; pdfDoAnexoXLII relies on this when it checks that the
        // number is missing from the print of entity 1.
        QTest::newRow("XLII, entity 2")
            << int(ItensAnexo::XLII) << "2" << "03"
            << QList<QStringList>{{"000005 | ATAS DAS SESSÕES | AGUARDANDO A APROVAÇÃO PELO PLENÁRIO."}};
    }

    void linhas()
    {
        QFETCH(int, item);
        QFETCH(QString, cod);
        QFETCH(QString, mes);
        QFETCH(QList<QStringList>, grupos);
        const ReportDocument doc = imprimeAnexo(item, contextoAnexo(cod, mes));
        // One string per printed row or block, its cells in the order of the names given.
        const QStringList lidas = linhasDoRelatorio(doc, celulas().value(item));
        // Start of the current group within the lines read; after the loop, the number of lines
        // expected in all.
        qsizetype inicio = 0;
        for (const QStringList &g : grupos) {
            QCOMPARE(ordenadas(lidas.mid(inicio, g.size())), ordenadas(g));
            inicio += g.size();
        }
        // Catches lines printed beyond the last group, which the loop never looks at.
        QCOMPARE(lidas.size(), inicio);
        // Checked for the empty annexes too, so even an annex without rows must print a first page
        // with its month.
        QCOMPARE(textsNamed(doc.pages[0], QStringLiteral("MesAno")), QStringList{QStringLiteral("Mês/Ano: %1/2016").arg(mes)});
    }

    // Captions and headings as the court's forms have them: block captions
    // left of their values (two-line ones on two lines), headings over the
    // columns; law and date side by side under one caption; XLI's second
    // title line.
    void leiaute()
    {
        const ContextoAnexo marco1 = contextoAnexo(QStringLiteral("1"), QStringLiteral("03"));

        const ReportDocument xxxii = imprimeAnexo(int(ItensAnexo::XXXII), marco1);
        // A reference into the document, as are the item pointers taken from it below; the
        // document has to stay alive as long as they are used.
        const ReportPage &p32 = xxxii.pages[0];
        // A wrapped caption gives one text item per line, all with the same name; that is why the
        // check further down takes back() to get the bottom of the second line.
        QCOMPARE(textsNamed(p32, QStringLiteral("Leg_VL_DADM")),
                 (QStringList{"DESPESAS ADMINISTRATIVAS (art.17, § 3º, Portaria n.º 4.992/99 MAPS e",
                              "Acórdão n.º 21/2005 - QZV/QX);"}));
        QCOMPARE(textsNamed(p32, QStringLiteral("TituloBloco1")) + textsNamed(p32, QStringLiteral("TituloBloco2")),
                 (QStringList{"REMUNERAÇÃO", "VALOR R$"}));
        const ReportPageItem *legenda = p32.itemsNamed(QStringLiteral("Leg_VL_PROV")).front();
        const ReportPageItem *valor = p32.itemsNamed(QStringLiteral("VL_PROV")).front();
        // The boxes may touch; 0.01 allows for rounding of the coordinates.
        QVERIFY(legenda->rect.right() <= valor->rect.left() + 0.01);
        QCOMPARE(legenda->rect.top(), valor->rect.top());
        // align is a set of flags, so the bit is tested and a vertical alignment stored along with
        // it doesn't matter.
        QVERIFY(valor->align & Qt::AlignRight);
        // The two-line caption pushes the next line down.
        QVERIFY(p32.itemsNamed(QStringLiteral("Leg_VL_DAPL")).front()->rect.top() >=
                p32.itemsNamed(QStringLiteral("Leg_VL_DADM")).back()->rect.bottom() - 0.01);

        const ReportDocument xxxiv = imprimeAnexo(int(ItensAnexo::XXXIV), marco1);
        // The two spaces between the words are part of the expected caption; the comparison is
        // exact.
        QCOMPARE(textsNamed(xxxiv.pages[0], QStringLiteral("Leg_AL_PATRONAL")), QStringList{"Contribuição  Patronal"});
        QCOMPARE(textsNamed(xxxiv.pages[0], QStringLiteral("TituloBloco3")), QStringList{"FUNDAMENTO LEGAL"});

        const ReportDocument xxv = imprimeAnexo(int(ItensAnexo::XXV), marco1);
        const ReportPage &p25 = xxv.pages[0];
        // findText() returns a null pointer when the text isn't on the page; the check on the next
        // line ends the test before the pointer is used for the centring.
        const ReportPageItem *leiData = p25.findText(QStringLiteral("N.º Lei/Data"));
        QVERIFY(leiData);
        const ReportPageItem *lei = p25.itemsNamed(QStringLiteral("LEI")).front();
        const ReportPageItem *data = p25.itemsNamed(QStringLiteral("DATA")).front();
        QCOMPARE(lei->rect.top(), data->rect.top());
        QVERIFY(lei->rect.right() <= data->rect.left() + 0.01);
        // The caption centred over both, no caption box of their own.
        QVERIFY(qAbs(leiData->rect.center().x() - (lei->rect.left() + data->rect.right()) / 2) < 1);
        QVERIFY(p25.itemsNamed(QStringLiteral("Cap_LEI")).empty() && p25.itemsNamed(QStringLiteral("Cap_DATA")).empty());
        QVERIFY(p25.findText(QStringLiteral("Empresa Cadastrada")));

        const ReportDocument xli = imprimeAnexo(int(ItensAnexo::XLI), marco1);
        QCOMPARE(textsNamed(xli.pages[0], QStringLiteral("LabSubtitulo1")),
                 QStringList{"(nos termos do art. 17, caput e parágrafos, da Portaria n.º 4.992/99"});
        QCOMPARE(textsNamed(xli.pages[0], QStringLiteral("LabTitulo")),
                 QStringList{"Demonstrativo das Despesas com Manutenção do RPPS no Exercício"});
    }

    // A growing text (wrapped name, reason or legal basis, the several lines
    // of XLII's reason) takes more than one line and pushes what follows
    // down: no text of any page covers another, and in the block annexes each
    // caption stays level with its value.
    void semSobreposicao_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("cresce");
        // A minimum, not an exact count, so a change of font widths that adds a line doesn't fail
        // the test.
        QTest::addColumn<int>("linhas"); // of the growing text

        // Each minimum is higher than the number of rows the annex prints for that entity, so it
        // can't be reached unless some text wraps. Here four persons must give at least 5 texts;
        // XXIII has three debtors and needs 4, XLII two items and needs 4, and the others one row
        // and need 2.
        QTest::newRow("I, filiation") << int(ItensAnexo::I) << "2" << "FILIACAO" << 5;
        QTest::newRow("XXIII, debtor") << int(ItensAnexo::XXIII) << "0" << "EXCECUTADO" << 4;
        QTest::newRow("XXIX, reason") << int(ItensAnexo::XXIX) << "1" << "MOTIVO" << 2;
        QTest::newRow("XXIX, responsible") << int(ItensAnexo::XXIX) << "1" << "RESPONSAVEL" << 2;
        QTest::newRow("XXX, conclusion") << int(ItensAnexo::XXX) << "1" << "CONCLUSAO" << 2;
        QTest::newRow("XXXIV, legal basis") << int(ItensAnexo::XXXIV) << "1" << "FU_PATRONAL" << 2;
        QTest::newRow("XLII, reason") << int(ItensAnexo::XLII) << "1" << "MOTIVO" << 4;
    }

    void semSobreposicao()
    {
        QFETCH(int, item);
        QFETCH(QString, cod);
        QFETCH(QString, cresce);
        QFETCH(int, linhas);
        const ReportDocument doc = imprimeAnexo(item, contextoAnexo(cod, QStringLiteral("03"), true));
        // Proves first that the text really grew; without this, the overlap check below could pass
        // on a print where nothing wrapped. On failure the message lists the pieces found.
        QVERIFY2(allTexts(doc, cresce).size() >= linhas, qPrintable(allTexts(doc, cresce).join(QLatin1Char('/'))));
        for (const ReportPage &p : doc.pages) {
            // Pointers into the items of the page, valid while doc lives. Blank texts are left out
            // because they show nothing, so their boxes may lie over others.
            std::vector<const ReportPageItem *> textos;
            for (const ReportPageItem &i : p.items)
                if (i.kind == ReportPageItem::Kind::Text && !i.text.trimmed().isEmpty())
                    textos.push_back(&i);
            // Starting b after a takes each pair once and never compares an item with itself,
            // which would count as covering.
            for (size_t a = 0; a < textos.size(); ++a)
                for (size_t b = a + 1; b < textos.size(); ++b)
                    QVERIFY2(!sobrepoe(*textos[a], *textos[b]),
                             qPrintable(textos[a]->name + QStringLiteral(" \"") + textos[a]->text +
                                        QStringLiteral("\" covers ") + textos[b]->name + QStringLiteral(" \"") +
                                        textos[b]->text + QLatin1Char('"')));
            // Does nothing on pages without captions named Leg_, as in the annexes laid out in
            // columns.
            for (const ReportPageItem *l : textos) {
                if (!l->name.startsWith(QLatin1String("Leg_")))
                    continue;
                // Drops the four characters of "Leg_": Leg_FU_PATRONAL belongs to the value
                // FU_PATRONAL.
                const QString campo = l->name.mid(4);
                bool nivelado = false;
                // A caption line is level if a value of its field starts at the same height, or if
                // it starts where another line of the same caption ends. With a first line from 20
                // to 24 beside its value, the second line at 24 has no value starting there and
                // passes by the second rule. An item taller than 0.5 can't match itself that way,
                // as its own bottom and top are too far apart.
                for (const ReportPageItem *v : textos)
                    nivelado = nivelado || (v->name == campo && qAbs(v->rect.top() - l->rect.top()) < 0.01) ||
                               (v->name == l->name && qAbs(v->rect.bottom() - l->rect.top()) < 0.5); // its 2nd line
                QVERIFY2(nivelado, qPrintable(l->text));
            }
        }
    }

    // Through the PDF: XLII's item and the lines of its reason.
    void pdfDoAnexoXLII()
    {
        const QString pdf = m_amb.dir.root() + QStringLiteral("anexo42.pdf");
        // Writing the PDF is checked even where pdftotext is missing; only the reading back is
        // skipped.
        QVERIFY(imprimeAnexoEmPdf(ItensAnexo::XLII, contextoAnexo(QStringLiteral("1"), QStringLiteral("03")), pdf));
        if (!hasPdfToText())
            QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase is
        // found even if the tool breaks it or pads it.
        const QString text = pdfToText(pdf).simplified();
        for (const QString &s :
             {QStringLiteral("ANEXO XLII"), QStringLiteral("Justificativas para o não-envio dos Documentos/Informações"),
              QStringLiteral("Mês/Ano: 03/2016"), QStringLiteral("Motivo da Ausência"), QStringLiteral("000012"),
              QStringLiteral("000027"), QStringLiteral("A RELAÇÃO SERÁ ENVIADA COM AS CONTAS DE ABRIL."),
              QStringLiteral("PORTARIA N.º 45/2016.")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));
        // The item of entity 2 must not get into the PDF of entity 1.
        QVERIFY(!text.contains(QStringLiteral("000005")));
    }
};

// Supplies main(), which creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file, and it has to come after the
// class.
QTEST_MAIN(TstAnexosDigitados)
#include "tst_anexosdigitados.moc"
