// The fiscal annexes of the guidelines and the fiscal-responsibility files
// over the demonstration municipality (guidelines law 12/2015, targets of
// 2016, three revenue waivers in LDORENUNCIA.XML of the data folder, risks
// of every type, estimates of 2015, February and March, hearings and
// publications of March of the municipality and of the health fund, an
// entity of type 3) and
// fixtures written here for the waivers' compensations, the risk types and
// the mended cases. Expected rows are typed from those data.
#include "CargaPlanejamento.h"

#include "app/Caminho.h"
#include "engine/Geracao.h"
#include "generators/planejamento/GeradoresPlanejamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
Q_DECLARE_METATYPE(Montagem)

namespace {

void sql(const QString &texto) { DM->Conexao.Exec(texto); }

QString pastaDados() { return NativePath(CaminhoDB(QStringLiteral("D"))); }

const QString kRenunciasDemo = QStringLiteral(QZVQX_SOURCE_DIR "/data/demo/LdoRenuncia.xml");

// A waiver file of the planning module with the given compensations.
void renuncias(const QStringList &compensacoes)
{
    ClientDataSet ds;
    ds.AddField(QStringLiteral("TRIBUTO"), FieldType::String, 255);
    ds.AddField(QStringLiteral("vano1"), FieldType::Float);
    ds.AddField(QStringLiteral("COMPE"), FieldType::String, 255);
    ds.CreateDataSet();
    int n = 0;
    for (const QString &c : compensacoes)
        ds.AppendRecord({QStringLiteral("RENÚNCIA %1").arg(++n), 1000.0 * n, c});
    ds.MergeChangeLog();
    ds.SaveToFile(pastaDados() + QStringLiteral("LDORENUNCIA.XML"));
}

void criaArquivo(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QStringList erros()
{
    QStringList out;
    for (const QString &l : AmbienteGerador::logs())
        if (l.startsWith(QLatin1String("ERRO|")))
            out << l.mid(5);
    return out;
}

const QString kLei = QStringLiteral("00012/2015");
const QString kResolverRiscos = QStringLiteral("Menu Configurações > Lançto. Manual > 13.00 LDO - Passivo/Riscos");

} // namespace

class TstAnexosLDO : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    TGeracao &m_g = m_a.g;

    // Every entity: the annexes belong to none.
    TValoresExecucao planejamento(const QString &ano = {}) const
    {
        return PecasPlanejamento(m_a, QStringLiteral("0"), ano);
    }

    void executa(const QStringList &metodos, const TValoresExecucao &v) { ExecutaPlanejamento(m_a, metodos, v); }
    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }
    bool escrito(const QString &metodo) const { return QFile::exists(m_a.arquivo(metodo + QStringLiteral(".XML"))); }

    static const QStringList &anexos()
    {
        static const QStringList l = {"LDO_AMF_META_FISCAL", "LDO_AMF_RENUNCIA_REC_AUMEN_DES", "LDO_AMF_COMPENSACAO",
                                      "LDO_ARF_PASSIVO_RISCOS"};
        return l;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresPlanejamento();
        QDir().mkpath(pastaDados());
    }
    void init()
    {
        m_a.novaSaida();
        QVERIFY(QFile::copy(kRenunciasDemo, pastaDados() + QStringLiteral("LdoRenuncia.xml")));
    }
    void cleanup()
    {
        m_g.Termina();
        if (DM->Conexao.InTransaction())
            DM->Conexao.Rollback();
        for (const QString &f : QDir(pastaDados()).entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}))
            if (f.compare(QStringLiteral("LDORENUNCIA.XML"), Qt::CaseInsensitive) == 0)
                QFile::remove(pastaDados() + f);
        sql(QStringLiteral("DELETE FROM QZVQX_LRF_AUDIENCIA WHERE EMPRESA = 2"));
        sql(QStringLiteral("DELETE FROM QZVQX_LRF_ANEXOS WHERE EMPRESA IN (1, 2) AND LRFPA_TIPO = 'RGF'"));
    }

    // The demonstration's planning pieces: the four annexes, law 12/2015
    // on every row, no error.
    void anexosDaDemonstracao()
    {
        executa(anexos(), planejamento());
        QCOMPARE(erros(), QStringList());
        const QStringList metas = linhas(QStringLiteral("LDO_AMF_META_FISCAL"));
        QCOMPARE(metas.size(), 45);
        // The targets by target kind, then the compared ones (the years
        // back 3, 2, 1); only the rows of COD 1.
        QCOMPARE(metas.mid(0, 7), (QStringList{kLei + "|1|1|5120000.00", kLei + "|1|2|4980000.00",
                                                kLei + "|1|3|5400000.00", kLei + "|1|4|5100000.00",
                                                kLei + "|1|5|5650000.00", kLei + "|1|6|5210000.00",
                                                kLei + "|2|1|5120000.00"}));
        QCOMPARE(metas.mid(30, 4), (QStringList{kLei + "|1|7|4910000.00", kLei + "|1|8|4720000.00",
                                                 kLei + "|1|9|4500000.00", kLei + "|2|7|4910000.00"}));
        QCOMPARE(metas.last(), kLei + "|5|9|4500000.00");
        // The waivers in the file's order (its codes 3, 1, 2), then the
        // expenditure increases without information.
        QCOMPARE(linhas(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES")),
                 (QStringList{kLei + "|1|1|85000.00|IPTU - ISENÇÃO A APOSENTADOS E PENSIONISTAS",
                              kLei + "|1|2|42000.50|ISS - REDUÇÃO DE ALÍQUOTA PARA MICROEMPRESAS",
                              kLei + "|1|3|12000.00|ITBI - ANISTIA DE MULTAS", kLei + "|2|1|0.00|SEM INFORMAÇÃO"}));
        QCOMPARE(linhas(QStringLiteral("LDO_AMF_COMPENSACAO")),
                 (QStringList{kLei + "|1|1|1|1500.00|IPTU - ISENÇÃO A APOSENTADOS E PENSIONISTAS",
                              kLei + "|1|2|2|1500.50|ISS - REDUÇÃO DE ALÍQUOTA PARA MICROEMPRESAS",
                              kLei + "|1|3|3|2000.00|ITBI - ANISTIA DE MULTAS"}));
        // Every risk row, the law of the register rather than the row's own
        // (the entry forms' two rows name 1620).
        const QStringList riscos = linhas(QStringLiteral("LDO_ARF_PASSIVO_RISCOS"));
        QCOMPARE(riscos.size(), 12);
        QCOMPARE(riscos.first(), kLei + "|1|AÇÕES TRABALHISTAS EM TRAMITAÇÃO|250000.00|ABERTURA DE CRÉDITO PELA "
                                        "RESERVA DE CONTINGÊNCIA");
        QCOMPARE(riscos.last(), kLei + "|10|DISCREPÂNCIA DE PROJEÇÕES|30000.00|REVISÃO DAS METAS NO PRIMEIRO "
                                       "QUADRIMESTRE");
    }

    // A year without targets: 45 rows of 0.00, the first thirty by target
    // kind, the last fifteen by value kind.
    void semMetasDoAno()
    {
        executa({QStringLiteral("LDO_AMF_META_FISCAL")}, planejamento(QStringLiteral("2017")));
        QStringList esperadas;
        for (int tmf = 1; tmf <= 5; ++tmf)
            for (int tvmf = 1; tvmf <= 6; ++tvmf)
                esperadas << QStringLiteral("%1|%2|%3|0.00").arg(kLei).arg(tmf).arg(tvmf);
        for (int tvmf = 7; tvmf <= 9; ++tvmf)
            for (int tmf = 1; tmf <= 5; ++tmf)
                esperadas << QStringLiteral("%1|%2|%3|0.00").arg(kLei).arg(tmf).arg(tvmf);
        QCOMPARE(linhas(QStringLiteral("LDO_AMF_META_FISCAL")), esperadas);
    }

    // Without the planning module's file: the two placeholders, and no
    // compensation.
    void semArquivoDeRenuncias()
    {
        cleanup();
        TValoresExecucao v = planejamento();
        v.GerarSemRegistros = true;
        executa({QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"), QStringLiteral("LDO_AMF_COMPENSACAO")}, v);
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES")),
                 (QStringList{kLei + "|1|1|0.00|SEM INFORMAÇÃO", kLei + "|2|1|0.00|SEM INFORMAÇÃO"}));
        QCOMPARE(linhas(QStringLiteral("LDO_AMF_COMPENSACAO")), QStringList());
    }

    // A waiver's compensation as the planning module writes it.
    void compensacoes_data()
    {
        QTest::addColumn<QString>("compensacao");
        QTest::addColumn<QString>("valor"); // "" the error
        QTest::newRow("inteiro") << "1500" << "1500.00";
        QTest::newRow("milhar com ponto") << "1.500" << "1500.00";
        QTest::newRow("vírgula decimal") << "1.500,50" << "1500.50";
        QTest::newRow("com moeda") << "R$ 2.000,05" << "2000.05";
        QTest::newRow("vazia") << "" << "";
        QTest::newRow("sem algarismos") << "NÃO HÁ" << "";
    }
    void compensacoes()
    {
        QFETCH(QString, compensacao);
        QFETCH(QString, valor);
        cleanup();
        renuncias({compensacao});
        executa({QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"), QStringLiteral("LDO_AMF_COMPENSACAO")},
                planejamento());
        if (valor.isEmpty()) {
            QCOMPARE(erros(), QStringList{"O conteúdo do campo \"COMPENSAÇÃO\" deve ser preenchido ou maior que "
                                          "zero|Módulo PPA/LDO > Programas LDO > Dig. Anexos > Aba Renuncia Receitas > "
                                          "Campo Compensação"});
            QVERIFY(!escrito(QStringLiteral("LDO_AMF_COMPENSACAO")));
        } else {
            QCOMPARE(erros(), QStringList());
            QCOMPARE(linhas(QStringLiteral("LDO_AMF_COMPENSACAO"), {"LAMFC_Valor"}), QStringList{valor});
        }
    }

    // The liability types the risks must cover, compared whole.
    void tiposDePassivo_data()
    {
        QTest::addColumn<QString>("apagar"); // types of the demonstration's rows taken out
        QTest::addColumn<QStringList>("faltam");
        QTest::newRow("todos") << "" << QStringList{};
        QTest::newRow("tipos 1 a 8") << "10, 99" << QStringList{"99"};
        QTest::newRow("10 não é 1") << "1" << QStringList{"1"};
        QTest::newRow("nenhum") << "1, 2, 3, 4, 5, 6, 7, 8, 10, 99"
                                << QStringList{"", "1", "2", "3", "4", "5", "6", "7", "8", "99"};
    }
    void tiposDePassivo()
    {
        QFETCH(QString, apagar);
        QFETCH(QStringList, faltam);
        DM->Conexao.StartTransaction();
        if (!apagar.isEmpty())
            sql(QStringLiteral("DELETE FROM QZVQX_LDORISCO WHERE TIPO IN (%1)").arg(apagar));
        executa({QStringLiteral("LDO_ARF_PASSIVO_RISCOS")}, planejamento());
        QStringList esperados;
        for (const QString &t : faltam)
            esperados << (t.isEmpty() ? QStringLiteral("LDO Passivo Riscos esta sem lançamento e é necessário.")
                                      : "LDO Passivo Riscos esta sem lançamento de TIPO \"" + t + "\" e é necessário.") +
                             QLatin1Char('|') + kResolverRiscos;
        QCOMPARE(erros(), esperados);
        QCOMPARE(escrito(QStringLiteral("LDO_ARF_PASSIVO_RISCOS")), faltam.isEmpty());
    }

    // Mended: the guidelines law of one run does not pass to the next.
    void leiDaLDOdeCadaExecucao()
    {
        executa({QStringLiteral("LDO_AMF_META_FISCAL")}, planejamento());
        QCOMPARE(m_g.LEI_LDO, kLei);
        DM->Conexao.StartTransaction();
        sql(QStringLiteral("UPDATE PPA_CADASTRO SET TIPO_LANC = 'AL' WHERE CODLEI = 2"));
        executa({QStringLiteral("LDO_AMF_META_FISCAL")}, planejamento());
        QCOMPARE(m_g.LEI_LDO, QString());
        QCOMPARE(linhas(QStringLiteral("LDO_AMF_META_FISCAL"), {"LEI_Numero"}).first(), QString());
    }

    // Mended: a law number without digits is an error of the targets' file
    // and the chain goes on.
    void leiSemAlgarismos()
    {
        DM->Conexao.StartTransaction();
        sql(QStringLiteral("UPDATE PPA_CADASTRO SET LEI = 'XII' WHERE CODLEI = 2"));
        executa({QStringLiteral("LDO_AMF_META_FISCAL"), QStringLiteral("LDO_ARF_PASSIVO_RISCOS")}, planejamento());
        QCOMPARE(erros(), QStringList{"Número da Lei da LDO sem algarismos: \"XII\"|LDO > Lei da LDO > Campo Lei e "
                                      "Data da Lei"});
        QVERIFY(!escrito(QStringLiteral("LDO_AMF_META_FISCAL")));
        QVERIFY(escrito(QStringLiteral("LDO_ARF_PASSIVO_RISCOS")));
    }

    // Mended: the compensations without the waiver file of the load are one
    // error of their file, and the chain goes on.
    void compensacaoSemArquivoDaCarga()
    {
        executa({QStringLiteral("LDO_AMF_COMPENSACAO"), QStringLiteral("LDO_ARF_PASSIVO_RISCOS")}, planejamento());
        QCOMPARE(AmbienteGerador::logs(),
                 QStringList{"ERRO|Arquivo LDO_AMF_RENUNCIA_REC_AUMEN_DES.XML não encontrado na pasta da carga.|Gere os "
                             "2 XMLS juntos para tentar resolver o problema. Verifique tambem se foi lançado os "
                             "registros no sistema de PPA/LDO."});
        QVERIFY(!escrito(QStringLiteral("LDO_AMF_COMPENSACAO")));
        QVERIFY(escrito(QStringLiteral("LDO_ARF_PASSIVO_RISCOS")));
    }

    // A waiver missing from the waiver file of the load.
    void renunciaAusenteDaCarga()
    {
        executa({QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES")}, planejamento());
        cleanup();
        m_g.Termina();
        renuncias({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        TValoresExecucao v = planejamento();
        v.Caminho = m_a.saida->path() + QLatin1Char('/');
        executa({QStringLiteral("LDO_AMF_COMPENSACAO")}, v);
        QCOMPARE(erros(), QStringList{"Lançamento não encontrado no XML LDO_AMF_RENUNCIA_REC_AUMEN_DES (Lei/Tipo/NºSeq.: "
                                      "00012/2015/1/4)|Gere os 2 XMLS juntos para tentar resolver o problema. Verifique "
                                      "tambem se foi lançado os registros no sistema de PPA/LDO."});
    }

    // The impact estimates: of earlier years in the planning pieces, of the
    // month in the monthly load, each naming its PDF by its code.
    void estimativas_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("pdf"); // placed in the load-type folder
        QTest::newRow("planejamento")
            << "" << QStringList{"161|20/11/2015|1|S|LRFEI_201600_00161.PDF|CRIAÇÃO DO PROGRAMA MUNICIPAL DE TRANSPORTE "
                                 "ESCOLAR"}
            << QStringList{"ADVERTENCIA|Indicativo: Crie ou altere Arquivo LRFEI_201600_00161.PDF confome solicitado pelo "
                           "Zelbo|"}
            << "";
        // The estimate of 10/02/2016 (code 1) stays out.
        QTest::newRow("março, não fevereiro")
            << "03 - MARÇO"
            << QStringList{"2|07/03/2016|1|N|LRFEI_201603_00002.PDF|PROJETO DE LEI Nº 12/2016 - CONSTRUÇÃO DA CRECHE DO "
                           "BAIRRO ALTO",
                           "163|10/03/2016|1|S|LRFEI_201603_00163.PDF|AMPLIAÇÃO DA REDE DE ENSINO FUNDAMENTAL"}
            << QStringList{"ADVERTENCIA|Indicativo: Crie ou altere Arquivo LRFEI_201603_00163.PDF confome solicitado pelo "
                           "Zelbo|"}
            << "CARGA MENSAL (03 - MARÇO)/lrfei_201603_00002.pdf";
    }
    void estimativas()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, avisos);
        QFETCH(QString, pdf);
        const TValoresExecucao v = mes.isEmpty() ? planejamento() : m_a.mensal(mes);
        if (!pdf.isEmpty())
            criaArquivo(v.Caminho + pdf);
        executa({QStringLiteral("LRF_ESTIMATIVA_IMPACTO")}, v);
        QCOMPARE(AmbienteGerador::logs(), avisos);
        QCOMPARE(linhas(QStringLiteral("LRF_ESTIMATIVA_IMPACTO")), esperadas);
    }

    // The hearings of the month of entities of types 1 and 2, numbered by
    // row; the health fund's (type 3, on 11/03) is not exported.
    void audiencias()
    {
        sql(QStringLiteral("INSERT INTO QZVQX_LRF_AUDIENCIA (EMPRESA, LRFAP_DATA, LRFAP_EXERCICIO, LRFAP_QUADRIMESTRE) "
                           "VALUES (2, '2016-03-11', '2015', '3')"));
        const TValoresExecucao v = m_a.mensal(QStringLiteral("03 - MARÇO"), QStringLiteral("0"));
        criaArquivo(v.Caminho + QStringLiteral("CARGA MENSAL (03 - MARÇO)/lrfap_201603_00002.pdf"));
        executa({QStringLiteral("LRF_AUDIENCIA_PUBLICA")}, v);
        QCOMPARE(AmbienteGerador::logs(), QStringList{"ADVERTENCIA|Indicativo: Arquivo LRFAP_201603_00001.PDF não "
                                                      "encontrado|Data: 04/03/2016 Exercicio: 2015 Quadrimestre: 3"});
        QCOMPARE(linhas(QStringLiteral("LRF_AUDIENCIA_PUBLICA")),
                 (QStringList{"04/03/2016|2015|3|LRFAP_201603_00001.PDF", "11/03/2016|2015|3|LRFAP_201603_00002.PDF"}));
    }

    // The publications: type 1 only for the RREO, periodicity 1 only for
    // four-monthly reports; the health fund's (type 3) is not exported.
    void publicacoes()
    {
        sql(QStringLiteral("INSERT INTO QZVQX_LRF_ANEXOS (EMPRESA, LRFPA_EXERCICIO, LRFPA_TIPO, LRFPA_PERIODO, "
                           "LRFPA_PERIODICIDADE, LRFPA_DATA, LRFPA_VEICCOMUNICACAO) VALUES (2, '2015', 'RGF', '3', "
                           "'Quadrimestral', '2016-03-29', 'MURAL DA CÂMARA')"));
        sql(QStringLiteral("INSERT INTO QZVQX_LRF_ANEXOS (EMPRESA, LRFPA_EXERCICIO, LRFPA_TIPO, LRFPA_PERIODO, "
                           "LRFPA_PERIODICIDADE, LRFPA_DATA, LRFPA_VEICCOMUNICACAO) VALUES (1, '2015', 'RGF', '2', "
                           "'Semestral', '2016-03-30', 'MURAL DA PREFEITURA')"));
        executa({QStringLiteral("LRF_PUBLICACAO_ANEXOS")}, m_a.mensal(QStringLiteral("03 - MARÇO"), QStringLiteral("0")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        QCOMPARE(linhas(QStringLiteral("LRF_PUBLICACAO_ANEXOS")),
                 (QStringList{"2016|1|1|2|28/03/2016|DIÁRIO OFICIAL DOS MUNICÍPIOS DE VORLANDA|",
                              "2015|2|3|1|29/03/2016|MURAL DA CÂMARA|", "2015|2|2|2|30/03/2016|MURAL DA PREFEITURA|"}));
    }
};

QTEST_MAIN(TstAnexosLDO)
#include "tst_anexosldo.moc"
