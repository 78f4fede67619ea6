#pragma once
// "Aguarde..." window, shown while a slow window opens or a long step runs.
// Callers hold it through AguardeVista, which shows it, paints it at once and
// frees it when the work ends, also when the work fails:
//
//   {
//       AguardeVista aguarde;
//       ...slow work...
//   }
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

private:
    bool m_mostrado = false;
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
