/*
 * Describes a filterable grid purely as data and passes it to TFrmGradeFiltrada, which does the
 * work.
 */
#include "entry/ui/UCadastroGeral.h"

#include "app/ui/FuncoesForm.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

DescricaoGradeFiltrada descricao()
{
    const QColor info = QGuiApplication::palette().color(QPalette::ToolTipBase);
    // The filter captions and the conditions are parallel lists: the third caption, Identificacao,
    // goes with INSMF LIKE :TEXTO, so both change together and in the same order. The query has no
    // condition of its own, hence the " WHERE " joiner.
    return {"FrmCadastroGeral",
            "Cadastro Geral",
            nullptr,
            "CdsFor",
            "DESFOR",
            "CODIF",
            "Filtro",
            nullptr,
            {QStringLiteral("Nome"), QStringLiteral("Codigo"), QStringLiteral("Identificacao"), QStringLiteral("Situacao")},
            {QStringLiteral("NOME LIKE :TEXTO"), QStringLiteral("CAST(CODIF AS VARCHAR(20)) LIKE :TEXTO"),
             QStringLiteral("INSMF LIKE :TEXTO"), QStringLiteral("ENVIADO_QZV LIKE :TEXTO")},
            "SELECT NOME, CODIF, INSMF, ENVIADO_QZV FROM DESFOR",
            " WHERE ",
            " ORDER BY 1",
            {{"NOME", "Nome", 380, info},
             {"CODIF", "Código", 70, info},
             {"INSMF", "Identificação", 150, info},
             {"ENVIADO_QZV", "Já Enviado", 80, CorVerdeDinheiro, {QStringLiteral("S"), QStringLiteral("N")}}}};
}

} // namespace

TFrmCadastroGeral::TFrmCadastroGeral(QWidget *parent) : TFrmGradeFiltrada(descricao(), parent) {}
