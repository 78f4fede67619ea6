/*
 * Sets up the entry form over QZVQX_LDORISCO by filling a DescricaoEntrada and handing it to
 * Configura in the base class, which runs the form from it. The liability type combo gets its
 * items later, in AoMostrar, because they come from a table in the folder LePastaZelbo has to find
 * first.
 */
#include "entry/ui/ULDORisco.h"

#include "entry/ui/ui_ULDORisco.h"

TFrmLdoRisco::TFrmLdoRisco(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmLdoRisco>())
{
    setObjectName(QStringLiteral("FrmLdoRisco"));
    Ui::FrmLdoRisco &c = *m_campos;
    // The generated controls are created here, inside PainelEdicao, so this has to come before the
    // description stores pointers to them.
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("LDO Passivo/Riscos");
    d.tabela = {QStringLiteral("CdsRisco"), QStringLiteral("SELECT * FROM QZVQX_LDORISCO ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("LEI")},
                {c.DBLookupComboBox1, QStringLiteral("TIPO")},
                {c.DBEdit1, QStringLiteral("VALOR")},
                {c.DBEdit2, QStringLiteral("PASSIVO")},
                {c.DBEdit3, QStringLiteral("PROVIDENCIA")}};
    d.grade = {{QStringLiteral("LEI"), QStringLiteral("Lei"), 70},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50},
               {QStringLiteral("PASSIVO"), QStringLiteral("Descrição Passivo"), 260},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 110},
               {QStringLiteral("PROVIDENCIA"), QStringLiteral("Descrição Providência"), 260}};
    // Index 3 is the VALOR column, counting from 0 in the list above; reordering the columns means
    // changing this index too.
    d.grade[3].decimals = 2;
    d.primeiroFoco = c.DBEdit4;
    d.releAposGravar = true;
    d.navegacao = false; // this form moves with Tab only
    Configura(d);
}

TFrmLdoRisco::~TFrmLdoRisco() = default;

bool TFrmLdoRisco::AoMostrar()
{
    // PathZelbo is used just below, so without the folder the method returns false and leaves the
    // combo as it was.
    if (!LePastaZelbo())
        return false;
    PreencheCombo(m_campos->DBLookupComboBox1,
                  ItensTabelaZelbo(PathZelbo, QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML"),
                                   QStringLiteral("TPC_CODIGO"), QStringLiteral("TPC_DESCRICAO")));
    return true;
}
