/*
 * Turns the chain table of TDMZelbo2016 into two views of a load type: the generator methods in
 * call order, for the run, and the marked item names in alphabetical order, for the file list.
 * Both views are filtered by ExisteGerador, except in the "Completos" functions. MetodoDoItem
 * leads back from an item to its method, and Itens uses it to decide which items to offer. The
 * table names only the new revenue forecast method; the old one is put in its place according to
 * receitaNova.
 */
#include "engine/Cadeias.h"

#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"

#include <QSet>

#include <algorithm>

namespace Cadeias {

namespace {

const QString kReceitaNova = QStringLiteral("PREVISAO_RECEITA_NOVO");
const QString kReceitaAntiga = QStringLiteral("PREVISAO_RECEITA");

// Every chain's called methods in call order (layout/cadeias.tsv).
const QStringList &cadeia(int carga)
{
    // Built once, at the first call, and then shared. Entries without `chamado` stay out of the
    // calls, though lista still shows them as items.
    static const std::vector<QStringList> cadeias = [] {
        std::vector<QStringList> out(QuantidadeCargas);
        for (int c = 0; c < QuantidadeCargas; ++c)
            for (const TItemCadeia &i : TDMZelbo2016::Cadeia(c))
                if (i.chamado)
                    out[size_t(c)] << i.metodo;
        return out;
    }();
    // A static list, so that the reference answered for a load type out of range stays valid.
    static const QStringList nenhuma;
    return carga >= 0 && carga < QuantidadeCargas ? cadeias[size_t(carga)] : nenhuma;
}

// The file list item of a chain method, without its mark: the name of the
// file it writes, or its own.
QString nomeItemDoMetodo(const QString &metodo)
{
    // The first layout that names the method among its generators decides; layouts without a file
    // name are passed over.
    for (const TLayoutArquivo &a : TDMZelbo2016::Layouts())
        if (!a.arquivo.isEmpty() && a.geradores.contains(metodo, Qt::CaseInsensitive))
            return a.nomeItem();
    return metodo;
}

// Item names (without marks) of a load type's list, in chain order, each
// with its mark (" (Vetado)", or empty).
std::vector<std::pair<QString, QString>> lista(int carga)
{
    std::vector<std::pair<QString, QString>> out;
    QSet<QString> vistos;
    for (const TItemCadeia &i : TDMZelbo2016::Cadeia(carga)) {
        const QString n = nomeItemDoMetodo(i.metodo);
        // Two methods that write the same file give one item, with the mark of whichever comes
        // first in the chain.
        if (vistos.contains(n))
            continue;
        vistos.insert(n);
        out.emplace_back(n, i.marca.isEmpty() ? QString() : QStringLiteral(" (") + i.marca + QLatin1Char(')'));
    }
    return out;
}

QStringList ordenados(QStringList l)
{
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return l;
}

} // namespace

const QStringList &NomesCargas()
{
    // The position is the load type's number, so the order must stay that of the enum Carga.
    static const QStringList nomes = {
        QStringLiteral("PEÇAS DE PLANEJAMENTO"),
        QStringLiteral("CARGA INICIAL"),
        QStringLiteral("CARGA MENSAL"),
        QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS"),
        QStringLiteral("CARGA ESPECIAL DE CONTAS DE GOVERNO"),
        QStringLiteral("CARGA ESPECIAL DO PPA"),
        QStringLiteral("CARGA ESPECIAL DA LDO"),
        QStringLiteral("CARGA ESPECIAL DA LOA"),
        QStringLiteral("CARGA DE ENVIO IMEDIATO"),
    };
    return nomes;
}

const QStringList &ItensMeses()
{
    static const QStringList meses = {
        QStringLiteral("01 - JANEIRO"),  QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),    QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),    QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"),  QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO"),
    };
    return meses;
}

QStringList MetodosCompletos(int carga, bool receitaNova)
{
    // A copy: the replacement below must not reach the shared chain. The old method takes the
    // exact place of the new one, so the call order holds.
    QStringList out = cadeia(carga);
    if (!receitaNova)
        for (QString &m : out)
            if (m == kReceitaNova)
                m = kReceitaAntiga;
    return out;
}

QStringList Metodos(int carga, bool receitaNova)
{
    QStringList out;
    for (const QString &m : MetodosCompletos(carga, receitaNova))
        if (ExisteGerador(m))
            out << m;
    return out;
}

QStringList ItensCompletos(int carga)
{
    QStringList out;
    for (const auto &[nome, marca] : lista(carga))
        out << nome + marca;
    return ordenados(out);
}

QStringList Itens(int carga, bool receitaNova)
{
    QStringList out;
    // The method is looked up by the name without its mark. For the revenue forecast, receitaNova
    // decides which of the two generators must exist for the item to appear.
    for (const auto &[nome, marca] : lista(carga))
        if (ExisteGerador(MetodoDoItem(nome, receitaNova)))
            out << nome + marca;
    return ordenados(out);
}

const QStringList &Marcas()
{
    static const QStringList marcas = {QStringLiteral("Vetado"), QStringLiteral("Folha Pagto."),
                                       QStringLiteral("Novo 2015")};
    return marcas;
}

QString NomeDoItem(const QString &item)
{
    // At most one mark is removed: "X (Novo 2015)" gives "X", while an unknown text in parentheses
    // stays part of the name.
    for (const QString &m : Marcas()) {
        const QString sufixo = QStringLiteral(" (") + m + QLatin1Char(')');
        if (item.endsWith(sufixo, Qt::CaseInsensitive))
            return item.left(item.size() - sufixo.size());
    }
    return item;
}

QString MetodoDoItem(const QString &item, bool receitaNova)
{
    const QString nome = NomeDoItem(item).toUpper();
    if (nome == kReceitaAntiga)
        return receitaNova ? kReceitaNova : kReceitaAntiga;
    // The generator of the item's file, when it has another name.
    const TLayoutArquivo *a = TDMZelbo2016::AchaLayoutPorArquivo(nome);
    // A layout with several generators does not tell which one is meant, so the item's own name
    // then serves as the method, as it does when no layout is found.
    return a && a->geradores.size() == 1 ? a->geradores.first().toUpper() : nome;
}

bool ItemBloqueado(const QString &item)
{
    const QString t = item.toUpper();
    return t.endsWith(QLatin1String("(VETADO)")) || t.endsWith(QLatin1String("(FOLHA PAGTO.)"));
}

QStringList MetodosAusentes()
{
    QSet<QString> todos;
    for (int c = 0; c < QuantidadeCargas; ++c)
        for (const TItemCadeia &i : TDMZelbo2016::Cadeia(c)) {
            todos.insert(i.metodo);
            // The old forecast is in no chain under its own name and has to be added by hand.
            if (i.metodo == kReceitaNova)
                todos.insert(kReceitaAntiga);
        }
    QStringList out;
    for (const QString &m : todos)
        if (!ExisteGerador(m))
            out << m;
    // A QSet has no fixed order; sorting makes the answer the same from run to run.
    out.sort();
    return out;
}

} // namespace Cadeias
