#pragma once
// The message boxes of the program on the screen: MessageService's requests
// shown as modal boxes over the active window. Installed once when the
// program's application object is made.
void InstalaCaixasDeMensagem();
