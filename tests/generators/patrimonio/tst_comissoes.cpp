// The asset commission, depreciation, revaluation, loan and inventory files
// over the demonstration municipality (its March, clean for the
// municipality, its April and January with the errors, see
// db/comissoes/demo.sql) and over small fixtures written here (keys from
// 8401, in July 2016 or in 1999/2000). Expected rows are typed from the
// fixtures' and the demonstration's own values.
#include "app/BaseDados.h"
#include "generators/patrimonio/GeradoresPatrimonio.h"
#include "AmbienteGerador.h"

#include <QtTest>

namespace {

// The fixture inserts and the deletes in cleanup() go through this one helper, on the connection
// that DM holds.
void sql(const QString &s, const SqlParams &p = {}) { DM->Conexao.Exec(s, p); }

// A null pointer becomes an invalid QVariant, the value bound where a column is to stay without
// content. An empty but non-null text stays an empty string, so a caller that wants no value must
// pass nullptr, as checagensDeComodato() does.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

// Used where the order of the rows is not under test. The list is compared as plain text, so an
// expected list typed by hand must follow that order too: "1416.67" comes before "250.00", and
// "0000000457|1" before "0|2", because the bar sorts after the digits.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// A commission of the fixtures.
void comissao(int codigo, const char *portaria, const char *data)
{
    // The ordinance is stored as its bare number; the files pad it to eleven digits and add the
    // year of this date. "77" of 2016-07-12 is expected as 00000000077/2016, and the same "77" of
    // 2000-01-10 as 00000000077/2000.
    sql(QStringLiteral("INSERT INTO PT_COMISSAO_REAV (CODIGO_COM, PORTARIA_COM, DTPORTARIA_COM) VALUES (:C, :P, :D)"),
        {{QStringLiteral("C"), codigo}, {QStringLiteral("P"), texto(portaria)}, {QStringLiteral("D"), texto(data)}});
}

// An asset of the fixtures (group "84", plate = its key).
struct Bem {
    // The one field without a default, since it serves as both key and plate. Callers use
    // designated initialisers, which must follow the order of declaration, so moving a field here
    // breaks them.
    int codigo;
    int empresa = 1;
    // Early enough to count in the inventory of January 2000; the asset meant to be left out of it
    // overrides this date.
    const char *data = "1999-06-01";
    // This account puts the asset among the movable ones: the July loan made with it comes out in
    // ITEM_COMODATO_BENS_MOVEIS.
    const char *conta = "12311010100";
    // The loan cases replace this with "O" and fill the three fields below; the inventory cases
    // keep the defaults.
    const char *origem = "C";
    const char *origemTipo = nullptr;
    const char *termo = nullptr;
    const char *dataTermo = nullptr;
};

void insere(const Bem &b)
{
    // The parameter C is named twice, once as key and once as plate. With the fixed group 84,
    // asset 8401 therefore shows as "84/8401" in messages and as 00000000000000848401, twenty
    // digits, in the files.
    sql(QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_TIP_PAT, "
                       "DISCR_PAT, DATAE_PAT, ORIG_PAT, ORIGTIPO_PAT, CODIGO_CPL_PAT, LEI_PAT, DATA_LEI_PAT, "
                       "CODIGO_SET_PAT) VALUES (:C, :E, '84', :C, '1', 'BEM DE TESTE', :D, :O, :OT, :CONTA, :T, :DT, 1)"),
        {{QStringLiteral("C"), b.codigo},
         {QStringLiteral("E"), b.empresa},
         {QStringLiteral("D"), texto(b.data)},
         {QStringLiteral("O"), texto(b.origem)},
         {QStringLiteral("OT"), texto(b.origemTipo)},
         {QStringLiteral("CONTA"), texto(b.conta)},
         {QStringLiteral("T"), texto(b.termo)},
         {QStringLiteral("DT"), texto(b.dataTermo)}});
}

// The amount carries its own sign, so a decrease is passed as a negative number. The last
// parameter hides the function comissao() in this body, and its default of 0 stores no commission
// at all.
void movimento(int codigo, int bem, const char *tipo, double valor, const char *data, int empresa, int comissao = 0)
{
    sql(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, EMPRESA_MOV, "
                       "CODIGO_COM_MOV) VALUES (:C, :B, :T, :V, :D, :E, :COM)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("B"), bem},
         {QStringLiteral("T"), texto(tipo)},
         {QStringLiteral("V"), valor},
         {QStringLiteral("D"), texto(data)},
         {QStringLiteral("E"), empresa},
         {QStringLiteral("COM"), comissao ? QVariant(comissao) : QVariant()}});
}

// Each row is a single text with its parts joined by bars, beginning with the kind, such as
// "ERRO|message|advice". The constants below are typed to fit that shape.
QStringList logs() { return AmbienteGerador::logs(); }

// Only the advice part of a log row: the tests put the "ERRO|message|" in front of it.
const QString kComissao = QStringLiteral(
    "Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão. Veja qual matricula esta "
    "cadastrada. Vá agora no Gerador QZV > Configurações > Lanç. Manual > 11.00 Responsaveis > 11.01 Cadastro e veja "
    "se o mesmo código se encontra cadastrado.");
// A complete log row, compared as it stands, unlike the advice texts around it.
const QString kSemPortaria = QStringLiteral(
    "ERRO|Numero da Portaria não pode ser vazia.|Módulo Patrimonio > Menu Tabelas > Cadastro de Comissão > Deverá "
    "haver pelo menos uma comissão cadastrada com sua portaria. Caso ja tenha cadastrado, verifique tambem os "
    "registros de movimentação de bens se foi informado o código de comissão. (Necessário para todos os registros)");
// Ends in a space because the asset's identification is appended, and the messages spell that in
// two ways: "Grupo/Chapa: 84/8401" and "Grupo: 84 Chapa: 8401".
const QString kAlteraBem =
    QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio ");

} // namespace

// One environment serves the whole run: it is opened once, while init() gives each test a new
// output and cleanup() takes its fixture rows away. The tests read the demonstration rows without
// changing them, so they do not depend on each other's order.
class TstComissoes : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Bound to a member of m_a. Members are built in the order they are declared, so this line has
    // to stay below m_a.
    TGeracao &m_g = m_a.g;

    // The item is the month's label as UTF-8, which "MARÇO" needs. The values come back as a copy,
    // so a test can change the year or a switch in them before it calls roda(). Entity 1 is the
    // municipality.
    TValoresExecucao mes(const char *item, const QString &entidade = QStringLiteral("1")) const
    {
        return m_a.mensal(QString::fromUtf8(item), entidade);
    }
    // Built from the generators' own list, so a method added there is at once run by marco(),
    // which then demands rows in its file.
    static QStringList todos()
    {
        QStringList l;
        for (const QString &m : MetodosComissoesPatrimonio())
            l << m;
        return l;
    }
    // Some tests call this more than once with no init() in between and then assert that files
    // written by the first call are absent and that the log holds only the new rows. Nothing of an
    // earlier run may therefore survive into the next one.
    void roda(const QStringList &metodos, const TValoresExecucao &v) { m_a.executa(metodos, v, todos()); }
    // With no fields named, the rows are compared in full. Naming fields narrows the row to those
    // columns, which marco() uses to leave the inventory's total out of its check.
    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }
    // A method that logs an error or selects nothing is expected to leave no file, so the tests
    // check for the file itself and not for an empty list of rows.
    bool existe(const QString &metodo) const { return QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresPatrimonio();
    }

    void init() { m_a.novaSaida(); }

    // QtTest calls this after each test and each data row, even a failed one. The data rows insert
    // the same keys again, so a fixture key outside 8401 to 8499 would stay behind and disturb the
    // next one. Rows that refer to others go first: movements before assets, members before
    // commissions.
    void cleanup()
    {
        m_g.Termina();
        for (const char *s : {"DELETE FROM PT_MOVBEM WHERE CODIGO_MOV BETWEEN 8401 AND 8499",
                              "DELETE FROM PT_CADPAT WHERE CODIGO_PAT BETWEEN 8401 AND 8499",
                              "DELETE FROM PT_MEMBRO_COM_REAV WHERE CODIGO_MEM BETWEEN 8401 AND 8499",
                              "DELETE FROM PT_COMISSAO_REAV WHERE CODIGO_COM BETWEEN 8401 AND 8499"})
            sql(QLatin1String(s));
    }

    // March of the municipality writes the sixteen files with rows and no
    // log row: the acts of commissions 11 and 12 on the same day are two
    // headers of each kind, whose items carry their own ordinance; the
    // items sum an asset's depreciations; the revaluation loss of
    // commission 5 is a depreciation too; the revaluations give their
    // result by sign and their kind by account; the loans of term 34 (a
    // truck known by its plate, a hall acquired in 2009) and 35 (received).
    void marco()
    {
        roda(todos(), mes("03 - MARÇO"));
        QCOMPARE(logs(), QStringList());
        // The method's name is the failure message, since the bare condition would not tell which
        // file came out empty.
        for (const QString &m : todos())
            QVERIFY2(!linhas(m).isEmpty(), qPrintable(m));

        // Compared without sorting, so the order of the two commissions is part of the check. The
        // list is used again for entity 2 below.
        const QStringList comissoes = {"00000000011/2016|10/03/2016|", "00000000012/2016|21/03/2016|"};
        QCOMPARE(linhas(QStringLiteral("COMISSAO_REAVALIACAO_BENS")), comissoes);
        QCOMPARE(linhas(QStringLiteral("COMISSAO_INV_BENS_MOVEIS")), comissoes);
        // A registration is padded to ten digits and has type 1, so 457 reads 0000000457; a CPF
        // keeps its mask and has type 2.
        const QStringList membros = {"00000000011/2016|0000000457|1", "00000000011/2016|802.113.457-76|2",
                                     "00000000012/2016|0000000789|1", "00000000012/2016|694.031.528-42|2"};
        QCOMPARE(ordenadas(linhas(QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS"))), membros);
        QCOMPARE(ordenadas(linhas(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"))), membros);
        QCOMPARE(ordenadas(linhas(QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS"))),
                 (QStringList{"00000000011/2016|0000000457|10/03/2016|1", "00000000011/2016|802.113.457-76|10/03/2016|2",
                              "00000000012/2016|0000000789|21/03/2016|1",
                              "00000000012/2016|694.031.528-42|21/03/2016|2"}));

        // Commission 5 dates from 15 February, so March's commission files above leave it out. Its
        // act of 15 March still belongs here and carries the February date of the ordinance.
        QCOMPARE(ordenadas(linhas(QStringLiteral("DEPRECIACAO_BENS_IMOVEIS"))),
                 (QStringList{"00000000005/2016|15/02/2016|15/03/2016|0000000001|15/02/2016|",
                              "00000000011/2016|10/03/2016|31/03/2016|0000000001|10/03/2016|",
                              "00000000012/2016|21/03/2016|31/03/2016|0000000001|21/03/2016|"}));
        QCOMPARE(ordenadas(linhas(QStringLiteral("DEPRECIACAO_BENS_MOVEIS"))),
                 (QStringList{"00000000011/2016|10/03/2016|31/03/2016|0000000001|10/03/2016|",
                              "00000000012/2016|21/03/2016|31/03/2016|0000000001|21/03/2016|"}));
        // The 1666.67 of asset 9000901 is the sum of two depreciations of 31 March, 1416.67 +
        // 250.00, which the revaluation items below list one by one. The 2500.00 of commission 5
        // likewise appears in both files.
        QCOMPARE(ordenadas(linhas(QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS"))),
                 (QStringList{"00000000005/2016|00000000000009000901|2500.00|15/03/2016",
                              "00000000011/2016|00000000000009000901|1666.67|31/03/2016",
                              "00000000012/2016|00000000000009000902|350.00|31/03/2016"}));
        QCOMPARE(ordenadas(linhas(QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS"))),
                 (QStringList{"00000000011/2016|00000000000008000801|49.17|31/03/2016",
                              "00000000012/2016|00000000000008000802|570.00|31/03/2016"}));

        // One header for each ordinance, day and kind, where 1 is immovable and 2 movable. The two
        // acts of commission 11 on asset 9000901 on 31 March share a single header.
        QCOMPARE(ordenadas(linhas(QStringLiteral("REAVALIACAO_BENS"))),
                 (QStringList{"00000000005/2016|15/03/2016|1|", "00000000011/2016|15/03/2016|2|",
                              "00000000011/2016|31/03/2016|1|", "00000000011/2016|31/03/2016|2|",
                              "00000000012/2016|15/03/2016|1|", "00000000012/2016|31/03/2016|1|",
                              "00000000012/2016|31/03/2016|2|"}));
        // The last column is the result by sign: 2 for a loss, 3 for a revaluation of 0.00, and 1,
        // seen in the movable items below, for a gain.
        QCOMPARE(ordenadas(linhas(QStringLiteral("ITEM_REAVALIACAO_BENS_IMOVEIS"))),
                 (QStringList{"00000000005/2016|00000000000009000901|15/03/2016|1|2500.00|2",
                              "00000000011/2016|00000000000009000901|31/03/2016|1|1416.67|2",
                              "00000000011/2016|00000000000009000901|31/03/2016|1|250.00|2",
                              "00000000012/2016|00000000000009000902|15/03/2016|1|0.00|3",
                              "00000000012/2016|00000000000009000902|31/03/2016|1|350.00|2"}));
        QCOMPARE(ordenadas(linhas(QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS"))),
                 (QStringList{"00000000011/2016|00000000000008000801|15/03/2016|2|500.00|1",
                              "00000000011/2016|00000000000008000801|31/03/2016|2|49.17|2",
                              "00000000012/2016|00000000000008000802|31/03/2016|2|570.00|2"}));

        QCOMPARE(linhas(QStringLiteral("COMODATO_BENS")),
                 (QStringList{"00000000034/2016|08/03/2016|07/03/2017", "00000000035/2016|18/03/2016|31/12/2016"}));
        // A granted loan (type 1) identifies the asset by its number and leaves the description
        // empty. A received one (type 2) does the reverse, with a description and no number.
        QCOMPARE(linhas(QStringLiteral("ITEM_COMODATO_BENS_MOVEIS")),
                 (QStringList{"00000000034/2016|8010|1|00000000000008000810||SETOR DE PATRIMÔNIO E FROTA|185000.00|"
                              "NBX8010",
                              "00000000035/2016|8011|2||RETROESCAVADEIRA RECEBIDA DO DEPARTAMENTO ESTADUAL DE "
                              "ESTRADAS|ESCOLAS MUNICIPAIS|320000.00|"}));
        QCOMPARE(linhas(QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS")),
                 (QStringList{"00000000034/2016|8012|1|00000000000009000912||ESCOLAS MUNICIPAIS|95000.00"}));

        // Commission 12 is chosen over 11 as the later of the two. The period is the whole year
        // although the run is for March, and the PDF name joins year, month and the ordinance in
        // five digits. The total is left out here and checked in inventario().
        QCOMPARE(linhas(QStringLiteral("INVENTARIO_BENS_MOVEIS"),
                        {"CMINV_NumPortaria", "INV_DataInicio", "INV_DataConclusao", "INV_NomeArqPDF"}),
                 QStringList{"00000000012/2016|01/01/2016|31/12/2016|INV_201603_00012.PDF"});

        // Another entity's run: the same commissions and members, none of
        // the municipality's acts or loans.
        roda(todos(), mes("03 - MARÇO", QStringLiteral("2")));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("COMISSAO_REAVALIACAO_BENS")), comissoes);
        QCOMPARE(ordenadas(linhas(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"))), membros);
        // The first run wrote these same files, so this also proves that they were removed and not
        // merely left unwritten.
        for (const char *m : {"DEPRECIACAO_BENS_IMOVEIS", "ITEM_DEPRECIACAO_BENS_MOVEIS", "REAVALIACAO_BENS",
                              "ITEM_REAVALIACAO_BENS_MOVEIS", "COMODATO_BENS", "ITEM_COMODATO_BENS_IMOVEIS"})
            QVERIFY2(!existe(QLatin1String(m)), m);
        QCOMPARE(linhas(QStringLiteral("INVENTARIO_BENS_MOVEIS"), {"CMINV_NumPortaria"}),
                 QStringList{"00000000012/2016"});
    }

    // With the installation's movable-asset switch the depreciation and
    // revaluation items number the assets by type (asset 8001 of type 3:
    // 101); the loan items keep the asset's own number.
    void numeroBemMovelDiferenciado()
    {
        // The switch changes 00000000000008000801 into 00000000001010000801: the type's 101 takes
        // the place of group 08 in front of plate 801, and the length stays at twenty digits.
        TValoresExecucao v = mes("03 - MARÇO");
        v.CkNumeroBemMovelDiferenciado = QStringLiteral("S");
        roda({QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS"), QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS"),
              QStringLiteral("ITEM_COMODATO_BENS_MOVEIS")},
             v);
        QCOMPARE(ordenadas(linhas(QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS"), {"MOV_NumRP"})),
                 (QStringList{"00000000001010000801", "00000000001030000802"}));
        // Calling first() needs at least one row; marco() shows that this file and the loan items
        // have some for the same month.
        QCOMPARE(linhas(QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS"), {"MOV_NumRP"}).first(),
                 QStringLiteral("00000000001010000801"));
        QCOMPARE(linhas(QStringLiteral("ITEM_COMODATO_BENS_MOVEIS"), {"MOV_NumRP"}).first(),
                 QStringLiteral("00000000000008000810"));
    }

    // April: a loan term "00000" (both term messages), the member whose
    // CPF is 0 (an error where the CPF is checked, the digit where it is
    // only masked), a depreciation without date that no month selects; the
    // water agency, without its authorising officer's registration, gets
    // the two officer messages. January has no commission yet.
    void errosDeAbrilEJaneiro()
    {
        const QString cpfVazio = QStringLiteral("ERRO|CPF do Responsável não pode ser vazio.|") + kComissao;
        roda(todos(), mes("04 - ABRIL"));
        // The CPF message is expected twice because two of the three member files check it. Both
        // lists are sorted, as the order in which the methods log is not under test.
        QCOMPARE(ordenadas(logs()),
                 ordenadas({cpfVazio, cpfVazio, "ERRO|Número do Termo do Comodato não pode ser vazio|",
                            "ERRO|Número do Termo não pode ser vazio|" + kAlteraBem + "Grupo/Chapa: 08/000820"}));
        // One bad member holds back the entire file: 457 of the same commission has nothing wrong,
        // as the next check shows, yet the two checking files are missing.
        for (const char *m : {"COMODATO_BENS", "ITEM_COMODATO_BENS_MOVEIS", "MEMBRO_COMISSAO_REAVALIAC_BENS",
                              "MEMBRO_INVENTARIO_BENS_MOVEIS", "ITEM_DEPRECIACAO_BENS_MOVEIS",
                              "DEPRECIACAO_BENS_MOVEIS"})
            QVERIFY2(!existe(QLatin1String(m)), m);
        QCOMPARE(ordenadas(linhas(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"))),
                 (QStringList{"00000000020/2016|0000000457|1", "00000000020/2016|0|2"}));
        QCOMPARE(linhas(QStringLiteral("COMISSAO_INV_BENS_MOVEIS")), QStringList{"00000000020/2016|05/04/2016|"});

        // Entity 3 is the water agency. The officer is needed by the two depreciation headers
        // alone, so those are missing while the item files of the same acts are still written.
        roda({QStringLiteral("DEPRECIACAO_BENS_IMOVEIS"), QStringLiteral("DEPRECIACAO_BENS_MOVEIS"),
              QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS"), QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS")},
             mes("04 - ABRIL", QStringLiteral("3")));
        QCOMPARE(ordenadas(logs()),
                 (QStringList{"ERRO|Matricula do Ordenador de Despesa não Informado. Empresa: 3|Módulo QZV-QX > "
                              "Configurações > Entidade",
                              "ERRO|Ordenador de Despesa que autorizou o lançamento contábil não encontrado.|"
                              "Configurações > Entidades > Aba Autorizador de Despesa > Campo Matricula."}));
        QVERIFY(!existe(QStringLiteral("DEPRECIACAO_BENS_IMOVEIS")));
        QVERIFY(!existe(QStringLiteral("DEPRECIACAO_BENS_MOVEIS")));
        QCOMPARE(linhas(QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS")),
                 QStringList{"00000000020/2016|00000000000009000831|766.67|30/04/2016"});
        QCOMPARE(linhas(QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS")),
                 QStringList{"00000000020/2016|00000000000008000830|106.67|30/04/2016"});

        roda({QStringLiteral("INVENTARIO_BENS_MOVEIS"), QStringLiteral("COMISSAO_INV_BENS_MOVEIS")},
             mes("01 - JANEIRO"));
        // The single row comes from the inventory, which cannot do without a commission. The
        // commission file just has nothing to select and logs nothing.
        QCOMPARE(logs(), QStringList{kSemPortaria});
        QVERIFY(!existe(QStringLiteral("INVENTARIO_BENS_MOVEIS")));
    }

    // One member of a July commission (ordinance 77) in the three member
    // files: the revaluation commission's and the inventory's check every
    // identification and the type; the inventory commission's checks only
    // a registration and masks the rest. An expected text beginning with
    // "ERRO|" is the log row (the file is not written).
    void membros_data()
    {
        // The names and types must match the QFETCH calls in membros(). An empty tipo, matricula
        // or cpf means that the column is stored without a value.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("matricula");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("verificado"); // revaluation commission and inventory
        QTest::addColumn<QString>("mascarado");  // inventory commission

        const QString invalido = QStringLiteral("ERRO|CPF do Responsavel N.º: \"%1\" é Inválido|") + kComissao;
        // The type may be stored with its description; the file takes the 1 from "1 - SERVIDOR".
        QTest::newRow("MAT 123") << "1 - SERVIDOR" << "123" << "" << "0000000123|1" << "0000000123|1";
        QTest::newRow("matrícula vazia") << "1" << "" << ""
                                         << "ERRO|Matricula do Responsável não pode ser vazio.|" + kComissao
                                         << "ERRO|Matricula do Responsável não pode ser vazio.|" + kComissao;
        // The check digits are right: the first nine digits weighted 10 down to 2 add up to 213,
        // which leaves 4 when divided by 11, so the first check digit is 11 - 4 = 7. The invalid
        // case below has the same nine digits ending in 00.
        QTest::newRow("CPF com máscara, válido") << "2" << "" << "350.762.814-71" << "350.762.814-71|2"
                                                 << "350.762.814-71|2";
        // The checking files refuse a CPF stored without its mask even though its digits are
        // valid, while the inventory commission's file adds the mask itself.
        QTest::newRow("CPF sem máscara") << "2" << "" << "35076281471" << invalido.arg("35076281471")
                                         << "350.762.814-71|2";
        QTest::newRow("CPF inválido") << "2" << "" << "350.762.814-00" << invalido.arg("350.762.814-00")
                                      << "350.762.814-00|2";
        QTest::newRow("CPF 0") << "2" << "" << "0" << "ERRO|CPF do Responsável não pode ser vazio.|" + kComissao
                               << "0|2";
        // A CNPJ is stored in the same column as a CPF; type 3 is what tells them apart.
        QTest::newRow("CNPJ com máscara") << "3" << "" << "46.031.512/0001-16" << "46.031.512/0001-16|3"
                                          << "46.031.512/0001-16|3";
        // The checking files name the member in the message by its CPF, and the masking file
        // writes type 0 instead of failing.
        QTest::newRow("sem tipo") << "" << "" << "350.762.814-71"
                                  << "ERRO|Identificação do Membro da Comissão não Informado. CPF/Matricula: "
                                     "350.762.814-71|Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - "
                                     "Cadastro de Comissão."
                                  << "350.762.814-71|0";
    }
    void membros()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, matricula);
        QFETCH(QString, cpf);
        QFETCH(QString, verificado);
        QFETCH(QString, mascarado);
        // The lists below expect exactly one row, which works because the demonstration has no
        // commission in July 2016.
        comissao(8401, "77", "2016-07-12");
        sql(QStringLiteral("INSERT INTO PT_MEMBRO_COM_REAV (CODIGO_MEM, CODIGO_COM_MEM, TIPO_MEM, MATRIC_MEM, CPF_MEM) "
                           "VALUES (8401, 8401, :T, :M, :C)"),
            {{QStringLiteral("T"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
             {QStringLiteral("M"), matricula.isEmpty() ? QVariant() : QVariant(matricula)},
             {QStringLiteral("C"), cpf.isEmpty() ? QVariant() : QVariant(cpf)}});
        const QString portaria = QStringLiteral("00000000077/2016|");

        for (const char *m : {"MEMBRO_COMISSAO_REAVALIAC_BENS", "MEMBRO_INVENTARIO_BENS_MOVEIS",
                              "MEMBRO_COM_INV_BENS_MOVEIS"}) {
            const QString metodo = QLatin1String(m);
            const QString esperado = metodo == QLatin1String("MEMBRO_COM_INV_BENS_MOVEIS") ? mascarado : verificado;
            // Each method runs alone, so the log can be compared with the one message expected
            // from it.
            roda({metodo}, mes("07 - JULHO"));
            if (esperado.startsWith(QLatin1String("ERRO|"))) {
                QCOMPARE(logs(), QStringList{esperado});
                QVERIFY2(!existe(metodo), m);
                continue;
            }
            QCOMPARE(logs(), QStringList());
            // The three files name their columns differently. Picking them here brings each row to
            // the same shape, ordinance, identification and type, and drops the commission's date
            // that the inventory members also carry.
            const QStringList campos = metodo == QLatin1String("MEMBRO_COMISSAO_REAVALIAC_BENS")
                                           ? QStringList{"CMRVBENS_IdentificBeneficiado", "CMRVBENS_IdentificTipo"}
                                       : metodo == QLatin1String("MEMBRO_INVENTARIO_BENS_MOVEIS")
                                           ? QStringList{"MIBM_IdentificMembro", "MIBM_IdentificTipo"}
                                           : QStringList{"MCIBM_IdentificMembro", "MCIBM_IdentificTipo"};
            // The ordinance column follows the same split: the revaluation commission's file has
            // its own name for it and the other two share one.
            QCOMPARE(linhas(metodo, QStringList{campos.first().startsWith(QLatin1String("CMRV"))
                                                    ? QStringLiteral("CMRVBENS_NumPortaria")
                                                    : QStringLiteral("CMINV_NumPortaria")} +
                                        campos),
                     QStringList{portaria + esperado});
        }
    }

    // The checks of the loan files on a July term: a missing term number
    // (stored as zeros, or no law at all) and a loan of no known kind.
    void checagensDeComodato_data()
    {
        QTest::addColumn<QString>("termo");
        QTest::addColumn<QString>("origemTipo");
        QTest::addColumn<QStringList>("esperados");
        const QString semTermo = QStringLiteral("ERRO|Número do Termo não pode ser vazio|") + kAlteraBem +
                                 QStringLiteral("Grupo/Chapa: 84/8401");
        const QString semTermoComodato = QStringLiteral("ERRO|Número do Termo do Comodato não pode ser vazio|");
        // A number made of zeros counts as missing even with a year behind it. Either form of
        // missing term gives two log rows, as in April.
        QTest::newRow("termo 00000") << "00000/2016" << "CEDIDO" << QStringList{semTermoComodato, semTermo};
        QTest::newRow("sem termo") << "" << "RECEBIDO" << QStringList{semTermoComodato, semTermo};
        // The term is valid here, so the missing kind is the sole complaint.
        QTest::newRow("sem tipo") << "00041/2016" << ""
                                  << QStringList{"ERRO|Tipo do Comodato não pode ser vazio|" + kAlteraBem +
                                                 "Grupo: 84 Chapa: 8401"};
        // An empty list means that no error is expected and both files must be written; the
        // lower-case kind still gives type 1.
        QTest::newRow("tipo em minúsculas") << "00041/2016" << "cedido" << QStringList();
    }
    void checagensDeComodato()
    {
        QFETCH(QString, termo);
        QFETCH(QString, origemTipo);
        QFETCH(QStringList, esperados);
        // Bem keeps bare pointers, so the converted texts need names that outlive insere().
        // Pointers into temporaries would dangle.
        const QByteArray t = termo.toUtf8(), o = origemTipo.toUtf8();
        // An empty test value is turned into nullptr so that the column has no value instead of an
        // empty text. The term's date lies in July, the month that is run.
        insere(Bem{.codigo = 8401, .origem = "O", .origemTipo = o.isEmpty() ? nullptr : o.constData(),
                   .termo = t.isEmpty() ? nullptr : t.constData(), .dataTermo = "2016-07-04"});
        roda({QStringLiteral("COMODATO_BENS"), QStringLiteral("ITEM_COMODATO_BENS_MOVEIS")}, mes("07 - JULHO"));
        QCOMPARE(ordenadas(logs()), ordenadas(esperados));
        if (esperados.isEmpty()) {
            // The fixture gives neither an end date nor a value for the loan, and these are
            // written as 00/00/0000 and 0.00.
            QCOMPARE(linhas(QStringLiteral("COMODATO_BENS")), QStringList{"00000000041/2016|04/07/2016|00/00/0000"});
            QCOMPARE(linhas(QStringLiteral("ITEM_COMODATO_BENS_MOVEIS"),
                            {"COMD_NumTermo", "ICOMD_Tipo", "MOV_NumRP", "ICOMD_Valor"}),
                     QStringList{"00000000041/2016|1|00000000000000848401|0.00"});
        }
    }

    // The inventory of January 2000 (a day before any demonstration
    // movement): the latest commission dated up to January 31 (77, not the
    // older 76 nor February's 78); the total of the entity's movements up to
    // that day of every kind but S and C, of the assets acquired up to it;
    // every entity's with entity 0. Without a commission up to the day the
    // record is still made, with the error, and the file is not written.
    void inventario_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("linha");
        // 1000 - 50 - 100 = 850. Entity 0 adds the 2000 of entity 2's asset and reaches 2850.
        QTest::newRow("entidade 4") << "2000" << "01 - JANEIRO" << "4"
                                    << "00000000077/2000|01/01/2000|31/12/2000|850.00|INV_200001_00077.PDF";
        QTest::newRow("todas as entidades") << "2000" << "01 - JANEIRO" << "0"
                                            << "00000000077/2000|01/01/2000|31/12/2000|2850.00|INV_200001_00077.PDF";
        // The earliest fixture commission dates from 1 December 1999, one day after this month
        // ends. An empty linha marks the case where the error is expected.
        QTest::newRow("sem comissão") << "1999" << "11 - NOVEMBRO" << "4" << "";
    }
    void inventario()
    {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, entidade);
        QFETCH(QString, linha);
        comissao(8401, "76", "1999-12-01");
        comissao(8402, "77", "2000-01-10");
        comissao(8403, "78", "2000-02-01");
        // Assets 8401 and 8402 belong to entity 4 and 8403 to entity 2. Asset 8402 was acquired on
        // 10 February, after the inventory's day, so its movements must not count.
        insere(Bem{.codigo = 8401, .empresa = 4});
        insere(Bem{.codigo = 8402, .empresa = 4, .data = "2000-02-10"});
        insere(Bem{.codigo = 8403, .empresa = 2});
        movimento(8401, 8401, "A", 1000, "1999-06-01", 4);
        movimento(8402, 8401, "B", -50, "2000-01-15", 4);
        // Dated on the inventory's own day, which still counts; movement 8406, one day later, does
        // not.
        movimento(8403, 8401, "R", -100, "2000-01-31", 4, 8402);
        // The amounts 7 and 9 are small and unlike the others, so counting kind S or C by mistake
        // would show in the total as 857, 859 or 866.
        movimento(8404, 8401, "S", 7, "2000-01-05", 4);
        movimento(8405, 8401, "C", 9, "2000-01-05", 4);
        movimento(8406, 8401, "A", 300, "2000-02-01", 4);
        // The movement itself is dated in time, so it is left out solely because of its asset's
        // acquisition date. Counting it would raise the total to 5850.
        movimento(8407, 8402, "A", 5000, "2000-01-20", 4);
        movimento(8408, 8403, "A", 2000, "1999-06-01", 2);

        // The fetched variable mes hides the member function of that name, so the environment is
        // called directly. The label sets only the month, and the year has to be replaced
        // separately.
        TValoresExecucao v = m_a.mensal(mes, entidade);
        v.Ano = ano;
        roda({QStringLiteral("INVENTARIO_BENS_MOVEIS")}, v);
        if (linha.isEmpty()) {
            QCOMPARE(logs(), QStringList{kSemPortaria});
            QVERIFY(!existe(QStringLiteral("INVENTARIO_BENS_MOVEIS")));
        } else {
            QCOMPARE(logs(), QStringList());
            QCOMPARE(linhas(QStringLiteral("INVENTARIO_BENS_MOVEIS")), QStringList{linha});
        }
    }
};

// The tests need no window, so a core application is enough. The moc file is included after it
// because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TstComissoes)
#include "tst_comissoes.moc"
