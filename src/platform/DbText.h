#pragma once
// The one place that turns a value read from the database or a dataset into
// the text the program shows and passes around: decimal comma, dates
// "dd/MM/yyyy", exact NUMERIC values, empty for null.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace DbText {

// Any value: null/invalid gives ""; QString is returned as it is (a text
// column may well hold "1.5"; a NUMERIC column read exactly goes through
// `numericText` where the column type is known); int/qint64 plain digits;
// bool "True"/"False"; double as `floatText`; QDate "dd/MM/yyyy"; QTime
// "hh:mm:ss"; QDateTime "dd/MM/yyyy hh:mm:ss" of the day and clock time it
// carries, whatever its zone (the time left out when it is midnight; see
// `dateTime`); QByteArray as `utf8Text` when it is valid UTF-8, else as
// Latin-1 text.
QString display(const QVariant &v);

// A date as "dd/MM/yyyy" (empty when invalid), the year in four digits.
QString dateText(const QDate &d);

// The bytes of a long text column (BLOB SUB_TYPE TEXT): the connection talks
// UTF-8, so they are decoded as UTF-8. *ok is false, and the result empty,
// when they are not valid UTF-8 (a binary value).
QString utf8Text(const QByteArray &bytes, bool *ok);

// A text as the bytes of a long text column: UTF-8, the character set the
// connection talks (the server keeps them in the column's own, WIN1252, and
// refuses a character that has none there). `utf8Text` reads them back.
QByteArray longTextBytes(const QString &text);

// A binary floating-point value as the workstation shows it: rounded to 15
// significant digits, no thousands separator, decimal comma, no trailing
// zeros ("1234,5", "0,1", "-3"); the exponent form ("1E20", "-2,5E-7") only
// when the integer part would need more than 15 digits or the value is below
// 0.0001. Zero (also -0) is "0"; NaN and infinities "NAN", "INF", "-INF".
QString floatText(double d);

// An exact decimal as the database driver hands it in high-precision mode
// ("1234.50", "-0.10", "12") turned into the display form with a decimal
// comma, digits kept exactly as given ("1234,50"); never goes through a
// binary float. A missing integer part becomes "0" (".5" gives "0,5"); a
// text that is not such a decimal is returned unchanged.
QString numericText(const QString &exactDecimal);

// Parses a display-form number: optional sign, digits, optional comma and
// digits (at least one digit in all), optional exponent ("E", optional sign,
// digits); no blanks. "-12,5", "3", "1,5E3", ",5" are numbers; "1.234,56"
// (thousands separator), "1.5", " 3" and "1E" are not. Returns false when it
// is not one (or is out of the double range); `out` is left alone then.
bool parseFloat(const QString &text, double *out);

// Reads a number as a user types it into an edit of a number column, in the
// forms the program shows or has always taken: optional sign, then digits
// with a decimal comma ("1234,56", ",5"), the same with points between the
// thousands ("1.234,56", "1.234.567"), or digits with one decimal point and
// no comma ("1234.56", "1.5"). One point before exactly three digits, after
// one to three digits not starting with zero, is a thousands point: "1.234"
// is 1234 in every field, "0.125" a decimal. Blanks around are ignored.
// Answers in `out` the exact plain form with a decimal point and no leading
// zeros ("1234.56", "-3", "0.5"), decimals as typed; false, `out` left
// alone, for a blank text and for anything else ("12abc", "1.23,4", "1,2,3",
// "-"). What a field can hold is TypedNumber's to tell.
bool parseTypedNumber(const QString &text, QString *out);

// An exact decimal ("1234.5", "-0.125", "1E-3", a double's text such as
// "99.99000000000001") at `scale` decimals, rounded half away from zero:
// "1234.50", "-0.13", "0.00"; no leading zeros, never "-0".
QString decimalAtScale(const QString &text, int scale);

// Parses "d/M/yyyy" (one or two digits for day and month, four for the
// year, nothing else): false when it is not a valid calendar date.
bool parseDate(const QString &text, QDate *out);

// A date-time of the suite (a TIMESTAMP column, a packet's dateTime field, a
// typed cell, a filter's literal) is a calendar value with no time zone: a
// day and a clock time, the same in every zone on every day of the year,
// the midnight a daylight-saving change skips in the workstation's zone
// included (16/10/2016 00:00 in America/Sao_Paulo). The program holds one as
// a QDateTime in UTC carrying that day and clock time: valid for every valid
// day, equal and ordered alike in every zone, and made without looking at
// any zone. Only the clock read as "now" (the log's date and hour, a
// report's print time) is local.

// The date-time of `day` at `time` (midnight when left out); invalid when
// either is.
QDateTime dateTime(const QDate &day, const QTime &time = QTime(0, 0));
// Any QDateTime as such a value: the day and clock time it carries, whatever
// its zone, and whether or not that time exists there (the database driver
// hands a TIMESTAMP as a local QDateTime, invalid in a daylight-saving gap
// but with its day and time right). Invalid when its day is.
QDateTime dateTime(const QDateTime &dt);
// A date-time read from `text` by `format`, a QDate::fromString format of
// the day ("dd/MM/yyyy", "yyyy-MM-dd") alone or followed by one separator
// character and a QTime::fromString format of the clock ("dd/MM/yyyy
// hh:mm:ss", "yyyy-MM-ddThh:mm:ss"); the text splits at the first such
// character. Invalid when the text does not match.
QDateTime parseDateTime(const QString &text, QStringView format);

} // namespace DbText
