#pragma once
// Every wait of a test on the program or on a tool of its own (to start,
// answer, end, reach a moment, close a window) has the same limit: well
// above what the slowest of them takes on a loaded machine (the
// demonstration database built by make-db: under three minutes beside the
// suite, eight busy loops and a disk kept busy), a quarter of ctest's limit
// on a test (2400 s). A wait that meets it fails the test at once, saying
// what it waited for, instead of holding it until ctest cuts it. A wait that
// is itself what a test checks (the program's deadline after a signal, a
// process that must still be running after a while) keeps its own, shorter
// time. The scripts of tests/db hold make-db to the same limit.
#include <QCoreApplication>
#include <QTimer>

#include <utility>

// For QProcess::waitForStarted/waitForFinished/waitForReadyRead,
// QTest::qWaitFor and QTRY_*_WITH_TIMEOUT (milliseconds).
constexpr int kLimiteDeEspera = 600 * 1000;

// "<oque> não veio em 600 s".
inline QByteArray naoVeio(const QByteArray &oque)
{
    return oque + " não veio em " + QByteArray::number(kLimiteDeEspera / 1000) + " s";
}

// An event loop a test runs until the program ends it (QCoreApplication::
// exec, a dialog's or a box's exec), bounded: while this lives, once
// kLimiteDeEspera ms have passed every event loop of the thread ends, and
// any one started after returns at once, as QCoreApplication::exit does.
// passou() then says what the test waited for ("" before).
class LimiteDosLacos {
public:
    explicit LimiteDosLacos(QByteArray oque) : m_oque(std::move(oque))
    {
        m_relogio.setSingleShot(true);
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            m_passou = true;
            QCoreApplication::exit(-1);
        });
        m_relogio.start(kLimiteDeEspera);
    }
    LimiteDosLacos(const LimiteDosLacos &) = delete;
    LimiteDosLacos &operator=(const LimiteDosLacos &) = delete;

    QByteArray passou() const { return m_passou ? naoVeio(m_oque) : QByteArray(); }

private:
    QByteArray m_oque;
    QTimer m_relogio;
    bool m_passou = false;
};
