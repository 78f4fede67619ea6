// Loaded into the real program (LD_PRELOAD) by the tests that drive it from
// outside as a child process; the program itself has no hook for them. It
// tells on stderr, one line each, the moments a test waits for:
//
//   SONDA INICIO          the event loop runs its first round: the main
//                         window's start-up checks (the connection) follow
//   SONDA PRONTO          the main window is up with its start-up checks done
//                         and nothing modal open
//   SONDA MODAL <classe>  a modal window came up; a message box is told
//                         with its title and text (each line break as "\n"):
//                         "SONDA MODAL QMessageBox [<título>] <texto>"
//   SONDA GERANDO         the generation run it started is under way
//   SONDA LOG <arquivo>   that run logged the first row of a file (its
//                         window's log filter offers the file; seen when the
//                         run serves the window's events, four times a
//                         second)
//   SONDA GERADO          that run returned
//   SONDA SEM GERACAO: <por quê>  that run could not be started
//   SONDA PRESO           it holds the main thread, as a long call would
//
// As QZVQX_SONDA asks, it acts as a user would once the main window is up:
//
//   botao:<nome>  clicks that button of the main window
//   geracao       opens the generation window and starts the monthly run of
//                 March with every file, into the folder its settings name
//   responde      answers every message box with its default button
//
// and, once the file QZVQX_SONDA_PRENDE names exists, holds the main thread
// for ten seconds (once), as a call that does not return would.
//
// It keeps no account of the program's time: a test judges how long the
// program takes by the clock alone.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

void diz(const QByteArray &linha)
{
    std::fprintf(stderr, "SONDA %s\n", linha.constData());
    std::fflush(stderr);
}

template <typename T>
T *procura(const QString &nome)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nome)
            if (auto *t = qobject_cast<T *>(w))
                return t;
        if (auto *t = w->findChild<T *>(nome))
            return t;
    }
    return nullptr;
}

class Sonda : public QObject {
public:
    explicit Sonda(QObject *pai) : QObject(pai), m_acao(qEnvironmentVariable("QZVQX_SONDA"))
    {
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { olha(); });
        t->start(20);
    }

private:
    void olha()
    {
        if (!m_preso && !m_prende.isEmpty() && QFile::exists(m_prende)) {
            m_preso = true;
            diz("PRESO");
            timespec resta{10, 0};
            while (nanosleep(&resta, &resta) != 0) {
            }
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_modal) {
            QByteArray linha = "MODAL " + QByteArray(modal->metaObject()->className());
            if (auto *caixa = qobject_cast<QMessageBox *>(modal))
                linha += " [" + caixa->windowTitle().toUtf8() + "] " + caixa->text().toUtf8().replace('\n', "\\n");
            diz(linha);
            if (m_acao == QLatin1String("responde"))
                if (auto *caixa = qobject_cast<QMessageBox *>(modal))
                    QTimer::singleShot(0, caixa, [caixa] {
                        if (QAbstractButton *b = caixa->defaultButton())
                            b->click();
                        else
                            caixa->close();
                    });
        }
        m_modal = modal;
        if (m_gerando && !m_disseGerando) {
            m_disseGerando = true;
            diz("GERANDO");
        }
        if (m_gerando)
            olhaLog();
        if (m_pronto || modal)
            return;
        auto *principal = procura<QMainWindow>(QStringLiteral("FrmPrincipalQX8"));
        if (!principal || !principal->isVisible() || !principal->windowTitle().startsWith(QLatin1String("ZUNT 8.0")))
            return;
        m_pronto = true;
        diz("PRONTO");
        if (m_acao.startsWith(QLatin1String("botao:")))
            QTimer::singleShot(0, this, [nome = m_acao.mid(6)] {
                if (auto *b = procura<QAbstractButton>(nome))
                    b->click();
            });
        else if (m_acao == QLatin1String("geracao"))
            QTimer::singleShot(0, this, [this] { gera(); });
    }

    void olhaLog()
    {
        auto *filtro = procura<QComboBox>(QStringLiteral("ComboXML"));
        for (int i = filtro ? m_arquivosComLog : 0; filtro && i < filtro->count(); ++i)
            diz("LOG " + filtro->itemText(i).toUtf8());
        if (filtro)
            m_arquivosComLog = filtro->count();
    }

    void gera()
    {
        if (auto *b = procura<QAbstractButton>(QStringLiteral("btnGerar")))
            b->click();
        auto *tipo = procura<QComboBox>(QStringLiteral("ComboTIPO"));
        auto *mes = procura<QComboBox>(QStringLiteral("CbMes"));
        auto *todos = procura<QCheckBox>(QStringLiteral("CheckIgnorados"));
        auto *xml = procura<QCheckBox>(QStringLiteral("CheckBoxXML"));
        auto *inicia = procura<QAbstractButton>(QStringLiteral("BtnConfirma"));
        if (!tipo || !mes || !todos || !xml || !inicia) {
            diz("SEM GERACAO: sem a janela de geração");
            return;
        }
        tipo->setCurrentIndex(2); // the monthly load
        mes->setCurrentIndex(2);  // March
        todos->setChecked(false);
        todos->setChecked(true);
        xml->setChecked(true);
        if (!inicia->isEnabled()) {
            diz("SEM GERACAO: \"Iniciar Geração\" desabilitado");
            return;
        }
        m_gerando = true;
        inicia->click(); // returns when the run ends
        m_gerando = false;
        diz("GERADO");
    }

    QString m_acao;
    const QString m_prende = qEnvironmentVariable("QZVQX_SONDA_PRENDE");
    bool m_preso = false;
    QPointer<QWidget> m_modal;
    bool m_pronto = false;
    bool m_gerando = false;
    bool m_disseGerando = false;
    int m_arquivosComLog = 0; // the log filter's items told
};

// Runs inside the application object's constructor.
void inicia()
{
    QTimer::singleShot(0, [] { diz("INICIO"); });
    new Sonda(QCoreApplication::instance());
}

struct Instala {
    Instala() { qAddPreRoutine(&inicia); }
} g_instala;

} // namespace
