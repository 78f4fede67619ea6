#pragma once
// Rules of the court's layout that files of several families share: the
// month and entity filters of the source queries and the values they bind,
// the organ, budget-unit and project/activity codes, the numbers of
// commitments, settlements and payments, and the bank agency and account
// as the installation's switches want them.
#include "platform/SqlConnection.h"

#include <QDate>
#include <QString>

class TGeracao;

namespace Layout {

// "<coluna> falls in the reference month of the fiscal year", as a range of
// dates the database serves from an index on the column: from the bound
// :INICIO (the month's first day) up to, not including, :FIM (the next
// month's first day). The year is the suite's exercise year, which the run
// takes from CADCLI.MEXER.
QString FiltroMes(const QString &coluna);
// "<coluna> falls in the fiscal year up to the end of the reference month":
// from :INICIOANO (January 1) up to, not including, :FIM.
QString FiltroAteMes(const QString &coluna);
// The first day of the run's month, of the next month, and of the year
// (invalid dates for a load without a month, which then selects nothing).
QDate InicioMes(const TGeracao &g);
QDate FimMes(const TGeracao &g);
QDate InicioAno(const TGeracao &g);

// True when the run is for one entity (not "0", every entity).
bool UmaEntidade(const TGeracao &g);

// " AND <coluna> = :EMPRESA" when the run is for one entity, "" for all of
// them. The engine filters the rows by their EMPRESA column as well; doing
// it in the query first spares the database the other entities' rows.
QString FiltroEntidade(const TGeracao &g, const QString &coluna);

// The values bound by FiltroMes, FiltroAteMes and FiltroEntidade, and the
// month as :MES (and, with `aditivos`, the reference period of the covenant
// and contract amendment columns).
SqlParams ParametrosMes(const TGeracao &g, bool aditivos = false);

// Organ code of the layout files: its two characters.
QString CodigoOrgao(const QString &orgao);

// Budget-unit code: one "0" on the left ("1" -> "01"), or on the right when
// the unit switch is "S" ("1" -> "10").
QString CodigoUnidade(const TGeracao &g, const QString &unidade);

// Project/activity number: zero-padded to five, or with the switch "S" its
// first character, "0" and its characters 2 to 4 ("2001" -> "20001").
QString ProjetoAtividade(const TGeracao &g, const QString &projativ);

// Commitment or settlement number: six digits, "/", year (000123/2016).
QString NumeroSeis(const QString &numero, const QString &ano);
// Payment number: the order's eleven digits, "/", year.
QString NumeroPagamento(const QString &ordem, const QString &ano);

// Bank agency and account: as the suite keeps them, or, with the bank
// switch "S", the agency zero-padded to ten and the account to fifteen
// digits with its last one after a hyphen.
QString AgenciaBancaria(const TGeracao &g, const QString &agencia);
QString ContaBancaria(const TGeracao &g, const QString &conta);
// The same rules for a given switch value.
QString AgenciaBancaria(bool zeroAEsquerda, const QString &agencia);
QString ContaBancaria(bool zeroAEsquerda, const QString &conta);

// The bank-account number column of DESCON named by the run (always
// CONTAC), prefixed by the table's alias; it goes into the query text, so
// anything but a plain column name raises.
QString ColunaContaCorrente(const TGeracao &g, const QString &tabela);
// The text the account type is found from (TGeracao::AchaTipoContaContabil):
// the account's CLASSPI (0 when null), "-" and the first four characters of
// its BALCO, for the accounts register aliased `alias`.
QString TextoTipoConta(const QString &alias);

// The whole numbers 1 to `ate` as a table of one column N, for a query that
// takes each row once for each of several forms (the levels of a code, the
// parts of a file) in one pass: "SELECT 1 AS N FROM RDB$DATABASE UNION ALL
// SELECT 2 FROM RDB$DATABASE ...", to be put in parentheses.
QString TabelaDeNumeros(int ate);

// A file name the user typed names a file of the load-type folder itself:
// no folder separator and no "..".
bool NomeDeArquivoSimples(const QString &nome);

// The reference date of the immediate-send load (DTemp, DD.MM.YYYY) as a
// date, bound as :DTENVIO beside the tenders' send date DTENVIO_QZV.
QDate DataEnvioImediato(const TGeracao &g);
SqlParam ParametroEnvioImediato(const TGeracao &g);

// An amount in the program's text form (decimal comma) for Ret.
QString TextoValor(double valor);

} // namespace Layout
