#pragma once
// Translucent backdrop that dims the desktop behind a modal dialog. Five
// levels exist, so that a dialog shown over a backdrop can open another one
// over a second backdrop; a level's global (FrmFundo .. FrmFundo5) is set
// exactly while that level is in use.
//
//   QDialog *dlg = new TFrmAlgo(this);
//   if (FormBackShowModal(dlg) == mrOk) { ...read dlg... }
//   delete dlg;                 // nullptr when the backdrop freed it
//
// or, around a modal loop of one's own (a file dialog, a message box):
//
//   { BackdropGuard fundo; dialog.exec(); }   // released even on exceptions
#include <QTimer>
#include <QWidget>

class QDialog;

class TFrmFundo : public QWidget {
    Q_OBJECT
public:
    // `level` 1 to 5; the timer runs every 100 ms on levels 1 to 3 and every
    // 50 ms on levels 4 and 5.
    explicit TFrmFundo(int level, QWidget *parent = nullptr);
    ~TFrmFundo() override;

    int Level() const { return m_level; }

    // The dialog shown over this backdrop (nullptr when none or once freed).
    QDialog *X = nullptr;
    // Tag and modal result copied from X when it returns.
    int Tag = 0;
    int ModalResult = 0;

    QTimer *Timer1;

    // Top-left at the screen's origin, bottom-right at the bottom-right of the
    // desktop work area (the whole screen when the work area is unknown).
    void Dimensiona();
    // Shows the backdrop and waits for the first timer tick, so that it is
    // painted before anything is shown over it.
    void MostraEAguarda();

private:
    int m_level;
};

extern TFrmFundo *FrmFundo;
extern TFrmFundo *FrmFundo2;
extern TFrmFundo *FrmFundo3;
extern TFrmFundo *FrmFundo4;
extern TFrmFundo *FrmFundo5;

// Holds one backdrop level for its lifetime: takes the first free level,
// shows its backdrop and waits until it is painted; the destructor closes and
// frees it and clears the level's global, also during stack unwinding. With
// all five levels in use it holds nothing (Active() false).
class BackdropGuard {
public:
    BackdropGuard();
    ~BackdropGuard();
    BackdropGuard(const BackdropGuard &) = delete;
    BackdropGuard &operator=(const BackdropGuard &) = delete;

    bool Active() const { return m_form != nullptr; }
    TFrmFundo *Form() const { return m_form; }
    int Level() const; // 0 when inactive

private:
    TFrmFundo *m_form = nullptr;
    TFrmFundo **m_slot = nullptr;
};

// Number of backdrop levels in use.
int NiveisFundoEmUso();

// Shows `form` modally over a backdrop and answers its modal result.
// - All five levels in use: nothing is shown, the answer is 0.
// - A result other than 0 (done(mrOk), accept(), reject() or the window's
//   close box, the latter two counting as mrCancel): the dialog is left to the
//   caller.
// - A dialog that hid itself without a result: it is freed, `form` becomes
//   nullptr, and the answer is mrCancel.
// - An error while the dialog is shown: the backdrop closes, the answer is
//   mrCancel.
int FormBackShowModal(QDialog *&form);
