#pragma once
// What the benchmarks share: the process's resident memory, the floor of a
// generator (its source query run and every row fetched through the driver
// as the engine's cursor reads it, with nothing written), the times of the
// files a run writes, and a program folder with the large municipality's
// database.
#include "app/BaseDados.h"
#include "platform/AppDirs.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace Bench {

// Resident memory of the process in KiB ("VmRSS", or the peak "VmHWM" since
// the last zeraPico).
inline long statusKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(chave.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resets the peak so that it measures what follows.
inline void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A query fetched as the engine's cursor reads: forward only, scaled numbers
// as doubles, every column of every row read. Answers the seconds taken.
inline double busca(const QString &sql, const SqlParams &params, int *linhas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DM->Conexao.db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(sql))
        throw SqlConnection::errorFrom(q.lastError());
    for (const SqlParam &p : params)
        q.bindValue(QLatin1Char(':') + p.name, p.value);
    if (!q.exec())
        throw SqlConnection::errorFrom(q.lastError());
    const int n = q.record().count();
    int count = 0;
    qsizetype sink = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            sink += q.value(i).toString().size();
        ++count;
    }
    *linhas = count;
    if (sink < 0)
        std::printf("?");
    return t.nsecsElapsed() / 1e9;
}

// The floor of a kit generator for the run's values in `g`.
inline double piso(const QString &metodo, const TGeracao &g, int *linhas)
{
    const TConsulta c = ConsultaDoGerador(metodo, g);
    return busca(c.sql, c.params, linhas);
}

// Times each file of a run through an observer that sees the files open
// and close.
class Relogio : public TObservadorGeracao {
public:
    std::map<QString, double> tempos; // file name -> seconds
    void LinhaAdicionada(int, const TLinhaArquivo &l) override
    {
        m_atual = l.Arquivo;
        m_t.start();
    }
    void LinhaAlterada(int, const TLinhaArquivo &l) override
    {
        if (l.Imagem != 3 && l.Arquivo == m_atual)
            tempos[m_atual] = m_t.nsecsElapsed() / 1e9;
    }

private:
    QString m_atual;
    QElapsedTimer m_t;
};

// A program folder `root` (ending in "/") with its "ZUNT.INI" and the
// database of 2016: a copy of `origem`, or built by scripts/make-db --scale
// `escala` when no copy is given. False, with a message, when it fails.
inline bool preparaPrograma(const QString &root, const QString &origem, int escala)
{
    QDir(root).mkpath(QStringLiteral("ARQ2016"));
    QFile ini(root + QStringLiteral("ZUNT.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[ZUNT]\r\nAno=2016\r\nCaminho_Base_Dados=%1\r\n").arg(root).toUtf8());
    ini.close();
    const QString destino = root + QStringLiteral("ARQ2016/ZUNT2016.FDB");
    if (!origem.isEmpty()) {
        if (!QFile::copy(origem, destino)) {
            std::fprintf(stderr, "não foi possível copiar %s\n", qPrintable(origem));
            return false;
        }
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        std::printf("database         copied from %s\n", qPrintable(origem));
        return true;
    }
    std::printf("building         scripts/make-db --scale %d ...\n", escala);
    std::fflush(stdout);
    if (QProcess::execute(QStringLiteral(QZVQX_SOURCE_DIR "/scripts/make-db"),
                          {destino, QStringLiteral("--scale"), QString::number(escala), QStringLiteral("--force")}) !=
        0) {
        std::fprintf(stderr, "make-db falhou\n");
        return false;
    }
    return true;
}

// The program of a benchmark: its folder with the database (preparaPrograma)
// and the data modules connected to it.
struct Programa {
    QTemporaryDir pasta;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDMZelbo2016> dmz;

    bool abre(const QString &origem, int escala)
    {
        QElapsedTimer preparo;
        preparo.start();
        const QString root = pasta.path() + QLatin1Char('/');
        if (!preparaPrograma(root, origem, escala))
            return false;
        std::printf("database         ready in %.1f s\n", preparo.nsecsElapsed() / 1e9);
        AppDirs::setProgramDir(root);
        dm = std::make_unique<TDM>();
        DM = dm.get();
        DM->Conexao.Open();
        dmz = std::make_unique<TDMZelbo2016>();
        return true;
    }
};

// Prints the source queries of `metodos` with their parameters for the
// run's values `v`, without a database.
inline void mostraConsultas(const QStringList &metodos, const TValoresExecucao &v)
{
    QTemporaryDir vazio;
    AppDirs::setProgramDir(vazio.path() + QLatin1Char('/'));
    TDM dm;
    DM = &dm;
    TGeracao g;
    g.Inicia(v, TSelecaoArquivos());
    for (const QString &m : metodos) {
        const TConsulta c = ConsultaDoGerador(m, g);
        std::printf("-- %s\n", qPrintable(m));
        for (const SqlParam &p : c.params)
            std::printf("--   :%s = %s\n", qPrintable(p.name), qPrintable(p.value.toString()));
        std::printf("%s;\n\n", qPrintable(c.sql));
    }
    g.Termina();
    DM = nullptr;
}

} // namespace Bench
