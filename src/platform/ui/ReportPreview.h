#pragma once
// Preview of a generated report: a maximised modal window showing the pages,
// with page navigation, zoom, printing and PDF export.
#include "platform/Report.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportDocument &doc, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // 1.0 = 100%.
    void setZoom(double factor);
    double zoom() const;
    int currentPage() const;
    QPrintPreviewWidget *view() const { return m_view; }

    // The preview's commands (also reachable through its tool bar).
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    bool printDocument();
    // Asks for a file name (suggestedFileName() in the documents folder)
    // unless `path` is given, and writes the PDF.
    bool exportPdf(const QString &path = {});

    // The name "Exportar PDF" offers: the report's own title as a file name
    // any system the clerk's files go to takes (Windows shares included).
    QString suggestedFileName() const { return fileNameFromTitle(m_doc.title); }
    // `title` with what a file name cannot hold taken out: path separators
    // and the characters Windows refuses ("/", "\\", "|" and ":" read as
    // "-"), control characters, blanks and dots at the ends, a device name
    // of Windows; cut to what every file system takes; "Relatório" when no
    // letter or digit is left. With ".pdf".
    static QString fileNameFromTitle(const QString &title);

private:
    void paintRequested(QPrinter *printer);
    void updateStatus();

    const ReportDocument &m_doc;
    QPrinter *m_printer = nullptr;
    QPrintPreviewWidget *m_view = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLabel *m_pageLabel = nullptr;
};
