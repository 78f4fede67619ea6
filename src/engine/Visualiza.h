#pragma once
// What the XML viewer does beyond showing: which files a folder lists, which
// folders may be edited, the sum of a column and the manual digest file of
// the one generated file that may be edited by hand.
#include <QString>
#include <QStringList>

class ClientDataSet;

namespace Visualiza {

// Names of the files of `pasta` ending in ".XML" in any letter case, sorted
// ignoring case.
QStringList ArquivosXML(const QString &pasta);
// True when the names hold "VERSAO.XML" (the court code-table folder).
bool PastaDosPadroes(const QStringList &arquivos);
// The generated file that may be edited and signed by hand.
bool ArquivoAssinavel(const QString &arquivo);

struct Soma {
    bool ok = false;
    double valor = 0;
    QString mensagem; // the sum with its note, or the row that is not a number
};
// Sums the field over the visible records, first to last: each text with its
// points read as commas, in the regional form (decimal comma); an empty value
// counts as 0. Ends on the first record.
Soma SomaColuna(ClientDataSet &ds, const QString &campo);

// Name of the manual digest file.
inline const QString ArquivoHashManual = QStringLiteral("HASH_ARQUIVOS_XMLS_MANUAL.TXT");
// Replaces the manual digest file of `pasta` with the one line of `arquivo`;
// answers the message for the user. Raises EInOutError when a file cannot be
// read or written.
QString GeraAssinatura(const QString &pasta, const QString &arquivo);

} // namespace Visualiza
