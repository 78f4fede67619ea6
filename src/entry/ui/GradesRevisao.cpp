#include "entry/ui/GradesRevisao.h"

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "platform/MessageService.h"

#include "app/ui/FuncoesForm.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

QWidget *DelegadoLista::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_listas.contains(index.column()))
        return DataSetDelegate::createEditor(parent, option, index);
    auto *c = new QComboBox(parent);
    c->setEditable(m_livres.value(index.column()));
    c->addItem(QString());
    c->addItems(m_listas.value(index.column()));
    LimitEditor(c, index);
    return c;
}

void DelegadoLista::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *c = qobject_cast<QComboBox *>(editor);
    if (!c) {
        DataSetDelegate::setEditorData(editor, index);
        return;
    }
    // A text typed is shown as it is, blanks included; a value of the list
    // is found whatever blanks a fixed-size column pads it with.
    const QString valor = index.data(Qt::EditRole).toString();
    if (c->isEditable())
        c->setCurrentText(valor);
    else
        c->setCurrentIndex(qMax(0, c->findText(valor.trimmed())));
}

void DelegadoLista::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *c = qobject_cast<QComboBox *>(editor))
        model->setData(index, c->currentText(), Qt::EditRole);
    else
        DataSetDelegate::setModelData(editor, model, index);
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
