#pragma once
// Generation window "Gerador XML (Zelbo)": the user picks the load type, the
// entity, the reference month or date, the output folder and the files, and
// the start button runs the load (pre-run checks and repairs, the load
// type's chain of generators, the digest list, the log and the summary). The
// window shows the file list with the progress of the run, the error log and,
// in developer mode, the SQL of every file. Its settings live in
// "QZVQXPARAM.INI" of the data folder, section "QZVQX".
//
// Opened by the main window as its child window:
//
//     FrmPrincipalQX8->AbreFilho(new TFrmZelbo2016);
//
// Everything runs on the one UI thread; while a run goes on, pending window
// events are served between rows, so the progress moves and "Cancelar"
// works, and input to the rest of the main window waits until the run ends.
#include "engine/Execucao.h"

#include <QColor>
#include <QDate>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class LinhaEstado;
class QLabel;
class DateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QModelIndex;
class DataSource;
class DataSetModel;
class AguardeVista;

// Run-wide values of this unit read by the generators' helpers.
extern QString TipoDataMov; // settings key DATAMOVDIARIO ("INICIAL" by default)
extern bool FazDEBUG;       // developer mode of the generation window

// Background of a file-list row whose file has errors.
inline const QColor CorLinhaComErros{255, 230, 230};

namespace Ui {
class TFrmZelbo2016;
}

class TFrmZelbo2016 : public QWidget, private TObservadorGeracao {
    Q_OBJECT
public:
    explicit TFrmZelbo2016(QWidget *parent = nullptr);
    ~TFrmZelbo2016() override;

    // --- controls ------------------------------------------------------------
    QTabWidget *PageGeral;
    QWidget *TabGeracao, *TabErros, *TabEscolha, *TabSQL;

    // generation page
    QComboBox *ComboTIPO, *CbMes, *cbent, *ComboRecNov;
    QLabel *LabReferencia;
    DateEdit *EdDtTemp;
    QLineEdit *EdtLocal;
    QPushButton *BtnLicitacao, *BtnAbre, *BtnConfirma, *BtnFechar;
    QCheckBox *CkReg, *CheckData31, *CheckAssinatura, *CheckFonteRecurso, *CheckIgnoraRecDes, *CheckFazComErros;
    QProgressBar *ProgTotal, *ProgParcial;
    LinhaEstado *LabTotal, *LabParcial, *LabContaErros, *LabErroIgnorado, *LabContaDuplicada, *LabContaMov;
    QTreeWidget *LstArqs;

    // choice page and the hidden lists of the load types
    QListWidget *CheckXML;
    QCheckBox *CheckBoxXML, *CheckIgnorados;
    QListWidget *CheckOrcamento, *CheckInicial, *CheckMensal, *CheckTempestivo;

    // log page
    QTableView *DBGrid1;
    DataSource *DsLog;
    QComboBox *ComboFiltroErro, *ComboXML;
    QPlainTextEdit *Memo3;
    QPushButton *RzBitBtn1;
    QLabel *LabInfoErro;

    // SQL page
    QPlainTextEdit *Memo1;

    // --- state -----------------------------------------------------------------
    // The engine of the window's runs: the run's values and the generators'
    // per-file operations.
    TGeracao &Geracao() { return m_execucao.Geracao(); }
    bool EmExecucao() const { return m_execucao.EmExecucao(); }
    // The user's choices as the run takes them.
    TEscolhasExecucao Escolhas() const;

    // Folder chooser behind the folder button: (parent, title, folder to
    // start in) -> the chosen folder, or "" when the user gave up. Tests put
    // their own in place.
    static std::function<QString(QWidget *, const QString &, const QString &)> EscolhePasta;

    // "QZVQXPARAM.INI" of the data folder.
    static QString ArquivoIni();
    // State image of a file-list row (0..4), as the legend shows it.
    static int ImagemDaLinha(const QTreeWidgetItem *item);

    // --- handlers ------------------------------------------------------------------
    void FormShow();
    void FormKeyDown(int key, Qt::KeyboardModifiers mods);
    void ComboTIPOChange();
    void CheckBoxXMLClick();
    void CheckIgnoradosClick();
    void CheckFazComErrosClick();
    void BtnAbreClick();
    // A folder whose name the settings file (Windows-1252) cannot hold is
    // refused with a message naming it (when typed, once per name); true
    // when it may be used.
    bool PastaAceita(const QString &pasta);
    void BtnFecharClick();
    void BtnLicitacaoClick();
    void GravaINI();
    void PreencheEscolheArq();
    void FazAberturaDesenv();

    // The run (start button).
    void BtnConfirmaClick();

    // Log page.
    void ComboFiltroErroChange();
    void DBGrid1CellClick(const QModelIndex &index);
    void RzBitBtn1Click();
    void LstArqsCustomDrawItem(QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // TObservadorGeracao
    void LinhaAdicionada(int indice, const TLinhaArquivo &linha) override;
    void LinhaAlterada(int indice, const TLinhaArquivo &linha) override;
    void ProgressoParcial(int posicao, int total) override;
    void ProgressoTotal(int posicao, int total) override;
    void TextoTotal(const QString &texto) override;
    void TextoParcial(const QString &texto) override;
    void TextoErros(const QString &texto) override;
    void TextoIgnorados(const QString &texto) override;
    void ArquivoComLog(const QString &arquivo) override;
    void EcoSQL(const QString &texto) override;
    void ProcessaEventos() override;
    void EditaJustificativas(const QString &caminho) override;
    void TextoContaMovimento(const QString &texto) override;
    void TextoContaDuplicada(const QString &texto) override;
    QString PastaTabelasZelbo() override;
    void EscolhaInvalida(Escolha escolha) override;
    void EscolhasAceitas() override;
    void InicioVerificacoes() override;
    void LogAlterado() override;
    void InicioCadeia() override;
    void FimCadeia() override;
    void AntesDeMensagem() override;

    void montaTela();
    void montaGeracao();
    void montaEscolha();
    void montaErros();
    void preencheEntidades();
    void leConfiguracoes();
    void preencheListasOcultas();
    QListWidget *listaOculta(int carga) const;
    void mostraLinha(QTreeWidgetItem *item, const TLinhaArquivo &linha);
    void listaAlterada(int indice);
    void ajustaLinhasAlteradas();
    void ajustaLista();
    void mostraEcoSQL();
    void fimDaLista();
    bool pertenceAJanela(const QObject *o) const;
    // The typed folder `pasta` judged once the focus has settled and the
    // mouse button that moved it is up, while the window stays open.
    void pastaDigitada(const QString &pasta);

    void mostraResumo(const TResumoExecucao &r);
    void estadoOcioso();
    TSelecaoArquivos selecaoAtual() const;

    std::unique_ptr<Ui::TFrmZelbo2016> m_ui;
    TExecucao m_execucao;
    QString m_caminhoGerado; // output folder of the last run started
    QString m_pastaRecusada; // the folder last refused
    bool m_mostrada = false;
    int m_linhaCorrente = -1; // row of the file being filled, -1 when none
    // The file list is measured and brought to its last row at a pace of
    // its own, not at every change of a row.
    QTimer *m_ajusteLista = nullptr;
    QList<int> m_linhasAlteradas; // rows added or changed since the columns were last measured
    QStringList m_ecoSQL;         // statements waiting for the SQL page to be shown
    // The account the ledger-movement file writes, shown when events are
    // served (it changes at every row).
    QString m_contaMovimento;
    bool m_contaMovimentoNova = false;
    // The bars as the run last set them, shown when events are served (a
    // bar draws itself at once at every change of what it shows, and a file
    // of a few rows starts and ends between two servings).
    struct Barra {
        int posicao = 0;
        int maximo = 1; // 0: rows being read, their number not known yet
        bool nova = false;
    };
    Barra m_parcial, m_total;
    void mostraPendentes();
    QElapsedTimer m_ultimaPintura; // the last time the run let the window draw itself
    DataSetModel *m_modeloLog = nullptr;
    std::unique_ptr<AguardeVista> m_aguarde;
};

extern TFrmZelbo2016 *FrmZelbo2016;
