#pragma once
// The program's own layout-override document: a stored layout variant of a
// report is laid over the report as built in code and changes only how it
// looks, never its query or its values. UTF-8 JSON:
//
//   {"formato": "QZVQX-LAYOUT", "versao": 1,
//    "pagina": {"orientacao": "retrato" | "paisagem", "margens": [esq, sup, dir, inf]},
//    "bandas": {"PageHeader": {"altura": 30, "visivel": true}},
//    "elementos": {"MesAno": {"visivel": true, "texto": "...", "formato": "#,0.00",
//                             "fonte": {"tamanho": 9, "negrito": true, "italico": false},
//                             "ret": [x, y, largura, altura]}}}
//
// Bands and elements are named as the report names them (bands: "Title",
// "PageHeader", "ColumnHeader", "Detail", "Summary", "PageFooter" and the
// groups' "<grupo>Header"/"<grupo>Footer"; elements: "MesAno",
// "ppRegionESQ", "ppLabTAntDev"...); an element name reaches every element
// of that name. Measures are millimetres; a rectangle is relative to its
// band (or region) and must lie on the page between the margins. "texto"
// only replaces the text of a fixed label. An empty document (no bytes, or
// only "formato" and "versao") is the built-in layout.
#include <QByteArray>
#include <QString>

class Report;

namespace LayoutRelatorio {

inline const QString kFormato = QStringLiteral("QZVQX-LAYOUT");

// The empty document, as "Incluir" stores it.
QByteArray DocumentoVazio();

// True for content that is a document of this format: a JSON object whose
// "formato" is ours (empty content counts as the built-in layout).
bool EhDocumento(const QByteArray &conteudo);

// Checks the document against the report without touching it: empty when
// it can be applied, otherwise what is wrong and where ("elementos.MesAno.ret"),
// or the line and column of malformed JSON.
QString Valida(const Report &relatorio, const QByteArray &documento);

// Validates, then lays the document over the report's built-in layout (a
// previous document is taken off first). On failure the report stays as it
// was and `erro` receives the reason.
bool Aplica(Report &relatorio, const QByteArray &documento, QString *erro = nullptr);

// The report back to its built-in layout.
void Restaura(Report &relatorio);

} // namespace LayoutRelatorio
