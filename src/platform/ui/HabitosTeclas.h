#pragma once
// Keys and presses, rules of the clerks' habits (Habitos.h):
//
// - Enter and the keypad's Enter on a focused push button press it, as
//   Space does, in every window (a dialog's default or autoDefault button
//   is pressed by Qt, once). Enter in a field still moves on (NavegaComEnter)
//   and presses no button; Qt's own dialogs keep their keys.
// - A key presses only the control the clerk reached, and once. Held down,
//   its repeats (marked as such by the window system or, as X11 sends them
//   once the keyboard moved, a release and a press of one time) press no
//   button, answer no box, leave no field by Enter and close nothing by
//   Esc; they still type into a text field and move through lists. A box
//   or window that comes up while a key is down takes nothing from it
//   until it is pressed again. When the program disables the control that
//   has the focus, the focus does not go on to a button: the window keeps
//   it itself, where Enter and Space press nothing and Tab moves on. So
//   too when a press changes what the focused button does (the program
//   changes its text: an entry form's "Cancela&r" becoming "Fecha&r"): a
//   double press does one thing; a click on the button still presses it.
// - Esc ends only a window that answers it (EscCancela: the pickers' and
//   pick lists' "Cancelar", for instance). In any other window an Esc that
//   none of its controls took does nothing: an open cell editor or a field
//   still gives its value back with it, but no window of the program is
//   closed by it, a child window of the main window included. Qt's own
//   dialogs (message boxes, file, input, progress and print dialogs) and a
//   window with an Esc shortcut of its own (the report preview's "Fechar")
//   keep theirs.
class QDialog;
class QEvent;
class QObject;
class QWidget;

namespace habitos {

// Qt's own dialogs (message boxes, file, input, progress, colour, font and
// print dialogs), which keep their own keys.
bool dialogoDoQt(const QDialog *d);

// An Esc in a window that does not answer it, or Enter on a push button,
// dealt with as above: true when nothing more is to be done with `e`.
bool teclaDaJanela(QWidget *w, QEvent *e);

// Installs the rule of a key acting once for the whole application, owned by
// `pai`.
void InstalaTeclaUmaVez(QObject *pai);

} // namespace habitos
