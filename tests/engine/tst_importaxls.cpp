// The spreadsheet import of the court code tables and the join of their
// yearly files: .xlsx workbooks typed here, the .xls of planilhas/ (made by
// gera-xls.py), the ANSI packets written, the failures that keep the old
// files, and the window behind the main window's "Importar XLS" button.
#include "AmbienteGeracao.h"
#include "Modal.h"
#include "Xlsx.h"

#include "engine/ImportaXLS.h"
#include "engine/ui/UImportaXLS.h"
#include "platform/Win1252.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using Linhas = QList<QStringList>;
// QTest::addColumn and QFETCH carry each value in a QVariant, so the list type has to be known to
// the meta-type system. The macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Linhas)

namespace {

// What le() finds in a packet, as plain lists that QCOMPARE can hold against literals. Fields and
// records keep the order of the file, so a comparison checks the order too.
struct Packet {
    QStringList campos; // name:width
    Linhas linhas;
};

// Reads a packet back through ClientDataSet, the class that packet() writes with, and turns each
// value into text. An empty field thus shows as "" in the expected lists.
Packet le(const QString &caminho)
{
    ClientDataSet ds;
    ds.LoadFromFile(caminho);
    Packet p;
    // The width is the one declared in the packet, not the length of the data: DESTREC_DESCRICAO
    // gives "DESTREC_DESCRICAO:250" however short its texts are.
    for (const FieldDef &d : ds.FieldDefs())
        p.campos << d.name + u':' + QString::number(d.size);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (int i = 0; i < ds.FieldCount(); ++i)
            l << ds.Fields(i).AsString();
        p.linhas << l;
    }
    return p;
}

// A file that can't be opened gives a marker text instead of an empty array, so that a lost file
// and an emptied one don't compare as equal.
QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> retrato(const QString &pasta)
{
    // Two of these maps are equal when names and contents both match, so comparing one taken
    // before a call with one taken after it shows a file added, removed or rewritten. The folder
    // must end with "/", since the name is appended directly.
    QMap<QString, QByteArray> m;
    for (const QString &n : QDir(pasta).entryList(QDir::Files))
        m.insert(n, bytes(pasta + n));
    return m;
}

// A packet of text fields ("NAME:width") written in UTF-8, as the court ships them.
void packet(const QString &caminho, const QStringList &campos, const Linhas &linhas)
{
    ClientDataSet ds;
    // "EXERCICIO:4" splits at the colon into the name EXERCICIO and the width 4. The values of a
    // record are matched to these fields by position, so each line must follow the order of the
    // field list.
    for (const QString &c : campos)
        ds.AddField(c.section(u':', 0, 0), FieldType::String, c.section(u':', 1).toInt());
    ds.CreateDataSet();
    for (const QStringList &l : linhas) {
        QVariantList v;
        for (const QString &s : l)
            v << s;
        ds.AppendRecord(v);
    }
    ds.SaveToFile(caminho);
}

// Row 1 of the workbooks, the header. Its cells are shared strings: the 0 and 1 are positions in
// kTextos, giving EXERCICIO and CODIGO, so the two constants have to change together.
const QString kCabecalho = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>");
// The shared string table. Position 2 is used by the first row of importa_data, whose cell C2
// holds the index and not the text; reordering the list would change that record.
const QStringList kTextos = {QStringLiteral("<t>EXERCICIO</t>"), QStringLiteral("<t>CODIGO</t>"),
                             QStringLiteral("<t>SAÚDE - AÇÕES</t>")};

} // namespace

// Each function with a _data partner runs once per row of it. The first tests call ImportaXLS
// directly on files in m_pasta; janela and datasNaJanela go through the main window's button and
// the folders of an AmbienteGeracao instead.
class TstImportaXLS : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_pasta; // the court code-table folder, with "/"

    // Writes a workbook of the header plus the given rows and returns its path. The rows must
    // start at number 2, as row 1 is taken by kCabecalho.
    QString planilha(const QString &dados, const QString &nome = QStringLiteral("tabela.xlsx"))
    {
        const QString c = m_tmp.filePath(nome);
        // Calls share the default name, so the workbook of an earlier test row is removed before
        // the new one is written.
        QFile::remove(c);
        Xlsx::escreve(c, kCabecalho + dados, kTextos);
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The slash is part of the value because the tests append file names to it without a
        // separator.
        m_pasta = m_tmp.filePath(QStringLiteral("QX")) + u'/';
        QVERIFY(QDir().mkpath(m_pasta));
    }

    // QTest calls this before each test function and again before each of its data rows. The
    // folder therefore starts empty, which the exact directory listing in importa() and the
    // missing 2015 file in uniaoRecusada() depend on.
    void init()
    {
        for (const QString &n : QDir(m_pasta).entryList(QDir::Files))
            QFile::remove(m_pasta + n);
    }

    // Each table, field by field: widths, columns, zero-padded codes, a
    // number's text, shared and inline strings, a row left out or an empty
    // column B ending the read.
    void importa_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("dados"); // rows 2 on; "xls" takes planilhas/DESTINACAO_RECURSO_2016.xls
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<Linhas>("linhas");

        const QStringList destinacao = {"EXERCICIO:4", "DESTREC_CODIGO:6", "DESTREC_DESCRICAO:250"};
        // The code is brought to six digits: the number 12 becomes "000012", and "1.02-000" loses
        // its dot and dash to become "102000". Row 4 doesn't exist, so the read stops there and
        // row 5 ("DEPOIS") must not show up.
        QTest::newRow("destinação")
            << "DESTINACAO_RECURSO_2016.xlsx"
            << QStringLiteral("<row r=\"2\"><c r=\"A2\"><v>2016</v></c><c r=\"B2\"><v>12</v></c>"
                              "<c r=\"C2\" t=\"s\"><v>2</v></c></row>") +
                   Xlsx::linha(3, {"2016", "1.02-000", "EDUCAÇÃO"}) + Xlsx::linha(5, {"2016", "300000", "DEPOIS"})
            << "DESTINACAO_RECURSO_2016.XML" << destinacao
            << Linhas({{"2016", "000012", "SAÚDE - AÇÕES"}, {"2016", "102000", "EDUCAÇÃO"}});
        // The combo still says .xlsx while the source is an .xls: the table is chosen by the combo
        // text and the reader must cope with the file it gets. The records stay in sheet order,
        // 100000 before 000012, with no sorting by code.
        QTest::newRow("destinação .xls")
            << "DESTINACAO_RECURSO_2016.xlsx" << "xls" << "DESTINACAO_RECURSO_2016.XML" << destinacao
            << Linhas({{"2016", "100000", "RECURSOS ORDINÁRIOS"},
                       {"2016", "000012", "SAÚDE - AÇÕES E SERVIÇOS"},
                       {"2016", "102000", "EDUCAÇÃO"}});
        // A field one character wide keeps the first character of a longer code: "27" is stored as
        // "2".
        QTest::newRow("identificador de uso")
            << "DESTINACAO_RECURSO_IDUSO_2016.xlsx"
            << Xlsx::linha(2, {"2016", "1", "RECURSOS DO EXERCÍCIO CORRENTE"}) +
                   Xlsx::linha(3, {"2016", "27", "SÓ O PRIMEIRO"})
            << "DESTINACAO_RECURSO_IDUSO_2016.XML" << QStringList{"EXERCICIO:4", "DRIDS_CODIGO:1", "DRIDS_DESCRICAO:250"}
            << Linhas({{"2016", "1", "RECURSOS DO EXERCÍCIO CORRENTE"}, {"2016", "2", "SÓ O PRIMEIRO"}});
        QTest::newRow("grupo")
            << "DESTINACAO_RECURSO_GRUPO_2016.xlsx" << Xlsx::linha(2, {"2016", "3", "GRUPO 3"})
            << "DESTINACAO_RECURSO_GRUPO_2016.XML" << QStringList{"EXERCICIO:4", "DRGRP_CODIGO:1", "DRGRP_DESCRICAO:250"}
            << Linhas({{"2016", "3", "GRUPO 3"}});
        const QStringList especificacao = {"EXERCICIO:4", "DRESP_CODIGO:2", "DRESP_DESCRICAO:250", "DRESP_TIPO:1"};
        // Here the two-digit code keeps its end, unlike the identifier above: 7 is padded to "07"
        // and "123" becomes "23". Row 4 has a blank in column B, which counts as empty and ends
        // the read, so row 5 with code 99 is not imported.
        const QString especificacoes = QStringLiteral("<row r=\"2\"><c r=\"A2\"><v>2016</v></c><c r=\"B2\"><v>7</v></c>"
                                                      "<c r=\"C2\" t=\"inlineStr\"><is><t>SETE</t></is></c>"
                                                      "<c r=\"D2\" t=\"inlineStr\"><is><t>A</t></is></c></row>") +
                                       Xlsx::linha(3, {"2016", "123", "CENTO E VINTE E TRÊS", "S"}) +
                                       Xlsx::linha(4, {"2016", " ", "B EM BRANCO"}) +
                                       Xlsx::linha(5, {"2016", "99", "DEPOIS DO FIM"});
        const Linhas especificadas = {{"2016", "07", "SETE", "A"}, {"2016", "23", "CENTO E VINTE E TRÊS", "S"}};
        QTest::newRow("especificação da destinação")
            << "DESTINACAO_RECURSO_ESPECIFIC_2016.xlsx" << especificacoes << "DESTINACAO_RECURSO_ESPECIFIC_2016.XML"
            << especificacao << especificadas;
        // Same rows and same expected records as the case before; what differs is the table name,
        // and with it the name of the file written.
        QTest::newRow("especificação do recurso, digitada")
            << "ESPECIFICACAO_RECURSO_2016.xlsx" << especificacoes << "ESPECIFICACAO_RECURSO_2016.XML" << especificacao
            << especificadas;
        // The sheet's columns are not in the packet's order: the year from column A goes to the
        // last field, and ECQZV_CODIGO, which has no column, stays empty. The code is not padded
        // to its 16 places. The parent account 11120000001 has eleven digits and is cut to the
        // first ten, 1112000000.
        QTest::newRow("especificação da receita")
            << "ESPECIFICACAO_RECEITA_2016.xlsx"
            << QStringLiteral("<row r=\"2\"><c r=\"A2\"><v>2016</v></c><c r=\"B2\"><v>1112010100</v></c>"
                              "<c r=\"C2\" t=\"inlineStr\"><is><t>IPTU</t></is></c>"
                              "<c r=\"D2\" t=\"inlineStr\"><is><t>A</t></is></c><c r=\"E2\"><v>11120000001</v></c>"
                              "</row>")
            << "ESPECIFICACAO_RECEITA_2016.XML"
            << QStringList{"ECQZV_CODIGO:11",    "ESPRC_CODIGO:16",    "ESPRC_TIPO_CONTA:1",
                           "ESPRC_CONTA_PAI:10", "ESPRC_DESCRICAO:250", "ECQZV_EXERCICIO:4"}
            << Linhas({{"", "1112010100", "A", "1112000000", "IPTU", "2016"}});
        // With no code in row 2 the read ends before the first record. That is still a success: a
        // packet with its fields and no records is written.
        QTest::newRow("linha 2 sem código")
            << "DESTINACAO_RECURSO_2016.xlsx" << Xlsx::linha(2, {"2016", "", "SEM CÓDIGO"})
            << "DESTINACAO_RECURSO_2016.XML" << destinacao << Linhas();
    }
    void importa()
    {
        QFETCH(QString, combo);
        QFETCH(QString, dados);
        QFETCH(QString, arquivo);
        QFETCH(QStringList, campos);
        QFETCH(Linhas, linhas);
        const QString origem = dados == QLatin1String("xls")
                                   ? QStringLiteral(QZVQX_SOURCE_DIR "/tests/engine/planilhas/DESTINACAO_RECURSO_2016.xls")
                                   : planilha(dados);
        // Collects the text of each progress call; the count compared further down shows that
        // there is one call per record written, and none for the header or for the row that ends
        // the read.
        QStringList vistos;
        const ImportaXLS::Resultado r = ImportaXLS::GeraArquivoXML(
            origem, combo, m_pasta, [&](int, int, const QString &registro) { vistos << registro; });
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, QStringLiteral("Arquivos Gerados Com Sucesso!"));
        // The whole listing is compared, so a second output or a leftover work file in the folder
        // would fail the test as well.
        QCOMPARE(QDir(m_pasta).entryList(QDir::Files), QStringList{arquivo});
        const Packet p = le(m_pasta + arquivo);
        QCOMPARE(p.campos, campos);
        QCOMPARE(p.linhas, linhas);
        QCOMPARE(vistos.size(), linhas.size());
        // ANSI: the plain declaration, one byte per accented letter.
        const QByteArray b = bytes(m_pasta + arquivo);
        QVERIFY(b.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
        for (const QStringList &l : linhas)
            for (const QString &v : l)
                QVERIFY(b.contains(Win1252::encode(v)));
    }

    // The status bar's text of a record: its code and description.
    void registroDoProgresso()
    {
        // The first two arguments are the records done and the total. With one data row the text
        // is "1/1", which shows that the header is not in the total.
        QStringList vistos;
        ImportaXLS::GeraArquivoXML(planilha(Xlsx::linha(2, {"2016", "1112010100", "IPTU", "A"})),
                                   QStringLiteral("ESPECIFICACAO_RECEITA_2016.xlsx"), m_pasta,
                                   [&](int feitas, int total, const QString &registro) {
                                       vistos << QStringLiteral("%1/%2 %3").arg(feitas).arg(total).arg(registro);
                                   });
        QCOMPARE(vistos, QStringList{"1/1 1112010100 - IPTU"});
    }

    // Whatever goes wrong, the table that was there stays as it was.
    void falhas_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("origem"); // a file name under the temporary folder
        QTest::addColumn<QByteArray>("conteudo"); // "xlsx:<rows>" for a workbook
        QTest::addColumn<QString>("mensagem");
        const QString destinacao = QStringLiteral("DESTINACAO_RECURSO_2016.xlsx");
        // The empty content tells falhas() to write nothing, so the path points to no file.
        QTest::newRow("planilha ausente") << destinacao << "ausente.xlsx" << QByteArray()
                                          << "Arquivo Não Localizado, Importação Cancelada!!!";
        // The workbook itself is readable; the year 2017 in the combo text is what makes the table
        // unknown.
        QTest::newRow("tabela desconhecida")
            << "DESTINACAO_RECURSO_2017.xlsx" << "t.xlsx" << ("xlsx:" + Xlsx::linha(2, {"2016", "1", "X"}).toUtf8())
            << "Tabela não reconhecida: \"DESTINACAO_RECURSO_2017.xlsx\". Nada foi gravado.";
        // "truncado" is a marker, not the content: falhas() writes a real workbook and cuts off
        // its end.
        QTest::newRow("xlsx truncado") << destinacao << "t.xlsx" << QByteArray("truncado")
                                       << "Arquivo não é uma planilha .xls ou .xlsx legível, Importação Cancelada!!!";
        QTest::newRow("texto") << destinacao << "t.xls" << QByteArray("2016;12;SAUDE\r\n")
                               << "Arquivo não é uma planilha .xls ou .xlsx legível, Importação Cancelada!!!";
        QTest::newRow("caractere fora do Windows-1252")
            << destinacao << "t.xlsx"
            << ("xlsx:" + (Xlsx::linha(2, {"2016", "1", "UM"}) + Xlsx::linha(3, {"2016", "2", "ÔMEGA Ω"})).toUtf8())
            << "O caractere \"Ω\" da linha 3 da planilha não existe na página de código Windows-1252 do arquivo "
               "\"DESTINACAO_RECURSO_2016.XML\". Nada foi gravado.";
    }
    void falhas()
    {
        QFETCH(QString, combo);
        QFETCH(QString, origem);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        // The old table has other fields and another record than the workbooks here would give, so
        // a rewrite can't pass unnoticed. It has to exist before the snapshot below is taken.
        packet(m_pasta + QStringLiteral("DESTINACAO_RECURSO_2016.XML"), {"EXERCICIO:4", "DESTREC_CODIGO:6"},
               {{"2016", "100000"}});
        const QMap<QString, QByteArray> antes = retrato(m_pasta);
        const QString caminho = m_tmp.filePath(origem);
        QFile::remove(caminho);
        // An .xlsx is a ZIP container with its directory at the end of the file. Dropping the last
        // 30 bytes damages that end while the start still looks like a workbook, which is a
        // different case from plain text under an .xls name.
        if (conteudo == "truncado") {
            Xlsx::escreve(caminho, Xlsx::linha(2, {"2016", "1", "X"}));
            const QByteArray b = bytes(caminho);
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b.left(b.size() - 30));
        } else if (conteudo.startsWith("xlsx:")) {
            // The five characters of "xlsx:" are cut off and the rest are the rows. planilha()
            // builds its path from the same folder and name, so the workbook lands at caminho.
            planilha(QString::fromUtf8(conteudo.mid(5)), origem);
        } else if (!conteudo.isEmpty()) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        const ImportaXLS::Resultado r = ImportaXLS::GeraArquivoXML(caminho, combo, m_pasta);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
        // Names and bytes must both be unchanged: neither the old table touched nor a new file
        // left behind.
        QCOMPARE(retrato(m_pasta), antes);
    }

    // The two yearly files one after the other; the 2016 revenue codes in the
    // court's dotted form, the 2015 ones as they were; fields the 2015 file
    // lacks stay empty.
    void uniao_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<Linhas>("linhas");
        // The 2015 records come first, then those of 2016, each group in the order of its own
        // file.
        QTest::newRow("destinação") << "DESTINACAO_RECURSO_2016.xlsx" << "DESTINACAO_RECURSO.XML"
                                    << Linhas({{"2015", "100000", "RECURSOS ORDINÁRIOS"},
                                               {"2016", "000012", "SAÚDE"},
                                               {"2016", "102000", "EDUCAÇÃO"}});
        // The 2016 code 1112010100 is split into four single digits and then pairs, giving
        // 1.1.1.2.01.01.00; the parent account is left undotted. An empty code stays empty,
        // without dots. The 2015 record keeps 1112020000 as it was and has "" in ECQZV_CODIGO and
        // ECQZV_EXERCICIO, which its file doesn't have.
        QTest::newRow("receita") << "ESPECIFICACAO_RECEITA_2016.xlsx" << "ESPECIFICACAO_RECEITA.XML"
                                 << Linhas({{"", "1112020000", "A", "11120000", "IPTU 2015", ""},
                                            {"", "1.1.1.2.01.01.00", "A", "1112010000", "IPTU", "2016"},
                                            {"", "", "S", "", "SEM CÓDIGO", "2016"}});
    }
    void uniao()
    {
        QFETCH(QString, combo);
        QFETCH(QString, arquivo);
        QFETCH(Linhas, linhas);
        const QStringList destinacao = {"EXERCICIO:4", "DESTREC_CODIGO:6", "DESTREC_DESCRICAO:250"};
        // The yearly files of both tables are laid down for each row of the data, so the join also
        // has to pick the right pair by the combo.
        packet(m_pasta + QStringLiteral("DESTINACAO_RECURSO_2015.XML"), destinacao,
               {{"2015", "100000", "RECURSOS ORDINÁRIOS"}});
        // The name is in lower case on purpose: the 2016 file must be found whatever its case,
        // which matters where the file system tells the cases apart.
        packet(m_pasta + QStringLiteral("destinacao_recurso_2016.xml"), destinacao,
               {{"2016", "000012", "SAÚDE"}, {"2016", "102000", "EDUCAÇÃO"}});
        // The field order and widths differ from those of the 2016 file below. The expected record
        // comes out right only if the values are matched by field name: "A" is last here and third
        // in the result.
        packet(m_pasta + QStringLiteral("ESPECIFICACAO_RECEITA_2015.XML"),
               {"ESPRC_CODIGO:20", "ESPRC_CONTA_PAI:20", "ESPRC_DESCRICAO:255", "ESPRC_TIPO_CONTA:1"},
               {{"1112020000", "11120000", "IPTU 2015", "A"}});
        packet(m_pasta + QStringLiteral("ESPECIFICACAO_RECEITA_2016.XML"),
               {"ECQZV_CODIGO:11", "ESPRC_CODIGO:16", "ESPRC_TIPO_CONTA:1", "ESPRC_CONTA_PAI:10",
                "ESPRC_DESCRICAO:250", "ECQZV_EXERCICIO:4"},
               {{"", "1112010100", "A", "1112010000", "IPTU", "2016"}, {"", "", "S", "", "SEM CÓDIGO", "2016"}});
        const ImportaXLS::Resultado r = ImportaXLS::CriaXMLUnificado(combo, m_pasta);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, QStringLiteral("Processo Efetuado !"));
        const Packet p = le(m_pasta + arquivo);
        // The joined file has the full field set of the table's definition, even though the 2015
        // revenue file has four fields and the 2016 one six.
        QCOMPARE(p.campos.size(), ImportaXLS::Tabela(combo)->campos.size());
        QCOMPARE(p.linhas, linhas);
        QVERIFY(bytes(m_pasta + arquivo).startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>"));
    }

    void uniaoRecusada_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("mensagem");
        // uniaoRecusada() writes the 2016 file alone, so the join stops at the missing 2015 one.
        QTest::newRow("sem 2015") << "DESTINACAO_RECURSO_2016.xlsx"
                                  << "Arquivo \"DESTINACAO_RECURSO_2015.XML\" não encontrado. Nada foi gravado.";
        // The table is a known one here, unlike in the next case, and the refusal has its own
        // message.
        QTest::newRow("sem arquivo unificado") << "DESTINACAO_RECURSO_ESPECIFIC_2016.xlsx"
                                               << "Esta tabela não tem arquivo unificado.";
        QTest::newRow("tabela desconhecida") << "OUTRA.xlsx" << "Tabela não reconhecida: \"OUTRA.xlsx\". Nada foi gravado.";
    }
    void uniaoRecusada()
    {
        QFETCH(QString, combo);
        QFETCH(QString, mensagem);
        packet(m_pasta + QStringLiteral("DESTINACAO_RECURSO_2016.XML"), {"EXERCICIO:4"}, {{"2016"}});
        // An older joined file with a year found in neither input. If the join wrote anything
        // before checking its sources, the snapshot comparison would show it.
        packet(m_pasta + QStringLiteral("DESTINACAO_RECURSO.XML"), {"EXERCICIO:4"}, {{"2014"}});
        const QMap<QString, QByteArray> antes = retrato(m_pasta);
        const ImportaXLS::Resultado r = ImportaXLS::CriaXMLUnificado(combo, m_pasta);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(retrato(m_pasta), antes);
    }

    // The window behind "Importar XLS": the output folder of the court code
    // tables, the spreadsheet path following the table combo, the two
    // buttons and their messages.
    void janela()
    {
        // Answers each message with its default result, so that no message box waits for a user
        // during the test.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        AmbienteGeracao amb;
        const QString origem = amb.dir.root() + QStringLiteral("DESTINACAO_RECURSO_GRUPO_2016.xlsx");
        Xlsx::escreve(origem, kCabecalho + Xlsx::linha(2, {"2016", "4", "GRUPO QUATRO"}), kTextos);
        QStringList status;
        // The checks on the window sit in the callback below. If the window never opened they
        // would be skipped without a failure, and this flag turns that into one.
        bool aberta = false;
        // The callback is handed over before the button is clicked, because the window is modal:
        // the click further down doesn't return until the window is closed, and the work has to
        // happen meanwhile.
        QuandoModal<TfrmImportaXLS>([&](TfrmImportaXLS *f) {
            aberta = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Importador XLS para XML"));
            // The output folder is shown but can't be edited: it is the code-table folder of the
            // environment.
            QCOMPARE(f->EdSalvar->text(), amb.zelbo);
            QVERIFY(!f->EdSalvar->isEnabled());
            QVERIFY(f->EdCaminho->text().endsWith(QLatin1String("Plano_de_Contas_PCASP_QX.xls")));
            QCOMPARE(f->CbSelecao->count(), 5);

            // Leaving the combo: the spreadsheet of that name beside the one
            // in the path.
            f->EdCaminho->setText(amb.dir.root() + QStringLiteral("outra.xlsx"));
            // Widgets get focus events only in an active window, and the path is updated when the
            // combo loses the focus. Hence the order: activate, focus the combo, change its text,
            // move the focus to another widget.
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            f->CbSelecao->setFocus();
            f->CbSelecao->setCurrentText(QStringLiteral("DESTINACAO_RECURSO_GRUPO_2016.xlsx"));
            f->BtnGerar->setFocus();
            QCOMPARE(f->EdCaminho->text(), origem);

            // From here on each message is noted with what the status label showed at that moment,
            // which ties the label's text to the message it accompanies.
            MessageService::setAnswerer([&](const MessageRequest &r) {
                status << f->LabStatus->text() + QStringLiteral(" | ") + r.text;
                return r.defaultResult;
            });
            f->BtnGerar->click();
            // This table has no joined file, so the second button yields the refusal and the
            // status label must be empty again, with nothing left from the import before.
            f->CbSelecao->setCurrentText(QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2016.xlsx"));
            f->BtnUnificado->click();
            QCOMPARE(f->LabStatus->text(), QString());
            // Closes the window, which ends the modal loop and lets the click below return.
            f->BtnSair->click();
        });
        principal(amb)->findChild<QToolButton *>(QStringLiteral("AdvSmoothButton1"))->click();
        QVERIFY(aberta);
        // The first entry shows that the label is set before the success message appears, with the
        // table name stripped of ".xlsx".
        QCOMPARE(status, QStringList({"Fim da DESTINACAO_RECURSO_GRUPO_2016 | Arquivos Gerados Com Sucesso!",
                                      " | Esta tabela não tem arquivo unificado."}));
        QCOMPARE(le(amb.zelbo + QStringLiteral("DESTINACAO_RECURSO_GRUPO_2016.XML")).linhas,
                 Linhas({{"2016", "4", "GRUPO QUATRO"}}));
        // The global pointer to the window must be null again once it has closed.
        QVERIFY(!FrmImportaXLS);
    }

    // Through the window, numbers under date and time formats come in as
    // the .xls reader writes dates ("dd/MM/yyyy", with the time under a
    // format of date and time, the time of day alone under a time format)
    // in either date system, and other numbers as their text.
    void datasNaJanela_data()
    {
        // Says which date system the workbook declares. The cells are identical in both runs; just
        // the expected texts change.
        QTest::addColumn<bool>("data1904");
        QTest::newRow("sistema 1900") << false;
        QTest::newRow("sistema 1904") << true;
    }
    void datasNaJanela()
    {
        QFETCH(bool, data1904);
        // Cell styles by index: general, 14, "0.00", "dd/mm/yyyy", 22, date and
        // time, time, elapsed time, "#,##0".
        const Xlsx::Estilos estilos{{{164, QStringLiteral("0.00")},
                                     {165, QStringLiteral("dd/mm/yyyy")},
                                     {166, QStringLiteral("dd/mm/yyyy hh:mm:ss")},
                                     {167, QStringLiteral("hh:mm:ss")},
                                     {168, QStringLiteral("[h]:mm:ss")}},
                                    {0, 14, 164, 165, 22, 166, 167, 168, 3},
                                    data1904};
        // estilo is a position in the list of formats above, not a format number: 4 means format
        // 22 and 8 means format 3. Serial 42370 is 01/01/2016 counted from 1900 and 02/01/2020
        // from 1904, 1462 days later. The fraction is the time: .5 is noon, .75 is 18:00. Format
        // 14 drops it, and elapsed time drops the whole day, so 1.25 gives 06:00:00. Serial 60 is
        // the 29/02/1900 that the 1900 system counts although the day never existed. Under number
        // formats the text has a decimal comma.
        const struct {
            int estilo;
            const char *valor, *em1900, *em1904;
        } casos[] = {
            {1, "42370", "01/01/2016", "02/01/2020"},
            {1, "42370.5", "01/01/2016", "02/01/2020"},
            {3, "42370", "01/01/2016", "02/01/2020"},
            {4, "42370.5", "01/01/2016 12:00:00", "02/01/2020 12:00:00"},
            {5, "42370.75", "01/01/2016 18:00:00", "02/01/2020 18:00:00"},
            {6, "0.5", "12:00:00", "12:00:00"},
            {7, "1.25", "06:00:00", "06:00:00"},
            {1, "60", "29/02/1900", "01/03/1904"},
            {1, "1", "01/01/1900", "02/01/1904"},
            {2, "42370.5", "42370,5", "42370,5"},
            {0, "42370.5", "42370,5", "42370,5"},
            {8, "42370", "42370", "42370"},
        };
        QString dados;
        Linhas esperadas;
        int linha = 2;
        for (const auto &c : casos) {
            // Each case gets its own code from its sheet row: row 2 is "01" and row 13, the last,
            // is "12". The code is never blank, so the read isn't cut short, and it is already two
            // digits wide, as the packet will hold it.
            const QString codigo = QString::number(linha - 1).rightJustified(2, u'0');
            dados += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>2016</v></c><c r=\"B%1\"><v>%2</v></c>"
                                    "<c r=\"C%1\" s=\"%3\"><v>%4</v></c></row>")
                         .arg(linha++)
                         .arg(codigo)
                         .arg(c.estilo)
                         .arg(c.valor);
            // Column D is not in the sheet, so the fourth field, DRESP_TIPO, is expected empty.
            esperadas << QStringList{"2016", codigo, data1904 ? c.em1904 : c.em1900, ""};
        }

        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        AmbienteGeracao amb;
        const QString combo = QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2016.xlsx");
        const QString origem = amb.dir.root() + combo;
        Xlsx::escreve(origem, kCabecalho + dados, kTextos, estilos);
        QStringList mensagens;
        QuandoModal<TfrmImportaXLS>([&](TfrmImportaXLS *f) {
            f->CbSelecao->setCurrentText(combo);
            // Set after the combo, so that the path in force at the click is that of the workbook
            // written above.
            f->EdCaminho->setText(origem);
            MessageService::setAnswerer([&](const MessageRequest &r) {
                mensagens << r.text;
                return r.defaultResult;
            });
            f->BtnGerar->click();
            f->BtnSair->click();
        });
        principal(amb)->findChild<QToolButton *>(QStringLiteral("AdvSmoothButton1"))->click();
        // One message and no other: the rows were all taken in without a refusal.
        QCOMPARE(mensagens, QStringList{"Arquivos Gerados Com Sucesso!"});
        const QString arquivo = amb.zelbo + QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2016.XML");
        QCOMPARE(le(arquivo).linhas, esperadas);
        const QByteArray b = bytes(arquivo);
        // Checks the bytes as well as the values: the dates are plain text in the attribute. The
        // "/>" straight after the description shows that an empty DRESP_TIPO is left out of the
        // record, something le() can't tell from an empty attribute. toLatin1 is enough, as these
        // values are digits and punctuation.
        for (const QStringList &l : esperadas)
            QVERIFY2(b.contains("DRESP_CODIGO=\"" + l[1].toLatin1() + "\" DRESP_DESCRICAO=\"" + l[2].toLatin1() + "\"/>"),
                     qPrintable(l.join(u' ')));
    }

private:
    // Shows the main window, so that its button can be clicked as a user would. The pointer is
    // borrowed: amb keeps the ownership and must outlive its use.
    static TFrmPrincipalQX8 *principal(AmbienteGeracao &amb)
    {
        amb.principal->show();
        return amb.principal.get();
    }
};

// Widgets need a QApplication, which this macro sets up when the test is built with Qt Widgets.
// The .moc include has to follow because a class with Q_OBJECT is defined in this .cpp rather than
// in a header.
QTEST_MAIN(TstImportaXLS)
#include "tst_importaxls.moc"
