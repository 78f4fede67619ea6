#pragma once
// Widgets bound to a field of the current record of a DataSource: the widget
// shows the field's value whenever the record, the state or the rows change,
// and while the record is being edited or inserted it writes what the user
// changes back into the field at once (nothing is written in browse state;
// the next read puts the stored value back).
//
// Supported widgets and how they hold the value:
//   QLineEdit       the text (AsString); with an input mask, a text with no
//                   letter or digit stores null, otherwise the text as shown,
//                   mask punctuation included ("314.159.265-90"); a text
//                   that leaves a position the mask requires blank is
//                   refused (MaskIncomplete). The
//                   field's size becomes the edit's maximum length. An
//                   unmasked edit of a number field reads the text as
//                   TypedNumber does ("1.234,56", "1234,56", "1234.56"); a
//                   text that is no such number, or one the field cannot
//                   hold as typed (too large, too many decimals), leaves the
//                   field null while it stays in the edit, also when other
//                   fields are written meanwhile (NumberRefusal tells why,
//                   so that a form refuses to save it).
//   QPlainTextEdit  the text, every character as it is (MemoText).
//   QComboBox       editable: the text, held to the field's size as a line
//                   edit is; otherwise the item whose data (when set) or
//                   text equals the value, no item when none does.
//   QCheckBox       Boolean fields true/false; other fields take the texts of
//                   the dynamic properties "ValueChecked"/"ValueUnchecked"
//                   ("S"/"N" by default).
//   DateEdit        the date as typed (TypedDate): a real date stores that
//                   date (its text dd/MM/yyyy in a text field), the blank
//                   mask stores null; any other text leaves the field null
//                   while it stays in the edit, also when other fields are
//                   written meanwhile (Readable tells, for a form to refuse
//                   it). A plain QDateEdit is not bound: it edits a date
//                   section by section and corrects what is typed.
//   SpinEdit        as an unmasked QLineEdit: the text, read by the field's
//                   reader, and held besides to the box's minimum and
//                   maximum as they are when it is read: a number outside
//                   them is refused as one the field cannot hold (a plain
//                   QSpinBox or QDoubleSpinBox is not bound: it drops
//                   characters before any reader sees them).
//   QGroupBox       a radio group: its QRadioButton children carry the value
//                   they stand for in the dynamic property "Value".
//   QLabel          the text, read only.
// A bound widget carries the dynamic property "DataField" with the field name
// (the form routines tell data-aware controls from plain ones by it).
#include "platform/TypedNumber.h"

#include <QString>

class QPlainTextEdit;
class QWidget;
class DataSource;

namespace DataBinding {

extern const char *const kDataField; // "DataField"

// Binds `w` to `field` of `src`'s table (the link lives as long as the
// widget). A widget bound again drops its earlier link.
void Bind(QWidget *w, DataSource *src, const QString &field);
// Whether the widget is bound, and to which field ("" when not).
bool IsBound(const QWidget *w);
QString BoundField(const QWidget *w);
// Whether `w` is an unmasked QLineEdit or a SpinEdit bound to a number field
// (integer, float or exact decimal) of an open table.
bool HoldsNumber(const QWidget *w);
// Why such an edit's text is no value of its field: None for a blank text,
// the field's value as shown, or a number the field holds as typed; a
// SpinEdit's number outside its minimum and maximum is OutOfRange, even
// the field's value as shown.
TypedNumber::Refusal NumberRefusal(const QWidget *w);
// Whether `w` is a DateEdit bound to a field of an open table.
bool HoldsDate(const QWidget *w);
// Whether `w` is a line edit (not of a number), an editable combo box or a
// memo bound to a text field of an open table (a memo also to a long text).
bool HoldsText(const QWidget *w);
// Whether what the widget holds is a value of its field: NumberRefusal is
// None; a date edit's text is a date or blank; a text has no character a
// text column of the database (Windows-1252) cannot hold
// (Win1252::firstOutsideColumn); a masked edit is blank or complete.
bool Readable(const QWidget *w);
// Whether `w` is a bound edit with an input mask holding something typed but
// not every position the mask requires ("15" in a four-digit year whose
// digits are all required); an optional position may stay blank, and a
// value read from the table is not judged until it is typed over.
bool MaskIncomplete(const QWidget *w);
// The refusal of such an entry, naming the field `name`:
//   "Valor Incompleto no Campo Ano Lei!!! O campo pede os 4 dígitos."
//   "Valor Incompleto no Campo RG!!! O campo pede as 5 posições obrigatórias
//    preenchidas." (when letters are required too)
QString IncompleteMessage(const QString &mask, const QString &name, const QString &mark = QStringLiteral("!!!"));
// The message of the refusal naming the field `name` (Win1252::OutsideMessage,
// IncompleteMessage, TypedDate::Message, TypedNumber::Message); "" when
// there is none.
QString RefusalText(const QWidget *w, const QString &name, const QString &mark);
// The text of a memo as typed: each line ends with "\n" and every other
// character stays, a no-break space included (QPlainTextEdit::toPlainText
// gives it as a blank).
QString MemoText(const QPlainTextEdit *m);
// Reads the current value into every widget bound to `src` (also done on
// every notification of the DataSource).
void Refresh(DataSource *src);

} // namespace DataBinding
