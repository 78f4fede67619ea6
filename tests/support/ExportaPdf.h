#pragma once
// "Exportar PDF" of the report preview as the clerk uses it: a click on the
// tool bar's button, then the program's save dialog (SeletorSalvar), whose
// name field shows the name the program suggests; the name is kept and the
// PDF saved under it into a folder of the test's own (typed before the name
// in the field), with Return.
#include "Modal.h"
#include "platform/ui/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

// The name the dialog suggested ("<sem diálogo>" when none came up).
inline QString exportaPdf(ReportPreview *previa, const QString &pasta)
{
    QString sugerido = QStringLiteral("<sem diálogo>");
    auto *barra = previa->findChild<QToolBar *>(QStringLiteral("BarraPreview"));
    auto *acao = previa->findChild<QAction *>(QStringLiteral("AcPDF"));
    QWidget *botao = barra && acao ? barra->widgetForAction(acao) : nullptr;
    if (!botao)
        return QStringLiteral("<sem botão Exportar PDF>");
    QuandoModal<QFileDialog>([&](QFileDialog *d) {
        auto *campo = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!campo)
            return;
        sugerido = campo->text();
        // The dialog is the active window, its name field the focus.
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            return;
        campo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : QDir(pasta).filePath(sugerido))
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(campo, Qt::Key_Return);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    return sugerido;
}
