/*
 * Builds the five social-security entry forms by describing them: each constructor lays out its
 * generated Ui inside PainelEdicao, fills a DescricaoEntrada and hands it to Configura.
 * Previdencia supplies the part the forms have in common, and the constructor then adds the
 * bindings from controls to columns, the columns of the grid and the checks. Column names are
 * plain strings repeated in the bindings and the grid, so a renamed column has to be changed in
 * both. No code here reads or saves a row; that is left to the inherited frame, which works from
 * the description.
 */
#include "entry/ui/UPrevidencia.h"

#include "entry/ui/ui_UPrevBeneficio.h"
#include "entry/ui/ui_UPrevContribuicao.h"
#include "entry/ui/ui_UPrevDespesa.h"
#include "entry/ui/ui_UPrevFolha.h"
#include "entry/ui/ui_UPrevRecurso.h"

namespace {

// What the five forms share: the table read whole, the entity edit with its
// picker, the first focus and no default on Incluir.
DescricaoEntrada Previdencia(const QString &titulo, const QString &tabela, QLineEdit *entidade,
                             QAbstractButton *localiza)
{
    DescricaoEntrada d;
    d.titulo = titulo;
    // mid(6) drops the six characters of "QZVQX_", so QZVQX_PREVFOLHA gives the data set name
    // CdsPREVFOLHA. A table whose prefix has another length would get a wrongly cut name. The key
    // is Nenhuma because the tables have none, and the last two members stay empty for the same
    // reason: there is no key column to name.
    d.tabela = {QStringLiteral("Cds") + tabela.mid(6), QStringLiteral("SELECT * FROM ") + tabela, ChaveEntrada::Nenhuma,
                {}, {}};
    // The same edit serves as entity field and as first focus, so the caller passes it once.
    d.entidade = entidade;
    d.localizaEntidade = localiza;
    d.primeiroFoco = entidade;
    return d;
}

// A grid column for an amount or a rate: fixed width and two decimals, so 11.5 is meant to appear
// with its cents like the other values.
DataSetColumn Valor(const QString &campo, const QString &titulo)
{
    DataSetColumn c(campo, titulo, 110);
    c.decimals = 2;
    return c;
}

// One text for the heading of the EMPRESA column and for the name in its required-field check.
const QString kEntidade = QStringLiteral("Entidade");

} // namespace

TFrmPrevBeneficio::TFrmPrevBeneficio(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmPrevBeneficio>())
{
    setObjectName(QStringLiteral("FrmPrevBeneficio"));
    Ui::FrmPrevBeneficio &c = *m_campos;
    // setupUi creates the controls, so it has to run before any of them is read through c. The
    // pointers given to Previdencia and to the lists below would otherwise not be set yet.
    c.setupUi(PainelEdicao);
    DescricaoEntrada d = Previdencia(QStringLiteral("Lançamento da Tabela Previdência Beneficio"),
                                     QStringLiteral("QZVQX_PREVBENEFICIO"), c.DBEdit4, c.Locempresa);
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBComboBox1, QStringLiteral("TIPOBENEFICIO")},
                {c.DBEdit1, QStringLiteral("LEI_NUMERO")},
                {c.DBEdit2, QStringLiteral("ANOLEI")}};
    // The grid is matched to the table by column name, not by position, so its order is free and
    // need not follow the bindings.
    d.grade = {{QStringLiteral("EMPRESA"), kEntidade, 70},
               {QStringLiteral("TIPOBENEFICIO"), QStringLiteral("Tipo Benefício"), 220},
               {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei Número"), 90},
               {QStringLiteral("ANOLEI"), QStringLiteral("Ano Lei"), 70}};
    // The two law edits are named again here, apart from their bindings, so that the frame knows
    // which pair and which button belong to the law picker.
    d.leiNumero = c.DBEdit1;
    d.leiAno = c.DBEdit2;
    d.localizaLei = c.LocLEI;
    // LeiCadastrada takes number and year together and is listed after the required checks of
    // both, since a law can be looked up only when the two are filled.
    d.verificacoes = {Obrigatorio(c.DBEdit4, kEntidade), Obrigatorio(c.DBComboBox1, QStringLiteral("Tipo de Benefício")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Lei Número")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Ano Lei")), LeiCadastrada(c.DBEdit1, c.DBEdit2)};
    Configura(d);
}

// Defined here and not in the header because the unique_ptr needs the complete Ui class to delete
// it, and the header only declares that class. The other four destructors are here for the same
// reason.
TFrmPrevBeneficio::~TFrmPrevBeneficio() = default;

TFrmPrevContribuicao::TFrmPrevContribuicao(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmPrevContribuicao>())
{
    setObjectName(QStringLiteral("FrmPrevContribuicao"));
    Ui::FrmPrevContribuicao &c = *m_campos;
    c.setupUi(PainelEdicao);
    DescricaoEntrada d = Previdencia(QStringLiteral("Lançamento de Aliquota de Contribuição"),
                                     QStringLiteral("QZVQX_PREVCONTRIBUICAO"), c.DBEdit4, c.Locempresa);
    // The same law pair as in the benefits form, plus the rate. ALIQUOTA is bound as an ordinary
    // edit; its two decimals are set only for the grid, through Valor.
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBComboBox1, QStringLiteral("TIPOCONTRIBUICAO")},
                {c.DBEdit1, QStringLiteral("LEI_NUMERO")},
                {c.DBEdit2, QStringLiteral("ANOLEI")},
                {c.DBEdit3, QStringLiteral("ALIQUOTA")}};
    d.grade = {{QStringLiteral("EMPRESA"), kEntidade, 70},
               {QStringLiteral("TIPOCONTRIBUICAO"), QStringLiteral("Tipo Contribuição"), 160},
               {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei Número"), 90},
               {QStringLiteral("ANOLEI"), QStringLiteral("Ano Lei"), 70},
               Valor(QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota"))};
    d.leiNumero = c.DBEdit1;
    d.leiAno = c.DBEdit2;
    d.localizaLei = c.LocLEI;
    // The law is checked before the rate, so the list follows the order of the bindings with the
    // law check placed right after its two fields.
    d.verificacoes = {Obrigatorio(c.DBEdit4, kEntidade),
                      Obrigatorio(c.DBComboBox1, QStringLiteral("Tipo de Contribuição")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Lei Número")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Ano Lei")),
                      LeiCadastrada(c.DBEdit1, c.DBEdit2),
                      Obrigatorio(c.DBEdit3, QStringLiteral("Aliquota"))};
    Configura(d);
}

TFrmPrevContribuicao::~TFrmPrevContribuicao() = default;

// Expenses refer to no law, so leiNumero, leiAno and localizaLei keep their defaults and no
// LeiCadastrada is listed.
TFrmPrevDespesa::TFrmPrevDespesa(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmPrevDespesa>())
{
    setObjectName(QStringLiteral("FrmPrevDespesa"));
    Ui::FrmPrevDespesa &c = *m_campos;
    c.setupUi(PainelEdicao);
    DescricaoEntrada d = Previdencia(QStringLiteral("Lançamento de Despesa Realizadas"),
                                     QStringLiteral("QZVQX_PREVDESPESA"), c.DBEdit4, c.Locempresa);
    // Control names carry no meaning across the forms: DBEdit1 is the law number in the first two,
    // but the amount here. Check the binding before copying a line from one form to another.
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBComboBox1, QStringLiteral("TIPODESPESA")},
                {c.DBComboBox2, QStringLiteral("MES")},
                {c.DBEdit1, QStringLiteral("VALOR")}};
    d.grade = {{QStringLiteral("EMPRESA"), kEntidade, 70},
               {QStringLiteral("TIPODESPESA"), QStringLiteral("Tipo Despesa"), 240},
               {QStringLiteral("MES"), QStringLiteral("Mês Referência"), 110},
               Valor(QStringLiteral("VALOR"), QStringLiteral("Valor da Despesa"))};
    d.verificacoes = {Obrigatorio(c.DBEdit4, kEntidade),
                      Obrigatorio(c.DBComboBox1, QStringLiteral("Tipo de Despesa")),
                      Obrigatorio(c.DBComboBox2, QStringLiteral("Mês de Referência")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Valor da Despesa"))};
    Configura(d);
}

TFrmPrevDespesa::~TFrmPrevDespesa() = default;

TFrmPrevFolha::TFrmPrevFolha(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmPrevFolha>())
{
    setObjectName(QStringLiteral("FrmPrevFolha"));
    Ui::FrmPrevFolha &c = *m_campos;
    c.setupUi(PainelEdicao);
    DescricaoEntrada d = Previdencia(QStringLiteral("Lançamento de Folha de Segurados"),
                                     QStringLiteral("QZVQX_PREVFOLHA"), c.DBEdit4, c.Locempresa);
    // DBEdit2 is the unit code and DBEdit1 the amount, the reverse of what their numbers suggest.
    // TIPORFOLHA is spelled alike in the bindings and in the grid, and both must match the table,
    // because SELECT * returns the columns under the table's own names.
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBComboBox1, QStringLiteral("TIPOENTIDADE")},
                {c.DBComboBox2, QStringLiteral("TIPORFOLHA")},
                {c.DBComboBox3, QStringLiteral("MES")},
                {c.DBEdit2, QStringLiteral("UGCODIGO")},
                {c.DBEdit1, QStringLiteral("VALOR")}};
    d.grade = {{QStringLiteral("EMPRESA"), kEntidade, 70},
               {QStringLiteral("UGCODIGO"), QStringLiteral("UG"), 70},
               {QStringLiteral("TIPOENTIDADE"), QStringLiteral("Tipo Entidade"), 150},
               {QStringLiteral("TIPORFOLHA"), QStringLiteral("Tipo Folha"), 110},
               {QStringLiteral("MES"), QStringLiteral("Mês Referência"), 110},
               Valor(QStringLiteral("VALOR"), QStringLiteral("Valor"))};
    // Every bound field of this form is required, so a row without a unit code is refused as well.
    d.verificacoes = {Obrigatorio(c.DBEdit4, kEntidade),
                      Obrigatorio(c.DBComboBox1, QStringLiteral("Tipo de Entidade")),
                      Obrigatorio(c.DBComboBox2, QStringLiteral("Tipo de Folha")),
                      Obrigatorio(c.DBComboBox3, QStringLiteral("Mês de Referência")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Código da UG")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Valor da Despesa"))};
    Configura(d);
}

TFrmPrevFolha::~TFrmPrevFolha() = default;

TFrmPrevRecurso::TFrmPrevRecurso(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmPrevRecurso>())
{
    setObjectName(QStringLiteral("FrmPrevRecurso"));
    Ui::FrmPrevRecurso &c = *m_campos;
    c.setupUi(PainelEdicao);
    DescricaoEntrada d = Previdencia(QStringLiteral("Lançamento de Origem do Recurso"),
                                     QStringLiteral("QZVQX_PREVRECURSO"), c.DBEdit4, c.Locempresa);
    // The only one of the five forms with a date control. MES is chosen from its own combo and
    // DATA is entered separately, and each has its own required check below.
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBComboBox1, QStringLiteral("TIPOENTIDADE")},
                {c.DBComboBox2, QStringLiteral("TIPORECURSO")},
                {c.DBComboBox3, QStringLiteral("MES")},
                {c.data, QStringLiteral("DATA")},
                {c.DBEdit1, QStringLiteral("VALOR")},
                {c.DBEdit2, QStringLiteral("UGCODIGO")}};
    d.grade = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 70},
               {QStringLiteral("UGCODIGO"), QStringLiteral("UG"), 70},
               {QStringLiteral("TIPOENTIDADE"), QStringLiteral("Tipo Entidade"), 150},
               {QStringLiteral("TIPORECURSO"), QStringLiteral("Tipo Recurso"), 200},
               {QStringLiteral("DATA"), QStringLiteral("Data"), 90},
               {QStringLiteral("MES"), QStringLiteral("Mês Referência"), 110},
               Valor(QStringLiteral("VALOR"), QStringLiteral("Valor"))};
    // A field added to the bindings is not required by itself; it also needs an entry in this
    // list.
    d.verificacoes = {Obrigatorio(c.DBEdit4, kEntidade),
                      Obrigatorio(c.DBComboBox1, QStringLiteral("Tipo de Entidade")),
                      Obrigatorio(c.DBComboBox2, QStringLiteral("Tipo de Recurso")),
                      Obrigatorio(c.DBComboBox3, QStringLiteral("Mês de Referência")),
                      Obrigatorio(c.data, QStringLiteral("Data")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Valor da Despesa")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Código da UG"))};
    Configura(d);
}

TFrmPrevRecurso::~TFrmPrevRecurso() = default;
