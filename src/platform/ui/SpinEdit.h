#pragma once
// A spin edit for whole numbers whose text is the user's own: every
// character typed stays in the edit ("12,5", "1e3", "R$ 1.234,56") for the
// reader of the bound field to take or refuse (DataBinding), instead of
// being dropped or corrected on the way as a plain spin box does. The
// arrows, the Up and Down keys and the wheel step a text that holds a whole
// number by one, between the minimum and the maximum; a blank text steps
// from zero, and a text that holds no whole number is left as it is.
#include <QAbstractSpinBox>

#include <optional>

class QLineEdit;

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(qlonglong minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(qlonglong maximum READ maximum WRITE setMaximum)

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    qlonglong minimum() const { return m_minimo; }
    qlonglong maximum() const { return m_maximo; }
    void setMinimum(qlonglong v);
    void setMaximum(qlonglong v);

    // The edit that holds the text.
    QLineEdit *editor() const { return lineEdit(); }
    // The whole number the text holds ("1.234" is 1234), none for a blank
    // text or any other.
    std::optional<qlonglong> valor() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    qlonglong m_minimo = 0;
    qlonglong m_maximo = 99;
};
