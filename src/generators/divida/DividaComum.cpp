#include "generators/divida/DividaComum.h"

#include <QStringList>

namespace Divida {

namespace {

// Per level of form A: the characters kept and the zeros that replace the
// rest; the characters that must not be zeros.
struct NivelA {
    int mantidos;
    const char *zeros;
    int inicio;
    int tamanho;
};
const NivelA kFormaA[7] = {
    {13, "", 12, 2}, {11, "00", 9, 2}, {8, "00.00", 6, 2}, {5, "00.00.00", 4, 1},
    {3, "0.00.00.00", 3, 1}, {2, "00.00.00.00", 2, 1}, {1, "000.00.00.00", 1, 1},
};

// Per level of form B: the characters kept and the zeros that follow.
struct NivelB {
    int mantidos;
    const char *zeros;
};
const NivelB kFormaB[7] = {
    {1, "000.00.00.00"}, {2, "00.00.00.00"}, {3, "0.00.00.00"}, {4, ".00.00.00"},
    {7, ".00.00"}, {10, ".00"}, {13, ""},
};

QString prefixo(const QString &x, int mantidos, const char *zeros)
{
    QString s = QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2)").arg(x).arg(mantidos);
    if (*zeros)
        s += QStringLiteral("||'%1'").arg(QLatin1String(zeros));
    return s;
}

} // namespace

TNivel Nivel(Forma forma, int n, const QString &x, int tamanho)
{
    if (forma == Forma::A) {
        const NivelA &a = kFormaA[n - 1];
        return {prefixo(x, a.mantidos, a.zeros),
                QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3) <> '%4'")
                    .arg(x)
                    .arg(a.inicio)
                    .arg(a.tamanho)
                    .arg(QString(a.tamanho, QLatin1Char('0')))};
    }
    // The finest level is the whole code; where the level codes are cut to
    // 13 characters, its first 13 (a cast of the 16 characters would fail).
    if (n == 7)
        return {tamanho < 16 ? prefixo(x, 13, "") : x, QString()};
    const NivelB &b = kFormaB[n - 1];
    const NivelB &seguinte = kFormaB[n];
    const QString codigo = prefixo(x, b.mantidos, b.zeros);
    return {codigo, QStringLiteral("CAST(%1 AS VARCHAR(%3)) <> CAST(%2 AS VARCHAR(%3))")
                        .arg(codigo, prefixo(x, seguinte.mantidos, seguinte.zeros))
                        .arg(tamanho)};
}

QString UneNiveis(Forma forma, const QString &x, int tamanho, const std::function<QString(const TNivel &)> &parte)
{
    QStringList linhas;
    for (int n = 1; n <= 7; ++n) {
        if (n > 1)
            linhas << QStringLiteral(" UNION ALL ");
        linhas << parte(Nivel(forma, n, x, tamanho));
    }
    linhas << QStringLiteral(" ORDER BY 1,2,3,4,5,6 ");
    return linhas.join(QLatin1Char('\n'));
}

QString Onde(std::initializer_list<QString> condicoes)
{
    QStringList c;
    for (const QString &s : condicoes)
        if (!s.isEmpty())
            c << s;
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

} // namespace Divida
