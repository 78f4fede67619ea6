/*
 * Defines the seven forms of the fund: investments with their documents and movements, the annual
 * policy, the evaluation reports, the managers and the reserves. Each constructor fills the
 * generated controls, describes table, bindings, grid and checks, calls Configura, and then
 * connects the services of TFrmRpps it needs. Code combos are left out of the bindings and
 * attached through ComboCodigo instead. Lists taken from the court's XML tables are loaded in
 * AoMostrar, after the base has read their folder. The forms differ mainly in where the
 * attachment's year and month come from and in what has to be filled before it.
 */
#include "entry/ui/URPPSInvest.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/ULocInterno.h"
#include "entry/Rpps.h"
#include "entry/ui/ui_URPPSAval.h"
#include "entry/ui/ui_URPPSInvest.h"
#include "entry/ui/ui_URPPSInvestDoc.h"
#include "entry/ui/ui_URPPSInvestMov.h"
#include "entry/ui/ui_URPPSPol.h"
#include "entry/ui/ui_URPPSReserva.h"
#include "entry/ui/ui_URPPSResp.h"

#include "platform/ui/DateEdit.h"

namespace {

// Shared by the forms whose attachment demands a date control first.
const QString kDataPrimeiro = QStringLiteral("Necessário informar a Data do Documento primeiramente.");

DataSetColumn coluna(const char *campo, const char *titulo, int largura, int decimais = -1)
{
    // Column names are plain ASCII, but the headings hold accents, so these are decoded as UTF-8.
    // Columns for quotas and amounts pass 2 decimals; the rest keep the default -1.
    DataSetColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.decimals = decimais;
    return c;
}

// The investment an investment document or movement belongs to: its key,
// looked up on leaving the field, or chosen in the picker.
TFrmRpps::Consulta investimento(QLineEdit *campo, QAbstractButton *botao,
                                std::function<void(const QVariant &)> escreve)
{
    TFrmRpps::Consulta c;
    c.campo = campo;
    c.botao = botao;
    c.acha = InvestimentoCadastrado;
    c.titulo = QStringLiteral("Pesquisar Investimentos");
    c.sql = QStringLiteral("SELECT Codigo, Num_Invest FROM QZVQX_INVEST ORDER BY Num_Invest");
    // The key is handed to a callback because this free function has no form to write into; the
    // document and movement forms each pass one that writes CODIGOINVEST. No label is set, so
    // AtualizarTela runs no name query for this look-up.
    c.escolhe = [escreve](ClientDataSet &d) { escreve(d.FieldByName(QStringLiteral("Codigo")).Value()); };
    return c;
}

// The period of a document from its date ("DD/MM/YYYY").
QString anoDaData(const DateEdit *d) { return TFrmRpps::TextoData(d).mid(6, 4); }
// For 05/03/2024 the text from position 3 gives "03" and the text from position 6 gives "2024".
// Without a valid date both are empty, which is why the forms using them demand the date first.
QString mesDaData(const DateEdit *d) { return TFrmRpps::TextoData(d).mid(3, 2); }

} // namespace

// ---------------------------------------------------------------------------
// Investments

TFrmRPPSInvest::TFrmRPPSInvest(QWidget *parent) : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSInvest>())
{
    setObjectName(QStringLiteral("FrmRPPSInvest"));
    Ui::FrmRPPSInvest &c = *m_campos;
    c.setupUi(PainelEdicao);
    // The items are put in before Configura receives the combo as the control of MES.
    ComboPeriodo(c.DBComboBox1);

    DescricaoEntrada d = Descricao(QStringLiteral("Digitação do RPPS Investimento"), QStringLiteral("CDSInvest"),
                                   QStringLiteral("QZVQX_INVEST"));
    d.campos = {{c.DBEdit2, QStringLiteral("ENTIDADE")},     {c.DBComboBox1, QStringLiteral("MES")},
                {c.cxDBMaskEdit1, QStringLiteral("NUM_INVEST")}, {c.DBEdit5, QStringLiteral("TIPO")},
                {c.DBEdit1, QStringLiteral("CODIF_FUNDO")},   {c.DBEdit3, QStringLiteral("CODIF_FINAN")}};
    d.grade = {coluna("CODIGO", "Código", 60),           coluna("ENTIDADE", "Entidade", 60),
               coluna("MES", "Mês", 40),                 coluna("NUM_INVEST", "Nº Investimento", 110),
               coluna("TIPO", "Tipo Invest.", 80),       coluna("CODIF_FUNDO", "Fundo Instit.", 90),
               coluna("CODIF_FINAN", "Instit. Financ.", 90)};
    d.entidade = c.DBEdit2;
    d.localizaEntidade = c.LocEmpresa;
    // The rules run long after the constructor has returned, so they capture this pointer by value
    // and not the local reference c.
    QLineEdit *numero = c.cxDBMaskEdit1;
    // A rule returns true when the field is wrong. The number has two: the first refuses text
    // without digits, as an empty mask would give, so the user reads "Obrigatório" and not
    // "Inválido". The second also writes the checked number back into the edit, because
    // ValidaNumeroInvest does so when it passes.
    d.verificacoes = {
        Obrigatorio(c.DBEdit2, QStringLiteral("Entidade")),
        Obrigatorio(c.DBComboBox1, QStringLiteral("Mês")),
        Regra(numero, QStringLiteral("Campo Numero do Investimento Obrigatório!"),
              [numero] { return OnlyDigit(numero->text()).isEmpty(); }),
        Regra(numero, QStringLiteral("Campo Numero do Investimento Inválido!"), [this] { return !ValidaNumeroInvest(); }),
        Obrigatorio(c.DBEdit5, QStringLiteral("Tipo de Investimento")),
        Obrigatorio(c.DBEdit1, QStringLiteral("CNPJ Fundo")),
        Obrigatorio(c.DBEdit3, QStringLiteral("CNPJ Instit. Financeira")),
    };
    d.primeiroFoco = c.DBEdit2;
    Configura(d);

    // Checks the number on leaving the field too, with the same message as the rule above, so an
    // error shows before the user tries to save.
    LigaValidaNumero(numero, QStringLiteral("Campo Numero do Investimento Inválido!"));

    Consulta tipo;
    tipo.campo = c.DBEdit5;
    tipo.botao = c.btnPesqTipo;
    tipo.rotulo = c.LabTipoInvest;
    // The types come from the list loaded in AoMostrar and not from the database, so this look-up
    // has a picker of its own instead of a title and a query.
    tipo.acha = [this](const QString &codigo) { return descricaoTipo(codigo); };
    tipo.pesquisa = [this] { pesquisaTipo(); };
    LigaConsulta(tipo);

    // Fund and institution: any supplier; the picker lists those of type 01.
    auto fornecedor = [this](QLineEdit *campo, QAbstractButton *botao, QLabel *rotulo, const QString &coluna) {
        Consulta f;
        f.campo = campo;
        f.botao = botao;
        f.rotulo = rotulo;
        f.acha = [](const QString &codigo) { return NomeFornecedor(codigo, false); };
        f.titulo = QStringLiteral("Pesquisar Fornecedor ");
        f.sql = QStringLiteral("SELECT * FROM DESFOR WHERE CODTIP = '01' ORDER BY CODIF");
        // Code and name are set together: AtualizarTela does nothing during editing, so the label
        // would otherwise stay blank after a choice. The label and the column name are captured by
        // value, since the handler outlives this helper.
        f.escolhe = [this, rotulo, coluna](ClientDataSet &e) {
            Escreve(coluna, e.FieldByName(QStringLiteral("CODIF")).Value());
            rotulo->setText(e.FieldByName(QStringLiteral("NOME")).AsString());
        };
        LigaConsulta(f);
    };
    // Both edits use the same supplier look-up; the column passed must be the one the edit is
    // bound to above, or the picker would fill the other field.
    fornecedor(c.DBEdit1, c.btnPesqForFun, c.LabForFun, QStringLiteral("CODIF_FUNDO"));
    fornecedor(c.DBEdit3, c.btnPesqForFin, c.LabForFin, QStringLiteral("CODIF_FINAN"));
}

TFrmRPPSInvest::~TFrmRPPSInvest() = default;

bool TFrmRPPSInvest::AoMostrar()
{
    if (!TFrmRpps::AoMostrar())
        return false;
    try {
        // If the table cannot be read, the error is shown and the form still opens. The assignment
        // is then skipped, so m_tipos keeps what an earlier show had loaded, or stays empty, and
        // an empty list makes each typed code open the picker.
        m_tipos = ItensTabelaZelbo(PathZelbo, QStringLiteral("TIPO_INVESTIMENTO.XML"), QStringLiteral("TINV_CODIGO"),
                                   QStringLiteral("TINV_DESCRICAO"));
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    return true;
}

// Compares as text after trimming, unlike the code combos: "1" does not find "01". A type with a
// blank description is still found, since nullopt alone means unregistered.
std::optional<QString> TFrmRPPSInvest::descricaoTipo(const QString &codigo) const
{
    for (const ItemTabelaZelbo &t : m_tipos)
        if (t.codigo.trimmed() == codigo.trimmed())
            return t.descricao;
    return std::nullopt;
}

// Besides answering, it can change the edit, because ValidaNumero writes the accepted number back.
bool TFrmRPPSInvest::ValidaNumeroInvest() { return ValidaNumero(m_campos->cxDBMaskEdit1); }

// A blank code counts as valid and leaves the label as it was. An unknown code blanks the label
// and gives false.
bool TFrmRPPSInvest::AchaTipoInvest()
{
    const QString codigo = m_campos->DBEdit5->text().trimmed();
    if (codigo.isEmpty())
        return true;
    const std::optional<QString> d = descricaoTipo(codigo);
    m_campos->LabTipoInvest->setText(d.value_or(QString()));
    return d.has_value();
}

// A blank code is accepted without a query. "FUN" directs the name to the fund's label, and any
// other value to that of the financial institution, so a misspelt type is not noticed but ends
// there.
bool TFrmRPPSInvest::AchaFornecedor(const QString &codigo, const QString &tipo)
{
    if (codigo.trimmed().isEmpty())
        return true;
    const std::optional<QString> nome = NomeFornecedor(codigo, false);
    QLabel *rotulo = tipo == QLatin1String("FUN") ? m_campos->LabForFun : m_campos->LabForFin;
    rotulo->setText(nome.value_or(QString()));
    return nome.has_value();
}

// Picks the type from the XML table, which is loaded again at each opening. abreConsulta calls
// this and returns without setting a focus, so the last lines here decide where the cursor goes.
void TFrmRPPSInvest::pesquisaTipo()
{
    Ui::FrmRPPSInvest &c = *m_campos;
    TFrmLocInterno loc(this);
    loc.LTitulo->setText(QStringLiteral("T.I. TIPO DE INVESTIMENTO"));
    loc.Carrega(PathZelbo + QStringLiteral("TIPO_INVESTIMENTO.XML"));
    if (loc.exec() == QDialog::Accepted && loc.CdsXml.Active() && !loc.CdsXml.IsEmpty()) {
        // A choice made while only browsing an existing row puts that row into editing first. A
        // row already being edited or inserted is left in its state, and an empty table has no row
        // to edit.
        if (Cds.Active() && Cds.State() == DataSetState::Browse && !Cds.IsEmpty())
            Ds->Edit();
        Escreve(QStringLiteral("TIPO"), loc.CdsXml.FieldByName(QStringLiteral("TINV_CODIGO")).Value());
        c.LabTipoInvest->setText(loc.CdsXml.FieldByName(QStringLiteral("TINV_DESCRICAO")).AsString());
    }
    // On to the fund's edit, whether a type was chosen or the picker was cancelled. Returning to
    // the type field would make a blank or unknown code a trap for the user.
    if (c.DBEdit1->isEnabled())
        c.DBEdit1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Investment documents

TFrmRPPSInvestDoc::TFrmRPPSInvestDoc(QWidget *parent)
    : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSInvestDoc>())
{
    setObjectName(QStringLiteral("FrmRPPSInvestDoc"));
    Ui::FrmRPPSInvestDoc &c = *m_campos;
    c.setupUi(PainelEdicao);

    DescricaoEntrada d = Descricao(QStringLiteral("Digitação do RPPS Investimento Documento"),
                                   QStringLiteral("CDSInvestDoc"), QStringLiteral("QZVQX_INVEST_DOC"));
    // TIPODOC is missing here on purpose: its combo shows text but stores a code, and ComboCodigo
    // connects it below.
    d.campos = {{c.DBCodigoInvest, QStringLiteral("CODIGOINVEST")},
                {c.DBDataDoc, QStringLiteral("DATADOC")},
                {c.DBNumdoc, QStringLiteral("NUMDOC")},
                {c.DBNomeDoc, QStringLiteral("NOMEARQ")}};
    d.grade = {coluna("CODIGO", "Código", 60),      coluna("CODIGOINVEST", "Invest.", 60),
               coluna("TIPODOC", "Tipo Doc", 60),   coluna("DATADOC", "Data Doc", 90),
               coluna("NOMEARQ", "Nome Arq", 200)};
    // Number and file name are not required for saving; the number is demanded only when a file is
    // attached.
    d.verificacoes = {Obrigatorio(c.DBCodigoInvest, QStringLiteral("Investimento")),
                      Obrigatorio(c.DBDataDoc, QStringLiteral("Data"))};
    d.primeiroFoco = c.DBCodigoInvest;
    Configura(d);

    // Registered while still empty. AoMostrar fills the items later, and selection searches
    // whatever the combo holds at that moment.
    ComboCodigo(c.ComboTipoDoc, QStringLiteral("TIPODOC"));
    LigaConsulta(investimento(c.DBCodigoInvest, c.LocInvestimento,
                              [this](const QVariant &v) { Escreve(QStringLiteral("CODIGOINVEST"), v); }));
    DateEdit *data = c.DBDataDoc;
    // The values follow the order of the members of Anexo: button, number, name, prefix,
    // underscore, demanded field with its text, year, month. For a document dated 05/03/2024 the
    // last two return "2024" and "03".
    LigaAnexo({c.BtnArq, c.DBNumdoc, c.DBNomeDoc, QStringLiteral("INVDOC_"), true, data, kDataPrimeiro,
               [data] { return anoDaData(data); }, [data] { return mesDaData(data); }});
}

TFrmRPPSInvestDoc::~TFrmRPPSInvestDoc() = default;

bool TFrmRPPSInvestDoc::AoMostrar()
{
    if (!TFrmRpps::AoMostrar())
        return false;
    // "005 - DESCRIPTION", storing the code.
    QComboBox *tipos = m_campos->ComboTipoDoc;
    // The form can be shown more than once, so the old items go first; otherwise each show would
    // add the list again.
    tipos->clear();
    try {
        for (const ItemTabelaZelbo &i : ItensTabelaZelbo(PathZelbo, QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"),
                                                         QStringLiteral("TDD_CODIGO"), QStringLiteral("TDD_DESCRICAO")))
            tipos->addItem(StrZero1(i.codigo, 3) + QStringLiteral(" - ") + i.descricao, i.codigo.trimmed());
    } catch (const std::exception &ex) {
        // A failure leaves the combo empty but the form usable, since the table is read whole
        // before the first item is added.
        ErroNaoTratado(ex);
    }
    // Adding to an empty combo makes Qt select the first item, which would look like a chosen
    // type, so the selection is taken back.
    tipos->setCurrentIndex(-1);
    return true;
}

// ---------------------------------------------------------------------------
// Investment movements

TFrmRPPSInvestMov::TFrmRPPSInvestMov(QWidget *parent)
    : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSInvestMov>())
{
    setObjectName(QStringLiteral("FrmRPPSInvestMov"));
    Ui::FrmRPPSInvestMov &c = *m_campos;
    c.setupUi(PainelEdicao);
    // The digit before the blank is what TIPOOPERACAO receives: choosing "3 - Resgate" writes "3".
    ItensComCodigo(c.ComboTipoOpe, {QStringLiteral("1 - Saldo"), QStringLiteral("2 - Aplicação"),
                                    QStringLiteral("3 - Resgate"), QStringLiteral("4 - Valorização/Desvalorização")});

    DescricaoEntrada d = Descricao(QStringLiteral("Digitação do RPPS Investimento Movimento"),
                                   QStringLiteral("CDSInvestMov"), QStringLiteral("QZVQX_INVEST_MOV"));
    // The total and the net worth are bound like the other values and entered by the user; no code
    // here derives the total from quantity and quota value.
    d.campos = {{c.DBCodigoInvest, QStringLiteral("CODIGOINVEST")}, {c.DBDataMov, QStringLiteral("DATAMOV")},
                {c.DBNumAutorizacao, QStringLiteral("NUMAUTORIZACAO")}, {c.DBQtdeQuota, QStringLiteral("QTDEQUOTA")},
                {c.DBValorQuota, QStringLiteral("VALORQUOTA")},      {c.DBValorTotal, QStringLiteral("VALORTOTAL")},
                {c.DBValorPatrim, QStringLiteral("VALORPATRIM")}};
    // Only part of the bound columns is listed, and the authorization number, the total and the
    // net worth are seen in the edit panel alone. TIPOOPERACAO appears as its bare code.
    d.grade = {coluna("CODIGO", "Código", 60),          coluna("CODIGOINVEST", "Invest.", 60),
               coluna("TIPOOPERACAO", "Tipo Ope", 60),  coluna("DATAMOV", "Data Doc", 90),
               coluna("QTDEQUOTA", "Qtd.Quota", 110, 2), coluna("VALORQUOTA", "Vlr.Quota", 110, 2)};
    d.verificacoes = {Obrigatorio(c.DBCodigoInvest, QStringLiteral("Investimento")),
                      Obrigatorio(c.DBDataMov, QStringLiteral("Data"))};
    d.primeiroFoco = c.DBCodigoInvest;
    Configura(d);

    ComboCodigo(c.ComboTipoOpe, QStringLiteral("TIPOOPERACAO"));
    LigaConsulta(investimento(c.DBCodigoInvest, c.LocInvestimento,
                              [this](const QVariant &v) { Escreve(QStringLiteral("CODIGOINVEST"), v); }));
    // The authorization is optional: no check above demands it, and LigaValidaNumero accepts an
    // edit without digits. Once a digit is typed, the number has to pass.
    LigaValidaNumero(c.DBNumAutorizacao, QStringLiteral("Campo Numero da Autorização Inválido!"));
}

TFrmRPPSInvestMov::~TFrmRPPSInvestMov() = default;

// Gives false for a refused number and leaves its text alone; an accepted one is written back to
// the edit.
bool TFrmRPPSInvestMov::ValidaNumeroAuto() { return ValidaNumero(m_campos->DBNumAutorizacao); }

// ---------------------------------------------------------------------------
// Annual investment policy

TFrmRPPSPol::TFrmRPPSPol(QWidget *parent) : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSPol>())
{
    setObjectName(QStringLiteral("FrmRPPSPol"));
    Ui::FrmRPPSPol &c = *m_campos;
    c.setupUi(PainelEdicao);
    ComboPeriodo(c.DBboxmes);
    // The last, empty item carries no code, so choosing it writes nothing into the row.
    ItensComCodigo(c.ComboTipoDoc,
                   {QStringLiteral("1 - Política Anual"), QStringLiteral("2 - Revisão da Política Anual"), QString()});

    DescricaoEntrada d = Descricao(QStringLiteral("Digitação do RPPS Política Anual de Investimento"),
                                   QStringLiteral("CDSRPPSPol"), QStringLiteral("QZVQX_RPPS_POL"));
    // MES and ANO are the period of the row, while DATADOC is the date of the attached document;
    // they are separate fields and nothing here fills one from the other.
    d.campos = {{c.DBentidade, QStringLiteral("ENTIDADE")}, {c.DBboxmes, QStringLiteral("MES")},
                {c.DBano, QStringLiteral("ANO")},           {c.DBNumdoc, QStringLiteral("NUMDOC")},
                {c.DBDataDoc, QStringLiteral("DATADOC")},   {c.DBNomeDoc, QStringLiteral("NOMEARQ")}};
    d.grade = {coluna("CODIGO", "Código", 60), coluna("ENTIDADE", "Entidade", 60), coluna("MES", "Mês", 40),
               coluna("ANO", "Ano", 50),       coluna("TIPODOC", "Tipo Doc", 60),  coluna("NOMEARQ", "Nome do Arquivo", 200)};
    d.entidade = c.DBentidade;
    d.localizaEntidade = c.LocEmpresa;
    // The date is not required for saving, only for attaching a file.
    d.verificacoes = {Obrigatorio(c.DBentidade, QStringLiteral("Entidade")), Obrigatorio(c.DBboxmes, QStringLiteral("Mês")),
                      Obrigatorio(c.DBano, QStringLiteral("Ano"))};
    d.primeiroFoco = c.DBentidade;
    Configura(d);

    ComboCodigo(c.ComboTipoDoc, QStringLiteral("TIPODOC"));
    DateEdit *data = c.DBDataDoc;
    // Year and month of the file name come from the document's date, not from the row's period.
    // With MES "99" and a document of 10/02/2025, the name is built from "2025" and "02".
    LigaAnexo({c.BtnArq, c.DBNumdoc, c.DBNomeDoc, QStringLiteral("PAINV_"), true, data, kDataPrimeiro,
               [data] { return anoDaData(data); }, [data] { return mesDaData(data); }});
}

TFrmRPPSPol::~TFrmRPPSPol() = default;

// ---------------------------------------------------------------------------
// Evaluation reports

TFrmRPPSAval::TFrmRPPSAval(QWidget *parent) : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSAval>())
{
    setObjectName(QStringLiteral("FrmRPPSAval"));
    Ui::FrmRPPSAval &c = *m_campos;
    c.setupUi(PainelEdicao);
    ComboPeriodo(c.DBboxmes);
    // As in the policy form, the empty item has no code and is ignored when chosen.
    ItensComCodigo(c.ComboTipoPer, {QStringLiteral("1 - Trimestral"), QStringLiteral("2 - Semestral"), QString()});

    DescricaoEntrada d = Descricao(QStringLiteral("Digitação do RPPS Avaliação Trimestral e Semestral dos Investimentos"),
                                   QStringLiteral("CDSRPPSAval"), QStringLiteral("QZVQX_RPPS_AVAL"));
    d.campos = {{c.DBentidade, QStringLiteral("ENTIDADE")}, {c.DBboxmes, QStringLiteral("MES")},
                {c.DBano, QStringLiteral("ANO")},           {c.DBNumdoc, QStringLiteral("NUMDOC")},
                {c.DBNomeDoc, QStringLiteral("NOMEARQ")}};
    // TIPOPER and PERREF are shown as codes. PERREF can be read only beside TIPOPER: 2 is the
    // second quarter for type 1 and the second semester for type 2.
    d.grade = {coluna("CODIGO", "Código", 60), coluna("ENTIDADE", "Entidade", 60), coluna("MES", "Mês", 40),
               coluna("ANO", "Ano", 50),       coluna("TIPOPER", "Tipo Per", 60),  coluna("PERREF", "Ref.", 40),
               coluna("NOMEARQ", "Nome do Arquivo", 200)};
    d.entidade = c.DBentidade;
    d.localizaEntidade = c.LocEmpresa;
    d.verificacoes = {Obrigatorio(c.DBentidade, QStringLiteral("Entidade")), Obrigatorio(c.DBboxmes, QStringLiteral("Mês")),
                      Obrigatorio(c.DBano, QStringLiteral("Ano"))};
    d.primeiroFoco = c.DBentidade;
    Configura(d);

    QComboBox *tipo = c.ComboTipoPer;
    // The callback runs after the type has been written into the row and rebuilds the reference
    // list to suit it. currentData already belongs to the new item, because activated comes after
    // the selection has changed.
    ComboCodigo(tipo, QStringLiteral("TIPOPER"), [this, tipo] { montaReferencias(tipo->currentData().toString()); });
    // Registered without items, which montaReferencias supplies once a type is known.
    ComboCodigo(c.ComboPerRef, QStringLiteral("PERREF"));
    QLineEdit *ano = c.DBano;
    QComboBox *mes = c.DBboxmes;
    // This form has no document date, so the name takes ANO and the period combo: "2024" and "99"
    // for an initial load. The cuts to four and two characters keep any further text out of the
    // file name. Only the year is demanded first; without a chosen period the month part is empty.
    LigaAnexo({c.BtnArq, c.DBNumdoc, c.DBNomeDoc, QStringLiteral("RAINV_"), true, ano,
               QStringLiteral("Necessário informar o Ano primeiramente."), [ano] { return ano->text().left(4); },
               [mes] { return mes->currentText().left(2); }});
}

TFrmRPPSAval::~TFrmRPPSAval() = default;

void TFrmRPPSAval::montaReferencias(const QString &tipo)
{
    // Type "1" offers four quarters, and any other value the two semesters. Rebuilding through
    // ItensComCodigo also drops the current selection, so a caller that wants a reference shown
    // has to select it afterwards.
    if (tipo == QLatin1String("1"))
        ItensComCodigo(m_campos->ComboPerRef, {QStringLiteral("1 - Trimestre"), QStringLiteral("2 - Trimestre"),
                                               QStringLiteral("3 - Trimestre"), QStringLiteral("4 - Trimestre")});
    else
        ItensComCodigo(m_campos->ComboPerRef, {QStringLiteral("1 - Semestre"), QStringLiteral("2 - Semestre")});
}

// The reference list must fit the row's type before the base selects PERREF in it. A row with
// TIPOPER 1 and PERREF 3 first gets the four quarters and then "3 - Trimestre" selected; in the
// reverse order the rebuild would clear that selection again.
void TFrmRPPSAval::AtualizarTela()
{
    if (Cds.Active() && !Cds.IsEmpty()) {
        const QString tipo = Cds.FieldByName(QStringLiteral("TIPOPER")).AsString().trimmed();
        // A row without a type leaves the list as it is, instead of falling into the semester
        // branch.
        if (tipo.toInt() >= 1)
            montaReferencias(tipo);
    }
    TFrmRpps::AtualizarTela();
}

// ---------------------------------------------------------------------------
// Managers of the resources

TFrmRPPSResp::TFrmRPPSResp(QWidget *parent) : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSResp>())
{
    setObjectName(QStringLiteral("FrmRPPSResp"));
    Ui::FrmRPPSResp &c = *m_campos;
    c.setupUi(PainelEdicao);
    ComboPeriodo(c.DBboxmes);
    SoDigitos(c.DBano);
    // Closed until the slot certificado finds "S" in a row.
    c.rzpn_certificado->setEnabled(false);

    DescricaoEntrada d = Descricao(QStringLiteral("Responsável pela Gestão dos Recursos do RPPS"),
                                   QStringLiteral("CDSRPPSResp"), QStringLiteral("QZVQX_RPPS_RESP"));
    // POSSUICERT is the field the rest of this form turns on: it decides which checks apply,
    // whether the panel is open and whether the certificate's columns are kept.
    d.campos = {{c.DBentidade, QStringLiteral("ENTIDADE")},      {c.DBresponsavel, QStringLiteral("PESS_MATRICULA")},
                {c.DBboxmes, QStringLiteral("MES")},             {c.DBano, QStringLiteral("ANO")},
                {c.dbrg_certificado, QStringLiteral("POSSUICERT")}, {c.DBcodif, QStringLiteral("CODIF")},
                {c.dbdata, QStringLiteral("DATAVALCERT")},       {c.DBNumdoc, QStringLiteral("NUMDOC")},
                {c.DBNomeDoc, QStringLiteral("NOMEARQ")}};
    d.grade = {coluna("CODIGO", "Código", 60),        coluna("PESS_MATRICULA", "Responsável", 90),
               coluna("ENTIDADE", "Entidade", 60),    coluna("MES", "Mês", 40),
               coluna("ANO", "Ano", 50),              coluna("POSSUICERT", "Certificado", 70),
               coluna("DATAVALCERT", "Validade", 90), coluna("NUMDOC", "Nº Doc", 80),
               coluna("NOMEARQ", "Nome Arquivo", 200), coluna("CODIF", "Inst. Certificadora", 110)};
    d.entidade = c.DBentidade;
    d.localizaEntidade = c.LocEmpresa;
    auto certificado = [this] {
        // Read from the data set, so that the checks follow the value that will be saved. A closed
        // table gives an empty text, which the required rule treats as unanswered. This local
        // function is distinct from the slot of the same name, which opens the panel.
        return Cds.Active() ? Cds.FieldByName(QStringLiteral("POSSUICERT")).AsString().trimmed() : QString();
    };
    // Builds a required check that counts only with a certificate: with "S" an empty field is
    // refused, with "N" or no answer it is not looked at.
    auto comCertificado = [certificado](QWidget *controle, const char *texto) {
        return Quando(Regra(controle, QString::fromUtf8(texto), [controle] { return CampoVazio(controle); }),
                      [certificado] { return certificado() == QLatin1String("S"); });
    };
    d.verificacoes = {
        Obrigatorio(c.DBentidade, QStringLiteral("Entidade")),
        Obrigatorio(c.DBboxmes, QStringLiteral("Mês")),
        Regra(c.dbrg_certificado, QStringLiteral("Possui Certificado Obrigatório!"),
              [certificado] { return certificado().isEmpty(); }),
        comCertificado(c.dbdata, "Validade do Certificado Obrigatório!"),
        comCertificado(c.DBNumdoc, "Nº do Documento Obrigatório!"),
        comCertificado(c.DBNomeDoc, "Nome do Documento Obrigatório!"),
        // Without a certificate the row keeps no validity nor document.
        Regra(nullptr, QString(),
              [this, certificado] {
                  // Nulls the three columns, so that what was typed before the answer changed to
                  // "N" is not saved. The issuing institution, CODIF, is not among them.
                  if (certificado() == QLatin1String("N"))
                      for (const char *campo : {"DATAVALCERT", "NUMDOC", "NOMEARQ"})
                          Escreve(QString::fromLatin1(campo), QVariant());
                  // This entry is used for its effect and never refuses, hence the null control
                  // and the empty message.
                  return false;
              }),
        Regra(c.DBano, QStringLiteral("Ano Obrigatório!"), [ano = c.DBano] { return CampoVazio(ano); }),
    };
    d.primeiroFoco = c.DBentidade;
    Configura(d);
    EntidadeAoSair(c.DBano);

    Consulta resp;
    resp.campo = c.DBresponsavel;
    resp.botao = c.btnPesqresp;
    resp.rotulo = c.lbl_responsavel;
    // Leaving this field blank opens the picker too, so the user is led to choose a manager
    // although no check above demands one.
    resp.vazioConsulta = true;
    resp.acha = NomeResponsavel;
    resp.titulo = QStringLiteral("Pesquisar Responsável ");
    resp.sql = QStringLiteral("SELECT PESS_MATRICULA ,NOME FROM QZVQX_RESP ORDER BY PESS_MATRICULA");
    // Writes the registration into the row and the name beside it, as a refresh from the row is
    // held back during editing.
    resp.escolhe = [this](ClientDataSet &e) {
        Escreve(QStringLiteral("PESS_MATRICULA"), e.FieldByName(QStringLiteral("PESS_MATRICULA")).Value());
        m_campos->lbl_responsavel->setText(e.FieldByName(QStringLiteral("NOME")).AsString());
    };
    LigaConsulta(resp);

    Consulta cert;
    cert.campo = c.DBcodif;
    cert.botao = c.btnPesqForFin;
    cert.rotulo = c.lbl_codif;
    cert.vazioConsulta = true;
    // Passes true, where the fund and institution look-ups of the investment form pass false; the
    // two are not interchangeable.
    cert.acha = [](const QString &codigo) { return NomeFornecedor(codigo, true); };
    cert.titulo = QStringLiteral("Pesquisar Fornecedor ");
    // The query renames codif to codigo, so the handler below has to read CODIGO. The supplier
    // query of the investment form selects the columns unrenamed, and its handler reads CODIF.
    // ORDER BY 1 sorts by that first column.
    cert.sql = QStringLiteral("select d.codif as codigo, d.nome, d.insmf as CNPJ, d.ender as endereco, d.cep, "
                              "d.cepci as cidade, d.uf  from desfor d where codtip = '01' ORDER BY 1");
    cert.escolhe = [this](ClientDataSet &e) {
        Escreve(QStringLiteral("CODIF"), e.FieldByName(QStringLiteral("CODIGO")).Value());
        m_campos->lbl_codif->setText(e.FieldByName(QStringLiteral("NOME")).AsString());
    };
    LigaConsulta(cert);

    QLineEdit *ano = c.DBano;
    QComboBox *mes = c.DBboxmes;
    // The certificate's validity date must be complete before a file is accepted, but it does not
    // enter the name: year and month come from ANO and MES, read when the button is pressed.
    LigaAnexo({c.BtnArq, c.DBNumdoc, c.DBNomeDoc, QStringLiteral("RESPINV_"), true, c.dbdata, kDataPrimeiro,
               [ano] { return ano->text(); }, [mes] { return mes->currentText(); }});

    // The certificate's panel is usable only with "Sim".
    for (auto sinal : {&DataSource::recordChanged, &DataSource::dataSetChanged, &DataSource::fieldChanged,
                       &DataSource::stateChanged})
        connect(Ds, sinal, this, &TFrmRPPSResp::certificado);
}

TFrmRPPSResp::~TFrmRPPSResp() = default;

// Connected to four signals because the answer can change in several ways: moving to another row,
// reopening the table, choosing another option while editing, or cancelling. Each time the row is
// read afresh, so no state is kept between calls. With no table or no row the panel stays closed.
void TFrmRPPSResp::certificado()
{
    const bool sim = Cds.Active() && !Cds.IsEmpty() &&
                     Cds.FieldByName(QStringLiteral("POSSUICERT")).AsString().trimmed() == QLatin1String("S");
    m_campos->rzpn_certificado->setEnabled(sim);
}

// ---------------------------------------------------------------------------
// Reserves

TFrmRPPSReserva::TFrmRPPSReserva(QWidget *parent) : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSReserva>())
{
    setObjectName(QStringLiteral("FrmRPPSReserva"));
    Ui::FrmRPPSReserva &c = *m_campos;
    c.setupUi(PainelEdicao);
    ComboPeriodo(c.DBboxmes);
    // Both years take digits only: ANO belongs to the row's period, ANORESERVA to the reserve's
    // own number.
    SoDigitos(c.DBano);
    SoDigitos(c.dbanoreserva);

    DescricaoEntrada d = Descricao(QStringLiteral("Reservas constituídas para custear o RPPS"),
                                   QStringLiteral("cdsrppsReserva"), QStringLiteral("QZVQX_RPPS_RESERVA"));
    d.campos = {{c.DBentidade, QStringLiteral("ENTIDADE")},     {c.DBboxmes, QStringLiteral("MES")},
                {c.DBano, QStringLiteral("ANO")},               {c.dbnumata, QStringLiteral("NUMATA")},
                {c.dbanoreserva, QStringLiteral("ANORESERVA")}, {c.dbvalor, QStringLiteral("VALORRESERVA")},
                {c.DBNumdoc, QStringLiteral("NUMDOC")},         {c.DBNomeDoc, QStringLiteral("NOMEARQ")}};
    d.grade = {coluna("CODIGO", "Código", 60),        coluna("ENTIDADE", "Entidade", 60),
               coluna("MES", "Mês", 40),              coluna("ANO", "Ano", 50),
               coluna("NUMATA", "Nº da Reserva", 130), coluna("ANORESERVA", "Ano Reserva", 80),
               coluna("VALORRESERVA", "Valor", 110, 2), coluna("NUMDOC", "Nº Doc", 80),
               coluna("NOMEARQ", "Nome Documento", 200)};
    d.entidade = c.DBentidade;
    d.localizaEntidade = c.LocEmpresa;
    // The strictest of the attachment forms: document number and file name are required as well,
    // so a reserve cannot be saved before its PDF has been attached or a name entered.
    d.verificacoes = {Obrigatorio(c.DBentidade, QStringLiteral("Entidade")),
                      Obrigatorio(c.DBboxmes, QStringLiteral("Mês")),
                      Obrigatorio(c.DBano, QStringLiteral("Ano")),
                      Obrigatorio(c.dbnumata, QStringLiteral("Nº da Reserva")),
                      Obrigatorio(c.dbanoreserva, QStringLiteral("Ano da Reserva")),
                      Obrigatorio(c.dbvalor, QStringLiteral("Valor da Reserva")),
                      Obrigatorio(c.DBNumdoc, QStringLiteral("Nº do Documumento")),
                      Obrigatorio(c.DBNomeDoc, QStringLiteral("Nome do Documento"))};
    d.primeiroFoco = c.DBentidade;
    Configura(d);
    EntidadeAoSair(c.DBano);
    // The reserve's number is padded on leaving the edit instead of being checked, so there is no
    // message for it; 11 is the digit count handed to CompletaNumeroAno.
    LigaNumeroAno(c.dbnumata, 11);

    // The year of the file name is that of the reserve, not the row's ANO: with ANO 2025 and
    // ANORESERVA 2024 the name is built from "2024".
    QLineEdit *ano = c.dbanoreserva;
    QComboBox *mes = c.DBboxmes;
    // The null control and empty text mean that no field is demanded beyond the document number,
    // which BtnArqClick always checks. Period and reserve year go into the name as they stand at
    // that moment, so they are best filled before attaching.
    LigaAnexo({c.BtnArq, c.DBNumdoc, c.DBNomeDoc, QStringLiteral("RESC_"), true, nullptr, {},
               [ano] { return ano->text(); }, [mes] { return mes->currentText(); }});
}

TFrmRPPSReserva::~TFrmRPPSReserva() = default;
