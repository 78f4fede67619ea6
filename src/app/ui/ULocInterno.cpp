/*
 * Turns the base picker into a viewer for a table loaded from a file. Carrega can be called again
 * on the same window, since it closes the previous table first.
 */
#include "app/ui/ULocInterno.h"

#include "app/Caminho.h"
#include "platform/FileFinder.h"
#include "platform/ui/Habitos.h"

#include <QLabel>
#include <QPushButton>

TFrmLocInterno *FrmLocInterno = nullptr;

TFrmLocInterno::TFrmLocInterno(QWidget *parent) : TFrmLocBase(parent), CdsXml(QStringLiteral("CdsXml"))
{
    setObjectName(QStringLiteral("FrmLocInterno"));
    Monta(&CdsXml, QString(), {});
    LTitulo = LabTitulo;
    LTitulo->setObjectName(QStringLiteral("LTitulo"));
    // This is the base class's own cancel button under a second name, not a new one.
    BtnFechar = BtnCancelar;
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setText(QStringLiteral("Fechar"));
    EscCancela(this, false);
    FrmLocInterno = this;
}

TFrmLocInterno::~TFrmLocInterno()
{
    if (FrmLocInterno == this)
        FrmLocInterno = nullptr;
}

void TFrmLocInterno::Carrega(const QString &arquivo)
{
    CdsXml.Close();
    CdsXml.LoadFromFile(FileFinder::resolve(NativePath(arquivo)));
    // Reached only after a successful load; an exception leaves CdsXml closed and skips this
    // notification.
    Ds->DataChanged();
}
