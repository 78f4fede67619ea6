#pragma once
// Filter expressions of a ClientDataSet, as the user types them in the XML
// viewer:
//
//   DESTREC_CODIGO >= '100000' AND NOT (Upper(DESCRICAO) LIKE '%SAÚDE%')
//   EMP_Valor > 10.5 OR [Nome com brancos] IS NULL
//   ESPRC_TIPO_CONTA IN ('A', 'S') AND ESPRC_CODIGO = '1.1*'
//
// - Field names are matched ignoring case; a name with blanks or other odd
//   characters goes between brackets.
// - Texts go between apostrophes, an apostrophe inside doubled ('D''AGUA');
//   numbers are written with a point (10.5, -3).
// - Comparisons = <> < > <= >=, IS NULL, IS NOT NULL, LIKE (% any run of
//   characters, _ one character), IN (v1, v2, ...), NOT LIKE, NOT IN; AND,
//   OR, NOT and parentheses (NOT before AND before OR); the functions
//   Upper, Lower and Trim. Keywords and function names in any letter case.
// - = and <> with a text ending in '*' compare only the text before the
//   asterisk with the start of the value.
// - A text compared with a number compares as a number when its text is one
//   (point or comma as the decimal mark); otherwise both compare as texts.
//   Texts compare by character code, letter case counting.
// - An empty text field is null: IS NULL finds it and it equals ''. A
//   comparison with a null number or date is false.
// - A date or time field compared with a text compares as a date when the
//   text is one ("dd/MM/yyyy" or "yyyy-MM-dd", with an optional time).
#include "platform/ClientDataSet.h"

#include <QString>
#include <memory>

class FilterExpression {
public:
    // Compiles `text` against the fields of `ds`. Raises EDatabaseError
    // "Filtro inválido: <reason> (posição <n>)." (n: the 1-based character
    // where the fault was found) when it is not a valid expression.
    static std::shared_ptr<const FilterExpression> compile(const QString &text, const ClientDataSet &ds);

    bool matches(const RecordView &r) const;

    ~FilterExpression();
    struct Node;

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
};
