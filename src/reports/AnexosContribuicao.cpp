/*
 * Fills and prints the monthly tables of social security contributions behind two annexes. For
 * each entity, MontaDadosAnexos sums what was settled and paid in a month by area and side, and
 * stores it in the annex's row for that month. AtualizarSaldoAnterior_Atual then walks the
 * entity's year and chains the opening and closing balances; it has to run after MontaDadosAnexos,
 * which zeroes balances. The printed description only sums the stored columns, so it shows
 * whatever the last run left. The area prefixes and the numbering VALOR1 to VALOR8 tie the three
 * steps together.
 */
#include "reports/AnexosContribuicao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "platform/MessageService.h"
#include "reports/RegistroAnexos.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// Annex type, its table and the expense category of the employer's side. The table name is pasted
// into the SQL text, since a table cannot be a bound parameter, so it must come from this list.
const AnexoContribuicao kAnexos[] = {
    {QStringLiteral("VII"), QStringLiteral("QZVQX_ANX_VII"), QStringLiteral("3.1.91.13")},
    {QStringLiteral("VIII"), QStringLiteral("QZVQX_ANX_VIII"), QStringLiteral("3.1.90.13")},
};

// What each area takes from the settlements: the employer's contributions
// by function and allotment type (of the annex's category), the employees'
// by the extra-budgetary account they were withheld into.
struct Area {
    // Start of the names of the area's eight columns: "ED" gives ED_VALOR1 to ED_VALOR8.
    const char *prefixo;
    // Both conditions are raw SQL on DESDIS, inserted into the WHERE of somas, so they may use
    // only the tables joined there.
    const char *patronal;
    const char *servidor;
};
// The order counts: it sets the order of the columns and of the printed lines, and the names in
// descricaoContribuicao are matched to it by position. A new area also needs its eight columns in
// both tables and a name there.
const Area kAreas[] = {
    {"ED",
     "DESDIS.FUNCAO CONTAINING '12' AND (UPPER(DESDIS.TIPO) CONTAINING 'EI' OR UPPER(DESDIS.TIPO) CONTAINING 'EF' "
     "OR UPPER(DESDIS.TIPO) CONTAINING 'QE')",
     "DESDIS.BALCO = '323206'"},
    {"SA", "DESDIS.FUNCAO CONTAINING '10' AND UPPER(DESDIS.TIPO) CONTAINING 'SD'", "DESDIS.BALCO = '323205'"},
    {"FU", "DESDIS.FUNCAO CONTAINING '12' AND UPPER(DESDIS.TIPO) CONTAINING 'FM'", "DESDIS.BALCO = '323207'"},
    {"DE", "NOT DESDIS.FUNCAO CONTAINING '10' AND NOT DESDIS.FUNCAO CONTAINING '12'",
     "DESDIS.BALCO = '323208' OR DESDIS.BALCO = '323209'"},
};

// Numbers 1 to 4 are the employer's side and 5 to 8 the employees', each as opening balance,
// settled or withheld, paid, closing balance. Hence the base of 1 or 5 used below.
QString coluna(const QString &prefixo, int valor) { return prefixo + QStringLiteral("_VALOR") + QString::number(valor); }

// Cents of a stored amount.
qint64 centavos(const QVariant &v) { return v.isNull() ? 0 : std::llround(v.toDouble() * 100); }
// Inverse of centavos, used only when writing: the balances are added up as whole cents, so binary
// fractions do not pile up over the months.
QVariant reais(qint64 c) { return QVariant(double(c) / 100); }

// The settled and paid sums of one area and side for the entity's month.
std::array<double, 2> somas(const AnexoContribuicao &a, const Area &area, bool patronal, const QVariant &entidade,
                            const QDate &inicio, const QDate &fim)
{
    // The names must match the placeholders in the text below; BETWEEN includes both the first and
    // the last day.
    SqlParams p{{QStringLiteral("EMPRESA"), entidade},
                {QStringLiteral("INICIO"), inicio},
                {QStringLiteral("FIM"), fim}};
    // The parentheses are needed: the employees' condition of "DE" is an OR, and without them its
    // second account would escape the entity and date conditions.
    QString condicao = QStringLiteral("(") + QString::fromLatin1(patronal ? area.patronal : area.servidor) +
                       QStringLiteral(")");
    if (patronal) {
        // CATEC_ANT stands in only where CATEC is null. CONTAINING matches a part of the text, so
        // longer codes that include the annex's category count too.
        condicao += QStringLiteral(" AND COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) CONTAINING :CATEGORIA");
        // Bound only here because the employees' text has no :CATEGORIA. That side does not depend
        // on the annex.
        p.push_back({QStringLiteral("CATEGORIA"), a.categoria});
    } else {
        condicao += QStringLiteral(" AND DESDIS.EXTRA = 'S'");
    }
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COALESCE(SUM(V.VADEM), 0), COALESCE(SUM(V.VAPAG), 0)\n"
                                                  "  FROM VIEWLIQ V\n"
                                                  " INNER JOIN DESPES ON DESPES.PKEMP = V.PKEMP\n"
                                                  " INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA\n"
                                                  " WHERE DESDIS.EMPRESA = :EMPRESA\n"
                                                  "   AND V.DATAE BETWEEN :INICIO AND :FIM\n"
                                                  "   AND ") +
                                       condicao,
                                   p);
    // An aggregate without GROUP BY yields one row even when nothing matches, and COALESCE turns
    // its null sums into 0.
    q.next();
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

// The key of the entity's row of the month and year; 0 when there is none.
int linhaDoMes(const AnexoContribuicao &a, const QVariant &entidade, const QString &mes, const QString &ano)
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT CODIGO FROM ") + a.tabela +
                                       QStringLiteral(" WHERE ENTIDADE = :E AND MES = :M AND ANO = :A"),
                                   {{QStringLiteral("E"), entidade}, {QStringLiteral("M"), mes}, {QStringLiteral("A"), ano}});
    return q.next() ? q.value(0).toInt() : 0;
}

// The statements' work in one transaction (or in the caller's).
template <class F>
void numaTransacao(F trabalho)
{
    // Only the call that started the transaction ends it. Inside a caller's transaction, a failure
    // is just passed on and the rollback is left to the caller.
    const bool propria = !DM->Conexao.InTransaction();
    if (propria)
        DM->Conexao.StartTransaction();
    try {
        trabalho();
        if (propria)
            DM->Conexao.Commit();
    } catch (...) {
        if (propria && DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
        // Rethrown so that the caller learns of the failure after the rollback.
        throw;
    }
}

} // namespace

// The answer refers to an entry of kAnexos, so it stays valid for the whole run; an unknown type
// throws instead of giving a default.
const AnexoContribuicao &ContribuicaoDe(const QString &tipoAnexo)
{
    for (const AnexoContribuicao &a : kAnexos)
        if (a.tipo == tipoAnexo)
            return a;
    throw std::invalid_argument("annex of contributions unknown: " + tipoAnexo.toStdString());
}

const QStringList &AreasContribuicao()
{
    static const QStringList areas = [] {
        QStringList l;
        for (const Area &a : kAreas)
            l << QString::fromLatin1(a.prefixo);
        return l;
    }();
    return areas;
}

// The 32 names, area by area, built once. Area a (from 0) and value v sit at index 8 * a + v - 1:
// SA_VALOR3 is at 8 + 2 = 10.
const QStringList &ColunasContribuicao()
{
    static const QStringList colunas = [] {
        QStringList l;
        for (const QString &a : AreasContribuicao())
            for (int v = 1; v <= 8; ++v)
                l << coluna(a, v);
        return l;
    }();
    return colunas;
}

// A blank entity means every one in TABEMPRESA. An unknown annex type throws before anything is
// written, while a failed write shows a message and answers false. If the caller holds the
// transaction, false leaves the rollback to it.
bool MontaDadosAnexos(const QString &tipoAnexo, const QString &entidade, const QString &mes)
{
    const AnexoContribuicao &a = ContribuicaoDe(tipoAnexo);
    // Months are stored as two digits, "2" becoming "02"; the January tests and the ordering by
    // MES depend on it.
    const QString mm = StrZero(2, mes.trimmed());
    // Reopened so that the year comes from the client row as it is stored now.
    DM->CdsCliente.Close();
    DM->CdsCliente.Open();
    const QString ano = DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString();
    const QDate inicio(ano.toInt(), mm.toInt(), 1);
    // Last day of the month, leap years included: month 02 of 2016 gives 2016-02-29.
    const QDate fim(inicio.year(), inicio.month(), inicio.daysInMonth());
    const bool janeiro = mm == QLatin1String("01");

    // The list is read to the end, and its query destroyed, before the transaction starts.
    QList<QVariant> entidades;
    {
        const bool uma = !entidade.trimmed().isEmpty();
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT EMPRESA FROM TABEMPRESA") +
                (uma ? QStringLiteral(" WHERE EMPRESA = :EMPRESA") : QStringLiteral(" ORDER BY EMPRESA")),
            uma ? SqlParams{{QStringLiteral("EMPRESA"), entidade.trimmed()}} : SqlParams{});
        while (q.next())
            entidades << q.value(0);
    }
    try {
        numaTransacao([&] {
            for (const QVariant &e : entidades) {
                // The month's sums of every area and side, then the row.
                QStringList atribuicoes;
                // Serves the UPDATE below: the three keys first, then one value per summed column,
                // each parameter named after its column.
                SqlParams p{{QStringLiteral("E"), e}, {QStringLiteral("M"), mm}, {QStringLiteral("A"), ano}};
                for (const Area &area : kAreas) {
                    const QString pre = QString::fromLatin1(area.prefixo);
                    for (const bool patronal : {true, false}) {
                        const std::array<double, 2> s = somas(a, area, patronal, e, inicio, fim);
                        const int base = patronal ? 1 : 5;
                        // January's opening balance is left as stored, because
                        // AtualizarSaldoAnterior_Atual starts the year from it. In other months
                        // the opening is derived, so it is cleared until that function runs.
                        if (!janeiro)
                            atribuicoes << coluna(pre, base) + QStringLiteral(" = 0");
                        atribuicoes << coluna(pre, base + 3) + QStringLiteral(" = 0");
                        for (int i = 0; i < 2; ++i) {
                            // For the employer, i = 0 and 1 give VALOR2 (settled) and VALOR3
                            // (paid); for the employees, VALOR6 and VALOR7.
                            const QString c = coluna(pre, base + 1 + i);
                            atribuicoes << c + QStringLiteral(" = :") + c;
                            p.push_back({c, s[size_t(i)]});
                        }
                    }
                }
                // Makes a bare row when the month has none, so that the UPDATE finds one in either
                // case and a repeated run overwrites the sums instead of adding a second row.
                if (linhaDoMes(a, e, mm, ano) == 0)
                    DM->Conexao.Exec(QStringLiteral("INSERT INTO ") + a.tabela +
                                         QStringLiteral(" (CODIGO, ENTIDADE, MES, ANO) VALUES (0, :E, :M, :A)"),
                                     {{QStringLiteral("E"), e}, {QStringLiteral("M"), mm}, {QStringLiteral("A"), ano}});
                DM->Conexao.Exec(QStringLiteral("UPDATE ") + a.tabela + QStringLiteral(" SET ") +
                                     atribuicoes.join(QStringLiteral(", ")) +
                                     QStringLiteral(" WHERE ENTIDADE = :E AND MES = :M AND ANO = :A"),
                                 p);
            }
        });
    } catch (const std::exception &) {
        // By now numaTransacao has undone a transaction of its own, for all entities together, so
        // the dialog does not keep it open.
        MessageService::show({QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("Erro"), MsgIcon::Error,
                              mbOK, mrOk, {}, nullptr});
        return false;
    }
    MessageService::show({QStringLiteral("Preenchimento Automático da Entidade/Periodo: ") + entidade +
                              QLatin1Char('/') + mes + QStringLiteral(" Efetuado com Sucesso!"),
                          QCoreApplication::applicationName(), MsgIcon::None, mbOK, mrOk, {}, nullptr});
    return true;
}

// Recalculates the whole year, since a change in one month moves the balances of all later ones.
// Shows no message: errors reach the caller.
void AtualizarSaldoAnterior_Atual(const QString &tipoAnexo, const QString &entidade, const QString &ano)
{
    const AnexoContribuicao &a = ContribuicaoDe(tipoAnexo);
    numaTransacao([&] {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT CODIGO, MES, ") + ColunasContribuicao().join(QStringLiteral(", ")) +
                                           QStringLiteral(" FROM ") + a.tabela +
                                           QStringLiteral(" WHERE ENTIDADE = :E AND ANO = :A ORDER BY MES"),
                                       {{QStringLiteral("E"), entidade.trimmed()}, {QStringLiteral("A"), ano}});
        struct Linha {
            QVariant codigo;
            QString mes;
            QHash<QString, qint64> v;
        };
        // All rows are loaded before the first UPDATE, so the writes do not touch a result still
        // being read.
        QList<Linha> linhas;
        // The columns come in the order of ColunasContribuicao, after the
        // key and the month.
        while (q.next()) {
            Linha l{q.value(0), q.value(1).toString(), {}};
            // Fields 0 and 1 are the key and the month, hence i + 2: SA_VALOR3, at index 10, is
            // field 12.
            for (int i = 0; i < ColunasContribuicao().size(); ++i)
                l.v.insert(ColunasContribuicao()[i], centavos(q.value(i + 2)));
            linhas << l;
        }
        // Running balances per area: employer, employees.
        QHash<QString, std::array<qint64, 2>> saldo;
        // Every area is inserted beforehand, so the reference taken in the loop never comes from a
        // new entry. A year without a January row starts from 0.
        for (const QString &area : AreasContribuicao())
            saldo.insert(area, {0, 0});
        for (Linha &l : linhas) {
            QStringList sets;
            SqlParams p{{QStringLiteral("CODIGO"), l.codigo}};
            for (const QString &area : AreasContribuicao()) {
                std::array<qint64, 2> &s = saldo[area];
                for (int lado = 0; lado < 2; ++lado) {
                    const int base = lado == 0 ? 1 : 5;
                    if (l.mes == QLatin1String("01"))
                        s[size_t(lado)] = l.v.value(coluna(area, base));
                    const qint64 abertura = s[size_t(lado)];
                    // In cents: January opening 10000, settled 5000 and paid 3000 close at 12000,
                    // which becomes February's opening. A month without a row is skipped, and the
                    // next one found continues from the last closing.
                    const qint64 fecho =
                        abertura + l.v.value(coluna(area, base + 1)) - l.v.value(coluna(area, base + 2));
                    for (const auto &[c, valor] : {std::pair{coluna(area, base), abertura}, std::pair{coluna(area, base + 3), fecho}}) {
                        sets << c + QStringLiteral(" = :") + c;
                        p.push_back({c, reais(valor)});
                    }
                    s[size_t(lado)] = fecho;
                }
            }
            DM->Conexao.Exec(QStringLiteral("UPDATE ") + a.tabela + QStringLiteral(" SET ") +
                                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CODIGO = :CODIGO"),
                             p);
        }
    });
}

namespace {

// The month's sums of the annex's table; the four areas on four lines of
// one table under "PATRONAL" and "SERVIDORES".
DescricaoAnexo descricaoContribuicao(int item, const QString &tipo, const QString &subtitulo, const QString &fundo)
{
    DescricaoAnexo d = DescricaoDoCatalogo(item);
    d.subtitulos = {subtitulo};
    // Without GROUP BY the query gives a single row: the entity's, or the sum over entities when
    // consolidated, with zeros if the month was never filled. The detail band therefore prints
    // once. The table is looked up at printing, not at registration.
    d.consulta = [tipo](ImpressaoAnexo &imp, SqlParams &p) {
        QStringList somas;
        for (const QString &c : ColunasContribuicao())
            somas << QStringLiteral("COALESCE(SUM(%1), 0) AS %1").arg(c);
        return QStringLiteral("SELECT ") + somas.join(QStringLiteral(",\n       ")) + QStringLiteral("\n  FROM ") +
               ContribuicaoDe(tipo).tabela + QStringLiteral("\n WHERE MES = ") + imp.ParamMes(p) +
               QStringLiteral("  AND ANO = (SELECT CADCLI.MEXER FROM CADCLI) ") + imp.CondicaoEntidade(p);
    };
    // Matched by position to AreasContribuicao, so the count and order must agree.
    const QStringList nomes = {QStringLiteral("Educação"), QStringLiteral("Saúde"), fundo,
                               QStringLiteral("Demais Segurados")};
    static const char *const legendas[] = {"Saldo Anterior\nnão Transferido", "Liquidado no\nMês R$",
                                           "Transferido no\nMês R$",          "Saldo Devedor\npara o Mês\nSeguinte",
                                           "Saldo Anterior\nnão recolhido",   "Retido no Mês R$",
                                           "Recolhido\nno Mês R$",            "Saldo Devedor\npara o Mês\nSeguinte"};
    // In millimetres: 40 + 8 * 28 = 264, within the 284.3 that A4 landscape leaves between its
    // margins.
    const double larguraArea = 40, larguraValor = 28, linha = 4.5;
    // The first area's line comes with the captions; the others below it.
    d.colunas = [nomes, larguraArea, larguraValor](ImpressaoAnexo &, ReportTable &t) {
        ReportColumn &area = t.add(QStringLiteral("SEGURADOS"), larguraArea);
        area.name = QStringLiteral("SEGURADOS");
        const QString primeira = nomes.first();
        // A fixed text rather than a field, as the query returns no area name.
        area.text = [primeira] { return primeira; };
        for (int v = 1; v <= 8; ++v)
            t.add(QString::fromUtf8(legendas[v - 1]), larguraValor, AreasContribuicao().first() +
                                                                        QStringLiteral("_VALOR") + QString::number(v),
                  kFormatoValor, Qt::AlignRight);
        t.span(QStringLiteral("PATRONAL"), 1, 4);
        t.span(QStringLiteral("SERVIDORES"), 5, 8);
    };
    // Draws areas 1 to 3 at 4.5, 9 and 13.5 mm, leaving the top 4.5 mm to the table's own line.
    // Positions come from XColuna and LarguraColuna, so the columns must be laid out first.
    d.corpo = [nomes, linha](ImpressaoAnexo &imp, ReportBand &detalhe) {
        const ReportFont fonte(QStringLiteral("Arial"), 7);
        for (int a = 1; a < AreasContribuicao().size(); ++a) {
            const double y = linha * a;
            detalhe.addLabel(QStringLiteral("SEGURADOS"), {imp.XColuna(0), y, imp.LarguraColuna(0), linha}, nomes[a])
                .setFont(fonte)
                .padding(0.8)
                .border();
            for (int v = 1; v <= 8; ++v) {
                const QString c = AreasContribuicao()[a] + QStringLiteral("_VALOR") + QString::number(v);
                detalhe.addField(c, {imp.XColuna(v), y, imp.LarguraColuna(v), linha}, imp.CdsRel, c, kFormatoValor)
                    .setFont(fonte)
                    .padding(0.8)
                    .right()
                    .border();
            }
        }
        // Four lines of 4.5 mm make 18, the first area's line included.
        detalhe.setHeight(linha * AreasContribuicao().size());
    };
    return d;
}

} // namespace

// The type given here has to exist in kAnexos, or the query throws when the annex is printed.
DescricaoAnexo DescricaoAnexoVII()
{
    return descricaoContribuicao(ItensAnexo::VII, QStringLiteral("VII"),
                                 QStringLiteral("ao Regime Próprio de Previdência Social (RPPS)"),
                                 QStringLiteral("Fundeb 60%"));
}

DescricaoAnexo DescricaoAnexoVIII()
{
    return descricaoContribuicao(ItensAnexo::VIII, QStringLiteral("VIII"),
                                 QStringLiteral("ao Regime Geral de Previdência Social (RGPS - INSS)"),
                                 QStringLiteral("Fundef 60%"));
}

void RegistraAnexosContribuicao()
{
    RegistroAnexos::Registra(DescricaoAnexoVII());
    RegistroAnexos::Registra(DescricaoAnexoVIII());
}
