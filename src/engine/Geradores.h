#pragma once
// Generators by method name. Each layout file has one generator, a function
// that takes the run's engine and writes the file; the load-type chains
// (Cadeias.h) are lists of these names.
//
// Almost every generator is a TArquivoLayout (Arquivo.h) that RegistraArquivo
// registers here under its method name. Each family of src/generators
// registers its files in one function, which RegistraTodosGeradores
// (generators/RegistroGeradores.h) calls at start:
//
//     void RegistraEmpenhos()   // generators/despesa/Empenho.cpp, called by RegistraGeradoresDespesa
//     {
//         RegistraArquivo<TEmpenho>(QStringLiteral("EMPENHO"), QStringLiteral("Empenho"));
//         RegistraArquivo<TEmpenhoSubfuncao>(QStringLiteral("EMPENHO_SUBFUNCAO"), QStringLiteral("Empenho_SubFuncao"));
//         RegistraArquivo<TAnulacaoEmpenho>(QStringLiteral("ANULACAO_EMPENHO"), QStringLiteral("Anulacao_Empenho"));
//     }
//
// RegistraGerador itself takes the few generators that are no plain
// TArquivoLayout:
//   - GeraArquivo under a condition: a file made in some months only
//     (PROCESSO_LICITATORIO_LIMITES; PREVIDENCIA_BENEFICIO and
//     PREVIDENCIA_CONTRIBUICAO have rows in January only) or followed by its
//     companion (RESPONSAVEL_PERIODO_ATIVIDADE, with GeraArquivoVinculado);
//   - AbreArquivo and FechaArquivo around a walk of their own, for a file
//     that is no row-per-row copy of one query (ALMOXARIFADO, LDO, the
//     LDO_AMF_ annexes, PPA_EXECUCAO), or with nothing between them (the
//     vetoed RESPONSAVEL_DECLARACAO_BEM and DECLARACAO_BENS);
//   - CRIAR_ARQ and Fecha_arq by hand for the file the user writes
//     (JUSTIFICATIVA_NAO_ENVIO_DOC);
//   - the files this system only accounts for (GeradorSemArquivo below;
//     for CONTRATO_PESSOAL_TEMPORARIO and CARGO_FUNCAO_PESSOAL_DIARIA the
//     document names of a payroll file already in the folder are first
//     brought to the current year).
//
// (The program is linked from static libraries, so registration is an
// explicit call, not a side effect of a global object.)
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
