#pragma once
// A run of the LRF bimester files: the chosen files, in the order of the
// window's boxes, each from its query into the output folder, with the run
// log and the query log the window shows.
//
// A file is written beside its final name and takes that name only when it
// is complete on the disk: a file that fails (a full disk included) leaves
// nothing behind (a complete file of an earlier run keeps its place), is
// counted as not created and the run goes on with the next one. A link under
// a file's name is replaced by the file, never followed. A
// query that fails raises the database's error and ends the run there,
// without the closing lines.
#include "reports/lrf/ArquivosLRF.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <vector>

class SqlConnection;

namespace LRF {

// What the window shows of a run.
class Observador {
public:
    virtual ~Observador() = default;
    // The run log (emptied when a run starts) and the query log.
    virtual void LimpaRegistro() {}
    virtual void Registra(const QString &linha) { Q_UNUSED(linha); }
    virtual void RegistraConsulta(const QString &texto) { Q_UNUSED(texto); }
    // Lines of the file being written; the count is known (`total`) only
    // once the file is complete, -1 until then.
    virtual void ProgressoLinhas(int linhas, int total) { Q_UNUSED(linhas); Q_UNUSED(total); }
    // Ticked boxes gone through, of `total`.
    virtual void ProgressoArquivos(int posicao, int total) { Q_UNUSED(posicao); Q_UNUSED(total); }
    // Once per query, after it opens.
    virtual void ProcessaEventos() {}
};

struct Pedido {
    int bimestre = 1; // 1 to 6
    int ano = 0;
    QString pasta;                 // existing output folder
    QList<int> entidades;          // none: every entity together
    std::vector<Arquivo> arquivos; // the ticked boxes
    QLocale local;                 // decimal separator of the amounts
};

struct Resultado {
    int criados = 0;
    int erros = 0;
};

// The run; raises EFirebirdError when a query fails.
Resultado Gera(SqlConnection &conexao, const Pedido &pedido, Observador &obs);

// The query-log text of a file's query: header, statement and values.
QString TextoDaConsulta(Arquivo a, const Consulta &c);

} // namespace LRF
