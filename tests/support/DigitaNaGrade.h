#pragma once
// Typing into a grid cell as a user does: the first key pressed on the grid
// opens the cell's editor (its text all selected) and goes into it, the
// rest is typed into that editor, and Return or Tab ends it, or a click
// on another control of the window (`sai`). An empty text opens the editor
// with F2 and blanks it with Delete. A value the cell refuses keeps its
// editor open with the focus (deixaRecusado then leaves it with Esc).
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QtTest>

// False when no editor opened on the cell (the test fails there).
[[nodiscard]] inline bool digitaNaCelula(QAbstractItemView *grade, const QModelIndex &celula, const QString &texto,
                                         Qt::Key fim, QWidget *sai = nullptr)
{
    grade->setCurrentIndex(celula);
    grade->setFocus();
    if (texto.isEmpty())
        QTest::keyClick(grade, Qt::Key_F2);
    else
        QTest::keyClick(grade, texto.at(0).toLatin1());
    QPointer<QWidget> editor = grade->indexWidget(celula);
    if (!editor)
        return false;
    if (texto.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, texto.mid(1));
    if (sai)
        QTest::mouseClick(sai, Qt::LeftButton);
    else
        QTest::keyClick(editor, fim);
    // Return ends the editor once the events posted by the grid have run.
    QCoreApplication::processEvents();
    return true;
}

// After a refusal: the cell's editor still open, holding the focus, then Esc
// ends it and gives the cell's value back. False when no editor was open
// with the focus.
[[nodiscard]] inline bool deixaRecusado(QAbstractItemView *grade, const QModelIndex &celula)
{
    QWidget *editor = grade->indexWidget(celula);
    if (!editor || (QApplication::focusWidget() != editor && !editor->isAncestorOf(QApplication::focusWidget())))
        return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    return true;
}

// The cases of a date cell, for a data table: the text typed, the key that
// ends the editor (0: the test leaves the cell by a click elsewhere), the
// date the cell then holds and whether a box refused the text. A real date
// is taken exactly, a blank leaves none, anything else is refused and the
// cell keeps the date it had (`antes`).
inline void casosDeDataNaCelula(const QDate &antes)
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QDate>("gravado");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("01/03/2016") << "01/03/2016" << int(Qt::Key_Return) << QDate(2016, 3, 1) << false;
    QTest::newRow("só dígitos") << "15032016" << int(Qt::Key_Return) << QDate(2016, 3, 15) << false;
    QTest::newRow("29/02/2016 e Tab") << "29/02/2016" << int(Qt::Key_Tab) << QDate(2016, 2, 29) << false;
    QTest::newRow("1/3/2016") << "1/3/2016" << int(Qt::Key_Return) << antes << true;
    QTest::newRow("1/3/16") << "1/3/16" << int(Qt::Key_Return) << antes << true;
    QTest::newRow("15/03/16 e Tab") << "15/03/16" << int(Qt::Key_Tab) << antes << true;
    QTest::newRow("letras") << "ab/cd/efgh" << int(Qt::Key_Return) << antes << true;
    QTest::newRow("31/02/2016") << "31/02/2016" << int(Qt::Key_Return) << antes << true;
    QTest::newRow("em branco") << "" << int(Qt::Key_Return) << QDate() << false;
}
