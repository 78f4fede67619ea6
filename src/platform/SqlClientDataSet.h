#pragma once
// A client dataset fed from a query on a connection, that writes its change
// log back to one table: INSERT for appended rows, UPDATE and DELETE finding
// the row by its key fields, or by every column when no key is declared
// (nulls compared as IS NULL, blobs left out; of two identical rows only one
// is changed).
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QSet>

class SqlClientDataSet : public ClientDataSet {
public:
    explicit SqlClientDataSet(const QString &name = {}, SqlConnection *conn = nullptr);

    void SetConnection(SqlConnection *conn) { m_conn = conn; }
    SqlConnection *Connection() const { return m_conn; }

    void SetCommandText(const QString &sql) { m_sql = sql; }
    const QString &CommandText() const { return m_sql; }
    SqlParams &Params() { return m_params; }
    void SetParam(const QString &name, const QVariant &value);

    // Table written by ApplyUpdates; by default the first table after FROM.
    void SetUpdateTable(const QString &table) { m_updateTable = table; }
    QString UpdateTable() const;
    // Fields that find a row for UPDATE and DELETE ("A;B"); none means all.
    void SetKeyFields(const QString &fields) { m_keyFields = fields; }
    // Integer key the database assigns: new rows get 0 and the INSERT
    // returns the real value, stored back in the row.
    void SetGeneratedKey(const QString &field) { m_generatedKey = field; }
    const QString &GeneratedKey() const { return m_generatedKey; }
    // Fields never written back.
    void SetReadOnlyFields(const QStringList &fields);
    // Refuse every insert (the row is silently dropped).
    void SetRefuseInsert(bool on) { m_refuseInsert = on; }

    // Runs the query and loads every row; fields come from the result.
    void Open();
    void Refresh() { Open(); }

    // Writes the change log. Returns the number of rows that failed. With
    // maxErrors -1 every row is tried; otherwise the apply stops once more
    // than maxErrors rows failed. Without a transaction of the caller the
    // apply runs in its own, committed unless the limit was passed. Rows
    // written are taken out of the change log; when any row failed inside
    // the caller's transaction nothing is taken out, since the caller rolls
    // back.
    //
    // With keepUntilConfirmed, inside the caller's transaction the rows
    // written stay in the change log until ConfirmApplied (call it once the
    // caller's commit went through), so a failed commit loses nothing.
    int ApplyUpdates(int maxErrors, bool keepUntilConfirmed = false);
    void ConfirmApplied();
    const QString &LastApplyError() const { return m_lastError; }

private:
    struct Column { int field; QString name; };
    std::vector<Column> writableColumns() const;
    void applyOne(const ChangeRecord &c, const std::vector<Column> &cols, QVariant *newKey);

    SqlConnection *m_conn = nullptr;
    QString m_sql;
    SqlParams m_params;
    QString m_updateTable;
    QString m_keyFields;
    QString m_generatedKey;
    QSet<QString> m_readOnly;     // upper-case names
    QHash<int, QString> m_origin; // field index -> table it came from (upper case)
    bool m_refuseInsert = false;
    QString m_lastError;
    struct Applied { ChangeRecord change; QVariant key; };
    std::vector<Applied> m_pending; // written, not yet taken out of the log
};
