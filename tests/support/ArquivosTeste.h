/*
 * Reading gives empty bytes when the file cannot be opened; writing fails the test.
 */
#pragma once
// Whole files read and written by the tests.
#include <QByteArray>
#include <QFile>
#include <QtTest>

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed check returns only from this function; the caller carries on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}
