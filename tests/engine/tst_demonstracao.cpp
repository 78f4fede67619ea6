// The demonstration stays whole: the loads a user runs over it from the
// generation window, with every file chosen (the nine load types for entity
// 1, the monthly one for each month, the immediate send of January 22, the
// tender's send date), write every layout file each load type can write
// (the monthly load in some month). A file no run of its load type writes is
// named, so a generator or a change of the demonstration's data that leaves
// a file out shows here. The vetoed and payroll items, the methods that
// write no file and the files a load's rule leaves without rows are not
// asked for.
// The runs go through the run service, no window, one after another on one
// copy of the database, as a user would run them. With the environment
// variable QZVQX_GUARDA_DEMONSTRACAO naming a folder, the files are written
// there and kept with the log of each run (to compare the demonstration's
// files before and after a change).
// What the runs wrote is then compared with the committed copy under
// tests/engine/demonstracao/ (its README says how to write it again): a
// difference is told by file, row and field, and the written files are left
// in the build folder for a look.
#include "AmbienteGerador.h"
#include "ArquivosTeste.h"
#include "SaidaDemonstracao.h"

#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "platform/AppDirs.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// Files a load type offers whose rule finds no row in it, so they are
// written only empty ("Gerar Arquivos sem Registros"): the contract files of
// the initial load filter by the month, which it has not; the suite keeps no
// effective contracts.
bool semLinhasPelaRegra(int carga, const QString &arquivo)
{
    static const QSet<QString> inicial = {QStringLiteral("CONTRATO_EMPENHO.XML"), QStringLiteral("CONTRATO_FISCAL.XML")};
    return arquivo == QLatin1String("PESSOAL_CONTRATO_EFETIVADO.XML") ||
           (carga == Cadeias::CargaInicial && inicial.contains(arquivo));
}

// The files each load type can write: the layout file of each item of its
// file list that can be ticked and whose generator its chain calls.
std::map<int, QSet<QString>> arquivosPorCarga()
{
    std::map<int, QSet<QString>> out;
    for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
        const QStringList cadeia = Cadeias::Metodos(carga);
        for (const QString &item : Cadeias::Itens(carga)) {
            if (Cadeias::ItemBloqueado(item) || !cadeia.contains(Cadeias::MetodoDoItem(item)))
                continue;
            const TLayoutArquivo *a = TDMZelbo2016::AchaLayoutPorArquivo(Cadeias::NomeDoItem(item));
            if (a && a->situacao == TLayoutArquivo::Situacao::Arquivo && !semLinhasPelaRegra(carga, a->arquivo.toUpper()))
                out[carga].insert(a->arquivo.toUpper());
        }
    }
    return out;
}

// The files with no list item of their own, written with the file they go
// with (the end of the activity periods with the periods).
QSet<QString> arquivosCompanheiros()
{
    QSet<QString> out;
    for (const TLayoutArquivo &a : TDMZelbo2016::Layouts())
        if (a.situacao == TLayoutArquivo::Situacao::Arquivo && a.cargas.isEmpty() && !a.familia.isEmpty())
            out.insert(a.arquivo.toUpper());
    return out;
}

// The committed copy of what the runs write.
QString pastaReferencia() { return QStringLiteral(QZVQX_SOURCE_DIR "/tests/engine/demonstracao"); }

QString mensagem(const std::exception &x)
{
    if (const auto *e = dynamic_cast<const Exception *>(&x))
        return e->message();
    return QString::fromUtf8(x.what());
}

// "<load>, arquivo <file>: <text>", as the failures of a load read; without
// a file when none was going on.
QString naCarga(const QString &carga, const QString &arquivo, const QString &texto)
{
    return carga + (arquivo.isEmpty() ? QString() : QStringLiteral(", arquivo ") + arquivo) + QStringLiteral(": ") +
           QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// Runs `passo`, a step over `arquivo` of the load `carga`: an exception it
// raises is a failure that names the load, the file and the exception's
// message (left to the test framework, it would name none of them). False
// then: the test function returns.
template <typename F> bool semExcecao(const QString &carga, const QString &arquivo, F &&passo)
{
    try {
        passo();
        return true;
    } catch (const std::exception &x) {
        QTest::qFail(qPrintable(naCarga(carga, arquivo, mensagem(x))), __FILE__, __LINE__);
        return false;
    }
}

} // namespace

class TstDemonstracao : public QObject {
    Q_OBJECT
    AmbienteGerador m_a;
    QString m_saida; // where the runs wrote

    // What the runs wrote, with what changes from run to run taken out.
    SaidaDemonstracao::Arvore escrito() const
    {
        return SaidaDemonstracao::le(m_saida, {{m_saida, QStringLiteral("{SAIDA}")},
                                               {AppDirs::programDir(), QStringLiteral("{PROGRAMA}")}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegistraTodosGeradores();
        m_a.abre();
        m_a.instalaDemonstracao();
    }
    void cleanupTestCase() { m_a.fecha(); }

    void todosOsArquivos()
    {
        QElapsedTimer relogio;
        relogio.start();
        QString saida = qEnvironmentVariable("QZVQX_GUARDA_DEMONSTRACAO");
        const bool guarda = !saida.isEmpty();
        if (!guarda)
            saida = m_a.saida->path();
        QVERIFY(QDir().mkpath(saida));
        m_saida = QDir(saida).absolutePath();
        // The runs in the order of the load-type list, the monthly load once
        // per month.
        std::vector<TEscolhasExecucao> cargas;
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
            TEscolhasExecucao e;
            e.Carga = carga;
            e.Caminho = m_saida + QLatin1Char('/');
            e.Entidade = QStringLiteral("1");
            e.Selecao = TSelecaoArquivos::Todos(Cadeias::Itens(carga));
            // "Ignorar Verificação Receita x Despesa": the revenue of April
            // and May is not in the ledger, which would refuse those months.
            e.IgnoraConfrontoReceitaDespesa = true;
            if (carga == Cadeias::EnvioImediato)
                e.DataReferencia = QStringLiteral("22/01/2016");
            if (carga != Cadeias::CargaMensal) {
                cargas.push_back(e);
                continue;
            }
            for (const QString &mes : Cadeias::ItensMeses()) {
                e.MesItem = mes;
                cargas.push_back(e);
            }
        }

        std::map<int, QSet<QString>> escritos; // load type -> the files its runs wrote
        QStringList paisNaoDeclarados;
        QSet<QString> todos;
        QStringList recusadas;
        for (const TEscolhasExecucao &e : cargas) {
            const QString carga = Cadeias::NomesCargas().value(e.Carga) +
                                  (e.MesItem.isEmpty() ? QString() : QStringLiteral(" (") + e.MesItem + QLatin1Char(')'));
            MessageService::clearHistory();
            TExecucao execucao;
            // A load that raises or is refused is told with the file it was
            // making, and the others still run.
            TResumoExecucao r;
            try {
                r = execucao.Executa(e);
            } catch (const std::exception &x) {
                recusadas << naCarga(carga, execucao.Geracao().ArqXML, mensagem(x));
                continue;
            }
            if (r.fim != TResumoExecucao::Fim::Concluida) {
                const auto &caixas = MessageService::history();
                recusadas << naCarga(carga, execucao.Geracao().ArqXML, caixas.empty() ? QString() : caixas.front().text);
                continue;
            }
            const QString pasta = execucao.Geracao().PastaNativa();
            // The run's log beside the files.
            const QString nomeLog = QStringLiteral("LOG_ERROS ") + carga + QStringLiteral(".XML.log");
            const QString log = m_saida + QLatin1Char('/') + nomeLog;
            QFile::remove(log);
            QVERIFY2(QFile::copy(AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML"), log),
                     qPrintable(naCarga(carga, nomeLog, QStringLiteral("o log não foi copiado"))));
            // A file checks its rows only against the parents the layout
            // registry gives it (the chains' order is checked against those).
            const QHash<QString, QSet<QString>> &pais = execucao.Geracao().PaisLidos();
            for (auto it = pais.begin(); it != pais.end(); ++it) {
                const TLayoutArquivo *a = TDMZelbo2016::AchaLayoutPorArquivo(it.key());
                for (const QString &pai : it.value())
                    if (!a || !a->pais.contains(pai)) {
                        const QString p = it.key() + QStringLiteral(" lê ") + pai;
                        if (!paisNaoDeclarados.contains(p))
                            paisNaoDeclarados << p;
                    }
            }
            for (const QString &arquivo : QDir(pasta).entryList({QStringLiteral("*.XML")}, QDir::Files)) {
                escritos[e.Carga].insert(arquivo.toUpper());
                todos.insert(arquivo.toUpper());
            }
        }
        qInfo("%zu cargas em %.1f s; %lld arquivos escritos", cargas.size(), relogio.elapsed() / 1000.0,
              qlonglong(todos.size()));
        QVERIFY2(recusadas.isEmpty(), qPrintable(recusadas.join(QLatin1Char('\n'))));
        paisNaoDeclarados.sort();
        for (const QString &p : paisNaoDeclarados) // one a line: a failure message is cut short
            qWarning("%s", qPrintable(p));
        QVERIFY2(paisNaoDeclarados.isEmpty(), "arquivos que leem um pai que a coluna pais de arquivos.tsv não lhes dá");

        QStringList faltam;
        for (const auto &[carga, arquivos] : arquivosPorCarga()) {
            QStringList daCarga;
            for (const QString &arquivo : arquivos)
                if (!escritos[carga].contains(arquivo))
                    daCarga << arquivo;
            daCarga.sort();
            if (!daCarga.isEmpty())
                faltam << Cadeias::NomesCargas().value(carga) + QStringLiteral(": ") + daCarga.join(QStringLiteral(", "));
        }
        for (const QString &arquivo : arquivosCompanheiros())
            if (!todos.contains(arquivo))
                faltam << arquivo;
        QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("a demonstração não escreve\n") +
                                              faltam.join(QLatin1Char('\n'))));
    }

    // Every file the runs wrote (packets, digest lists, the logs) is the
    // committed one, but for what changes from run to run. With the
    // environment variable QZVQX_REGRAVA_DEMONSTRACAO set, the committed copy
    // is written again from this run instead.
    void comoAReferencia()
    {
        QVERIFY(!m_saida.isEmpty());
        const QString referencia = pastaReferencia();
        // A folder of this run's own: a run that passes leaves another's
        // failure output where it was.
        const QString copia = QStringLiteral(QZVQX_SAIDA_ESCRITA "/") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                              QStringLiteral("-%1").arg(QCoreApplication::applicationPid());
        const SaidaDemonstracao::Arvore escritos = escrito();
        if (qEnvironmentVariableIsSet("QZVQX_REGRAVA_DEMONSTRACAO")) {
            SaidaDemonstracao::apaga(referencia);
            SaidaDemonstracao::grava(referencia, escritos);
            qInfo("%zu arquivos gravados em %s", escritos.size(), qPrintable(referencia));
            return;
        }
        const QStringList diferencas = SaidaDemonstracao::diferencas(SaidaDemonstracao::le(referencia, {}), escritos);
        if (diferencas.isEmpty())
            return;
        SaidaDemonstracao::grava(copia, escritos);
        for (const QString &d : diferencas)
            qWarning("%s", qPrintable(d));
        QFAIL(qPrintable(QStringLiteral("a demonstração escreveu diferente da referência (%1); o escrito está em %2")
                             .arg(referencia, copia)));
    }

    // The comparison tells each kind of difference by file, row and field,
    // and takes out only what changes from run to run: the committed files,
    // each changed as the case says, against themselves (so that the cases
    // hold whatever this run wrote), and a log this run wrote.
    void diferencasApontadas()
    {
        using SaidaDemonstracao::Arvore;
        const Arvore base = SaidaDemonstracao::le(pastaReferencia(), {});
        const QString marco = QStringLiteral("CARGA MENSAL (03 - MARÇO)/");
        const QString subfuncao = marco + QStringLiteral("EMPENHO_SUBFUNCAO.XML");
        const QString log = QStringLiteral("LOG_ERROS CARGA MENSAL (01 - JANEIRO).XML.log");
        QVERIFY(base.count(subfuncao) && base.count(log));
        QVERIFY(base.at(log).contains("{SAIDA}/CARGA MENSAL (01 - JANEIRO)/"));
        const auto troca = [](QByteArray bytes, const char *de, const char *para) {
            const qsizetype i = bytes.indexOf(de);
            return i < 0 ? bytes : bytes.replace(i, qsizetype(qstrlen(de)), para);
        };
        struct Caso {
            const char *nome;
            std::function<void(Arvore &)> muda;
            QStringList esperadas;
        };
        const Caso casos[] = {
            {"valor de um campo",
             [&](Arvore &a) { a[subfuncao] = troca(a[subfuncao], "EMPS_Valor=\"3000.00\"", "EMPS_Valor=\"3001.00\""); },
             {subfuncao + QStringLiteral(", linha 1, campo EMPS_Valor: esperado \"3000.00\", escrito \"3001.00\"")}},
            {"campo que falta",
             [&](Arvore &a) { a[subfuncao] = troca(a[subfuncao], " EMP_Numero=\"000025/2016\"", ""); },
             {subfuncao + QStringLiteral(", linha 2, campo EMP_Numero: esperado \"000025/2016\", escrito (nulo)")}},
            {"linha a menos",
             [&](Arvore &a) {
                 QByteArray &b = a[subfuncao];
                 b.remove(b.lastIndexOf("<ROW "), b.indexOf("</ROWDATA>") - b.lastIndexOf("<ROW "));
             },
             {subfuncao + QStringLiteral(", linha 2: esperada, não escrita")}},
            {"digesto",
             [&](Arvore &a) {
                 QByteArray &b = a[marco + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")];
                 const qsizetype i = b.indexOf("EMPENHO_SUBFUNCAO.XML;") + qsizetype(qstrlen("EMPENHO_SUBFUNCAO.XML;"));
                 b[i] = b[i] == '0' ? '1' : '0';
             },
             {marco + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT, linha ")}},
            {"arquivo que falta", [&](Arvore &a) { a.erase(subfuncao); },
             {subfuncao + QStringLiteral(": esperado, não escrito")}},
            {"arquivo a mais", [&](Arvore &a) { a[marco + QStringLiteral("NOVO.XML")] = a[subfuncao]; },
             {marco + QStringLiteral("NOVO.XML: escrito, não esperado")}},
        };
        for (const Caso &c : casos) {
            Arvore mudada = base;
            c.muda(mudada);
            const QStringList d = SaidaDemonstracao::diferencas(base, mudada);
            QVERIFY2(d.size() == c.esperadas.size(), qPrintable(QLatin1String(c.nome) + QStringLiteral(": ") + d.join(QLatin1Char('\n'))));
            for (int i = 0; i < d.size(); ++i)
                QVERIFY2(d[i].startsWith(c.esperadas[i]), qPrintable(QLatin1String(c.nome) + QStringLiteral(": ") + d[i]));
        }

        // The time a log row was written and the folders are taken out: a
        // log of another moment, written to another folder, reads the same.
        // The log is January's, which that load must have written.
        const QString janeiro = QStringLiteral("CARGA MENSAL (01 - JANEIRO)");
        QTemporaryDir outra;
        Arvore lida, escritos;
        const bool lido = semExcecao(janeiro, log, [&] {
            escritos = escrito();
            if (!escritos.count(log))
                throw Exception(QStringLiteral("não foi escrito: a carga não terminou"));
            QByteArray bruto = readFile(m_saida + QLatin1Char('/') + log);
            bruto.replace(m_saida.toUtf8(), outra.path().toUtf8());
            bruto = QString::fromUtf8(bruto)
                        .replace(QRegularExpression(QStringLiteral(" DATA=\"\\d+\"")), QStringLiteral(" DATA=\"20170101\""))
                        .replace(QRegularExpression(QStringLiteral(" HORA=\"[^\"]*\"")), QStringLiteral(" HORA=\"01:02:03000\""))
                        .toUtf8();
            writeFile(outra.filePath(log), bruto);
            lida = SaidaDemonstracao::le(outra.path(), {{outra.path(), QStringLiteral("{SAIDA}")},
                                                        {AppDirs::programDir(), QStringLiteral("{PROGRAMA}")}});
        });
        if (!lido)
            return;
        QVERIFY(lida.count(log));
        QCOMPARE(lida.at(log), escritos.at(log));
    }
};

QTEST_GUILESS_MAIN(TstDemonstracao)
#include "tst_demonstracao.moc"
