/*
 * Answers the forms' questions with one bound-parameter query per call on the shared connection
 * DM->Conexao, and loads code tables from files into lists. Nothing is kept between calls, so each
 * answer reflects the database or file at that moment. Typed codes go through inteiro first, and a
 * text that fails there gets the "not found" answer without a query. The two table readers share
 * localiza and le and differ only in what they do about a missing file.
 */
#include "entry/ConsultasEntrada.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/ClientDataSet.h"
#include "platform/FileFinder.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// Surrounding spaces are accepted, so " 12 " gives 12; an empty text, "12/2013" or a number too
// big for int gives false and leaves 0 in *valor.
bool inteiro(const QString &texto, int *valor)
{
    bool ok = false;
    *valor = texto.trimmed().toInt(&ok);
    return ok;
}

QList<ItemTabelaZelbo> le(const QString &caminho, const QString &campoCodigo, const QString &campoDescricao)
{
    ClientDataSet xml;
    xml.LoadFromFile(caminho);
    QList<ItemTabelaZelbo> itens;
    for (xml.First(); !xml.Eof(); xml.Next())
        itens.append({xml.FieldByName(campoCodigo).AsString(), xml.FieldByName(campoDescricao).AsString()});
    return itens;
}

// An empty result means "not found"; an empty folder gives it without any search.
QString localiza(const QString &pasta, const QString &arquivo)
{
    return pasta.isEmpty() ? QString() : FileFinder::findInDir(NativePath(pasta), arquivo);
}

} // namespace

// Relies on NomeEntidade returning a null text only for an unregistered code, hence isNull and not
// isEmpty.
bool EntidadeExiste(const QString &codigo) { return !NomeEntidade(codigo).isNull(); }

QString NomeEntidade(const QString &codigo)
{
    int empresa = 0;
    if (!inteiro(codigo, &empresa))
        return {};
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
                                   {{QStringLiteral("EMPRESA"), empresa}});
    if (!q.next())
        return {};
    // A registered entity whose NOME is NULL must come back as an empty but non-null text, or
    // EntidadeExiste would report it as missing.
    const QString nome = q.value(1).toString();
    return nome.isNull() ? QStringLiteral("") : nome;
}

bool LeiExiste(const QString &numero, const QString &ano)
{
    int n = 0, a = 0;
    if (!inteiro(numero, &n) || !inteiro(ano, &a))
        return false;
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT LEI_NUMERO FROM QZVQX_LEI WHERE LEI_NUMERO = :NUMERO AND LEI_ANO = :ANO"),
        {{QStringLiteral("NUMERO"), n}, {QStringLiteral("ANO"), a}});
    return q.next();
}

bool LeiAprovadaEm(const QString &numero, const QDate &aprovacao)
{
    int n = 0;
    if (!inteiro(numero, &n) || !aprovacao.isValid())
        return false;
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT LEI_NUMERO FROM QZVQX_LEI WHERE LEI_NUMERO = :NUMERO AND DATAAPROVACAO = :APROVACAO"),
        {{QStringLiteral("NUMERO"), n}, {QStringLiteral("APROVACAO"), aprovacao}});
    return q.next();
}

bool ExisteLinha(const QString &sql, const SqlParams &parametros)
{
    QSqlQuery q = DM->Conexao.Exec(sql, parametros);
    return q.next();
}

bool ExisteCodigo(const QString &sql, const QVariant &codigo) { return ExisteLinha(sql, {{QStringLiteral("CODIGO"), codigo}}); }

std::optional<QString> DescricaoConselho(const QString &codigo)
{
    int numero = 0;
    if (!inteiro(codigo, &numero))
        return std::nullopt;
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT TIPO_CONSELHO, NATUREZA, DATAINICIO FROM QZVQX_CONSMUNIC WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("CODIGO"), numero}});
    if (!q.next())
        return std::nullopt;
    // The three values go in one arg call, so a "%2" inside a database text is not taken for a
    // placeholder. A NULL start date leaves nothing after "Data Inicio: ".
    return QStringLiteral("Tipo Conselho: %1 - Natureza: %2 - Data Inicio: %3")
        .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
             q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")));
}

QList<ItemTabelaZelbo> ItensTabelaZelbo(const QString &pasta, const QString &arquivo, const QString &campoCodigo,
                                        const QString &campoDescricao)
{
    const QString caminho = localiza(pasta, arquivo);
    if (caminho.isEmpty())
        return {};
    return le(caminho, campoCodigo, campoDescricao);
}

QList<ItemTabelaZelbo> ItensTabelaZelboObrigatoria(const QString &pasta, const QString &arquivo,
                                                   const QString &campoCodigo, const QString &campoDescricao)
{
    QString caminho = localiza(pasta, arquivo);
    if (caminho.isEmpty())
        caminho = NativePath(pasta) + arquivo; // the read names the missing file
    return le(caminho, campoCodigo, campoDescricao);
}
