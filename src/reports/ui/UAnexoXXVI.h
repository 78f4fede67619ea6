#pragma once
// The window of annex XXVI, the one annex the hub shows: the user ticks the
// forms of acquisition to list (only "C- Compras" when it opens) and presses
// "Imprimir", which prints the annex for the hub's choice and closes the
// window.
#include "reports/Anexo.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QPushButton;
namespace Ui {
class TFrmAnexoXXVI;
}

class TFrmAnexoXXVI : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAnexoXXVI(const ContextoAnexo &contexto, QWidget *parent = nullptr);
    ~TFrmAnexoXXVI() override;

    QCheckBox *CheckC, *CheckD, *CheckF, *CheckP, *CheckO, *CheckS, *CheckU, *CheckL, *CheckE, *CheckM, *CheckI;
    QPushButton *btnImprimir;

    // The letters of the ticked boxes, in the order of the window.
    QString Origens() const;
    void btnImprimirClick();

private:
    Ui::TFrmAnexoXXVI *ui;
    ContextoAnexo m_contexto;
    std::vector<QCheckBox *> m_caixas; // in the order of kOrigensAquisicao
};
