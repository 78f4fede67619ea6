#pragma once
// What a window does when one of its fields holds what cannot be saved: the
// field is named by its label in a warning box and gets the focus, and
// nothing is written. The entry forms, the entity configuration, the report
// signatories and any other window that saves typed text refuse so.
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class QWidget;

// The text a control shows: an edit's, a combo box's, a spin edit's, a
// memo's every character as typed (DataBinding::MemoText).
QString TextoDoCampo(const QWidget *controle);

// Puts the focus on a refused control: the tab page that holds it is shown
// first; a group of choices gives it to its chosen button (else its first
// one). A disabled control is left alone.
void FocaCampo(QWidget *controle);

// The name of a control's field in messages, as the form shows it: the
// label whose buddy it is; else the label of the form row it sits in (the
// control itself or the panel that holds it, as "Mandato" holds the first
// and the last year); else the last label before it in its layout; the
// label's text without its shortcut mark and closing colon ("Nome:" gives
// "Nome"). A label that shows a value (bound, or empty) names nothing. With
// no such label, the column the control is bound to.
QString NomeDoCampo(const QWidget *controle);

// The box of a refusal, `texto` (caption "Atenção", warning icon, owned by
// the control's window), then the focus on the control (FocaCampo).
void RecusaCampo(QWidget *controle, const QString &texto);

// Whether every enabled control of `form` bound to a column (DataBinding)
// holds a value of it (DataBinding::Readable): an edit of a number a number
// its column holds as typed (a number box one within its minimum and
// maximum), or nothing; a date edit a real date, or nothing; a text control
// (edit, editable combo box, memo) only characters a text column of the
// database holds (Win1252::firstOutsideColumn); a masked edit typed into
// every position its mask requires, or nothing.
// Otherwise the first one that does not, in the order the controls were
// made, is refused (RecusaCampo) with its message (DataBinding::RefusalText:
// "Caractere Inválido no Campo Nome!!! O caractere "Ω" não existe na página
// de código Windows-1252.", "Número Inválido no Campo Valor!!!", ...), named
// by `nome` (NomeDoCampo when not given), `marca` ending its first sentence
// ("!!!", or "!" in the windows whose messages end so); the answer is false.
bool CamposLegiveis(QWidget *form, const QString &marca,
                    const std::function<QString(const QWidget *)> &nome = {});

// The same for text controls bound to nothing (edits, combo boxes, memos)
// whose texts go where `fora` says what cannot go: it answers the first
// character of a text that cannot be kept ("" when there is none), as
// Win1252::firstOutside does for a file of Windows-1252 text. The first
// control, in the order given, holding such a character is refused by its
// name (NomeDoCampo) with Win1252::OutsideMessage; the answer is false.
bool TextosCabem(const QList<QWidget *> &controles, const QString &marca, QString (*fora)(QStringView));
