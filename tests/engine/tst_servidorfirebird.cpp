// The suite on a Firebird server, as installations with several users run
// it: the test starts a server of its own, has it create the demonstration
// database, and runs the monthly load of March through the generation
// window with "ZUNT.INI" naming "host/port:path". The files written equal
// those of the same run on the embedded engine byte for byte, and another
// program works on the same database at the same time. The server restarted
// while the program sits idle is told in Portuguese, and the program works
// again at the next action: a window asked for then does not open half-read.
#include "LimiteDeEspera.h"
#include "AmbienteGeracao.h"
#include "ServidorFirebird.h"

#include "engine/Cadeias.h"
#include "engine/Geracao.h"
#include "entry/ui/UDotacao.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/UListaManual.h"
#include "platform/SqlConnection.h"
#include "reports/CatalogoAnexos.h"
#include "reports/lrf/ui/ULRF2016.h"
#include "reports/ui/UAnexos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Every file under the output folder, relative to it, with its bytes.
QMap<QString, QByteArray> arquivosGerados(const QString &saida)
{
    QMap<QString, QByteArray> out;
    for (const QString &f : arquivosEm(saida)) {
        QFile a(saida + QLatin1Char('/') + f);
        if (a.open(QIODevice::ReadOnly))
            out.insert(f, a.readAll());
    }
    return out;
}

// The log rows of the run, without the time of each call; the folder of the
// installation as "<PASTA>".
QStringList linhasDoLog(const QString &raiz)
{
    QStringList out;
    ClientDataSet &log = DM->CdsLog;
    for (int r = 0; r < log.StoredRowCount(); ++r) {
        const std::vector<QVariant> v = log.StoredRow(r);
        QStringList campos;
        for (const char *c : {"STATUS", "TIPOARQUIVO", "ARQUIVO", "REGISTRO", "DESCRICAO", "RESOLVER"})
            campos << v[size_t(log.FieldIndex(QLatin1String(c)))].toString().trimmed();
        out << campos.join(QLatin1Char('|')).replace(raiz, QStringLiteral("<PASTA>/"));
    }
    return out;
}

// The monthly load of March with every file of the list.
void cargaDeMarco(AmbienteGeracao &amb)
{
    TFrmZelbo2016 *w = amb.abre();
    w->ComboTIPO->setCurrentIndex(Cadeias::CargaMensal);
    w->CbMes->setCurrentIndex(2);
    w->EdtLocal->setText(amb.saida);
    w->CheckBoxXML->setChecked(false);
    w->CheckBoxXML->setChecked(true);
    w->BtnConfirma->click();
    QVERIFY(!w->EmExecucao());
}

// Another program on the database: isql through the server, kept attached.
class OutroPrograma {
public:
    OutroPrograma(const QString &banco)
    {
        m_isql.setProcessChannelMode(QProcess::MergedChannels);
        m_isql.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")),
                     {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("PQHHISH5"),
                      QStringLiteral("-password"), QStringLiteral("vaxo"), banco});
    }
    ~OutroPrograma()
    {
        m_isql.closeWriteChannel();
        if (!m_isql.waitForFinished(30000))
            m_isql.kill();
    }
    // Runs `sql`: what isql printed up to the marker in `saida`; false, with
    // why in `saida`, when the marker did not come.
    bool Executa(const QByteArray &sql, QByteArray &saida)
    {
        const QByteArray marca = "FIM_" + QByteArray::number(++m_vez);
        m_isql.write(sql + "\nSELECT '" + marca + "' FROM RDB$DATABASE;\n");
        saida.clear();
        QElapsedTimer relogio;
        relogio.start();
        while (!saida.contains(marca)) {
            if (m_isql.state() == QProcess::NotRunning) {
                saida += "\n(isql-fb terminou)";
                return false;
            }
            if (relogio.hasExpired(kLimiteDeEspera)) {
                saida += "\n(" + naoVeio("a resposta do isql-fb") + ")";
                return false;
            }
            m_isql.waitForReadyRead(1000);
            saida += m_isql.readAll();
        }
        saida.truncate(saida.indexOf(marca));
        return true;
    }

private:
    QProcess m_isql;
    int m_vez = 0;
};

QStringList itens(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// What a window read of the database when it opened: the entities of its
// list, the rows of its table.
QString lido(QWidget *w)
{
    if (auto *z = qobject_cast<TFrmZelbo2016 *>(w))
        return QStringLiteral("entidades: ") + itens(z->cbent).join(QLatin1Char('|')) +
               QStringLiteral("; escolhida: ") + z->cbent->currentText();
    if (auto *l = qobject_cast<TFrmLRF2016 *>(w)) {
        QStringList entidades;
        for (int i = 0; i < l->Lista->count(); ++i)
            entidades << l->Lista->item(i)->text();
        return QStringLiteral("entidades: ") + entidades.join(QLatin1Char('|'));
    }
    if (auto *d = qobject_cast<TFrmDotacao *>(w))
        return QStringLiteral("entidades: ") + itens(d->ComboTipoENT).join(QLatin1Char('|')) +
               QStringLiteral("; %1 alterações").arg(d->Dbxml->model()->rowCount());
    if (auto *f = qobject_cast<TFrmEntrada *>(w))
        return f->Cds.Active() ? QStringLiteral("tabela lida, %1 linhas").arg(f->Cds.RecordCount())
                               : QStringLiteral("tabela não lida");
    return QString::fromLatin1(w->metaObject()->className());
}

// The window `abre` opens, the main window's child or a dialog, told by
// what it read (and closed); "" when none opened.
QString janelaAberta(TFrmPrincipalQX8 &principal, const std::function<void()> &abre)
{
    QString lida;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || qobject_cast<QMessageBox *>(d))
            return;
        vigia.stop();
        lida = lido(d);
        d->reject();
    });
    vigia.start();
    const QWidget *antes = principal.FilhoAtivo();
    abre();
    vigia.stop();
    if (QWidget *filho = principal.FilhoAtivo(); filho && filho != antes) {
        lida = lido(filho);
        principal.Sair();
    }
    return lida;
}

} // namespace

class TstServidorFirebird : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorFirebird> m_servidor;
    QString m_dados; // the database folder on the server ("Caminho_Base_Dados")
    QString m_banco; // the database as the program names it: host/port:path

private Q_SLOTS:
    void initTestCase()
    {
        if (ServidorFirebird::Executavel().isEmpty())
            QSKIP("Servidor Firebird 3 não instalado (pacote firebird3.0-server)");
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_servidor = std::make_unique<ServidorFirebird>();
        QString erro;
        QVERIFY2(m_servidor->Inicia(&erro), qPrintable(erro));

        // The demonstration database made by the server itself.
        m_dados = m_servidor->Pasta() + QStringLiteral("/dados/");
        QVERIFY(QDir().mkpath(m_dados + QStringLiteral("ARQ2016")));
        m_banco = m_servidor->Endereco() + QLatin1Char(':') + m_dados + QStringLiteral("ARQ2016/ZUNT2016.FDB");
        QProcess makeDb;
        makeDb.setProcessChannelMode(QProcess::MergedChannels);
        makeDb.start(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"), {m_banco, QStringLiteral("--demo")});
        QVERIFY(makeDb.waitForFinished(kLimiteDeEspera));
        QVERIFY2(makeDb.exitCode() == 0, makeDb.readAll().constData());
        QVERIFY(QFile::exists(m_dados + QStringLiteral("ARQ2016/ZUNT2016.FDB")));
    }

    void cleanupTestCase()
    {
        if (m_servidor)
            m_servidor->Para();
    }

    void init() { MessageService::clearHistory(); }

    // "ZUNT.INI" naming the server, and no local database.
    void noServidor(AmbienteGeracao &a) const
    {
        QFile ini(a.dir.root() + QStringLiteral("ZUNT.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                 "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%3\r\n")
                      .arg(m_servidor->Endereco(), m_dados, a.dir.root())
                      .toUtf8());
        ini.close();
        QVERIFY(QFile::remove(a.dir.root() + QStringLiteral("ARQ2016/ZUNT2016.FDB")));
    }

    void mesmaCargaQueNoBancoLocal()
    {
        // On the embedded engine, over a copy of the same demonstration.
        QMap<QString, QByteArray> locais;
        QStringList logLocal, mensagensLocais;
        {
            AmbienteGeracao amb;
            cargaDeMarco(amb);
            locais = arquivosGerados(amb.saida);
            logLocal = linhasDoLog(amb.dir.root());
            mensagensLocais = mensagens();
        }
        QVERIFY(locais.size() > 10);
        QVERIFY(locais.contains(QStringLiteral("CARGA MENSAL (03 - MARÇO)/HASH_ARQUIVOS_XMLS.TXT")));
        MessageService::clearHistory();

        // On the server: "ZUNT.INI" names it, and no local database exists.
        AmbienteGeracao amb([this](AmbienteGeracao &a) { noServidor(a); });
        QCOMPARE(DM->Conexao.database, m_banco);
        QVERIFY(DM->Conexao.Connected());

        // Another program at work on the same database while this one is
        // connected.
        OutroPrograma outro(m_banco);
        QByteArray gravou;
        QVERIFY2(outro.Executa("CREATE TABLE SEGUNDO_PROGRAMA (X INTEGER);\nCOMMIT;\n"
                               "INSERT INTO SEGUNDO_PROGRAMA VALUES (7);\nCOMMIT;\n",
                               gravou) &&
                     !gravou.contains("Statement failed"),
                 gravou.constData());

        cargaDeMarco(amb);

        QCOMPARE(mensagens(), mensagensLocais);
        const QMap<QString, QByteArray> remotos = arquivosGerados(amb.saida);
        QCOMPARE(remotos.keys(), locais.keys());
        for (auto it = locais.cbegin(); it != locais.cend(); ++it)
            QVERIFY2(remotos.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(linhasDoLog(amb.dir.root()), logLocal);

        // Both programs are still attached, and both still work.
        QByteArray conexoes;
        QVERIFY2(outro.Executa("SELECT 'CONEXOES=' || COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PROTOCOL IS NOT "
                               "NULL AND MON$USER = 'PQHHISH5';",
                               conexoes) &&
                     conexoes.contains("CONEXOES=2"),
                 conexoes.constData());
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT X FROM SEGUNDO_PROGRAMA"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 7);
    }

    // The server restarted while the program sits idle with the generation
    // window open. "Confirmar" tells the lost connection in Portuguese, with
    // what to do, the server's own words after; the program connects again,
    // and "Confirmar" once more runs the load. Any statement after a restart
    // is refused the same way once, and the next one is served.
    void servidorReiniciado()
    {
        AmbienteGeracao amb([this](AmbienteGeracao &a) { noServidor(a); });
        TFrmZelbo2016 *w = amb.abre();
        w->ComboTIPO->setCurrentIndex(Cadeias::JulgamentoContas);
        w->EdtLocal->setText(amb.saida);
        w->CheckBoxXML->setChecked(false);
        w->CheckBoxXML->setChecked(true);
        QString erro;
        QVERIFY2(m_servidor->Reinicia(&erro), qPrintable(erro));
        MessageService::clearHistory();

        w->BtnConfirma->click();
        QCOMPARE(mensagens().size(), 1);
        const QString aviso = mensagens().value(0);
        QVERIFY2(aviso.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\rA conexão com o banco de dados "
                                                 "foi perdida: o servidor Firebird foi reiniciado ou desligado, ou a "
                                                 "rede caiu.")) &&
                     aviso.contains(QStringLiteral("repita a que falhou")) &&
                     aviso.contains(QStringLiteral("\r\rMotivo informado pelo banco de dados: ")),
                 qPrintable(aviso));
        QVERIFY(DM->Conexao.Connected());

        MessageService::clearHistory();
        w->BtnConfirma->click();
        QVERIFY(!w->EmExecucao());
        QVERIFY2(mostrou(QStringLiteral("Arquivos Gerados com Sucesso!")), qPrintable(mensagens().join('\n')));
        QVERIFY(QFile::exists(amb.saida + QStringLiteral("/CARGA ESPECIAL DE JULGAMENTO DAS CONTAS/DECRETO_LEGISLATIVO.XML")));

        QVERIFY2(m_servidor->Reinicia(&erro), qPrintable(erro));
        const QString consulta = QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA");
        try {
            DM->Conexao.Exec(consulta);
            QFAIL("a statement went through a connection the server had ended");
        } catch (const EConnectionLost &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")),
                     qPrintable(e.message()));
        }
        QVERIFY(!DM->Conexao.Connected());
        QSqlQuery q = DM->Conexao.Exec(consulta);
        QVERIFY(q.next() && q.value(0).toInt() > 0);
    }

    // The server restarted while the main window sits idle, then a window
    // that reads the database when it opens is asked for: the lost
    // connection is told once, the program connects again, and the window
    // does not open half-read. Asked for again, it opens whole, as it did
    // before the restart. Windows of the main window's buttons, an entry
    // form of the catalogue of manual entries and an annex entry form.
    void janelaDepoisDoServidorReiniciado_data()
    {
        QTest::addColumn<QString>("janela");
        for (const char *j : {"btnGerar", "btnLRFBrivo", "btnDotacao", "catálogo", "anexo"})
            QTest::newRow(j) << QString::fromUtf8(j);
    }

    void janelaDepoisDoServidorReiniciado()
    {
        QFETCH(QString, janela);
        AmbienteGeracao amb([this](AmbienteGeracao &a) { noServidor(a); });
        amb.principal->show();
        TFrmListaManual catalogo;
        TFrmAnexos hub;
        const auto abre = [&] {
            if (janela == QStringLiteral("catálogo")) {
                catalogo.AbreItem(QStringLiteral("01.00"));
            } else if (janela == QLatin1String("anexo")) {
                hub.EscolheItem(ItensAnexo::VII);
                hub.BtnDigita->click();
            } else {
                amb.principal->findChild<QToolButton *>(janela)->click();
            }
        };
        const QString inteira = janelaAberta(*amb.principal, abre);
        QVERIFY2(inteira.contains(QStringLiteral("CÂMARA MUNICIPAL")) || inteira.startsWith(QStringLiteral("tabela lida")),
                 qPrintable(inteira));
        QString erro;
        QVERIFY2(m_servidor->Reinicia(&erro), qPrintable(erro));
        MessageService::clearHistory();

        QCOMPARE(janelaAberta(*amb.principal, abre), QString());
        QCOMPARE(mensagens().size(), 1);
        QVERIFY2(mensagens().value(0).startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\rA conexão com o "
                                                                "banco de dados foi perdida")),
                 qPrintable(mensagens().value(0)));
        QVERIFY(DM->Conexao.Connected());

        MessageService::clearHistory();
        QCOMPARE(janelaAberta(*amb.principal, abre), inteira);
        QCOMPARE(mensagens(), QStringList());
    }
};

QTEST_MAIN(TstServidorFirebird)
#include "tst_servidorfirebird.moc"
