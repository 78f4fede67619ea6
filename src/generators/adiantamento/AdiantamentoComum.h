#pragma once
// What the advance and per-diem generators share.
#include <QString>

class TRegistro;

// The process number of the row: its commitment number (column EMP_NUMERO)
// zero-padded to eleven digits, "/" and the year of column ANOPROCESSO.
QString numeroProcesso(TRegistro &r);

// The beneficiary's registration (column PESS_MATRICULA) zero-padded to ten
// digits into PESS_Matricula; an empty one is an error and leaves the field
// empty.
void defineMatricula(TRegistro &r);

// Advance type of the commitment row aliased `despes`, as column ADTO_TIPO:
// "1" for material (3.3.90.30...), "2" for anything else.
QString tipoAdiantamento(const QString &despes);

// The per-diem traveller without an identification type (columns
// EMP_NUMERO and CPF).
void erroTipoIdentificacao(TRegistro &r);

extern const QString kResolverDiarias;

// Registration of each unit's generators.
void RegistraAdiantamentos();
void RegistraDiarias();
