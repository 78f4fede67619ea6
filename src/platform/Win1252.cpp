#include "platform/Win1252.h"

namespace {

// 0x80-0x9F; the undefined positions keep their own code point.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

namespace Win1252 {

char16_t toUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
}

int fromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const unsigned char *s = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        d[i] = toUnicode(s[i]);
    return out;
}

bool canEncode(QStringView text)
{
    for (const QChar c : text)
        if (fromUnicode(c.unicode()) < 0)
            return false;
    return true;
}

namespace {

bool undefined(char16_t c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

QString first(QStringView text, bool column)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (fromUnicode(c) >= 0 && !(column && undefined(c)))
            continue;
        const bool par = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, par ? 2 : 1).toString();
    }
    return {};
}

} // namespace

QString firstOutside(QStringView text) { return first(text, false); }

QString firstOutsideColumn(QStringView text) { return first(text, true); }

QString CharacterName(const QString &character)
{
    const bool shows = character.size() != 1 || character.at(0).isPrint();
    return shows ? QLatin1Char('"') + character + QLatin1Char('"')
                 : QStringLiteral("U+%1").arg(character.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

QString OutsideMessage(const QString &name, const QString &character, const QString &mark)
{
    return QStringLiteral("Caractere Inválido no Campo ") + name + mark + QStringLiteral(" O caractere ") +
           CharacterName(character) + QStringLiteral(" não existe na página de código Windows-1252.");
}

QByteArray encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    qsizetype o = 0;
    const char16_t *s = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            d[o++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i; // one character, one '?'
        const int b = fromUnicode(c);
        d[o++] = b < 0 ? '?' : char(b);
    }
    out.truncate(o);
    return out;
}

} // namespace Win1252
