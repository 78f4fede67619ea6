// The XML viewer (offscreen) on a large packet, in two forms.
//
// A data packet holding one huge text value, shown in the viewer against the
// reader alone: the packet is written straight to a temporary folder, then
// either read by the reader or chosen in the viewer's list and painted.
// Prints the seconds and the peak resident memory of that step:
//
//   bench_visualiza [MB] [--so-leitor]
//
// A month's daily accounting entries (LANCAMENTO_CONTABIL_DIARIO_QZV.XML of
// a monthly load of a large municipality: 84,942 rows, about 24 MB, its
// fields and values of the shape the generator writes) opened in the viewer
// and saved with no edit, as a person checks a file and saves it: the
// packet is written once into a folder of code tables (--diario-gera), then
// each run opens the viewer on that folder, chooses the file and saves it
// (--diario), printing the wall and processor seconds of the opening and of
// the saving, the peak resident memory, and whether the file saved is the
// one opened, byte for byte:
//
//   bench_visualiza --diario-gera FOLDER [ROWS]
//   bench_visualiza --diario FOLDER
//
// Run each in a process of its own (under /usr/bin/time -v for the process's
// peak), the forms to compare in turns.
#include "engine/ui/UVisualiza.h"
#include "platform/AppDirs.h"
#include "platform/MessageService.h"
#include "platform/ui/DataSetModel.h"

#include "MedicaoBench.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QString kDiario = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV.XML");

QByteArray md5(const QString &arquivo)
{
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Md5);
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result().toHex();
}

// The packet of the daily entries and the table that makes `pasta` a folder
// of code tables (which the viewer edits).
int geraDiario(const QString &pasta, int linhas)
{
    if (!QDir().mkpath(pasta))
        return 1;
    ClientDataSet versao;
    versao.AddField(QStringLiteral("VERSAO"), FieldType::String, 10);
    versao.CreateDataSet();
    versao.AppendRecord({QStringLiteral("800192")});
    versao.SaveToFile(pasta + QStringLiteral("/VERSAO.XML"));

    ClientDataSet ds;
    const auto texto = [&](const char *nome, int tamanho) { ds.AddField(QLatin1String(nome), FieldType::String, tamanho); };
    texto("ECQZV_Codigo", 11);
    ds.AddField(QStringLiteral("LCDQZV_NUMLANCAMENTO"), FieldType::Integer);
    ds.AddField(QStringLiteral("LCDQZV_NumSequencial"), FieldType::Integer);
    texto("MCC_Data", 10);
    texto("TMC_Codigo", 1);
    texto("LCDQZV_ContaCorrente", 255);
    texto("LCDQZV_Historico", 255);
    texto("LCDQZV_ValorCredito", 17);
    texto("LCDQZV_ValorDebito", 17);
    ds.CreateDataSet();
    const QStringList historicos = {
        QStringLiteral("ARRECADAÇÃO: FPM - 1º DECÊNDIO DE FEVEREIRO - LANÇAMENTO %1"),
        QStringLiteral("DEDUÇÃO FUNDEB SOBRE FPM - FEVEREIRO - LANÇAMENTO %1"),
        QStringLiteral("EMPENHO Nº %1 - AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A EDUCAÇÃO"),
        QStringLiteral("LIQUIDAÇÃO DO EMPENHO Nº %1 - MANUTENÇÃO DE VEÍCULOS DA SAÚDE"),
        QStringLiteral("PAGAMENTO DO EMPENHO Nº %1 - FOLHA DOS SERVIDORES EFETIVOS"),
        QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS BANCÁRIAS - CONTA %1")};
    quint32 semente = 20160229;
    const auto sorteio = [&semente](quint32 n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    int lancamento = 0, sequencial = 0;
    for (int r = 0; r < linhas; ++r) {
        if (sequencial == 0 || sorteio(3) == 0) {
            ++lancamento;
            sequencial = 0;
        }
        ++sequencial;
        const quint32 conta = 100000000u + sorteio(899999999u);
        const QString contaCorrente =
            sorteio(4) == 0 ? QStringLiteral("|||")
                            : QStringLiteral("%1.%2.%3.%4.%5.%6.00|%7")
                                  .arg(conta % 9 + 1).arg(conta / 10 % 9 + 1).arg(conta / 100 % 9 + 1)
                                  .arg(conta / 1000 % 9 + 1).arg(conta / 10000 % 90 + 10, 2, 10, QLatin1Char('0'))
                                  .arg(conta / 100000 % 90 + 10, 2, 10, QLatin1Char('0'))
                                  .arg(sorteio(9000) + 1000);
        const QString valor = QStringLiteral("%1.%2").arg(sorteio(500000)).arg(sorteio(100), 2, 10, QLatin1Char('0'));
        const bool credito = sorteio(2) == 0;
        ds.AppendRecord({QString::number(conta) + QString::number(sorteio(90) + 10), lancamento, sequencial,
                         QStringLiteral("%1/02/2016").arg(sorteio(29) + 1, 2, 10, QLatin1Char('0')),
                         QString::number(sorteio(3) + 1), contaCorrente,
                         historicos[int(sorteio(quint32(historicos.size())))].arg(lancamento),
                         credito ? valor : QStringLiteral("0.00"), credito ? QStringLiteral("0.00") : valor});
    }
    const QString arquivo = pasta + u'/' + kDiario;
    ds.SaveToFile(arquivo);
    std::printf("packet           %s, %d rows, %.1f MB\n", qPrintable(arquivo), linhas,
                QFile(arquivo).size() / 1048576.0);
    return 0;
}

// Opens the packet in the viewer and saves it with no edit.
int abreESalvaDiario(const QString &pasta)
{
    AppDirs::setProgramDir(pasta + u'/');
    const QString arquivo = pasta + u'/' + kDiario;
    const QByteArray antes = md5(arquivo);
    TFrmVisualiza f;
    f.show();
    f.EdtLocal->setText(pasta + u'/');
    f.EdtLocalExit();
    const QList<QListWidgetItem *> item = f.Lista->findItems(kDiario, Qt::MatchExactly);
    if (item.size() != 1) {
        std::fprintf(stderr, "%s não está na lista\n", qPrintable(kDiario));
        return 1;
    }
    Bench::ZeraPico();
    Bench::Cronometro t;
    f.Lista->setCurrentItem(item.first());
    (void)f.grab();
    const Bench::Tempo abre = t.Decorrido();
    t.Reinicia();
    f.BtnSalvarClick();
    const Bench::Tempo salva = t.Decorrido();
    std::printf("open             wall %.3f s  cpu %.3f s  (%d records)\n", abre.parede, abre.cpu, f.Cds.RecordCount());
    std::printf("save             wall %.3f s  cpu %.3f s\n", salva.parede, salva.cpu);
    std::printf("peak             %ld MB\n", Bench::MemoriaKb("VmHWM") / 1024);
    std::printf("saved            %s\n", md5(arquivo) == antes ? "the file opened, byte for byte" : "DIFFERS");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Bench::MostraCaixas();
    if (args.size() > 2 && args.at(1) == QLatin1String("--diario-gera"))
        return geraDiario(args.at(2), args.size() > 3 ? std::max(1, args.at(3).toInt()) : 84942);
    if (args.size() > 2 && args.at(1) == QLatin1String("--diario"))
        return abreESalvaDiario(args.at(2));

    int mb = 60;
    bool soLeitor = false;
    for (const QString &a : args.mid(1)) {
        if (a == QLatin1String("--so-leitor"))
            soLeitor = true;
        else
            mb = std::max(1, a.toInt());
    }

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
