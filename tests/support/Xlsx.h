#pragma once
// Small .xlsx workbooks written by the tests: the parts typed as XML and
// zipped through QuaZip. The first sheet of the workbook is kept in
// "worksheets/sheet2.xml" and a second one in "worksheets/sheet1.xml", so a
// reader that takes the first part by name reads the wrong sheet.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace Xlsx {

using Partes = QList<QPair<QString, QByteArray>>;

inline void zip(const QString &caminho, const Partes &partes)
{
    QuaZip z(caminho);
    QVERIFY(z.open(QuaZip::mdCreate));
    for (const auto &[nome, conteudo] : partes) {
        QuaZipFile f(&z);
        QVERIFY(f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)));
        QCOMPARE(f.write(conteudo), conteudo.size());
        f.close();
        QCOMPARE(f.getZipError(), UNZ_OK);
    }
    z.close();
    QCOMPARE(z.getZipError(), UNZ_OK);
}

inline QByteArray folha(const QString &sheetData)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData>") +
            sheetData + QStringLiteral("</sheetData></worksheet>"))
        .toUtf8();
}

// The number formats of a workbook: its own format codes by id, the format
// id of each cell style (s="0" is the first), and the 1904 date system. The
// cell styles come after base styles that all show dates, and a conditional
// format gives the first own format id a date code, so a reader that takes
// either for the cells' formats reads the wrong one. The part is
// "xl/estilos.xml", found only through its relationship.
struct Estilos {
    QList<QPair<int, QString>> formatos;
    QList<int> celulas;
    bool data1904 = false;
};

inline QByteArray estilos(const Estilos &e)
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    x += QStringLiteral("<numFmts count=\"%1\">").arg(e.formatos.size());
    for (const auto &[id, codigo] : e.formatos)
        x += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(id).arg(codigo.toHtmlEscaped());
    x += QStringLiteral("</numFmts><cellStyleXfs count=\"4\">");
    for (int i = 0; i < 4; ++i)
        x += QStringLiteral("<xf numFmtId=\"14\" fontId=\"0\"/>");
    x += QStringLiteral("</cellStyleXfs><cellXfs count=\"%1\">").arg(e.celulas.size());
    for (int id : e.celulas)
        x += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"><alignment/></xf>")
                 .arg(id);
    x += QStringLiteral("</cellXfs><dxfs count=\"1\"><dxf><numFmt numFmtId=\"%1\" formatCode=\"dd/mm/yyyy\"/></dxf>"
                        "</dxfs></styleSheet>")
             .arg(e.formatos.isEmpty() ? 164 : e.formatos.first().first);
    return x.toUtf8();
}

// The parts of a workbook whose first sheet holds `sheetData` (the rows, as
// the <sheetData> element holds them) and whose shared strings are `textos`
// (each an <si> element's content); with a styles part when `e` gives any.
inline Partes partes(const QString &sheetData, const QStringList &textos = {}, const Estilos &e = {})
{
    const bool comEstilos = !e.formatos.isEmpty() || !e.celulas.isEmpty() || e.data1904;
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    Partes p;
    p << qMakePair(QStringLiteral("[Content_Types].xml"),
                   QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                              "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"));
    p << qMakePair(QStringLiteral("_rels/.rels"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                   "</Relationships>");
    p << qMakePair(QStringLiteral("xl/workbook.xml"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
                       rel + "\">" + (e.data1904 ? "<workbookPr date1904=\"1\"/>" : "") +
                       "<sheets><sheet name=\"Tabela\" sheetId=\"1\" r:id=\"rId7\"/>"
                             "<sheet name=\"Outra\" sheetId=\"2\" r:id=\"rId3\"/></sheets></workbook>");
    p << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId3\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                   "<Relationship Id=\"rId7\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                   "<Relationship Id=\"rId9\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" +
                   (comEstilos ? "<Relationship Id=\"rId4\" Type=\"" + rel + "/styles\" Target=\"estilos.xml\"/>"
                               : QByteArray()) +
                   "</Relationships>");
    p << qMakePair(QStringLiteral("xl/worksheets/sheet1.xml"),
                   folha(QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>NUNCA LIDA</t></is></c>"
                                        "</row>")));
    p << qMakePair(QStringLiteral("xl/worksheets/sheet2.xml"), folha(sheetData));
    QString sst = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                 "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    for (const QString &t : textos)
        sst += QStringLiteral("<si>") + t + QStringLiteral("</si>");
    p << qMakePair(QStringLiteral("xl/sharedStrings.xml"), (sst + QStringLiteral("</sst>")).toUtf8());
    if (comEstilos)
        p << qMakePair(QStringLiteral("xl/estilos.xml"), estilos(e));
    return p;
}

inline void escreve(const QString &caminho, const QString &sheetData, const QStringList &textos = {},
                    const Estilos &e = {})
{
    zip(caminho, partes(sheetData, textos, e));
}

// Row `r` of cells given as inline strings; an empty text leaves its cell
// out.
inline QString linha(int r, const QStringList &celulas)
{
    QString s = QStringLiteral("<row r=\"%1\">").arg(r);
    for (qsizetype c = 0; c < celulas.size(); ++c)
        if (!celulas[c].isEmpty())
            s += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t>%3</t></is></c>")
                     .arg(QChar(char16_t(u'A' + c)))
                     .arg(r)
                     .arg(celulas[c].toHtmlEscaped());
    return s + QStringLiteral("</row>");
}

} // namespace Xlsx
