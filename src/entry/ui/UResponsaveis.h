#pragma once
// Persons responsible for the entities (QZVQX_RESP, keyed by the
// registration number the user types), their remuneration per type of
// responsible person (QZVQX_REMRESP), their activity periods in an organ
// (QZVQX_RESPATIV: a start and an end are separate rows) and the debt
// balances of a period (QZVQX_RESPDIV). Types of responsible person are
// codes of the court table TIPO_RESPONSAVEL.
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmCadResp;
class FrmRemResp;
class FrmRespAtiv;
class FrmRespDiv;
} // namespace Ui

// A person is identified by a CPF ("999.999.999-99") or a CNPJ
// ("99.999.999/9999-99"), stored with its punctuation. The registration
// number is unique; a person with activity periods cannot be deleted.
class TFrmCadResp : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmCadResp(QWidget *parent = nullptr);
    ~TFrmCadResp() override;

    QString OP;        // "I" after Incluir, "A" after Alterar
    QString MATRICULA; // the registration number when Alterar began

    // Leaving the CPF edit: the digits masked as CPF, CNPJ or CEI.
    void CpfExit();

protected:
    void AoEditar(bool incluindo) override;

private:
    QString cpf() const;
    std::unique_ptr<Ui::FrmCadResp> m_campos;
};

class TFrmRemResp : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmRemResp(QWidget *parent = nullptr);
    ~TFrmRemResp() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmRemResp> m_campos;
};

class TFrmRespAtiv : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmRespAtiv(QWidget *parent = nullptr);
    ~TFrmRespAtiv() override;

protected:
    bool AoMostrar() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    std::unique_ptr<Ui::FrmRespAtiv> m_campos;
};

class TFrmRespDiv : public TFrmEntrada {
    Q_OBJECT
public:
    explicit TFrmRespDiv(QWidget *parent = nullptr);
    ~TFrmRespDiv() override;

private:
    std::unique_ptr<Ui::FrmRespDiv> m_campos;
};
