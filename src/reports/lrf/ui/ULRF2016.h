#pragma once
// Window "Gerador de Arquivos da LRF Brivo": the user picks the bimester,
// the entities (none: all together), the files and the output folder, and
// "Iniciar Geração" writes the bimester text files of the court's
// fiscal-responsibility transparency system. The run log shows what was
// written; the query log (Ctrl+F10) the queries with their values. The
// folder and the bimester live in "QZVQXPARAM.INI" of the data folder,
// section "QZVQX" (CAMINHOLRF, BIMESTRELRF), read when the window shows and
// written when it closes.
//
// Opened by the main window as its child window. While a run goes on the
// window cannot be closed ("Fechar" is disabled, a close is refused) and the
// rest of the main window takes no input; pending events are served once
// per file, so the window repaints between files.
#include "reports/lrf/GeracaoLRF.h"

#include <QLocale>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace Ui {
class TFrmLRF2016;
}

class TFrmLRF2016 : public QWidget, private LRF::Observador {
    Q_OBJECT
public:
    explicit TFrmLRF2016(QWidget *parent = nullptr);
    ~TFrmLRF2016() override;

    // --- controls ------------------------------------------------------------
    QComboBox *CbBimestre;
    QListWidget *Lista; // "0001 - NAME", checkable; the entity code in Qt::UserRole
    QCheckBox *CheckTodos;
    QLineEdit *EdDiretorio;
    QToolButton *SB;
    QProgressBar *PrBar, *PBAR2;
    QPlainTextEdit *Memo1, *Memo2;
    QPushButton *BtnConfirma, *BtnFechar;
    // The box of each file ("CheckDED_ORCD", ...).
    QCheckBox *Caixa(LRF::Arquivo a) const;

    // --- state -----------------------------------------------------------------
    QString AnoATU;  // fiscal year, read when the window shows
    QString Mascara; // "0" as many times as the longest entity code has digits
    int QtdReg = 0, QtdErro = 0;
    // Regional settings whose decimal separator the amounts take (the
    // user's, as the program found them when the window was made).
    QLocale Regional;
    bool EmExecucao() const { return m_executando; }

    // Folder chooser behind "...": (parent, title, folder to start in) ->
    // the chosen folder, or "" when the user gave up. Tests put their own.
    static std::function<QString(QWidget *, const QString &, const QString &)> EscolhePasta;
    // "QZVQXPARAM.INI" of the data folder.
    static QString ArquivoIni();

    // --- handlers ------------------------------------------------------------------
    void FormShow();
    void GravaINI();
    void CheckTodosClick();
    void SBClick();
    void FormKeyDown(int key, Qt::KeyboardModifiers mods);
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // LRF::Observador
    void LimpaRegistro() override;
    void Registra(const QString &linha) override;
    void RegistraConsulta(const QString &texto) override;
    void ProgressoLinhas(int linhas, int total) override;
    void ProgressoArquivos(int posicao, int total) override;
    void ProcessaEventos() override;

    void preencheEntidades();
    LRF::Pedido pedido() const;

    std::unique_ptr<Ui::TFrmLRF2016> m_ui;
    std::vector<QCheckBox *> m_caixas; // in the order of LRF::TodosArquivos()
    bool m_executando = false;
    bool m_mostrada = false;
};

extern TFrmLRF2016 *FrmLRF2016;
