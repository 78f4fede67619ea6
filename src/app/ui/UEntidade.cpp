#include "app/ui/UEntidade.h"

#include "app/BaseDados.h"
#include "platform/ui/DataBinding.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFrmEntidade *FrmEntidade = nullptr;

namespace {

// Responsible persons, in the order of their tabs, and the message of an
// invalid taxpayer number of each.
struct Responsavel {
    const char *sufixo;
    const char *aba;
    const char *mensagem;
};
const Responsavel kResponsaveis[] = {
    {"AUTORID", "Dados Autoridade", "Campo CPF DA AUTORIDADE Inválido!"},
    {"CONT", "Dados Contador", "Campo CPF DO CONTADOR Inválido!"},
    {"TESOU", "Dados Tesoureiro", "Campo CPF DO TESOUREIRO Inválido!"},
    {"ORDENA", "Autorizador de Despesa", "Campo CPF DO AUTORIZADOR DE DESPESA Inválido!"},
    {"FINAN", "Secretário de Finanças", "Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!"},
};

// Abbreviations of the 27 federative units, ordered by the units' names.
const char *const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

QString cpfColuna(const char *sufixo) { return QStringLiteral("CPF_") + QLatin1String(sufixo); }

} // namespace

TFrmEntidade::TFrmEntidade(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmEntidade"));
    setWindowTitle(QStringLiteral("Configurações da Entidade"));
    setAttribute(Qt::WA_DeleteOnClose);
    monta();
    NavegaComEnter(this);
    FrmEntidade = this;
}

TFrmEntidade::~TFrmEntidade()
{
    if (FrmEntidade == this)
        FrmEntidade = nullptr;
}

void TFrmEntidade::monta()
{
    DsEntidade = new DataSource(DM ? &DM->CdsEntidade : nullptr, this);
    DsEntidade->setObjectName(QStringLiteral("DsEntidade"));

    auto *principal = new QHBoxLayout(this);
    auto *divisor = new QSplitter(this);
    principal->addWidget(divisor);

    DBGrid1 = new QTableView(divisor);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setWordWrap(false);
    Modelo = new DataSetModel(DsEntidade, this);
    Modelo->SetColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70},
                        {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"), 300}});
    Modelo->AttachView(DBGrid1);
    PintaGrade(DBGrid1, Modelo);
    LigaOrdenacao(DBGrid1, Modelo);

    auto *direita = new QWidget(divisor);
    auto *dirLayout = new QVBoxLayout(direita);
    Page = new QTabWidget(direita);
    Page->setObjectName(QStringLiteral("Page"));
    dirLayout->addWidget(Page, 1);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({220, 880});

    QFormLayout *form = nullptr;
    QWidget *aba = nullptr;
    auto novaAba = [&](const QString &titulo, const QString &nome) {
        aba = new QWidget(Page);
        aba->setObjectName(nome);
        form = new QFormLayout(aba);
        Page->addTab(aba, titulo);
    };
    auto novoEdit = [&](const QString &coluna, int tamanho) {
        auto *e = new QLineEdit(aba);
        e->setObjectName(QStringLiteral("Edt") + coluna);
        DataBinding::Bind(e, DsEntidade, coluna);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        m_edits.insert(coluna, e);
        return e;
    };
    auto campo = [&](const QString &rotulo, const QString &coluna, int tamanho) {
        QLineEdit *e = novoEdit(coluna, tamanho);
        form->addRow(rotulo, e);
        return e;
    };
    auto cpf = [&](const char *sufixo) {
        QLineEdit *e = novoEdit(cpfColuna(sufixo), 0);
        e->setInputMask(QStringLiteral("999.999.999-99;_"));
        e->installEventFilter(this);
        m_cpfs << e;
        form->addRow(QStringLiteral("CPF"), e);
    };
    auto mandato = [&](const char *sufixo) {
        auto *linha = new QWidget(aba);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        QLineEdit *ini = novoEdit(QStringLiteral("INIMANDATO_") + QLatin1String(sufixo), 4);
        QLineEdit *fim = novoEdit(QStringLiteral("FIMMANDATO_") + QLatin1String(sufixo), 4);
        ini->setParent(linha);
        fim->setParent(linha);
        h->addWidget(ini);
        h->addWidget(new QLabel(QStringLiteral("a"), linha));
        h->addWidget(fim);
        h->addStretch();
        form->addRow(QStringLiteral("Mandato"), linha);
    };
    auto s = [](const char *prefixo, const char *sufixo) {
        return QLatin1String(prefixo) + QLatin1Char('_') + QLatin1String(sufixo);
    };

    novaAba(QStringLiteral("Dados Entidade"), QStringLiteral("TabEntidade"));
    SetTag(campo(QStringLiteral("Cód."), QStringLiteral("EMPRESA"), 0), 99);
    campo(QStringLiteral("Nome da Entidade"), QStringLiteral("NOME"), 80);
    campo(QStringLiteral("CNPJ"), QStringLiteral("CGC"), 18);
    campo(QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 60);
    campo(QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), 60);
    campo(QStringLiteral("CEP"), QStringLiteral("CEP"), 9);
    campo(QStringLiteral("Telefone"), QStringLiteral("FONE"), 15);
    campo(QStringLiteral("FAX"), QStringLiteral("FAX"), 15);
    campo(QStringLiteral("Código QZV/QX"), QStringLiteral("COD_QZV"), 10);
    campo(QStringLiteral("Matric.Resp. Liquidação"), QStringLiteral("RESP_LIQUIDA"), 20);

    novaAba(QStringLiteral("Dados Autoridade"), QStringLiteral("TabAutoridade"));
    campo(QStringLiteral("Nome"), s("NOME", "AUTORID"), 40);
    cpf("AUTORID");
    campo(QStringLiteral("RG"), s("RG", "AUTORID"), 15);
    campo(QStringLiteral("Endereço"), s("END", "AUTORID"), 80);
    campo(QStringLiteral("Telefone"), s("FONE", "AUTORID"), 13);
    campo(QStringLiteral("Filiação"), s("FILIACAO", "AUTORID"), 255);
    campo(QStringLiteral("E-Mail"), s("EMAIL", "AUTORID"), 30);
    campo(QStringLiteral("Cargo"), s("CARGO", "AUTORID"), 45);
    mandato("AUTORID");

    novaAba(QStringLiteral("Dados Contador"), QStringLiteral("TabContador"));
    campo(QStringLiteral("Nome"), s("NOME", "CONT"), 40);
    cpf("CONT");
    campo(QStringLiteral("RG"), s("RG", "CONT"), 15);
    campo(QStringLiteral("Telefone"), s("FONE", "CONT"), 13);
    campo(QStringLiteral("Endereço"), s("END", "CONT"), 80);
    campo(QStringLiteral("Filiação"), s("FILIACAO", "CONT"), 255);
    campo(QStringLiteral("E-Mail"), s("EMAIL", "CONT"), 30);
    mandato("CONT");
    campo(QStringLiteral("CRC"), s("CRC", "CONT"), 20);
    CbUF_CRC_CONT = new QComboBox(aba);
    CbUF_CRC_CONT->setObjectName(QStringLiteral("CbUF_CRC_CONT"));
    for (const char *uf : kUFs)
        CbUF_CRC_CONT->addItem(QString::fromLatin1(uf));
    DataBinding::Bind(CbUF_CRC_CONT, DsEntidade, QStringLiteral("UF_CRC_CONT"));
    form->addRow(QStringLiteral("UF CRC"), CbUF_CRC_CONT);

    for (const char *suf : {"TESOU", "ORDENA", "FINAN"}) {
        const QString sufixo = QLatin1String(suf);
        if (sufixo == QLatin1String("TESOU"))
            novaAba(QStringLiteral("Dados Tesoureiro"), QStringLiteral("TabTesoureiro"));
        else if (sufixo == QLatin1String("ORDENA"))
            novaAba(QStringLiteral("Autorizador de Despesa"), QStringLiteral("TabOrdenador"));
        else
            novaAba(QStringLiteral("Secretário de Finanças"), QStringLiteral("TabFinancas"));
        campo(QStringLiteral("Nome"), s("NOME", suf), 40);
        cpf(suf);
        campo(QStringLiteral("RG"), s("RG", suf), 15);
        campo(QStringLiteral("Telefone"), s("FONE", suf), 13);
        campo(QStringLiteral("Endereço"), s("END", suf), 80);
        campo(QStringLiteral("Filiação"), s("FILIACAO", suf), 255);
        campo(QStringLiteral("E-Mail"), s("EMAIL", suf), 30);
        campo(QStringLiteral("Cargo"), s("CARGO", suf), 45);
        mandato(suf);
        if (sufixo == QLatin1String("ORDENA"))
            campo(QStringLiteral("Matricula"), s("MATR", suf), 10);
    }

    // Every tab in sight, never behind scroll arrows: when the window is too
    // narrow for the whole titles they are shortened (the full title in the
    // tab's hint), down to about three fifths of their width; narrower than
    // that, the window scrolls in the main window's area.
    const int abasInteiras = Page->tabBar()->sizeHint().width();
    Page->setUsesScrollButtons(false);
    Page->setElideMode(Qt::ElideRight);
    Page->setMinimumWidth(abasInteiras * 3 / 5);
    for (int i = 0; i < Page->count(); ++i)
        Page->setTabToolTip(i, Page->tabText(i));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnAlterar = new QPushButton(QStringLiteral("Alterar"), direita);
    BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
    BtnConfirma = new QPushButton(QStringLiteral("Confirmar"), direita);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    SetTag(BtnConfirma, 2); // usable while editing
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), direita);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton *b : {BtnAlterar, BtnConfirma, BtnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    dirLayout->addLayout(botoes);

    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmEntidade::BtnAlterarClick);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmEntidade::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmEntidade::BtnFecharClick);
}

bool TFrmEntidade::emEdicao() const { return !BtnAlterar->isEnabled(); }

void TFrmEntidade::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Desabilita(this);
    try {
        DM->CdsEntidade.Open();
        DM->CdsEntidade.First();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsEntidade->DataChanged();
    Page->setCurrentIndex(0);
    BtnFechar->setEnabled(true);
}

void TFrmEntidade::BtnAlterarClick()
{
    ClientDataSet *ds = DsEntidade->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return; // entities come from the suite: nothing to change here
    Abilita(this);
    BtnFechar->setText(QStringLiteral("Cancelar"));
    BtnFechar->setEnabled(true);
    try {
        DsEntidade->Edit();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    Page->setCurrentIndex(0);
    Edit(QStringLiteral("CGC"))->setFocus();
}

bool TFrmEntidade::cpfValido(QLineEdit *edit, bool avisa)
{
    const QString coluna = DataBinding::BoundField(edit);
    const Field *f = DsEntidade->DataSet() ? DsEntidade->DataSet()->FindField(coluna) : nullptr;
    const QString texto = f ? f->AsString() : edit->text();
    if (texto.trimmed().isEmpty() || (DM && DM->CheckCPF.IsValid(texto)))
        return true;
    if (avisa) {
        for (const Responsavel &r : kResponsaveis)
            if (cpfColuna(r.sufixo) == coluna) {
                for (QWidget *p = edit->parentWidget(); p; p = p->parentWidget())
                    if (Page->indexOf(p) >= 0) {
                        Page->setCurrentWidget(p);
                        break;
                    }
                MessageService::warning(QString::fromUtf8(r.mensagem));
                break;
            }
        edit->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool TFrmEntidade::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        auto *edit = qobject_cast<QLineEdit *>(o);
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (edit && m_cpfs.contains(edit) && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            // Checked once the focus has settled on the next control; the
            // focus then goes back to the edit.
            QTimer::singleShot(0, this, [this, edit] {
                if (emEdicao() && DsEntidade->Editing() && !edit->hasFocus())
                    cpfValido(edit, true);
            });
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFrmEntidade::BtnConfirmaClick()
{
    // Taxpayer numbers are checked when their edit is left; saving is not
    // held back by them.
    try {
        const bool ok = DM->Grava(DM->CdsEntidade, 0);
        DsEntidade->StateChanged();
        if (!ok) {
            MessageService::show({QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("Erro"), MsgIcon::Error,
                                  mbOK, mrOk, {}, nullptr});
            return;
        }
    } catch (const std::exception &ex) {
        if (TD::InTransaction())
            TD::Rollback();
        DsEntidade->StateChanged();
        ErroNaoTratado(ex);
        return;
    }
    Desabilita(this);
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnFechar->setEnabled(true);
    DsEntidade->RecordChanged();
}

void TFrmEntidade::cancelaEdicao()
{
    try {
        DsEntidade->Cancel();
        // A save that failed leaves its row in the change log; it is dropped
        // with the edit, so the grid shows what the database holds.
        if (DM->CdsEntidade.Active() && DM->CdsEntidade.ChangeCount() > 0)
            DM->CdsEntidade.CancelUpdates();
        if (TD::InTransaction())
            TD::Rollback();
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    DsEntidade->DataChanged();
}

void TFrmEntidade::BtnFecharClick()
{
    if (!emEdicao()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    Desabilita(this);
    BtnFechar->setText(QStringLiteral("Fechar"));
    BtnFechar->setEnabled(true);
    cancelaEdicao();
}

void TFrmEntidade::closeEvent(QCloseEvent *e)
{
    // Closed through its frame while editing: the pending edit is dropped
    // rather than left open on the shared dataset.
    if (emEdicao())
        cancelaEdicao();
    QWidget::closeEvent(e);
}
