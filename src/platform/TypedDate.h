#pragma once
// The one reader of dates typed by the user: the date edits of the forms
// (DateEdit, DataBinding) and the reference dates of the generation window
// and the settings. A date is typed day, month and four-digit year, each
// with its two (four) digits, separated by "/" ("15/03/2016"); it is taken
// exactly as typed or refused, never corrected into another date.
//
//   Empty    nothing typed: blanks, or the mask's separators only
//            ("  /  /    ", "/  /", "");
//   Valid    a real date in that form;
//   Invalid  anything else: a date that does not exist ("31/02/2016",
//            "29/02/2015", "00/00/0000"), an incomplete one ("1/3/16",
//            "15/03/201"), letters.
#include <QDate>
#include <QString>

namespace TypedDate {

enum class State { Empty, Valid, Invalid };

struct Reading {
    State state = State::Empty;
    QDate date; // valid only for State::Valid
};

Reading Read(const QString &text);

// "dd/MM/yyyy", the form a date is shown and typed in.
QString Text(const QDate &date);

// "Data Inválida no Campo <name><mark>" (mark "!!!", or "!" in the newer
// forms).
QString Message(const QString &name, const QString &mark = QStringLiteral("!!!"));

} // namespace TypedDate
