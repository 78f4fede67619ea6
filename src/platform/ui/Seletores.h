#pragma once
// File and folder pickers of the program: Qt's own dialog (the same on every
// desktop), worded in Portuguese whatever translation is installed, opening
// on the folder the caller has configured (or the nearest folder of it that
// still exists). An empty answer means the user cancelled.
#include <QString>

class QFileDialog;
class QWidget;

// Words, options and start folder of a picker the caller builds and shows
// itself. `inicial` may be a folder or a file; a file is preselected.
void PreparaSeletor(QFileDialog *dialogo, const QString &inicial);

QString SeletorPasta(QWidget *parent, const QString &titulo, const QString &inicial);
QString SeletorArquivo(QWidget *parent, const QString &titulo, const QString &inicial, const QString &filtro);
QString SeletorSalvar(QWidget *parent, const QString &titulo, const QString &inicial, const QString &filtro);

// The folder a picker opens on for `inicial`.
QString PastaInicialDoSeletor(const QString &inicial);
