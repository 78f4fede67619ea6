#pragma once
// What the revenue generators share: the deduction prefixes of the run as
// bound SQL conditions, the resource-source columns, the analysis of the
// deduction revenues without court code, the check of negative receipts
// that name no receipt they cancel, the amounts of the warnings, and the
// records of a file found again by their key.
#include "platform/SqlConnection.h"

#include <QHash>
#include <QString>

class TGeracao;

namespace Receita {

// --- SQL fragments -----------------------------------------------------------

// " AND <coluna> NOT LIKE :DEDUZ1 || '%'" (and the same for the second
// prefix when the run has one): the column is no deduction revenue.
QString NaoEhDeducao(const TGeracao &g, const QString &coluna);
// "(<coluna> LIKE :DEDUZ1 || '%' OR <coluna> LIKE :DEDUZ2 || '%')": the
// column is a deduction revenue.
QString EhDeducao(const TGeracao &g, const QString &coluna);
// The run's deduction prefixes as :DEDUZ1 and :DEDUZ2.
SqlParams ParametrosDeducao(const TGeracao &g);

// The resource source of the row aliased `tabela`: DRIDS_CODIGO,
// DRGRP_CODIGO, DRESP_CODIGO and DESTREC_CODIGO (the destination with six
// digits).
QString ColunasFonte(const QString &tabela);
// DESTREC_OUTRO: the description of destination 999999 (FO, or 'OUTROS'),
// empty for any other destination of `tabela`.
QString ColunaDestinoOutro(const QString &tabela);

// --- checks --------------------------------------------------------------------

// Logs one error on the current file when a deduction revenue of the run's
// entity (every entity for "0") has no court code.
void FazAnaliseDeducao(TGeracao &g);

// Logs one error on the current file when some negative receipt of the
// month, of any entity, on a bank account (`tipo` "BANCO") or a cash
// account (any other), names no receipt it cancels.
void VerificaReceitaAnulacaoDesconto(TGeracao &g, const QString &tipo);

// --- texts ---------------------------------------------------------------------

// An amount in the workstation's form of the warnings: "." for thousands,
// "," for decimals, two decimals, at least `digitos` integer digits
// ("#,##0.00" is 1, "#,#00.00" is 2): 1000 -> "1.000,00", -50 -> "-50,00".
QString TextoRegional(double valor, int digitos = 1);

// Does a court code given by ProcuraReceitaManual belong to the deductions
// (it begins with 9)?
inline bool CodigoDeducao(const QString &codigo) { return codigo.startsWith(QLatin1Char('9')); }

// --- records found again by their key ----------------------------------------

// The rows of the file being written by their key.
class TChaves {
public:
    // Row of the file with the key, 0 when none.
    int Linha(const QString &chave) const { return m_linhas.value(chave, 0); }
    void Guarda(const QString &chave, int linha) { m_linhas.insert(chave, linha); }

private:
    QHash<QString, int> m_linhas;
};

// The values joined into one key.
QString Chave(std::initializer_list<QString> valores);

} // namespace Receita

// Registration of each unit's generators.
void RegistraPrevisao();
void RegistraArrecadacao();
void RegistraMetas();
void RegistraAnulacoes();
