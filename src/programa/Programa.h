#pragma once
// What the program puts together at start: every family of generators, and
// the windows of the generation engine and of the later subsystems behind
// the main window's buttons.
class TFrmPrincipalQX8;

// Registers every generator (once per process).
void RegistraGeradoresDoPrograma();
// Registers the windows the main window's buttons open.
void RegistraJanelasDoPrograma(TFrmPrincipalQX8 &principal);
