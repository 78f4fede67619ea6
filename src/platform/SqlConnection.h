#pragma once
// Connection to a Firebird database through QtSql's QIBASE driver: a plain
// file path opens the file with the embedded engine, "server:path" goes to a
// Firebird server. One explicit transaction at a time; outside it every
// statement commits by itself.
#include "Exceptions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

struct SqlParam {
    QString name;   // without the leading ':'
    QVariant value; // an invalid QVariant binds NULL
};
using SqlParams = std::vector<SqlParam>;

class SqlConnection {
public:
    explicit SqlConnection(const QString &connectionName);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    QString database;   // "/path/FILE.FDB" or "server:/path/FILE.FDB"
    QString userName;
    QString password;
    QString roleName;

    // Runs right before each connect; may set the fields above or raise.
    std::function<void(SqlConnection &)> beforeConnect;

    void Open();   // raises EDatabaseError with the driver's text
    void Close();
    bool Connected() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

    // Prepares and runs a statement with named parameters (":NAME").
    // Raises EDatabaseError with the database's message on failure.
    QSqlQuery Exec(const QString &sql, const SqlParams &params = {});

    QSqlDatabase &db() { return m_db; }
    const QString &connectionName() const { return m_name; }

    // Text of a failed statement as the database reports it.
    static QString errorText(const QSqlError &e);

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
};
