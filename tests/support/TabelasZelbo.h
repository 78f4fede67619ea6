#pragma once
// The court code tables of the source tree as the folder that the
// program's parameter file ("PARAM_QZVQX_PCASP.XML" beside the program)
// names, and, with `hierarquia`, the hierarchy of the suite's revenue codes
// filled from them, as the main window does at start-up. DM is connected.
#include "app/BaseDados.h"
#include "platform/AppDirs.h"
#include "platform/ClientDataSet.h"

inline void InstalaTabelasZelbo(bool hierarquia = true)
{
    ClientDataSet param;
    param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
    param.CreateDataSet();
    param.AppendRecord({QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/")});
    param.SaveToFile(AppDirs::programDir() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
    if (hierarquia)
        DM->VerificaNivelCODRE();
}
