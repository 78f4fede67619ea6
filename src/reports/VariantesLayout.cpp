/*
 * Reads and changes a report's layout variants with SQL put together from a statement and one of
 * two shared WHERE clauses: one picks a single row by key, the other the folder 0 rows of the
 * report. Rows read pass through linha; changes pass through naTransacao, which turns a database
 * exception into a false result. The reads do not use it, so an exception there reaches the
 * caller. Two free functions at the end check and build file names.
 */
#include "reports/VariantesLayout.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "platform/DbText.h"

#include <QSqlQuery>

#include <functional>

namespace {

const QString kDaVariante = QStringLiteral(" WHERE PASTA = :PASTA AND CODIGO = :CODIGO");
const QString kDoRelatorio =
    QStringLiteral(" WHERE PASTA = 0 AND FORMULARIO = :FORM AND COMPONENTE = :REPORT");
// linha reads these columns by position, so a new column or another order must be made in both
// places.
const QString kColunas = QStringLiteral("SELECT PASTA, CODIGO, NOME, MODIFICADO, PADRAO, CHAVE_VASTRENU, LAYOUT "
                                        "FROM RB_RELATORIOS");

VarianteLayout linha(const QSqlQuery &q)
{
    VarianteLayout v;
    v.pasta = q.value(0).toInt();
    v.codigo = q.value(1).toInt();
    v.nome = q.value(2).toString();
    v.modificado = DbText::dateTime(q.value(3).toDateTime());
    // Any value but "S", NULL included, reads as not the default.
    v.padrao = q.value(4).toString() == QLatin1String("S");
    v.doFabricante = !q.value(5).isNull();
    v.layout = q.value(6).toByteArray();
    return v;
}

// Runs `trabalho` in a transaction of the shared connection (the caller's,
// when one is open): committed when it goes through; otherwise rolled back
// and the database's text shown.
bool naTransacao(const std::function<void()> &trabalho)
{
    SqlConnection &c = DM->Conexao;
    // Only the level that opened the transaction commits it; inside a caller's transaction the
    // work waits for the caller's commit.
    const bool propria = !c.InTransaction();
    try {
        if (propria)
            c.StartTransaction();
        trabalho();
        if (propria)
            c.Commit();
        return true;
    } catch (const Exception &e) {
        // This also ends a transaction the caller opened, so its earlier changes are lost and it
        // must stop on false. The test covers a failure that left no transaction open, such as one
        // in StartTransaction.
        if (c.InTransaction())
            c.Rollback();
        Tratar_Erro(e.message());
        return false;
    }
}

SqlParams chave(int pasta, int codigo)
{
    return {{QStringLiteral("PASTA"), pasta}, {QStringLiteral("CODIGO"), codigo}};
}

} // namespace

VariantesLayout::VariantesLayout(const QString &formulario, const QString &componente)
    : m_formulario(Upper(formulario)), m_componente(Upper(componente))
{
}

std::vector<VarianteLayout> VariantesLayout::Lista() const
{
    QSqlQuery q = DM->Conexao.Exec(kColunas + kDoRelatorio + QStringLiteral(" ORDER BY NOME"),
                                   {{QStringLiteral("FORM"), m_formulario}, {QStringLiteral("REPORT"), m_componente}});
    std::vector<VarianteLayout> out;
    while (q.next())
        out.push_back(linha(q));
    return out;
}

std::optional<VarianteLayout> VariantesLayout::Padrao() const
{
    // Should several rows carry "S", the lowest CODIGO wins.
    QSqlQuery q = DM->Conexao.Exec(kColunas + kDoRelatorio + QStringLiteral(" AND PADRAO = 'S' ORDER BY CODIGO"),
                                   {{QStringLiteral("FORM"), m_formulario}, {QStringLiteral("REPORT"), m_componente}});
    if (q.next())
        return linha(q);
    return std::nullopt;
}

// Looks up by key alone, so it also finds a row of another report or folder.
std::optional<VarianteLayout> VariantesLayout::Le(int pasta, int codigo) const
{
    QSqlQuery q = DM->Conexao.Exec(kColunas + kDaVariante, chave(pasta, codigo));
    if (q.next())
        return linha(q);
    return std::nullopt;
}

std::optional<int> VariantesLayout::Inclui(const QString &nome, const QByteArray &layout, bool padrao)
{
    std::optional<int> codigo;
    const bool ok = naTransacao([&] {
        // Clearing comes before the insert; run afterwards, it would take the mark off the new row
        // too, which has the same form and report.
        if (padrao)
            DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N'") + kDoRelatorio,
                             {{QStringLiteral("FORM"), m_formulario}, {QStringLiteral("REPORT"), m_componente}});
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, "
                           "PADRAO, COMPONENTE) VALUES (0, 0, :NOME, 1, :MODIFICADO, :LAYOUT, :FORM, :PADRAO, "
                           ":REPORT) RETURNING CODIGO"),
            {{QStringLiteral("NOME"), nome},
             {QStringLiteral("MODIFICADO"), QDateTime::currentDateTime()},
             {QStringLiteral("LAYOUT"), layout},
             {QStringLiteral("FORM"), m_formulario},
             {QStringLiteral("PADRAO"), padrao ? QStringLiteral("S") : QStringLiteral("N")},
             {QStringLiteral("REPORT"), m_componente}});
        // The key comes from RETURNING, because the 0 sent as CODIGO is not the one to answer.
        if (q.next())
            codigo = q.value(0).toInt();
    });
    // A failed commit leaves `codigo` filled for a row that was rolled back, so it counts only
    // together with `ok`.
    return ok ? codigo : std::nullopt;
}

// True means the statement went through, not that a row was found: an UPDATE or DELETE that
// matches no key is no error in SQL. The same holds for Renomeia and Exclui.
bool VariantesLayout::GravaLayout(int pasta, int codigo, const QByteArray &layout)
{
    return naTransacao([&] {
        SqlParams p = chave(pasta, codigo);
        p.push_back({QStringLiteral("LAYOUT"), layout});
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET LAYOUT = :LAYOUT") + kDaVariante, p);
    });
}

bool VariantesLayout::Renomeia(int pasta, int codigo, const QString &nome)
{
    return naTransacao([&] {
        SqlParams p = chave(pasta, codigo);
        p.push_back({QStringLiteral("NOME"), nome});
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET NOME = :NOME") + kDaVariante, p);
    });
}

bool VariantesLayout::Exclui(int pasta, int codigo)
{
    return naTransacao(
        [&] { DM->Conexao.Exec(QStringLiteral("DELETE FROM RB_RELATORIOS") + kDaVariante, chave(pasta, codigo)); });
}

bool VariantesLayout::MarcaPadrao(int pasta, int codigo)
{
    return naTransacao([&] {
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N'") + kDoRelatorio,
                         {{QStringLiteral("FORM"), m_formulario}, {QStringLiteral("REPORT"), m_componente}});
        // Must follow the clearing, which would otherwise remove this mark as well. The row is
        // picked by key only, so the key has to be one of this report's variants; another key
        // leaves this report without a default.
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'S'") + kDaVariante, chave(pasta, codigo));
    });
}

bool VariantesLayout::TiraPadrao()
{
    return naTransacao([&] {
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N'") + kDoRelatorio,
                         {{QStringLiteral("FORM"), m_formulario}, {QStringLiteral("REPORT"), m_componente}});
    });
}

bool NomeDeArquivoSimples(const QString &nome)
{
    // Two points in a row are refused anywhere, so "a..b" fails as well as "..". Blanks are
    // trimmed only for the empty test; a name with outer spaces passes unchanged.
    if (nome.trimmed().isEmpty() || nome == QLatin1String(".") || nome.contains(QLatin1String("..")))
        return false;
    for (QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            return false;
    return true;
}

// Characters are dropped, not replaced: "Caixa 01/02 (A)" becomes "Caixa 0102 A.RTM". Spaces and
// accented letters stay, and a name made only of dropped characters gives just ".RTM". Different
// variants can therefore get the same file name.
QString NomeArquivoProposto(const QString &nomeVariante)
{
    static const QString kFora = QStringLiteral(",.:/\\*-\u00B4\"()[]{}|");
    QString out;
    for (QChar c : nomeVariante)
        if (!kFora.contains(c))
            out += c;
    return out + QStringLiteral(".RTM");
}
