#pragma once
// A one-line label that shortens its text with "…" to the width it is given
// and keeps the whole text in its hint. Its size hint is the whole text's,
// so a layout gives it that room when there is room to give; its minimum
// width is one character's.
#include <QLabel>

class RotuloElidido : public QLabel {
    Q_OBJECT
public:
    explicit RotuloElidido(QWidget *parent = nullptr);

    // The whole text: shown as far as it fits, and as the hint.
    void DefineTexto(const QString &texto);
    QString TextoInteiro() const { return m_texto; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ajusta();

    QString m_texto;
};
