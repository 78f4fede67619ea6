// The month's annexes of transfers, agreements, advances, per diems,
// procurement and contracts (IV, V, IX, X, XVI to XXII) on a copy of the
// demonstration database, whose June (and the May advance) the expected
// lines below are typed from; read back from the page model and
// once from a PDF.
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/Report.h"
#include "reports/Anexo.h"
#include "reports/ui/JanelasAnexos.h"
#include "ImpressaoAnexo.h"
#include "TestDb.h"
#include "TextoRelatorio.h"

#include <QtTest>

namespace {

// Cells of an annex's lines, left to right (element names).
QStringList celulas(int item)
{
    // The order here is the contract with the expected rows of linhas_data(): each row is typed as
    // these cells joined by " | ". Moving or renaming an entry shifts or drops a column in every
    // row of that annex.
    switch (item) {
    case ItensAnexo::IV:
        return {"DATAE", "ENTIDADE", "VALOR", "FINALIDADE", "FUNDAMENTO"};
    case ItensAnexo::V:
        return {"DTLAN", "ENTIDADE", "VALOR", "FINALIDADE", "FUNDAMENTO"};
    case ItensAnexo::IX:
        return {"NEMPG", "DATA_EMPENHO", "BENEFICIARIO", "ELEMENTO_DESPESA", "VALOR", "DATA_RECEBIMENTO", "PRAZO"};
    case ItensAnexo::X:
        return {"NEMPG", "DATA_EMPENHO", "VALOR", "BENEFICIARIO", "DESTINO", "MOTIVO", "PERIODO", "DIARIAS"};
    case ItensAnexo::XVI:
        return {"MODALIDADE", "DTPUB", "TIPOPUBL", "DISCR"};
    case ItensAnexo::XVII:
        return {"MODALIDADE", "DTHOM", "OBJETO", "PARTICIPANTE", "VENCEDOR", "VALOR_VENCEDOR"};
    // Not every contract fills all ten cells, and the expected rows show a blank one leaving no
    // gap or separator. The row of contract 9203/16 stops after VIGENCIA, and those with a
    // commitment stop at NUMERO_LICITACAO.
    case ItensAnexo::XVIII:
        return {"CONTRATO",      "DATA_CONTRATO", "CREDOR",           "OBJETO",  "VALOR",
                "VIGENCIA",      "EMPENHO",       "VALOR_EMPENHO",    "NUMERO_LICITACAO", "CONVENIO"};
    case ItensAnexo::XIX: // the group's heading, then its commitments
        return {"CHAVE", "MOTIVO", "VIGENCIA", "VALOR", "INSMF", "NOME", "EMPENHO"};
    case ItensAnexo::XX:
        return {"NUMCONV", "DATA", "CONVENENTE", "CONCEDENTE", "OBJETO", "AREA", "VALOR", "VIGENCIA", "PRAZO"};
    case ItensAnexo::XXI:
        return {"TIPO", "NUMCONV", "IDENT", "MOTIVO", "VIGENCIA", "VALOR", "NEMPG"};
    case ItensAnexo::XXII:
        return {"NUMCONV", "NOME", "VALOR_CONCEDIDO", "VALOR_RECEBIDO", "DATAE"};
    }
    // An item outside the switch yields an empty list, so a newly added annex has no cells to
    // compare until it gets its own case.
    return {};
}

// The key of an amendment in annex XIX.
QString chave(const QString &termo, const QString &contrato)
{
    // The gap is a fixed 31 spaces and does not shrink as the term grows: "1" and "00001/16" are
    // both followed by 31. The contract therefore starts at a different position in each, and the
    // comparison is exact down to the spaces.
    return QStringLiteral("ADITAMENTO Nº") + termo + QString(31, QLatin1Char(' ')) + contrato;
}

// These names serve twice: as creditor or party inside the expected rows, and, for the first two,
// as the start of the page heading that linhas() checks.
const QString kPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA");
const QString kCamara = QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA");
const QString kMunicipio = QStringLiteral("MUNICÍPIO DE SÃO JOSÉ DO VORLANDA");
const QString kApae = QStringLiteral("ASSOCIAÇÃO DE PAIS E AMIGOS DOS EXCEPCIONAIS - APAE");
// The ground of the first transfer, longer than the 255 characters printed.
const QString kRepasse = QStringLiteral(
    "REPASSE FINANCEIRO DO DUODÉCIMO DO MÊS DE MARÇO DE 2016 À CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA, "
    "CORRESPONDENTE A UM DOZE AVOS DO LIMITE DE DESPESA DO PODER LEGISLATIVO FIXADO NO ART. 29-A DA "
    "CONSTITUIÇÃO FEDERAL, CONFORME A LEI ORÇAMENTÁRIA ANUAL Nº 1.650/2015 E O CRONOGRAMA DE DESEMBOLSO "
    "APROVADO PELO DECRETO Nº 2.101/2016");

} // namespace

// All tests share one open database. A test may add rows only in the ranges that cleanup()
// deletes: DESPES and DESDIS keys 9000 to 9999, and contract codes starting with T. Rows elsewhere
// would stay and change the lines that later tests expect.
class TstAnexosMensais : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;

    // Goes through the shared connection of DM, so it is usable only between initTestCase() and
    // cleanupTestCase(). Parameters are named without the colon that marks them in the SQL text.
    void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }

    static ContextoAnexo contexto(const QString &cod, const QString &mes, bool assinaturas = false)
    {
        // The entity code and the month are passed as text: "0" stands for the consolidated view,
        // and months carry two digits, as in "06". Signatures stay off unless a test asks for
        // them.
        return contextoAnexo(cod, mes, assinaturas);
    }

    static ReportDocument imprime(int item, const ContextoAnexo &c) { return imprimeAnexo(item, c); }

    // A commitment of entity 1 made for a test (deleted by cleanup).
    void empenho(int pkemp, int nempg, const QString &data, const QVariant &contrato, const QVariant &convenio = {})
    {
        // Type, value, budget record and creditor are fixed, since the tests that use this look
        // only at numbers, dates and links. The key pkemp must lie between 9000 and 9999 or
        // cleanup() will not remove the row. Callers pass {} for the contract when only the
        // agreement matters.
        exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CONTRATO, CONVENIO) "
                            "VALUES (:P, :N, :D, 'OR', 100, 1, 1, :CT, :CV)"),
             {{QStringLiteral("P"), pkemp},
              {QStringLiteral("N"), nempg},
              {QStringLiteral("D"), data},
              {QStringLiteral("CT"), contrato},
              {QStringLiteral("CV"), convenio}});
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test and cleanupTestCase() once after the last, so
    // the database is opened a single time and isolation between tests rests on cleanup().
    void initTestCase() { m_amb.abre(); }
    void cleanupTestCase() { m_amb.fecha(); }

    // Qt Test calls this after every test function and also after each data row of linhas(), even
    // when a check has failed, so a broken test does not leave its rows to the next one.
    void cleanup()
    {
        // Commitments go first because they point to budget records and contracts, and amendments
        // go before the contracts they belong to. Keep children ahead of parents when adding a
        // table here.
        exec(QStringLiteral("DELETE FROM DESPES WHERE PKEMP BETWEEN 9000 AND 9999"));
        exec(QStringLiteral("DELETE FROM DESDIS WHERE FICHA BETWEEN 9000 AND 9999"));
        exec(QStringLiteral("DELETE FROM CONTRATOSADITAMENTO WHERE CONTRATO STARTING WITH 'T'"));
        exec(QStringLiteral("DELETE FROM CONTRATOS WHERE CODIGO STARTING WITH 'T'"));
        // Undoes the numbering that a data row of linhas() may have set. Without it the "M" of the
        // last XVI row would remain in force for the annexes that follow. The update has no WHERE
        // and so touches each row of CADCLI.
        exec(QStringLiteral("UPDATE CADCLI SET QZVQX_NUMLIC = 'S'"));
    }

    // Each annex for a month and an entity ("0": consolidated): its lines.
    // Annexes whose query sets no order are compared in sorted order.
    void linhas_data()
    {
        // Names and types must match the QFETCH lines of linhas(), because Qt Test checks both at
        // run time and not at compile time.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("cod");
        // An empty value means that linhas() leaves the setting alone. After an earlier row that
        // is the "S" restored by cleanup(); for the first row it is whatever the database copy
        // holds.
        QTest::addColumn<QString>("numeracao"); // the client's procedure numbering
        QTest::addColumn<bool>("ordenadas");    // the annex sets the order
        QTest::addColumn<QStringList>("esperadas");

        // IV: one line per commitment (two on one day to one creditor); the
        // extra-budgetary record of another account is left out; the ground
        // cut to 255 characters.
        const QString camaraRepasse = QStringLiteral("05/06/2016 | ") + kCamara +
                                      QStringLiteral(" | %1 | REPASSE DUODECIMAL À CÂMARA MUNICIPAL | %2");
        // The two-argument arg() fills %1 with the value and %2 with the ground in one pass. The
        // first two lines share date and creditor and differ only in those cells, so a query that
        // grouped them would give one line of 100.000,00 and fail.
        const QStringList iv1 = {
            camaraRepasse.arg(QStringLiteral("85.000,00"), kRepasse.left(255)),
            camaraRepasse.arg(QStringLiteral("15.000,00"),
                              QStringLiteral("COMPLEMENTO DO DUODÉCIMO DE MARÇO/2016 - LEI Nº 1.650/2015")),
            QStringLiteral("10/06/2016 | FUNDO MUNICIPAL DE SAÚDE DE SÃO JOSÉ DO VORLANDA | 20.000,00 | TRANSFERÊNCIA AO "
                           "FUNDO MUNICIPAL DE SAÚDE | TRANSFERÊNCIA AO FUNDO MUNICIPAL DE SAÚDE - LEI Nº 1.580/2013")};
        // The chamber's return of 1.200,00 appears on both sides: here as paid by entity 2 to the
        // municipality, and in annex V as received, in v1 below.
        const QStringList iv2 = {QStringLiteral("30/06/2016 | ") + kMunicipio +
                                 QStringLiteral(" | 1.200,00 | DEVOLUÇÃO DE DUODÉCIMO À PREFEITURA | DEVOLUÇÃO DE SALDO "
                                                "DO DUODÉCIMO DE FEVEREIRO/2016")};
        // The item is cast to int because the column is declared as int; the value streamed into a
        // row must have exactly the declared type. Plain string literals are accepted for the
        // QString columns.
        QTest::newRow("IV, entity 1") << int(ItensAnexo::IV) << "06" << "1" << "" << false << iv1;
        QTest::newRow("IV, entity 2") << int(ItensAnexo::IV) << "06" << "2" << "" << false << iv2;
        // Three lines of entity 1 and one of entity 2 make four. The order of joining does not
        // matter here, since both lists are sorted before they are compared.
        QTest::newRow("IV, consolidated") << int(ItensAnexo::IV) << "06" << "0" << "" << false << (iv1 + iv2);

        // V: two receipts of one day and history summed; by the entity of
        // the revenue record, named after the transfer's destination.
        const QStringList v2 = {
            QStringLiteral("05/06/2016 | ") + kCamara +
                QStringLiteral(" | 85.000,00 | DUODÉCIMO RECEBIDO DA PREFEITURA | DUODÉCIMO DE MARÇO/2016"),
            QStringLiteral("18/06/2016 | ") + kCamara +
                QStringLiteral(" | 15.000,00 | DUODÉCIMO RECEBIDO DA PREFEITURA | DUODÉCIMO COMPLEMENTAR DE MARÇO/2016")};
        // Checked only through the consolidated row, where it joins the two lines of entity 2.
        const QStringList v1 = {QStringLiteral("30/06/2016 | ") + kPrefeitura +
                                QStringLiteral(" | 1.200,00 | DEVOLUÇÃO DE DUODÉCIMO RECEBIDA | DEVOLUÇÃO DE SALDO DO "
                                               "DUODÉCIMO DE FEVEREIRO/2016")};
        QTest::newRow("V, entity 2") << int(ItensAnexo::V) << "06" << "2" << "" << false << v2;
        QTest::newRow("V, consolidated") << int(ItensAnexo::V) << "06" << "0" << "" << false << (v1 + v2);

        // IX: only the advance with its accountability; the month's last day
        // as deadline, 31/05 in May.
        QTest::newRow("IX, entity 1")
            << int(ItensAnexo::IX) << "06" << "1" << "" << false
            << QStringList{"000320 | 02/06/2016 | ANA PAULA DE SOUZA | 3.3.90.39.00 | 1.500,00 | 02/06/2016 | 30/06/2016"};
        // The consolidated view adds commitment 000132 to the line of entity 1. Both have the
        // deadline 30/06/2016 although they were received on different days, which shows that the
        // deadline depends on the month and not on the receipt.
        QTest::newRow("IX, consolidated")
            << int(ItensAnexo::IX) << "06" << "0" << "" << false
            << QStringList{"000132 | 04/06/2016 | CARLOS EDUARDO PEREIRA | 3.3.90.39.00 | 600,00 | 04/06/2016 | 30/06/2016",
                           "000320 | 02/06/2016 | ANA PAULA DE SOUZA | 3.3.90.39.00 | 1.500,00 | 02/06/2016 | 30/06/2016"};
        QTest::newRow("IX, May") << int(ItensAnexo::IX) << "05" << "0" << "" << false
                                      << QStringList{"000319 | 15/05/2016 | JOSÉ RIBAMAR DA CONCEIÇÃO | 3.3.90.39.00 | "
                                                     "700,00 | 15/05/2016 | 31/05/2016"};
        // One line per accounted advance: advance 61 has two accountability
        // rows (760 and 40) and prints once at its value; advance 62, without
        // accountability, not at all.
        QTest::newRow("IX, March") << int(ItensAnexo::IX) << "03" << "0" << "" << false
                                        << QStringList{"000061 | 02/03/2016 | MARIA DAS GRAÇAS LIMA | 3.3.90.30.99 | "
                                                       "800,00 | 02/03/2016 | 31/03/2016"};

        // X: per diems of the classification with their details only.
        const QString x1 = QStringLiteral(
            "000330 | 11/06/2016 | 900,00 | MARIA DAS GRAÇAS LIMA | PORTO VORLANDA - RO | PARTICIPAÇÃO NO SEMINÁRIO "
            "ESTADUAL DE GESTÃO ESCOLAR PROMOVIDO PELA SECRETARIA DE ESTADO DA EDUCAÇÃO, COM A APRESENTAÇÃO DO PLANO "
            "MUNICIPAL DE EDUCAÇÃO | 14/06/2016 à 16/06/2016 | 3");
        // The number of per diems cannot be worked out from the period: 08/06 to 10/06 gives 2,5
        // here, while 14/06 to 16/06, just as long, gives 3 in x1. The annex has to print the
        // recorded quantity.
        const QString x2 = QStringLiteral("000133 | 07/06/2016 | 750,00 | CARLOS EDUARDO PEREIRA | BRASÍLIA - DF | MARCHA "
                                          "DOS VEREADORES | 08/06/2016 à 10/06/2016 | 2,5");
        QTest::newRow("X, entity 1") << int(ItensAnexo::X) << "06" << "1" << "" << false << QStringList{x1};
        QTest::newRow("X, consolidated") << int(ItensAnexo::X) << "06" << "0" << "" << false << QStringList{x2, x1};

        // XVI: every entity's procedures whatever the entity; " NRO:" and the
        // court's number, or the process number without one, by modality.
        const QString convite = QStringLiteral(" | 11/06/2016 | MURAL | AQUISIÇÃO DE CADEIRAS PARA O PLENÁRIO DA CÂMARA");
        const QString pregao = QStringLiteral(" | 03/06/2016 | AVISO DE LICITAÇÃO | CONTRATAÇÃO DE EMPRESA PARA LIMPEZA E "
                                              "CONSERVAÇÃO DOS PRÉDIOS PÚBLICOS");
        // With the numbering "S" the first cell ends at the procedure number; the "NRO:" part is
        // expected only in the "M" row below. The tails after the first cell are shared, so the
        // rows differ in nothing else.
        const QStringList xvi = {QStringLiteral("CONVITE - 000001/16") + convite,
                                 QStringLiteral("PREGÃO PRESENCIAL - 000003/16") + pregao};
        QTest::newRow("XVI, sequential numbering") << int(ItensAnexo::XVI) << "06" << "0" << "S" << false << xvi;
        QTest::newRow("XVI, sequential numbering, entity 2") << int(ItensAnexo::XVI) << "06" << "2" << "S" << false << xvi;
        QTest::newRow("XVI, by modality, entity 1")
            << int(ItensAnexo::XVI) << "06" << "1" << "M" << false
            << QStringList{QStringLiteral("CONVITE - 000001/16 NRO:000004/2016") + convite,
                           QStringLiteral("PREGÃO PRESENCIAL - 000003/16 NRO:000002/16") + pregao};

        // XVII: winning bids summed per procedure and bidder; the item without
        // an expenditure record counts for every entity.
        const QString cadeiras = QStringLiteral("CONVITE-000001/16 NRO:000004/2016 | 29/06/2016 | AQUISIÇÃO DE CADEIRAS PARA "
                                                "O PLENÁRIO DA CÂMARA | 09.775.123/0001-60 NORTE MÓVEIS E UTILIDADES "
                                                "LTDA | X | 7.000,00");
        // The value is left open because it depends on the entity. Entity 2 sees 1.500,00, the
        // item without an expenditure record; entity 1 and the consolidated view see 55.500,00,
        // which is that item plus 54.000,00. The consolidated view must not add the shared item
        // twice. Unlike XVI, the hyphen here has no spaces around it.
        const QString limpeza = QStringLiteral("PREGÃO PRESENCIAL-000003/16 NRO:000031/2016 | 22/06/2016 | CONTRATAÇÃO DE "
                                               "EMPRESA PARA LIMPEZA E CONSERVAÇÃO DOS PRÉDIOS PÚBLICOS | "
                                               "21.604.338/0001-51 LIMPA BEM SERVIÇOS GERAIS LTDA | X | %1");
        QTest::newRow("XVII, consolidated") << int(ItensAnexo::XVII) << "06" << "0" << "" << true
                                            << QStringList{cadeiras, limpeza.arg(QStringLiteral("55.500,00"))};
        QTest::newRow("XVII, entity 1") << int(ItensAnexo::XVII) << "06" << "1" << "" << true
                                        << QStringList{limpeza.arg(QStringLiteral("55.500,00"))};
        QTest::newRow("XVII, entity 2") << int(ItensAnexo::XVII) << "06" << "2" << "" << true
                                        << QStringList{cadeiras, limpeza.arg(QStringLiteral("1.500,00"))};

        // XVIII: a line per commitment, once without; by contract.
        const QString limpezaCt = QStringLiteral("9202/16 | 23/06/2016 | LIMPA BEM SERVIÇOS GERAIS LTDA | LIMPEZA E "
                                                 "CONSERVAÇÃO DOS PRÉDIOS PÚBLICOS | 55.500,00 | 01/07/2016 | %1 | %2 | "
                                                 "000003/16");
        // Contract 9202/16 repeats its own data for commitments 340 and 341, while 9203/16 has
        // none and must still appear. An inner join on the commitments would lose it.
        const QStringList xviii1 = {
            limpezaCt.arg(QStringLiteral("340/2016"), QStringLiteral("40.500,00")),
            limpezaCt.arg(QStringLiteral("341/2016"), QStringLiteral("1.500,00")),
            QStringLiteral("9203/16 | 28/06/2016 | CARLOS EDUARDO PEREIRA | LOCAÇÃO DE IMÓVEL PARA O ARQUIVO MUNICIPAL | "
                           "18.000,00 | 28/06/2016")};
        // Belongs to entity 2, so it appears only in the consolidated row, after 9203/16. The
        // position is checked too, as these rows are compared unsorted.
        const QString cadeirasCt = QStringLiteral("9204/16 | 30/06/2016 | NORTE MÓVEIS E UTILIDADES LTDA | FORNECIMENTO "
                                                  "DE CADEIRAS PARA O PLENÁRIO | 7.000,00 | 30/06/2016 | 134/2016 | "
                                                  "7.000,00 | 000001/16");
        QTest::newRow("XVIII, entity 1") << int(ItensAnexo::XVIII) << "06" << "1" << "" << true << xviii1;
        QTest::newRow("XVIII, consolidated")
            << int(ItensAnexo::XVIII) << "06" << "0" << "" << true << (xviii1 + QStringList{cadeirasCt});

        // XIX: one heading per amendment, its contract's commitments under it.
        const QStringList xix = {
            chave(QStringLiteral("00001/16"), QStringLiteral("9205/16")) +
                QStringLiteral(" | ACRÉSCIMO DE 25% E PRORROGAÇÃO ATÉ SETEMBRO | 15/06/2016 | 2.250,00 | "
                               "33.412.765/0001-98 | PAPELARIA VORLANDENSE LTDA - ME | 350/2016 351/2016 352/2016")};
        QTest::newRow("XIX, consolidated") << int(ItensAnexo::XIX) << "06" << "0" << "" << true << xix;
        // An empty expectation still needs a page: linhas() reads the entity's name from the first
        // page, so an annex without lines must print its heading.
        QTest::newRow("XIX, entity 2") << int(ItensAnexo::XIX) << "06" << "2" << "" << true << QStringList();

        // XX: by date, then number; party and grantor; the deadline's text.
        const QStringList xx1 = {
            QStringLiteral("000044/2016 | 08/06/2016 | ") + kApae + QStringLiteral(" | ") + kMunicipio +
                QStringLiteral(" | OFICINAS ESPORTIVAS NO CONTRATURNO ESCOLAR | ESPORTE NAS ESCOLAS | 24.000,00 | "
                               "08/06/2016 | MENSAL"),
            QStringLiteral("000045/2016 | 08/06/2016 | ") + kApae + QStringLiteral(" | ") + kMunicipio +
                QStringLiteral(" | ATENDIMENTO ESPECIALIZADO A ALUNOS COM DEFICIÊNCIA DA REDE MUNICIPAL | ATENDIMENTO "
                               "EDUCACIONAL ESPECIALIZADO | 60.000,00 | 08/06/2016 | TRIMESTRAL")};
        // Comes last in the consolidated list although 000002 is the lowest number, because the
        // date 15/06 is compared before the number.
        const QString xx2 = QStringLiteral("000002/2016 | 15/06/2016 | ") + kCamara +
                            QStringLiteral(" | ESTADO DE VORLANDA - SECRETARIA DE ESTADO DA EDUCAÇÃO | CURSOS DE "
                                           "CAPACITAÇÃO DE SERVIDORES DO LEGISLATIVO | ESCOLA DO LEGISLATIVO | "
                                           "12.000,00 | 15/06/2016 | FINAL");
        QTest::newRow("XX, consolidated") << int(ItensAnexo::XX) << "06" << "0" << "" << true << (xx1 + QStringList{xx2});
        QTest::newRow("XX, entity 2") << int(ItensAnexo::XX) << "06" << "2" << "" << true << QStringList{xx2};

        // XXI: the agreement's first commitment; none for the chamber's.
        QTest::newRow("XXI, consolidated")
            << int(ItensAnexo::XXI) << "06" << "0" << "" << true
            << QStringList{"Aditamento n.º 01 | 000123/2016 | CONVÊNIO DE TRANSPORTE ESCOLAR | ACRÉSCIMO DE 10% PARA "
                           "ATENDER A NOVA ROTA DO DISTRITO DE BOA VISTA | 20/06/2016 | 15.000,00 | 000022",
                           "Aditamento n.º 01 | 000002/2016 | ESCOLA DO LEGISLATIVO | PRORROGAÇÃO DA VIGÊNCIA POR "
                           "SEIS MESES | 25/06/2016 | 0,00"};

        // XXII: granted and received of one day on two lines.
        const QString apae = QStringLiteral("000045/2016 | ATENDIMENTO EDUCACIONAL ESPECIALIZADO | %1 | %2 | 22/06/2016");
        // Each line fills one of the two value columns and prints 0,00 in the other. A query that
        // merged the day would give one line with 100,00 and 40,00 and fail.
        const QStringList xxii = {apae.arg(QStringLiteral("100,00"), QStringLiteral("0,00")),
                                  apae.arg(QStringLiteral("0,00"), QStringLiteral("40,00"))};
        QTest::newRow("XXII, entity 1") << int(ItensAnexo::XXII) << "06" << "1" << "" << true << xxii;
        QTest::newRow("XXII, entity 2") << int(ItensAnexo::XXII) << "06" << "2" << "" << true << QStringList();
        QTest::newRow("XXII, February")
            << int(ItensAnexo::XXII) << "02" << "0" << "" << true
            << QStringList{"000123/2016 | CONVÊNIO DE TRANSPORTE ESCOLAR | 30.000,00 | 0,00 | 11/02/2016"};
    }

    void linhas()
    {
        QFETCH(int, item);
        QFETCH(QString, mes);
        QFETCH(QString, cod);
        QFETCH(QString, numeracao);
        QFETCH(bool, ordenadas);
        QFETCH(QStringList, esperadas);

        // Must run before the annex is printed, so that the new setting is in the database when
        // the report is built. cleanup() puts "S" back after the row.
        if (!numeracao.isEmpty())
            exec(QStringLiteral("UPDATE CADCLI SET QZVQX_NUMLIC = :N"), {{QStringLiteral("N"), numeracao}});
        const ReportDocument doc = imprime(item, contexto(cod, mes));
        QStringList obtidas = linhasDoRelatorio(doc, celulas(item));
        // Both lists are sorted, so only the content and the number of lines are checked. Where
        // the annex sets the order the lists stay as they are, and a wrong order fails.
        if (!ordenadas) {
            obtidas.sort();
            esperadas.sort();
        }
        QCOMPARE(obtidas, esperadas);
        // Annex XVI names the client whatever the entity; the others the
        // entity's own name (the client's for the consolidated view).
        const QString nome = textsNamed(doc.pages[0], QStringLiteral("NOME_ENTIDADE")).join(QLatin1Char(' '));
        // The && binds tighter than the ?:, so the chamber is expected only for entity 2 outside
        // annex XVI; XVI for entity 2 expects the town hall. startsWith() is used because the text
        // joins all elements of that name on the page.
        QVERIFY2(nome.startsWith(cod == QLatin1String("2") && item != ItensAnexo::XVI ? kCamara : kPrefeitura),
                 qPrintable(nome));
    }

    // IV: a commitment on a budget record of a transfer account adds no line.
    void repasseSoExtraorcamentario()
    {
        // EXTRA 'N' is what should keep the commitment out. Its entity and its June date match the
        // annex requested below, so neither of these can be the reason for its absence.
        exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (9001, 1, 'N', '32371010000')"));
        exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF) "
                            "VALUES (9001, 901, '2016-06-12', 'OR', 3000, 9001, 9232)"));
        const ReportDocument doc = imprime(ItensAnexo::IV, contexto(QStringLiteral("1"), QStringLiteral("06")));
        QStringList valores = allTexts(doc, QStringLiteral("VALOR"));
        valores.sort();
        // These are the values of entity 1 in linhas_data(); the inserted commitment would add
        // 3.000,00. The sort is by text, which suits the typed order. The extra parentheses keep
        // the macro from splitting its arguments at the commas inside the braces.
        QCOMPARE(valores, (QStringList{"15.000,00", "20.000,00", "85.000,00"}));
    }

    // XXI takes the agreement's earliest commitment by date, then number,
    // whatever the order the rows were entered in.
    void primeiroEmpenhoDoConvenio()
    {
        // Each row rules out a wrong choice. Number 90 has the lowest key and was entered first,
        // number 7 is the lowest number but a day later, and number 15 wins by sharing the
        // earliest date with 90 and being lower.
        empenho(9001, 90, QStringLiteral("2016-01-20"), {}, 1);
        empenho(9002, 15, QStringLiteral("2016-01-20"), {}, 1);
        empenho(9003, 7, QStringLiteral("2016-01-21"), {}, 1);
        const ReportDocument doc = imprime(ItensAnexo::XXI, contexto(QStringLiteral("1"), QStringLiteral("06")));
        QCOMPARE(allTexts(doc, QStringLiteral("NEMPG")), QStringList{QStringLiteral("000015")});
    }

    // XIX: a group that would straddle a page starts on the next one, its
    // heading with all its commitments.
    void grupoNumaPagina()
    {
        // The T prefix lets cleanup() find both contracts. August is used so that no other
        // amendment shares the pages: the checks below expect these two headings and no more.
        for (const char *c : {"T1", "T2"}) {
            const QString contrato = QString::fromLatin1(c);
            exec(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, DTASSI, OBJETO, VALCON, CODIF) "
                                "VALUES (:C, 1, '2016-08-01', 'OBJETO', 1000, 2)"),
                 {{QStringLiteral("C"), contrato}});
            exec(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO) "
                                "VALUES (:C, '1', '2016-08-10', 10, 'PRORROGAÇÃO')"),
                 {{QStringLiteral("C"), contrato}});
        }
        // Commitments of the two contracts are entered alternately, so each group has to be
        // gathered by contract and not by order of entry. Twenty-two are few enough for one group
        // to fit a page and too many for both. The keys 9100 to 9121 and 9200 to 9221 stay within
        // the range of cleanup().
        for (int i = 0; i < 22; ++i) {
            empenho(9100 + i, 600 + i, QStringLiteral("2016-08-02"), QStringLiteral("T1"));
            empenho(9200 + i, 700 + i, QStringLiteral("2016-08-02"), QStringLiteral("T2"));
        }
        const ReportDocument doc = imprime(ItensAnexo::XIX, contexto(QStringLiteral("0"), QStringLiteral("08")));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(textsNamed(doc.pages[0], QStringLiteral("CHAVE")),
                 QStringList{chave(QStringLiteral("1"), QStringLiteral("T1"))});
        // All 22 on the first page means that the group of T1 is whole and that nothing of T2 was
        // begun below it.
        QCOMPARE(textsNamed(doc.pages[0], QStringLiteral("EMPENHO")).size(), 22);
        QCOMPARE(textsNamed(doc.pages[1], QStringLiteral("CHAVE")),
                 QStringList{chave(QStringLiteral("1"), QStringLiteral("T2"))});
        const QStringList segundo = textsNamed(doc.pages[1], QStringLiteral("EMPENHO"));
        // Checked before first() is called, which needs a list that is not empty; a failed
        // QCOMPARE leaves the test at once.
        QCOMPARE(segundo.size(), 22);
        QCOMPARE(segundo.first(), QStringLiteral("700/2016"));
        // The group's column caption must move to the new page together with its key, and appear
        // there once.
        QCOMPARE(textsNamed(doc.pages[1], QStringLiteral("LabGrupo2")), QStringList{QStringLiteral("Fornecedor")});
    }

    // Through the PDF output: captions, heading and lines come back out of
    // the file.
    void pdfDoAnexoX()
    {
        const QString pdf = m_amb.dir.root() + QStringLiteral("anexo10.pdf");
        // Done before the check for pdftotext, so a failure to write the file is reported even on
        // a machine where the text cannot be read back.
        QVERIFY(imprimeAnexoEmPdf(ItensAnexo::X, contexto(QStringLiteral("2"), QStringLiteral("06")), pdf));
        if (!hasPdfToText())
            QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
        // simplified() turns each run of spaces and line breaks into one space, so that a caption
        // broken or padded by the extraction still matches the phrases below.
        const QString text = pdfToText(pdf).simplified();
        // For entity 2 June holds only commitment 000133, hence a single page and "Página 1 de 1".
        // On a failure the message gives the missing phrase followed by the whole extracted text.
        for (const QString &s :
             {QStringLiteral("ANEXO X"),
              QStringLiteral("Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas"),
              QStringLiteral("Mês/Ano: 06/2016"), QStringLiteral("Localidade/Destino"), QStringLiteral("Período Viagem"),
              QStringLiteral("000133"), QStringLiteral("BRASÍLIA - DF"), QStringLiteral("08/06/2016 à 10/06/2016"),
              QStringLiteral("Página 1 de 1")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));
    }
};

// Supplies main() with the Qt application object and runs the private slots. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAnexosMensais)
#include "tst_anexosmensais.moc"
