#pragma once
// Conventions of the planning-law files (multi-year plan, guidelines, budget
// law, allotments, their changes, strategic plan, laws, decrees and
// agreements), which several families of generators share:
//
// * none of these files has a duplicate-key check or a parent-file check,
//   and every check is an error unless it is called a warning;
// * a month filter keeps the rows dated in the run's month of the fiscal
//   year, the year being the suite's CADCLI.MEXER (the run's Ano is read
//   from it): Layout::FiltroMes with Layout::ParametrosMes;
// * codes zero-padded to n digits are StrZero(n, code) (fields of kind Z);
// * the project/activity number and the budget-unit code follow the
//   installation's switches (Layout::ProjetoAtividade, UnidadeOrcamentaria
//   below);
// * a law is written as its number zero-padded to five digits, "/" and its
//   four-digit year, either checked against the law register
//   (TGeracao::VerificaLEI) or built directly (NumeroLei);
// * a row that needs its scanned document names it after the run's year
//   and month and the row's number, and the user places that file in the
//   load-type folder beforehand (DocumentoDaLinha).
#include <QString>

class TGeracao;
class TRegistro;

namespace Layout {

// The load is the planning pieces ("PEÇAS DE PLANEJAMENTO"), whose files
// describe the plan and budget as approved; the other loads report what
// their period changed.
bool PecasPlanejamento(const TGeracao &g);

// " AND <alias>.ANOFIM = '2099'" unless the fiscal year is one of 2014,
// 2016 and 2020 (years in which every plan law is read); "" otherwise.
QString RegraAnoPlano(const TGeracao &g, const QString &alias);

// The law of the current source row (its columns LEI_NUMERO and ANOLEI)
// checked against the law register with its problems logged
// (TGeracao::VerificaLEI; the row's entity, or any entity when `daEntidade`
// is false): kept in VarLeiNumero and written into the field LEI_Numero.
QString LeiDaLinha(TRegistro &r, const QString &origem, const QString &natureza, bool daEntidade = true);

// A law as the planning files write it: "00012/2015".
QString NumeroLei(const QString &numero, const QString &ano);

// Budget-unit code (Layout::CodigoUnidade), kept in vsUNOR_Codigo as the
// files that read it after the row expect.
QString UnidadeOrcamentaria(TGeracao &g, const QString &unidade);

// Name of a row's document: prefix, year, month, "_", the number in five
// digits and ".PDF" ("LEI_201603_00001.PDF"; month "00" in the planning
// pieces).
QString NomeDocumento(const TGeracao &g, const QString &prefixo, int numero);
// Whether the user placed it in the load-type folder (its name in any case).
bool DocumentoExiste(const TGeracao &g, const QString &nome);

// The document of the current source row: its name (also kept in
// VarArqPDF), after the row's number. When the file is missing the row gets
// the warning "Arquivo <place><referente> não encontrado" with no fix text;
// the row is written either way.
QString DocumentoDaLinha(TRegistro &r, const QString &prefixo, const QString &referente);

} // namespace Layout
