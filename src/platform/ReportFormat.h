#pragma once
// Display formats of the reports: numbers and dates written as the report
// designs spell their formats, in the Brazilian way (decimal comma, thousands
// point, Portuguese month and day names) whatever the machine's locale.
//
// Number formats, one to three sections "positive;negative;zero":
//   0   digit, printed even when it is a leading or trailing zero
//   #   digit, printed only when significant
//   .   decimal point (printed as ","); the first one counts
//   ,   anywhere in a section: group thousands with "."
//   'x' "x"  literal text; any other character is literal too ("$", "R")
// The value is rounded half away from zero to the decimals the section has.
// With a negative section the value prints there without its sign; without
// one a "-" goes in front of everything. A value that rounds to zero never
// prints a sign. Examples: "#,0.00" 1234.5 -> "1.234,50"; "#000000" 42 ->
// "000042"; "R$,0.00" 3100 -> "R$3.100,00".
//
// Date and time formats: d dd ddd dddd (day, short and long weekday), ddddd
// (dd/mm/yyyy), dddddd (long date), m mm mmm mmmm (month number or name; more
// m's also give the long name), yy yyyy, h hh, n nn (minutes; m right after
// an h means minutes too), s ss, z zzz, t (hh:nn), tt (hh:nn:ss), c (short
// date and long time), am/pm, '/' and ':' as themselves, text in quotes
// literal. "dd 'de' mmmm 'de' yyyy" -> "29 de fevereiro de 2016".
#include "platform/ClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ReportFormat {

QString formatFloat(const QString &format, double value);
QString formatDateTime(const QString &format, const QDateTime &value);
QString formatDate(const QString &format, const QDate &value);
QString formatTime(const QString &format, const QTime &value);

// A stored value as a report prints it: null (or an invalid QVariant) prints
// blank; numbers and dates follow `format` when there is one, otherwise the
// program's usual display (decimal comma, dd/mm/yyyy, hh:nn:ss); other
// values print as text.
QString display(const QVariant &value, FieldType type, const QString &format);
// The current record's value of a field, as above.
QString display(const Field &field, const QString &format);

// Portuguese month names, 1..12 ("janeiro"), and weekday names with
// 1 = Sunday ("domingo"), as the long and short forms.
QString longMonthName(int month);
QString shortMonthName(int month);
QString longDayName(int dayOfWeekSundayFirst);
QString shortDayName(int dayOfWeekSundayFirst);

} // namespace ReportFormat
