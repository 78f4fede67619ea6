#pragma once
// The clerks' habits where Qt's defaults differ, as rules every window of the
// application follows, built in a form or in code, grid cell editors
// included. Each kind of rule is told and kept in files of its own:
//
// - HabitosFoco: the wheel, and what a field shows when the focus comes.
// - HabitosMascaras: where a click puts the cursor of a masked field or a
//   date edit.
// - HabitosListas: lists and grids (typed letters, open cell editors, Tab,
//   page controls, memos).
// - HabitosTeclas: keys and presses (Enter on a button, a key held down or
//   typed during a wait, Esc).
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
