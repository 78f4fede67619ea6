// The contract files over the demonstration municipality's March (contracts
// 0001/16 to 0005/16 of entity 1 signed or amended in the month, 0006/16 of
// entity 2, their documents and certificates) and May (a contractor's
// wrong certificates), and July fixtures written here (keys from 7001) for
// the export of the contract documents and the publication files' names.
#include "AmbienteGerador.h"
#include "DiscoPequeno.h"
#include "LinhaTeste.h"

#include "generators/RegistroGeradores.h"
#include "generators/contrato/GeradoresContrato.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const QString kResolverDocumento =
    QStringLiteral("Contas > Cad.Auxiliares > Contratos > Imprimir > Imprimir Doc. Para Contrato");
const QString kResolverCertidao =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores > Certidão de Registro Cadastral do Fornecedor");
const QString kPastaJulho = QStringLiteral("CARGA MENSAL (07 - JULHO)/");

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

QString nomeGravado(int numero)
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT NOME_ARQDIGITAL_QZV FROM DOCUMENTOS_RTF WHERE NUMERO = :N"),
                                   {{QStringLiteral("N"), numero}});
    return q.next() ? q.value(0).toString() : QStringLiteral("<sem documento>");
}

// A contract of July 2016 of `empresa`, signed on the 4th, by the suite's
// own legal representative, without tender nor amendment.
void insereContrato(const QString &codigo, int empresa = 1, const QString &assinatura = QStringLiteral("2016-07-04"))
{
    insere("CONTRATOS", {{"CODIGO", codigo}, {"EMPRESA", empresa}, {"ANO", "2016"}, {"TIPOCO", "2"},
                         {"DTASSI", assinatura}, {"VIGENF", "2016-12-31"}, {"OBJETI", "CONTRATO DE TESTE"},
                         {"RESPON", "CARLOS EDUARDO PEREIRA"}, {"CPFLEG", "987.654.321-00"}, {"VALCON", 1000},
                         {"CODIF", 3}, {"FLEGAL", "DISPENSA DE LICITAÇÃO"}, {"VEICPUB", "MURAL"}});
}

// A stored document of model `modelo` (3: court type 1, 4: type 4, 5: type
// 2, 7: type 5) of contract `chave`.
void insereDocumento(int numero, int modelo, const QString &chave, const QVariant &arquivo, const QVariant &extensao,
                     const QVariant &termo = QVariant(), const QVariant &nome = QVariant())
{
    insere("DOCUMENTOS_RTF", {{"NUMERO", numero}, {"TIPO", modelo}, {"CHAVE", chave}, {"TERMO", termo},
                              {"DATADOC", "2016-07-05"}, {"ARQDIGITAL", arquivo}, {"TPARQDIGITAL", extensao},
                              {"NOME_ARQDIGITAL_QZV", nome}});
}

enum class Cenario {
    Simples,
    Link,
    LinkPendente,
    OutraGrafia,
    Pasta,
    DiscoCheio,
    DoisDocumentos,
    OutraEntidade,
    PublicacaoDeAditivo
};

} // namespace

Q_DECLARE_METATYPE(Cenario)

class TstContrato : public QObject {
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
    QString pasta(const QString &carga) const { return m_a.saida->path() + QLatin1Char('/') + carga; }
    QStringList arquivosDaPasta(const QString &carga, const QString &prefixo) const
    {
        return QDir(pasta(carga)).entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Dirs | QDir::System,
                                            QDir::Name);
    }

private Q_SLOTS:
    void initTestCase() { RegistraTodosGeradores(); }
    void init() { m_a.abre(); }
    void cleanup() { m_a.fecha(); }

    // March: the documents of the contracts signed in the month and of the
    // amendments inscribed in it, of entity 1 only, under the program's
    // names, those names written back; 0005/16's contract and amendment
    // take one name, the later replacing the earlier; the amendment's
    // publication (0003/16, court type 5) is not a contract document.
    void exportacaoDeMarco()
    {
        executa({QStringLiteral("CONTRATO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        const QString carga = QStringLiteral("CARGA MENSAL (03 - MARÇO)/");
        QCOMPARE(arquivosDaPasta(carga, QStringLiteral("CONT_")),
                 (QStringList{"CONT_201603_00002.PDF", "CONT_201603_00003.pdf", "CONT_201603_00005.PDF"}));
        QCOMPARE(conteudo(pasta(carga) + "CONT_201603_00002.PDF"), QByteArray("%PDF-1.4 contrato 0002/16"));
        QCOMPARE(conteudo(pasta(carga) + "CONT_201603_00003.pdf"), QByteArray("%PDF-1.4 aditivo 00001/16 de 0003/16"));
        QCOMPARE(conteudo(pasta(carga) + "CONT_201603_00005.PDF"), QByteArray("%PDF-1.4 aditivo 00001/16 de 0005/16"));
        QCOMPARE((QStringList{nomeGravado(101), nomeGravado(104), nomeGravado(105), nomeGravado(107), nomeGravado(108),
                              nomeGravado(109)}),
                 (QStringList{"CONT_201603_00002.PDF", "CONT_201603_00003.pdf", "", "CONT_201603_00005.PDF",
                              "CONT_201603_00005.PDF", ""}));
        QVERIFY(AmbienteGerador::logs().contains(
            "ADVERTENCIA|O Arquivo Digital \"CONT_201603_00005.PDF\" do Documento n.º 107 foi substituído pelo do "
            "Documento n.º 108, que recebe o mesmo nome (Contrato: 0005/16)|" + kResolverDocumento));
    }

    // One July document of a contract signed in July, in each of the
    // situations the export meets: the file in the load-type folder, the
    // name written back, the export's own log rows.
    void exportacao_data()
    {
        QTest::addColumn<Cenario>("cenario");
        QTest::addColumn<QVariant>("extensao");
        QTest::addColumn<QString>("arquivos"); // the CONT* entries of the folder, "|"-joined
        QTest::addColumn<QString>("nome");     // NOME_ARQDIGITAL_QZV of document 7001 afterwards
        QTest::addColumn<QStringList>("logs"); // those naming a document

        const QString doc = QStringLiteral(" (Documento n.º 7001 - Contrato: 7001/16)");
        const QString nome = QStringLiteral("CONT_201607_07001.PDF");
        QTest::newRow("documento") << Cenario::Simples << QVariant("PDF") << nome << nome << QStringList();
        QTest::newRow("extensão com brancos")
            << Cenario::Simples << QVariant(" pdf ") << "CONT_201607_07001.pdf" << "CONT_201607_07001.pdf"
            << QStringList();
        QTest::newRow("extensão P/F")
            << Cenario::Simples << QVariant("P/F") << "" << ""
            << QStringList{"ADVERTENCIA|Extensão do Arquivo Digital inválida: \"P/F\"" + doc + '|' + kResolverDocumento};
        QTest::newRow("extensão com ponto")
            << Cenario::Simples << QVariant(".PDF") << "" << ""
            << QStringList{"ADVERTENCIA|Extensão do Arquivo Digital inválida: \".PDF\"" + doc + '|' +
                           kResolverDocumento};
        QTest::newRow("sem extensão")
            << Cenario::Simples << QVariant() << "" << ""
            << QStringList{"ADVERTENCIA|Extensão do Arquivo Digital inválida: \"\"" + doc + '|' + kResolverDocumento};
        QTest::newRow("link no lugar do arquivo") << Cenario::Link << QVariant("PDF") << nome << nome << QStringList();
        QTest::newRow("link para lugar nenhum") << Cenario::LinkPendente << QVariant("PDF") << nome << nome
                                                << QStringList();
        QTest::newRow("arquivo em outra grafia") << Cenario::OutraGrafia << QVariant("PDF") << nome << nome
                                                 << QStringList();
        // A document that cannot be written whole is an error of the file
        // that names it, which is not written.
        const QString naoGravado = "ERRO|Não foi possível gravar o arquivo \"%SAIDA%/CARGA MENSAL (07 - JULHO)/" + nome +
                                   "\": %1" + doc +
                                   "|Libere espaço no disco ou verifique se a pasta permite gravação e execute a "
                                   "rotina novamente.";
        QTest::newRow("pasta no lugar do arquivo")
            << Cenario::Pasta << QVariant("PDF") << nome << "" << QStringList{naoGravado.arg("o destino é uma pasta")};
        QTest::newRow("disco cheio") << Cenario::DiscoCheio << QVariant("PDF") << "" << ""
                                     << QStringList{naoGravado.arg(SystemErrorText(ENOSPC))};
        QTest::newRow("dois documentos")
            << Cenario::DoisDocumentos << QVariant("PDF") << nome << nome
            << QStringList{"ADVERTENCIA|O Arquivo Digital \"" + nome + "\" do Documento n.º 7001 foi substituído pelo "
                           "do Documento n.º 7002, que recebe o mesmo nome (Contrato: 7001/16)|" + kResolverDocumento};
        QTest::newRow("outra entidade") << Cenario::OutraEntidade << QVariant("PDF") << "" << "" << QStringList();
        QTest::newRow("publicação de aditivo")
            << Cenario::PublicacaoDeAditivo << QVariant("PDF") << "" << "" << QStringList();
    }

    void exportacao()
    {
        QFETCH(Cenario, cenario);
        QFETCH(QVariant, extensao);
        QFETCH(QString, arquivos);
        QFETCH(QString, nome);
        QFETCH(QStringList, logs);

        if (cenario == Cenario::PublicacaoDeAditivo) {
            // Signed in June, amended in July; the amendment's publication.
            insereContrato(QStringLiteral("7001/16"), 1, QStringLiteral("2016-06-01"));
            insere("CONTRATOSADITAMENTO", {{"CONTRATO", "7001/16"}, {"TERMO", "00001/16"}, {"DTLAN", "2016-07-01"},
                                           {"DATAENCERRAMENTO", "2016-12-31"}, {"DATAINSC", "2016-07-01"},
                                           {"VALOR", 100}, {"TIPOHIST", "2 - ACRÉSCIMO"}});
            insereDocumento(7001, 7, QStringLiteral("7001/16"), QByteArray("publicação"), extensao,
                            QStringLiteral("00001/16"));
        } else {
            insereContrato(QStringLiteral("7001/16"), cenario == Cenario::OutraEntidade ? 2 : 1);
            // Larger than the small disk.
            insereDocumento(7001, 3, QStringLiteral("7001/16"),
                            cenario == Cenario::DiscoCheio ? QByteArray(256 * 1024, 'c') : QByteArray("contrato 7001"),
                            extensao);
        }
        if (cenario == Cenario::DoisDocumentos)
            insereDocumento(7002, 5, QStringLiteral("7001/16"), QByteArray("aditivo 7001"), extensao);

        const QString carga = pasta(kPastaJulho);
        QDir().mkpath(carga);
        const QString fora = m_a.saida->path() + QStringLiteral("/fora.PDF");
        DiscoPequeno disco;
        if (cenario == Cenario::Link || cenario == Cenario::LinkPendente) {
            if (cenario == Cenario::Link) {
                QFile f(fora);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("fora da pasta");
            }
            QVERIFY(QFile::link(fora, carga + QStringLiteral("CONT_201607_07001.PDF")));
        } else if (cenario == Cenario::DiscoCheio) {
            MONTA_DISCO_PEQUENO(disco, carga, 64 * 1024);
        } else if (cenario == Cenario::OutraGrafia) {
            QFile f(carga + QStringLiteral("cont_201607_07001.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        } else if (cenario == Cenario::Pasta) {
            QVERIFY(QDir().mkpath(carga + QStringLiteral("CONT_201607_07001.PDF")));
        }

        executa({QStringLiteral("CONTRATO"), QStringLiteral("CONTRATO_FISCAL")},
                m_a.mensal(QStringLiteral("07 - JULHO")));
        logs.replaceInStrings(QStringLiteral("%SAIDA%"), m_a.saida->path()); // the run's output folder
        QCOMPARE(comTrecho(AmbienteGerador::logs(), QStringLiteral("Documento n.º")), logs);
        QCOMPARE(arquivosDaPasta(kPastaJulho, QStringLiteral("CONT_")).join(QLatin1Char('|')), arquivos);
        QCOMPARE(nomeGravado(7001), nome);
        if (cenario == Cenario::Simples && !nome.isEmpty())
            QCOMPARE(conteudo(carga + nome), QByteArray("contrato 7001"));
        // A file that would name a document not beside it is not written.
        if (std::any_of(logs.cbegin(), logs.cend(), [](const QString &l) { return l.startsWith(QLatin1String("ERRO|")); }))
            QVERIFY(!QFile::exists(carga + QStringLiteral("CONTRATO.XML")));
        if (cenario == Cenario::Link || cenario == Cenario::LinkPendente || cenario == Cenario::OutraGrafia) {
            QVERIFY(!QFileInfo(carga + nome).isSymLink());
            QCOMPARE(conteudo(carga + nome), QByteArray("contrato 7001"));
            QCOMPARE(conteudo(fora), cenario == Cenario::Link ? QByteArray("fora da pasta") : QByteArray("<sem arquivo>"));
        }
        if (cenario == Cenario::DoisDocumentos) {
            QCOMPARE(conteudo(carga + nome), QByteArray("aditivo 7001"));
            QCOMPARE(nomeGravado(7002), nome);
        }
        // The chain went on after the export.
        if (cenario != Cenario::OutraEntidade && cenario != Cenario::PublicacaoDeAditivo)
            QCOMPARE(linhas(QStringLiteral("CONTRATO_FISCAL"), {"CONT_Numero"}), QStringList{"00000007001/2016"});
    }

    // The names go back in one transaction: when the suite refuses one,
    // none is written, the files stay and the run is told.
    void nomesNaoGravados()
    {
        insereContrato(QStringLiteral("7001/16"));
        insereContrato(QStringLiteral("7002/16"));
        insereDocumento(7001, 3, QStringLiteral("7001/16"), QByteArray("contrato 7001"), QStringLiteral("PDF"));
        insereDocumento(7002, 3, QStringLiteral("7002/16"), QByteArray("contrato 7002"), QStringLiteral("PDF"));
        DM->Conexao.Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_NOME 'nome recusado'"));
        DM->Conexao.Exec(QStringLiteral(
            "CREATE TRIGGER T_TESTE_NOME FOR DOCUMENTOS_RTF BEFORE UPDATE AS BEGIN "
            "IF (NEW.NUMERO = 7002) THEN EXCEPTION E_TESTE_NOME; END"));
        executa({QStringLiteral("CONTRATO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(nomeGravado(7001), QString());
        QCOMPARE(nomeGravado(7002), QString());
        QCOMPARE(arquivosDaPasta(kPastaJulho, QStringLiteral("CONT_")),
                 (QStringList{"CONT_201607_07001.PDF", "CONT_201607_07002.PDF"}));
        const QStringList falhas =
            comTrecho(AmbienteGerador::logs(), QStringLiteral("Não foi possível gravar os nomes dos arquivos exportados: "));
        QCOMPARE(falhas.size(), 1);
        QVERIFY2(falhas.at(0).startsWith(QStringLiteral("ADVERTENCIA|")) &&
                     falhas.at(0).contains(QStringLiteral("nome recusado")) &&
                     falhas.at(0).endsWith(QStringLiteral("|Gere o arquivo novamente.")),
                 qPrintable(falhas.at(0)));
    }

    // The contracts of March: nature 1 (0002/16, with its tender and the
    // exported document), 2 (0003/16, no tender, inexigibility), 3
    // (0001/16), 5 (0004/16, the later of two amendments, no tender, an
    // invitation) and 99 (0005/16, written "9"); the due date empty for 2
    // and 5; the value the contract's for 1, the amendment's for 2, none
    // otherwise; the contract PDF the stored name, or the program's name
    // unchecked; the basis PDF for every amended contract.
    void contratosDeMarco()
    {
        executa({QStringLiteral("CONTRATO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        const QStringList campos{"CONT_Numero", "CONT_NumAditivo", "CONT_Tipo", "CONT_Natureza",
                                 "CONT_DataAssinatura", "CONT_DataVencimento", "CONT_NomeRespJuridico", "CONT_NumOAB",
                                 "CONT_PercCaucao", "TMO_Codigo", "CONT_Valor", "PLIC_Numero", "MLIC_Codigo",
                                 "CONT_NomeArqPDF", "CONT_NomeArqPDFFundamento"};
        QCOMPARE(ordenadas(linhas(QStringLiteral("CONTRATO"), campos)),
                 (QStringList{"00000000001/2016|00000000001/2016|1|3|25/01/2016|31/12/2016|CARLOS EDUARDO PEREIRA||"
                              "0.00|1|0.00|00000000001/2016|06|CONT_201603_00001.PDF|CONT_201603_00001.PDF",
                              "00000000002/2016|00000000000/2016|2|1|07/03/2016|31/12/2016|CARLOS EDUARDO PEREIRA||"
                              "0.00|1|36000.00|00000000001/2016|06|CONT_201603_00002.PDF|",
                              "00000000003/2016|00000000001/2016|1|2|15/01/2016||JOSÉ RIBAMAR DA CONCEIÇÃO||0.00|1|"
                              "6000.00|00000000000/0000|09|CONT_201603_00003.pdf|CONT_201603_00003.PDF",
                              "00000000004/2016|00000000002/2016|1|5|10/02/2016||ANA PAULA DE SOUZA||0.00|1|0.00|"
                              "00000000000/0000|01|CONT_201603_00004.PDF|CONT_201603_00004.PDF",
                              "00000000005/2016|00000000001/2016|1|9|01/02/2016|31/05/2016|CARLOS EDUARDO PEREIRA||"
                              "0.00|1|0.00|00000000000/0000|02|CONT_201603_00005.PDF|CONT_201603_00005.PDF"}));
        const QString indicativo = QStringLiteral("ADVERTENCIA|Indicativo: Crie ou altere Arquivo CONT_201603_%1.PDF "
                                                  "confome solicitado pelo Zelbo|Contrato n.º 0000000%2/2016");
        QCOMPARE(ordenadas(AmbienteGerador::logs()),
                 ordenadas({indicativo.arg(QStringLiteral("00001"), QStringLiteral("0001")),
                            indicativo.arg(QStringLiteral("00004"), QStringLiteral("0004")),
                            "ADVERTENCIA|O Arquivo Digital \"CONT_201603_00005.PDF\" do Documento n.º 107 foi "
                            "substituído pelo do Documento n.º 108, que recebe o mesmo nome (Contrato: 0005/16)|" +
                                kResolverDocumento,
                            "ADVERTENCIA|Tipo de Histórico do Aditamento Inválido. (Contrato: 0005/16)|Módulo Contas "
                            "> Cadastros Auxiliares > 12 - Contratos > Aba Aditamentos"}));
    }

    // The legal responsible person: the tender's legal opinion author when
    // identified by a bar registration ("O"), the contract's otherwise.
    void responsavelJuridico_data()
    {
        QTest::addColumn<QVariant>("tipoDocumento"); // PARECERRESPTPDOC of the tender
        QTest::addColumn<QVariant>("parecerista");
        QTest::addColumn<QString>("esperada");       // name|bar number
        QTest::addColumn<QString>("erro");           // how to fix, "" none
        QTest::newRow("OAB") << QVariant(" o ") << QVariant("RAFAEL MONTEIRO") << "RAFAEL MONTEIRO|0000004521" << "";
        QTest::newRow("OAB sem nome")
            << QVariant("O") << QVariant() << "|0000004521"
            << "Módulo Compras > 04 - Licitações > 04.01 - Abrir Licitação por Solicitação > Aba Parecer";
        QTest::newRow("outro documento") << QVariant("CPF") << QVariant("RAFAEL MONTEIRO")
                                         << "CARLOS EDUARDO PEREIRA|" << "";
    }

    void responsavelJuridico()
    {
        QFETCH(QVariant, tipoDocumento);
        QFETCH(QVariant, parecerista);
        QFETCH(QString, esperada);
        QFETCH(QString, erro);
        insere("CADLIC", {{"NUMLIC", 7001}, {"EMPRESA", 1}, {"PROCLIC", "000007/16"}, {"ESPECIEQZV", "05"},
                          {"PARECERRESP", parecerista}, {"PARECERRESPTPDOC", tipoDocumento},
                          {"PARECERRESPDOC", "VL-4521"}});
        insere("CADLICITACAO", {{"NLICITACAO", 7001}, {"NUMLIC", 7001}, {"PROCLIC", "000007/16"}});
        insereContrato(QStringLiteral("7001/16"));
        DM->Conexao.Exec(QStringLiteral("UPDATE CONTRATOS SET NUMLIC = 7001, PROCLIC = '000007/16' "
                                        "WHERE CODIGO = '7001/16'"));
        executa({QStringLiteral("CONTRATO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(),
                 erro.isEmpty() ? QStringList()
                                : QStringList{"ERRO|Nome do Responsável Juridico do Contrato não pode ser vazio "
                                              "(Contrato: 00000007001/2016)|" + erro});
        if (erro.isEmpty())
            QCOMPARE(linhas(QStringLiteral("CONTRATO"), {"CONT_NomeRespJuridico", "CONT_NumOAB", "PLIC_Numero",
                                                         "MLIC_Codigo"}),
                     QStringList{esperada + "|00000000007/2016|05"});
    }

    // The contractors of March, once per contract (0004/16 has two
    // amendments inscribed in the month).
    void contratados()
    {
        executa({QStringLiteral("CONTRATADO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(ordenadas(linhas(QStringLiteral("CONTRATADO"))),
                 (QStringList{"00000000001/2016|00000000001/2016|1|81.290.347/0001-18",
                              "00000000002/2016|00000000000/2016|2|81.290.347/0001-18",
                              "00000000003/2016|00000000001/2016|1|987.654.321-00",
                              "00000000004/2016|00000000002/2016|1|300.000.001-16",
                              "00000000005/2016|00000000001/2016|1|56.382.910/0001-30"}));
    }

    // The certificates reported in March: that of the contractor of
    // 0001/16 and 0002/16 for both, the one 0004/16's contractor reported
    // twice under one number written once with a warning.
    void certidoesDeMarco()
    {
        executa({QStringLiteral("CONTRATADO_CERTIDAO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(linhas(QStringLiteral("CONTRATADO_CERTIDAO")),
                 (QStringList{"00000000001/2016|00000000001/2016|1|81.290.347/0001-18|0088/2016|1|15/02/2016|15/08/2016",
                              "00000000002/2016|00000000000/2016|2|81.290.347/0001-18|0088/2016|1|15/02/2016|15/08/2016",
                              "00000000004/2016|00000000002/2016|1|300.000.001-16|0153/2016|1|01/03/2016|01/09/2016"}));
        QCOMPARE(AmbienteGerador::logs(),
                 QStringList{"ADVERTENCIA|Numero do Documento \"0153/2016\" duplicado para o CNPJ \"300.000.001-16\". "
                             "Observação: O registro foi considerado somente os Numeros, portanto procure o Código "
                             "parecido com o citado ignorando letras e outros caracteres. (Contratado: 5)|" +
                             kResolverCertidao});
    }

    // May: a certificate valid before it was issued, another without type.
    void certidoesDeMaio()
    {
        executa({QStringLiteral("CONTRATADO_CERTIDAO")}, m_a.mensal(QStringLiteral("05 - MAIO")));
        QCOMPARE(AmbienteGerador::logs(),
                 (QStringList{"ERRO|A Data de Validade \"02/04/2016\" não pode ser Menor qua a Data de Emissão "
                              "\"02/05/2016\" do Contratado (Código: 33)|" + kResolverCertidao,
                              "ERRO|Tipo de Certidão do Contratado (Código: 33) não pode ser vazio|Módulo Contas > "
                              "Cadastros Auxiliares > 3 - Fornecedores > Certidão de Regsitro Cadastral do "
                              "Fornecedor"}));
        QVERIFY(!QFile::exists(m_a.arquivo(QStringLiteral("CONTRATADO_CERTIDAO.XML"))));
    }

    // The publications of March: court types 4, 5, 6 and 7 reported as
    // kinds 1, 3, 3 and 2; the amendment's under its term; a document whose
    // extension makes no name and one without file asked for.
    void publicacoesDeMarco()
    {
        executa({QStringLiteral("PUBLICACAO_CONTRATO")}, m_a.mensal(QStringLiteral("03 - MARÇO")));
        QCOMPARE(ordenadas(linhas(QStringLiteral("PUBLICACAO_CONTRATO"))),
                 (QStringList{"00000000002/2016|00000000000/2016|2|10/03/2016|1|DIÁRIO OFICIAL DOS MUNICÍPIOS DE "
                              "VORLANDA|PCONT_201603_00002.PDF",
                              "00000000003/2016|00000000001/2016|1|04/03/2016|3|MURAL DA PREFEITURA|"
                              "PCONT_201603_00003.PDF",
                              "00000000004/2016|00000000000/2016|1|05/03/2016|1|MURAL DA PREFEITURA|",
                              "00000000007/2016|00000000000/2016|1|19/03/2016|3|MURAL DA PREFEITURA|"
                              "PCONT_201603_00007.PDF",
                              "00000000008/2016|00000000000/2016|1|23/03/2016|2|MURAL DA PREFEITURA|"}));
        QCOMPARE(conteudo(pasta(QStringLiteral("CARGA MENSAL (03 - MARÇO)/PCONT_201603_00007.PDF"))),
                 QByteArray("%PDF-1.4 rescisão 0007/16"));
        // The empty name is asked for once: the log keeps one row per text.
        QCOMPARE(AmbienteGerador::logs(),
                 (QStringList{"ADVERTENCIA|Extensão do Arquivo Digital inválida: \"P/F\" (Documento n.º 106 - "
                              "Contrato: 0004/16)|" + kResolverDocumento,
                              "ADVERTENCIA|Indicativo: Crie ou altere Arquivo  confome solicitado pelo "
                              "Zelbo|Contrato n.º 0004/16"}));
    }

    // The stored name of a publication without file: present and the
    // court's, present under another name, missing, or not a plain name
    // (never looked for outside the folder).
    void nomeDaPublicacao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("criado"); // file made beforehand, relative to the load-type folder
        QTest::addColumn<QString>("aviso");  // "" none
        const QString indicativo = QStringLiteral("Indicativo: Crie ou altere Arquivo %1 confome solicitado pelo "
                                                  "Zelbo|Contrato n.º 7001/16");
        QTest::newRow("do layout") << "PCONT_201607_07001.PDF" << "pcont_201607_07001.pdf" << "";
        QTest::newRow("fora do layout")
            << "EXTRATO.PDF" << "EXTRATO.PDF"
            << "Nome do Arquivo PDF da Publicação do Contrato não está de acordo com o Layout do QZV-QX (Contrato Nº : "
               "7001/16)|" + kResolverDocumento;
        QTest::newRow("ausente") << "PCONT_201607_07001.PDF" << "" << indicativo.arg("PCONT_201607_07001.PDF");
        QTest::newRow("fora da pasta") << "../PCONT_X.PDF" << "../PCONT_X.PDF" << indicativo.arg("../PCONT_X.PDF");
        QTest::newRow("caminho") << "/tmp/PCONT_X.PDF" << "" << indicativo.arg("/tmp/PCONT_X.PDF");
    }

    void nomeDaPublicacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, criado);
        QFETCH(QString, aviso);
        insereContrato(QStringLiteral("7001/16"));
        insereDocumento(7001, 4, QStringLiteral("7001/16"), QVariant(), QVariant(), QVariant(), nome);
        QDir().mkpath(pasta(kPastaJulho));
        if (!criado.isEmpty()) {
            QFile f(pasta(kPastaJulho) + criado);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        executa({QStringLiteral("PUBLICACAO_CONTRATO")}, m_a.mensal(QStringLiteral("07 - JULHO")));
        QCOMPARE(AmbienteGerador::logs(), aviso.isEmpty() ? QStringList() : QStringList{"ADVERTENCIA|" + aviso});
        QCOMPARE(linhas(QStringLiteral("PUBLICACAO_CONTRATO"), {"PCONT_NomeArqPDF"}), QStringList{nome});
    }
};

QTEST_MAIN(TstContrato)
#include "tst_contrato.moc"
