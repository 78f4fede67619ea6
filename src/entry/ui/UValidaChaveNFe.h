#pragma once
// "Validar Chave da NF-e": checks an electronic invoice's access key with
// ValidarChaveNFe (which tells the failing part in its own box) and shows
// the verdict under the key until the key is edited.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class FrmValidaChaveNFe;
}

class TFrmValidaChaveNFe : public QDialog {
    Q_OBJECT
public:
    explicit TFrmValidaChaveNFe(QWidget *parent = nullptr);
    ~TFrmValidaChaveNFe() override;

    QLineEdit *EditChave = nullptr;
    QLabel *LabResposta = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;

    void BtnConfirmaClick();

private:
    std::unique_ptr<Ui::FrmValidaChaveNFe> m_ui;
};
