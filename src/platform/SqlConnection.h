#pragma once
// Connection to a Firebird database through QtSql's QIBASE driver: a plain
// file path opens the file with the embedded engine, "server:path" goes to a
// Firebird server. One explicit transaction at a time; outside it every
// statement commits by itself.
#include "platform/Exceptions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// An error the database (through its client library and the QIBASE driver)
// reported, as opposed to a refusal of the dataset layer. The message is the
// server's status text as the driver hands it over: its lines joined by
// " - " ("Dynamic SQL Error - SQL error code = -204 - Table unknown - FOO -
// At line 1, column 15"). The driver exposes the SQLCODE of the status, not
// its numeric status code.
class EFirebirdError : public EDatabaseError {
public:
    EFirebirdError(const QString &message, int sqlCode, const QString &driverText)
        : EDatabaseError(message), m_sqlCode(sqlCode), m_driverText(driverText) {}
    // -204 unknown table, -206 unknown column, -803 duplicate key, -530
    // foreign key, -913 deadlock / update conflict, -902 connection lost or
    // refused; 0 when the driver gave none.
    int SqlCode() const { return m_sqlCode; }
    // What the driver was doing ("Unable to execute query", "Error opening database").
    const QString &DriverText() const { return m_driverText; }

private:
    int m_sqlCode;
    QString m_driverText;
};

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
    // Runs after every connect attempt of any connection, even a failed one
    // (the client takes SIGINT and SIGTERM on its first attach: the program
    // takes them back here; they are held in the thread until this has run).
    static void SetAfterAnyConnect(std::function<void()> f);
    // Sees every statement that any connection runs, with its parameters,
    // right before it runs (tracing and measurement; none by default).
    using Rastro = std::function<void(const QString &sql, const SqlParams &params)>;
    static void SetRastro(Rastro f);
    static void Rastreia(const QString &sql, const SqlParams &params);

    // Calls the database client once with nothing to attach, SIGINT and
    // SIGTERM held, and runs the after-connect hook: the client's one-time
    // set-up (its own handler for those signals) is done and undone here.
    static void PreparaCliente();

    void Open();   // raises EFirebirdError with the database's text
    void Close();
    bool Connected() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

    // Prepares and runs a statement with named parameters (":NAME").
    // Raises EFirebirdError with the database's message on failure.
    QSqlQuery Exec(const QString &sql, const SqlParams &params = {});

    QSqlDatabase &db() { return m_db; }
    const QString &connectionName() const { return m_name; }

    // Text of a failed statement as the database reports it.
    static QString errorText(const QSqlError &e);
    // The error to raise for a failure the driver reported.
    static EFirebirdError errorFrom(const QSqlError &e);

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
};
