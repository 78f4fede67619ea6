#include "platform/Spreadsheet.h"

#include "platform/Exceptions.h"
#include "platform/SystemError.h"

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace Spreadsheet {

namespace {

constexpr int kMaxRows = 1048576;  // the largest sheet Excel makes
constexpr int kMaxColumns = 16384; // column XFD

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw EInOutError(QStringLiteral("Não foi possível ler a planilha \"%1\": %2.").arg(path, reason));
}

void put(Sheet &s, int row, int column, const QString &text)
{
    if (text.isEmpty())
        return;
    if (int(s.rows.size()) < row)
        s.rows.resize(size_t(row));
    s.rows[size_t(row - 1)].emplace_back(column, text);
    s.usedRows = std::max(s.usedRows, row);
}

void finish(Sheet &s)
{
    s.rows.resize(size_t(s.usedRows));
    for (auto &r : s.rows)
        std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
}

// --- dates -----------------------------------------------------------------

// A date cell as the program writes it, from the text FreeXL gives such a
// cell: "YYYY-MM-DD" (a date), "YYYY-MM-DD HH:MM:SS" (a date and time) or
// "HH:MM:SS" (a time, written as it is). The .xlsx reader hands its dates
// over in the same three forms.
QString dateText(const QString &iso)
{
    if (iso.size() < 10 || iso[4] != u'-' || iso[7] != u'-')
        return iso;
    return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4) + iso.mid(10);
}

// What a number format makes of its number.
enum class DateKind { None, Date, DateTime, Time };

// The number formats Excel has built in (no code in the workbook) that show
// dates and times.
DateKind builtinKind(int id)
{
    if (id >= 14 && id <= 17)
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return DateKind::Time;
    return id == 22 ? DateKind::DateTime : DateKind::None;
}

// A format code by the date and time parts it shows: the letters d and y
// (a date), h and s and AM/PM (a time), m (minutes beside a time, else a
// month) and the elapsed [h], [m], [s]. Letters in quoted text, escaped by a
// backslash, after "_" or "*" (a blank as wide as them, a fill), or inside
// any other bracket (colour, condition, currency and locale) show nothing.
DateKind formatKind(QStringView code)
{
    bool date = false, time = false, month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].toLower().unicode();
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            const QString in = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toString().toLower();
            if (!in.isEmpty() && QStringView(u"hms").contains(in[0]) && in.count(in[0]) == in.size())
                time = true;
            i = end;
        } else if (code.mid(i).startsWith(u"am/pm", Qt::CaseInsensitive)) {
            time = true;
            i += 4;
        } else if (code.mid(i).startsWith(u"a/p", Qt::CaseInsensitive)) {
            time = true;
            i += 2;
        } else if (c == u'd' || c == u'y') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            month = true;
        }
        if (i < 0)
            break; // an open quote or bracket runs to the end
    }
    if (date)
        return time ? DateKind::DateTime : DateKind::Date;
    if (time)
        return DateKind::Time;
    return month ? DateKind::Date : DateKind::None;
}

// A serial number of Excel's date system in the form FreeXL gives a date
// cell of `kind` (see dateText): the date of its day (a date shows no time),
// the time of its fraction rounded to the second (a time shows no day). In
// the 1900 system day 1 is 01/01/1900 and day 60 the 29/02/1900 that Excel
// counts; in the 1904 system day 0 is 01/01/1904. Empty for a number Excel
// shows no date for (before the first day, after 31/12/9999, negative
// times).
QString serialIso(double serial, bool date1904, DateKind kind)
{
    constexpr qint64 kDay = 24 * 60 * 60;
    if (!(serial >= 0 && serial < 3e6))
        return {};
    const qint64 seconds = kind == DateKind::Date ? qint64(std::floor(serial)) * kDay : std::llround(serial * kDay);
    const qint64 day = seconds / kDay;
    const qint64 s = seconds % kDay;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(s / 3600, 2, 10, QLatin1Char('0'))
                             .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(s % 60, 2, 10, QLatin1Char('0'));
    if (kind == DateKind::Time)
        return time;
    QString date;
    if (!date1904 && day == 60) {
        date = QStringLiteral("1900-02-29"); // counted by Excel, never on a calendar
    } else {
        if (!date1904 && day < 1)
            return {};
        const QDate d = date1904 ? QDate(1904, 1, 1).addDays(day)
                                 : QDate(1899, 12, 31).addDays(day < 60 ? day : day - 1);
        if (d.year() > 9999)
            return {};
        date = d.toString(Qt::ISODate);
    }
    return kind == DateKind::DateTime ? date + u' ' + time : date;
}

// --- .xls ------------------------------------------------------------------

Sheet readXls(const QString &path)
{
    const void *h = nullptr;
    const QByteArray name = QFile::encodeName(path);
    struct Closer {
        const void *&h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    if (freexl_open(name.constData(), &h) != FREEXL_OK)
        fail(path, QStringLiteral("arquivo .xls danificado ou em formato desconhecido"));
    unsigned int info = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        fail(path, QStringLiteral("planilha protegida por senha"));
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        fail(path, QStringLiteral("a pasta de trabalho não tem planilhas"));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK)
        fail(path, QStringLiteral("primeira planilha ilegível"));

    Sheet s;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                fail(path, QStringLiteral("célula ilegível na linha %1").arg(r + 1));
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: text = dateText(QString::fromUtf8(v.value.text_value)); break;
            default: break;
            }
            put(s, int(r) + 1, int(c) + 1, text);
        }
    }
    finish(s);
    return s;
}

// --- .xlsx -----------------------------------------------------------------

// "_x000D_" and the like: characters a string part could not hold as they are.
QString unescape(QString t)
{
    if (!t.contains(QLatin1String("_x")))
        return t;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = re.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(t).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(t).mid(last);
    return out;
}

struct Relationship {
    QString type;
    QString target; // part name inside the package
};

class XlsxReader {
public:
    explicit XlsxReader(const QString &path) : m_path(path), m_zip(path) {}

    Sheet read()
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            fail(m_path, QStringLiteral("arquivo .xlsx danificado ou incompleto"));
        QString workbook = QStringLiteral("xl/workbook.xml");
        for (const Relationship &r : relationships(QString()))
            if (r.type.endsWith(QLatin1String("/officeDocument")))
                workbook = r.target;

        const QString sheetId = readWorkbook(workbook);
        QString sheetPart, stringsPart, stylesPart;
        const QHash<QString, Relationship> rels = relationships(workbook);
        for (auto it = rels.begin(); it != rels.end(); ++it) {
            if (it.key() == sheetId)
                sheetPart = it->target;
            if (it->type.endsWith(QLatin1String("/sharedStrings")))
                stringsPart = it->target;
            if (it->type.endsWith(QLatin1String("/styles")))
                stylesPart = it->target;
        }
        if (sheetPart.isEmpty())
            fail(m_path, QStringLiteral("a primeira planilha não foi encontrada no arquivo"));
        if (!stringsPart.isEmpty())
            readSharedStrings(stringsPart);
        if (!stylesPart.isEmpty())
            readStyles(stylesPart);
        Sheet s = readSheet(sheetPart);
        m_zip.close();
        return s;
    }

private:
    // Streams one part of the package through `onToken`, called after each
    // token. A missing optional part is no error (answers false).
    template <typename F>
    bool part(const QString &name, bool required, F &&onToken)
    {
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive)) {
            if (required)
                fail(m_path, QStringLiteral("parte \"%1\" ausente").arg(name));
            return false;
        }
        QuaZipFileInfo64 info;
        if (!m_zip.getCurrentFileInfo(&info))
            fail(m_path, QStringLiteral("parte \"%1\" ilegível").arg(name));
        if (info.uncompressedSize > quint64(MaxEntrySize))
            fail(m_path, QStringLiteral("parte \"%1\" maior que 64 MiB").arg(name));
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            fail(m_path, QStringLiteral("parte \"%1\" ilegível").arg(name));
        // The zip reader hands out no more than the size checked above.
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.hasError())
                break;
            onToken(xml);
        }
        if (xml.hasError())
            fail(m_path, QStringLiteral("parte \"%1\" ilegível: %2").arg(name, xml.errorString()));
        file.close();
        if (file.getZipError() != UNZ_OK)
            fail(m_path, QStringLiteral("parte \"%1\" danificada").arg(name));
        return true;
    }

    // The relationships of a part ("" for the package's own), by Id.
    QHash<QString, Relationship> relationships(const QString &source)
    {
        const int slash = int(source.lastIndexOf(u'/'));
        const QString folder = source.left(slash + 1);
        const QString relsPart = folder + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
        QHash<QString, Relationship> out;
        part(relsPart, !source.isEmpty(), [&](QXmlStreamReader &x) {
            if (!x.isStartElement() || x.name() != QLatin1String("Relationship"))
                return;
            const QXmlStreamAttributes a = x.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                return;
            const QString target = a.value(QLatin1String("Target")).toString();
            const QString name = target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
            out.insert(a.value(QLatin1String("Id")).toString(), {a.value(QLatin1String("Type")).toString(), name});
        });
        return out;
    }

    // The relationship id of the first sheet; notes the date system.
    QString readWorkbook(const QString &workbook)
    {
        QString id;
        bool found = false;
        part(workbook, true, [&](QXmlStreamReader &x) {
            if (x.isStartElement() && x.name() == QLatin1String("workbookPr")) {
                const QStringView v = x.attributes().value(QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            }
            if (found || !x.isStartElement() || x.name() != QLatin1String("sheet"))
                return;
            found = true;
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                    id = a.value().toString();
        });
        if (!found)
            fail(m_path, QStringLiteral("a pasta de trabalho não tem planilhas"));
        return id;
    }

    // Text of <t> elements up to the end of the current element, leaving out
    // phonetic runs (<rPh>).
    static QString runs(QXmlStreamReader &x)
    {
        const QString end = x.name().toString();
        QString text;
        int phonetic = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (x.name() == QLatin1String("t") && !phonetic)
                    text += x.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (x.isEndElement()) {
                if (x.name() == QLatin1String("rPh"))
                    --phonetic;
                else if (x.name() == end)
                    break;
            }
        }
        return unescape(text);
    }

    void readSharedStrings(const QString &name)
    {
        part(name, false, [&](QXmlStreamReader &x) {
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                m_strings.push_back(runs(x));
        });
    }

    // What the number format of each cell style (cellXfs, by index) makes of
    // a number: the workbook's own format codes, else Excel's built-in ones.
    void readStyles(const QString &name)
    {
        QHash<int, QString> codes;
        std::vector<int> formats;
        QStringView list; // the list element being read
        part(name, false, [&](QXmlStreamReader &x) {
            if (x.isStartElement()) {
                const QXmlStreamAttributes a = x.attributes();
                if (x.name() == QLatin1String("numFmts") || x.name() == QLatin1String("cellXfs"))
                    list = x.name() == QLatin1String("numFmts") ? u"numFmts" : u"cellXfs";
                else if (list == u"numFmts" && x.name() == QLatin1String("numFmt"))
                    codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                 a.value(QLatin1String("formatCode")).toString());
                else if (list == u"cellXfs" && x.name() == QLatin1String("xf"))
                    formats.push_back(a.value(QLatin1String("numFmtId")).toInt());
            } else if (x.isEndElement() && x.name() == list) {
                list = {};
            }
        });
        for (int id : formats)
            m_styles.push_back(codes.contains(id) ? formatKind(codes.value(id)) : builtinKind(id));
    }

    // "B12" -> column 2, row 12 (0 for a part left out).
    static void reference(QStringView ref, int *column, int *row)
    {
        qsizetype i = 0;
        int c = 0;
        for (; i < ref.size() && ref[i].isLetter(); ++i)
            c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        *column = c;
        bool ok = false;
        const int r = ref.mid(i).toInt(&ok);
        *row = ok ? r : 0;
    }

    QString cellText(const QString &type, int style, const QString &value, bool hasValue)
    {
        if (!hasValue)
            return {};
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qsizetype i = value.trimmed().toLongLong(&ok);
            if (!ok || i < 0 || i >= qsizetype(m_strings.size()))
                fail(m_path, QStringLiteral("texto compartilhado %1 inexistente").arg(value));
            return m_strings[size_t(i)];
        }
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
        if (type.isEmpty() || type == QLatin1String("n")) {
            bool ok = false;
            const double d = value.trimmed().toDouble(&ok);
            if (!ok)
                return value;
            const DateKind kind = style >= 0 && size_t(style) < m_styles.size() ? m_styles[size_t(style)]
                                                                               : DateKind::None;
            const QString date = kind == DateKind::None ? QString() : serialIso(d, m_date1904, kind);
            return date.isEmpty() ? numberText(d) : dateText(date);
        }
        return unescape(value); // str, e, d
    }

    Sheet readSheet(const QString &name)
    {
        Sheet s;
        int row = 0, column = 0, style = 0;
        QString type, value;
        bool hasValue = false;
        part(name, true, [&](QXmlStreamReader &x) {
            if (x.isStartElement()) {
                const QStringView tag = x.name();
                if (tag == QLatin1String("row")) {
                    bool ok = false;
                    const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
                    row = ok ? r : row + 1;
                    column = 0;
                    if (row < 1 || row > kMaxRows)
                        fail(m_path, QStringLiteral("linha %1 fora da planilha").arg(row));
                } else if (tag == QLatin1String("c")) {
                    int c = 0, r = 0;
                    reference(x.attributes().value(QLatin1String("r")), &c, &r);
                    column = c > 0 ? c : column + 1;
                    if (r > 0)
                        row = r;
                    if (row < 1 || row > kMaxRows || column > kMaxColumns)
                        fail(m_path, QStringLiteral("célula %1 fora da planilha")
                                         .arg(x.attributes().value(QLatin1String("r"))));
                    type = x.attributes().value(QLatin1String("t")).toString();
                    style = x.attributes().value(QLatin1String("s")).toInt();
                    value.clear();
                    hasValue = false;
                } else if (tag == QLatin1String("v")) {
                    value = x.readElementText();
                    hasValue = true;
                } else if (tag == QLatin1String("is")) {
                    value = runs(x);
                    hasValue = true;
                    type = QStringLiteral("inlineStr");
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("c") && row > 0) {
                put(s, row, column, cellText(type, style, value, hasValue));
            }
        });
        finish(s);
        return s;
    }

    QString m_path;
    QuaZip m_zip;
    std::vector<QString> m_strings;
    std::vector<DateKind> m_styles; // by cell style index
    bool m_date1904 = false;
};

} // namespace

QString Sheet::cell(int row, int column) const
{
    if (row < 1 || row > int(rows.size()))
        return {};
    const auto &r = rows[size_t(row - 1)];
    const auto it = std::lower_bound(r.begin(), r.end(), column, [](const auto &c, int col) { return c.first < col; });
    return it != r.end() && it->first == column ? it->second : QString();
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0)
        s = s.left(e) + u'E' + QString::number(s.mid(e + 1).toInt());
    s.replace(u'.', u',');
    return s;
}

Sheet readFirstSheet(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(path, f.exists() ? TranslatedErrorText(f.errorString()) : QStringLiteral("arquivo não encontrado"));
    const QByteArray head = f.read(8);
    f.close();
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return readXls(path);
    if (head.startsWith("PK\x03\x04"))
        return XlsxReader(path).read();
    fail(path, QStringLiteral("o arquivo não é uma planilha .xls nem .xlsx"));
}

} // namespace Spreadsheet
