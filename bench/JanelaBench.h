#pragma once
// The generation window as the benchmarks of whole runs use it: opened
// offscreen as a user opens it the first time (no settings saved yet), its
// choices of load type, month, entity and output folder made, the options
// left as it offers them. Needs a QApplication and DM connected.
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "engine/ui/UZelbo2016.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace Bench {

// Shows `w` (offscreen) and chooses the monthly load of March for entity
// `entidade` into `pasta`.
inline void EscolheMarco(TFrmZelbo2016 &w, const QString &entidade, const QString &pasta)
{
    if (!w.isVisible()) {
        w.resize(1024, 768);
        w.show();
        QCoreApplication::processEvents();
    }
    w.ComboTIPO->setCurrentIndex(Cadeias::CargaMensal);
    w.CbMes->setCurrentIndex(2);
    for (int i = 0; i < w.cbent->count(); ++i)
        if (w.cbent->itemText(i).left(4).toInt() == entidade.toInt())
            w.cbent->setCurrentIndex(i);
    w.EdtLocal->setText(pasta + QLatin1Char('/'));
}

// The choices a user who opens the window and picks March of `entidade`
// starts the run with: every option as the window offers it (the check of
// the resource sources ticked, among others), every file of the load.
inline TEscolhasExecucao EscolhasDoUsuario(const QString &entidade, const QString &pasta)
{
    TFrmZelbo2016 w;
    EscolheMarco(w, entidade, pasta);
    return w.Escolhas();
}

} // namespace Bench
