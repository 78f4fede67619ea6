#pragma once
// What the expenditure generators (commitment, settlement, invoice and
// payment files) share: the month and entity filters of their source
// queries, the parameters those filters bind, the numbers the court wants
// for commitments, settlements and payments, the budget-unit and
// project/activity codes, and quick access to the columns of a source row.
#include "platform/ClientDataSet.h"
#include "engine/CursorSQL.h"
#include "platform/SqlConnection.h"

#include <QString>

class TGeracao;

namespace Despesa {

// The source query of one generator: its text and the values it binds.
struct Consulta {
    QString sql;
    SqlParams params;
};

// "<coluna> falls in the reference month of the fiscal year": the month is
// the bound :MES, the year the suite's own (CADCLI.MEXER), never the
// window's.
QString filtroMes(const QString &coluna);

// " AND <coluna> = :EMPRESA" when the run is for one entity, "" for all of
// them ("0"). The engine filters the rows by their EMPRESA column as well;
// doing it in the query first spares the database the other entities'
// rows.
QString filtroEntidade(const TGeracao &g, const QString &coluna);

// The values bound by filtroMes and filtroEntidade (and, with `aditivos`,
// the reference period of the covenant and contract amendment columns).
SqlParams parametros(const TGeracao &g, bool aditivos = false);

// Budget-unit code of the layout files: one "0" on the left ("1" -> "01"),
// or on the right when the unit switch is "S" ("1" -> "10").
QString codigoUnidade(const TGeracao &g, const QString &unidade);

// Project/activity number: zero-padded to five, or with the switch "S" its
// first character, "0" and its characters 2 to 4 ("2001" -> "20001").
QString projetoAtividade(const TGeracao &g, const QString &projativ);

// Commitment or settlement number: six digits, "/", year (000123/2016).
QString numeroSeis(const QString &numero, const QString &ano);
// Payment number: the order's eleven digits, "/", year.
QString numeroPagamento(const QString &ordem, const QString &ano);

// An amount in the program's text form (decimal comma) for Ret.
QString textoValor(double valor);

class Colunas;

// Opens the file `arquivo` of the run (a fresh primary key list, then
// CRIAR_ARQ) and runs its source query, from `consulta`, into CdsGeral.
// Gives the dataset `dataset`, emptied, for the file's rows; null when the
// file was not created and there is nothing to write.
ClientDataSet *abreArquivo(TGeracao &g, const QString &arquivo, const QString &dataset,
                           Consulta (*consulta)(const TGeracao &));

// Fills the organ and budget-unit codes of the current row (the unit's
// code is kept in vsUNOR_Codigo as well).
void orgaoUnidade(TGeracao &g, Field &fOrgao, Field &fUnidade, const QString &orgao, const QString &unidade);

// Closes the file (Fecha_arq with the dataset's row count), then empties the
// dataset: its rows are in the file now, and a run holds the rows of one
// file at a time rather than those of every file it wrote.
void fechaArquivo(TGeracao &g, ClientDataSet &ds);

// The covenant amendment number of the current source row, as
// VerificaCONV_NumAditivo gives it (which also fills VarConvNumero); empty
// for a row without a covenant (no covenant year), whose amendment column
// stands for no number at all.
QString aditivoConvenio(TGeracao &g, const Colunas &col, int cNatureza, int cAnoConvenio);

// Columns of the source rows, found once per file and read by position.
class Colunas {
public:
    explicit Colunas(const TCursorSQL &cursor) : m_c(cursor) {}
    // Index of a column the query must have; raises when it is missing.
    int operator()(const char *nome) const;
    QString texto(int i) const { return m_c.Fields(i).AsString(); }
    bool nulo(int i) const { return m_c.Fields(i).IsNull(); }
    double valor(int i) const { return m_c.Fields(i).AsFloat(); }

private:
    const TCursorSQL &m_c;
};

} // namespace Despesa
