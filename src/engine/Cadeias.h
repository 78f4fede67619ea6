#pragma once
// The nine load types and their fixed chains of generators.
//
// A load type is run by calling, in a fixed order, one generator method per
// layout file it may carry; each generator decides through CRIAR_ARQ whether
// its file is made, so the chain is the same whatever files the user chose.
// The file list offered for a load type is made of the same names (the
// layout file names without ".XML"), each optionally followed by a mark:
// " (Vetado)" and " (Folha Pagto.)" items can never be ticked, " (Novo 2015)"
// is a plain label. The chains, with the marks of their items, are data:
// layout/cadeias.tsv (TDMZelbo2016::Cadeia).
//
// A chain entry whose generator is not registered yet (Geradores.h) is left
// out of the run and of the file list; MetodosAusentes names them.
#include <QString>
#include <QStringList>

namespace Cadeias {

constexpr int QuantidadeCargas = 9;

enum Carga {
    PecasPlanejamento = 0,
    CargaInicial = 1,
    CargaMensal = 2,
    JulgamentoContas = 3,
    ContasGoverno = 4,
    EspecialPPA = 5,
    EspecialLDO = 6,
    EspecialLOA = 7,
    EnvioImediato = 8,
};

// Items of the load-type combo, in order; each is also the load type's
// folder name (the monthly one gets " (<month item>)").
const QStringList &NomesCargas();
// Items of the month combo ("01 - JANEIRO" ... "12 - DEZEMBRO").
const QStringList &ItensMeses();

// Every method of the chain of `carga`, in call order, whether registered or
// not. `receitaNova` chooses PREVISAO_RECEITA_NOVO ("Nova Receita") or
// PREVISAO_RECEITA ("Antiga Receita") where the chain has the revenue
// forecast.
QStringList MetodosCompletos(int carga, bool receitaNova = true);
// The methods of the chain that have a registered generator, in call order.
QStringList Metodos(int carga, bool receitaNova = true);

// Every item of the file list of `carga`, with its mark, sorted.
QStringList ItensCompletos(int carga);
// The items whose file has a registered generator (the list the window
// offers).
QStringList Itens(int carga, bool receitaNova = true);
// The method that makes the file of an item ("PREVISAO_RECEITA" ->
// PREVISAO_RECEITA_NOVO or PREVISAO_RECEITA, "MOVIMENTO_CONTA_CONTABIL_QZVQX"
// -> MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO); the mark is ignored.
QString MetodoDoItem(const QString &item, bool receitaNova = true);
// The marks an item may carry, without the parentheses.
const QStringList &Marcas();
// The item text without its mark.
QString NomeDoItem(const QString &item);
// True for items that can never be ticked.
bool ItemBloqueado(const QString &item);

// Methods of any chain (both revenue forecasts included) that no generator
// answers yet, sorted.
QStringList MetodosAusentes();

} // namespace Cadeias
