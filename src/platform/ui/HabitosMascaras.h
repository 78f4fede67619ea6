#pragma once
// Masked fields and dates, a rule of the clerks' habits (Habitos.h):
//
// - A click into the blank part of a masked field (or a date edit), past
//   the last character typed, puts the cursor where the next character
//   goes (in an empty field, where its first one goes), so that the whole
//   number typed is kept; a click among the characters typed, or into a
//   full field, puts the cursor where the click was made. (The click that
//   gives a date edit holding a whole date the focus selects it: DateEdit.)
class QEvent;
class QWidget;

namespace habitos {

// A mouse button released on the widget `w`: a click into a masked field or
// a date edit places its cursor so.
void cliqueNoCampo(QWidget *w, QEvent *e);

} // namespace habitos
