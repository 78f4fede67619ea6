#pragma once
// Investments of the social-security fund (RPPS): the investments with
// their documents and movements, the annual investment policy, the
// evaluation reports, the managers of the resources and the reserves.
#include "entry/ui/URPPSEntrada.h"

namespace Ui {
class FrmRPPSInvest;
class FrmRPPSInvestDoc;
class FrmRPPSInvestMov;
class FrmRPPSPol;
class FrmRPPSAval;
class FrmRPPSResp;
class FrmRPPSReserva;
} // namespace Ui

// QZVQX_INVEST: the investment's number, court type and the fund and
// financial institution (suppliers) that hold it.
class TFrmRPPSInvest : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSInvest(QWidget *parent = nullptr);
    ~TFrmRPPSInvest() override;

    bool ValidaNumeroInvest();
    // The type typed in the court table (its description shown); an empty
    // type passes.
    bool AchaTipoInvest();
    // The supplier of the fund ("FUN") or of the institution ("FIN"); an
    // empty code passes.
    bool AchaFornecedor(const QString &codigo, const QString &tipo);

protected:
    bool AoMostrar() override;

private:
    std::optional<QString> descricaoTipo(const QString &codigo) const;
    void pesquisaTipo();
    std::unique_ptr<Ui::FrmRPPSInvest> m_campos;
    QList<ItemTabelaZelbo> m_tipos;
};

// QZVQX_INVEST_DOC: documents of an investment.
class TFrmRPPSInvestDoc : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSInvestDoc(QWidget *parent = nullptr);
    ~TFrmRPPSInvestDoc() override;

protected:
    bool AoMostrar() override;

private:
    std::unique_ptr<Ui::FrmRPPSInvestDoc> m_campos;
};

// QZVQX_INVEST_MOV: movements of an investment.
class TFrmRPPSInvestMov : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSInvestMov(QWidget *parent = nullptr);
    ~TFrmRPPSInvestMov() override;

    bool ValidaNumeroAuto();

private:
    std::unique_ptr<Ui::FrmRPPSInvestMov> m_campos;
};

// QZVQX_RPPS_POL: the annual investment policy and its revisions.
class TFrmRPPSPol : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSPol(QWidget *parent = nullptr);
    ~TFrmRPPSPol() override;

private:
    std::unique_ptr<Ui::FrmRPPSPol> m_campos;
};

// QZVQX_RPPS_AVAL: quarterly and half-yearly evaluation reports.
class TFrmRPPSAval : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSAval(QWidget *parent = nullptr);
    ~TFrmRPPSAval() override;

protected:
    void AtualizarTela() override;

private:
    // The references of a period type: four quarters for "1", else two
    // halves.
    void montaReferencias(const QString &tipo);
    std::unique_ptr<Ui::FrmRPPSAval> m_campos;
};

// QZVQX_RPPS_RESP: the managers of the fund's resources and their
// certification.
class TFrmRPPSResp : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSResp(QWidget *parent = nullptr);
    ~TFrmRPPSResp() override;

private:
    void certificado();
    std::unique_ptr<Ui::FrmRPPSResp> m_campos;
};

// QZVQX_RPPS_RESERVA: reserves set up to fund the regime.
class TFrmRPPSReserva : public TFrmRpps {
    Q_OBJECT
public:
    explicit TFrmRPPSReserva(QWidget *parent = nullptr);
    ~TFrmRPPSReserva() override;

private:
    std::unique_ptr<Ui::FrmRPPSReserva> m_campos;
};
