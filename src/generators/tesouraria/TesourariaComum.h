#pragma once
// What the treasury generators share beyond the engine's layout rules: the
// court's bank table, the bank and agency checks of a row, and the account
// fields of a record.
#include "platform/SqlConnection.h"

#include <QDate>
#include <QSet>
#include <QString>

class TGeracao;
class TRegistro;

namespace Tesouraria {

// Bank codes of the court's table "banco" (all of them, or only the
// non-official ones), read into CdsVer as the engine reads court tables.
class TBancos {
public:
    void Carrega(TGeracao &g, bool soNaoOficiais = false);
    bool Contem(const QString &codigo) const { return m_codigos.contains(codigo); }

private:
    QSet<QString> m_codigos;
};

// The log texts of the bank and agency checks of one file: blank bank
// code, bank code not in the court's table, blank agency, each with the
// place to fix it.
struct TTextosBanco {
    QString bancoVazio, resolverBancoVazio;
    QString bancoAusente, resolverBancoAusente;
    QString agenciaVazia, resolverAgenciaVazia;
    // The agency counts as missing when it has no digit (otherwise when it
    // is blank).
    bool agenciaSemDigito = false;
};

// "Módulo Contas > Conta Corrente > Manutenção", where the suite keeps the
// accounts.
QString ManutencaoContas();

// The bank code, then the agency, of the current row.
void VerificaBanco(TRegistro &r, const TBancos &bancos, const QString &banco, const QString &agencia,
                   const TTextosBanco &textos);

// The select list of an account of the accounts register aliased `alias`:
// EMPRESA, BCO_CODIGO, AGN_CODIGO, CCBCO_NUMERO and CCBCO_TIPO (the text of
// its type), separated by commas and ending in a comma.
QString ColunasConta(const TGeracao &g, const QString &alias);

// Agency, account number and account type fields of the record (the
// agency and number as the bank switch wants them, the type from the
// CLASSPI-BALCO text of the query), from the row's columns.
void DefineConta(TRegistro &r, const char *campoAgencia, const char *campoConta, const char *campoTipo,
                 const char *colunaAgencia, const char *colunaConta, const char *colunaTipo);

// Load types: the initial load, and the monthly load (any other load type
// counts as the planning pieces where a file tells them apart).
bool CargaInicial(const TGeracao &g);
bool CargaMensal(const TGeracao &g);

// January 1 of the fiscal year: the opening orders, and the limit of the
// accounts opened before the year.
QDate Abertura(const TGeracao &g);

// The entity of a run for one entity as :EMPRESA (nothing for all).
void ParametroEntidade(const TGeracao &g, SqlParams &p);

} // namespace Tesouraria

// Registration of each unit's generators.
void RegistraContasBancarias();
void RegistraMovimentos();
void RegistraTransferencias();
void RegistraConciliacao();
