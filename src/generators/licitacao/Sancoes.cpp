// The sanctions applied to suppliers in the month (FORNECEDOR_SANCAO, of
// the monthly load): the blocks of the supplier register whose penalty has
// a court sanction type 01 to 08, told in the run of the suite client's
// entity.
#include "generators/licitacao/GeradoresLicitacao.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/ClientDataSet.h"

// Builds the month's supplier sanction records, from the database query to the finished fields.
// The query picks the blocks that start in the month and carry a penalty code from '01' to '08',
// and Linha turns each row into a record. Linha looks the type up in DMZelbo2016->CdsVer, the
// dataset Prepara passes to ArqZelbo for TIPO_SANCAO, so the lookup relies on Prepara having run
// first. The PDF name and the masked identification pass through g, where the later steps of the
// same row read them again.
static TConsulta ConsultaFORNECEDOR_SANCAO(const TGeracao &g)
{
    // The inner joins drop a block that has no supplier or no penalty row. TDD_CODIGO follows the
    // origin: '1' or '2' gives '42', '3' gives '43', and any other or null origin gives an empty
    // text.
    const QString sql = QStringLiteral(R"(
SELECT (SELECT FIRST 1 K.EMPRESA FROM CADCLI K) AS EMPRESA,
       DFB.CODIGO AS SANC_NUMERO,
       PEN.CODIGOQZV AS TSANC_CODIGO,
       DEF.INSMF AS CG_IDENTIFICACAO,
       DFB.ORIGEM_SANCAO AS SANC_ORIGEM,
       DFB.NUM_SANCAO,
       DFB.ANO_SANCAO,
       DFB.TIP_SANCAO,
       DFB.DATA_BLOQ AS SANC_DATAINICIO,
       EXTRACT(YEAR FROM DFB.DATA_BLOQ) AS ANO_INICIO,
       DFB.DATA_BLOQ_FIM AS SANC_DATAFIM,
       CASE WHEN DFB.ORIGEM_SANCAO IN ('1', '2') THEN '42'
            WHEN DFB.ORIGEM_SANCAO = '3' THEN '43'
            ELSE '' END AS TDD_CODIGO
  FROM DESFOR_BLOQUEIOHIS DFB
 INNER JOIN DESFOR DEF ON DEF.CODIF = DFB.CODIF
 INNER JOIN CADPENALIDADE PEN ON PEN.CODIGO = DFB.CODPENALIDADE
 WHERE )") + Layout::FiltroMes(QStringLiteral("DFB.DATA_BLOQ")) +
                        QStringLiteral(R"(
   AND PEN.CODIGOQZV BETWEEN '01' AND '08'
 ORDER BY DFB.DATA_BLOQ, DFB.CODIGO)");
    return {sql,
            {{QStringLiteral("INICIO"), Layout::InicioMes(g)}, {QStringLiteral("FIM"), Layout::FimMes(g)}}};
}

namespace {

class TFornecedorSancao : public TArquivoLayout {
    void Prepara(TGeracao &g) override { g.ArqZelbo(QStringLiteral("TIPO_SANCAO"), DMZelbo2016->CdsVer); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaFORNECEDOR_SANCAO(g); }
    void Linha(TRegistro &r) override;
};

void TFornecedorSancao::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString tipo = r("TSANC_CODIGO");
    const QString cg = r("CG_IDENTIFICACAO");
    // The code is text in the row but an integer in the lookup, so '03' is searched as 3.
    if (Empty(tipo))
        r.Erro(QStringLiteral("Codigo do Tipo de Sanção não pode ser vazio"),
               QStringLiteral("Módulo Contas > Cadastro Auxiliares > Fornecedores (Fornecedor: ") + cg +
                   QLatin1Char(')'));
    else if (!DMZelbo2016->CdsVer.Locate(QStringLiteral("TPEN_CODIGO"), tipo.trimmed().toInt()))
        r.Erro(QStringLiteral("Codigo do Tipo de Sanção não encontrado nas Tabela de Bancos do Zelbo - Fornecedor:") + cg,
               QStringLiteral("Módulo Contas > Cadastro Auxiliares > Fornecedores"));

    const QString numeroSancao = r("NUM_SANCAO");
    // The name is kept in g because the folder check, the warning and SANC_NomeArqPDF must all use
    // the same text.
    g.VarArqPDF = QStringLiteral("SANC_") + g.Ano() + g.Mes() + QLatin1Char('_') + StrZero(5, numeroSancao) +
                  QStringLiteral(".PDF");
    // A missing PDF gives only a warning; the record still goes out with the expected name.
    if (!g.ExisteNaPasta(g.VarArqPDF))
        r.Advertencia(QStringLiteral("Indicativo: Crie ou altere Arquivo ") + g.VarArqPDF +
                          QStringLiteral(" confome solicitado pelo Zelbo"),
                      QStringLiteral("Contrato n.º ") + numeroSancao);

    g.VarCPFCNPJ = MascaraCnpjCpfCei(cg);
    r.Define("CG_Identificacao", g.VarCPFCNPJ);
    // With no identification there is no key to look for, so the check is skipped and the field
    // stays empty.
    if (!g.VarCPFCNPJ.isEmpty())
        g.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"), g.VarCPFCNPJ);

    // The year is that of the block's start date, not ANO_SANCAO.
    r.Define("SANC_Numero",
             StrZero(11, r("SANC_NUMERO")) + QLatin1Char('/') + QString::number(r.Valor("ANO_INICIO")));
    const QString origem = r("SANC_ORIGEM");
    const QString numero = StrZero1(numeroSancao, 11) + QLatin1Char('/') + r("ANO_SANCAO");
    // For NUM_SANCAO 15 and ANO_SANCAO 2024, origin 1 builds CONT_NumAditivo from 0 and origin 2
    // from 15, both ending in /2024.
    if (origem == QLatin1String("1") || origem == QLatin1String("2")) {
        r.Define("CONT_Numero", numero);
        r.Define("CONT_NumAditivo",
                 origem == QLatin1String("1") ? StrZero1(QStringLiteral("0"), 11) + QLatin1Char('/') + r("ANO_SANCAO")
                                              : numero);
        r.Define("CONT_Tipo", r("TIP_SANCAO"));
    } else if (origem == QLatin1String("3")) {
        r.Define("PLIC_Numero", numero);
        r.Define("MLIC_Codigo", r("TIP_SANCAO"));
    }
    // Origins 7 and 8 get the dates but no number fields; origin 3 gets the number but no dates.
    if (origem == QLatin1String("1") || origem == QLatin1String("2") || origem == QLatin1String("7") ||
        origem == QLatin1String("8")) {
        r.Define("SANC_DataInicio", r("SANC_DATAINICIO"));
        r.Define("SANC_DataFim", r("SANC_DATAFIM"));
    }
    if (!r("TDD_CODIGO").trimmed().isEmpty())
        r.Define("TDD_Codigo", r("TDD_CODIGO"));
    r.Define("SANC_NomeArqPDF", g.VarArqPDF);
}

} // namespace

void RegistraSancoes()
{
    RegistraArquivo<TFornecedorSancao>(QStringLiteral("FORNECEDOR_SANCAO"), QStringLiteral("FORNECEDOR_SANCAO"));
}
