// The procurement files of an immediate-send run over a large tender: the
// bidding-process and commission files and the ten item, item-group,
// cancellation, invitation, participant, certificate, bid and
// subcontracting files, each against its floor (the same statement run and
// every row fetched through the driver, nothing written).
//
//   bench_propostas [N] [--db FILE] [--entidade E] [--rodadas R] [--mostra-sql]
//
// Builds the demonstration database with scripts/make-db --demo in a
// temporary program folder and adds to it, by db/propostas/scale.sql, the
// send of November 30: a tender of min(N, 3000) items (default 3,000) in
// item groups of 20 with 20 bidders, and its twin judged globally; or
// copies FILE when given (a database that already holds them). Prints, per
// file and for the whole run, the floor, the generators' time and their
// ratio, and the peak memory of the run against the largest file.
#include "BancadaGeradores.h"

#include "generators/licitacao/GeradoresLicitacao.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>

namespace {

const QString kData = QStringLiteral("30.11.2016");

// The immediate send of November 30 into `saida`, every file written even
// without rows.
TValoresExecucao valores(const QString &saida, const QString &entidade)
{
    TValoresExecucao v = Bancada::valores(saida, QStringLiteral("11"), entidade);
    v.Mes = v.Dia = v.Bimestre = QStringLiteral("99");
    v.MesItem.clear();
    v.TipoPasta = QStringLiteral("CARGA DE ENVIO IMEDIATO");
    v.DTemp = kData;
    return v;
}

// One statement file run by isql on the database, as make-db runs them.
bool isql(const QString &banco, const QString &arquivo)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("ISC_USER")))
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("PQHHISH5"));
    if (!env.contains(QStringLiteral("ISC_PASSWORD")))
        env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("vaxo"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                                        QStringLiteral("UTF8"), banco, QStringLiteral("-i"), arquivo});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "isql %s: %s\n", qPrintable(arquivo), p.readAll().constData());
        return false;
    }
    return true;
}

// The demonstration database with the large tender, built into `destino`.
bool constroi(const QString &destino, int itens)
{
    if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"),
                          {destino, QStringLiteral("--demo"), QStringLiteral("--force")}) != 0)
        return false;
    QTemporaryFile roda;
    if (!roda.open())
        return false;
    roda.write(QStringLiteral("EXECUTE PROCEDURE GERA_ESCALA_PROPOSTAS(%1);\nCOMMIT;\n"
                              "DROP PROCEDURE GERA_ESCALA_PROPOSTAS;\nCOMMIT;\n")
                   .arg(itens)
                   .toUtf8());
    roda.flush();
    return isql(destino, QStringLiteral(QZVQX_SOURCE_DIR "/db/propostas/scale.sql")) && isql(destino, roda.fileName());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Bancada::Opcoes o = Bancada::leOpcoes(app.arguments());
    if (o.escala == 200000)
        o.escala = 3000;
    RegistraGeradoresLicitacao();
    const QStringList lista = MetodosEnvioImediato();
    if (o.mostraSql) {
        QTemporaryDir vazio;
        AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
        TDM dm;
        DM = &dm;
        TGeracao g;
        g.Inicia(valores(QStringLiteral("/tmp"), o.entidade), TSelecaoArquivos());
        for (const QString &m : lista)
            Bench::MostraConsulta(m, g);
        g.Termina();
        DM = nullptr;
        return 0;
    }

    QElapsedTimer preparo;
    preparo.start();
    QTemporaryDir construcao;
    if (o.banco.isEmpty()) {
        o.banco = construcao.path() + QStringLiteral("/PROPOSTAS.FDB");
        std::printf("building         demonstration + a tender of %d items ...\n", std::min(o.escala, 3000));
        std::fflush(stdout);
        if (!constroi(o.banco, o.escala))
            return 1;
    }
    Bancada::Municipio municipio;
    if (!municipio.abre(o))
        return 1;
    std::printf("prepared         in %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    QTemporaryDir saida;
    const auto valoresEm = [&](const QString &pasta) { return valores(pasta, o.entidade); };
    // The totals of the item files are answered as the run goes.
    MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    const Bancada::Medida m = Bancada::mede(lista, valoresEm, saida.path(), o.rodadas);
    std::printf("\nentity %s, immediate send of %s, best of %d\n", qPrintable(o.entidade), qPrintable(kData),
                o.rodadas);
    Bancada::imprime(m, lista, valoresEm(saida.path()));
    std::printf("\ntotal time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
