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
#include <csignal>
#include <functional>
#include <vector>

// An error the database (through its client library and the QIBASE driver)
// reported, as opposed to a refusal of the dataset layer. The message is the
// server's status text as the driver hands it over: its lines joined by
// " - " ("Dynamic SQL Error - SQL error code = -204 - Table unknown - FOO -
// At line 1, column 15"), after what it means in Portuguese for the
// failures a user can act on (SqlConnection::PortugueseReason). The driver
// exposes the SQLCODE of the status, not its numeric status code.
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

// The connection was lost while open (the server was restarted or stopped,
// the network fell, the server ended the attachment). The connection counts
// as closed: the next statement connects again.
class EConnectionLost : public EFirebirdError {
public:
    using EFirebirdError::EFirebirdError;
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
    // Runs after every connect attempt of any connection, even a failed one.
    // The signals the program takes for itself (`sinais`) are held in the
    // calling thread from before the attach until this has run, and so in
    // every thread the client starts meanwhile: the client takes SIGINT and
    // SIGTERM for itself on its first attach, and the program takes them
    // back here.
    static void SetAfterAnyConnect(std::function<void()> f, const sigset_t &sinais);
    // Sees every statement that any connection runs, with its parameters,
    // right before it runs (tracing and measurement; none by default).
    using Rastro = std::function<void(const QString &sql, const SqlParams &params)>;
    static void SetRastro(Rastro f);
    static void Rastreia(const QString &sql, const SqlParams &params);

    // Calls the database client once with nothing to attach, the program's
    // signals held, and runs the after-connect hook (SetAfterAnyConnect):
    // the client's one-time set-up (its own handler for SIGINT and SIGTERM,
    // its shutdown thread) is done and undone here.
    static void PreparaCliente();

    void Open();   // raises EFirebirdError with the database's text
    void Close();
    // Open, and not lost since (see EConnectionLost).
    bool Connected() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

    // Binds the parameters of a prepared statement (":NAME"), as Exec does.
    // A date binds as the date-time of its midnight, and a date-time as its
    // day and clock time (DbText::dateTime): the driver gives a TIMESTAMP
    // parameter the day and clock time of the value's QDateTime, takes a
    // local one that does not exist in the workstation's zone (a midnight a
    // daylight-saving change skips) for NULL, and would take a QDate as the
    // local start of its day, 01:00 on such a day; a DATE parameter takes the
    // same day from either.
    static void Bind(QSqlQuery &q, const SqlParams &params);

    // Prepares and runs a statement with named parameters (":NAME").
    // Raises EFirebirdError with the database's message on failure,
    // EConnectionLost when the connection was found lost.
    QSqlQuery Exec(const QString &sql, const SqlParams &params = {});

    // The next row of a query of this connection, as QSqlQuery::next; a
    // failure of the database in the middle of the rows raises its error as
    // Exec does (EConnectionLost for a lost connection, which the next
    // statement makes again) instead of reading as their end.
    bool Proxima(QSqlQuery &q);

    QSqlDatabase &db() { return m_db; }
    const QString &connectionName() const { return m_name; }

    // Text of a failed statement as the database reports it, after what it
    // means in Portuguese when PortugueseReason knows it.
    static QString errorText(const QSqlError &e);
    // The error to raise for a failure the driver reported.
    static EFirebirdError errorFrom(const QSqlError &e);

    // What a text of the database means for the user, in Portuguese, with
    // what to do, for the failures a user can act on: a lost connection, a
    // server that does not answer, a database file that cannot be opened as
    // it is, a database in read-only mode, a refused login. "" for any other.
    static QString PortugueseReason(const QString &databaseText);
    // Does the text tell a connection lost while open?
    static bool IsConnectionLost(const QString &databaseText);

private:
    // Raises the error of a failure of this connection; a lost connection
    // is closed first (the next statement connects again).
    [[noreturn]] void fail(const QSqlError &e);

    QString m_name;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
    bool m_lost = false;
};
