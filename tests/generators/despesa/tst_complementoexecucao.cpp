// The execution supplements over the demonstration municipality (its
// autonomous agency, entity 3 of type 7, settles and collects in March;
// one of its May collections has a code the court does not know), July
// fixtures written here (keys from 7001), and the three loads the
// execution files belong to, run as the generation window runs them.
#include "AmbienteGerador.h"
#include "LinhaTeste.h"

#include "generators/despesa/GeradoresDespesa.h"

#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"

#include <QtTest>

namespace {

// A July commitment on allotment `ficha`, settled on the 6th against the
// document `doc` and paid the same day by an order of its own.
void liquidacao(int pkemp, int ficha, const char *catec, const char *catecAnt, const char *doc, double valor)
{
    const QString c = QLatin1String(catec);
    insere("DESPES", {{"PKEMP", pkemp}, {"NEMPG", pkemp - 7000 + 700}, {"DATAE", "2016-07-01"}, {"TPEM", "OR"},
                      {"VADEM", valor}, {"PRODU", "SERVIÇOS DE TESTE"}, {"FICHA", ficha}, {"CODIF", 8},
                      {"CATEC", c}, {"CATEGORIA", c.left(1)}, {"GRUPO", c.mid(2, 1)}, {"MODALIDADE", c.mid(4, 2)},
                      {"ELEMENTO", c.mid(7, 2)}, {"CATEC_ANT", catecAnt ? QVariant(QLatin1String(catecAnt)) : QVariant()}});
    insere("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"TIPOSUB", "LQ"}, {"DATAE", "2016-07-06"}, {"VADEM", valor},
                      {"DOC", doc}});
    insere("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 2}, {"TIPOSUB", "PG"}, {"NUMLIQ", 1}, {"DATAE", "2016-07-06"},
                      {"DTPAG", "2016-07-06"}, {"VAPAG", valor}});
    insere("ORDPAG", {{"ORDPG", pkemp}, {"ORDPGSEQ", pkemp + 100}, {"DATAE", "2016-07-06"}, {"DTPAG", "2016-07-06"},
                      {"VALOR", valor}, {"COMP", "S"}});
    insere("SUBORD", {{"PKEMP", pkemp}, {"NUMSUB", 2}, {"ORDPG", pkemp}});
}

} // namespace

class TstComplementoExecucao : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    QStringList linhas(const QString &metodo) const { return m_a.linhas(metodo + QStringLiteral(".XML")); }
    bool escrito(const QString &metodo) const { return QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    void initTestCase() { RegistraTodosGeradores(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // The managing units of the database, whatever entity the run is for:
    // the agency of the demonstration (type 7), and a fund of type 9 added
    // here; the municipality (type 1) and the chamber (2) never. The
    // settlement month is a bare number, the collection month has two
    // digits.
    void unidadesGestoras()
    {
        insere("TABEMPRESA", {{"EMPRESA", 7009}, {"NOME", "FUNDO MUNICIPAL DE PREVIDÊNCIA"}, {"COD_QZV", "1109"},
                              {"TIPO", 9}});
        insere("DESDIS", {{"FICHA", 7009}, {"EMPRESA", 7009}, {"ORGAO", "06"}, {"UNIDADE", "01"}, {"FUNCAO", "09"},
                          {"SUBFUNCAO", "272"}, {"EXTRA", "N"}});
        insere("DESPES", {{"PKEMP", 7009}, {"NEMPG", 9001}, {"DATAE", "2016-03-02"}, {"TPEM", "OR"}, {"VADEM", 800},
                          {"FICHA", 7009}, {"CODIF", 8}, {"CATEGORIA", "3"}, {"GRUPO", "1"}, {"MODALIDADE", "90"},
                          {"ELEMENTO", "01"}});
        insere("DESSUB", {{"PKEMP", 7009}, {"NUMSUB", 1}, {"TIPOSUB", "LQ"}, {"DATAE", "2016-03-03"}, {"VADEM", 800}});
        insere("RECDIS", {{"FICHA", 7009}, {"EMPRESA", 7009}, {"CODRE", "1721.01.02.00.00"}, {"EXTRA", "N"}});
        insere("RECEIT", {{"NLANC", 7009}, {"FICHA", 7009}, {"DTLAN", "2016-03-09"}, {"VAREC", 1234.5}});
        // Collected by the municipality: not a managing unit.
        insere("RECEIT", {{"NLANC", 7010}, {"FICHA", 1}, {"DTLAN", "2016-03-09"}, {"VAREC", 99}});

        m_a.executa({QStringLiteral("UG_DESPESA"), QStringLiteral("UG_RECEITA")},
                    m_a.mensal(QStringLiteral("03 - MARÇO")), lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("UG_DESPESA"))),
                 (QStringList{"1103|17|512|3|3|90|39|3|4000.00|1103.17.512.3.3.90.39",
                              "1109|09|272|3|1|90|01|3|800.00|1109.09.272.3.1.90.01"}));
        QCOMPARE(ordenadas(linhas(QStringLiteral("UG_RECEITA"))),
                 (QStringList{"1103|1.3.2.5.01.00.00|03|500.50", "1109|1.7.2.1.01.02.00|03|1234.50"}));
    }

    // A collection under a code the court's table does not hold: the
    // lookup's error, the file not written.
    void receitaDesconhecida()
    {
        m_a.executa({QStringLiteral("UG_RECEITA")}, m_a.mensal(QStringLiteral("05 - MAIO")), lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(),
                 QStringList{"ERRO|Cód. Receita \"1600.13.00.00.00\"  não foi parametrizado ou não é valido de acordo "
                             "com os padrões do ZELBO.|Tente parametriza-la em Configurações > Receitas > Aba Deduções. "
                             "Verifique as contas de dedução desta tela, ou verifique o código de receita no contas."});
        QVERIFY(!escrito(QStringLiteral("UG_RECEITA")));
    }

    // Payments against a receipt in July: services of the municipality
    // (3.3.90.39, also classified 3.3.90.30 last year: one row, with this
    // year's name), goods of the chamber (3.3.90.30); services against an
    // invoice never. Entity "0" stands for both.
    void recibos_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        const QString municipio = QStringLiteral(
            "7101|987.654.321-00|02|001|000701/2016|000001/2016|06/07/2016|OUTROS SERVIÇOS DE TERCEIROS - PESSOA "
            "JURÍDICA|700.00|700.00");
        const QString camara = QStringLiteral(
            "7102|987.654.321-00|04|001|000702/2016|000001/2016|06/07/2016|MATERIAL DE CONSUMO|300.00|300.00");
        QTest::newRow("todas") << "0" << QStringList{municipio, camara};
        QTest::newRow("município") << "1" << QStringList{municipio};
        QTest::newRow("câmara") << "2" << QStringList{camara};
    }

    void recibos()
    {
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        liquidacao(7001, 2, "3.3.90.39.00", "3.3.90.30.00", "RECIBO", 700);
        liquidacao(7002, 5, "3.3.90.30.00", nullptr, "RECIBO", 300);
        liquidacao(7003, 2, "3.3.90.39.00", nullptr, "NOTA FISCAL", 900);
        m_a.executa({QStringLiteral("RECIBO_PAGTO_EVENTUAL")}, m_a.mensal(QStringLiteral("07 - JULHO"), entidade),
                    lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("RECIBO_PAGTO_EVENTUAL"))), esperadas);
    }

    // The December balances of the consignment accounts of the register in
    // a load of March, numbered from 1 in each file; the final balance is
    // the cancellations.
    void consignacao_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas");
        const QString inss = QStringLiteral("INSS - CONTRIBUIÇÃO RETIDA DE SERVIDORES E PRESTADORES");
        const QString municipio1 = inss + QStringLiteral("|12400.00|151200.00|148300.00|15300.00");
        const QString municipio2 =
            QStringLiteral("EMPRÉSTIMOS CONSIGNADOS A INSTITUIÇÕES FINANCEIRAS|3100.00|41500.00|42000.00|2600.00");
        const QString camara = inss + QStringLiteral("|1800.00|21900.00|21600.00|2100.00");
        QTest::newRow("município") << "1" << QStringList{"1|" + municipio1, "2|" + municipio2};
        QTest::newRow("câmara") << "2" << QStringList{"1|" + camara};
        QTest::newRow("todas") << "0" << QStringList{"1|" + municipio1, "2|" + municipio2, "3|" + camara};
    }

    void consignacao()
    {
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        m_a.executa({QStringLiteral("CONSIGNACAO")}, m_a.mensal(QStringLiteral("03 - MARÇO"), entidade), lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("CONSIGNACAO")), esperadas);
    }

    // The municipality's loads as the generation window runs them: March
    // writes the ten monthly execution files with rows, December and the
    // initial load the registration of carried-over commitments too, and
    // none of them logs an error of these files.
    void cargas_data()
    {
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("esperados");
        QStringList mensais;
        for (const QString &m : MetodosExecucao())
            if (m != QLatin1String("INSCRICAO_RESTO_PAGAR"))
                mensais << m;
        QTest::newRow("março") << int(Cadeias::CargaMensal) << "03 - MARÇO" << mensais;
        QTest::newRow("dezembro") << int(Cadeias::CargaMensal) << "12 - DEZEMBRO"
                                  << QStringList{"INSCRICAO_RESTO_PAGAR", "CONSIGNACAO"};
        QTest::newRow("inicial") << int(Cadeias::CargaInicial) << "" << QStringList{"INSCRICAO_RESTO_PAGAR"};
    }

    void cargas()
    {
        QFETCH(int, carga);
        QFETCH(QString, mes);
        QFETCH(QStringList, esperados);
        apontaTabelasDoTribunal();

        TEscolhasExecucao e;
        e.Carga = carga;
        e.MesItem = mes;
        e.Caminho = m_a.saida->path() + QLatin1Char('/');
        e.Entidade = QStringLiteral("1");
        e.Selecao = TSelecaoArquivos::Todos(Cadeias::Itens(carga));
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));

        const QString pasta = execucao.Geracao().PastaNativa();
        QStringList nossos = lista(MetodosExecucao());
        for (const QString &m : nossos)
            QVERIFY2(!AmbienteGerador::log("ARQUIVO").contains(m + QStringLiteral(".XML")), qPrintable(m));
        for (const QString &m : esperados)
            QVERIFY2(!AmbienteGerador::linhasDe(pasta + m + QStringLiteral(".XML")).isEmpty(), qPrintable(m));
    }
};

QTEST_MAIN(TstComplementoExecucao)
#include "tst_complementoexecucao.moc"
