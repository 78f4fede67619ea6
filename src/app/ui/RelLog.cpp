/*
 * Prints the log of a file generation as a report grouped by file, record and problem. ImprimeLog
 * chooses the rows, either from the data module's table in memory or from LOG_ERROS.XML in the
 * program folder, and hands them to Imprime. That one refuses an empty log, refreshes the client
 * and logo tables when there is a connection, has Cria lay out the report and prints it. The
 * report works on datasets it does not own, so they must outlive it; Imprime destroys its report
 * on returning, before the local tables of ImprimeLog go.
 */
#include "app/ui/RelLog.h"

#include "platform/AppDirs.h"
#include "app/BaseDados.h"
#include "platform/FileFinder.h"
#include "app/Instalacao.h"
#include "platform/MessageService.h"

#include <QFileInfo>

namespace {

const QString kSemRegistros = QStringLiteral("Não há registros para Imprimir!!!");

// Gives an empty text for a null, closed or empty dataset and for a missing field, so the page
// header prints blanks instead of failing when the client's data is not at hand.
QString campo(ClientDataSet *ds, const QString &name)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return {};
    const Field *f = ds->FindField(name);
    return f ? f->AsString() : QString();
}

} // namespace

namespace RelLog {

// The text lambdas keep the raw cliente pointer and are still in use after this function has
// returned, so it must stay valid until the report is printed. Both cliente and logo may be null;
// without a logo the image is left out and the texts keep their place.
std::unique_ptr<Report> Cria(ClientDataSet &log, ClientDataSet *cliente, ClientDataSet *logo)
{
    auto rel = std::make_unique<Report>(QStringLiteral("RelLog"));
    rel->setTitle(QStringLiteral("Log da Geração dos Arquivos"));
    rel->setPage(ReportPageSetup::a4Portrait(6.35));
    rel->setPreviewZoom(0.8);
    rel->setDataSet(&log);
    // Right-hand positions are counted back from W, so they follow the page set up above.
    const double W = rel->pageWidth();
    const ReportFont normal(QStringLiteral("Arial"), 9);
    const ReportFont negrito(QStringLiteral("Arial"), 9, true);

    // Captions followed by their value: the value starts just after the
    // caption as this machine's font draws it.
    auto after = [&](const QString &caption, double x) { return x + reportTextWidth(negrito, caption) + 1.5; };

    // Page header: client, page count, title and the run's date and time.
    ReportBand &cab = rel->pageHeader();
    cab.setHeight(37);
    if (logo)
        cab.addImageField(QStringLiteral("ImgLogo"), {0, 0, 24, 20}, *logo, QStringLiteral("LOGO"));
    // The text starts at 27 and is W - 75 wide, so it ends at W - 48, clear of the page caption
    // that starts at W - 44.
    cab.addText(QStringLiteral("LabCliente"), {27, 0, W - 75, 6}, [cliente] { return campo(cliente, QStringLiteral("CLNT1")); })
        .setFont({QStringLiteral("Arial"), 11, true});
    cab.addText(QStringLiteral("LabEndereco"), {27, 6.5, W - 75, 5}, [cliente] { return campo(cliente, QStringLiteral("ENDERE")); })
        .setFont(normal);
    const QString cnpj = QStringLiteral("CNPJ:");
    cab.addLabel(QStringLiteral("LabCNPJ"), {27, 11.5, 15, 5}, cnpj).setFont(negrito);
    // With a caption 11 wide, the value starts at 27 + 11 + 1.5 = 39.5. Captions placed through
    // after() have to be drawn in negrito, the font it measures with.
    const double xCgc = after(cnpj, 27);
    cab.addText(QStringLiteral("LabCGC"), {xCgc, 11.5, 60, 5}, [cliente] { return campo(cliente, QStringLiteral("CGC")); })
        .setFont(normal);
    cab.addLabel(QStringLiteral("LabPagina"), {W - 44, 0, 17, 5}, QStringLiteral("Página:")).setFont(negrito).right();
    cab.addSystem(QStringLiteral("SysPagina"), {W - 25.5, 0, 25.5, 5}, ReportSystem::PageNofM).setFont(normal);
    cab.addLabel(QStringLiteral("LabTitulo"), {0, 22.5, W, 6}, QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"))
        .setFont({QStringLiteral("Arial"), 12, true})
        .center();
    const QString dataHora = QStringLiteral("DATA/HORA DA GERAÇÃO:");
    cab.addLabel(QStringLiteral("LabDataHora"), {0, 30, 60, 5}, dataHora).setFont(negrito);
    const double xData = after(dataHora, 0);
    // This date and time come from the log's rows, unlike those of the page footer, which tell
    // when it was printed.
    cab.addField(QStringLiteral("DATA"), {xData, 30, 22, 5}, log, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"))
        .setFont(normal);
    cab.addField(QStringLiteral("HORA"), {xData + 22, 30, 20, 5}, log, QStringLiteral("HORA"), QStringLiteral("hh:nn:ss"))
        .setFont(normal);
    cab.addLine(QStringLiteral("LinCabecalho"), {0, 36}, {W, 36}, 0.4);

    // Groups: file, source row, problem; each kept on one page.
    const ReportFont grande(QStringLiteral("Arial"), 10, true);
    // The groups are added from the outermost to the innermost. Since the detail band is hidden,
    // what the report shows of a row comes from these group headers.
    ReportGroup &gArq = rel->addGroup(QStringLiteral("Arquivo"), log, QStringLiteral("ARQUIVO"));
    gArq.setKeepTogether(true);
    ReportBand &hArq = gArq.header();
    hArq.setHeight(8);
    hArq.addBox(QStringLiteral("BoxArquivo"), {0, 1.5, W, 6}, BorderNone).fill(QColor(225, 225, 225));
    const QString arquivo = QStringLiteral("Arquivo: ");
    hArq.addLabel(QStringLiteral("LabArquivo"), {1.5, 1.5, 25, 6}, arquivo).setFont(grande).valign(Qt::AlignVCenter);
    // after() does not fit here, as it measures in negrito while this caption is drawn in grande;
    // the space at the end of the caption takes the place of its gap.
    const double xArq = 1.5 + reportTextWidth(grande, arquivo);
    hArq.addField(QStringLiteral("ARQUIVO"), {xArq, 1.5, W - xArq - 1.5, 6}, log, QStringLiteral("ARQUIVO"))
        .setFont(grande)
        .valign(Qt::AlignVCenter);

    ReportGroup &gReg = rel->addGroup(QStringLiteral("Registro"), log, QStringLiteral("REGISTRO"));
    gReg.setKeepTogether(true);
    ReportBand &hReg = gReg.header();
    hReg.setHeight(5.5);
    const QString registro = QStringLiteral("Registro:");
    hReg.addLabel(QStringLiteral("LabRegistro"), {5, 0.8, 20, 4.5}, registro).setFont(negrito);
    hReg.addField(QStringLiteral("REGISTRO"), {after(registro, 5), 0.8, 30, 4.5}, log, QStringLiteral("REGISTRO"))
        .setFont(normal);

    ReportGroup &gDesc = rel->addGroup(QStringLiteral("Descricao"), log, QStringLiteral("DESCRICAO"));
    gDesc.setKeepTogether(true);
    ReportBand &hDesc = gDesc.header();
    hDesc.setHeight(11.5);
    const QString problema = QStringLiteral("Problema:");
    const QString solucao = QStringLiteral("Solução:");
    // Both texts start where the wider caption allows, so they line up: captions 18 and 15 wide
    // give 10 + 18 + 1.5 = 29.5 for both.
    const double xTexto = qMax(after(problema, 10), after(solucao, 10));
    hDesc.addLabel(QStringLiteral("LabProblema"), {10, 0.5, xTexto - 10, 4.5}, problema).setFont(negrito);
    hDesc.addMemo(QStringLiteral("DESCRICAO"), {xTexto, 0.5, W - xTexto, 4.5}, log, QStringLiteral("DESCRICAO"))
        .setFont(normal);
    hDesc.addLabel(QStringLiteral("LabSolucao"), {10, 5.5, xTexto - 10, 4.5}, solucao).setFont(negrito);
    hDesc.addMemo(QStringLiteral("RESOLVER"), {xTexto, 5.5, W - xTexto, 4.5}, log, QStringLiteral("RESOLVER"))
        .setFont(normal);
    hDesc.addLine(QStringLiteral("LinProblema"), {10, 11}, {W, 11}, 0.1).color(QColor(160, 160, 160));

    // Identical rows print once, under their problem.
    rel->detail().setHeight(0).setVisible(false);

    // Page footer: maker, print date and time.
    ReportBand &rod = rel->pageFooter();
    rod.setHeight(9);
    rod.addLine(QStringLiteral("LinRodape"), {0, 1.5}, {W, 1.5}, 0.4);
    rod.addLabel(QStringLiteral("LabFabricante"), {0, 3, 100, 5}, NomeFabricante()).setFont({QStringLiteral("Arial"), 8});
    const QString data = QStringLiteral("Data:");
    const QString hora = QStringLiteral("Hora:");
    // Worked out from the right edge: the time takes the last 20, its caption stands before it,
    // then a gap of 6, the date's 22 and its caption. With W = 200 and captions 8 wide, xHora is
    // 170.5 and the time starts at 180; xData2 is 133 and the date runs from 142.5 to 164.5, 6
    // short of "Hora:".
    const double xHora = W - 20 - (after(hora, 0) - 0);
    const double xData2 = xHora - 6 - 22 - (after(data, 0));
    rod.addLabel(QStringLiteral("LabData"), {xData2, 3, 15, 5}, data).setFont(negrito);
    rod.addSystem(QStringLiteral("SysData"), {after(data, xData2), 3, 22, 5}, ReportSystem::PrintDate,
                  QStringLiteral("dd/mm/yyyy"))
        .setFont(normal);
    rod.addLabel(QStringLiteral("LabHora"), {xHora, 3, 15, 5}, hora).setFont(negrito);
    rod.addSystem(QStringLiteral("SysHora"), {after(hora, xHora), 3, 20, 5}, ReportSystem::PrintTime,
                  QStringLiteral("hh:nn:ss"))
        .setFont(normal);
    return rel;
}

bool Imprime(ClientDataSet &log, QWidget *parent) { return Imprime(log, parent, ReportOutput::defaultOutput()); }

bool Imprime(ClientDataSet &log, QWidget *parent, const ReportOutput &out)
{
    if (!log.Active() || log.IsEmpty()) {
        MessageService::warning(kSemRegistros);
        return false;
    }
    // Without a data module both stay null, and the report goes out with no client texts and no
    // logo.
    ClientDataSet *cliente = nullptr;
    ClientDataSet *logo = nullptr;
    if (DM) {
        // Closing and reopening reads the tables afresh. Without a connection they are left as
        // they are, and campo() gives blanks if the client table is closed.
        if (DM->Conexao.Connected()) {
            DM->CdsLogo.Close();
            DM->CdsLogo.Open();
            DM->CdsCliente.Close();
            DM->CdsCliente.Open();
        }
        cliente = &DM->CdsCliente;
        logo = &DM->CdsLogo;
    }
    std::unique_ptr<Report> rel = Cria(log, cliente, logo);
    return rel->print(parent, out);
}

} // namespace RelLog

bool ImprimeLog(QWidget *parent) { return ImprimeLog(parent, ReportOutput::defaultOutput()); }

bool ImprimeLog(QWidget *parent, const ReportOutput &out)
{
    // The last run's log, when the file does not hold it, from memory: all
    // of its rows in their own order, whatever the generation window's grid
    // filters or sorts.
    if (DM && DM->LogSoNaMemoria && DM->CdsLog.Active()) {
        // The clone has a cursor of its own, so printing runs through the rows without moving the
        // current record of DM->CdsLog.
        ClientDataSet daGeracao(QStringLiteral("CdsLog"));
        daGeracao.CloneCursor(DM->CdsLog);
        return RelLog::Imprime(daGeracao, parent, out);
    }
    const QString path = FileFinder::findInDir(AppDirs::programDir(), QStringLiteral("LOG_ERROS.XML"));
    const QFileInfo fi(path);
    // A file that was not found, a folder of that name and a file of zero length all count as an
    // empty log, with the same message, and LoadFromFile is not tried on them.
    if (path.isEmpty() || !fi.isFile() || fi.size() == 0) {
        MessageService::warning(kSemRegistros);
        return false;
    }
    ClientDataSet proprio(QStringLiteral("CdsLog"));
    // A reference, not a copy: with a data module, the file's rows replace the contents of its
    // CdsLog and stay there after printing. The local table serves when there is none.
    ClientDataSet &log = DM ? DM->CdsLog : proprio;
    log.Close();
    log.LoadFromFile(path);
    return RelLog::Imprime(log, parent, out);
}
