#pragma once
// The court's code of each document model of the suite (MODELO_RTF), so
// that the tender and contract files classify the documents printed from
// it: the tender models (no control or 'LICITACAO') get the court's
// procurement document type and the tender situation their publication
// announces; the contract models ('CONTRATO') one of seven fixed document
// kinds. Models are only altered here (the suite creates and deletes them);
// the combo stores the code of the item chosen, "00" none.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmParamDocumento;
}

class TFrmParamDocumento : public TFrmEntrada {
    Q_OBJECT
public:
    enum class Modelos { Licitacao, Contrato };
    explicit TFrmParamDocumento(QWidget *parent = nullptr, Modelos modelos = Modelos::Licitacao);
    ~TFrmParamDocumento() override;

    // ComboTipoDoc shows the court code of the current model.
    void MostraCodigo();

protected:
    bool AoMostrar() override;
    void AoEditar(bool incluindo) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void escolhido(int indice);

    std::unique_ptr<Ui::FrmParamDocumento> m_campos;
    Modelos m_modelos;
};

class TFrmParamDocumentoContrato : public TFrmParamDocumento {
    Q_OBJECT
public:
    explicit TFrmParamDocumentoContrato(QWidget *parent = nullptr)
        : TFrmParamDocumento(parent, Modelos::Contrato)
    {
    }
};
