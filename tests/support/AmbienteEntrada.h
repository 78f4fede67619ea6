#pragma once
// An installation for the entry forms: a program folder with settings and a
// connected copy of the demonstration database, the court code tables of
// data/zelbo in a folder of their own named by PARAM_QZVQX_PCASP.XML, and
// message boxes answered (default button, or `resposta` when set) and
// recorded; the windows follow the clerks' habits, as in the program.
#include "TestDb.h"
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"
#include "platform/ui/Habitos.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <functional>

struct AmbienteEntrada {
    TestProgramDir dir;
    std::unique_ptr<TDM> dm;
    QString zelbo; // with a closing "/"
    // Answer to the next Yes/No boxes (mrNone: the default button).
    int resposta = mrNone;

    AmbienteEntrada()
    {
        dm = dir.makeModule();
        DM->Conexao.Open();
        zelbo = dir.root() + QStringLiteral("QX/");
        QDir().mkpath(zelbo);
        const QDir tabelas(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo"));
        for (const QString &f : tabelas.entryList({QStringLiteral("*.XML")}, QDir::Files))
            QFile::copy(tabelas.filePath(f), zelbo + f);
        apontaZelbo(zelbo);
        respondeCaixas();
        HabitosDaSuite();
    }

    // The boxes answered and recorded (again, after a test answered them
    // otherwise).
    void respondeCaixas()
    {
        MessageService::setAnswerer([this](const MessageRequest &r) {
            return (r.buttons & mbYes) && resposta != mrNone ? resposta : r.defaultResult;
        });
    }

    // PARAM_QZVQX_PCASP.XML naming `pasta` as the court tables' folder.
    void apontaZelbo(const QString &pasta) const
    {
        ClientDataSet param;
        param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        param.CreateDataSet();
        param.AppendRecord({pasta});
        param.SaveToFile(dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
    }

    // First column of the first row of a query.
    static QVariant valor(const QString &sql, const SqlParams &p = {})
    {
        QSqlQuery q = DM->Conexao.Exec(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    static int conta(const QString &sql, const SqlParams &p = {}) { return valor(sql, p).toInt(); }
};

// The texts of the boxes shown since the history was last cleared.
inline QStringList caixas()
{
    QStringList out;
    for (const MessageRequest &m : MessageService::history())
        out << m.text;
    return out;
}

// Runs `acao` on the first dialog of class T under `dono` once its modal
// loop runs; `abriu` tells whether one came.
template <typename T> void aoAbrir(QObject *dono, std::function<void(T &)> acao, bool *abriu = nullptr)
{
    if (abriu)
        *abriu = false;
    QTimer::singleShot(0, dono, [dono, acao, abriu] {
        T *d = dono->findChild<T *>();
        if (!d)
            return;
        if (abriu)
            *abriu = true;
        acao(*d);
    });
}

// The pickers that open while `gatilho` runs over the form `f`, each
// cancelled at once: their classes.
inline QStringList pickersCancelados(QWidget &f, const std::function<void()> &gatilho)
{
    QStringList abertos;
    QPointer<QDialog> visto;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || d == &f || !d->isVisible() || d == visto)
            return;
        visto = d;
        abertos << QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    vigia.start();
    gatilho();
    vigia.stop();
    return abertos;
}
