// A whole generation run through the run service, with no window: the
// demonstration's March, and a run refused by the user's choices.
#include "AmbienteGerador.h"
#include "TabelasZelbo.h"

#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "platform/AppDirs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString md5(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toUpper());
}

QStringList mensagens()
{
    QStringList out;
    for (const MessageRequest &m : MessageService::history())
        out << m.text;
    return out;
}

} // namespace

class TstExecucao : public QObject {
    Q_OBJECT
    AmbienteGerador m_a;

    TEscolhasExecucao marco() const
    {
        TEscolhasExecucao e;
        e.Carga = Cadeias::CargaMensal;
        e.MesItem = QStringLiteral("03 - MARÇO");
        e.Caminho = m_a.saida->path() + QLatin1Char('/');
        e.Entidade = QStringLiteral("1");
        e.Selecao = TSelecaoArquivos::Todos(Cadeias::Itens(Cadeias::CargaMensal));
        return e;
    }

private Q_SLOTS:
    void initTestCase() { RegistraTodosGeradores(); }

    void init()
    {
        m_a.abre();
        // The court code tables where the program's parameter file says,
        // and the revenue codes' hierarchy filled from them.
        InstalaTabelasZelbo();
        MessageService::clearHistory();
    }
    void cleanup() { m_a.fecha(); }

    // Every file of the chain written, the digest list naming each with the
    // MD5 of its bytes, the log saved beside the program, one summary.
    void marcoSemJanela()
    {
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(marco());

        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        QCOMPARE(r.erros, 0);
        QVERIFY(!r.cancelada);
        QCOMPARE(mensagens().size(), 1);
        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        QFile lista(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(lista.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(lista.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList arquivos = QDir(pasta).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
        QCOMPARE(linhas.size(), arquivos.size());
        QVERIFY(arquivos.contains(QStringLiteral("EMPENHO.XML")));
        for (const QString &l : linhas) {
            const QStringList partes = l.split(QLatin1Char(';'));
            QCOMPARE(partes.value(1), md5(pasta + partes.value(0)));
        }
        QVERIFY(QFile::exists(AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML")));
        QVERIFY(!execucao.EmExecucao() && !execucao.Geracao().EmExecucao());
    }

    // Links under the names of the run's files, whatever they lead to (the
    // layout files, the digest list, a copied document, the log beside the
    // program): each file takes the link's place, and nothing outside the
    // folders is written, created or changed.
    void linksNoLugarDosArquivos_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::newRow("caminho inexistente") << "nada";
        QTest::newRow("arquivo") << "arquivo";
        QTest::newRow("pasta") << "pasta";
    }

    void linksNoLugarDosArquivos()
    {
        QFETCH(QString, destino);
        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        QVERIFY(QDir().mkpath(pasta));
        const QStringList alvos{pasta + QStringLiteral("EMPENHO.XML"), pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"),
                                pasta + QStringLiteral("CONT_201603_00002.PDF"),
                                AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML")};
        QTemporaryDir fora;
        for (int i = 0; i < alvos.size(); ++i) {
            const QString onde = fora.filePath(QStringLiteral("%1_%2").arg(i).arg(QFileInfo(alvos.at(i)).fileName()));
            if (destino == QLatin1String("arquivo")) {
                QFile f(onde);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("de outro lugar");
            } else if (destino == QLatin1String("pasta")) {
                QVERIFY(QDir().mkdir(onde));
            }
            QFile::remove(alvos.at(i));
            QVERIFY(QFile::link(onde, alvos.at(i)));
        }
        const auto conteudoDeFora = [&] {
            QStringList out;
            for (const QFileInfo &fi : QDir(fora.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                           QDir::NoDotAndDotDot,
                                                                       QDir::Name))
                out << fi.fileName() + QLatin1Char('=') + (fi.isDir() ? QStringLiteral("<pasta>") : md5(fi.filePath()));
            return out;
        };
        const QStringList foraAntes = conteudoDeFora();

        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(marco());
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        QCOMPARE(r.erros, 0);
        for (const QString &alvo : alvos) {
            const QFileInfo fi(alvo);
            QVERIFY2(!fi.isSymLink() && fi.isFile() && fi.size() > 0, qPrintable(alvo));
        }
        QCOMPARE(conteudoDeFora(), foraAntes);
        for (const QString &p : QDir(fora.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY(QDir(fora.filePath(p)).isEmpty());
        QFile lista(alvos.at(1));
        QVERIFY(lista.open(QIODevice::ReadOnly));
        QVERIFY(lista.readAll().contains("EMPENHO.XML;" + md5(alvos.at(0)).toLatin1() + "\r\n"));
    }

    // A choice the run refuses: its message, nothing written, the engine idle.
    void escolhaRecusada_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem entidade") << 0 << QStringLiteral("Selecione a Entidade!");
        QTest::newRow("pasta inexistente") << 1 << QStringLiteral("Local onde o Arquivo será gerado Inexistente!");
        QTest::newRow("data de envio imediato") << 2 << QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
    }
    void escolhaRecusada()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        TEscolhasExecucao e = marco();
        if (caso == 0)
            e.Entidade.clear();
        if (caso == 1)
            e.Caminho = m_a.saida->path() + QStringLiteral("/nao-existe/");
        if (caso == 2) {
            e.Carga = Cadeias::EnvioImediato;
            e.DataReferencia = QStringLiteral("31/02/2016");
        }
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Recusada));
        QCOMPARE(mensagens().value(0), mensagem);
        QCOMPARE(QDir(m_a.saida->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
        QVERIFY(!execucao.Geracao().EmExecucao());
    }
};

QTEST_MAIN(TstExecucao)
#include "tst_execucao.moc"
