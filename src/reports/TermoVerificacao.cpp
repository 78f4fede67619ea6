/*
 * Describes the statement as a query, a body and a summary, handed over as callbacks in a
 * DescricaoAnexo. The query answers one row with two balances and their sum; each memo runs its
 * template through SubstituiMarcas, which asks marca for the tags, and marca reads the current row
 * of CdsRel. The query's column names, the field names in marca and the tags in the templates must
 * therefore change together.
 */
#include "reports/TermoVerificacao.h"

#include "app/Funcoes.h"
#include "platform/ReportFormat.h"
#include "reports/Extenso.h"
#include "reports/RegistroAnexos.h"

const QString kTextoTermo = QStringLiteral(
    "\tNesta data, em comprimento as exigências contidas na Resolução 07 de 14 de março de 2001 do Egrégio Tribunal "
    "de Contas do Estado do Vorlanda, o abaixo assinado, que o presente sobscreve designado para fim que especifica, "
    "procedeu a verificacao do saldo de Caixa da presente instituição, tendo encontrado em moeda corrente a "
    "importância de <saldocaixa>, da mesma, conferindo as conciliações bancárias e balancete financeiro encontramos "
    "um saldo bancário na importância de <saldocorrente>, totalizando um saldo financeiro disponível no valor de "
    "<saldototal>.");

const QString kTextoAtestado = QStringLiteral(
    "\tO Valor constante em Caixa foi contado por mim Tesoureiro, conferido pelo servidor responsável pela apuração "
    "dos saldos e visado pelo Chefe deste poder.");

// Plain text gathers in `pendente` and moves to `saida` in front of the next known value; an
// unknown tag leaves it waiting, so no text is lost. With x = 5 known and y unknown, "a <x> b <y>
// c" gives "a 5 b  c", keeping both spaces around y. An inserted value is not scanned again.
QString SubstituiMarcas(const QString &texto, const std::function<std::optional<QString>(const QString &)> &valor)
{
    QString saida;
    QString pendente;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('<')) {
            pendente += texto.at(i);
            continue;
        }
        const qsizetype fim = texto.indexOf(QLatin1Char('>'), i + 1);
        // With no ">" ahead there can be no further tag, so the remainder goes in whole and the
        // scan ends.
        if (fim < 0) {
            pendente += texto.mid(i);
            break;
        }
        if (const std::optional<QString> v = valor(texto.mid(i + 1, fim - i - 1))) {
            saida += pendente + *v;
            pendente.clear();
        }
        // Lands on the ">"; the loop's own step then moves past it.
        i = fim;
    }
    return saida + pendente;
}

namespace {

const ReportFont kFonteTexto(QStringLiteral("Arial"), 10);

// Cash (3111) and the other treasury accounts: credits less debits up to
// the date, each 0 without lines.
QString saldo(ImpressaoAnexo &imp, SqlParams &p, const QString &contas)
{
    // Each sum needs its own COALESCE, since one NULL sum would make the whole difference NULL.
    // The entity condition follows the date directly, so it must bring its own AND or be empty.
    return QStringLiteral("(SELECT COALESCE(SUM(ORDCAI.CREDI), 0) - COALESCE(SUM(ORDCAI.DEBIT), 0)\n"
                          "          FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA\n"
                          "         WHERE ") +
           contas + QStringLiteral(" AND ORDCAI.DTLAN <= ") + imp.ParamDataFim(p) + QLatin1Char(' ') +
           imp.CondicaoEntidade(p) + QLatin1Char(')');
}

// The tags of the statement's texts for the current row.
std::optional<QString> marca(ImpressaoAnexo &imp, const QString &nome)
{
    if (nome == QLatin1String("ano"))
        return imp.Ano;
    if (nome == QLatin1String("mes"))
        return MesExtenso(imp.Mes);
    const struct {
        const char *marca, *campo;
    } valores[] = {{"saldocaixa", "SALDOCAIXA"}, {"saldocorrente", "SALDOCORRENTE"}, {"saldototal", "SALDOTOTAL"}};
    for (const auto &v : valores)
        if (nome == QLatin1String(v.marca)) {
            const double valor = imp.CdsRel.FieldByName(QString::fromLatin1(v.campo)).AsFloat();
            return ReportFormat::formatFloat(QStringLiteral("R$,0.00"), valor) + QStringLiteral(" (") +
                   ValorPorExtenso(valor) + QLatin1Char(')');
        }
    return std::nullopt;
}

} // namespace

DescricaoAnexo DescricaoTermo()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::Termo);
    d.retrato = true;
    d.zoom = 1.0;
    d.rodape = RodapeAnexo::Vazio;
    d.cidadeNaData = true;
    d.fecho = QStringLiteral("Por ser verdade, firmamos o presente.");
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // RDB$DATABASE holds one row in Firebird, so the query answers one row even without cash
        // lines. The inner select names the balances so that the outer one can add them. An
        // account whose BALCO is NULL passes neither test and counts in neither balance.
        return QStringLiteral("SELECT S.SALDOCAIXA, S.SALDOCORRENTE, S.SALDOCAIXA + S.SALDOCORRENTE AS SALDOTOTAL\n"
                              "  FROM (SELECT ") +
               saldo(imp, p, QStringLiteral("DESCON.BALCO LIKE '3111%'")) + QStringLiteral(" AS SALDOCAIXA,\n       ") +
               saldo(imp, p, QStringLiteral("SUBSTRING(DESCON.BALCO FROM 1 FOR 4) <> '3111'")) +
               QStringLiteral(" AS SALDOCORRENTE\n          FROM RDB$DATABASE) S");
    };
    // The statement, once.
    d.corpo = [](ImpressaoAnexo &imp, ReportBand &detalhe) {
        const double W = imp.Largura();
        // The text callback outlives this call, so it captures a pointer by value; the
        // ImpressaoAnexo must live as long as the band.
        ImpressaoAnexo *i = &imp;
        detalhe
            .addMemo(QStringLiteral("ppMemo1"), {0, 4, W, 5},
                     [i] { return SubstituiMarcas(kTextoTermo, [i](const QString &n) { return marca(*i, n); }); })
            .setFont(kFonteTexto)
            .justify();
        detalhe.setHeight(12);
    };
    // The attestation opens the summary, above the city and the date.
    d.totais = [](ImpressaoAnexo &imp) {
        ImpressaoAnexo *i = &imp;
        imp.Resumo()
            .addMemo(QStringLiteral("ppMemo2"), {0, 2, imp.Largura(), 5},
                     [i] { return SubstituiMarcas(kTextoAtestado, [i](const QString &n) { return marca(*i, n); }); })
            .setFont(kFonteTexto)
            .justify();
        // The memo above ends at 2 + 5 = 7; keep this height beyond that if it moves or grows.
        imp.AlturaTotaisResumo = 8;
    };
    return d;
}

void RegistraTermo() { RegistroAnexos::Registra(DescricaoTermo()); }
