// The registry and organ files over the demonstration municipality
// (cadastro/demo.sql) and small July fixtures written here (suppliers,
// allotments and organs from key 7001, organ 08), deleted after each test.
// Expected rows are typed from the rows' own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/RegistroGeradores.h"
#include "generators/cadastro/GeradoresCadastro.h"
#include "AmbienteGerador.h"
#include "LogsGerador.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using Montagem = std::function<void()>;
// Lets a setup function travel in a QVariant, which addColumn<Montagem> and QFETCH(Montagem, ...)
// rely on. The macro specializes a Qt template, so it must stand at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(Montagem)

namespace {

// Runs one statement on the shared DM connection. Values go in as named parameters, so the
// statements of the fixtures don't depend on the order in which they are listed.
void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }
// A null pointer becomes a null QVariant, bound as SQL NULL, while "" stays an empty string. The
// fixtures use both: the organ without a name has "", the unit without a name has nullptr.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

// A supplier registered on July 5, by default a person of São José with
// every field filled.
struct Fornecedor {
    // The code must stay above 7000, since cleanup deletes suppliers only by CODIF > 7000. The
    // fields are set by designated initializers, which C++ wants in declaration order: moving a
    // field here can break the rows of cadastroGeral_data.
    int codif = 7001;
    // A CPF or a CNPJ, with or without its mask; nullptr stores NULL for the case without a
    // number.
    const char *insmf = "418.205.736-80";
    // "02" stands for a natural person and "01" for a legal one. With nullptr the file tells the
    // person type by the number itself, 11 digits or 14.
    const char *codtip = "02";
    const char *porte = nullptr; // TIPO_EMPRESA
    // 0 is stored as NULL. With 3 the expected record has company type 3, and its size and Simples
    // option are blank even if both are filled here.
    int tipoEmpresa = 0;         // TIPO_EMPRESA_QZV, 0 for none
    const char *simples = nullptr;
    // Seven digits in the table, six in the file: 1100999 is expected as 110099. With nullptr the
    // municipality is looked up by the name in cidade.
    const char *codcidade = "1100999";
    const char *cidade = "SÃO JOSÉ DO VORLANDA";
    const char *uf = "RO";
    const char *cep = "78900-260";
    const char *inscim = nullptr;
    const char *inest = nullptr;
    // Only "S" marks the supplier as already sent; nullptr and "N" both leave it to be sent.
    const char *enviado = nullptr;
    // cadastroGeral compares the written name with this literal, so the two must change together.
    const char *nome = "FORNECEDOR DE TESTE";
    // The date puts the supplier in the monthly load "07", the one cadastroGeral runs.
    const char *cadastro = "2016-07-05";
};

// Inserts the supplier with a fixed address and telephone, which cadastroGeral expects again in
// the file's format. Two pairs of parameters are easy to mix up: :CIDADE is the name and goes to
// CEPCI, :CODCIDADE is the code; :PORTE goes to TIPO_EMPRESA, :TIPO to TIPO_EMPRESA_QZV.
void insere(const Fornecedor &f)
{
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, TIPO_EMPRESA, TIPO_EMPRESA_QZV, NACIONALIDADE, "
                        "ENDER, NUMERO, COMPL, BAIRRO, CEPCI, CODCIDADE, UF, CEP, TELEF, FAX, INSCIM, INEST, DTCAD, "
                        "ENVIADO_QZV, OPTANTE_SIMPLES) VALUES (:CODIF, :NOME, :INSMF, :CODTIP, :PORTE, :TIPO, NULL, "
                        "'RUA DE TESTE', '10', 'FUNDOS', 'CENTRO', :CIDADE, :CODCIDADE, :UF, :CEP, '6934211234', NULL, "
                        ":INSCIM, :INEST, :DTCAD, :ENVIADO, :SIMPLES)"),
         {{QStringLiteral("CODIF"), f.codif},
          {QStringLiteral("NOME"), texto(f.nome)},
          {QStringLiteral("INSMF"), texto(f.insmf)},
          {QStringLiteral("CODTIP"), texto(f.codtip)},
          {QStringLiteral("PORTE"), texto(f.porte)},
          {QStringLiteral("TIPO"), f.tipoEmpresa ? QVariant(f.tipoEmpresa) : QVariant()},
          {QStringLiteral("CIDADE"), texto(f.cidade)},
          {QStringLiteral("CODCIDADE"), texto(f.codcidade)},
          {QStringLiteral("UF"), texto(f.uf)},
          {QStringLiteral("CEP"), texto(f.cep)},
          {QStringLiteral("INSCIM"), texto(f.inscim)},
          {QStringLiteral("INEST"), texto(f.inest)},
          {QStringLiteral("DTCAD"), texto(f.cadastro)},
          {QStringLiteral("ENVIADO"), texto(f.enviado)},
          {QStringLiteral("SIMPLES"), texto(f.simples)}});
}

// Organ 08 with unit 01, created by a budget change of July (allotment
// 7001 of `empresa`).
struct OrgaoNovo {
    const char *nomeOrgao = "SECRETARIA MUNICIPAL DE TURISMO";
    // Stored in CODVOSKER, with 0 turned into NULL, which makes ORGAO_TIPO report an organ without
    // a type.
    int tipo = 1; // 0 for none
    const char *nomeUnidade = "DEPARTAMENTO DE TURISMO";
    // Law 1234 is registered for entity 1, so the default unit passes without a log row there; for
    // entity 2 the same number gives a warning.
    int lei = 1234; // 0 for none
    const char *dataLei = "2009-03-10";
    int empresa = 1;
    int ficha = 7001;
};

// Writes the organ and its unit but no budget change. A monthly load takes organs from the month's
// changes, so the caller must also call alocacaoDeJulho.
void insere(const OrgaoNovo &o)
{
    exec(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODVOSKER) VALUES ('01', '08', :NOME, :TIPO)"),
         {{QStringLiteral("NOME"), texto(o.nomeOrgao)}, {QStringLiteral("TIPO"), o.tipo ? QVariant(o.tipo) : QVariant()}});
    // The unit is stored as '01' and reported with three digits: the log rows expected below say
    // 08.001.
    exec(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO, DT_LEI) "
                        "VALUES ('01', '08', '01', '010801', :NOME, :LEI, :DATA)"),
         {{QStringLiteral("NOME"), texto(o.nomeUnidade)},
          {QStringLiteral("LEI"), o.lei ? QVariant(o.lei) : QVariant()},
          {QStringLiteral("DATA"), texto(o.dataLei)}});
}

// Ties an organ to July by an allotment (DESDIS) and a budget change on it (DESALD). The entity is
// a parameter so that one organ can be given to both entities, under two different keys.
void alocacaoDeJulho(int ficha, int empresa, const char *orgao = "08")
{
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                        "EXTRA, CREDITO, DOTAC) VALUES (:FICHA, :EMPRESA, '01', :ORGAO, '01', '04', '122', '0002', "
                        "'2004', 'N', 'ES', 0)"),
         {{QStringLiteral("FICHA"), ficha}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("ORGAO"), texto(orgao)}});
    // The single parameter FICHA fills both NLANC and FICHA. The change thus gets a key above 7000
    // as well, which is how cleanup finds it. The date of July 11 is what places it in the month's
    // load.
    exec(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE) VALUES (:FICHA, :FICHA, '2016-07-11', 900, 8)"),
         {{QStringLiteral("FICHA"), ficha}});
}

QStringList logs() { return AmbienteGerador::logs(); }

using LogsGerador::logsPorArquivo;
using LogsGerador::ordenadas;

// The last field of a log row, where the user is told to correct the data. The expected rows are
// built as kind, message and this path, separated by bars.
const QString kFornecedores = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores");
const QString kTabelaDespesa = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa");

// The registry methods as a QStringList, to which the callers add the two document files they also
// run.
QStringList arquivosCadastro()
{
    QStringList nomes;
    for (const QString &m : MetodosCadastro())
        nomes << m;
    return nomes;
}

} // namespace

// Needed for addColumn<Fornecedor> and QFETCH. It comes after the anonymous namespace because the
// type must be complete and the macro must stand at global scope.
Q_DECLARE_METATYPE(Fornecedor)

class TstCadastro : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Bound to a member of m_a, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    TGeracao &m_g = m_a.g;

    // The values of a run: "planejamento", "inicial", "imediato DD/MM/YYYY"
    // or a month "MM"; the entity's type is 1 unless said.
    TValoresExecucao valores(const QString &carga, const QString &entidade, const QString &tipo = QStringLiteral("1"))
        const
    {
        // Indexed by the month number less one: "07" gives position 6, JULHO. The names are UTF-8
        // literals, hence the fromUtf8 below for MARÇO.
        static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                      "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
        TValoresExecucao v;
        // The words are tried first and whatever is left is taken as a month. The last branch
        // turns it into a number for the index, so it must be "01" to "12".
        if (carga == QLatin1String("inicial")) {
            v = m_a.inicial(entidade);
        } else if (carga == QLatin1String("planejamento")) {
            // The planning pieces start from the initial load's values; only the folder type and
            // the period differ.
            v = m_a.inicial(entidade);
            v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
            v.Mes = v.Dia = QStringLiteral("00");
            v.Bimestre = QStringLiteral("01");
        } else if (carga.startsWith(QLatin1String("imediato "))) {
            v = m_a.inicial(entidade);
            v.TipoPasta = QStringLiteral("CARGA DE ENVIO IMEDIATO");
            // mid(9) skips the word "imediato" and its blank, and the slashes become dots:
            // "imediato 22/01/2016" gives "22.01.2016".
            v.DTemp = carga.mid(9).replace(QLatin1Char('/'), QLatin1Char('.'));
            // The month is read back from the date just built: characters 3 and 4 of "22.01.2016"
            // are "01".
            v.Mes = v.DTemp.mid(3, 2);
        } else if (carga == QLatin1String("ldo")) {
            v = m_a.inicial(entidade);
            v.TipoPasta = QStringLiteral("CARGA ESPECIAL DA LDO");
            v.Mes = QStringLiteral("22");
        } else {
            // Builds the month as the other tests write it in full: "03" becomes "03 - MARÇO".
            v = m_a.mensal(carga + QStringLiteral(" - ") + QString::fromUtf8(meses[carga.toInt() - 1]), entidade);
        }
        // Set after all branches, so it replaces whatever type the values came with. It doesn't
        // follow the entity: entity "2" has type 1 unless the caller passes another.
        v.TIpoENT = tipo;
        return v;
    }

    // Every run gets a fresh output folder, so existe and linhas see nothing left by an earlier
    // data row. The files are given apart from the methods because cadeiasDaDemonstracao runs
    // whole chains but names only part of their files.
    void roda(const QStringList &metodos, const TValoresExecucao &v, const QStringList &arquivos)
    {
        m_a.novaSaida();
        TValoresExecucao w = v;
        // The path must be filled in here, after novaSaida: the caller built its values before the
        // new folder existed. It goes into a copy because the values come in as const.
        w.Caminho = m_a.saida->path() + QLatin1Char('/');
        m_a.executa(metodos, w, arquivos);
    }
    // For the usual case, in which each method run is also a file to look at.
    void roda(const QStringList &metodos, const TValoresExecucao &v) { roda(metodos, v, metodos); }

    // Rows come as fields joined by bars, in the order of campos. Without campos the tests compare
    // whole rows, as for the organs.
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo + QStringLiteral(".XML"), campos);
    }
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    // The environment is opened once for the class, not before each test, so rows inserted by a
    // test stay in the database until cleanup removes them.
    void initTestCase()
    {
        m_a.abre();
        RegistraTodosGeradores();
    }

    // Qt Test calls this after each data row, also after a failed one, so the next row can use the
    // same keys again.
    void cleanup()
    {
        m_g.Termina();
        // Dependent rows go before the ones they refer to: partners and tender participants before
        // suppliers, changes before allotments, units before organs. The UPDATE restores supplier
        // 41, which envioImediato marks as sent. The last condition removes the repeated organ 03
        // that verificacoesDeOrgaos inserts under PODER '02'. A fixture with other keys needs its
        // own statement here.
        for (const char *sql :
             {"DELETE FROM DESFOR_SOCIOS WHERE CODIF > 7000 OR CODIF_SOCIO > 7000",
              "UPDATE DESFOR SET ENVIADO_QZV = NULL WHERE CODIF = 41",
              "DELETE FROM PROLIC WHERE CODIF > 7000", "DELETE FROM DESFOR WHERE CODIF > 7000",
              "DELETE FROM DESALD WHERE NLANC > 7000", "DELETE FROM DESDIS WHERE FICHA > 7000",
              "DELETE FROM TABUNIDADE WHERE ORGAO = '08'",
              "DELETE FROM TABORGAO WHERE ORGAO = '08' OR (PODER = '02' AND ORGAO = '03')"})
            exec(QString::fromLatin1(sql));
    }

    // One supplier of July per row: its record (identification, person
    // type, company type, size, Simples option, municipality, CEP, the two
    // registrations) or its log rows.
    void cadastroGeral_data()
    {
        // A row fills either registro or esperados: a supplier with an error leaves no file to
        // compare.
        QTest::addColumn<Fornecedor>("fornecedor");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QStringList>("esperados");
        // The identification as the file writes it, masked whether or not the fixture's number is.
        const QString cpf = QStringLiteral("418.205.736-80");
        const QString cnpj = QStringLiteral("24.581.639/0001-76");
        const auto erro = [](const QString &t) { return QStringList{"ERRO|" + t + "|" + kFornecedores}; };

        // Eleven digits without a type are taken as a CPF and masked. For a natural person the
        // company type, size, Simples option and both registrations stay blank, hence the runs of
        // bars.
        QTest::newRow("CPF sem máscara nem tipo")
            << Fornecedor{.insmf = "41820573680", .codtip = nullptr} << cpf + "|1||||110099|78900-260||"
            << QStringList();
        // Only the last check digit differs from the valid default, 81 for 80.
        QTest::newRow("CPF inválido") << Fornecedor{.insmf = "418.205.736-81"} << ""
                                      << erro("CPF do Fornecedor n.º 7001 Inválido");
        // ME gives size 1, and the Simples option is written as stored. The registrations keep
        // their leading zeros, so they must be handled as text.
        QTest::newRow("ME optante") << Fornecedor{.insmf = "24.581.639/0001-76", .codtip = "01", .porte = "ME",
                                                  .simples = "S", .inscim = "005100", .inest = "00000009988776"}
                                    << cnpj + "|2|2|1|S|110099|78900-260|005100|00000009988776" << QStringList();
        // EPP gives size 2. A missing Simples option is written as N, and a missing registration
        // of a company as "NÃO POSSUI" rather than blank.
        QTest::newRow("EPP sem opção nem inscrições")
            << Fornecedor{.insmf = "24.581.639/0001-76", .codtip = "01", .porte = "EPP"}
            << cnpj + "|2|2|2|N|110099|78900-260|NÃO POSSUI|NÃO POSSUI" << QStringList();
        // Anything but S counts as N here; a wrong option isn't reported.
        QTest::newRow("opção inválida") << Fornecedor{.insmf = "24.581.639/0001-76", .codtip = "01", .porte = "ME",
                                                      .simples = "X"}
                                        << cnpj + "|2|2|1|N|110099|78900-260|NÃO POSSUI|NÃO POSSUI" << QStringList();
        // Without ME or EPP the size is 3 and the option stays blank, although the supplier has S.
        QTest::newRow("outro porte") << Fornecedor{.insmf = "24.581.639/0001-76", .codtip = "01", .simples = "S"}
                                     << cnpj + "|2|2|3||110099|78900-260|NÃO POSSUI|NÃO POSSUI" << QStringList();
        // For company type 3 the size and the option are blank, whatever the supplier has in them.
        QTest::newRow("empresa do tipo 3")
            << Fornecedor{.insmf = "24.581.639/0001-76", .codtip = "01", .porte = "ME", .tipoEmpresa = 3, .simples = "S"}
            << cnpj + "|2|3|||110099|78900-260|NÃO POSSUI|NÃO POSSUI" << QStringList();
        // Fourteen digits without a type make a legal person, of company type 2 by default, and
        // the number gets its mask.
        QTest::newRow("CNPJ sem tipo") << Fornecedor{.insmf = "24581639000176", .codtip = nullptr, .porte = "ME"}
                                       << cnpj + "|2|2|1|N|110099|78900-260|NÃO POSSUI|NÃO POSSUI" << QStringList();
        // The suite's own type wins over the number.
        QTest::newRow("CNPJ de pessoa física") << Fornecedor{.insmf = "24.581.639/0001-76", .inscim = "005100"}
                                               << cnpj + "|1||||110099|78900-260||" << QStringList();
        QTest::newRow("CNPJ inválido") << Fornecedor{.insmf = "24.581.639/0001-77", .codtip = "01"} << ""
                                       << erro("CNPJ do Fornecedor n.º 7001 Inválido");
        QTest::newRow("sem CPF/CNPJ") << Fornecedor{.insmf = nullptr} << ""
                                      << erro("CPF/CNPJ do Fornecedor n.º 7001 não pode ser vazio");
        // With five digits and no type, neither the number nor the person type can be settled, so
        // one supplier gives two log rows. The second carries a hint after the path, which is why
        // it isn't built with erro.
        QTest::newRow("número de outro tamanho, sem tipo")
            << Fornecedor{.insmf = "12345", .codtip = nullptr} << ""
            << (erro("CPF/CNPJ do Fornecedor n.º 7001 Inválido") +
                QStringList{"ERRO|Tipo do Fornecedor n.º 7001 Inválido|" + kFornecedores +
                            " - Informar(1 para Pessoa Juridica ou 2 para Pessoa Fisica)"});
        // Without a code the name decides: PORTO VORLANDA is found as 110020.
        QTest::newRow("município pelo nome") << Fornecedor{.codcidade = nullptr, .cidade = "PORTO VORLANDA"}
                                             << cpf + "|1||||110020|78900-260||" << QStringList();
        // A code with a replacement of its own: 9904520 is cut to 990452, and the file gets
        // 990002.
        QTest::newRow("município 990452") << Fornecedor{.codcidade = "9904520"} << cpf + "|1||||990002|78900-260||"
                                          << QStringList();
        // A code that is filled in but not in the table is an error, not a reason to try the name.
        // The message quotes the code already cut to six digits, 130000.
        QTest::newRow("município fora da tabela")
            << Fornecedor{.codcidade = "1300001"} << ""
            << erro("O Código do Municipio \"SÃO JOSÉ DO VORLANDA\" do Fornecedor n.º \"7001\" é inválido. Código "
                    "Inválido => \"130000\"");
        // When neither code nor name leads to a municipality, the message is the one for an empty
        // code.
        QTest::newRow("município não encontrado")
            << Fornecedor{.codcidade = nullptr, .cidade = "CIDADE SEM CÓDIGO"} << ""
            << erro("Código do Municipio do Fornecedor n.º 7001 não pode ser vazio");
        QTest::newRow("CEP sem máscara") << Fornecedor{.cep = "78900260"} << cpf + "|1||||110099|78900-260||"
                                         << QStringList();
        QTest::newRow("sem CEP") << Fornecedor{.cep = nullptr} << ""
                                 << erro("CEP da Cidade do Fornecedor n.º 7001 não pode ser vazio");
        // The message repeats the CEP as stored; one of eight digits only gets its mask, as in the
        // row without it above.
        QTest::newRow("CEP curto") << Fornecedor{.cep = "7890"} << ""
                                   << erro("CEP da Cidade do Fornecedor n.º 7001 inválido (7890)");
        QTest::newRow("sem UF") << Fornecedor{.uf = nullptr} << ""
                                << erro("UF da Cidade do Fornecedor n.º 7001 não pode ser vazio");
        // A name made of a single blank counts as empty.
        QTest::newRow("sem nome") << Fornecedor{.nome = " "} << ""
                                  << erro("Nome do Fornecedor n.º 7001 não pode ser vazio");
    }
    // Runs one supplier through the July load. The log and the file are compared exactly, so the
    // demonstration itself must have no supplier registered in July.
    void cadastroGeral()
    {
        QFETCH(Fornecedor, fornecedor);
        QFETCH(QString, registro);
        QFETCH(QStringList, esperados);
        insere(fornecedor);
        const QString metodo = QStringLiteral("CADASTRO_GERAL");
        roda({metodo}, valores(QStringLiteral("07"), QStringLiteral("1")));
        QCOMPARE(logs(), esperados);
        // One error is enough for the whole file not to be written, so there are no rows to
        // compare.
        if (!esperados.isEmpty()) {
            QVERIFY(!existe(metodo));
            return;
        }
        QCOMPARE(linhas(metodo, {"CG_Identificacao", "CG_TipoPessoa", "CG_TipoEmpresa", "CG_MicroPequenaEmpresa",
                                 "CG_OptanteSimplesNacional", "CG_CodMunicipio", "CG_CEP", "CG_InscricaoMunicipal",
                                 "CG_InscricaoEstadual"}),
                 QStringList{registro});
        // The same for every accepted row, since insere fixes these values: street and number are
        // joined by a comma, 6934211234 becomes (69)3421-1234, and the e-mail is blank.
        QCOMPARE(linhas(metodo, {"CG_Nome", "CG_Endereco", "CG_Complemento", "CG_Fone", "CG_Email"}),
                 QStringList{"FORNECEDOR DE TESTE|RUA DE TESTE,10|FUNDOS|(69)3421-1234|"});
    }

    // March of the demonstration: the suppliers registered in March but the
    // one already sent, and the partners of its companies but the sent
    // company's, which goes with it (no parent warning).
    void cadastroDeMarco()
    {
        // Both files are made in the same run because the partners are checked against the
        // companies in CADASTRO_GERAL.
        roda({QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CADASTRO_GERAL_SOCIO")},
             valores(QStringLiteral("03"), QStringLiteral("1")));
        // Compared in the order of the file, without ordenadas, so a change in the generator's
        // order fails here too.
        QCOMPARE(linhas(QStringLiteral("CADASTRO_GERAL"),
                        {"CG_Identificacao", "CG_TipoPessoa", "CG_TipoEmpresa", "CG_MicroPequenaEmpresa",
                         "CG_OptanteSimplesNacional", "CG_CodMunicipio"}),
                 (QStringList{"04.827.365/0001-45|2|2|3||110020", "418.205.736-80|1||||110099",
                              "24.581.639/0001-76|2|2|1|S|110099",
                              "35.692.741/0001-65|2|2|2|N|110099", "46.703.852/0001-46|2|2|3||110020",
                              "57.814.963/0001-46|2|3|||110099", "529.316.847-91|1||||990002",
                              "630.427.958-29|1||||110020"}));
        QCOMPARE(linhas(QStringLiteral("CADASTRO_GERAL_SOCIO")),
                 (QStringList{"24.581.639/0001-76|418.205.736-80|10/04/2012|MARIA DAS GRAÇAS OLIVEIRA|1",
                              "35.692.741/0001-65|630.427.958-29|22/08/2014|PEDRO HENRIQUE ALVES|1"}));
        // Empty means no warning either, not just no error: a partner without its company in the
        // other file would show here.
        QCOMPARE(logsPorArquivo(), QStringList());
    }

    // Every month of the demonstration writes its suppliers by the suite's
    // type as the rule reads it ("02" a natural person, "01" a legal one):
    // each CPF as a natural person, each CNPJ as a legal person with its
    // registrations ("NÃO POSSUI" when it has none).
    void tiposDaDemonstracao_data()
    {
        QTest::addColumn<QString>("mes");
        // Twelve rows named "01" to "12", each with its name as the month passed to valores.
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("%02d", m) << QString::asprintf("%02d", m);
    }
    void tiposDaDemonstracao()
    {
        QFETCH(QString, mes);
        const QString metodo = QStringLiteral("CADASTRO_GERAL");
        roda({metodo}, valores(mes, QStringLiteral("1")));
        if (!existe(metodo))
            return; // no supplier registered in the month, or April's mistakes
        const QStringList registros =
            linhas(metodo, {"CG_Identificacao", "CG_TipoPessoa", "CG_InscricaoMunicipal", "CG_InscricaoEstadual"});
        QVERIFY(!registros.isEmpty());
        for (const QString &r : registros) {
            const QStringList c = r.split(QLatin1Char('|'));
            // Told by the masked length: a CNPJ has 14 digits and 4 marks, 18 characters; a CPF
            // has 11 digits and 3 marks, 14 characters. The next check rejects any other length.
            const bool cnpj = c.at(0).size() == 18;
            QVERIFY2(c.at(0).size() == 14 || cnpj, qPrintable(r));
            QVERIFY2(c.at(1) == (cnpj ? QLatin1String("2") : QLatin1String("1")), qPrintable(r));
            // One comparison for both kinds: a CNPJ must have both registrations filled, and a CPF
            // must not have both.
            QVERIFY2(cnpj == (!c.at(2).isEmpty() && !c.at(3).isEmpty()), qPrintable(r));
        }
    }

    // The immediate send: the participants of the tenders sent on the date
    // that were not sent yet, and their partners. A company already sent
    // leaves both files, its partners with it; of a company not sent, a
    // partner already sent is left out alone.
    void envioImediato_data()
    {
        // The setup is stored as a function and called by the test. Qt Test builds the whole table
        // before running its first row, so inserting here would put the rows of all cases in the
        // database at once, with the same keys.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("cadastro");
        QTest::addColumn<QStringList>("socios");
        const Montagem nada([] {});
        // Supplier 7001, a company taking part in tender 1 (sent or not),
        // with its partner 7002 (sent or not).
        const auto empresaComSocio = [](const char *empresaEnviada, const char *socioEnviado) {
            // Captures by value because the function runs long after empresaComSocio has returned.
            // The captured pointers stay valid since the callers pass string literals or nullptr.
            return Montagem([=] {
                insere(Fornecedor{.codif = 7001, .insmf = "24.581.639/0001-76", .codtip = "01", .enviado = empresaEnviada});
                // The partner keeps the default CPF, 418.205.736-80. It doesn't take part in the
                // tender, so it is expected in the partners' file but not in CADASTRO_GERAL.
                insere(Fornecedor{.codif = 7002, .enviado = socioEnviado});
                // This row makes the company a participant of tender 1, which is sent on
                // 22/01/2016; without it the immediate send wouldn't pick the company up.
                exec(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (1, 7001)"));
                exec(QStringLiteral(
                    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, DT_JUNTACOMER) VALUES (7001, 7002, NULL)"));
            });
        };
        // The demonstration alone, with no setup: one company and its partner, which remain in the
        // later rows on this date unless the company itself is marked.
        QTest::newRow("participantes da licitação 1")
            << nada << "22/01/2016" << QStringList{"80.247.296/0001-89"}
            << QStringList{"80.247.296/0001-89|741.538.069-00"};
        // One day later no tender is sent, and neither file is written.
        QTest::newRow("outra data") << nada << "23/01/2016" << QStringList() << QStringList();
        // Supplier 41 is the one participant of the first row, so marking it empties both files.
        QTest::newRow("empresa 41 marcada como enviada")
            << Montagem([] { exec(QStringLiteral("UPDATE DESFOR SET ENVIADO_QZV = 'S' WHERE CODIF = 41")); })
            << "22/01/2016" << QStringList() << QStringList();
        // The partner isn't marked, yet it is left out with its company. Only the demonstration's
        // own pair is left.
        QTest::newRow("sócio de empresa já enviada")
            << empresaComSocio("S", nullptr) << "22/01/2016" << QStringList{"80.247.296/0001-89"}
            << QStringList{"80.247.296/0001-89|741.538.069-00"};
        // "N" must behave as NULL does: both the company and its partner are written.
        QTest::newRow("empresa não enviada com sócio marcado N")
            << empresaComSocio("N", "N") << "22/01/2016"
            << QStringList{"24.581.639/0001-76", "80.247.296/0001-89"}
            << QStringList{"24.581.639/0001-76|418.205.736-80", "80.247.296/0001-89|741.538.069-00"};
        // The reverse of the company already sent: the company stays in CADASTRO_GERAL and only
        // its partner is dropped.
        QTest::newRow("sócio já enviado de empresa não enviada")
            << empresaComSocio(nullptr, "S") << "22/01/2016"
            << QStringList{"24.581.639/0001-76", "80.247.296/0001-89"}
            << QStringList{"80.247.296/0001-89|741.538.069-00"};
    }
    void envioImediato()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, data);
        QFETCH(QStringList, cadastro);
        QFETCH(QStringList, socios);
        // Must come before roda, which reads the rows inserted here.
        montagem();
        roda({QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CADASTRO_GERAL_SOCIO")},
             valores(QStringLiteral("imediato ") + data, QStringLiteral("1")));
        // Every partner written has its company in CADASTRO_GERAL.
        QCOMPARE(AmbienteGerador::log("STATUS"), QStringList());
        // An empty expected list means that the file must not exist, not that it is written
        // without rows.
        QCOMPARE(existe(QStringLiteral("CADASTRO_GERAL")), !cadastro.isEmpty());
        if (!cadastro.isEmpty())
            QCOMPARE(ordenadas(linhas(QStringLiteral("CADASTRO_GERAL"), {"CG_Identificacao"})), cadastro);
        QCOMPARE(existe(QStringLiteral("CADASTRO_GERAL_SOCIO")), !socios.isEmpty());
        // Sorted before comparing, so the expected lists above have to be typed in ascending
        // order.
        if (!socios.isEmpty())
            QCOMPARE(ordenadas(linhas(QStringLiteral("CADASTRO_GERAL_SOCIO"), {"CG_Identificacao", "CGS_Identificacao"})),
                     socios);
    }

    // The organs, their types and the budget units of the demonstration:
    // the budget's in the planning pieces and the initial load, those of the
    // month's budget changes in the monthly load; types 24 and 27 left out
    // for an entity of type 1.
    void orgaosEUnidades_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("tipo");
        // "S" or "N", passed on as CkZeroADireitaNaUnidade; it matters only to the rows of budget
        // units.
        QTest::addColumn<QString>("unidadeADireita");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QStringList>("esperados");
        const QStringList orgaos = {"01|GABINETE DO PREFEITO", "02|SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO E FINANÇAS",
                                    "03|SECRETARIA MUNICIPAL DE EDUCAÇÃO", "04|CÂMARA MUNICIPAL"};
        // The organs of types 24 and 27, kept apart because only the runs with another entity type
        // expect them.
        const QStringList outros = {"05|FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL", "06|SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO"};
        QTest::newRow("órgãos do planejamento") << "planejamento" << "1" << "1" << "N" << "ORGAO" << orgaos
                                                << QStringList();
        QTest::newRow("órgãos do planejamento, outro tipo de entidade")
            << "planejamento" << "2" << "2" << "N" << "ORGAO" << (orgaos + outros) << QStringList();
        QTest::newRow("órgãos da carga inicial") << "inicial" << "1" << "1" << "N" << "ORGAO" << orgaos << QStringList();
        // The monthly load has only the organ touched by a budget change of March, not the four of
        // the budget.
        QTest::newRow("órgãos de março") << "03" << "1" << "1" << "N" << "ORGAO"
                                         << QStringList{"07|SECRETARIA MUNICIPAL DE MEIO AMBIENTE"} << QStringList();
        QTest::newRow("tipos do planejamento") << "planejamento" << "1" << "1" << "N" << "ORGAO_TIPO"
                                               << QStringList{"01|1", "02|1", "03|1", "04|2"} << QStringList();
        // Organ 04 comes last here although ORGAO lists the organs by code. The rows are compared
        // in file order, so this list must not be sorted.
        QTest::newRow("tipos do planejamento, outro tipo de entidade")
            << "planejamento" << "2" << "2" << "N" << "ORGAO_TIPO"
            << QStringList{"01|1", "02|1", "03|1", "05|24", "06|27", "04|2"} << QStringList();
        QTest::newRow("tipos de março") << "03" << "1" << "1" << "N" << "ORGAO_TIPO" << QStringList{"07|1"}
                                        << QStringList();
        // Organs 05 and 06 are left out of ORGAO for this entity type, but their units are
        // expected. Organ 04 is missing because its unit belongs to entity 2. The law is written
        // with five digits and its year: 1234 of 2009 gives 01234/2009.
        const QStringList unidades = {"01|001|GABINETE DO PREFEITO|01234/2009",
                                      "02|001|DEPARTAMENTO DE ADMINISTRAÇÃO E FINANÇAS|01234/2009",
                                      "03|001|FUNDO MUNICIPAL DE EDUCAÇÃO|01234/2009",
                                      "05|001|FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL|01234/2009",
                                      "06|001|SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO|01234/2009"};
        QTest::newRow("unidades do planejamento") << "planejamento" << "1" << "1" << "N" << "UNIDADE_ORCAMENTARIA"
                                                  << unidades << QStringList();
        QStringList aDireita;
        // The loop takes each row by copy, since replace changes the string and unidades must keep
        // its values. With the option on, unit 01 gets its zero on the right: 010 instead of 001.
        for (QString u : unidades)
            aDireita << u.replace(QStringLiteral("|001|"), QStringLiteral("|010|"));
        QTest::newRow("unidades com zero à direita") << "inicial" << "1" << "1" << "S" << "UNIDADE_ORCAMENTARIA"
                                                     << aDireita << QStringList();
        QTest::newRow("unidades da câmara") << "inicial" << "2" << "2" << "N" << "UNIDADE_ORCAMENTARIA"
                                            << QStringList{"04|001|CÂMARA MUNICIPAL|01250/2010"} << QStringList();
        // Law 1710 of the entity registered in 2014 and 2016: the year of
        // the unit's law date; law 1720 of the chamber only: a warning.
        QTest::newRow("unidades de março")
            << "03" << "1" << "1" << "N" << "UNIDADE_ORCAMENTARIA"
            << QStringList{"03|002|DEPARTAMENTO DE ALIMENTAÇÃO ESCOLAR|01710/2014",
                           "07|001|SECRETARIA MUNICIPAL DE MEIO AMBIENTE|01720/2016"}
            << QStringList{"ADVERTENCIA|Lei não esta cadastrada na tabela de Leis (Lei: '1720')|Configurações > "
                           "Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, "
                           "07 = PPA)"};
    }
    void orgaosEUnidades()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QString, tipo);
        QFETCH(QString, unidadeADireita);
        QFETCH(QString, metodo);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, esperados);
        TValoresExecucao v = valores(carga, entidade, tipo);
        // valores has no parameter for this option, so it is set on the finished values before the
        // run.
        v.CkZeroADireitaNaUnidade = unidadeADireita;
        roda({metodo}, v);
        // Comes before the rows, so that a run that fails shows its log messages rather than just
        // a difference in the file.
        QCOMPARE(logs(), esperados);
        QCOMPARE(linhas(metodo), esperadas);
    }

    // The checks of the organ and unit files, on an organ 08 created in
    // July, a repeated organ 03 and the demonstration's April.
    void verificacoesDeOrgaos_data()
    {
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("esperados");
        // A valid organ 08 with a July change. The cases below alter one field of it each, so that
        // a single file complains.
        const Montagem julho([] {
            insere(OrgaoNovo{});
            alocacaoDeJulho(7001, 1);
        });
        const QString lancamento = QStringLiteral("Menu Lanç. Manual > 07 - Unidade Orçamentária");
        // The reference case: all three files accept the organ, so the errors below come from the
        // altered field.
        QTest::newRow("órgão em ordem") << julho << "07" << "1" << QStringList();
        QTest::newRow("órgão sem nome") << Montagem([] {
            insere(OrgaoNovo{.nomeOrgao = ""});
            alocacaoDeJulho(7001, 1);
        }) << "07" << "1" << QStringList{"ORGAO.XML|ERRO|Nome do Orgão não pode ser vazio (Orgão:08)|" + kTabelaDespesa};
        // The missing type concerns ORGAO_TIPO only; ORGAO still accepts the same organ.
        QTest::newRow("órgão sem tipo") << Montagem([] {
            insere(OrgaoNovo{.tipo = 0});
            alocacaoDeJulho(7001, 1);
        }) << "07" << "1" << QStringList{"ORGAO_TIPO.XML|ERRO|Tipo do Orgão não pode ser vazio (Orgao:08)|Módulo Zelbo > "
                                         "Configurações > Tipo de Orgão"};
        QTest::newRow("unidade sem lei") << Montagem([] {
            insere(OrgaoNovo{.lei = 0});
            alocacaoDeJulho(7001, 1);
        }) << "07" << "1"
                                         << QStringList{"UNIDADE_ORCAMENTARIA.XML|ERRO|Lei da Unidade Orçamentária do "
                                                        "Orgão não pode ser vazio (Orgão:08.001 - DEPARTAMENTO DE "
                                                        "TURISMO)|" +
                                                        lancamento};
        // The unit has a law date of its own, yet with law 9999 the message says that the date is
        // empty. A law registered only for the other entity gives a warning instead, as in the
        // case of both entities below.
        QTest::newRow("lei não cadastrada") << Montagem([] {
            insere(OrgaoNovo{.lei = 9999});
            alocacaoDeJulho(7001, 1);
        }) << "07" << "1"
                                            << QStringList{"UNIDADE_ORCAMENTARIA.XML|ERRO|Data da Lei da Unidade "
                                                           "Orçamentária do Orgão não pode ser vazio (Orgão:08.001)|" +
                                                           lancamento};
        // The message speaks of the organ's name, but the prefix shows that it comes from the unit
        // file.
        QTest::newRow("unidade sem nome") << Montagem([] {
            insere(OrgaoNovo{.nomeUnidade = nullptr});
            alocacaoDeJulho(7001, 1);
        }) << "07" << "1"
                                          << QStringList{"UNIDADE_ORCAMENTARIA.XML|ERRO|Nome do Orgão não pode ser "
                                                         "vazio (Orgão:08.001)|" +
                                                         kTabelaDespesa};
        // %1 is the entity and %2 the organ, filled in by the two cases of repetition.
        const QString repetido = QStringLiteral(
            "ORGAO.XML|ERRO|Código do Orgão em Duplicidade (Entidade : %1 - Orgão: %2)|Módulo Contas > Cadastros "
            "Auxiliares > 1 - Tabela da Despesa. (Só pode haver um orgão para cada entidade. Tente cadastrar um orgão "
            "diferente para cada entidade)");
        // The budget's organs have no entity of their own: the run's names
        // the repeat.
        QTest::newRow("órgão repetido no orçamento")
            << Montagem([] {
                   // The same organ code 03 under PODER '02'. In the budget this alone makes a
                   // repeat, without any allotment.
                   exec(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODVOSKER) "
                                       "VALUES ('02', '03', 'SECRETARIA DE EDUCAÇÃO DA CÂMARA', 2)"));
               })
            << "planejamento" << "1" << QStringList{repetido.arg("1", "03")};
        // Entity "0" takes in the changes of both entities. Organ 08 comes once by allotment 7001
        // of entity 1 and again by 7002 of entity 2, and the message names the second.
        QTest::newRow("órgão criado nas duas entidades") << Montagem([] {
            insere(OrgaoNovo{});
            alocacaoDeJulho(7001, 1);
            alocacaoDeJulho(7002, 2);
        }) << "07" << "0"
            << QStringList{repetido.arg("2", "08"),
                           // Law 1234 is the prefecture's: the chamber's unit 08.01 warns.
                           "UNIDADE_ORCAMENTARIA.XML|ADVERTENCIA|Lei não esta cadastrada na tabela de Leis (Lei: "
                           "'1234')|Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. "
                           "Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)"};
        // No setup: April of the demonstration already has an organ 101, whose three digits don't
        // fit the two allowed.
        QTest::newRow("abril") << Montagem([] {}) << "04" << "1"
                               << QStringList{"ORGAO.XML|ERRO|Código do Orgão não pode ser maior que 2 Digitos "
                                              "(Orgão:101)|" +
                                              kTabelaDespesa};
    }
    void verificacoesDeOrgaos()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QStringList, esperados);
        montagem();
        QStringList metodos = {QStringLiteral("ORGAO"), QStringLiteral("ORGAO_TIPO"),
                               QStringLiteral("UNIDADE_ORCAMENTARIA")};
        roda(metodos, valores(carga, entidade));
        // Each log row is prefixed with its file name, so the comparison also proves that the
        // other files of the run had nothing to report.
        QCOMPARE(logsPorArquivo(), esperados);
        // Only a file with an expected ERRO must be missing; a warning doesn't stop it. The ".XML"
        // in the searched text keeps ORGAO from matching a row of ORGAO_TIPO.
        for (const QString &m : metodos)
            if (esperados.join(QLatin1Char('\n')).contains(m + QStringLiteral(".XML|ERRO")))
                QVERIFY2(!existe(m), qPrintable(m));
    }

    // The chains of the planning pieces, the initial load, March and the
    // immediate send write every registry and organ file they carry, with
    // rows and without an error.
    void cadeiasDaDemonstracao_data()
    {
        // The chain's constant as an int, the form in which it is handed to Cadeias::Metodos. It
        // must agree with periodo, which gives the run's values for the same kind of load.
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("periodo");
        QTest::newRow("planejamento") << int(Cadeias::PecasPlanejamento) << "planejamento";
        QTest::newRow("inicial") << int(Cadeias::CargaInicial) << "inicial";
        QTest::newRow("março") << int(Cadeias::CargaMensal) << "03";
        QTest::newRow("envio imediato") << int(Cadeias::EnvioImediato) << "imediato 22/01/2016";
    }
    void cadeiasDaDemonstracao()
    {
        QFETCH(int, carga);
        QFETCH(QString, periodo);
        QStringList nossos;
        const QStringList arquivos = arquivosCadastro() + QStringList{QStringLiteral("DOCUMENTO_DIVERSO"),
                                                                      QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO")};
        // Keeps the chain's own order and picks only the files this class covers.
        for (const QString &m : Cadeias::Metodos(carga))
            if (arquivos.contains(m))
                nossos << m;
        // Without this check, a chain that had lost all these files would pass, as the last loop
        // would have nothing to test.
        QVERIFY(!nossos.isEmpty());
        // The whole chain is run, so each file is made among its real neighbours, while only the
        // selected ones are named as files.
        roda(Cadeias::Metodos(carga), valores(periodo, QStringLiteral("1")), nossos);
        // Looks for errors only. Warnings are allowed because March has one, on law 1720, in the
        // budget units. The full log is printed on failure.
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")),
                 qPrintable(logs().join(QLatin1Char('\n'))));
        for (const QString &m : nossos)
            QVERIFY2(!linhas(m).isEmpty(), qPrintable(m));
    }

    // April holds the demonstration's mistakes.
    void abrilDaDemonstracao()
    {
        const QStringList metodos = arquivosCadastro() + QStringList{QStringLiteral("DOCUMENTO_DIVERSO"),
                                                                     QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO")};
        roda(metodos, valores(QStringLiteral("04"), QStringLiteral("1")));
        // Starts with the bar, since it is appended directly to the message of both document
        // errors.
        const QString documentos = QStringLiteral("|Menu Zelbo > Lançamento Manual > 15 - Documentos > Documentos "
                                                  "Diversos");
        // Both sides are sorted, so the order of the files doesn't matter, but the lists must be
        // equal: a further log row in April, even a warning, fails the test.
        QCOMPARE(ordenadas(logsPorArquivo()),
                 ordenadas(QStringList{
                     "CADASTRO_GERAL.XML|ERRO|CPF do Fornecedor n.º 42 Inválido|" + kFornecedores,
                     "CADASTRO_GERAL.XML|ERRO|CNPJ do Fornecedor n.º 43 Inválido|" + kFornecedores,
                     "CADASTRO_GERAL.XML|ERRO|Nome do Fornecedor n.º 44 não pode ser vazio|" + kFornecedores,
                     "CADASTRO_GERAL.XML|ERRO|CEP da Cidade do Fornecedor n.º 45 não pode ser vazio|" + kFornecedores,
                     "ORGAO.XML|ERRO|Código do Orgão não pode ser maior que 2 Digitos (Orgão:101)|" + kTabelaDespesa,
                     "DOCUMENTO_DIVERSO.XML|ERRO|Tipo de Documento não informado. Documento: 00000000018/2016" +
                         documentos,
                     "DOCUMENTO_DIVERSO_PUBLICACAO.XML|ERRO|Informar o nome do arquivo PDF que contém o comprovante de "
                     "publicação quando o TDD_Codigo for 107, 108 e 109 (Numero: 00000000017/2016)." +
                         documentos}));
    }
};

// Runs with a QCoreApplication, so this test needs no display. The moc file included below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstCadastro)
#include "tst_cadastro.moc"
