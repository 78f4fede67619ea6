// Reports: fonts and the measuring of texts, as the pages will draw them.
#include "platform/ReportDetail.h"

#include <QFontDatabase>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

using namespace ReportDetail;

namespace {

// Must name every property that operator== compares, or two different fonts would share one cache
// entry. Ten-point bold Arial gives "Arial|10|b--".
QString fontKey(const ReportFont &f)
{
    return f.family + QLatin1Char('|') + QString::number(f.size) + QLatin1Char('|') + QLatin1Char(f.bold ? 'b' : '-') +
           QLatin1Char(f.italic ? 'i' : '-') + QLatin1Char(f.underline ? 'u' : '-');
}

} // namespace

// ---------------------------------------------------------------------------
// Fonts

bool operator==(const ReportFont &a, const ReportFont &b)
{
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

QString ReportFont::resolveFamily(const QString &family)
{
    // Each family is looked up once and the answer kept, so a font installed later is not noticed
    // for a name already asked. The cache has no lock: calls must come from one thread.
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    const QStringList installed = QFontDatabase::families();
    auto has = [&](const QString &f) { return installed.contains(f, Qt::CaseInsensitive); };
    QString chosen;
    if (has(family)) {
        chosen = family;
    } else {
        const QString f = family.toLower();
        QStringList candidates;
        if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) ||
            f.contains(QLatin1String("consolas")))
            candidates = {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")};
        else if (f.contains(QLatin1String("times")) || f.contains(QLatin1String("serif")) ||
                 f.contains(QLatin1String("georgia")) || f.contains(QLatin1String("roman")))
            candidates = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")};
        else
            candidates = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
        // The first installed candidate wins. Liberation and its relatives Cousine, Tinos and
        // Arimo have the widths of Courier New, Times New Roman and Arial, so texts break where
        // they would with those; the DejaVu fonts differ in width and come last.
        for (const QString &c : candidates)
            if (has(c)) {
                chosen = c;
                break;
            }
        if (chosen.isEmpty())
            chosen = family; // let the font system substitute
    }
    cache.insert(family, chosen);
    return chosen;
}

const FontEntry &ReportDetail::fontEntry(const ReportFont &f)
{
    // Holds pointers, so a reference handed out stays valid when the hash grows. The entries are
    // never deleted for the same reason.
    static QHash<QString, FontEntry *> cache;
    const QString key = fontKey(f);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    QFont q(ReportFont::resolveFamily(f.family));
    // Points become millimetres and then page units: 10 pt is 10 * 25.4 / 72 = 3.53 mm. The size
    // is at least 1 because QFont does not accept a pixel size of 0.
    q.setPixelSize(qMax(1, qRound(f.size * 25.4 / 72.0 * kUnitsPerMm)));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Hinting would fit the glyph widths to one device's pixels, and the measured text would no
    // longer match at another resolution.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    auto *e = new FontEntry{q, QFontMetricsF(q)};
    cache.insert(key, e);
    return *e;
}

std::vector<WrappedLine> ReportDetail::wrapLines(const ReportFont &font, const QString &text, double width,
                                                 bool wrap)
{
    std::vector<WrappedLine> out;
    QString t = text;
    // The pair goes first; otherwise "\r\n" would turn into two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Devices draw a tab each with its own stops: an indent of no-break
    // blanks is drawn as wide as it was measured.
    t.replace(QLatin1Char('\t'), QString(8, QChar(0x00A0)));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    const FontEntry &fe = fontEntry(font);
    const double w = qMax(1.0, width * kUnitsPerMm);
    for (const QString &para : paragraphs) {
        // An empty paragraph still gives a line, so blank lines keep their height, and an empty
        // text counts as one line. Text that fits skips the costlier layout.
        if (!wrap || para.isEmpty() || fe.metrics.horizontalAdvance(para) <= w) {
            out.push_back({para, true});
            continue;
        }
        QTextLayout layout(para, fe.font);
        QTextOption opt;
        // Breaks between words, and inside a word only when it is wider than the line by itself.
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        std::vector<WrappedLine> lines;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width must be set before the line's length is read, since it decides how much
            // text the line takes.
            line.setLineWidth(w);
            QString s = para.mid(line.textStart(), line.textLength());
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            lines.push_back({s, false});
        }
        layout.endLayout();
        if (lines.empty())
            lines.push_back({QString(), false});
        // Only the last piece of a paragraph carries the mark, which tells a wrapped line from one
        // that really ends.
        lines.back().paragraphEnd = true;
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

QFont reportQFont(const ReportFont &font) { return fontEntry(font).font; }

double reportLineHeight(const ReportFont &font) { return fontEntry(font).metrics.lineSpacing() / kUnitsPerMm; }

// Measures the text as one line in millimetres; line breaks are not handled here.
double reportTextWidth(const ReportFont &font, const QString &text)
{
    return fontEntry(font).metrics.horizontalAdvance(text) / kUnitsPerMm;
}

QStringList reportWrapText(const ReportFont &font, const QString &text, double width)
{
    // Keeps only the texts of wrapLines(), with wrapping on; ReportTable::build() counts them to
    // size its captions.
    QStringList out;
    for (const WrappedLine &l : wrapLines(font, text, width, true))
        out << l.text;
    return out;
}
