#pragma once
// Windows-1252, the code page of the workstations the court's files and the
// suite's settings were made on. Our own table: no codec library involved, so
// the mapping is the same on every machine.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Win1252 {

// The character of one byte. 0x00-0x7F and 0xA0-0xFF are the same code
// points; 0x80-0x9F follow the Windows table, and the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 etc.
char16_t toUnicode(unsigned char byte);

// The byte of one UTF-16 code unit, or -1 when the code page has no such
// character (surrogates included).
int fromUnicode(char16_t c);

QString decode(QByteArrayView bytes);

// Characters outside the code page become '?' (a surrogate pair gives one '?').
QByteArray encode(QStringView text);

// True when every character of the text is in the code page (encode would
// give no '?' of its own).
bool canEncode(QStringView text);

// The first character of the text the code page has not (a surrogate pair
// whole, "中", "😀"); "" when there is none. The five undefined positions
// count as the code page's: a packet file keeps their bytes.
QString firstOutside(QStringView text);

// The same for a text column of the suite's database, which also refuses the
// five positions the code page leaves undefined (U+0081, U+008D, U+008F,
// U+0090, U+009D): the first character such a column cannot hold.
QString firstOutsideColumn(QStringView text);

// A character as a message names it: between double quotes ("Ω"), or by its
// code when it shows nothing (a control character, a direction mark), as
// "U+200E".
QString CharacterName(const QString &character);

// The refusal of a typed text holding such a character, naming the field
// `name`; `mark` ends its first sentence ("!!!", or "!" in the newer forms):
//   "Caractere Inválido no Campo Nome!!! O caractere "Ω" não existe na
//    página de código Windows-1252."
// A character that shows nothing (a control character) is named by its code,
// as "U+0081".
QString OutsideMessage(const QString &name, const QString &character, const QString &mark = QStringLiteral("!!!"));

} // namespace Win1252
