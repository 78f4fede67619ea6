#pragma once
// SIGTERM, SIGINT and SIGHUP (the terminal that started the program closed,
// the session ended) end the program cleanly at any moment: a generation run
// going on is stopped as "Cancelar" stops it (the file being written
// finishes, every later file is skipped, the digest list and the log are
// written for what was written), no message box is shown any more, every
// event loop ends (an open modal window or message box with it) and the
// program goes down as when the user leaves it, closing its connection on
// the way. It ends with 128 + the signal's number (StatusDoSinal()). A
// program started ignoring hangups (nohup) goes on ignoring them. SIGQUIT
// keeps its default action (a core to debug with).
//
// Installed right after the application object is made. The database client
// takes SIGINT and SIGTERM for itself when it first attaches to a database;
// the program takes them back after every connect attempt, and holds all of
// its signals in the client's threads.
void InstalaTratamentoDeSinais();

// From here on a signal ends the program within 1.5 s even when its main
// thread is kept by a call it cannot leave (a heavy query, the database
// client's first attach, a loaded machine): it then ends as a killed process
// does, the system releasing the database and its lock files, after leaving
// the output of a run going on as "Cancelar" leaves it (the digest list of
// the files written and the log of their rows, nothing half-written). The
// program's main asks for it once the signals are taken.
void ImpoePrazoDeSaida();

// Holds (or releases) the signals above in the calling thread. The
// program's main holds them before the application object starts threads of
// its own, so that only the main thread and the one that keeps the time to
// end ever take them, and releases them once they are taken.
void RetemSinais(bool reter);

// The exit status asked by the last signal (0 when none came yet); it wins
// over any other the program asks for while ending.
int StatusDoSinal();
