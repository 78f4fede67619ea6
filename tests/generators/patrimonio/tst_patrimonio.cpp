// The asset register, stock-movement and vehicle files over the
// demonstration municipality (its March, clean for the municipality, and its
// April with the errors, see db/patrimonio/demo.sql) and over small July
// fixtures written here (asset and movement keys from 7001, group "07").
// Expected rows are typed from the fixtures' and the demonstration's own
// values.
#include "app/BaseDados.h"
#include "generators/patrimonio/GeradoresPatrimonio.h"
#include "generators/patrimonio/PatrimonioComum.h"
#include "AmbienteGerador.h"

#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
// Test data columns hold values through QVariant, so the setup callback has to be a known metatype
// before addColumn and QFETCH can use it. The macro must stand at global scope, which is why the
// alias is declared above the unnamed namespace.
Q_DECLARE_METATYPE(Montagem)

namespace {

// Runs one statement on the DM connection, with optional named parameters. Fixture setup and
// cleanup() both go through it.
void sql(const QString &s, const SqlParams &p = {}) { DM->Conexao.Exec(s, p); }

// A null pointer becomes an invalid QVariant, the fixtures' way of giving a column no value, while
// "" becomes a valid empty string. The two are not interchangeable: one check below passes an
// empty description, another a missing invoice.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

// An asset of the fixtures (group "07", plate = its key) with its
// acquisition movement.
struct Bem {
    // The only field without a useful default. It serves as asset key, plate and key of the
    // acquisition movement, and must be above 7000 or cleanup() will not remove the rows.
    int codigo;
    // The account decides which file the asset belongs to: this default is a movable asset, and
    // the immovable fixtures pass 12321010100 instead.
    const char *conta = "12311010100";
    // Origin of the asset: the cases below use C for a purchase, D for a donation and P for an
    // incorporation. It decides which of the other fields are demanded.
    const char *origem = "C";
    // Also the date of the acquisition movement, so it selects the month and year of the run that
    // picks the asset up.
    const char *data = "2016-07-05";
    const char *descricao = "BEM DE TESTE";
    const char *nota = "000777";
    // Donor fields stay unset by default, so a fixture that only changes the origin to D is
    // already a donation without a donor.
    const char *cpf = nullptr;
    const char *nome = nullptr;
    const char *local = "RUA DE TESTE, 1";
    const char *motivo = nullptr;
    // Zero stands for no supplier and is stored as an empty value, not as key 0.
    int fornecedor = 1;
    const char *tipo = "1";
};

// Writes the asset first and then its acquisition of value 100 under the same key and account.
// Entity 1, group 07 and department 1 are fixed in the statement, so a test needing another
// department has to update the row afterwards.
void insere(const Bem &b)
{
    sql(QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_TIP_PAT, "
                       "DISCR_PAT, DATAE_PAT, ORIG_PAT, NOTA_PAT, CPFCNPJ_DOACAO_PAT, NOME_DOACAO_PAT, CODIGO_CPL_PAT, "
                       "PROPRI_PAT, OBS_PAT, CODIGO_SET_PAT, CODIGO_FOR_PAT) VALUES (:C, 1, '07', :CHAPA, :TIPO, :D, "
                       ":DATA, :O, :NOTA, :CPF, :NOME, :CONTA, :LOCAL, :MOTIVO, 1, :FOR)"),
        {{QStringLiteral("C"), b.codigo},
         {QStringLiteral("CHAPA"), QString::number(b.codigo)},
         {QStringLiteral("TIPO"), texto(b.tipo)},
         {QStringLiteral("D"), texto(b.descricao)},
         {QStringLiteral("DATA"), texto(b.data)},
         {QStringLiteral("O"), texto(b.origem)},
         {QStringLiteral("NOTA"), texto(b.nota)},
         {QStringLiteral("CPF"), texto(b.cpf)},
         {QStringLiteral("NOME"), texto(b.nome)},
         {QStringLiteral("CONTA"), texto(b.conta)},
         {QStringLiteral("LOCAL"), texto(b.local)},
         {QStringLiteral("MOTIVO"), texto(b.motivo)},
         {QStringLiteral("FOR"), b.fornecedor ? QVariant(b.fornecedor) : QVariant()}});
    // The one :C parameter fills both the movement's key and its asset reference, so asset 7001
    // gets movement 7001. Type 'A' marks the acquisition; write-offs use 'B'.
    sql(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, EMPRESA_MOV, "
                       "CODIGO_CPL_MOV) VALUES (:C, :C, 'A', 100, :DATA, 1, :CONTA)"),
        {{QStringLiteral("C"), b.codigo}, {QStringLiteral("DATA"), texto(b.data)}, {QStringLiteral("CONTA"), texto(b.conta)}});
}

// A write-off in July 2016 of an asset acquired in 2015: its type (1 to 4
// mapped to the modality of the same number, 5 unmapped), tender and law.
struct Baixa {
    // Key of the asset written off. The write-off movement takes this key plus 1000, because the
    // acquisition already uses the key itself.
    int codigo;
    int tipo;
    bool movel = true;
    // Zero means no tender and is stored as an empty value; the cases that need one use tender key
    // 31.
    int licitacao = 0;
    // Number of the law behind the write-off. The files show it padded to five digits with the
    // year, so 1665 is expected as 01665/2016.
    const char *documento = "1665";
    int fornecedor = 1;
};

// Builds on the asset fixture and adds a write-off dated 8 July 2016. The acquisition lies in
// February 2015, so a July run meets only the write-off as a movement of its month.
void insere(const Baixa &b)
{
    // Designated initialisers must follow the order in which the fields are declared, so moving a
    // field in Bem can stop these calls from compiling.
    insere(Bem{.codigo = b.codigo, .conta = b.movel ? "12311010100" : "12321010100", .data = "2015-02-01",
               .fornecedor = b.fornecedor});
    // The amount is stored as -40 and expected in the files as 40.00, so the sign change is part
    // of what is tested. The police report and administrative process are filled for every type,
    // which lets the cases show that only some modalities carry them over.
    sql(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, EMPRESA_MOV, "
                       "CODIGO_BAI_MOV, NUMLIC_MOV, DOCUMENTO_MOV, BOLETIM_OCORRENCIA_MOV, PROC_ADM_MOV) VALUES "
                       "(:M, :C, 'B', -40, '2016-07-08', 1, :T, :L, :DOC, 'BO-77', 'PA-88')"),
        {{QStringLiteral("M"), b.codigo + 1000},
         {QStringLiteral("C"), b.codigo},
         {QStringLiteral("T"), b.tipo},
         {QStringLiteral("L"), b.licitacao ? QVariant(b.licitacao) : QVariant()},
         {QStringLiteral("DOC"), texto(b.documento)}});
}

// Each entry reads kind|message|where to correct it, with ERRO or ADVERTENCIA as the kind. An
// empty list means that the run logged nothing.
QStringList logs() { return AmbienteGerador::logs(); }

// Takes its list by value and returns it sorted, leaving the caller's untouched. It is used where
// the order of rows or messages is not part of the expectation; a plain comparison of logs() does
// check the order.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// Menu paths that several expected messages share. They are compared letter by letter with the
// log, accents included.
const QString kCadastro = QStringLiteral("Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens");
const QString kFrota = QStringLiteral("Módulo Compras > 06.Frota > 06.01 Cadastro de Veículos");

} // namespace

// Each test sets up its rows, runs one or more methods for a month through roda(), and then
// compares the log and the XML files read back from disk. Every run works on the shared database,
// so fixtures have to be gone before the next test starts.
class TstPatrimonio : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Refers to a member of m_a, so it has to be declared after it: members are initialised in
    // declaration order.
    TGeracao &m_g = m_a.g;

    // Builds the run values of one month from its menu caption, such as "03 - MARÇO", which is
    // converted from UTF-8. The entity is "1" unless given; the tests pass "0" for all entities.
    TValoresExecucao mes(const char *item, const QString &entidade = QStringLiteral("1")) const
    {
        return m_a.mensal(QString::fromUtf8(item), entidade);
    }
    // Runs only the methods asked for, but also hands the environment the complete list of the
    // family, taken from MetodosPatrimonio().
    void roda(const QStringList &metodos, const TValoresExecucao &v)
    {
        QStringList todos;
        for (const QString &m : MetodosPatrimonio())
            todos << m;
        m_a.executa(metodos, v, todos);
    }
    // Gives the rows of a method's file, with the fields joined by a vertical bar. Naming fields
    // fixes which ones appear and in what order, as the write-off cases do.
    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }
    // Used as the sign of success: the tests expect a method that logged an error to leave no
    // file, and one that logged only a warning to write it.
    bool existe(const QString &metodo) const { return QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))); }
    // The field names of a file written, in its order.
    QStringList campos(const QString &metodo) const
    {
        ClientDataSet ds;
        ds.LoadFromFile(m_a.arquivo(metodo + QStringLiteral(".XML")));
        QStringList nomes;
        for (const auto &f : ds.FieldDefs())
            nomes << f.name;
        return nomes;
    }

private Q_SLOTS:
    // Runs once before all tests. The environment is opened first, and the generators must be
    // registered before any roda() call.
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresPatrimonio();
    }

    // Qt Test calls this before every data row too, not just before each test function, so a file
    // written by one case cannot satisfy existe() in the next.
    void init() { m_a.novaSaida(); }

    // Also runs after a failed case, since a failing QCOMPARE only leaves the test function. The
    // run is ended first, and then the fixture rows are deleted.
    void cleanup()
    {
        m_g.Termina();
        // The demonstration rows stay because the fixtures keep to keys above 7000. Movements are
        // matched by their asset rather than their own key, which catches both 7001 and the
        // write-off's 8001.
        for (const char *s : {"DELETE FROM PT_MOVBEM WHERE CODIGO_PAT_MOV > 7000",
                              "DELETE FROM PT_CADPAT WHERE CODIGO_PAT > 7000",
                              "DELETE FROM PT_CADPAT_EMPEN WHERE CODIGO_PTE > 7000"})
            sql(QLatin1String(s));
    }

    // The movable-asset number by the installation's switch and the asset
    // type: group 01 and plate 000123.
    void numeroBemMovel_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        const QString simples = QStringLiteral("00000000000001000123");
        // With the switch at N the type plays no part: group and plate 01000123 are just padded
        // with zeros to 20 digits, even for type 7, which the other setting does not know.
        for (const char *tipo : {"1", "2", "3", "4", "7"})
            QTest::addRow("N, tipo %s", tipo) << "N" << tipo << simples;
        // With the switch at S three more digits stand between group and plate. For type 1, group
        // 01, then 030, then plate 000123 give 01030000123, padded to 20 digits; types 2, 3 and 4
        // use 040, 010 and 020.
        QTest::newRow("S, tipo 1") << "S" << "1" << "00000000001030000123";
        QTest::newRow("S, tipo 2") << "S" << "2" << "00000000001040000123";
        QTest::newRow("S, tipo 3") << "S" << "3" << "00000000001010000123";
        QTest::newRow("S, tipo 4") << "S" << "4" << "00000000001020000123";
        // A type without a mapping gives an empty number rather than the simple one.
        QTest::newRow("S, tipo 7") << "S" << "7" << "";
    }
    void numeroBemMovel()
    {
        QFETCH(QString, chave);
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QCOMPARE(Patrimonio::NumeroBemMovel(chave, QStringLiteral("01000123"), tipo), numero);
    }

    // The tender modality: the tender's own court modality first, else the
    // purchasing module's code.
    void modalidadeLicitacao_data()
    {
        QTest::addColumn<QString>("especie");
        QTest::addColumn<QString>("modlic");
        QTest::addColumn<QString>("codigo");
        // Pairs of purchasing code and expected court code. PREGAO and the empty code both come
        // out as 08, the same result as DI01. The tender's own modality is left empty for all of
        // these rows.
        const char *mapa[][2] = {{"CCO2", "01"}, {"CCO5", "02"}, {"TOM3", "03"}, {"TOM6", "04"},
                                 {"CON4", "05"}, {"CON7", "06"}, {"LEIL", "07"}, {"DI01", "08"},
                                 {"IN01", "09"}, {"PP01", "12"}, {"PE01", "13"}, {"PREGAO", "08"},
                                 {"", "08"}};
        for (const auto &m : mapa)
            QTest::addRow("%s", m[0]) << "" << m[0] << m[1];
        // LEIL alone would give 07. The tender's own value 6 wins and is padded to two digits,
        // giving 06.
        QTest::newRow("modalidade do tribunal") << "6" << "LEIL" << "06";
    }
    void modalidadeLicitacao()
    {
        QFETCH(QString, especie);
        QFETCH(QString, modlic);
        QFETCH(QString, codigo);
        QCOMPARE(Patrimonio::ModalidadeLicitacao(especie, modlic), codigo);
    }

    // March of the municipality writes every monthly file of the family
    // with rows and no error (one warning: an insured plate that is no
    // asset's vehicle); the initial load writes its opening stock; April
    // shows the errors.
    void demonstracao()
    {
        QStringList metodos;
        for (const QString &m : MetodosPatrimonio())
            metodos << m;
        roda(metodos, mes("03 - MARÇO"));
        // Compared as a whole list, so a second warning or any error in March fails the test.
        QCOMPARE(logs(), QStringList{"ADVERTENCIA|Veículo pago o Seguro Obrigatório porém não cadastrado no "
                                     "patrimônio. Ignorado para geração! (Veiculo Placa: QQQ1111)|" + kFrota});
        for (const QString &m : metodos)
            QVERIFY2(!linhas(m).isEmpty(), qPrintable(m));

        // The opening stock belongs to the initial load, which takes its own run values from
        // inicial() instead of a month.
        roda({QStringLiteral("MOVIMENTO_MATERIAL")}, m_a.inicial());
        QCOMPARE(logs(), QStringList());
        QVERIFY(!linhas(QStringLiteral("MOVIMENTO_MATERIAL")).isEmpty());

        // This run shares the test's output with the March one, as init() is not called in
        // between. The absence checks further down therefore also require that no March file is
        // left behind.
        roda(metodos, mes("04 - ABRIL"));
        const QStringList esperados = {
            "ERRO|Tipo de Baixa da Modalidade não foi parametrizado.|Entre no Menu Configurações > Lançto. Manual > "
            "20.00 Tipo de Baixa e parametrize os códigos em vermelho.",
            "ERRO|Numero do Processo Licitatório não Encontrado no Cadastro do Patrimônio (Patrimônio n.º 02000056). "
            "Obrigatorio quando o tipo de baixa for \"1-Venda (com licitação)\"|Entre no Módulo Patrimônio > Menu "
            "Patrimônio > Cadastro de Bens.",
            "ERRO|Motivo da Incorporação do Bem não pode ser vazio (Grupo/Chapa: 05000031)|" + kCadastro +
                " > Aba Dados Cadastrais > Campo Observaçoes Complementares. ",
            "ERRO|Campo Nota Fiscal não pode ser vazio (GRUPO: 01 - CHAPA: 000130)|" + kCadastro,
            "ERRO|Número do Empenho não pode ser vazio|Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens "
            "e altere o patrimônio Grupo/Chapa: 01000130",
            "ERRO|Orgão e Unidade não foi informada e é obrigatória. Entidade: 1|Módulo Compras > Movimento > "
            "Requisição de Entrada ou Saida > Centro de Custo ou Verifique se a foi Ficha vinculada ao pedido.",
            "ERRO|Tipo do Veículo não Informado (Veiculo:DEF5678)|Módulo Compras > Menu Frota > Cadastro de Veículos ",
            "ERRO|Valor de pagamento do Seguro Obrigatório não foi Informado (Veiculo Placa: DEF5678)|" + kFrota,
        };
        // Sorted on both sides because the messages come from several methods and their order is
        // not what this test is about.
        QCOMPARE(ordenadas(logs()), ordenadas(esperados));
        // The methods behind the errors above, none of which may leave a file. There are eight
        // errors but seven files: the unmapped write-off type and the missing tender both belong
        // to BAIXA_BENS_MOVEIS.
        for (const char *m : {"BAIXA_BENS_MOVEIS", "BENS_IMOVEIS", "BENS_MOVEIS", "BENS_MOVEIS_EMPENHO",
                              "MOVIMENTO_MATERIAL", "VEICULO", "SEGURO_OBRIGATORIO_VEICULO"})
            QVERIFY2(!existe(QLatin1String(m)), m);
    }

    // The acquisitions of March: the loan received is left out, the
    // donation takes its donor's name from the supplier with that CPF.
    void aquisicoesDeMarco()
    {
        roda({QStringLiteral("BENS_MOVEIS"), QStringLiteral("BENS_IMOVEIS")}, mes("03 - MARÇO"));
        QCOMPARE(logs(), QStringList());
        // The code after the value is the origin: 1 for a purchase, 2 for a donation, 4 for an
        // incorporation. It decides which later fields are filled: the invoice for 1, the donor's
        // document and name for 2, the reason for 4.
        QCOMPARE(ordenadas(linhas(QStringLiteral("BENS_MOVEIS"))),
                 (QStringList{
                     "00000000000001000101|MICROCOMPUTADOR DESKTOP CORE I5 8GB|04/03/2016|3200.00|1|||004512||||",
                     "00000000000001000102|ARMÁRIO DE AÇO COM DUAS PORTAS|09/03/2016|890.00|1|||000877||||",
                     "00000000000001000103|IMPRESSORA MULTIFUNCIONAL LASER|11/03/2016|1100.00|2|||||"
                     "264.575.131-82|JOSÉ RIBAMAR DA CONCEIÇÃO|",
                     "00000000000001000104|CADEIRAS ESCOLARES (LOTE DE 40)|15/03/2016|2400.00|4||||"
                     "Incorporação de Balanço|||",
                     "00000000000003000201|AUTOMÓVEL FIAT UNO MILLE 1.0 FLEX|02/03/2016|38900.00|1|||000321||||",
                     "00000000000003000202|TRATOR AGRÍCOLA MASSEY FERGUSON 275|18/03/2016|98000.00|1|||000455||||",
                 }));
        const QString cartorio = QStringLiteral("CARTÓRIO DO 1º OFÍCIO DE REGISTRO DE IMÓVEIS");
        // Immovable assets follow the same origin codes but add the registry office and the
        // location. The incorporated building carries its reason, and the donated plot its donor.
        QCOMPARE(ordenadas(linhas(QStringLiteral("BENS_IMOVEIS"))),
                 (QStringList{
                     "00000000000005000001|" + cartorio + "|TERRENO URBANO QUADRA 12 LOTE 4 - CENTRO|RUA DO COMÉRCIO, "
                     "QUADRA 12, LOTE 4|45000.00|14/03/2016|1|||01234/2009||",
                     "00000000000005000002|" + cartorio + "|PRÉDIO DA ANTIGA ESTAÇÃO FERROVIÁRIA|AVENIDA DA ESTAÇÃO, "
                     "S/N|150000.00|22/03/2016|4||||INCORPORAÇÃO DO PRÉDIO RECEBIDO DA EXTINTA REDE FERROVIÁRIA|",
                     "00000000000005000003|" + cartorio + "|LOTE URBANO DOADO PARA A CONSTRUÇÃO DA CRECHE|RUA RIO "
                     "GRANDE DO SUL, LOTE 7|30000.00|25/03/2016|2|987.654.321-00|CARLOS EDUARDO PEREIRA|01620/2015||",
                 }));
    }

    // The checks of the acquisition files, each on a July asset (of 2005
    // for the purchase before the invoice became required).
    void checagensDeAquisicao_data()
    {
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("esperados");

        // Tail of the donor messages. They name the asset after the menu path, while the
        // description and invoice messages name it inside the text.
        const QString onde = kCadastro + QStringLiteral(" (GRUPO: 07 - CHAPA: 7001)");
        QTest::newRow("sem descrição") << Montagem([] { insere(Bem{.codigo = 7001, .descricao = ""}); })
                                       << "BENS_MOVEIS" << "2016"
                                       << QStringList{"ERRO|Descrição do Bem não pode ser vazio (GRUPO: 07 - CHAPA: "
                                                      "7001)|" + kCadastro};
        QTest::newRow("compra sem nota em 2016") << Montagem([] { insere(Bem{.codigo = 7001, .nota = nullptr}); })
                                                 << "BENS_MOVEIS" << "2016"
                                                 << QStringList{"ERRO|Campo Nota Fiscal não pode ser vazio (GRUPO: 07 "
                                                                "- CHAPA: 7001)|" + kCadastro};
        // Same fixture as the case above except for the date and the year of the run. No message
        // is expected, and the asset must reach the file.
        QTest::newRow("compra sem nota em 2005")
            << Montagem([] { insere(Bem{.codigo = 7001, .data = "2005-07-05", .nota = nullptr}); }) << "BENS_MOVEIS"
            << "2005" << QStringList();
        // Both gaps are reported for the same asset, document first and name second; the
        // comparison depends on that order.
        QTest::newRow("doação sem doador")
            << Montagem([] { insere(Bem{.codigo = 7001, .origem = "D"}); }) << "BENS_MOVEIS" << "2016"
            << QStringList{"ERRO|Número do CPF/CPNJ do Doador do Bem não pode ser vazio|" + onde,
                           "ERRO|Nome do Doador do Bem não pode ser vazio|" + onde};
        // The document is given, so only the name is missing: no supplier has this CPF from which
        // the name could be taken.
        QTest::newRow("doação de CPF sem fornecedor")
            << Montagem([] { insere(Bem{.codigo = 7001, .origem = "D", .cpf = "11122233396"}); }) << "BENS_MOVEIS"
            << "2016" << QStringList{"ERRO|Nome do Doador do Bem não pode ser vazio|" + onde};
        // The asset is shown here as group and plate run together: 07 and 7001 give 077001.
        QTest::newRow("imóvel sem localização")
            << Montagem([] { insere(Bem{.codigo = 7001, .conta = "12321010100", .local = nullptr}); })
            << "BENS_IMOVEIS" << "2016"
            << QStringList{"ERRO|Localização do Bem não pode ser vazio (Grupo/Chapa: 077001)|" + kCadastro +
                           " > Aba Bens Imoveis > Campo Propriedade. "};
        QTest::newRow("imóvel incorporado sem motivo")
            << Montagem([] { insere(Bem{.codigo = 7001, .conta = "12321010100", .origem = "P"}); }) << "BENS_IMOVEIS"
            << "2016"
            << QStringList{"ERRO|Motivo da Incorporação do Bem não pode ser vazio (Grupo/Chapa: 077001)|" + kCadastro +
                           " > Aba Dados Cadastrais > Campo Observaçoes Complementares. "};
        // A movable donation without a donor logs two errors, but an immovable one logs none. The
        // "sem registro" of the case name refers to the log: the file must still hold its one row.
        QTest::newRow("imóvel doado sem doador: sem registro")
            << Montagem([] { insere(Bem{.codigo = 7001, .conta = "12321010100", .origem = "D"}); }) << "BENS_IMOVEIS"
            << "2016" << QStringList();
    }
    void checagensDeAquisicao()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, metodo);
        QFETCH(QString, ano);
        QFETCH(QStringList, esperados);
        montagem();
        TValoresExecucao v = mes("07 - JULHO");
        // Replaces the year of the run values, so that the 2005 purchase falls inside the month
        // being generated.
        v.Ano = ano;
        roda({metodo}, v);
        QCOMPARE(logs(), esperados);
        // Every message expected in these cases is an error, so the file must exist exactly when
        // the list is empty. The write-off test cannot use this rule, because some of its cases
        // expect a warning together with a file.
        QCOMPARE(existe(metodo), esperados.isEmpty());
        if (esperados.isEmpty())
            QCOMPARE(linhas(metodo).size(), 1);
    }

    // The write-offs by the court modality of their type: the fields filled,
    // the log rows, and whether the file is written.
    void baixas_data()
    {
        // An empty linha means that no file may be written. It is kept apart from the expected
        // messages because a warning still allows the row.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("esperados");

        // The order of these names is the order of the values in linha, so the two must be changed
        // together.
        const QStringList movel = {"MOV_NumRP", "BXMOV_Data", "BXMOV_Valor", "BXMOV_ModalidadeBaixa", "LEI_Numero",
                                   "PLIC_Numero", "MLIC_Codigo", "BXMOV_NumBoletimOcorrencia",
                                   "BXMOV_NumProcAdministrativo", "CG_Identificacao"};
        const QStringList imovel = {"IMOV_Matricula", "BXIMOV_Data", "BXIMOV_Valor", "BXIMOV_ModalidadeBaixa",
                                    "LEI_Numero", "PLIC_Numero", "MLIC_Codigo"};
        const QString m = QStringLiteral("BAIXA_BENS_MOVEIS");
        const QString i = QStringLiteral("BAIXA_BENS_IMOVEIS");
        const QString rp = QStringLiteral("00000000000000077001|08/07/2016|40.00|");

        // Modality 1 of a movable asset fills the tender, its code and the supplier. Tender 31
        // appears as 00000000031/2016 with code 07, while the police report and process stay blank
        // although the fixture has them.
        QTest::newRow("01 com licitação") << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 1, .licitacao = 31}); })
                                          << m << movel
                                          << rp + "1|01665/2016|00000000031/2016|07|||33.412.765/0001-98"
                                          << QStringList();
        QTest::newRow("01 sem licitação")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 1}); }) << m << movel << ""
            << QStringList{"ERRO|Numero do Processo Licitatório não Encontrado no Cadastro do Patrimônio "
                           "(Patrimônio n.º 077001). Obrigatorio quando o tipo de baixa for \"1-Venda (com "
                           "licitação)\"|Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens."};
        // A missing supplier is only a warning: the row is written with its last field empty.
        QTest::newRow("02 sem fornecedor")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 2, .fornecedor = 0}); }) << m << movel
            << rp + "2|01665/2016|||||"
            << QStringList{"ADVERTENCIA|Identificação do Fornecedor não Encontrado no Cadastro do Patrimônio "
                           "(Patrimônio n.º 077001)!!!|Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de "
                           "Bens e informe o Fornecedor."};
        // The fixture has a tender and a supplier, yet both stay blank: modality 3 shows the
        // police report and the administrative process instead.
        QTest::newRow("03 com boletim") << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 3, .licitacao = 31}); })
                                        << m << movel << rp + "3|01665/2016|||BO-77|PA-88|" << QStringList();
        // The supplier is missing here as well, but only the unmapped type is reported and no
        // supplier warning is expected.
        QTest::newRow("sem modalidade") << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 5, .fornecedor = 0}); })
                                        << m << movel << ""
                                        << QStringList{"ERRO|Tipo de Baixa da Modalidade não foi parametrizado.|Entre "
                                                       "no Menu Configurações > Lançto. Manual > 20.00 Tipo de Baixa e "
                                                       "parametrize os códigos em vermelho."};
        const QString mat = QStringLiteral("00000000000000077001|08/07/2016|40.00|");
        // For immovable assets modality 4 is the one that carries the tender; the next case gives
        // modality 1 the same tender and expects both fields blank. With movable assets modality 1
        // carries it.
        QTest::newRow("imóvel 4 com licitação")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 4, .movel = false, .licitacao = 31}); }) << i
            << imovel << mat + "4|01665/2016|00000000031/2016|07" << QStringList();
        QTest::newRow("imóvel 1 com licitação: sem licitação")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 1, .movel = false, .licitacao = 31}); }) << i
            << imovel << mat + "1|01665/2016||" << QStringList();
        QTest::newRow("imóvel 4 sem licitação")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 4, .movel = false}); }) << i << imovel << ""
            << QStringList{"ERRO|Número da Licitação não informado para o Imóvel n.º 00000000000000077001)|Módulo "
                           "Patrimônio"};
        // Law 977 is unknown to the table of laws, which gives a warning, and the row still shows
        // it as 00977/2016. The default 1665 raises no such warning in the other immovable cases.
        QTest::newRow("imóvel com lei não cadastrada")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 1, .movel = false, .documento = "977"}); }) << i
            << imovel << mat + "1|00977/2016||"
            << QStringList{"ADVERTENCIA|Lei não esta cadastrada na tabela de Leis (Lei: '977')|Configurações > "
                           "Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, "
                           "07 = PPA)"};
        // Without any law number the outcome is an error and no file, unlike the unknown law
        // above.
        QTest::newRow("imóvel sem lei")
            << Montagem([] { insere(Baixa{.codigo = 7001, .tipo = 1, .movel = false, .documento = nullptr}); }) << i
            << imovel << ""
            << QStringList{"ERRO|Lei/Ano não pode ser vazio.|PATRIMONIO > Cadastro > Aba Origem > Numero e data do "
                           "Docto."};
    }
    void baixas()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, metodo);
        QFETCH(QStringList, campos);
        QFETCH(QString, linha);
        QFETCH(QStringList, esperados);
        // The fixture must be in the database before the run reads it; init() has already prepared
        // the output by then.
        montagem();
        roda({metodo}, mes("07 - JULHO"));
        QCOMPARE(logs(), esperados);
        QCOMPARE(existe(metodo), !linha.isEmpty());
        if (!linha.isEmpty())
            QCOMPARE(linhas(metodo, campos), QStringList{linha});
    }

    // The commitments of the March purchases: by key, and by number and
    // year through a commitment carried over from 2015 (organ and unit of
    // its former allocation, not the asset's department); the unit switch.
    void empenhosDeMarco_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("u");
        QTest::newRow("unidade com zero à esquerda") << "N" << "001";
        QTest::newRow("unidade com zero à direita") << "S" << "010";
    }
    void empenhosDeMarco()
    {
        QFETCH(QString, unidade);
        QFETCH(QString, u);
        TValoresExecucao v = mes("03 - MARÇO");
        // The switch changes only how the unit is padded to three digits: N gives 001 and S gives
        // 010 for the same unit. Organ and commitment stay the same.
        v.CkZeroADireitaNaUnidade = unidade;
        roda({QStringLiteral("BENS_MOVEIS_EMPENHO"), QStringLiteral("BENS_IMOVEIS_EMPENHO")}, v);
        QCOMPARE(logs(), QStringList());
        // The second asset keeps the commitment's own year, 2015, though it was bought in March
        // 2016. The others point to commitments of 2016.
        QCOMPARE(ordenadas(linhas(QStringLiteral("BENS_MOVEIS_EMPENHO"))),
                 (QStringList{"00000000000001000101|02|" + u + "|000024/2016",
                              "00000000000001000102|02|" + u + "|000150/2015",
                              "00000000000003000201|02|" + u + "|000024/2016",
                              "00000000000003000202|03|" + u + "|000026/2016"}));
        // The immovable file shows plain group and plate, 05000001, where the movable one pads the
        // asset number to 20 digits.
        QCOMPARE(linhas(QStringLiteral("BENS_IMOVEIS_EMPENHO")), QStringList{"05000001|03|" + u + "|000026/2016"});
        // The immovable file's first field is the asset's registration, the
        // movable one's the asset number.
        QCOMPARE(campos(QStringLiteral("BENS_IMOVEIS_EMPENHO")),
                 (QStringList{"IMOV_Matricula", "ORG_Codigo", "UNOR_Codigo", "Emp_Numero"}));
        QCOMPARE(campos(QStringLiteral("BENS_MOVEIS_EMPENHO")),
                 (QStringList{"MOV_NumRP", "ORG_Codigo", "UNOR_Codigo", "Emp_Numero"}));
    }

    // A link by number finds the commitment of that number and year, not
    // the commitment row whose key happens to be that number.
    void vinculoPorNumero()
    {
        // Commitment 4 of 2016 is the education's (organ 03); the row of key
        // 4 is the annulment of commitment 3 (organ 02).
        insere(Bem{.codigo = 7001, .data = "2016-07-05"});
        // Gives the asset a department and division of its own. The division is inserted with only
        // its key and entity, so the expected organ and unit have to come from the commitment.
        sql(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (7001, 7001)"));
        sql(QStringLiteral("UPDATE PT_CADPAT SET CODIGO_SET_PAT = 7001 WHERE CODIGO_PAT = 7001"));
        sql(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (7001, 1)"));
        // The link gives number 4 and year 2016 but no commitment key, which is the situation
        // under test.
        sql(QStringLiteral("INSERT INTO PT_CADPAT_EMPEN (CODIGO_PTE, CODIGO_PAT_PTE, NEMPG_PTE, ANOEMP_PTE) "
                           "VALUES (7001, 7001, 4, 2016)"));
        roda({QStringLiteral("BENS_MOVEIS_EMPENHO")}, mes("07 - JULHO"));
        // These rows are removed before the checks because a failing QCOMPARE returns at once and
        // cleanup() does not cover these two tables.
        sql(QStringLiteral("DELETE FROM PT_CADPATD WHERE CODIGO_DES = 7001"));
        sql(QStringLiteral("DELETE FROM PT_CADPATS WHERE CODIGO_SET = 7001"));
        QCOMPARE(logs(), QStringList());
        // Organ 03 proves that the number was matched; organ 02 would mean that the row with key 4
        // was taken.
        QCOMPARE(linhas(QStringLiteral("BENS_MOVEIS_EMPENHO")), QStringList{"00000000000000077001|03|001|000004/2016"});
    }

    // Opening stock of every entity whatever the run's (the chamber's, organ
    // 04, in the prefecture's file too), and the month's entries and exits:
    // details 00 and 01, one item with entry and exit, exits of one
    // requisition and classification summed.
    void estoque_data()
    {
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        // Shared by the three initial cases, which differ only in the entity asked for. Detail 00
        // rows have no quantity and the unit code 99, while detail 01 shows its quantity and 09.
        // The movement type of the opening stock is 05.
        const QStringList abertura = {"02|001|30|00|00|01/01/2016|05||99|1000.00",
                                      "02|001|30|00|01|01/01/2016|05|1000.00|09|3850.00",
                                      "04|001|30|00|00|01/01/2016|05||99|600.00"};
        QTest::newRow("inicial da entidade 1") << true << "1" << abertura;
        QTest::newRow("inicial da entidade 2") << true << "2" << abertura;
        QTest::newRow("inicial de todas") << true << "0" << abertura;
        // Type 03 is an entry and 06 an exit. The item that came in and went out on 10 March keeps
        // two rows, 400.00 and 100.00, instead of a net 300.00.
        QTest::newRow("março") << false << "1"
                               << QStringList{"02|001|30|00|00|10/03/2016|03||99|400.00",
                                              "02|001|30|00|00|10/03/2016|06||99|100.00",
                                              "02|001|30|00|01|10/03/2016|03|500.00|09|1925.00",
                                              "02|001|30|00|01|15/03/2016|06|180.00|09|702.00"};
    }
    void estoque()
    {
        QFETCH(bool, inicial);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        roda({QStringLiteral("MOVIMENTO_MATERIAL")}, inicial ? m_a.inicial(entidade) : mes("03 - MARÇO", entidade));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("MOVIMENTO_MATERIAL"))), ordenadas(esperadas));
    }

    void requisicoesDeMarco()
    {
        roda({QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO")}, mes("03 - MARÇO"));
        QCOMPARE(logs(), QStringList());
        // Only the exits appear here, each with its requisition number. The values 100.00 and
        // 702.00 match the exits of the March stock rows, and the second one also names the
        // vehicle it was for.
        QCOMPARE(ordenadas(linhas(QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO"))),
                 (QStringList{"02|001|30|00|00|10/03/2016|06|000003|100.00|",
                              "02|001|30|00|01|15/03/2016|06|000004|702.00|ABC1234"}));
    }

    // The vehicles of March: a seven-character plate and another
    // identification, the fuel and type maps, odometer S and N; the
    // insurance of an insured plate that is no asset's vehicle is only a
    // warning, for one entity or all of them.
    void veiculos_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::newRow("entidade 1") << "1";
        QTest::newRow("todas") << "0";
    }
    void veiculos()
    {
        QFETCH(QString, entidade);
        roda({QStringLiteral("VEICULO"), QStringLiteral("USO_MENSAL_VEICULO"), QStringLiteral("SEGURO_OBRIGATORIO_VEICULO")},
             mes("03 - MARÇO", entidade));
        QCOMPARE(logs(), QStringList{"ADVERTENCIA|Veículo pago o Seguro Obrigatório porém não cadastrado no "
                                     "patrimônio. Ignorado para geração! (Veiculo Placa: QQQ1111)|" + kFrota});
        // A seven-character plate is repeated with a hyphen, ABC-1234, next to the vehicle's
        // registration number. The tractor's identification is not a plate, so both fields stay
        // blank. The asset numbers are those of the two vehicles among the March acquisitions.
        QCOMPARE(ordenadas(linhas(QStringLiteral("VEICULO"))),
                 (QStringList{"ABC1234|02|001|4|FIAT UNO MILLE 1.0 FLEX 4 PORTAS BRANCO|2015|ABC-1234|0123456789|S|"
                              "12.50|00000000000003000201||1||6",
                              "TRATOR-MF275|03|001|2|TRATOR MASSEY FERGUSON 275|2016|||N|6.00|00000000000003000202||1||4"}));
        // The distance is the difference of the readings: 10400 - 10000 = 400. The tractor, marked
        // N for the odometer, still gets its row, with these fields blank. The list is not sorted,
        // so the row order is checked too.
        QCOMPARE(linhas(QStringLiteral("USO_MENSAL_VEICULO")),
                 (QStringList{"ABC1234|03|400|10000|10400|0.00", "TRATOR-MF275|03||||"}));
        QCOMPARE(linhas(QStringLiteral("SEGURO_OBRIGATORIO_VEICULO")), QStringList{"ABC1234|2016|10/03/2016|105.65"});
    }
};

// Provides main() with a core application only, so the tests need no display. The moc include
// after it is required because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_GUILESS_MAIN(TstPatrimonio)
#include "tst_patrimonio.moc"
