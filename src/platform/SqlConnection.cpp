#include "platform/SqlConnection.h"

#include <QSqlError>

#include <cerrno>
#include <csignal>
#include <pthread.h>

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

// The Firebird 3 client opens its shared files (lock table, monitoring data)
// in a loop that goes on while errno reads EINTR, even when the call it
// repeats succeeded. An EINTR left in this thread by an earlier system call
// that a signal interrupted (the event loop's poll when SIGTERM came) makes
// an attach or a detach spin for good, holding the machine-wide "fb_init"
// lock that every other embedded Firebird program waits on. Calls into the
// client start from a clean errno.
void semEintrPendente() { errno = 0; }

// SIGINT and SIGTERM held in this thread for its lifetime.
class SinaisRetidos {
public:
    SinaisRetidos()
    {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGINT);
        sigaddset(&s, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &s, &m_antes);
    }
    ~SinaisRetidos() { pthread_sigmask(SIG_SETMASK, &m_antes, nullptr); }
    SinaisRetidos(const SinaisRetidos &) = delete;
    SinaisRetidos &operator=(const SinaisRetidos &) = delete;

private:
    sigset_t m_antes;
};
} // namespace

void SqlConnection::SetAfterAnyConnect(std::function<void()> f) { afterAnyConnect() = std::move(f); }

void SqlConnection::SetRastro(Rastro f) { rastro() = std::move(f); }

void SqlConnection::Rastreia(const QString &sql, const SqlParams &params)
{
    if (rastro())
        rastro()(sql, params);
}

void SqlConnection::PreparaCliente()
{
    const QString nome = QStringLiteral("qzvqx_prepara_cliente");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        const SinaisRetidos retidos;
        semEintrPendente();
        db.open(); // no database named: the client refuses at once
        if (afterAnyConnect())
            afterAnyConnect()();
    }
    QSqlDatabase::removeDatabase(nome);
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
    // The client installs its own SIGINT and SIGTERM handler on its first
    // attach (it shuts the engine down from a thread of its own, under the
    // attach still going on). The signals are held from before the attach
    // until the program took them back, so none reaches that handler; one
    // that came meanwhile is delivered when they are released. The client's
    // threads started by the attach keep them held.
    bool aberta = false;
    {
        const SinaisRetidos retidos;
        semEintrPendente();
        aberta = m_db.open();
        if (afterAnyConnect())
            afterAnyConnect()();
    }
    if (!aberta)
        throw errorFrom(m_db.lastError());
}

void SqlConnection::Close()
{
    if (m_db.isOpen()) {
        semEintrPendente();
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
    semEintrPendente();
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
