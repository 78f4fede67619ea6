#pragma once
// Lists and grids, rules of the clerks' habits (Habitos.h):
//
// - A list the clerk types into (an editable combo box, a grid's list
//   cell included) finds an item by its very letters: a value shown or
//   typed that differs from an item only in letter case ("s", the item
//   "S") keeps its letters when the list is opened and closed, Return is
//   pressed or the list or its window is left; only an item picked
//   replaces it.
// - A combo box's list (a grid's list cell's too) opens on the item that is
//   its value, letter for letter, and on none when its value is none of its
//   items (a text typed or kept in other letters, a fixed box with no item
//   chosen), where Qt would open it on the box's last item picked or on its
//   first item, for Return to pick. With no item current, Return closes the
//   list and the value stays, as Esc does; the arrows (from the first item),
//   a letter or the mouse reach an item, and Return or a click picks it.
//   Alt+Up closes an open list, as Alt+Down and F4 do.
// - A grid's open cell editor is committed to its own cell when the mouse
//   is pressed on a control that would take the focus from it, or a button
//   is pressed by its shortcut, as leaving the editor commits it: also in a
//   window whose clicks move no focus (one that is not the active window),
//   where Qt would only commit it after its grid had moved to another cell,
//   or not at all. A value the cell refuses keeps its editor and the focus,
//   and the press or shortcut does nothing more: one box, also when that
//   box took the window's activation and the window system gives it back
//   only after the press.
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
//   the pages it shows, never to one whose tab the program hid. Tabs in a
//   column at a side turn by Up and Down too.
// - A memo passes Tab and Shift+Tab on, as the suite's memos do; Ctrl+Tab
//   types a tab into it (outside a page control). Qt's own dialogs keep
//   their keys.
class QEvent;
class QWidget;

namespace habitos {

// Letters and keys typed into a list, a grid, a page control or a memo, as
// above: true when nothing more is to be done with `e`. Also makes an
// editable combo box find its items by their letters when it is polished or
// gets the focus, a combo box's list open on its value's item or on none as
// it gets the focus, and a memo pass Tab on when it is polished.
bool teclaNaLista(QWidget *w, QEvent *e);

// A mouse press on the widget `w`, or a button's shortcut: an open cell
// editor of its window is written first, as above. True when its cell
// refused the value: the press or the shortcut does nothing more.
bool editorAbertoRetem(QWidget *w, QEvent *e);

} // namespace habitos
