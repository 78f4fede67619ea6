#include "app/ui/UNoticias.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmNoticias *FrmNoticias = nullptr;

namespace {

struct Versao {
    const char *data;
    const char *versao; // nullptr: this build's own version
    const char *alteracoes[8];
};

// Newest first.
const Versao kVersoes[] = {
    {"04/03/2016",
     nullptr,
     {"Geração dos arquivos do Zelbo para o exercício de 2016 (cargas mensal, inicial, de planejamento, "
      "especiais e de envio imediato).",
      "Validação das chaves e das referências entre os arquivos gerados, com o Log de Erros e Advertências.",
      "Lista de Hash (MD5) dos arquivos gerados (HASH_ARQUIVOS_XMLS.TXT).",
      "Configurações Gerais: pasta dos arquivos padrões do Zelbo, nível de detalhamento, número da licitação, "
      "data do movimento do diário e sequência dos documentos da licitação.",
      "Anexos do QZV e arquivos da LRF Brivo por bimestre.",
      nullptr}},
};

} // namespace

QString TFrmNoticias::TextoNoticias()
{
    const QString linha(78, QLatin1Char('='));
    QStringList out;
    for (const Versao &v : kVersoes) {
        out << linha;
        out << QStringLiteral("Data : ") + QString::fromUtf8(v.data) + QStringLiteral(" - Versão => ") +
                   (v.versao ? QString::fromUtf8(v.versao) : GetBuildInfo());
        out << linha;
        out << QString();
        for (const char *const *a = v.alteracoes; *a; ++a)
            out << QStringLiteral("=> ") + QString::fromUtf8(*a);
        out << QString();
    }
    return out.join(QLatin1Char('\n'));
}

TFrmNoticias::TFrmNoticias(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmNoticias"));
    setWindowTitle(QStringLiteral("Ultimas Alterações"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmNoticias = this;

    pnTitulo = new QLabel(QStringLiteral("Ultimas Alterações"), this);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setAlignment(Qt::AlignCenter);
    pnTitulo->setFrameShape(QFrame::Panel);
    pnTitulo->setMargin(8);
    QFont tf = pnTitulo->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    pnTitulo->setFont(tf);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(TextoNoticias());

    auto *pnBotoes = new QFrame(this);
    pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), pnBotoes);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    auto *lb = new QHBoxLayout(pnBotoes);
    lb->addStretch(1);
    lb->addWidget(BtnFechar);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmNoticias::BtnFecharClick);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(pnTitulo);
    lay->addWidget(Memo1, 1);
    lay->addWidget(pnBotoes);
    resize(720, 480);
}

TFrmNoticias::~TFrmNoticias()
{
    if (FrmNoticias == this)
        FrmNoticias = nullptr;
}

void TFrmNoticias::BtnFecharClick()
{
    // Inside the main window's workspace the frame closes and frees us with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
