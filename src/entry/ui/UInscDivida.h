#pragma once
// Active debt: the inscriptions of the debt owed to the municipality, with
// the write-offs that reduce each one and the executions brought for it,
// tax debt (QZVQX_INSCDIVTRIB, _BXDIVTRIB, _EXECDIVTRIB) and non-tax debt
// (the three NTRIB tables). One window serves both twins, configured by
// their differences.
//
// The inscriptions are listed above two tabs, "Lançamento de Baixa" and
// "Lançamento de Execução", which list the write-offs and executions of the
// selected inscription (CODINSC = its CODIGO); a row added there belongs to
// it. Each of the three sections has its own Incluir, Alterar, Excluir and
// "Gravar"; while one is edited the two others are locked. A save or a
// cancel reads the three tables again, so a new inscription shows the key
// the database gave it and can receive write-offs at once.
//
// A write-off of modality 1, 2 or 3 needs a registered law (of any entity)
// and a motive; modality 7 a motive and no law; any other neither.
#include "entry/ui/UEntrada.h"
#include "platform/DataSource.h"
#include "platform/SqlClientDataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QDialog>

class QComboBox;
class DateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class SaidaDeCampos;

class TFrmInscDivida : public QDialog {
    Q_OBJECT
public:
    ~TFrmInscDivida() override;

    enum Secao { Inscricao = 0, Baixa = 1, Execucao = 2 };

    // Controls of a section: the buttons, the grid, the data controls.
    struct Painel {
        QPushButton *incluir = nullptr;
        QPushButton *alterar = nullptr;
        QPushButton *excluir = nullptr;
        QPushButton *grava = nullptr;
        QTableView *grade = nullptr;
        SqlClientDataSet *cds = nullptr;
        DataSource *ds = nullptr;
        DataSetModel *modelo = nullptr;
        QList<QWidget *> controles; // data controls and picker buttons
    };

    QLabel *LabTitulo = nullptr;
    QTabWidget *PageControl = nullptr;
    QPushButton *BtnFechar = nullptr;
    SqlClientDataSet CdsInsc;
    SqlClientDataSet CdsBaixa;
    SqlClientDataSet CdsExec;
    QString PathZelbo;

    Painel &PainelDe(Secao s) { return m_paineis[s]; }
    void Incluir(Secao s);
    void Alterar(Secao s);
    void Excluir(Secao s);
    void Grava(Secao s);
    void BtnFecharClick();
    bool EmEdicao() const { return m_edicao >= 0; }

    // The controls of a twin, by role; the ones a twin lacks stay null.
    struct Campos {
        QWidget *inscricao = nullptr, *baixa = nullptr, *execucao = nullptr; // the three panels
        QLineEdit *codInsc = nullptr, *entidade = nullptr, *ano = nullptr, *receita = nullptr, *valor = nullptr;
        DateEdit *data = nullptr;
        QComboBox *tipo = nullptr;
        QLineEdit *processo = nullptr, *descricao = nullptr, *devedor = nullptr;
        QLabel *descricaoReceita = nullptr;
        QAbstractButton *pesqEnt = nullptr, *pesqRec = nullptr, *pesqDev = nullptr;
        QLineEdit *codBaixa = nullptr, *modalidade = nullptr, *principal = nullptr, *encargos = nullptr, *lei = nullptr,
                  *anoLei = nullptr, *motivo = nullptr;
        DateEdit *dataBaixa = nullptr;
        QAbstractButton *pesqMod = nullptr, *pesqLei = nullptr;
        QLineEdit *codExec = nullptr, *contribuinte = nullptr, *valorExec = nullptr, *numProt = nullptr;
        DateEdit *dataExec = nullptr;
        QComboBox *situacao = nullptr;
        QAbstractButton *pesqCont = nullptr;
    };

protected:
    TFrmInscDivida(QWidget *parent, bool tributaria);
    void Monta(const Campos &c);
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The parts of Monta.
    void montaSecao(Secao s, QWidget *painel, QVBoxLayout *layout, const QFont &fonte);
    void ligaCampos();
    void montaGrades();
    void ligaPesquisasDaInscricao();
    void ligaPesquisasDaBaixa();
    void ligaPesquisaDaPessoa();
    QList<VerificacaoEntrada> verificacoesDaInscricao();
    QList<VerificacaoEntrada> verificacoesDaBaixa();
    QList<VerificacaoEntrada> verificacoesDaExecucao();

    void entraEmEdicao(Secao s);
    void voltaANavegar();
    void reabre(const QVariant &inscricao);
    void filtraDetalhes();
    void escreve(Secao s, const QString &campo, const QVariant &valor);
    void localizaReceita();
    // DESCRICAOREC of the inscription being edited := the name of the
    // revenue code in its edit (null when none).
    void descreveReceita();
    void localizaModalidade();
    void localizaPessoa(Secao s);
    QList<VerificacaoEntrada> verificacoesDoDono();
    QString sufixo() const { return m_tributaria ? QStringLiteral("Trib") : QStringLiteral("NTrib"); }

    bool m_tributaria;
    bool m_mostrado = false;
    int m_edicao = -1;
    QVariant m_codInsc;
    Campos m_c;
    Painel m_paineis[3];
    QList<VerificacaoEntrada> m_verificacoes[3];
    SaidaDeCampos *m_saidas = nullptr;
};

class TFrmInscDivTrib : public TFrmInscDivida {
    Q_OBJECT
public:
    explicit TFrmInscDivTrib(QWidget *parent = nullptr);
    ~TFrmInscDivTrib() override;

private:
    struct Paineis;
    std::unique_ptr<Paineis> m_ui;
};

class TFrmInscDivNTrib : public TFrmInscDivida {
    Q_OBJECT
public:
    explicit TFrmInscDivNTrib(QWidget *parent = nullptr);
    ~TFrmInscDivNTrib() override;

private:
    struct Paineis;
    std::unique_ptr<Paineis> m_ui;
};
