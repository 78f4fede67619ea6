#pragma once
// The 31 items of the annex hub, in the order of its list: the caption the
// hub shows, the annex's number, the names of its print form, report and
// entry form (the stored-layout manager knows the reports by form and report
// name), the title its report prints, the text placed before the entity code
// in its queries, and the hub's option controls the item shows.
#include <QString>

#include <vector>

struct ItemAnexo {
    int item = -1;
    QString legenda;        // caption in the hub's list (as the court's users know it)
    QString numero;         // "II"; empty for the balance verification statement
    QString formulario;     // "TFrmAnexoII"
    QString relatorio;      // "RelAnexoII"
    QString titulo;         // title printed in the report's header
    QString prefixoEntidade; // condition before the entity code; empty: the annex has none
    QString sufixoEntidade; // after the code
    bool codigoComBranco = false; // the code is compared with a blank after it
    QString digitacao;      // entry form ("TFrmDigVII"); empty: none
    // Option controls of the hub shown while the item is chosen.
    bool entidade = true;   // entity group
    bool subTotal = false;  // "Imprimir SubTotais nas Páginas."
    bool analitica = false; // "Imprimir Somente Contas Analiticas"
    bool botaoDigita = false; // "Digitação"
    bool notaIX = false;    // the advances note of annex IX
};

// Index 0 to 30, in the hub's order.
const std::vector<ItemAnexo> &CatalogoAnexos();
// The item, or nullptr outside 0..30.
const ItemAnexo *ItemDoCatalogo(int item);

// Items of the catalogue named here.
namespace ItensAnexo {
enum : int {
    I = 0, II = 1, III = 2, IV = 3, V = 4, VI = 5, VII = 6, VIII = 7, IX = 8, X = 9, XVI = 10, XVII = 11,
    XVIII = 12, XIX = 13, XX = 14, XXI = 15, XXII = 16, XXIII = 17, XXIV = 18, XXV = 19, XXVI = 20,
    XXVII = 21, XXVIII = 22, XXIX = 23, XXX = 24, XXXII = 25, XXXIII = 26, XXXIV = 27, XLI = 28, XLII = 29,
    Termo = 30
};
}
