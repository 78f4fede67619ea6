// The current account of a diary line by its account's TAG, over the real
// demonstration database (budget changes, decrees, public works) and the
// court's revenue table: one table of cases, each switch that changes a
// string with both of its values.
#include "app/BaseDados.h"
#include "generators/contabil/ContaCorrente.h"
#include "engine/Geracao.h"
#include "platform/MessageService.h"
#include "TestDb.h"
#include "ValoresMarco.h"
#include "engine/uDadosZelbo2016.h"

#include <QtTest>

namespace {

// The four parts come from DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO and DESTREC_CODIGO of the base
// line, so a change to any of these there must be made here too.
const QString kDestino = QStringLiteral("0|1|00|100000");
// DOT_CODIGORESUMIDO of the base line already ends in a dot; DESTREC_CODIGO (100000) is appended
// to it to give this string.
const QString kDotacao = QStringLiteral("04.001.01.031.0001.02001.3.3.90.30.00.0.1.00.100000");
// The base line holds CG_IDENTIFICACAO as bare digits, 33412765000198; the expected strings carry
// it with its punctuation.
const QString kContribuinte = QStringLiteral("33.412.765/0001-98");
const QString kFornecedor =
    QStringLiteral("Tipo de Fornecedor invalido ou não informado. Lançto Sequencial (Diário): \"5001\"");

// A diary line as the daily-entries query gives it, before the changes of
// each case.
QHash<QString, QString> linhaBase()
{
    // Every column that a tag reads must have a key here, even when its value is empty, because
    // the reader in monta() aborts the run on a missing key. Most expected strings below are built
    // from these values, so changing one affects many cases.
    return {
        {"TAG", ""},
        {"BALCO", "21311010100"},
        {"SEQUENCIA", "5001"},
        {"DESTREC_CODIGO", "100000"},
        {"DOT_CODIGORESUMIDO", "04.001.01.031.0001.02001.3.3.90.30.00.0.1.00."},
        {"DRIDS_CODIGO", "0"},
        {"DRGRP_CODIGO", "1"},
        {"DRESP_CODIGO", "00"},
        {"NDOC", "21"},
        {"ANO_DOC", "2016"},
        {"BCO_CODIGO", "001"},
        {"AGN_CODIGO", "1234-5"},
        {"CCBCO_NUMERO", "23456-7"},
        {"CCBCO_TIPO", "1"},
        {"CG_IDENTIFICACAO", "33412765000198"},
        {"FORN_TIPO", "2"},
        {"ORG_CODIGO", "04"},
        {"UNOR_CODIGO", "01"},
        {"ORGAORECEBEDOR", ""},
        {"ORGAOCONCESSOR", ""},
        {"COD_QZV", "1102"},
        {"NDESP_CODIGO", "3"},
        {"ESPRC_CODIGO", "1112.02.00.00.00"},
        {"IMOV_MATRICULA", "0001000123"},
        {"MOV_NUMRP", "2000123"},
        {"CONT_NUMERO", "0001"},
        {"ANO_CONTRATO", "2016"},
        {"CONT_NUMADITIVO", ""},
        {"CONT_TIPO", "01"},
        {"CONV_NUMERO", "123"},
        {"ANO_CONV", "2016"},
        {"CONV_NUMADITIVO", ""},
        {"CONVENIO_ADIT_ANO", ""},
        {"PGTODOC_NUMDOCUMENTO", "000150"},
        {"PGTODOC_TIPODOCUMENTO", "01"},
        {"PGTO_NUMERO", "1001"},
        {"FN_CODIGO", "12"},
        {"SFN_CODIGO", "361"},
        {"PRG_CODIGO", "0003"},
        {"PRAT_NUMERO", "1005"},
        {"PPA_EXERCICIO", "2016"},
        {"CTEC_CODIGO", "4"},
        {"NDESP_CODIGO2", "4"},
        {"MDAP_CODIGO", "90"},
        {"ELDE_CODIGO", "51"},
        {"EMPOP_CODIGO", "1"},
        {"EMPOP_ANO", "2016"},
        {"CODDIVIDA_FUNDADA", "DF-2010/01"},
        {"DESALD", "7"},
        {"COMP_FICHA", "4"},
        {"COMP_MES", "1"},
        {"COMP_ANO", "2016"},
    };
}

using Mudancas = QMap<QString, QString>;

} // namespace

// The database, the output directory and the generator are shared by all rows. What initTestCase()
// inserts stays for the whole run, while each row of monta_data() gets its own Inicia() in monta()
// and its own Termina() in cleanup().
class TstContaCorrente : public QObject {
    Q_OBJECT
    TestProgramDir m_prog;
    // Members are destroyed in reverse order of declaration: the generator goes first, then the
    // output directory, then m_dmz before m_dm. Keep this order when adding fields.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMZelbo2016> m_dmz;
    QTemporaryDir m_saida;
    TGeracao m_g;

private Q_SLOTS:
    // Qt Test calls this once, before the first row. The inserts need the open connection, and the
    // DESALD cases of tags 10 and 30 and the work without a code depend on them.
    void initTestCase()
    {
        m_dm = m_prog.makeModule();
        DM->Conexao.Open();
        m_dmz = std::make_unique<TDMZelbo2016>();
        // Answers each message with its own default result, so that the test can run without a
        // user.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        // The decree of the demo's March budget changes (7: supplementary
        // credit of 20,000 on allotment 3; 8: annulment of 20,000 on
        // allotment 2), and changes of every kind of credit.
        auto &c = DM->Conexao;
        // Decree 15 and law 1665, both with dates in 2016, give the "01665/2016" and "00015/2016"
        // expected for tag 30.
        c.Exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (15, '1665', '2016-03-01', '2016-03-15')");
        // Allotments 90 and 91 differ only in CREDITO: ES leads to type 2 and EX to type 3 in the
        // cases of tag 30. These numbers are FICHA values, not to be confused with the DESALD
        // entries 90 and 91 below.
        c.Exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CREDITO, DOTAC) VALUES (90, 1, 'N', 'ES', 0)");
        c.Exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CREDITO, DOTAC) VALUES (91, 1, 'N', 'EX', 0)");
        // The values follow the column order of the INSERT below: NLANC, FICHA, VALOR, IE,
        // DECRETO. Entry 91, for example, puts 500 on allotment 90 with IE 3 under decree 15. A
        // case selects an entry by giving its NLANC in the DESALD column.
        const char *alteracoes[] = {
            "90, 1, -100, 1, 15",   // annulment of the initial allotment
            "91, 90, 500, 3, 15",   // special credit on a new allotment
            "92, 91, 500, 3, 15",   // extraordinary credit
            "93, 1, 500, 3, 15",    // increase of a budgeted allotment
            "94, 1, -500, 8, 15",   // supplementary credit reduced
            "95, 1, 500, 9, 15",    // annulment entered with a positive amount
            "96, 1, 500, 3, 77",    // decree not registered
            "97, 999, 500, 3, 15",  // allotment not registered
        };
        for (const char *a : alteracoes)
            c.Exec(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, VALOR, IE, DECRETO) VALUES (%1)").arg(a));
        // A work that is registered but has no code must be told apart from one that is not
        // registered: number 90 exists through this insert, while number 99 in the cases of tag 23
        // does not.
        c.Exec("INSERT INTO CADOBRA (NUMERO, ANO, DESCRICAO) VALUES (90, '2016', 'PRAÇA SEM CÓDIGO NO CADASTRO')");
    }

    // Qt Test runs this after every row, also when a check in monta() has failed and returned
    // early, so each Inicia() is followed by a Termina().
    void cleanup() { m_g.Termina(); }

    // Qt Test runs monta() once for each row built here. Values must be streamed in the order and
    // with the exact types of the columns, which is why the rows use Mudancas{} and a QStringList
    // even when there is nothing to pass.
    void monta_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("chaves"); // conta bancária, unidade, projeto, bem móvel: "S" or "N" each
        QTest::addColumn<Mudancas>("mudancas");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QStringList>("erros");

        // All four switches off; a case turns one on by writing S in its position, so "NSNN" sets
        // only the unit switch.
        const QString N = QStringLiteral("NNNN");
        const QStringList nenhum;
        const QString dot = kDotacao;

        // An empty tag and the tags 0, 28 and 34 give an empty string and log nothing, so an empty
        // result alone is not an error.
        QTest::newRow("sem tag") << "" << N << Mudancas{} << "" << nenhum;
        QTest::newRow("tag 0") << "0" << N << Mudancas{} << "" << nenhum;
        QTest::newRow("tag 28") << "28" << N << Mudancas{} << "" << nenhum;
        QTest::newRow("tag 34") << "34" << N << Mudancas{} << "" << nenhum;

        QTest::newRow("1 conta bancária") << "1" << N << Mudancas{} << "001|1234-5|23456-7|1" << nenhum;
        // With the switch on, the agency 1234-5 loses its hyphen and is filled to ten digits,
        // 0000012345, whereas the account number keeps its hyphen and is only filled with zeros on
        // the left.
        QTest::newRow("1 conta bancária com zeros") << "1" << "SNNN" << Mudancas{}
                                                    << "001|0000012345|00000000023456-7|1" << nenhum;
        QTest::newRow("2 conta e destinação") << "2" << N << Mudancas{} << "001|1234-5|23456-7|1|" + kDestino << nenhum;
        QTest::newRow("2 conta com zeros") << "2" << "SNNN" << Mudancas{}
                                           << "001|0000012345|00000000023456-7|1|" + kDestino << nenhum;
        QTest::newRow("3 contribuinte") << "3" << N << Mudancas{} << kContribuinte << nenhum;
        // Eleven digits take the 264.575.131-82 pattern, against the longer pattern for the
        // fourteen digits of the base line.
        QTest::newRow("3 cpf") << "3" << N << Mudancas{{"CG_IDENTIFICACAO", "26457513182"}} << "264.575.131-82"
                               << nenhum;
        QTest::newRow("4 contribuinte e destinação") << "4" << N << Mudancas{} << kContribuinte + "|" + kDestino << nenhum;
        // An unaccepted supplier type is logged but does not blank the result: the full string is
        // still expected. The base line's type 2 passes, while 3, and a blank under tag 27, are
        // reported.
        QTest::newRow("4 fornecedor tipo 3") << "4" << N << Mudancas{{"FORN_TIPO", "3"}} << kContribuinte + "|" + kDestino
                                             << QStringList{kFornecedor};
        QTest::newRow("27 fornecedor em branco") << "27" << N << Mudancas{{"FORN_TIPO", " "}}
                                                 << kContribuinte + "|" + kDestino << QStringList{kFornecedor};
        QTest::newRow("8 sem fornecedor não se exige") << "8" << N << Mudancas{{"FORN_TIPO", ""}} << kDestino << nenhum;
        // No column of the line holds month 03; the period 2016|03 comes from the March run values
        // set in monta().
        QTest::newRow("5 contribuinte e período") << "5" << N << Mudancas{} << kContribuinte + "|2016|03" << nenhum;
        // For tag 6 the account in BALCO decides the source: 35121010000 takes ORGAORECEBEDOR,
        // falling back to COD_QZV (1102) when that is empty, and 45121010000 takes ORGAOCONCESSOR.
        // Any other account, such as the base line's, gives an empty string without even the
        // destination part.
        QTest::newRow("6 concedida ao recebedor") << "6" << N << Mudancas{{"BALCO", "35121010000"}, {"ORGAORECEBEDOR", "2201"}}
                                                  << "2201|" + kDestino << nenhum;
        QTest::newRow("6 recebedor vazio") << "6" << N << Mudancas{{"BALCO", "35121010000"}} << "1102|" + kDestino << nenhum;
        QTest::newRow("6 recebida do concessor") << "6" << N << Mudancas{{"BALCO", "45121010000"}, {"ORGAOCONCESSOR", "1101"}}
                                                 << "1101|" + kDestino << nenhum;
        QTest::newRow("6 outra conta") << "6" << N << Mudancas{{"ORGAORECEBEDOR", "2201"}} << "" << nenhum;
        QTest::newRow("7 recebedor e natureza") << "7" << N << Mudancas{} << "1102|" + kDestino + "|3|2016|03" << nenhum;
        QTest::newRow("8 destinação") << "8" << N << Mudancas{} << kDestino << nenhum;
        // A revenue code without dots is cut by position: 1112020000 becomes 1.1.1.2.02.00.00, the
        // same result that the dotted 1112.02.00.00.00 gives under tag 13.
        QTest::newRow("9 receita por posições") << "9" << N << Mudancas{{"ESPRC_CODIGO", "1112020000"}}
                                                << "1.1.1.2.02.00.00|" + kDestino << nenhum;
        // The digit after the allotment depends on the DESALD entry: 7 gives 4 and 8 gives 1.
        // Entry 93, an entry with an unregistered decree and an empty DESALD all fall back to 0,
        // with nothing logged.
        QTest::newRow("10 crédito suplementar") << "10" << N << Mudancas{} << dot + "|4" << nenhum;
        QTest::newRow("10 anulação") << "10" << N << Mudancas{{"DESALD", "8"}} << dot + "|1" << nenhum;
        QTest::newRow("10 sem tipo") << "10" << N << Mudancas{{"DESALD", "93"}} << dot + "|0" << nenhum;
        QTest::newRow("10 decreto não cadastrado") << "10" << N << Mudancas{{"DESALD", "96"}} << dot + "|0" << nenhum;
        QTest::newRow("10 sem alteração") << "10" << N << Mudancas{{"DESALD", ""}} << dot + "|0" << nenhum;
        QTest::newRow("11 dotação") << "11" << N << Mudancas{} << dot << nenhum;
        QTest::newRow("31 dotação") << "31" << N << Mudancas{} << dot << nenhum;
        // Unit 01 becomes 001, or 010 when the second switch is on. The document number 21 is
        // filled to six digits and joined to ANO_DOC, giving 000021/2016.
        QTest::newRow("12 unidade") << "12" << N << Mudancas{} << "04|001|000021/2016" << nenhum;
        QTest::newRow("12 unidade com zero à direita") << "12" << "NSNN" << Mudancas{} << "04|010|000021/2016" << nenhum;
        // In 000021/2016 the slash is the seventh character, so the number is taken as already
        // complete and the year is not added again.
        QTest::newRow("19 empenho com ano") << "19" << N << Mudancas{{"NDOC", "000021/2016"}} << "04|001|000021/2016"
                                            << nenhum;
        QTest::newRow("19 com zero à direita") << "19" << "NSNN" << Mudancas{} << "04|010|000021/2016" << nenhum;
        // Here the slash is not the seventh character, so it is dropped and the remaining digits
        // are treated as the number: 21/16 becomes 2116, then 002116, and ANO_DOC adds /2016.
        QTest::newRow("33 empenho sem barra na sétima") << "33" << N << Mudancas{{"NDOC", "21/16"}} << "04|001|002116/2016"
                                                        << nenhum;
        QTest::newRow("33 com zero à direita") << "33" << "NSNN" << Mudancas{} << "04|010|000021/2016" << nenhum;
        QTest::newRow("20 empenho e período") << "20" << N << Mudancas{} << "04|001|000021/2016|2016|03" << nenhum;
        QTest::newRow("20 com zero à direita") << "20" << "NSNN" << Mudancas{} << "04|010|000021/2016|2016|03" << nenhum;
        QTest::newRow("13 receita") << "13" << N << Mudancas{} << "1.1.1.2.02.00.00" << nenhum;
        // A code absent from the revenue table is still formatted and returned, along with an
        // error. The message is compared character by character, including its double space.
        QTest::newRow("13 receita fora da tabela")
            << "13" << N << Mudancas{{"ESPRC_CODIGO", "1999.99.00.00.00"}} << "1.9.9.9.99.00.00"
            << QStringList{"Cód. Receita \"1999.99.00.00.00\"  não foi parametrizado ou não é valido de acordo com os "
                           "padrões do ZELBO."};
        QTest::newRow("13 receita vazia") << "13" << N << Mudancas{{"ESPRC_CODIGO", ""}} << ""
                                          << QStringList{"Cód. Receita Não Informada para a sequencia: 5001"};
        // The last part is the two-month period of the run: March falls in the second, hence 02.
        QTest::newRow("14 receita, destinação e bimestre") << "14" << N << Mudancas{}
                                                          << "1.1.1.2.02.00.00|" + kDestino + "|02" << nenhum;
        // A blank code counts as not informed, and the whole string is dropped, including the
        // destination and the period that tag 14 would otherwise add.
        QTest::newRow("14 receita vazia") << "14" << N << Mudancas{{"ESPRC_CODIGO", " "}} << ""
                                          << QStringList{"Cód. Receita Não Informada para a sequencia: 5001"};
        QTest::newRow("15 imóvel") << "15" << N << Mudancas{} << "0001000123" << nenhum;
        QTest::newRow("16 contrato sem aditivo") << "16" << N << Mudancas{} << "00000000001/2016|00000000000/2016|01"
                                                 << nenhum;
        // The amendment carries its own year in CONT_NUMADITIVO and is filled to a shorter width
        // than the contract number. Without an amendment, a zero number with the year 2016 takes
        // its place.
        QTest::newRow("16 contrato com aditivo") << "16" << N << Mudancas{{"CONT_NUMADITIVO", "00002/2016"}}
                                                 << "00000000001/2016|00000002/2016|01" << nenhum;
        // With no contract number its year becomes 0000, although ANO_CONTRATO still holds 2016;
        // the amendment part keeps 2016 and the empty type becomes 00.
        QTest::newRow("16 sem contrato") << "16" << N << Mudancas{{"CONT_NUMERO", ""}, {"CONT_TIPO", ""}}
                                         << "00000000000/0000|00000000000/2016|00" << nenhum;
        QTest::newRow("17 convênio sem aditivo") << "17" << N << Mudancas{} << "00000000123/2016|00000000000/2016"
                                                 << nenhum;
        // The amendment year comes from CONVENIO_ADIT_ANO, not from the agreement: number 2 with
        // 2017 gives 00000000002/2017 beside 00000000123/2016.
        QTest::newRow("17 convênio com aditivo") << "17" << N
                                                 << Mudancas{{"CONV_NUMADITIVO", "2"}, {"CONVENIO_ADIT_ANO", "2017"}}
                                                 << "00000000123/2016|00000000002/2017" << nenhum;
        QTest::newRow("18 documento de pagamento") << "18" << N << Mudancas{} << "000150|01|1001" << nenhum;
        QTest::newRow("21 bem móvel") << "21" << N << Mudancas{} << "2000123" << nenhum;
        // With the fourth switch on, the first digit of MOV_NUMRP is replaced by a code before the
        // zero-filled rest: 1 gives 103, 2 gives 104, 3 gives 101 and 4 gives 102. So 2000123 ends
        // in 1040000123. A first digit of 5 has no code and gives an empty string without an
        // error.
        QTest::newRow("21 bem móvel diferenciado") << "21" << "NNNS" << Mudancas{} << "00000000001040000123" << nenhum;
        QTest::newRow("21 tipo 1") << "21" << "NNNS" << Mudancas{{"MOV_NUMRP", "1000123"}} << "00000000001030000123"
                                   << nenhum;
        QTest::newRow("21 tipo 3") << "21" << "NNNS" << Mudancas{{"MOV_NUMRP", "3000123"}} << "00000000001010000123"
                                   << nenhum;
        QTest::newRow("21 tipo 4") << "21" << "NNNS" << Mudancas{{"MOV_NUMRP", "4000123"}} << "00000000001020000123"
                                   << nenhum;
        QTest::newRow("21 tipo sem código") << "21" << "NNNS" << Mudancas{{"MOV_NUMRP", "5000123"}} << "" << nenhum;
        QTest::newRow("22 ação") << "22" << N << Mudancas{} << "12|361|0003|2016|01005" << nenhum;
        // The zero is inserted after the first digit, not appended: 1005 becomes 10005 with the
        // switch on and 01005 with it off.
        QTest::newRow("22 ação com zero à direita") << "22" << "NNSN" << Mudancas{} << "12|361|0003|2016|10005" << nenhum;
        QTest::newRow("23 obra") << "23" << N << Mudancas{} << "110120160001|2016" << nenhum;
        // Three failures with different results: a work without a code or a number not informed
        // leaves the first part empty but keeps |2016, while an unregistered work gives nothing at
        // all. Each has its own message.
        QTest::newRow("23 obra sem código")
            << "23" << N << Mudancas{{"EMPOP_CODIGO", "90"}} << "|2016"
            << QStringList{"Código da ZObra invalido ou não informado. Lançto. Sequencial (Diário): \"5001\" "
                           "Numero/Ano da Obra: 90/2016"};
        QTest::newRow("23 obra não cadastrada")
            << "23" << N << Mudancas{{"EMPOP_CODIGO", "99"}} << ""
            << QStringList{"Código da Obra invalido. Lançto. Sequencial (Diário): \"5001\" Numero/Ano da Obra: 99/2016"};
        QTest::newRow("23 obra não informada")
            << "23" << N << Mudancas{{"EMPOP_CODIGO", ""}} << "|2016"
            << QStringList{"Código da Obra não informado. Lançto. Sequencial (Diário): \"5001\""};
        QTest::newRow("24 empenho, dotação e contribuinte")
            << "24" << N << Mudancas{} << "04|001|000021/2016|" + dot + "|" + kContribuinte << nenhum;
        QTest::newRow("24 com zero à direita")
            << "24" << "NSNN" << Mudancas{} << "04|010|000021/2016|" + dot + "|" + kContribuinte << nenhum;
        // Tags 24, 25 and 32 share one layout, and the unit switch changes only the second part.
        QTest::newRow("25 como 24") << "25" << N << Mudancas{} << "04|001|000021/2016|" + dot + "|" + kContribuinte
                                    << nenhum;
        QTest::newRow("32 como 24") << "32" << "NSNN" << Mudancas{} << "04|010|000021/2016|" + dot + "|" + kContribuinte
                                    << nenhum;
        QTest::newRow("26 com competência") << "26" << N << Mudancas{}
                                            << kContribuinte + "|01/2016|12|361|4|4|90|51|" + kDestino << nenhum;
        // Without a competence the whole part disappears together with its separator, rather than
        // leaving an empty field between two bars.
        QTest::newRow("26 sem competência") << "26" << N << Mudancas{{"COMP_FICHA", ""}, {"COMP_MES", ""}, {"COMP_ANO", ""}}
                                            << kContribuinte + "|12|361|4|4|90|51|" + kDestino << nenhum;
        QTest::newRow("29 dívida fundada") << "29" << N << Mudancas{} << "DF-2010/01" << nenhum;

        // Law and decree numbers are filled to five digits; the bars at both ends let each case
        // add only its type.
        const QString lei = "|01665/2016|00015/2016|";
        QTest::newRow("30 suplementar") << "30" << N << Mudancas{} << dot + lei + "5" << nenhum;
        // Entry 8 gives type 10 with the base line's account, but type 1 when BALCO is
        // 52213030100, as the next case shows; the account therefore takes part in the choice.
        QTest::newRow("30 anulação negativa") << "30" << N << Mudancas{{"DESALD", "8"}} << dot + lei + "10" << nenhum;
        QTest::newRow("30 anulação em conta de crédito adicional")
            << "30" << N << Mudancas{{"DESALD", "8"}, {"BALCO", "52213030100"}} << dot + lei + "1" << nenhum;
        QTest::newRow("30 anulação da dotação inicial") << "30" << N << Mudancas{{"DESALD", "90"}} << dot + lei + "1" << nenhum;
        // Entry 91 has the same amount and IE as entry 93. Only the allotment differs: the ES of
        // allotment 90 gives 2 here, while the budgeted allotment 1 gives 4.
        QTest::newRow("30 crédito especial") << "30" << N << Mudancas{{"DESALD", "91"}} << dot + lei + "2" << nenhum;
        QTest::newRow("30 crédito extraordinário") << "30" << N << Mudancas{{"DESALD", "92"}} << dot + lei + "3" << nenhum;
        QTest::newRow("30 reforço de dotação") << "30" << N << Mudancas{{"DESALD", "93"}} << dot + lei + "4" << nenhum;
        // Entry 94 (-500, IE 8) gives 6 and entry 95 (500, IE 9) gives 9, so these two cover a
        // reduced credit and an annulment whose amount is positive.
        QTest::newRow("30 suplementar reduzido") << "30" << N << Mudancas{{"DESALD", "94"}} << dot + lei + "6" << nenhum;
        QTest::newRow("30 anulação positiva") << "30" << N << Mudancas{{"DESALD", "95"}} << dot + lei + "9" << nenhum;
        QTest::newRow("30 decreto não cadastrado") << "30" << N << Mudancas{{"DESALD", "96"}}
                                                   << dot + "|00000/0000|00000/0000|0" << nenhum;
        // Decree 15 exists, yet law and decree are also zeroed: a missing allotment has the same
        // effect as a missing decree, and neither is logged.
        QTest::newRow("30 dotação não cadastrada") << "30" << N << Mudancas{{"DESALD", "97"}}
                                                   << dot + "|00000/0000|00000/0000|0" << nenhum;
    }

    // Starts a generation with the row's switches, builds the string from the changed line, then
    // compares both the string and everything that was logged. A failed check returns at once, so
    // a wrong string hides any difference in the log.
    void monta()
    {
        QFETCH(QString, tag);
        QFETCH(QString, chaves);
        // The Mudancas alias is needed here: the comma in QMap<QString, QString> would split the
        // arguments of the QFETCH macro.
        QFETCH(Mudancas, mudancas);
        QFETCH(QString, esperado);
        QFETCH(QStringList, erros);

        TValoresExecucao v = valoresDeMarco(m_saida.path() + QLatin1Char('/'));
        // Takes the one-character switch at a position; the four assignments below must keep the
        // order documented for the "chaves" column.
        const auto chave = [&chaves](int i) { return chaves.mid(i, 1); };
        v.CkZeroAEsquerdaNaContaBancaria = chave(0);
        v.CkZeroADireitaNaUnidade = chave(1);
        v.CkZeroADireitaNoProjetoAtividade = chave(2);
        v.CkNumeroBemMovelDiferenciado = chave(3);
        QVERIFY(m_g.Inicia(v, TSelecaoArquivos::Todos({QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV")})));
        m_g.ArqXML = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV.XML");
        // Loads the revenue table before the string is built; the case of a code outside the table
        // depends on it.
        m_g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), m_dmz->CdsVer);

        QHash<QString, QString> linha = linhaBase();
        linha[QStringLiteral("TAG")] = tag;
        for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it) {
            // A mistyped column name in a case would otherwise just add a key that nobody reads,
            // and the case would test the unchanged base line.
            QVERIFY2(linha.contains(it.key()), qPrintable(it.key()));
            linha[it.key()] = it.value();
        }
        TContaCorrente cc(m_g);
        // Monta() gets no line, only a function that returns the text of a requested column. The
        // lambda holds linha by reference, so all changes have to be in place before the call.
        const QString obtido = cc.Monta([&linha](ColunaDiario c) {
            const QString nome = NomeColunaDiario(c);
            // QVERIFY cannot be used here, since it returns without a value and this lambda must
            // return a QString. qFatal stops the run and names the column missing from
            // linhaBase().
            if (!linha.contains(nome))
                qFatal("coluna sem valor: %s", qPrintable(nome));
            return linha.value(nome);
        });
        QCOMPARE(obtido, esperado);

        QStringList logados;
        const int iStatus = DM->CdsLog.FieldIndex(QStringLiteral("STATUS"));
        const int iDescricao = DM->CdsLog.FieldIndex(QStringLiteral("DESCRICAO"));
        const int iRegistro = DM->CdsLog.FieldIndex(QStringLiteral("REGISTRO"));
        // Every stored row is checked, so an unexpected entry fails the case even when the string
        // is right. Each must have status ERRO and record number 0.
        for (int r = 0; r < DM->CdsLog.StoredRowCount(); ++r) {
            const auto row = DM->CdsLog.StoredRow(r);
            QCOMPARE(row[size_t(iStatus)].toString(), QStringLiteral("ERRO"));
            QCOMPARE(row[size_t(iRegistro)].toInt(), 0);
            logados << row[size_t(iDescricao)].toString();
        }
        // Compares number, order and text of the messages; an empty list in the case demands an
        // empty log.
        QCOMPARE(logados, erros);
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstContaCorrente)
#include "tst_contacorrente.moc"
