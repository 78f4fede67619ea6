/*
 * Gives the forms of the fund their common behaviour on top of the entry frame. A derived
 * constructor starts from Descricao, calls Configura and then registers its code combos, look-ups
 * and attachment, which are kept in m_combos, m_consultas and m_anexo. When the current row
 * changes outside editing, AtualizarTela walks the first two lists and refreshes the combos and
 * names; while editing, the handlers of the user's actions write into the row instead. AoMostrar
 * has to run before an attachment is copied, since it sets PathNotas.
 */
#include "entry/ui/URPPSEntrada.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesCampos.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/UPesquisar.h"
#include "entry/Rpps.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Seletores.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Drops the printable keys that are not digits.
class FiltroDigitos : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key. Keys without text, such as the arrows, and control
    // characters such as Backspace pass, because only a printable first character that is no digit
    // is dropped.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(e)->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// Kept in a replaceable function so that the dialog can be swapped; BtnArqClick treats an empty
// function like a cancelled dialog.
std::function<QString(QWidget *)> TFrmRpps::EscolhePdf = [](QWidget *dono) {
    return SeletorArquivo(dono, QString(), QString(), QStringLiteral("Arquivos PDF (*.PDF *.pdf)"));
};

TFrmRpps::TFrmRpps(QWidget *parent) : TFrmEntrada(parent)
{
    setWindowTitle(QStringLiteral("QZV - QX"));
    // The code combos and the names beside the codes follow the current row.
    auto segue = [this] {
        // During editing a refresh is skipped, so the combos and names already set by the user's
        // choice are not reset from the row.
        if (!EmEdicao())
            AtualizarTela();
    };
    connect(Ds, &DataSource::recordChanged, this, segue);
    connect(Ds, &DataSource::dataSetChanged, this, segue);
}

TFrmRpps::~TFrmRpps() = default;

DescricaoEntrada TFrmRpps::Descricao(const QString &titulo, const QString &nomeCds, const QString &tabela)
{
    DescricaoEntrada d;
    d.titulo = titulo;
    d.tabela = {nomeCds, QStringLiteral("Select * from ") + tabela, ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    d.duploCliqueAltera = true;
    d.variante = VarianteEntrada::Rpps;
    return d;
}

void TFrmRpps::ComboPeriodo(QComboBox *combo)
{
    combo->clear();
    // The position is not the month: "01" stands third, at index 2, and "12" at index 13. Code
    // that needs the period must read the text.
    combo->addItems({QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("01"), QStringLiteral("02"),
                     QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                     QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"),
                     QStringLiteral("11"), QStringLiteral("12")});
    // No period is preselected, so the required check can notice that none was chosen.
    combo->setCurrentIndex(-1);
    combo->setToolTip(QStringLiteral("00 - Orçamento\n99 - Carga Inicial\n01 - Janeiro\n02 - Fevereiro\n03 - Março\n"
                                     "04 - Abril\n05 - Maio\n06 - Junho\n07 - Julho\n08 - Agosto\n09 - Setembro\n"
                                     "10 - Outubro\n11 - Novembro\n12 - Dezembro"));
}

void TFrmRpps::SoDigitos(QLineEdit *edit)
{
    // The edit owns the filter, which therefore lives exactly as long as the edit.
    auto *filtro = new FiltroDigitos(edit);
    filtro->setObjectName(QStringLiteral("FiltroDigitos"));
    edit->installEventFilter(filtro);
}

void TFrmRpps::ComboCodigo(QComboBox *combo, const QString &campo, std::function<void()> aoEscolher)
{
    m_combos.append({combo, campo});
    // activated fires only for a choice by the user. With currentIndexChanged, the selection made
    // by AtualizarTela would write back into the row while merely browsing.
    connect(combo, &QComboBox::activated, this, [this, combo, campo, aoEscolher](int i) {
        const QString codigo = combo->itemData(i).toString();
        if (codigo.isEmpty())
            return;
        Escreve(campo, codigo);
        if (aoEscolher)
            aoEscolher();
    });
}

void TFrmRpps::SelecionaCodigo(QComboBox *combo, const QVariant &codigo)
{
    bool ok = false;
    // Codes are compared as numbers, so a stored "5" finds an item whose code is "005". Text that
    // is no number, or a value below 1, leaves the combo without selection; an item without a
    // numeric code counts as 0 and cannot match.
    const int valor = codigo.toString().trimmed().toInt(&ok);
    int indice = -1;
    if (ok && valor >= 1)
        for (int i = 0; i < combo->count() && indice < 0; ++i)
            if (combo->itemData(i).toString().toInt() == valor)
                indice = i;
    combo->setCurrentIndex(indice);
}

void TFrmRpps::ItensComCodigo(QComboBox *combo, const QStringList &itens)
{
    combo->clear();
    // "2 - Resgate" would give the code "2"; the whole text stays visible.
    for (const QString &i : itens)
        combo->addItem(i, i.section(QLatin1Char(' '), 0, 0));
    combo->setCurrentIndex(-1);
}

bool TFrmRpps::ValidaNumero(QLineEdit *edit)
{
    // The check works on a copy and may rewrite it, so the edit changes only when the number
    // passes.
    QString texto = edit->text();
    if (!ValidaNumeroAno(texto))
        return false;
    edit->setText(texto);
    return true;
}

void TFrmRpps::LigaValidaNumero(QLineEdit *edit, const QString &mensagem)
{
    VerificaAoSair(edit, [this, edit, mensagem] {
        // An edit without digits counts as left blank and is accepted before ValidaNumero is
        // called, so an optional number raises no message.
        if (OnlyDigit(edit->text()).isEmpty() || ValidaNumero(edit))
            return true;
        Atencao(mensagem, edit);
        return false;
    });
}

void TFrmRpps::AtualizarTela()
{
    const bool linha = Cds.Active() && !Cds.IsEmpty();
    // With no row, the null value clears each combo.
    for (const ComboLigado &c : m_combos)
        SelecionaCodigo(c.combo, linha ? Cds.FieldByName(c.campo).Value() : QVariant());
    for (const Consulta &c : m_consultas) {
        if (!c.rotulo)
            continue;
        std::optional<QString> nome;
        // The code comes from the row, through the column the edit is bound to, not from the text
        // on screen. A failing look-up is swallowed below so that moving through the table does
        // not raise an error box per row.
        const QString codigo = linha ? Cds.FieldByName(DataBinding::BoundField(c.campo)).AsString().trimmed() : QString();
        try {
            if (!codigo.isEmpty())
                nome = c.acha(codigo);
        } catch (const std::exception &) {
            // the name stays blank
        }
        c.rotulo->setText(nome.value_or(QString()));
    }
}

bool TFrmRpps::AoMostrar()
{
    PathNotas = PastaNotas();
    // A false result reaches the derived AoMostrar, which then stops before loading its own
    // tables.
    return LePastaZelbo();
}

bool TFrmRpps::TemDigito(const QWidget *controle)
{
    // A date: a whole real one (a part of a date names no file).
    if (auto *d = qobject_cast<const DateEdit *>(controle))
        return d->Leitura().state == TypedDate::State::Valid;
    if (auto *e = qobject_cast<const QLineEdit *>(controle))
        return !OnlyDigit(e->text()).isEmpty();
    if (auto *c = qobject_cast<const QComboBox *>(controle))
        return !OnlyDigit(c->currentText()).isEmpty();
    return false;
}

QString TFrmRpps::TextoData(const DateEdit *data)
{
    const TypedDate::Reading r = data->Leitura();
    // An incomplete date gives an empty text, and the year and month cut from it are then empty
    // too.
    return r.state == TypedDate::State::Valid ? TypedDate::Text(r.date) : QString();
}

void TFrmRpps::Informa(const QString &texto, QWidget *foco)
{
    MensagemSimples(texto);
    if (foco && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
}

void TFrmRpps::Atencao(const QString &texto, QWidget *foco)
{
    MessageService::show({texto, QStringLiteral("Atenção"), MsgIcon::Warning, mbOK, mrOk, {}, this});
    FocaCampo(foco);
}

// ---------------------------------------------------------------------------
// Attachment

void TFrmRpps::LigaAnexo(Anexo anexo)
{
    // One attachment per form: BtnArqClick reads it from here. Button, number edit, name edit and
    // the two functions for year and month are used without a null test and must be set.
    m_anexo = std::move(anexo);
    m_anexo.botao->setText(QStringLiteral("..."));
    connect(m_anexo.botao, &QAbstractButton::clicked, this, &TFrmRpps::BtnArqClick);
}

// Works only while editing, because the name ends up in the row. The file is chosen first, then
// the document number and the demanded field are checked, and only then is the file copied.
void TFrmRpps::BtnArqClick()
{
    if (!m_anexo.botao || !EmEdicao())
        return;
    const QString origem = EscolhePdf ? EscolhePdf(this) : QString();
    if (origem.isEmpty())
        return;
    if (Empty(m_anexo.numero->text())) {
        Informa(QStringLiteral("Necessário informar o Numero do Documento primeiramente."), m_anexo.numero);
        return;
    }
    if (m_anexo.exige && !TemDigito(m_anexo.exige)) {
        Informa(m_anexo.exigeTexto, m_anexo.exige);
        return;
    }
    const QString nome =
        NomeAnexo(m_anexo.prefixo, m_anexo.ano(), m_anexo.mes(), m_anexo.sublinhado, m_anexo.numero->text());
    QString motivo;
    if (!CopiaAnexo(origem, PathNotas, nome, &motivo)) {
        MessageService::show({QStringLiteral("Erro ao copiar o documento para a pasta NOTAS!\n") + motivo,
                              QStringLiteral("Erro"), MsgIcon::Error, mbOK, mrOk, {}, this});
        return;
    }
    // Set only after the copy succeeded, so a failed copy leaves the previous name in place.
    m_anexo.nome->setText(nome);
}

// ---------------------------------------------------------------------------
// Look-ups

void TFrmRpps::LigaConsulta(Consulta consulta)
{
    m_consultas.append(consulta);
    // The handlers hold their own copy, so later additions to m_consultas cannot disturb them.
    const Consulta c = consulta;
    ConsultaAoSair(c.campo, [this, c] { return consultaAoSair(c); });
    if (c.botao)
        connect(c.botao, &QAbstractButton::clicked, this, [this, c] { abreConsulta(c); });
}

// True only when the picker was opened. A blank code is ignored unless vazioConsulta is set, in
// which case nothing is looked up and the picker opens directly. A failing look-up is reported and
// opens no picker, since it does not prove that the code is unknown.
bool TFrmRpps::consultaAoSair(const Consulta &c)
{
    const QString codigo = c.campo->text().trimmed();
    if (codigo.isEmpty() && !c.vazioConsulta)
        return false;
    std::optional<QString> nome;
    try {
        if (!codigo.isEmpty())
            nome = c.acha(codigo);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
        return false;
    }
    if (nome) {
        if (c.rotulo)
            c.rotulo->setText(*nome);
        return false;
    }
    abreConsulta(c);
    return true;
}

void TFrmRpps::abreConsulta(const Consulta &c)
{
    // Cleared before the picker opens, so after a cancel no name stands beside a code it does not
    // belong to.
    if (c.rotulo)
        c.rotulo->clear();
    try {
        if (c.pesquisa) {
            c.pesquisa();
            // Leaves before the focus is set below, as the form's own picker has already placed
            // it.
            return;
        }
        TFrmPesquisar p(this);
        p.LabTitulo->setText(c.titulo);
        p.VarPesqSQL = c.sql;
        // The chosen row is read while the dialog, which owns the data set, still exists.
        if (p.exec() == QDialog::Accepted && p.CdsPesquisa.Active() && !p.CdsPesquisa.IsEmpty())
            c.escolhe(p.CdsPesquisa);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    if (c.campo->isEnabled())
        c.campo->setFocus(Qt::OtherFocusReason);
}

void TFrmRpps::LigaNumeroAno(QLineEdit *edit, int digitos)
{
    SoDigitos(edit);
    // Left by pressing "Confirmar" too: completed before it is saved.
    CompletaAoSair(edit, [edit, digitos] { edit->setText(CompletaNumeroAno(edit->text(), digitos)); });
}
