#pragma once
// Look-ups the entry forms make while the user types: whether an entity or
// a law is registered, and the rows of a court code table.
#include "platform/SqlConnection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// Whether the entity code typed is in TABEMPRESA (a text that is not a
// number is not).
bool EntidadeExiste(const QString &codigo);
// The entity's name; a null text when the code is not registered.
QString NomeEntidade(const QString &codigo);

// Whether the law register (QZVQX_LEI) holds the law of that number and
// year, whatever its entity.
bool LeiExiste(const QString &numero, const QString &ano);

// Whether the law register holds a law of that number approved on that
// date, whatever its entity.
bool LeiAprovadaEm(const QString &numero, const QDate &aprovacao);

// Whether `sql` (a statement of the program whose values are bound
// parameters) returns a row.
bool ExisteLinha(const QString &sql, const SqlParams &parametros);
// The same with the one parameter :CODIGO.
bool ExisteCodigo(const QString &sql, const QVariant &codigo);

// The municipal council of a code as the member and meeting forms tell it:
// "Tipo Conselho: <type> - Natureza: <nature> - Data Inicio: <start>";
// nullopt when no council (of any entity) has that code.
std::optional<QString> DescricaoConselho(const QString &codigo);

// Code and description of every row of a court code table, in file order;
// none when the file is not in the folder (letter case of the name
// ignored). A file that cannot be read raises EInOutError.
struct ItemTabelaZelbo {
    QString codigo;
    QString descricao;
};
QList<ItemTabelaZelbo> ItensTabelaZelbo(const QString &pasta, const QString &arquivo, const QString &campoCodigo,
                                        const QString &campoDescricao);
// The same, raising EInOutError naming the file when it is missing.
QList<ItemTabelaZelbo> ItensTabelaZelboObrigatoria(const QString &pasta, const QString &arquivo,
                                                   const QString &campoCodigo, const QString &campoDescricao);
