/*
 * Shows the release notes in a read-only use of a form: the constructor takes the widgets from the
 * generated layout, and TextoNoticias turns the static table kVersoes into the memo's text. A new
 * release is added as an entry at the top of that table, with no change to the code that prints
 * it.
 */
#include "app/ui/UNoticias.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"

#include "ui_UNoticias.h"

#include <QFontDatabase>
#include <QMdiSubWindow>

TFrmNoticias *FrmNoticias = nullptr;

namespace {

struct Versao {
    const char *data;
    const char *versao; // nullptr: this build's own version
    // The list ends at the first nullptr, which TextoNoticias relies on to stop. Eight slots
    // therefore hold seven notes at most; an eighth would leave no end mark and the loop would
    // read past the array.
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
        // Once a newer entry is put on top, the older one needs its version written out, or it
        // would print the running build's version as well.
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

// The window's layout is the form UNoticias.ui; what it cannot say is here.
TFrmNoticias::TFrmNoticias(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::TFrmNoticias>())
{
    // The widget pointers below exist only after setupUi, so it has to come first.
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    FrmNoticias = this;
    pnTitulo = m_ui->pnTitulo;
    Memo1 = m_ui->Memo1;
    BtnFechar = m_ui->BtnFechar;

    QFont tf = pnTitulo->font();
    tf.setBold(true);
    // Scales the form's own size instead of fixing one: a 10 point title becomes 14 point.
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    pnTitulo->setFont(tf);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setPlainText(TextoNoticias());
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmNoticias::BtnFecharClick);
}

TFrmNoticias::~TFrmNoticias()
{
    // Leaves the pointer alone when another window has registered itself since.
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
