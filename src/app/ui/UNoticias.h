#pragma once
// Release notes of the program ("Ultimas Alterações"), opened as a child
// window of the main window. Closing it frees it.
#include <QWidget>

#include <memory>

namespace Ui {
class TFrmNoticias;
}
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFrmNoticias : public QWidget {
    Q_OBJECT
public:
    explicit TFrmNoticias(QWidget *parent = nullptr);
    ~TFrmNoticias() override;

    QLabel *pnTitulo;
    QPlainTextEdit *Memo1;
    QPushButton *BtnFechar;

    // The notes, newest version first: per version a line of "=", "Data : "
    // with the day and " - Versão => " with the version, another line of "=",
    // an empty line and one line per change beginning "=> ".
    static QString TextoNoticias();

public Q_SLOTS:
    void BtnFecharClick();

private:
    std::unique_ptr<Ui::TFrmNoticias> m_ui;
};

// The window while it is open.
extern TFrmNoticias *FrmNoticias;
