// The strategic plan's twelve files over the demonstration municipality:
// each member's rows in the planning pieces, November and December, the
// follow-up documents, and the plan with two base laws. Expected rows are
// typed from the demonstration's plan (law 1500/2013, 2014 to 2017), its
// programmes 0002 (allotments under organs 01 and 02, a capital reserve of
// 0.00) and 0003, their actions and goals.
#include "CargaPlanejamento.h"

#include "engine/Geracao.h"
#include "generators/planejamento/GeradoresPlanejamento.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>

namespace {

// Takes its list by value, so the caller's stays as it was. Rows are compared sorted because their
// order in the file is not under test; a repeated or missing row still fails.
QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

// Mostly data-driven: membros_data() lists one row per generated file and load, and membros() runs
// that single method and compares what was written. The two other tests cover what a table of rows
// can't show: warnings, a failing method and the one after it.
class TstPlanoEstrategico : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Bound to a member of m_a, so m_a has to stay declared above it: members are initialised in
    // the order of declaration.
    TGeracao &m_g = m_a.g;

    // Turns the "carga" column into run values. Whatever is neither "11" nor "12" falls through to
    // the planning pieces, so a mistyped month would run that load without complaint.
    TValoresExecucao valores(const QString &carga) const
    {
        if (carga == QLatin1String("11"))
            return m_a.mensal(QStringLiteral("11 - NOVEMBRO"));
        if (carga == QLatin1String("12"))
            return m_a.mensal(QStringLiteral("12 - DEZEMBRO"));
        return PecasPlanejamento(m_a);
    }

    void executa(const QStringList &metodos, const TValoresExecucao &v) { ExecutaPlanejamento(m_a, metodos, v); }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresPlanejamento();
    }
    // Qt Test calls init() and cleanup() around every data row too, not only once per test
    // function.
    void init() { m_a.novaSaida(); }
    void cleanup()
    {
        m_g.Termina();
        // Removes the law 7001 of duasLeisBaseDoPlano() even when that test stops at a failed
        // check. New fixtures need a CODLEI above 7000 to be cleared; left behind, a second base
        // law would make later goals' runs fail.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM PPA_CADASTRO WHERE CODLEI > 7000"));
    }

    // Every member's rows for the municipality.
    void membros_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("metodo");
        // An empty "campos" names no field in particular; a filled one picks the fields to
        // compare, in that order.
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("esperadas");
        const QString p = QStringLiteral("planejamento");
        const QString gestao = QStringLiteral("GESTÃO ADMINISTRATIVA E FINANCEIRA DO MUNICÍPIO");
        const QString ensino = QStringLiteral("ENSINO FUNDAMENTAL DE QUALIDADE PARA TODOS");
        const QString processos = QStringLiteral("PROCESSOS ADMINISTRATIVOS DIGITALIZADOS");
        const QString alunos = QStringLiteral("ALUNOS ATENDIDOS NO ENSINO FUNDAMENTAL DA REDE MUNICIPAL");
        // Law 1500/2013 is expected with its number padded to five digits.
        QTest::newRow("plano") << p << "PLANO_ESTRATEGICO_PPA" << QStringList{} << QStringList{"01500/2013|2"};
        QTest::newRow("objetivos") << p << "PLANO_ESTRATEGICO_OBJETIVO" << QStringList{}
                                   << QStringList{"2|" + gestao + "|0002", "3|" + ensino + "|0003"};
        // Objective 2's program also runs in the register's pension fund and
        // water agency (organs 05 and 06).
        QTest::newRow("órgãos: dois do mesmo objetivo")
            << p << "PLANO_ESTRAT_OBJET_ORGAO" << QStringList{} << QStringList{"2|01", "2|02", "2|05", "2|06", "3|03"};
        // The bar that ends each row is the empty third field: "2|3|" is objective 2, initiative 3
        // and no PESS_Matricula.
        QTest::newRow("iniciativas") << p << "PLANO_ESTRATEGICO_INICIATIVA"
                                     << QStringList{"OBJ_Codigo", "INIC_Codigo", "PESS_Matricula"}
                                     << QStringList{"2|3|", "2|4|", "2|43|", "2|161|", "2|163|", "3|5|", "3|6|",
                                                    "3|41|", "3|42|"};
        // The last two fields repeat the pairs of the row above: "02003|0002|2|3" holds objective
        // 2 with initiative 3. 01005 stands among the 02 codes in initiative order, which is
        // allowed because membros() sorts the expected rows as well.
        QTest::newRow("iniciativas e projetos")
            << p << "INICIATIVA_PROJETO_ATIVIDADE" << QStringList{}
            << QStringList{"02003|0002|2|3", "02004|0002|2|4",   "02005|0002|2|43", "02006|0002|2|161",
                           "02007|0002|2|163", "02010|0003|3|5", "01005|0003|3|6",  "02011|0003|3|41",
                           "02012|0003|3|42"};
        QTest::newRow("metas: fim do quarto ano do plano")
            << p << "PLANO_ESTRATEGICO_META" << QStringList{}
            << QStringList{"2|1|" + processos + "|31/12/2017|PERCENTUAL|100.00|",
                           "3|1|" + alunos + "|31/12/2017|ALUNO|2050.00|"};
        // The last amount is the goal's own: 2050.00 for programme 0003, as in
        // PLANO_ESTRATEGICO_META, against a starting 1750.00.
        QTest::newRow("indicadores") << p << "PLANO_ESTRATEGICO_INDICADOR" << QStringList{}
                                     << QStringList{"0002|1|" + processos + "|PERCENTUAL|0.00|100.00",
                                                    "0003|1|" + alunos + "|ALUNO|1750.00|2050.00"};
        // Each indicator is crossed with the initiatives of its own programme only: five for 0002
        // and four for 0003, nine rows in all.
        QTest::newRow("indicadores e iniciativas")
            << p << "PLANO_ESTRAT_INDIC_INIC" << QStringList{}
            << QStringList{"0002|1|2|3", "0002|1|2|4", "0002|1|2|43", "0002|1|2|161", "0002|1|2|163",
                           "0003|1|3|5", "0003|1|3|6", "0003|1|3|41", "0003|1|3|42"};
        // The capital reserve of 0002 sums to 0: no row; its current
        // expenditure counts the register's two cards of 10,000.00.
        QTest::newRow("categorias sem a de valor zero")
            << p << "PROGRAMA_CATEGORIA_ECONOMICA" << QStringList{}
            << QStringList{"0002|3|2016|2016|507200.05", "0003|3|2016|2016|258000.00", "0003|4|2016|2016|300000.00"};
        // The same three methods have rows in December below, so these empty lists check that the
        // month decides.
        QTest::newRow("novembro: metas") << "11" << "PLANO_ESTRAT_META_ACOMPANHAM" << QStringList{} << QStringList{};
        QTest::newRow("novembro: objetivos") << "11" << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << QStringList{}
                                             << QStringList{};
        QTest::newRow("novembro: indicadores") << "11" << "PLANO_ESTRAT_INDIC_ACOMPANHAM" << QStringList{}
                                               << QStringList{};
        // Only objective 3 has a result in December: 1810.00, between its starting 1750.00 and its
        // goal of 2050.00. The goal of objective 2 gives no row.
        QTest::newRow("dezembro: metas alcançadas")
            << "12" << "PLANO_ESTRAT_META_ACOMPANHAM" << QStringList{} << QStringList{"3|1|12|1810.00"};
        QTest::newRow("dezembro: objetivos")
            << "12" << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << QStringList{}
            << QStringList{"2|12|PEOA_201612_00001.PDF", "3|12|PEOA_201612_00002.PDF", "161|12|PEOA_201612_00003.PDF"};
        QTest::newRow("dezembro: indicadores")
            << "12" << "PLANO_ESTRAT_INDIC_ACOMPANHAM" << QStringList{} << QStringList{"0003|1|12|1750.00"};
    }
    void membros()
    {
        QFETCH(QString, carga);
        QFETCH(QString, metodo);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, esperadas);
        // Empty files are written too, so that November's are seen empty.
        TValoresExecucao v = valores(carga);
        v.GerarSemRegistros = true;
        executa({metodo}, v);
        // Only errors fail here. The log can't be required empty, because the December objectives
        // warn about each PDF that is not in the folder.
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")),
                 qPrintable(AmbienteGerador::logs().join('\n')));
        QCOMPARE(ordenadas(m_a.linhas(metodo + QStringLiteral(".XML"), campos)), ordenadas(esperadas));
    }

    // The objectives' documents looked for in the load-type folder, whatever
    // the case of their names; the missing ones are warnings.
    void documentosDosObjetivos()
    {
        const TValoresExecucao v = valores(QStringLiteral("12"));
        const QString pasta = v.Caminho + QStringLiteral("CARGA MENSAL (12 - DEZEMBRO)/");
        QVERIFY(QDir().mkpath(pasta));
        // The name is in lower case while the row says PEOA_201612_00002.PDF, and the file has no
        // content: being there is enough for the lookup.
        QFile f(pasta + QStringLiteral("peoa_201612_00002.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        executa({QStringLiteral("PLANO_ESTRAT_OBJET_ACOMPANHAM")}, v);
        const QString local = v.Caminho + QStringLiteral("CARGA MENSAL (12 - DEZEMBRO)/");
        // The exact comparison also proves that the document put in the folder raises no warning.
        // The messages pad the code to five digits, 2 becoming 00002. The extra parentheses keep
        // the commas of the braces from splitting the macro's arguments.
        QCOMPARE(AmbienteGerador::logs(),
                 (QStringList{"ADVERTENCIA|Arquivo " + local +
                                  "PEOA_201612_00001.PDF referente ao Plano Estrategico de Cada Objetivo 00002 não "
                                  "encontrado|",
                              "ADVERTENCIA|Arquivo " + local +
                                  "PEOA_201612_00003.PDF referente ao Plano Estrategico de Cada Objetivo 00161 não "
                                  "encontrado|"}));
        QCOMPARE(m_g.MesMetaAcompanha, QStringLiteral("12"));
        // A missing document costs a warning, not its row: all three rows are still written.
        QCOMPARE(m_a.linhas(QStringLiteral("PLANO_ESTRAT_OBJET_ACOMPANHAM.XML")).size(), 3);
    }

    // Mended: with two base plan laws the goals' file logs the error of the
    // plan and the chain goes on.
    void duasLeisBaseDoPlano()
    {
        // The new law covers 2018 to 2021, outside the demonstration's plan of 2014 to 2017, and
        // still counts as a second base law: module PPA and type NV are what the message names.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, ANOINI, ANOFIM, MODULO, "
                                        "TIPO_LANC, DTINIALT) VALUES (7001, '7001', '2016-01-01', 2018, 2021, 'PPA', "
                                        "'NV', '2016-01-01')"));
        // Both methods go in one run, the failing one first, so that the second shows whether the
        // chain went on.
        executa({QStringLiteral("PLANO_ESTRATEGICO_META"), QStringLiteral("PLANO_ESTRATEGICO_INDICADOR")},
                valores(QStringLiteral("planejamento")));
        // One error for two methods: the indicators' file does not raise it.
        QCOMPARE(AmbienteGerador::logs(), QStringList{"ERRO|Existe mais de uma Lei base do PPA cadastrada (Módulo "
                                                      "PPA, Tipo NV).|PPA > Lei do PPA"});
        // The goals' file is listed under ARQUIVO although the next check finds it was not
        // written.
        QCOMPARE(AmbienteGerador::log("ARQUIVO"), QStringList{"PLANO_ESTRATEGICO_META.XML"});
        QVERIFY(!QFile::exists(m_a.arquivo(QStringLiteral("PLANO_ESTRATEGICO_META.XML"))));
        // Two rows, as many as in the run with a single base law.
        QCOMPARE(m_a.linhas(QStringLiteral("PLANO_ESTRATEGICO_INDICADOR.XML")).size(), 2);
    }
};

// The .moc is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TstPlanoEstrategico)
#include "tst_planoestrategico.moc"
