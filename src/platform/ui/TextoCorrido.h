#pragma once
// A word-wrapped label that would rather be one line: its size hint is its
// text on one line (no wider than its maximum width), so a layout with room
// shows it so, and below that width it wraps, as tall as its lines need
// (heightForWidth); its minimum width is its longest word's. A plain QLabel
// that wraps asks for half the width its text needs, and breaks a short
// text such as a name in two where it had room for one line.
#include <QLabel>

class TextoCorrido : public QLabel {
    Q_OBJECT
public:
    explicit TextoCorrido(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
