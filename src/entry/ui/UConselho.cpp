/*
 * Sets up four manual-entry forms the same way: place the designer's widgets in PainelEdicao,
 * describe table, columns, grid and checks in a DescricaoEntrada, pass it to Configura, then add
 * what the description does not cover. The additions are code lookups linked with LigaConsulta:
 * the council type is searched in an XML table, the council number in the council register.
 * Members and meetings store that number in COD_CONSELHO, so a council has to be entered before
 * they can refer to it. The member form also switches one field between a masked CPF and a free
 * registration number, following the current record.
 */
#include "entry/ui/UConselho.h"

#include "app/BaseDados.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/ULocConselho.h"
#include "entry/ui/ui_UConselho.h"
#include "entry/ui/ui_UConselhoMembro.h"
#include "entry/ui/ui_UConselhoReuniao.h"
#include "entry/ui/ui_UConsorcio.h"

namespace {

const QString kTipoConselho = QStringLiteral("TIPO_CONSELHO_MUNICIPAL.XML");

// The council number of a member or meeting: looked up in the council
// register (any entity) once the entity is filled; the picker lists every
// council.
void LigaConselho(TFrmEntrada &f, QLineEdit *codigo, QLabel *rotulo, QAbstractButton *botao, QWidget *entidade)
{
    // The two closures are kept after this function returns. They hold the form by reference and
    // the edit by pointer, so both must live as long as the link; the callers meet this by passing
    // themselves and their own widgets.
    ConsultaCodigo c;
    c.edit = codigo;
    c.rotulo = rotulo;
    c.botao = botao;
    c.requer = entidade;
    c.procura = [](const QString &numero) { return DescricaoConselho(numero); };
    c.localiza = [&f, codigo] {
        TFrmLocConselho loc(&f);
        // The query must be set before EscolheDaLista receives the dialog and its set. The CODIGO
        // of the chosen row is the value meant for the edit.
        loc.CdsLocCons.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_CONSMUNIC ORDER BY codigo"));
        f.EscolheDaLista(loc, loc.CdsLocCons, QStringLiteral("CODIGO"), codigo);
    };
    f.LigaConsulta(c);
}

} // namespace

// ---------------------------------------------------------------------------
// Councils

TFrmConselho::TFrmConselho(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmConselho>())
{
    setObjectName(QStringLiteral("FrmConselho"));
    Ui::FrmConselho &c = *m_campos;
    c.setupUi(PainelEdicao);
    SetTag(c.DBEdit3, 99); // the number is the form's, never typed

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Conselhos Municipais");
    // The only table of the four with a key column named. The others pass Nenhuma and no column,
    // so their rows have no number of their own.
    d.tabela = {QStringLiteral("CdsConselho"), QStringLiteral("SELECT * FROM QZVQX_CONSMUNIC"),
                ChaveEntrada::MaximoAoGravar, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},    {c.TipoConselho, QStringLiteral("TIPO_CONSELHO")},
                {c.DBComboBox2, QStringLiteral("NATUREZA")}, {c.data, QStringLiteral("DATAINICIO")},
                {c.DBEdit1, QStringLiteral("LEI_NUMERO")},   {c.DBEdit2, QStringLiteral("ANOLEI")},
                {c.DBEdit3, QStringLiteral("CODIGO")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70},
               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70},
               {QStringLiteral("TIPO_CONSELHO"), QStringLiteral("Tipo"), 70},
               {QStringLiteral("NATUREZA"), QStringLiteral("Natureza"), 140},
               {QStringLiteral("DATAINICIO"), QStringLiteral("Data de Inicio"), 100},
               {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei"), 80},
               {QStringLiteral("ANOLEI"), QStringLiteral("Ano da Lei"), 80}};
    // Colours the first column by position, so it must follow the assignment of the grid, and
    // CODIGO must stay first in the list.
    d.grade[0].background = QColor(0x00, 0xFF, 0x00);
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    d.leiNumero = c.DBEdit1;
    d.leiAno = c.DBEdit2;
    d.localizaLei = c.LocLEI;
    // The law check is listed after the checks on its number and year, the two values it needs.
    // CODIGO has no check because the user does not fill it in.
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.TipoConselho, QStringLiteral("Tipo de Conselho")),
                      Obrigatorio(c.DBComboBox2, QStringLiteral("Natureza")),
                      Obrigatorio(c.data, QStringLiteral("Data")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Lei Número")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Ano Lei")),
                      LeiCadastrada(c.DBEdit1, c.DBEdit2)};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    // The type is a code whose description is shown in the label beside it. The typed code and the
    // picker both use TCMUNIC_CODIGO of the same file, so a code that can be picked can also be
    // looked up.
    ConsultaCodigo tipo;
    tipo.edit = c.TipoConselho;
    tipo.rotulo = c.LabTipoConselho;
    tipo.botao = c.Loctipo;
    tipo.procura = ProcuraZelbo(kTipoConselho, QStringLiteral("TCMUNIC_CODIGO"), QStringLiteral("TCMUNIC_DESCRICAO"));
    // Goes through m_campos because the local c no longer exists when the button is pressed.
    tipo.localiza = [this] {
        EscolheZelbo(QStringLiteral("T.I. TIPO CONSELHO MUNICIPAL"), kTipoConselho, QStringLiteral("TCMUNIC_CODIGO"),
                     m_campos->TipoConselho);
    };
    LigaConsulta(tipo);
}

// Defaulted in this file, as for the other three forms, because the unique_ptr needs the complete
// Ui type to delete it.
TFrmConselho::~TFrmConselho() = default;

// The council types are in an XML file, so its folder has to be read when the form is shown,
// before a type is searched. The result of that reading is the result of the show.
bool TFrmConselho::AoMostrar() { return LePastaZelbo(); }

// ---------------------------------------------------------------------------
// Members

TFrmConselhomembro::TFrmConselhomembro(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmConselhomembro>())
{
    setObjectName(QStringLiteral("FrmConselhomembro"));
    Ui::FrmConselhomembro &c = *m_campos;
    c.setupUi(PainelEdicao);
    // The combo stores 1 or 2. AjustaIdentificacao takes 1 as a CPF and any other value as a
    // registration number, so these values cannot change without it.
    ValoresDoCombo(c.RzDBComboBox1, {QStringLiteral("1"), QStringLiteral("2")});

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Membros do Conselho Municipal");
    d.tabela = {QStringLiteral("CdsMembro"), QStringLiteral("SELECT * FROM QZVQX_CONSMEMBRO"), ChaveEntrada::Nenhuma,
                {}, {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.TipoConselho, QStringLiteral("COD_CONSELHO")},
                {c.DBEdit1, QStringLiteral("NUMDOCUMENTO")},
                {c.RzDBComboBox1, QStringLiteral("SERVIDOR")},
                {c.DBEdit2, QStringLiteral("CPF")},
                {c.DBEdit3, QStringLiteral("NOME")},
                {c.DBComboBox3, QStringLiteral("TIPO_MEMBRO")},
                {c.EvDBDateEdit1, QStringLiteral("DATAVIGENCIA")},
                {c.DBEdit5, QStringLiteral("REPRESENTATIVIDADE")},
                {c.DBComboBox4, QStringLiteral("TIPODOCUMENTO")},
                {c.EvDBDateEdit2, QStringLiteral("DATADOCUMENTO")}};
    d.grade = {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 60},
               {QStringLiteral("COD_CONSELHO"), QStringLiteral("Conselho"), 60},
               {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("Documento"), 100},
               {QStringLiteral("CPF"), QStringLiteral("CPF/Matricula"), 110},
               {QStringLiteral("NOME"), QStringLiteral("Nome"), 220},
               {QStringLiteral("TIPO_MEMBRO"), QStringLiteral("Tipo de Membro"), 150},
               {QStringLiteral("DATAVIGENCIA"), QStringLiteral("Data Vigência"), 90},
               {QStringLiteral("REPRESENTATIVIDADE"), QStringLiteral("Representatividade"), 180},
               {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Tipo Documento"), 110},
               {QStringLiteral("DATADOCUMENTO"), QStringLiteral("Data Documento"), 90},
               {QStringLiteral("SERVIDOR"), QStringLiteral("Servidor"), 60}};
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    // SERVIDOR is the one bound field without a check here; padroes gives it a value instead.
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.TipoConselho, QStringLiteral("Código do Conselho")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Documento")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("CPF")),
                      Obrigatorio(c.DBEdit3, QStringLiteral("Nome")),
                      Obrigatorio(c.DBComboBox3, QStringLiteral("Tipo de Membro")),
                      Obrigatorio(c.EvDBDateEdit1, QStringLiteral("Data de Vigência")),
                      Obrigatorio(c.DBEdit5, QStringLiteral("Representatividade")),
                      Obrigatorio(c.DBComboBox4, QStringLiteral("Tipo de Documento")),
                      Obrigatorio(c.EvDBDateEdit2, QStringLiteral("Data do Documento"))};
    // Starts the record as 1, so the identification field begins with the CPF label and mask.
    d.padroes = [](ClientDataSet &cds) { cds.FieldByName(QStringLiteral("SERVIDOR")).SetAsString(QStringLiteral("1")); };
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    LigaConselho(*this, c.TipoConselho, c.LabTipoConselho, c.Loctipo, c.DBEdit4);
    AoSair(c.DBEdit2, [this] { VerificaCpf(); });
    // The label and mask depend on the record as well as the combo, so they are adjusted when the
    // choice changes and also when another row becomes current, the set changes or its state
    // changes. One user action may therefore call the slot several times.
    connect(c.RzDBComboBox1, &QComboBox::currentIndexChanged, this, &TFrmConselhomembro::AjustaIdentificacao);
    connect(Ds, &DataSource::recordChanged, this, &TFrmConselhomembro::AjustaIdentificacao);
    connect(Ds, &DataSource::dataSetChanged, this, &TFrmConselhomembro::AjustaIdentificacao);
    connect(Ds, &DataSource::stateChanged, this, &TFrmConselhomembro::AjustaIdentificacao);
}

TFrmConselhomembro::~TFrmConselhomembro() = default;

// Decides by the SERVIDOR column of the data set, not by what the combo shows. With a closed or
// empty set the field falls back to the Matricula label and no mask.
void TFrmConselhomembro::AjustaIdentificacao()
{
    Ui::FrmConselhomembro &c = *m_campos;
    const bool cpf = Cds.Active() && !Cds.IsEmpty() &&
                     Cds.FieldByName(QStringLiteral("SERVIDOR")).AsString() == QLatin1String("1");
    // Each 9 demands a digit and the character after the semicolon marks the blanks, so a stored
    // 12345678901 is shown as 123.456.789-01.
    const QString mascara = cpf ? QStringLiteral("999.999.999-99;_") : QString();
    c.lblservidor->setText(cpf ? QStringLiteral("CPF") : QStringLiteral("Matricula"));
    // Nothing more to do when the mask is already right. Without this return, each signal would
    // reload the stored value over what the user is typing.
    if (c.DBEdit2->inputMask() == mascara)
        return;
    // The value as stored, shown again under the new mask.
    const QString valor = Cds.Active() && !Cds.IsEmpty() ? Cds.FieldByName(QStringLiteral("CPF")).AsString() : QString();
    // Setting the mask and the text would otherwise signal a change of text, as if the value were
    // new. The signals come back when the method returns.
    const QSignalBlocker bloqueio(c.DBEdit2);
    c.DBEdit2->setInputMask(mascara);
    c.DBEdit2->setText(valor);
}

// Runs when the field is left. It warns and brings the cursor back, but clears nothing.
void TFrmConselhomembro::VerificaCpf()
{
    const QString texto = m_campos->DBEdit2->text().trimmed();
    // A masked field is never quite empty: with no digits typed its text is still "..-". Looking
    // for a letter or digit tells a blank field, which passes in silence, from one with a value to
    // check.
    bool temValor = false;
    for (const QChar ch : texto)
        temValor = temValor || ch.isLetterOrNumber();
    if (!temValor || DM->CheckCPF.IsValid(texto))
        return;
    MensagemSimples(QStringLiteral("CPF Inválido!!!"));
    // A disabled widget cannot take the focus, so the cursor is brought back only while the field
    // can be edited.
    if (m_campos->DBEdit2->isEnabled())
        m_campos->DBEdit2->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Meetings

TFrmConselhoReuniao::TFrmConselhoReuniao(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmConselhoReuniao>())
{
    setObjectName(QStringLiteral("FrmConselhoReuniao"));
    Ui::FrmConselhoReuniao &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Reunião de Conselho");
    d.tabela = {QStringLiteral("CdsReuniao"), QStringLiteral("SELECT * FROM QZVQX_CONSREUNIAO"), ChaveEntrada::Nenhuma,
                {}, {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.TipoConselho, QStringLiteral("COD_CONSELHO")},
                {c.EvDBDateEdit1, QStringLiteral("DATAREUNIAO")},
                {c.DBComboBox3, QStringLiteral("TIPOREUNIAO")},
                {c.EvDBNumEdit1, QStringLiteral("NUMSEQUENCIAL")}};
    d.grade = {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70},
               {QStringLiteral("COD_CONSELHO"), QStringLiteral("Conselho"), 70},
               {QStringLiteral("DATAREUNIAO"), QStringLiteral("Data da Reunião"), 110},
               {QStringLiteral("TIPOREUNIAO"), QStringLiteral("Tipo da Reunião"), 150},
               {QStringLiteral("NUMSEQUENCIAL"), QStringLiteral("SEQUENCIAL"), 90}};
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    // NUMSEQUENCIAL is bound and shown in the grid but has no check in this list, unlike the other
    // four fields.
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.TipoConselho, QStringLiteral("Código do Conselho")),
                      Obrigatorio(c.EvDBDateEdit1, QStringLiteral("Data da Reunião")),
                      Obrigatorio(c.DBComboBox3, QStringLiteral("Tipo da Reunião"))};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    // The entity field is passed as the one the lookup requires, so the council number depends on
    // DBEdit4 being filled, as in the member form.
    LigaConselho(*this, c.TipoConselho, c.LabTipoConselho, c.Loctipo, c.DBEdit4);
}

TFrmConselhoReuniao::~TFrmConselhoReuniao() = default;

// ---------------------------------------------------------------------------
// Consortia

TFrmConsorcio::TFrmConsorcio(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmConsorcio>())
{
    setObjectName(QStringLiteral("FrmConsorcio"));
    Ui::FrmConsorcio &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento Manual de Consórcios");
    d.tabela = {QStringLiteral("CdsConsorcio"), QStringLiteral("SELECT * FROM QZVQX_CONSORCIO"), ChaveEntrada::Nenhuma,
                {}, {}};
    // CODIGOMUNICIPIO is a plain field here: unlike the council number, it gets no lookup or
    // picker after Configura.
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.datainicio, QStringLiteral("DATAINICIO")},
                {c.datafim, QStringLiteral("DATAFIM")},
                {c.DBEdit1, QStringLiteral("CODIGOMUNICIPIO")}};
    d.grade = {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70},
               {QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("Cód. Municipio"), 100},
               {QStringLiteral("DATAINICIO"), QStringLiteral("Data Inicio"), 100},
               {QStringLiteral("DATAFIM"), QStringLiteral("Data Fim"), 100}};
    // The only one of the four forms to switch this off; it also leaves duploCliqueAltera at its
    // default, which the other three set to true.
    d.zebra = false;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.datainicio, QStringLiteral("Data Inicio")),
                      Obrigatorio(c.datafim, QStringLiteral("Data Fim")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Código do Municipio"))};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);
}

TFrmConsorcio::~TFrmConsorcio() = default;
