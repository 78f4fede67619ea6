#pragma once
// Windows that fit the screen they are shown on. A dialog whose content needs
// more room than the screen's work area shows that content in a scroll area
// instead of being cut off, and stays inside the work area.
class QWidget;

// Makes the top-level window `janela` fit the work area of its screen.
void CabeNaTela(QWidget *janela);

// From now on every dialog of the application (message boxes aside, which
// size themselves) fits its screen when it is shown. Calling it again does
// nothing more.
void DialogosCabemNaTela();
