#include "entry/ui/GradesRevisao.h"

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "platform/MessageService.h"

#include "app/ui/FuncoesForm.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The editor of a list cell: an edit with a drop-down list of the column's
// values, showing the cell's text whether it is one of them or not. Only
// the clerk changes what it holds: an item picked (from the drop-down, by
// the arrows, or in a fixed list by a key typed, the item beginning with
// it; the blank item too) or, in a free list, a text typed. A key no item
// begins with leaves a fixed list as it is; an editor left with nothing
// picked or typed writes nothing into its cell.
class ListaDaCelula : public QComboBox {
public:
    ListaDaCelula(QWidget *parent, const QStringList &valores, bool livre) : QComboBox(parent), m_livre(livre)
    {
        setEditable(true);
        addItem(QString());
        addItems(valores);
        if (!m_livre) {
            // Shown, selected, never typed into: the keys pick items.
            lineEdit()->setReadOnly(true);
            setInsertPolicy(NoInsert);
            setCompleter(nullptr);
        }
        connect(this, &QComboBox::activated, this, [this] { m_mudou = true; });
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_mudou = true; });
    }

    // The cell's value, as it is: a value of the list is its item whatever
    // blanks a fixed-size column pads it with; a free list shows a text
    // typed with its blanks.
    void Mostra(const QString &valor)
    {
        const int item = findText(valor.trimmed());
        setCurrentIndex(item);
        if (item < 0 || m_livre)
            setEditText(valor);
        m_mudou = false;
    }
    // Whether the clerk picked or typed something since the value was shown.
    bool Mudou() const { return m_mudou; }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_livre || e->text().isEmpty() || !e->text().at(0).isPrint() ||
            (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            QComboBox::keyPressEvent(e);
            return;
        }
        procura(e->text());
        e->accept();
    }
    void inputMethodEvent(QInputMethodEvent *e) override
    {
        if (m_livre || e->commitString().isEmpty()) {
            QComboBox::inputMethodEvent(e);
            return;
        }
        procura(e->commitString());
        e->accept();
    }

private:
    // The list's own search by what is typed, as a list without an edit
    // does: the item beginning with it, if any, is picked.
    void procura(const QString &texto)
    {
        QAbstractItemView *v = view();
        v->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
        const int antes = v->currentIndex().row();
        v->keyboardSearch(texto);
        const int achado = v->currentIndex().row();
        if (achado < 0 || achado == antes)
            return;
        setCurrentIndex(achado);
        m_mudou = true;
    }

    bool m_livre;
    bool m_mudou = false;
};

} // namespace

QWidget *DelegadoLista::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_listas.contains(index.column()))
        return DataSetDelegate::createEditor(parent, option, index);
    auto *c = new ListaDaCelula(parent, m_listas.value(index.column()), m_livres.value(index.column()));
    LimitEditor(c, index);
    return c;
}

void DelegadoLista::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *c = dynamic_cast<ListaDaCelula *>(editor))
        c->Mostra(index.data(Qt::EditRole).toString());
    else
        DataSetDelegate::setEditorData(editor, index);
}

void DelegadoLista::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *c = dynamic_cast<ListaDaCelula *>(editor)) {
        if (c->Mudou())
            model->setData(index, c->currentText(), Qt::EditRole);
    } else {
        DataSetDelegate::setModelData(editor, model, index);
    }
}

QTableView *CriaGrade(QWidget *dono, const QString &nome, DataSetModel *modelo, const QList<DataSetColumn> &colunas,
                      bool ordena)
{
    auto *g = new QTableView(dono);
    g->setObjectName(nome);
    g->horizontalHeader()->setStretchLastSection(true);
    modelo->setParent(g);
    modelo->SetColumns(colunas);
    modelo->AttachView(g);
    PintaGrade(g, modelo);
    if (ordena)
        LigaOrdenacao(g, modelo);
    return g;
}

QList<QPushButton *> LinhaDeBotoes(QWidget *dono, QBoxLayout *layout, const QList<std::pair<QString, QString>> &botoes)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    QList<QPushButton *> out;
    for (const auto &[nome, texto] : botoes) {
        auto *b = new QPushButton(texto, dono);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        linha->addWidget(b);
        out << b;
    }
    layout->addLayout(linha);
    return out;
}

GradeDeRevisao MontaGradeDeRevisao(QDialog *dono, QBoxLayout *layout, DataSource *ds,
                                   const QList<DataSetColumn> &colunas, DelegadoLista *listas,
                                   QAbstractItemView::EditTriggers gatilhos)
{
    QTableView *grade = CriaGrade(dono, QStringLiteral("Dbxml"), new DataSetModel(ds), colunas);
    grade->setEditTriggers(gatilhos);
    listas->setParent(grade);
    grade->setItemDelegate(listas);
    layout->addWidget(grade, 1);
    const QList<QPushButton *> botoes =
        LinhaDeBotoes(dono, layout,
                      {{QStringLiteral("BtnConfirma"), QStringLiteral("Gravar")},
                       {QStringLiteral("BtnFechar"), QStringLiteral("Fechar")}});
    QObject::connect(botoes.at(1), &QPushButton::clicked, dono, &QDialog::reject);
    return {grade, botoes.at(0), botoes.at(1)};
}

ResultadoGravacao GravaJuntos(const QList<SqlClientDataSet *> &tabelas, int maxErros, QStringList *erros)
{
    for (SqlClientDataSet *t : tabelas)
        if (t->Active() && (t->State() == DataSetState::Edit || t->State() == DataSetState::Insert))
            t->Post();
    QList<SqlClientDataSet *> pendentes;
    for (SqlClientDataSet *t : tabelas)
        if (t->Active() && t->ChangeCount() > 0)
            pendentes << t;
    if (pendentes.isEmpty())
        return ResultadoGravacao::NadaASalvar;

    if (!TD::InTransaction())
        TD::StartTransaction();
    bool falhou = false;
    try {
        for (SqlClientDataSet *t : pendentes) {
            if (t->ApplyUpdates(maxErros, true) != 0) {
                falhou = true;
                if (erros)
                    *erros << t->LastApplyError();
            }
        }
        if (!falhou)
            TD::Commit();
    } catch (...) {
        if (TD::InTransaction())
            TD::Rollback();
        throw;
    }
    if (falhou) {
        TD::Rollback();
        return ResultadoGravacao::Falhou;
    }
    for (SqlClientDataSet *t : pendentes)
        t->ConfirmApplied();
    return ResultadoGravacao::Salvo;
}

bool GravaGradeRevisao(SqlClientDataSet &ds, QWidget *dono)
{
    QStringList erros;
    ResultadoGravacao r = ResultadoGravacao::Falhou;
    try {
        r = GravaJuntos({&ds}, 0, &erros);
    } catch (const std::exception &ex) {
        erros << QString::fromUtf8(ex.what());
    }
    if (r == ResultadoGravacao::Falhou) {
        for (const QString &e : erros)
            Tratar_Erro(e);
        MessageService::show(
            {QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("Erro"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
        return false;
    }
    MessageService::show({QStringLiteral("Salvo com sucesso!"), QString(), MsgIcon::Information, mbOK, mrOk, {}, dono});
    return true;
}
