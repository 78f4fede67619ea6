#pragma once
// Law register (QZVQX_LEI): every law the court's files refer to, with its
// sphere, nature (court table NATUREZA_LEI), dates, publication and the law
// it alters or revokes. "Importar" brings in the laws the suite already
// names (entry/ImportaLeis.h).
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmLeiManual;
}

class TFrmLeiManual : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmLeiManual(QWidget *parent = nullptr);
    ~TFrmLeiManual() override;

    QPushButton *RzBitBtn2 = nullptr; // Importar

    void RzBitBtn2Click();
    // Exit of the altered law's year: the altered law must be registered.
    // False when it refused (a blank year keeps the focus; a law that is not
    // registered empties the year, the focus on the number): "Confirmar"
    // pressed while leaving the year then writes nothing.
    bool DbAnoAltExit();
    // Procurement-limit picker.
    void LocalizaLimite();

protected:
    bool AoMostrar() override;
    void AoEditar(bool incluindo) override;

private:
    std::unique_ptr<Ui::FrmLeiManual> m_campos;
};
