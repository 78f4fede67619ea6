// The per-diem files over the demonstration municipality's March (per diems
// of servants with six- and five-digit position codes, of a council member
// by CPF, of a servant whose registration has no digit, one of three and a
// half days; a reversal) and July fixtures written here (keys from 7001):
// the traveller's identification and position code, the dates of the trip,
// the reversals' taxpayer numbers, and the position-law switch of the
// installation.
#include "AmbienteGerador.h"
#include "LinhaTeste.h"

#include "app/Caminho.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "generators/RegistroGeradores.h"
#include "generators/adiantamento/GeradoresAdiantamento.h"
#include "platform/IniFile.h"

#include <QtTest>

namespace {

const QString kDiaria = QStringLiteral("DIARIA");
const QString kResolver = QStringLiteral("|Módulo Contas > Liquidação > Diárias");

// A per diem of July (commitment 701 paid on the 6th) and its traveller.
struct Diaria {
    QVariant tipo = QStringLiteral("1");
    QVariant cpf = QStringLiteral("258.369.147-37");
    QVariant matricula = QStringLiteral("512");
    QVariant cargo = QStringLiteral("142205");
    QVariant saida = QStringLiteral("2016-07-11");
    QVariant retorno = QStringLiteral("2016-07-12");
    double valor = 180;
};

void insereDiaria(const Diaria &d)
{
    insere("DESPES", {{"PKEMP", 7001}, {"NEMPG", 701}, {"DATAE", "2016-07-05"}, {"DTPAG", "2016-07-06"}, {"TPEM", "OR"},
                      {"VADEM", 180}, {"ANULA", d.valor < 0 ? 180 : 0}, {"PRODU", "DIÁRIAS DE TESTE"}, {"FICHA", 1201},
                      {"CODIF", 231}, {"CATEC", "3.3.90.14.00"}, {"ELEMENTO", "14"}});
    insere("VKRBN_DIARIA", {{"PKEMP", 7001}, {"NUMSUB", 1}, {"TIPO_IDENTIF", d.tipo}, {"CPF", d.cpf},
                            {"MATRICULA", d.matricula}, {"DT_SAIDA", d.saida}, {"DT_CHEGADA", d.retorno},
                            {"VLR_TOTAL", d.valor}, {"QTD", 1}, {"TIPODIARIA", "1 - DIÁRIA NO ESTADO"},
                            {"NATUREZADIARIA", "01 - CAPACITAÇÃO"}, {"CARGO_CODIGO", d.cargo},
                            {"DATADOCUMENTODIARIA", "2016-07-05"}, {"CARGOLEICRIACAO", "123"},
                            {"CIDADE", "PORTO VORLANDA"}, {"MOTIVO", "CURSO DE TESTE"}});
}

} // namespace

Q_DECLARE_METATYPE(Diaria)

class TstDiaria : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    QStringList linhas(const QString &metodo, const QStringList &campos = {}) const
    {
        return m_a.linhas(metodo + QStringLiteral(".XML"), campos);
    }
    void executa(const QStringList &metodos, const TValoresExecucao &v)
    {
        m_a.executa(metodos, v, lista(MetodosAdiantamento()));
    }

private Q_SLOTS:
    void initTestCase() { RegistraTodosGeradores(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // The per diems paid in March as the file reports them: the servants
    // by registration with their positions (six digits as the court's
    // occupation code, five as they are), the council member and the
    // servant without registration digits by masked CPF; the accountability
    // of two of them by bare digits.
    void diariasDeMarco()
    {
        executa({kDiaria, QStringLiteral("PRESTACAO_CONTAS_DIARIA")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        const QString origem = QStringLiteral("|SÃO JOSÉ DO VORLANDA|");
        QCOMPARE(linhas(kDiaria),
                 (QStringList{"00000000071/2016|0000000512|1|09/03/2016|11/03/2016|450.00|2.5|1|01|1422.05|08/03/2016|"
                              "123" + origem + "PORTO VORLANDA|PARTICIPAÇÃO NO CURSO DE CONTABILIDADE APLICADA AO "
                              "SETOR PÚBLICO|02|001|000071/2016|08/03/2016",
                              "00000000072/2016|0000000731|1|14/03/2016|17/03/2016|630.00|3.5|1|02|41010|10/03/2016|"
                              "1234" + origem + "PORTO VORLANDA|REUNIÃO SOBRE O TRANSPORTE ESCOLAR NA SECRETARIA DE "
                              "ESTADO DA EDUCAÇÃO|02|001|000072/2016|11/03/2016",
                              "00000000073/2016|369.258.147-55|2|16/03/2016|17/03/2016|180.00|1.0|||||" + origem +
                                  "SANTA LUZIA DO VORLANDA|CONFERÊNCIA REGIONAL DE SAÚDE|02|001|000073/2016|15/03/2016",
                              "00000000074/2016|741.852.963-55|2|21/03/2016|22/03/2016|270.00|1.5|||||" + origem +
                                  "PORTO VORLANDA|ENTREGA DA PRESTAÇÃO DE CONTAS ANUAL NO TRIBUNAL DE CONTAS|02|001|"
                                  "000074/2016|18/03/2016"}));
        QCOMPARE(linhas(QStringLiteral("PRESTACAO_CONTAS_DIARIA")),
                 (QStringList{"00000000071/2016|0000000512|14/03/2016|450.00|S||",
                              "00000000073/2016|36925814755|21/03/2016|180.00|S||"}));
    }

    // The traveller and the position, one per diem each.
    void identificacao_data()
    {
        QTest::addColumn<Diaria>("diaria");
        QTest::addColumn<QString>("esperada"); // identification|type|position; "" not written
        QTest::addColumn<QStringList>("erros");
        Diaria d;
        QTest::newRow("servidor, seis dígitos") << d << "0000000512|1|1422.05" << QStringList();
        d.cargo = QStringLiteral("41010");
        QTest::newRow("servidor, cinco dígitos") << d << "0000000512|1|41010" << QStringList();
        d.matricula = QStringLiteral("S/N");
        QTest::newRow("matrícula sem dígito") << d << "258.369.147-37|2|" << QStringList();
        d = Diaria();
        d.tipo = QStringLiteral("2");
        d.cpf = QStringLiteral("25836914737");
        QTest::newRow("por CPF") << d << "258.369.147-37|2|" << QStringList();
        d = Diaria();
        d.tipo = QStringLiteral("3");
        QTest::newRow("outro tipo")
            << d << ""
            << QStringList{"ERRO|A Matricula ou CPF do Funcionário não pode ser vazio (CPF: 258.369.147-37) Nº "
                           "Empenho: 701" + kResolver};
        d.tipo = QVariant();
        QTest::newRow("sem tipo")
            << d << ""
            << QStringList{"ERRO|Tipo de Identificação do Funcionário não pode ser vazio (Nº Empenho: 701 - CPF: "
                           "258.369.147-37). Alguns campos deste xml necessitam desta informação para serem "
                           "preenchidos." + kResolver};
        d = Diaria();
        d.cargo = QStringLiteral("999999");
        QTest::newRow("cargo desconhecido")
            << d << ""
            << QStringList{"ERRO|O conteúdo do campo \"Codigo do Cargo\" (\"999999\") não é um valor válido. Nº "
                           "Empenho: 701" + kResolver};
        d.cargo = QVariant();
        QTest::newRow("servidor sem cargo")
            << d << ""
            << QStringList{"ERRO|O conteúdo do campo \"Codigo do Cargo\" (\"\") é obrigatório quando a diária for "
                           "concedida a servidor (Nº Empenho: 701" + kResolver};
        d = Diaria();
        d.retorno = QStringLiteral("2016-07-10");
        QTest::newRow("retorno antes da saída")
            << d << ""
            << QStringList{"ERRO|O conteúdo do campo Data de Retorno \"10/07/2016\" não pode ser menor que o conteúdo "
                           "do campo Data de Saida \"11/07/2016\" - Nº Empenho: 701" + kResolver};
        d.retorno = QStringLiteral("2016-07-11");
        QTest::newRow("retorno no mesmo dia") << d << "0000000512|1|1422.05" << QStringList();
    }

    void identificacao()
    {
        QFETCH(Diaria, diaria);
        QFETCH(QString, esperada);
        QFETCH(QStringList, erros);
        insereDiaria(diaria);
        executa({kDiaria}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(), erros);
        if (esperada.isEmpty())
            QVERIFY(!QFile::exists(m_a.arquivo(kDiaria + QStringLiteral(".XML"))));
        else
            QCOMPARE(linhas(kDiaria, {"DIAR_IdentificBeneficiado", "DIAR_IdentificTipo", "CFPESS_Codigo"}),
                     QStringList{esperada});
    }

    // A per diem without departure date is an error of its own; the files
    // after it in the chain are still written.
    void semDataDeSaida()
    {
        Diaria d;
        d.saida = QVariant();
        insereDiaria(d);
        executa({kDiaria, QStringLiteral("SOLICITACAO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(),
                 QStringList{"ERRO|Data de Saída ou de Retorno da Diária inválida (Nº Empenho: 701)" + kResolver});
        QVERIFY(!QFile::exists(m_a.arquivo(kDiaria + QStringLiteral(".XML"))));
        QCOMPARE(linhas(QStringLiteral("SOLICITACAO"), {"SOLIC_NumProcesso", "SOLIC_Tipo"}),
                 QStringList{"00000000701/2016|1"});
    }

    // The reversal's traveller must be a CPF or CNPJ with its check digits:
    // a registration is not, unless its digits happen to form one.
    void estorno_data()
    {
        QTest::addColumn<QVariant>("cpf");
        QTest::addColumn<QVariant>("matricula");
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("erro");
        const QString invalido = QStringLiteral("ERRO|CPF do Beneficiado da Liquidação (Empenho N.º: 701 Inválido|"
                                                "Módulo Contas > Despesas > Liquidação > Diaria ");
        QTest::newRow("CPF válido") << QVariant("741.852.963-55") << QVariant("0731") << "741.852.963-55" << "";
        QTest::newRow("dígito errado") << QVariant("741.852.963-56") << QVariant("0731") << "741.852.963-56" << invalido;
        QTest::newRow("só a matrícula") << QVariant() << QVariant("0731") << "0731" << invalido;
        QTest::newRow("matrícula que é um CPF") << QVariant() << QVariant("74185296355") << "741.852.963-55" << "";
        QTest::newRow("nada")
            << QVariant() << QVariant() << ""
            << "ERRO|CPF do Beneficiado da Liquidação (Empenho N.º: 701 não pode ser vazio|Módulo Contas > Despesas > "
               "Liquidação > Diaria ";
    }

    void estorno()
    {
        QFETCH(QVariant, cpf);
        QFETCH(QVariant, matricula);
        QFETCH(QString, identificacao);
        QFETCH(QString, erro);
        Diaria d;
        d.cpf = cpf;
        d.matricula = matricula;
        d.valor = -180;
        insereDiaria(d);
        executa({QStringLiteral("ANULACAO_ESTORNO_DIARIA")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(), erro.isEmpty() ? QStringList() : QStringList{erro});
        if (erro.isEmpty())
            QCOMPARE(linhas(QStringLiteral("ANULACAO_ESTORNO_DIARIA")),
                     QStringList{"00000000701/2016|" + identificacao + "|05/07/2016|180.00|CURSO DE TESTE"});
    }

    // The law that created the position, zero-padded only for the
    // installation whose taxpayer number is configured for it, as the
    // generation run takes it.
    void leiDoCargo_data()
    {
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("esta instalação") << "46.031.512/0001-16" << "0000000123";
        QTest::newRow("outra instalação") << "11.222.333/0001-81" << "123";
        QTest::newRow("nenhuma") << "" << "123";
    }

    void leiDoCargo()
    {
        QFETCH(QString, configurado);
        QFETCH(QString, codigo);
        {
            IniFile ini(NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("QZVQXPARAM.INI"));
            ini.WriteString(QStringLiteral("QZVQX"), QStringLiteral("CNPJ_LEI_CARGO_S"), configurado);
        }
        TExecucao execucao;
        QCOMPARE(int(executaPelaJanela(execucao, m_a.saida->path() + QLatin1Char('/'), QStringLiteral("03 - MARÇO"),
                                       {kDiaria})
                         .fim),
                 int(TResumoExecucao::Fim::Concluida));
        QCOMPARE(AmbienteGerador::linhasDe(execucao.Geracao().PastaNativa() + kDiaria + QStringLiteral(".XML"),
                                           {"CFPESSUG_Codigo"})
                     .value(0),
                 codigo);
    }
};

QTEST_MAIN(TstDiaria)
#include "tst_diaria.moc"
