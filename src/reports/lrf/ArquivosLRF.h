#pragma once
// The text files of the court's fiscal-responsibility transparency system
// (LRF Brivo) for one bimester: their names, the months they cover, the
// query behind each file and the way a row becomes a line.
//
// A line is the file's fields in order, each followed by ";", ended by
// CR LF, in Windows-1252. Amounts are written with two decimals, a leading
// "-" when negative, no thousands separator and the decimal separator of
// the user's regional settings (the locale handed to the writer).
#include "platform/SqlConnection.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <vector>

class QSqlQuery;
class QSqlRecord;

namespace LRF {

// The months of a bimester b of year Y: month 1 is 2b-1, month 2 is 2b; each
// window is inclusive at both ends.
struct Periodos {
    QDate inicioMes1, fimMes1, inicioMes2, fimMes2;
};
// `bimestre` 1 to 6.
Periodos PeriodosDoBimestre(int bimestre, int ano);

// The boxes of the window, in the order a run goes through them.
enum class Arquivo { DED_ORCD, DIV_RZDA, DED_RZDA, DES_ORCD, DES_RZDA, DFS_ORCD, DFS_RZDA, DPR_ORCD, DPR_RZDA,
                     DSO_ORCD, DSA_ORCD, REC_ORCD, REC_RZDA };
const std::vector<Arquivo> &TodosArquivos();

QString NomeArquivo(Arquivo a);   // "DED_ORCD.TXT"
QString RotuloArquivo(Arquivo a); // "Ded_orcd.txt", the box's caption
QString NomeDaCaixa(Arquivo a);   // "CheckDED_ORCD", the box's name
// DIV_RZDA, DPR_ORCD and DPR_RZDA have a box but no file.
bool GeraArquivo(Arquivo a);

// A query with the values it is run with.
struct Consulta {
    QString sql;
    SqlParams params;
};

// The file's query for the bimester and the chosen entities (none: every
// entity together).
Consulta ConsultaDoArquivo(Arquivo a, const Periodos &p, const QList<int> &entidades);

// Revenue code re-dotted from the suite's ten first characters
// ("9721.01.00" -> "9.7.2.1.01.00").
QString ReceitaPontuada(const QString &codre);

// Amounts as the suite's money values: ten-thousandths of a real.
qint64 Dinheiro(double valor);
// "0.00" with the locale's decimal separator; half a cent rounds away from
// zero; zero is never written with a sign.
QString FormataValor(qint64 dinheiro, const QLocale &local);

// Turns the rows of a file's query into its lines (without the line end).
class Linhas {
public:
    Linhas(Arquivo a, const QSqlRecord &colunas, const QLocale &local);
    ~Linhas();
    Linhas(const Linhas &) = delete;
    Linhas &operator=(const Linhas &) = delete;

    // The line of the query's current row.
    QString Linha(const QSqlQuery &linha) const;

private:
    struct Campo;
    std::vector<Campo> m_campos;
    QLocale m_local;
};

} // namespace LRF
