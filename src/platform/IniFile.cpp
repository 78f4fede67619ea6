/*
 * Keeps a settings file in memory as a list of lines, each holding its raw text beside what was
 * parsed from it, so that comments and unknown lines survive a rewrite. Reads and writes start
 * with refresh(), which rereads the bytes but parses them only when they differ from the last ones
 * seen. Lookups go through findSection and findKey, whose indexes hold only until the list
 * changes. Changes to the list end in save(), which joins the raw texts and encodes them as the
 * file was found.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"
#include "platform/Win1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Both ends must be the same character, so "a' stays whole. The size test keeps a lone quote from
// counting as its own pair.
QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A value that would break the line structure of the file loses its line
// breaks.
QString singleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Decimal with an optional sign, or hexadecimal "0x..." / "$..." (which may
// use all 32 bits, as a two's-complement value).
bool parseInteger(const QString &text, int *out)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= text.size())
        return false;
    qint64 value = 0;
    // A decimal may reach 2147483648 here, one more than an int holds, because -2147483648 is
    // legal; the range test at the end refuses the positive one. Testing after each digit also
    // keeps the 64-bit value from overflowing on long input.
    const qint64 limit = hex ? qint64(0xFFFFFFFF) : qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0 || (!hex && d > 9))
            return false;
        value = value * (hex ? 16 : 10) + d;
        if (value > limit)
            return false;
    }
    // Going through 32 bits turns $FFFFFFFF into -1. A minus sign applies afterwards, so
    // -$80000000 becomes 2147483648, which the range test refuses.
    if (hex)
        value = static_cast<qint32>(static_cast<quint32>(value));
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    *out = static_cast<int>(value);
    return true;
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(FileFinder::resolve(path))
{
    refresh();
}

// Blank lines, comments and lines without a key return with both flags false: save() still writes
// them, but the lookups pass over them. WriteString sends its new lines through here too, so
// memory holds what parsing that text gives.
IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        // In "[Geral] x" the closing bracket is at 6, so five characters from 1 give "Geral"; the
        // rest stays only in the raw text. Without a closing bracket the whole remainder is the
        // name.
        line.section = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        line.isHeader = true;
        return line;
    }
    // The first "=" splits the line, so "a=b=c" is key a with value b=c. Position 0 means an empty
    // key name and -1 no "=" at all.
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return line;
    line.key = t.left(eq).trimmed();
    if (line.key.isEmpty())
        return line;
    line.value = unquoted(t.mid(eq + 1).trimmed());
    line.isKey = true;
    return line;
}

void IniFile::parse(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        m_encoding = le ? Encoding::Utf16LeBom : Encoding::Utf16BeBom;
        QStringDecoder decoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(bytes.mid(2));
    } else if (isAscii(bytes)) {
        // ASCII bytes read the same either way; the choice matters for a later write, where an
        // accent goes out in Windows-1252. A missing or empty file also lands here.
        m_encoding = Encoding::Win1252;
        text = QString::fromLatin1(bytes);
    } else {
        // Stateless makes a sequence cut off at the end of the bytes an error instead of holding
        // it for a next call. "São" in Windows-1252 is 53 E3 6F: E3 needs continuation bytes and
        // 6F is none, so the fallback is taken.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = decoder(bytes);
        if (decoder.hasError()) {
            m_encoding = Encoding::Win1252;
            text = Win1252::decode(bytes);
        } else {
            m_encoding = Encoding::Utf8;
        }
    }

    m_lines.clear();
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString l = raw[i];
        // "a\r\nb\r\n" splits into three pieces, the last one empty; keeping it would add a blank
        // line to the file on save.
        if (i == raw.size() - 1 && l.isEmpty())
            break; // the text ended with a line break
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        m_lines.push_back(parseLine(l));
    }
}

// A file that cannot be opened gives empty bytes and so an empty list. The size is checked before
// any member changes, so the exception leaves the lines and encoding as they were.
void IniFile::refresh()
{
    QByteArray bytes;
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly)) {
        // Every line read is kept: a file over the limit is not read at all,
        // and nothing is read past the size the file has.
        const qint64 size = f.size();
        if (size > kMaxBytes)
            throw EInOutError(QStringLiteral("O arquivo \"%1\" não é um arquivo de configurações válido: tem mais de "
                                             "%2 bytes.")
                                  .arg(m_path)
                                  .arg(kMaxBytes));
        bytes = f.read(size);
    }
    if (m_loaded && bytes == m_seen)
        return;
    parse(bytes);
    m_seen = bytes;
    m_loaded = true;
}

void IniFile::save()
{
    QString text;
    for (const Line &l : m_lines) {
        text += l.text;
        text += QLatin1String("\r\n");
    }

    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Win1252:
        bytes = Win1252::encode(text);
        break;
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    case Encoding::Utf8Bom:
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        break;
    case Encoding::Utf16LeBom:
    case Encoding::Utf16BeBom: {
        const bool le = m_encoding == Encoding::Utf16LeBom;
        // The encoder writes no byte-order mark by default, so it is put in front by hand; parse()
        // needs it to recognise UTF-16 again.
        QStringEncoder encoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        bytes = QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder(text));
        break;
    }
    }

    // The user's own settings file: a link to it is kept and written
    // through.
    WriteFileAtomically(m_path, bytes, AtomicFile::Link::Follow);
    m_seen = bytes;
    m_loaded = true;
}

// The section runs up to the next header, whatever its name, or to the end of the list. *end is
// set on both paths, which lets callers leave it uninitialised.
int IniFile::findSection(const QString &section, int *end) const
{
    const int n = static_cast<int>(m_lines.size());
    for (int i = 0; i < n; ++i) {
        if (!m_lines[i].isHeader || !sameName(m_lines[i].section, section))
            continue;
        int j = i + 1;
        while (j < n && !m_lines[j].isHeader)
            ++j;
        *end = j;
        return i;
    }
    *end = -1;
    return -1;
}

int IniFile::findKey(int header, int end, const QString &key) const
{
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].isKey && sameName(m_lines[i].key, key))
            return i;
    return -1;
}

bool IniFile::Holds(const QString &value) { return FirstNotHeld(value).isEmpty(); }

// Refreshes first because the encoding follows the file on disk and may have changed since the
// last call.
QString IniFile::FirstNotHeld(const QString &value)
{
    refresh();
    return m_encoding == Encoding::Win1252 ? Win1252::firstOutside(value) : QString();
}

// A key present with nothing after "=" gives an empty text, not the default.
QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue)
{
    refresh();
    int end;
    const int header = findSection(section, &end);
    if (header < 0)
        return defaultValue;
    const int k = findKey(header, end, key);
    return k < 0 ? defaultValue : m_lines[k].value;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue)
{
    int value;
    return parseInteger(ReadString(section, key, QString()), &value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    refresh();
    const QString text = key + QLatin1Char('=') + singleLine(value);
    int end;
    const int header = findSection(section, &end);
    if (header < 0) {
        m_lines.push_back(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.push_back(parseLine(text));
    } else if (const int k = findKey(header, end, key); k >= 0) {
        // The key keeps the spelling it has in the file.
        const QString rewritten = m_lines[k].key + QLatin1Char('=') + singleLine(value);
        // The whole line is compared, so writing 1 over "Key = 1" still changes it to "Key=1";
        // only an identical line spares the disk write.
        if (rewritten == m_lines[k].text)
            return;
        m_lines[k] = parseLine(rewritten);
    } else {
        // Blank lines and comments that close the section stay below the new key. With the header
        // at 4, keys at 5 and 6 and a blank line at 7, the key goes in at 7; a section without
        // keys takes it right under the header.
        int at = header + 1;
        for (int i = header + 1; i < end; ++i)
            if (m_lines[i].isKey)
                at = i + 1;
        m_lines.insert(m_lines.begin() + at, parseLine(text));
    }
    save();
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString &section)
{
    refresh();
    bool changed = false;
    int end;
    // Repeated sections of that name go too; otherwise the next one would become the first
    // occurrence and bring its old values to light. Each erase shifts the indexes, so the search
    // starts over.
    for (int header = findSection(section, &end); header >= 0; header = findSection(section, &end)) {
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + end);
        changed = true;
    }
    if (changed)
        save();
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    refresh();
    int end;
    const int header = findSection(section, &end);
    if (header < 0)
        return;
    bool changed = false;
    for (int k = findKey(header, end, key); k >= 0; k = findKey(header, end, key)) {
        m_lines.erase(m_lines.begin() + k);
        // The range must shrink with the list: left alone, after two removals it would take in the
        // next header and the first line below it.
        --end;
        changed = true;
    }
    if (changed)
        save();
}

// A header followed only by blank lines and comments counts as absent here, although ReadSections
// lists it.
bool IniFile::SectionExists(const QString &section)
{
    return !ReadSection(section).isEmpty();
}

bool IniFile::ValueExists(const QString &section, const QString &key)
{
    refresh();
    int end;
    const int header = findSection(section, &end);
    return header >= 0 && findKey(header, end, key) >= 0;
}

QStringList IniFile::ReadSection(const QString &section)
{
    refresh();
    QStringList keys;
    int end;
    const int header = findSection(section, &end);
    if (header < 0)
        return keys;
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].isKey && !keys.contains(m_lines[i].key, Qt::CaseInsensitive))
            keys << m_lines[i].key;
    return keys;
}

QStringList IniFile::ReadSections()
{
    refresh();
    QStringList sections;
    for (const Line &l : m_lines)
        if (l.isHeader && !sections.contains(l.section, Qt::CaseInsensitive))
            sections << l.section;
    return sections;
}
