// The execution files of the monthly load over a large municipality: the
// eleven deduction, carried-over commitment and execution supplement
// generators of a March and of a December run against their floor, the same
// source queries run and every row fetched through the driver with nothing
// written.
//
//   bench_execucao [N] [--db FILE] [--entidade E] [--rodadas R] [--mostra-sql [--mes MM]]
//
// Builds a database with scripts/make-db --scale N (default 200,000
// commitments: the expenditure cycle with its deductions, N / 10 commitments
// carried over from 2015 with their movements, the December registrations,
// the autonomous agency's collections and the consignment balances) in a
// temporary program folder, or copies FILE when given. --mostra-sql prints
// the eleven queries of month MM (March unless said) with their parameters
// and stops. Prints, per
// month, per generator and for the whole run, the floor, the generators'
// time and their ratio, and the peak memory of the run against the largest
// file it writes.
#include "BancadaGeradores.h"

#include "generators/despesa/GeradoresDespesa.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bancada::Opcoes o = Bancada::leOpcoes(app.arguments());
    RegistraGeradoresDespesa();
    const QStringList metodos(MetodosExecucao().begin(), MetodosExecucao().end());
    if (o.mostraSql) {
        Bancada::mostraConsultas(metodos, o.mes, o.entidade);
        return 0;
    }

    QElapsedTimer preparo;
    preparo.start();
    Bancada::Municipio municipio;
    if (!municipio.abre(o))
        return 1;
    std::printf("prepared         in %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);

    for (const QString &mes : {QStringLiteral("03"), QStringLiteral("12")}) {
        QTemporaryDir saida;
        const auto valoresEm = [&](const QString &pasta) { return Bancada::valores(pasta, mes, o.entidade); };
        const Bancada::Medida m = Bancada::mede(metodos, valoresEm, saida.path(), o.rodadas);
        std::printf("\nentity %s, month %s, best of %d\n", qPrintable(o.entidade), qPrintable(mes), o.rodadas);
        Bancada::imprime(m, metodos, valoresEm(saida.path()));
        std::fflush(stdout);
    }
    std::printf("\ntotal time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
