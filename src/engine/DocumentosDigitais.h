#pragma once
// The digital documents the suite stores as blobs (DOCUMENTOS_RTF), exported
// into files of the load-type folder beside the layout files, and the names
// of those files as the layout rows give them.
#include "platform/SqlConnection.h"

#include <QString>

class TGeracao;

// One export: a query whose rows are the documents to write, each with
// NUMERO, TIPO and CHAVE (the document's key), PLICDOC_NUMERODOCUMENTO (the
// text whose digits number the file), ARQDIGITAL (the blob; rows without
// one are skipped) and TPARQDIGITAL (the stored extension).
struct TExportacaoDocumentos {
    QString sql;
    SqlParams params;
    // First part of every file name ("CONT_").
    QString prefixo;
    // What CHAVE is in the log texts ("Contrato").
    QString rotuloChave;
    // How to fix a stored extension that cannot make a file name.
    QString resolverNome;
};

// Runs the export for the current file of `g` (after CRIAR_ARQ): the rows
// are read through a forward cursor, one blob at a time. Each file is
// prefixo + Ano + Mes + "_" + five digits + "." + extension, written whole
// or not at all into the load-type folder only (a link under that name is
// replaced, a file spelled in another case is replaced, not doubled). A
// stored extension that is not 1 to 4 letters or digits and two documents
// given one name are warnings of the current file; a document that cannot
// be written whole is an error of it (the file, which names the document,
// is not written). The run goes on. The names of the files written go back
// to NOME_ARQDIGITAL_QZV of their documents in one transaction; a failure
// there is rolled back and warned about.
void ExportaDocumentos(TGeracao &g, const TExportacaoDocumentos &e);

// The five digits that number an exported file: the digits of the first
// four characters of `numero`, zero-padded on the left.
QString NumeroArquivoDocumento(const QString &numero);

// Whether a file name stored by the suite names a file of the load-type
// folder: it must be a plain name (no "/", "\", ":" or "..") and exist
// there (in any case of its letters).
bool DocumentoNaPasta(const TGeracao &g, const QString &nome);
