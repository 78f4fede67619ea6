// The advance files and the requests over the demonstration municipality's
// March (advance 61, accounted for twice and partly returned; advance 62,
// settled twice, never accounted for and partly returned) and May (an
// advance to a beneficiary without registration), July fixtures written
// here (keys from 7001) for the advance type and the deadline, and the
// March of the eight files as the generation window runs it.
#include "AmbienteGerador.h"
#include "LinhaTeste.h"

#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "generators/adiantamento/GeradoresAdiantamento.h"

#include <QtTest>

namespace {

const QString kObjetivo61 =
    QStringLiteral("ADIANTAMENTO PARA DESPESAS DE PEQUENO VULTO COM MATERIAL DE CONSUMO DA SECRETARIA DE ADMINISTRAÇÃO");
const QString kObjetivo62 = QStringLiteral("ADIANTAMENTO PARA PEQUENOS REPAROS NAS ESCOLAS DA ZONA RURAL");

} // namespace

class TstAdiantamento : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    QStringList linhas(const QString &metodo) const { return m_a.linhas(metodo + QStringLiteral(".XML")); }
    void executa(const QStringList &metodos, const TValoresExecucao &v)
    {
        m_a.executa(metodos, v, lista(MetodosAdiantamento()));
    }

private Q_SLOTS:
    void initTestCase() { RegistraTodosGeradores(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // The advances of March, the law the earliest of nature 09 published by
    // their dates, the deadline the month's last day.
    void adiantamentosDeMarco()
    {
        executa({QStringLiteral("ADIANTAMENTO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("ADIANTAMENTO")),
                 (QStringList{"00000000061/2016|0000000512|1|02/03/2016|31/03/2016|800.00|" + kObjetivo61 +
                                  "|01590/2014||02|001|000061/2016",
                              "00000000062/2016|0000000731|2|04/03/2016|31/03/2016|1200.00|" + kObjetivo62 +
                                  "|01590/2014||02|001|000062/2016"}));
    }

    // The advance type follows the classification; the deadline is the
    // last day of the run's month, whatever the advance's date.
    void tipoEPrazo_data()
    {
        QTest::addColumn<QString>("catec");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("esperada"); // ADTO_Tipo|ADTO_DataLimite
        QTest::newRow("material") << "3.3.90.30.99" << "2016-07-01" << "07 - JULHO" << "1|31/07/2016";
        QTest::newRow("serviços") << "3.3.90.39.00" << "2016-07-20" << "07 - JULHO" << "2|31/07/2016";
        QTest::newRow("pessoa física") << "3.3.90.36.00" << "2016-07-20" << "07 - JULHO" << "2|31/07/2016";
        QTest::newRow("fevereiro bissexto") << "3.3.90.30.99" << "2016-02-03" << "02 - FEVEREIRO" << "1|29/02/2016";
    }

    void tipoEPrazo()
    {
        QFETCH(QString, catec);
        QFETCH(QString, data);
        QFETCH(QString, mes);
        QFETCH(QString, esperada);
        insere("DESPES", {{"PKEMP", 7001}, {"NEMPG", 701}, {"DATAE", data}, {"TPEM", "AD"}, {"VADEM", 300},
                          {"PRODU", "ADIANTAMENTO DE TESTE"}, {"FICHA", 1}, {"CODIF", 231}, {"CATEC", catec}});
        executa({QStringLiteral("ADIANTAMENTO")}, m_a.mensal(mes));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(m_a.linhas(QStringLiteral("ADIANTAMENTO.XML"), {"EMP_Numero", "ADTO_Tipo", "ADTO_DataLimite"}),
                 QStringList{"000701/2016|" + esperada});
    }

    // The returns of March: that of 61, accounted for twice, once, with
    // the sign turned; none of 62, never accounted for. With the
    // end-of-period option on the 31st.
    void devolucoes_data()
    {
        QTest::addColumn<bool>("fimDoPeriodo");
        QTest::addColumn<QString>("data");
        QTest::newRow("data da devolução") << false << "29/03/2016";
        QTest::newRow("fim do período") << true << "31/03/2016";
    }

    void devolucoes()
    {
        QFETCH(bool, fimDoPeriodo);
        QFETCH(QString, data);
        TValoresExecucao v = m_a.mensal(QStringLiteral("03 - MARÇO"));
        v.DataFinalPeriodo = fimDoPeriodo;
        executa({QStringLiteral("DEVOLUCAO_ADIANTAMENTO")}, v);
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("DEVOLUCAO_ADIANTAMENTO")),
                 QStringList{"00000000061/2016|0000000512|1|" + data + "|2|61|40.00"});
    }

    // The accountability of 61 in March: two records; the receipts of the
    // first (two invoices with their issuers, a receipt without), the
    // second without receipts (type 9).
    void prestacaoDeContas()
    {
        executa({QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO"), QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC")},
                m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO")),
                 (QStringList{"00000000061/2016|0000000512|1|20/03/2016|S||",
                              "00000000061/2016|0000000512|1|28/03/2016|S||"}));
        const QString processo = QStringLiteral("00000000061/2016|0000000512|");
        QCOMPARE(ordenadas(linhas(QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC"))),
                 (QStringList{processo + "000000000877|1|1|20/03/2016|81.290.347/0001-18|POSTO CENTRAL DE COMBUSTÍVEIS "
                                         "LTDA - EPP|COMBUSTÍVEL DO VEÍCULO DA SECRETARIA|280.00",
                              processo + "000000004512|1|1|20/03/2016|33.412.765/0001-98|PAPELARIA VORLANDENSE LTDA - "
                                         "ME|PAPEL, CANETAS E PASTAS PARA O PROTOCOLO|420.00",
                              processo + "015|2|1|20/03/2016||JOSÉ RIBAMAR DA CONCEIÇÃO|SERVIÇO DE CHAVEIRO NO "
                                         "ARQUIVO|60.00",
                              processo + "|9|1|28/03/2016||||0.00"}));
    }

    // The requests of March: one per settlement of an advance (62 was
    // settled twice), one per per diem committed.
    void solicitacoes()
    {
        executa({QStringLiteral("SOLICITACAO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("SOLICITACAO"))),
                 (QStringList{"00000000061/2016|2|03/03/2016|0000000512|" + kObjetivo61 + "| ",
                              "00000000062/2016|2|07/03/2016|0000000731|" + kObjetivo62 + "| ",
                              "00000000062/2016|2|14/03/2016|0000000731|" + kObjetivo62 + "| ",
                              "00000000071/2016|1|07/03/2016|0000000512|PARTICIPAÇÃO NO CURSO DE CONTABILIDADE "
                              "APLICADA AO SETOR PÚBLICO| ",
                              "00000000072/2016|1|10/03/2016|0000000731|REUNIÃO SOBRE O TRANSPORTE ESCOLAR NA "
                              "SECRETARIA DE ESTADO DA EDUCAÇÃO| ",
                              "00000000073/2016|1|15/03/2016|0000000845|CONFERÊNCIA REGIONAL DE SAÚDE| ",
                              // a registration without digits is no empty one
                              "00000000074/2016|1|18/03/2016|0000000000|ENTREGA DA PRESTAÇÃO DE CONTAS ANUAL NO "
                              "TRIBUNAL DE CONTAS| ",
                              "00000000075/2016|1|21/03/2016|0000000731|SEMINÁRIO ADIADO PELA ORGANIZAÇÃO| "}));
    }

    // May: advance 81 to a beneficiary without registration.
    void semMatricula_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::newRow("adiantamento") << "ADIANTAMENTO";
        QTest::newRow("solicitação") << "SOLICITACAO";
    }

    void semMatricula()
    {
        QFETCH(QString, metodo);
        executa({metodo}, m_a.mensal(QStringLiteral("05 - MAIO")));
        QVERIFY(AmbienteGerador::logs().contains(
            "ERRO|Matricula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 81)|Módulo Contas > Cadastros "
            "Auxiliares > Fornecedores > Aba Outras Opções > Matricula"));
        QVERIFY(!QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))));
    }

    // An advance of July without a description, settled, given before the
    // advance laws were published (moved here to July 3rd); another after.
    void semDescricaoNemLei()
    {
        DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_LEI SET LEI_DATAPUBLICACAO = '2016-07-03' "
                                        "WHERE NATUREZA = '09-Adiantamento'"));
        insere("DESPES", {{"PKEMP", 7001}, {"NEMPG", 701}, {"DATAE", "2016-07-01"}, {"TPEM", "AD"}, {"VADEM", 300},
                          {"PRODU", ""}, {"FICHA", 1}, {"CODIF", 231}, {"CATEC", "3.3.90.30.99"}});
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 1}, {"TIPOSUB", "LQ"}, {"DATAE", "2016-07-05"}, {"VADEM", 300}});
        insere("DESPES", {{"PKEMP", 7002}, {"NEMPG", 702}, {"DATAE", "2016-07-04"}, {"TPEM", "AD"}, {"VADEM", 200},
                          {"PRODU", "ADIANTAMENTO DE TESTE"}, {"FICHA", 1}, {"CODIF", 231}, {"CATEC", "3.3.90.30.99"}});
        executa({QStringLiteral("SOLICITACAO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(),
                 QStringList{"ERRO|Descrição da Solicitação não pode ser vazia (Empenho n.º 701)|Módulo Contas > "
                             "Prestação de Contas > 1 - Adiantamentos"});
        executa({QStringLiteral("ADIANTAMENTO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(),
                 (QStringList{"ERRO|Histórico do Empenho não pode ser vazia (Empenho n.º 701)|Módulo Contas > Despesa "
                              "> 1 - Empenho",
                              "ERRO|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por "
                              "completo"}));
    }

    // The municipality's March as the generation window runs it: the eight
    // files written with rows, none of them with a log row.
    void marcoPelaJanela()
    {
        TExecucao execucao;
        const TResumoExecucao r = executaPelaJanela(execucao, m_a.saida->path() + QLatin1Char('/'),
                                                    QStringLiteral("03 - MARÇO"), lista(MetodosAdiantamento()));
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        for (const QString &m : MetodosAdiantamento())
            QVERIFY2(!AmbienteGerador::linhasDe(execucao.Geracao().PastaNativa() + m + QStringLiteral(".XML")).isEmpty(),
                     qPrintable(m));
    }
};

QTEST_MAIN(TstAdiantamento)
#include "tst_adiantamento.moc"
