/*
 * Reads three tab-separated tables embedded in the program into one registry, then builds a
 * dataset with the described fields for each layout in it. The tables load in a fixed order,
 * layouts, then fields, then chains, because the later ones refer to names in the earlier ones,
 * and an unknown name, format, load type or mark throws. The registry is loaded on first use and
 * is read-only afterwards; lookups return pointers and references into it. The constructor only
 * adds fields to the datasets, so callers use Reinicia to get one open and empty.
 */
#include "engine/uDadosZelbo2016.h"

#include "app/BaseDados.h"
#include "engine/Cadeias.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>

TDMZelbo2016 *DMZelbo2016 = nullptr;

// The resources of a static library have to be registered by hand, once.
static void registraRecursosLayout()
{
    // The initializer of a local static runs on the first call only. The function sits outside the
    // unnamed namespace below because Q_INIT_RESOURCE cannot be expanded inside a namespace.
    static const bool feito = [] {
        Q_INIT_RESOURCE(layout);
        return true;
    }();
    Q_UNUSED(feito);
}

namespace {

// Text lines of a resource without comments and blank lines, split at tabs.
std::vector<QStringList> linhasTabela(const QString &recurso)
{
    registraRecursosLayout();
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(recurso));
    std::vector<QStringList> out;
    const QString all = QString::fromUtf8(f.readAll());
    for (const QString &line : all.split(QLatin1Char('\n'))) {
        QString l = line;
        // Only the carriage return of a Windows line end is cut here. Tabs and blanks at the end
        // of the line survive, so trailing empty cells and a field name ending in a blank reach
        // the caller intact.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // A "#" starts a comment only as the first character of the line; further on it is
        // ordinary text. A line holding nothing but blanks and tabs counts as empty.
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        out.push_back(l.split(QLatin1Char('\t')));
    }
    return out;
}

// A row may stop before its last columns: a cell that is absent reads as an empty string, the same
// as one left blank.
QString col(const QStringList &l, int i) { return i < l.size() ? l.at(i).trimmed() : QString(); }

// Holds the parsed tables. Once loaded, pointers into layouts are handed out, so that vector must
// not grow or be reordered afterwards.
struct Registro {
    std::vector<TLayoutArquivo> layouts;
    QStringList semArquivo;
    std::vector<TItemCadeia> cadeias[Cadeias::QuantidadeCargas];
};

// The layout written by each method, by upper-case name (null for a method
// that writes none).
QHash<QString, TLayoutArquivo *> porMetodo(Registro &r)
{
    // The values point into r.layouts, so the map is valid only while that vector keeps its size.
    // If two layouts name the same method, the later one wins, since insert replaces the value.
    QHash<QString, TLayoutArquivo *> out;
    for (TLayoutArquivo &a : r.layouts)
        for (const QString &m : a.geradores)
            out.insert(m.toUpper(), &a);
    // A method already tied to a layout keeps it, even when that layout is marked "sem arquivo".
    // Only a method that no layout names gets the null entry, which still makes contains() true in
    // carregaCadeias.
    for (const QString &m : r.semArquivo)
        if (!out.contains(m.toUpper()))
            out.insert(m.toUpper(), nullptr);
    return out;
}

// The chains, and from them which load types offer each layout's file.
void carregaCadeias(Registro &r, const QHash<QString, TLayoutArquivo *> &metodos)
{
    for (const QStringList &l : linhasTabela(QStringLiteral(":/layout/cadeias.tsv"))) {
        bool ok = false;
        const int carga = col(l, 0).toInt(&ok);
        TItemCadeia item;
        item.metodo = col(l, 1);
        item.marca = col(l, 2);
        // An empty fourth cell means the chain calls the method, "não" means it is only listed,
        // and the check further down rejects other text.
        item.chamado = col(l, 3).isEmpty();
        const QString onde = QStringLiteral("cadeias.tsv, %1 %2: ").arg(col(l, 0), item.metodo);
        // toInt returns 0 for text that is no number, so without testing ok a bad cell would pass
        // as load type 0. The range test also protects the indexing of r.cadeias below.
        if (!ok || carga < 0 || carga >= Cadeias::QuantidadeCargas)
            throw EDatabaseError(onde + QStringLiteral("carga desconhecida"));
        // Tested with contains, not by the value, because a null value is legitimate: it stands
        // for a known method without a layout.
        if (!metodos.contains(item.metodo.toUpper()))
            throw EDatabaseError(onde + QStringLiteral("método que arquivos.tsv não cita"));
        if (!(item.marca.isEmpty() || Cadeias::Marcas().contains(item.marca)) || !(item.chamado || col(l, 3) == QStringLiteral("não")))
            throw EDatabaseError(onde + QStringLiteral("marca ou chamada desconhecida"));
        if (TLayoutArquivo *a = metodos.value(item.metodo.toUpper())) {
            // Two methods of one layout can stand in the same chain, so the number is added only
            // if it is not there yet. A vetoed load type ends up in both lists, since
            // cargasVetadas is filled in addition to cargas.
            if (!a->cargas.contains(carga))
                a->cargas << carga;
            if (item.marca == QLatin1String("Vetado") && !a->cargasVetadas.contains(carga))
                a->cargasVetadas << carga;
        }
        // Items keep the order of the table rows, and that order is the chain's. A method without
        // a layout is added too.
        r.cadeias[carga].push_back(item);
    }
    for (TLayoutArquivo &a : r.layouts) {
        // The numbers were appended as the rows came, so rows for load types 4, 0 and 2 give 4, 0,
        // 2 until this sort makes them 0, 2, 4.
        std::sort(a.cargas.begin(), a.cargas.end());
        std::sort(a.cargasVetadas.begin(), a.cargasVetadas.end());
    }
}

Registro carregaRegistro()
{
    Registro r;
    std::vector<TLayoutArquivo> &out = r.layouts;
    QHash<QString, size_t> pos;
    for (const QStringList &l : linhasTabela(QStringLiteral(":/layout/arquivos.tsv"))) {
        // A dash instead of a dataset name marks a row that only lists methods writing no file; it
        // creates no layout.
        if (col(l, 0) == QLatin1String("-")) {
            r.semArquivo << col(l, 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
            continue;
        }
        TLayoutArquivo a;
        a.dataset = col(l, 0);
        a.arquivo = col(l, 1);
        a.geradores = col(l, 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QString sit = col(l, 3);
        // Text other than the two known marks, an empty cell included, gives Situacao::Arquivo.
        a.situacao = sit == QLatin1String("sem arquivo")   ? TLayoutArquivo::Situacao::SemArquivo
                     : sit == QLatin1String("sem gerador") ? TLayoutArquivo::Situacao::SemGerador
                                                           : TLayoutArquivo::Situacao::Arquivo;
        a.chave = col(l, 4);
        a.familia = col(l, 5);
        a.pais = col(l, 6).toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (a.situacao == TLayoutArquivo::Situacao::SemArquivo)
            r.semArquivo << a.geradores;
        // Stores an index, not a pointer, because out is still growing and may move its elements.
        // It is taken before the push_back, so the first layout gets 0, the position it is about
        // to occupy.
        pos.insert(a.dataset.toUpper(), out.size());
        out.push_back(std::move(a));
    }
    for (const QStringList &l : linhasTabela(QStringLiteral(":/layout/campos.tsv"))) {
        const auto it = pos.constFind(col(l, 0).toUpper());
        if (it == pos.constEnd())
            throw EDatabaseError(QStringLiteral("Dataset '%1' not found").arg(col(l, 0)));
        TCampoLayout c;
        c.nome = l.value(1); // a name may end in a blank
        // Whatever is not "inteiro" is a text field. Its size is the fourth cell, or 20 when that
        // is blank; an integer field keeps size 0.
        if (col(l, 2) == QLatin1String("inteiro")) {
            c.tipo = FieldType::Integer;
        } else {
            c.tipo = FieldType::String;
            c.tamanho = col(l, 3).isEmpty() ? 20 : col(l, 3).toInt();
        }
        c.formato = col(l, 4);
        if (c.formato.isEmpty())
            c.formato = c.tipo == FieldType::Integer ? QStringLiteral("I") : QStringLiteral("S");
        static const QStringList formatos = {QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("V"),
                                             QStringLiteral("VNA"), QStringLiteral("I"), QStringLiteral("Z")};
        if (!formatos.contains(c.formato))
            throw EDatabaseError(QStringLiteral("%1.%2: formato '%3' desconhecido").arg(col(l, 0), c.nome, c.formato));
        c.coluna = col(l, 5);
        // "=" means the source column has the field's own name, trimmed because the name may end
        // in a blank. "-" marks a field that stays empty. A blank cell leaves coluna empty with
        // vazio false, which means the generator computes the value.
        if (c.coluna == QLatin1String("="))
            c.coluna = c.nome.trimmed();
        else if (c.coluna == QLatin1String("-")) {
            c.coluna.clear();
            c.vazio = true;
        }
        out[it.value()].campos.push_back(c);
    }
    // Has to come last: porMetodo takes pointers into r.layouts, and another push_back could leave
    // them dangling.
    carregaCadeias(r, porMetodo(r));
    return r;
}

const Registro &registro()
{
    // Loaded on the first call and kept until the program ends. If loading throws, the static
    // stays uninitialized and the next call tries again.
    static const Registro r = carregaRegistro();
    return r;
}

} // namespace

const std::vector<TLayoutArquivo> &TDMZelbo2016::Layouts() { return registro().layouts; }

const QStringList &TDMZelbo2016::MetodosSemArquivo() { return registro().semArquivo; }

const TLayoutArquivo *TDMZelbo2016::AchaLayout(const QString &dataset)
{
    for (const TLayoutArquivo &a : Layouts())
        if (a.dataset.compare(dataset, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const TLayoutArquivo *TDMZelbo2016::AchaLayoutPorArquivo(const QString &arquivo)
{
    // The suffix is added when absent, so "agencia" becomes "agencia.XML" and matches
    // "AGENCIA.XML" in the comparison without case.
    QString nome = arquivo.trimmed();
    if (!nome.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
        nome += QLatin1String(".XML");
    for (const TLayoutArquivo &a : Layouts())
        if (!a.arquivo.isEmpty() && a.arquivo.compare(nome, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const std::vector<TItemCadeia> &TDMZelbo2016::Cadeia(int carga)
{
    // The function returns a reference, so the empty answer for a number out of range must outlive
    // the call; hence the static.
    static const std::vector<TItemCadeia> nenhuma;
    return carga >= 0 && carga < Cadeias::QuantidadeCargas ? registro().cadeias[carga] : nenhuma;
}

TDMZelbo2016::TDMZelbo2016()
    : CdsGeral(QStringLiteral("CdsGeral")),
      CdsTemp(QStringLiteral("CdsTemp"), DM ? &DM->Conexao : nullptr),
      CdsVer(QStringLiteral("CdsVer")),
      CdsVer2(QStringLiteral("CdsVer2")),
      CdsVer3(QStringLiteral("CdsVer3")),
      CdsXMLProg(QStringLiteral("CdsXMLProg")),
      CdsXmlAcao(QStringLiteral("CdsXmlAcao")),
      cdsDOC(QStringLiteral("cdsDOC"), DM ? &DM->Conexao : nullptr)
{
    for (const TLayoutArquivo &a : Layouts()) {
        auto ds = std::make_unique<ClientDataSet>(a.dataset);
        for (const TCampoLayout &c : a.campos)
            ds->AddField(c.nome, c.tipo, c.tipo == FieldType::String ? c.tamanho : 0);
        // The index gets the raw pointer before ds is moved into m_layouts. It stays valid when
        // that vector grows, because only the unique_ptr moves, not the dataset it owns.
        m_porNome.insert(a.dataset.toUpper(), ds.get());
        m_layouts.push_back(std::move(ds));
    }

    const auto texto = FieldType::String;
    const auto inteiro = FieldType::Integer;
    CdsXMLProg.AddField(QStringLiteral("CODPROG"), inteiro);
    CdsXMLProg.AddField(QStringLiteral("CODLEI"), inteiro);
    CdsXMLProg.AddField(QStringLiteral("PROGRAMA"), texto, 4);
    CdsXMLProg.AddField(QStringLiteral("PPA"), texto, 1);
    CdsXMLProg.AddField(QStringLiteral("JUSTIF"), texto, 255);
    CdsXMLProg.AddField(QStringLiteral("LDO"), texto, 1);
    CdsXMLProg.AddField(QStringLiteral("CODLEI_LDO"), inteiro);
    CdsXMLProg.AddField(QStringLiteral("TIPO_LANC"), texto, 2);

    CdsXmlAcao.AddField(QStringLiteral("CODPROG"), inteiro);
    CdsXmlAcao.AddField(QStringLiteral("CODACAO"), inteiro);
    CdsXmlAcao.AddField(QStringLiteral("EMPRESA"), inteiro);
    CdsXmlAcao.AddField(QStringLiteral("FUNCAO"), texto, 2);
    CdsXmlAcao.AddField(QStringLiteral("SUBFUNCAO"), texto, 3);
    CdsXmlAcao.AddField(QStringLiteral("TIPO_LANC"), texto, 2);
    // Adds 2 x 4 x 3 = 24 numeric columns, running ANO1_INI, ANO1_ALT, ANO1_FIM, ANO2_INI and so
    // on up to META4_FIM.
    for (const char *grupo : {"ANO", "META"})
        for (int ano = 1; ano <= 4; ++ano)
            for (const char *parte : {"INI", "ALT", "FIM"})
                CdsXmlAcao.AddField(QStringLiteral("%1%2_%3").arg(QLatin1String(grupo)).arg(ano).arg(QLatin1String(parte)),
                                    FieldType::Float);
    CdsXmlAcao.AddField(QStringLiteral("CODLEI"), texto, 20);
    CdsXmlAcao.AddField(QStringLiteral("PROJATIV"), texto, 4);

    // The first instance becomes the global one; a further instance leaves the pointer alone, and
    // the destructor clears it only for its own object.
    if (!DMZelbo2016)
        DMZelbo2016 = this;
}

TDMZelbo2016::~TDMZelbo2016()
{
    if (DMZelbo2016 == this)
        DMZelbo2016 = nullptr;
}

ClientDataSet *TDMZelbo2016::FindDataset(const QString &nome)
{
    return m_porNome.value(nome.toUpper(), nullptr);
}

ClientDataSet &TDMZelbo2016::Dataset(const QString &nome)
{
    ClientDataSet *ds = FindDataset(nome);
    if (!ds)
        throw EDatabaseError(QStringLiteral("Dataset '%1' not found").arg(nome));
    return *ds;
}

void TDMZelbo2016::Reinicia(ClientDataSet &ds)
{
    // This overload keeps whatever field list the dataset has, so the fields must be in place
    // before the call. Filter and index are dropped before the new table is created.
    ds.Close();
    ds.SetFiltered(false);
    ds.SetFilter(nullptr);
    ds.SetIndexFieldNames(QString());
    ds.CreateDataSet();
}

ClientDataSet &TDMZelbo2016::Reinicia(const QString &nome)
{
    ClientDataSet &ds = Dataset(nome);
    ds.Close();
    // A file loaded into the dataset brought its own field list; the layout's
    // comes back.
    if (const TLayoutArquivo *a = AchaLayout(ds.Name())) {
        // The old list is cleared first; otherwise the layout's fields would be added behind those
        // the loaded file brought.
        ds.ClearFields();
        for (const TCampoLayout &c : a->campos)
            ds.AddField(c.nome, c.tipo, c.tipo == FieldType::String ? c.tamanho : 0);
    }
    Reinicia(ds);
    return ds;
}
