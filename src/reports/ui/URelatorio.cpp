/*
 * Manages the stored layout variants of one report: lists them, previews the selected one and
 * creates, changes, copies, exports or imports them through VariantesLayout. Formulario and
 * Relatorio must be set before the dialog is first shown, because showEvent builds m_variantes
 * from them. The list items keep only folder and code, so the commands read the variant again
 * through selecionada(), act on the store and then refill the list with Preenche. Selecting a row,
 * by hand or from Preenche, fires mostraSelecionada, which lays the variant's document over
 * Relatorio and draws it.
 */
#include "reports/ui/URelatorio.h"

#include <ui_URelatorio.h>

#include "app/ui/FuncoesForm.h"
#include "platform/AppDirs.h"
#include "platform/AtomicFile.h"
#include "platform/MessageService.h"
#include "platform/Report.h"
#include "platform/SystemError.h"
#include "platform/Win1252.h"
#include "platform/ui/ReportView.h"
#include "platform/ui/Seletores.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ui/UEditorLayout.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>

namespace {

const QString kGerador = QStringLiteral("Gerador de Relatórios");
const QString kValidacao = QStringLiteral("Validação");
const QString kNomeInvalido = QStringLiteral("Nome de Relatório Inválido");
const int kTamanhoNome = 60; // NOME's size

// Folder and code together identify a variant; both are kept as data of the item's first column.
enum Papel { PapelPasta = Qt::UserRole, PapelCodigo };

QString naoSuportado(const QString &arquivo)
{
    return QStringLiteral("Layout em formato não suportado: ") + arquivo;
}

// A name typed with a character the column NOME cannot hold (Windows-1252)
// is refused by the prompt's field before anything is written; the prompt
// then comes back with the name as typed. True when refused.
bool nomeRecusado(const QString &nome)
{
    // Only the part that will be stored is checked: the callers cut the name to the same length,
    // so a character beyond it cannot matter.
    const QString fora = Win1252::firstOutsideColumn(nome.left(kTamanhoNome));
    if (fora.isEmpty())
        return false;
    MessageService::warning(Win1252::OutsideMessage(QStringLiteral("Nome do Relatório"), fora, QStringLiteral("!")),
                            kValidacao);
    return true;
}

} // namespace

// A replaceable function shared by all instances, so the choice of file can be supplied without
// opening a selector. An empty result means cancelled.
std::function<QString(QWidget *, const QString &)> TFRelatorio::EscolheArquivoSalvar =
    [](QWidget *parent, const QString &proposto) {
        return SeletorSalvar(parent, QStringLiteral("Salvar em Arquivo"), proposto,
                             QStringLiteral("Vastrenu Relatorio (*.RTM)"));
    };

// Replaceable like the one above. Any file may be picked, since CarregarDeArquivo decides by the
// content and not by the extension.
std::function<QString(QWidget *)> TFRelatorio::EscolheArquivoAbrir = [](QWidget *parent) {
    return SeletorArquivo(parent, QStringLiteral("Carregar de Arquivo"), QString(),
                          QStringLiteral("Vastrenu Relatórios (RTM) (*.RTM);;Todos (*.*) (*)"));
};

QString TFRelatorio::ArquivoAjuda() { return QDir(AppDirs::programDir()).filePath(QStringLiteral("ZUNT8_2007.chm")); }

TFRelatorio::TFRelatorio(QWidget *parent) : QDialog(parent), ui(new Ui::TFRelatorio)
{
    ui->setupUi(this);
    lvRelatorios = ui->lvRelatorios;
    BtnIncluir = ui->BtnIncluir;
    BtnAlterar = ui->BtnAlterar;
    BtnExcluir = ui->BtnExcluir;
    BtnPadrao = ui->BtnPadrao;
    BtnOriginal = ui->BtnOriginal;
    BtnOpcoes = ui->BtnOpcoes;
    BtnOk = ui->BtnOk;
    BtnSair = ui->BtnSair;
    BtnCancelar = ui->BtnCancelar;
    BtnZoomMais = ui->BtnZoomMais;
    BtnZoomMenos = ui->BtnZoomMenos;
    BtnAjuda = ui->BtnAjuda;
    Visualizador = ui->Visualizador;
    StatusBar = ui->StatusBar;
    BtnAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    MenuOpcoes = new QMenu(this);
    MenuOpcoes->setObjectName(QStringLiteral("MenuOpcoes"));
    // Creates a menu entry, names it and ties it to a method; MenuOpcoes must already exist.
    auto acao = [this](const char *nome, const QString &texto, void (TFRelatorio::*f)()) {
        QAction *a = MenuOpcoes->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    AcRenomear = acao("AcRenomear", QStringLiteral("Renomear"), &TFRelatorio::Renomear);
    AcCopiar = acao("AcCopiar", QStringLiteral("Copiar"), &TFRelatorio::Copiar);
    AcSalvarArquivo = acao("AcSalvarArquivo", QStringLiteral("Salvar em Arquivo"), &TFRelatorio::SalvarEmArquivo);
    AcCarregarArquivo =
        acao("AcCarregarArquivo", QStringLiteral("Carregar de Arquivo"), &TFRelatorio::CarregarDeArquivo);
    // The point (0, height) of the button, in screen coordinates, opens the menu right below its
    // left edge.
    connect(BtnOpcoes, &QPushButton::clicked, this,
            [this] { MenuOpcoes->popup(BtnOpcoes->mapToGlobal(QPoint(0, BtnOpcoes->height()))); });

    connect(BtnIncluir, &QPushButton::clicked, this, &TFRelatorio::Incluir);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFRelatorio::Alterar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFRelatorio::Excluir);
    connect(BtnPadrao, &QPushButton::clicked, this, &TFRelatorio::Padrao);
    connect(BtnOriginal, &QPushButton::clicked, this, &TFRelatorio::Original);
    connect(BtnOk, &QPushButton::clicked, this, &TFRelatorio::Ok);
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnZoomMais, &QToolButton::clicked, this, &TFRelatorio::ZoomMais);
    connect(BtnZoomMenos, &QToolButton::clicked, this, &TFRelatorio::ZoomMenos);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFRelatorio::Cancelar);
    connect(BtnAjuda, &QToolButton::clicked, this, &TFRelatorio::Ajuda);
    // Fires for selections made in code too, which is how a refilled list gets its preview.
    connect(lvRelatorios, &QTreeWidget::itemSelectionChanged, this, &TFRelatorio::mostraSelecionada);
    connect(lvRelatorios, &QTreeWidget::itemDoubleClicked, this, [this] { Alterar(); });
    connect(Visualizador, &ReportView::statusChanged, this, [this](const QString &s) { StatusBar->showMessage(s); });
}

TFRelatorio::~TFRelatorio() { delete ui; }

// The store is built here and not in the constructor because the report is assigned after
// construction. Without a report m_variantes stays null, and the methods that use it stop early on
// that.
void TFRelatorio::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    PrimeiraExibicao(e, m_preenchido, [this] {
        if (!Relatorio)
            return;
        m_variantes = std::make_unique<VariantesLayout>(Formulario, Relatorio->name());
        Preenche();
    });
}

// Rebuilds the whole list, so earlier item pointers are invalid afterwards. `selecionar` is a
// folder and code pair; when it is missing or matches no row, nothing is selected.
void TFRelatorio::Preenche(std::optional<std::pair<int, int>> selecionar)
{
    if (!m_variantes)
        return;
    QTreeWidgetItem *escolhido = nullptr;
    {
        // Filled quietly; the selection afterwards previews it.
        const QSignalBlocker bloqueio(lvRelatorios);
        lvRelatorios->clear();
        for (const VarianteLayout &v : m_variantes->Lista()) {
            auto *item = new QTreeWidgetItem(
                lvRelatorios, {v.nome, v.modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                               v.padrao ? QStringLiteral("S") : QStringLiteral("N")});
            item->setData(0, PapelPasta, v.pasta);
            item->setData(0, PapelCodigo, v.codigo);
            if (selecionar && selecionar->first == v.pasta && selecionar->second == v.codigo)
                escolhido = item;
        }
        for (int c = 0; c < lvRelatorios->columnCount(); ++c)
            lvRelatorios->resizeColumnToContents(c);
    }
    mostraColunas();
    // Must stay outside the blocker's scope, or the selection would not reach mostraSelecionada.
    // With no match the viewer keeps what it was showing.
    if (escolhido)
        lvRelatorios->setCurrentItem(escolhido);
    marcaSelecionada();
}

void TFRelatorio::mostraColunas()
{
    // The list as wide as its columns, the preview taking the rest; after
    // the first fill the list is only widened, where the user left the
    // divider it stays.
    int largura = 2 * lvRelatorios->frameWidth() +
                  lvRelatorios->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvRelatorios);
    // What the columns need (the last one stretches to the list's edge).
    const QHeaderView *titulos = lvRelatorios->header();
    // The wider of contents and title counts for each column. The cast is needed because QTreeView
    // makes sizeHintForColumn protected, while QAbstractItemView has it public.
    for (int c = 0; c < lvRelatorios->columnCount(); ++c)
        largura += qMax(static_cast<const QAbstractItemView *>(lvRelatorios)->sizeHintForColumn(c),
                        titulos->sectionSizeHint(c));
    QList<int> tamanhos = ui->Divisor->sizes();
    // The first fill always sets the divider; later ones only when the list is too narrow. If 300
    // is needed, a first width of 420 becomes 300, a later 420 stays and a later 250 grows to 300.
    if (tamanhos.size() != 2 || (m_divisorPosto && tamanhos[0] >= largura))
        return;
    m_divisorPosto = true;
    const int total = tamanhos[0] + tamanhos[1];
    // The total is kept: 300 out of 1000 leaves 700 for the preview. When the columns need more
    // than the total, the preview gets zero and not a negative size.
    ui->Divisor->setSizes({largura, qMax(0, total - largura)});
}

// Compares the exact name, case included, and takes the first match when several variants share
// it. Selecting the row also previews it.
bool TFRelatorio::Seleciona(const QString &nome)
{
    for (int i = 0; i < lvRelatorios->topLevelItemCount(); ++i)
        if (lvRelatorios->topLevelItem(i)->text(0) == nome) {
            lvRelatorios->setCurrentItem(lvRelatorios->topLevelItem(i));
            return true;
        }
    return false;
}

// Reads the variant from the store and not from the list, so the callers work on its current
// content. Empty when no row is selected, when the store was not built or when the row can no
// longer be read.
std::optional<VarianteLayout> TFRelatorio::selecionada() const
{
    const QList<QTreeWidgetItem *> itens = lvRelatorios->selectedItems();
    if (itens.isEmpty() || !m_variantes)
        return std::nullopt;
    return m_variantes->Le(itens.first()->data(0, PapelPasta).toInt(), itens.first()->data(0, PapelCodigo).toInt());
}

// Sets or removes the icon on every row, so the mark of the previous selection disappears.
void TFRelatorio::marcaSelecionada()
{
    const QList<QTreeWidgetItem *> itens = lvRelatorios->selectedItems();
    const QIcon marca = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < lvRelatorios->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvRelatorios->topLevelItem(i);
        item->setIcon(0, itens.contains(item) ? marca : QIcon());
    }
}

void TFRelatorio::mostraSelecionada()
{
    marcaSelecionada();
    const std::optional<VarianteLayout> v = selecionada();
    if (!v || !Relatorio)
        return;
    // Only this program's documents are stored from here; a row that holds
    // anything else came from another program of the suite.
    QString erro;
    const bool nosso = LayoutRelatorio::EhDocumento(v->layout);
    // Aplica is skipped for a foreign document, so `erro` has text only when one of ours was
    // refused; the message below is chosen accordingly. On either refusal the viewer is emptied,
    // so the preview never belongs to another row.
    if (!nosso || !LayoutRelatorio::Aplica(*Relatorio, v->layout, &erro)) {
        Visualizador->clear();
        MessageService::warning(nosso ? erro : naoSuportado(v->nome));
        return;
    }
    // Draws Relatorio as Aplica has just left it, so the order of the two matters.
    VisualizaRelatorio(*Relatorio, *Visualizador);
}

// True means the caller must stop. Alterar, Excluir and Renomear ask it; Copiar does not, since
// copying is the way the message offers to get an editable variant.
bool TFRelatorio::recusaDoFabricante(const VarianteLayout &v, const QString &texto) const
{
    if (!v.doFabricante)
        return false;
    MessageService::information(texto + QStringLiteral("\r\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\""));
    return true;
}

// Asks until the name is usable or the user cancels. `nome` lives outside the loop so a refused
// text comes back for correction. Spaces at the ends are kept, and a name of 65 characters loses
// its last 5.
std::optional<QString> TFRelatorio::pedeNome() const
{
    QString nome;
    for (;;) {
        if (!MessageService::askText(QStringLiteral("Nome do Relatório"), kGerador, nome)) {
            MessageService::information(QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"));
            return std::nullopt;
        }
        if (nome.trimmed().isEmpty())
            MessageService::warning(kNomeInvalido, kValidacao);
        else if (!nomeRecusado(nome))
            return nome.left(kTamanhoNome);
    }
}

// A new variant starts from the empty document. Its code comes back from the store and is used
// with folder 0 to select the new row, which also previews it; without a code the list stays as it
// was.
void TFRelatorio::Incluir()
{
    if (!m_variantes)
        return;
    const std::optional<QString> nome = pedeNome();
    if (!nome)
        return;
    if (const std::optional<int> codigo = m_variantes->Inclui(*nome, LayoutRelatorio::DocumentoVazio()))
        Preenche(std::pair(0, *codigo));
}

void TFRelatorio::Alterar()
{
    const std::optional<VarianteLayout> v = selecionada();
    if (!v || recusaDoFabricante(*v, QStringLiteral("Esse Relatório não Pode Sofrer Alteração")))
        return;
    // The text is tried over Rel_Original when there is one, otherwise over the report of this
    // dialog. A blank stored layout opens as the empty document, so the user has a starting text.
    TFEditorLayout editor(Rel_Original ? *Rel_Original : *Relatorio,
                          v->layout.trimmed().isEmpty() ? LayoutRelatorio::DocumentoVazio() : v->layout, this);
    // The result of exec is not used: however the editor is closed, its text is read and the
    // question below decides.
    editor.exec();
    const QByteArray documento = editor.Documento();
    if (MessageService::show({QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"),
                              QStringLiteral("Salvar alterações"), MsgIcon::Question, mbYes | mbNo, mrYes, {},
                              nullptr}) == mrYes) {
        // Valida returns the reason as text, empty when the document is accepted. On an error the
        // stored layout stays unchanged.
        const QString erro = LayoutRelatorio::Valida(*Relatorio, documento);
        if (!erro.isEmpty())
            MessageService::warning(erro);
        else
            m_variantes->GravaLayout(v->pasta, v->codigo, documento);
    }
    // Needed after "No" as well: without Rel_Original the editor laid its text over Relatorio, and
    // selecting the row again puts the stored layout back.
    Preenche(std::pair(v->pasta, v->codigo));
}

void TFRelatorio::Excluir()
{
    const std::optional<VarianteLayout> v = selecionada();
    if (!v || recusaDoFabricante(*v, QStringLiteral("Esse Relatório não Pode ser Excluído")))
        return;
    if (!MessageService::askYesNo(QStringLiteral("Confirma Exclusão do Relatório Selecionado?"),
                                  QStringLiteral("Excluir Relatório"), true))
        return;
    // Read once more because the row may have gone while the question was open.
    if (!m_variantes->Le(v->pasta, v->codigo)) {
        MessageService::warning(QStringLiteral("Falha ao Tentar Excluir Relatório"), QStringLiteral("Falha Excluir"));
        return;
    }
    if (!m_variantes->Exclui(v->pasta, v->codigo))
        return;
    // Refilled without a selection, so no preview follows and the viewer still shows the deleted
    // variant until it is cleared.
    Preenche();
    Visualizador->clear();
}

// The list is read again in full because marking one variant can change the S/N column of others.
void TFRelatorio::Padrao()
{
    const std::optional<VarianteLayout> v = selecionada();
    if (v && m_variantes->MarcaPadrao(v->pasta, v->codigo))
        Preenche(std::pair(v->pasta, v->codigo));
}

void TFRelatorio::Original()
{
    if (!m_variantes || !MessageService::askYesNo(QStringLiteral("Tem certeza que deseja voltar o Layout Original ?")))
        return;
    if (!m_variantes->TiraPadrao())
        return;
    MessageService::information(
        QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."));
    // The selection must be taken before Preenche, which clears the list.
    const std::optional<VarianteLayout> v = selecionada();
    Preenche(v ? std::optional(std::pair(v->pasta, v->codigo)) : std::nullopt);
}

// The prompt starts with the current name. A blank name ends the command after the warning, unlike
// in pedeNome; only a character the column cannot hold brings the prompt back, with the text as
// typed.
void TFRelatorio::Renomear()
{
    const std::optional<VarianteLayout> v = selecionada();
    if (!v || recusaDoFabricante(*v, QStringLiteral("Esse Relatório não Pode Sofre Alteração")))
        return;
    QString nome = v->nome;
    do {
        if (!MessageService::askText(QStringLiteral("Novo nome do Relatório"), kGerador, nome))
            return;
        if (nome.trimmed().isEmpty()) {
            MessageService::warning(kNomeInvalido, kValidacao);
            return;
        }
    } while (nomeRecusado(nome));
    if (m_variantes->Renomeia(v->pasta, v->codigo, nome.left(kTamanhoNome)))
        Preenche(std::pair(v->pasta, v->codigo));
}

// The layout goes into the new row exactly as stored, and the copy is then selected in folder 0.
void TFRelatorio::Copiar()
{
    const std::optional<VarianteLayout> v = selecionada();
    if (!v) {
        MessageService::warning(QStringLiteral("Selecione um Relatório"), kValidacao);
        return;
    }
    const std::optional<QString> nome = pedeNome();
    if (!nome)
        return;
    if (const std::optional<int> codigo = m_variantes->Inclui(*nome, v->layout))
        Preenche(std::pair(0, *codigo));
}

void TFRelatorio::SalvarEmArquivo()
{
    const std::optional<VarianteLayout> v = selecionada();
    if (!v) {
        MessageService::warning(QStringLiteral("Selecione um Relatório"), kValidacao);
        return;
    }
    // A file holds one of our documents, never another program's template.
    if (!LayoutRelatorio::EhDocumento(v->layout)) {
        MessageService::warning(naoSuportado(v->nome));
        return;
    }
    const QString arquivo = EscolheArquivoSalvar(this, NomeArquivoProposto(v->nome));
    if (arquivo.isEmpty())
        return;
    try {
        // Creating, writing and committing share one handler: an Exception from any of them is
        // shown and the command ends. Commit comes last, after the whole document was written.
        AtomicFile f(arquivo, AtomicFile::Link::Follow); // the file the user chose
        // A blank layout is written as the empty document, as in Alterar, so the file is not left
        // without one.
        f.Write(v->layout.trimmed().isEmpty() ? LayoutRelatorio::DocumentoVazio() : v->layout);
        f.Commit();
    } catch (const Exception &e) {
        MessageService::error(e.message());
    }
}

// The checks run from cheap to costly: readable, recognised as a document, accepted by the report.
// Only then is a name asked for, and nothing is stored before all have passed. Relatorio can be
// used unchecked because m_variantes exists only when a report was set.
void TFRelatorio::CarregarDeArquivo()
{
    if (!m_variantes)
        return;
    const QString arquivo = EscolheArquivoAbrir(this);
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    const QString nomeArquivo = QFileInfo(arquivo).fileName();
    if (!f.open(QIODevice::ReadOnly)) {
        MessageService::error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                  .arg(arquivo, TranslatedErrorText(f.errorString())));
        return;
    }
    const QByteArray documento = f.readAll();
    if (!LayoutRelatorio::EhDocumento(documento)) {
        MessageService::warning(naoSuportado(nomeArquivo));
        return;
    }
    QString erro;
    if (!LayoutRelatorio::Aplica(*Relatorio, documento, &erro)) {
        MessageService::warning(erro);
        return;
    }
    QString nome;
    do {
        // Cancelling and a blank name take the same path: the warning appears and nothing is
        // stored.
        if (!MessageService::askText(QStringLiteral("Nome do Relatório"), kGerador, nome) ||
            nome.trimmed().isEmpty()) {
            MessageService::warning(kNomeInvalido, kValidacao);
            return;
        }
    } while (nomeRecusado(nome));
    if (const std::optional<int> codigo = m_variantes->Inclui(nome.left(kTamanhoNome), documento))
        Preenche(std::pair(0, *codigo));
}

// Does not close the dialog: it reads the list again and, by reselecting the row, lays out and
// draws its variant anew.
void TFRelatorio::Ok()
{
    const std::optional<VarianteLayout> v = selecionada();
    Preenche(v ? std::optional(std::pair(v->pasta, v->codigo)) : std::nullopt);
}

void TFRelatorio::ZoomMais() { Visualizador->setZoom(Visualizador->zoom() + 0.05); }

// The floor keeps the scale above zero: at 0.05 another step would give 0, so it stays at 0.05.
void TFRelatorio::ZoomMenos() { Visualizador->setZoom(qMax(0.05, Visualizador->zoom() - 0.05)); }

// Empties only the preview; selection and stored variants stay. The message is set after the clear
// because the viewer writes to the same bar through statusChanged.
void TFRelatorio::Cancelar()
{
    Visualizador->clear();
    StatusBar->showMessage(QStringLiteral("Visualização Cancelada"));
}

// The file is looked for first, so a missing one gives an explanation and the system is not asked
// to open it.
void TFRelatorio::Ajuda()
{
    const QString arquivo = ArquivoAjuda();
    if (QFileInfo::exists(arquivo)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        return;
    }
    MessageService::information(QStringLiteral("O Arquivo de Ajuda do ZUNT 8.0 (ZUNT8_2007.chm), \r\nNão foi Encontrado, "
                                               "uma Atualização do Item \"Arquivo de Ajuda do ZUNT 8.0\"."),
                                QStringLiteral("Arquivo de Ajuda"));
}
