/*
 * Drives two entry forms: the public debts and their balances by reference date. In the debt form
 * the debt type decides which fields apply. One table, m_doTipo, holds a condition per field and
 * serves both the required checks and AjustaTipo, which enables, disables and empties the fields,
 * so the two cannot disagree. The choice between contract and title works likewise through
 * AjustaContratoTitulo. The balance form remembers the key of the row being altered, so that its
 * duplicate check does not trip over that same row.
 */
#include "entry/ui/UDividaPublica.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/ULocListas.h"
#include "entry/ui/ui_UDividaPublica.h"
#include "entry/ui/ui_UDividaSaldo.h"

#include "platform/ui/DataBinding.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kTipoDivida = QStringLiteral("TIPO_DIVIDA_PUBLICA.XML");
const QString kTipoMoeda = QStringLiteral("TIPO_MOEDA.XML");
const QString kBanco = QStringLiteral("BANCO.XML");

// A code of a court table looked up on leaving its edit, with its picker.
ConsultaCodigo CodigoZelbo(TFrmEntrada &f, QWidget *edit, QAbstractButton *botao, const QString &arquivo,
                           const QString &campo, const QString &descricao, const QString &titulo)
{
    ConsultaCodigo c;
    c.edit = edit;
    c.botao = botao;
    c.procura = f.ProcuraZelbo(arquivo, campo, descricao);
    // Everything but the form is captured by value, because the picker is opened long after the
    // caller's strings are gone.
    c.localiza = [&f, edit, arquivo, campo, titulo] { f.EscolheZelbo(titulo, arquivo, campo, edit); };
    return c;
}

// True as soon as one digit occurs: "12/2020" passes, while an empty text or one with just
// separators, such as " / ", does not. The contract rule uses it to tell a filled edit from a
// blank one.
bool temDigito(const QString &texto)
{
    for (const QChar ch : texto)
        if (ch.isDigit())
            return true;
    return false;
}

void habilita(QWidget *w, bool sim) { w->setEnabled(sim); }

} // namespace

// ---------------------------------------------------------------------------
// Debts

TFrmDividaPublica::TFrmDividaPublica(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmDividaPublica>())
{
    setObjectName(QStringLiteral("FrmDividaPublica"));
    BtnAlterar->setObjectName(QStringLiteral("BTNALTERA"));
    m_campos->setupUi(PainelEdicao);
    // Has to stand between setupUi and Configura. It stores widget pointers that setupUi creates,
    // and descricao() copies its conditions through doTipo(); with m_doTipo still empty, doTipo()
    // would answer "applies" for every field and the law, bank and creditor would be required for
    // all debt types.
    montaCamposDoTipo();
    Configura(descricao());
    ligaConsultas();
    // clicked is emitted on a user's click and not when the program checks a button, so moving to
    // another row does not empty CONTRATO.
    for (QRadioButton *r : m_campos->rztipo->findChildren<QRadioButton *>())
        connect(r, &QRadioButton::clicked, this, [this] { AjustaContratoTitulo(true); });
    m_campos->rztipo->setEnabled(false);
}

// Fills the table of type-dependent fields. Each entry has the edit, its picker button or null,
// whether AjustaTipo may empty the field when it does not apply, and the condition under which it
// applies. The conditions capture the form and read the current row when called.
void TFrmDividaPublica::montaCamposDoTipo()
{
    Ui::FrmDividaPublica &c = *m_campos;
    // Just the pointer t is kept in the returned condition, so the argument has to be a string
    // literal or something that lives as long as the form. The same goes for lista below.
    auto tipoE = [this](const char *t) { return [this, t] { return tipo() == QLatin1String(t); }; };
    // An empty type also counts as not "11", so the law, its date and the authorised value apply
    // before a type is entered.
    auto naoPrecatorio = [this] { return tipo() != QLatin1String("11"); };
    // The lists hold two-digit codes, so the padded tipo2() is looked up in them: a row with type
    // "8" is searched as "08" and found in "01,08,09". Splitting at the commas compares whole
    // codes and not parts of the text.
    auto grupo = [this](const char *lista) {
        return [this, lista] { return QString::fromLatin1(lista).split(QLatin1Char(',')).contains(tipo2()); };
    };
    // Traced for type "11": DBEdit15, DBEdit5 and DBEdit11 apply, while DBEdit3, DBEdit2,
    // DataInsc, DBEdit7 and DBEdit12 do not. For type "08" DBEdit2, DataInsc, DBEdit7, DBEdit5 and
    // DBEdit12 apply. DBEdit15 is the one entry marked false: it is disabled for other types but
    // its value stays.
    m_doTipo = {
        {c.DBEdit3, nullptr, true, tipoE("99")},
        {c.DBEdit2, nullptr, true, naoPrecatorio},
        {c.DataInsc, nullptr, true, naoPrecatorio},
        {c.DBEdit7, nullptr, true, naoPrecatorio},
        {c.DBEdit15, nullptr, false, tipoE("11")},
        {c.DBEdit5, nullptr, true, grupo("01,06,07,08,09,10,11,12")},
        {c.DBEdit11, c.BtnFornec, true, grupo("02,11,16,17")},
        {c.DBEdit12, c.BtnBanco, true, grupo("01,08,09")},
    };
}

// Finds the condition by widget pointer and returns a copy of it. A widget without an entry gets a
// condition that is always true, so a rule built on it holds for every debt type.
std::function<bool()> TFrmDividaPublica::doTipo(const QWidget *campo) const
{
    for (const CampoDoTipo &t : m_doTipo)
        if (t.campo == campo)
            return t.vale;
    return [] { return true; };
}

DescricaoEntrada TFrmDividaPublica::descricao()
{
    Ui::FrmDividaPublica &c = *m_campos;
    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Inscrição da Dívida Pública");
    d.tabela = {QStringLiteral("CdsDividaPublica"),
                QStringLiteral("SELECT * FROM QZVQX_DIVIDAPUBLICA ORDER BY CODIGO DESC"), ChaveEntrada::Banco,
                QStringLiteral("CODIGO"), {}};
    // AjustaTipo finds the column to empty through the binding of the edit, so an edit listed in
    // m_doTipo needs its column here. The group rztipo writes CONTRATOTITULO, which
    // contratoTitulo() reads back.
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBEdit2, QStringLiteral("LEI")},
                {c.DataInsc, QStringLiteral("DTLEI")},
                {c.DBEdit1, QStringLiteral("TIPO")},
                {c.DBEdit3, QStringLiteral("OUTRO_TIPO")},
                {c.DBEdit5, QStringLiteral("NUMDOCUMENTO")},
                {c.DBEdit6, QStringLiteral("TIPOMOEDA")},
                {c.DBEdit7, QStringLiteral("VALORAUTORIZADO")},
                {c.DBEdit8, QStringLiteral("VALORCONTRATADO")},
                {c.DBEdit9, QStringLiteral("QTDPARCELA")},
                {c.DBEdit10, QStringLiteral("VALORPARCELA")},
                {c.EvDBDateEdit1, QStringLiteral("DTPRIMEIRAPARCELA")},
                {c.DBEdit11, QStringLiteral("CODIF")},
                {c.DBEdit12, QStringLiteral("BANCO")},
                {c.rztipo, QStringLiteral("CONTRATOTITULO")},
                {c.DBEdit13, QStringLiteral("CONTRATO")},
                {c.DBEdit14, QStringLiteral("NUMINICIAL")},
                {c.EvDBDateEdit2, QStringLiteral("DATAINSC")},
                {c.DBEdit15, QStringLiteral("SEQPRECATORIO")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
               {QStringLiteral("LEI"), QStringLiteral("Lei"), 70},
               {QStringLiteral("DTLEI"), QStringLiteral("Data Lei"), 85},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo Dívida"), 70},
               {QStringLiteral("OUTRO_TIPO"), QStringLiteral("Descrição de Outro Tipo"), 160},
               {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("Num. Documento"), 110},
               {QStringLiteral("TIPOMOEDA"), QStringLiteral("Tipo Moeda"), 70},
               {QStringLiteral("VALORAUTORIZADO"), QStringLiteral("Vlr.Autorizado Lei"), 110},
               {QStringLiteral("VALORCONTRATADO"), QStringLiteral("Vlr. Contratado"), 110},
               {QStringLiteral("QTDPARCELA"), QStringLiteral("Qtd.Parcela"), 70},
               {QStringLiteral("VALORPARCELA"), QStringLiteral("Vlr.Parcela"), 100},
               {QStringLiteral("DTPRIMEIRAPARCELA"), QStringLiteral("1ª Parcela"), 85},
               {QStringLiteral("BANCO"), QStringLiteral("Banco"), 50},
               {QStringLiteral("CODIF"), QStringLiteral("Credor"), 60},
               {QStringLiteral("CONTRATOTITULO"), QStringLiteral("Contrato/Titulo"), 90},
               {QStringLiteral("CONTRATO"), QStringLiteral("Contrato"), 80},
               {QStringLiteral("NUMINICIAL"), QStringLiteral("Num.Inicial"), 80},
               {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 60}};
    // Positions from zero in the grid above: 7 is VALORAUTORIZADO, 8 VALORCONTRATADO and 10
    // VALORPARCELA. Position 9, QTDPARCELA, is a count and is left out. Moving a column means
    // adapting these numbers.
    for (int i : {7, 8, 10})
        d.grade[i].decimals = 2;
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;
    d.verificacoes = verificacoes();
    d.primeiroFoco = c.DBEdit1;
    return d;
}

QList<VerificacaoEntrada> TFrmDividaPublica::verificacoes()
{
    Ui::FrmDividaPublica &c = *m_campos;
    // A field of some debt types is required only for them.
    auto doTipo = [this](QWidget *campo, const QString &rotulo) {
        // this-> is needed because the lambda has the same name as the method. The condition is
        // fetched once, while the list is built, but evaluated at each check, so it follows the
        // type then in the row.
        return Quando(ObrigatorioEntreAspas(campo, rotulo), this->doTipo(campo));
    };
    // For type "11" this asks for the sequence and the creditor but not for the law, its date or
    // the authorised value. Near the end the choice in rztipo splits the rules: "1" needs a
    // contract with at least one digit, "2" needs the initial number.
    return {Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
            Obrigatorio(c.DBEdit1, QStringLiteral("Tipo da Dívida")),
            doTipo(c.DBEdit2, QStringLiteral("Lei")),
            doTipo(c.DataInsc, QStringLiteral("Data da Lei")),
            doTipo(c.DBEdit3, QStringLiteral("Outro Tipo da Dívida")),
            doTipo(c.DBEdit5, QStringLiteral("Num.Documento")),
            ObrigatorioEntreAspas(c.DBEdit6, QStringLiteral("Tipo Moeda")),
            doTipo(c.DBEdit7, QStringLiteral("Valor Autorizado Lei")),
            doTipo(c.DBEdit15, QStringLiteral("Sequência de Inscrição do Precatório")),
            ObrigatorioEntreAspas(c.DBEdit8, QStringLiteral("Valor Contratado")),
            ObrigatorioEntreAspas(c.DBEdit9, QStringLiteral("Qtd.Parcela")),
            ObrigatorioEntreAspas(c.DBEdit10, QStringLiteral("Valor Parcela")),
            ObrigatorioEntreAspas(c.EvDBDateEdit1, QStringLiteral("Data da 1ª Parcela")),
            doTipo(c.DBEdit11, QStringLiteral("Credor")),
            doTipo(c.DBEdit12, QStringLiteral("Banco")),
            ObrigatorioEntreAspas(c.rztipo, QStringLiteral("Tipo Contrato/Titulo")),
            Regra(c.DBEdit13, QStringLiteral("Campo \"Contrato\" Obrigatório!!!"),
                  [this] { return contratoTitulo() == QLatin1String("1") && !temDigito(m_campos->DBEdit13->text()); }),
            Quando(ObrigatorioEntreAspas(c.DBEdit14, QStringLiteral("Num.Inicial")),
                   [this] { return contratoTitulo() == QLatin1String("2"); }),
            ObrigatorioEntreAspas(c.EvDBDateEdit2, QStringLiteral("Data da Inscrição"))};
}

void TFrmDividaPublica::ligaConsultas()
{
    Ui::FrmDividaPublica &c = *m_campos;
    ConsultaCodigo tipoDivida = CodigoZelbo(*this, c.DBEdit1, c.RzRapidFireButton1, kTipoDivida,
                                            QStringLiteral("TDVPB_CODIGO"), QStringLiteral("TDVPB_DESCRICAO"),
                                            QStringLiteral("T.I. TIPO DA DÍVIDA PÚBLICA"));
    // Leaving the type edit re-evaluates the dependent fields and empties those that no longer
    // apply. It is set before the look-up is handed to LigaConsulta.
    tipoDivida.aposSair = [this] { AjustaTipo(true); };
    LigaConsulta(tipoDivida);
    LigaConsulta(CodigoZelbo(*this, c.DBEdit6, c.RzRapidFireButton2, kTipoMoeda, QStringLiteral("TMO_CODIGO"),
                             QStringLiteral("TMO_DESCRICAO"), QStringLiteral("T.I. TIPO DA MOEDA")));
    LigaConsulta(CodigoZelbo(*this, c.DBEdit12, c.BtnBanco, kBanco, QStringLiteral("BCO_CODIGO"),
                             QStringLiteral("BCO_NOME"), QStringLiteral("T.I. BANCO")));

    ConsultaCodigo credor;
    credor.edit = c.DBEdit11;
    credor.botao = c.BtnFornec;
    // An empty string means the creditor exists but there is no description to show; nullopt means
    // the code is unknown. A text that is not a whole number, such as "12a", fails toInt and is
    // unknown without a query.
    credor.procura = [](const QString &codigo) -> std::optional<QString> {
        bool ok = false;
        const int numero = codigo.toInt(&ok);
        if (ok && ExisteCodigo(QStringLiteral("SELECT CODIF FROM DESFOR WHERE CODIF = :CODIGO"), numero))
            return QString();
        return std::nullopt;
    };
    credor.localiza = [this] {
        EscolhePesquisa(QStringLiteral("Pesquisar Fornecedor "), QStringLiteral("SELECT * FROM DESFOR ORDER BY CODIF"),
                        QStringLiteral("CODIF"), m_campos->DBEdit11);
    };
    LigaConsulta(credor);

    ConsultaCodigo contrato;
    contrato.edit = c.DBEdit13;
    contrato.botao = c.BtnContrato;
    // Ignores its argument and searches with the edit's own text, passed as a string. Unlike the
    // creditor's code, the contract's is not converted to a number, so a code with other
    // characters than digits can be found too.
    contrato.procura = [this](const QString &) -> std::optional<QString> {
        if (ExisteCodigo(QStringLiteral("SELECT CODIGO FROM CONTRATOS WHERE CODIGO = :CODIGO"),
                         m_campos->DBEdit13->text()))
            return QString();
        return std::nullopt;
    };
    contrato.localiza = [this] {
        // The list form lives on the stack for this one search; its title and search type are set
        // before EscolheDaLista uses it.
        TFrmLocContrato loc(this);
        loc.LabTitulo->setText(QStringLiteral("Pesquisa Contratos"));
        loc.TipoPesqContrato = 1;
        EscolheDaLista(loc, loc.Cds, QStringLiteral("CODIGO"), m_campos->DBEdit13);
    };
    LigaConsulta(contrato);
}

TFrmDividaPublica::~TFrmDividaPublica() = default;

// Closes the contract/title group until AoEditar opens it. The result of LePastaZelbo is passed
// on, as the type, currency and bank look-ups work on court tables.
bool TFrmDividaPublica::AoMostrar()
{
    m_campos->rztipo->setEnabled(false);
    return LePastaZelbo();
}

void TFrmDividaPublica::resizeEvent(QResizeEvent *e)
{
    TFrmEntrada::resizeEvent(e);
    m_campos->rztipo->setEnabled(false);
}

// Reads the row and not the edit, and removes every space, so " 8" gives "8". With the table
// closed it gives an empty text, which lets the conditions in m_doTipo be called at any time.
QString TFrmDividaPublica::tipo() const
{
    return Cds.Active() ? Cds.FieldByName(QStringLiteral("TIPO")).AsString().remove(QLatin1Char(' ')) : QString();
}

// Padded form for the two-digit lists: "8" becomes "08", "11" stays as it is.
QString TFrmDividaPublica::tipo2() const { return StrZero(2, tipo()); }

// "1" stands for a contract and "2" for a title; a closed table gives an empty text, which matches
// neither.
QString TFrmDividaPublica::contratoTitulo() const
{
    return Cds.Active() ? Cds.FieldByName(QStringLiteral("CONTRATOTITULO")).AsString() : QString();
}

void TFrmDividaPublica::AoEditar(bool incluindo)
{
    Ui::FrmDividaPublica &c = *m_campos;
    c.rztipo->setEnabled(true);
    // A new row has no contract/title choice yet, so the contract edit and its picker stay closed
    // until a radio button is clicked.
    if (incluindo) {
        habilita(c.DBEdit13, false);
        c.BtnContrato->setEnabled(false);
    } else {
        // false keeps the stored values: opening a row for alteration sets which fields are
        // enabled but must not erase data the user has not touched.
        AjustaTipo(false);
        const bool contrato = contratoTitulo() == QLatin1String("1");
        habilita(c.DBEdit13, contrato);
        c.BtnContrato->setEnabled(contrato);
    }
}

// Applies m_doTipo to the widgets. With limpa, a change from type "08" to "11" disables and
// empties BANCO, LEI, DTLEI and VALORAUTORIZADO, opens CODIF and SEQPRECATORIO, and leaves
// NUMDOCUMENTO alone because both types use it.
void TFrmDividaPublica::AjustaTipo(bool limpa)
{
    // Outside an edit there is no row to write to, and the fields are not to be opened.
    if (!EmEdicao())
        return;
    for (const CampoDoTipo &t : m_doTipo) {
        const bool sim = t.vale();
        habilita(t.campo, sim);
        if (t.botao)
            t.botao->setEnabled(sim);
        // An edit bound to no column gives an empty name and is then just enabled or disabled.
        // Writing null here cannot alter the later conditions, since they depend on TIPO alone and
        // TIPO is not in the table.
        const QString campo = DataBinding::BoundField(t.campo);
        if (!sim && t.apaga && limpa && !campo.isEmpty())
            Escreve(campo, QVariant());
    }
}

void TFrmDividaPublica::AjustaContratoTitulo(bool limpa)
{
    if (!EmEdicao())
        return;
    Ui::FrmDividaPublica &c = *m_campos;
    // Taken from the row and not from the radio buttons. While it is empty, both the contract and
    // the initial number are closed.
    const QString escolha = contratoTitulo();
    const bool contrato = escolha == QLatin1String("1");
    habilita(c.DBEdit13, contrato);
    c.BtnContrato->setEnabled(contrato);
    habilita(c.DBEdit14, escolha == QLatin1String("2"));
    // Choosing a title drops the contract, so a row does not keep a contract number that its
    // closed edit no longer lets the user correct.
    if (!contrato && limpa)
        Escreve(QStringLiteral("CONTRATO"), QVariant());
}

// ---------------------------------------------------------------------------
// Balances

TFrmDividaSaldo::TFrmDividaSaldo(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmDividaSaldo>())
{
    setObjectName(QStringLiteral("FrmDividaSaldo"));
    Ui::FrmDividaSaldo &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento de Saldo da Dívida Pública");
    // The key is natural and made of two columns, debt and reference date, both typed by the user;
    // hence the duplicate rule below.
    d.tabela = {QStringLiteral("CdsSaldoDivida"), QStringLiteral("SELECT * FROM QZVQX_DIVIDASALDO ORDER BY DATAREF ASC"),
                ChaveEntrada::Natural, QStringLiteral("CODDIVIDA;DATAREF"), {}};
    d.campos = {{c.DBEdit4, QStringLiteral("CODDIVIDA")},
                {c.DataInsc, QStringLiteral("DATAREF")},
                {c.DBEdit2, QStringLiteral("VALOR")},
                {c.DBEdit3, QStringLiteral("QTDPARCELA")}};
    d.grade = {{QStringLiteral("CODDIVIDA"), QStringLiteral("Cod. Dívida"), 80},
               {QStringLiteral("DATAREF"), QStringLiteral("Data Ref."), 90},
               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 120},
               {QStringLiteral("QTDPARCELA"), QStringLiteral("Qtde.Parcela"), 90}};
    // Position 2, counted from zero, is VALOR.
    d.grade[2].decimals = 2;
    d.duploCliqueAltera = true;
    // The duplicate rule has to stay last in this list, because its message is attached afterwards
    // through last(). Its text is empty here since the message depends on the date in the row at
    // the time of the check.
    d.verificacoes = {
        Obrigatorio(c.DBEdit4, QStringLiteral("Dívida")),
        Obrigatorio(c.DataInsc, QStringLiteral("Data de Referencia")),
        Obrigatorio(c.DBEdit2, QStringLiteral("Valor")),
        Obrigatorio(c.DBEdit3, QStringLiteral("Quantidade")),
        Regra(c.DBEdit4, QString(), [this] {
            const QVariant divida = Cds.FieldByName(QStringLiteral("CODDIVIDA")).Value();
            const QDate data = Cds.FieldByName(QStringLiteral("DATAREF")).AsDate();
            // An altered row that keeps its key would find itself in the table. Altering just the
            // value of debt 5 on 31/12/2020 therefore returns false at once, while moving it to
            // 31/01/2021 goes on to the query.
            if (m_operacao == QLatin1String("A") && divida.toInt() == m_divida.toInt() && data == m_data)
                return false;
            // A row found means the debt already has a balance on that date, and true reports the
            // fault.
            return ExisteLinha(
                QStringLiteral("SELECT CODDIVIDA FROM QZVQX_DIVIDASALDO WHERE CODDIVIDA = :DIVIDA AND DATAREF = :DATA"),
                {{QStringLiteral("DIVIDA"), divida}, {QStringLiteral("DATA"), data}});
        })};
    // The text names the date typed.
    d.verificacoes.last().texto = [this] {
        return QStringLiteral("Dívida já Cadatrada na data de %1!!!")
            .arg(Cds.FieldByName(QStringLiteral("DATAREF")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    d.primeiroFoco = c.DBEdit4;
    // Comes after the message has been attached, so that the description passed on is complete.
    Configura(d);

    ConsultaCodigo divida;
    divida.edit = c.DBEdit4;
    divida.botao = c.locempresa;
    divida.procura = [](const QString &codigo) -> std::optional<QString> {
        bool ok = false;
        const int numero = codigo.toInt(&ok);
        // The code must be a whole number and an existing CODIGO of the debts. The empty string
        // returned says "found, nothing to show beside it"; nullopt says "unknown".
        if (ok && ExisteCodigo(QStringLiteral("SELECT CODIGO FROM QZVQX_DIVIDAPUBLICA WHERE CODIGO = :CODIGO"), numero))
            return QString();
        return std::nullopt;
    };
    divida.localiza = [this] {
        EscolhePesquisa(QStringLiteral("Pesquisar Divida"),
                        QStringLiteral("SELECT * FROM QZVQX_DIVIDAPUBLICA ORDER BY CODIGO"), QStringLiteral("CODIGO"),
                        m_campos->DBEdit4);
    };
    LigaConsulta(divida);
}

TFrmDividaSaldo::~TFrmDividaSaldo() = default;

// Records the operation and, for an alteration, the key as stored. This has to happen at the start
// of the edit, because Cds holds the newly typed debt and date by the time the duplicate rule
// runs.
void TFrmDividaSaldo::AoEditar(bool incluindo)
{
    m_operacao = incluindo ? QStringLiteral("I") : QStringLiteral("A");
    // For an insertion m_divida and m_data may keep an earlier row's key; that does no harm, as
    // the rule looks at them only when m_operacao is "A".
    if (!incluindo) {
        m_divida = Cds.FieldByName(QStringLiteral("CODDIVIDA")).Value();
        m_data = Cds.FieldByName(QStringLiteral("DATAREF")).AsDate();
    }
}
