#pragma once
// What the contract generators share: the contracts of the month, the
// contract documents and their export, the contract PDF warnings.
#include "engine/DocumentosDigitais.h"

#include <QString>

class TGeracao;
class TRegistro;

// The first columns of a contract CT's row: entity, number, year, the
// amendment in force (CONT_NUMADITIVO, CONT_NATUREZA) and type.
QString colunasContrato(const TGeracao &g);

// The contract CT signed in the reference month, or with an amendment
// inscribed in it. The amendments are looked up per contract, so the
// contracts of other months are left out before any join of theirs.
QString filtroContratoDoMes();

// The stored documents B of the contracts A, with their model C and the
// amendment D of the document's term (FROM ... of the export and of the
// publication and follow-up files).
extern const QString kDocumentosContrato;

// The month's contract documents whose model has court type in `tipos`
// ("1, 2") and that meet `condicao`, exported as `prefixo` files; the
// entity's documents only, unless the run is for every entity.
void exportaDocumentosContrato(TGeracao &g, const QString &tipos, const QString &condicao, const QString &prefixo);

// The documents dated in the reference month (B.DATADOC).
QString condicaoDocumentoDoMes();

// The row's contract and amendment numbers (VarContNumero, VarContNumAdit)
// into CONT_Numero and CONT_NumAditivo.
void defineNumeros(TRegistro &r);

// One row of a file of stored documents (publications, follow-up reports):
// the nature from the document's amendment term (column CONT_NUMADITIVO:
// "2" when its first five characters are neither empty nor "00000", else
// "1"), the contract numbers, the stored name of column `coluna` into field
// `campo`, missing or not beginning with `prefixo` warned about
// (`foraDoLayout` + the contract code + ")").
void linhaDocumentoContrato(TRegistro &r, const char *coluna, const char *campo, const QString &prefixo,
                            const QString &foraDoLayout);

// The warning that asks for a PDF missing from the load-type folder.
void avisaArquivoFaltando(TRegistro &r, const QString &nome, const QString &contrato);

// How to fix a contract document's file.
extern const QString kResolverDocumento;
extern const QString kResolverContratos;

// Registration of each unit's generators.
void RegistraContratos();
void RegistraAcompanhamentos();
