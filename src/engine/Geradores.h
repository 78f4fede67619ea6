#pragma once
// Generators by method name. Each layout file has one generator, a function
// that takes the run's engine and follows its protocol (Geracao.h); the
// load-type chains are lists of these names.
//
// A unit of generators registers them once at start:
//
//     void RegistraGeradoresContas()
//     {
//         RegistraGerador(QStringLiteral("AGENCIA"), &AGENCIA);
//         ...
//     }
//
// (the program is linked from a static library, so registration is an
// explicit call, not a side effect of a global object).
#include <QString>
#include <QStringList>

#include <functional>

class TGeracao;

using Gerador = std::function<void(TGeracao &)>;

// Registers (or replaces) the generator of a method name; names ignore case.
void RegistraGerador(const QString &metodo, Gerador gerador);
void RemoveGerador(const QString &metodo);
bool ExisteGerador(const QString &metodo);
// Every registered name, upper-case, sorted.
QStringList GeradoresRegistrados();

// Runs the generator of `metodo`. An exception of the generator reaches the
// caller; so does a name nobody registered ("Gerador não registrado: X"), so
// a file is never left out without a trace.
void ExecutaGerador(const QString &metodo, TGeracao &g);

// Runs a chain of method names in order; a cancelled run still calls every
// one of them (each then declines its file at once).
void ExecutaCadeia(const QStringList &metodos, TGeracao &g);

// The generator of a file this system does not produce: sets ArqXML to the
// name + ".XML" and accounts for the file as skipped.
void GeradorSemArquivo(const QString &metodo, TGeracao &g);
void RegistraGeradorSemArquivo(const QString &metodo);
// Registers that generator for every method the layout registry marks as
// writing no file.
void RegistraGeradoresSemArquivo();
