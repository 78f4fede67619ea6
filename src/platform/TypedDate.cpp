#include "platform/TypedDate.h"

namespace TypedDate {

namespace {

bool digitos(const QString &t, int de, int n)
{
    for (int i = de; i < de + n; ++i)
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

int numero(const QString &t, int de, int n) { return QStringView(t).mid(de, n).toInt(); }

} // namespace

Reading Read(const QString &text)
{
    bool algo = false;
    for (QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('/')) {
            algo = true;
            break;
        }
    if (!algo)
        return {};
    const QString t = text.trimmed();
    Reading r;
    r.state = State::Invalid;
    if (t.size() != 10 || t.at(2) != QLatin1Char('/') || t.at(5) != QLatin1Char('/') || !digitos(t, 0, 2) ||
        !digitos(t, 3, 2) || !digitos(t, 6, 4))
        return r;
    const QDate d(numero(t, 6, 4), numero(t, 3, 2), numero(t, 0, 2));
    if (!d.isValid() || d.year() < 1)
        return r;
    r.state = State::Valid;
    r.date = d;
    return r;
}

QString Text(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString Message(const QString &name, const QString &mark)
{
    return QStringLiteral("Data Inválida no Campo ") + name + mark;
}

} // namespace TypedDate
