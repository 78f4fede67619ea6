#pragma once
// Windows that fit the screen they are shown on, frame and title bar
// included. A dialog whose content needs more room than the screen's work
// area leaves inside the window manager's frame shows that content in a
// scroll area, its row of buttons below it in sight, instead of being cut
// off, and stays inside the work area. That scroll area takes no focus of
// its own (Tab goes from the row of buttons straight to the first control)
// and scrolls to the control that takes the focus.
//
// The window manager frames a window only once it is mapped, after the
// program has sized and placed it; until then the frame it will get is taken
// to be as large as those it gave the program's other windows, and the
// window is fitted again to the frame it gets, once.
#include <QMargins>

#include <functional>

class QMdiSubWindow;
class QWidget;

// Makes the top-level window `janela` fit the work area of its screen with
// its frame. A maximised one, not yet on the screen, takes the whole work
// area inside the frame it will get: what it covers where no window manager
// maximises it, and the size a window manager gives it back when the clerk
// restores it; once on the screen it is the window manager's to fit, as a
// full-screen or minimised one is.
void CabeNaTela(QWidget *janela);

// From now on every dialog of the application (message boxes aside, which
// size themselves) fits its screen when the program shows it, and again when
// the window manager has framed it; one restored from minimised, moved or
// resized by the clerk stays as he left it. Every window the program shows
// maximised, the main window included, covers its screen's work area, with a
// window manager or without one. Calling it again does nothing more.
void DialogosCabemNaTela();

// The frame the window manager has put around the top-level window `janela`
// (title bar and borders); none before it has framed the window.
QMargins MolduraDe(const QWidget *janela);

// From now on the frames of the windows are read through `leitura` instead
// of the window system (a test stands for a window manager so); an empty
// function goes back to the window system.
void LeMolduras(std::function<QMargins(const QWidget *)> leitura);

// The child window `sub`, maximised in its MDI area, is never made smaller
// than its content needs: when the content grows past the area (a choice
// that shows more controls, a word-wrapped text taller on a narrow area),
// the window grows with it and the area scrolls to the rest, instead of
// squeezing the controls; when it shrinks, the window fills the area again.
// The area scrolls to the control of the window that takes the focus, by
// the keyboard or by the program, to bring it whole into sight.
void FilhoNaoEncolhe(QMdiSubWindow *sub);
