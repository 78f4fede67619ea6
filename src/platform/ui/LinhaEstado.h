#pragma once
// One line of text that follows a long task (the file being written, a
// count): a new text draws this line alone (and what lies under it), and
// never asks the layout to measure the window again, as a label does at
// every change of its text. Its size depends on its font only; a text
// wider than the line is cut with "…" and shown whole in the hint.
#include <QWidget>

class LinhaEstado : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit LinhaEstado(QWidget *parent = nullptr);

    QString text() const { return m_texto; }
    void setText(const QString &texto);
    void clear() { setText(QString()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_texto;
};
