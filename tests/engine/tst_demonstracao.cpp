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
#include "AmbienteGerador.h"
#include "TabelasZelbo.h"

#include "app/Caminho.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "platform/AppDirs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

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

} // namespace

class TstDemonstracao : public QObject {
    Q_OBJECT
    AmbienteGerador m_a;

private Q_SLOTS:
    void initTestCase()
    {
        RegistraTodosGeradores();
        m_a.abre();
        InstalaTabelasZelbo();
        // The files the suite's modules keep in the data folder of the year
        // (plan execution, revenue waivers), as the demonstration lays them.
        const QString dados = NativePath(CaminhoDB(QStringLiteral("D")));
        const QDir demo(QStringLiteral(QZVQX_SOURCE_DIR "/data/demo"));
        for (const QString &f : demo.entryList(QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(f), dados + f));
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
        // The runs in the order of the load-type list, the monthly load once
        // per month.
        std::vector<TEscolhasExecucao> cargas;
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
            TEscolhasExecucao e;
            e.Carga = carga;
            e.Caminho = QDir(saida).absolutePath() + QLatin1Char('/');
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
        QSet<QString> todos;
        QStringList recusadas;
        for (const TEscolhasExecucao &e : cargas) {
            const QString carga = Cadeias::NomesCargas().value(e.Carga) +
                                  (e.MesItem.isEmpty() ? QString() : QStringLiteral(" (") + e.MesItem + QLatin1Char(')'));
            MessageService::clearHistory();
            TExecucao execucao;
            const TResumoExecucao r = execucao.Executa(e);
            if (r.fim != TResumoExecucao::Fim::Concluida) {
                const auto &caixas = MessageService::history();
                recusadas << carga + QStringLiteral(": ") + (caixas.empty() ? QString() : caixas.front().text);
                continue;
            }
            const QString pasta = execucao.Geracao().PastaNativa();
            if (guarda) // the run's log beside the files, for the record
                QFile::copy(AppDirs::programDir() + QStringLiteral("LOG_ERROS.XML"),
                            saida + QStringLiteral("/LOG_ERROS ") + carga + QStringLiteral(".XML.log"));
            for (const QString &arquivo : QDir(pasta).entryList({QStringLiteral("*.XML")}, QDir::Files)) {
                escritos[e.Carga].insert(arquivo.toUpper());
                todos.insert(arquivo.toUpper());
            }
        }
        qInfo("%zu cargas em %.1f s; %lld arquivos escritos", cargas.size(), relogio.elapsed() / 1000.0,
              qlonglong(todos.size()));
        QVERIFY2(recusadas.isEmpty(), qPrintable(recusadas.join(QLatin1Char('\n'))));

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
};

QTEST_GUILESS_MAIN(TstDemonstracao)
#include "tst_demonstracao.moc"
