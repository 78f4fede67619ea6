/*
 * Shows a report document in a print preview widget, which asks for its pages through a paint
 * request answered by painting the stored document. Setting a document stores it and prepares the
 * printer before refreshing the preview, because the repaint depends on both. The status text is
 * sent out again after preview and zoom changes.
 */
#include "platform/ui/ReportView.h"

#include "platform/ui/ReportRender.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

ReportView::ReportView(QWidget *parent) : QWidget(parent)
{
    m_printer = new QPrinter(QPrinter::HighResolution);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QPrintPreviewWidget(m_printer, this);
    m_view->setObjectName(QStringLiteral("Paginas"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::FitInView);
    layout->addWidget(m_view);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportView::paint);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, [this] { Q_EMIT statusChanged(status()); });
}

ReportView::~ReportView()
{
    // The view uses the printer without owning it, so it goes first; left to the QWidget
    // destructor, it would outlive the printer.
    delete m_view;
    m_view = nullptr;
    delete m_printer;
}

void ReportView::setDocument(const ReportDocument &doc)
{
    m_doc = doc;
    ReportRender::setupPrinter(m_doc, *m_printer);
    m_view->updatePreview();
    // Reapplies the mode in force, so a zoom chosen earlier carries over to the new document.
    if (m_fit)
        fitPage();
    else
        setZoom(m_zoom);
}

void ReportView::clear() { setDocument(ReportDocument()); }

void ReportView::setZoom(double factor)
{
    m_fit = false;
    m_zoom = factor;
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(factor);
    Q_EMIT statusChanged(status());
}

void ReportView::fitPage()
{
    m_fit = true;
    m_view->fitInView();
    Q_EMIT statusChanged(status());
}

double ReportView::zoom() const { return m_fit ? m_view->zoomFactor() : m_zoom; }

QString ReportView::status() const
{
    if (m_doc.pages.empty())
        return {};
    return QStringLiteral("Página %1 de %2").arg(qMax(1, m_view->currentPage())).arg(m_doc.pageCount());
}

void ReportView::paint(QPrinter *printer) { ReportRender::paintPages(*printer, m_doc); }
