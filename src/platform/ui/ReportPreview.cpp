/*
 * Shows a finished report in a window of its own and offers paging, zoom, printing and PDF export.
 * The view asks for its pages through paintRequested(), which has ReportRender draw them from the
 * document; printing and export draw from that same document and not from the view. Page and zoom
 * commands change the view first and then call updateStatus(), which copies the view's state into
 * the page label and the zoom box. The view alone holds the current page and zoom.
 */
#include "platform/ui/ReportPreview.h"

#include "platform/MessageService.h"
#include "platform/ui/ReportRender.h"
#include "platform/ui/Seletores.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

// `m_doc` is a reference, not a copy: the document must outlive this window and stay unchanged
// while it is open, since the pages are drawn from it on demand.
ReportPreview::ReportPreview(const ReportDocument &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Visualização") : doc.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    setModal(true);

    // QPrinter is no QObject and gets no parent, so the destructor frees it. It is given the
    // report's paper and orientation before the view is built on it.
    m_printer = new QPrinter(QPrinter::HighResolution);
    ReportRender::setupPrinter(doc, *m_printer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("BarraPreview"));
    layout->addWidget(bar);

    m_view = new QPrintPreviewWidget(m_printer, this);
    m_view->setObjectName(QStringLiteral("Paginas"));
    layout->addWidget(m_view, 1);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintRequested);
    // The view can also change page by itself, by scrolling for instance; this keeps the label and
    // the zoom box in step.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updateStatus);

    // Adds one tool bar command: an object name, an optional shortcut and the code to run. The
    // action is returned so that a tool tip can be chained on.
    auto action = [&](const char *name, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action("AcPrimeira", QStringLiteral("|<"), QKeySequence(Qt::Key_Home), [this] { firstPage(); })
        ->setToolTip(QStringLiteral("Primeira página"));
    action("AcAnterior", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp), [this] { previousPage(); })
        ->setToolTip(QStringLiteral("Página anterior"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabPagina"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    action("AcProxima", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown), [this] { nextPage(); })
        ->setToolTip(QStringLiteral("Próxima página"));
    action("AcUltima", QStringLiteral(">|"), QKeySequence(Qt::Key_End), [this] { lastPage(); })
        ->setToolTip(QStringLiteral("Última página"));
    bar->addSeparator();
    action("AcZoomMenos", QStringLiteral("-"), QKeySequence::ZoomOut, [this] { zoomOut(); })
        ->setToolTip(QStringLiteral("Diminuir zoom"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("CbZoom"));
    m_zoomBox->setEditable(true);
    for (int z : {25, 50, 75, 80, 90, 99, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QString::number(z) + QLatin1Char('%'));
    bar->addWidget(m_zoomBox);
    // Takes a list entry or typed text, with or without the percent sign: "150 %" becomes 150 and
    // sets a factor of 1.5. Text that is not a number above zero leaves the zoom as it was.
    connect(m_zoomBox, &QComboBox::textActivated, this, [this](const QString &t) {
        QString v = t;
        v.remove(QLatin1Char('%'));
        bool ok = false;
        const double z = v.trimmed().toDouble(&ok);
        if (ok && z > 0)
            setZoom(z / 100.0);
    });
    action("AcZoomMais", QStringLiteral("+"), QKeySequence::ZoomIn, [this] { zoomIn(); })
        ->setToolTip(QStringLiteral("Aumentar zoom"));
    // The view works out the factor for this fit itself, so the zoom box has to be refreshed
    // afterwards to show it.
    action("AcLargura", QStringLiteral("Largura"), QKeySequence(), [this] {
        m_view->fitToWidth();
        updateStatus();
    })->setToolTip(QStringLiteral("Ajustar à largura da página"));
    action("AcPaginaInteira", QStringLiteral("Página inteira"), QKeySequence(), [this] {
        m_view->fitInView();
        updateStatus();
    })->setToolTip(QStringLiteral("Mostrar a página inteira"));
    bar->addSeparator();
    action("AcImprimir", QStringLiteral("Imprimir"), QKeySequence::Print, [this] { printDocument(); });
    action("AcPDF", QStringLiteral("Exportar PDF"), QKeySequence(), [this] { exportPdf(); });
    bar->addSeparator();
    // As a shortcut of this action, Esc ends the window through accept() and not through the
    // dialog's own reject().
    action("AcFechar", QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape), [this] { accept(); });

    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // This has to come last: setZoom() ends in updateStatus(), which writes to the label and the
    // zoom box made above.
    setZoom(0.8);
}

ReportPreview::~ReportPreview()
{
    // The view holds a pointer to the printer, so it goes first; left to the parent's destructor,
    // it would outlive the printer. The null pointer makes a late updateStatus() return at once.
    delete m_view;
    m_view = nullptr;
    delete m_printer;
}

void ReportPreview::paintRequested(QPrinter *printer) { ReportRender::paintPages(*printer, m_doc); }

void ReportPreview::setZoom(double factor)
{
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(factor);
    updateStatus();
}

double ReportPreview::zoom() const { return m_view->zoomFactor(); }

int ReportPreview::currentPage() const { return m_view->currentPage(); }

void ReportPreview::firstPage()
{
    m_view->setCurrentPage(1);
    updateStatus();
}

void ReportPreview::previousPage()
{
    m_view->setCurrentPage(qMax(1, m_view->currentPage() - 1));
    updateStatus();
}

void ReportPreview::nextPage()
{
    // On the last page the bound holds the number where it is, as previousPage() does on page 1.
    m_view->setCurrentPage(qMin(m_doc.pageCount(), m_view->currentPage() + 1));
    updateStatus();
}

void ReportPreview::lastPage()
{
    m_view->setCurrentPage(m_doc.pageCount());
    updateStatus();
}

void ReportPreview::zoomIn()
{
    // zoomOut() divides by the same 1.25, so one step each way comes back to the start: 80% goes
    // to 100% and back to 80%.
    setZoom(m_view->zoomFactor() * 1.25);
}

void ReportPreview::zoomOut()
{
    setZoom(m_view->zoomFactor() / 1.25);
}

bool ReportPreview::printDocument() { return ReportRender::printWithDialog(m_doc, this); }

// A `path` given by the caller is used as it stands, without adding a suffix. Otherwise the user
// is asked, and an empty answer returns false with no message; a failed write shows its error and
// returns false too.
bool ReportPreview::exportPdf(const QString &path)
{
    QString file = path;
    if (file.isEmpty()) {
        // The documents folder may be unknown, in which case the home folder is offered.
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        file = SeletorSalvar(this, QStringLiteral("Exportar PDF"),
                             QDir(docs.isEmpty() ? QDir::homePath() : docs).filePath(suggestedFileName()),
                             QStringLiteral("Arquivos PDF (*.pdf)"));
        if (file.isEmpty())
            return false;
        if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            file += QStringLiteral(".pdf");
    }
    QString error;
    if (!ReportRender::writePdf(m_doc, file, &error)) {
        MessageService::error(error);
        return false;
    }
    return true;
}

// Works in a fixed order: replace or drop characters, trim, shorten, trim again, then deal with
// names that are empty or reserved. "Notas: A/B *?" becomes "Notas- A-B.pdf". Control characters
// and line separators turn into blanks, so that words on two lines do not run together.
QString ReportPreview::fileNameFromTitle(const QString &title)
{
    QString nome;
    for (const QChar c : title) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('|') || c == QLatin1Char(':'))
            nome += QLatin1Char('-');
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            nome += QLatin1Char(' ');
        else if (!QStringView(u"*?\"<>").contains(c))
            nome += c;
    }
    // Windows drops blanks and dots at the end of a name; a dot in front
    // hides the file elsewhere.
    const auto apara = [](QString &n) {
        // simplified() has already made each run of blanks a single one; the pattern then takes
        // mixed dots and blanks off both ends.
        static const QRegularExpression pontas(QStringLiteral("^[. ]+|[. ]+$"));
        n = n.simplified().remove(pontas);
    };
    apara(nome);
    // 255 bytes is the most a name may take on Linux file systems, 255
    // characters on Windows: room is left for ".pdf".
    while (nome.toUtf8().size() > 200)
        nome.chop(nome.size() >= 2 && nome.at(nome.size() - 1).isLowSurrogate() ? 2 : 1);
    // The cut can leave a blank or dot at the end once more. It counts UTF-8 bytes, not letters:
    // 250 times "ã" is 500 bytes and comes down to 100 letters. A surrogate pair is removed whole,
    // so no half character remains.
    apara(nome);
    if (std::none_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        nome = QStringLiteral("Relatório");
    // Names Windows keeps for its devices, whatever follows the dot.
    static const QStringList dispositivos = [] {
        QStringList d{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i)
            d << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return d;
    }();
    // The whole part before the first dot is compared: "con.txt" becomes "Relatório con.txt.pdf",
    // while "Contas" is left alone. The prefix adds 11 bytes and the suffix 4, so a name of 200
    // bytes still ends below 255.
    if (dispositivos.contains(nome.section(QLatin1Char('.'), 0, 0).trimmed(), Qt::CaseInsensitive))
        nome = QStringLiteral("Relatório ") + nome;
    return nome + QStringLiteral(".pdf");
}

void ReportPreview::updateStatus()
{
    if (!m_view)
        return;
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_view->currentPage()).arg(m_doc.pageCount()));
    // Only the text is rounded; the view keeps the exact factor. Two steps up from 100% give
    // 1.5625, shown as "156%".
    const QString z = QString::number(qRound(m_view->zoomFactor() * 100)) + QLatin1Char('%');
    // Setting the text from code does not emit textActivated, so this does not lead back into
    // setZoom().
    if (m_zoomBox->currentText() != z)
        m_zoomBox->setEditText(z);
}
