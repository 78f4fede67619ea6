// SIGTERM, SIGINT and SIGHUP end the program cleanly, idle, inside a modal
// window or in the middle of a generation run: the file being written
// finishes, later files are skipped, the digest list and the log are
// written, every event loop ends and the program's loop returns 128 + the
// signal. The database client's own handlers (taken on its first attach) do
// not stay in the way.
// The real program receiving them from another process, and what it leaves
// behind, is in tst_processo.cpp.
#include "AmbienteGeracao.h"
#include "LimiteDeEspera.h"

#include "engine/Cadeias.h"
#include "engine/Geradores.h"
#include "programa/Sinais.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <cstring>

namespace {

// One row for each signal that ends the program cleanly.
void linhasDosSinais()
{
    QTest::addColumn<int>("sinal");
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        QTest::newRow((QByteArray("SIG") + sigabbrev_np(sinal)).constData()) << sinal;
}

// A generator that writes its file of one row and, when asked, raises a
// signal against the program while doing it.
void registraGerador(const QString &metodo, const QString &dataset, int sinal)
{
    RegistraGerador(metodo, [metodo, dataset, sinal](TGeracao &g) {
        g.ArqXML = metodo + QStringLiteral(".XML");
        g.VarChavePrimaria.clear();
        if (!g.CRIAR_ARQ())
            return;
        ClientDataSet &ds = DMZelbo2016->Reinicia(dataset);
        ds.Append();
        ds.Fields(0).SetAsString(QStringLiteral("001"));
        ds.Post();
        if (sinal)
            std::raise(sinal);
        g.Fecha_arq(ds.RecordCount(), ds);
    });
}

} // namespace

class TstSinais : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A program started from a terminal, not under nohup (which the
        // program respects), whatever started this test.
        std::signal(SIGHUP, SIG_DFL);
        InstalaTratamentoDeSinais();
    }
    void cleanup()
    {
        RemoveGerador(QStringLiteral("AGENCIA"));
        RemoveGerador(QStringLiteral("BANCO_NAO_OFICIAL"));
        MessageService::setSilenced(false);
    }

    void duranteAGeracao_data() { linhasDosSinais(); }
    void duranteAGeracao()
    {
        QFETCH(int, sinal);
        AmbienteGeracao amb;
        registraGerador(QStringLiteral("AGENCIA"), QStringLiteral("Agencia"), sinal);
        registraGerador(QStringLiteral("BANCO_NAO_OFICIAL"), QStringLiteral("Banco_nao_Oficial"), 0);
        TFrmZelbo2016 *w = amb.abre();
        w->ComboTIPO->setCurrentIndex(Cadeias::CargaMensal);
        w->CheckIgnorados->setChecked(false);
        w->CheckIgnorados->setChecked(true);
        w->CbMes->setCurrentIndex(2);
        w->EdtLocal->setText(amb.saida + QLatin1Char('/'));
        w->CheckBoxXML->setChecked(true);

        QVERIFY2(w->BtnConfirma->isEnabled(), "\"Iniciar Geração\" desabilitado");
        QTimer::singleShot(0, w->BtnConfirma, &QPushButton::click);
        const LimiteDosLacos limite("o fim do programa pelo sinal durante a geração");
        const int status = QCoreApplication::exec();
        QVERIFY2(limite.passou().isEmpty(), limite.passou().constData());
        QCOMPARE(status, 128 + sinal);

        const QString pasta = amb.saida + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        QVERIFY(QFile::exists(pasta + QStringLiteral("AGENCIA.XML")));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("BANCO_NAO_OFICIAL.XML")));
        QFile lista(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(lista.open(QIODevice::ReadOnly));
        // The files written before the signal (the monthly chain's first
        // ones, in the order of their names), and only those.
        QByteArray esperada;
        for (const QString &f : QDir(pasta).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name))
            esperada += (f + QLatin1Char(';') + md5DoArquivo(pasta + f) + QStringLiteral("\r\n")).toLatin1();
        QVERIFY(esperada.contains("AGENCIA.XML;"));
        QCOMPARE(lista.readAll(), esperada);
        QVERIFY(QFile::exists(amb.dir.root() + QStringLiteral("LOG_ERROS.XML")));
        QVERIFY(mensagens().isEmpty()); // no box while ending
    }

    // With nothing going on the program ends at once.
    void ocioso_data() { linhasDosSinais(); }
    void ocioso()
    {
        QFETCH(int, sinal);
        AmbienteGeracao amb;
        QVERIFY(DM->Conexao.Connected());
        QTimer::singleShot(0, [sinal] { std::raise(sinal); });
        const LimiteDosLacos limite("o fim do programa ocioso pelo sinal");
        const int status = QCoreApplication::exec();
        QVERIFY2(limite.passou().isEmpty(), limite.passou().constData());
        QCOMPARE(status, 128 + sinal);
        QCOMPARE(StatusDoSinal(), 128 + sinal);
    }

    // Inside a modal window: it closes, one opened after it returns at once,
    // and an exit the code after it asks for does not change the status.
    void dentroDeJanelaModal_data() { linhasDosSinais(); }
    void dentroDeJanelaModal()
    {
        QFETCH(int, sinal);
        AmbienteGeracao amb;
        bool outraVoltou = false;
        QTimer::singleShot(0, [&] {
            QDialog janela;
            QTimer::singleShot(0, [sinal] { std::raise(sinal); });
            janela.exec();
            QDialog outra;
            outra.exec();
            outraVoltou = true;
            QCoreApplication::exit(0); // as the main window's "Sair" does
        });
        const LimiteDosLacos limite("o fim das janelas modais pelo sinal");
        QCoreApplication::exec();
        QVERIFY2(limite.passou().isEmpty(), limite.passou().constData());
        QVERIFY(outraVoltou);
        QCOMPARE(StatusDoSinal(), 128 + sinal);
    }
};

QTEST_MAIN(TstSinais)
#include "tst_sinais.moc"
