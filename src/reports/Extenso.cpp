/*
 * Turns an amount into Portuguese words by working on whole hundredths. ValorPorExtenso rounds the
 * absolute value, splits it into units and hundredths and adds the currency names and the sign.
 * Each part goes through inteiro, which cuts it into groups of three digits and has ateMil word
 * each group.
 */
#include "reports/Extenso.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace {

// The index is the number itself; "zero" only holds its place, as ateMil skips zero remainders.
const char *const kAteDezenove[] = {"zero",   "um",       "dois",      "três",      "quatro",
                                    "cinco",  "seis",     "sete",      "oito",      "nove",
                                    "dez",    "onze",     "doze",      "treze",     "quatorze",
                                    "quinze", "dezesseis", "dezessete", "dezoito",  "dezenove"};
// The first two places are blank because numbers below 20 come from kAteDezenove.
const char *const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                                "noventa"};
const char *const kCentenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
// Groups of three digits above the units: singular and plural.
const char *const kGrupos[][2] = {{"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}};

QString palavra(const char *p) { return QString::fromUtf8(p); }

// 1 to 999.
QString ateMil(int n)
{
    // Must come before the table lookup, which would give "cento".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << palavra(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << palavra(kDezenas[resto / 10]);
        if (resto % 10)
            partes << palavra(kAteDezenove[resto % 10]);
    } else if (resto > 0) {
        partes << palavra(kAteDezenove[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number, 1 and above.
QString inteiro(qint64 n)
{
    // n must lie between 1 and 999 999 999 999: zero would leave no groups, and kGrupos has names
    // up to the billions. 1 234 567 gives 567, 234, 1.
    std::vector<int> grupos; // units first
    for (qint64 r = n; r > 0; r /= 1000)
        grupos.push_back(int(r % 1000));
    int ultimo = 0; // the lowest group that is not zero
    while (grupos[size_t(ultimo)] == 0)
        ++ultimo;
    QString out;
    for (int i = int(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[size_t(i)];
        if (g == 0)
            continue;
        QString texto;
        if (i == 0)
            texto = ateMil(g);
        else if (i == 1)
            texto = g == 1 ? palavra(kGrupos[0][0]) : ateMil(g) + QStringLiteral(" mil");
        else
            texto = ateMil(g) + QLatin1Char(' ') + palavra(kGrupos[i - 1][g == 1 ? 0 : 1]);
        // The joining word depends on the last nonzero group: 1100 ends in 100 and gives "mil e
        // cem", 1101 gives "mil cento e um".
        if (!out.isEmpty())
            out += (i == ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        out += texto;
    }
    return out;
}

} // namespace

QString ValorPorExtenso(double valor, const QString &moeda)
{
    // Missing names are padded with empty texts, so indexes 0 to 3 exist below.
    QStringList nomes = moeda.split(QLatin1Char('|'));
    while (nomes.size() < 4)
        nomes << QString();
    // Rounding before the split carries over: 1.999 becomes 200 hundredths, "dois reais".
    const qint64 total = std::llround(std::fabs(valor) * 100);
    const qint64 unidades = total / 100;
    const int centesimos = int(total % 100);
    QStringList partes;
    if (unidades > 0) {
        // 2 000 000 gives "dois milhões de reais", but 2 500 000 gives "dois milhões e quinhentos
        // mil reais".
        const bool milhoesInteiros = unidades >= 1000000 && unidades % 1000000 == 0;
        partes << inteiro(unidades) + (milhoesInteiros ? QStringLiteral(" de ") : QStringLiteral(" ")) +
                      (unidades == 1 ? nomes[0] : nomes[1]);
    }
    if (centesimos > 0)
        partes << inteiro(centesimos) + QLatin1Char(' ') + (centesimos == 1 ? nomes[2] : nomes[3]);
    // Amounts that round to nothing end here, so -0.004 gives "zero reais" without "menos".
    if (partes.isEmpty())
        return QStringLiteral("zero ") + nomes[1];
    const QString texto = partes.join(QStringLiteral(" e "));
    return total > 0 && valor < 0 ? QStringLiteral("menos ") + texto : texto;
}
