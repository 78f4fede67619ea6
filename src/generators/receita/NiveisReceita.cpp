#include "generators/receita/NiveisReceita.h"

#include <QStringList>

namespace Receita {

namespace {

// A level whose code is `codigo` and whose rows have, at `inicio` for
// `tamanho` characters of `testado`, anything but `zeros`.
TNivel nivel(int numero, const QString &codigo, const QString &testado, int inicio, int tamanho, const QString &zeros)
{
    QString condicao;
    if (tamanho > 0)
        condicao = QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3) <> '%4'").arg(testado).arg(inicio).arg(tamanho).arg(zeros);
    return {numero, codigo, condicao};
}

} // namespace

TNiveis NiveisPorPosicao(const QString &x)
{
    // Per level: how much of the code is kept, the zeros that replace the
    // rest, and the part of the code that must not be zeros already.
    struct Posicao {
        int mantidos;
        const char *zerosDoCodigo;
        int inicio;
        int tamanho;
        const char *zerosDaCondicao;
    };
    static const Posicao posicoes[7] = {
        {0, "", 12, 2, "00"},
        {11, "00", 9, 2, "00"},
        {8, "00.00", 6, 2, "00"},
        {5, "00.00.00", 4, 10, "0.00.00.00"},
        {3, "0.00.00.00", 3, 11, "00.00.00.00"},
        {2, "00.00.00.00", 2, 12, "000.00.00.00"},
        {1, "000.00.00.00", 1, 13, "0000.00.00.00"},
    };
    TNiveis niveis;
    for (int i = 0; i < 7; ++i) {
        const Posicao &p = posicoes[i];
        const QString codigo = p.mantidos == 0 ? x
                                               : QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2) || '%3'")
                                                     .arg(x)
                                                     .arg(p.mantidos)
                                                     .arg(QLatin1String(p.zerosDoCodigo));
        niveis.push_back(nivel(i + 1, codigo, x, p.inicio, p.tamanho, QLatin1String(p.zerosDaCondicao)));
    }
    return niveis;
}

TNiveis NiveisPorPrefixo(const QString &x, bool antiga)
{
    // Per level: the prefix's length and the characters that must not be
    // zeros.
    struct Prefixo {
        int tamanho;
        int inicio;
        int testados;
    };
    static const Prefixo prefixos[7] = {{1, 0, 0}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {7, 6, 2}, {10, 9, 2}, {13, 12, 2}};
    TNiveis niveis;
    for (int i = 0; i < 7; ++i) {
        const Prefixo &p = prefixos[i];
        QString codigo = QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2)").arg(x).arg(p.tamanho);
        if (antiga && p.tamanho == 7)
            codigo = QStringLiteral("CASE %1 WHEN '1121.99' THEN '1121.00' WHEN '1122.99' THEN '1122.00' "
                                    "WHEN '1911.99' THEN '1911.00' ELSE %1 END")
                         .arg(codigo);
        niveis.push_back(nivel(i + 1, codigo, x, p.inicio, p.testados, QString(p.testados, QLatin1Char('0'))));
    }
    return niveis;
}

TNiveis NiveisPorHierarquia(const QString &tabela)
{
    TNiveis niveis;
    for (int n = 1; n <= 7; ++n) {
        const QString coluna = QStringLiteral("%1.N%2").arg(tabela).arg(n);
        // Levels 5 to 7 only where the code's group of the level (characters
        // 9-10, 12-13, 15-16 of 1.9.1.8.21.00.00) is not zeros.
        const int inicio = n >= 5 ? 9 + 3 * (n - 5) : 0;
        niveis.push_back(nivel(n, coluna, coluna, inicio, n >= 5 ? 2 : 0, QStringLiteral("00")));
    }
    return niveis;
}

QString UneNiveis(const TNiveis &niveis, const std::function<QString(const TNivel &)> &select, const QString &uniao)
{
    QStringList selects;
    for (const TNivel &n : niveis)
        selects << select(n);
    return selects.join(QLatin1Char('\n') + uniao + QLatin1Char('\n'));
}

QString CondicaoDoNivel(const TNivel &nivel)
{
    return nivel.condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + nivel.condicao;
}

} // namespace Receita
