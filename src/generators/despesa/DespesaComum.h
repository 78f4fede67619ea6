#pragma once
// What the expenditure generators (commitment, settlement, invoice and
// payment files) share beyond the engine's layout rules.
#include <QString>

class TRegistro;

// The covenant amendment number of the current source row (columns
// CONV_NATUREZA and ANOCONVENIO), as VerificaCONV_NumAditivo gives it (which
// also fills VarConvNumero); empty for a row without a covenant (no covenant
// year), whose amendment column stands for no number at all.
QString aditivoConvenio(TRegistro &r);

// Registration of each unit's generators.
void RegistraEmpenhos();
void RegistraLiquidacoes();
void RegistraPagamentos();
