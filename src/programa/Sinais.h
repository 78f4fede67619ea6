#pragma once
// SIGTERM and SIGINT end the program cleanly: a generation run going on is
// stopped as "Cancelar" stops it (the file being written finishes, every
// later file is skipped, the digest list and the log are written for what
// was written), no message box is shown any more, the connection is closed
// and the program ends with 128 + the signal's number.
//
// The database client takes these signals for itself when it first attaches
// to a database; the program takes them back after every connect.
void InstalaTratamentoDeSinais();

// The exit status asked by the last signal (0 when none came yet).
int StatusDoSinal();
