// The spreadsheet reader: the first worksheet of .xlsx files written here and
// of an .xls made by python3-xlwt (tests/engine/planilhas), cell texts as the
// import stores them, and files that are no readable spreadsheet.
#include "platform/Exceptions.h"
#include "platform/Spreadsheet.h"

#include "Xlsx.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Linhas = QList<QStringList>;
Q_DECLARE_METATYPE(Linhas)

namespace {

// Columns A to D of rows 1 to `ate`.
Linhas texto(const Spreadsheet::Sheet &s, int ate)
{
    Linhas out;
    for (int r = 1; r <= ate; ++r)
        out << QStringList{s.cell(r, 1), s.cell(r, 2), s.cell(r, 3), s.cell(r, 4)};
    return out;
}

} // namespace

class TstSpreadsheet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString caminho(const QString &nome) const { return m_dir.filePath(nome); }

private Q_SLOTS:
    // Shared strings (plain, in runs, with a phonetic run left out, with an
    // escaped character), inline strings, numbers, booleans, a formula's
    // value, cells without a reference, a row left out, and trailing rows
    // without values.
    void xlsx()
    {
        const QStringList textos = {
            QStringLiteral("<t>EXERCICIO</t>"),
            QStringLiteral("<r><rPr><b/></rPr><t>RECURSOS </t></r><r><t xml:space=\"preserve\">ORDINÁRIOS</t></r>"),
            QStringLiteral("<t>SAÚDE</t><rPh sb=\"0\" eb=\"1\"><t>FONÉTICA</t></rPh>"),
            QStringLiteral("<t>LINHA_x000D_QUEBRADA</t>"),
        };
        const QString dados = QStringLiteral(
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>CODIGO</t></is></c></row>"
            "<row r=\"2\"><c r=\"A2\"><v>2016</v></c><c r=\"B2\"><v>12</v></c><c r=\"C2\" t=\"s\"><v>1</v></c>"
            "<c r=\"D2\"><v>0.5</v></c></row>"
            "<row r=\"3\"><c><v>2016</v></c><c><v>1112010100</v></c><c t=\"s\"><v>2</v></c><c><v>1E+20</v></c></row>"
            "<row r=\"5\"><c r=\"B5\" t=\"b\"><v>1</v></c><c r=\"C5\" t=\"str\"><f>A1</f><v>FÓRMULA</v></c>"
            "<c r=\"D5\"><v>-1234.25</v></c></row>"
            "<row r=\"6\"><c r=\"A6\" t=\"s\"><v>3</v></c><c r=\"D6\"><v>0.1</v></c></row>"
            "<row r=\"7\"><c r=\"A7\" s=\"3\"/></row><row r=\"9\"/>");
        Xlsx::escreve(caminho(QStringLiteral("tabela.xlsx")), dados, textos);
        const Spreadsheet::Sheet s = Spreadsheet::readFirstSheet(caminho(QStringLiteral("tabela.xlsx")));
        QCOMPARE(s.usedRows, 6);
        QCOMPARE(texto(s, 7),
                 Linhas({{"EXERCICIO", "CODIGO", "", ""},
                         {"2016", "12", "RECURSOS ORDINÁRIOS", "0,5"},
                         {"2016", "1112010100", "SAÚDE", "1E20"},
                         {"", "", "", ""},
                         {"", "True", "FÓRMULA", "-1234,25"},
                         {QStringLiteral("LINHA\rQUEBRADA"), "", "", "0,1"},
                         {"", "", "", ""}}));
        QCOMPARE(s.cell(0, 1), QString());
        QCOMPARE(s.cell(2, 0), QString());
    }

    // The .xls of the import tests: integers, fractions, accents, a text
    // code, a row left out and a second sheet that is not read.
    void xls()
    {
        const Spreadsheet::Sheet s =
            Spreadsheet::readFirstSheet(QStringLiteral(QZVQX_SOURCE_DIR "/tests/engine/planilhas/DESTINACAO_RECURSO_2016.xls"));
        QCOMPARE(s.usedRows, 6);
        QCOMPARE(texto(s, 6), Linhas({{"EXERCICIO", "DESTREC_CODIGO", "DESTREC_DESCRICAO", "VALOR"},
                                      {"2016", "100000", "RECURSOS ORDINÁRIOS", "0,5"},
                                      {"2016", "12", "SAÚDE - AÇÕES E SERVIÇOS", "1234,25"},
                                      {"2016", "1.02-000", "EDUCAÇÃO", ""},
                                      {"", "", "", ""},
                                      {"2016", "300000", "DEPOIS DA LINHA VAZIA", "-2"}}));
    }

    void numeros_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("inteiro") << 2016.0 << "2016";
        QTest::newRow("fração") << 0.5 << "0,5";
        QTest::newRow("zero negativo") << -0.0 << "0";
        QTest::newRow("15 dígitos") << 0.1 + 0.2 << "0,3";
        QTest::newRow("dízima") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("grande") << 123456789012345678.0 << "1,23456789012346E17";
        QTest::newRow("pequeno") << -0.0000125 << "-1,25E-5";
    }
    void numeros()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(Spreadsheet::numberText(valor), texto);
    }

    // Every fault gives an EInOutError naming the file.
    void ilegiveis_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes"); // written as the file; "-" for none
        QTest::addColumn<QString>("motivo");

        Xlsx::escreve(caminho(QStringLiteral("boa.xlsx")), Xlsx::linha(1, {"A"}));
        QFile boa(caminho(QStringLiteral("boa.xlsx")));
        QVERIFY(boa.open(QIODevice::ReadOnly));
        const QByteArray inteira = boa.readAll();

        QTest::newRow("ausente") << "ausente.xlsx" << QByteArray("-") << "arquivo não encontrado";
        QTest::newRow("texto") << "texto.xlsx" << QByteArray("EXERCICIO;CODIGO\r\n2016;12\r\n")
                               << "não é uma planilha .xls nem .xlsx";
        QTest::newRow("xlsx truncado") << "truncado.xlsx" << inteira.left(inteira.size() / 2)
                                       << "danificado ou incompleto";
        QTest::newRow("xls danificado") << "ruim.xls" << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, 'x')
                                        << "arquivo .xls danificado";
    }
    void ilegiveis()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        if (bytes != "-") {
            QFile f(caminho(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        try {
            Spreadsheet::readFirstSheet(caminho(nome));
            QFAIL("read");
        } catch (const EInOutError &e) {
            QVERIFY2(e.message().contains(caminho(nome)) && e.message().contains(motivo), qPrintable(e.message()));
        }
    }

    // Parts missing from the package, broken XML, and a part over the limit
    // (the sheet's rows padded with blanks past 64 MiB).
    void pacotesRuins_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QByteArray>("conteudo"); // replaces the part; empty: the part is left out
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sem pasta de trabalho") << "xl/workbook.xml" << QByteArray() << "\"xl/workbook.xml\" ausente";
        QTest::newRow("sem planilhas") << "xl/workbook.xml" << QByteArray("<workbook><sheets/></workbook>")
                                       << "não tem planilhas";
        QTest::newRow("xml quebrado") << "xl/worksheets/sheet2.xml" << QByteArray("<worksheet><sheetData><row>")
                                      << "\"xl/worksheets/sheet2.xml\" ilegível";
        QTest::newRow("texto compartilhado inexistente")
            << "xl/worksheets/sheet2.xml" << Xlsx::folha(QStringLiteral("<row r=\"1\"><c t=\"s\"><v>5</v></c></row>"))
            << "texto compartilhado 5 inexistente";
        QTest::newRow("parte grande demais")
            << "xl/worksheets/sheet2.xml"
            << Xlsx::folha(QStringLiteral("<row r=\"1\"><c><v>1</v></c></row>") + QString(64 * 1024 * 1024, u' '))
            << "maior que 64 MiB";
    }
    void pacotesRuins()
    {
        QFETCH(QString, parte);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, motivo);
        Xlsx::Partes partes;
        for (const auto &p : Xlsx::partes(Xlsx::linha(1, {"A"})))
            if (p.first != parte)
                partes << p;
            else if (!conteudo.isEmpty())
                partes << qMakePair(parte, conteudo);
        const QString arq = caminho(QStringLiteral("pacote.xlsx"));
        QFile::remove(arq);
        Xlsx::zip(arq, partes);
        try {
            Spreadsheet::readFirstSheet(arq);
            QFAIL("read");
        } catch (const EInOutError &e) {
            QVERIFY2(e.message().contains(motivo), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TstSpreadsheet)
#include "tst_spreadsheet.moc"
