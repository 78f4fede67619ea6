#include "platform/SqlConnection.h"

#include "platform/DbText.h"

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

namespace {
// The database's own text of a failure.
QString textoDoBanco(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    return t;
}
} // namespace

QString SqlConnection::errorText(const QSqlError &e)
{
    const QString t = textoDoBanco(e);
    const QString motivo = PortugueseReason(t);
    return motivo.isEmpty() ? t : motivo + QStringLiteral("\r\rMotivo informado pelo banco de dados: ") + t;
}

EFirebirdError SqlConnection::errorFrom(const QSqlError &e)
{
    return EFirebirdError(errorText(e), e.nativeErrorCode().toInt(), e.driverText());
}

bool SqlConnection::Proxima(QSqlQuery &q)
{
    if (q.next())
        return true;
    if (q.lastError().isValid())
        fail(q.lastError());
    return false;
}

bool SqlConnection::IsConnectionLost(const QString &databaseText)
{
    const QString u = databaseText.toUpper();
    return u.contains(QLatin1String("ERROR READING DATA FROM THE CONNECTION")) ||
           u.contains(QLatin1String("ERROR WRITING DATA TO THE CONNECTION")) ||
           u.contains(QLatin1String("CONNECTION LOST TO DATABASE")) || u.contains(QLatin1String("CONNECTION SHUTDOWN"));
}

QString SqlConnection::PortugueseReason(const QString &databaseText)
{
    const QString u = databaseText.toUpper();
    if (IsConnectionLost(databaseText))
        return QStringLiteral("A conexão com o banco de dados foi perdida: o servidor Firebird foi reiniciado ou "
                              "desligado, ou a rede caiu.\rO que estava sendo feito não foi concluído. O módulo se "
                              "conecta de novo na próxima operação: repita a que falhou. Se o servidor estiver "
                              "desligado, peça ao responsável pela rede que o ligue.");
    if (u.contains(QLatin1String("UNABLE TO COMPLETE NETWORK REQUEST")))
        return QStringLiteral("O servidor Firebird não respondeu: está desligado, o endereço ou a porta do "
                              "\"ZUNT.INI\" (chave \"Servidor\") não é o dele, ou a rede não chega até ele.\r"
                              "Verifique o servidor e a rede e tente novamente.");
    if (u.contains(QLatin1String("FILE SIZE IS LESS THAN EXPECTED")))
        return QStringLiteral("O arquivo do banco de dados está incompleto ou danificado: é menor do que o banco que "
                              "ele diz ser (uma cópia interrompida, um disco que encheu, um arquivo cortado ou trocado "
                              "por outro).\rRestaure o banco de uma cópia de segurança.");
    if (u.contains(QLatin1String("IS NOT A VALID DATABASE")) || u.contains(QLatin1String("UNSUPPORTED ON-DISK")))
        return QStringLiteral("O arquivo não é um banco de dados que este Firebird abra: é de outra versão, está "
                              "danificado ou é outro tipo de arquivo.\rVerifique o caminho do banco no "
                              "\"ZUNT.INI\" ou restaure o banco de uma cópia de segurança.");
    if (u.contains(QLatin1String("READ-ONLY FILE SYSTEM")) ||
        u.contains(QLatin1String("NO PERMISSION FOR READ-WRITE ACCESS TO DATABASE")))
        return QStringLiteral("O Firebird não pode gravar no arquivo do banco de dados: está num disco ou pasta "
                              "montado somente para leitura, ou o arquivo não permite gravação.\rCopie o banco para um "
                              "disco com gravação, ou peça ao responsável pelo banco que o ponha no modo somente "
                              "leitura (gfix -mode read_only).");
    if (u.contains(QLatin1String("ATTEMPTED UPDATE ON READ-ONLY DATABASE")))
        return QStringLiteral("O banco de dados está no modo somente leitura: nada pode ser gravado nele.\rPara "
                              "gravar, peça ao responsável pelo banco que o volte ao modo de leitura e gravação "
                              "(gfix -mode read_write).");
    if (u.contains(QLatin1String("NO SUCH FILE OR DIRECTORY")))
        return QStringLiteral("O arquivo do banco de dados não foi encontrado.\rVerifique o caminho do banco no "
                              "\"ZUNT.INI\".");
    if (u.contains(QLatin1String("PERMISSION DENIED")))
        return QStringLiteral("O sistema não permite ao módulo abrir o arquivo do banco de dados (permissão).\rPeça "
                              "ao responsável pelo computador que dê acesso de leitura e gravação ao arquivo.");
    if (u.contains(QLatin1String("YOUR USER NAME AND PASSWORD ARE NOT DEFINED")))
        return QStringLiteral("O banco de dados recusou o usuário ou a senha (chaves \"Usuario_Banco\" e "
                              "\"Senha_Banco\" do \"ZUNT.INI\").");
    return {};
}

void SqlConnection::fail(const QSqlError &e)
{
    const QString texto = textoDoBanco(e);
    if (IsConnectionLost(texto)) {
        // Nothing of the attachment is usable any more, its transaction
        // neither: the next statement makes a new one.
        m_lost = true;
        m_inTransaction = false;
        throw EConnectionLost(errorText(e), e.nativeErrorCode().toInt(), e.driverText());
    }
    throw errorFrom(e);
}

namespace {
std::function<void()> &afterAnyConnect()
{
    static std::function<void()> f;
    return f;
}
// The signals the program takes for itself (SetAfterAnyConnect).
sigset_t &sinaisDoPrograma()
{
    static sigset_t s = [] {
        sigset_t vazio;
        sigemptyset(&vazio);
        return vazio;
    }();
    return s;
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

// The program's signals held in this thread for its lifetime.
class SinaisRetidos {
public:
    SinaisRetidos() { pthread_sigmask(SIG_BLOCK, &sinaisDoPrograma(), &m_antes); }
    ~SinaisRetidos() { pthread_sigmask(SIG_SETMASK, &m_antes, nullptr); }
    SinaisRetidos(const SinaisRetidos &) = delete;
    SinaisRetidos &operator=(const SinaisRetidos &) = delete;

private:
    sigset_t m_antes;
};
} // namespace

void SqlConnection::SetAfterAnyConnect(std::function<void()> f, const sigset_t &sinais)
{
    afterAnyConnect() = std::move(f);
    sinaisDoPrograma() = sinais;
}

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
    if (m_lost)
        Close();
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
    // attach still going on). The program's signals are held from before
    // the attach until the program took them back, so none reaches that
    // handler; one that came meanwhile is delivered when they are released.
    // The client's threads started by the attach keep them held.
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
        if (m_inTransaction && !m_lost)
            m_db.rollback();
        m_db.close();
    }
    m_inTransaction = false;
    m_lost = false;
}

bool SqlConnection::Connected() const { return m_db.isOpen() && !m_lost; }

void SqlConnection::StartTransaction()
{
    if (!Connected())
        Open();
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("Transaction already active"));
    if (!m_db.transaction())
        fail(m_db.lastError());
    m_inTransaction = true;
}

void SqlConnection::Commit()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.commit()) {
        const QSqlError e = m_db.lastError();
        if (!IsConnectionLost(textoDoBanco(e)))
            m_db.rollback(); // nothing of a failed commit may linger
        fail(e);
    }
}

void SqlConnection::Rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (!m_db.rollback())
        fail(m_db.lastError());
}

void SqlConnection::Bind(QSqlQuery &q, const SqlParams &params)
{
    for (const SqlParam &p : params) {
        const QVariant &v = p.value;
        QDateTime dt;
        if (!v.isNull() && v.typeId() == QMetaType::QDate)
            dt = DbText::dateTime(v.toDate());
        else if (!v.isNull() && v.typeId() == QMetaType::QDateTime)
            dt = DbText::dateTime(v.toDateTime());
        q.bindValue(QLatin1Char(':') + p.name, dt.isValid() ? QVariant(dt) : v);
    }
}

QSqlQuery SqlConnection::Exec(const QString &sql, const SqlParams &params)
{
    if (!Connected())
        Open();
    Rastreia(sql, params);
    semEintrPendente();
    QSqlError erro;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (q.prepare(sql)) {
            Bind(q, params);
            if (q.exec())
                return q;
        }
        erro = q.lastError();
    }
    fail(erro);
}
