#pragma once
// The editor of a stored layout variant ("Alterar" of the report-layout
// manager): the layout-override document as text, "Validar" checking it
// against the report and previewing the result, "Fechar" handing the text
// back to the manager, which asks whether to store it.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Report;
class ReportView;
namespace Ui {
class TFEditorLayout;
}

class TFEditorLayout : public QDialog {
    Q_OBJECT
public:
    // `relatorio` is the report the preview lays the text over.
    TFEditorLayout(Report &relatorio, const QByteArray &documento, QWidget *parent = nullptr);
    ~TFEditorLayout() override;

    QByteArray Documento() const;
    // The text checked against the report: the reason in LabValidacao, or
    // "Layout válido." and the result in the viewer.
    bool Valida();

    QPlainTextEdit *EdDocumento;
    QPushButton *BtnValidar, *BtnFechar;
    QLabel *LabValidacao;
    ReportView *Visualizador;

private:
    Ui::TFEditorLayout *ui;
    Report &m_rel;
};

// The report as it now lays out, shown in `viewer` when its rows are open
// (or it has no dataset); false, with the viewer emptied, otherwise.
bool VisualizaRelatorio(Report &relatorio, ReportView &viewer);
