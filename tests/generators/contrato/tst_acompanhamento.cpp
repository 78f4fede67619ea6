// The contract follow-up files over the demonstration municipality's March
// (apostilles of 0002/16 and 0003/16, allotments of 0002/16 signed in the
// month and of 0003/16's amendment, the commitments of 0002/16 and of the
// public works, a rescission and a paralysation, follow-up reports of
// 0002/16 and of 0001/16, a contract type the court does not follow) and
// May (an inspector without CPF, a paralysation without deadline), July
// fixtures written here (keys from 7001), the initial load, and March as
// the generation window runs it.
#include "AmbienteGerador.h"
#include "LinhaTeste.h"

#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "generators/contrato/GeradoresContrato.h"

#include <QDir>
#include <QtTest>

class TstAcompanhamento : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }
    void executa(const QStringList &metodos, const TValoresExecucao &v)
    {
        m_a.executa(metodos, v, lista(MetodosContrato()));
    }

private Q_SLOTS:
    void initTestCase() { RegistraTodosGeradores(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // Apostille numbers from the term as stored ("00001/16": eleven digits;
    // "7": seven), their PDF names from the term's digits padded to five,
    // each PDF asked for.
    void apostilamentos()
    {
        executa({QStringLiteral("CONTRATO_APOSTILAMENTO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(ordenadas(linhas(QStringLiteral("CONTRATO_APOSTILAMENTO"))),
                 (QStringList{"00000000002/2016|00000000000/2016|2|00000000001/2016|20/03/2016|"
                              "CONTA_201603_00001.PDF|1500.00",
                              "00000000003/2016|00000000001/2016|1|0000007/2016|25/03/2016|CONTA_201603_00007.PDF|"
                              "300.00"}));
        QCOMPARE(ordenadas(AmbienteGerador::logs()),
                 (QStringList{"ADVERTENCIA|Indicativo: Crie ou altere Arquivo CONTA_201603_00001.PDF confome "
                              "solicitado pelo Zelbo|Contrato n.º 0002/16",
                              "ADVERTENCIA|Indicativo: Crie ou altere Arquivo CONTA_201603_00007.PDF confome "
                              "solicitado pelo Zelbo|Contrato n.º 0003/16"}));
    }

    // An apostille of July on a contract signed in 2015 is not reported;
    // one whose PDF is in the folder asks for nothing.
    void apostilaDeOutroAno()
    {
        for (const auto &[codigo, assinatura] : {std::pair{"7001/16", "2015-12-20"}, std::pair{"7002/16", "2016-06-20"}}) {
            insere("CONTRATOS", {{"CODIGO", codigo}, {"EMPRESA", 1}, {"ANO", "2016"}, {"TIPOCO", "1"},
                                 {"DTASSI", assinatura}, {"VIGENF", "2016-12-31"}});
            insere("CONTRATOSAPOSTILAMENTO", {{"CONTRATO", codigo}, {"TERMO", "00003/16"}, {"DTLAN", "2016-07-08"},
                                              {"VALOR", 10}});
        }
        const QString pasta = m_a.saida->path() + QStringLiteral("/CARGA MENSAL (07 - JULHO)/");
        QDir().mkpath(pasta);
        QFile pdf(pasta + QStringLiteral("CONTA_201607_00003.PDF"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        executa({QStringLiteral("CONTRATO_APOSTILAMENTO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("CONTRATO_APOSTILAMENTO"), {"CONT_Numero", "CONTA_Numero"}),
                 QStringList{"00000007002/2016|00000000003/2016"});
    }

    // The allotments of 0002/16, signed in March, under no amendment; that
    // of 0003/16 under its amendment launched in March.
    void dotacoes()
    {
        executa({QStringLiteral("CONTRATO_DOTACAO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("CONTRATO_DOTACAO"))),
                 (QStringList{"00000000002/2016|00000000000/2016|2|02|001|04|122|0002|02004|3|3|90|39|00|1|16000.00|0|"
                              "1|00|100000",
                              "00000000002/2016|00000000000/2016|2|02|001|04|123|0002|02003|3|3|90|30|00|1|20000.00|0|"
                              "1|00|100000",
                              "00000000003/2016|00000000001/2016|1|02|001|04|122|0002|02004|3|3|90|39|00|1|6000.00|0|"
                              "1|00|100000"}));
    }

    // The ordinary commitment of March on 0002/16 (its global one left
    // out), once although the contract has two allotments; the works'
    // commitments of March, type 2 for engineering type 03.
    void empenhos()
    {
        executa({QStringLiteral("CONTRATO_EMPENHO"), QStringLiteral("EMPENHO_OBRA_PROJETO")},
                m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("CONTRATO_EMPENHO")),
                 QStringList{"00000000002/2016|00000000000/2016|2|02|001|000131/2016"});
        QCOMPARE(ordenadas(linhas(QStringLiteral("EMPENHO_OBRA_PROJETO"))),
                 (QStringList{"1|02|001|000027/2016|110120160002", "1|03|001|000026/2016|110120160001",
                              "2|02|001|000131/2016|110120160004"}));
    }

    // A contract's commitments of July by type, on a contract with or
    // without allotments; a reversal on a work is reported as well.
    void empenhosDeJulho()
    {
        insere("CONTRATOS", {{"CODIGO", "7001/16"}, {"EMPRESA", 1}, {"ANO", "2016"}, {"TIPOCO", "1"},
                             {"DTASSI", "2016-06-01"}, {"VIGENF", "2016-12-31"}});
        insere("CONTRATOS", {{"CODIGO", "7002/16"}, {"EMPRESA", 1}, {"ANO", "2016"}, {"TIPOCO", "1"},
                             {"DTASSI", "2016-06-01"}, {"VIGENF", "2016-12-31"}});
        insere("CONTRATOS_DOTACAO", {{"CODIGO", 7001}, {"CONTRATO", "7001/16"}, {"FICHA", 1}, {"ANO_FICHA", 2016}});
        const char *tipos[] = {"OR", "GL", "ES", "AN", "OR"};
        for (int i = 0; i < 5; ++i)
            insere("DESPES", {{"PKEMP", 7001 + i}, {"NEMPG", 701 + i}, {"DATAE", "2016-07-05"}, {"TPEM", tipos[i]},
                              {"VADEM", i == 3 ? -10 : 10}, {"FICHA", 1}, {"CODIF", 3},
                              {"CONTRATO", i == 4 ? "7002/16" : "7001/16"}, {"CODOBRA", i == 3 ? QVariant(4) : QVariant()}});
        executa({QStringLiteral("CONTRATO_EMPENHO"), QStringLiteral("EMPENHO_OBRA_PROJETO")},
                m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(linhas(QStringLiteral("CONTRATO_EMPENHO"), {"CONT_Numero", "EMP_Numero"}),
                 QStringList{"00000007001/2016|000701/2016"});
        QCOMPARE(linhas(QStringLiteral("EMPENHO_OBRA_PROJETO"), {"EMPOP_Tipo", "EMP_Numero"}),
                 QStringList{"2|000704/2016"});
    }

    // The inspector of 0002/16, signed in March: the contract's legal
    // representative, the signature date as the program writes dates.
    void fiscais()
    {
        executa({QStringLiteral("CONTRATO_FISCAL")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("CONTRATO_FISCAL")),
                 QStringList{"00000000002/2016|00000000000/2016|2|987.654.321-00|1|07/03/2016"});
        executa({QStringLiteral("CONTRATO_FISCAL")}, m_a.mensal(QStringLiteral("05 - MAIO")));
        QCOMPARE(AmbienteGerador::logs(),
                 QStringList{"ERRO|CPF do Fiscal do Contrato não informado.|Complete para o contrato: 0009/16"});
    }

    // The follow-up report of 0002/16 exported and listed; that of 0001/16
    // (a contract type the court does not follow) exported only.
    void acompanhamentos()
    {
        executa({QStringLiteral("CONTRATO_ACOMPANHAMENTO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("CONTRATO_ACOMPANHAMENTO")),
                 QStringList{"00000000002/2016|00000000000/2016|2|28/03/2016|CONTAC_201603_00002.PDF"});
        const QDir pasta(m_a.saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)"));
        QCOMPARE(pasta.entryList({QStringLiteral("CONTAC_*")}, QDir::Files, QDir::Name),
                 (QStringList{"CONTAC_201603_00001.PDF", "CONTAC_201603_00002.PDF"}));
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT NOME_ARQDIGITAL_QZV FROM DOCUMENTOS_RTF WHERE NUMERO = 112"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("CONTAC_201603_00001.PDF"));
    }

    // Rescissions (suite kinds 1 and 2) without deadline, paralysations
    // (any other kind) with it; their errors.
    void paralisacoes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QVariant>("prazo");
        QTest::addColumn<QVariant>("motivo");
        QTest::addColumn<QString>("esperada"); // PRCONT_Tipo|PRCONT_Prazo; "" not written
        QTest::addColumn<QStringList>("erros");
        const QString contrato = QStringLiteral(" (Contrato: 00000007001/2016)|Módulo Contas > Cadastros Auxiliares > "
                                                "12 - Contratos > Botão Anula");
        QTest::newRow("rescisão 1") << "1" << QVariant("2016-08-10") << QVariant("MOTIVO") << "2|" << QStringList();
        QTest::newRow("rescisão 2") << "2" << QVariant() << QVariant("MOTIVO") << "2|" << QStringList();
        QTest::newRow("paralisação") << "3" << QVariant("2016-08-10") << QVariant("MOTIVO") << "1|10/08/2016"
                                     << QStringList();
        QTest::newRow("paralisação sem prazo")
            << "4" << QVariant() << QVariant("MOTIVO") << ""
            << QStringList{"ERRO|Data de Prazo do Contrato não pode ser vazia" + contrato};
        QTest::newRow("sem motivo")
            << "1" << QVariant() << QVariant() << ""
            << QStringList{"ERRO|Motivo de Rescisão/Paralisação do Contrato não pode ser vazio" + contrato};
    }

    void paralisacoes()
    {
        QFETCH(QString, tipo);
        QFETCH(QVariant, prazo);
        QFETCH(QVariant, motivo);
        QFETCH(QString, esperada);
        QFETCH(QStringList, erros);
        insere("CONTRATOS", {{"CODIGO", "7001/16"}, {"EMPRESA", 1}, {"ANO", "2016"}, {"TIPOCO", "1"},
                             {"DTASSI", "2016-02-01"}, {"DTANULA", "2016-07-12"}, {"TIPOANU", tipo},
                             {"MOTIANU", motivo}, {"DTPUBANU", prazo}});
        executa({QStringLiteral("PARALISACAO_RESCISAO_CONTRATO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(), erros);
        if (!esperada.isEmpty())
            QCOMPARE(linhas(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"), {"PRCONT_Tipo", "PRCONT_Prazo"}),
                     QStringList{esperada});
    }

    // March's rescission and paralysation.
    void paralisacoesDeMarco()
    {
        executa({QStringLiteral("PARALISACAO_RESCISAO_CONTRATO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"))),
                 (QStringList{"00000000007/2016|00000000000/2016|1|18/03/2016|2|RESCISÃO AMIGÁVEL A PEDIDO DA "
                              "CONTRATADA|",
                              "00000000008/2016|00000000000/2016|1|22/03/2016|1|PARALISAÇÃO DOS EVENTOS POR FALTA DE "
                              "REPASSE ESTADUAL|30/04/2016"}));
    }

    // The initial load: the commitments and inspectors find nothing, and
    // their files are written empty only when asked to.
    void cargaInicial_data()
    {
        QTest::addColumn<bool>("semRegistros");
        QTest::newRow("sem registros") << true;
        QTest::newRow("só com registros") << false;
    }

    void cargaInicial()
    {
        QFETCH(bool, semRegistros);
        TValoresExecucao v = m_a.inicial();
        v.GerarSemRegistros = semRegistros;
        executa({QStringLiteral("CONTRATO_EMPENHO"), QStringLiteral("CONTRATO_FISCAL")}, v);
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        for (const QString &arquivo : {QStringLiteral("CONTRATO_EMPENHO.XML"), QStringLiteral("CONTRATO_FISCAL.XML")}) {
            QCOMPARE(QFile::exists(m_a.arquivo(arquivo)), semRegistros);
            if (semRegistros)
                QCOMPARE(m_a.linhas(arquivo), QStringList());
        }
    }

    // The municipality's March as the generation window runs it: the
    // eleven files written, warnings only.
    void marcoPelaJanela()
    {
        TExecucao execucao;
        const TResumoExecucao r = executaPelaJanela(execucao, m_a.saida->path() + QLatin1Char('/'),
                                                    QStringLiteral("03 - MARÇO"), lista(MetodosContrato()));
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        QCOMPARE(comTrecho(AmbienteGerador::log("STATUS"), QStringLiteral("ERRO")), QStringList());
        for (const QString &m : MetodosContrato())
            QVERIFY2(!AmbienteGerador::linhasDe(execucao.Geracao().PastaNativa() + m + QStringLiteral(".XML")).isEmpty(),
                     qPrintable(m));
    }
};

QTEST_MAIN(TstAcompanhamento)
#include "tst_acompanhamento.moc"
