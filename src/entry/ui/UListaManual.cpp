/*
 * Opens data-entry forms from a tree whose text is also its key: the first five characters of
 * column 0 are the item's code. A double click passes that code to AbreItem, which looks it up in
 * the catalogue and gets a form factory, a message or neither. The constructor sets the icons,
 * connects the tree's signals and publishes the window in FrmListaManual. What a form throws while
 * it is built or run is caught here and handed to ErroNaoTratado.
 */
#include "entry/ui/UListaManual.h"

#include "app/PastaZelbo.h"
#include "app/ui/FuncoesForm.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/ui_UListaManual.h"
#include "platform/MessageService.h"

#include <QDialog>
#include <QStyle>
#include <QTreeWidgetItemIterator>

TFrmListaManual *FrmListaManual = nullptr;

namespace {

void aviso(const QString &texto)
{
    MessageService::show({texto, QStringLiteral("Atenção"), MsgIcon::None, mbOK, mrOk, {}, nullptr});
}

} // namespace

TFrmListaManual::TFrmListaManual(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::TFrmListaManual>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FrmListaManual"));
    ListaManual = m_ui->ListaManual;
    Label1 = m_ui->Label1;
    Panel1 = m_ui->Panel1;

    // Groups with a folder, items with an arrow; a group opens when it is
    // selected.
    const QIcon pasta = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon item = style()->standardIcon(QStyle::SP_ArrowRight);
    for (QTreeWidgetItemIterator it(ListaManual); *it; ++it)
        (*it)->setIcon(0, (*it)->childCount() > 0 ? pasta : item);
    // The first press of a double click already selects a group and so opens it; Qt's own
    // expansion would then toggle it shut.
    ListaManual->setExpandsOnDoubleClick(false);
    connect(ListaManual, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *atual) {
        if (atual && atual->childCount() > 0)
            atual->setExpanded(true);
    });
    connect(ListaManual, &QTreeWidget::itemDoubleClicked, this, [this] { ListaManualDblClick(); });
    FrmListaManual = this;
}

TFrmListaManual::~TFrmListaManual()
{
    // Only the published window clears the pointer, so a newer one that took its place stays
    // published.
    if (FrmListaManual == this)
        FrmListaManual = nullptr;
}

QTreeWidgetItem *TFrmListaManual::No(const QString &codigo) const
{
    for (QTreeWidgetItemIterator it(ListaManual); *it; ++it)
        if ((*it)->text(0).left(5) == codigo)
            return *it;
    return nullptr;
}

void TFrmListaManual::ListaManualDblClick()
{
    QTreeWidgetItem *no = ListaManual->currentItem();
    if (!no || !no->isSelected()) {
        aviso(QStringLiteral("Clique duas vezes para abrir o item escolhido!"));
        ListaManual->setFocus();
        return;
    }
    if (no->childCount() > 0)
        return; // a group: the tree opens and closes it
    AbreItem(no->text(0).left(5));
    ListaManual->setFocus();
}

void TFrmListaManual::AbreItem(const QString &codigo)
{
    // The court tables' folder is asked for every item, also for those that
    // only show a message; the form opened takes it from here.
    const QString pasta = VerSeTemProgZelbo();
    if (pasta.isEmpty())
        return;
    const ItemManual item = ItemDoCatalogo(codigo);
    if (item.formulario) {
        // The form reads its table when it opens.
        if (!ConexaoPronta())
            return;
        // The pointer owns the form although the form also has a parent: it is freed on return
        // instead of living as long as the catalogue.
        std::unique_ptr<QDialog> form;
        try {
            // Lives until the end of the try block, so the folder stays handed over while the form
            // is built and all through exec().
            const PastaZelboEntregue entregue(pasta);
            form.reset(item.formulario(this));
            form->exec();
        } catch (const std::exception &ex) {
            ErroNaoTratado(ex);
        }
        return;
    }
    if (item.mensagem.isEmpty())
        aviso(QStringLiteral("Item de Menu não Encontrado. Contate o Suporte!"));
    else if (item.simples)
        MensagemSimples(item.mensagem);
    else
        aviso(item.mensagem);
}
