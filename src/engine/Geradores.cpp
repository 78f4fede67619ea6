/*
 * Maps method names to generator functions in one table for the whole program and runs them singly
 * or in chains. Registration has to come before the first run, and a later entry under the same
 * name replaces the earlier one.
 */
#include "engine/Geradores.h"

#include "platform/Exceptions.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QHash>

namespace {
QHash<QString, Gerador> &registro()
{
    // Created on first use, so it exists whenever registration starts.
    static QHash<QString, Gerador> r;
    return r;
}
} // namespace

void RegistraGerador(const QString &metodo, Gerador gerador) { registro().insert(metodo.toUpper(), std::move(gerador)); }

void RemoveGerador(const QString &metodo) { registro().remove(metodo.toUpper()); }

bool ExisteGerador(const QString &metodo) { return registro().contains(metodo.toUpper()); }

QStringList GeradoresRegistrados()
{
    QStringList nomes = registro().keys();
    nomes.sort();
    return nomes;
}

void GeradorSemArquivo(const QString &metodo, TGeracao &g)
{
    g.ArqXML = metodo.toUpper() + QStringLiteral(".XML");
    g.ProcedureVazia();
}

void RegistraGeradorSemArquivo(const QString &metodo)
{
    // The name is captured by value because the function outlives this call.
    RegistraGerador(metodo, [metodo](TGeracao &g) { GeradorSemArquivo(metodo, g); });
}

void ExecutaGerador(const QString &metodo, TGeracao &g)
{
    const auto it = registro().constFind(metodo.toUpper());
    if (it == registro().constEnd())
        throw Exception(QStringLiteral("Gerador não registrado: ") + metodo);
    const Gerador gerador = it.value(); // a copy: a generator may register others
    gerador(g);
}

void ExecutaCadeia(const QStringList &metodos, TGeracao &g)
{
    // An exception ends the chain here; the remaining methods are not run.
    for (const QString &m : metodos)
        ExecutaGerador(m, g);
}

void RegistraGeradoresSemArquivo()
{
    for (const QString &m : TDMZelbo2016::MetodosSemArquivo())
        RegistraGeradorSemArquivo(m);
}
