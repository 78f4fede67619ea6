#pragma once
// Main window: the launcher of the program. On first show it connects to the
// suite database and runs the start-up checks and repairs; afterwards its
// three button groups open the program's windows (one child window at a
// time) and dialogs.
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QTimer;
class QToolButton;
class QDialog;
class RotuloElidido;

namespace Ui {
class TFrmPrincipalQX8;
}


// A bar of button groups of which at most one is open at a time: each group
// is a checkable header over the column of its buttons.
class GroupBar : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Makes `header` (its objectName names the group) open and close `body`.
    void addGroup(QToolButton *header, QWidget *body);
    void closeAll();
    bool isOpen(const QString &objectName) const;
    void setOpen(const QString &objectName, bool open);

private:
    struct Group { QToolButton *header; QWidget *body; };
    QMap<QString, Group> m_groups;
};

class TFrmPrincipalQX8 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalQX8(const QStringList &args = {}, QWidget *parent = nullptr);
    ~TFrmPrincipalQX8() override;

    // Start-up chain: connection, client row, fiscal year, installer,
    // code tables, script level, repairs. False when a check failed (the
    // user has been told and the program is ending).
    bool Inicializa();

    // Folder of the court code tables with its trailing separator, or "" after
    // telling the user what is missing.
    QString VerSeTemProgZelbo();

    // Child windows: the active one is closed and freed first.
    void AbreFilho(QWidget *child);
    QWidget *FilhoAtivo() const;
    // Modal dialogs, shown over the backdrop and freed afterwards.
    int AbreModal(QDialog *dialog);

    // Windows the buttons open, by button name; a button whose window is not
    // registered stays disabled. `modal` dialogs go through AbreModal, the
    // others become the child window. Registered with the fields named:
    //     {.cria = ..., .modal = true, .aguarde = false}
    struct Janela {
        std::function<QWidget *(TFrmPrincipalQX8 *)> cria;
        bool modal = false;
        bool aguarde = false; // wait window while it opens
        // False: the window is not opened (the check told the user why).
        std::function<bool(TFrmPrincipalQX8 *)> preCondicao = {};
        // The window reads the suite database when it opens: it opens only
        // on a connection found alive just before (ConexaoPronta). False for
        // a window of files only, which opens whatever the server's state.
        bool leBanco = true;
    };
    void RegistraJanela(const QString &botao, const Janela &janela);

    // "Sair": closes the active child or, with none, asks to end the program.
    void Sair();

    // How the program ends (the event loop's exit by default; tests replace it).
    std::function<void()> Terminar;
    // Errors no code caught (the repairs at start-up).
    std::function<void(const std::exception &)> ErroNaoTratado;
    // Opens the general settings (from the code-table questions at start-up).
    std::function<void()> AbreConfiguracoes;

    QMdiArea *Mdi() const { return m_mdi; }
    GroupBar *Grupos() const { return m_groups; }
    bool Finalizando() const { return m_ending; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaTela();
    void montaBarraDeStatus();
    void clique(const QString &botao);
    void fim();
    void atualizaRelogio();
    void abreSite(bool portal);
    bool verificaArquivosZelbo(const QString &pathZelbo);

    std::unique_ptr<Ui::TFrmPrincipalQX8> m_ui;
    QMdiArea *m_mdi = nullptr;
    GroupBar *m_groups = nullptr;
    QLabel *m_marquee = nullptr;
    RotuloElidido *m_data = nullptr;
    QLabel *m_hora = nullptr;
    QLabel *m_exerc = nullptr;
    RotuloElidido *m_nomeCliente = nullptr;
    QLabel *m_vrs = nullptr;
    QTimer *m_relogio = nullptr;
    QString m_marqueeText;
    int m_marqueePos = 0;
    bool m_started = false;
    bool m_ending = false;
    QMap<QString, Janela> m_janelas;
    QMap<QString, QToolButton *> m_botoes;
    QString m_pastaZelbo; // code-table folder found for the window being opened
};

extern TFrmPrincipalQX8 *FrmPrincipalQX8;

// Developer access: compared with the setting "CodigoAcesso" of section
// "QZVQX" of "ZUNT.INI" (default "pramul"). Handed to the program through the
// environment variable QZVQX_ACESSO, never on the command line.
bool CodigoAcessoConfere(const QString &codigo);
