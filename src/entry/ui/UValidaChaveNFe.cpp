/*
 * Passes the typed key to ValidarChaveNFe on Confirmar and paints the yes or no answer in blue or
 * red.
 */
#include "entry/ui/UValidaChaveNFe.h"

#include "app/Funcoes.h"

#include "ui_UValidaChaveNFe.h"

namespace {

// Changes only the text colour in a copy of the label's palette, so its other colours are kept.
void resposta(QLabel *label, const QString &texto, Qt::GlobalColor cor)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, cor);
    label->setPalette(p);
    label->setText(texto);
}

} // namespace

TFrmValidaChaveNFe::TFrmValidaChaveNFe(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FrmValidaChaveNFe>())
{
    m_ui->setupUi(this);
    EditChave = m_ui->EditChave;
    LabResposta = m_ui->LabResposta;
    BtnConfirma = m_ui->BtnConfirma;
    BtnFechar = m_ui->BtnFechar;
    connect(EditChave, &QLineEdit::textChanged, LabResposta, &QLabel::clear);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmValidaChaveNFe::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here, where the Ui class is complete; unique_ptr could not delete the type that the
// header only forward-declares.
TFrmValidaChaveNFe::~TFrmValidaChaveNFe() = default;

void TFrmValidaChaveNFe::BtnConfirmaClick()
{
    if (ValidarChaveNFe(EditChave->text()))
        resposta(LabResposta, QStringLiteral("Chave Validada com Sucesso!"), Qt::blue);
    else
        resposta(LabResposta, QStringLiteral("Chave Inválida!"), Qt::red);
}
