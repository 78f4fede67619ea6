/*
 * Shows a report in a viewer and lets the user edit a layout document as plain text against it.
 * Valida lays the text over the report and, when accepted, draws it through VisualizaRelatorio;
 * the caller reads the final text with Documento() after the dialog closes.
 */
#include "reports/ui/UEditorLayout.h"

#include <ui_UEditorLayout.h>

#include "platform/MessageService.h"
#include "platform/Report.h"
#include "platform/ui/ReportView.h"
#include "reports/LayoutRelatorio.h"

bool VisualizaRelatorio(Report &relatorio, ReportView &viewer)
{
    // A closed dataset is never opened here; the viewer is emptied so that no earlier preview
    // remains.
    if (relatorio.dataSet() && !relatorio.dataSet()->Active()) {
        viewer.clear();
        return false;
    }
    try {
        viewer.setDocument(relatorio.generate());
    } catch (const Exception &e) {
        viewer.clear();
        MessageService::error(e.message());
        return false;
    }
    return true;
}

TFEditorLayout::TFEditorLayout(Report &relatorio, const QByteArray &documento, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFEditorLayout), m_rel(relatorio)
{
    ui->setupUi(this);
    EdDocumento = ui->EdDocumento;
    BtnValidar = ui->BtnValidar;
    BtnFechar = ui->BtnFechar;
    LabValidacao = ui->LabValidacao;
    Visualizador = ui->Visualizador;
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    EdDocumento->setPlainText(QString::fromUtf8(documento));
    connect(BtnValidar, &QPushButton::clicked, this, [this] { Valida(); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TFEditorLayout::~TFEditorLayout() { delete ui; }

QByteArray TFEditorLayout::Documento() const { return EdDocumento->toPlainText().toUtf8(); }

bool TFEditorLayout::Valida()
{
    QString erro;
    // Aplica works on the caller's report itself, so the drawing below already uses the new
    // layout.
    if (!LayoutRelatorio::Aplica(m_rel, Documento(), &erro)) {
        LabValidacao->setText(erro);
        return false;
    }
    LabValidacao->setText(QStringLiteral("Layout válido."));
    // Its result is ignored: a valid layout stays valid even when there are no rows to show.
    VisualizaRelatorio(m_rel, *Visualizador);
    return true;
}
