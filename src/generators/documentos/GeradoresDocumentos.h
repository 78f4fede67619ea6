#pragma once
// Files of documents the municipality keeps beside the layout files: the
// miscellaneous documents of the program's register and their publications
// (DOCUMENTO_DIVERSO, DOCUMENTO_DIVERSO_PUBLICACAO), and the justifications
// of documents not sent.
#include "engine/Arquivo.h"

class TGeracao;

void RegistraGeradoresDocumentos();

// "JUSTIFICATIVA_NAO_ENVIO_DOC.XML". Its item is vetoed in every file list,
// so in practice it only accounts for the file; were it chosen, it would
// offer the justification editor and write the file the user left in the
// load-type folder.
void JUSTIFICATIVA_NAO_ENVIO_DOC(TGeracao &g);

// Registers the miscellaneous documents' generators.
void RegistraDocumentosDiversos();
