#pragma once
// What the expenditure generators (commitment, settlement, invoice,
// payment, deduction, carried-over commitment and execution supplement
// files) share beyond the engine's layout rules.
#include <QString>
#include <QStringList>

class TGeracao;
class TRegistro;

// The covenant amendment number of the current source row (columns
// CONV_NATUREZA and ANOCONVENIO), as VerificaCONV_NumAditivo gives it (which
// also fills VarConvNumero); empty for a row without a covenant (no covenant
// year), whose amendment column stands for no number at all.
QString aditivoConvenio(TRegistro &r);

// "The commitment aliased `despes` has, with its sub-sub-element, one of
// the classifications 3.3.90.<element>" for each of `elementos`.
QString categorias(const QString &despes, const QStringList &elementos);

// The elements of the services and goods a settlement may rest on a
// receipt or an invoice for (30, 32, 35, 36, 37, 38, 39, 51, 52, 62).
const QStringList &elementosDocumentoHabil();

// The bank, agency, account and account type of a document paid or
// received through a bank account (columns BCO_CODIGO, AGN_CODIGO,
// CCBCO_NUMERO; the type from the run's CCBCO_TIPO), the agency and
// account as the bank switch wants them.
void defineContaBancaria(TRegistro &r);

// Organ and budget unit of the commitment aliased `despes` on the allotment
// aliased `desdis`, as select-list columns ORG_CODIGO and UNOR_CODIGO: a
// carried-over commitment (allotment account beginning with 3211) keeps
// last year's, characters 3-4 and 5-6 of its former budget code
// (CODLO_ANT); any other the allotment's own.
QString orgaoUnidadeDoEmpenho(const QString &despes, const QString &desdis);

// Registration of each unit's generators.
void RegistraEmpenhos();
void RegistraLiquidacoes();
void RegistraPagamentos();
void RegistraDescontos();
void RegistraRestosAPagar();
void RegistraComplementosExecucao();
