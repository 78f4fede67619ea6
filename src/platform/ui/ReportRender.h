#pragma once
// Painting of the page model (Report.h) on any paint device: the preview,
// a printer, a PDF file or an image. Texts stay texts in the PDF (searchable
// and extractable), with the fonts embedded.
#include "platform/Report.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace ReportRender {

// Paints one page on a painter whose device's top-left corner is the
// paper's top-left corner.
void paintPage(QPainter &painter, const ReportPage &page);

// Paints every page of the document on a printer that has begun (the
// previews answer their paint requests with it).
void paintPages(QPrinter &printer, const ReportDocument &doc);

// Writes the document as a PDF file; false (and the reason in `error`) when
// the file cannot be written.
bool writePdf(const ReportDocument &doc, const QString &path, QString *error = nullptr);

// Sends pages `from`..`to` (1-based, 0 for all) to a printer already set up;
// paper and orientation are set from the document. False when the printer
// could not start.
bool print(const ReportDocument &doc, QPrinter &printer, int from = 0, int to = 0);

// Asks for a printer and the pages with the print dialog, then prints;
// false when the user cancels or printing fails.
bool printWithDialog(const ReportDocument &doc, QWidget *parent);

// One page as a picture at `dpi` dots per inch, white background.
QImage pageImage(const ReportPage &page, int dpi = 96);

// Prepares a printer for the document: paper, orientation, no margins of its
// own (the report places everything itself).
void setupPrinter(const ReportDocument &doc, QPrinter &printer);

} // namespace ReportRender
