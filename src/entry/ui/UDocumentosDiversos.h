#pragma once
// Miscellaneous documents that accompany a load of the court as PDF files
// or justifications (QZVQX_DOCDIVERSOS), each tied to a load type and a
// competence period, with its publication. The document types and the
// publication places come from the court tables TIPO_DOCUMENTO_DIVERSO and
// LOCAL_PUBLICACAO; the combos store the chosen row's own code.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmDocumentosDiversos;
}

class TFrmDocumentosDiversos : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmDocumentosDiversos(QWidget *parent = nullptr);
    ~TFrmDocumentosDiversos() override;

    // The reference date only for the immediate-send load; the gazette
    // number and page only for a publication medium 1 to 4. Applied while
    // editing.
    void AplicaRegras();

protected:
    bool AoMostrar() override;
    void AoEditar(bool incluindo) override;

private:
    std::unique_ptr<Ui::FrmDocumentosDiversos> m_campos;
};
