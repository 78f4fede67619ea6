#pragma once
// The pages of a generated report shown inside a window of its own (a
// viewer embedded in a form, where ReportPreview is a dialog of its own):
// one page at a time, the whole page fitted to the viewer (as the viewer
// resizes) until the window sets a zoom.
#include "platform/Report.h"

#include <QWidget>

class QPrinter;
class QPrintPreviewWidget;

class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    void setDocument(const ReportDocument &doc);
    // No pages shown.
    void clear();
    const ReportDocument &document() const { return m_doc; }
    bool isEmpty() const { return m_doc.pages.empty(); }

    // 1.0 = 100%; the page is no longer fitted to the viewer.
    void setZoom(double factor);
    // The zoom the page is shown at (while fitted, the fitting one).
    double zoom() const;
    // The whole page fitted to the viewer again.
    void fitPage();
    bool fitsPage() const { return m_fit; }
    // "Página N de M"; empty without pages.
    QString status() const;

Q_SIGNALS:
    void statusChanged(const QString &status);

private:
    void paint(QPrinter *printer);

    ReportDocument m_doc;
    QPrinter *m_printer = nullptr;
    QPrintPreviewWidget *m_view = nullptr;
    double m_zoom = 0.8;
    bool m_fit = true;
};
