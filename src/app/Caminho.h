#pragma once
// The suite's settings file "ZUNT.INI" and the folder codes of the suite's
// tree. Paths are returned as the suite writes them (the separators of the
// settings, "\" where the rules add one); NativePath turns one into a path
// that can be opened here.
#include <QString>

// Folder holding `name` (always "ZUNT.INI"): the program's folder or, on a
// terminal server, the per-user copy. Ends with a separator.
QString camIniUsuario(const QString &name, bool replace);

// Full path of the settings file in use.
QString ArquivoIniZunt();

// Value of an environment variable, "" when unset.
QString GetEnvVarValue(const QString &name);

// Path of a folder code ("D", "B", "TD", "TB", "RTM", "DA2", ...).
QString CaminhoDB(const QString &code);

// True when a connection to `file` in the folder of `code` opens.
bool StatusConexao(const QString &file, const QString &code);

// A path as the suite writes it, made usable on this machine: "\" becomes
// "/", and each component is matched ignoring case when the exact one is
// missing.
QString NativePath(const QString &suitePath);

// A path as the suite writes it, the way the user is shown it: the path
// NativePath opens, in this machine's separators.
QString CaminhoExibido(const QString &suitePath);
