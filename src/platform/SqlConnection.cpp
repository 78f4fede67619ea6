#include "platform/SqlConnection.h"

#include <QSqlError>

SqlConnection::SqlConnection(const QString &connectionName) : m_name(connectionName)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
}

SqlConnection::~SqlConnection()
{
    Close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString SqlConnection::errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t;
}

EFirebirdError SqlConnection::errorFrom(const QSqlError &e)
{
    return EFirebirdError(errorText(e), e.nativeErrorCode().toInt(), e.driverText());
}

namespace {
std::function<void()> &afterAnyConnect()
{
    static std::function<void()> f;
    return f;
}
SqlConnection::Rastro &rastro()
{
    static SqlConnection::Rastro f;
    return f;
}
} // namespace

void SqlConnection::SetAfterAnyConnect(std::function<void()> f) { afterAnyConnect() = std::move(f); }

void SqlConnection::SetRastro(Rastro f) { rastro() = std::move(f); }

void SqlConnection::Rastreia(const QString &sql, const SqlParams &params)
{
    if (rastro())
        rastro()(sql, params);
}

void SqlConnection::Open()
{
    if (Connected())
        return;
    if (beforeConnect)
        beforeConnect(*this);
    if (!m_db.isValid())
        throw EDatabaseError(QStringLiteral("Driver QIBASE não disponível"));
    m_db.setDatabaseName(database);
    m_db.setUserName(userName);
    m_db.setPassword(password);
    QString options;
    if (!roleName.isEmpty())
        options = QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + roleName;
    m_db.setConnectOptions(options);
    if (!m_db.open())
        throw errorFrom(m_db.lastError());
    if (afterAnyConnect())
        afterAnyConnect()();
}

void SqlConnection::Close()
{
    if (m_db.isOpen()) {
        if (m_inTransaction)
            m_db.rollback();
        m_db.close();
    }
    m_inTransaction = false;
}

bool SqlConnection::Connected() const { return m_db.isOpen(); }

void SqlConnection::StartTransaction()
{
    if (!Connected())
        Open();
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("Transaction already active"));
    if (!m_db.transaction())
        throw errorFrom(m_db.lastError());
    m_inTransaction = true;
}

void SqlConnection::Commit()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        m_db.rollback(); // nothing of a failed commit may linger
        throw errorFrom(e);
    }
}

void SqlConnection::Rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.rollback())
        throw errorFrom(m_db.lastError());
}

QSqlQuery SqlConnection::Exec(const QString &sql, const SqlParams &params)
{
    if (!Connected())
        Open();
    Rastreia(sql, params);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        throw errorFrom(q.lastError());
    for (const SqlParam &p : params)
        q.bindValue(QLatin1Char(':') + p.name, p.value);
    if (!q.exec())
        throw errorFrom(q.lastError());
    return q;
}
