#pragma once
// What the database did for a statement: the plan it chose, and how many
// pages the statement read from the file and fetched from the cache.
// Benchmarks that include this header link the Firebird client library the
// Qt driver loads.
#include "app/BaseDados.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <vector>

namespace Bench {

// The plan the database chose for the prepared statement.
inline QString Plano(const QSqlQuery &q)
{
    const QVariant h = q.result()->handle();
    if (!h.isValid())
        return QStringLiteral("(sem plano)");
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle *>(h.constData());
    ISC_STATUS_ARRAY status;
    const char pedido[] = {isc_info_sql_get_plan};
    std::vector<char> buf(32000);
    if (isc_dsql_sql_info(status, &stmt, sizeof pedido, pedido, static_cast<short>(buf.size()), buf.data()) ||
        buf[0] != isc_info_sql_get_plan)
        return QStringLiteral("(sem plano)");
    const int n = isc_vax_integer(buf.data() + 1, 2);
    return QString::fromUtf8(buf.data() + 3, n).trimmed();
}

// Pages read from the database file and fetched from the engine's cache by
// the program's connection so far, as the monitoring tables tell them to a
// second connection (each look in a transaction of its own, since a
// transaction keeps the first picture it took).
class PaginasDaConexao {
public:
    PaginasDaConexao()
        : m_mon(QSqlDatabase::cloneDatabase(DM->Conexao.db(), QStringLiteral("bench_monitor")))
    {
        QSqlQuery q(DM->Conexao.db());
        if (q.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) && q.next())
            m_id = q.value(0).toLongLong();
        m_mon.open();
    }
    ~PaginasDaConexao()
    {
        m_mon.close();
        m_mon = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench_monitor"));
    }
    PaginasDaConexao(const PaginasDaConexao &) = delete;
    PaginasDaConexao &operator=(const PaginasDaConexao &) = delete;

    struct Paginas {
        qint64 lidas = 0, buscadas = 0;
    };
    // Zeros when the monitoring tables cannot be read.
    Paginas Agora()
    {
        Paginas p;
        if (!m_mon.isOpen() || !m_mon.transaction())
            return p;
        {
            QSqlQuery q(m_mon);
            q.prepare(QStringLiteral("SELECT I.MON$PAGE_READS, I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A "
                                     "INNER JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                     "WHERE A.MON$ATTACHMENT_ID = :ID"));
            q.bindValue(QStringLiteral(":ID"), m_id);
            if (q.exec() && q.next())
                p = {q.value(0).toLongLong(), q.value(1).toLongLong()};
        }
        m_mon.commit();
        return p;
    }

private:
    QSqlDatabase m_mon;
    qint64 m_id = 0;
};

} // namespace Bench
