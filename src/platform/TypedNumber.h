#pragma once
// The one reader of numbers typed by the user into a number field, for the
// bound edits of the forms (DataBinding) and the cells of the grids
// (DataSetModel): the text is read as DbText::parseTypedNumber reads it,
// exactly (digits as text, never through a binary float on the way to an
// exact column), and checked against what the field's column holds, so that
// a value the column would store changed is refused instead.
//
// What a field holds, by its definition (FieldDef):
//   Integer       a whole number of its storage (SMALLINT -32768 to 32767,
//                 INTEGER -2147483648 to 2147483647);
//   Bcd, scale 0  a whole number of 64 bits (BIGINT);
//   Bcd, scale s  s decimals and precision - s digits before them, but no
//                 more than 15 significant digits in all: the database
//                 driver passes scaled values as binary doubles, exact up to
//                 15 digits and not beyond (13 before the comma at scale 2,
//                 whatever the column's own precision);
//   Bcd, no scale any decimal (a dataset made by the program itself);
//   Float         up to 15 significant digits (7 for a single-precision
//                 column), as the program shows a binary float.
// Zeros at the end of the decimals hold nothing and are taken ("1,50" in a
// field of one decimal, "3,00" in a whole-number field).
//
// A box that holds the number (SpinEdit) may hold it to a range of its own
// as well: a number outside that range is refused by it, whatever the field
// could hold.
#include "platform/ClientDataSet.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace TypedNumber {

enum class Refusal {
    None,            // the text is a value of the field (or blank)
    NotANumber,      // no number in any form the program reads
    TooLarge,        // more digits before the comma than the field holds, or out of its range
    TooManyDecimals, // more decimals than the field keeps
    OutOfRange,      // outside the range of the box that holds it
};

// The numbers a box takes, both ends included.
struct Range {
    qint64 min = 0;
    qint64 max = 0;
};

struct Reading {
    Refusal refusal = Refusal::None;
    // The field's value for the text: null for a blank text; an int for an
    // Integer field, the exact decimal text at the field's scale for a Bcd
    // field ("1234.50"), a double for a Float field. Invalid when refused.
    QVariant value;
};

// Whether the field is a number (Integer, Float or Bcd).
bool IsNumber(FieldType type);

// Reads `text` as a value of a field defined by `def` (a number field),
// held to `range` when there is one. In a whole-number field the range is
// what the field and the box both take, and a whole number beyond it is
// OutOfRange, not TooLarge.
Reading Read(const FieldDef &def, const QString &text, std::optional<Range> range = std::nullopt);

// The message of a refusal (empty for Refusal::None), naming the field as
// `name`; `mark` ends its first sentence ("!!!", or "!" in the newer forms):
//   "Número Inválido no Campo Valor!!!"
//   "Valor Grande Demais no Campo Valor!!! O campo aceita até 13 dígitos antes da vírgula."
//   "Casas Decimais Demais no Campo Valor!!! O campo aceita até 2 casas depois da vírgula."
//   "Valor Fora da Faixa no Campo Quantidade!!! O campo aceita de 0 a 999999999."
// (`range` as given to Read).
QString Message(Refusal refusal, const FieldDef &def, const QString &name, const QString &mark = QStringLiteral("!!!"),
                std::optional<Range> range = std::nullopt);

} // namespace TypedNumber
