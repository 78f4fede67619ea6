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

// The parts of a workbook whose first sheet holds `sheetData` (the rows, as
// the <sheetData> element holds them) and whose shared strings are `textos`
// (each an <si> element's content).
inline Partes partes(const QString &sheetData, const QStringList &textos = {})
{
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
                       rel + "\"><sheets><sheet name=\"Tabela\" sheetId=\"1\" r:id=\"rId7\"/>"
                             "<sheet name=\"Outra\" sheetId=\"2\" r:id=\"rId3\"/></sheets></workbook>");
    p << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId3\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                   "<Relationship Id=\"rId7\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                   "<Relationship Id=\"rId9\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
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
    return p;
}

inline void escreve(const QString &caminho, const QString &sheetData, const QStringList &textos = {})
{
    zip(caminho, partes(sheetData, textos));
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
