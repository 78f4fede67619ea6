#pragma once
// A Firebird 3 server of the test's own (Debian package firebird3.0-server,
// binary /usr/sbin/firebird): a root folder of its own with its
// configuration, its security database holding the suite's user, its lock
// folder, listening on a free port of 127.0.0.1. No system service is
// used or touched; the server is stopped when the object goes.
#include "LimiteDeEspera.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class ServidorFirebird {
public:
    // The server binary, "" when the package is not installed.
    static QString Executavel()
    {
        const QString fixo = QStringLiteral("/usr/sbin/firebird");
        return QFile::exists(fixo) ? fixo : QStandardPaths::findExecutable(QStringLiteral("firebird"));
    }

    ~ServidorFirebird() { Para(); }

    // Makes the root folder and the security database, starts the server
    // and waits until it takes connections. `erro` says why it did not.
    bool Inicia(QString *erro)
    {
        m_porta = portaLivre();
        const QString raiz = m_raiz.path();
        if (!m_raiz.isValid() || m_porta <= 0 || !QDir().mkpath(raiz + QStringLiteral("/lock")) ||
            !QDir().mkpath(raiz + QStringLiteral("/tmp")))
            return falha(erro, QStringLiteral("pasta ou porta do servidor"));
        // firebird.conf, firebird.msg, the character sets and the security
        // database are looked for in the folder FIREBIRD names.
        QFile conf(raiz + QStringLiteral("/firebird.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            return falha(erro, conf.errorString());
        conf.write(QStringLiteral("RemoteServicePort = %1\n"
                                  "RemoteBindAddress = 127.0.0.1\n"
                                  "SecurityDatabase = %2/security3.fdb\n"
                                  "ServerMode = Super\n"
                                  "UdfAccess = None\n"
                                  "TempDirectories = %2/tmp\n")
                       .arg(m_porta)
                       .arg(raiz)
                       .toUtf8());
        conf.close();
        // The rest of the package's root (messages, character sets, plugins;
        // its folder is named after the machine's architecture), but not its
        // settings nor its database aliases.
        for (const QString &arq : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir pacote(QStringLiteral("/usr/lib/%1/firebird/3.0").arg(arq));
            if (!pacote.exists(QStringLiteral("firebird.msg")))
                continue;
            for (const QString &item : pacote.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                if (item != QLatin1String("firebird.conf") && item != QLatin1String("databases.conf") &&
                    item != QLatin1String("intl"))
                    QFile::link(pacote.filePath(item), raiz + QLatin1Char('/') + item);
            // The character-set module is not found through a link: a copy.
            const QDir intl(pacote.filePath(QStringLiteral("intl")));
            QDir().mkpath(raiz + QStringLiteral("/intl"));
            for (const QString &item : intl.entryList(QDir::Files))
                QFile::copy(intl.filePath(item), raiz + QStringLiteral("/intl/") + item);
            break;
        }

        // The security database with the suite's user, made by the embedded
        // engine before the server holds it.
        const QString seguranca = raiz + QStringLiteral("/security3.fdb");
        const QString sql = QStringLiteral("/usr/share/firebird/3.0/security.sql");
        if (!QFile::exists(sql))
            return falha(erro, sql + QStringLiteral(" não encontrado (pacote firebird3.0-server)"));
        if (!isql({QStringLiteral("-q")}, "CREATE DATABASE '" + seguranca.toUtf8() + "';\n", erro) ||
            !isql({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"), sql,
                   seguranca},
                  {}, erro) ||
            !isql({QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca},
                  "CREATE USER PQHHISH5 PASSWORD 'vaxo';\nGRANT CREATE DATABASE TO USER PQHHISH5;\nCOMMIT;\n", erro))
            return false;

        m_processo.setProcessEnvironment(ambiente());
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        return sobe(erro);
    }

    // Stops the server and starts it again on the same port, as an
    // administrator restarting the service does: every attachment it had
    // is gone.
    bool Reinicia(QString *erro)
    {
        Para();
        return sobe(erro);
    }

    void Para()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.terminate();
        if (!m_processo.waitForFinished(20000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    bool Rodando() const { return m_processo.state() == QProcess::Running; }
    // "127.0.0.1/<port>", as "Servidor" of "ZUNT.INI" names it.
    QString Endereco() const { return QStringLiteral("127.0.0.1/%1").arg(m_porta); }
    // A folder of the server's own machine for databases.
    QString Pasta() const { return m_raiz.path(); }

    // isql on the server's root with the given arguments and input.
    bool isql(const QStringList &args, const QByteArray &entrada, QString *erro, QByteArray *saida = nullptr) const
    {
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")), args);
        if (!p.waitForStarted(kLimiteDeEspera))
            return falha(erro, QStringLiteral("isql-fb: ") + p.errorString());
        p.write(entrada);
        p.closeWriteChannel();
        if (!p.waitForFinished(kLimiteDeEspera))
            return falha(erro, QStringLiteral("isql-fb não terminou"));
        const QByteArray out = p.readAll();
        if (saida)
            *saida = out;
        if (p.exitCode() != 0 || out.contains("Statement failed"))
            return falha(erro, QStringLiteral("isql-fb: ") + QString::fromLocal8Bit(out));
        return true;
    }

    // The settings and lock folder of this server, for it and its tools.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), m_raiz.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_raiz.path() + QStringLiteral("/lock"));
        env.insert(QStringLiteral("FIREBIRD_TMP"), m_raiz.path() + QStringLiteral("/tmp"));
        env.remove(QStringLiteral("ISC_USER"));
        env.remove(QStringLiteral("ISC_PASSWORD"));
        return env;
    }

private:
    // Starts the server process and waits until it takes connections, or
    // it ends, or the limit of a wait passes.
    bool sobe(QString *erro)
    {
        m_processo.start(Executavel(), {});
        if (!m_processo.waitForStarted(kLimiteDeEspera))
            return falha(erro, m_processo.errorString());
        QElapsedTimer relogio;
        relogio.start();
        while (!aceitaConexao()) {
            if (m_processo.state() != QProcess::Running)
                return falha(erro, QStringLiteral("o servidor terminou: ") +
                                       QString::fromLocal8Bit(m_processo.readAll()));
            if (relogio.hasExpired(kLimiteDeEspera))
                return falha(erro, QString::fromUtf8(naoVeio("a primeira conexão aceita pelo servidor")));
            QThread::msleep(100);
        }
        return true;
    }

    static bool falha(QString *erro, const QString &texto)
    {
        if (erro)
            *erro = texto;
        return false;
    }

    static int portaLivre()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t n = sizeof a;
        int porta = -1;
        if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            porta = ntohs(a.sin_port);
        ::close(s);
        return porta;
    }

    bool aceitaConexao() const
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return false;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(m_porta));
        const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
        ::close(s);
        return ok;
    }

    QTemporaryDir m_raiz;
    QProcess m_processo;
    int m_porta = -1;
};
