// The agreement files over the demonstration municipality's March (two
// agreements signed, one amended, one rescinded, an accountability with two
// documents) and July fixtures written here (agreements from 7001) for the
// shares and the authorising law. Expected rows are typed from the
// demonstration's and the fixtures' own values.
#include "AmbienteGerador.h"

#include "engine/Geracao.h"
#include "generators/convenio/GeradoresConvenio.h"

#include <QtTest>

namespace {

// Takes no bound values, which is enough for the fixed DELETE in cleanup. A statement with varying
// values goes through Exec with named parameters, as convenio does.
void sql(const QString &texto) { DM->Conexao.Exec(texto); }

// A July agreement of the municipality with the given participants (kind
// and share of the grantor and of the beneficiary) and authorising law.
void convenio(const QString &tipoConcedente, const QVariant &concedente, const QString &tipoFavorecido,
              const QVariant &favorecido, const QString &lei = QStringLiteral("1672-2016"))
{
    // Key 7001 and number 000701/2016 are fixed, so a test can hold one such agreement at a time,
    // and the key must stay above 7000 for cleanup to find it. The signing on 4 July and the
    // publication on 5 July place it in the July runs. A default QVariant stands for a share left
    // unfilled.
    DM->Conexao.Exec(
        QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, MODALIDADE, TIPOCONC, PARTICCONC, "
                       "TIPOFAVOREC, PARTICFAVOR, CODIF, CODIF_CONC, DATA, DTVENC, ESPECIF, DTPUB, VALOR, NUMPARCELA, "
                       "TIPOPRES, CONTA, LEGISLACAONUM, FUNCAO) VALUES (7001, 1, '000701/2016', '2016', '1', '1', "
                       ":TIPOCONC, :CONC, :TIPOFAV, :FAV, 7, 161, '2016-07-04', '2016-12-31', 'CONVÊNIO DE TESTE', "
                       "'2016-07-05', 1000, 1, '01 - PARCIAL', 1, :LEI, '12')"),
        {{QStringLiteral("TIPOCONC"), tipoConcedente},
         {QStringLiteral("CONC"), concedente},
         {QStringLiteral("TIPOFAV"), tipoFavorecido},
         {QStringLiteral("FAV"), favorecido},
         {QStringLiteral("LEI"), lei}});
}

// The order here is the order of the fields in the expected rows, 25 to a row. Moving or adding a
// name means retyping each row that is compared with this list.
const QStringList kCamposConvenio = {
    "CONV_Numero",         "CONV_NumAditivo",        "CONV_Natureza",       "CONV_Tipo",
    "CONV_Modalidade",     "CONV_ParticFederal",     "CONV_ParticEstadual", "CONV_ParticMunicipal",
    "CONV_ParticNaoGovernamental", "TMO_Codigo",     "CONV_DataAssinatura", "CONV_DataVencimento",
    "CONV_DataPublicacao", "CONV_TipoAditivoValor",  "CONV_Valor",          "CONV_NumParcela",
    "CONV_TipoPrestacaoContas", "CONV_NomeArqPDF",   "BCO_Codigo",          "AGN_Codigo",
    "CCBCO_Numero",        "CCBCO_Tipo",             "LEI_Numero",          "CONV_Obra",
    "CONV_AreaAplicacao"};

} // namespace

// The database is opened once for the whole class, while output and fixtures last for one test or
// data row. Each test runs the generators for a month, then compares the log and the lines of the
// XML files with typed values.
class TstConvenio : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Refers into m_a, so it has to be declared after it: members are initialised in declaration
    // order.
    TGeracao &m_g = m_a.g;

    // The methods to run are given apart from the full list of agreement methods, which goes along
    // as the files on offer. A test thus picks one or two without narrowing that list.
    void executa(const QStringList &metodos, const TValoresExecucao &v)
    {
        QStringList todos;
        for (const QString &m : MetodosConvenio())
            todos << m;
        m_a.executa(metodos, v, todos);
    }
    // Returned by value, so a test can change an option in its copy without touching the next
    // row's run.
    TValoresExecucao marco() const { return m_a.mensal(QStringLiteral("03 - MARÇO")); }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresConvenio();
    }
    void init() { m_a.novaSaida(); }
    // Qt Test calls this after each data row, even when a QCOMPARE has failed and left the test
    // early. Key 7001 is therefore free again for the next row of participacoes.
    void cleanup()
    {
        m_g.Termina();
        sql(QStringLiteral("DELETE FROM CADCONV WHERE CONVENIO > 7000"));
    }

    // March's files, as the demonstration's agreements say.
    void arquivosDeMarco_data()
    {
        // The names and types of these columns must match the QFETCH lines of arquivosDeMarco,
        // which looks them up by text at run time.
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("contaAEsquerda");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("esperadas");
        // Covers four fields at once, BCO_Codigo to CCBCO_Tipo, and ends in a bar because
        // LEI_Numero follows directly.
        const QString conta = QStringLiteral("001|1234-5|12345-6|1|");
        QTest::newRow("convênios e aditivo")
            << "CONVENIO" << "N" << kCamposConvenio
            << QStringList{
                   // 80% federal, 20% municipal.
                   "00000000161/2016|00000000000/2016|1|2|1|80.00|0.00|20.00|0.00|1|04/03/2016|03/03/2017|07/03/2016||"
                   "250000.00|3|01||" + conta + "01672/2016|N|12",
                   // A consortium of two municipalities, modality 2: no
                   // instalments.
                   "00000000162/2016|00000000000/2016|1|2|2|0.00|0.00|100.00|0.00|1|18/03/2016|31/12/2016|21/03/2016||"
                   "40000.00||02||" + conta + "01671/2016|N|26",
                   // The amendment of March of an agreement of January: its
                   // dates and value, an increase.
                   "00000000163/2016|00000000001/2016|4|2|1|0.00|70.00|30.00|0.00|1|15/03/2016|30/06/2017|17/03/2016|1|"
                   "15000.00|6|01||" + conta + "00012/2015|N|12"};
        // With the option on, 1234-5 loses its hyphen and is filled to ten digits, 0000012345,
        // while 12345-6 is filled with zeros but keeps its hyphen. The same three agreements as in
        // the row above give three equal lines.
        QTest::newRow("conta com zeros à esquerda")
            << "CONVENIO" << "S" << QStringList{"AGN_Codigo", "CCBCO_Numero"}
            << QStringList{"0000012345|00000000012345-6", "0000012345|00000000012345-6", "0000012345|00000000012345-6"};
        // The last field is the share applied to the agreement's value: 80% of 250000 is 200000
        // and 20% is 50000. For the amendment the base is 60000 (70% gives 42000, 30% gives
        // 18000), not the 15000 of the amendment itself. Agreement 162 has no percentages, so both
        // fields stay empty here, although CONVENIO reports it as 100.00 municipal. Grantors come
        // first, then the beneficiary of each.
        QTest::newRow("participantes: os do aditivo outra vez")
            << "PARTICIPANTE_CONVENIO" << "N" << QStringList{}
            << QStringList{"00000000161/2016|00000000000/2016|00.378.257/0001-81|80.00|200000.00",
                           "00000000162/2016|00000000000/2016|08.734.192/0001-71||",
                           "00000000163/2016|00000000001/2016|07.521.843/0001-82|70.00|42000.00",
                           "00000000161/2016|00000000000/2016|46.031.512/0001-16|20.00|50000.00",
                           "00000000162/2016|00000000000/2016|46.031.512/0001-16||",
                           "00000000163/2016|00000000001/2016|46.031.512/0001-16|30.00|18000.00"};
        // The municipality's certificate is repeated for each agreement it takes part in. The
        // amendment 163 brings none, unlike in the participants' file, and the grantor of 162 has
        // no row.
        QTest::newRow("certidões dos participantes")
            << "PARTICIPANTE_CONVENIO_CERTIDAO" << "N" << QStringList{}
            << QStringList{"00000000161/2016|00000000000/2016|00.378.257/0001-81|CND 000142/2016|01|01/02/2016|01/08/2016",
                           "00000000161/2016|00000000000/2016|46.031.512/0001-16|CRF 2016020415|05|15/02/2016|15/05/2016",
                           "00000000162/2016|00000000000/2016|46.031.512/0001-16|CRF 2016020415|05|15/02/2016|15/05/2016"};
        // The dates are the CONV_DataPublicacao of 161 and 162. The amendment, published on
        // 17/03/2016, gives no row.
        QTest::newRow("publicações") << "PUBLICACAO_CONVENIO" << "N" << QStringList{}
                                     << QStringList{"00000000161/2016|00000000000/2016|07/03/2016|1|NÃO CONSTA",
                                                    "00000000162/2016|00000000000/2016|21/03/2016|1|NÃO CONSTA"};
        // Two documents of one accountability: approved, no forwarding
        // letter, no yield.
        QTest::newRow("prestação de contas")
            << "PRESTACAO_CONTAS_CONVENIO" << "N" << QStringList{}
            << QStringList{
                   "00000000123/2016|00000000000/2016|4|16/03/2016|1|00000046100/2016||00/00/0000|5000.00|S|||0.00",
                   "00000000123/2016|00000000000/2016|4|16/03/2016|2|00000000017/2016||00/00/0000|3000.00|S|||0.00"};
        // The agreement is numbered in 2015 and still belongs to March 2016, the month of its
        // rescission.
        QTest::newRow("rescisão")
            << "RESCISAO_CONVENIO" << "N" << QStringList{}
            << QStringList{"00000000098/2015|00000000000/2015|25/03/2016|DESISTÊNCIA DO CONCEDENTE POR FALTA DE "
                           "RECURSOS|28/03/2016"};
    }
    void arquivosDeMarco()
    {
        QFETCH(QString, metodo);
        QFETCH(QString, contaAEsquerda);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, esperadas);
        TValoresExecucao v = marco();
        // Set on every row, "N" included, so the result does not hang on the default that mensal
        // gives.
        v.CkZeroAEsquerdaNaContaBancaria = contaAEsquerda;
        executa({metodo}, v);
        // Checked before the file, so that a logged error shows up as itself and not as missing
        // lines.
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        // List comparison is sensitive to order, so this also fixes the sequence in which the
        // generator writes its rows.
        QCOMPARE(m_a.linhas(metodo + QStringLiteral(".XML"), campos), esperadas);
    }

    // The shares by the participants' kinds, and their sum against 100.
    void participacoes_data()
    {
        // Each row fills either esperada or calculado, never both: a filled calculado means the
        // run must fail.
        QTest::addColumn<QString>("tipoConcedente");
        QTest::addColumn<QVariant>("concedente");
        QTest::addColumn<QString>("tipoFavorecido");
        QTest::addColumn<QVariant>("favorecido");
        QTest::addColumn<QString>("esperada"); // federal|state|municipal|non-governmental
        QTest::addColumn<QString>("calculado"); // the sum in the error; "" none
        QTest::newRow("80 federal e 20 municipal") << "1 - FEDERAL" << QVariant(80) << "3 - MUNICIPAL" << QVariant(20)
                                                   << "80.00|0.00|20.00|0.00" << "";
        // Two participants of the same kind are added into one field, 50 + 50 = 100.00 municipal.
        QTest::newRow("50 e 50 municipais") << "3 - MUNICIPAL" << QVariant(50) << "3 - MUNICIPAL" << QVariant(50)
                                            << "0.00|0.00|100.00|0.00" << "";
        QTest::newRow("estadual e não governamental") << "2 - ESTADUAL" << QVariant(75.5) << "4 - ONG" << QVariant(24.5)
                                                      << "0.00|75.50|0.00|24.50" << "";
        QTest::newRow("60 e 30") << "1 - FEDERAL" << QVariant(60) << "3 - MUNICIPAL" << QVariant(30)
                                 << "" << "90";
        // The missing share counts as zero, so the sum stays at 99.5 and is reported with a
        // decimal comma.
        QTest::newRow("parte sem percentual") << "1 - FEDERAL" << QVariant(99.5) << "3 - MUNICIPAL" << QVariant()
                                              << "" << "99,5";
    }
    void participacoes()
    {
        QFETCH(QString, tipoConcedente);
        QFETCH(QVariant, concedente);
        QFETCH(QString, tipoFavorecido);
        QFETCH(QVariant, favorecido);
        QFETCH(QString, esperada);
        QFETCH(QString, calculado);
        convenio(tipoConcedente, concedente, tipoFavorecido, favorecido);
        executa({QStringLiteral("CONVENIO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        if (calculado.isEmpty()) {
            QCOMPARE(AmbienteGerador::logs(), QStringList());
            QCOMPARE(m_a.linhas(QStringLiteral("CONVENIO.XML"),
                                {"CONV_ParticFederal", "CONV_ParticEstadual", "CONV_ParticMunicipal",
                                 "CONV_ParticNaoGovernamental"}),
                     QStringList{esperada});
        } else {
            QCOMPARE(AmbienteGerador::logs(),
                     QStringList{"ERRO|A soma dos percentuais do convênio n.º \"000701/2016\" deverá ser igual a 100 "
                                 "(calculado = " + calculado + ") para as participações federal, estadual, municipal e "
                                 "não governamental|Módulo Contas > Cadastros Auxiliares > 8 - Convênios"});
            // A wrong sum must leave no file at all, not one without the faulty agreement.
            QVERIFY(!QFile::exists(m_a.arquivo(QStringLiteral("CONVENIO.XML"))));
        }
    }

    // The sum as the check writes it, up to 15 significant digits.
    void somaDasParticipacoes_data()
    {
        QTest::addColumn<QList<double>>("partes");
        QTest::addColumn<QString>("soma");
        // Parts such as 33.33 have no exact binary form, so their sum may miss 100 by a tiny
        // amount; the rounded text must still read "100".
        QTest::newRow("terços") << QList<double>{33.33, 33.33, 33.34, 0} << "100";
        QTest::newRow("quartos") << QList<double>{25, 25, 25, 25} << "100";
        QTest::newRow("falta meio") << QList<double>{99.5, 0, 0, 0} << "99,5";
    }
    void somaDasParticipacoes()
    {
        QFETCH(QList<double>, partes);
        QFETCH(QString, soma);
        // Reads positions 0 to 3 without a check, so each row needs exactly four parts, zeros
        // included.
        QCOMPARE(SomaDasParticipacoes(partes[0], partes[1], partes[2], partes[3]), soma);
    }

    // Mended: an authorising law without "-" is all number, with no year;
    // the reference is then empty, as the law check gives it, and nothing
    // is logged.
    void leiSemAno()
    {
        // The shares add up to 100, which keeps the sum check quiet and leaves the law as the only
        // unusual value.
        convenio(QStringLiteral("1 - FEDERAL"), 80, QStringLiteral("3 - MUNICIPAL"), 20, QStringLiteral("1672"));
        executa({QStringLiteral("CONVENIO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        // The number is filled to eleven digits before the year, and nothing follows the bar
        // because the law reference is empty.
        QCOMPARE(m_a.linhas(QStringLiteral("CONVENIO.XML"), {"CONV_Numero", "LEI_Numero"}),
                 QStringList{"00000000701/2016|"});
    }

    // May: the agreement of 60% and 30%, the accountability document
    // without the origin of its resources.
    void errosDeMaio()
    {
        // Inserts no fixture: both faults are in the demonstration's May. Running the two methods
        // together also shows that the error of the first does not stop the second.
        executa({QStringLiteral("CONVENIO"), QStringLiteral("PRESTACAO_CONTAS_CONVENIO")},
                m_a.mensal(QStringLiteral("05 - MAIO")));
        const QString resolver = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios");
        // The outer parentheses keep the macro from splitting the list at its comma. The texts are
        // compared whole, down to the space that ends the last one.
        QCOMPARE(AmbienteGerador::logs(),
                 (QStringList{"ERRO|A soma dos percentuais do convênio n.º \"000165/2016\" deverá ser igual a 100 "
                              "(calculado = 90) para as participações federal, estadual, municipal e não "
                              "governamental|" + resolver,
                              "ERRO|Origem do Recurso do da Prestação do Convênio não pode ser vazia (Convênio n.º "
                              "000123/2016)|Módulo Contas > Prestação de Contas > AUX/SUBVENÇÃO/CONTRIBUIÇÕES - "
                              "CONCEDIDOS > Prestação de Contas "}));
    }
};

// Supplies main with an application object. The .moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TstConvenio)
#include "tst_convenio.moc"
