#pragma once
// Reading a report back: the texts of the page model by element name, and
// the text of a PDF file through pdftotext (Debian package poppler-utils).
#include "platform/Report.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// Text items of a page named `name`, top to bottom.
inline QStringList textsNamed(const ReportPage &p, const QString &name)
{
    QStringList out;
    for (const ReportPageItem *i : p.itemsNamed(name))
        if (i->kind == ReportPageItem::Kind::Text)
            out << i->text;
    return out;
}

// The same over every page, in page order.
inline QStringList allTexts(const ReportDocument &doc, const QString &name)
{
    QStringList out;
    for (const ReportPage &p : doc.pages)
        out << textsNamed(p, name);
    return out;
}

inline bool hasPdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The PDF's text laid out as on its pages; empty when it cannot be read.
inline QString pdfToText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
