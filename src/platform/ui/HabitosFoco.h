#pragma once
// Focus and selection, rules of the clerks' habits (Habitos.h):
//
// - The wheel changes only the control that has the focus. Over a combo
//   box, a number box or any other value control that does not have the
//   focus of its window it changes nothing and takes no focus: the wheel
//   goes on to what is under it (the scroll area scrolls).
// - A text field (a line edit, plain or masked, a number box, an editable
//   combo box; in a form or a dialog) that gets the focus by any way but a
//   click has its whole value selected, so that the first key typed
//   replaces it: Tab, Shift+Tab, Enter and the arrows (which move as Tab
//   does), a shortcut, and the program's own focus (a form entering edit
//   state, a check or a picker giving the focus back, also while the
//   window waits for the window system to give it the activation back
//   after a box or a picker); a value the program puts into the field
//   before the clerk acts on it (a form's row read in) is selected too. A
//   click puts the cursor where it was made.
//   Coming back to the window (from another program or window, a menu or a
//   popup) leaves the cursor and the selection as they were, a value half
//   typed included. Grid cell editors open as their grids open them.
class QObject;
class QWidget;

namespace habitos {

// The widget that shows the focus of `w`: itself or the end of its chain of
// focus proxies (a spin box's edit).
const QWidget *alvoDoFoco(const QWidget *w);

// Installs the rules above for the whole application, owned by `pai`.
void InstalaFocoDosCampos(QObject *pai);

} // namespace habitos
