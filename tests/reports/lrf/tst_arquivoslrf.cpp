// The LRF bimester files over the demonstration database, bimester 2 of 2016
// (March and April). The budget and execution rows of the other demo scripts
// are removed first, so that the files of all entities hold the LRF demo's
// rows only (db/lrf/demo.sql: revenue and allotment cards 901-917, receipts,
// commitments and budget changes 90001-90099); expected lines are summed by
// hand from those rows.
#include "app/BaseDados.h"
#include "platform/SqlConnection.h"
#include "platform/Win1252.h"
#include "reports/lrf/ArquivosLRF.h"
#include "reports/lrf/GeracaoLRF.h"
#include "DiscoPequeno.h"
#include "TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using LRF::Arquivo;
// Runs LRF::Gera over a trimmed demonstration database and compares the text files, the run log,
// the query log and the counts with values worked out by hand. The database tests share one
// connection, DM->Conexao, opened and trimmed in initTestCase; a test that adds a row takes it out
// again so that the other sums hold. Typically a test builds a request with pedido(), passes it to
// LRF::Gera with a Registro that records the callbacks, and reads the result back with linhasDe().
// Periods, revenue codes and amounts are checked directly, without a run. The last tests concern
// the writing itself: refused folders, a full disk, links and earlier files.
Q_DECLARE_METATYPE(LRF::Arquivo)

namespace {

// Stands in for the window as the observer of a run. The run log is emptied on LimpaRegistro,
// while the queries pile up over the life of the object, so a test that counts them needs a fresh
// Registro.
struct Registro : LRF::Observador {
    QStringList log, consultas;
    int arquivos = 0, totalArquivos = 0;
    void LimpaRegistro() override { log.clear(); }
    void Registra(const QString &l) override { log << l; }
    void RegistraConsulta(const QString &t) override { consultas << t; }
    // Keeps only the latest report, so after a run the two fields show where the progress ended.
    void ProgressoArquivos(int p, int t) override
    {
        arquivos = p;
        totalArquivos = t;
    }
};

const QString kFim = QStringLiteral(".: Finalizei :.");
QString criados(int n) { return QString::number(n) + QStringLiteral(" arquivo(s) criado(s) com sucesso!"); }
QString erros(int n) { return QString::number(n) + QStringLiteral(" arquivo(s) NÃO CRIADO(S) por algum ERRO!"); }
QString criado(const QString &nome) { return QStringLiteral("Arquivo ") + nome + QStringLiteral(" criado com sucesso!"); }

// Decodes a generated file and cuts it at CR LF. A file that cannot be opened gives the marker
// line "<sem arquivo>", so it never compares equal to an empty file, which gives an empty list.
QStringList linhasDe(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    QStringList l = Win1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
    // The file closes its last line with CR LF, so the split leaves one empty piece at the end:
    // "a;\r\n" becomes "a;" and "". Only that one piece is dropped; a further blank line in the
    // file would still show in the comparison.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

class TstArquivosLRF : public QObject {
    Q_OBJECT

    TestProgramDir m_prog;
    std::unique_ptr<TDM> m_dm;

    // Request for 2016 with the fixed C locale, so the expected amounts use a point whatever the
    // machine's settings. An empty entity list asks for every entity.
    LRF::Pedido pedido(const QString &pasta, std::vector<Arquivo> arquivos, QList<int> entidades = {},
                       int bimestre = 2) const
    {
        LRF::Pedido p;
        p.bimestre = bimestre;
        p.ano = 2016;
        p.pasta = pasta;
        p.entidades = entidades;
        p.arquivos = std::move(arquivos);
        p.local = QLocale::c();
        return p;
    }

    // The lines of one file written alone for the entities.
    QStringList gera(Arquivo a, const QList<int> &entidades, Registro *reg = nullptr,
                     const QLocale &local = QLocale::c())
    {
        // The folder is new for this call and is deleted on return, so the lines have to be read
        // before leaving and no earlier file can be mistaken for the result.
        QTemporaryDir saida;
        Registro r;
        LRF::Pedido p = pedido(saida.path(), {a}, entidades);
        p.local = local;
        // The caller's observer is used when one is given; otherwise the callbacks go to a local
        // one that is thrown away.
        LRF::Gera(DM->Conexao, p, reg ? *reg : r);
        return linhasDe(saida.filePath(LRF::NomeArquivo(a)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The module has to exist before DM is used, since the connection belongs to it. The
        // deletes then leave only the card, receipt, commitment and change numbers that the
        // expected lines were summed from; a demo row added outside these ranges is removed here
        // too.
        m_dm = m_prog.makeModule();
        DM->Conexao.Open();
        for (const char *s : {"DELETE FROM RECORC WHERE FICHA NOT BETWEEN 901 AND 917",
                              "DELETE FROM RECDIS WHERE FICHA NOT BETWEEN 901 AND 917",
                              "DELETE FROM RECEIT WHERE NLANC NOT BETWEEN 90001 AND 90099",
                              "DELETE FROM RECALP WHERE FICHA NOT BETWEEN 901 AND 917",
                              "DELETE FROM DESDIS WHERE FICHA NOT BETWEEN 901 AND 917",
                              "DELETE FROM DESPES WHERE PKEMP NOT BETWEEN 90001 AND 90099",
                              "DELETE FROM DESSUB WHERE PKEMP NOT BETWEEN 90001 AND 90099",
                              "DELETE FROM DESALD WHERE NLANC NOT BETWEEN 90001 AND 90099"})
            DM->Conexao.Exec(QString::fromLatin1(s));
    }

    void cleanupTestCase()
    {
        // The connection is closed while its module still exists. DM is a plain global pointer, so
        // it is cleared after the reset rather than left pointing at a destroyed module.
        DM->Conexao.Close();
        m_dm.reset();
        DM = nullptr;
    }

    void periodos_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<QString>("esperado");
        // The first bimester is the one whose end depends on the year: February closes on the 29th
        // in 2016 and on the 28th in 2015.
        QTest::newRow("1 (29 de fevereiro)") << 2016 << 1 << "01/01-31/01 01/02-29/02";
        QTest::newRow("1 de ano comum") << 2015 << 1 << "01/01-31/01 01/02-28/02";
        QTest::newRow("2") << 2016 << 2 << "01/03-31/03 01/04-30/04";
        QTest::newRow("3") << 2016 << 3 << "01/05-31/05 01/06-30/06";
        QTest::newRow("4") << 2016 << 4 << "01/07-31/07 01/08-31/08";
        QTest::newRow("5") << 2016 << 5 << "01/09-30/09 01/10-31/10";
        QTest::newRow("6 (31 de dezembro)") << 2016 << 6 << "01/11-30/11 01/12-31/12";
    }

    void periodos()
    {
        QFETCH(int, ano);
        QFETCH(int, bimestre);
        QFETCH(QString, esperado);
        const LRF::Periodos p = LRF::PeriodosDoBimestre(bimestre, ano);
        const auto d = [](const QDate &x) { return x.toString(QStringLiteral("dd/MM")); };
        QCOMPARE(d(p.inicioMes1) + '-' + d(p.fimMes1) + ' ' + d(p.inicioMes2) + '-' + d(p.fimMes2), esperado);
        // The text compared above holds day and month only, so the year is checked apart; the row
        // for bimester 6 would show a slip into the next year here.
        QCOMPARE(p.fimMes2.year(), ano);
    }

    void receitaPontuada_data()
    {
        QTest::addColumn<QString>("codre");
        QTest::addColumn<QString>("esperado");
        // The first four digits are parted one by one and the next two pairs are kept: 9721.01.00
        // becomes 9.7.2.1.01.00. In the longer code whatever follows the second pair is cut, so
        // 1721.33.05.00.00 gives 1.7.2.1.33.05.
        QTest::newRow("dez caracteres") << "9721.01.00" << "9.7.2.1.01.00";
        QTest::newRow("código do sistema") << "1721.33.05.00.00" << "1.7.2.1.33.05";
    }

    void receitaPontuada()
    {
        QFETCH(QString, codre);
        QFETCH(QString, esperado);
        QCOMPARE(LRF::ReceitaPontuada(codre), esperado);
    }

    void valores_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("ponto");
        QTest::addColumn<QString>("virgula");
        QTest::newRow("dedução de 1500 negada") << -1500.0 << "-1500.00" << "-1500,00";
        QTest::newRow("sem separador de milhar") << 1234567.891 << "1234567.89" << "1234567,89";
        // Half a cent is rounded away from zero on both sides: 0.005 gives 0.01 and -2.345 gives
        // -2.35. What rounds to zero must lose its sign, so -0.004 and a negated zero both print
        // 0.00, never -0.00.
        QTest::newRow("meio centavo para cima") << 0.005 << "0.01" << "0,01";
        QTest::newRow("meio centavo negativo") << -2.345 << "-2.35" << "-2,35";
        QTest::newRow("quase zero negativo sem sinal") << -0.004 << "0.00" << "0,00";
        QTest::newRow("zero negado") << -0.0 << "0.00" << "0,00";
    }

    void valores()
    {
        QFETCH(double, valor);
        QFETCH(QString, ponto);
        QFETCH(QString, virgula);
        // The same amount is formatted with both locales: only the decimal separator may differ,
        // and neither may group thousands, which the Brazilian locale would do by default with
        // points.
        QCOMPARE(LRF::FormataValor(LRF::Dinheiro(valor), QLocale::c()), ponto);
        QCOMPARE(LRF::FormataValor(LRF::Dinheiro(valor), QLocale(QLocale::Portuguese, QLocale::Brazil)), virgula);
    }

    // Every file of bimester 2, for all entities together and for the
    // municipality with the health fund (the chamber, entity 2, left out).
    void arquivos_data()
    {
        QTest::addColumn<Arquivo>("arquivo");
        QTest::addColumn<QList<int>>("entidades");
        QTest::addColumn<QStringList>("esperadas");
        // The empty list means every entity; the second one is the municipality with the health
        // fund.
        const QList<int> todas, umEDez{1, 10};

        // This file has one line per card, not per code, so 9.7.2.1.01.00 comes four times. The
        // -100.00 line is the chamber's and is missing from the next row.
        QTest::newRow("DED_ORCD todas") << Arquivo::DED_ORCD << todas
                                        << QStringList{"9.7.2.1.01.00;-1500.00;", "9.7.2.1.01.00;-500.00;",
                                                       "9.7.2.1.01.00;-2000.00;", "9.7.1.1.02.00;-800.00;",
                                                       "9.7.2.1.01.00;-100.00;"};
        QTest::newRow("DED_ORCD 1 e 10") << Arquivo::DED_ORCD << umEDez
                                         << QStringList{"9.7.2.1.01.00;-1500.00;", "9.7.2.1.01.00;-500.00;",
                                                        "9.7.2.1.01.00;-2000.00;", "9.7.1.1.02.00;-800.00;"};
        // One line per code: cards 901, 902, 903, 911 (and 904 of entity 2).
        QTest::newRow("DED_RZDA todas") << Arquivo::DED_RZDA << todas
                                        << QStringList{"9.7.1.1.02.00;0.00;-800.00;-70.00;-800.00;",
                                                       "9.7.2.1.01.00;-400.00;-5550.00;-720.00;-5750.00;"};
        QTest::newRow("DED_RZDA 1 e 10") << Arquivo::DED_RZDA << umEDez
                                         << QStringList{"9.7.1.1.02.00;0.00;-800.00;-70.00;-800.00;",
                                                        "9.7.2.1.01.00;-400.00;-5400.00;-700.00;-5600.00;"};
        // Allotted amounts by category, the extra-budgetary card included.
        const QStringList desOrcd = {"3.1.90.01.00;60000.00;", "3.1.90.03.00;40000.00;", "3.1.90.04.00;80000.00;",
                                     "3.1.90.11.00;905000.00;", "3.1.90.16.00;30000.00;", "3.1.90.34.00;20000.00;",
                                     "3.2.90.21.00;10000.00;", "3.3.90.30.00;90000.00;", "3.3.90.39.00;70000.00;",
                                     "3.3.90.92.00;0.00;", "4.4.90.51.00;200000.00;", "4.4.90.52.00;150000.00;",
                                     "4.5.90.61.00;70000.00;", "4.6.90.71.00;25000.00;"};
        QStringList desOrcd1e10 = desOrcd;
        // The index is the position of 3.1.90.11.00 in the list above, so it must move if a line
        // is put before it. The 305000.00 taken off are the 300000.00 of 01;031 and 5000.00 of
        // 10;301, as the DFS_ORCD rows below show.
        desOrcd1e10[3] = "3.1.90.11.00;600000.00;";
        QTest::newRow("DES_ORCD todas") << Arquivo::DES_ORCD << todas << desOrcd;
        QTest::newRow("DES_ORCD 1 e 10") << Arquivo::DES_ORCD << umEDez << desOrcd1e10;
        // Committed M1, M2; settled M1, M2; changed M1, M2. The change of
        // 31/03 16:30 on 902 and of 30/04 09:00 on 908 fall in their months.
        const QStringList desRzda = {"3.1.90.01.00;5000.00;0.00;5000.00;0.00;0.00;0.00;",
                                     "3.1.90.03.00;0.00;3000.00;0.00;0.00;0.00;0.00;",
                                     "3.1.90.04.00;0.00;8000.00;0.00;8000.00;-5000.00;0.00;",
                                     "3.1.90.11.00;40000.00;34200.00;30000.00;46200.00;20000.00;12000.00;",
                                     "3.1.90.16.00;2500.00;1800.00;2500.00;1800.00;0.00;3000.00;",
                                     "3.1.90.34.00;900.00;0.00;800.00;0.00;0.00;0.00;",
                                     "3.2.90.21.00;0.00;700.00;0.00;700.00;0.00;-2000.00;",
                                     "3.3.90.30.00;4000.00;0.00;0.00;4000.00;0.00;0.00;",
                                     "3.3.90.39.00;0.00;3500.00;0.00;3500.00;0.00;7000.00;",
                                     "4.4.90.51.00;0.00;20000.00;0.00;0.00;0.00;0.00;",
                                     "4.4.90.52.00;50000.00;0.00;0.00;20000.00;0.00;15000.00;",
                                     "4.5.90.61.00;0.00;10000.00;0.00;0.00;0.00;0.00;",
                                     "4.6.90.71.00;0.00;0.00;6000.00;0.00;0.00;0.00;"};
        QStringList desRzda1e10 = desRzda;
        // The chamber takes 26000.00 out of the April commitments (34200.00 to 8200.00), the same
        // out of the settled amounts (46200.00 to 20200.00) and the whole April change of
        // 12000.00. The March fields stay as they are.
        desRzda1e10[3] = "3.1.90.11.00;40000.00;8200.00;30000.00;20200.00;20000.00;0.00;";
        QTest::newRow("DES_RZDA todas") << Arquivo::DES_RZDA << todas << desRzda;
        QTest::newRow("DES_RZDA 1 e 10") << Arquivo::DES_RZDA << umEDez << desRzda1e10;
        // The same allotments as in DES_ORCD, grouped by function and subfunction: both lists add
        // up to 1750000.00, which is a quick check after changing the demo rows.
        QTest::newRow("DFS_ORCD todas") << Arquivo::DFS_ORCD << todas
                                        << QStringList{"01;031;300000.00;", "04;122;70000.00;", "10;301;825000.00;",
                                                       "10;302;355000.00;", "12;361;200000.00;"};
        QTest::newRow("DFS_ORCD 1 e 10") << Arquivo::DFS_ORCD << umEDez
                                         << QStringList{"04;122;70000.00;", "10;301;820000.00;", "10;302;355000.00;",
                                                        "12;361;200000.00;"};
        // Changes up to the end of each month added to the allotment.
        const QString dfs04 = "04;122;0.00;0.00;70000.00;3500.00;3500.00;77000.00;";
        const QString dfs302 = "10;302;55000.00;11000.00;355000.00;13700.00;20700.00;368000.00;";
        const QString dfs12 = "12;361;0.00;0.00;200000.00;20000.00;0.00;200000.00;";
        QTest::newRow("DFS_RZDA todas") << Arquivo::DFS_RZDA << todas
                                        << QStringList{"01;031;0.00;0.00;300000.00;25000.00;25000.00;312000.00;", dfs04,
                                                       "10;301;47400.00;33300.00;850000.00;19000.00;35000.00;853000.00;",
                                                       dfs302, dfs12};
        QTest::newRow("DFS_RZDA 1 e 10") << Arquivo::DFS_RZDA << umEDez
                                         << QStringList{dfs04,
                                                        "10;301;47400.00;33300.00;845000.00;18000.00;34000.00;848000.00;",
                                                        dfs302, dfs12};
        // Code 1.11 joins 3.1.90.11.00 and 3.1.90.04.00 without the 300000.00 of function 01:
        // 905000 + 80000 - 300000 = 685000. Code 1.20 joins 3.1.90.16.00 and 3.1.90.34.00, 30000 +
        // 20000. Categories such as 3.3.90.30.00 and 4.4.90.51.00 have no line here.
        const QStringList dso = {"1.11;685000.00;", "1.12;60000.00;", "1.13;40000.00;", "1.20;50000.00;",
                                 "1.30;10000.00;", "2.10;150000.00;", "2.20;70000.00;", "2.30;25000.00;"};
        QStringList dso1e10 = dso;
        dso1e10[0] = "1.11;680000.00;";
        QTest::newRow("DSO_ORCD todas") << Arquivo::DSO_ORCD << todas << dso;
        QTest::newRow("DSO_ORCD 1 e 10") << Arquivo::DSO_ORCD << umEDez << dso1e10;
        // 1.20 in April: commitment 90007 (3.1.90.17 on a 1.11 allotment)
        // counts, 90006 (3.1.90.11 on a 1.20 allotment) does not.
        const QStringList dsa = {"1.11;30000.00;700000.00;29200.00;685000.00;", "1.12;5000.00;60000.00;0.00;60000.00;",
                                 "1.13;0.00;40000.00;0.00;40000.00;", "1.20;3300.00;50000.00;1200.00;53000.00;",
                                 "1.30;0.00;10000.00;700.00;8000.00;", "2.10;0.00;150000.00;20000.00;165000.00;",
                                 "2.20;0.00;70000.00;0.00;70000.00;", "2.30;6000.00;25000.00;0.00;25000.00;"};
        QStringList dsa1e10 = dsa;
        dsa1e10[0] = "1.11;30000.00;695000.00;28200.00;680000.00;";
        QTest::newRow("DSA_ORCD todas") << Arquivo::DSA_ORCD << todas << dsa;
        QTest::newRow("DSA_ORCD 1 e 10") << Arquivo::DSA_ORCD << umEDez << dsa1e10;
        QTest::newRow("REC_ORCD todas") << Arquivo::REC_ORCD << todas
                                        << QStringList{"1.3.2.5.01.00;3000.00;", "1.7.2.1.33.00;350000.00;"};
        QTest::newRow("REC_ORCD 1 e 10") << Arquivo::REC_ORCD << umEDez
                                         << QStringList{"1.3.2.5.01.00;2000.00;", "1.7.2.1.33.00;350000.00;"};
        // This line is the same for both entity lists, as the chamber adds nothing to it. It joins
        // the municipality's own 0.00, 50000.00, 4000.00 and 51000.00, shown further down, with
        // the amounts of the health fund.
        const QString rec1721 = "1.7.2.1.33.00;25000.00;360000.00;30000.00;366000.00;";
        QTest::newRow("REC_RZDA todas") << Arquivo::REC_RZDA << todas
                                        << QStringList{"1.3.2.5.01.00;150.25;3000.00;460.75;3000.00;", rec1721};
        QTest::newRow("REC_RZDA 1 e 10") << Arquivo::REC_RZDA << umEDez
                                         << QStringList{"1.3.2.5.01.00;150.25;2000.00;160.75;2000.00;", rec1721};

        // The municipality alone: its own cards' receipts and updates only,
        // one line for its two 9721.01 cards (903, 911).
        QTest::newRow("DED_RZDA 1") << Arquivo::DED_RZDA << QList<int>{1}
                                    << QStringList{"9.7.1.1.02.00;0.00;-800.00;-70.00;-800.00;",
                                                   "9.7.2.1.01.00;0.00;-3300.00;-400.00;-3300.00;"};
        QTest::newRow("REC_RZDA 1") << Arquivo::REC_RZDA << QList<int>{1}
                                    << QStringList{"1.7.2.1.33.00;0.00;50000.00;4000.00;51000.00;"};
        // More than fifty entities: every entity, as with none ticked.
        QList<int> muitas;
        for (int e = 1; e <= 60; ++e)
            muitas << e;
        QTest::newRow("DSA_ORCD 60 entidades") << Arquivo::DSA_ORCD << muitas << dsa;
    }

    void arquivos()
    {
        QFETCH(Arquivo, arquivo);
        QFETCH(QList<int>, entidades);
        QFETCH(QStringList, esperadas);
        // A generation of its own for the row, so a failing file does not disturb the others.
        QStringList linhas = gera(arquivo, entidades);
        if (arquivo == Arquivo::DED_ORCD) {
            // No order asked of the database.
            linhas.sort();
            // Both sides are sorted for this file alone; for the others the order of the lines is
            // part of what is compared.
            esperadas.sort();
        }
        QCOMPARE(linhas, esperadas);
    }

    // The file as bytes: Windows-1252, fields closed by ";", CR LF; the
    // amounts with the regional separator.
    void bytesDoArquivo()
    {
        // Entity 99 has no other rows, so the file holds this single line. The category carries
        // accented letters to show the encoding and 1234.5 shows the padding to two decimals.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, EXTRA, DOTAC) "
                                        "VALUES (999, 99, 'AÇÃO-SAÚDE', 'N', 1234.5)"));
        QTemporaryDir saida;
        Registro r;
        LRF::Pedido p = pedido(saida.path(), {Arquivo::DES_ORCD}, {99});
        p.local = QLocale(QLocale::Portuguese, QLocale::Brazil);
        LRF::Gera(DM->Conexao, p, r);
        // Removed before the first check, because a failed check leaves the function at once. A
        // row left behind would add a line to the DES_ORCD files for all entities and give entity
        // 99 data that the next test needs it not to have.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM DESDIS WHERE FICHA = 999"));
        QFile f(saida.filePath(QStringLiteral("DES_ORCD.TXT")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The literal is split after \xDA because a hexadecimal escape takes every hex digit that
        // follows, and the D and E of the word would be read as part of it.
        QCOMPARE(f.readAll(), QByteArray("A\xC7\xC3O-SA\xDA" "DE;1234,50;\r\n"));
    }

    // The run log and the query log of a run; an empty result is a file.
    void registrosDaExecucao()
    {
        QTemporaryDir saida;
        Registro r;
        const LRF::Resultado res = LRF::Gera(
            DM->Conexao,
            pedido(saida.path(), {Arquivo::REC_RZDA, Arquivo::DPR_RZDA, Arquivo::DED_ORCD, Arquivo::DIV_RZDA}, {99}), r);
        // The files come out in the program's own order, not in that of the request, which names
        // REC_RZDA first. The two boxes without a file leave no line in the log and are counted
        // neither as created nor as failed.
        QCOMPARE(r.log, (QStringList{criado("DED_ORCD.TXT"), criado("REC_RZDA.TXT"), kFim, criados(2), erros(0)}));
        QCOMPARE(res.criados, 2);
        QCOMPARE(res.erros, 0);
        // Progress counts the ticked boxes, so it reaches 4 although only two files are made.
        QCOMPARE(r.arquivos, 4);
        QCOMPARE(r.totalArquivos, 4);
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files), (QStringList{"DED_ORCD.TXT", "REC_RZDA.TXT"}));
        QCOMPARE(QFileInfo(saida.filePath(QStringLiteral("REC_RZDA.TXT"))).size(), 0);
        QCOMPARE(r.consultas.size(), 2);
        // One query is recorded for each file made, in the order of the log, so index 1 is
        // REC_RZDA.
        const QString &log = r.consultas.at(1);
        QVERIFY(log.startsWith(QStringLiteral("\n-- ############ REC_RZDA.TXT) ############\n\nSELECT ")));
        // The values, bound and shown: the months and the entity, on the
        // outer cards and on the cards of every sub-sum.
        for (const char *v : {"--   :INI1 = 01/03/2016", "--   :APOS1 = 01/04/2016", "--   :INI2 = 01/04/2016",
                              "--   :APOS2 = 01/05/2016", "--   :EMP1 = 99"})
            QVERIFY2(log.contains(QLatin1String(v)), v);
        QVERIFY(log.contains(QStringLiteral("F.EMPRESA = :EMP1")));
        QCOMPARE(log.count(QStringLiteral("E.EMPRESA = :EMP1")), 4);
        // No date may stand in the SQL as a quoted literal; dates appear only as the values listed
        // for the bound parameters.
        QVERIFY(!log.contains(QStringLiteral("2016'")));
    }

    void soCaixasSemArquivo()
    {
        QTemporaryDir saida;
        Registro r;
        const LRF::Resultado res = LRF::Gera(DM->Conexao, pedido(saida.path(), {Arquivo::DIV_RZDA}), r);
        // The closing lines are written even when there was nothing to generate, and no query is
        // run for such a box.
        QCOMPARE(r.log, (QStringList{kFim, criados(0), erros(0)}));
        QCOMPARE(res.criados + res.erros, 0);
        QVERIFY(QDir(saida.path()).isEmpty());
        QCOMPARE(r.consultas, QStringList());
    }

    // A folder where no file can be made: every file fails, is counted, and
    // leaves nothing (a name taken by a folder stops root too).
    void pastaSomenteLeitura()
    {
        QTemporaryDir saida;
        const std::vector<Arquivo> marcados = {Arquivo::DED_ORCD, Arquivo::DES_ORCD, Arquivo::REC_RZDA};
        // These folders have to be made before the permissions are taken away. Root ignores
        // permission bits, so for root it is the taken name that makes the creation fail.
        for (Arquivo a : marcados)
            QVERIFY(QDir(saida.path()).mkdir(LRF::NomeArquivo(a)));
        QFile::setPermissions(saida.path(), QFile::ReadOwner | QFile::ExeOwner);
        Registro r;
        const LRF::Resultado res = LRF::Gera(DM->Conexao, pedido(saida.path(), marcados), r);
        // Write permission comes back before the checks, so the temporary folder can be cleaned up
        // even when one of them fails.
        QFile::setPermissions(saida.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString erro = QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  ");
        QCOMPARE(r.log, (QStringList{erro + "DED_ORCD.TXT", erro + "DES_ORCD.TXT", erro + "REC_RZDA.TXT", kFim,
                                     criados(0), erros(3)}));
        QCOMPARE(res.erros, 3);
        // The filter takes files but not folders, so the three folders made above do not count; a
        // partial or hidden working file left by a failed creation would.
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    // A full disk (a real tmpfs of a few kilobytes, each line-holding file
    // taking one of its pages): every file is there whole, as on a disk with
    // room, or not there at all, and the log counts it as created or as not
    // created accordingly.
    void discoCheio_data()
    {
        QTest::addColumn<qint64>("tamanho");
        QTest::newRow("8 kB") << qint64(8 * 1024);
        QTest::newRow("20 kB") << qint64(20 * 1024);
        QTest::newRow("36 kB") << qint64(36 * 1024);
    }

    void discoCheio()
    {
        QFETCH(qint64, tamanho);
        const std::vector<Arquivo> &todos = LRF::TodosArquivos();
        QTemporaryDir comEspaco;
        Registro ref;
        // A run with room enough comes first: it gives the complete contents that the files on the
        // small disk are compared with.
        QCOMPARE(LRF::Gera(DM->Conexao, pedido(comEspaco.path(), todos), ref).erros, 0);

        QTemporaryDir saida;
        // Declared after the folder it is mounted on, so it is destroyed before that folder.
        DiscoPequeno disco;
        MONTA_DISCO_PEQUENO(disco, saida.path(), tamanho);
        Registro r;
        const LRF::Resultado res = LRF::Gera(DM->Conexao, pedido(saida.path(), todos), r);

        QStringList esperado, presentes;
        int feitos = 0, falhos = 0;
        // Which files fit is not fixed in advance. The expected log is built from what is found: a
        // file that opens must match the complete one byte for byte and be logged as created, and
        // a missing one must be logged as an error.
        for (Arquivo a : todos) {
            if (!LRF::GeraArquivo(a))
                continue;
            const QString nome = LRF::NomeArquivo(a);
            QFile f(saida.filePath(nome));
            if (f.open(QIODevice::ReadOnly)) {
                QFile completo(comEspaco.filePath(nome));
                QVERIFY(completo.open(QIODevice::ReadOnly));
                QVERIFY2(f.readAll() == completo.readAll(), qPrintable(nome));
                esperado << criado(nome);
                presentes << nome;
                ++feitos;
            } else {
                esperado << QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  ") + nome;
                ++falhos;
            }
        }
        esperado << kFim << criados(feitos) << erros(falhos);
        QCOMPARE(r.log, esperado);
        QCOMPARE(res.criados, feitos);
        QCOMPARE(res.erros, falhos);
        // Without this the test would also pass with a disk that holds everything or nothing, and
        // so prove nothing about running out of room. If the demo rows grow, the sizes in the
        // table may need adjusting.
        QVERIFY(feitos > 0 && falhos > 0); // the disk holds some of the files, not all
        presentes.sort();
        // Hidden files are listed too, so a working file left under another name is found.
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), presentes);
    }

    // A link under a file's name, whatever it leads to, is replaced by the
    // file: nothing is written, created or changed outside the folder.
    void linkNoLugarDoArquivo_data()
    {
        QTest::addColumn<QString>("destino"); // what the link leads to, under another folder
        // Each target would go wrong differently if the link were followed: the missing file would
        // be created, the existing one overwritten, the folder could not be opened as a file, and
        // in the last case the parent folder does not exist.
        QTest::newRow("caminho inexistente") << "nao-existe.TXT";
        QTest::newRow("arquivo") << "arquivo.TXT";
        QTest::newRow("pasta") << "pasta";
        QTest::newRow("pasta inexistente") << "nao-existe/REC_ORCD.TXT";
    }

    void linkNoLugarDoArquivo()
    {
        QFETCH(QString, destino);
        QTemporaryDir saida, fora;
        QVERIFY(QDir(fora.path()).mkdir(QStringLiteral("pasta")));
        {
            // The block closes the file, and so flushes its text, before the run starts.
            QFile f(fora.filePath(QStringLiteral("arquivo.TXT")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("de outro lugar");
        }
        const auto antes = [&] {
            return QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList foraAntes = antes();
        const QString nome = QStringLiteral("REC_ORCD.TXT");
        QVERIFY(QFile::link(fora.filePath(destino), saida.filePath(nome)));

        Registro r;
        const LRF::Resultado res = LRF::Gera(DM->Conexao, pedido(saida.path(), {Arquivo::REC_ORCD}, {10}), r);
        QCOMPARE(res.criados, 1);
        const QFileInfo escrito(saida.filePath(nome));
        // QFileInfo::isFile follows links, so it would also be true for a link to a file; the link
        // itself has to be ruled out first.
        QVERIFY(!escrito.isSymLink());
        QVERIFY(escrito.isFile());
        QCOMPARE(linhasDe(escrito.filePath()), (QStringList{"1.3.2.5.01.00;2000.00;", "1.7.2.1.33.00;300000.00;"}));
        // The list of names shows that nothing was created or removed outside. The folder's
        // contents and the text of the file are checked apart, since a list of names would not
        // show a change in them.
        QCOMPARE(antes(), foraAntes);
        QVERIFY(QDir(fora.filePath(QStringLiteral("pasta"))).isEmpty());
        QCOMPARE(linhasDe(fora.filePath(QStringLiteral("arquivo.TXT"))), QStringList{"de outro lugar"});
    }

    // A file of an earlier run is replaced whole.
    void sobrescreve()
    {
        QTemporaryDir saida;
        QFile antigo(saida.filePath(QStringLiteral("REC_ORCD.TXT")));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        // Much longer than the two lines written over it, so a file merely overwritten from its
        // start would keep a tail of x.
        antigo.write(QByteArray(4096, 'x'));
        antigo.close();
        Registro r;
        LRF::Gera(DM->Conexao, pedido(saida.path(), {Arquivo::REC_ORCD}, {10}), r);
        QCOMPARE(linhasDe(saida.filePath(QStringLiteral("REC_ORCD.TXT"))),
                 (QStringList{"1.3.2.5.01.00;2000.00;", "1.7.2.1.33.00;300000.00;"}));
        QCOMPARE(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"REC_ORCD.TXT"});
    }
};

// No window is needed here, so the tests run with a plain core application and no display.
QTEST_GUILESS_MAIN(TstArquivosLRF)
#include "tst_arquivoslrf.moc"
