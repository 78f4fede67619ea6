#pragma once
// Windows looked at on screens of given sizes: the offscreen platform given
// named screens before the application starts, and what the tests of such
// windows share.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

// Lets the layouts settle: a change inside a bar or a scroll area reaches
// the outer layouts one round of events at a time.
inline void assenta()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

// The screen of that name; nullptr when there is none.
inline QScreen *tela(const QString &nome)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == nome)
            return s;
    return nullptr;
}

// "QLineEdit DBEdit2": the class and name of a control, for messages.
inline QString nomeDe(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The offscreen platform with these screens (name and size, side by side
// from the left, 96 dpi), described in a file of `pasta`; call before the
// application is made. Without `molduras` the platform puts no frame around
// a window (a GerenteDeJanelas gives them). False when the file cannot be
// written.
inline bool telasOffscreen(const QTemporaryDir &pasta, const QList<QPair<QString, QSize>> &telas,
                           bool molduras = true)
{
    const QString config = pasta.filePath(QStringLiteral("telas.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringList descricoes;
    int x = 0;
    for (const auto &[nome, tamanho] : telas) {
        descricoes << QStringLiteral("{\"name\":\"%1\",\"x\":%2,\"y\":0,\"width\":%3,\"height\":%4,"
                                     "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}")
                          .arg(nome)
                          .arg(x)
                          .arg(tamanho.width())
                          .arg(tamanho.height());
        x += tamanho.width();
    }
    f.write((QStringLiteral("{\"windowFrameMargins\":%1,\"screens\":[").arg(QLatin1String(molduras ? "true" : "false")) +
             descricoes.join(QLatin1Char(',')) + QStringLiteral("]}"))
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    return true;
}
