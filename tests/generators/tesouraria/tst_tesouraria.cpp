// The treasury files over the demonstration municipality (its accounts,
// orders, transfers and reconciliation items of tesouraria/demo.sql) and
// small July fixtures written here (entity, accounts, orders and diary
// lines from key 7001, deleted after each test) for the checks and the cash
// movement. Expected rows are typed from the rows' own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"
#include "generators/RegistroGeradores.h"
#include "generators/tesouraria/GeradoresTesouraria.h"
#include "AmbienteGerador.h"
#include "LogsGerador.h"

#include <QLocale>
#include <QtTest>

#include <algorithm>
#include <functional>

using Montagem = std::function<void()>;
// Lets a std::function travel through a QtTest data table: addColumn<Montagem> stores a row's
// set-up step and QFETCH hands it back to the test function, which calls it just before the run.
// The macro has to stand at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(Montagem)

namespace {

// Runs one statement on the application's own connection, the one the fixtures and the clean-up
// share. The empty default for p serves statements without parameters, such as those of cleanup().
void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }

// A bank account of the July fixtures: entity 7001, opened on July 4 and
// closed on July 29 unless said.
struct Conta {
    // The one field without a default, so each fixture has to choose its key. It must be above
    // 7000, because cleanup() removes only the accounts beyond that number. Designated
    // initializers have to name the fields in the order declared here.
    int conta;
    const char *banco = "001";
    const char *agencia = "1234-5";
    const char *contac = "70001-0";
    const char *abertura = "2016-07-04";
    // A null pointer here means an account that was never closed: texto() turns it into an empty
    // QVariant, so DATA_ENCERRA gets no date.
    const char *encerramento = "2016-07-29";
    int empresa = 7001;
};

// Keeps "no value" and "empty text" apart. A null pointer gives an invalid QVariant, as for the
// closing date of an open account, while "" gives a valid one holding empty text, as in the row
// with the blank bank.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

// Stores one account. Only the columns the tests vary come from the struct; class and ledger
// accounts are fixed. The ledger account is 11111020100, a bank account in naturezaRecurso_data,
// and not one of the 1111101 cash accounts that caixa() writes to.
void insere(const Conta &c)
{
    exec(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, CLASSPI, BALCO, BALCO_QZV, "
                        "DTLAN, DATA_ENCERRA) VALUES (:CONTA, :EMPRESA, :BANCO, :AGENCIA, :CONTAC, 'CONTA DE TESTE', "
                        "'1', '311209000', '11111020100', :DTLAN, :ENCERRA)"),
         {{QStringLiteral("CONTA"), c.conta},
          {QStringLiteral("EMPRESA"), c.empresa},
          {QStringLiteral("BANCO"), texto(c.banco)},
          {QStringLiteral("AGENCIA"), texto(c.agencia)},
          {QStringLiteral("CONTAC"), texto(c.contac)},
          {QStringLiteral("DTLAN"), texto(c.abertura)},
          {QStringLiteral("ENCERRA"), texto(c.encerramento)}});
}

// One counter shared by the four helpers that write orders, transfers and diary lines. It is
// incremented before use, so the first key is 7001, and it is not reset between tests, so no two
// fixture rows of a process share a key. cleanup() depends on these keys being above 7000.
int g_chave = 7000;

// Writes one cash-book order for an account. The amounts go to DEBIT and CREDI as given, so a
// one-sided movement passes 0 for the other side, as in ordem(7001, "2016-07-05", 0, 500).
void ordem(int conta, const char *data, double debito, double credito)
{
    exec(QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI, HISTO) "
                        "VALUES (:NLANC, :CONTA, :DTLAN, :DEBIT, :CREDI, 'ORDEM DE TESTE')"),
         {{QStringLiteral("NLANC"), ++g_chave},
          {QStringLiteral("CONTA"), conta},
          {QStringLiteral("DTLAN"), texto(data)},
          {QStringLiteral("DEBIT"), debito},
          {QStringLiteral("CREDI"), credito}});
}

// A transfer between two bank accounts: origem and destino are account numbers (CONTA), unlike
// those of transferenciaEntidades(), which are entity codes.
void transferencia(int origem, int destino, const char *data, double valor)
{
    exec(QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) "
                        "VALUES (:N, :ORIGEM, :DESTINO, :DTLAN, :VALOR)"),
         {{QStringLiteral("N"), ++g_chave},
          {QStringLiteral("ORIGEM"), origem},
          {QStringLiteral("DESTINO"), destino},
          {QStringLiteral("DTLAN"), texto(data)},
          {QStringLiteral("VALOR"), valor}});
}

// A transfer between two entities, given by their codes. The amount may be negative: dezembro_data
// writes -300 from entity 1 to 2 to stand for 300 going the other way.
void transferenciaEntidades(int origem, int destino, const char *data, double valor)
{
    exec(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, VALOR, "
                        "HISTO) VALUES (:N, :ORIGEM, :DESTINO, :DTLAN, :VALOR, 'TRANSFERÊNCIA DE TESTE')"),
         {{QStringLiteral("N"), ++g_chave},
          {QStringLiteral("ORIGEM"), origem},
          {QStringLiteral("DESTINO"), destino},
          {QStringLiteral("DTLAN"), texto(data)},
          {QStringLiteral("VALOR"), valor}});
}

// A diary line on a cash account.
void caixa(int ug, const char *data, double debito, double credito, const char *conta = "11111010100", int ie = 7)
{
    // The default IE of 7 is an ordinary line; the opening line of entity 1 passes 1. Because
    // conta comes before ie in the parameters, a caller that changes ie has to write the account
    // out as well. SEQ_KORVEL is the same for each line; only SEQUENCIA tells them apart.
    exec(QStringLiteral("INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, EVENTO, ESTORNO, DEBIT, CREDI, "
                        "DISCRI, BALCO) VALUES (:S, :UG, 7001, :DATAE, :IE, '04.P.01.01', 'N', :DEBIT, :CREDI, "
                        "'CAIXA DE TESTE', :BALCO)"),
         {{QStringLiteral("S"), ++g_chave},
          {QStringLiteral("UG"), ug},
          {QStringLiteral("DATAE"), texto(data)},
          {QStringLiteral("IE"), ie},
          {QStringLiteral("DEBIT"), debito},
          {QStringLiteral("CREDI"), credito},
          {QStringLiteral("BALCO"), texto(conta)}});
}

// The fixture entity, with or without its CNPJ.
void entidade(const char *cgc = "18.736.452/0001-00")
{
    // Only the CNPJ varies. COD_QZV is filled in, so a run for entity 7001 can fail on its
    // taxpayer number without also lacking its own code.
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, COD_QZV, TIPO) "
                        "VALUES (7001, 'ENTIDADE DE TESTE', :CGC, '7001', 2)"),
         {{QStringLiteral("CGC"), texto(cgc)}});
}

// Rows come as "ERRO|message|menu path", without the file. Tests that run several files at once
// use logsPorArquivo(), whose rows start with the file, as in "AGENCIA.XML|ERRO|...".
QStringList logs() { return AmbienteGerador::logs(); }

using LogsGerador::logsPorArquivo;
using LogsGerador::ordenadas;

// The menu path that closes most of the bank messages. It is kept apart from the message because
// some files put the account before it and others after it.
const QString kManutencao = QStringLiteral("Módulo Contas > Conta Corrente > Manutenção");

// The treasury method names as a QStringList. A method's name is here also the name of its file
// without ".XML", which lets roda() use the list as its default set of files.
QStringList arquivosTesouraria()
{
    QStringList nomes;
    for (const QString &m : MetodosTesouraria())
        nomes << m;
    return nomes;
}

} // namespace

// Each test follows one path: the _data function lists cases, the test function writes its
// fixtures, roda() generates into a new folder, and the log rows and the records of the XML are
// compared with the expected ones. All tests share one environment, m_a, and one database, so a
// test may leave behind only what cleanup() knows how to remove.
class TstTesouraria : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // A short name for the generation object inside m_a. Members are built in declaration order,
    // so m_a has to stay declared before this reference.
    TGeracao &m_g = m_a.g;

    // The values of a run: "planejamento", "inicial" or a month "MM".
    TValoresExecucao valores(const QString &carga, const QString &entidade) const
    {
        // Indexed from zero, so the month number less one picks the name: "07" becomes 7, then
        // meses[6], and the run gets "07 - JULHO". The text must be "01" to "12"; anything that is
        // not a number converts to 0 and would index before the array.
        static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                      "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
        if (carga == QLatin1String("inicial"))
            return m_a.inicial(entidade);
        if (carga == QLatin1String("planejamento")) {
            // The planning load starts from the values of the initial load and changes only the
            // folder type and the period: month and day "00", bimester "01".
            TValoresExecucao v = m_a.inicial(entidade);
            v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
            v.Mes = v.Dia = QStringLiteral("00");
            v.Bimestre = QStringLiteral("01");
            return v;
        }
        return m_a.mensal(carga + QStringLiteral(" - ") + QString::fromUtf8(meses[carga.toInt() - 1]), entidade);
    }

    // Runs the methods into a fresh output folder. It works on a copy of v, so the caller's values
    // stay as they were. Methods and files are separate lists because the names can differ:
    // MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO writes the file without the "_NOVO".
    void roda(const QStringList &metodos, const TValoresExecucao &v, const QStringList &arquivos = arquivosTesouraria())
    {
        // The new folder has to exist first, since Caminho is built from its path just below. With
        // a folder for each run, existe() cannot find a file left by an earlier row.
        m_a.novaSaida();
        TValoresExecucao w = v;
        // The path ends in a slash, which QTemporaryDir-style paths do not carry, so that a file
        // name can be put straight after it.
        w.Caminho = m_a.saida->path() + QLatin1Char('/');
        m_a.executa(metodos, w, arquivos);
    }

    // Reads the records of one file of the last run, one string each with the values joined by
    // "|". campos picks which fields to read and in what order; the tests leave it empty when they
    // compare whole records.
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo + QStringLiteral(".XML"), campos);
    }
    // Looks only for the file on disk, in the folder of the last roda(). The tests use it to check
    // that a run with errors leaves no file.
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    // Runs once, before the first test. Every module's generators are registered, not just the
    // treasury's, because dezembro() also runs the ledger movement and cadeiasDaDemonstracao()
    // runs whole chains.
    void initTestCase()
    {
        m_a.abre();
        RegistraTodosGeradores();
    }

    // QtTest calls this after each data row, also when a QCOMPARE has failed and left the test
    // function early, so the next row starts from the demonstration's own data.
    void cleanup()
    {
        m_g.Termina();
        // The order goes from the lines to the accounts and then the entity they refer to. The
        // limit of 7000 matches g_chave and the fixture codes; the agency ' ' has no number and is
        // removed by its key. The last statement undoes the "sem cronograma" row, turning -14400
        // back into 14400, and touches nothing after the other tests, since their totals are not
        // negative.
        for (const char *sql :
             {"DELETE FROM ORDCAI WHERE NLANC > 7000", "DELETE FROM TRANSFERENCIA WHERE NTRANSF > 7000",
              "DELETE FROM TRANSFENTIDADE WHERE TRANSFENTIDADE > 7000", "DELETE FROM CONDIA_QZV WHERE SEQUENCIA > 7000",
              "DELETE FROM CROTRAN WHERE CODIGO > 7000", "DELETE FROM AGENCIA WHERE AGENCIA = ' '",
              "DELETE FROM DESCON WHERE CONTA > 7000", "DELETE FROM TABEMPRESA WHERE EMPRESA > 7000",
              "UPDATE CROTRAN SET TOTAL = -TOTAL WHERE TOTAL < 0"})
            exec(QString::fromLatin1(sql));
    }

    // The bank-account zero-filling of every bank file: the agency to ten
    // digits, the account's digits and letters to sixteen, written as
    // fourteen, a hyphen and the last one; as stored without the switch.
    void zeroAEsquerda_data()
    {
        QTest::addColumn<bool>("chave");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("agenciaEsperada");
        QTest::addColumn<QString>("contaEsperada");
        QTest::newRow("sem a chave") << false << "1234-5" << "12345-6" << "1234-5" << "12345-6";
        // The hyphen is dropped before filling: "1234-5" becomes 12345 and then 0000012345. The
        // account becomes 123456, is filled on the left and split again before its last character,
        // giving 00000000012345-6, sixteen characters with the hyphen.
        QTest::newRow("com a chave") << true << "1234-5" << "12345-6" << "0000012345" << "00000000012345-6";
        QTest::newRow("letras na conta") << true << "0654" << "AB12-X" << "0000000654" << "0000000000AB12-X";
        // Values that are too long lose characters on the left. The agency keeps its last ten
        // digits, so the leading 1 goes. The account keeps its last fifteen, so 12345678901234567
        // loses 1 and 2 and ends as 34567890123456-7.
        QTest::newRow("conta longa") << true << "12345678901" << "12345678901234567" << "2345678901"
                                     << "34567890123456-7";
        QTest::newRow("vazias") << true << "" << "" << "0000000000" << "00000000000000-0";
    }
    void zeroAEsquerda()
    {
        QFETCH(bool, chave);
        QFETCH(QString, agencia);
        QFETCH(QString, conta);
        QFETCH(QString, agenciaEsperada);
        QFETCH(QString, contaEsperada);
        // Both functions are called directly, without a run or a database. The same switch goes to
        // the two, so each row checks agency and account in one mode.
        QCOMPARE(Layout::AgenciaBancaria(chave, agencia), agenciaEsperada);
        QCOMPARE(Layout::ContaBancaria(chave, conta), contaEsperada);
    }

    // Pins the nature of the resource for a ledger account. Some codes are decided by the whole
    // number: 11112030301 gives 1 and 11112030302 gives 2. The rows whose names end in dots are
    // decided by their beginning. Whatever fits no case gives 5.
    void naturezaRecurso_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<int>("natureza");
        QTest::newRow("11112030301") << "11112030301" << 1;
        QTest::newRow("11113030301") << "11113030301" << 1;
        QTest::newRow("11112030302") << "11112030302" << 2;
        QTest::newRow("11112030399") << "11112030399" << 2;
        QTest::newRow("11113030304") << "11113030304" << 2;
        // The dots in the name mean a group of accounts: 11112030205 stands for those starting
        // with 111120302. Its neighbour 111120301 gives 4, so the ninth digit matters.
        QTest::newRow("111120302...") << "11112030205" << 3;
        QTest::newRow("1111302...") << "11113020100" << 3;
        QTest::newRow("111120301...") << "11112030105" << 4;
        QTest::newRow("11112010101") << "11112010101" << 6;
        QTest::newRow("11112010102") << "11112010102" << 7;
        QTest::newRow("11112010103") << "11112010103" << 8;
        QTest::newRow("conta movimento") << "11111020100" << 5;
        // One above 11113030304, which gives 2. This account is in no listed case and must fall to
        // 5, which guards the edge of the range.
        QTest::newRow("11113030305") << "11113030305" << 5;
        // An account without a ledger code is not an error here; it takes the same 5 as the
        // ordinary bank account.
        QTest::newRow("vazia") << "" << 5;
    }
    void naturezaRecurso()
    {
        QFETCH(QString, conta);
        QFETCH(int, natureza);
        QCOMPARE(Tesouraria::NaturezaRecurso(conta), natureza);
    }

    // The bank, agency and taxpayer checks of the five bank files for an
    // account of July: its bank and its agency blank or unknown, its
    // entity without CNPJ. The account is the origin of one transfer and the
    // destination of another, from and to a sound account.
    void verificacoesDeBanco_data()
    {
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QStringList>("esperados");

        // Builds a row's set-up without touching the database yet: the returned function runs
        // later, inside the test, after the previous row has been cleaned up. It captures c and
        // cgc by copy because both are gone by then; the texts they point to are literals and stay
        // valid.
        const auto conta = [](Conta c, const char *cgc = "18.736.452/0001-00") {
            return Montagem([=] {
                entidade(cgc);
                // Registers an agency under the single space, so the account of the "agência
                // vazia" row has a matching agency record while its code is still blank.
                exec(QStringLiteral("INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA) VALUES (' ', 'SEM AGÊNCIA')"));
                insere(c);
                // The sound counterpart of the transfers. It was opened in 2010 and never closed,
                // so July neither opens nor closes it, and its bank and agency are the good
                // defaults. The expected messages therefore name only account 70001-0.
                insere(Conta{.conta = 7002, .contac = "70002-0", .abertura = "2010-01-04", .encerramento = nullptr});
                // Gives account 7001 a movement in July, so that MOVIMENTO_BANCO has a reason to
                // look at it.
                ordem(7001, "2016-07-05", 0, 500);
                transferencia(7001, 7002, "2016-07-06", 100);
                transferencia(7002, 7001, "2016-07-07", 50);
            });
        };
        // Pieces of the expected log rows. For example cb + text + c1 + m reads
        // "CONTA_BANCARIA.XML|ERRO|text (Conta: 70001-0)|Módulo Contas > ...". The order of c1 and
        // m differs between messages, and m + c1 puts the account after the menu path; the rows
        // follow the exact text of each file.
        const QString ag = QStringLiteral("AGENCIA.XML|ERRO|");
        const QString cb = QStringLiteral("CONTA_BANCARIA.XML|ERRO|");
        const QString ci = QStringLiteral("CONTA_BANCARIA_INATIVA.XML|ERRO|");
        const QString mb = QStringLiteral("MOVIMENTO_BANCO.XML|ERRO|");
        const QString tb = QStringLiteral("TRANSFERENCIA_BANCARIA.XML|ERRO|");
        const QString m = QLatin1Char('|') + kManutencao;
        const QString c1 = QStringLiteral(" (Conta: 70001-0)");

        QTest::newRow("banco vazio")
            << conta({.conta = 7001, .banco = ""})
            << QStringList{ag + "Codigo do Banco não pode ser vazio" + m,
                           cb + "Codigo do Banco não pode ser vazio" + c1 + m,
                           ci + "Codigo do Banco não pode ser vazio" + c1 + m,
                           mb + "Codigo do Banco não pode ser vazio" + m,
                           tb + "Codigo do Banco não pode ser vazio" + c1 + m};
        // 999 is filled in but is not in the bank table, so the message is another one than for
        // the blank bank. Only the agency file adds the agency to it.
        QTest::newRow("banco fora da tabela")
            << conta({.conta = 7001, .banco = "999"})
            << QStringList{ag + "Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo - Agência:1234-5" + m,
                           cb + "Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + m + c1,
                           ci + "Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + m,
                           mb + "Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + m,
                           tb + "Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + c1 + m};
        // The agency is one space, not an empty text, and must still count as empty. The transfer
        // file is expected to log two rows here, with the account in different places.
        QTest::newRow("agência vazia")
            << conta({.conta = 7001, .agencia = " "})
            << QStringList{ag + "Codigo do Agência não pode ser vazio" + m,
                           cb + "Codigo do Agência não pode ser vazio" + c1 + m,
                           ci + "Codigo do Agência não pode ser vazio" + c1 + m,
                           mb + "Codigo do Agência não pode ser vazio" + m,
                           tb + "Codigo do Agência não pode ser vazio" + m + c1,
                           tb + "Codigo do Agência não pode ser vazio  (Conta: 70001-0)" + m};
        // Only the transfers want a digit in the agency.
        QTest::newRow("agência sem algarismo")
            << conta({.conta = 7001, .agencia = "AG-X"})
            << QStringList{tb + "Codigo do Agência não pode ser vazio" + m + c1,
                           tb + "Codigo do Agência não pode ser vazio  (Conta: 70001-0)" + m};
        // Everything about the bank is in order, so only CONTA_BANCARIA, whose records carry the
        // entity's CNPJ, has something to report.
        QTest::newRow("entidade sem CNPJ") << conta({.conta = 7001}, "")
                                           << QStringList{cb + "CNPJ da Entidade não pode ser vazio" + c1 + m};
        // The control row: with the same set-up and nothing changed, no message may appear. It
        // shows that the errors above come from the one field each row alters.
        QTest::newRow("conta em ordem") << conta({.conta = 7001}) << QStringList();
    }
    // Builds the row's fixtures, runs the five files together and checks log and disk. The last
    // check looks for the name with ".XML|ERRO" behind it, so an error in CONTA_BANCARIA_INATIVA
    // does not count as one in CONTA_BANCARIA.
    void verificacoesDeBanco()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QStringList, esperados);
        montagem();
        const QStringList arquivos = {QStringLiteral("AGENCIA"), QStringLiteral("CONTA_BANCARIA"),
                                      QStringLiteral("CONTA_BANCARIA_INATIVA"), QStringLiteral("MOVIMENTO_BANCO"),
                                      QStringLiteral("TRANSFERENCIA_BANCARIA")};
        // The fixture account was opened on July 4 and closed on July 29, so one run for month 07
        // brings it into both the file of opened accounts and that of closed ones.
        roda(arquivos, valores(QStringLiteral("07"), QStringLiteral("7001")));
        QCOMPARE(logsPorArquivo(), esperados);
        // A file with errors is not written.
        for (const QString &a : arquivos)
            if (esperados.join(QLatin1Char('\n')).contains(a + QStringLiteral(".XML|ERRO")))
                QVERIFY2(!existe(a), qPrintable(a));
    }

    // Which accounts, agencies, banks and transfers each file lists from the
    // demonstration's rows, by load type and entity.
    void contasDeCadaArquivo_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("chave"); // bank zero-filling switch
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("esperadas");

        // Agency records read bank|agency|name. The three are named here because several rows
        // share them.
        const QString centro = QStringLiteral("001|1234-5|AGÊNCIA CENTRO - SÃO JOSÉ DO VORLANDA");
        const QString brasil = QStringLiteral("237|2345-6|AGÊNCIA AVENIDA BRASIL");
        const QString porto = QStringLiteral("104|0654-1|AGÊNCIA PORTO VORLANDA");
        // Accounts opened before the year, the cash account and the account
        // closed in 2015 among them.
        QTest::newRow("agências do planejamento") << "planejamento" << "1" << "N" << "AGENCIA"
                                                  << QStringList{centro, brasil};
        // The chamber's agency is the municipality's: one record.
        QTest::newRow("agências do planejamento, todas as entidades")
            << "planejamento" << "0" << "N" << "AGENCIA" << QStringList{centro, brasil};
        QTest::newRow("agências de março") << "03" << "1" << "N" << "AGENCIA" << QStringList{porto};
        // Entity "0" runs all entities together. The municipality opened 71234-0 at porto in March
        // and the chamber opened 55555-5 at centro, so both agencies appear; with entity "1" only
        // porto does.
        QTest::newRow("agências de março, todas as entidades") << "03" << "0" << "N" << "AGENCIA"
                                                               << QStringList{centro, porto};
        // The hyphen goes and five zeros come in front: 0654-1 becomes 06541 and then 0000006541.
        QTest::newRow("agências de março, zeros à esquerda")
            << "03" << "1" << "S" << "AGENCIA" << QStringList{"104|0000006541|AGÊNCIA PORTO VORLANDA"};

        // The last two fields agree with naturezaRecurso_data: ledger account 11112030301 gives 1
        // here, and 11111020100 gives 5 in the chamber's row below.
        QTest::newRow("contas abertas em março")
            << "03" << "1" << "N" << "CONTA_BANCARIA"
            << QStringList{"104|0654-1|71234-0|1|07/03/2016|46.031.512/0001-16|S|1|11112030301"};
        QTest::newRow("contas abertas em março, zeros à esquerda")
            << "03" << "1" << "S" << "CONTA_BANCARIA"
            << QStringList{"104|0000006541|00000000071234-0|1|07/03/2016|46.031.512/0001-16|S|1|11112030301"};
        QTest::newRow("contas abertas em março, câmara")
            << "03" << "2" << "N" << "CONTA_BANCARIA"
            << QStringList{"001|1234-5|55555-5|3|10/03/2016|01.934.286/0001-45|S|5|11111020100"};
        // The account closed on March 28 is listed by its closing date, with the fixed reason at
        // the end.
        QTest::newRow("contas encerradas em março") << "03" << "1" << "N" << "CONTA_BANCARIA_INATIVA"
                                                    << QStringList{"001|1234-5|33333-3|1|28/03/2016|CONTA DESATIVADA"};

        // Accounts with orders open in March: the one closed on the 28th
        // too; not the cash account, nor those closed in 2015 or opened in
        // April.
        QTest::newRow("movimento de março")
            << "03" << "1" << "N" << "MOVIMENTO_BANCO"
            << QStringList{"001|1234-5|12345-6|1|03|56850.00|437200.00|1206350.00",
                           "001|1234-5|33333-3|1|03|24000.00|0.00|0.00",
                           "104|0654-1|71234-0|1|03|4200.00|25000.00|20800.00"};
        // The opening balance as debit and as balance; the account opened
        // in March is not there yet.
        QTest::newRow("movimento da carga inicial")
            << "inicial" << "1" << "N" << "MOVIMENTO_BANCO"
            << QStringList{"001|1234-5|12345-6|1|99|150000.00|0.00|150000.00",
                           "001|1234-5|33333-3|1|99|8000.00|0.00|8000.00"};

        // The transfer to the cash account is not a bank transfer.
        QTest::newRow("transferências de março")
            << "03" << "1" << "N" << "TRANSFERENCIA_BANCARIA"
            << QStringList{"001|1234-5|12345-6|1|104|0654-1|71234-0|1|08/03/2016|1|25000.00|TRANSFERENCIA ENTRE CONTAS "};

        QTest::newRow("bancos não oficiais do planejamento") << "planejamento" << "1" << "N" << "BANCO_NAO_OFICIAL"
                                                             << QStringList{"341|01650/2015"};
        QTest::newRow("bancos não oficiais de março") << "03" << "1" << "N" << "BANCO_NAO_OFICIAL"
                                                      << QStringList{"237|01700/2014"};
        // All entities together add bank 756, which the run for entity 1 does not list.
        QTest::newRow("bancos não oficiais de março, todas as entidades")
            << "03" << "0" << "N" << "BANCO_NAO_OFICIAL" << QStringList{"237|01700/2014", "756|01251/2015"};
    }
    void contasDeCadaArquivo()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QString, chave);
        QFETCH(QString, metodo);
        QFETCH(QStringList, esperadas);
        TValoresExecucao v = valores(carga, entidade);
        // valores() knows only the period and the entity, so the zero-filling switch is set here
        // for each row.
        v.CkZeroAEsquerdaNaContaBancaria = chave;
        roda({metodo}, v);
        QCOMPARE(logs(), QStringList());
        // Both sides are sorted, so the order of the records is not part of what is checked. The
        // empty log is compared first: a logged error would explain a missing file better than a
        // difference in the records.
        QCOMPARE(ordenadas(linhas(metodo)), ordenadas(esperadas));
    }

    // The cash file: one record per entity and month, the month's debits
    // and credits of its cash accounts and the balance of every cash line up
    // to the month's end; a single zero record without any. Entity 1 has
    // an opening line and two cash accounts, nothing in February; entity 2
    // nothing before January 2.
    void movimentoCaixa_data()
    {
        // Expected records read month|debits|credits|balance. The balance runs on from month to
        // month, so a change to one fixture line also changes the expected balances of the later
        // months.
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        // Beside the rows written here, the prefecture's cash receipts of the
        // revenue demonstration: January 100 + 50 in and 20 out, February 80
        // in (no row of this test), March 100 + 50 in and 40 out.
        QTest::newRow("janeiro") << "01" << "1" << QStringList{"01|1650.00|320.00|1330.00"};
        // Only the demonstration's 80 falls in February. The balance is January's 1330 plus 80,
        // that is 1410.
        QTest::newRow("fevereiro") << "02" << "1" << QStringList{"02|80.00|0.00|1410.00"};
        // Debits are 200 + 150 and credits 50 + 40, the 50 being on the second cash account. From
        // February's balance, 1410 + 350 - 90 gives 1670.
        QTest::newRow("março") << "03" << "1" << QStringList{"03|350.00|90.00|1670.00"};
        QTest::newRow("janeiro da câmara") << "01" << "2" << QStringList{"01|100.00|0.00|100.00"};
        // The chamber's 100 of January less the 40 paid on March 3 leaves 60, though March itself
        // has no debit.
        QTest::newRow("março da câmara") << "03" << "2" << QStringList{"03|0.00|40.00|60.00"};
        // All entities give one record for each entity with cash, not a sum: these are the
        // chamber's and the municipality's own March records.
        QTest::newRow("março de todas") << "03" << "0"
                                        << QStringList{"03|0.00|40.00|60.00", "03|350.00|90.00|1670.00"};
        // This test does not insert entity 7001 or any cash line for it, and the file must still
        // hold one record with zeros.
        QTest::newRow("entidade sem caixa") << "03" << "7001" << QStringList{"03|0.00|0.00|0.00"};
        // The opening orders of the cash account (tesouraria/demo.sql).
        QTest::newRow("carga inicial") << "inicial" << "1" << QStringList{"99|0.00|0.00|1500.00"};
        // The chamber's 100 of January 2 is a movement of the year, so it must not enter the
        // opening balance.
        QTest::newRow("carga inicial sem caixa") << "inicial" << "2" << QStringList{"99|0.00|0.00|0.00"};
    }
    void movimentoCaixa()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        // IE 1 marks this as the opening line. It counts among January's debits: 1000 + 500 of
        // these fixtures and 150 of the demonstration make 1650.
        caixa(1, "2016-01-01", 1000, 0, "11111010100", 1);
        caixa(1, "2016-01-10", 500, 0);
        caixa(1, "2016-01-20", 0, 300);
        caixa(1, "2016-03-05", 200, 0);
        // On the second cash account, 11111010200, so March comes out right only if the file adds
        // up both accounts.
        caixa(1, "2016-03-15", 0, 50, "11111010200");
        caixa(2, "2016-01-02", 100, 0);
        caixa(2, "2016-03-03", 0, 40);
        // April is after every month run here.
        caixa(1, "2016-04-02", 999, 0);
        roda({QStringLiteral("MOVIMENTO_CAIXA")}, valores(carga, entidade));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("MOVIMENTO_CAIXA"))), ordenadas(esperadas));
    }

    // Realized transfers between entities: a negative amount is a transfer
    // the other way; the missing court code names the entity that lacks it.
    void transferenciasRealizadas_data()
    {
        // The first field of a record tells the direction as seen by the run's entity: 1 for a
        // transfer it made, 2 for one it received. The third field is the other entity's code.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("esperados"); // log
        // A set-up that does nothing. The test calls montagem() for every row, and calling an
        // empty std::function would throw.
        const Montagem nada([] {});
        QTest::newRow("março do município")
            << nada << "03" << "1"
            << QStringList{"1|29/03/2016|1102|1|30000.00|2016/03", "2|31/03/2016|1102|2|1200.00|2016/03"}
            << QStringList();
        // The same two transfers as in the municipality's row, seen from the other side: types 1
        // and 2 change places and the code becomes 1101, while dates and amounts stay.
        QTest::newRow("março da câmara")
            << nada << "03" << "2"
            << QStringList{"2|29/03/2016|1101|1|30000.00|2016/03", "1|31/03/2016|1101|2|1200.00|2016/03"}
            << QStringList();
        // With all entities in one run, neither a file nor a message is expected.
        QTest::newRow("todas as entidades") << nada << "03" << "0" << QStringList() << QStringList();
        const QString semCodigo = QStringLiteral("ERRO|Codigo da Entidade(QZV QX) não foi encontrado (Entidade ZUNT: 4)|"
                                                 "Módulo QZV-QX > Configurações > Entidade");
        // Entity 4 has no code, so the transfer made to it is logged. When a row expects a
        // message, the test checks the log and the absence of the file, not the records.
        QTest::newRow("concedida à entidade sem código")
            << nada << "04" << "1" << QStringList{"1|28/04/2016||4|5000.00|2016/04"} << QStringList{semCodigo};
        // The same lack from the receiving side: entity 4 is now the origin, and the run for
        // entity 1 has to look up the origin's code.
        QTest::newRow("recebida da entidade sem código")
            << Montagem([] { transferenciaEntidades(4, 1, "2016-07-15", 250); }) << "07" << "1"
            << QStringList() << QStringList{semCodigo};
    }
    void transferenciasRealizadas()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, esperados);
        montagem();
        const QString metodo = QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD");
        roda({metodo}, valores(carga, entidade));
        QCOMPARE(logs(), esperados);
        // Records are compared only when the row expects some and no message; otherwise the file
        // must not exist. The fields are named so that the comparison fixes both their choice and
        // their order.
        if (esperados.isEmpty() && !esperadas.isEmpty())
            QCOMPARE(linhas(metodo, {"TTRF_Tipo", "TRFREAL_Data", "TRFREAL_Cod_Entidade", "TRFREAL_NumSequencial",
                                     "TRFREAL_Valor", "TRFREAL_Competencia"}),
                     esperadas);
        else
            QVERIFY(!existe(metodo));
    }

    // December: the realized transfers against the ledger movement file of
    // the same run (accounts 35112000000 and 45112000000, type 2).
    void dezembro_data()
    {
        QTest::addColumn<Montagem>("montagem");
        // Whether the ledger movement file is generated in the same run, before the transfers file
        // that compares itself with it.
        QTest::addColumn<bool>("comMovimento");
        QTest::addColumn<QStringList>("esperados");
        // The messages are written out in full because the log comparison is exact, down to their
        // wording and spacing.
        const QString concedidas = QStringLiteral(
            "ERRO|O movimento contábil devedor de transferências financeiras concedidas (tabela "
            "MOVIMENTO_CONTA_CONTABIL, contas 35112000000) deverá ser igual à soma das transferências financeiras "
            "realizadas deste XML.|Verifique no Modulo Contas se foi concedidas transferencias de valores para outra "
            "entidade.");
        const QString recebidas = QStringLiteral(
            "ERRO|O movimento contábil devedor de transferências financeiras recebida (tabela "
            "MOVIMENTO_CONTA_CONTABIL, contas 45112000000) deverá ser igual à soma das transferências financeiras "
            "recebidas deste XML.|Verifique no Modulo Contas se foi recebida transferencias de valores de outras "
            "entidades.");
        const QString semArquivo = QStringLiteral(
            "ERRO|Para Dezembro é necessário ter o xml \"MOVIMENTO_CONTA_CONTABIL_QZVQX\" gerado para comparar o "
            "movimento devedor das Transferencias Financerias Concedidas e credor das Transferencias Financeiras "
            "Recebidas.|Gere o Movimento_conta_contabil_QZVQX");
        // With the demonstration's December transfers alone, the ledger totals and the transfers
        // agree, so the file is written without a message. The next rows add transfers the ledger
        // knows nothing of.
        QTest::newRow("igual ao razão") << Montagem([] {}) << true << QStringList();
        // A return entered as a negative grant counts as received.
        QTest::newRow("devolução negativa sem razão")
            << Montagem([] { transferenciaEntidades(1, 2, "2016-12-22", -300); }) << true << QStringList{recebidas};
        QTest::newRow("as duas diferentes") << Montagem([] {
            transferenciaEntidades(1, 2, "2016-12-21", 700);
            transferenciaEntidades(2, 1, "2016-12-22", 500);
        }) << true << QStringList{concedidas, recebidas};
        // Without the ledger file the log first says that it is missing and then reports the
        // transfers made as different; no message is expected for those received.
        QTest::newRow("sem o movimento contábil") << Montagem([] {}) << false << QStringList{semArquivo, concedidas};
    }
    void dezembro()
    {
        QFETCH(Montagem, montagem);
        QFETCH(bool, comMovimento);
        QFETCH(QStringList, esperados);
        montagem();
        const QString metodo = QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD");
        QStringList metodos{metodo};
        // The ledger method goes to the front of the list because the transfers file reads its
        // result and would otherwise report it as missing.
        if (comMovimento)
            metodos.prepend(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO"));
        // A locale whose decimal separator is a comma changes nothing.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        roda(metodos, valores(QStringLiteral("12"), QStringLiteral("1")),
             {metodo, QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX")});
        // The default locale belongs to the whole process. It is put back before the comparisons,
        // because a failing QCOMPARE leaves the function at once and would hand the Brazilian
        // locale to the next tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(logs(), esperados);
        // One check for both ways: the file exists exactly when the row expects no message.
        QCOMPARE(existe(metodo), esperados.isEmpty());
    }

    // DezMilesimos turns an amount in text into whole ten-thousandths, so that amounts can be
    // added and compared as integers without rounding: 30000.00 becomes 300000000.
    void dezMilesimos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("unidades");
        QTest::newRow("inteiro") << "30000.00" << qint64(300000000);
        QTest::newRow("centavos") << "1234.56" << qint64(12345600);
        QTest::newRow("quatro casas") << "0.0001" << qint64(1);
        // Decimals beyond the fourth are cut, not rounded: 12.34567 gives 123456, where rounding
        // would give 123457.
        QTest::newRow("mais casas") << "12.34567" << qint64(123456);
        // The whole part is zero, so the sign cannot come from it alone; -0.5 must still give
        // -5000.
        QTest::newRow("negativo") << "-0.5" << qint64(-5000);
        QTest::newRow("sem ponto") << "7" << qint64(70000);
        QTest::newRow("vazio") << "" << qint64(0);
        // The result is far beyond 32 bits, which is why the units are a qint64.
        QTest::newRow("grande") << "123456789012.34" << qint64(1234567890123400);
    }
    void dezMilesimos()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, unidades);
        // German uses the comma for decimals and the point for thousands. The amounts come with a
        // point, so the conversion must not follow the default locale.
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(Tesouraria::DezMilesimos(texto), unidades);
        QLocale::setDefault(QLocale::c());
    }

    // The forecast: every entity's schedule but what the run's entity hands
    // over; an entity without court code is logged and still written.
    void transferenciasPrevistas_data()
    {
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("município") << Montagem([] {}) << "1" << QStringList{"2|1102|360000.00", "1|1102|14400.00"}
                                   << QStringList();
        QTest::newRow("câmara") << Montagem([] {}) << "2" << QStringList{"1|1101|360000.00", "2|1102|360000.00"}
                                << QStringList();
        // Entity 4 has no code, so its record would have a blank one. The run is expected to log
        // that, and the test then checks that no file is left.
        QTest::newRow("entidade sem código")
            << Montagem([] {
                   exec(QStringLiteral("INSERT INTO CROTRAN (CODIGO, EMPRESA, STATUS, TOTAL) "
                                       "VALUES (7001, 4, 'À REPASSAR', 1000)"));
               })
            << "1" << QStringList{"2|1102|360000.00", "1|1102|14400.00", "1||1000.00"}
            << QStringList{"ERRO|Necessário parametrizar o Código de Entidade de Acordo com o ZELBO.|Menu Configurações "
                           "> Entidade > Aba Dados Entidade > Campo Código QZV/QX (Verifique se todas as entidades "
                           "tem o código informado neste campo)."};
        // The totals are negated instead of deleting the rows, so the schedule counts as empty and
        // cleanup() can restore the demonstration by changing the sign back.
        QTest::newRow("sem cronograma")
            << Montagem([] { exec(QStringLiteral("UPDATE CROTRAN SET TOTAL = -TOTAL")); }) << "1" << QStringList()
            << QStringList{"ERRO|Transferencia Financeira Prevista esta sem lançamento e é necessário.|Orçamento > "
                           "Cronograma > Cronograma de Transferencia Financeiras"};
    }
    void transferenciasPrevistas()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, esperados);
        montagem();
        const QString metodo = QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST");
        TValoresExecucao v = valores(QStringLiteral("planejamento"), entidade);
        // The run needs the code of its own entity, which valores() does not set: 1101 for the
        // municipality and 1102 for the chamber.
        v.Codqzv = entidade == QLatin1String("1") ? QStringLiteral("1101") : QStringLiteral("1102");
        // Files without records are allowed in this run, yet the "sem cronograma" row still
        // expects an error and no file: an empty schedule is a mistake here, not an empty result.
        v.GerarSemRegistros = true;
        roda({metodo}, v);
        QCOMPARE(logs(), esperados);
        if (esperados.isEmpty())
            QCOMPARE(linhas(metodo), esperadas);
        else
            QVERIFY(!existe(metodo));
    }

    // Maps the group of a reconciliation item to the type of occurrence in the file. The numbers
    // do not run in parallel: groups 2, 3 and 4 become types 4, 5 and 3. A group beyond the six
    // known ones gives an empty type.
    void tipoOcorrencia_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("0 saldo do extrato") << 0 << "1";
        QTest::newRow("1 cheques") << 1 << "2";
        QTest::newRow("2 créditos do extrato") << 2 << "4";
        QTest::newRow("3 débitos do extrato") << 3 << "5";
        QTest::newRow("4 depósitos") << 4 << "3";
        QTest::newRow("5 saldo contábil") << 5 << "6";
        QTest::newRow("6") << 6 << "";
    }
    void tipoOcorrencia()
    {
        QFETCH(int, grupo);
        QFETCH(QString, tipo);
        QCOMPARE(Tesouraria::TipoOcorrencia(grupo), tipo);
    }

    // The date of a reconciliation record by load, kind of occurrence and
    // the item's year and month.
    void dataConciliacao_data()
    {
        // In a monthly load an item keeps its date if it lies in the month of the run and
        // otherwise moves to the first day of that month, while the balances, types 1 and 6, take
        // the last day. In the initial load items keep their date and balances take January 1.
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("mensal, item do ano anterior") << false << "03" << "2" << "20/12/2015" << "01/03/2016";
        QTest::newRow("mensal, item de outro mês") << false << "03" << "4" << "26/02/2016" << "01/03/2016";
        QTest::newRow("mensal, item do mês") << false << "03" << "5" << "30/03/2016" << "30/03/2016";
        // Month and year both count: March 30 of 2015 has the right month but is still an older
        // item, so it moves to 01/03/2016.
        QTest::newRow("mensal, mesmo mês de outro ano") << false << "03" << "3" << "30/03/2015" << "01/03/2016";
        QTest::newRow("mensal, sem tipo") << false << "03" << "" << "15/03/2016" << "15/03/2016";
        QTest::newRow("mensal, saldo do extrato") << false << "03" << "1" << "20/12/2015" << "31/03/2016";
        // The last day follows the calendar, so February of the leap year 2016 ends on the 29th.
        QTest::newRow("mensal, saldo contábil de fevereiro") << false << "02" << "6" << "29/02/2016" << "29/02/2016";
        QTest::newRow("inicial, item do ano anterior") << true << "99" << "2" << "20/12/2015" << "20/12/2015";
        QTest::newRow("inicial, saldo") << true << "99" << "1" << "31/01/2015" << "01/01/2016";
        // The type comes with a leading space here, and the record is still expected on the
        // opening date of the balances.
        QTest::newRow("inicial, saldo contábil") << true << "99" << " 6" << "01/01/2016" << "01/01/2016";
    }
    void dataConciliacao()
    {
        QFETCH(bool, inicial);
        QFETCH(QString, mes);
        QFETCH(QString, tipo);
        QFETCH(QString, data);
        QFETCH(QString, esperada);
        QCOMPARE(Tesouraria::DataConciliacao(tipo, data, inicial, mes, QStringLiteral("2016")), esperada);
    }

    void documentoConciliacao_data()
    {
        // Types 2 to 5 must carry a document type and a number, and each missing one adds its own
        // message, the type's first. The balances, types 1 and 6, and items without a type need
        // neither.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("tipoDocumento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("erros");
        const QString semTipo = QStringLiteral("O Tipo do Documento referente a Conciliação Bancária de data "
                                               "\"20/04/2016\" e Conta \"12345-6\" não foi Informado.");
        const QString semNumero = QStringLiteral(
            "O Numero do Documento referente a Conciliação Bancária de data \"20/04/2016\" e Conta \"12345-6\" não foi "
            "Informado e é Necessário para Tipos de Ocorrências 2,3,4,5.");
        QTest::newRow("cheque sem número") << "2" << "1" << "" << QStringList{semNumero};
        // A document type of one space counts as not given, the same as an empty text.
        QTest::newRow("débito sem tipo") << "5" << " " << "TAR" << QStringList{semTipo};
        QTest::newRow("depósito sem os dois") << "3" << "" << " " << QStringList{semTipo, semNumero};
        QTest::newRow("crédito completo") << "4" << "1" << "AV" << QStringList();
        QTest::newRow("saldo") << "1" << "" << "" << QStringList();
        QTest::newRow("saldo contábil") << "6" << "" << "" << QStringList();
        QTest::newRow("sem tipo de ocorrência") << "" << "" << "" << QStringList();
    }
    void documentoConciliacao()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, tipoDocumento);
        QFETCH(QString, numero);
        QFETCH(QStringList, erros);
        QCOMPARE(Tesouraria::ErrosDocumentoConciliacao(tipo, tipoDocumento, numero, QStringLiteral("20/04/2016"),
                                                       QStringLiteral("12345-6")),
                 erros);
    }

    // The reconciliation files of the demonstration's municipality: March
    // (the account closed on the 28th in, the one closed in 2015 out, each
    // balance line twice) and the initial load (only the accounts never
    // closed).
    void conciliacao_data()
    {
        // Records read date|sequence|type|document type|document number|amount|history, followed
        // by the account from b1, b12 or b11.
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QStringList>("esperadas");
        // The account part that ends each record, bank|agency|account|type, so that the lists
        // below show mainly what differs between the items.
        const QString b1 = QStringLiteral("|001|1234-5|12345-6|1");
        const QString b12 = QStringLiteral("|001|1234-5|33333-3|1");
        const QString b11 = QStringLiteral("|104|0654-1|71234-0|1");
        const QString extrato = QStringLiteral("SALDO DO EXTRATO BANCÁRIO");
        const QString contabil = QStringLiteral("SALDO CONTÁBIL");
        // The sequence joins a running number with the month in four digits: the first record is
        // 10003 and the tenth 100003. The amounts of 12345-6 reconcile: the book balance
        // 1206350.00, plus the cheques 980.00 and 1850.00, less the deposit 3200.00, plus the
        // credit 312.45, less the fee 45.60, gives the statement's 1206246.85.
        QTest::newRow("março") << "03"
                               << QStringList{"31/03/2016|10003|1|||1206246.85|" + extrato + b1,
                                              "31/03/2016|20003|1|||1206246.85|" + extrato + b1,
                                              "01/03/2016|30003|2|1|000087|980.00|CHEQUE 000087 - FORNECEDORES DIVERSOS" + b1,
                                              "30/03/2016|40003|2|1|000101|1850.00|CHEQUE 000101 - PAPELARIA VORLANDENSE" + b1,
                                              "31/03/2016|50003|3|1|DEP0331|3200.00|DEPÓSITO DA ARRECADAÇÃO DO DIA 31" + b1,
                                              "01/03/2016|60003|4|1|AV0226|312.45|RENDIMENTO DE APLICAÇÃO NÃO CONTABILIZADO" + b1,
                                              "31/03/2016|70003|5|1|TAR0331|45.60|TARIFA BANCÁRIA DE MARÇO" + b1,
                                              "31/03/2016|80003|6|||1206350.00|" + contabil + b1,
                                              "31/03/2016|90003|6|||1206350.00|" + contabil + b1,
                                              "31/03/2016|100003|1|||0.00|" + extrato + b12,
                                              "31/03/2016|110003|6|||0.00|" + contabil + b12,
                                              "31/03/2016|120003|1|||20800.00|" + extrato + b11,
                                              "31/03/2016|130003|1|||20800.00|" + extrato + b11,
                                              "31/03/2016|140003|6|||20800.00|" + contabil + b11,
                                              "31/03/2016|150003|6|||20800.00|" + contabil + b11};
        // The month is 99 here, so the sequence starts at 10099. Cheque 000087 keeps its own date
        // of 20/12/2015, which March moves to the first of the month. The balances again fit:
        // 150000.00 plus the open cheque of 980.00 makes 150980.00.
        QTest::newRow("inicial") << "inicial"
                                 << QStringList{"01/01/2016|10099|1|||150980.00|" + extrato + b1,
                                                "01/01/2016|20099|1|||150980.00|" + extrato + b1,
                                                "20/12/2015|30099|2|1|000087|980.00|CHEQUE 000087 - FORNECEDORES DIVERSOS" + b1,
                                                "01/01/2016|40099|6|||150000.00|" + contabil + b1,
                                                "01/01/2016|50099|6|||150000.00|" + contabil + b1};
    }
    void conciliacao()
    {
        QFETCH(QString, carga);
        QFETCH(QStringList, esperadas);
        const QString metodo = QStringLiteral("CONCILIACAO_BANCARIA");
        roda({metodo}, valores(carga, QStringLiteral("1")));
        QCOMPARE(logs(), QStringList());
        // Compared without sorting, unlike the other files, because each record carries its
        // running number and the order is part of the result.
        QCOMPARE(linhas(metodo), esperadas);
    }

    // April holds the demonstration's mistakes, each in its file.
    void abrilDaDemonstracao()
    {
        // Runs the treasury files in one go, which also checks that an error in one file does not
        // keep the later ones from reporting theirs.
        QStringList metodos = arquivosTesouraria();
        metodos.removeAll(QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST")); // not of the monthly load
        roda(metodos, valores(QStringLiteral("04"), QStringLiteral("1")));
        const QString m = QLatin1Char('|') + kManutencao;
        // Any row not listed here fails the test, so the files missing from the list must log
        // nothing. The messages come from a few April rows: account 66666-6 with an unknown bank,
        // 77777-7 with a blank agency, an item without a document number and a transfer to entity
        // 4.
        QCOMPARE(ordenadas(logsPorArquivo()),
                 ordenadas(QStringList{
                     "AGENCIA.XML|ERRO|Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo - Agência:0654-1" + m,
                     "BANCO_NAO_OFICIAL.XML|ERRO|Codigo do Banco (001) não encontrado nas Tabela de Bancos não Oficial "
                     "do Zelbo|Módulo QZV/QX > Lançamento Manual > 1 Bancos não Oficiais",
                     "CONCILIACAO_BANCARIA.XML|ERRO|O Numero do Documento referente a Conciliação Bancária de data "
                     "\"20/04/2016\" e Conta \"12345-6\" não foi Informado e é Necessário para Tipos de Ocorrências "
                     "2,3,4,5.|Contas > Conta Corrente > 4 - Conciliação Bancária",
                     "CONTA_BANCARIA.XML|ERRO|Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + m +
                         " (Conta: 66666-6)",
                     "CONTA_BANCARIA.XML|ERRO|Codigo do Agência não pode ser vazio (Conta: 77777-7)" + m,
                     "CONTA_BANCARIA_INATIVA.XML|ERRO|Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + m,
                     "CONTA_BANCARIA_INATIVA.XML|ERRO|Codigo do Agência não pode ser vazio (Conta: 77777-7)" + m,
                     "MOVIMENTO_BANCO.XML|ERRO|Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo" + m,
                     "MOVIMENTO_BANCO.XML|ERRO|Codigo do Agência não pode ser vazio" + m,
                     "TRANSFERENCIA_BANCARIA.XML|ERRO|Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo "
                     "(Conta: 66666-6)" + m,
                     "TRANSFERENCIA_BANCARIA.XML|ERRO|Codigo do Agência não pode ser vazio  (Conta: 77777-7)" + m,
                     "TRANSFERENCIA_FINANCEIRA_RLZD.XML|ERRO|Codigo da Entidade(QZV QX) não foi encontrado (Entidade "
                     "ZUNT: 4)|Módulo QZV-QX > Configurações > Entidade"}));
    }

    // The chains of the planning pieces, the initial load and March write
    // every treasury file they carry, with rows and without a log row.
    void cadeiasDaDemonstracao_data()
    {
        // The chain constant is stored as an int, the type of the column, beside the period that
        // valores() understands. The two have to name the same load.
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("periodo");
        QTest::newRow("planejamento") << int(Cadeias::PecasPlanejamento) << "planejamento";
        QTest::newRow("inicial") << int(Cadeias::CargaInicial) << "inicial";
        QTest::newRow("março") << int(Cadeias::CargaMensal) << "03";
    }
    void cadeiasDaDemonstracao()
    {
        QFETCH(int, carga);
        QFETCH(QString, periodo);
        QStringList nossos;
        // Keeps the treasury methods that this chain carries, in the chain's order. The begin and
        // end come from separate calls, so MetodosTesouraria() has to return the same list object
        // each time.
        for (const QString &m : Cadeias::Metodos(carga))
            if (std::find(MetodosTesouraria().begin(), MetodosTesouraria().end(), m) != MetodosTesouraria().end())
                nossos << m;
        // Without this check a chain that lost its treasury methods would pass, since the loop at
        // the end would have nothing to look at.
        QVERIFY(!nossos.isEmpty());
        TValoresExecucao v = valores(periodo, QStringLiteral("1"));
        // The planning chain contains the forecast of transfers, which needs the municipality's
        // own code, the same 1101 as in transferenciasPrevistas().
        v.Codqzv = QStringLiteral("1101");
        // The whole chain runs, other modules included, so each treasury file is generated in its
        // real place among them; nossos limits the files looked at.
        roda(Cadeias::Metodos(carga), v, nossos);
        QCOMPARE(logs(), QStringList());
        for (const QString &m : nossos)
            QVERIFY2(!linhas(m).isEmpty(), qPrintable(m));
    }
};

// Gives the test a main() with a QCoreApplication, so it runs without a display. The class is
// declared in this source file, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(TstTesouraria)
#include "tst_tesouraria.moc"
