#pragma once
// Application-wide handler of errors that no code of the program catches.
#include <exception>

// Installs the handler once; later calls only re-assign it.
void verificaAppException();
bool appExceptionInstalled();
