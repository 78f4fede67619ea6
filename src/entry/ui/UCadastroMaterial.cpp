/*
 * Describes the materials grid as data, a fixed query with its filters and columns, for
 * TFrmGradeFiltrada to run.
 */
#include "entry/ui/UCadastroMaterial.h"

namespace {

DescricaoGradeFiltrada descricao()
{
    // EXISTS, unlike a join, gives one row per material however many tenders use it. The query
    // already has a WHERE, so a filter is joined with " AND "; the brackets around the two LIKEs
    // make P.DISC1 LIKE :TEXTO narrow both account prefixes, not just the second.
    return {"FrmCadastroMaterial",
            "Cadastro de Materiais",
            "Cadastro de Materiais",
            "CdsMat",
            "CADEST",
            "CADPRO",
            "Filtrar por: ",
            "Filtro: ",
            {QStringLiteral("Cód.Material"), QStringLiteral("Descrição"), QStringLiteral("UN"),
             QStringLiteral("Cód.Tribunal")},
            {QStringLiteral("P.CADPRO LIKE :TEXTO"), QStringLiteral("P.DISC1 LIKE :TEXTO"),
             QStringLiteral("P.UNID1 LIKE :TEXTO"), QStringLiteral("P.CADPROQZV LIKE :TEXTO")},
            "SELECT P.CADPRO, P.DISC1, P.UNID1, P.CADPROQZV FROM CADEST P"
            " WHERE EXISTS (SELECT FIRST 1 L.CADPRO FROM CADPROLIC L WHERE L.CADPRO = P.CADPRO)"
            " AND ((P.BALCO_QZV_SAIDA LIKE '3311108%') OR (P.BALCO_QZV_SAIDA LIKE '3311101%'))",
            " AND ",
            " ORDER BY P.DISC1",
            {{"CADPRO", "Cód.Material", 100, {}},
             {"DISC1", "Descrição", 420, {}},
             // The unit column offers "S" and "N" but keeps any unit typed.
             {"UNID1", "UN", 50, {}, {QStringLiteral("S"), QStringLiteral("N")}, true},
             {"CADPROQZV", "Cód.Tribunal", 120, {}}}};
}

} // namespace

TFrmCadastroMaterial::TFrmCadastroMaterial(QWidget *parent) : TFrmGradeFiltrada(descricao(), parent) {}
