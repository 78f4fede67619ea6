#pragma once
// The stored report-layout manager: the layout variants of one report
// (reports/VariantesLayout.h), listed with their time and default mark; the
// selected one is laid over the report and previewed in the window.
// "Incluir" and "Copiar" store new variants (the built-in layout, or a copy),
// "Alterar" edits a variant's document, "Excluir", "Padrão" and "Original"
// delete it, make it the default or leave none; "Opções" renames, copies,
// saves to and loads from a file. The maker's own variants are only copied.
// A name typed with a character the table cannot hold is refused by its
// field ("Nome do Relatório") and asked again as typed.
// TdmRelatorios::AbrirGerenciadorLayout opens it.
#include "reports/VariantesLayout.h"

#include <QByteArray>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Report;
class ReportView;
namespace Ui {
class TFRelatorio;
}

class TFRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFRelatorio(QWidget *parent = nullptr);
    ~TFRelatorio() override;

    // Set by the opener before showing: the form's name (upper-cased), a
    // file name, the report whose layout is managed and its built-in twin
    // (the editor previews over the twin; nullptr: over the report).
    QString Formulario;
    QString Arquivo;
    Report *Relatorio = nullptr;
    Report *Rel_Original = nullptr;

    // File pickers: the file to save a variant to (proposed name given) and
    // the file to load one from; an empty answer cancels. Tests replace them.
    static std::function<QString(QWidget *, const QString &proposto)> EscolheArquivoSalvar;
    static std::function<QString(QWidget *)> EscolheArquivoAbrir;
    // The help file beside the program.
    static QString ArquivoAjuda();

    QTreeWidget *lvRelatorios;
    QPushButton *BtnIncluir, *BtnAlterar, *BtnExcluir, *BtnPadrao, *BtnOriginal, *BtnOpcoes, *BtnOk, *BtnSair,
        *BtnCancelar;
    QToolButton *BtnZoomMais, *BtnZoomMenos, *BtnAjuda;
    QMenu *MenuOpcoes;
    QAction *AcRenomear, *AcCopiar, *AcSalvarArquivo, *AcCarregarArquivo;
    ReportView *Visualizador;
    QStatusBar *StatusBar;

    // The list filled again from the table; the variant of that key
    // selected when it is still there.
    void Preenche(std::optional<std::pair<int, int>> selecionar = std::nullopt);
    // Selects the list's item of that name (the first one); false when none.
    bool Seleciona(const QString &nome);

    void Incluir();
    void Alterar();
    void Excluir();
    void Padrao();
    void Original();
    void Renomear();
    void Copiar();
    void SalvarEmArquivo();
    void CarregarDeArquivo();
    void Ok();
    void ZoomMais();
    void ZoomMenos();
    void Cancelar();
    void Ajuda();

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::optional<VarianteLayout> selecionada() const;
    bool recusaDoFabricante(const VarianteLayout &v, const QString &texto) const;
    // The name prompt of "Incluir" and "Copiar": asked again while blank or
    // refused; nothing when cancelled.
    std::optional<QString> pedeNome() const;
    void mostraSelecionada();
    // The list's columns in sight, each as wide as its texts.
    void mostraColunas();
    void marcaSelecionada();

    Ui::TFRelatorio *ui;
    std::unique_ptr<VariantesLayout> m_variantes;
    bool m_preenchido = false;
    bool m_divisorPosto = false; // the divider set to the list's columns once
};
