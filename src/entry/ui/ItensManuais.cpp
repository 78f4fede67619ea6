/*
 * Maps the menu codes of the manual-entry tree to what each item does: open a form or show a
 * notice. The entries hold functions that create the forms, not the forms themselves, so looking a
 * code up opens no window. ItemDoCatalogo is the one way in; it reads a table built on first use
 * and unchanged afterwards.
 */
#include "entry/ui/ItensManuais.h"

#include "entry/ui/UBcoNOficial.h"
#include "entry/ui/UConselho.h"
#include "entry/ui/UControleInterno.h"
#include "entry/ui/UDecretoLegislativo.h"
#include "entry/ui/UDividaPublica.h"
#include "entry/ui/UDocumentosDiversos.h"
#include "entry/ui/UEstimativa.h"
#include "entry/ui/UInscDivida.h"
#include "entry/ui/ULDORisco.h"
#include "entry/ui/ULeiManual.h"
#include "entry/ui/UPPAExecucao.h"
#include "entry/ui/UParamDocumento.h"
#include "entry/ui/UPrevidencia.h"
#include "entry/ui/URPPSInvest.h"
#include "entry/ui/URPPSTitulo.h"
#include "entry/ui/URelacionarBaixa.h"
#include "entry/ui/UResponsaveis.h"
#include "entry/ui/UUnidOrc.h"
#include "entry/ui/UValidaChaveNFe.h"

#include <QMap>

namespace {

// Makes the entry of a code that opens a window. The form is constructed each time the stored
// function is called, with `dono` as the constructor's argument, so two calls give two separate
// dialogs. A type used here needs a constructor taking a QWidget pointer and must derive from
// QDialog, or its table line does not compile.
template <typename Form> ItemManual form()
{
    return {[](QWidget *dono) -> QDialog * { return new Form(dono); }, {}, false};
}

// Makes the entry of a code that only shows a text: the function is left empty, so it must be
// tested before it is called. The text is read as UTF-8 because the notices carry accented
// letters.
ItemManual aviso(const char *texto) { return {{}, QString::fromUtf8(texto), false}; }

const char *const kVetado = "Item de Menu foi Vetado.";

// Every code of the tree. The forms of the codes without one here are added
// as they are written; until then their items answer that they were not
// found.
const QMap<QString, ItemManual> &itens()
{
    // Built once, on the first call, and shared by later ones. Keys are compared as plain text in
    // the form "NN.NN", with "00" after the point where a group has a single item, as in "01.00".
    // Code 11.06 is written out in full because it alone sets the last member to true, which
    // neither helper does.
    static const QMap<QString, ItemManual> tabela = {
        {QStringLiteral("01.00"), form<TFrmLeiManual>()},
        {QStringLiteral("02.01"), aviso(kVetado)},
        {QStringLiteral("02.02"), aviso(kVetado)},
        {QStringLiteral("02.03"), form<TFrmEstimativa>()},
        {QStringLiteral("03.00"), form<TFrmBcoNOficial>()},
        {QStringLiteral("04.00"), form<TFrmConsorcio>()},
        {QStringLiteral("05.01"), form<TFrmConselho>()},
        {QStringLiteral("05.02"), form<TFrmConselhomembro>()},
        {QStringLiteral("05.03"), form<TFrmConselhoReuniao>()},
        {QStringLiteral("06.01"), form<TFrmPrevBeneficio>()},
        {QStringLiteral("06.02"), form<TFrmPrevContribuicao>()},
        {QStringLiteral("06.03"), form<TFrmPrevDespesa>()},
        {QStringLiteral("06.04"), form<TFrmPrevFolha>()},
        {QStringLiteral("06.05"), form<TFrmPrevRecurso>()},
        {QStringLiteral("07.00"), form<TFrmUnidOrc>()},
        {QStringLiteral("08.00"), aviso("Este Item foi Transferido para o Sistema Contas > Liquidação.")},
        {QStringLiteral("09.01"), form<TFrmInscDivTrib>()},
        {QStringLiteral("09.02"), form<TFrmInscDivNTrib>()},
        {QStringLiteral("10.01"), form<TFrmSci>()},
        {QStringLiteral("10.02"), form<TFrmCiNormas>()},
        {QStringLiteral("10.03"), form<TFrmCiPlano>()},
        {QStringLiteral("11.01"), form<TFrmCadResp>()},
        {QStringLiteral("11.02"), form<TFrmRemResp>()},
        {QStringLiteral("11.03"), form<TFrmRespAtiv>()},
        {QStringLiteral("11.04"), aviso(kVetado)},
        {QStringLiteral("11.05"), form<TFrmRespDiv>()},
        {QStringLiteral("11.06"), {{}, QStringLiteral("Informações adaptadas diretamente do Cadastro de Contrato!"), true}},
        {QStringLiteral("12.01"), form<TFrmDividaPublica>()},
        {QStringLiteral("12.02"), form<TFrmDividaSaldo>()},
        {QStringLiteral("13.00"), form<TFrmLdoRisco>()},
        {QStringLiteral("14.01"), aviso("Item de Menu foi Desativado.")},
        {QStringLiteral("15.01"), form<TFrmParamDocumento>()},
        {QStringLiteral("15.02"), form<TFrmParamDocumentoContrato>()},
        {QStringLiteral("15.03"), form<TFrmDocumentosDiversos>()},
        {QStringLiteral("16.00"), aviso("Item de Menu foi Desativado por não ser mais obrigatório a utilização.")},
        {QStringLiteral("17.01"), form<TFrmPPAExecucao>()},
        {QStringLiteral("18.01"), form<TFrmRPPSInvest>()},
        {QStringLiteral("18.02"), form<TFrmRPPSInvestDoc>()},
        {QStringLiteral("18.03"), form<TFrmRPPSInvestMov>()},
        {QStringLiteral("18.04"), form<TFrmRPPSPol>()},
        {QStringLiteral("18.05"), form<TFrmRPPSAval>()},
        {QStringLiteral("18.06"), form<TFrmRPPSResp>()},
        {QStringLiteral("18.07"), form<TFrmRPPSReserva>()},
        {QStringLiteral("19.01"), form<TFrmRPPSTitulo>()},
        {QStringLiteral("19.02"), form<TFrmRPPSTitulo_Custodiante>()},
        {QStringLiteral("19.03"), form<TFrmRPPSTitulo_Doc>()},
        {QStringLiteral("19.04"), form<TFrmRPPSTitulo_Mov>()},
        {QStringLiteral("20.00"), form<TFrmRelacionarBaixa>()},
        {QStringLiteral("21.00"), form<TFrmValidaChaveNFe>()},
        {QStringLiteral("22.00"), form<TFrmDecretoLegislativo>()},
    };
    return tabela;
}

} // namespace

// A code not in the table gives a default-built entry, with neither a function nor a text, instead
// of an error, and that is how a caller recognises it. The match is exact: "1.00" does not find
// "01.00". The entry is returned by value, so changing it leaves the table as it was.
ItemManual ItemDoCatalogo(const QString &codigo) { return itens().value(codigo); }
