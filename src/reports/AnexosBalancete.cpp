#include "reports/AnexosBalancete.h"

#include "app/Funcoes.h"
#include "platform/ReportFormat.h"
#include "reports/RegistroAnexos.h"

#include <QHash>

#include <optional>

namespace {

// The amount columns of the trial balances, left to right, with the names of
// their page-footer and summary labels in annex II.
struct Coluna {
    const char *campo;
    const char *rotuloRodape;
    const char *rotuloResumo;
};
const Coluna kColunas[] = {
    {"SALDOINICIALDEBITO", "ppLabSAntDev", "ppLabTAntDev"},  {"SALDOINICIALCREDITO", "ppLabSAntCre", "ppLabTAntCre"},
    {"DEBITOMES", "ppLabSMovDebMes", "ppLabMovDebMes"},      {"DEBITOATE", "ppLabSMovDebAte", "ppLabMovDebAte"},
    {"CREDITOMES", "ppLabSMovCreMes", "ppLabMovCreMes"},     {"CREDITOATE", "ppLabSMovCreAte", "ppLabMovCreAte"},
    {"SALDOFINALDEBITO", "ppLabSSalDeb", "ppLabSalDeb"},     {"SALDOFINALCREDITO", "ppLabSSalCre", "ppLabSalCre"},
};
const double kLarguraConta = 92;
const double kLarguraValor = 24;
const double kAlturaTotal = 5;

// Debits and credits of each account from the first month to the chosen one
// (CdsSaldoAte), by account.
struct SaldosAte {
    struct Valores {
        double debito = 0, credito = 0;
    };
    QHash<QString, Valores> porConta;
};

QString campo(const char *c) { return QString::fromLatin1(c); }

// Opens CdsSaldoAte for the month and entity and keeps its rows by account.
void abreSaldoAte(ImpressaoAnexo &imp, SqlParams &p)
{
    SqlParams q;
    const QString sql = QStringLiteral("SELECT A.BALCO, CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) AS DEBITOATE, "
                                       "CAST(SUM(A.CREDI) AS NUMERIC(18,2)) AS CREDITOATE "
                                       "FROM CONPLA_QZV_MES A "
                                       "WHERE A.MES <= ") +
                        imp.ParamMesNumero(q) + QStringLiteral(" AND A.MES <> 0 ") + imp.CondicaoEntidade(q) +
                        QStringLiteral(" GROUP BY A.BALCO");
    SqlClientDataSet &ds = imp.Abre(QStringLiteral("CdsSaldoAte"), sql, q);
    auto &saldos = imp.Estado<SaldosAte>().porConta;
    saldos.clear();
    Field &balco = ds.FieldByName(QStringLiteral("BALCO"));
    Field &deb = ds.FieldByName(QStringLiteral("DEBITOATE"));
    Field &cre = ds.FieldByName(QStringLiteral("CREDITOATE"));
    for (ds.First(); !ds.Eof(); ds.Next())
        saldos.insert(balco.AsString(), {deb.AsFloat(), cre.AsFloat()});
    p.insert(p.end(), q.begin(), q.end());
}

// The row's value of an amount column; the "up to the month" pair comes
// from CdsSaldoAte (nullopt when the account has no row there).
std::optional<double> valor(ImpressaoAnexo &imp, const QString &nome)
{
    const bool ate = nome == QLatin1String("DEBITOATE") || nome == QLatin1String("CREDITOATE");
    if (!ate)
        return imp.CdsRel.FieldByName(nome).AsFloat();
    const auto &saldos = imp.Estado<SaldosAte>().porConta;
    const auto it = saldos.constFind(imp.CdsRel.FieldByName(QStringLiteral("BALCO")).AsString());
    if (it == saldos.cend())
        return std::nullopt;
    return nome == QLatin1String("DEBITOATE") ? it->debito : it->credito;
}

// Opening and closing balances on the side of their sign (annex II)...
QString ladoPeloSinal(const QString &coluna, const QString &nome)
{
    const QString soma = QStringLiteral("SUM(A.") + coluna + QLatin1Char(')');
    return QStringLiteral("CAST(CASE WHEN %1 < 0 THEN -%1 ELSE 0 END AS NUMERIC(18,2)) AS %2CREDITO, "
                          "CAST(CASE WHEN %1 > 0 THEN %1 ELSE 0 END AS NUMERIC(18,2)) AS %2DEBITO")
        .arg(soma, nome);
}

// ... or on the side of the account's nature, as absolute values (annex III).
QString ladoPelaNatureza(const QString &coluna, const QString &nome)
{
    const QString soma = QStringLiteral("ABS(SUM(A.") + coluna + QStringLiteral("))");
    return QStringLiteral("CAST(CASE WHEN B.D_C = 'C' THEN %1 ELSE 0 END AS NUMERIC(18,2)) AS %2CREDITO, "
                          "CAST(CASE WHEN B.D_C = 'D' THEN %1 ELSE 0 END AS NUMERIC(18,2)) AS %2DEBITO")
        .arg(soma, nome);
}

// The query of annexes II and III: the month's rows, one line per account,
// the balances put on their side by `lado`; `filtro` selects further.
QString consultaBalancete(ImpressaoAnexo &imp, SqlParams &p, QString (*lado)(const QString &, const QString &),
                          const QString &filtro)
{
    abreSaldoAte(imp, p);
    return QStringLiteral("SELECT A.BALCO, A.BALCO||' - '||B.TITCO AS CONTA, ") +
           lado(QStringLiteral("SALDO_INICIAL"), QStringLiteral("SALDOINICIAL")) +
           QStringLiteral(", CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) AS DEBITOMES, "
                          "CAST(SUM(A.CREDI) AS NUMERIC(18,2)) AS CREDITOMES, ") +
           lado(QStringLiteral("SALDO_FINAL"), QStringLiteral("SALDOFINAL")) +
           QStringLiteral(", B.D_C FROM CONPLA_QZV_MES A INNER JOIN CONPLA_QZV B ON B.BALCO = A.BALCO "
                          "WHERE A.MES = ") +
           imp.ParamMesNumero(p) + QLatin1Char(' ') + filtro + imp.CondicaoEntidade(p) +
           QStringLiteral(" GROUP BY A.BALCO, B.TITCO, B.D_C ORDER BY A.BALCO ASC");
}

// Captions and cells of annexes II and III.
void colunasBalancete(ImpressaoAnexo &imp, ReportTable &t, const QString &sistema)
{
    // A long account title wraps, the line growing with it.
    t.add(QStringLiteral("Contas Analíticas e \nSintéticas do Sistema\n") + sistema, kLarguraConta,
          QStringLiteral("CONTA"))
        .grow = true;
    const QString legendas[] = {QStringLiteral("Devedor"), QStringLiteral("Credor"), QStringLiteral("No Mês"),
                                QStringLiteral("Até o Mês")};
    const int legenda[] = {0, 1, 2, 3, 2, 3, 0, 1};
    for (int i = 0; i < 8; ++i) {
        const QString nome = campo(kColunas[i].campo);
        ReportColumn &c = t.add(legendas[legenda[i]], kLarguraValor, nome, kFormatoValor, Qt::AlignRight);
        if (nome.endsWith(QLatin1String("ATE"))) {
            c.field.clear();
            c.name = nome;
            c.text = [&imp, nome] {
                const std::optional<double> v = valor(imp, nome);
                return v ? ReportFormat::formatFloat(kFormatoValor, *v) : QString();
            };
        }
    }
    t.span(QStringLiteral("Saldo do Mês Anterior (R$)"), 1, 2);
    t.span(QStringLiteral("Movimento a Débito (R$)"), 3, 4);
    t.span(QStringLiteral("Movimento a Crédito (R$)"), 5, 6);
    t.span(QStringLiteral("Saldo para o Mês Seguinte (R$)"), 7, 8);
}

// "SOMA:" with a rule over the amounts, in the page-subtotal region of the
// footer, shown as the hub's subtotal option says.
ReportElement &regiaoSoma(ImpressaoAnexo &imp)
{
    const double x0 = imp.XColuna(0);
    const double largura = imp.XColuna(8) + imp.LarguraColuna(8) - x0;
    ReportElement &r = imp.Rodape().addRegion(QStringLiteral("ppRegiaoSUB"), {x0, 0, largura, kAlturaTotal});
    r.setVisible(imp.Contexto().SubTotal);
    r.addLine(QStringLiteral("LinSoma"), {0, 0.3}, {largura, 0.3});
    r.addLabel(QStringLiteral("LabSoma"), {0, 0.5, kLarguraConta - 2, 4}, QStringLiteral("SOMA:"))
        .setFont(ReportFont(QStringLiteral("Arial"), 7, true))
        .right();
    imp.AlturaTotaisRodape = kAlturaTotal + 0.5;
    return r;
}

void rotuloTotalGeral(ImpressaoAnexo &imp)
{
    imp.Resumo()
        .addLabel(QStringLiteral("LabTotalGeral"), {imp.XColuna(0), 0.5, kLarguraConta - 2, 4},
                  QStringLiteral("TOTAL GERAL:"))
        .setFont(ReportFont(QStringLiteral("Arial"), 7, true))
        .right();
    imp.AlturaTotaisResumo = kAlturaTotal;
}

QRectF sobColuna(ImpressaoAnexo &imp, int coluna, double xRegiao)
{
    return {imp.XColuna(coluna) - xRegiao, 0.5, imp.LarguraColuna(coluna), 4};
}

// Annex II: eight running totals of the class rows ("10000" to "90000"),
// written with the picture of the court's forms; blank until a class row
// has printed.
void totaisAnexoII(ImpressaoAnexo &imp)
{
    Report &rel = imp.Relatorio();
    auto classe = [&imp] {
        static const QStringList classes = {
            QStringLiteral("10000"), QStringLiteral("20000"), QStringLiteral("30000"),
            QStringLiteral("40000"), QStringLiteral("50000"), QStringLiteral("60000"),
            QStringLiteral("70000"), QStringLiteral("80000"), QStringLiteral("90000")};
        return classes.contains(imp.CdsRel.FieldByName(QStringLiteral("CONTA")).AsString().left(5));
    };
    const QString linhas = QStringLiteral("ClassesImpressas");
    rel.addSum(linhas, [classe] { return classe() ? 1.0 : 0.0; });
    regiaoSoma(imp);
    rotuloTotalGeral(imp);
    const ReportFont fonte(QStringLiteral("Arial"), 7, true);
    for (int i = 0; i < 8; ++i) {
        const QString nome = campo(kColunas[i].campo);
        const QString total = QStringLiteral("Total") + nome;
        rel.addSum(total, [&imp, classe, nome] { return classe() ? valor(imp, nome).value_or(0) : 0.0; });
        auto texto = [&rel, total, linhas] {
            if (rel.value(linhas) <= 0)
                return QString();
            return Formatar(rel.value(total), QStringLiteral("###.###.###.##0,00")).trimmed();
        };
        imp.Rodape().addText(campo(kColunas[i].rotuloRodape), sobColuna(imp, i + 1, 0), texto).setFont(fonte).right();
        imp.Resumo().addText(campo(kColunas[i].rotuloResumo), sobColuna(imp, i + 1, 0), texto).setFont(fonte).right();
    }
}

// Annex III: the column sums of the rows printed so far in the footer, of all
// rows in the summary.
void totaisAnexoIII(ImpressaoAnexo &imp)
{
    Report &rel = imp.Relatorio();
    ReportElement &regiao = regiaoSoma(imp);
    rotuloTotalGeral(imp);
    const ReportFont fonte(QStringLiteral("Arial"), 7, true);
    for (int i = 0; i < 8; ++i) {
        const QString nome = campo(kColunas[i].campo);
        const QString soma = QStringLiteral("Soma") + nome;
        rel.addSum(soma, [&imp, nome] { return valor(imp, nome).value_or(0); });
        regiao.addVariable(soma, sobColuna(imp, i + 1, imp.XColuna(0)), soma, kFormatoValor).setFont(fonte).right();
        imp.Resumo()
            .addVariable(QStringLiteral("Total") + nome, sobColuna(imp, i + 1, 0), soma, kFormatoValor)
            .setFont(fonte)
            .right();
    }
}

// Annexes II and III differ in the side of the balances, the rows they
// take, the third line of the first caption and their totals.
DescricaoAnexo descricaoBalancete(int item, QString (*lado)(const QString &, const QString &),
                                  QString (*filtro)(const ContextoAnexo &), const QString &sistema,
                                  void (*totais)(ImpressaoAnexo &))
{
    DescricaoAnexo d = DescricaoDoCatalogo(item);
    d.consulta = [lado, filtro](ImpressaoAnexo &imp, SqlParams &p) {
        return consultaBalancete(imp, p, lado, filtro(imp.Contexto()));
    };
    d.colunas = [sistema](ImpressaoAnexo &imp, ReportTable &t) { colunasBalancete(imp, t, sistema); };
    d.totais = totais;
    return d;
}

} // namespace

DescricaoAnexo DescricaoAnexoII()
{
    // Only the accounts of the financial surplus, when asked.
    DescricaoAnexo d = descricaoBalancete(
        ItensAnexo::II, ladoPeloSinal,
        [](const ContextoAnexo &c) {
            return c.SoAnalitica
                       ? QStringLiteral("  AND B.GRUPO = 'P' AND COALESCE( A.ISF, B.IDENTIFICADOR_SUP_FINAN ) = 'F' ")
                       : QString();
        },
        QStringLiteral("Financeiro"), totaisAnexoII);
    d.rodape = RodapeAnexo::NoCabecalho;
    return d;
}

DescricaoAnexo DescricaoAnexoIII()
{
    return descricaoBalancete(
        ItensAnexo::III, ladoPelaNatureza, [](const ContextoAnexo &) { return QStringLiteral("  AND B.GRUPO = 'O' "); },
        QStringLiteral("Orçamentário"), totaisAnexoIII);
}

DescricaoAnexo DescricaoAnexoVI()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::VI);
    // One line per account and unit: the consolidated view lists each unit's.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        return QStringLiteral("SELECT a.balco||' - '||b.titco AS IDENTIFICACAO, A.SALDO_INICIAL, A.CREDI AS RETENCOES, "
                              "A.DEBIT AS RECOLHIMENTOS, A.SALDO_FINAL "
                              "FROM CONPLA_QZV_MES A INNER JOIN CONPLA_QZV B ON B.BALCO = A.BALCO "
                              "WHERE A.mes = ") +
               imp.ParamMes(p) + QLatin1Char(' ') + imp.CondicaoEntidade(p) +
               QStringLiteral(" AND EXISTS (SELECT 1 FROM EXTRA WHERE EXTRA.BALCO_QZV = A.BALCO)");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Identificação Individualizada"), 124, QStringLiteral("IDENTIFICACAO"));
        t.add(QStringLiteral("Saldo Mês Anterior (R$)"), 40, QStringLiteral("SALDO_INICIAL"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Retenções no Mês (R$)"), 40, QStringLiteral("RETENCOES"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Recolhimento no Mês (R$)"), 40, QStringLiteral("RECOLHIMENTOS"), kFormatoValor,
              Qt::AlignRight);
        t.add(QStringLiteral("Saldo até o Mês (R$)"), 40, QStringLiteral("SALDO_FINAL"), kFormatoValor, Qt::AlignRight);
    };
    return d;
}

void RegistraAnexosBalancete()
{
    RegistroAnexos::Registra(DescricaoAnexoII());
    RegistroAnexos::Registra(DescricaoAnexoIII());
    RegistroAnexos::Registra(DescricaoAnexoVI());
}
