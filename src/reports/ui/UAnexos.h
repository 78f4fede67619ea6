#pragma once
// The annex hub: the user picks one of the 31 items of the catalogue, the
// reference month and, for most annexes, the consolidated view or one
// entity; "Imprimir" checks the entity's signatories, publishes the choice
// (CodEMP, MesATU, RegiaoESQ/CEN/DIR and the two option boxes) and prints
// the item's annex under the wait window; "Digitação" opens the item's entry
// form. A child window of the main window; one at a time, in FrmAnexos.
#include "reports/Anexo.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace Ui {
class TFrmAnexos;
}

class TFrmAnexos : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAnexos(QWidget *parent = nullptr);
    ~TFrmAnexos() override;

    // Public state, written by the print button before the annex prints.
    QString CodEMP = QStringLiteral("0");
    QString MesATU = QStringLiteral("01");
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    // That state with the two option boxes, as an annex reads it.
    ContextoAnexo Contexto() const;

    QGroupBox *GroupMES;
    QComboBox *EdtMes;
    QGroupBox *RgEntidade;
    QRadioButton *RbConsolidado, *RbEntidade;
    QLineEdit *EdtEmpresa;
    QLabel *NomeEmpresa;
    QToolButton *LocEmpresa;
    QCheckBox *CheckSubTotal;
    QCheckBox *CheckSoAnalitica;
    QPushButton *btnAssinaturas;
    QPushButton *BtnDigita;
    QLabel *LabAnexoIX;
    QPushButton *BtnImprimir;
    QPushButton *BtnFechar;
    QListWidget *CheckAnexos;

    // The item carrying the check mark, -1 when none.
    int ItemEscolhido() const;
    // As a click on the item in the list.
    void EscolheItem(int item);

    // Single choice in the list and the option controls of the chosen item.
    void CheckAnexosClickCheck();
    void RgEntidadeClick();
    void EdtEmpresaExit();
    void LocEmpresaClick();
    void btnAssinaturasClick();
    void BtnImprimirClick();
    void BtnDigitaClick();

    // The automatic fill and balance carry of annexes VII and VIII ("VII" or
    // "VIII"), for their entry forms; nothing while those routines are not
    // registered.
    void MontaDadosAnexos(const QString &TipoAnexo, const QString &Entidade, const QString &Mes);
    void AtualizarSaldoAnterior_Atual(const QString &TipoAnexo, const QString &Entidade, const QString &Ano);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void imprime();

    Ui::TFrmAnexos *ui;
    bool m_ajustando = false;
    bool m_mostrado = false;
};

extern TFrmAnexos *FrmAnexos;
