// The carried-over commitment files over the demonstration municipality:
// the registration of the initial load and of December, the movements of
// March (commitment 160/2015 goes through every modality) with the
// end-of-period option both ways, the error of a commitment without last
// year's budget code (May), and the netting of a settlement and its
// reversal in the items (a July fixture written here, keys from 7001).
#include "AmbienteGerador.h"
#include "LinhaTeste.h"

#include "generators/despesa/GeradoresDespesa.h"

#include <QtTest>

namespace {

const QString kInscricao = QStringLiteral("INSCRICAO_RESTO_PAGAR");
const QString kMovimento = QStringLiteral("MOVIMENTO_RESTO_PAGAR");
const QString kItem = QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD");

// The cancellation text of 160/2015 in the demonstration.
const QString kCancelamento =
    QStringLiteral("CANCELAMENTO PARCIAL DO RESTO A PAGAR 160/2015: APARELHOS SUBSTITUÍDOS PELA GARANTIA DO FABRICANTE "
                   "ANTES DA MANUTENÇÃO CONTRATADA, CONFORME LAUDO TÉCNICO DA SECRETARIA DE EDUCAÇÃO E PARECER DA "
                   "CONTROLADORIA INTERNA");

} // namespace

class TstRestoPagar : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    bool escrito(const QString &metodo) const { return QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    void initTestCase() { RegistraGeradoresDespesa(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // What each load registers: the carried-over commitments of earlier
    // years in the initial load (processed ones fall due on their latest
    // settlement), the registrations of the year in December, nothing in
    // any other month.
    void inscricao_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperadas"); // EMP, type, organ, unit, due date, amount, destination
        QTest::addColumn<QStringList>("erros");

        QTest::newRow("inicial, município")
            << "inicial" << "1"
            << QStringList{"000150/2015|2|02|001|12/01/2016|5000.00|100000|",
                           // RPROC null: not processed; destination 999999 without a register row
                           "000160/2015|1|03|001||3000.00|999999|OUTROS",
                           "000161/2015|2|02|001|10/12/2015|2000.00|100000|",
                           // no former budget code: nothing to check here
                           "000164/2015|1||0||900.00|100000|"}
            << QStringList();
        QTest::newRow("inicial, câmara: processado sem liquidação")
            << "inicial" << "2" << QStringList()
            << QStringList{"ERRO|Informe da Data da Exigibilidade quando o Tipo for = 2 (Processado).  Empenho: "
                           "000170/2015| Sistema Contas > Empenho "};
        QTest::newRow("dezembro: os dois valores")
            << "12 - DEZEMBRO" << "1"
            << QStringList{"000026/2016|1|03|001||85000.00|101000|", "000026/2016|2|03|001|28/03/2016|35000.00|101000|"}
            << QStringList();
        QTest::newRow("março") << "03 - MARÇO" << "1" << QStringList() << QStringList();
    }

    void inscricao()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, erros);
        m_a.executa({kInscricao}, carga == QLatin1String("inicial") ? m_a.inicial(entidade) : m_a.mensal(carga, entidade),
                    lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), erros);
        QCOMPARE(escrito(kInscricao), !esperadas.isEmpty());
        if (!esperadas.isEmpty())
            QCOMPARE(ordenadas(m_a.linhas(kInscricao + QStringLiteral(".XML"),
                                          {"EMP_Numero", "IRP_Tipo", "ORG_Codigo", "UNOR_Codigo", "IRP_DataExigibilidade",
                                           "IRP_Valor", "DESTREC_Codigo", "DESTREC_OUTRO"})),
                     esperadas);
    }

    // One registration whole: the classification and function of last
    // year, the supplier, no agreement.
    void inscricaoCompleta()
    {
        m_a.executa({kInscricao}, m_a.inicial(), lista(MetodosExecucao()));
        QCOMPARE(comTrecho(m_a.linhas(kInscricao + QStringLiteral(".XML")), QStringLiteral("000160/2015")),
                 QStringList{"000160/2015|1|03|001|56.382.910/0001-30|||3|999999|OUTROS|00|1|0|39|12|15/09/2015|||"
                             "3000.00|90|3|361"});
    }

    // March of 160/2015, every modality: the cancellation (its text cut to
    // 120), the settlement and its partial reversal, the payments in cash
    // and by bank (with the commitment's description) and their reversals;
    // and the bank payment of the processed 161/2015. With the
    // end-of-period option every movement is dated the 31st.
    void movimento_data()
    {
        QTest::addColumn<bool>("fimDoPeriodo");
        QTest::newRow("datas dos lançamentos") << false;
        QTest::newRow("fim do período") << true;
    }

    void movimento()
    {
        QFETCH(bool, fimDoPeriodo);
        TValoresExecucao v = m_a.mensal(QStringLiteral("03 - MARÇO"));
        v.DataFinalPeriodo = fimDoPeriodo;
        m_a.executa({kMovimento}, v, lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());

        const QString descricao = QStringLiteral("MANUTENÇÃO DOS APARELHOS DE AR-CONDICIONADO DAS ESCOLAS");
        struct Movimento {
            QString modalidade, data, valor, motivo, justificativa;
        };
        const Movimento movimentos[] = {
            {"1", "04/03/2016", "300.00", kCancelamento.left(120), ""},
            {"4", "08/03/2016", "1200.00", "", ""},
            {"9", "09/03/2016", "200.00", "", ""},
            {"3", "10/03/2016", "500.00", "", descricao},
            {"2", "15/03/2016", "500.00", "", descricao},
            {"5", "16/03/2016", "500.00", "", ""},
            {"7", "17/03/2016", "100.00", "", ""},
        };
        QStringList esperadas;
        for (const Movimento &m : movimentos)
            esperadas << QStringLiteral("03|001|000160/2015|1|%1|%2|%3|%4|%5||")
                             .arg(fimDoPeriodo ? QStringLiteral("31/03/2016") : m.data, m.modalidade, m.valor, m.motivo,
                                  m.justificativa);
        esperadas << QStringLiteral("02|001|000161/2015|2|%1|2|2000.00||AQUISIÇÃO DE MATERIAL DE LIMPEZA PARA O PAÇO "
                                    "MUNICIPAL||")
                         .arg(fimDoPeriodo ? QStringLiteral("31/03/2016") : QStringLiteral("18/03/2016"));
        QCOMPARE(ordenadas(m_a.linhas(kMovimento + QStringLiteral(".XML"))), ordenadas(esperadas));
    }

    // May: 164/2015 has an empty former budget code and is settled; each
    // file logs the error once and is not written.
    void semUnidadeAnterior_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::newRow("movimento") << kMovimento;
        QTest::newRow("itens") << kItem;
    }

    void semUnidadeAnterior()
    {
        QFETCH(QString, metodo);
        m_a.executa({metodo}, m_a.mensal(QStringLiteral("05 - MAIO")), lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList{"ERRO|Unidade Orçamentária Inválido (Empenho n.º 00164/2015)|"
                                                      "Módulo Contas > Despesa > Empenho"});
        QVERIFY(!escrito(metodo));
    }

    // A settlement of 100.00 and its reversal of 30.00 of a commitment
    // carried over: one item of the net amount on one day, two items on
    // two days.
    void itens_data()
    {
        QTest::addColumn<QString>("dataEstorno");
        QTest::addColumn<QStringList>("esperadas");
        const QString item = QStringLiteral("03|001|000761/2015|1|%1|4|39|16|00||99|%2");
        QTest::newRow("no mesmo dia") << "2016-07-05" << QStringList{item.arg("05/07/2016", "70.00")};
        QTest::newRow("em dias diferentes")
            << "2016-07-06" << QStringList{item.arg("05/07/2016", "100.00"), item.arg("06/07/2016", "30.00")};
    }

    void itens()
    {
        QFETCH(QString, dataEstorno);
        QFETCH(QStringList, esperadas);
        insere("DESPES", {{"PKEMP", 7001}, {"NEMPG", 761}, {"DATAE", "2015-10-01"}, {"TPEM", "OR"}, {"VADEM", 500},
                          {"PRODU", "RESTO A PAGAR DE TESTE"}, {"FICHA", 1101}, {"CODIF", 2}, {"CATEC", "3.3.90.39.00"},
                          {"CODLO_ANT", "010301"}, {"CFPRO_ANT", "12.361.0003.2010"}, {"CATEC_ANT", "3.3.90.39.16"}});
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 1}, {"TIPOSUB", "LQ"}, {"DATAE", "2016-07-05"}, {"VADEM", 100}});
        insere("DESSUB", {{"PKEMP", 7001}, {"NUMSUB", 2}, {"TIPOSUB", "LQ"}, {"NUMSUBA", 1}, {"DATAE", dataEstorno},
                          {"VADEM", -30}});
        m_a.executa({kItem}, m_a.mensal(QStringLiteral("07 - JULHO")), lista(MetodosExecucao()));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(ordenadas(m_a.linhas(kItem + QStringLiteral(".XML"))), esperadas);
    }
};

QTEST_MAIN(TstRestoPagar)
#include "tst_restopagar.moc"
