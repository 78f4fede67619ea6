#pragma once
// The clerks' habits where Qt's defaults differ, as rules every window of the
// application follows, built in a form or in code, grid cell editors
// included:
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
// - A click into the blank part of a masked field (or a date edit), past
//   the last character typed, puts the cursor where the next character
//   goes (in an empty field, where its first one goes), so that the whole
//   number typed is kept; a click among the characters typed, or into a
//   full field, puts the cursor where the click was made.
// - A list the clerk types into (an editable combo box, a grid's list
//   cell included) finds an item by its very letters: a value shown or
//   typed that differs from an item only in letter case ("s", the item
//   "S") keeps its letters when the list is opened and closed, Return is
//   pressed or the list or its window is left; only an item picked
//   replaces it.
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
//   it itself, where Enter and Space press nothing and Tab moves on.
// - A grid's open cell editor is committed to its own cell when the mouse
//   is pressed on a control that would take the focus from it, or a button
//   is pressed by its shortcut, as leaving the editor commits it: also in a
//   window whose clicks move no focus (one that is not the active window),
//   where Qt would only commit it after its grid had moved to another cell,
//   or not at all. A value the cell refuses keeps its editor and the focus,
//   and the press or shortcut does nothing more: one box, also when that
//   box took the window's activation and the window system gives it back
//   only after the press.
// - Esc ends only a window that answers it (EscCancela: the pickers' and
//   pick lists' "Cancelar", for instance). In any other window an Esc that
//   none of its controls took does nothing: an open cell editor or a field
//   still gives its value back with it, but no window of the program is
//   closed by it, a child window of the main window included. Qt's own
//   dialogs (message boxes, file, input, progress and print dialogs) and a
//   window with an Esc shortcut of its own (the report preview's "Fechar")
//   keep theirs.
// - A grid's current record moves only by the arrows, the page keys, a
//   click or the program: a key typed on a cell that does not take it (a
//   read-only cell, a grid not being edited) does nothing, where Qt would
//   go to the next row beginning with it. An editable cell of a grid the
//   clerk can edit (one with any edit trigger) opens its editor with the
//   key, also when a typed key is not among the grid's triggers: a text
//   cell takes it as its value, a fixed list picks the item beginning with
//   it. Tree and list views keep their search by the typed letter, as the
//   native ones do.
// - The keyboard leaves every list and grid. In a list (a read-only grid,
//   a list, a tree: any view whose current row has no cell the clerk can
//   edit) Tab and Shift+Tab move the focus to the next or previous control
//   from any row and cell, where Qt moves between its cells and wraps
//   round; Ctrl+Tab and Ctrl+Shift+Tab do the same, except in a page
//   control, whose page they turn. In a grid whose cells the clerk edits
//   now (edit triggers and an editable cell in its current row: a review
//   grid, a grid after "Alterar") Tab and Shift+Tab move between its cells
//   and their editors and leave it past its last cell or before its first;
//   Ctrl+Tab and Ctrl+Shift+Tab leave it from any cell. An open cell editor
//   is written first, as leaving it does: a value its cell refuses keeps
//   the editor and the focus (one box).
// - The tabs of a page control turn, by the arrows and by Ctrl+Tab, only to
//   the pages it shows, never to one whose tab the program hid.
// - A memo passes Tab and Shift+Tab on, as the suite's memos do; Ctrl+Tab
//   types a tab into it (outside a page control). Qt's own dialogs keep
//   their keys.
class QDialog;
class QWidget;

// Installs the rules for the whole application; calling it again does
// nothing more.
void HabitosDaSuite();

// Whether `w` holds a value that the wheel would step (combo box, spin or
// date box, slider; a scroll bar is not one).
bool ControleDeValor(const QWidget *w);

// Esc ends `janela` with the cancel result (QDialog::reject, as its cancel
// button does) wherever the focus is in it, when no control takes the key;
// `cancela` false takes that back.
void EscCancela(QDialog *janela, bool cancela = true);
