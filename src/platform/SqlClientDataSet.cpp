#include "platform/SqlClientDataSet.h"

#include "platform/DbText.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringDecoder>

namespace {

QString quoted(const QString &ident)
{
    QString s = ident;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Firebird type codes of the columns that need telling apart.
constexpr int kSqlBlob = 520;
constexpr int kSqlFloat = 482;
constexpr int kSqlShort = 500;
constexpr int kSqlLong = 496;

// The digits a whole-number storage type holds in all.
int digitsOf(int sqlType)
{
    switch (sqlType & ~1) {
    case kSqlShort:
        return 4;
    case kSqlLong:
        return 9;
    default:
        return 18;
    }
}

// Precision and scale of a scaled NUMERIC/DECIMAL column. The driver gives
// the scale as the field's precision; for a column of a table it looks the
// column's digits up and gives them as its length, for a computed one the
// length is the storage's size in bytes, and the storage type's digits
// stand for the column's.
void scaledFrom(const QSqlField &f, FieldDef &d)
{
    d.scale = f.precision();
    const int storage = digitsOf(f.typeID());
    d.precision = !f.tableName().isEmpty() && f.length() > 0 && f.length() <= storage ? int(f.length()) : storage;
}

// The client talks UTF-8 to the server, so text lengths come in bytes: four
// per character at most.
int charsOf(int bytes) { return bytes > 0 ? (bytes + 3) / 4 : 1; }

// The driver hands a column's name over byte by byte (as Latin-1), while
// the client talks UTF-8: a name with accents ("Nº Título", an alias of a
// picker's query) is decoded again. Plain ASCII names stay as they are.
QString columnName(const QString &raw)
{
    for (QChar c : raw)
        if (c.unicode() > 0xFF)
            return raw;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(raw.toLatin1());
    return utf8.hasError() ? raw : decoded;
}

// The column's type and size as a dataset field.
FieldDef fieldFrom(const QSqlField &f)
{
    FieldDef d;
    d.name = columnName(f.name());
    switch (f.metaType().id()) {
    case QMetaType::QString:
        d.type = FieldType::String;
        d.size = (f.typeID() & ~1) == kSqlBlob ? 0 : charsOf(int(f.length()));
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        d.type = FieldType::Integer;
        d.bytes = (f.typeID() & ~1) == kSqlShort ? 2 : 4;
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // BIGINT: a whole number of 64 bits, kept exact.
        d.type = FieldType::Bcd;
        d.scale = 0;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // NUMERIC and DECIMAL columns carry a scale; they are kept exact.
        if (f.precision() > 0) {
            d.type = FieldType::Bcd;
            scaledFrom(f, d);
        } else {
            d.type = FieldType::Float;
            d.precision = (f.typeID() & ~1) == kSqlFloat ? 7 : 15;
        }
        break;
    case QMetaType::QDate:
        d.type = FieldType::Date;
        break;
    case QMetaType::QTime:
        d.type = FieldType::Time;
        break;
    case QMetaType::QDateTime:
        d.type = FieldType::DateTime;
        break;
    case QMetaType::QByteArray:
        d.type = FieldType::Blob;
        break;
    default:
        d.type = FieldType::String;
        d.size = 0;
        break;
    }
    return d;
}

QVariant valueFor(const FieldDef &d, const QSqlField &f, const QVariant &v)
{
    switch (d.type) {
    case FieldType::String: {
        const QString s = v.toString();
        return d.size > 0 && s.size() > d.size ? s.left(d.size) : s; // CHAR comes padded to its bytes
    }
    case FieldType::Integer:
        return v.toInt();
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Bcd:
        // A scaled NUMERIC comes as the text of a double
        // ("99.99000000000001"); the column holds an exact number of
        // decimals, so the text is rounded back to them.
        if (f.precision() > 0)
            return DbText::decimalAtScale(v.toString(), f.precision());
        return QString::number(v.toLongLong());
    case FieldType::Date:
        return v.toDate();
    case FieldType::Time:
        return v.toTime();
    case FieldType::DateTime: // the driver's local value, by its parts
        return DbText::dateTime(v.toDateTime());
    case FieldType::Blob:
        return v.toByteArray();
    default:
        return v;
    }
}

// Value as bound to a statement.
QVariant bindable(const FieldDef &d, const QVariant &v)
{
    if (!v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (d.type == FieldType::Bcd)
        return v.toString(); // exact decimal text; the server converts it
    return v;
}

} // namespace

SqlClientDataSet::SqlClientDataSet(const QString &name, SqlConnection *conn) : ClientDataSet(name), m_conn(conn)
{
    BeforeInsert = [this](ClientDataSet &) { return !m_refuseInsert; };
    OnNewRecord = [this](ClientDataSet &ds) {
        if (!m_generatedKey.isEmpty())
            if (Field *f = ds.FindField(m_generatedKey))
                f->SetAsInteger(0);
    };
}

void SqlClientDataSet::SetParam(const QString &name, const QVariant &value)
{
    for (SqlParam &p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return;
        }
    m_params.push_back({name, value});
}

void SqlClientDataSet::SetReadOnlyFields(const QStringList &fields)
{
    m_readOnly.clear();
    for (const QString &f : fields)
        m_readOnly.insert(f.toUpper());
}

QString SqlClientDataSet::UpdateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(m_sql);
    if (!m.hasMatch())
        return {};
    QString t = m.captured(1);
    if (t.startsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t.toUpper();
}

void SqlClientDataSet::Open()
{
    if (!m_conn)
        throw EDatabaseError(Name() + QStringLiteral(": Missing connection"));
    QSqlQuery q = m_conn->Exec(m_sql, m_params);
    const QSqlRecord rec = q.record();
    std::vector<FieldDef> defs;
    defs.reserve(rec.count());
    m_origin.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        FieldDef d = fieldFrom(f);
        // A column that may not be null refuses a post without a value, as
        // the data layer did before the row ever reached the database.
        d.required = f.requiredStatus() == QSqlField::Required;
        defs.push_back(d);
        if (!f.tableName().isEmpty())
            m_origin.insert(i, f.tableName().toUpper());
    }
    const int n = int(defs.size());
    std::vector<QSqlField> columns;
    for (int i = 0; i < n; ++i)
        columns.push_back(rec.field(i));
    Builder b(defs);
    while (m_conn->Proxima(q)) { // a failure midway is an error, not the end of the rows
        b.BeginRow();
        for (int i = 0; i < n; ++i)
            if (!q.isNull(i))
                b.SetValue(i, valueFor(defs[i], columns[i], q.value(i)));
        b.EndRow();
    }
    // A row the server could not deliver (a conversion error in the middle
    // of the result) ends the fetch: the table is not opened half read.
    if (q.lastError().isValid())
        throw SqlConnection::errorFrom(q.lastError());
    Adopt(std::move(b));
}

std::vector<SqlClientDataSet::Column> SqlClientDataSet::writableColumns() const
{
    const QString table = UpdateTable().toUpper();
    std::vector<Column> cols;
    const auto &defs = FieldDefs();
    for (int i = 0; i < int(defs.size()); ++i) {
        if (m_readOnly.contains(defs[i].name.toUpper()))
            continue;
        // Columns of another table of a join, or computed ones, stay out.
        if (!m_origin.isEmpty() && m_origin.value(i) != table)
            continue;
        cols.push_back({i, defs[i].name});
    }
    return cols;
}

void SqlClientDataSet::applyOne(const ChangeRecord &c, const std::vector<Column> &cols, QVariant *newKey)
{
    const QString table = quoted(UpdateTable());
    const auto &defs = FieldDefs();
    SqlParams params;
    auto bind = [&](const FieldDef &d, const QVariant &v) {
        const QString name = QStringLiteral("P%1").arg(params.size());
        params.push_back({name, bindable(d, v)});
        return QLatin1Char(':') + name;
    };

    // WHERE of UPDATE and DELETE: key fields, or every column but blobs.
    // A row found by all its columns may have a twin in the table; only one
    // of them is changed (ROWS 1), as the change log holds only one.
    const QStringList keys = m_keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString umaLinha = keys.isEmpty() ? QStringLiteral(" ROWS 1") : QString();
    auto whereClause = [&]() {
        QStringList parts;
        std::vector<int> idx;
        for (const QString &k : keys)
            idx.push_back(FieldIndex(k.trimmed()));
        if (idx.empty())
            for (const Column &col : cols)
                if (defs[col.field].type != FieldType::Blob)
                    idx.push_back(col.field);
        for (int i : idx) {
            if (i < 0)
                continue;
            const QVariant &orig = c.original[i];
            if (!orig.isValid())
                parts << quoted(defs[i].name) + QStringLiteral(" IS NULL");
            else
                parts << quoted(defs[i].name) + QStringLiteral(" = ") + bind(defs[i], orig);
        }
        return parts.join(QStringLiteral(" AND "));
    };

    QString sql;
    const int keyIndex = m_generatedKey.isEmpty() ? -1 : FieldIndex(m_generatedKey);
    bool returning = false;
    switch (c.kind) {
    case ChangeRecord::Insert: {
        QStringList names, values;
        for (const Column &col : cols) {
            const QVariant &v = c.current[col.field];
            if (!v.isValid())
                continue;
            names << quoted(col.name);
            values << bind(defs[col.field], v);
        }
        if (names.isEmpty())
            throw EDatabaseError(QStringLiteral("Nothing to insert"));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                   values.join(QStringLiteral(", ")));
        if (keyIndex >= 0) {
            sql += QStringLiteral(" RETURNING ") + quoted(defs[keyIndex].name);
            returning = true;
        }
        break;
    }
    case ChangeRecord::Modify: {
        QStringList sets;
        for (const Column &col : cols) {
            const QVariant &a = c.original[col.field];
            const QVariant &b = c.current[col.field];
            if (a.isValid() == b.isValid() && (!a.isValid() || a == b))
                continue;
            sets << quoted(col.name) + QStringLiteral(" = ") + bind(defs[col.field], b);
        }
        if (sets.isEmpty())
            return;
        const QString where = whereClause();
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where) + umaLinha;
        break;
    }
    case ChangeRecord::Delete: {
        const QString where = whereClause();
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where) + umaLinha;
        break;
    }
    }

    QSqlQuery q = m_conn->Exec(sql, params);
    if (returning) {
        if (q.next())
            *newKey = q.value(0);
    } else if (c.kind != ChangeRecord::Insert && q.numRowsAffected() == 0) {
        throw EDatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
    }
}

int SqlClientDataSet::ApplyUpdates(int maxErrors, bool keepUntilConfirmed)
{
    if (State() == DataSetState::Edit || State() == DataSetState::Insert)
        Post();
    m_pending.clear();
    const std::vector<ChangeRecord> changes = Changes();
    if (changes.empty())
        return 0;
    if (!m_conn)
        throw EDatabaseError(Name() + QStringLiteral(": Missing connection"));
    if (UpdateTable().isEmpty())
        throw EDatabaseError(Name() + QStringLiteral(": Unable to resolve record update table"));

    const std::vector<Column> cols = writableColumns();
    const bool ownTransaction = !m_conn->InTransaction();
    if (ownTransaction)
        m_conn->StartTransaction();

    int errors = 0;
    m_lastError.clear();
    std::vector<Applied> applied;
    try {
        for (const ChangeRecord &c : changes) {
            QVariant newKey;
            try {
                applyOne(c, cols, &newKey);
                applied.push_back({c, newKey});
            } catch (const Exception &e) {
                ++errors;
                m_lastError = e.message();
                if (maxErrors >= 0 && errors > maxErrors)
                    break;
            }
        }
        const bool overLimit = maxErrors >= 0 && errors > maxErrors;
        if (ownTransaction) {
            if (overLimit) {
                m_conn->Rollback();
                applied.clear();
            } else {
                m_conn->Commit();
            }
        } else if (errors > 0) {
            applied.clear(); // the caller rolls back: every change stays pending
        }
    } catch (...) {
        if (ownTransaction && m_conn->InTransaction())
            m_conn->Rollback();
        throw;
    }

    m_pending = std::move(applied);
    if (ownTransaction || !keepUntilConfirmed)
        ConfirmApplied();
    return errors;
}

void SqlClientDataSet::ConfirmApplied()
{
    const int keyIndex = m_generatedKey.isEmpty() ? -1 : FieldIndex(m_generatedKey);
    for (const Applied &a : m_pending)
        if (a.change.kind == ChangeRecord::Insert && keyIndex >= 0 && a.key.isValid())
            SetStoredValue(a.change.rowId, keyIndex, a.key.toInt());
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it)
        ForgetChange(it->change);
    m_pending.clear();
}
