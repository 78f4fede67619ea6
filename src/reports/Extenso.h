#pragma once
// Amounts written out in Portuguese, as the balance verification statement
// prints them: "três mil e cem reais", "um milhão de reais", "um real e
// cinquenta centavos", "zero reais", "menos dez reais".
//
// The currency is given as "unit singular|unit plural|hundredth
// singular|hundredth plural". The amount is rounded to the hundredth.
// Hundreds read "cem" alone and "cento e ..." before more; "mil" stands
// without "um"; groups are joined by "e" when the last one is below a hundred
// or a round hundred ("mil e cem", "dois mil e quinhentos") and by a blank
// otherwise ("mil cento e um"); whole millions take "de" before the unit.
#include <QString>

QString ValorPorExtenso(double valor, const QString &moeda = QStringLiteral("real|reais|centavo|centavos"));
