#pragma once
// Source rows of a generator: a forward-only cursor over a query on the suite
// database. Rows are read from the driver one at a time while the generator
// walks them, so a source of half a million rows never sits in memory. The
// reading side looks like a dataset's (Eof, RecNo, Next, FieldByName with
// AsString and friends), with the values in the program's text forms:
// decimal comma, dates "dd/MM/yyyy", exact NUMERIC values, empty for null.
//
// A row filter on one column (the entity filter of the generators) may be
// set before the query is opened; rows whose column reads otherwise are
// skipped and take no row number.
#include "platform/SqlConnection.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <vector>

class TCursorSQL;

// One column of the current row.
class TCampoCursor {
public:
    const QString &FieldName() const;
    bool IsNull() const;
    // The value as the column holds it: QString for texts and exact
    // decimals (with a point, "1234.50"), int, qint64, double, QDate, QTime,
    // QDateTime (the column's day and clock time, in UTC: DbText::dateTime),
    // QByteArray; invalid when null.
    QVariant Value() const;
    // Display text: decimal comma, "dd/MM/yyyy", "" when null.
    QString AsString() const;
    qint32 AsInteger() const; // 0 when null; EConvertError for a text that is no integer
    double AsFloat() const;   // 0 when null
    QDate AsDate() const;     // invalid when null

private:
    friend class TCursorSQL;
    TCampoCursor(const TCursorSQL *c, int i) : m_c(c), m_i(i) {}
    const TCursorSQL *m_c;
    int m_i;
};

class TCursorSQL {
public:
    explicit TCursorSQL(const QString &name = QStringLiteral("CdsGeral"));
    TCursorSQL(const TCursorSQL &) = delete;
    TCursorSQL &operator=(const TCursorSQL &) = delete;

    const QString &Name() const { return m_name; }

    // Runs the statement and stands on its first visible row. Raises
    // EDatabaseError with the database's message when it fails.
    void Open(SqlConnection &conn, const QString &sql, const SqlParams &params = {});
    void Close();
    bool Active() const { return m_active; }
    const QString &CommandText() const { return m_sql; }

    // Only rows whose column `campo` reads `valor` (display text, blanks at
    // the end ignored) are shown. Takes effect at the next Open.
    void SetFiltro(const QString &campo, const QString &valor);
    void LimpaFiltro();
    bool Filtrado() const { return !m_filtroCampo.isEmpty(); }

    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return m_recNo == 0; }
    // 1-based number of the current visible row; 0 when there is none.
    int RecNo() const { return m_eof && m_recNo == 0 ? 0 : m_recNo; }
    void Next();

    int FieldCount() const { return int(m_cols.size()); }
    int FieldIndex(const QString &name) const; // -1 when absent; ignores case
    // Raises EDatabaseError "<name>: Field 'X' not found" when absent.
    TCampoCursor FieldByName(const QString &name) const;
    TCampoCursor Fields(int i) const { return TCampoCursor(this, i); }
    QString FieldName(int i) const { return m_cols[size_t(i)].name; }

private:
    friend class TCampoCursor;
    enum class Tipo { Texto, Inteiro, Grande, Decimal, Real, Data, Hora, DataHora, Binario, Outro };
    struct Coluna {
        QString name;
        Tipo tipo = Tipo::Outro;
        int tamanho = 0; // characters of a CHAR/VARCHAR column
        int escala = 0;  // decimals of a NUMERIC column
    };

    bool fetch();          // next row of the driver that passes the filter
    QVariant raw(int i) const;
    QVariant value(int i) const;
    QString text(int i) const;

    QString m_name;
    QString m_sql;
    QSqlQuery m_q;
    SqlConnection *m_conn = nullptr; // of m_q
    bool m_active = false;
    bool m_eof = true;
    int m_recNo = 0;
    std::vector<Coluna> m_cols;
    QHash<QString, int> m_byUpper;
    // Names as the generators pass them: the address of the text and a copy
    // of it; the same text at the same address is found without a search.
    struct NomeDado {
        const QChar *texto;
        QString copia;
        int indice;
    };
    mutable std::vector<NomeDado> m_porIdentidade;
    QString m_filtroCampo;
    QString m_filtroValor;
    int m_filtroIndex = -1;
    bool m_filtroInteiro = false;
    qint64 m_filtroNumero = 0;
};
