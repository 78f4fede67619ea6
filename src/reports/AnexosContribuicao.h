#pragma once
// Annexes VII and VIII: the social-security contributions of each entity and
// month (QZVQX_ANX_VII for the own regime, QZVQX_ANX_VIII for the general
// one), four areas of insured people (ED education, SA health, FU the
// basic-education fund, DE the others), each with eight values: employer
// side 1 opening balance, 2 settled, 3 paid, 4 closing balance; employees'
// side 5 to 8 alike. Closing = opening + settled - paid, in exact cents.
//
// MontaDadosAnexos fills one month of an entity (or of every entity) from
// the settlements and payments of the suite; AtualizarSaldoAnterior_Atual
// carries the balances of an entity through a year. Both work on the table
// itself, through the shared connection.
#include "reports/Anexo.h"

#include <QString>
#include <QStringList>

struct AnexoContribuicao {
    QString tipo;      // "VII" / "VIII"
    QString tabela;    // "QZVQX_ANX_VII"
    QString categoria; // expenditure category of the employer's contribution
};

// The annex of the kind ("VII" or "VIII"); raises for any other.
const AnexoContribuicao &ContribuicaoDe(const QString &tipoAnexo);

// Area prefixes in the order of the annex, and the 32 value columns
// (ED_VALOR1 ... DE_VALOR8).
const QStringList &AreasContribuicao();
const QStringList &ColunasContribuicao();

// Fills the month (a month number, "3" or "03") of the entity (empty: every
// entity of TABEMPRESA): for each area the settled and paid sums of the
// month on both sides, in the entity's row of the month and year (made when
// missing). The opening and closing balances go to 0 for the carry to
// refill, except January's opening balances, which only the user types.
// One transaction: either every row is written, with the message of
// success, or none, with "Erro ao Gravar o Registro!". False then.
bool MontaDadosAnexos(const QString &tipoAnexo, const QString &entidade, const QString &mes);

// Carries the balances of the entity's rows of the year in month order:
// January's opening balances as typed open the year (0 without a January
// row), each row opens with the previous row's closing balances and closes
// with opening + settled - paid. Runs in the caller's transaction (or
// commits by itself when there is none); raises the database's error.
void AtualizarSaldoAnterior_Atual(const QString &tipoAnexo, const QString &entidade, const QString &ano);

// The prints of annexes VII and VIII: one row with the month's sums of the
// 32 values (of every entity in the consolidated view).
DescricaoAnexo DescricaoAnexoVII();
DescricaoAnexo DescricaoAnexoVIII();
void RegistraAnexosContribuicao();
