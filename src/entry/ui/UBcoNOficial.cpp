/*
 * Sets up one manual-entry form by filling a DescricaoEntrada with its table, the column behind
 * each widget, the entity and law pickers, the checks and the result texts, then handing it to
 * Configura of the base form. The widgets must exist before the description is filled, because it
 * stores pointers to them, so setupUi runs first and Configura last.
 */
#include "entry/ui/UBcoNOficial.h"

#include "entry/ui/ui_UBcoNOficial.h"

#include <QPushButton>

TFrmBcoNOficial::TFrmBcoNOficial(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmBcoNOficial>())
{
    setObjectName(QStringLiteral("FrmBcoNOficial"));
    Ui::FrmBcoNOficial &c = *m_campos;
    c.setupUi(PainelEdicao);
    BtnAlterar->hide();

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento Manual de Banco não Oficial");
    d.tabela = {QStringLiteral("CdsBco"), QStringLiteral("SELECT * FROM QZVQX_BCONOF"), ChaveEntrada::Nenhuma, {}, {}};
    d.campos = {{c.DBEdit1, QStringLiteral("MESANO")},
                {c.DBEdit2, QStringLiteral("CODIGO_BANCO")},
                {c.DBEdit3, QStringLiteral("LEI_NUMERO")},
                {c.DBEdit5, QStringLiteral("ANOLEI")},
                {c.DBEdit4, QStringLiteral("EMPRESA")}};
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.locempresa;
    d.leiNumero = c.DBEdit3;
    d.leiAno = c.DBEdit5;
    d.localizaLei = c.LocLEI;
    // Returns a check that holds the widget pointer by value: it outlives this constructor and
    // reads the field when it is run, not when it is built.
    auto vazio = [](QWidget *w) { return [w] { return CampoVazio(w); }; };
    d.verificacoes = {Regra(c.DBEdit1, QStringLiteral("Informe o Mês e o Ano de Refêrencia!!!"), vazio(c.DBEdit1)),
                      Regra(c.DBEdit2, QStringLiteral("Informe o número do Banco!!!"), vazio(c.DBEdit2)),
                      Regra(c.DBEdit3, QStringLiteral("Informe o número da Lei!!!"), vazio(c.DBEdit3)),
                      Regra(c.DBEdit5, QStringLiteral("Informe o Ano da Lei!!!"), vazio(c.DBEdit5)),
                      LeiCadastrada(c.DBEdit3, c.DBEdit5),
                      Regra(c.DBEdit4, QStringLiteral("Informe a Entidade!!!"), vazio(c.DBEdit4))};
    d.textos = TextosResultado{QStringLiteral("Registro Gravado com Sucesso!!!"),
                               QStringLiteral("Erro ao Gravar o Registro!!!"),
                               QStringLiteral("Registro Excluido com Sucesso!!!"),
                               QStringLiteral("Erro ao Excluir o Registro!!!"), true};
    d.primeiroFoco = c.DBEdit1;
    Configura(d);
}

// Defaulted here, where Ui::FrmBcoNOficial is complete; the unique_ptr could not delete the type
// the header only declares.
TFrmBcoNOficial::~TFrmBcoNOficial() = default;
