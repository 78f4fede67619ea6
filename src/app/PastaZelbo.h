#pragma once
// Folder of the court code tables, as "PARAM_QZVQX_PCASP.XML" beside the
// program names it.
#include <QString>

// The folder with its trailing separator, or "" after telling the user what
// is missing. An old "ZELBO_XML\\" entry is replaced by the VOLNAR tree's
// "QX\\" folder (and saved); an old "PARAM_QZVQX.XML" is carried over; the
// court tables the court no longer publishes are deleted from the folder.
QString VerSeTemProgZelbo();
