#pragma once
// Layout data module: one in-memory table per layout file of the court's
// layout, named after the file ("Agencia" for "AGENCIA.XML"), whose fields in
// order are the file's columns, plus the work datasets of the generation
// engine.
//
// What the layout is made of lives in three tables carried inside the program
// (layout/arquivos.tsv: dataset, file, generators, key, family, parents;
// layout/campos.tsv: the fields of each dataset in file order with their
// kind, size and source column; layout/cadeias.tsv: the chain of each load
// type, which makes its file list), so a layout change is a data change.
#include "platform/ClientDataSet.h"
#include "engine/CursorSQL.h"
#include "platform/SqlClientDataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct TCampoLayout {
    QString nome;
    FieldType tipo = FieldType::String; // String or Integer
    int tamanho = 0;                    // characters of a text field
    // How a generator formats the field: "S" (cut to its size), "D" (date),
    // "V" (amount), "VNA", "I" (integer) or "Z" (zero-filled to its size).
    QString formato;
    // The source column the field is a plain formatted copy of; empty when
    // the generator computes it or when the field is always empty.
    QString coluna;
    bool vazio = false; // always empty: no generator fills it
};

// One layout file as the registry describes it.
struct TLayoutArquivo {
    enum class Situacao { Arquivo, SemArquivo, SemGerador };

    QString dataset;       // "Agencia"
    QString arquivo;       // "AGENCIA.XML"; empty when no file is ever written
    QStringList geradores; // method names that fill it ("AGENCIA"); two for the revenue forecast
    Situacao situacao = Situacao::Arquivo;
    // Load types (0..8) whose file list offers the file, and those where the
    // item is marked " (Vetado)", in ascending order (from the chains).
    QList<int> cargas;
    QList<int> cargasVetadas;
    QString chave;            // key fields of the duplicate check, ";"-separated
    QString familia;          // family of generators that writes it ("despesa"); empty while not built
    // The files the generator checks its rows against in the load-type
    // folder (name without ".XML", upper-case).
    QStringList pais;
    std::vector<TCampoLayout> campos; // empty while not yet described

    // Name of the file without ".XML" as the file lists show it.
    QString nomeItem() const { return arquivo.left(arquivo.size() - 4); }
};

// One entry of the chain of a load type.
struct TItemCadeia {
    QString metodo; // generator method ("AGENCIA")
    // Mark of the method's item in the load type's file list, without the
    // parentheses: "Vetado", "Folha Pagto.", "Novo 2015", or empty.
    QString marca;
    bool chamado = true; // false: the list offers the item, the chain does not call it
};

class TDMZelbo2016 {
public:
    TDMZelbo2016();
    ~TDMZelbo2016();
    TDMZelbo2016(const TDMZelbo2016 &) = delete;
    TDMZelbo2016 &operator=(const TDMZelbo2016 &) = delete;

    // --- work datasets ---------------------------------------------------
    TCursorSQL CdsGeral;      // source rows of the current generator (see TGeracao::SQL)
    SqlClientDataSet CdsTemp; // files read back or rewritten; queries on the suite database
    ClientDataSet CdsVer;     // a court code table (ArqZelbo)
    ClientDataSet CdsVer2;    // a layout file of the load-type folder (AbreXML)
    ClientDataSet CdsVer3;    // a second court code table
    ClientDataSet CdsXMLProg; // LDO programmes
    ClientDataSet CdsXmlAcao; // LDO actions
    // Stored documents that the contract and tender generators export: they
    // set its command text to their export query and open it.
    SqlClientDataSet cdsDOC;

    // --- layout datasets -------------------------------------------------
    // By dataset name, ignoring case. Dataset raises EDatabaseError
    // "Dataset 'X' not found" for a name that is not in the layout.
    ClientDataSet &Dataset(const QString &nome);
    ClientDataSet *FindDataset(const QString &nome);
    ClientDataSet &operator[](const QString &nome) { return Dataset(nome); }
    // The generator's reset: close, create empty from the layout's fields,
    // open; the dataset keeps no filter or index.
    ClientDataSet &Reinicia(const QString &nome);
    static void Reinicia(ClientDataSet &ds);

    // --- registry ----------------------------------------------------------
    static const std::vector<TLayoutArquivo> &Layouts();
    static const TLayoutArquivo *AchaLayout(const QString &dataset);
    // By file name with or without ".XML", ignoring case.
    static const TLayoutArquivo *AchaLayoutPorArquivo(const QString &arquivo);
    // The chain of load type `carga` (0..8) in call order, with the items its
    // list offers but does not call; empty for another number.
    static const std::vector<TItemCadeia> &Cadeia(int carga);
    // The methods of the chains that write no file: those of the layouts
    // marked "sem arquivo" and those the registry lists without a dataset.
    static const QStringList &MetodosSemArquivo();

private:
    std::vector<std::unique_ptr<ClientDataSet>> m_layouts; // in registry order
    QHash<QString, ClientDataSet *> m_porNome;             // upper-case name
};

extern TDMZelbo2016 *DMZelbo2016;
