// The generation framework's own cost per row: a generator over a source of
// many rows (default 500,000) fills a layout file and writes it, compared
// with the time the same query takes to fetch all its rows through the
// database driver.
//
//   bench_engine [rows]
//
// Copies the tests' demonstration database (or builds one with
// scripts/make-db) into a temporary folder,
// adds a table of bank movements to it, then times:
//   driver     the query run and every row fetched, every column read;
//   generator  the same query through the engine: CRIAR_ARQ, SQL, per row
//              the columns read by name and appended to the layout dataset
//              "Movimento_Banco", Incrementar; Fecha_arq writing the data
//              packet and its MD5;
// and prints the framework's share: (generator - driver) / driver. The same
// generator with every value formatted by Ret is timed too, for reference
// (the formatter is the generators' own work, not the framework's).
#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"
#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QString kConsulta = QStringLiteral(
    "SELECT M.EMPRESA, M.BANCO AS BCO_CODIGO, M.AGENCIA AS AGN_CODIGO, M.CONTA AS CCBCO_NUMERO, "
    "M.TIPO AS CCBCO_TIPO, M.MES AS MOVBC_MESREFERENCIA, M.DEBITO AS MOVBC_VALDEBITO, "
    "M.CREDITO AS MOVBC_VALCREDITO, M.SALDO AS MOVBC_SALDO FROM BENCH_MOVIMENTO M ORDER BY M.ID");

// With `formata` false the values go to the layout row as read, so the time
// is the framework's alone; with true every value passes Ret as a real
// generator's would.
bool g_formata = false;
double g_fechamento = 0; // seconds of the last Fecha_arq

void MOVIMENTO_BANCO(TGeracao &g)
{
    g.ArqXML = QStringLiteral("MOVIMENTO_BANCO.XML");
    g.VarChavePrimaria.clear();
    if (!g.CRIAR_ARQ())
        return;
    ClientDataSet &ds = DMZelbo2016->Reinicia(QStringLiteral("Movimento_Banco"));
    g.SQL(kConsulta, true);
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const QString S = QStringLiteral("S"), V = QStringLiteral("V");
    const auto ret = [&](const QString &tipo, const QString &valor, int tamanho) {
        return g_formata ? Ret(tipo, valor, tamanho) : valor;
    };
    while (!src.Eof()) {
        if (src.FieldByName(QStringLiteral("BCO_CODIGO")).IsNull())
            g.Log(QStringLiteral("Codigo do Banco não pode ser vazio"), QStringLiteral("Módulo Contas"), src.RecNo());
        ds.Append();
        // Fields by name on every row, as generators write them.
        ds.FieldByName(QStringLiteral("BCO_Codigo"))
            .SetAsString(ret(S, src.FieldByName(QStringLiteral("BCO_CODIGO")).AsString(), 3));
        ds.FieldByName(QStringLiteral("AGN_Codigo"))
            .SetAsString(ret(S, src.FieldByName(QStringLiteral("AGN_CODIGO")).AsString(), 10));
        ds.FieldByName(QStringLiteral("CCBCO_Numero"))
            .SetAsString(ret(S, src.FieldByName(QStringLiteral("CCBCO_NUMERO")).AsString(), 16));
        ds.FieldByName(QStringLiteral("CCBCO_Tipo"))
            .SetAsString(TGeracao::AchaTipoContaContabil(src.FieldByName(QStringLiteral("CCBCO_TIPO")).AsString()));
        ds.FieldByName(QStringLiteral("MOVBC_MesReferencia"))
            .SetAsString(ret(S, src.FieldByName(QStringLiteral("MOVBC_MESREFERENCIA")).AsString(), 2));
        ds.FieldByName(QStringLiteral("MOVBC_ValDebito"))
            .SetAsString(ret(V, src.FieldByName(QStringLiteral("MOVBC_VALDEBITO")).AsString(), 17));
        ds.FieldByName(QStringLiteral("MOVBC_ValCredito"))
            .SetAsString(ret(V, src.FieldByName(QStringLiteral("MOVBC_VALCREDITO")).AsString(), 17));
        ds.FieldByName(QStringLiteral("MOVBC_Saldo"))
            .SetAsString(ret(V, src.FieldByName(QStringLiteral("MOVBC_SALDO")).AsString(), 17));
        ds.Post();
        g.Incrementar();
    }
    QElapsedTimer t;
    t.start();
    g.Fecha_arq(ds.RecordCount(), ds);
    g_fechamento = t.nsecsElapsed() / 1e9;
}

// The query run and every row fetched: its time on the wall clock and in
// processor seconds of the process (the embedded database engine runs in it
// too, and the processor time is less disturbed by other work on the
// machine than the wall clock).
Bench::Tempo driverSeconds(int *rows)
{
    const Bench::Cronometro t;
    // As the engine's cursor reads: forward only, scaled numbers as doubles.
    QSqlQuery q(DM->Conexao.db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    q.exec(kConsulta);
    const int n = q.record().count();
    int count = 0;
    qsizetype sink = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            sink += q.value(i).toString().size();
        ++count;
    }
    *rows = count;
    const Bench::Tempo s = t.Decorrido();
    if (sink < 0)
        std::printf("?");
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 500000;

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    QDir(root).mkpath(QStringLiteral("ARQ2016"));
    {
        QFile ini(root + QStringLiteral("ZUNT.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(root).toUtf8());
    }
    const QString banco = root + QStringLiteral("ARQ2016/ZUNT2016.FDB");
    // The tests' template when the build has one, else a fresh database.
    const QString modelo = QCoreApplication::applicationDirPath() + QStringLiteral("/../testdb/template.fdb");
    if (QFileInfo::exists(modelo)) {
        QFile::copy(modelo, banco);
        QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    } else if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"), {banco, QStringLiteral("--demo")}) != 0) {
        std::fprintf(stderr, "make-db falhou\n");
        return 1;
    }
    AppDirs::setProgramDir(root);
    TDM dm;
    DM = &dm;
    DM->Conexao.Open();
    TDMZelbo2016 dmz;

    std::printf("preparing %d source rows...\n", linhas);
    DM->Conexao.Exec(QStringLiteral(
        "CREATE TABLE BENCH_MOVIMENTO (ID INTEGER NOT NULL PRIMARY KEY, EMPRESA INTEGER, BANCO VARCHAR(3), "
        "AGENCIA VARCHAR(10), CONTA VARCHAR(20), TIPO VARCHAR(10), MES VARCHAR(2), DEBITO NUMERIC(15,2), "
        "CREDITO NUMERIC(15,2), SALDO NUMERIC(15,2))"));
    // The row count is this program's own number; the block runs unprepared so
    // the driver leaves its variables alone.
    DM->Conexao.StartTransaction();
    QSqlQuery bloco(DM->Conexao.db());
    if (!bloco.exec(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO BENCH_MOVIMENTO VALUES (:I, 1, LPAD(MOD(:I, 900) + 1, 3, '0'), (MOD(:I, 97) + 1000) || '-' || "
            "MOD(:I, 9), 'CC ' || :I || '-X', MOD(:I, 2) || '-3112', LPAD(MOD(:I, 12) + 1, 2, '0'), "
            "MOD(:I * 37, 100000) / 7.0, MOD(:I * 53, 100000) / 3.0, (MOD(:I * 37, 100000) - MOD(:I * 53, 100000)) "
            "/ 11.0); I = I + 1; END END")
                        .arg(linhas))) {
        std::fprintf(stderr, "%s\n", qPrintable(SqlConnection::errorText(bloco.lastError())));
        return 1;
    }
    bloco.finish();
    DM->Conexao.Commit();

    TValoresExecucao v;
    v.Ano = QStringLiteral("2016");
    v.Mes = QStringLiteral("03");
    v.TipoPasta = QStringLiteral("CARGA MENSAL");
    v.MesItem = QStringLiteral("03 - MARÇO");
    QTemporaryDir saida;
    v.Caminho = saida.path() + QLatin1Char('/');
    v.Entidade = QStringLiteral("1");
    RegistraGerador(QStringLiteral("MOVIMENTO_BANCO"), &MOVIMENTO_BANCO);

    // Warm the database cache, then take the best of five of each.
    int lidas = 0;
    driverSeconds(&lidas);
    const QString arquivo = saida.path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/MOVIMENTO_BANCO.XML");
    double driver = 1e9, tempo[2] = {1e9, 1e9}, fechamento = 1e9;
    double driverCpu = 1e9, tempoCpu[2] = {1e9, 1e9};
    qint64 bytes[2] = {0, 0};
    for (int rodada = 0; rodada < 5; ++rodada) {
        const Bench::Tempo d = driverSeconds(&lidas);
        driver = std::min(driver, d.parede);
        driverCpu = std::min(driverCpu, d.cpu);
        for (int f = 0; f < 2; ++f) {
            g_formata = f == 1;
            TGeracao g;
            g.Inicia(v, TSelecaoArquivos::Todos({QStringLiteral("MOVIMENTO_BANCO")}));
            const Bench::Cronometro t;
            ExecutaGerador(QStringLiteral("MOVIMENTO_BANCO"), g);
            const Bench::Tempo gerado = t.Decorrido();
            tempo[f] = std::min(tempo[f], gerado.parede);
            tempoCpu[f] = std::min(tempoCpu[f], gerado.cpu);
            if (f == 0)
                fechamento = std::min(fechamento, g_fechamento);
            g.Termina();
            bytes[f] = QFileInfo(arquivo).size();
        }
    }
    std::printf("rows             %d\n", lidas);
    std::printf("driver fetch     %.3f s  (%.2f us/row)\n", driver, driver * 1e6 / lidas);
    std::printf("generator        %.3f s  (%.2f us/row), file %lld bytes\n", tempo[0], tempo[0] * 1e6 / lidas,
                static_cast<long long>(bytes[0]));
    std::printf("framework        %.3f s  (%.2f us/row) = %.1f%% of the driver fetch\n", tempo[0] - driver,
                (tempo[0] - driver) * 1e6 / lidas, 100.0 * (tempo[0] - driver) / driver);
    std::printf("processor time   driver %.3f s, generator %.3f s: framework %.1f%% of the driver fetch\n",
                driverCpu, tempoCpu[0], 100.0 * (tempoCpu[0] - driverCpu) / driverCpu);
    std::printf("  of which closing (packet written, MD5) %.3f s\n", fechamento);
    std::printf("with Ret         %.3f s  (%.2f us/row), file %lld bytes: %.1f%% over the driver fetch\n", tempo[1],
                tempo[1] * 1e6 / lidas, static_cast<long long>(bytes[1]), 100.0 * (tempo[1] - driver) / driver);
    return 0;
}
