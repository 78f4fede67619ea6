// The law and decree files over the demonstration municipality (its law
// register, the decrees of March and December, the chamber's judgement of
// the accounts) and small fixtures written here (laws and decrees from
// 7001) for the checks. Expected rows are typed from the demonstration's
// and the fixtures' own values.
#include "AmbienteGerador.h"

#include "engine/Geracao.h"
#include "generators/leis/GeradoresLeis.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
// Lets a data row carry its own database preparation as a column, to be run by the test function.
Q_DECLARE_METATYPE(Montagem)

namespace {

void sql(const QString &texto) { DM->Conexao.Exec(texto); }

// cleanup() writes this same text back into PARAMORC, so the two must change together.
const QString kDiario = QStringLiteral("DIÁRIO OFICIAL DOS MUNICÍPIOS DE VORLANDA");

} // namespace

// Each test runs generators by method name over the shared database and compares the log, the XML
// rows or both. Fixtures are added inside the test, never while the data rows are being built, and
// are removed by cleanup() after each row.
class TstLeis : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    TGeracao &m_g = m_a.g;

    // The months 3, 7 and 12 give monthly loads. Everything else becomes a special load: the
    // judgement of the accounts unless the text is "planejamento". The entity defaults to 1, and
    // the error rows use 2 and 3 as well.
    TValoresExecucao valores(const QString &carga, const QString &entidade = QStringLiteral("1")) const
    {
        // A month missing from this table is not refused: it would run as the judgement load, so a
        // test for another month has to add its entry here first.
        static const QHash<QString, QString> meses = {{QStringLiteral("3"), QStringLiteral("03 - MARÇO")},
                                                      {QStringLiteral("7"), QStringLiteral("07 - JULHO")},
                                                      {QStringLiteral("12"), QStringLiteral("12 - DEZEMBRO")}};
        if (meses.contains(carga))
            return m_a.mensal(meses.value(carga), entidade);
        // January is just a base for the special loads; the month, day, bimester and folder are
        // overwritten below.
        TValoresExecucao v = m_a.mensal(QStringLiteral("01 - JANEIRO"), entidade);
        v.Mes = v.Dia = v.Bimestre = QStringLiteral("99");
        v.TipoPasta = QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS");
        if (carga == QLatin1String("planejamento")) {
            v.Mes = v.Dia = QStringLiteral("00");
            v.Bimestre = QStringLiteral("01");
            v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
        }
        // Special loads have no month in their folder name, and local() leaves out the parentheses
        // when this is empty.
        v.MesItem.clear();
        return v;
    }

    // The environment receives the methods to run and, beside them, the complete list of the law
    // generators.
    void executa(const QStringList &metodos, const TValoresExecucao &v)
    {
        QStringList todos;
        for (const QString &m : MetodosLeis())
            todos << m;
        m_a.executa(metodos, v, todos);
    }

    // The load-type folder of a run as the user is told of it.
    static QString local(const TValoresExecucao &v)
    {
        // The path must already end in a slash. For March the result ends in "CARGA MENSAL (03 -
        // MARÇO)/", for the planning pieces in "PEÇAS DE PLANEJAMENTO/".
        return v.Caminho + v.TipoPasta + (v.MesItem.isEmpty() ? QString() : " (" + v.MesItem + ")") + "/";
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresLeis();
    }
    void init() { m_a.novaSaida(); }
    // The generation is ended before the fixtures go. The statements run after every row, whether
    // or not it added anything, so fixture keys must be above 7000 to be removed. The UPDATE
    // restores the publication place that one error row sets to NULL, and having no WHERE it
    // touches all the parameter rows.
    void cleanup()
    {
        m_g.Termina();
        for (const char *s : {"DELETE FROM QZVQX_LEI WHERE LEI_NUMERO > 7000", "DELETE FROM DESALD WHERE NLANC > 7000",
                              "DELETE FROM DESDIS WHERE FICHA > 7000", "DELETE FROM CADDECRETO WHERE DECRETO > 7000",
                              "UPDATE PARAMORC SET LOCAL_PUBLICACAO = 'DIÁRIO OFICIAL DOS MUNICÍPIOS DE VORLANDA'"})
            sql(QString::fromUtf8(s));
    }

    // The files of the demonstration: rows, and nothing is an error.
    void arquivosDaDemonstracao_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("esperadas");
        // Planning pieces: one law of each nature registered in January;
        // the federal one bare.
        QTest::newRow("leis do planejamento")
            << "planejamento" << "LEI"
            << QStringList{"00101/2000|1|||N|||",
                           "01234/2009|3|1|10/03/2009|N|LEI_201600_00002.PDF|11/03/2009|MURAL DA PREFEITURA",
                           "01500/2013|3|7|15/12/2013|N|LEI_201600_00003.PDF|16/12/2013|" + kDiario,
                           "01590/2014|3|9|08/04/2014|N|LEI_201600_00004.PDF|10/04/2014|" + kDiario,
                           "00012/2015|3|6|10/07/2015|N|LEI_201600_00005.PDF|13/07/2015|" + kDiario,
                           "01655/2015|3|5|18/12/2015|N|LEI_201600_00006.PDF|21/12/2015|" + kDiario};
        // The PDF numbers follow the law numbers and not the approval dates: 1670 of 10/03 takes
        // 00002 and 1671 of 08/03 takes 00003. The S marks 1665, the law that alters another one.
        QTest::newRow("leis aprovadas em março")
            << "3" << "LEI"
            << QStringList{"01665/2016|3|7|01/03/2016|S|LEI_201603_00001.PDF|02/03/2016|" + kDiario,
                           "01670/2016|3|14|10/03/2016|N|LEI_201603_00002.PDF|11/03/2016|" + kDiario,
                           "01671/2016|3|12|08/03/2016|N|LEI_201603_00003.PDF|09/03/2016|" + kDiario,
                           "01672/2016|3|12|14/03/2016|N|LEI_201603_00004.PDF|15/03/2016|" + kDiario,
                           "01673/2016|3|12|25/03/2016|N|LEI_201603_00005.PDF|26/03/2016|" + kDiario};
        // The altered law comes first, then the one that alters it. The pair appears here and in
        // March alike: 1500/2013 is among the planning laws and 1665/2016 among those of March.
        QTest::newRow("lei alterada no planejamento") << "planejamento" << "LEI_ALTERADA"
                                                      << QStringList{"01500/2013|01665/2016|2"};
        QTest::newRow("lei alterada em março") << "3" << "LEI_ALTERADA" << QStringList{"01500/2013|01665/2016|2"};
        // In the order of their dates; decree 163 has no law of its own and
        // carries the budget law; decree 167 moved nothing.
        QTest::newRow("decretos de março")
            << "3" << "DECRETO"
            << QStringList{"00161/2016|01671/2016|10/03/2016||DECR_201603_00001.PDF|||10/03/2016|" + kDiario,
                           "00164/2016|01672/2016|15/03/2016||DECR_201603_00002.PDF|||15/03/2016|" + kDiario,
                           "00162/2016|01671/2016|20/03/2016||DECR_201603_00003.PDF|||20/03/2016|" + kDiario,
                           "00163/2016|01655/2015|22/03/2016||DECR_201603_00004.PDF|||22/03/2016|" + kDiario,
                           "00165/2016|01673/2016|28/03/2016||DECR_201603_00005.PDF|||28/03/2016|" + kDiario};
        // Law 1672 is the one carried by decree 164 above. The 2 is the credit type for a law
        // other than the budget law; creditoPelaLeiOrcamentaria() covers type 1.
        QTest::newRow("crédito especial de março") << "3" << "AUTORIZACAO_ABERTURA_CREDITO"
                                                   << QStringList{"01672/2016|2|8000.00"};
        // 10.00 opened and 30.00 reduced under law 1685/2016.
        QTest::newRow("créditos especiais de dezembro") << "12" << "AUTORIZACAO_ABERTURA_CREDITO"
                                                        << QStringList{"01685/2016|2|20.00"};
        // Ordered by year and then by date, and 2015 appears twice because it was judged on two
        // dates.
        QTest::newRow("julgamento das contas") << "julgamento" << "DECRETO_LEGISLATIVO"
                                               << QStringList{"2014|20/04/2016|2|2", "2015|31/05/2016|1|1", "2015|15/06/2016|2|2"};
    }
    void arquivosDaDemonstracao()
    {
        QFETCH(QString, carga);
        QFETCH(QString, metodo);
        QFETCH(QStringList, esperadas);
        executa({metodo}, valores(carga));
        // Checked before the rows so that a failure prints the generator's own messages. Only
        // errors count: no PDF is placed in the folder here, and a missing one is merely a
        // warning.
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")),
                 qPrintable(AmbienteGerador::logs().join('\n')));
        QCOMPARE(m_a.linhas(metodo + QStringLiteral(".XML")), esperadas);
    }

    // The municipal law's document looked for in the load's folder: the
    // missing one is a warning naming where it should be, and the file is
    // written.
    void documentoDaLeiDeMarco()
    {
        const TValoresExecucao v = valores(QStringLiteral("3"));
        const QString pasta = v.Caminho + QStringLiteral("CARGA MENSAL (03 - MARÇO)/");
        QVERIFY(QDir().mkpath(pasta));
        // Four of the five PDFs of March are created, with 00001 left out. The one in lower case
        // must be found too, or a second warning would appear in the log.
        for (const char *nome : {"LEI_201603_00002.PDF", "lei_201603_00003.pdf", "LEI_201603_00004.PDF",
                                 "LEI_201603_00005.PDF"}) {
            // Left empty: the presence of the file is enough for the generator.
            QFile f(pasta + QLatin1String(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        executa({QStringLiteral("LEI")}, v);
        // This is the whole log, so the other four laws must raise nothing. The extra blanks
        // before 1665 belong to the message, which pads the number.
        QCOMPARE(AmbienteGerador::logs(), QStringList{"ADVERTENCIA|Arquivo " + local(v) +
                                                      "LEI_201603_00001.PDF referente a Lei n.º   1665 não encontrado|"});
        QCOMPARE(m_a.linhas(QStringLiteral("LEI.XML")).size(), 5);
        // After the run the generation still holds the PDF name of the last law handled, not that
        // of the missing one.
        QCOMPARE(m_g.VarArqPDF, QStringLiteral("LEI_201603_00005.PDF"));
    }

    // What makes the law and decree files fail.
    void erros_data()
    {
        // A function and not a statement run right here: the rows are built before the first one
        // is tested, so a fixture inserted now would be seen by the wrong rows and then deleted by
        // the first cleanup().
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("erros");
        // A second budget law registered in January, by the chamber: the
        // register counts every entity's laws.
        QTest::newRow("duas leis orçamentárias em janeiro")
            << Montagem([] {
                   // Entered for entity 2 while the run is for entity 1. With the demonstration's
                   // own 1655/2015 it makes the '2' of the message. What brings it into the
                   // planning load is the registration date of 2016-01-04, not its approval in
                   // 2015.
                   sql(QStringLiteral("INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, "
                                      "DATAAPROVACAO, LEI_ALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, "
                                      "DATACADASTRO) VALUES (2, 7001, 2015, '3-Municipal', '05-Lei Orçamentária "
                                      "Anual', '2015-12-18', 'N', '2015-12-21', 'MURAL DA CÂMARA', '2016-01-04')"));
               })
            << "planejamento" << "1" << "LEI"
            << QStringList{"Existe mais de uma Lei com essa natureza ('05-Lei Orçamentária Anual') em seus Registros. "
                           "'2' Registros Duplicados, verifique!|Configurações > 01.00 LEI > Natureza da Lei "};
        // The demonstration already holds such a law for entity 2, so nothing is prepared. The
        // empty lambda is still needed, because erros() calls the function without a test and an
        // empty std::function would throw.
        QTest::newRow("lei municipal sem aprovação")
            << Montagem([] {}) << "planejamento" << "2" << "LEI"
            << QStringList{"Data da Aprovação da Lei n.º 1690 não informado|Configurações > 01.00 LEI > Data da LEI"};
        QTest::newRow("lei municipal sem publicação")
            << Montagem([] {
                   // The publication date and the vehicle are left out of the column list. Both
                   // errors are expected from one run, so the checks do not stop at the first
                   // missing field.
                   sql(QStringLiteral("INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, "
                                      "DATAAPROVACAO, LEI_ALTERA, DATACADASTRO) VALUES (1, 7001, 2016, "
                                      "'3-Municipal', '21-Outras', '2016-07-04', 'N', '2016-07-04')"));
               })
            << "7" << "1" << "LEI"
            << QStringList{"Data da Publicação da Lei n.º 7001 não informado|Configurações > 01.00 LEI > Data da "
                           "Publicação",
                           "Veiculo de Comunicação n.º 7001 não informado|Configurações > 01.00 LEI > Local da "
                           "Publicação"};
        QTest::newRow("nenhuma lei cadastrada")
            << Montagem([] {}) << "planejamento" << "3" << "LEI"
            << QStringList{"Não existe nenhum cadastro de LEI com natureza \"05\", \"06\" ou \"07\" em seus Registros, "
                           "verifique!|Configurações > 01.00 LEI > Campo data de Cadastro. Precisa estar no exercicio "
                           "atual."};
        // March has five decrees, yet a single error is expected: the place is one parameter
        // shared by them all.
        QTest::newRow("decretos sem local de publicação")
            << Montagem([] { sql(QStringLiteral("UPDATE PARAMORC SET LOCAL_PUBLICACAO = NULL")); }) << "3" << "1"
            << "DECRETO"
            << QStringList{"O conteúdo do campo \"DECR_VeicComunicacao\" (\"\") é obrigatório e deve estar preenchido "
                           "com um valor válido|Modulo Orçamento > Parâmetros > Orçamentário > Campo Local da "
                           "Publicação"};
    }
    void erros()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QString, metodo);
        QFETCH(QStringList, erros);
        // Has to come before the run, which reads what it changes.
        montagem();
        executa({metodo}, valores(carga, entidade));
        // Keeps the errors alone and cuts the five characters of "ERRO|", which is why the
        // expected texts start at the message. Warnings, such as those for missing PDFs, are
        // passed over.
        QStringList obtidos;
        for (const QString &l : AmbienteGerador::logs())
            if (l.startsWith(QLatin1String("ERRO|")))
                obtidos << l.mid(5);
        QCOMPARE(obtidos, erros);
        // One error is enough to withhold the whole file, even when other laws or decrees of the
        // load are in order.
        QVERIFY(!QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))));
    }

    // Mended: with two budget-parameter rows the budget law is the first
    // row's; a special credit under the budget law is of type 1.
    void creditoPelaLeiOrcamentaria()
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CREDITO, DOTAC) VALUES (7001, 1, 'N', 'ES', 0)"));
        sql(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (7001, '1655', '2016-07-04', "
                           "'2016-07-05')"));
        // The entry is dated July 5 to fall in the July load run below, and its 700 is exported as
        // 700.00.
        sql(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO) VALUES (7001, 7001, "
                           "'2016-07-05', 700, 1, 7001)"));
        executa({QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO")}, valores(QStringLiteral("7")));
        QCOMPARE(m_a.linhas(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML")), QStringList{"01655/2016|1|700.00"});
    }
};

// The class with Q_OBJECT lives in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TstLeis)
#include "tst_leis.moc"
