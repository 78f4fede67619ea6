/*
 * Carries out a run: Gera goes through the ticked boxes, builds and logs the query of a box that
 * has a file, executes it and hands the open result to escreve, which turns the rows into
 * Windows-1252 lines and stores them. A file that cannot be written comes back as false and is
 * counted, while a database error leaves Gera as an exception. Nothing is kept between runs: the
 * choices come in with the Pedido and progress goes out through the Observador.
 */
#include "reports/lrf/GeracaoLRF.h"

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"
#include "platform/SqlConnection.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace LRF {

namespace {

QString textoDoValor(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Writes the rows of `q` as the file's lines into `caminho`, whole or not
// at all (a link under that name is replaced, never followed); false when
// the file cannot be created or written whole. A failing fetch raises the
// database's error (the half-written file is dropped).
bool escreve(QSqlQuery &q, Arquivo a, const QString &caminho, const QLocale &local, Observador &obs)
{
    constexpr qsizetype kBloco = qsizetype(1) << 16;
    try {
        AtomicFile f(caminho);
        const Linhas linhas(a, q.record(), local);
        QByteArray bloco;
        int n = 0;
        for (;;) {
            // next() is false both at the end of the rows and after a failed fetch, and
            // lastError() tells the two apart; without this test a cut-off result would be
            // committed as a complete file.
            if (!q.next()) {
                if (q.lastError().isValid())
                    throw SqlConnection::errorFrom(q.lastError());
                break;
            }
            bloco += Win1252::encode(linhas.Linha(q));
            bloco += "\r\n";
            if (bloco.size() >= kBloco) {
                f.Write(bloco);
                bloco.clear();
            }
            obs.ProgressoLinhas(++n, -1);
        }
        // What is left below 64 KiB; a query without rows still gets to Commit and counts as
        // created.
        f.Write(bloco);
        f.Commit();
        obs.ProgressoLinhas(n, n);
    } catch (const EInOutError &) {
        return false;
    }
    return true;
}

} // namespace

QString TextoDaConsulta(Arquivo a, const Consulta &c)
{
    QString s = QStringLiteral("\n-- ############ ") + NomeArquivo(a) + QStringLiteral(") ############\n\n") + c.sql;
    for (const SqlParam &p : c.params)
        s += QStringLiteral("\n--   :") + p.name + QStringLiteral(" = ") + textoDoValor(p.value);
    return s;
}

Resultado Gera(SqlConnection &conexao, const Pedido &pedido, Observador &obs)
{
    const Periodos periodos = PeriodosDoBimestre(pedido.bimestre, pedido.ano);
    Resultado r;
    obs.LimpaRegistro();
    const auto marcado = [&](Arquivo a) {
        return std::find(pedido.arquivos.begin(), pedido.arquivos.end(), a) != pedido.arquivos.end();
    };
    int total = 0;
    // Counted over the boxes and not by the size of the request, so a file asked for twice counts
    // once: DED_ORCD, DED_ORCD and DSO_ORCD give 2, the value posicao ends at.
    for (Arquivo a : TodosArquivos())
        total += marcado(a) ? 1 : 0;
    int posicao = 0;
    for (Arquivo a : TodosArquivos()) {
        if (!marcado(a))
            continue;
        // A box without a file adds to neither count but still moves the progress.
        if (GeraArquivo(a)) {
            const QString nome = NomeArquivo(a);
            const Consulta c = ConsultaDoArquivo(a, periodos, pedido.entidades);
            // Logged before it runs, so a query that fails is already in the log when its error
            // ends the run.
            obs.RegistraConsulta(TextoDaConsulta(a, c));
            QSqlQuery q = conexao.Exec(c.sql, c.params);
            obs.ProgressoLinhas(0, -1);
            obs.ProcessaEventos();
            const QString caminho = FileFinder::resolve(QDir(pedido.pasta).filePath(nome));
            if (escreve(q, a, caminho, pedido.local, obs)) {
                obs.Registra(QStringLiteral("Arquivo ") + nome + QStringLiteral(" criado com sucesso!"));
                ++r.criados;
            } else {
                obs.Registra(QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  ") + nome);
                ++r.erros;
            }
        }
        obs.ProgressoArquivos(++posicao, total);
    }
    obs.Registra(QStringLiteral(".: Finalizei :."));
    obs.Registra(QString::number(r.criados) + QStringLiteral(" arquivo(s) criado(s) com sucesso!"));
    obs.Registra(QString::number(r.erros) + QStringLiteral(" arquivo(s) NÃO CRIADO(S) por algum ERRO!"));
    return r;
}

} // namespace LRF
