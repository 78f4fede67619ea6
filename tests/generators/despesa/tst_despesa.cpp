// The expenditure files of the monthly load over the demonstration
// municipality: its March as it stands, and small July fixtures written
// here (keys from 7001, commitment numbers from 701, so that they meet none
// of the demonstration's rows) for the checks, the payment documents and the
// invoice PDFs. Expected rows are typed from the fixtures' own values.
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/ClientDataSet.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/despesa/GeradoresDespesa.h"
#include "MetodosDespesa.h"
#include "platform/MessageService.h"
#include "platform/SystemError.h"
#include "AmbienteGerador.h"
#include "DiscoPequeno.h"
#include "engine/uDadosZelbo2016.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

using Montagem = std::function<void()>;
// Lets a std::function travel through QVariant, so that QTest::addColumn<Montagem> and QFETCH can
// carry a fixture as a column of a data table. The macro specialises a Qt template, so it has to
// stand at global scope, before the anonymous namespace opens and before the first use.
Q_DECLARE_METATYPE(Montagem)

namespace {

// --- fixture rows -------------------------------------------------------

// A commitment row; its classification follows its element (investments,
// element 51, in category 4.4.90).
struct Empenho {
    // The key that DESSUB, NOTA, SUBORD and RATEIO_PAGAMENTO rows refer to. Keep it at 7001 or
    // above: cleanup() deletes by PKEMP > 7000, so a smaller key would stay in the database for
    // the tests that follow.
    int pkemp;
    // The number shown in the files and in the log. It is not a key: the settlement tests
    // deliberately give number 701 to both PKEMP 7001 and PKEMP 7002.
    int nempg;
    // ISO text, yyyy-mm-dd. Its year becomes part of the commitment's printed number: 702 dated
    // 2015-12-10 is expected as 000702/2015.
    const char *data;
    // Positive for a commitment, negative for a reversal row; the reversal file is expected to
    // show it without the sign.
    double valor;
    int ficha = 2; // municipality, organ 02 unit 01, services 3.3.90.39
    const char *elemento = "39";
    // Second half of the classification. It fills DESDOBRO and also closes CATEC, so "21" with
    // element 39 gives 3.3.90.39.21.
    const char *desdobro = "00";
    // "OR" is an ordinary commitment; the reversal test writes "AN" and "DA" rows, which also need
    // pkempa.
    const char *tpem = "OR";
    const char *produ = "SERVIÇOS DE TESTE";
    // PKEMP of the commitment that this row reverses; 0 is stored as NULL through chave(). The
    // same convention holds for codobra and convenio.
    int pkempa = 0;
    int codobra = 0;
    int convenio = 0;
    const char *licit = "DISPENSA DE LICITAÇÃO";
    // Kept as text because the log rows try "0", which is refused, and "1", which asks for a
    // tender number.
    const char *fundamento = "2";
};

// A settlement part of a commitment, stored in DESSUB with TIPOSUB 'LQ'. Settlements and payments
// of one commitment share the NUMSUB numbering, which is why the fixtures give 1 to the settlement
// and 2 to its payment or reversal.
struct Liquidacao {
    int pkemp;
    int numsub;
    const char *data;
    // Negative for a reversal, which must also name the reversed part in numsuba.
    double valor;
    // Decides what the settlement check looks for: "NOTA FISCAL" wants a NOTA row, "RECIBO" wants
    // a payment, and "CONTRATO" is accepted with neither. A fixture that keeps the default
    // therefore needs an invoice, or the run logs an error.
    const char *doc = "NOTA FISCAL";
    const char *produ = "LIQUIDAÇÃO DE TESTE";
    // NUMSUB of the settlement being reversed, within the same PKEMP; 0 becomes NULL and marks an
    // ordinary settlement.
    int numsuba = 0;
    int codper = 1; // the municipality's authorisation period
};

// A payment part of a commitment with its order, the order's link and its
// split row.
struct Pagamento {
    int pkemp;
    int numsub;
    // NUMSUB of the settlement that this part pays, not a number of its own.
    int numliq;
    // Several payments may name one order. The order row is created by the first of them unless
    // ordem() has written it already. Keep it above 7000 for cleanup().
    int ordpg;
    const char *data;
    double valor;
    // A null pointer is stored as NULL, while blanks are stored as blanks; the tests use both, and
    // also the word "DESCONTO" for a part settled without money.
    const char *cheque = nullptr;
    int conta = 1; // the municipality's bank account
    double desconto = 0;
};

// An invoice of a settlement, joined to it by PKEMP and NUMSUB. The defaults form a paper invoice
// with a date and no PDF, which by itself makes the invoice file log a warning.
struct Nota {
    int pkemp;
    int numsub;
    // Twelve digits, quoted whole in the log, whereas NTFSC_Numero is expected with the last ten:
    // 000000007001 becomes 0000007001.
    const char *numero = "000000007001";
    const char *data = "2016-07-05";
    double valor = 500;
    const char *modelo = "NOTA FISCAL MODELO 1";
    const char *pdf = nullptr;
    // Access key of an electronic invoice. With model "NF-E (ICMS)" a null key is logged as an
    // error and the file is not written.
    const char *chave = nullptr;
};

// Keeps null and empty apart: a null pointer gives an invalid QVariant, which Qt SQL binds as
// NULL, and "" gives an empty string. The text is read as UTF-8 because the fixtures contain
// accented letters.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }
// Turns the fixtures' 0, meaning "none", into NULL, so that no row refers to a key 0.
QVariant chave(int k) { return k ? QVariant(k) : QVariant(); }

// Writes one DESPES row. The fields left out of Empenho are constants in the SQL (CODIF 2,
// MODALIDADE '90', SUBDESDOBRO '00', FONRO '100000'), so a test that needs others must update the
// row afterwards.
void insere(const Empenho &e)
{
    const QString el = QString::fromLatin1(e.elemento);
    // Builds the dotted code from which the separate columns are then cut. Element 51 with split
    // 00 gives 4.4.90.51.00, so CATEGORIA is left(1) = "4" and GRUPO is mid(2, 1) = "4"; element
    // 39 gives 3.3.90.39.00 and "3" for both.
    const QString catec = (el == QLatin1String("51") ? QStringLiteral("4.4.90.") : QStringLiteral("3.3.90.")) + el +
                          QLatin1Char('.') + QLatin1String(e.desdobro);
    DM->Conexao.Exec(
        QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, PRODU, FICHA, CODIF, CATEC, "
                       "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, FONRO, CODOBRA, CONVENIO, "
                       "LICIT, TIPO_FUNDMT) VALUES (:PKEMP, :PKEMPA, :NEMPG, :DATAE, :TPEM, :VADEM, :PRODU, :FICHA, 2, "
                       ":CATEC, :CATEGORIA, :GRUPO, '90', :ELEMENTO, :DESDOBRO, '00', '100000', :CODOBRA, :CONVENIO, "
                       ":LICIT, :FUNDAMENTO)"),
        {{QStringLiteral("PKEMP"), e.pkemp},
         {QStringLiteral("PKEMPA"), chave(e.pkempa)},
         {QStringLiteral("NEMPG"), e.nempg},
         {QStringLiteral("DATAE"), texto(e.data)},
         {QStringLiteral("TPEM"), texto(e.tpem)},
         {QStringLiteral("VADEM"), e.valor},
         {QStringLiteral("PRODU"), texto(e.produ)},
         {QStringLiteral("FICHA"), e.ficha},
         {QStringLiteral("CATEC"), catec},
         {QStringLiteral("CATEGORIA"), catec.left(1)},
         {QStringLiteral("GRUPO"), catec.mid(2, 1)},
         {QStringLiteral("ELEMENTO"), el},
         {QStringLiteral("DESDOBRO"), texto(e.desdobro)},
         {QStringLiteral("CODOBRA"), chave(e.codobra)},
         {QStringLiteral("CONVENIO"), chave(e.convenio)},
         {QStringLiteral("LICIT"), texto(e.licit)},
         {QStringLiteral("FUNDAMENTO"), texto(e.fundamento)}});
}

// Writes the 'LQ' part. The overloads of insere() are told apart by the argument's type alone, so
// callers spell out Liquidacao{...}; a bare brace list would be ambiguous.
void insere(const Liquidacao &l)
{
    DM->Conexao.Exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, "
                                    "CODPER) VALUES (:PKEMP, :NUMSUB, 'LQ', :NUMSUBA, :DATAE, :VADEM, :PRODU, :DOC, "
                                    ":CODPER)"),
                     {{QStringLiteral("PKEMP"), l.pkemp},
                      {QStringLiteral("NUMSUB"), l.numsub},
                      {QStringLiteral("NUMSUBA"), chave(l.numsuba)},
                      {QStringLiteral("DATAE"), texto(l.data)},
                      {QStringLiteral("VADEM"), l.valor},
                      {QStringLiteral("PRODU"), texto(l.produ)},
                      {QStringLiteral("DOC"), texto(l.doc)},
                      {QStringLiteral("CODPER"), chave(l.codper)}});
}

// An order of the given value (the sum of its parts unless said).
void ordem(int ordpg, const char *data, double valor)
{
    // Firebird's UPDATE OR INSERT matches on ORDPG, so a second call for the same order replaces
    // its date and value instead of adding a row. The one date serves as both issue and payment
    // date, and COMP is set to 'S'.
    DM->Conexao.Exec(QStringLiteral("UPDATE OR INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DATAE, DTPAG, VALOR, COMP, PRODU) "
                                    "VALUES (:ORDPG, :ORDPG, :DATA, :DATA, :VALOR, 'S', 'ORDEM DE TESTE') "
                                    "MATCHING (ORDPG)"),
                     {{QStringLiteral("ORDPG"), ordpg}, {QStringLiteral("DATA"), texto(data)},
                      {QStringLiteral("VALOR"), valor}});
}

// Last ID used in RATEIO_PAGAMENTO. It is incremented before use, so the first row gets 7001 and
// falls within cleanup()'s ID > 7000. It is not reset between tests, so IDs simply go on rising.
int g_rateio = 7000;

// Writes a payment as four linked rows: the 'PG' part in DESSUB, the order if there is none yet,
// the SUBORD link between the two, and the split row with cheque, account and discount. The
// commitment must already be in DESPES, because the split row is read from it.
void insere(const Pagamento &p)
{
    DM->Conexao.Exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPOSUB, NUMLIQ, DATAE, DTPAG, VAPAG, PRODU) "
                                    "VALUES (:PKEMP, :NUMSUB, 'PG', :NUMLIQ, :DATA, :DATA, :VALOR, 'PAGAMENTO DE TESTE')"),
                     {{QStringLiteral("PKEMP"), p.pkemp},
                      {QStringLiteral("NUMSUB"), p.numsub},
                      {QStringLiteral("NUMLIQ"), p.numliq},
                      {QStringLiteral("DATA"), texto(p.data)},
                      {QStringLiteral("VALOR"), p.valor}});
    // The order is created only when absent. A test that splits an order calls ordem() first with
    // the total, and that value must survive: in pagamentoRateado() the order stays at 600 while
    // its parts bring 100, 200 and 300.
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM ORDPAG WHERE ORDPG = :ORDPG"),
                                   {{QStringLiteral("ORDPG"), p.ordpg}});
    // A QSqlQuery starts before its first row, so next() is needed before value(). COUNT returns
    // exactly one row even when no order matches.
    q.next();
    if (q.value(0).toInt() == 0)
        ordem(p.ordpg, p.data, p.valor);
    DM->Conexao.Exec(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:PKEMP, :NUMSUB, :ORDPG)"),
                     {{QStringLiteral("PKEMP"), p.pkemp}, {QStringLiteral("NUMSUB"), p.numsub},
                      {QStringLiteral("ORDPG"), p.ordpg}});
    // INSERT ... SELECT takes NEMPG from the commitment and EMPRESA from its budget card in
    // DESDIS. If the PKEMP is not in DESPES, or its FICHA not in DESDIS, the select is empty and
    // no split row is added, without any SQL error; look here first when a payment is absent from
    // the files.
    DM->Conexao.Exec(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, NEMPG, EMPRESA, DTLAN, VALOR, DESCO, "
                       "CHEQN, CONTA) SELECT :ID, :ORDPG, :PKEMP, :NUMSUB, P.NEMPG, D.EMPRESA, :DATA, :VALOR, :DESCO, "
                       ":CHEQN, :CONTA FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA WHERE P.PKEMP = :PKEMP"),
        {{QStringLiteral("ID"), ++g_rateio},
         {QStringLiteral("ORDPG"), p.ordpg},
         {QStringLiteral("PKEMP"), p.pkemp},
         {QStringLiteral("NUMSUB"), p.numsub},
         {QStringLiteral("DATA"), texto(p.data)},
         {QStringLiteral("VALOR"), p.valor},
         {QStringLiteral("DESCO"), p.desconto},
         {QStringLiteral("CHEQN"), texto(p.cheque)},
         {QStringLiteral("CONTA"), p.conta}});
}

// Last CODIGO used in NOTA, counted like g_rateio: incremented before use, so that rows begin at
// 7001 and cleanup() finds them.
int g_nota = 7000;

// Writes the invoice with fixed series '1' and a fixed NUMERO_COMPROV. Date, model, key and PDF
// name pass through texto(), so a null pointer in the fixture leaves the column NULL, which
// several log rows depend on.
void insere(const Nota &n)
{
    DM->Conexao.Exec(QStringLiteral("INSERT INTO NOTA (CODIGO, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, MODELO_NF, "
                                    "NFE_CHAVE_ACESSO, NUMERO_COMPROV, NOTAFISCAL_PDF) VALUES (:CODIGO, :PKEMP, :NUMSUB, "
                                    ":NOTA, '1', :DATA, :VALOR, :MODELO, :CHAVE, '201607001', :PDF)"),
                     {{QStringLiteral("CODIGO"), ++g_nota},
                      {QStringLiteral("PKEMP"), n.pkemp},
                      {QStringLiteral("NUMSUB"), n.numsub},
                      {QStringLiteral("NOTA"), texto(n.numero)},
                      {QStringLiteral("DATA"), texto(n.data)},
                      {QStringLiteral("VALOR"), n.valor},
                      {QStringLiteral("MODELO"), texto(n.modelo)},
                      {QStringLiteral("CHAVE"), texto(n.chave)},
                      {QStringLiteral("PDF"), texto(n.pdf)}});
}

// A commitment of July settled once on the 6th with an invoice.
void empenhoComNota(const Empenho &e, const Nota &n = {7001, 1})
{
    // The commitment goes in first, since the settlement and the invoice refer to its PKEMP.
    insere(e);
    insere(Liquidacao{e.pkemp, 1, "2016-07-06", e.valor});
    // The copy takes the commitment's key, so whatever pkemp the caller puts in the invoice is
    // overridden; this is what lets the default argument serve any commitment. The numsub is kept
    // and must be 1 to meet the settlement just written. The value is kept too, 500 unless given.
    Nota nota = n;
    nota.pkemp = e.pkemp;
    insere(nota);
}

// Each entry reads status|message|where to correct it, for example "ERRO|...|Módulo Contas > ...",
// and is compared whole, blanks included.
QStringList logs() { return AmbienteGerador::logs(); }

const QString kResolverNota = QStringLiteral("Módulo Contas > Despesa > Liquidação > Numero das Notas Fiscais");

} // namespace

// Each test inserts its fixture, runs one or more methods with executa(), then compares the log
// and the rows of the written files. The database is opened once and shared by every test, so
// isolation rests on init(), which gives a new output folder, and on cleanup(), which deletes the
// rows with keys above 7000.
class TstDespesa : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Bound to a member of m_a, so it has to be declared after m_a: members are initialised in
    // order of declaration.
    TGeracao &m_g = m_a.g;

    // Run values for March. Entity "1" is the municipality and "0" stands for all entities
    // together. They are returned by value, so a test can change a switch without touching another
    // test.
    TValoresExecucao marco(const QString &entidade = QStringLiteral("1")) const
    {
        return m_a.mensal(QStringLiteral("03 - MARÇO"), entidade);
    }
    // Run values for July, the month in which the fixtures date the movements they expect to see.
    TValoresExecucao julho(const QString &entidade = QStringLiteral("1")) const
    {
        return m_a.mensal(QStringLiteral("07 - JULHO"), entidade);
    }

    // Runs the given methods, passing the names of the whole expenditure cycle as the third
    // argument even when a single one is run, and ends the run before returning, so that callers
    // read the log and the files of a finished run.
    void executa(const QStringList &metodos, const TValoresExecucao &v)
    {
        QStringList todos;
        for (const QString &m : MetodosDespesa())
            todos << m;
        m_a.executa(metodos, v, todos);
        m_g.Termina();
    }

    // Folder of the run's load type, named after the month item: "07 - JULHO" gives
    // "<output>/CARGA MENSAL (07 - JULHO)/". The closing slash matters, because callers append
    // file names directly.
    QString pasta(const TValoresExecucao &v) const
    {
        return m_a.saida->path() + QStringLiteral("/CARGA MENSAL (") + v.MesItem + QStringLiteral(")/");
    }

    // One string per row, the fields joined by '|'. With campos empty the whole row is returned,
    // otherwise the named fields in the order given.
    QStringList linhas(const TValoresExecucao &v, const QString &arquivo, const QStringList &campos = {}) const
    {
        return AmbienteGerador::linhasDe(pasta(v) + arquivo, campos);
    }

    // Where the invoice PDFs are read from. "NOTAS/" is appended with no separator, so the native
    // path must already end in one. cleanup() removes this folder with its contents, so nothing
    // can be kept there from one test to the next.
    static QString pastaNotas() { return NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("NOTAS/"); }

private Q_SLOTS:
    // Opens the database once for the whole suite. The demonstration's rows are only read, which
    // is what allows that. The generators have to be registered before the first executa().
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresDespesa();
    }

    // Qt calls this before every data row as well as every test, so each run writes to a fresh
    // folder; otherwise a file left by an earlier row could satisfy, or break, the checks on
    // whether a file exists.
    void init() { m_a.novaSaida(); }

    // Runs after every data row, also when a check failed and returned early. The rows all reuse
    // keys such as 7001, so leftovers would collide with the next insert or appear in its files.
    void cleanup()
    {
        m_g.Termina();
        // Rows that refer to others go first: split rows and order links before the orders,
        // invoices and parts before the commitments. The limits match the fixtures' keys, 7001
        // upwards, and leave the demonstration untouched.
        for (const char *sql : {"DELETE FROM RATEIO_PAGAMENTO WHERE ID > 7000", "DELETE FROM SUBORD WHERE ORDPG > 7000",
                                "DELETE FROM ORDPAG WHERE ORDPG > 7000", "DELETE FROM NOTA WHERE CODIGO > 7000",
                                "DELETE FROM DESSUB WHERE PKEMP > 7000", "DELETE FROM DESPES WHERE PKEMP > 7000"})
            DM->Conexao.Exec(QString::fromLatin1(sql));
        // Also restores the state in which the folder does not exist, on which the row "pdf
        // ausente" depends.
        QDir(pastaNotas()).removeRecursively();
    }

    // The demonstration's March writes every file of the cycle with rows
    // and without an error.
    void marcoEscreveOsOnzeArquivos()
    {
        // All methods go through a single run, so this also exercises them one after another on
        // the same run values.
        const TValoresExecucao v = marco();
        QStringList metodos;
        for (const QString &m : MetodosDespesa())
            metodos << m;
        executa(metodos, v);
        // Looks only for the status ERRO, so warnings do not fail the test. The full log is
        // printed on failure, since the status alone would not tell which method raised it.
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")), qPrintable(logs().join(QLatin1Char('\n'))));
        for (const QString &m : metodos)
            QVERIFY2(!linhas(v, m + QStringLiteral(".XML")).isEmpty(), qPrintable(m));
    }

    // EMPENHO.XML of the demonstration's March, the global-commitment
    // switch both ways: commitment 28 was entered in three rows on one day
    // (1200 + 1200 + 600).
    void empenhoDeMarco_data()
    {
        // Entity and switch are strings because they are handed unchanged to the run values.
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QStringList>("esperadas");

        // EMP_Numero, ORG, UNOR, FN, PRAT, EMP_Tipo, EMP_Valor,
        // EMP_CompraDiretaProcesso, PLIC_Numero, MLIC_Codigo,
        // EMP_InstrumentoContrato, EMP_TipoServicoEngenharia,
        // EMP_FundamentoCompraDireta, DESTREC_CODIGO
        const QStringList municipio = {
            // demo.sql's commitment 4 (its legal text set to basis 2)
            "000004/2016|03|001|12|02010|3|2000.00||||3||2|101000",
            // services of an individual
            "000023/2016|02|001|04|02004|3|850.00||||3||2|100000",
            "000024/2016|03|001|12|02011|3|3000.00||||3||2|101000",
            "000025/2016|03|001|12|02012|3|1800.00||||3||2|101000",
            // a work of type 01 let by tender 000002/16 ("OBRA TOMADA"):
            // basis 1, no flag, tender and modality reported
            "000026/2016|03|001|12|01005|2|120000.00||00000000002/2016|04|3|1|1|101000",
            // repairs (39/16) of a work of type 04 by dispensation with
            // process (basis 3): flag S, tender 000005/16
            "000027/2016|02|001|04|02004|3|4500.00|S|00000000005/2016|08|3|1|3|100000",
            // advances (rows 'AD') and per diems
            "000061/2016|02|001|04|02003|3|800.00||||3||2|100000",
            "000062/2016|02|001|04|02004|3|1200.00||||3||2|100000",
            "000071/2016|02|001|04|02004|3|450.00||||3||2|100000",
            "000072/2016|02|001|04|02004|3|630.00||||3||2|100000",
            "000073/2016|02|001|04|02004|3|180.00||||3||2|100000",
            "000074/2016|02|001|04|02004|3|270.00||||3||2|100000",
            "000075/2016|02|001|04|02004|3|300.00||||3||2|100000",
            // an ordinary and a global commitment on contract 0002/16, let
            // by its tender's price registration
            "000131/2016|02|001|04|02003|3|2000.00||00000000001/2016|06|1||1|100000",
            "000132/2016|02|001|04|02003|2|12000.00||00000000001/2016|06|1||1|100000",
        };
        // Rows of another organ, 04, expected only when the run covers all entities ("0").
        const QStringList camara = {
            "000121/2016|04|001|01|02001|3|900.00||||3||2|100000",
            // inexigibility without a basis of its own: basis 2
            "000122/2016|04|001|01|02002|1|1500.00||||3||2|100000",
        };
        // Everything but the value is the same in the rows of commitment 28. With the switch off,
        // the expected list has one line of 600.00 and one of 1200.00, the two equal rows
        // appearing once; with it on, a single line has 1200 + 1200 + 600 = 3000.00.
        const QString r28 = QStringLiteral("000028/2016|02|001|04|02004|2|%1||||3||2|100000");

        QTest::newRow("sem tratar o global") << "1" << "N" << (municipio + QStringList{r28.arg("600.00"), r28.arg("1200.00")});
        QTest::newRow("global somado no mês") << "1" << "S" << (municipio + QStringList{r28.arg("3000.00")});
        QTest::newRow("global de todas as entidades")
            << "0" << "S" << (municipio + camara + QStringList{r28.arg("3000.00")});
    }

    void empenhoDeMarco()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, global);
        QFETCH(QStringList, esperadas);
        TValoresExecucao v = marco(entidade);
        // The switch must be set on the run values before executa(), hence the non-const copy of
        // marco().
        v.CkTratarEmpenhoGlobal = global;
        executa({QStringLiteral("EMPENHO")}, v);
        QCOMPARE(logs(), QStringList());
        QStringList obtidas = linhas(v, QStringLiteral("EMPENHO.XML"),
                                     {"EMP_Numero", "ORG_Codigo", "UNOR_Codigo", "FN_Codigo", "PRAT_Numero", "EMP_Tipo",
                                      "EMP_Valor", "EMP_CompraDiretaProcesso", "PLIC_Numero", "MLIC_Codigo",
                                      "EMP_InstrumentoContrato", "EMP_TipoServicoEngenharia",
                                      "EMP_FundamentoCompraDireta", "DESTREC_CODIGO"});
        // By commitment number; rows of one number and day in any order.
        std::sort(obtidas.begin(), obtidas.end());
        // Sorting both sides lets the table be typed in any order, while a duplicated or absent
        // row still makes the lists differ.
        std::sort(esperadas.begin(), esperadas.end());
        QCOMPARE(obtidas, esperadas);

        // One row whole: the repairs of the mayor's office.
        const QStringList todas = linhas(v, QStringLiteral("EMPENHO.XML"));
        // Searches by number between bars, so that the digits cannot match inside another field.
        // Commitment 27 belongs to the municipality and is therefore present in all three data
        // rows.
        const auto r27 = std::find_if(todas.begin(), todas.end(),
                                      [](const QString &l) { return l.contains(QLatin1String("|000027/2016|")); });
        // QVERIFY returns from the test on failure, which keeps the next line from dereferencing
        // end().
        QVERIFY(r27 != todas.end());
        QCOMPARE(*r27, QStringLiteral("02|001|000027/2016|04|122|0002|02004|3|3|90|39|16||09/03/2016|3|4500.00|"
                                      "REPAROS ELÉTRICOS E HIDRÁULICOS NA SEDE DA PREFEITURA (OBRA 2/2016)|S|"
                                      "56.382.910/0001-30|00000000005/2016|08|3||||||1|3|0|1|00|100000"));
    }

    // What the commitment and settlement files log, and whether the file is
    // still written.
    void registrosDoLog_data()
    {
        // The fixture is stored as a function and run later by the test itself. Inserting rows
        // here would not work: Qt builds the whole table first, and cleanup() would wipe them
        // after the first row.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("porPeriodo");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<bool>("escrito");
        QTest::addColumn<QString>("campo"); // of the first row, when named
        QTest::addColumn<QString>("valor");

        const QString empenho = QStringLiteral("Módulo Contas > Despesa > 1 - Empenho");
        const QString erroRecibo = QStringLiteral(
            "ERRO|Para Liquidação do Tipo \"Recibo\" será necessário ter um Lançamento de Pagamento Efetuado. Caso o "
            "lançamento não tenha Pagamento, altere o tipo de documento para outro. Empenho/Liquidação: \"701/1\"|"
            "Módulo Contas > Despesas > Liquidação > Campo Tipo de Documento.");
        const QString dataRecibo = QStringLiteral(
            "ADVERTENCIA|ADVERTÊNCIA: Para Liquidação de RECIBOS a Data precisa ser a mesma data da Liquidação.|"
            "Módulo Contas > Ordem de Pagamento > Empenho: '701'");
        // Makes the fixture of a receipt of 500 settled on 6 July. The inner lambda runs after
        // this function has returned, so it captures by value; the pointers it copies are to
        // string literals and stay valid. With pago null there is no payment; otherwise part 2
        // pays settlement 1 from account 2, the cash account.
        const auto recibo = [](const char *elemento, int ficha, const char *pago) {
            return [=] {
                insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .ficha = ficha,
                               .elemento = elemento});
                insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2016-07-06", .valor = 500, .doc = "RECIBO"});
                if (pago)
                    insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7001, .data = pago, .valor = 500,
                                     .conta = 2});
            };
        };
        // Method names, which are also the names of the XML files the test looks for.
        const QString liq = QStringLiteral("LIQUIDACAO_EMPENHO");
        const QString item = QStringLiteral("ITEM_LIQUIDACAO_EMPENHO");
        const QString nf = QStringLiteral("NOTA_FISCAL");

        // Commitments.
        QTest::newRow("empenho sem histórico")
            << Montagem([] { insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .produ = ""}); })
            << "EMPENHO" << "1" << "N"
            << QStringList{"ERRO|Histórico do Empenho não Informado (Empenho: 701)|" + empenho} << false << "" << "";
        // "0" is a value present in the row and still refused; the message covers both an absent
        // and an invalid basis.
        QTest::newRow("fundamento 0")
            << Montagem([] {
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .fundamento = "0"});
               })
            << "EMPENHO" << "1" << "N"
            << QStringList{"ERRO|Tipo do Fundamento de Compra Direta \"0\" do Empenho não Informado ou esta inválida. "
                           "(Empenho: 701)|" + empenho}
            << false << "" << "";
        QTest::newRow("fundamento 1 sem licitação")
            << Montagem([] {
                   // A tendered commitment with basis 1 but no tender number is only a warning:
                   // the file is written with PLIC_Numero filled with zeros. The blank at the end
                   // of the expected text is part of the comparison.
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500,
                                  .licit = "PREGÃO ELETRÔNICO", .fundamento = "1"});
               })
            << "EMPENHO" << "1" << "N"
            << QStringList{"ADVERTENCIA|Número da Licitação do Empenho é Obrigatório informar quando "
                           "EMP_FundamentoCompraDireta = \"1\" ou EMP_CompraDiretaProcesso = \"S\" (Empenho: 701) |" +
                           empenho + " "}
            << true << "PLIC_Numero" << "00000000000/0000";

        // Settlements: the supporting document.
        QTest::newRow("recibo sem pagamento") << Montagem(recibo("39", 2, nullptr)) << liq << "1" << "N"
                                              << QStringList{erroRecibo} << false << "" << "";
        // Payment date equal to the settlement date, 6 July: nothing is logged and the document
        // type is 2.
        QTest::newRow("recibo pago no dia") << Montagem(recibo("39", 2, "2016-07-06")) << liq << "1" << "N"
                                            << QStringList() << true << "LIQ_TipoDocumentoHabil" << "2";
        // Repeated with entity "0", as is the late payment below, to check that the outcome is the
        // same when the run is not limited to one entity.
        QTest::newRow("recibo pago no dia, todas as entidades")
            << Montagem(recibo("39", 2, "2016-07-06")) << liq << "0" << "N" << QStringList() << true << "" << "";
        // Paid on the 7th for a settlement of the 6th. One day is enough for the warning, but the
        // file is still written.
        QTest::newRow("recibo de serviço pago depois") << Montagem(recibo("39", 2, "2016-07-07")) << liq << "1" << "N"
                                                       << QStringList{dataRecibo} << true << "" << "";
        QTest::newRow("recibo de serviço pago depois, todas as entidades")
            << Montagem(recibo("39", 2, "2016-07-07")) << liq << "0" << "N" << QStringList{dataRecibo} << true << ""
            << "";
        // The same one-day gap with element 30 instead of 39 logs nothing: the date rule is
        // expected for services and not for materials.
        QTest::newRow("recibo de material pago depois")
            << Montagem(recibo("30", 1, "2016-07-07")) << liq << "1" << "N" << QStringList() << true << "" << "";
        // A settlement whose own row has no payment (no invoice) but whose
        // number, on another commitment of the same number, organ and unit,
        // has one: the check looks beyond the settlement's own row.
        QTest::newRow("recibo pago em outro empenho do mesmo número")
            << Montagem([] {
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500});
                   insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2016-07-06", .valor = 500, .doc = "RECIBO"});
                   // The same number 701 and the default budget card, so the same organ and unit,
                   // but another key and year. Its settlement is also number 1, which is what
                   // makes the two indistinguishable by number.
                   insere(Empenho{.pkemp = 7002, .nempg = 701, .data = "2015-07-04", .valor = 500});
                   insere(Liquidacao{.pkemp = 7002, .numsub = 1, .data = "2016-07-06", .valor = 500, .doc = "RECIBO"});
                   insere(Pagamento{.pkemp = 7002, .numsub = 2, .numliq = 1, .ordpg = 7002, .data = "2016-07-06",
                                    .valor = 500, .conta = 2});
               })
            << liq << "1" << "N" << QStringList() << true << "" << "";
        QTest::newRow("nota fiscal com a nota em outro empenho do mesmo número")
            << Montagem([] {
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500});
                   insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2016-07-06", .valor = 500});
                   // Here the invoice belongs to 7002 alone; settlement 1 of 7001 has none and
                   // must still pass.
                   empenhoComNota({.pkemp = 7002, .nempg = 701, .data = "2015-07-04", .valor = 500});
               })
            << liq << "1" << "N" << QStringList() << true << "" << "";
        QTest::newRow("nota fiscal sem nota")
            << Montagem([] {
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500});
                   insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2016-07-06", .valor = 500});
               })
            << liq << "1" << "N"
            << QStringList{"ERRO|Para Liquidação do Tipo \"Nota Fiscal\" será necessário ter uma Nota Fiscal "
                           "Cadastrada. Caso o lançamento não tenha Nota Fiscal, altere o tipo de documento para outro. "
                           "Empenho/Liquidação: \"701/1\"|Módulo Contas > Despesas > Liquidação > Campo Tipo de "
                           "Documento ou insira uma Nota no botão ao lado deste campo."}
            << false << "" << "";
        QTest::newRow("outro documento")
            << Montagem([] {
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .ficha = 1,
                                  .elemento = "30"});
                   // Any invoice or payment is left out on purpose: "CONTRATO" is reported as
                   // document type 4 and is expected to need neither.
                   insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2016-07-06", .valor = 500, .doc = "CONTRATO"});
               })
            << liq << "1" << "N" << QStringList() << true << "LIQ_TipoDocumentoHabil" << "4";

        // Settlements: the authoriser.
        QTest::newRow("unidade sem autorizador")
            << Montagem([] { empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .ficha = 44}); })
            << liq << "1" << "N"
            << QStringList{"ERRO|Matricula do Responsável pela Liquidação não Informado. Empresa/Orgao/Unidade: "
                           "1/01/01 EMP: 701|Módulo Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da "
                           "Unidade Orçamentária"}
            << false << "" << "";
        // Default budget card, unit 1/02/01, whose authoriser is reported with the registration
        // padded to ten digits. Compare the row above, where card 44 belongs to unit 1/01/01 and
        // finds none.
        QTest::newRow("autorizador da unidade")
            << Montagem([] { empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500}); })
            << liq << "1" << "N" << QStringList() << true << "PESS_Matricula" << "0000000210";
        // With the period switch on, the authoriser comes from the settlement's CODPER and not
        // from the unit. Unit 1/02/01 has an authoriser in the row above, yet codper 0, stored as
        // NULL, still ends in the error.
        QTest::newRow("período sem portaria")
            << Montagem([] {
                   insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500});
                   insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2016-07-06", .valor = 500, .codper = 0});
                   // Written by hand because empenhoComNota() would settle with the default codper
                   // 1. The invoice is needed so that the document check adds no error of its own.
                   insere(Nota{.pkemp = 7001, .numsub = 1});
               })
            << liq << "1" << "S"
            << QStringList{"ERRO|Matricula do Responsável pela Liquidação não Informado. Empresa/Orgao/Unidade: "
                           "1/02/01 EMP: 701|Módulo Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da "
                           "Unidade Orçamentária"}
            << false << "" << "";
        // The reverse case: card 44 has no authoriser for its unit, but the settlement's default
        // period 1 supplies 0000000210.
        QTest::newRow("portaria do período")
            << Montagem([] { empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .ficha = 44}); })
            << liq << "1" << "S" << QStringList() << true << "PESS_Matricula" << "0000000210";

        // Settlement items: engineering services.
        const QString e1 = QStringLiteral(
            "ERRO|O Campo ILIQ_TipoServicoEngenharia é Obrigatório informar quando o Elemento for 51, "
            "independentemente do SubElemento ou  o Elemento for 36 e SubElementos for 06 ou 22 ou o Elemento for 39 e "
            "SubElementos for 05 ou 16 ou 21.| => Empenho: 000701/2016 - Elemento: 39 - SubElemento: 21 - Tipo de Obra: ");
        const QString e2 = QStringLiteral(
            "ERRO|Para o Elemento e SubElemento Escolhido o Campo ILIQ_TipoServicoEngenharia (Tipo de Serviço "
            "Engenharia) não pode ser 04. OBSERVAÇÃO IMPORTANTE: Somente preencher este campo com o tipo 04 (Outros "
            "Serviços) quando o Elemento for 36 e o SubElemento for 22 ou  o Elemento for 39 e o SubElemento for 16. "
            "(vide layout Zelbo)| => Empenho: 000701/2016 - Elemento: 51 - SubElemento: 00 - Tipo de Obra: 04");
        QTest::newRow("39/21 sem obra")
            << Montagem([] {
                   // No work is linked, so the message ends in "Tipo de Obra: " followed by
                   // nothing; the closing blank is compared as well.
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .desdobro = "21"});
               })
            << item << "1" << "N" << QStringList{e1} << false << "" << "";
        QTest::newRow("51 com obra do tipo 04")
            << Montagem([] {
                   // Work 3 is of type 04, which element 51 does not accept. A work is present, so
                   // the complaint is about its type and not about its absence.
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .ficha = 4,
                                   .elemento = "51", .codobra = 3});
               })
            << item << "1" << "N" << QStringList{e2} << false << "" << "";
        QTest::newRow("36/22 com obra do tipo 04")
            << Montagem([] {
                   // Type 04 is accepted for 36/22. The file shows it as 4, without the leading
                   // zero that the log message uses.
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500, .ficha = 43,
                                   .elemento = "36", .desdobro = "22", .codobra = 2});
               })
            << item << "1" << "N" << QStringList() << true << "ILIQ_TipoServicoEngenharia" << "4";

        // Settlement reversals.
        QTest::newRow("estorno de liquidação sem histórico")
            << Montagem([] {
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500});
                   // Part 2 takes 100 off settlement 1, with an empty description. The
                   // commitment's year and the reversal's year are both 2016, hence 000701/2016
                   // and 000002/2016 in the message.
                   insere(Liquidacao{.pkemp = 7001, .numsub = 2, .data = "2016-07-08", .valor = -100, .produ = "",
                                     .numsuba = 1});
               })
            << "ANULACAO_LIQUIDACAO_EMPENHO" << "1" << "N"
            << QStringList{"ERRO|Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: "
                           "000701/2016, Liquidação de Anulação: 000002/2016)|Módulo Contas > Despesa > 2 - Liquidação"}
            << false << "" << "";

        // Invoices.
        QTest::newRow("nota sem data")
            << Montagem([] {
                   // The named PDF is not in the folder either, but only the missing date is
                   // expected in the log: the warning about the file is not added to the error.
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                                  {.pkemp = 7001, .numsub = 1, .data = nullptr, .pdf = "NTFS000000007001.PDF"});
               })
            << nf << "1" << "N"
            << QStringList{"ERRO|Data da Nota Fiscal não pode ser vazia (Empenho n.º 701)|" + kResolverNota} << false
            << "" << "";
        // The default invoice names no PDF. That is a warning, so the row is still written, with
        // the number cut from twelve to ten digits.
        QTest::newRow("nota sem pdf")
            << Montagem([] { empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500}); })
            << nf << "1" << "N"
            << QStringList{"ADVERTENCIA|Arquivo PDF da Nota Fiscal não foi informado (Empenho/Liq/Nº da NF: "
                           "701/1/000000007001)|" + kResolverNota}
            << true << "NTFSC_Numero" << "0000007001";
        QTest::newRow("pdf fora do padrão")
            << Montagem([] {
                   // A name outside the expected pattern is reported, but the row keeps it exactly
                   // as stored.
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                                  {.pkemp = 7001, .numsub = 1, .pdf = "NF_7001.PDF"});
               })
            << nf << "1" << "N"
            << QStringList{"ADVERTENCIA|Nome do Arquivo PDF da Nota Fiscal não esta de acordo com o Layout do QZV-QX "
                           "(Empenho/Nº da NF: 701/000000007001)|" + kResolverNota}
            << true << "NTFSC_NomeArqPDF" << "NF_7001.PDF";
        // A PDF missing, with no invoice folder and with the folder there.
        const QStringList pdfAusente{"ADVERTENCIA|Não foi encontrado no Caminho \"" +
                                     NativePath(CaminhoDB(QStringLiteral("D"))) +
                                     "NOTAS/NTFS000000007001.PDF\" o Arquivo PDF da Nota Fiscal. (Empenho/Nº da NF: "
                                     "701/000000007001)|" + kResolverNota};
        // Two data rows from one body, with the same expected warning. The flag is captured by
        // value because the fixture runs long after the loop has ended.
        for (const bool comPasta : {false, true})
            QTest::newRow(comPasta ? "pdf ausente da pasta de notas" : "pdf ausente")
                << Montagem([comPasta] {
                       empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                                      {.pkemp = 7001, .numsub = 1, .pdf = "NTFS000000007001.PDF"});
                       if (comPasta) {
                           QDir().mkpath(pastaNotas());
                           // Another invoice's file, 7002, so that the folder exists and is not
                           // empty while the wanted 7001 is absent.
                           QFile outra(pastaNotas() + QStringLiteral("NTFS000000007002.PDF"));
                           outra.open(QIODevice::WriteOnly);
                       }
                   })
                << nf << "1" << "N" << pdfAusente << true << "NTFSC_NomeArqPDF" << "NTFS000000007001.PDF";
        QTest::newRow("nf-e sem chave")
            << Montagem([] {
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                                  {.pkemp = 7001, .numsub = 1, .modelo = "NF-E (ICMS)"});
               })
            << nf << "1" << "N"
            << QStringList{"ERRO|Numero da NF-e não pode ser vazio (Empenho n.º 701/Liq: 1)|Módulo Contas > Liquidação "}
            << false << "" << "";
        QTest::newRow("nfs-e sem código de verificação")
            << Montagem([] {
                   // The model is in lower case to check that it is recognised in any case. The
                   // absent verification code is not logged: the field receives "NÃO POSSUI", and
                   // the only warning is about the PDF's name.
                   empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                                  {.pkemp = 7001, .numsub = 1, .modelo = "nfs-e (iss)", .pdf = "NF_7001.PDF"});
               })
            << nf << "1" << "N"
            << QStringList{"ADVERTENCIA|Nome do Arquivo PDF da Nota Fiscal não esta de acordo com o Layout do QZV-QX "
                           "(Empenho/Nº da NF: 701/000000007001)|" + kResolverNota}
            << true << "NTFSC_CodVerificacaoNFISS" << "NÃO POSSUI";
    }

    void registrosDoLog()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, metodo);
        QFETCH(QString, entidade);
        QFETCH(QString, porPeriodo);
        QFETCH(QStringList, esperados);
        QFETCH(bool, escrito);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        // The rows must be in the database before the run, since the generators read them from
        // there.
        montagem();
        TValoresExecucao v = julho(entidade);
        v.CkAutorizacaoDaLiquidacaoPorPeriodo = porPeriodo;
        executa({metodo}, v);
        // Compares the complete log in order, so an additional message fails the row just as an
        // absent one does.
        QCOMPARE(logs(), esperados);
        QCOMPARE(QFile::exists(pasta(v) + metodo + QStringLiteral(".XML")), escrito);
        // Every logging row of the table expects a single message about the file's first record. A
        // new row with two messages, or with the bad record further down, would need a column for
        // this.
        if (!esperados.isEmpty())
            QCOMPARE(AmbienteGerador::log("REGISTRO"), QStringList{QStringLiteral("1")});
        // value(0) yields an empty string when there are no rows, so an empty file shows as a
        // failed comparison instead of an access out of range.
        if (!campo.isEmpty())
            QCOMPARE(linhas(v, metodo + QStringLiteral(".XML"), {campo}).value(0), valor);
    }

    // A commitment reversal of the month; one with an empty description
    // keeps the whole file from being written.
    void anulacaoDeEmpenho_data()
    {
        // A QVariant column, because the table has to tell a NULL description from an empty one.
        QTest::addColumn<QVariant>("historico");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("esperados");
        const QString erro = QStringLiteral("ERRO|Histórico do Empenho de Anulação não pode ser vazio (Empenho: "
                                            "000702/2015)|Módulo Contas > Despesa > 1 - Empenho");
        // The note number is the reversal row's key with the reversed
        // commitment's year (702 dates from 2015).
        const QStringList escritas = {
            "02|001|000701/2016|007011/2016|20/07/2016|100.00|REDUÇÃO DO SERVIÇO|5|",
            "02|001|000702/2015|007012/2015|21/07/2016|50.00|CANCELAMENTO PARCIAL|5|"};
        QTest::newRow("com histórico") << QVariant(QStringLiteral("CANCELAMENTO PARCIAL")) << escritas << QStringList();
        // Empty, NULL and blanks alone must all count as "no description" and end in the same
        // error, with no file.
        QTest::newRow("histórico vazio") << QVariant(QStringLiteral("")) << QStringList() << QStringList{erro};
        QTest::newRow("histórico nulo") << QVariant() << QStringList() << QStringList{erro};
        QTest::newRow("histórico em branco") << QVariant(QStringLiteral("   ")) << QStringList() << QStringList{erro};
    }

    void anulacaoDeEmpenho()
    {
        QFETCH(QVariant, historico);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, esperados);
        // Two commitments of different years, each with one reversal dated in July. Row 7011
        // reverses 701 of 2016 as type 'AN', and row 7012 reverses 702 of 2015 as type 'DA'; both
        // types have to reach the file.
        insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500});
        insere(Empenho{.pkemp = 7002, .nempg = 702, .data = "2015-12-10", .valor = 300});
        insere(Empenho{.pkemp = 7011, .nempg = 701, .data = "2016-07-20", .valor = -100, .tpem = "AN",
                       .produ = "REDUÇÃO DO SERVIÇO", .pkempa = 7001});
        insere(Empenho{.pkemp = 7012, .nempg = 702, .data = "2016-07-21", .valor = -50, .tpem = "DA", .pkempa = 7002});
        // The description under test is a QVariant, which Empenho::produ cannot hold, so the row
        // is inserted with the default text and then overwritten.
        DM->Conexao.Exec(QStringLiteral("UPDATE DESPES SET PRODU = :PRODU WHERE PKEMP = 7012"),
                         {{QStringLiteral("PRODU"), historico}});
        const TValoresExecucao v = julho();
        executa({QStringLiteral("ANULACAO_EMPENHO")}, v);
        QCOMPARE(logs(), esperados);
        if (esperadas.isEmpty()) {
            QVERIFY(!QFile::exists(pasta(v) + QStringLiteral("ANULACAO_EMPENHO.XML")));
            // The bad reversal is the second record. The first one is valid, and still the whole
            // file is withheld.
            QCOMPARE(AmbienteGerador::log("REGISTRO"), QStringList{QStringLiteral("2")});
        } else {
            QCOMPARE(linhas(v, QStringLiteral("ANULACAO_EMPENHO.XML")), esperadas);
        }
    }

    // A July reversal of part of a settlement of December 2015: the item is
    // numbered after the reversed settlement with the year of its own
    // date; the reversal file gives the reversed settlement its own year
    // and the reversal the run's.
    void estornoDeLiquidacao()
    {
        // Commitment and settlement both lie outside the run's month, so the reversal of 8 July is
        // the only movement that the two files have to report.
        insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2015-12-20", .valor = 500});
        insere(Liquidacao{.pkemp = 7001, .numsub = 1, .data = "2015-12-28", .valor = 500});
        insere(Liquidacao{.pkemp = 7001, .numsub = 2, .data = "2016-07-08", .valor = -100,
                          .produ = "GLOSA DE SERVIÇO NÃO PRESTADO", .numsuba = 1});
        const TValoresExecucao v = julho();
        executa({QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO"), QStringLiteral("ITEM_LIQUIDACAO_EMPENHO")}, v);
        QCOMPARE(logs(), QStringList());
        // The stored -100 appears as 100.00. The number is that of settlement 1, not of part 2,
        // joined to the year 2016 of the reversal's date.
        QCOMPARE(linhas(v, QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML")),
                 QStringList{"02|001|000701/2015|000001/2016|39|00|00|1|08/07/2016||99|100.00|"});
        QCOMPARE(linhas(v, QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO.XML")),
                 QStringList{"02|001|000701/2015|000001/2015|000002/2016|08/07/2016|100.00|GLOSA DE SERVIÇO NÃO PRESTADO"});
    }

    // One payment order of July split over three commitments of one
    // covenant, paid by one cheque: one payment, one document with the sum,
    // and one row per settlement paid.
    void pagamentoRateado()
    {
        // Cards 1, 3 and 41 place the commitments in organs 02, 03 and 03, so the order crosses
        // organs, while all three share covenant 1, as a single payment row can report just one.
        const Empenho empenhos[] = {
            {.pkemp = 7001, .nempg = 711, .data = "2016-07-01", .valor = 100, .ficha = 1, .elemento = "30", .convenio = 1},
            {.pkemp = 7002, .nempg = 712, .data = "2016-07-01", .valor = 200, .ficha = 3, .elemento = "30", .convenio = 1},
            {.pkemp = 7003, .nempg = 713, .data = "2016-07-01", .valor = 300, .ficha = 41, .elemento = "30", .convenio = 1},
        };
        // Must precede the loop. Otherwise the first payment would create the order with its own
        // 100, and the total of 100 + 200 + 300 = 600 would not be there to report.
        ordem(7010, "2016-07-15", 600);
        for (const Empenho &e : empenhos) {
            empenhoComNota(e, {.pkemp = e.pkemp, .numsub = 1, .valor = e.valor});
            insere(Pagamento{.pkemp = e.pkemp, .numsub = 2, .numliq = 1, .ordpg = 7010, .data = "2016-07-15",
                             .valor = e.valor, .cheque = "000777"});
        }
        const TValoresExecucao v = julho();
        executa({QStringLiteral("PAGAMENTO_EMPENHO"), QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO"),
                 QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO")},
                v);
        QCOMPARE(logs(), QStringList());
        // The covenant 000123/2016 has no amendment.
        QCOMPARE(linhas(v, QStringLiteral("PAGAMENTO_EMPENHO.XML")),
                 QStringList{"00000007010/2016|15/07/2016|600.00|00000000123/2016|00000000000/2016"});
        // The three split rows carry the same cheque, order and account, and are therefore summed
        // into one document of 600.00.
        QCOMPARE(linhas(v, QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO.XML")),
                 QStringList{"000777|1|00000007010/2016|600.00|001|1234-5|12345-6|1||||"});
        QStringList pagas = linhas(v, QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO.XML"));
        // The order of rows in the file is not part of the check.
        std::sort(pagas.begin(), pagas.end());
        QCOMPARE(pagas, (QStringList{"02|001|000711/2016|000001/2016|00000007010/2016|",
                                     "03|001|000712/2016|000001/2016|00000007010/2016|",
                                     "03|001|000713/2016|000001/2016|00000007010/2016|"}));
    }

    // The documents that carried the payments, and the payment of each
    // order. "*" stands for either of two values.
    void documentoDePagamento_data()
    {
        // Both expected lists must be typed in sorted order: the test sorts what it reads but not
        // these.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("zeroEsquerda");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<QStringList>("pagamentos");

        // Commits and settles one amount with its invoice, ready to be paid as part 2. The
        // fixtures below capture this lambda by value, because they run after the table has been
        // built.
        const auto liquidado = [](int pkemp, int nempg, double valor) {
            empenhoComNota({.pkemp = pkemp, .nempg = nempg, .data = "2016-07-01", .valor = valor},
                           {.pkemp = pkemp, .numsub = 1, .valor = valor});
        };
        QTest::newRow("caixa") << Montagem([=] {
            liquidado(7001, 721, 850);
            // Account 2 is cash: the document is "DINHEIRO", type 3, and the bank fields stay
            // empty. No cheque is given.
            insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7020, .data = "2016-07-15", .valor = 850,
                             .conta = 2});
        }) << "N" << QStringList{"DINHEIRO|3|00000007020/2016|850.00||||||||"}
                               << QStringList{"00000007020/2016|15/07/2016|850.00||"};
        // An order of value 0: its only part was settled against the
        // supplier's debt.
        QTest::newRow("ordem quitada por descontos") << Montagem([=] {
            liquidado(7001, 721, 150);
            // Written first so that the order keeps the value 0; left to insere(), it would take
            // the part's 150. The discount of 150 cancels the part entirely, and the file shows a
            // cash document of 0.00 although the account is the bank's.
            ordem(7021, "2016-07-16", 0);
            insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7021, .data = "2016-07-16", .valor = 150,
                             .cheque = "DESCONTO", .desconto = 150});
        }) << "N" << QStringList{"DINHEIRO|3|00000007021/2016|0.00||||||||"}
                                                     << QStringList{"00000007021/2016|16/07/2016|0.00||"};
        QTest::newRow("cheque em branco") << Montagem([=] {
            liquidado(7001, 721, 90);
            // Blanks do not count as a cheque number: the order's number, 7022, stands in as the
            // document number and the type becomes 5 instead of 1.
            insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7022, .data = "2016-07-15", .valor = 90,
                             .cheque = "   "});
        }) << "N" << QStringList{"7022|5|00000007022/2016|90.00|001|1234-5|12345-6|1||||"}
                                          << QStringList{"00000007022/2016|15/07/2016|90.00||"};
        // With the switch on, branch 1234-5 becomes 0000012345, losing its hyphen, whereas account
        // 12345-6 is padded with zeros and keeps it. The cheque number is not changed.
        QTest::newRow("zeros à esquerda na conta") << Montagem([=] {
            liquidado(7001, 721, 70);
            insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7023, .data = "2016-07-15", .valor = 70,
                             .cheque = "000555"});
        }) << "S" << QStringList{"000555|1|00000007023/2016|70.00|001|0000012345|00000000012345-6|1||||"}
                                                   << QStringList{"00000007023/2016|15/07/2016|70.00||"};
        // One cheque of one order drawn on two accounts: one document with
        // the sum and the bank data of one of them.
        QTest::newRow("cheque em duas contas") << Montagem([=] {
            liquidado(7001, 721, 100);
            liquidado(7002, 722, 40);
            ordem(7024, "2016-07-15", 140);
            insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7024, .data = "2016-07-15", .valor = 100,
                             .cheque = "000888"});
            // Account 3 differs from the default account 1 of the first part. The sum is 100 + 40
            // = 140, and the account field is "*" because either of the two may be shown.
            insere(Pagamento{.pkemp = 7002, .numsub = 2, .numliq = 1, .ordpg = 7024, .data = "2016-07-15", .valor = 40,
                             .cheque = "000888", .conta = 3});
        }) << "N" << QStringList{"000888|1|00000007024/2016|140.00|001|1234-5|*|1||||"}
                                               << QStringList{"00000007024/2016|15/07/2016|140.00||"};
        // The opposite case: the same cheque number under two orders must stay two documents, each
        // with its own order's value. No call to ordem() is needed, as each order has a single
        // part.
        QTest::newRow("um cheque em duas ordens") << Montagem([=] {
            liquidado(7001, 721, 100);
            liquidado(7002, 722, 40);
            insere(Pagamento{.pkemp = 7001, .numsub = 2, .numliq = 1, .ordpg = 7025, .data = "2016-07-15", .valor = 100,
                             .cheque = "000999"});
            insere(Pagamento{.pkemp = 7002, .numsub = 2, .numliq = 1, .ordpg = 7026, .data = "2016-07-15", .valor = 40,
                             .cheque = "000999"});
        }) << "N" << QStringList{"000999|1|00000007025/2016|100.00|001|1234-5|12345-6|1||||",
                                 "000999|1|00000007026/2016|40.00|001|1234-5|12345-6|1||||"}
                                                  << QStringList{"00000007025/2016|15/07/2016|100.00||",
                                                                 "00000007026/2016|15/07/2016|40.00||"};
    }

    void documentoDePagamento()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, zeroEsquerda);
        QFETCH(QStringList, documentos);
        QFETCH(QStringList, pagamentos);
        montagem();
        TValoresExecucao v = julho();
        // Changes the bank fields of the document file; the payments expected do not depend on it.
        v.CkZeroAEsquerdaNaContaBancaria = zeroEsquerda;
        executa({QStringLiteral("PAGAMENTO_EMPENHO"), QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO")}, v);
        QCOMPARE(logs(), QStringList());
        QStringList obtidos = linhas(v, QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO.XML"));
        std::sort(obtidos.begin(), obtidos.end());
        // The sizes are compared first, here for rows and below for fields, because the loops
        // index both lists with the same counter.
        QCOMPARE(obtidos.size(), documentos.size());
        for (int i = 0; i < obtidos.size(); ++i) {
            // Compared field by field, and not as whole strings, so that "*" can exempt a single
            // column. split() keeps empty fields, so the positions stay aligned.
            const QStringList o = obtidos.at(i).split(QLatin1Char('|')), e = documentos.at(i).split(QLatin1Char('|'));
            QCOMPARE(o.size(), e.size());
            for (int c = 0; c < e.size(); ++c)
                if (e.at(c) != QLatin1String("*"))
                    QCOMPARE(o.at(c), e.at(c));
        }
        QStringList pagos = linhas(v, QStringLiteral("PAGAMENTO_EMPENHO.XML"));
        std::sort(pagos.begin(), pagos.end());
        QCOMPARE(pagos, pagamentos);
    }

    // The invoice PDFs go from the data folder's NOTAS beside the layout
    // files; only plain file names are copied, and a copy that fails is
    // logged with the file and the system's reason.
    void pdfDaNota_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("modelo");
        // Two more values are used: "disco" mounts a small disk on the destination folder, and
        // "link" leaves a symbolic link under the PDF's name.
        QTest::addColumn<QString>("noDestino"); // "" nothing there, "antigo" an old copy, "pasta" a folder
        QTest::addColumn<bool>("copiado");
        QTest::addColumn<QStringList>("esperados");
        // A copy that fails is an error of the file: it is not written.
        const QString copiaFalhou = QStringLiteral(
            "ERRO|Não foi possível copiar o Arquivo PDF da Nota Fiscal \"%1NOTAS/NTFS000000007001.PDF\" para "
            "\"%2CARGA MENSAL (07 - JULHO)/NTFS000000007001.PDF\". (Empenho/Nº da NF: 701/000000007001) Não foi "
            "possível gravar o arquivo \"%3\": %4|Libere espaço no disco ou verifique se a pasta permite gravação e "
            "execute a rotina novamente.");
        const QString foraDoPadrao =
            QStringLiteral("ADVERTENCIA|Nome do Arquivo PDF da Nota Fiscal não esta de acordo com o Layout do QZV-QX "
                           "(Empenho/Nº da NF: 701/000000007001)|") +
            kResolverNota;
        QTest::newRow("copiado") << "NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "" << true << QStringList();
        // The old copy is longer than the new one, so a write that did not truncate would leave a
        // tail and fail the comparison of contents.
        QTest::newRow("cópia antiga substituída")
            << "NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "antigo" << true << QStringList();
        QTest::newRow("nome em outra caixa") << "ntfs000000007001.pdf" << "NOTA FISCAL MODELO 1" << "" << false
                                             << QStringList{foraDoPadrao};
        // The folder part makes the name unacceptable, so nothing is copied. The row still shows
        // the stored name, cut to 22 characters: of the 27 in this name, "NTFS../NTFS00000000700"
        // remains.
        QTest::newRow("nome com pasta") << "NTFS../NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "" << false
                                        << QStringList{foraDoPadrao};
        // The same with a backslash, which is an ordinary character on Unix and so has to be
        // refused explicitly there too.
        QTest::newRow("nome com pasta do windows")
            << "NTFS..\\NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "" << false << QStringList{foraDoPadrao};
        QTest::newRow("pasta no lugar da cópia") << "NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "pasta"
                                                 << false << QStringList{copiaFalhou.arg("%1", "%2", "%3",
                                                                                         "o destino é uma pasta")};
        // The reason comes from the system's own text for ENOSPC. The first three placeholders are
        // put back as themselves, because the paths are known only once the test runs.
        QTest::newRow("disco cheio") << "NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "disco" << false
                                     << QStringList{copiaFalhou.arg("%1", "%2", "%3",
                                                                    SystemErrorText(ENOSPC))};
        // A link under the name, even one leading nowhere, is replaced.
        QTest::newRow("link pendente") << "NTFS000000007001.PDF" << "NOTA FISCAL MODELO 1" << "link" << true
                                       << QStringList();
        // An electronic invoice is reported with an empty PDF name: no copy is made and nothing is
        // logged, even though the file is there.
        QTest::newRow("nf-e não tem pdf") << "NTFS000000007001.PDF" << "NF-E (ICMS)" << "" << false << QStringList();
    }

    void pdfDaNota()
    {
        QFETCH(QString, pdf);
        QFETCH(QString, modelo);
        QFETCH(QString, noDestino);
        QFETCH(bool, copiado);
        QFETCH(QStringList, esperados);
        const TValoresExecucao v = julho();
        QVERIFY(QDir().mkpath(pastaNotas()));
        // Larger than the small disk.
        const QByteArray conteudoNota =
            noDestino == QLatin1String("disco") ? QByteArray("%PDF-1.4 ") + QByteArray(256 * 1024, 'n')
                                                : QByteArray("%PDF-1.4 nota 7001");
        {
            // The source always has the regular name, whatever name the invoice row carries, so
            // the rows with odd names fail on the name itself. The enclosing block closes the
            // file, and so flushes it, before the generator reads it.
            QFile f(pastaNotas() + QStringLiteral("NTFS000000007001.PDF"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudoNota);
        }
        const QString destino = pasta(v) + QStringLiteral("NTFS000000007001.PDF");
        // Target of the dangling link. Its folder is created but not the file, so a copy that
        // wrote through the link would succeed and leave a file here.
        const QString fora = m_a.saida->path() + QStringLiteral("/fora/NTFS000000007001.PDF");
        // The folder is created before the run so that the obstacle can be placed in it.
        QVERIFY(QDir().mkpath(pasta(v)));
        QVERIFY(QDir().mkpath(m_a.saida->path() + QStringLiteral("/fora")));
        // Declared outside the branches so that it lives until the end of the test; the checks
        // below still need the disk in place.
        DiscoPequeno disco;
        if (noDestino == QLatin1String("antigo")) {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4 uma versão antiga e mais longa da nota");
        } else if (noDestino == QLatin1String("pasta")) {
            QVERIFY(QDir().mkpath(destino));
        } else if (noDestino == QLatin1String("disco")) {
            // 64 KiB against a PDF of a little over 256 KiB, so the copy begins and then runs out
            // of space.
            MONTA_DISCO_PEQUENO(disco, pasta(v), 64 * 1024);
        } else if (noDestino == QLatin1String("link")) {
            // The first argument is what the link points to, the second is the link itself.
            QVERIFY(QFile::link(fora, destino));
        }
        // Nota holds bare pointers, so the encoded names are kept in variables that outlive the
        // insert.
        const QByteArray nome = pdf.toUtf8();
        const QByteArray tipo = modelo.toUtf8();
        // The access key is given in every row, because without it the "NF-E (ICMS)" row would log
        // an error of its own.
        empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                       {.pkemp = 7001, .numsub = 1, .modelo = tipo.constData(), .pdf = nome.constData(),
                        .chave = "11160781290347000118550010000070011000070010"});
        executa({QStringLiteral("NOTA_FISCAL")}, v);

        QStringList textos = esperados;
        // Completes the texts that have placeholders: data folder, output path and destination
        // file. The other texts have none, so they are skipped.
        for (QString &t : textos)
            if (t.contains(QLatin1String("%1")))
                t = t.arg(NativePath(CaminhoDB(QStringLiteral("D"))), v.Caminho, destino);
        QCOMPARE(logs(), textos);
        QFile copia(destino);
        if (copiado) {
            // The copy must be a file of its own: comparing only the contents would also pass if
            // the data had been written through a link.
            QVERIFY(!QFileInfo(destino).isSymLink());
            QVERIFY(copia.open(QIODevice::ReadOnly));
            QCOMPARE(copia.readAll(), conteudoNota);
        } else if (noDestino.isEmpty() || noDestino == QLatin1String("disco")) {
            // After a full disk no partial copy may remain. The "pasta" row is left out because
            // there the destination does exist, as a folder.
            QVERIFY(!copia.exists());
        }
        // Nothing left the load-type folder.
        QVERIFY(!QFile::exists(pasta(v) + QStringLiteral("../NTFS000000007001.PDF")));
        // For the "link" row this shows that the link was replaced and not followed.
        QVERIFY(!QFile::exists(fora));
        // The row keeps the name as stored, except an electronic invoice's;
        // a file that would name a PDF not beside it is not written.
        if (!esperados.isEmpty() && esperados.constFirst().startsWith(QLatin1String("ERRO|")))
            QVERIFY(!QFile::exists(pasta(v) + QStringLiteral("NOTA_FISCAL.XML")));
        else
            QCOMPARE(linhas(v, QStringLiteral("NOTA_FISCAL.XML"), {QStringLiteral("NTFSC_NomeArqPDF")}),
                     QStringList{modelo == QLatin1String("NF-E (ICMS)") ? QString() : pdf.left(22)});
    }

    // A PDF is copied even when an error elsewhere keeps the invoice file
    // from being written.
    // A control character in the suite's text (here in a commitment's
    // history, the second row of the file) is written as a blank: the file
    // stays well-formed XML and is listed, with a warning naming the field
    // and the source row.
    void caractereDeControle()
    {
        const TValoresExecucao v = julho();
        // A clean first record, so that the warning has to find the right one: number 2.
        insere(Empenho{.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 100});
        // The two control characters each become a blank, while the tab, which XML allows, is
        // kept. With the blank already after \x1f, the result has two in a row: "SERVI OS
        // DE\tTESTE".
        insere(Empenho{.pkemp = 7002, .nempg = 702, .data = "2016-07-05", .valor = 200,
                       .produ = "SERVI\x01OS\x1f DE\tTESTE"});
        executa({QStringLiteral("EMPENHO")}, v);
        QCOMPARE(linhas(v, QStringLiteral("EMPENHO.XML"), {QStringLiteral("EMP_Descricao")}),
                 QStringList({QStringLiteral("SERVIÇOS DE TESTE"), QStringLiteral("SERVI OS  DE\tTESTE")}));
        // One warning for the field, although two characters were replaced.
        QCOMPARE(logs(), QStringList{QStringLiteral(
                             "ADVERTENCIA|O campo \"EMP_Descricao\" do registro 2 contém um caractere de controle que o "
                             "XML não aceita; foi gravado um espaço no lugar dele.|Corrija o texto do lançamento de "
                             "origem no ZUNT (registro de origem 2) e gere o arquivo novamente.")});
        QCOMPARE(AmbienteGerador::log("REGISTRO"), QStringList{QStringLiteral("2")});
    }

    // Two invoices in one run: the first has its PDF in place, and the second has no date, which
    // is an error. The file is withheld, yet the first invoice's PDF must still arrive.
    void pdfCopiadoMesmoComErro()
    {
        const TValoresExecucao v = julho();
        QVERIFY(QDir().mkpath(pastaNotas()));
        {
            QFile f(pastaNotas() + QStringLiteral("NTFS000000007001.PDF"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF");
        }
        empenhoComNota({.pkemp = 7001, .nempg = 701, .data = "2016-07-04", .valor = 500},
                       {.pkemp = 7001, .numsub = 1, .pdf = "NTFS000000007001.PDF"});
        // The second invoice names no PDF either, but the log is expected to hold the date error
        // alone.
        empenhoComNota({.pkemp = 7002, .nempg = 702, .data = "2016-07-04", .valor = 500},
                       {.pkemp = 7002, .numsub = 1, .numero = "000000007002", .data = nullptr});
        executa({QStringLiteral("NOTA_FISCAL")}, v);
        QCOMPARE(AmbienteGerador::log("STATUS"), QStringList{QStringLiteral("ERRO")});
        QVERIFY(!QFile::exists(pasta(v) + QStringLiteral("NOTA_FISCAL.XML")));
        QVERIFY(QFile::exists(pasta(v) + QStringLiteral("NTFS000000007001.PDF")));
    }
};

// Runs on QCoreApplication, so the suite needs no display. The .moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstDespesa)
#include "tst_despesa.moc"
