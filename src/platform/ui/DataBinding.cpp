#include "platform/ui/DataBinding.h"

#include "platform/DataSource.h"
#include "platform/DbText.h"
#include "platform/Exceptions.h"
#include "platform/TypedDate.h"
#include "platform/TypedNumber.h"
#include "platform/Win1252.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpinEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextDocument>


const char *const DataBinding::kDataField = "DataField";

namespace {

const char *const kLinkName = "__DataBindingLink";

class FieldLink;
// The link writing a value right now: the others re-read the field.
FieldLink *g_writer = nullptr;

bool hasLetterOrDigit(const QString &s)
{
    for (QChar c : s)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

bool isNumber(const Field &f) { return TypedNumber::IsNumber(f.DataType()); }

bool isDate(const Field &f) { return f.DataType() == FieldType::Date || f.DataType() == FieldType::DateTime; }

// The edit that holds the widget's text: a line edit itself, or a spin
// edit's; none for any other widget (a date edit has its own reader).
QLineEdit *textEdit(const QWidget *w)
{
    if (qobject_cast<const DateEdit *>(w))
        return nullptr;
    if (auto *e = qobject_cast<QLineEdit *>(const_cast<QWidget *>(w)))
        return e;
    if (auto *s = qobject_cast<const SpinEdit *>(w))
        return s->editor();
    return nullptr;
}

// The range of a number box; none for any other edit.
std::optional<TypedNumber::Range> rangeOf(const QWidget *w)
{
    if (auto *s = qobject_cast<const SpinEdit *>(w))
        return TypedNumber::Range{s->minimum(), s->maximum()};
    return std::nullopt;
}

// One widget bound to one field.
class FieldLink : public QObject {
public:
    FieldLink(QWidget *w, DataSource *src, const QString &field) : QObject(w), m_widget(w), m_src(src), m_field(field)
    {
        setObjectName(QString::fromLatin1(kLinkName));
        connect(src, &DataSource::dataSetChanged, this, &FieldLink::read);
        connect(src, &DataSource::recordChanged, this, &FieldLink::read);
        connect(src, &DataSource::stateChanged, this, &FieldLink::read);
        // Another field written (by the user or by the program) leaves alone
        // a number or a date this edit holds that its field could not take:
        // it stays as typed, for the save to refuse.
        connect(src, &DataSource::fieldChanged, this, [this] {
            if (g_writer != this && !holdsRefusedValue())
                read();
        });
        connect(src, &DataSource::destroyed, this, [this] { m_src = nullptr; });
        listen();
        read();
    }

    DataSource *source() const { return m_src; }
    QWidget *widget() const { return m_widget; }

    Field *field() const
    {
        if (!m_src || !m_src->DataSet() || !m_src->DataSet()->Active())
            return nullptr;
        return m_src->DataSet()->FindField(m_field);
    }

    void read()
    {
        if (!m_widget)
            return;
        Field *f = field();
        m_reading = true;
        const QString text = f ? f->AsString() : QString();
        if (auto *d = qobject_cast<DateEdit *>(m_widget)) {
            if (!f || f->IsNull())
                d->MostraData({});
            else if (isDate(*f))
                d->MostraData(f->AsDate());
            else if (d->text() != text)
                d->setText(text);
        } else if (auto *e = textEdit(m_widget)) {
            // Set again, the length would put the cursor at the end, the
            // selection lost.
            if (f && f->DataType() == FieldType::String && f->Size() > 0 && e->maxLength() != f->Size())
                e->setMaxLength(f->Size());
            if (e->text() != text) {
                e->setText(text);
                e->setCursorPosition(0);
            }
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(m_widget)) {
            if (DataBinding::MemoText(m) != text)
                m->setPlainText(text);
        } else if (auto *c = qobject_cast<QComboBox *>(m_widget)) {
            if (c->isEditable()) {
                // Held to the column's size, as a line edit is.
                if (f && f->DataType() == FieldType::String && f->Size() > 0 && c->lineEdit() &&
                    c->lineEdit()->maxLength() != f->Size())
                    c->lineEdit()->setMaxLength(f->Size());
                if (c->currentText() != text)
                    c->setEditText(text);
            } else {
                int i = text.isEmpty() ? -1 : c->findData(text);
                if (i < 0 && !text.isEmpty())
                    i = c->findText(text);
                c->setCurrentIndex(i);
            }
        } else if (auto *b = qobject_cast<QCheckBox *>(m_widget)) {
            if (f && f->DataType() == FieldType::Boolean)
                b->setChecked(f->AsBoolean());
            else
                b->setChecked(!text.isEmpty() && text == checkedValue(b));
        } else if (auto *g = qobject_cast<QGroupBox *>(m_widget)) {
            const auto buttons = g->findChildren<QRadioButton *>();
            for (QRadioButton *r : buttons) {
                r->setAutoExclusive(false);
                r->setChecked(!text.isEmpty() && r->property("Value").toString() == text);
                r->setAutoExclusive(true);
            }
        } else if (auto *l = qobject_cast<QLabel *>(m_widget)) {
            l->setText(text);
        }
        m_reading = false;
    }

private:
    bool holdsRefusedValue() const
    {
        if (auto *d = qobject_cast<const DateEdit *>(m_widget.data())) {
            const Field *f = field();
            return f && f->IsNull() && d->Leitura().state == TypedDate::State::Invalid;
        }
        const QLineEdit *e = textEdit(m_widget.data());
        const Field *f = e && e->inputMask().isEmpty() ? field() : nullptr;
        return f && isNumber(*f) && f->IsNull() &&
               TypedNumber::Read(f->Def(), e->text(), rangeOf(m_widget)).refusal != TypedNumber::Refusal::None;
    }
    static QString checkedValue(const QWidget *w)
    {
        const QVariant v = w->property("ValueChecked");
        return v.isValid() ? v.toString() : QStringLiteral("S");
    }
    static QString uncheckedValue(const QWidget *w)
    {
        const QVariant v = w->property("ValueUnchecked");
        return v.isValid() ? v.toString() : QStringLiteral("N");
    }

    // Writes a value when the record is being edited.
    template <typename Fn> void write(Fn fn)
    {
        if (m_reading || !m_src || !m_src->Editing())
            return;
        Field *f = field();
        if (!f)
            return;
        // A text that is not (yet) a value of the field, such as "-" on the
        // way to a negative number, leaves the field empty; it never
        // escapes from the widget's signal.
        try {
            fn(*f);
        } catch (const Exception &) {
            f->Clear();
        }
        g_writer = this;
        m_src->FieldChanged();
        g_writer = nullptr;
    }

    void listen()
    {
        if (auto *d = qobject_cast<DateEdit *>(m_widget)) {
            // The whole text read at every change: a date that is not (yet)
            // whole or real leaves the field empty, for the save to refuse.
            connect(d, &QLineEdit::textChanged, this, [this](const QString &t) {
                write([&](Field &f) {
                    const TypedDate::Reading r = TypedDate::Read(t);
                    if (r.state != TypedDate::State::Valid)
                        f.Clear();
                    else if (isDate(f))
                        f.SetAsDate(r.date);
                    else
                        f.SetAsString(TypedDate::Text(r.date));
                });
            });
        } else if (auto *e = textEdit(m_widget)) {
            connect(e, &QLineEdit::textChanged, this, [this, e](const QString &t) {
                write([&](Field &f) {
                    if (!e->inputMask().isEmpty() && !hasLetterOrDigit(t))
                        f.Clear();
                    else if (e->inputMask().isEmpty() && isNumber(f))
                        f.SetValue(TypedNumber::Read(f.Def(), t, rangeOf(m_widget)).value);
                    else
                        f.SetAsString(t);
                });
            });
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(m_widget)) {
            connect(m, &QPlainTextEdit::textChanged, this,
                    [this, m] { write([&](Field &f) { f.SetAsString(DataBinding::MemoText(m)); }); });
        } else if (auto *c = qobject_cast<QComboBox *>(m_widget)) {
            if (c->isEditable()) {
                connect(c, &QComboBox::editTextChanged, this,
                        [this](const QString &t) { write([&](Field &f) { f.SetAsString(t); }); });
            } else {
                connect(c, &QComboBox::currentIndexChanged, this, [this, c](int i) {
                    write([&](Field &f) {
                        if (i < 0) {
                            f.Clear();
                            return;
                        }
                        const QVariant d = c->itemData(i);
                        f.SetAsString(d.isValid() ? d.toString() : c->itemText(i));
                    });
                });
            }
        } else if (auto *b = qobject_cast<QCheckBox *>(m_widget)) {
            connect(b, &QCheckBox::toggled, this, [this, b](bool on) {
                write([&](Field &f) {
                    if (f.DataType() == FieldType::Boolean)
                        f.SetAsBoolean(on);
                    else
                        f.SetAsString(on ? checkedValue(b) : uncheckedValue(b));
                });
            });
        } else if (auto *g = qobject_cast<QGroupBox *>(m_widget)) {
            const auto buttons = g->findChildren<QRadioButton *>();
            for (QRadioButton *r : buttons)
                connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
                    if (on)
                        write([&](Field &f) { f.SetAsString(r->property("Value").toString()); });
                });
        }
    }

    QPointer<QWidget> m_widget;
    QPointer<DataSource> m_src;
    QString m_field;
    bool m_reading = false;
};

FieldLink *linkOf(const QWidget *w)
{
    return w ? w->findChild<FieldLink *>(QString::fromLatin1(kLinkName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void DataBinding::Bind(QWidget *w, DataSource *src, const QString &field)
{
    if (!w || !src)
        return;
    // A plain spin box or date box drops or corrects what is typed before
    // any reader sees it: bound number boxes are SpinEdits, date boxes
    // DateEdits.
    Q_ASSERT(!w->inherits("QSpinBox") && !w->inherits("QDoubleSpinBox") && !w->inherits("QDateTimeEdit"));
    delete linkOf(w);
    w->setProperty(kDataField, field);
    new FieldLink(w, src, field);
}

bool DataBinding::IsBound(const QWidget *w)
{
    return w && w->property(kDataField).isValid() && !w->property(kDataField).toString().isEmpty();
}

QString DataBinding::BoundField(const QWidget *w)
{
    return w ? w->property(kDataField).toString() : QString();
}

void DataBinding::Refresh(DataSource *src)
{
    if (src)
        src->RecordChanged();
}

bool DataBinding::HoldsNumber(const QWidget *w)
{
    const FieldLink *link = linkOf(w);
    const QLineEdit *e = textEdit(w);
    const Field *f = link ? link->field() : nullptr;
    return e && f && e->inputMask().isEmpty() && isNumber(*f);
}

TypedNumber::Refusal DataBinding::NumberRefusal(const QWidget *w)
{
    if (!HoldsNumber(w))
        return TypedNumber::Refusal::None;
    const Field &f = *linkOf(w)->field();
    const QString text = textEdit(w)->text();
    const TypedNumber::Refusal r = TypedNumber::Read(f.Def(), text, rangeOf(w)).refusal;
    // The value as shown (in whatever form) is the field's own, unless the
    // box holds it to a range it is not in.
    if (text == f.AsString() && r != TypedNumber::Refusal::OutOfRange)
        return TypedNumber::Refusal::None;
    return r;
}

bool DataBinding::HoldsDate(const QWidget *w)
{
    const FieldLink *link = linkOf(w);
    return qobject_cast<const DateEdit *>(w) && link && link->field();
}

bool DataBinding::HoldsText(const QWidget *w)
{
    const FieldLink *link = linkOf(w);
    const Field *f = link ? link->field() : nullptr;
    if (!f)
        return false;
    if (qobject_cast<const QPlainTextEdit *>(w))
        return f->DataType() == FieldType::String || f->DataType() == FieldType::Blob;
    if (f->DataType() != FieldType::String)
        return false;
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return textEdit(w) && !HoldsNumber(w);
}

namespace {

// The text of a bound text control (HoldsText).
QString textOf(const QWidget *w)
{
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return DataBinding::MemoText(m);
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    const QLineEdit *e = textEdit(w);
    return e ? e->text() : QString();
}

} // namespace

QString DataBinding::MemoText(const QPlainTextEdit *m)
{
    // What toPlainText does but for the no-break space.
    QString t = m->document()->toRawText();
    for (QChar &c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            c = u'\n';
    return t;
}

bool DataBinding::Readable(const QWidget *w) { return RefusalText(w, QString(), QString()).isEmpty(); }

bool DataBinding::MaskIncomplete(const QWidget *w)
{
    // As typed: a value read from the table is shown as it is kept.
    const QLineEdit *e = textEdit(w);
    return e && e->isModified() && linkOf(w) && linkOf(w)->field() && !e->inputMask().isEmpty() &&
           hasLetterOrDigit(e->text()) && !e->hasAcceptableInput();
}

QString DataBinding::IncompleteMessage(const QString &mask, const QString &name, const QString &mark)
{
    // The positions that must be filled, and whether they are all digits.
    int exigidas = 0;
    bool digitos = true;
    const QString formato = mask.section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (QStringView(u"ANX9DHB").contains(c)) {
            ++exigidas;
            digitos = digitos && (c == QLatin1Char('9') || c == QLatin1Char('D'));
        }
    }
    return QStringLiteral("Valor Incompleto no Campo ") + name + mark +
           (digitos ? QStringLiteral(" O campo pede os %1 dígitos.").arg(exigidas)
                    : QStringLiteral(" O campo pede as %1 posições obrigatórias preenchidas.").arg(exigidas));
}

QString DataBinding::RefusalText(const QWidget *w, const QString &name, const QString &mark)
{
    const bool texto = HoldsText(w);
    if (texto) {
        const QString fora = Win1252::firstOutsideColumn(textOf(w));
        if (!fora.isEmpty())
            return Win1252::OutsideMessage(name, fora, mark);
    }
    if (MaskIncomplete(w))
        return IncompleteMessage(textEdit(w)->inputMask(), name, mark);
    if (texto)
        return {};
    if (HoldsDate(w))
        return static_cast<const DateEdit *>(w)->Leitura().state != TypedDate::State::Invalid
                   ? QString()
                   : TypedDate::Message(name, mark);
    const TypedNumber::Refusal r = NumberRefusal(w);
    return r == TypedNumber::Refusal::None ? QString()
                                           : TypedNumber::Message(r, linkOf(w)->field()->Def(), name, mark, rangeOf(w));
}
