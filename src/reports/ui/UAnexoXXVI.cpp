/*
 * Turns the ticked boxes into a string of letters, builds the annex description from it and prints
 * that through the common ImprimeAnexo with a copy of the context.
 */
#include "reports/ui/UAnexoXXVI.h"

#include "app/ui/FuncoesForm.h"
#include "reports/AnexosPatrimonio.h"
#include "reports/ui/JanelasAnexos.h"
#include <ui_UAnexoXXVI.h>

TFrmAnexoXXVI::TFrmAnexoXXVI(const ContextoAnexo &contexto, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFrmAnexoXXVI), m_contexto(contexto)
{
    ui->setupUi(this);
    CheckC = ui->CheckC;
    CheckD = ui->CheckD;
    CheckF = ui->CheckF;
    CheckP = ui->CheckP;
    CheckO = ui->CheckO;
    CheckS = ui->CheckS;
    CheckU = ui->CheckU;
    CheckL = ui->CheckL;
    CheckE = ui->CheckE;
    CheckM = ui->CheckM;
    CheckI = ui->CheckI;
    btnImprimir = ui->btnImprimir;
    // A box's position here is its index into kOrigensAquisicao, so both must change together:
    // CheckF, at index 2, gives the third letter.
    m_caixas = {CheckC, CheckD, CheckF, CheckP, CheckO, CheckS, CheckU, CheckL, CheckE, CheckM, CheckI};
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmAnexoXXVI::btnImprimirClick);
}

TFrmAnexoXXVI::~TFrmAnexoXXVI() { delete ui; }

QString TFrmAnexoXXVI::Origens() const
{
    QString letras;
    for (size_t i = 0; i < m_caixas.size(); ++i)
        if (m_caixas[i]->isChecked())
            letras += kOrigensAquisicao.at(qsizetype(i));
    return letras;
}

void TFrmAnexoXXVI::btnImprimirClick()
{
    // Whether the print succeeds, returns false or throws, the code goes on to accept() and the
    // window closes.
    try {
        ImprimeAnexo(DescricaoAnexoXXVI(Origens()), m_contexto, this);
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
    accept();
}
