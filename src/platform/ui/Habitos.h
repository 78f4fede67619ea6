#pragma once
// The clerks' habits where Qt's defaults differ, as rules every window of the
// application follows, built in a form or in code, grid cell editors
// included:
//
// - The wheel changes only the control that has the focus. Over a combo
//   box, a number box or any other value control that does not have the
//   focus of its window it changes nothing and takes no focus: the wheel
//   goes on to what is under it (the scroll area scrolls).
// - A masked edit reached by Tab, Shift+Tab, Enter (which moves as Tab does)
//   or a shortcut has its whole value selected, so what is typed replaces
//   it; a click still puts the cursor where it was made.
// - A grid's open cell editor is committed to its own cell when the mouse
//   is pressed on a control that would take the focus from it, or a button
//   is pressed by its shortcut, as leaving the editor commits it: also in a
//   window whose clicks move no focus (one that is not the active window),
//   where Qt would only commit it after its grid had moved to another cell,
//   or not at all. A value the cell refuses keeps its editor and the focus,
//   and the press or shortcut does nothing more: one box, also when that
//   box took the window's activation and the window system gives it back
//   only after the press.
class QWidget;

// Installs the rules for the whole application; calling it again does
// nothing more.
void HabitosDaSuite();

// Whether `w` holds a value that the wheel would step (combo box, spin or
// date box, slider; a scroll bar is not one).
bool ControleDeValor(const QWidget *w);
