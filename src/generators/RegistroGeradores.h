#pragma once
// Registers the generator of every layout file this program makes, family by
// family, and the generators of the files it only accounts for. The program
// calls it once at start (RegistraGeradoresDoPrograma); tests call it
// themselves.
//
// A family is a folder of src/generators, built as a target of its own, with
// one entry point RegistraGeradores<Family>() (in Geradores<Family>.h; the
// payroll family's is in pessoal/SemArquivo.h), named in the list of
// RegistroGeradores.cpp and in the family column of
// engine/layout/arquivos.tsv. The entry point calls the registration
// functions of the family's source files (RegistraGeradoresDespesa calls
// RegistraEmpenhos, RegistraLiquidacoes, ...), which register their
// generators with RegistraArquivo. The pattern of a generator is taught in
// engine/Arquivo.h, with EMPENHO_SUBFUNCAO (despesa/Empenho.cpp) as the
// example; a new file of a family needs its rows in the layout registry
// (engine/layout: its line in arquivos.tsv, its fields in campos.tsv, its
// method in the chain of each load type that offers it in cadeias.tsv), its
// TArquivoLayout and its RegistraArquivo line.
#include <QStringList>

void RegistraTodosGeradores();

// The families of generators of this build (folders of src/generators),
// as the layout registry names them.
QStringList FamiliasDoPrograma();
