/*
 * Lets the text stay as typed and reads a number from it only when needed. Stepping and the
 * enabled state of the arrows both go through valor(), so they agree on which texts can be
 * stepped. The limits bind only the result of a step, not what is typed.
 */
#include "platform/ui/SpinEdit.h"

#include "platform/DbText.h"

#include <QLineEdit>

#include <limits>

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent) {}

void SpinEdit::setMinimum(qlonglong v)
{
    m_minimo = v;
    // Drags the other limit along so the range never inverts: a minimum of 150 over 0 to 99 gives
    // 150 to 150.
    m_maximo = qMax(m_maximo, v);
    update();
}

void SpinEdit::setMaximum(qlonglong v)
{
    m_maximo = v;
    m_minimo = qMin(m_minimo, v);
    update();
}

std::optional<qlonglong> SpinEdit::valor() const
{
    QString exato;
    if (!DbText::parseTypedNumber(text(), &exato) || exato.contains(QLatin1Char('.')))
        return std::nullopt;
    bool ok = false;
    const qlonglong v = exato.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

void SpinEdit::stepBy(int steps)
{
    qlonglong atual = 0;
    if (!text().trimmed().isEmpty()) {
        const std::optional<qlonglong> v = valor();
        if (!v)
            return;
        atual = *v;
    }
    // Saturating: the sum never leaves the 64 bits before the clamp.
    qlonglong novo = atual;
    // Comparing against the limit minus the steps keeps the test itself from overflowing; with
    // negative steps that subtraction moves up from the lowest value.
    if (steps > 0)
        novo = atual > std::numeric_limits<qlonglong>::max() - steps ? std::numeric_limits<qlonglong>::max()
                                                                      : atual + steps;
    else if (steps < 0)
        novo = atual < std::numeric_limits<qlonglong>::min() - steps ? std::numeric_limits<qlonglong>::min()
                                                                      : atual + steps;
    novo = qBound(m_minimo, novo, m_maximo);
    const QString texto = QString::number(novo);
    if (texto != text()) {
        lineEdit()->setText(texto);
        lineEdit()->selectAll();
    }
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    if (text().trimmed().isEmpty())
        return StepUpEnabled | StepDownEnabled;
    const std::optional<qlonglong> v = valor();
    if (!v)
        return StepNone;
    StepEnabled e = StepNone;
    // A typed value beyond a limit can only step back: 500 with a maximum of 99 enables down
    // alone, and that step lands on 99.
    if (*v < m_maximo)
        e |= StepUpEnabled;
    if (*v > m_minimo)
        e |= StepDownEnabled;
    return e;
}
