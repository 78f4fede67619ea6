#include "platform/TypedNumber.h"

#include "platform/DbText.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace TypedNumber {

namespace {

// Significant digits a binary double carries exactly from a decimal text
// and back: the most a scaled column takes through the database driver.
constexpr int kExactDigits = 15;

// What a number field takes; -1: no limit of that kind.
struct Capacity {
    bool whole = false;   // a whole number between min and max
    qint64 min = 0;
    qint64 max = 0;
    int intDigits = -1;   // digits before the comma
    int decimals = -1;    // digits after it
    int significant = -1; // digits in all, from the first that is not zero
};

Capacity capacityOf(const FieldDef &d)
{
    Capacity c;
    switch (d.type) {
    case FieldType::Integer:
        c.whole = true;
        c.min = d.bytes == 2 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
        c.max = d.bytes == 2 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
        break;
    case FieldType::Bcd:
        if (d.scale == 0) {
            c.whole = true;
            c.min = std::numeric_limits<qint64>::min();
            c.max = std::numeric_limits<qint64>::max();
        } else if (d.scale > 0) {
            const int digits = d.precision > 0 ? std::min(d.precision, kExactDigits) : kExactDigits;
            c.decimals = d.scale;
            c.intDigits = std::max(0, digits - d.scale);
        }
        break;
    case FieldType::Float:
        c.significant = d.precision > 0 ? std::min(d.precision, kExactDigits) : kExactDigits;
        c.intDigits = c.significant;
        break;
    default:
        break;
    }
    return c;
}

Reading refused(Refusal r) { return {r, QVariant()}; }

// What a box's range leaves of a field: in a whole-number field, only the
// numbers the field holds too.
Range rangeIn(const Capacity &c, Range r)
{
    if (c.whole) {
        r.min = std::max(r.min, c.min);
        r.max = std::min(r.max, c.max);
    }
    return r;
}

// Whether a number lies outside `r`, given its sign ("-" or none), its
// integer part without leading zeros and whether decimals follow it (which
// put 10,5 above an end of 10 and -10,5 below an end of -10).
bool outside(const Range &r, const QString &sign, const QString &intPart, int intDigits, bool decimals)
{
    bool ok = false;
    const qint64 x = intDigits <= 19 ? (sign + intPart).toLongLong(&ok) : 0;
    if (!ok)
        return true;
    return x < r.min || x > r.max || (decimals && (sign.isEmpty() ? x == r.max : x == r.min));
}

QString plural(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : many);
}

} // namespace

bool IsNumber(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Float || type == FieldType::Bcd;
}

Reading Read(const FieldDef &def, const QString &text, std::optional<Range> range)
{
    if (text.trimmed().isEmpty())
        return {};
    QString plain;
    if (!DbText::parseTypedNumber(text, &plain))
        return refused(Refusal::NotANumber);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? digits : digits.left(point); // no leading zeros, "0" for none
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const int intDigits = intPart == QLatin1String("0") ? 0 : int(intPart.size());
    const QString sign = negative && (intDigits > 0 || !fraction.isEmpty()) ? QStringLiteral("-") : QString();

    const Capacity c = capacityOf(def);
    // In a whole-number field the range holds the integer part; decimals
    // there are refused as decimals below.
    if (range && outside(rangeIn(c, *range), sign, intPart, intDigits, !c.whole && !fraction.isEmpty()))
        return refused(Refusal::OutOfRange);
    if (c.whole) {
        bool ok = false;
        const qint64 x = intDigits <= 19 ? (sign + intPart).toLongLong(&ok) : 0;
        if (!ok || x < c.min || x > c.max)
            return refused(Refusal::TooLarge);
        if (!fraction.isEmpty())
            return refused(Refusal::TooManyDecimals);
        return {Refusal::None, def.type == FieldType::Integer ? QVariant(int(x)) : QVariant(QString::number(x))};
    }
    if (c.intDigits >= 0 && intDigits > c.intDigits)
        return refused(Refusal::TooLarge);
    if (c.decimals >= 0 && fraction.size() > c.decimals)
        return refused(Refusal::TooManyDecimals);
    if (c.significant >= 0) {
        QString all = (intDigits > 0 ? intPart : QString()) + fraction;
        qsizetype zeros = 0;
        while (zeros < all.size() && all[zeros] == QLatin1Char('0'))
            ++zeros;
        if (all.size() - zeros > c.significant)
            return refused(Refusal::TooManyDecimals);
    }
    if (def.type == FieldType::Float)
        return {Refusal::None, QVariant((sign + intPart + QLatin1Char('.') + fraction).toDouble())};
    if (def.scale > 0)
        return {Refusal::None, QVariant(sign + intPart + QLatin1Char('.') + fraction.leftJustified(def.scale, QLatin1Char('0')))};
    return {Refusal::None, QVariant(plain)}; // no scale known: the decimals as typed
}

QString Message(Refusal refusal, const FieldDef &def, const QString &name, const QString &mark,
                std::optional<Range> range)
{
    const QString campo = QStringLiteral(" no Campo ") + name + mark;
    const Capacity c = capacityOf(def);
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NotANumber:
        return QStringLiteral("Número Inválido") + campo;
    case Refusal::TooLarge: {
        const QString texto = QStringLiteral("Valor Grande Demais") + campo + QStringLiteral(" O campo aceita ");
        if (c.whole) {
            static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            return texto + QStringLiteral("valores de ") + br.toString(c.min) + QStringLiteral(" até ") +
                   br.toString(c.max) + QLatin1Char('.');
        }
        if (c.intDigits == 0)
            return texto + QStringLiteral("só valores menores que 1.");
        return texto + QStringLiteral("até ") + plural(c.intDigits, "dígito", "dígitos") +
               QStringLiteral(" antes da vírgula.");
    }
    case Refusal::TooManyDecimals: {
        const QString texto = QStringLiteral("Casas Decimais Demais") + campo + QStringLiteral(" O campo aceita ");
        if (c.whole)
            return texto + QStringLiteral("só números inteiros, sem casas decimais.");
        if (c.significant >= 0)
            return texto + QStringLiteral("até ") + plural(c.significant, "dígito", "dígitos") +
                   QStringLiteral(" ao todo, antes e depois da vírgula.");
        return texto + QStringLiteral("até ") + plural(c.decimals, "casa", "casas") +
               QStringLiteral(" depois da vírgula.");
    }
    case Refusal::OutOfRange: {
        const Range r = rangeIn(c, range.value_or(Range{c.min, c.max}));
        return QStringLiteral("Valor Fora da Faixa") + campo + QStringLiteral(" O campo aceita de ") +
               QString::number(r.min) + QStringLiteral(" a ") + QString::number(r.max) + QLatin1Char('.');
    }
    }
    return {};
}

} // namespace TypedNumber
