// A whole generation run through the run service, with no window: the
// demonstration's March, a run refused by the user's choices, and the run
// against what the machine does to it: an output folder that cannot take
// files (a real full disk, a real read-only mount), a program folder too full
// for the log, the output folder removed while the run writes into it, a
// database in read-only mode (gfix).
#include "LimiteDeEspera.h"
#include "AmbienteGerador.h"
#include "DiscoPequeno.h"
#include "TabelasZelbo.h"

#include "engine/Arquivo.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "platform/AppDirs.h"
#include "platform/AtomicFile.h"
#include "platform/SystemError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <thread>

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

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Removes the load-type folder, with the files written so far, when the
// run starts its `quando`-th file; with `refaz`, an empty one takes its
// place at once.
class ApagaPasta : public TObservadorGeracao {
public:
    ApagaPasta(const QString &pasta, int quando, bool refaz) : m_pasta(pasta), m_quando(quando), m_refaz(refaz) {}
    void LinhaAdicionada(int indice, const TLinhaArquivo &) override
    {
        if (indice != m_quando)
            return;
        apagados = QDir(m_pasta).entryList({QStringLiteral("*.XML")}, QDir::Files);
        QDir(m_pasta).removeRecursively();
        if (m_refaz)
            QDir().mkpath(m_pasta);
    }
    QStringList apagados;

private:
    QString m_pasta;
    int m_quando;
    bool m_refaz;
};

// Once `arquivo` walked its rows (logging what they lack) and before it is
// written, a process that must end at once leaves the run's output as the
// program's deadline after a signal does, from a thread of its own while the
// run's thread is inside the file; what it left is kept in `deixados`, and
// the run is then cancelled as "Cancelar" cancels it.
class PrazoNoArquivo : public TSondaArquivo {
public:
    PrazoNoArquivo(TExecucao &execucao, const QString &pasta, const QString &arquivo)
        : m_execucao(execucao), m_pasta(pasta), m_arquivo(arquivo)
    {
        DefineSondaArquivo(this);
    }
    ~PrazoNoArquivo() override { DefineSondaArquivo(nullptr); }
    PrazoNoArquivo(const PrazoNoArquivo &) = delete;
    PrazoNoArquivo &operator=(const PrazoNoArquivo &) = delete;

    void Fecha(const TLayoutArquivo &layout, const ClientDataSet &) override
    {
        if (layout.arquivo != m_arquivo || visto)
            return;
        visto = true;
        std::thread(&TGeracao::GravaPendentes).join();
        QFile::copy(m_pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"), deixados.filePath(QStringLiteral("lista")));
        QFile::copy(AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML"), deixados.filePath(QStringLiteral("log")));
        m_execucao.Geracao().Cancela();
    }
    bool visto = false;
    QTemporaryDir deixados;

private:
    TExecucao &m_execucao;
    QString m_pasta, m_arquivo;
};

// The rows of a log file, every field, in its order.
std::vector<std::vector<QVariant>> linhasDoLog(const QString &caminho)
{
    ClientDataSet log;
    log.LoadFromFile(caminho);
    std::vector<std::vector<QVariant>> linhas;
    for (int r = 0; r < log.StoredRowCount(); ++r)
        linhas.push_back(log.StoredRow(r));
    return linhas;
}

} // namespace

class TstExecucao : public QObject {
    Q_OBJECT
    QTemporaryDir m_lock;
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

    QString pastaDeMarco() const { return m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/"); }

    // March with only the files `arquivos` chosen.
    TEscolhasExecucao so(const QStringList &arquivos) const
    {
        TEscolhasExecucao e = marco();
        e.Selecao = TSelecaoArquivos();
        for (const QString &item : Cadeias::Itens(Cadeias::CargaMensal))
            e.Selecao.Adiciona(item, arquivos.contains(Cadeias::NomeDoItem(item)));
        return e;
    }

    // gfix on the test's database, with the test's own lock folder.
    QByteArray gfix(const QStringList &args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("gfix"), args + QStringList{QStringLiteral("-user"), QStringLiteral("PQHHISH5"),
                                                            QStringLiteral("-password"), QStringLiteral("vaxo"),
                                                            m_a.prog->root() + QStringLiteral("ARQ2016/ZUNT2016.FDB")});
        if (!p.waitForFinished(kLimiteDeEspera))
            return "gfix não terminou";
        return p.exitCode() == 0 ? QByteArray() : p.readAll() + " (saída " + QByteArray::number(p.exitCode()) + ")";
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The embedded engine of this process and the gfix it starts share a
        // lock folder of the test's own.
        QVERIFY(m_lock.isValid());
        qputenv("FIREBIRD_LOCK", QFile::encodeName(m_lock.path()));
        RegistraTodosGeradores();
    }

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
        QTest::newRow("data de envio imediato vazia") << 2 << QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
        QTest::newRow("data de envio imediato inexistente") << 3 << QStringLiteral("Data Inválida no Campo Data de Referência!!!");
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
        if (caso >= 2) {
            e.Carga = Cadeias::EnvioImediato;
            e.DataReferencia = caso == 2 ? QStringLiteral("  /  /    ") : QStringLiteral("31/02/2016");
        }
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Recusada));
        QCOMPARE(mensagens().value(0), mensagem);
        QCOMPARE(QDir(m_a.saida->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
        QVERIFY(!execucao.Geracao().EmExecucao());
    }

    // An output folder the files cannot go into: the run stops before any
    // work with one message naming the folder and the cause in Portuguese,
    // instead of one error per file at its end.
    void pastaSemGravacao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("disco cheio") << "cheio" << SystemErrorText(ENOSPC);
        QTest::newRow("disco somente leitura") << "leitura" << SystemErrorText(EROFS);
        QTest::newRow("arquivo no lugar da pasta") << "arquivo" << SystemErrorText(ENOTDIR);
    }
    void pastaSemGravacao()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        DiscoPequeno disco;
        const QString saida = m_a.saida->path();
        if (caso == QLatin1String("arquivo")) {
            QFile f(QDir::cleanPath(pastaDeMarco()));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            MONTA_DISCO_PEQUENO(disco, saida, 64 * 1024);
            if (caso == QLatin1String("cheio"))
                DiscoPequeno::Enche(saida + QStringLiteral("/ENCHE"));
            else
                QCOMPARE(disco.SomenteLeitura(), QString());
        }
        const QStringList antes = QDir(saida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(marco());
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Recusada));
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Não é possível gravar os arquivos na pasta \"%1\": %2.\r"
                                                         "Escolha outra pasta ou resolva o problema e execute a "
                                                         "rotina novamente.")
                                              .arg(QDir::cleanPath(pastaDeMarco()), motivo)});
        QCOMPARE(QDir(saida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
        QVERIFY(!execucao.Geracao().EmExecucao());
    }

    // The log on disk is always whole: with the program's folder on a full
    // disk, the log of the earlier run stays as it was, nothing half-written
    // beside it, and the closing message says the new one was not written
    // and where, and that the one on disk is the earlier run's, of its time.
    void logComDiscoCheio()
    {
        QTemporaryDir base;
        const QString programa = base.path() + QStringLiteral("/programa/");
        QVERIFY(QDir().mkpath(programa));
        DiscoPequeno disco;
        MONTA_DISCO_PEQUENO(disco, programa, 128 * 1024);
        const QString original = AppDirs::programDir();
        for (const char *f : {"ZUNT.INI", "PARAM_QZVQX_PCASP.XML"})
            QVERIFY(QFile::copy(original + QLatin1String(f), programa + QLatin1String(f)));
        {
            ClientDataSet anterior;
            TDM::DefineCamposLog(anterior);
            anterior.CreateDataSet();
            anterior.AppendRecord({QStringLiteral("ERRO"), QStringLiteral("CARGA MENSAL"), QStringLiteral("EMPENHO.XML"),
                                   1, QStringLiteral("Da geração anterior"), QStringLiteral("Corrija"),
                                   QDate(2016, 3, 31), QTime(10, 0)});
            anterior.SaveToFile(programa + QStringLiteral("LOG_ERROS.XML"), ClientDataSet::FileFormat::Xml);
        }
        const QByteArray logAnterior = conteudo(programa + QStringLiteral("LOG_ERROS.XML"));
        const QString gravadoEm = QFileInfo(programa + QStringLiteral("LOG_ERROS.XML"))
                                      .lastModified()
                                      .toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss"));
        DiscoPequeno::Enche(programa + QStringLiteral("ENCHE"));
        const QStringList antes = QDir(programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        AppDirs::setProgramDir(programa);
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(so({QStringLiteral("AGENCIA")}));
        AppDirs::setProgramDir(original);

        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        QCOMPARE(conteudo(programa + QStringLiteral("LOG_ERROS.XML")), logAnterior);
        QCOMPARE(QDir(programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
        const QString fim = mensagens().value(mensagens().size() - 1);
        QVERIFY2(fim.startsWith(QStringLiteral("Existem Arquivos Gerados com Erro!")) &&
                     fim.contains(QStringLiteral("O log de erros e advertências desta geração não foi gravado. ") +
                                  AtomicFile::ErrorMessage(programa + QStringLiteral("LOG_ERROS.XML"),
                                                           SystemErrorText(ENOSPC))) &&
                     fim.contains(QStringLiteral(".\rO arquivo de log no disco é o de uma geração anterior, gravado "
                                                 "em %1. ")
                                      .arg(gravadoEm)),
                 qPrintable(fim));
        // The files themselves went into the output folder as usual.
        QVERIFY(QFile::exists(pastaDeMarco() + QStringLiteral("AGENCIA.XML")));
        QVERIFY(QFile::exists(pastaDeMarco() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
    }

    // The output folder removed while the run writes into it (and, in the
    // second case, an empty one made in its place): the run stops at once
    // with an error naming the folder, writes nothing more, and leaves no
    // digest list naming files that are not beside it.
    void pastaApagadaDuranteAGeracao_data()
    {
        QTest::addColumn<bool>("refaz");
        QTest::newRow("apagada") << false;
        QTest::newRow("apagada e feita de novo") << true;
    }
    void pastaApagadaDuranteAGeracao()
    {
        QFETCH(bool, refaz);
        ApagaPasta apaga(pastaDeMarco(), 6, refaz);
        TExecucao execucao;
        execucao.SetObservador(&apaga);
        const TResumoExecucao r = execucao.Executa(marco());
        execucao.SetObservador(nullptr);

        QVERIFY(!apaga.apagados.isEmpty());
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Interrompida));
        QCOMPARE(mensagens().size(), 1);
        QVERIFY2(mensagens().value(0).startsWith(
                     QStringLiteral("Erro na Geração dos Arquivos!\r\rDescrição do Erro: A pasta \"%1\" foi apagada ou "
                                    "trocada por outra durante a geração")
                         .arg(QDir::cleanPath(pastaDeMarco()))),
                 qPrintable(mensagens().value(0)));
        QCOMPARE(QFileInfo::exists(pastaDeMarco()), refaz);
        if (refaz)
            QCOMPARE(QDir(pastaDeMarco()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
        QCOMPARE(QDir(m_a.saida->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 refaz ? QStringList{QStringLiteral("CARGA MENSAL (03 - MARÇO)")} : QStringList());
    }

    // A process that must end in the middle of a file (the deadline after a
    // signal) leaves the run's output as "Cancelar" leaves it, less the file
    // left unfinished: the digest list names the files written before it,
    // and the log holds every row of the work finished, in the run's order
    // (a file refused for its errors included, as "Cancelar" keeps it), and
    // none of the unfinished file's.
    void saidaNoPrazo()
    {
        // A line of the month's diary without history: the diary is refused.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, DEBIT, CREDI, "
                                        "DISCRI, BALCO) VALUES (5099, 1, 1, '2016-03-10', 7, 10, 0, '', "
                                        "'11561010101')"));
        TExecucao execucao;
        PrazoNoArquivo prazo(execucao, pastaDeMarco(), QStringLiteral("LEI.XML"));
        QVERIFY(prazo.deixados.isValid());
        const TResumoExecucao r =
            execucao.Executa(so({QStringLiteral("CONTRATO"), QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV"),
                                 QStringLiteral("LEI"), QStringLiteral("NOTA_FISCAL")}));
        QVERIFY(prazo.visto);
        QVERIFY(r.cancelada);

        // What "Cancelar" left once the unfinished file was done too.
        const QString leiXml = QStringLiteral("LEI.XML");
        QStringList lista = QString::fromLatin1(conteudo(pastaDeMarco() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lista.size(), 2);
        QVERIFY(lista.at(0).startsWith(QStringLiteral("CONTRATO.XML;")) && lista.at(1).startsWith(leiXml + ';'));
        lista.removeLast();
        const int arquivo = DM->CdsLog.FieldIndex(QStringLiteral("ARQUIVO"));
        std::vector<std::vector<QVariant>> log = linhasDoLog(AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML"));
        const auto doArquivo = [arquivo](const QString &nome) {
            return [arquivo, nome](const std::vector<QVariant> &l) { return l.at(size_t(arquivo)).toString() == nome; };
        };
        QVERIFY(std::any_of(log.begin(), log.end(), doArquivo(leiXml)));
        QVERIFY(std::any_of(log.begin(), log.end(), doArquivo(QStringLiteral("CONTRATO.XML"))));
        QVERIFY(std::any_of(log.begin(), log.end(), doArquivo(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV.XML"))));
        std::erase_if(log, doArquivo(leiXml));

        QCOMPARE(QString::fromLatin1(conteudo(prazo.deixados.filePath(QStringLiteral("lista"))))
                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 lista);
        QVERIFY(linhasDoLog(prazo.deixados.filePath(QStringLiteral("log"))) == log);
    }

    // A database in read-only mode: no repair is tried. Once a run on it
    // while it could be written made them, the run writes the very files
    // of that run (the revenue forecast among them, whose check would blame
    // the revenue codes for a repair left undone), no check blaming the rows
    // for what the mode keeps from being done; with repairs still due (the
    // revenue codes' hierarchy emptied, the duplicate documents of the
    // demonstration), the run stops before any file, naming them and why
    // they could not be made.
    void bancoSomenteLeitura_data()
    {
        QTest::addColumn<bool>("acertado");
        QTest::newRow("acertos já feitos") << true;
        QTest::newRow("acertos por fazer") << false;
    }
    void bancoSomenteLeitura()
    {
        QFETCH(bool, acertado);
        QMap<QString, QByteArray> gravados;
        QStringList avisos;
        const TEscolhasExecucao escolhas =
            so({QStringLiteral("PREVISAO_RECEITA"), QStringLiteral("RECEITA_ARRECADADA_BCO"), QStringLiteral("ORGAO"),
                QStringLiteral("DOCUMENTO_DIVERSO")});
        if (acertado) {
            TExecucao().Executa(escolhas);
            for (const QString &f : QDir(pastaDeMarco()).entryList(QDir::Files))
                gravados.insert(f, conteudo(pastaDeMarco() + f));
            QVERIFY(gravados.contains(QStringLiteral("PREVISAO_RECEITA.XML")));
            avisos = mensagens();
            QDir(pastaDeMarco()).removeRecursively();
            MessageService::clearHistory();
        } else {
            DM->Conexao.Exec(QStringLiteral("UPDATE RECTAB SET N1 = NULL WHERE CODRE_ORIGEM IS NOT NULL"));
        }
        DM->Conexao.Close();
        QCOMPARE(gfix({QStringLiteral("-mode"), QStringLiteral("read_only")}), QByteArray());
        DM->Conexao.Open();
        QVERIFY(DM->SomenteLeitura());

        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(escolhas);
        if (acertado) {
            QVERIFY2(r.fim == TResumoExecucao::Fim::Concluida, qPrintable(mensagens().join(QLatin1Char('\n'))));
            QCOMPARE(mensagens(), avisos);
            QMap<QString, QByteArray> agora;
            for (const QString &f : QDir(pastaDeMarco()).entryList(QDir::Files))
                agora.insert(f, conteudo(pastaDeMarco() + f));
            QCOMPARE(agora.keys(), gravados.keys());
            for (auto it = gravados.cbegin(); it != gravados.cend(); ++it)
                QVERIFY2(agora.value(it.key()) == it.value(), qPrintable(it.key()));
        } else {
            QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Recusada));
            QCOMPARE(mensagens().size(), 1);
            const QString m = mensagens().value(0);
            QVERIFY2(m.startsWith(QStringLiteral("O banco de dados está no modo somente leitura, e esta geração depende "
                                                 "de acertos que o módulo faria nele:")) &&
                         m.contains(QStringLiteral("código(s) de receita (RECTAB) é preenchida")) &&
                         m.contains(QStringLiteral("(QZVQX_DOCDIVERSOS)")),
                     qPrintable(m));
            QVERIFY(!QFileInfo::exists(pastaDeMarco()));
        }
    }
};

QTEST_MAIN(TstExecucao)
#include "tst_execucao.moc"
