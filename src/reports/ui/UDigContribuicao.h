#pragma once
// Entry of annexes VII and VIII (TFrmDigVII, TFrmDigVIII): one entity's month
// of social-security contributions per row, four areas on four tabs, each
// with the employer's and the employees' opening balance, settled, paid and
// closing balance. One class for both annexes: the annex ("VII"/"VIII")
// chooses the table, the titles and the criteria text.
//
// The closing balances follow what is typed; the opening balances are typed
// only in January (other months take them from the carry, which every save
// runs for the saved row's entity and year in the save's own transaction);
// "Preencher Valores Automaticamente" fills the month from the suite's
// settlements (MontaDadosAnexos).
#include "entry/ui/UEntrada.h"

namespace Ui {
class FrmDigContribuicao;
}
class QLineEdit;
class QToolButton;

class TFrmDigContribuicao : public TFrmEntrada {
    Q_OBJECT
public:
    TFrmDigContribuicao(const QString &tipoAnexo, QWidget *parent = nullptr);
    ~TFrmDigContribuicao() override;

    QPushButton *btnPreencheAuto = nullptr;
    QPushButton *RzBitBtn1 = nullptr;
    QLineEdit *DBMES = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    QToolButton *LocEmpresa = nullptr;
    QLabel *LABELEMPRESA = nullptr;
    // The edit of a value column ("SA_VALOR3").
    QLineEdit *Valor(const QString &coluna) const;

    void DBMESExit();
    void btnPreencheAutoClick();
    void RzBitBtn1Click();

protected:
    void AoEditar(bool incluindo) override;

private:
    // Value 4 (or 8) of the area from values 1 to 3 (5 to 7).
    void fechaSaldo(const QString &area, int base);
    void regraDoMes();

    std::unique_ptr<Ui::FrmDigContribuicao> m_campos;
    QString m_tipo;
};

// The entry forms of annexes VII and VIII.
TFrmDigContribuicao *NovoFrmDigVII(QWidget *parent = nullptr);
TFrmDigContribuicao *NovoFrmDigVIII(QWidget *parent = nullptr);
