// A data packet holding one huge text value, shown in the XML viewer
// (offscreen) against the reader alone: the packet is written straight to a
// temporary folder, then either read by the reader or chosen in the viewer's
// list and painted. Prints the seconds and the peak resident memory of that
// step; run each form in a process of its own (under /usr/bin/time -v for
// the process's peak):
//
//   bench_visualiza [MB] [--so-leitor]
#include "engine/ui/UVisualiza.h"
#include "platform/AppDirs.h"
#include "platform/MessageService.h"
#include "platform/ui/DataSetModel.h"

#include "MedicaoBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int mb = 60;
    bool soLeitor = false;
    for (const QString &a : app.arguments().mid(1)) {
        if (a == QLatin1String("--so-leitor"))
            soLeitor = true;
        else
            mb = std::max(1, a.toInt());
    }
    Bench::MostraCaixas();

    QTemporaryDir dir;
    AppDirs::setProgramDir(dir.path() + QLatin1Char('/'));
    const QString arquivo = dir.filePath(QStringLiteral("ENORME.XML"));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
                "<METADATA><FIELDS><FIELD attrname=\"TEXTO\" fieldtype=\"string\" WIDTH=\"50\"/></FIELDS>"
                "<PARAMS/></METADATA><ROWDATA><ROW TEXTO=\"");
        const QByteArray bloco = QByteArray("UM VALOR LONGO, REPETIDO; ").repeated(40000); // ~1 MB
        for (qint64 escrito = 0; escrito < qint64(mb) << 20; escrito += bloco.size())
            f.write(bloco);
        f.write("\"/></ROWDATA></DATAPACKET>");
    }
    std::printf("packet           %s, %.1f MB\n", qPrintable(arquivo), QFile(arquivo).size() / 1048576.0);

    Bench::ZeraPico();
    const long antes = Bench::MemoriaKb("VmRSS");
    QElapsedTimer t;
    t.start();
    if (soLeitor) {
        ClientDataSet ds;
        ds.LoadFromFile(arquivo);
        std::printf("reader           %.2f s, %d record(s)\n", t.nsecsElapsed() / 1e9, ds.RecordCount());
    } else {
        TFrmVisualiza f;
        f.show();
        f.EdtLocal->setText(dir.path() + QLatin1Char('/'));
        f.EdtLocalExit();
        t.start();
        f.Lista->setCurrentRow(0);
        (void)f.grab();
        app.processEvents();
        std::printf("viewer           %.2f s to show and paint, cell of %lld characters\n", t.nsecsElapsed() / 1e9,
                    static_cast<long long>(f.Modelo->index(0, 0).data().toString().size()));
    }
    std::printf("memory           %ld MB before, %ld MB peak\n", antes / 1024, Bench::MemoriaKb("VmHWM") / 1024);
    return 0;
}
