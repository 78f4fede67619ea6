/*
 * Normalises the number-and-year fields of the fund's forms, names and copies attached documents,
 * refreshes stored title names and looks up typed codes. The look-ups share one path: codes held
 * as integers are parsed first, and text that is no integer is answered as not registered without
 * a query. Then one bound parameter is run and the first row read. DM must exist before the
 * database functions are called.
 */
#include "entry/Rpps.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"

#include <QDir>
#include <QSqlQuery>

namespace {

QString completa(const QString &parte, int digitos)
{
    // Pads but does not cut: "12" to five digits gives "00012", while a longer text keeps its full
    // length.
    return AllTrim(parte).rightJustified(digitos, QLatin1Char('0'));
}

} // namespace

bool ValidaNumeroAno(QString &texto)
{
    if (AllTrim(texto).size() != 10)
        return false;
    const int barra = texto.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return false;
    const QString numero = texto.left(barra);
    const QString ano = texto.mid(barra + 1);
    if (Empty(numero) || Empty(ano))
        return false;
    const QString n = StrZero1(numero, 5);
    if (n == QLatin1String("00000"))
        return false;
    // `texto` is written only here, after the last check, so a refused value stays as the user
    // typed it.
    texto = n + QLatin1Char('/') + StrZero1(ano, 4);
    return true;
}

QString CompletaNumeroAno(const QString &texto, int digitos)
{
    // "12/2024" with five digits becomes "00012/2024". Without a "/" the year part is empty and is
    // padded as well, so "12" becomes "00012/0000".
    return completa(texto.section(QLatin1Char('/'), 0, 0).trimmed(), digitos) + QLatin1Char('/') +
           completa(texto.section(QLatin1Char('/'), 1).trimmed(), 4);
}

QString NomeAnexo(const QString &prefixo, const QString &ano, const QString &mes, bool sublinhado,
                  const QString &numeroDocumento)
{
    return prefixo + ano + mes + (sublinhado ? QStringLiteral("_") : QString()) + StrZero(5, numeroDocumento) +
           QStringLiteral(".PDF");
}

QString PastaNotas()
{
    QString dados = NativePath(CaminhoDB(QStringLiteral("D")));
    if (!dados.endsWith(QLatin1Char('/')))
        dados += QLatin1Char('/');
    return dados + QStringLiteral("NOTAS/");
}

bool CopiaAnexo(const QString &origem, const QString &pasta, const QString &nome, QString *motivo)
{
    // mkpath also succeeds when the folder is already there, so only a real failure to create it
    // ends here.
    if (!QDir().mkpath(pasta)) {
        if (motivo)
            *motivo = QStringLiteral("A pasta \"%1\" não pôde ser criada.").arg(pasta);
        return false;
    }
    return CopiandoArquivo(origem, QDir(pasta).filePath(nome), false, motivo);
}

void AtualizaNomesTitulos(const QList<ItemTabelaZelbo> &tipos)
{
    // One transaction for every type (one commit, not one per type), and
    // only the titles whose name differs are written.
    const bool propria = !TD::InTransaction();
    try {
        if (propria)
            TD::StartTransaction();
    } catch (const std::exception &) {
        return; // the form opens all the same
    }
    // A transaction that was already open is joined, and its commit is left to whoever started it.
    // Types whose code is not an integer are skipped.
    for (const ItemTabelaZelbo &t : tipos) {
        bool ok = false;
        const int codigo = t.codigo.trimmed().toInt(&ok);
        if (!ok)
            continue;
        try {
            // IS DISTINCT FROM treats NULL as a value, so a title with no name yet is filled too;
            // with <> it would be passed over.
            DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_RPPS_TITULO SET TIPOTITULONOME = :NOME "
                                            "WHERE TIPOTITULO = :TIPO AND TIPOTITULONOME IS DISTINCT FROM :NOME"),
                             {{QStringLiteral("NOME"), t.descricao}, {QStringLiteral("TIPO"), codigo}});
        } catch (const std::exception &) {
            // that type keeps its names
        }
    }
    if (!propria)
        return;
    try {
        TD::Commit();
    } catch (const std::exception &) {
        // The failed commit may already have ended the transaction, so it is rolled back only if
        // still open.
        if (TD::InTransaction())
            TD::Rollback();
    }
}

namespace {

std::optional<QString> primeiro(const QString &sql, const QString &parametro, const QVariant &valor)
{
    QSqlQuery q = DM->Conexao.Exec(sql, {{parametro, valor}});
    if (!q.next())
        return std::nullopt;
    // A row whose column is NULL gives an empty text, which differs from nullopt: the code is
    // registered but has no name.
    return q.value(0).toString();
}

bool inteiro(const QString &texto, int *valor)
{
    bool ok = false;
    *valor = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

std::optional<QString> NomeFornecedor(const QString &codigo, bool soTipo01)
{
    int n = 0;
    if (!inteiro(codigo, &n))
        return std::nullopt;
    return primeiro(soTipo01 ? QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = :C AND CODTIP = '01'")
                             : QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = :C"),
                    QStringLiteral("C"), n);
}

std::optional<QString> NomeResponsavel(const QString &matricula)
{
    // The matricula is bound as text, not through `inteiro`, so leading zeros and letters count in
    // the comparison.
    return primeiro(QStringLiteral("SELECT NOME FROM QZVQX_RESP WHERE PESS_MATRICULA = :M"), QStringLiteral("M"),
                    matricula.trimmed());
}

std::optional<QString> DescricaoTitulo(const QString &codigo)
{
    int n = 0;
    if (!inteiro(codigo, &n))
        return std::nullopt;
    // Joining with || gives NULL when either side is NULL, so COALESCE keeps the part that is
    // filled in.
    return primeiro(QStringLiteral("SELECT TRIM(COALESCE(NUMTITULO, '')) || ' - ' || TRIM(COALESCE(TIPOTITULONOME, '')) "
                                   "FROM QZVQX_RPPS_TITULO WHERE CODIGO = :C"),
                    QStringLiteral("C"), n);
}

std::optional<QString> InvestimentoCadastrado(const QString &codigo)
{
    int n = 0;
    if (!inteiro(codigo, &n))
        return std::nullopt;
    // The row's existence is the answer: test whether the optional holds a value, not whether its
    // text is empty.
    return primeiro(QStringLiteral("SELECT '' FROM QZVQX_INVEST WHERE CODIGO = :C"), QStringLiteral("C"), n);
}
