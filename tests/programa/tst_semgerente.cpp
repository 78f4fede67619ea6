// The program's windows that open maximised, on a bare X server of 800x600
// with no window manager (Xvfb): the main window, the viewer of the court
// code tables ("Arquivos Padrão ZELBO"), the preview of a report (an annex
// the hub prints, the generation log) and the editor of a report's layout
// each cover the screen's work area, every button of theirs and the preview's
// page area lying on the screen, as a window manager would maximise them.
#include "AmbienteGeracao.h"
#include "LimiteDeEspera.h"
#include "ServidorX.h"
#include "TelasTeste.h"
#include "engine/ui/UVisualiza.h"
#include "platform/Report.h"
#include "platform/ui/ReportPreview.h"
#include "reports/CatalogoAnexos.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ui/UAnexos.h"
#include "reports/ui/UEditorLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

// What of `janela`, shown maximised, is not as a window manager would show
// it: the window (no frame around it) not covering the work area of its
// screen, where its window of the window system is and where the widget
// takes itself to be; a button of it or its page area (a preview's) not
// wholly on the screen. The window system places and exposes the window in
// its own time: each is waited for, within its limit.
QStringList naoCobre(QWidget *janela)
{
    if (!QTest::qWaitForWindowExposed(janela, 10000))
        return {nomeDe(janela) + QStringLiteral(" não apareceu em 10 s")};
    QScreen *tela = janela->screen();
    const QRect area = tela->availableGeometry();
    // Where the window of the window system is.
    const auto noServidor = [janela] { return QRect(janela->mapToGlobal(QPoint(0, 0)), janela->size()); };
    QStringList out;
    if (!QTest::qWaitFor([&] { return noServidor() == area && janela->frameGeometry() == area; }, 3000))
        out << QStringLiteral("%1 em %2 (para o widget, %3), a tela %4")
                   .arg(nomeDe(janela), QDebug::toString(noServidor()), QDebug::toString(janela->frameGeometry()),
                        QDebug::toString(area));
    QList<const QWidget *> vistos;
    for (const QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->window() == janela && !b->text().isEmpty())
            vistos << b;
    if (vistos.isEmpty())
        out << nomeDe(janela) + QStringLiteral(" sem botões");
    if (const auto *paginas = janela->findChild<QWidget *>(QStringLiteral("Paginas"))) {
        vistos << paginas;
        if (paginas->height() < area.height() / 2)
            out << QStringLiteral("páginas em %1 px de altura").arg(paginas->height());
    }
    for (const QWidget *w : vistos) {
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!tela->geometry().contains(r))
            out << QStringLiteral("%1 \"%2\" em %3, fora da tela")
                       .arg(nomeDe(w),
                            qobject_cast<const QAbstractButton *>(w) ? static_cast<const QAbstractButton *>(w)->text()
                                                                     : QString(),
                            QDebug::toString(r));
    }
    return out;
}

} // namespace

class TstSemGerente : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteGeracao> m_amb;

    TFrmPrincipalQX8 &principal() { return *m_amb->principal; }

    // The main window's bar button `nome`, in sight (its group opened).
    QToolButton *botaoDaBarra(const QString &nome)
    {
        for (const QString &g : {QStringLiteral("RzGroup1"), QStringLiteral("RzGroup2"), QStringLiteral("RzGroup3")}) {
            principal().Grupos()->setOpen(g, true);
            QCoreApplication::processEvents();
            auto *b = principal().findChild<QToolButton *>(nome);
            if (b && b->isVisible())
                return b;
        }
        return nullptr;
    }

    // Runs `gatilho`; the modal window of class T it opens is handed to
    // `olha` once shown, then closed. False when none opened, or the window
    // did not close within the limit of every wait.
    template <class T>
    bool abreModal(const std::function<void()> &gatilho, const std::function<void(QWidget *)> &olha)
    {
        bool aberta = false;
        QTimer vigia;
        vigia.setInterval(10);
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            vigia.stop();
            aberta = true;
            olha(d);
            if (d->isVisible())
                d->reject();
        });
        vigia.start();
        const LimiteDosLacos limite("o fim de " + QByteArray(T::staticMetaObject.className()));
        gatilho();
        vigia.stop();
        if (!limite.passou().isEmpty())
            qCritical("%s", limite.passou().constData());
        return aberta && limite.passou().isEmpty();
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([](const MessageRequest &r) {
            return r.caption == QLatin1String("Definir Assinaturas?") ? int(mrNo) : r.defaultResult;
        });
        m_amb = std::make_unique<AmbienteGeracao>();
        QVERIFY(m_amb->principal);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
        // As the program starts.
        principal().showMaximized();
    }

    void cleanupTestCase()
    {
        m_amb.reset();
        MessageService::setAnswerer(nullptr);
    }

    void maximizadas_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *j : {"principal", "visualizador", "prévia do anexo", "prévia do log", "editor de layout"})
            QTest::newRow(j) << QString::fromUtf8(j);
    }

    void maximizadas()
    {
        QFETCH(QString, janela);
        QStringList falhas;
        const auto olha = [&falhas](QWidget *w) {
            if (!w->isMaximized())
                falhas << nomeDe(w) + QStringLiteral(" não maximizada");
            falhas << naoCobre(w);
        };
        bool aberta = true;
        if (janela == QStringLiteral("principal")) {
            olha(&principal());
        } else if (janela == QStringLiteral("visualizador")) {
            QToolButton *b = botaoDaBarra(QStringLiteral("btnVisualiza"));
            QVERIFY(b);
            aberta = abreModal<TFrmVisualiza>([b] { QTest::mouseClick(b, Qt::LeftButton); }, olha);
        } else if (janela == QStringLiteral("prévia do anexo")) {
            QToolButton *b = botaoDaBarra(QStringLiteral("btnAnexos"));
            QVERIFY(b);
            QTest::mouseClick(b, Qt::LeftButton);
            TFrmAnexos *hub = FrmAnexos;
            QVERIFY(hub && principal().FilhoAtivo() == hub);
            hub->EscolheItem(ItensAnexo::II);
            hub->EdtMes->setCurrentIndex(2);
            QCoreApplication::processEvents();
            QVERIFY(hub->BtnImprimir->isVisible());
            aberta = abreModal<ReportPreview>([hub] { QTest::mouseClick(hub->BtnImprimir, Qt::LeftButton); }, olha);
            principal().Sair();
        } else if (janela == QStringLiteral("prévia do log")) {
            const QString log = m_amb->gravaLogDeErros();
            QToolButton *b = botaoDaBarra(QStringLiteral("BtnVisualizaErros"));
            QVERIFY(b);
            aberta = abreModal<ReportPreview>([b] { QTest::mouseClick(b, Qt::LeftButton); }, olha);
            QFile::remove(log);
        } else {
            Report relatorio(QStringLiteral("RELANEXOII"));
            aberta = abreModal<TFEditorLayout>(
                [&] {
                    TFEditorLayout editor(relatorio, LayoutRelatorio::DocumentoVazio(), &principal());
                    editor.exec();
                },
                olha);
        }
        QVERIFY2(aberta, qPrintable(janela + QStringLiteral(" não abriu; caixas: ") + mensagens().join('|')));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }
};

// The bare X server, before the application connects to it.
int main(int argc, char **argv)
{
    ServidorX servidor;
    if (!servidor.inicia(QSize(800, 600))) {
        qCritical("Xvfb não iniciou");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", servidor.display());
    QApplication app(argc, argv);
    TstSemGerente t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_semgerente.moc"
