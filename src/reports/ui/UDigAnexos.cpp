/*
 * Builds the entry forms of ten annexes from one table of descriptions instead of a class for
 * each. The TFrmDigAnexo constructor looks up its annex by number, creates the controls row by row
 * and gathers bindings, checks, grid and table in a DescricaoEntrada, which it hands to Configura
 * at the end. RegistraDigitacaoAnexos ties the forms to the catalogue items, so that the hub can
 * open them through JanelasAnexos. Another annex of this kind needs an entry in formularios() and
 * a catalogue item whose digitacao is "TFrmDig" plus its number.
 */
#include "reports/ui/UDigAnexos.h"

#include "app/BaseDados.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "reports/CatalogoAnexos.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <vector>

namespace {

// Chooses the control that controleDoCampo creates; Valor also gives the field's grid column two
// decimals.
enum class Tipo { Texto, Inteiro, Valor, Data, Memo };
// Nenhum leaves out the month edit and, with it, the month and year checks. Digitos accepts only
// digits in the month, while QualquerTecla sets no validator, as in XLI.
enum class Mes { Nenhum, Digitos, QualquerTecla };

// One row of the panel. The column name binds the control to the dataset, names the label and is
// what Campo searches for, so it must be the table's own spelling.
struct CampoAnexo {
    const char *rotulo;
    const char *coluna;
    Tipo tipo = Tipo::Texto;
    // The label of the save's "Campo <...> Obrigatório!"; none: not checked.
    const char *obrigatorio = nullptr;
};

// One column of the grid. It carries no type: colunasDaGrade finds the decimals by matching the
// column name against the form's fields.
struct ColunaGrade {
    const char *coluna;
    const char *legenda; // nullptr: the column's name
};

// Everything that differs from one form to another. The number is the lookup key and also builds
// names, such as "FrmDigXXX" for the form and "CdsXXX" for its dataset; the order clause is
// appended as it stands to the SELECT.
struct FormAnexo {
    const char *numero;
    const char *tabela;
    const char *ordem;
    Mes mes;
    std::vector<CampoAnexo> campos; // after the month and the entity, in screen order
    std::vector<ColunaGrade> grade;
};

// The ten forms. Texts as the court's users know them, "Patrontal" and the
// checks' labels included (XXIV's law is checked as "Item", XXV's
// beneficiary as "Entidade", and XXIX's grid shows the reason under
// "Responsável").
const std::vector<FormAnexo> &formularios()
{
    // Built on the first call and kept for the whole process, so the pointers formularioDe returns
    // stay valid.
    static const std::vector<FormAnexo> f = {
        {"XXIII", "QZVQX_ANX_XXIII", "ORDER BY CODIGO ASC", Mes::Digitos,
         {{"Processo", "PROCESSO", Tipo::Texto, "Processo"},
          {"Nome do Executado", "EXCECUTADO", Tipo::Texto, "Nome do Executado"},
          {"Valor R$", "VALOR", Tipo::Valor, "Valor"},
          {"Situação", "SITUACAO", Tipo::Texto, "Situação"}},
         {{"ENTIDADE", "Entidade"}, {"MES", "Mês"}, {"ANO", "Ano"}, {"PROCESSO", "Processo"}, {"VALOR", "Valor"}}},
        {"XXIV", "QZVQX_ANX_XXIV", "ORDER BY CODIGO ASC", Mes::Nenhum,
         {{"Lei", "LEI", Tipo::Texto, "Item"},
          {"Data Lei", "DATA", Tipo::Data, "Data da Lei"},
          {"Vigência", "VIGENCIA", Tipo::Data, "Vigência"},
          {"Segmento", "SEGMENTO", Tipo::Texto, "Segmento"},
          {"Valor", "VALOR", Tipo::Valor, "Valor"},
          {"Tipo Benefício", "TIPOBENEFICIO", Tipo::Texto, "Tipo Benefício"},
          {"Finalidade", "FINALIDADE", Tipo::Texto, "Finalidade"}},
         {{"ENTIDADE", nullptr}, {"LEI", nullptr}, {"DATA", nullptr}, {"VIGENCIA", nullptr}, {"VALOR", nullptr}}},
        {"XXV", "QZVQX_ANX_XXV", "ORDER BY CODIGO ASC", Mes::Nenhum,
         {{"Lei", "LEI", Tipo::Texto, "Lei"},
          {"Data Lei", "DATA", Tipo::Data, "Data da Lei"},
          {"Vigência", "VIGENCIA", Tipo::Data, "Vigência"},
          {"Empresa Cadastrada", "EMPRESA", Tipo::Texto, "Entidade"}},
         {{"ENTIDADE", nullptr}, {"LEI", nullptr}, {"DATA", nullptr}}},
        {"XXIX", "QZVQX_ANX_XXIX", "ORDER BY CODIGO ASCENDING", Mes::Nenhum,
         {{"Data Proc.", "DATA", Tipo::Data, "Data"},
          {"Processo", "PROCESSO", Tipo::Texto, "Processo"},
          {"Responsável", "RESPONSAVEL", Tipo::Texto, "Responsável"},
          {"Motivo", "MOTIVO", Tipo::Texto, "Motivo"}},
         {{"ENTIDADE", "Entidade"}, {"DATA", "Data"}, {"PROCESSO", "Processo"}, {"MOTIVO", "Responsável"}}},
        {"XXX", "QZVQX_ANX_XXX", "ORDER BY CODIGO ASCENDING", Mes::Digitos,
         {{"Processo", "PROCESSO", Tipo::Texto, "Processo"},
          {"Período das Contas", "PERIODO", Tipo::Texto, "Período das Contas"},
          {"Motivo", "MOTIVO"},
          {"Responsável", "RESPONSAVEL", Tipo::Texto, "Responsável"},
          {"CPF", "CPF", Tipo::Texto, "CPF do Responsável"},
          {"Endereço Responsável", "ENDRESP"},
          {"Valor ", "VALOR", Tipo::Valor},
          {"Processo QZV", "PROCESSO_QZV"},
          {"Conclusão", "CONCLUSAO"}},
         {{"ENTIDADE", "Entidade"}, {"MES", "Mês"}, {"ANO", "Ano"}, {"PROCESSO", "Processo"},
          {"PROCESSO_QZV", "Processo QZV/QX"}}},
        {"XXXII", "QZVQX_ANX_XXXII", "ORDER BY CODIGO ASCENDING", Mes::Digitos,
         {{"Prov./Pensões", "VL_PROV", Tipo::Valor},
          {"Outros Ben.Prev.", "VL_OUTR", Tipo::Valor},
          {"Despesa Admin.", "VL_DADM", Tipo::Valor},
          {"Desp.Aplic.Finan.", "VL_DAPL", Tipo::Valor}},
         {{"ENTIDADE", "Ent."}, {"MES", "Mês"}, {"ANO", "Ano"}, {"VL_PROV", "Proventos e Pensões"},
          {"VL_OUTR", "Outros Ben.Previdenciários"}, {"VL_DADM", "Despesas Admin."},
          {"VL_DAPL", "Desp.com Aplic. Financeira"}}},
        {"XXXIII", "QZVQX_ANX_XXXIII", "ORDER BY CODIGO ASCENDING", Mes::Digitos,
         {{"Vlr. Prefeitura", "VL_PREF", Tipo::Valor},
          {"Vlr. Câmara", "VL_CAMA", Tipo::Valor},
          {"Vlr. Admin. Ind.", "VL_ADMI", Tipo::Valor},
          {"Vlr. Inativos", "VL_INAT", Tipo::Valor}},
         {{"ENTIDADE", "Ent."}, {"MES", "Mês"}, {"ANO", "Ano"}, {"VL_PREF", "Vlr. Prefeitura"},
          {"VL_CAMA", "Vlr. Câmara"}, {"VL_ADMI", "Vlr. Admin. Indireta"}, {"VL_INAT", "Vlr. Inativos e Pensionistas"}}},
        {"XXXIV", "QZVQX_ANX_XXXIV", "ORDER BY CODIGO ASCENDING", Mes::Digitos,
         {{"Alíq. Patronal", "AL_PATRONAL", Tipo::Valor},
          {"Alíq. Servidor", "AL_SERVIDOR", Tipo::Valor},
          {"Alíq. Inativos", "AL_INATIVOS", Tipo::Valor},
          {"Alíq. Pensionista", "AL_PENSIONI", Tipo::Valor},
          {"Fundamento Legal Patrontal", "FU_PATRONAL"},
          {"Fundamento Legal Servidores", "FU_SERVIDOR"},
          {"Fundamento Legal Inativos", "FU_INATIVOS"},
          {"Fundamento Legal Pensionistas", "FU_PENSIONI"}},
         {{"ENTIDADE", "Ent."}, {"MES", "Mês"}, {"ANO", "Ano"}, {"AL_PATRONAL", "Alíq.Patronal"},
          {"AL_SERVIDOR", "Alíq.Servidor"}, {"AL_INATIVOS", "Alíq.Inativo"}, {"AL_PENSIONI", "Alíq.Pensionista"}}},
        {"XLI", "QZVQX_ANX_XLI", "ORDER BY CODIGO ASCENDING", Mes::QualquerTecla,
         {{"Identificação da Despesa", "DESCRICAO", Tipo::Texto, "Identificação da Despesa"},
          {"Valor R$", "VALOR", Tipo::Valor, "Valor"}},
         {{"ENTIDADE", "Entidade"}, {"MES", "Mês"}, {"ANO", "Ano"}, {"DESCRICAO", "Identificação da Despesa"},
          {"VALOR", "Valor"}}},
        // No CODIGO: the month, year, item and entity are the row's key.
        {"XLII", "QZVQX_ANX_XLII", "ORDER BY MES,ANO,ENTIDADE ASCENDING", Mes::Digitos,
         {{"Item", "N_ITEM", Tipo::Inteiro, "Item"},
          {"Documento", "DOCUMENTO", Tipo::Texto, "Documento"},
          {"Motivo Ausência", "MOTIVO", Tipo::Memo, "Motivo"}},
         {{"ENTIDADE", "Entidade"}, {"MES", "Mês"}, {"ANO", "Ano"}, {"N_ITEM", "Item"}, {"DOCUMENTO", "Documento"}}},
    };
    return f;
}

// Exact, case-sensitive match on the annex number. The nullptr for an annex without a form is what
// NovoFrmDigAnexo and RegistraDigitacaoAnexos test.
const FormAnexo *formularioDe(const QString &numero)
{
    for (const FormAnexo &f : formularios())
        if (numero == QLatin1String(f.numero))
            return &f;
    return nullptr;
}

// Decided by the annex number, so another table without CODIGO would have to be named here, or its
// form would be keyed by a column it does not have.
bool semCodigo(const FormAnexo &f) { return qstrcmp(f.numero, "XLII") == 0; }

// The panel's rows: a label named "Lab<column>" and its field.
class LinhasDoPainel {
public:
    // Constructing the layout with the panel installs it there, so the panel must not have a
    // layout yet. The panel owns the layout and the labels, which outlive this helper object.
    explicit LinhasDoPainel(QWidget *painel) : m_painel(painel), m_grade(new QGridLayout(painel))
    {
        // The field column takes the spare width; the labels keep their own.
        m_grade->setColumnStretch(1, 1);
    }
    void adiciona(const QString &texto, const QString &coluna, QWidget *campo, Qt::Alignment alinhamento = {},
                  Qt::Alignment rotulo = {})
    {
        m_grade->addWidget(novoRotulo(texto, coluna), m_linha, 0, rotulo);
        // The row advances only here, after the label was placed, so label and field share a row.
        m_grade->addWidget(campo, m_linha++, 1, alinhamento);
    }
    // For a field made of several widgets, such as the entity's edit with its search button.
    void adiciona(const QString &texto, const QString &coluna, QLayout *campo)
    {
        m_grade->addWidget(novoRotulo(texto, coluna), m_linha, 0);
        m_grade->addLayout(campo, m_linha++, 1);
    }

private:
    QLabel *novoRotulo(const QString &texto, const QString &coluna)
    {
        auto *l = new QLabel(texto, m_painel);
        l->setObjectName(QStringLiteral("Lab") + coluna);
        return l;
    }
    QWidget *m_painel;
    QGridLayout *m_grade;
    int m_linha = 0;
};

// The month edit: two characters, digits only where the annex says so.
QLineEdit *editMes(Mes mes, QWidget *pai)
{
    // The validator also lets through an empty text and a single digit. Those cases are left to
    // the checks the constructor adds: Obrigatorio for the empty month and MesComDoisDigitos for
    // its two digits.
    auto *e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("DBEdit1"));
    e->setMaxLength(2);
    e->setMaximumWidth(40);
    if (mes == Mes::Digitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), e));
    return e;
}

// The control of a field: a memo, a date edit or an edit (numbers right
// aligned); an edit or date edit takes the next name "DBEdit<n>".
QWidget *controleDoCampo(const CampoAnexo &c, QWidget *pai, int *numeroEdit)
{
    QWidget *w = nullptr;
    switch (c.tipo) {
    case Tipo::Memo:
        w = new QPlainTextEdit(pai);
        w->setObjectName(QStringLiteral("DBMemo1"));
        w->setMinimumHeight(80);
        // Returns before the numbering below, so a memo does not use up a "DBEdit" number. In XLII
        // the item is DBEdit3, the document DBEdit4 and the reason DBMemo1. The fixed name suits
        // one memo per form.
        return w;
    case Tipo::Data: {
        auto *data = new DateEdit(pai);
        data->setMaximumWidth(120);
        w = data;
        break;
    }
    case Tipo::Inteiro:
    case Tipo::Valor:
    case Tipo::Texto: {
        auto *e = new QLineEdit(pai);
        if (c.tipo == Tipo::Inteiro)
            e->setMaximumWidth(80);
        if (c.tipo == Tipo::Valor) {
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setMaximumWidth(150);
        }
        w = e;
        break;
    }
    }
    // The counter belongs to the caller and runs across the whole form. In XXX, PROCESSO gets
    // DBEdit3 and the CPF, fifth in the list, DBEdit7, which is where the name DBEdit7Exit comes
    // from.
    w->setObjectName(QStringLiteral("DBEdit") + QString::number((*numeroEdit)++));
    return w;
}

// The grid's columns: the entity narrow, month and year narrower, the
// values with two decimals.
QList<DataSetColumn> colunasDaGrade(const FormAnexo &f)
{
    QList<DataSetColumn> out;
    for (const ColunaGrade &g : f.grade) {
        const QString coluna = QString::fromLatin1(g.coluna);
        // Widths by column name: 70 for ENTIDADE, 50 for MES and ANO, 130 for the others.
        const int largura = coluna == QLatin1String("ENTIDADE")                                  ? 70
                            : coluna == QLatin1String("MES") || coluna == QLatin1String("ANO") ? 50
                                                                                                : 130;
        // Without a caption the column name is the heading, as in the grids of XXIV and XXV.
        // Captions are read as UTF-8 because they carry accents.
        DataSetColumn c{coluna, g.legenda ? QString::fromUtf8(g.legenda) : coluna, largura};
        // VL_PROV in XXXII matches a Valor field and gets two decimals; ENTIDADE, MES and ANO
        // match no field of the list and keep the default.
        for (const CampoAnexo &campo : f.campos)
            if (campo.tipo == Tipo::Valor && coluna == QLatin1String(campo.coluna))
                c.decimals = 2;
        out.append(c);
    }
    return out;
}

// The table of the annex: its rows in the annex's order, keyed by the code
// the database gives (a new row starts with 0), or by month, year, item and
// entity where the annex has no code.
void descreveTabela(const FormAnexo &f, DescricaoEntrada &d)
{
    const QString numero = QString::fromLatin1(f.numero);
    // For XLI this gives "SELECT * FROM QZVQX_ANX_XLI ORDER BY CODIGO ASCENDING". The parts come
    // from the constants of formularios(), not from anything typed by the user.
    const QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(f.tabela) + QLatin1Char(' ') +
                        QLatin1String(f.ordem);
    if (semCodigo(f)) {
        // The key is made of columns the form itself fills, so no default is set for a new row
        // here.
        d.tabela = {QStringLiteral("Cds") + numero, sql, ChaveEntrada::Natural,
                    QStringLiteral("MES;ANO;N_ITEM;ENTIDADE"), {}};
    } else {
        d.tabela = {QStringLiteral("Cds") + numero, sql, ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
        d.padroes = [](ClientDataSet &ds) { ds.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(0); };
    }
}

} // namespace

// Builds the form from top to bottom. Each step adds a row to the panel and its entries to d, so
// the bindings are listed in screen order, and d must be complete before Configura receives it.
TFrmDigAnexo::TFrmDigAnexo(const QString &numero, QWidget *parent) : TFrmEntrada(parent), m_numero(numero)
{
    const FormAnexo *f = formularioDe(numero);
    // The number must be one of formularios(), since f is dereferenced from here on;
    // NovoFrmDigAnexo checks that before constructing.
    Q_ASSERT(f);
    setObjectName(QStringLiteral("FrmDig") + numero);
    setWindowTitle(QStringLiteral("QZV - QX"));
    DescricaoEntrada d;
    d.variante = VarianteEntrada::Rpps;
    d.titulo = QStringLiteral("Digitação do Anexo ") + numero;

    LinhasDoPainel painel(PainelEdicao);
    // DBEdit1 is created only here; the tests further down take a null DBEdit1 as a form without a
    // month.
    if (f->mes != Mes::Nenhum) {
        DBEdit1 = editMes(f->mes, PainelEdicao);
        painel.adiciona(QStringLiteral("Mês"), QStringLiteral("MES"), DBEdit1, Qt::AlignLeft);
        d.campos.append({DBEdit1, QStringLiteral("MES")});
        // This assigns the whole list, so it has to come before montaEntidade and the field loop,
        // which append their checks to it.
        d.verificacoes = {Obrigatorio(DBEdit1, QStringLiteral("Mês")), AnoDoCliente(QStringLiteral("ANO"))};
    }
    // The call also adds the entity's binding and required check to d, which places them after the
    // month's and before those of the annex's own fields.
    painel.adiciona(QStringLiteral("Entidade"), QStringLiteral("ENTIDADE"), montaEntidade(d));
    // Numbers 1 and 2 belong to the month and the entity. They stay reserved in forms without a
    // month, so the first field is DBEdit3 there too.
    int numeroEdit = 3;
    for (const CampoAnexo &c : f->campos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        QWidget *w = controleDoCampo(c, PainelEdicao, &numeroEdit);
        // A memo is several lines tall, so its label is aligned with the top of it instead of the
        // middle.
        painel.adiciona(QString::fromUtf8(c.rotulo), coluna, w, {},
                        c.tipo == Tipo::Memo ? Qt::AlignTop : Qt::Alignment());
        d.campos.append({w, coluna});
        // A field without this label may be left empty, as the four values of XXXII.
        if (c.obrigatorio)
            d.verificacoes.append(Obrigatorio(w, QString::fromUtf8(c.obrigatorio)));
    }
    // Listed after the required checks, among them the month's own.
    if (DBEdit1)
        d.verificacoes.append(MesComDoisDigitos(DBEdit1, QStringLiteral("MES")));
    d.grade = colunasDaGrade(*f);
    descreveTabela(*f, d);
    d.duploCliqueAltera = true;
    // The focus starts on the first row of the panel: the month, or the entity where there is no
    // month.
    d.primeiroFoco = DBEdit1 ? static_cast<QWidget *>(DBEdit1) : DBEdit2;
    d.mantemAposGravar = true;
    d.releAposExcluir = true;
    Configura(d);

    // Only XXX has a CPF column. Campo searches the form's description, so this lookup has to
    // follow Configura.
    if (numero == QLatin1String("XXX"))
        AoSair(Campo(QStringLiteral("CPF")), [this] { DBEdit7Exit(); });
}

// Creates the entity's edit and search button and enters them in d. The returned layout has no
// parent yet; the caller must add it to the panel's grid, which then takes ownership.
QLayout *TFrmDigAnexo::montaEntidade(DescricaoEntrada &d)
{
    DBEdit2 = new QLineEdit(PainelEdicao);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaximumWidth(60);
    LocEmpresa = new QToolButton(PainelEdicao);
    LocEmpresa->setObjectName(QStringLiteral("LocEmpresa"));
    LocEmpresa->setText(QStringLiteral("..."));
    auto *entidade = new QHBoxLayout;
    entidade->addWidget(DBEdit2);
    entidade->addWidget(LocEmpresa);
    entidade->addStretch();
    d.campos.append({DBEdit2, QStringLiteral("ENTIDADE")});
    d.verificacoes.append(Obrigatorio(DBEdit2, QStringLiteral("Entidade")));
    d.entidade = DBEdit2;
    d.localizaEntidade = LocEmpresa;
    d.entidadePeloLocEmpresa = true;
    return entidade;
}

TFrmDigAnexo::~TFrmDigAnexo() = default;

// Searches the form's bindings by exact column name; nullptr when this annex has no such field, as
// "CPF" outside XXX.
QWidget *TFrmDigAnexo::Campo(const QString &coluna) const
{
    for (const CampoEntrada &c : Descricao().campos)
        if (c.campo == coluna)
            return c.controle;
    return nullptr;
}

void TFrmDigAnexo::DBEdit7Exit()
{
    QWidget *cpf = Campo(QStringLiteral("CPF"));
    // Tests the value held by the dataset, not the text of the edit, so it relies on the binding
    // having stored the text by the time the edit is left.
    if (!cpf || DM->CheckCPF.IsValid(Cds.FieldByName(QStringLiteral("CPF")).AsString()))
        return;
    MessageService::show({QStringLiteral("CPF do responsável Inválido!"), QStringLiteral("Atenção"), MsgIcon::Warning,
                          mbOK, mrOk, {}, this});
    // The user is sent back to correct the number, which is neither cleared nor changed. A
    // disabled edit could not take the focus.
    if (cpf->isEnabled())
        cpf->setFocus(Qt::OtherFocusReason);
}

// The numbers in the order of formularios(), from XXIII to XLII.
QStringList AnexosDigitados()
{
    QStringList n;
    for (const FormAnexo &f : formularios())
        n << QString::fromLatin1(f.numero);
    return n;
}

// The parent given here owns the form; an unknown number gives nullptr instead of reaching the
// constructor's assertion.
TFrmDigAnexo *NovoFrmDigAnexo(const QString &numero, QWidget *parent)
{
    return formularioDe(numero) ? new TFrmDigAnexo(numero, parent) : nullptr;
}

void RegistraDigitacaoAnexos()
{
    for (const ItemAnexo &i : CatalogoAnexos()) {
        // Both conditions must hold: the catalogue names the form after the annex, such as
        // "TFrmDigXXX" for XXX, and formularios() describes it. VII and VIII have no entry here
        // and are skipped; RegistraAnexosDoPrograma registers theirs.
        if (i.digitacao != QStringLiteral("TFrmDig") + i.numero || !formularioDe(i.numero))
            continue;
        const QString numero = i.numero;
        // The lambda keeps its own copy of the number, as it runs long after this loop. Each call
        // creates a new form with the hub as parent, and the hub's BtnDigitaClick deletes it once
        // it closes.
        JanelasAnexos::RegistraDigitacao(i.item, [numero](TFrmAnexos &hub) { return NovoFrmDigAnexo(numero, &hub); });
    }
}
