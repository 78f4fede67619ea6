#pragma once
// How a layout file is written: the pattern nearly every generator follows.
//
// The protocol of one file is written once (GeraArquivo): start the file or
// skip it (not chosen, run cancelled), run its source query, walk the rows,
// fill one record per row, close the file (written, with its digest; not
// written when a row had errors) and empty its dataset. A generator keeps
// only what its file differs in: a class derived from TArquivoLayout with
// the query, the checks and the computed fields.
//
// What a file is made of is data (src/engine/layout/): arquivos.tsv names
// its dataset, its file, the method that writes it, its key fields and the
// parent files it checks its rows against; campos.tsv lists its fields in
// file order, one a line, each with its kind and size, its format (S, D, V,
// VNA, I or Z) and, when the field is a plain formatted copy of a source
// column, that column ("=" for the column of the field's own name);
// cadeias.tsv puts its method in the chain of each load type that offers
// the file. The copied fields are filled from the row before Linha runs;
// Linha sets only the computed ones, by name.
//
// The example is EMPENHO_SUBFUNCAO (generators/despesa/Empenho.cpp). Its
// fields in campos.tsv (tab-separated):
//
//     Empenho_SubFuncao  ORG_Codigo   texto  2   S  =
//     Empenho_SubFuncao  UNOR_Codigo  texto  3
//     Empenho_SubFuncao  EMP_Numero   texto  11
//     Empenho_SubFuncao  EMPS_Tipo    texto  1   S  =
//     Empenho_SubFuncao  EMPS_Valor   texto  17  V  =
//
// its query, whose aliases are the columns above, the ones Linha reads and
// EMPRESA, by which the engine keeps the rows of the run's entity (every
// value bound as a parameter):
//
//     static TConsulta ConsultaEMPENHO_SUBFUNCAO(const TGeracao &g)
//     {
//         const QString sql = "SELECT B.EMPRESA, B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO,"
//                             " A.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, ..."
//                             " AND " + Layout::FiltroMes("A.DATAE") + Layout::FiltroEntidade(g, "B.EMPRESA");
//         return {sql, Layout::ParametrosMes(g)};
//     }
//
// its generator and its registration (in RegistraEmpenhos, see Geradores.h):
//
//     class TEmpenhoSubfuncao : public TArquivoLayout {
//         TConsulta Consulta(const TGeracao &g) const override { return ConsultaEMPENHO_SUBFUNCAO(g); }
//         void Linha(TRegistro &r) override
//         {
//             r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
//             r.Define("EMP_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMPENHO")));
//         }
//     };
//     RegistraArquivo<TEmpenhoSubfuncao>(QStringLiteral("EMPENHO_SUBFUNCAO"), QStringLiteral("Empenho_SubFuncao"));
//
// and its method stands in the monthly load's chain (cadeias.tsv). A
// row that fails a check is logged with r.Erro (the file is then not
// written) or r.Advertencia (written, with the warning); Prepara reads once
// what every row needs (a court code table, a look-up) and Conclui runs
// after the last row.
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TGeracao;
class TCursorSQL;
class TSondaArquivo;
struct TLayoutArquivo;

// The source query of one file: its text and the values it binds. With
// `filtroEntidade` and a run for one entity, only rows whose EMPRESA column
// is that entity are walked.
struct TConsulta {
    QString sql;
    SqlParams params;
    bool filtroEntidade = true;
};

// The record being written and the source row it comes from.
class TRegistro {
public:
    TRegistro(TGeracao &g, const TLayoutArquivo &layout, ClientDataSet &ds, const TCursorSQL &fonte);
    ~TRegistro();
    TRegistro(const TRegistro &) = delete;
    TRegistro &operator=(const TRegistro &) = delete;

    TGeracao &g;

    // --- the source row -------------------------------------------------------
    // A column of the current row by name (found once per file; a column the
    // query lacks raises "Field 'X' not found").
    QString operator()(const char *coluna) const { return Texto(coluna); }
    QString Texto(const char *coluna) const;
    bool Nulo(const char *coluna) const;
    double Valor(const char *coluna) const;
    // Number of the source row, for the log.
    int Linha() const;

    // --- the record -------------------------------------------------------------
    // A field by name, formatted by its kind and size (Ret, or StrZero for
    // kind Z).
    void Define(const char *campo, const QString &valor);
    // An integer field.
    void DefineInteiro(const char *campo, int valor);
    // The record is not written: it is dropped at once, so the generator
    // may then change records written before.
    void Ignora();
    bool Ignorado() const { return m_ignorado; }
    // Writes the record now (the engine would at the end of the row) and
    // answers its row number in the file.
    int Grava();
    ClientDataSet &Arquivo() { return m_ds; }
    Field &Campo(const char *campo);
    // Instead of this record, a record written before (its row number in
    // the file, as Grava answered) changes: the amount field `campo` gets
    // `valor` added, or the field gets a new value (formatted by its kind).
    void SomaEmRegistro(int linha, const char *campo, double valor);
    void DefineEmRegistro(int linha, const char *campo, const QString &valor);

    // --- the log ------------------------------------------------------------------
    void Erro(const QString &descricao, const QString &resolver);
    void Advertencia(const QString &descricao, const QString &resolver);

    // The engine's side: the next source row begins (a new record with the
    // fields copied from their columns), and ends (posted unless ignored).
    void Inicia();
    void Termina();

private:
    struct Nome {
        const char *chave;
        int indice;
    };
    int coluna(const char *nome) const;
    int campo(const char *nome) const;
    void definido(int campo);
    void posta();
    static int acha(std::vector<Nome> &cache, int &dica, const char *nome, const std::function<int(const QString &)> &f);

    const TLayoutArquivo &m_layout;
    ClientDataSet &m_ds;
    const TCursorSQL &m_fonte;
    struct Copia {
        int campo;
        int coluna;
    };
    std::vector<Copia> m_copias;
    mutable std::vector<Nome> m_colunas, m_campos;
    mutable int m_dicaColuna = 0, m_dicaCampo = 0;
    bool m_ignorado = false;
    bool m_gravado = false;
    TSondaArquivo *m_sonda;
    std::vector<bool> m_definidos; // fields of the record given a value (only with a watcher)
};

// What a file differs in. One object per file written: members may keep
// state from row to row.
class TArquivoLayout {
public:
    virtual ~TArquivoLayout() = default;
    // After the file is started, before its query: repairs, tables read once.
    virtual void Prepara(TGeracao &) {}
    // The file's source query. An empty text (after Prepara logged why the
    // query cannot run) closes the file without walking any row.
    virtual TConsulta Consulta(const TGeracao &g) const = 0;
    // The checks and computed fields of one record.
    virtual void Linha(TRegistro &) {}
    // After the last row, before the file is closed.
    virtual void Conclui(TGeracao &) {}
};

// What the generators do with their files, watched from outside (the tests'
// check of every generator): the columns a row routine asks for, the fields
// each record it writes gets, the records of each file closed. Without a
// watcher the engine does nothing more.
class TSondaArquivo {
public:
    virtual ~TSondaArquivo() = default;
    // The rows of a file begin; `fonte` holds its query's columns.
    virtual void Inicio(const TLayoutArquivo &, const TCursorSQL & /*fonte*/) {}
    // A column asked for by name, the first time in the file (for a field
    // copied from it or by the routine); `existe` false when the query lacks
    // it.
    virtual void Coluna(const TLayoutArquivo &, const QString & /*coluna*/, bool /*existe*/) {}
    // A record went into the file; `definidos[i]` tells whether its field i
    // got a value: copied from its column, given by Define or DefineInteiro
    // (an empty value too), or set through Campo. A record written before
    // and changed afterwards comes again with the field changed.
    virtual void Registro(const TLayoutArquivo &, const std::vector<bool> & /*definidos*/) {}
    // A file closes with the records of `ds`, whether its generator walked
    // its rows through TRegistro or by itself.
    virtual void Fecha(const TLayoutArquivo &, const ClientDataSet & /*ds*/) {}
};
// The watcher of every file from now on (null: none).
void DefineSondaArquivo(TSondaArquivo *sonda);

// Writes the layout file of `dataset` with `gerador`.
void GeraArquivo(TGeracao &g, const QString &dataset, TArquivoLayout &gerador);
// The same for the companion of the file just closed, a file with no list
// item of its own (CRIAR_ARQ_Vinculado).
void GeraArquivoVinculado(TGeracao &g, const QString &dataset, TArquivoLayout &gerador);

// The protocol's two ends for a generator that walks its rows itself: the
// dataset of the file, emptied, or null when the file is not to be made;
// and the close (Fecha_arq, then the dataset is emptied).
ClientDataSet *AbreArquivo(TGeracao &g, const QString &dataset);
void FechaArquivo(TGeracao &g, ClientDataSet &ds);

// Registers the generator of method `metodo` as a new T per file.
void RegistraArquivo(const QString &metodo, const QString &dataset,
                     std::function<std::unique_ptr<TArquivoLayout>()> fabrica);
template <typename T>
void RegistraArquivo(const QString &metodo, const QString &dataset)
{
    RegistraArquivo(metodo, dataset, [] { return std::make_unique<T>(); });
}

// A generator registered by hand (RegistraGerador) that writes its file
// through a T: its query is known to ConsultaDoGerador like the others'.
void RegistraConsulta(const QString &metodo, std::function<std::unique_ptr<TArquivoLayout>()> fabrica);

// A new generator of a method registered by RegistraArquivo or
// RegistraConsulta; null for a method registered otherwise or not at all.
std::unique_ptr<TArquivoLayout> CriaGerador(const QString &metodo);

// The source query a registered generator of this kind runs for the run's
// values in `g` (benchmarks run them without writing); raises for a method
// registered otherwise or not at all.
TConsulta ConsultaDoGerador(const QString &metodo, const TGeracao &g);
