#pragma once
// Municipal councils (QZVQX_CONSMUNIC), their members (QZVQX_CONSMEMBRO)
// and meetings (QZVQX_CONSREUNIAO), and the inter-municipal consortia the
// entity takes part in (QZVQX_CONSORCIO).
//
// A new council is numbered with the largest number of any entity + 1,
// read inside the transaction of its save; Alterar keeps the number. The
// council type is a code of the court table TIPO_CONSELHO_MUNICIPAL; the
// member and meeting forms name the council by its number. The labels
// beside those codes follow the current row by a look-up alone: only
// leaving the edit with an unknown code opens a picker.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmConselho;
class FrmConselhomembro;
class FrmConselhoReuniao;
class FrmConsorcio;
} // namespace Ui

class TFrmConselho : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmConselho(QWidget *parent = nullptr);
    ~TFrmConselho() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmConselho> m_campos;
};

// Members: SERVIDOR "1" (a servant) is identified by the CPF, typed in its
// mask and checked on leaving the edit; "2" by a registration number.
class TFrmConselhomembro : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmConselhomembro(QWidget *parent = nullptr);
    ~TFrmConselhomembro() override;

    // Label and mask of the identification for the row's SERVIDOR.
    void AjustaIdentificacao();
    // Leaving the identification: a wrong CPF is told, the focus stays.
    void VerificaCpf();

private:
    std::unique_ptr<Ui::FrmConselhomembro> m_campos;
};

class TFrmConselhoReuniao : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmConselhoReuniao(QWidget *parent = nullptr);
    ~TFrmConselhoReuniao() override;

private:
    std::unique_ptr<Ui::FrmConselhoReuniao> m_campos;
};

class TFrmConsorcio : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmConsorcio(QWidget *parent = nullptr);
    ~TFrmConsorcio() override;

private:
    std::unique_ptr<Ui::FrmConsorcio> m_campos;
};
