// The expenditure files of a monthly run over a large municipality: the
// eleven commitment, settlement, invoice and payment generators of March
// against their floor, the same source queries run and every row fetched
// through the driver with nothing written.
//
//   bench_despesa [N] [--db FILE] [--entidade E] [--mes MM] [--sem-pdf] [--rodadas R] [--mostra-sql]
//
// Builds a database with scripts/make-db --scale N (default 200,000
// commitments) in a temporary program folder, or copies FILE when given.
// Unless --sem-pdf, the invoice PDFs of the month are placed in the data
// folder's NOTAS, as a municipality that keeps them would have them, so
// the run copies them beside the layout files. --mostra-sql prints the
// eleven queries with their parameters and stops. Prints, per generator and
// for the whole run, the floor, the generators' time and their ratio, and
// the peak memory of the run against the largest file it writes.
#include "BancadaGeradores.h"

#include "app/Caminho.h"
#include "generators/despesa/GeradoresDespesa.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool comPdf = true;
    const Bancada::Opcoes o = Bancada::leOpcoes(app.arguments(), [&comPdf](const QString &a) {
        if (a != QLatin1String("--sem-pdf"))
            return false;
        comPdf = false;
        return true;
    });
    const QString mes = o.mes, entidade = o.entidade;
    RegistraGeradoresDespesa();
    const QStringList metodos(MetodosDespesa().begin(), MetodosDespesa().end());
    if (o.mostraSql) {
        Bancada::mostraConsultas(metodos, mes, entidade);
        return 0;
    }

    QElapsedTimer preparo;
    preparo.start();
    Bancada::Municipio municipio;
    if (!municipio.abre(o))
        return 1;
    QTemporaryDir saida;

    if (comPdf) {
        // The month's invoice PDFs in the data folder, one small file each.
        const QString notas = NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("NOTAS/");
        QDir().mkpath(notas);
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT DISTINCT A.NOTAFISCAL_PDF FROM NOTA A INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP "
                           "AND B.NUMSUB = A.NUMSUB WHERE A.NOTAFISCAL_PDF STARTING WITH 'NTFS' "
                           "AND EXTRACT(MONTH FROM B.DATAE) = :MES"),
            {{QStringLiteral("MES"), mes.toInt()}});
        const QByteArray pdf(12 * 1024, 'x');
        int n = 0;
        while (q.next()) {
            QFile f(notas + q.value(0).toString().trimmed());
            if (f.open(QIODevice::WriteOnly))
                f.write(pdf);
            ++n;
        }
        std::printf("invoice PDFs     %d of 12 KiB in NOTAS\n", n);
    } else {
        std::printf("invoice PDFs     none (each invoice logs its missing PDF)\n");
    }

    std::printf("prepared         in %.1f s\n", preparo.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    const auto valoresEm = [&](const QString &pasta) { return Bancada::valores(pasta, mes, entidade); };
    const Bancada::Medida m = Bancada::mede(metodos, valoresEm, saida.path(), o.rodadas);

    std::printf("\nentity %s, month %s, best of %d\n", qPrintable(entidade), qPrintable(mes), o.rodadas);
    Bancada::imprime(m, metodos, valoresEm(saida.path()));
    std::printf("total time of this benchmark %.1f s\n", preparo.nsecsElapsed() / 1e9);
    return 0;
}
