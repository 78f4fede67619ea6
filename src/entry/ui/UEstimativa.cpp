/*
 * Describes the impact-estimate form as data: the constructor fills one description with the
 * query, bindings, grid columns and checks and passes it to the base form, and AoMostrar later
 * loads the impact types into the combo.
 */
#include "entry/ui/UEstimativa.h"

#include "entry/ui/ui_UEstimativa.h"

TFrmEstimativa::TFrmEstimativa(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmEstimativa>())
{
    setObjectName(QStringLiteral("FrmEstimativa"));
    Ui::FrmEstimativa &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Estimativa de Impacto");
    d.tabela = {QStringLiteral("CdsEstimativa"), QStringLiteral("SELECT * FROM QZVQX_LRF_ESTIMATIVA ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("ENTIDADE")},
                {c.data, QStringLiteral("DATA")},
                {c.DBLookupComboBox1, QStringLiteral("TIPO")},
                {c.DBCheckBox1, QStringLiteral("DECLARACAO")},
                {c.DBEdit1, QStringLiteral("ATO")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("ENTIDADE"), QStringLiteral("Entidade"), 70},
               {QStringLiteral("DATA"), QStringLiteral("Data"), 90},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50},
               {QStringLiteral("ATO"), QStringLiteral("Ato"), 400}};
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.data, QStringLiteral("Data")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Ato Administrativo"))};
    // Gives DECLARACAO an explicit "N", so the field has a value even if the user leaves the check
    // box alone.
    d.padroes = [](ClientDataSet &ds) { ds.FieldByName(QStringLiteral("DECLARACAO")).SetAsString(QStringLiteral("N")); };
    d.primeiroFoco = c.DBEdit4;
    d.releAposGravar = true;
    // Comes last because the description must be complete, with the controls already created by
    // setupUi.
    Configura(d);
}

// Defaulted here, where the Ui class is complete, because the unique_ptr has to delete it.
TFrmEstimativa::~TFrmEstimativa() = default;

bool TFrmEstimativa::AoMostrar()
{
    // The combo is read from PathZelbo, so a failed folder lookup returns before it is touched.
    if (!LePastaZelbo())
        return false;
    PreencheCombo(m_campos->DBLookupComboBox1,
                  ItensTabelaZelbo(PathZelbo, QStringLiteral("TIPO_IMPACTO_LRF.XML"), QStringLiteral("TIMPLRF_CODIGO"),
                                   QStringLiteral("TIMPLRF_DESCRICAO")));
    return true;
}
