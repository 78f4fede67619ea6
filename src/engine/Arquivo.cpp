/*
 * Writes the rows of a query into a file's dataset under the control of a generator object. gera
 * opens the file, lets the generator prepare, runs its query and passes the source rows through a
 * TRegistro, which appends a record, copies the mapped columns and posts it after the generator's
 * Linha, unless that dropped or already posted it. Closing hands the dataset to the TGeracao and
 * empties it. Generators are found through factories registered by method name, and the source
 * rows come through the shared cursor CdsGeral.
 */
#include "engine/Arquivo.h"

#include "app/Funcoes.h"
#include "engine/CursorSQL.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/Exceptions.h"

#include <QHash>

#include <cstring>

namespace {

// Null when nothing observes the run. A TRegistro copies the pointer when built, so changing the
// probe reaches only later ones; FechaArquivo reads it directly.
TSondaArquivo *sondaAtual = nullptr;

QString formata(const TCampoLayout &c, const QString &valor)
{
    // Only a one-character formato is compared here; an empty or longer one goes to Ret. S with
    // tamanho 0 comes back uncut, while S with tamanho 10 goes through Ret.
    const char16_t f = c.formato.size() == 1 ? c.formato.front().unicode() : u'\0';
    if (f == u'Z')
        return StrZero(c.tamanho, valor);
    if (f == u'S' && c.tamanho == 0)
        return valor; // a text kept as it is in an integer field
    return Ret(c.formato, valor, c.tamanho);
}

const TLayoutArquivo &layoutDe(const QString &dataset)
{
    const TLayoutArquivo *l = TDMZelbo2016::AchaLayout(dataset);
    if (!l)
        throw EDatabaseError(QStringLiteral("Dataset '%1' not found").arg(dataset));
    return *l;
}

// The file of `dataset` started (as the companion of the file just closed
// when `vinculado`), its dataset emptied; null when it is not to be made.
ClientDataSet *abre(TGeracao &g, const QString &dataset, bool vinculado)
{
    const TLayoutArquivo &layout = layoutDe(dataset);
    // CRIAR_ARQ and CRIAR_ARQ_Vinculado take no arguments, so what they need to know of the file
    // must be in g before the call.
    g.ArqXML = layout.arquivo;
    g.VarChavePrimaria = layout.chave;
    if (!(vinculado ? g.CRIAR_ARQ_Vinculado() : g.CRIAR_ARQ()))
        return nullptr;
    return &DMZelbo2016->Reinicia(dataset);
}

} // namespace

// ---------------------------------------------------------------------------
// TRegistro

void DefineSondaArquivo(TSondaArquivo *sonda) { sondaAtual = sonda; }

TRegistro::TRegistro(TGeracao &ger, const TLayoutArquivo &layout, ClientDataSet &ds, const TCursorSQL &fonte)
    : g(ger), m_layout(layout), m_ds(ds), m_fonte(fonte), m_sonda(sondaAtual)
{
    if (m_sonda)
        m_sonda->Inicio(layout, fonte);
    // The fields copied from a column, each column found once.
    for (size_t i = 0; i < layout.campos.size(); ++i) {
        const TCampoLayout &c = layout.campos[i];
        if (c.coluna.isEmpty())
            continue;
        const int col = fonte.FieldIndex(c.coluna);
        if (m_sonda)
            m_sonda->Coluna(layout, c.coluna, col >= 0);
        if (col < 0)
            throw EDatabaseError(fonte.Name() + QStringLiteral(": Field '") + c.coluna + QStringLiteral("' not found"));
        // The position in layout.campos doubles as the dataset's field index, so both must keep
        // the same order. Example: campos[2] fed by query column 5 gives the pair {2, 5}.
        m_copias.push_back({int(i), col});
    }
}

TRegistro::~TRegistro() = default;

// Finds a name's index and remembers it. The cache keeps the pointer, not the text, so names must
// outlive the record, as string literals do. Example: a first row asking for A, B and C fills
// entries 0 to 2; Inicia sets the hint back to 0, and on the next row the same three literals
// match with one pointer comparison each. If f throws, nothing is cached.
int TRegistro::acha(std::vector<Nome> &cache, int &dica, const char *nome,
                    const std::function<int(const QString &)> &f)
{
    // A generator asks for its names in the same order on every row: the
    // entry after the last one found is tried first.
    const int n = int(cache.size());
    if (dica < n && cache[size_t(dica)].chave == nome)
        return cache[size_t(dica++)].indice;
    for (int i = 0; i < n; ++i)
        if (cache[size_t(i)].chave == nome) {
            dica = i + 1;
            return cache[size_t(i)].indice;
        }
    for (int i = 0; i < n; ++i)
        if (std::strcmp(cache[size_t(i)].chave, nome) == 0) {
            dica = i + 1;
            return cache[size_t(i)].indice;
        }
    const int indice = f(QLatin1String(nome));
    cache.push_back({nome, indice});
    dica = n + 1;
    return indice;
}

int TRegistro::coluna(const char *nome) const
{
    return acha(m_colunas, m_dicaColuna, nome, [this](const QString &n) {
        const int i = m_fonte.FieldIndex(n);
        if (m_sonda)
            m_sonda->Coluna(m_layout, n, i >= 0);
        if (i < 0)
            throw EDatabaseError(m_fonte.Name() + QStringLiteral(": Field '") + n + QStringLiteral("' not found"));
        return i;
    });
}

int TRegistro::campo(const char *nome) const
{
    return acha(m_campos, m_dicaCampo, nome, [this](const QString &n) { return m_ds.FieldByName(n).Index(); });
}

QString TRegistro::Texto(const char *nome) const { return m_fonte.Fields(coluna(nome)).AsString(); }
bool TRegistro::Nulo(const char *nome) const { return m_fonte.Fields(coluna(nome)).IsNull(); }
double TRegistro::Valor(const char *nome) const { return m_fonte.Fields(coluna(nome)).AsFloat(); }
int TRegistro::Linha() const { return m_fonte.RecNo(); }

void TRegistro::Define(const char *nome, const QString &valor)
{
    const int i = campo(nome);
    m_ds.Fields(i).SetAsString(formata(m_layout.campos[size_t(i)], valor));
    if (m_sonda)
        definido(i);
}

// Stores the number directly: the layout's formato and tamanho are not applied, unlike in Define.
void TRegistro::DefineInteiro(const char *nome, int valor)
{
    const int i = campo(nome);
    m_ds.Fields(i).SetAsInteger(valor);
    if (m_sonda)
        definido(i);
}

void TRegistro::definido(int i)
{
    if (!m_ignorado) {
        m_definidos[size_t(i)] = true;
        return;
    }
    // A record written before, changed (DefineEmRegistro, SomaEmRegistro).
    std::vector<bool> so(m_layout.campos.size(), false);
    so[size_t(i)] = true;
    m_sonda->Registro(m_layout, so);
}

void TRegistro::posta()
{
    if (m_sonda) {
        // A field set through Campo holds a value now.
        for (size_t i = 0; i < m_definidos.size(); ++i)
            if (!m_definidos[i] && !m_ds.Fields(int(i)).IsNull())
                m_definidos[i] = true;
        m_sonda->Registro(m_layout, m_definidos);
    }
    m_ds.Post();
    g.AnotaLinhaFonte(Linha());
}

// Gives the raw field: no formatting, and the probe learns of the change only in posta, if the
// value is not null.
Field &TRegistro::Campo(const char *nome) { return m_ds.Fields(campo(nome)); }

// linha is a dataset record number, such as Grava returns. The stored text may use a decimal
// comma: "10,50" plus 2.25 gives 12.75, which Define formats again. An empty text counts as 0.
// Ignora comes first, dropping the open append before SetRecNo moves away.
void TRegistro::SomaEmRegistro(int linha, const char *nome, double valor)
{
    Ignora();
    m_ds.SetRecNo(linha);
    m_ds.Edit();
    const double soma = Campo(nome).AsString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() + valor;
    Define(nome, Layout::TextoValor(soma));
    m_ds.Post();
}

void TRegistro::DefineEmRegistro(int linha, const char *nome, const QString &valor)
{
    Ignora();
    m_ds.SetRecNo(linha);
    m_ds.Edit();
    Define(nome, valor);
    m_ds.Post();
}

void TRegistro::Ignora()
{
    // Cancels just once per row, so several SomaEmRegistro calls can follow one another; Termina
    // then posts nothing for this row.
    if (!m_ignorado)
        m_ds.Cancel();
    m_ignorado = true;
}

void TRegistro::Erro(const QString &descricao, const QString &resolver)
{
    g.Advertencia = false;
    g.Log(descricao, resolver, Linha());
}

void TRegistro::Advertencia(const QString &descricao, const QString &resolver)
{
    g.Advertencia = true;
    g.Log(descricao, resolver, Linha());
}

// Posts before the row ends, so the generator can keep the record number for later changes.
// m_gravado stops a second post here and in Termina.
int TRegistro::Grava()
{
    if (!m_gravado && !m_ignorado)
        posta();
    m_gravado = true;
    return m_ds.RecNo();
}

void TRegistro::Inicia()
{
    m_ignorado = false;
    m_gravado = false;
    m_dicaColuna = m_dicaCampo = 0;
    m_ds.Append();
    for (const Copia &c : m_copias)
        m_ds.Fields(c.campo).SetAsString(formata(m_layout.campos[size_t(c.campo)], m_fonte.Fields(c.coluna).AsString()));
    if (m_sonda) {
        m_definidos.assign(m_layout.campos.size(), false);
        for (const Copia &c : m_copias)
            m_definidos[size_t(c.campo)] = true;
    }
}

void TRegistro::Termina()
{
    if (!m_ignorado && !m_gravado)
        posta();
}

// ---------------------------------------------------------------------------
// The protocol

ClientDataSet *AbreArquivo(TGeracao &g, const QString &dataset) { return abre(g, dataset, false); }

void FechaArquivo(TGeracao &g, ClientDataSet &ds)
{
    if (sondaAtual)
        if (const TLayoutArquivo *l = TDMZelbo2016::AchaLayout(ds.Name()))
            sondaAtual->Fecha(*l, ds);
    g.Fecha_arq(ds.RecordCount(), ds);
    // The rows are in the file now: a run holds the rows of one file at a
    // time rather than those of every file it wrote.
    TDMZelbo2016::Reinicia(ds);
}

namespace {

void gera(TGeracao &g, const QString &dataset, TArquivoLayout &gerador, ClientDataSet *ds)
{
    if (!ds)
        return;
    gerador.Prepara(g);
    const TConsulta c = gerador.Consulta(g);
    // No query: Prepara found (and logged) that the file's query cannot
    // run; the file closes without rows.
    if (!c.sql.isEmpty()) {
        g.SQL(c.sql, c.filtroEntidade, c.params);
        TCursorSQL &fonte = DMZelbo2016->CdsGeral;
        TRegistro r(g, layoutDe(dataset), *ds, fonte);
        while (!fonte.Eof()) {
            r.Inicia();
            try {
                gerador.Linha(r);
            } catch (...) {
                // Drops the half-filled record before the error goes on; Conclui and FechaArquivo
                // are then skipped.
                r.Ignora();
                throw;
            }
            r.Termina();
            // The loop has no Next of its own and relies on Incrementar to advance the source;
            // ignored rows pass here too.
            g.Incrementar();
        }
    }
    // Runs before the close, while the rows are still in the dataset, and also when there was no
    // query.
    gerador.Conclui(g);
    FechaArquivo(g, *ds);
}

} // namespace

void GeraArquivo(TGeracao &g, const QString &dataset, TArquivoLayout &gerador)
{
    gera(g, dataset, gerador, AbreArquivo(g, dataset));
}

void GeraArquivoVinculado(TGeracao &g, const QString &dataset, TArquivoLayout &gerador)
{
    gera(g, dataset, gerador, abre(g, dataset, true));
}

namespace {
using Fabrica = std::function<std::unique_ptr<TArquivoLayout>()>;
QHash<QString, Fabrica> &fabricas()
{
    // Created on the first call, so registrations made during static initialization find the table
    // ready whatever the order of the source files.
    static QHash<QString, Fabrica> f; // upper-case method name
    return f;
}
} // namespace

// Names match without regard to case, and registering one again replaces its factory.
void RegistraConsulta(const QString &metodo, Fabrica fabrica) { fabricas().insert(metodo.toUpper(), std::move(fabrica)); }

void RegistraArquivo(const QString &metodo, const QString &dataset, Fabrica fabrica)
{
    RegistraConsulta(metodo, fabrica);
    RegistraGerador(metodo, [dataset, fabrica = std::move(fabrica)](TGeracao &g) {
        const std::unique_ptr<TArquivoLayout> gerador = fabrica();
        GeraArquivo(g, dataset, *gerador);
    });
}

std::unique_ptr<TArquivoLayout> CriaGerador(const QString &metodo)
{
    const auto it = fabricas().constFind(metodo.toUpper());
    return it == fabricas().constEnd() ? nullptr : it.value()();
}

// Asks a fresh generator for its query without calling Prepara or opening the file, so Consulta
// must work without them.
TConsulta ConsultaDoGerador(const QString &metodo, const TGeracao &g)
{
    const std::unique_ptr<TArquivoLayout> gerador = CriaGerador(metodo);
    if (!gerador)
        throw Exception(QStringLiteral("Gerador não registrado: ") + metodo);
    return gerador->Consulta(g);
}
