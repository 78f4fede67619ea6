// The ledger files over a copy of the demonstration database: the daily
// accounting entries of the chamber's March (with the renumbering of its
// unbalanced entries), the renumbering itself and its all-or-nothing
// transaction, the ledger movement of the opening entries, December with
// and without closing entries, and the stock balance.
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/contabil/GeradoresContabil.h"
#include "platform/MessageService.h"
#include "AmbienteGerador.h"
#include "engine/Cadeias.h"
#include "engine/uDadosZelbo2016.h"

#include <QSqlQuery>
#include <QtTest>

#include <map>

namespace {

using Linhas = QList<QStringList>;

const QString kDiario = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV");
const QString kMovimento = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX");
const QString kAlmoxarifado = QStringLiteral("ALMOXARIFADO");
const QString kMetodoMovimento = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO");

QString empenho(int numero) { return QStringLiteral("EMPENHO Nº") + QString(13, QLatin1Char(' ')) + QString::number(numero); }

// The rows of a layout file, each as the texts of its fields.
Linhas linhasDoArquivo(const QString &caminho)
{
    ClientDataSet ds;
    ds.LoadFromFile(caminho);
    Linhas out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (int i = 0; i < ds.FieldCount(); ++i)
            l << ds.Fields(i).AsString();
        out << l;
    }
    return out;
}

QVariant valor(const QString &sql, const SqlParams &params = {})
{
    QSqlQuery q = DM->Conexao.Exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// SEQUENCIA -> "SEQ_KORVEL;FONGRUPO" of every diary line.
std::map<int, QString> retrato()
{
    std::map<int, QString> r;
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT SEQUENCIA, SEQ_KORVEL, FONGRUPO FROM CONDIA_QZV"));
    while (q.next())
        r[q.value(0).toInt()] = (q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString()) + QLatin1Char(';') +
                                q.value(2).toString();
    return r;
}

QString lancamento(int sequencia)
{
    const QVariant v = valor(QStringLiteral("SELECT SEQ_KORVEL FROM CONDIA_QZV WHERE SEQUENCIA = :S"),
                             {{QStringLiteral("S"), sequencia}});
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

} // namespace

class TstContabil : public QObject {
    Q_OBJECT
    AmbienteGerador m_a;
    TGeracao &m_g = m_a.g;

    // Month "03" of 2016.
    TValoresExecucao mensal(const QString &mes, const QString &entidade) const
    {
        return m_a.mensal(Cadeias::ItensMeses().at(mes.toInt() - 1), entidade);
    }
    TValoresExecucao inicial(const QString &entidade) const { return m_a.inicial(entidade); }
    void roda(const TValoresExecucao &v, const QStringList &metodos, TObservadorGeracao *observador = nullptr)
    {
        m_a.executa(metodos, v, {kDiario, kMovimento, kAlmoxarifado}, observador);
    }
    QString arquivo(const QString &nome) const { return m_a.arquivo(nome + QStringLiteral(".XML")); }
    static QStringList log(const char *campo) { return AmbienteGerador::log(campo); }

private Q_SLOTS:
    void initTestCase()
    {
        RegistraGeradoresContabil();
    }

    // Every test works on a fresh copy of the demonstration database.
    void init() { m_a.abre(); }

    void cleanup() { m_a.fecha(); }

    // The chamber's March: a balanced entry, two lines without number that
    // balance, the commitments of the expenditure cycle and four half
    // entries that do not balance, which become one new entry after the
    // highest number of the month and entity; every line dated the last day of the
    // month. The switches change the bank account and the allocation.
    void diarioMarco_data()
    {
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("dotacao121");
        QTest::addColumn<QString>("dotacao122");
        QTest::newRow("N") << "N" << "001|1234-5|23456-7|1" << "04.001.01.031.0001.02001.3.3.90.30.00.0.1.00.100000"
                           << "04.001.01.031.0001.02002.3.3.90.39.00.0.1.00.100000";
        QTest::newRow("S") << "S" << "001|0000012345|00000000023456-7|1"
                           << "04.010.01.031.0001.20001.3.3.90.30.00.0.1.00.100000"
                           << "04.010.01.031.0001.20002.3.3.90.39.00.0.1.00.100000";
    }

    void diarioMarco()
    {
        QFETCH(QString, perfil);
        QFETCH(QString, banco);
        QFETCH(QString, dotacao121);
        QFETCH(QString, dotacao122);
        const QString novo = QString::number(
            valor(QStringLiteral("SELECT MAX(SEQ_KORVEL) FROM CONDIA_QZV WHERE UG = 2 AND DATAE BETWEEN '2016-03-01' "
                                 "AND '2016-03-31' AND IE > 2 AND IE < 30"))
                .toInt() +
            1);

        TValoresExecucao v = mensal(QStringLiteral("03"), QStringLiteral("2"));
        v.CkZeroAEsquerdaNaContaBancaria = v.CkZeroADireitaNaUnidade = v.CkZeroADireitaNoProjetoAtividade = perfil;
        roda(v, {kDiario});

        const QString d = QStringLiteral("31/03/2016");
        const QString destino = QStringLiteral("0|1|00|100000");
        const QString papelaria = QStringLiteral("33.412.765/0001-98|") + destino;
        const QString telefonica = QStringLiteral("04.827.365/0001-45|") + destino;
        const QString limpeza = QStringLiteral("ENTRADA DE MATERIAL DE LIMPEZA - NF 4588");
        const QString telefonia = QStringLiteral("PAGAMENTO DA FATURA DE TELEFONIA DE FEVEREIRO");
        const QString expediente = QStringLiteral("ENTRADA DE MATERIAL DE EXPEDIENTE - NF 4601");
        const QString pagamento = QStringLiteral("PAGAMENTO DA NF 4601");
        const QString anulacao = QStringLiteral("ANULAÇÃO DO EMPENHO Nº 122");
        const Linhas esperadas = {
            {"11561010101", "0", "1", d, "2", destino, limpeza, "0.00", "150.00"},
            {"21311010100", "0", "2", d, "2", papelaria, limpeza, "150.00", "0.00"},
            {"21311010100", "501", "1", d, "2", telefonica, telefonia, "0.00", "800.00"},
            {"11111020100", "501", "2", d, "2", banco, telefonia, "800.00", "0.00"},
            {"82211010000", "1021", "1", d, "2", destino, empenho(121), "0.00", "900.00"},
            {"82221010100", "1021", "2", d, "2", dotacao121, empenho(121), "900.00", "0.00"},
            {"82211010000", "1022", "1", d, "2", destino, empenho(122), "0.00", "1500.00"},
            {"82221010100", "1022", "2", d, "2", dotacao122, empenho(122), "1500.00", "0.00"},
            {"82211010000", "1023", "1", d, "6", destino, anulacao, "0.00", "-300.00"},
            {"82221010100", "1023", "2", d, "6", dotacao122, anulacao, "-300.00", "0.00"},
            {"11561010101", novo, "1", d, "2", destino, expediente, "0.00", "420.00"},
            {"21311010100", novo, "2", d, "2", papelaria, expediente, "420.00", "0.00"},
            {"21311010100", novo, "3", d, "2", papelaria, pagamento, "0.00", "420.00"},
            {"11111020100", novo, "4", d, "2", banco, pagamento, "420.00", "0.00"},
        };
        QCOMPARE(log("DESCRICAO"), QStringList());
        QVERIFY(QFile::exists(arquivo(kDiario)));
        QCOMPARE(linhasDoArquivo(arquivo(kDiario)), esperadas);
    }

    // Lines whose current account comes from other tables: a public work
    // (its court code), a commitment (the month its allotment was entered)
    // and a contract; dated by the option of the run.
    void diarioAbril_data()
    {
        QTest::addColumn<bool>("fimDoPeriodo");
        QTest::addColumn<QString>("data");
        QTest::newRow("fim do período") << true << "30/04/2016";
        QTest::newRow("data do lançamento") << false << "12/04/2016";
    }

    void diarioAbril()
    {
        QFETCH(bool, fimDoPeriodo);
        QFETCH(QString, data);
        TValoresExecucao v = mensal(QStringLiteral("04"), QStringLiteral("1"));
        v.DataFinalPeriodo = fimDoPeriodo;
        roda(v, {kDiario});
        const QString medicao = QStringLiteral("MEDIÇÃO Nº 1 DA AMPLIAÇÃO DA EMEF PROFESSORA IRACEMA LOPES");
        const QString contrato = QStringLiteral("CONTRATO 0001/2016 - FORNECIMENTO DE COMBUSTÍVEL");
        const QString cc = QStringLiteral("00000000001/2016|00000000000/2016|01");
        const Linhas esperadas = {
            {"12311010100", "515", "1", data, "2", "110120160001|2016", medicao, "0.00", "5000.00"},
            {"21311010200", "515", "2", data, "2", "56.382.910/0001-30|01/2016|12|361|4|4|90|51|0|1|01|101000", medicao,
             "5000.00", "0.00"},
            {"71231010100", "516", "1", data, "2", cc, contrato, "0.00", "24000.00"},
            {"81231010100", "516", "2", data, "2", cc, contrato, "24000.00", "0.00"},
        };
        QCOMPARE(log("DESCRICAO"), QStringList());
        QCOMPARE(linhasDoArquivo(arquivo(kDiario)), esperadas);
    }

    // The planning and initial loads: their own kinds of posting, movement
    // type "1", dated January 1 or by the initial-load setting.
    void diarioAbertura_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("tipoDataMov");
        QTest::addColumn<Linhas>("esperadas");
        const QString previsao = QStringLiteral("PREVISÃO INICIAL DA RECEITA - LOA 2016");
        const QString abertura = QStringLiteral("SALDO DE ABERTURA DO EXERCÍCIO");
        QTest::newRow("planejamento")
            << "planejamento" << "1" << "FINAL"
            << Linhas{{"52111010000", "511", "1", "01/01/2016", "1", "", previsao, "0.00", "1500000.00"},
                      {"62110010000", "511", "2", "01/01/2016", "1", "", previsao, "1500000.00", "0.00"}};
        QTest::newRow("inicial no fim do exercício anterior")
            << "inicial" << "2" << "FINAL"
            << Linhas{{"11111020100", "2", "1", "31/12/2015", "1", "|||", abertura, "0.00", "20000.00"},
                      {"23711010000", "2", "2", "31/12/2015", "1", "", abertura, "20000.00", "0.00"}};
    }

    void diarioAbertura()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QString, tipoDataMov);
        QFETCH(Linhas, esperadas);
        TValoresExecucao v = inicial(entidade);
        if (carga == QLatin1String("planejamento")) {
            v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
            v.Mes = v.Dia = v.Bimestre = QStringLiteral("00");
        }
        v.TipoDataMov = tipoDataMov;
        roda(v, {kDiario});
        QCOMPARE(log("DESCRICAO"), QStringList());
        QCOMPARE(linhasDoArquivo(arquivo(kDiario)), esperadas);
    }

    // The renumbering on the database: the half entries of the chamber's
    // March get numbers after the highest of the month and entity, even when
    // an April line already uses the next one; resource group "0" becomes
    // "1"; a second run finds nothing to do. With one of the half entries
    // entered without number, the lines without number do not balance and
    // are numbered first.
    void renumeracao_data()
    {
        QTest::addColumn<bool>("fimDoPeriodo");
        QTest::addColumn<bool>("semNumero"); // line 5005 entered without entry number
        // New numbers of lines 5003 to 5008, after the highest of the month
        // and entity (0: still without number).
        QTest::addColumn<QList<int>>("novos");
        QTest::newRow("datas no fim do período") << true << false << QList<int>{0, 0, 1, 1, 1, 1};
        QTest::newRow("datas dos lançamentos") << false << false << QList<int>{0, 0, 1, 1, 2, 2};
        QTest::newRow("fim do período, linha sem número") << true << true << QList<int>{2, 2, 2, 2, 2, 2};
        QTest::newRow("datas dos lançamentos, linha sem número") << false << true << QList<int>{0, 0, 2, 2, 3, 3};
    }

    void renumeracao()
    {
        QFETCH(bool, fimDoPeriodo);
        QFETCH(bool, semNumero);
        QFETCH(QList<int>, novos);
        const int maiorDoMes = valor(QStringLiteral("SELECT MAX(SEQ_KORVEL) FROM CONDIA_QZV WHERE UG = 2 AND "
                                                    "DATAE BETWEEN '2016-03-01' AND '2016-03-31' AND IE > 2 AND IE < 30"))
                                   .toInt();
        DM->Conexao.Exec(QStringLiteral("INSERT INTO CONDIA_QZV (SEQUENCIA, UG, SEQ_KORVEL, DATAE, IE, DEBIT, CREDI, "
                                        "DISCRI, BALCO) VALUES (5098, 2, :N, '2016-04-05', 7, 10, 0, 'ABRIL', "
                                        "'11561010101')"),
                         {{QStringLiteral("N"), maiorDoMes + 1}});
        if (semNumero)
            DM->Conexao.Exec(QStringLiteral("UPDATE CONDIA_QZV SET SEQ_KORVEL = NULL WHERE SEQUENCIA = 5005"));
        std::map<int, QString> esperado = retrato();
        for (int i = 0; i < 6; ++i)
            esperado[5003 + i] = (novos.at(i) == 0 ? QStringLiteral("-") : QString::number(maiorDoMes + novos.at(i))) +
                                 QStringLiteral(";1");

        TValoresExecucao v = mensal(QStringLiteral("03"), QStringLiteral("2"));
        v.DataFinalPeriodo = fimDoPeriodo;
        roda(v, {kDiario});
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(retrato(), esperado);
        QCOMPARE(lancamento(5098), QString::number(maiorDoMes + 1));

        roda(v, {kDiario});
        QCOMPARE(retrato(), esperado);
    }

    // A failure after the first new number leaves the diary as it was.
    void renumeracaoFalhaNoMeio()
    {
        auto &c = DM->Conexao;
        c.Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_DIARIO 'diário travado'"));
        c.Exec(QStringLiteral("CREATE TRIGGER T_TESTE_DIARIO FOR CONDIA_QZV ACTIVE BEFORE UPDATE AS BEGIN "
                              "IF (NEW.DATAE = '2016-03-24' AND NEW.SEQ_KORVEL IS DISTINCT FROM OLD.SEQ_KORVEL) THEN "
                              "EXCEPTION E_TESTE_DIARIO; END"));
        const std::map<int, QString> antes = retrato();

        TValoresExecucao v = mensal(QStringLiteral("03"), QStringLiteral("2"));
        v.DataFinalPeriodo = false; // the 20th is renumbered first, then the 24th fails
        QVERIFY(m_g.Inicia(v, TSelecaoArquivos::Todos({kDiario})));
        bool falhou = false;
        try {
            ExecutaGerador(kDiario, m_g);
        } catch (const EDatabaseError &e) {
            falhou = QString::fromUtf8(e.what()).contains(QStringLiteral("E_TESTE_DIARIO"));
        }
        QVERIFY(falhou);
        QVERIFY(!c.InTransaction());
        QCOMPARE(retrato(), antes);
        QVERIFY(!QFile::exists(arquivo(kDiario)));
    }

    // December: the daily entries carry only the closing and the other
    // listed kinds of posting; the ledger movement demands closing entries.
    void dezembro_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<int>("linhasDiario"); // -1: no file
        QTest::addColumn<bool>("movimento");
        QTest::newRow("com encerramento") << "1" << 4 << true;
        QTest::newRow("sem encerramento") << "2" << -1 << false;
    }

    void dezembro()
    {
        QFETCH(QString, entidade);
        QFETCH(int, linhasDiario);
        QFETCH(bool, movimento);
        roda(mensal(QStringLiteral("12"), entidade), {kDiario, kMetodoMovimento});

        if (linhasDiario < 0) {
            QVERIFY(!QFile::exists(arquivo(kDiario)));
        } else {
            const Linhas diario = linhasDoArquivo(arquivo(kDiario));
            QCOMPARE(diario.size(), linhasDiario);
            for (const QStringList &l : diario)
                QCOMPARE(l.at(4), QStringLiteral("3"));
        }
        QCOMPARE(QFile::exists(arquivo(kMovimento)), movimento);
        if (movimento) {
            QCOMPARE(log("DESCRICAO"), QStringList());
            bool encerramento = false;
            for (const QStringList &l : linhasDoArquivo(arquivo(kMovimento)))
                encerramento = encerramento || l.at(2) == QLatin1String("3");
            QVERIFY(encerramento);
        } else {
            QCOMPARE(log("STATUS"), QStringList{QStringLiteral("ERRO")});
            QCOMPARE(log("ARQUIVO"), QStringList{kMovimento + QStringLiteral(".XML")});
            QCOMPARE(log("DESCRICAO"),
                     QStringList{QStringLiteral("É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento "
                                                "do Exercício\" para esta carga")});
            QCOMPARE(log("RESOLVER"), QStringList{QStringLiteral("Módulo Diário > Lançto Final > Encerramento")});
        }
    }

    // The opening entries of the chamber at every level of the chart, dated
    // by the setting of the initial load; the levels that repeat an account
    // are written once and, in developer mode, listed in the output folder.
    void movimentoInicial_data()
    {
        QTest::addColumn<QString>("tipoDataMov");
        QTest::addColumn<QString>("data");
        QTest::newRow("início do exercício") << "INICIAL" << "01/01/2016";
        QTest::newRow("fim do exercício anterior") << "FINAL" << "31/12/2015";
    }

    void movimentoInicial()
    {
        QFETCH(QString, tipoDataMov);
        QFETCH(QString, data);
        TValoresExecucao v = inicial(QStringLiteral("2"));
        v.TipoDataMov = tipoDataMov;
        v.FazDEBUG = true;
        struct Rotulos : TObservadorGeracao {
            QStringList textos;
            void TextoContaDuplicada(const QString &t) override { textos << t; }
        } observador;
        QStringList &rotulos = observador.textos;
        roda(v, {kMetodoMovimento}, &observador);

        const QString d = data;
        const Linhas esperadas = {
            {"10000000000", d, "1", "20000.00", "0.00"}, {"11000000000", d, "1", "20000.00", "0.00"},
            {"11100000000", d, "1", "20000.00", "0.00"}, {"11111000000", d, "1", "20000.00", "0.00"},
            {"11111020000", d, "1", "20000.00", "0.00"}, {"11111020100", d, "1", "20000.00", "0.00"},
            {"20000000000", d, "1", "0.00", "20000.00"}, {"23000000000", d, "1", "0.00", "20000.00"},
            {"23700000000", d, "1", "0.00", "20000.00"}, {"23711000000", d, "1", "0.00", "20000.00"},
            {"23711010000", d, "1", "0.00", "20000.00"},
        };
        QCOMPARE(log("DESCRICAO"), QStringList());
        QCOMPARE(linhasDoArquivo(arquivo(kMovimento)), esperadas);

        QFile depuracao(m_a.saida->path() + QStringLiteral("/CONTA_DUPLICADA.TXT"));
        QVERIFY(depuracao.open(QIODevice::ReadOnly));
        const QString banco = QStringLiteral("1.1.1.11.02.01.00 - Debito:      20.000,00 - Credito:           0,00\r\n");
        const QString resultado = QStringLiteral("2.3.7.11.01.00.00 - Debito:           0,00 - Credito:      20.000,00\r\n");
        QCOMPARE(QString::fromLatin1(depuracao.readAll()), banco + banco + resultado + resultado + resultado);
        QCOMPARE(rotulos.value(4), QStringLiteral("5 Conta Ignorada duplicada - Conta: 2.3.7.11.01.00.00"));
    }

    // Entity "0" adds the opening entries of both entities up; an account
    // whose level-6 code differs from it is reported at both levels with the
    // same amounts.
    void movimentoTodasEntidades()
    {
        roda(inicial(QStringLiteral("0")), {kMetodoMovimento});
        QMap<QString, QString> porConta;
        const Linhas linhas = linhasDoArquivo(arquivo(kMovimento));
        for (const QStringList &l : linhas) {
            QVERIFY2(!porConta.contains(l.at(0)), qPrintable(l.at(0)));
            porConta.insert(l.at(0), l.at(3) + QLatin1Char('/') + l.at(4));
        }
        QCOMPARE(porConta.value(QStringLiteral("11111020100")), QStringLiteral("170000.00/0.00"));
        QCOMPARE(porConta.value(QStringLiteral("11561010100")), QStringLiteral("12000.00/0.00"));
        QCOMPARE(porConta.value(QStringLiteral("11561010101")), QStringLiteral("12000.00/0.00"));
        QCOMPARE(porConta.value(QStringLiteral("10000000000")), QStringLiteral("182000.00/0.00"));
        QCOMPARE(porConta.value(QStringLiteral("23711010000")), QStringLiteral("0.00/182000.00"));
    }

    // A month with a line without history and a supplier of type "3": both
    // logged, the file is not written.
    void errosDoDiario()
    {
        roda(mensal(QStringLiteral("05"), QStringLiteral("1")), {kDiario});
        QVERIFY(!QFile::exists(arquivo(kDiario)));
        QCOMPARE(log("DESCRICAO"),
                 (QStringList{QStringLiteral("Descrição do Lançamento \"5034\" não pode ser vazio"),
                              QStringLiteral("Tipo de Fornecedor invalido ou não informado. Lançto Sequencial "
                                             "(Diário): \"5035\"")}));
        QCOMPARE(log("REGISTRO"), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
        QCOMPARE(log("STATUS"), (QStringList{QStringLiteral("ERRO"), QStringLiteral("ERRO")}));
    }

    // The stock balance: one record, the opening balance in the initial
    // load, the year up to the month in the monthly load.
    void almoxarifado_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("registro");
        QTest::newRow("abertura") << "inicial" << "1" << QStringList{"2016", "99", "12000.00"};
        QTest::newRow("abertura sem estoque") << "inicial" << "2" << QStringList{"2016", "99", "0.00"};
        QTest::newRow("até março") << "03" << "1" << QStringList{"2016", "03", "12500.00"};
        QTest::newRow("câmara até março") << "03" << "2" << QStringList{"2016", "03", "570.00"};
        QTest::newRow("todas até março") << "03" << "0" << QStringList{"2016", "03", "13070.00"};
    }

    void almoxarifado()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QStringList, registro);
        roda(carga == QLatin1String("inicial") ? inicial(entidade) : mensal(carga, entidade), {kAlmoxarifado});
        QCOMPARE(linhasDoArquivo(arquivo(kAlmoxarifado)), Linhas{registro});
    }
};

QTEST_GUILESS_MAIN(TstContabil)
#include "tst_contabil.moc"
