#pragma once
// Reading a report back: the texts of the page model by element name, and
// the text of a PDF file through pdftotext (Debian package poppler-utils).
#include "LimiteDeEspera.h"
#include "platform/Report.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <vector>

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

// The report's lines as "cell | cell | ...": a line starts at each text of
// the first cell; the wrapped lines of a cell (and further texts of the last
// cell, as the commitments under a heading of XIX) join with a blank; empty
// cells at the end are dropped.
inline QStringList linhasDoRelatorio(const ReportDocument &doc, const QStringList &nomes)
{
    QStringList out;
    QStringList atual;
    QString anterior;
    auto fecha = [&] {
        if (atual.isEmpty())
            return;
        QString l = atual.join(QStringLiteral(" | "));
        while (l.endsWith(QLatin1Char(' ')) || l.endsWith(QLatin1Char('|')))
            l.chop(1);
        out << l;
        atual.clear();
    };
    for (const ReportPage &p : doc.pages)
        for (const ReportPageItem &i : p.items) {
            const qsizetype n = nomes.indexOf(i.name);
            if (i.kind != ReportPageItem::Kind::Text || n < 0 || i.text.isEmpty())
                continue;
            if (i.name == anterior && !atual.isEmpty()) {
                atual[n] += QLatin1Char(' ') + i.text;
                continue;
            }
            if (n == 0) {
                fecha();
                atual = QStringList(nomes.size(), QString());
            }
            if (!atual.isEmpty())
                atual[n] = i.text;
            anterior = i.name;
        }
    fecha();
    return out;
}

inline bool hasPdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The PDF's text laid out as on its pages; empty when it cannot be read.
inline QString pdfToText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(kLimiteDeEspera) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of a PDF page where pdftotext finds it (points from the page's
// top-left corner), with the page's size.
struct PalavraPdf {
    int pagina = 0; // from 1
    QSizeF tamanhoPagina;
    QRectF caixa;
    QString texto;
};

// Every word of the PDF with its box; empty when it cannot be read.
inline std::vector<PalavraPdf> palavrasDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(kLimiteDeEspera) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marca(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PalavraPdf> out;
    int pagina = 0;
    QSizeF tamanho;
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++pagina;
            tamanho = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        out.push_back({pagina, tamanho,
                       QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                              QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                       m.captured(7)});
    }
    return out;
}
