#pragma once
// "Aguarde..." window, shown while a slow window opens or a long step runs.
// Callers hold it through AguardeVista, which shows it, paints it at once and
// frees it when the work ends, also when the work fails:
//
//   {
//       AguardeVista aguarde;
//       ...slow work...
//   }
//
// It stays above the windows that were on screen when it came up, and steps
// aside for every window of the program that comes up after it (a report
// preview, a message box, a dialog), however the work opens that window: it
// is hidden while one of them is on screen and comes back when the last of
// them is gone, if the work is still going on. Tool tips and pop-ups (a list
// dropped down) sit above it anyway and do not move it.
//
// It does not take the keyboard, and while it is on screen the windows it
// waits over take no key: a key they get then does nothing. A window that
// came up after it takes its keys.
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel *Img;
    QLabel *lblCaption;
    QProgressBar *PROGRESS; // maximum 1, position 0: hidden

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool posterior(const QWidget *w) const;
    void reve();
    bool teclaRetida(QObject *o, QEvent *e) const;

    bool m_mostrado = false;
    bool m_afastada = false;              // hidden for a later window
    QList<QPointer<QWidget>> m_anteriores; // on screen when it came up
};

// The wait window while one is shown through AguardeVista.
extern TfrmAguardeVista *frmAguardeVista;

class AguardeVista {
public:
    explicit AguardeVista(QWidget *parent = nullptr);
    ~AguardeVista();
    AguardeVista(const AguardeVista &) = delete;
    AguardeVista &operator=(const AguardeVista &) = delete;

    TfrmAguardeVista *Form() const { return m_form; }

private:
    QPointer<TfrmAguardeVista> m_form;
    QPointer<TfrmAguardeVista> m_anterior; // an outer wait window, restored at the end
};
