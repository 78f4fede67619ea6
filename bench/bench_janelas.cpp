// How long the program's windows take to open on the demonstration
// database, offscreen: each window of the main window's buttons (child or
// dialog), each form of the catalogue of manual entries (opened as a double
// click on its item does) and each annex entry form of the annex hub's
// "Digitação". A window's time runs from the click (or the call that opens
// it) until it is shown and every event its showing posted (layout, paint)
// has been served; a dialog is then closed, a child window left for the
// next one.
//
//   bench_janelas [--db FILE] [--rodadas R] [--so NOME,...] [--frio] [--antes BIN]
//
// --db: a copy of FILE (the demo database) is used; without it the demo is
// built by scripts/make-db --demo. --so: only the windows named (a main
// window button's name, "btnReceitas"; a catalogue code, "15.01"; an annex
// hub item, "Anexo 17"). Each round opens every window once; the table gives the
// milliseconds of each window (by class; an annex entry form also by its
// item), min/median/max over the rounds.
//
// --frio: each window is the first one its process opens (after the main
// window), as when a user opens it right after starting the program: the
// first open pays for what the process has not loaded yet.
//
// --antes BIN: side by side with another build of this benchmark (the code
// before a change): BIN and this program each run one round per round in a
// process of their own (with --frio, one per window), alternated (BIN
// first), over copies of the same database; the table puts both beside each
// other.
//
// Under callgrind, only the opening of the windows is counted, each window
// in a profile of its own (its part's description names the window):
//   valgrind --tool=callgrind --instr-atstart=no bench_janelas --so 10.01 --rodadas 1
#include "app/BaseDados.h"
#include "app/ui/UPrincipalQX8.h"
#include "peimage/PeImage.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UListaManual.h"
#include "platform/AppDirs.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"
#include "programa/Programa.h"
#include "MedicaoBench.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexos.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// The catalogue's codes that open a form.
const QStringList kCatalogo = {"01.00", "02.03", "03.00", "04.00", "05.01", "05.02", "05.03", "06.01", "06.02",
                               "06.03", "06.04", "06.05", "07.00", "09.01", "09.02", "10.01", "10.02", "10.03",
                               "11.01", "11.02", "11.03", "11.05", "12.01", "12.02", "13.00", "15.01", "15.02",
                               "15.03", "17.01", "18.01", "18.02", "18.03", "18.04", "18.05", "18.06", "18.07",
                               "19.01", "19.02", "19.03", "19.04", "20.00", "21.00", "22.00"};

struct Opcoes {
    QString banco;
    int rodadas = 3;
    QStringList so;
    QString antes;
    bool umaRodada = false; // a child of the driver: one round, "name<TAB>ms" lines
    bool lista = false;     // a child of the driver: the windows' names, one a line
    bool frio = false;      // each window the first one opened in its process
};

Opcoes leOpcoes(const QStringList &args)
{
    const Bench::Argumentos a = Bench::Argumentos::Le(args, 3, {QStringLiteral("--so"), QStringLiteral("--antes")});
    Opcoes o;
    o.banco = a.banco;
    o.rodadas = a.rodadas;
    if (a.opcoes.count(QStringLiteral("--so")))
        o.so = a.opcoes.at(QStringLiteral("--so")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (a.opcoes.count(QStringLiteral("--antes")))
        o.antes = a.opcoes.at(QStringLiteral("--antes"));
    o.umaRodada = a.chaves.contains(QStringLiteral("--uma-rodada"));
    o.lista = a.chaves.contains(QStringLiteral("--lista"));
    o.frio = a.chaves.contains(QStringLiteral("--frio"));
    return o;
}

// The demo database at `destino`: a copy of `banco`, or built.
bool preparaBanco(const QString &banco, const QString &destino)
{
    QDir().mkpath(QFileInfo(destino).path());
    if (!banco.isEmpty()) {
        if (!QFile::copy(banco, destino))
            return false;
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    return QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"), {destino, QStringLiteral("--demo")}) ==
           0;
}

// The program folder `raiz` (with "/"): settings, the database and the
// court tables in a folder named by PARAM_QZVQX_PCASP.XML.
bool preparaPasta(const QString &raiz, const QString &banco)
{
    {
        QFile ini(raiz + QStringLiteral("ZUNT.INI"));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(raiz).toUtf8());
    }
    if (!preparaBanco(banco, raiz + QStringLiteral("ARQ2016/ZUNT2016.FDB")))
        return false;
    const QString zelbo = raiz + QStringLiteral("QX/");
    QDir().mkpath(zelbo);
    const QDir tabelas(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo"));
    for (const QString &f : tabelas.entryList({QStringLiteral("*.XML")}, QDir::Files))
        QFile::copy(tabelas.filePath(f), zelbo + f);
    WritePeWithVersion(raiz + QStringLiteral("vrimo8.exe"), {8, 0, 0, 192});
    ClientDataSet param;
    param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
    param.CreateDataSet();
    param.AppendRecord({zelbo});
    param.SaveToFile(raiz + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
    return true;
}

// Milliseconds of each window opened, by class name, in opening order.
using Tempos = std::vector<std::pair<QString, double>>;

class Medidor {
public:
    explicit Medidor(const QStringList &so) : m_so(so) {}
    Tempos tempos;

    // Whether the window known as `id` (a button's name, a catalogue code,
    // "Anexo <item>") is measured: with --so, only those named.
    bool quer(const QString &id) const { return m_so.isEmpty() || m_so.contains(id); }

    // Runs `abre`, which opens a window: a dialog (its modal loop running
    // inside `abre`) is timed once it is shown and its events served, then
    // closed; with no dialog, `filho` answers the window `abre` opened.
    void mede(const std::function<void()> &abre, const std::function<QWidget *()> &filho = {})
    {
        QElapsedTimer t;
        QString nome;
        double ms = -1;
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || qobject_cast<QMessageBox *>(d))
                return;
            vigia.stop();
            QCoreApplication::processEvents();
            ms = t.nsecsElapsed() / 1e6;
            CALLGRIND_STOP_INSTRUMENTATION;
            nome = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        vigia.start();
        CALLGRIND_START_INSTRUMENTATION;
        t.start();
        abre();
        vigia.stop();
        if (ms < 0 && filho) {
            QCoreApplication::processEvents();
            ms = t.nsecsElapsed() / 1e6;
            CALLGRIND_STOP_INSTRUMENTATION;
            if (QWidget *w = filho())
                nome = QString::fromLatin1(w->metaObject()->className());
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        if (!nome.isEmpty() && ms >= 0) {
            tempos.emplace_back(nome, ms);
            // Under callgrind, a profile of its own for each window.
            CALLGRIND_DUMP_STATS_AT(qPrintable(nome));
        }
        QCoreApplication::processEvents();
    }

private:
    QStringList m_so;
};

// The windows a round opens, in order: the main window's buttons that open
// one (by name), the catalogue's codes, "Anexo <item>" for the hub's entry
// forms.
QStringList identificadores(TFrmPrincipalQX8 &principal)
{
    QStringList ids;
    const QStringList semJanela = {QStringLiteral("AdvSmoothButton2"), QStringLiteral("BtnDiario"),
                                   QStringLiteral("BtnVisualizaErros"), QStringLiteral("AdvSmoothButton4")};
    for (const char *g : {"RzGroup1", "RzGroup2", "RzGroup3"}) {
        principal.Grupos()->setOpen(QString::fromLatin1(g), true);
        for (QToolButton *b : principal.Grupos()->findChildren<QToolButton *>())
            if (b->parentWidget() != principal.Grupos() && b->isVisibleTo(principal.Grupos()) && b->isEnabled() &&
                !semJanela.contains(b->objectName()) && !ids.contains(b->objectName()))
                ids << b->objectName();
    }
    ids << kCatalogo;
    for (int item = 0; item <= ItensAnexo::Termo; ++item)
        if (JanelasAnexos::DigitacaoDe(item))
            ids << QStringLiteral("Anexo ") + QString::number(item);
    return ids;
}

// One round over every window (those of --so only).
Tempos umaRodada(TFrmPrincipalQX8 &principal, const QStringList &so)
{
    Medidor m(so);
    TFrmListaManual lista;
    TFrmAnexos hub;
    for (const QString &id : identificadores(principal)) {
        if (!m.quer(id))
            continue;
        if (id.startsWith(QLatin1String("Anexo "))) {
            // The annex entry forms of the hub.
            const JanelasAnexos::Digitacao *d = JanelasAnexos::DigitacaoDe(id.mid(6).toInt());
            const size_t antes = m.tempos.size();
            m.mede([d, &hub] {
                std::unique_ptr<QDialog> f((*d)(hub));
                if (f)
                    f->exec();
            });
            // Several items share one form class: the item names the row.
            if (m.tempos.size() > antes)
                m.tempos.back().first += QStringLiteral(" (") + id + QLatin1Char(')');
        } else if (kCatalogo.contains(id)) {
            // As a double click on the catalogue's item opens it.
            m.mede([&lista, id] { lista.AbreItem(id); });
        } else if (auto *b = principal.findChild<QToolButton *>(id)) {
            m.mede([b] { b->click(); }, [&principal] { return principal.FilhoAtivo(); });
        }
    }
    if (principal.FilhoAtivo())
        principal.Sair();
    return m.tempos;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A window's times: its openings in each round.
using Serie = std::map<QString, std::vector<double>>;

void acumula(Serie &s, const Tempos &t, std::vector<QString> *ordem)
{
    for (const auto &[nome, ms] : t) {
        if (!s.count(nome) && ordem && std::find(ordem->begin(), ordem->end(), nome) == ordem->end())
            ordem->push_back(nome);
        s[nome].push_back(ms);
    }
}

QString faixa(const std::vector<double> &v)
{
    if (v.empty())
        return QStringLiteral("-");
    return QStringLiteral("%1 / %2 / %3")
        .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 0)
        .arg(mediana(v), 0, 'f', 0)
        .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 0);
}

// Runs `binario` as a child over a copy of `banco` with `args`: its output.
QByteArray filho(const QString &binario, const QString &banco, QStringList args)
{
    args << QStringLiteral("--db") << banco;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(binario, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s falhou\n", qPrintable(binario));
        return {};
    }
    return p.readAllStandardOutput();
}

// One round of `binario` in a process of its own: its "name<TAB>ms" lines.
Tempos rodadaEmProcesso(const QString &binario, const QString &banco, const QStringList &so)
{
    QStringList args{QStringLiteral("--uma-rodada")};
    if (!so.isEmpty())
        args << QStringLiteral("--so") << so.join(QLatin1Char(','));
    Tempos out;
    for (const QByteArray &l : filho(binario, banco, args).split('\n')) {
        const QList<QByteArray> partes = l.split('\t');
        if (partes.size() == 2)
            out.emplace_back(QString::fromUtf8(partes[0]), partes[1].toDouble());
    }
    return out;
}

// The driver: rounds of this program and, with --antes, of the other one
// alternated, each in processes of their own (with --frio, one process per
// window); the table of their times.
int conduz(const Opcoes &o, const QString &banco)
{
    const QString este = QCoreApplication::applicationFilePath();
    QList<QStringList> grupos{o.so};
    if (o.frio) {
        grupos.clear();
        for (const QByteArray &l : filho(este, banco, {QStringLiteral("--lista")}).split('\n'))
            if (!l.isEmpty() && (o.so.isEmpty() || o.so.contains(QString::fromUtf8(l))))
                grupos << QStringList{QString::fromUtf8(l)};
    }
    Serie antes, depois;
    std::vector<QString> ordem;
    for (int r = 0; r < o.rodadas; ++r) {
        for (const QStringList &so : grupos) {
            if (!o.antes.isEmpty())
                acumula(antes, rodadaEmProcesso(o.antes, banco, so), &ordem);
            acumula(depois, rodadaEmProcesso(este, banco, so), &ordem);
        }
        std::fprintf(stderr, "round %d of %d\n", r + 1, o.rodadas);
    }
    if (o.antes.isEmpty()) {
        std::printf("%-36s %s\n", "window", "ms min / median / max");
        for (const QString &nome : ordem)
            std::printf("%-36s %s\n", qPrintable(nome), qPrintable(faixa(depois[nome])));
        return 0;
    }
    std::printf("%-36s %-22s %-22s\n", "window (ms min/median/max)", "before", "after");
    for (const QString &nome : ordem)
        std::printf("%-36s %-22s %-22s\n", qPrintable(nome), qPrintable(faixa(antes[nome])),
                    qPrintable(faixa(depois[nome])));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // Embedded Firebird's lock folder is machine-wide: this run's own.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.path() + QStringLiteral("/lock")));
    QApplication app(argc, argv);
    const Opcoes o = leOpcoes(app.arguments());
    Bench::MostraCaixas();

    if (!o.antes.isEmpty() || o.frio) {
        // Children over copies of one demo database.
        const QString banco = o.banco.isEmpty() ? dir.path() + QStringLiteral("/demo.fdb") : o.banco;
        if (o.banco.isEmpty() && !preparaBanco({}, banco)) {
            std::fprintf(stderr, "make-db falhou\n");
            return 1;
        }
        return conduz(o, banco);
    }

    const QString raiz = dir.path() + QStringLiteral("/programa/");
    QDir().mkpath(raiz);
    if (!preparaPasta(raiz, o.banco)) {
        std::fprintf(stderr, "pasta do programa não preparada\n");
        return 1;
    }
    AppDirs::setProgramDir(raiz);
    Serie serie;
    std::vector<QString> ordem;
    {
        TDM dm;
        DM = &dm;
        dm.Conexao.Open();
        RegistraGeradoresDoPrograma();
        TFrmPrincipalQX8 principal;
        RegistraJanelasDoPrograma(principal);
        principal.Terminar = [] {};
        // Its first show runs the start-up.
        principal.resize(1024, 768);
        principal.show();
        QCoreApplication::processEvents();
        if (principal.Finalizando())
            return 1;
        if (o.lista) {
            for (const QString &id : identificadores(principal))
                std::printf("%s\n", qPrintable(id));
        } else {
            const int rodadas = o.umaRodada ? 1 : o.rodadas;
            for (int r = 0; r < rodadas; ++r)
                acumula(serie, umaRodada(principal, o.so), &ordem);
        }
        principal.close();
        DM = nullptr;
    }
    if (o.lista)
        return 0;
    if (o.umaRodada) {
        for (const QString &nome : ordem)
            for (double ms : serie[nome])
                std::printf("%s\t%.3f\n", qPrintable(nome), ms);
        return 0;
    }
    std::printf("%-36s %s\n", "window", "ms min / median / max");
    for (const QString &nome : ordem)
        std::printf("%-36s %s\n", qPrintable(nome), qPrintable(faixa(serie[nome])));
    return 0;
}
