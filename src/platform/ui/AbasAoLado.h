#pragma once
// The tabs of a page control in a column at its left, each title written
// across on one line as on tabs on top, whole and left-aligned: for a page
// control whose titles together are wider than the window has room for,
// where tabs on top would have to shorten them past telling apart, or hide
// some behind scroll arrows. Every tab stays in sight (no scroll arrows).
// The arrows on the tabs, Up and Down as Left and Right, turn its pages as
// the clerks' habits turn those of every page control (HabitosListas).
#include <QTabBar>

class QTabWidget;

void AbasAoLado(QTabWidget *paginas);

// Tabs of that shape lie in a column at a side of their pages.
bool AbasDeLado(QTabBar::Shape forma);
