#pragma once
// The stored layout variants of one report in the suite table RB_RELATORIOS:
// the rows of folder 0 whose FORMULARIO and COMPONENTE are the form's and the
// report's names in capitals. LAYOUT holds a layout-override document
// (reports/LayoutRelatorio.h); PADRAO "S" marks the default variant; a row
// with CHAVE_VASTRENU set is one of the maker's own, which is only copied.
// A row is always found by its key (PASTA, CODIGO), never by its name, since
// names repeat. Every value is bound; every change runs in one transaction on
// the shared connection, committed, or rolled back with the database's
// error shown through Tratar_Erro.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct VarianteLayout {
    int pasta = 0;
    int codigo = 0;
    QString nome;
    QDateTime modificado; // its day and clock time, in UTC (DbText::dateTime)
    bool padrao = false;
    bool doFabricante = false; // CHAVE_VASTRENU set
    QByteArray layout;
};

class VariantesLayout {
public:
    VariantesLayout(const QString &formulario, const QString &componente);

    const QString &Formulario() const { return m_formulario; } // in capitals
    const QString &Componente() const { return m_componente; }

    // The report's variants ordered by NOME.
    std::vector<VarianteLayout> Lista() const;
    // The default variant; none when no row is marked "S".
    std::optional<VarianteLayout> Padrao() const;
    std::optional<VarianteLayout> Le(int pasta, int codigo) const;

    // A new row: PASTA 0, CODIGO assigned by the database, TIPO 1,
    // MODIFICADO now. With `padrao` every other variant loses its mark in
    // the same transaction. Answers the new CODIGO, nothing on failure.
    std::optional<int> Inclui(const QString &nome, const QByteArray &layout, bool padrao = false);
    bool GravaLayout(int pasta, int codigo, const QByteArray &layout);
    bool Renomeia(int pasta, int codigo, const QString &nome);
    bool Exclui(int pasta, int codigo);
    // Every variant "N", then this one "S".
    bool MarcaPadrao(int pasta, int codigo);
    // Every variant "N": the report prints its built-in layout.
    bool TiraPadrao();

private:
    QString m_formulario;
    QString m_componente;
};

// A file name taken from outside for the report-layout folder: only a plain
// name (no folder separator, no drive, not "." or "..", no "..").
bool NomeDeArquivoSimples(const QString &nome);

// The file name proposed when a variant is saved to a file: its name without
// commas, points, colons, slashes, asterisks, hyphens, acute accents, double
// quotes, parentheses, brackets, braces and vertical bars, and ".RTM".
QString NomeArquivoProposto(const QString &nomeVariante);
