#pragma once
// Court code-table picker: any court table (an XML data packet of the code
// table folder), every field shown. Its only other button is "Fechar"
// (cancel result); Escape does not close it.
#include "platform/ClientDataSet.h"
#include "app/ui/ULocBase.h"

class TFrmLocInterno : public TFrmLocBase {
    Q_OBJECT
public:
    explicit TFrmLocInterno(QWidget *parent = nullptr);
    ~TFrmLocInterno() override;

    QLabel *LTitulo = nullptr;   // title set by the caller ("T.I. ...")
    QPushButton *BtnFechar = nullptr;
    ClientDataSet CdsXml;

    // Loads the court table file into CdsXml (the path as the suite writes
    // it; "\" and letter case are resolved). Raises EInOutError when the
    // file cannot be read.
    void Carrega(const QString &arquivo);
};

extern TFrmLocInterno *FrmLocInterno;
