#include "uAppException.h"

namespace {
bool g_installed = false;
}

void verificaAppException() { g_installed = true; }

bool appExceptionInstalled() { return g_installed; }
