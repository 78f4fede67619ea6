/*
 * Builds the pieces of SQL text, the bound values and the formatted codes that generators share.
 * The filters only write markers such as :INICIO and :EMPRESA, so a query using them must also
 * bind ParametrosMes, which takes its values from the same run through the same helpers. The
 * formatting functions work on text alone, some of them choosing the form by a switch of the run
 * that counts as on only when it is "S".
 */
#include "engine/RegrasLayout.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "platform/Exceptions.h"

namespace Layout {

// The column name goes into the SQL text twice, so it must be a column and not a value. The open
// upper end keeps times on the last day: March is from March 1 up to, not including, April 1.
QString FiltroMes(const QString &coluna) { return QStringLiteral("%1 >= :INICIO AND %1 < :FIM").arg(coluna); }

QString FiltroAteMes(const QString &coluna) { return QStringLiteral("%1 >= :INICIOANO AND %1 < :FIM").arg(coluna); }

// Month "00", an empty month or one that is not a number fails the range test and gives an invalid
// date, which FimMes and InicioAno pass on.
QDate InicioMes(const TGeracao &g)
{
    const int mes = g.Mes().toInt();
    return mes >= 1 && mes <= 12 ? QDate(g.Ano().toInt(), mes, 1) : QDate();
}

QDate FimMes(const TGeracao &g)
{
    // addMonths also carries the year: for December the end is January 1 of the next one.
    const QDate inicio = InicioMes(g);
    return inicio.isValid() ? inicio.addMonths(1) : QDate();
}

QDate InicioAno(const TGeracao &g) { return InicioMes(g).isValid() ? QDate(g.Ano().toInt(), 1, 1) : QDate(); }

// A blank or non-numeric entity converts to 0 and so counts as all entities.
bool UmaEntidade(const TGeracao &g) { return g.Entidade().trimmed().toInt() != 0; }

// Starts with " AND", so it has to follow another condition.
QString FiltroEntidade(const TGeracao &g, const QString &coluna)
{
    return UmaEntidade(g) ? QStringLiteral(" AND %1 = :EMPRESA").arg(coluna) : QString();
}

SqlParams ParametrosMes(const TGeracao &g, bool aditivos)
{
    SqlParams p{{QStringLiteral("MES"), g.Mes().toInt()},
                {QStringLiteral("INICIO"), InicioMes(g)},
                {QStringLiteral("FIM"), FimMes(g)},
                {QStringLiteral("INICIOANO"), InicioAno(g)}};
    // Bound under the same test that makes FiltroEntidade write :EMPRESA, so marker and value come
    // and go together.
    if (UmaEntidade(g))
        p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
    if (aditivos)
        for (const SqlParam &a : g.ParametrosAditivo())
            p.push_back(a);
    return p;
}

QString CodigoOrgao(const QString &orgao) { return Ret(QStringLiteral("S"), orgao, 2); }

// Adds exactly one zero and does not pad to a width: "10" becomes "010" or "100".
QString CodigoUnidade(const TGeracao &g, const QString &unidade)
{
    return g.CkZeroADireitaNaUnidade() == QLatin1String("S") ? unidade + QLatin1Char('0')
                                                              : QLatin1Char('0') + unidade;
}

// For "2001" the switch gives "20001" and the padding gives "02001". With the switch on,
// characters after the fourth are dropped.
QString ProjetoAtividade(const TGeracao &g, const QString &projativ)
{
    if (g.CkZeroADireitaNoProjetoAtividade() == QLatin1String("S"))
        return projativ.left(1) + QLatin1Char('0') + projativ.mid(1, 3);
    return StrZero(5, projativ);
}

QString NumeroSeis(const QString &numero, const QString &ano) { return StrZero(6, numero) + QLatin1Char('/') + ano; }

QString NumeroPagamento(const QString &ordem, const QString &ano)
{
    return StrZero(11, ordem) + QLatin1Char('/') + ano;
}

QString AgenciaBancaria(bool zeroAEsquerda, const QString &agencia)
{
    return zeroAEsquerda ? StrZero(10, agencia) : agencia;
}

QString ContaBancaria(bool zeroAEsquerda, const QString &conta)
{
    if (!zeroAEsquerda)
        return conta;
    // Of the sixteen characters the first is left out, the next fourteen go before the hyphen and
    // the last after it: "0000000000012345" becomes "00000000001234-5".
    const QString c = StrZeroA(16, conta);
    return c.mid(1, 14) + QLatin1Char('-') + c.mid(15, 1);
}

QString AgenciaBancaria(const TGeracao &g, const QString &agencia)
{
    return AgenciaBancaria(g.CkZeroAEsquerdaNaContaBancaria() == QLatin1String("S"), agencia);
}

QString ContaBancaria(const TGeracao &g, const QString &conta)
{
    return ContaBancaria(g.CkZeroAEsquerdaNaContaBancaria() == QLatin1String("S"), conta);
}

// A column name cannot be bound as a parameter, so it is checked character by character before it
// joins the query. Only unaccented letters, digits and underscores pass, and the first may not be
// a digit.
QString ColunaContaCorrente(const TGeracao &g, const QString &tabela)
{
    const QString c = g.TipoContaCorrente().trimmed();
    bool valido = !c.isEmpty() && !c.at(0).isDigit();
    for (QChar ch : c)
        valido = valido && ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                            (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                            (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'));
    if (!valido)
        throw EDatabaseError(QStringLiteral("Coluna de conta corrente inválida: ") + c);
    return tabela + QLatin1Char('.') + c;
}

// A null BALCO makes the whole text null, as COALESCE covers CLASSPI only.
QString TextoTipoConta(const QString &alias)
{
    return QStringLiteral("COALESCE(%1.CLASSPI, 0) || '-' || SUBSTRING(%1.BALCO FROM 1 FOR 4)").arg(alias);
}

// RDB$DATABASE has a single row, so each SELECT adds one number. The first is written outside the
// loop, so an `ate` below 1 still gives the row 1.
QString TabelaDeNumeros(int ate)
{
    QString tabela = QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE");
    for (int n = 2; n <= ate; ++n)
        tabela += QStringLiteral(" UNION ALL SELECT %1 FROM RDB$DATABASE").arg(n);
    return tabela;
}

// Two points in a row are refused anywhere in the name, so "A..B.XML" fails too.
bool NomeDeArquivoSimples(const QString &nome)
{
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           !nome.contains(QLatin1String(".."));
}

// A text that does not fit the format gives an invalid date.
QDate DataEnvioImediato(const TGeracao &g) { return QDate::fromString(g.DTemp().trimmed(), QStringLiteral("dd.MM.yyyy")); }

SqlParam ParametroEnvioImediato(const TGeracao &g) { return {QStringLiteral("DTENVIO"), DataEnvioImediato(g)}; }

// Six decimals and no thousands separator: 1234.5 becomes "1234,500000".
QString TextoValor(double valor) { return QString::number(valor, 'f', 6).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace Layout
