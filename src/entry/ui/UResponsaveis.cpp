/*
 * Sets up four entry forms about the people responsible for the public bodies: their personal
 * data, their remuneration, their periods of activity and the debt balances tied to those periods.
 * Each constructor places its controls in the edit panel, fills a description with the query, the
 * bound fields, the grid columns and the checks, and hands it to Configura; code look-ups are
 * linked after that. The tables form a chain: an activity period names a person by PESS_MATRICULA,
 * and a debt balance names an activity period by CODATIV. The forms for remuneration and activity
 * also read the court tables' folder when shown, for the type of responsible person.
 */
#include "entry/ui/UResponsaveis.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "entry/ui/ULocListas.h"
#include "entry/ui/ui_UCadResp.h"
#include "entry/ui/ui_URemResp.h"
#include "entry/ui/ui_URespAtiv.h"
#include "entry/ui/ui_URespDiv.h"

#include <QGroupBox>

namespace {

// Shared by the look-ups of the remuneration and activity forms.
const QString kTipoResponsavel = QStringLiteral("TIPO_RESPONSAVEL.XML");

// A required field whose text is its own: `Campo "<rotulo>" é Obrigatório!!!`.
VerificacaoEntrada EObrigatorio(QWidget *controle, const QString &rotulo)
{
    // The condition of a Regra is true when the entry is to be refused, so an empty field returns
    // true here.
    return Regra(controle, QStringLiteral("Campo \"%1\" é Obrigatório!!!").arg(rotulo),
                 [controle] { return CampoVazio(controle); });
}

// A code of the database looked up on leaving its edit (`sql` has the
// parameter :CODIGO; an integer code when `inteiro`); the picker of class
// P lists the codes and gives its column `campo`.
template <typename P>
void LigaLista(TFrmEntrada &f, QLineEdit *edit, QAbstractButton *botao, const QString &sql, const QString &campo,
               bool inteiro)
{
    // The callbacks below run long after this function has returned, so they copy sql, campo and
    // the pointers. The form alone is captured by reference, as it is the one that receives them
    // in LigaConsulta.
    ConsultaCodigo c;
    c.edit = edit;
    c.botao = botao;
    // Two kinds of empty answer are told apart: an empty string means the code exists but has no
    // description to show, and nullopt means it does not exist.
    c.procura = [sql, inteiro](const QString &codigo) -> std::optional<QString> {
        // Starts true because a text code needs no conversion. With inteiro, "15" is searched as
        // the number 15, while "15A" fails in toInt and is refused without a query.
        bool ok = true;
        const QVariant valor = inteiro ? QVariant(codigo.toInt(&ok)) : QVariant(codigo);
        if (ok && ExisteCodigo(sql, valor))
            return QString();
        return std::nullopt;
    };
    // A new picker is built at each use and lives only for that choice, so its list is not kept
    // between uses.
    c.localiza = [&f, edit, campo] {
        P picker(&f);
        f.EscolheDaLista(picker, picker.Cds, campo, edit);
    };
    f.LigaConsulta(c);
}

// The type of responsible person: a code of the court table.
void LigaTipoResponsavel(TFrmEntrada &f, QLineEdit *edit, QAbstractButton *botao, const QString &titulo)
{
    // Same wiring as LigaLista, but against a court table instead of the database, and the look-up
    // is also given the field with the description.
    ConsultaCodigo c;
    c.edit = edit;
    c.botao = botao;
    c.procura = f.ProcuraZelbo(kTipoResponsavel, QStringLiteral("TRESP_CODIGO"), QStringLiteral("TRESP_DESCRICAO"));
    c.localiza = [&f, edit, titulo] { f.EscolheZelbo(titulo, kTipoResponsavel, QStringLiteral("TRESP_CODIGO"), edit); };
    f.LigaConsulta(c);
}

// Tells a number from a text of punctuation and spaces alone, such as "  .  .  -  ", which is not
// empty but holds no number.
bool temDigito(const QString &texto)
{
    for (const QChar ch : texto)
        if (ch.isDigit())
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Persons

TFrmCadResp::TFrmCadResp(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmCadResp>())
{
    setObjectName(QStringLiteral("FrmCadResp"));
    Ui::FrmCadResp &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Cadastro de Responsáveis");
    // The key is the registration number typed by the user, not one given by the database; hence
    // the checks below that it is filled in and not yet taken.
    d.tabela = {QStringLiteral("CdsCadResp"), QStringLiteral("SELECT * FROM QZVQX_RESP ORDER BY NOME ASCENDING"),
                ChaveEntrada::Natural, QStringLiteral("PESS_MATRICULA"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("PESS_MATRICULA")}, {c.DBEdit2, QStringLiteral("NOME")},
                {c.DBEdit16, QStringLiteral("CPF")},           {c.DBEdit3, QStringLiteral("RG")},
                {c.DBEdit15, QStringLiteral("CRC")},           {c.DBComboBox1, QStringLiteral("CASADO")},
                {c.DBEdit1, QStringLiteral("CONJUGUE")},       {c.DBEdit5, QStringLiteral("CPFCONJUGUE")},
                {c.DBEdit6, QStringLiteral("NOMEPAI")},        {c.DBEdit7, QStringLiteral("NOMEMAE")},
                {c.DBEdit8, QStringLiteral("ENDERECO")},       {c.DBEdit9, QStringLiteral("COMPLEMENTO")},
                {c.DBEdit10, QStringLiteral("BAIRRO")},        {c.DBEdit11, QStringLiteral("CEP")},
                {c.DBEdit12, QStringLiteral("FONE")},          {c.DBEdit13, QStringLiteral("CELULAR")},
                {c.DBEdit14, QStringLiteral("EMAIL")},         {c.DBComboBox2, QStringLiteral("TIPO")}};
    d.grade = {{QStringLiteral("PESS_MATRICULA"), QStringLiteral("Matricula"), 80},
               {QStringLiteral("NOME"), QStringLiteral("Nome"), 220},
               {QStringLiteral("RG"), {}, 120},
               {QStringLiteral("CRC"), {}, 90},
               {QStringLiteral("CASADO"), QStringLiteral("Casado"), 50},
               {QStringLiteral("CONJUGUE"), QStringLiteral("Conjugue"), 180},
               {QStringLiteral("CPFCONJUGUE"), QStringLiteral("CPF Conjugue"), 110},
               {QStringLiteral("NOMEPAI"), QStringLiteral("Pai"), 180},
               {QStringLiteral("NOMEMAE"), QStringLiteral("Mãe"), 180},
               {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200},
               {QStringLiteral("COMPLEMENTO"), QStringLiteral("Compl."), 90},
               {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 120},
               {QStringLiteral("CEP"), {}, 80},
               {QStringLiteral("FONE"), QStringLiteral("Telefone"), 100},
               {QStringLiteral("CELULAR"), QStringLiteral("Celular"), 100},
               {QStringLiteral("EMAIL"), QStringLiteral("Email"), 180}};
    d.duploCliqueAltera = true;
    // The combo pointer is copied because the local reference c is gone by the time the checks
    // run.
    auto casado = [cb = c.DBComboBox1] { return cb->currentText() == QLatin1String("SIM"); };
    // The length of the masked text separates the two kinds of number: 000.000.000-00 has 14
    // characters and is checked as a CPF, 00.000.000/0000-00 has 18 and is checked as a CNPJ, and
    // any other length is refused. Eleven bare digits are therefore refused too, so the text must
    // have been through CpfExit. The spouse's name and CPF are asked for only while the marital
    // combo reads SIM.
    d.verificacoes = {
        ObrigatorioEntreAspas(c.DBEdit4, QStringLiteral("Matricula")),
        Regra(c.DBEdit16, QStringLiteral("Campo \"CPF\" Obrigatório!!!"), [this] { return !temDigito(cpf()); }),
        Regra(c.DBEdit16, QStringLiteral("CPF do Responsavel Inválido"),
              [this] { return cpf().size() == 14 && !DM->CheckCPF.IsValid(cpf()); }),
        Regra(c.DBEdit16, QStringLiteral("CPF/CNPJ do Responsavel Inválido"),
              [this] { return cpf().size() != 14 && cpf().size() != 18; }),
        Regra(c.DBEdit16, QStringLiteral("CNPJ do Responsavel Inválido"),
              [this] { return cpf().size() == 18 && !DM->CheckCNPJ.IsValid(cpf()); }),
        EObrigatorio(c.DBComboBox2, QStringLiteral("TIPO")),
        Regra(c.DBEdit4, QStringLiteral("Matrícula já Cadastrada!!!"),
              [this] {
                  // Taken from the dataset, which holds the new value, whereas MATRICULA holds the
                  // one the row had when its editing began.
                  const QString matricula = Cds.FieldByName(QStringLiteral("PESS_MATRICULA")).AsString();
                  // A row being altered would find itself in the table, so its unchanged number
                  // passes without a query. If 100 is altered to 200, the numbers differ and 200
                  // is looked up like that of a new person.
                  if (OP == QLatin1String("A") && matricula == MATRICULA)
                      return false;
                  return ExisteCodigo(
                      QStringLiteral("SELECT PESS_MATRICULA FROM QZVQX_RESP WHERE PESS_MATRICULA = :CODIGO"), matricula);
              }),
        ObrigatorioEntreAspas(c.DBEdit2, QStringLiteral("Nome")),
        ObrigatorioEntreAspas(c.DBEdit3, QStringLiteral("RG")),
        Quando(ObrigatorioEntreAspas(c.DBEdit1, QStringLiteral("Nome do Conjugue")), casado),
        Quando(ObrigatorioEntreAspas(c.DBEdit5, QStringLiteral("CPF do Conjugue")), casado),
        ObrigatorioEntreAspas(c.DBEdit7, QStringLiteral("Nãe")),
        ObrigatorioEntreAspas(c.DBEdit8, QStringLiteral("Endereço")),
        ObrigatorioEntreAspas(c.DBEdit10, QStringLiteral("Bairro")),
        ObrigatorioEntreAspas(c.DBEdit11, QStringLiteral("CEP")),
        EObrigatorio(c.DBEdit12, QStringLiteral("TELEFONE")),
        EObrigatorio(c.DBEdit13, QStringLiteral("CELULAR")),
        EObrigatorio(c.DBEdit14, QStringLiteral("E-MAIL"))};
    // As a new person starts as married, the spouse's name and CPF are required until the user
    // changes this field.
    d.padroes = [](ClientDataSet &cds) { cds.FieldByName(QStringLiteral("CASADO")).SetAsString(QStringLiteral("SIM")); };
    // A person whose number appears in an activity period cannot be deleted, since that period
    // would point to nobody. The user is told to remove the periods first, and false stops the
    // deletion.
    d.podeExcluir = [this] {
        if (!ExisteCodigo(QStringLiteral("SELECT PESS_MATRICULA FROM QZVQX_RESPATIV WHERE PESS_MATRICULA = :CODIGO"),
                          Cds.FieldByName(QStringLiteral("PESS_MATRICULA")).AsString()))
            return true;
        MessageService::show({QStringLiteral("Existem registros para excluir no Menu Periodo Atividade.\r"
                                             "Antes de Excluir remova os registros ligados a este lançamento.\r\r"
                                             "Processo Cancelado!!!"),
                              QStringLiteral("Dependência"), MsgIcon::Warning, mbOK, mrOk, {}, this});
        return false;
    };
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    // The number gets its mask on leaving the field, which the length checks above depend on.
    CompletaAoSair(c.DBEdit16, [this] { CpfExit(); });
    // Keeps the e-mail in lower case while it is typed. textEdited is emitted for the user's edits
    // but not for setText, so the correction does not trigger itself.
    connect(c.DBEdit14, &QLineEdit::textEdited, this, [e = c.DBEdit14](const QString &t) {
        if (t != t.toLower()) {
            // setText moves the cursor to the end, so the position is saved and put back;
            // otherwise typing in the middle of the address would jump after each capital.
            const int cursor = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(cursor);
        }
    });
}

// Defined in this file, where the included ui header makes Ui::FrmCadResp a complete type, as
// std::unique_ptr needs in order to delete it.
TFrmCadResp::~TFrmCadResp() = default;

// Read from the control, so the checks judge the text as it stands on the screen, mask included.
QString TFrmCadResp::cpf() const { return m_campos->DBEdit16->text(); }

// Prepares the check for duplicate numbers: "I" for a new row, "A" for an altered one, whose
// present number is remembered before the user can change it. On a new row MATRICULA keeps an
// older value, which does no harm because the check looks at OP first.
void TFrmCadResp::AoEditar(bool incluindo)
{
    OP = incluindo ? QStringLiteral("I") : QStringLiteral("A");
    if (!incluindo)
        MATRICULA = Cds.FieldByName(QStringLiteral("PESS_MATRICULA")).AsString();
}

// Rewrites the typed number with its mask, through the field CPF. A blank text is left alone, so
// leaving the empty field writes nothing and the check for a missing number deals with it.
void TFrmCadResp::CpfExit()
{
    const QString texto = cpf();
    if (texto.trimmed().isEmpty())
        return;
    Escreve(QStringLiteral("CPF"), MascaraCnpjCpfCei(texto));
}

// ---------------------------------------------------------------------------
// Remuneration

TFrmRemResp::TFrmRemResp(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmRemResp>())
{
    setObjectName(QStringLiteral("FrmRemResp"));
    Ui::FrmRemResp &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Remuneração Responsável");
    // The key comes from the database, so CODIGO is shown in the grid but bound to no control. The
    // descending order puts the highest codes on top.
    d.tabela = {QStringLiteral("CdsRem"), QStringLiteral("SELECT * FROM QZVQX_REMRESP ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},  {c.DBEdit1, QStringLiteral("TIPO")},
                {c.DBEdit2, QStringLiteral("MES")},      {c.DBEdit3, QStringLiteral("ANO")},
                {c.DBEdit5, QStringLiteral("LEI")},      {c.DataInsc, QStringLiteral("DTLEI")},
                {c.EvDBDateEdit1, QStringLiteral("DTVIG")}, {c.DBEdit6, QStringLiteral("VALOR")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("MES"), QStringLiteral("Mês"), 40},
               {QStringLiteral("ANO"), QStringLiteral("Ano"), 50},
               {QStringLiteral("LEI"), QStringLiteral("Lei"), 80},
               {QStringLiteral("DTLEI"), QStringLiteral("Data Lei"), 90},
               {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 70},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50},
               {QStringLiteral("DTVIG"), QStringLiteral("Vigência"), 90},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 110}};
    // Index 8 is VALOR, the ninth column above; a column inserted before it or a new order
    // requires changing this index.
    d.grade[8].decimals = 2;
    d.duploCliqueAltera = true;
    // The entity's edit and its search button are named in the description itself, so unlike the
    // type of responsible person they need no look-up linked here.
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    d.verificacoes = {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
                      Obrigatorio(c.DBEdit1, QStringLiteral("Tipo do Responsável")),
                      Obrigatorio(c.DBEdit2, QStringLiteral("Mês")),
                      Obrigatorio(c.DBEdit3, QStringLiteral("Ano")),
                      Obrigatorio(c.DBEdit5, QStringLiteral("Lei")),
                      Obrigatorio(c.DataInsc, QStringLiteral("Data da Lei")),
                      Obrigatorio(c.EvDBDateEdit1, QStringLiteral("Data da Vigência")),
                      Obrigatorio(c.DBEdit6, QStringLiteral("Valor"))};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);
    // The type is a code of the court table, to be typed or picked from the list; its check above
    // only requires that it be filled in.
    LigaTipoResponsavel(*this, c.DBEdit1, c.RzRapidFireButton1, QStringLiteral("T.I. TIPO RESPONSÁVEL"));
}

TFrmRemResp::~TFrmRemResp() = default;

// The look-up of the type reads a court table, so the folder is read at each show and the outcome
// of that reading is the form's own answer.
bool TFrmRemResp::AoMostrar() { return LePastaZelbo(); }

// ---------------------------------------------------------------------------
// Activity periods

TFrmRespAtiv::TFrmRespAtiv(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmRespAtiv>())
{
    setObjectName(QStringLiteral("FrmRespAtiv"));
    Ui::FrmRespAtiv &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Responsável Período Atividade");
    // As with remuneration, the database gives the key and the highest codes come first. This
    // CODIGO is what a debt balance stores in CODATIV.
    d.tabela = {QStringLiteral("CdsRespAtiv"), QStringLiteral("SELECT * FROM QZVQX_RESPATIV ORDER BY CODIGO DESC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("PESS_MATRICULA")}, {c.DBEdit2, QStringLiteral("TIPO_RESP")},
                {c.rztipo, QStringLiteral("TIPO_ATIV")},       {c.DataInsc, QStringLiteral("DATA_REF")},
                {c.DBEdit1, QStringLiteral("ORG_CODIGO")},     {c.DBComboBox1, QStringLiteral("ORDENADOR")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("PESS_MATRICULA"), QStringLiteral("Matricula"), 80},
               {QStringLiteral("TIPO_RESP"), QStringLiteral("Tipo Resp."), 70},
               {QStringLiteral("TIPO_ATIV"), QStringLiteral("Tipo Ativ."), 70},
               {QStringLiteral("DATA_REF"), QStringLiteral("Data Inicio/Fim"), 100},
               {QStringLiteral("ORG_CODIGO"), QStringLiteral("Orgão"), 60},
               {QStringLiteral("ORDENADOR"), QStringLiteral("Ordenador"), 70}};
    d.duploCliqueAltera = true;
    d.verificacoes = {ObrigatorioEntreAspas(c.DBEdit4, QStringLiteral("Responsável")),
                      ObrigatorioEntreAspas(c.DBEdit2, QStringLiteral("Tipo Responsável")),
                      ObrigatorioEntreAspas(c.DataInsc, QStringLiteral("Data Inicio/Fim")),
                      ObrigatorioEntreAspas(c.DBEdit1, QStringLiteral("Orgão"))};
    // Neither field is covered by the checks above, so their values on a new row start from here.
    d.padroes = [](ClientDataSet &cds) {
        cds.FieldByName(QStringLiteral("TIPO_ATIV")).SetAsString(QStringLiteral("1"));
        cds.FieldByName(QStringLiteral("ORDENADOR")).SetAsString(QStringLiteral("NÃO"));
    };
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    // The registration number is searched as text, so leading zeros count: "007" and "7" are
    // different persons. Together with the deletion check in the persons form, this ties each
    // period to an existing person.
    LigaLista<TFrmLocResp>(*this, c.DBEdit4, c.locempresa,
                           QStringLiteral("SELECT PESS_MATRICULA FROM QZVQX_RESP WHERE PESS_MATRICULA = :CODIGO"),
                           QStringLiteral("PESS_MATRICULA"), false);
    LigaTipoResponsavel(*this, c.DBEdit2, c.Loctipo, QStringLiteral("T.I. TIPO DE RESPONSÁVEL"));
    // The body's code is text as well and is searched in TABORGAO, which this form only reads.
    LigaLista<TFrmLocOrgao>(*this, c.DBEdit1, c.LocOrgao,
                            QStringLiteral("SELECT ORGAO FROM TABORGAO WHERE ORGAO = :CODIGO"), QStringLiteral("ORGAO"),
                            false);
}

TFrmRespAtiv::~TFrmRespAtiv() = default;

// Needed here for the same reason as in the remuneration form: the type of responsible person
// comes from a court table.
bool TFrmRespAtiv::AoMostrar() { return LePastaZelbo(); }

// The control is disabled after the base has handled the event, so it ends up disabled whatever
// the base did with it. The field is still bound and shows the stored value.
void TFrmRespAtiv::resizeEvent(QResizeEvent *e)
{
    TFrmEntrada::resizeEvent(e);
    m_campos->rztipo->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Debt balances

TFrmRespDiv::TFrmRespDiv(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmRespDiv>())
{
    setObjectName(QStringLiteral("FrmRespDiv"));
    Ui::FrmRespDiv &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Responsável Saldo Dívida");
    // The balances are listed with the lowest code first, the reverse of the two forms above.
    d.tabela = {QStringLiteral("CdsRespDiv"), QStringLiteral("SELECT * FROM QZVQX_RESPDIV ORDER BY CODIGO"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    // CODATIV holds the code of an activity period, not a person's number: the person is reached
    // through that period.
    d.campos = {{c.DBEdit4, QStringLiteral("CODATIV")},
                {c.DataInsc, QStringLiteral("DATASALDO")},
                {c.DBEdit1, QStringLiteral("ORIGEM_DIVIDA")},
                {c.DBEdit2, QStringLiteral("VALOR")}};
    d.grade = {{QStringLiteral("CODIGO"), {}, 60},
               {QStringLiteral("CODATIV"), {}, 70},
               {QStringLiteral("DATASALDO"), {}, 90},
               {QStringLiteral("ORIGEM_DIVIDA"), {}, 320},
               {QStringLiteral("VALOR"), {}, 110}};
    // Index 4 is VALOR, the last column above, and has to follow it if the columns change.
    d.grade[4].decimals = 2;
    d.duploCliqueAltera = true;
    d.verificacoes = {ObrigatorioEntreAspas(c.DBEdit4, QStringLiteral("Resp.Ativ.")),
                      ObrigatorioEntreAspas(c.DataInsc, QStringLiteral("Data Saldo")),
                      ObrigatorioEntreAspas(c.DBEdit1, QStringLiteral("Origem da Dívida")),
                      ObrigatorioEntreAspas(c.DBEdit2, QStringLiteral("Valor"))};
    d.primeiroFoco = c.DBEdit4;
    Configura(d);

    // The activity code is a number, so it is converted before the search: "12" is looked up as
    // 12, and text that is not an integer is refused without reaching the database.
    LigaLista<TFrmLocAtiv>(*this, c.DBEdit4, c.locempresa,
                           QStringLiteral("SELECT CODIGO FROM QZVQX_RESPATIV WHERE CODIGO = :CODIGO"),
                           QStringLiteral("CODIGO"), true);
}

TFrmRespDiv::~TFrmRespDiv() = default;
