/*
 * Walks the result of one query forward, a row at a time, and converts each column by the kind
 * found when the query was opened. Open binds and runs the query, describes its columns, resolves
 * the optional filter and already stands on the first matching row; Next goes on through fetch,
 * which skips the rows the filter rejects. A TCampoCursor is only a cursor and a column index, so
 * it reads whatever row the cursor is on. Values pass through raw, then through value (typed,
 * decimals with a point) or text (for display, decimals with a comma).
 */
#include "engine/CursorSQL.h"

#include "platform/DbText.h"

#include <cmath>
#include <cstring>

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// Firebird type code of blob columns (text blobs come as QString too).
constexpr int kSqlBlob = 520;

// The client talks UTF-8 to the server: column lengths come in bytes, four
// per character at most.
int charsOf(int bytes) { return bytes > 0 ? (bytes + 3) / 4 : 0; }

// A scaled NUMERIC column's value (a double close to a number of `scale`
// decimals) as that number's text, with `ponto` as the decimal separator.
QString decimalText(double v, int scale, QChar ponto)
{
    static const double pot[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    // A scale outside the table gets a huge number, which fails the next test and so takes the
    // slower path.
    const double escalado = scale >= 0 && scale <= 8 ? v * pot[scale] : 1e300;
    // Written as a negation so that a NaN, for which every comparison is false, also comes in
    // here.
    if (!(std::fabs(escalado) < 9007199254740992.0)) { // beyond 2^53 units: the double's own digits
        QString t = QString::number(v, 'f', scale);
        if (ponto != QLatin1Char('.'))
            t.replace(QLatin1Char('.'), ponto);
        return t;
    }
    // Rounding removes the binary error of the double. The sign is taken afterwards, so -0.001 at
    // scale 2 becomes 0 and prints without a minus.
    qint64 n = std::llround(escalado);
    const bool neg = n < 0;
    if (neg)
        n = -n;
    char16_t buf[32];
    int pos = 32;
    int casas = 0;
    // Digits are laid from right to left until the number is used up and one digit stands before
    // the separator. With n = 5 and scale 2 it writes 5, 0, the separator and 0, giving "0,05".
    do {
        if (casas == scale && scale > 0)
            buf[--pos] = ponto.unicode();
        buf[--pos] = char16_t(u'0' + n % 10);
        n /= 10;
        ++casas;
    } while (n > 0 || casas <= scale);
    if (neg)
        buf[--pos] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + pos), 32 - pos);
}

// A text column's value cut to its `tamanho` characters (0: as it is):
// CHAR comes padded to its bytes.
QString textoCortado(const QVariant &v, int tamanho)
{
    QString s = v.toString();
    // Only the excess is cut. Spaces within the column's own width remain, which is why fetch
    // chops them before comparing.
    if (tamanho > 0 && s.size() > tamanho)
        s.truncate(tamanho);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------
// TCampoCursor

const QString &TCampoCursor::FieldName() const { return m_c->m_cols[size_t(m_i)].name; }
// Also true before Open and after the last row, where raw answers an empty variant.
bool TCampoCursor::IsNull() const { return m_c->raw(m_i).isNull(); }
QVariant TCampoCursor::Value() const { return m_c->value(m_i); }
QString TCampoCursor::AsString() const { return m_c->text(m_i); }

qint32 TCampoCursor::AsInteger() const
{
    const QVariant v = m_c->value(m_i);
    if (!v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
        return v.toInt();
    case QMetaType::LongLong:
        return qint32(v.toLongLong());
    case QMetaType::Double:
        return qint32(qRound64(v.toDouble()));
    default: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        const qint32 n = s.toInt(&ok);
        if (ok)
            return n;
        const double d = s.toDouble(&ok);
        // Decimal columns arrive as text such as "12.50", which toInt refuses; they are rounded,
        // here to 13. The same text in a text column raises instead.
        if (ok && m_c->m_cols[size_t(m_i)].tipo == TCursorSQL::Tipo::Decimal)
            return qint32(qRound64(d));
        throw EConvertError::notInteger(m_c->text(m_i));
    }
    }
}

double TCampoCursor::AsFloat() const
{
    const QVariant v = m_c->value(m_i);
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        double d = s.toDouble(&ok); // exact decimals come with a point
        if (!ok && !DbText::parseFloat(s, &d))
            throw EConvertError::notNumber(s);
        return d;
    }
    return v.toDouble();
}

// A null gives an invalid date, a date with time loses its time, and text that is no date raises.
QDate TCampoCursor::AsDate() const
{
    const QVariant v = m_c->value(m_i);
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        QDate d;
        if (!DbText::parseDate(v.toString().trimmed(), &d))
            throw EConvertError::notDate(v.toString());
        return d;
    }
    return v.toDate();
}

// ---------------------------------------------------------------------------
// TCursorSQL

TCursorSQL::TCursorSQL(const QString &name) : m_name(name) {}

// To be called before Open, which resolves the column and the way of comparing. Close keeps the
// filter, so it holds for later queries too, until LimpaFiltro.
void TCursorSQL::SetFiltro(const QString &campo, const QString &valor)
{
    m_filtroCampo = campo;
    m_filtroValor = valor;
}

void TCursorSQL::LimpaFiltro()
{
    m_filtroCampo.clear();
    m_filtroValor.clear();
}

void TCursorSQL::Close()
{
    m_q = QSqlQuery();
    m_active = false;
    m_eof = true;
    m_recNo = 0;
    m_cols.clear();
    m_byUpper.clear();
    // The remembered indexes belong to the columns of this result and would point at wrong ones in
    // the next.
    m_porIdentidade.clear();
    m_filtroIndex = -1;
    m_filtroInteiro = false;
}

void TCursorSQL::Open(SqlConnection &conn, const QString &sql, const SqlParams &params)
{
    Close();
    m_sql = sql;
    // Kept for fetch, so the connection must outlive the walk.
    m_conn = &conn;
    if (!conn.Connected())
        conn.Open();
    // Scaled NUMERIC columns come from the client as doubles in any case;
    // taking them as such spares the driver a text per value. Their exact
    // text is made here at the column's scale (exact below 2^53 units of the
    // last decimal, as the driver's own text).
    SqlConnection::Rastreia(sql, params);
    m_q = QSqlQuery(conn.db());
    // Has to be set before the query runs; the rows already passed then need not be kept in
    // memory.
    m_q.setForwardOnly(true);
    m_q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!m_q.prepare(sql))
        throw EDatabaseError(SqlConnection::errorText(m_q.lastError()));
    SqlConnection::Bind(m_q, params);
    if (!m_q.exec())
        throw EDatabaseError(SqlConnection::errorText(m_q.lastError()));
    const QSqlRecord rec = m_q.record();
    m_cols.reserve(size_t(rec.count()));
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        Coluna c;
        c.name = f.name();
        switch (f.metaType().id()) {
        case QMetaType::QString:
            c.tipo = Tipo::Texto;
            // Firebird sets the low bit of the type code on nullable columns, so it is masked out.
            // A blob has no declared width to cut to, hence 0.
            c.tamanho = (f.typeID() & ~1) == kSqlBlob ? 0 : charsOf(int(f.length()));
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::UShort:
            c.tipo = Tipo::Inteiro;
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            c.tipo = Tipo::Grande;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // Only a double with decimals has a scale to write exact text at; the others stay
            // doubles.
            c.tipo = f.precision() > 0 ? Tipo::Decimal : Tipo::Real;
            c.escala = f.precision();
            break;
        case QMetaType::QDate:
            c.tipo = Tipo::Data;
            break;
        case QMetaType::QTime:
            c.tipo = Tipo::Hora;
            break;
        case QMetaType::QDateTime:
            c.tipo = Tipo::DataHora;
            break;
        case QMetaType::QByteArray:
            c.tipo = Tipo::Binario;
            break;
        default:
            c.tipo = Tipo::Outro;
            break;
        }
        m_byUpper.insert(c.name.toUpper(), i);
        m_cols.push_back(c);
    }
    if (!m_filtroCampo.isEmpty()) {
        m_filtroIndex = FieldIndex(m_filtroCampo);
        if (m_filtroIndex < 0) {
            // Closed before raising, so that a caller who catches the error does not hold a
            // half-opened cursor.
            Close();
            throw EDatabaseError(m_name + QStringLiteral(": Field '") + m_filtroCampo + QStringLiteral("' not found"));
        }
        // The same comparison as of the texts when both are plain integers.
        const Tipo t = m_cols[size_t(m_filtroIndex)].tipo;
        bool ok = false;
        m_filtroNumero = m_filtroValor.toLongLong(&ok);
        // The number must print back as the same text: "007" parses as 7 but is still compared as
        // text, and so does not match a column holding 7.
        m_filtroInteiro = (t == Tipo::Inteiro || t == Tipo::Grande) && ok &&
                          QString::number(m_filtroNumero) == m_filtroValor;
    }
    m_active = true;
    // Both flags must be set before the first fetch: a text filter reads the column through raw,
    // which answers nothing while the cursor is inactive or at its end.
    m_eof = false;
    m_eof = !fetch();
    m_recNo = m_eof ? 0 : 1;
}

bool TCursorSQL::fetch()
{
    // A failure of the database midway is an error, not the end of the rows.
    while (m_conn->Proxima(m_q)) {
        if (m_filtroIndex < 0)
            return true;
        if (m_filtroInteiro) { // an integer column against an integer: no text made
            const QVariant v = m_q.value(m_filtroIndex);
            // A null converts to 0, so without the null test it would pass a filter for "0".
            if (!v.isNull() && v.toLongLong() == m_filtroNumero)
                return true;
            continue;
        }
        QString t = text(m_filtroIndex);
        // Only the column's side loses its trailing spaces: "01  " matches the filter "01", but a
        // filter value ending in a space matches no row.
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        if (t == m_filtroValor)
            return true;
    }
    return false;
}

void TCursorSQL::Next()
{
    if (!m_active || m_eof)
        return;
    // Counts only the rows that pass the filter; at the end the number of the last one stays.
    if (fetch())
        ++m_recNo;
    else
        m_eof = true;
}

int TCursorSQL::FieldIndex(const QString &name) const
{
    return m_byUpper.value(name.toUpper(), -1);
}

TCampoCursor TCursorSQL::FieldByName(const QString &name) const
{
    // A literal name has the same character data at every call, so its address finds the column
    // without making an upper-case copy. An address can be reused by another string, so length and
    // characters are checked as well, against a copy of its own.
    const QChar *dados = name.constData();
    const qsizetype len = name.size();
    for (const NomeDado &n : m_porIdentidade)
        if (n.texto == dados && n.copia.size() == len &&
            std::memcmp(n.copia.constData(), dados, size_t(len) * sizeof(QChar)) == 0)
            return TCampoCursor(this, n.indice);
    const int i = FieldIndex(name);
    if (i < 0)
        throw EDatabaseError(m_name + QStringLiteral(": Field '") + name + QStringLiteral("' not found"));
    // The list is searched linearly, and names built at run time could add an entry per call; past
    // the limit they are simply looked up by FieldIndex.
    if (m_porIdentidade.size() < 128)
        m_porIdentidade.push_back({dados, QString(dados, len), i});
    return TCampoCursor(this, i);
}

QVariant TCursorSQL::raw(int i) const
{
    if (!m_active || m_eof)
        return {};
    return m_q.value(i);
}

QVariant TCursorSQL::value(int i) const
{
    const QVariant v = raw(i);
    // Nulls leave as an invalid variant, which the As... methods test with isValid.
    if (v.isNull())
        return {};
    const Coluna &c = m_cols[size_t(i)];
    switch (c.tipo) {
    case Tipo::Texto:
        return textoCortado(v, c.tamanho);
    case Tipo::Decimal:
        // Text rather than a double, to keep the exact decimals: 1234.5 at scale 2 is "1234.50"
        // here and "1234,50" in text.
        return decimalText(v.toDouble(), c.escala, QLatin1Char('.'));
    case Tipo::Grande:
        return v.toLongLong();
    case Tipo::DataHora: // the driver's local value, by its parts
        return DbText::dateTime(v.toDateTime());
    default:
        return v;
    }
}

QString TCursorSQL::text(int i) const
{
    const QVariant v = raw(i);
    if (v.isNull())
        return {};
    const Coluna &c = m_cols[size_t(i)];
    switch (c.tipo) {
    case Tipo::Texto:
        return textoCortado(v, c.tamanho);
    case Tipo::Inteiro:
        return QString::number(v.toInt());
    case Tipo::Grande:
        return QString::number(v.toLongLong());
    case Tipo::Decimal:
        return decimalText(v.toDouble(), c.escala, QLatin1Char(','));
    default:
        return DbText::display(v);
    }
}
