/*
 * Sets up one entry form over QZVQX_DECRETO_LEGISLATIVO: the constructor creates the widgets,
 * gives the two combos their codes, describes table, bindings, grid and required fields, and
 * passes that to Configura. All later behaviour comes from the base form, as nothing else is
 * overridden.
 */
#include "entry/ui/UDecretoLegislativo.h"

#include "entry/ui/ui_UDecretoLegislativo.h"

TFrmDecretoLegislativo::TFrmDecretoLegislativo(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmDecretoLegislativo>())
{
    setObjectName(QStringLiteral("FrmDecretoLegislativo"));
    Ui::FrmDecretoLegislativo &c = *m_campos;
    c.setupUi(PainelEdicao);
    // Both combos work with the codes "1" and "2", which go to COD_DECISAO and COD_JULGAMENTO;
    // they are set before Configura receives the bindings.
    ValoresDoCombo(c.ComboDec, {QStringLiteral("1"), QStringLiteral("2")});
    ValoresDoCombo(c.ComboJulg, {QStringLiteral("1"), QStringLiteral("2")});

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Decreto Legislativo");
    // The table is declared without a key, hence the empty key column. The query has no ORDER BY,
    // so the order of the rows is up to the database.
    d.tabela = {QStringLiteral("CdsDecLeg"), QStringLiteral("Select * from QZVQX_DECRETO_LEGISLATIVO"),
                ChaveEntrada::Nenhuma, {}, {}};
    d.campos = {{c.CodEnt, QStringLiteral("ENTIDADE")},
                {c.Exercicio, QStringLiteral("ANO")},
                {c.ComboDec, QStringLiteral("COD_DECISAO")},
                {c.ComboJulg, QStringLiteral("COD_JULGAMENTO")},
                {c.data, QStringLiteral("DATA")}};
    d.grade = {{QStringLiteral("ENTIDADE"), QStringLiteral("Entidade"), 70},
               {QStringLiteral("DATA"), QStringLiteral("Data Julgamento"), 110},
               {QStringLiteral("COD_DECISAO"), QStringLiteral("Dec. Camara"), 90},
               {QStringLiteral("COD_JULGAMENTO"), QStringLiteral("Julgam. Legislat."), 110},
               {QStringLiteral("ANO"), QStringLiteral("Exercicio"), 80}};
    d.entidade = c.CodEnt;
    d.localizaEntidade = c.Locempresa;
    d.verificacoes = {Obrigatorio(c.CodEnt, QStringLiteral("Entidade")),
                      Obrigatorio(c.ComboDec, QStringLiteral("Tipo de Decisão")),
                      Obrigatorio(c.ComboJulg, QStringLiteral("Julgamento")),
                      Obrigatorio(c.Exercicio, QStringLiteral("Exercicio")),
                      Obrigatorio(c.data, QStringLiteral("Data"))};
    d.primeiroFoco = c.CodEnt;
    Configura(d);
}

TFrmDecretoLegislativo::~TFrmDecretoLegislativo() = default;
