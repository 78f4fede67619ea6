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
    // cell() takes the row first and then the column, both counted from 1. The caller chooses
    // `ate`, so a test can ask for rows past usedRows: xlsx() asks for 7 where usedRows is 6 and
    // expects four empty texts in the last one.
    Linhas out;
    for (int r = 1; r <= ate; ++r)
        out << QStringList{s.cell(r, 1), s.cell(r, 2), s.cell(r, 3), s.cell(r, 4)};
    return out;
}

} // namespace

// Qt Test runs a slot once per row of the table that its twin ending in _data fills; QFETCH picks
// the columns by name. The test files are written to m_dir, which lives as long as this object, so
// they stay there from one slot or row to the next. That is why slots reusing a file name for
// several rows remove the old file first.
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
        // The position in this list is the number a cell of type "s" holds in its <v>: 0 is
        // EXERCICIO, 3 is the text with the escape. Reordering the list means renumbering the
        // cells below.
        const QStringList textos = {
            QStringLiteral("<t>EXERCICIO</t>"),
            QStringLiteral("<r><rPr><b/></rPr><t>RECURSOS </t></r><r><t xml:space=\"preserve\">ORDINÁRIOS</t></r>"),
            QStringLiteral("<t>SAÚDE</t><rPh sb=\"0\" eb=\"1\"><t>FONÉTICA</t></rPh>"),
            QStringLiteral("<t>LINHA_x000D_QUEBRADA</t>"),
        };
        // The cells of row 3 carry no reference, so their order places them in A to D. Row 4 is
        // missing, row 7 has a styled cell without a value and row 9 has no cells.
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
        // The count ends at the last row holding a value, here 6. Row 4, empty but in the middle,
        // is counted, while rows 7 and 9 are not.
        QCOMPARE(s.usedRows, 6);
        // Numbers come out with a decimal comma and without the plus sign of the exponent, so
        // 1E+20 reads as 1E20. The boolean 1 becomes True, and _x000D_ becomes a single carriage
        // return.
        QCOMPARE(texto(s, 7),
                 Linhas({{"EXERCICIO", "CODIGO", "", ""},
                         {"2016", "12", "RECURSOS ORDINÁRIOS", "0,5"},
                         {"2016", "1112010100", "SAÚDE", "1E20"},
                         {"", "", "", ""},
                         {"", "True", "FÓRMULA", "-1234,25"},
                         {QStringLiteral("LINHA\rQUEBRADA"), "", "", "0,1"},
                         {"", "", "", ""}}));
        // Indexes start at 1, and a 0 for row or column gives an empty text instead of an error.
        QCOMPARE(s.cell(0, 1), QString());
        QCOMPARE(s.cell(2, 0), QString());
    }

    // The .xls of the import tests: integers, fractions, accents, a text
    // code, a row left out and a second sheet that is not read.
    void xls()
    {
        // The macro has to expand to a string literal, since it is joined to the path at compile
        // time.
        const Spreadsheet::Sheet s =
            Spreadsheet::readFirstSheet(QStringLiteral(QZVQX_SOURCE_DIR "/tests/engine/planilhas/DESTINACAO_RECURSO_2016.xls"));
        QCOMPARE(s.usedRows, 6);
        // The code 1.02-000 is text and keeps its point, while the number in the row above it gets
        // a decimal comma.
        QCOMPARE(texto(s, 6), Linhas({{"EXERCICIO", "DESTREC_CODIGO", "DESTREC_DESCRICAO", "VALOR"},
                                      {"2016", "100000", "RECURSOS ORDINÁRIOS", "0,5"},
                                      {"2016", "12", "SAÚDE - AÇÕES E SERVIÇOS", "1234,25"},
                                      {"2016", "1.02-000", "EDUCAÇÃO", ""},
                                      {"", "", "", ""},
                                      {"2016", "300000", "DEPOIS DA LINHA VAZIA", "-2"}}));
    }

    // A number under a date or time format is a date, written as the .xls
    // reader writes FreeXL's dates; under any other format it keeps its
    // text. "formato" is a built-in format id when all digits, else the
    // workbook's own code.
    void datas_data()
    {
        QTest::addColumn<QString>("formato");
        // The value travels as text, so the digits written here reach the XML unchanged, with no
        // conversion to double in between.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("data1904");
        QTest::addColumn<QString>("texto");
        // The whole part of a value counts days and the fraction is the part of a day: 42370 is
        // 01/01/2016, and 0.75 is 0.75 * 24 = 18 hours. In the 1904 system day 0 is 01/01/1904, so
        // the same 42370 gives 02/01/2020. In the 1900 system day 60 is a 29/02/1900 that never
        // existed, which is why 59 is 28/02 and 61 is 01/03.
        const struct {
            const char *nome, *formato, *valor;
            bool data1904;
            const char *texto;
        } casos[] = {
            {"14", "14", "42370", false, "01/01/2016"},
            {"14 com fração: só o dia", "14", "42370.99999999", false, "01/01/2016"},
            {"17 mmm-yy", "17", "42370", false, "01/01/2016"},
            {"22 data e hora", "22", "42370.5", false, "01/01/2016 12:00:00"},
            {"22 à meia-noite", "22", "42370", false, "01/01/2016 00:00:00"},
            {"18 hora", "18", "0.75", false, "18:00:00"},
            {"21 hora arredondada ao segundo", "21", "42370.000011574", false, "00:00:01"},
            {"46 [h]:mm:ss", "46", "1.5", false, "12:00:00"},
            {"47 mm:ss.0", "47", "0.000694444", false, "00:01:00"},
            {"geral", "0", "42370.5", false, "42370,5"},
            {"2 0.00", "2", "42370.5", false, "42370,5"},
            {"3 #,##0", "3", "42370", false, "42370"},
            {"49 texto", "49", "42370", false, "42370"},
            {"dd/mm/yyyy", "dd/mm/yyyy", "42370", false, "01/01/2016"},
            {"com local e texto", "[$-416]d\\ mmmm\\ yyyy;@", "42370", false, "01/01/2016"},
            {"só o mês", "mmmm", "42370", false, "01/01/2016"},
            {"data e hora própria", "dd/mm/yyyy hh:mm", "42370.75", false, "01/01/2016 18:00:00"},
            {"segundos que fecham o dia", "yyyy-mm-dd\"T\"hh:mm:ss", "42370.99999999", false, "02/01/2016 00:00:00"},
            {"hh:mm:ss", "hh:mm:ss", "0.5", false, "12:00:00"},
            {"hora de um dia", "hh:mm", "42370.25", false, "06:00:00"},
            {"mm:ss", "mm:ss", "0.000694444", false, "00:01:00"},
            {"AM/PM", "h AM/PM", "0.75", false, "18:00:00"},
            {"[h]:mm:ss próprio", "[h]:mm:ss", "1.5", false, "12:00:00"},
            {"[mm]:ss", "[mm]:ss", "0.5", false, "12:00:00"},
            {"0.00", "0.00", "42370.5", false, "42370,5"},
            {"#,##0", "#,##0", "42370", false, "42370"},
            {"General", "General", "42370.5", false, "42370,5"},
            {"científico", "0.00E+00", "42370", false, "42370"},
            {"cor", "[Red]#,##0.00", "42370", false, "42370"},
            {"condição", "[>=100]0;[Blue]0", "42370", false, "42370"},
            {"moeda", "[$R$-416] #,##0.00", "42370", false, "42370"},
            {"texto entre aspas", "0\" dias\"", "30", false, "30"},
            {"letra escapada", "0\\d", "30", false, "30"},
            {"preenchimento e espaço", "* #,##0_s", "30", false, "30"},
            {"aspas abertas", "0\" dd", "30", false, "30"},
            {"dia 1", "14", "1", false, "01/01/1900"},
            {"dia 59", "14", "59", false, "28/02/1900"},
            {"dia 60, o 29/02/1900 do Excel", "14", "60", false, "29/02/1900"},
            {"dia 61", "14", "61", false, "01/03/1900"},
            {"dia 0 não é data", "14", "0", false, "0"},
            {"negativo não é data", "14", "-1", false, "-1"},
            {"hora negativa", "hh:mm", "-0.25", false, "-0,25"},
            {"último dia", "14", "2958465", false, "31/12/9999"},
            {"depois do último dia", "14", "2958466", false, "2958466"},
            {"1904: dia 0", "14", "0", true, "01/01/1904"},
            {"1904: 42370", "14", "42370", true, "02/01/2020"},
            {"1904: dia 60", "14", "60", true, "01/03/1904"},
            {"1904: data e hora", "22", "0.5", true, "01/01/1904 12:00:00"},
            {"1904: hora", "hh:mm", "0.25", true, "06:00:00"},
            {"1904: número", "0.00", "42370.5", true, "42370,5"},
            {"1904: negativo", "14", "-1", true, "-1"},
        };
        // Rounding depends on the format. A format with a date alone drops the fraction, so
        // 42370.99999999 stays on 01/01/2016. With a time, the value is rounded to the second:
        // 0.99999999 * 86400 is 86399.999, which becomes 86400 and carries into 02/01/2016
        // 00:00:00. Likewise 0.000694444 is 59.99996 seconds and reads as 00:01:00.
        for (const auto &c : casos)
            QTest::newRow(c.nome) << QString::fromUtf8(c.formato) << c.valor << c.data1904 << QString::fromUtf8(c.texto);
    }
    void datas()
    {
        QFETCH(QString, formato);
        QFETCH(QString, valor);
        QFETCH(bool, data1904);
        // This local hides the function texto() for the rest of the slot, so the cells are
        // compared one by one.
        QFETCH(QString, texto);
        // Style 0 is general; the cell's own style is 2, after one with "0.00".
        Xlsx::Estilos e{{{164, QStringLiteral("0.00")}}, {0, 164}, data1904};
        // toInt() sets the flag when the whole text is a number: "14" is taken as an id, while
        // "dd/mm/yyyy" fails and goes in as a custom code.
        bool embutido = false;
        const int id = formato.toInt(&embutido);
        if (embutido) {
            // Appended after the two styles given above, this one gets index 2, the number in the
            // s="2" of the cells below.
            e.celulas << id;
        } else {
            // 164 is already taken by "0.00", so the tested code gets 165. The id in the format
            // list and the one in the style list must be the same.
            e.formatos << qMakePair(165, formato);
            e.celulas << 165;
        }
        const QString arq = caminho(QStringLiteral("datas.xlsx"));
        // The row before left a package of this name. On the first row there is nothing to remove,
        // and the failed removal does no harm.
        QFile::remove(arq);
        // A single arg() fills all three %1, so A1, B1 and C1 hold the same number and differ just
        // in style and formula.
        Xlsx::escreve(arq,
                      QStringLiteral("<row r=\"1\"><c r=\"A1\" s=\"2\"><v>%1</v></c><c r=\"B1\"><v>%1</v></c>"
                                     "<c r=\"C1\" s=\"2\" t=\"n\"><f>A1</f><v>%1</v></c></row>")
                          .arg(valor),
                      {}, e);
        const Spreadsheet::Sheet s = Spreadsheet::readFirstSheet(arq);
        QCOMPARE(s.cell(1, 1), texto);
        // The expected text is computed with numberText(), whose own results are checked against
        // literals in numeros().
        QCOMPARE(s.cell(1, 2), Spreadsheet::numberText(valor.toDouble())); // no style: general
        QCOMPARE(s.cell(1, 3), texto);                                      // a formula's value
    }

    // Cells that are no numbers keep their text under a date format, and a
    // style index past the list reads as general.
    void datasSoNumeros()
    {
        // Style 0 is a date here and style 1 a date with time, and there are no custom formats. A
        // cell without s takes style 0, so A2 is expected as a date; in datas() the same kind of
        // cell reads as general because style 0 is general there.
        Xlsx::Estilos e{{}, {14, 22}, false};
        const QString arq = caminho(QStringLiteral("textos.xlsx"));
        // The shared text and the inline text consist of digits on purpose: the cell's type, not
        // its look, must decide that they are no dates. In row 2, B2 points to style 2 although
        // the list ends at 1.
        Xlsx::escreve(arq,
                      QStringLiteral("<row r=\"1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"
                                     "<c r=\"B1\" s=\"1\" t=\"inlineStr\"><is><t>42370</t></is></c>"
                                     "<c r=\"C1\" s=\"1\" t=\"b\"><v>1</v></c><c r=\"D1\" s=\"1\" t=\"str\"><v>2016</v></c>"
                                     "</row><row r=\"2\"><c r=\"A2\"><v>42370</v></c><c r=\"B2\" s=\"2\"><v>42370</v></c>"
                                     "<c r=\"C2\" s=\"1\"><v>42370.5</v></c></row>"),
                      {QStringLiteral("<t>42370</t>")}, e);
        const Spreadsheet::Sheet s = Spreadsheet::readFirstSheet(arq);
        QCOMPARE(texto(s, 2), Linhas({{"42370", "42370", "True", "2016"},
                                      {"01/01/2016", "42370", "01/01/2016 12:00:00", ""}}));
    }

    // The same numbers under the same formats read alike from an .xls
    // (planilhas/DATAS*.xls, made by gera-xls.py: the number in column A
    // under the format written in B, the number itself in C) and from an
    // .xlsx, in both date systems.
    void datasComoNoXls_data()
    {
        QTest::addColumn<QString>("xls");
        QTest::addColumn<bool>("data1904");
        // The flag must agree with the date system the .xls was made in. It chooses the expected
        // column and the system of the .xlsx; the .xls is read without it.
        QTest::newRow("1900") << "DATAS.xls" << false;
        QTest::newRow("1904") << "DATAS_1904.xls" << true;
    }
    void datasComoNoXls()
    {
        QFETCH(QString, xls);
        QFETCH(bool, data1904);
        // The order must follow the rows of both .xls files, since case n is compared with row n.
        // A new case needs its row in the files too.
        const struct {
            const char *formato;
            double valor;
            const char *em1900, *em1904;
        } casos[] = {
            {"M/D/YY", 42370, "01/01/2016", "02/01/2020"},
            {"M/D/YY", 42370.5, "01/01/2016", "02/01/2020"},
            {"DD/MM/YYYY", 42370, "01/01/2016", "02/01/2020"},
            {"M/D/YY h:mm", 42370.5, "01/01/2016 12:00:00", "02/01/2020 12:00:00"},
            {"DD/MM/YYYY hh:mm:ss", 42370.75, "01/01/2016 18:00:00", "02/01/2020 18:00:00"},
            {"h:mm:ss", 0.5, "12:00:00", "12:00:00"},
            {"hh:mm:ss", 42370.25, "06:00:00", "06:00:00"},
            {"[h]:mm:ss", 1.25, "06:00:00", "06:00:00"},
            {"M/D/YY", 60, "29/02/1900", "01/03/1904"},
            {"M/D/YY", 1, "01/01/1900", "02/01/1904"},
            {"0.00", 42370.5, "42370,5", "42370,5"},
            {"#,##0", 42370, "42370", "42370"},
            {"General", 42370.5, "42370,5", "42370,5"},
        };
        const Spreadsheet::Sheet doXls =
            Spreadsheet::readFirstSheet(QStringLiteral(QZVQX_SOURCE_DIR "/tests/engine/planilhas/") + xls);
        Xlsx::Estilos e;
        e.data1904 = data1904;
        QString dados;
        int linha = 1;
        for (const auto &c : casos) {
            // Columns B and C are checked before any date, so a table out of step with the .xls
            // shows up here and not as a wrong date.
            QCOMPARE(doXls.cell(linha, 2), QString::fromUtf8(c.formato));
            QCOMPARE(doXls.cell(linha, 3), Spreadsheet::numberText(c.valor));
            // Ids run from 165 for the first case to 177 for the thirteenth. Even "General" and
            // "M/D/YY" go in as custom formats, so the reader has to judge them by their code.
            const int id = 164 + linha;
            e.formatos << qMakePair(id, QString::fromUtf8(c.formato));
            e.celulas << id;
            // One style is added per case, so row n refers to style n - 1. Seventeen significant
            // digits are enough to get the same double back when the text is parsed.
            dados += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" s=\"%2\"><v>%3</v></c></row>")
                         .arg(linha)
                         .arg(linha - 1)
                         .arg(c.valor, 0, 'g', 17);
            ++linha;
        }
        const QString arq = caminho(QStringLiteral("datas-xls.xlsx"));
        QFile::remove(arq);
        Xlsx::escreve(arq, dados, {}, e);
        const Spreadsheet::Sheet doXlsx = Spreadsheet::readFirstSheet(arq);
        // The second pass starts at row 1 again, as the .xlsx can be read back once all its rows
        // are written.
        linha = 1;
        for (const auto &c : casos) {
            const QString esperado = QString::fromUtf8(data1904 ? c.em1904 : c.em1900);
            QCOMPARE(doXls.cell(linha, 1), esperado);
            QCOMPARE(doXlsx.cell(linha, 1), esperado);
            ++linha;
        }
    }

    void numeros_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("inteiro") << 2016.0 << "2016";
        QTest::newRow("fração") << 0.5 << "0,5";
        QTest::newRow("zero negativo") << -0.0 << "0";
        // The sum is stored as 0.30000000000000004; cut to 15 significant digits it becomes 0,3.
        // The third below shows the same limit with its 15 digits after the comma.
        QTest::newRow("15 dígitos") << 0.1 + 0.2 << "0,3";
        QTest::newRow("dízima") << 1.0 / 3 << "0,333333333333333";
        // The 18 digits of the whole part exceed the 15 kept, so the number switches to an
        // exponent, written without a plus sign or padding zeros.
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

        // A good package is written first so that its bytes can be cut for the truncated case.
        Xlsx::escreve(caminho(QStringLiteral("boa.xlsx")), Xlsx::linha(1, {"A"}));
        QFile boa(caminho(QStringLiteral("boa.xlsx")));
        QVERIFY(boa.open(QIODevice::ReadOnly));
        const QByteArray inteira = boa.readAll();

        QTest::newRow("ausente") << "ausente.xlsx" << QByteArray("-") << "arquivo não encontrado";
        QTest::newRow("texto") << "texto.xlsx" << QByteArray("EXERCICIO;CODIGO\r\n2016;12\r\n")
                               << "não é uma planilha .xls nem .xlsx";
        // A zip keeps its directory at the end, so the first half still begins like a package but
        // has lost the list of its parts.
        QTest::newRow("xlsx truncado") << "truncado.xlsx" << inteira.left(inteira.size() / 2)
                                       << "danificado ou incompleto";
        // Eight leading bytes are followed by 600 letters x where the workbook's content belongs.
        // The + binds tighter than <<, so both pieces form one value.
        QTest::newRow("xls danificado") << "ruim.xls" << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, 'x')
                                        << "arquivo .xls danificado";
    }
    void ilegiveis()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        // For "-" nothing is written, and the reader is given a path that does not exist.
        if (bytes != "-") {
            // The file object ends with this block, which flushes and closes it before the reader
            // opens the path.
            QFile f(caminho(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        try {
            Spreadsheet::readFirstSheet(caminho(nome));
            // Reached when the reader returned normally, which is a failure here. An exception of
            // another type is not caught below and fails the test as well.
            QFAIL("read");
        } catch (const EInOutError &e) {
            // The message must hold both the full path and the reason; when it does not, it is
            // printed as the explanation of the failure.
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
        // This workbook is well-formed but lists no sheets, so the fault is its content and not
        // its XML.
        QTest::newRow("sem planilhas") << "xl/workbook.xml" << QByteArray("<workbook><sheets/></workbook>")
                                       << "não tem planilhas";
        // The three elements are left open. The part is sheet2.xml because that is where the
        // helper's package keeps the sheet the reader takes as the first.
        QTest::newRow("xml quebrado") << "xl/worksheets/sheet2.xml" << QByteArray("<worksheet><sheetData><row>")
                                      << "\"xl/worksheets/sheet2.xml\" ilegível";
        // Index 5 points past the shared texts of the package, and the message repeats the index.
        QTest::newRow("texto compartilhado inexistente")
            << "xl/worksheets/sheet2.xml" << Xlsx::folha(QStringLiteral("<row r=\"1\"><c t=\"s\"><v>5</v></c></row>"))
            << "texto compartilhado 5 inexistente";
        // The blanks alone are 64 * 1024 * 1024 = 67108864 characters, so the XML around them
        // takes the part over the limit. Blanks between elements are valid XML, which leaves the
        // size as the sole fault.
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
        // The good package is copied part by part in its order, with the named part replaced or
        // skipped. A name that matches no part would leave the package whole, and the test would
        // then stop at QFAIL.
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
