#pragma once
// The court's code tables published as spreadsheets (resource destinations
// with their identifiers, groups and details, and the court's revenue codes
// of ESPECIFICACAO_RECEITA), turned into the XML data packets the generators
// read from the court code-table folder; and the join of the two yearly files of a
// table into the year-less file.
//
// Every file is written in the ANSI form (plain XML declaration, Windows-1252
// text) and only once everything was read and checked: a missing or
// unreadable source, or a character the code page cannot hold, leaves the
// file that was there as it was.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TCampoImportacao {
    QString nome;
    int largura = 0;
    int coluna = 0; // spreadsheet column (A = 1); 0: left empty
    int zeros = 0;  // > 0: the digits only, StrZero to this width
};

struct TTabelaImportacao {
    QString combo;   // item of the table combo, matched exactly
    QString arquivo; // file written by the import
    std::vector<TCampoImportacao> campos;
    int campoCodigo = 1;    // field shown with the description while importing
    int campoDescricao = 2;
    QString unificado;   // file written by the join; "" when the table has none
    QStringList anuais;  // files the join reads, in this order
    bool pontua2016 = false; // the join dots the revenue codes of the second file
    bool item = true;        // offered by the table combo (otherwise typed)

    // Name of the written file without ".XML".
    QString nomeBase() const { return arquivo.left(arquivo.size() - 4); }
};

namespace ImportaXLS {

const std::vector<TTabelaImportacao> &Tabelas();
// The table of a combo text (exact match); nullptr when none.
const TTabelaImportacao *Tabela(const QString &combo);
// Items of the table combo, in order.
QStringList ItensCombo();

struct Resultado {
    bool ok = false;
    QString mensagem; // what to tell the user, success or not
    int registros = 0;
};

// After each record: rows read so far, rows to read, and the record's code
// and description ("000012 - SAÚDE").
using Progresso = std::function<void(int feitas, int total, const QString &registro)>;

// "Gerar Arquivos XML": the first worksheet of `planilha` from row 2 on, up
// to the first row whose column B is empty, into the table's file in
// `pasta`. Errors that are not the user's (a file that cannot be written)
// raise EInOutError.
Resultado GeraArquivoXML(const QString &planilha, const QString &combo, const QString &pasta,
                         const Progresso &progresso = {});

// "Criar XML Unificado": the yearly files of the table in `pasta`, the first
// then the second, into the joined file; every field copied by name. An
// unreadable yearly file raises EInOutError.
Resultado CriaXMLUnificado(const QString &combo, const QString &pasta);

// The court's dotted form of a 2016 revenue code: "1112010100" ->
// "1.1.1.2.01.01.00" (characters 1 to 4 each followed by a point, then 5-6,
// 7-8 and 9-10 separated by points).
QString CodigoReceitaPontuado(const QString &codigo);

} // namespace ImportaXLS
