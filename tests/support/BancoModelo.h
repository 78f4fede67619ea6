#pragma once
// A database of a test's own below the application layer: a copy of the demo
// template in a folder of the test, opened on a connection as SYSDBA.
#include "platform/SqlConnection.h"

#include <QFile>
#include <QString>

// Copies the template to `pasta`/`nome` and opens `conexao` on the copy;
// false when the template could not be copied.
inline bool abreCopiaDoModelo(SqlConnection &conexao, const QString &pasta, const QString &nome)
{
    const QString banco = pasta + QLatin1Char('/') + nome;
    if (!QFile::copy(QStringLiteral(QZVQX_TEST_DB_TEMPLATE), banco))
        return false;
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    conexao.database = banco;
    conexao.userName = QStringLiteral("SYSDBA");
    conexao.Open();
    return true;
}
