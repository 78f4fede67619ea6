// The planning-law files over the demonstration municipality: its planning
// pieces, March and August as they stand (entity 1 clean, the chamber's
// rows rejected), and small July fixtures written here (keys from 7001, so
// that they meet none of the demonstration's rows) for the change types,
// the switches and the mended cases. Expected rows are typed from the
// fixtures' and the demonstration's own values.
#include "AmbienteGerador.h"
#include "FusoHorario.h"

#include "app/Caminho.h"
#include "engine/Cadeias.h"
#include "engine/Execucao.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"
#include "generators/convenio/GeradoresConvenio.h"
#include "generators/leis/GeradoresLeis.h"
#include "generators/planejamento/GeradoresPlanejamento.h"
#include "platform/AppDirs.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>

using Montagem = std::function<void()>;
// QTest::addColumn and QFETCH carry each value through Qt's meta-type system, which doesn't know
// std::function by itself. The macro has to stand at namespace scope, outside the unnamed
// namespace below, and before the first use in alteracoesDoPlano_data().
Q_DECLARE_METATYPE(Montagem)

namespace {

void sql(const QString &texto) { DM->Conexao.Exec(texto); }

// Each entry is one log line with its parts joined by '|', the status first, such as
// "ERRO|message|menu path". Several tests cut at that first separator.
QStringList logs() { return AmbienteGerador::logs(); }

// Takes its list by value, so the caller's stays as it was. Comparing two sorted lists ignores the
// order of the rows but still counts duplicates, so a row written twice fails the comparison.
QStringList ordenadas(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The plan-execution file of the demonstration's data folder.
const QString kExecucaoDemo = QStringLiteral(QZVQX_SOURCE_DIR "/data/demo/PPAExecucao.XML");
// The revenue waivers of the planning module.
const QString kRenunciasDemo = QStringLiteral(QZVQX_SOURCE_DIR "/data/demo/LdoRenuncia.xml");

// Callers append file names straight to this result, so it has to end in a separator.
QString pastaDados() { return NativePath(CaminhoDB(QStringLiteral("D"))); }

// The files of the family that the demonstration's loads write for entity 1.
const QStringList kArquivosPlanejamento = {
    "PPA",           "PROGRAMA",          "PROJETO_ATIVIDADE",          "PRODUTO_UNIDADE_MEDIDA",
    "LDO",           "LOA",               "DOTACAO",                    "PLANO_ESTRATEGICO_PPA",
    "PLANO_ESTRATEGICO_OBJETIVO", "PLANO_ESTRAT_OBJET_ORGAO", "PLANO_ESTRATEGICO_INICIATIVA",
    "INICIATIVA_PROJETO_ATIVIDADE", "PLANO_ESTRATEGICO_META", "PLANO_ESTRATEGICO_INDICADOR",
    "PLANO_ESTRAT_INDIC_INIC", "PROGRAMA_CATEGORIA_ECONOMICA", "LEI", "LEI_ALTERADA", "LDO_AMF_META_FISCAL",
    "LDO_AMF_RENUNCIA_REC_AUMEN_DES", "LDO_AMF_COMPENSACAO", "LDO_ARF_PASSIVO_RISCOS", "LRF_ESTIMATIVA_IMPACTO"};
// Names without extension, as in the other two lists; the tests append ".XML" themselves before
// they look for a file.
const QStringList kArquivosMarco = {
    "PPA",          "PROGRAMA",       "PROJETO_ATIVIDADE", "PRODUTO_UNIDADE_MEDIDA", "LOA",
    "DOTACAO",      "ALTERACAO_PPA",  "ALTERACAO_LDO",     "ALTERACAO_LOA",          "LEI",
    "LEI_ALTERADA", "DECRETO",        "AUTORIZACAO_ABERTURA_CREDITO", "CONVENIO", "PARTICIPANTE_CONVENIO",
    "PARTICIPANTE_CONVENIO_CERTIDAO", "PUBLICACAO_CONVENIO", "PRESTACAO_CONTAS_CONVENIO", "RESCISAO_CONVENIO",
    "LRF_ESTIMATIVA_IMPACTO"};
const QStringList kArquivosDezembro = {"DOTACAO",         "ALTERACAO_LOA", "LEI", "DECRETO", "PPA_EXECUCAO",
                                       "AUTORIZACAO_ABERTURA_CREDITO", "PLANO_ESTRAT_META_ACOMPANHAM",
                                       "PLANO_ESTRAT_OBJET_ACOMPANHAM", "PLANO_ESTRAT_INDIC_ACOMPANHAM"};

// A July allotment (entity 1, organ 02 unit 01, 04.122.0002.2004, material
// 3.3.90.30.00, ordinary resources) with its credit kind and amount.
void dotacao(int ficha, double dotac, const QString &credito, const QString &programa = QStringLiteral("0002"))
{
    // The row goes into DESDIS only; a test that also needs the allotment in DESORC inserts it
    // there itself. An empty credit kind is stored as NULL, not as an empty text, which is what
    // the case of a credit without kind depends on.
    DM->Conexao.Exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                       "PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, "
                       "FONRO, EXTRA, CREDITO, DOTAC) VALUES (:FICHA, 1, '01', '02', '01', '04', '122', :PROGRAMA, "
                       "'2004', '3', '3', '90', '30', '00', '0', '1', '00', '100000', 'N', :CREDITO, :DOTAC)"),
        {{QStringLiteral("FICHA"), ficha},
         {QStringLiteral("PROGRAMA"), programa},
         {QStringLiteral("CREDITO"), credito.isEmpty() ? QVariant() : QVariant(credito)},
         {QStringLiteral("DOTAC"), dotac}});
}

// A movement, of 05/07/2016 unless told: "ficha;entry kind;value;resource
// kind;decree".
int g_movimento = 7000;
// The key is raised before use, so the first row gets 7001, and the counter is never set back, so
// keys stay unique for the whole program run. cleanup() deletes everything above 7000 in DESALD,
// which covers them.
void movimento(const QString &m, const QDateTime &quando = QDateTime(QDate(2016, 7, 5), QTime(0, 0), Qt::UTC))
{
    // The text must have all five parts, because p[4] is read without a check. Empty parts are
    // kept by split: "7001;1;1000;;7001" gives an empty p[3], stored as NULL, and the decree is
    // still found in p[4].
    const QStringList p = m.split(QLatin1Char(';'));
    DM->Conexao.Exec(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE, DECRETO, TIPO_RECURSO) "
                                    "VALUES (:NLANC, :FICHA, :DTLAN, :VALOR, :IE, :DECRETO, :RECURSO)"),
                     {{QStringLiteral("NLANC"), ++g_movimento},
                      {QStringLiteral("DTLAN"), quando},
                      {QStringLiteral("FICHA"), p[0].toInt()},
                      {QStringLiteral("IE"), p[1].toInt()},
                      {QStringLiteral("VALOR"), p[2].toDouble()},
                      {QStringLiteral("RECURSO"), p[3].isEmpty() ? QVariant() : QVariant(p[3])},
                      {QStringLiteral("DECRETO"), p[4].toInt()}});
}

} // namespace

// Each case adds its own rows to the shared demonstration database, runs one or more generators
// through executa() and then judges the written XML files, the log and the counters left in m_g.
// Nothing may survive a case, since the next one reads the same tables and folders: init()
// prepares the output and data files, cleanup() removes the rows.
class TstPlanejamento : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // A reference into m_a, so m_a has to stay declared before it: members are initialised in the
    // order of their declaration.
    TGeracao &m_g = m_a.g;

    // Starts from January's monthly values and overwrites what sets the planning pieces apart:
    // month and day "00", bimester "01", the folder type and no month item. Everything else stays
    // as the monthly run has it.
    TValoresExecucao planejamento(const QString &entidade = QStringLiteral("1")) const
    {
        TValoresExecucao v = m_a.mensal(QStringLiteral("01 - JANEIRO"), entidade);
        v.Mes = v.Dia = QStringLiteral("00");
        v.Bimestre = QStringLiteral("01");
        v.TipoPasta = QStringLiteral("PEÇAS DE PLANEJAMENTO");
        v.MesItem.clear();
        return v;
    }
    // m must lie between 1 and 12, since it indexes the table unchecked: 3 takes itens[2], "03 -
    // MARÇO".
    TValoresExecucao mes(int m, const QString &entidade = QStringLiteral("1")) const
    {
        static const char *itens[] = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO",   "04 - ABRIL",
                                      "05 - MAIO",    "06 - JUNHO",     "07 - JULHO",   "08 - AGOSTO",
                                      "09 - SETEMBRO", "10 - OUTUBRO",  "11 - NOVEMBRO", "12 - DEZEMBRO"};
        // The labels are narrow strings with accented letters, hence the explicit conversion from
        // UTF-8.
        return m_a.mensal(QString::fromUtf8(itens[m - 1]), entidade);
    }
    // A run for the given load: "planejamento", or the month's number.
    TValoresExecucao valores(const QString &c, const QString &entidade = QStringLiteral("1")) const
    {
        // Built on the planning values, so the month item stays empty here as well; month, day and
        // bimester all become "99".
        if (c == QLatin1String("julgamento")) {
            TValoresExecucao v = planejamento(entidade);
            v.Mes = v.Dia = v.Bimestre = QStringLiteral("99");
            v.TipoPasta = QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS");
            return v;
        }
        // Anything but the two words must be a month number as text, "3" for March. Another word
        // would become 0 in toInt(), outside the range mes() accepts.
        return c == QLatin1String("planejamento") ? planejamento(entidade) : mes(c.toInt(), entidade);
    }

    // The methods to run come first; the complete list of the three families goes along with them.
    // The call is qualified because the parameter hides the static function of the same name.
    void executa(const QStringList &metodos, const TValoresExecucao &v) { m_a.executa(metodos, v, TstPlanejamento::metodos()); }

    // With a list of fields each row holds just those, in the order asked for and joined by '|';
    // with none it is the whole row in the file's own order.
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo, campos);
    }
    // Tells only that the file exists, not that it holds rows; use linhas() where the content
    // matters.
    bool escrito(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo)); }

    // The planning-law files: the plan and budget, laws and decrees,
    // agreements.
    static QStringList metodos()
    {
        // Joins the three lists in this order. Only their addresses are taken, so each function
        // must return a reference to a list that outlives the call.
        QStringList l;
        for (const auto *familia : {&MetodosPlanejamento(), &MetodosLeis(), &MetodosConvenio()})
            for (const QString &m : *familia)
                l << m;
        return l;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraGeradoresPlanejamento();
        RegistraGeradoresLeis();
        RegistraGeradoresConvenio();
        // init() copies files into this folder, and QFile::copy does not create missing
        // directories. mkpath also succeeds when the folder is already there.
        QDir().mkpath(pastaDados());
    }

    // Runs before every data row, not just once per test function, so a row may delete or replace
    // the data files without harming the next.
    void init()
    {
        // Many cases assert that a file was not written, which means something only if the output
        // of the case before is out of the way.
        m_a.novaSaida();
        // QFile::copy refuses to overwrite an existing file, so the old copy has to go first. The
        // result of the removal is not checked, because there may be nothing to remove.
        QFile::remove(pastaDados() + QStringLiteral("PPAExecucao.XML"));
        QVERIFY(QFile::copy(kExecucaoDemo, pastaDados() + QStringLiteral("PPAExecucao.XML")));
        QFile::remove(pastaDados() + QStringLiteral("LdoRenuncia.xml"));
        QVERIFY(QFile::copy(kRenunciasDemo, pastaDados() + QStringLiteral("LdoRenuncia.xml")));
    }

    // Also runs when a QVERIFY or QCOMPARE has left the test function early, so the restoring of
    // the database belongs here and not at the end of a test.
    void cleanup()
    {
        // The run is ended only now because the tests still read its state after executa():
        // ErroIgnorado, vsUNOR_Codigo, the list rows and the progress.
        m_g.Termina();
        // The one place that undoes the fixtures: a test that writes to a further table or changes
        // a demonstration row needs its own statement here. TABPROGRAMA's key is compared as text,
        // which works because the codes have four digits: '7001' is above '7000' and '0004' below.
        // The final UPDATE puts back the first year that diretrizesForaDoPlano() changes.
        for (const char *s :
             {"DELETE FROM DESALD WHERE NLANC > 7000", "DELETE FROM DESDIS WHERE FICHA > 7000",
              "DELETE FROM DESORC WHERE FICHA > 7000", "DELETE FROM CADDECRETO WHERE DECRETO > 7000",
              "DELETE FROM PPA_ACAOALT WHERE CODACAO > 7000", "DELETE FROM PPA_ACOES WHERE CODACAO > 7000",
              "DELETE FROM PPA_PROGRAMA WHERE CODPROG > 7000", "DELETE FROM PPA_CADASTRO WHERE CODLEI > 7000",
              "DELETE FROM TABPROGRAMA WHERE PROGRAMA > '7000'", "DELETE FROM QZVQX_LEI WHERE LEI_NUMERO > 7000",
              "UPDATE PPA_CADASTRO SET ANOINI = 2014 WHERE CODLEI = 1"})
            sql(QString::fromLatin1(s));
        // Both spellings are removed, since one case of execucaoDoPlano() leaves the lower-case
        // name behind. On a case-sensitive file system init() would not touch that one.
        QDir(pastaDados()).remove(QStringLiteral("PPAExecucao.XML"));
        QDir(pastaDados()).remove(QStringLiteral("ppaexecucao.xml"));
    }

    // Entity 1's planning pieces, March and August: every file of the
    // family that has rows there is written, and nothing is an error.
    void demonstracaoSemErros_data()
    {
        // The texts in this column are those that valores() understands: one of the two words or a
        // month's number.
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("peças de planejamento")
            << "planejamento" << kArquivosPlanejamento;
        QTest::newRow("março") << "3" << kArquivosMarco;
        QTest::newRow("agosto") << "8" << QStringList{"PPA_EXECUCAO"};
        QTest::newRow("dezembro") << "12" << kArquivosDezembro;
        QTest::newRow("julgamento das contas") << "julgamento" << QStringList{"DECRETO_LEGISLATIVO"};
    }
    void demonstracaoSemErros()
    {
        QFETCH(QString, carga);
        QFETCH(QStringList, arquivos);
        // The load type's chain, as far as its generators are registered.
        const int tipo = carga == QLatin1String("planejamento") ? Cadeias::PecasPlanejamento
                         : carga == QLatin1String("julgamento") ? Cadeias::JulgamentoContas
                                                                : Cadeias::CargaMensal;
        executa(Cadeias::Metodos(tipo), valores(carga));
        // Looks for an entry equal to "ERRO" among the statuses, so lines with another status do
        // not fail the case. On failure the whole log is printed, because the status alone would
        // not say which file went wrong.
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")), qPrintable(logs().join('\n')));
        // Asks for at least one row in each file, which is stricter than asking whether it exists.
        for (const QString &a : arquivos)
            QVERIFY2(!linhas(a + QStringLiteral(".XML")).isEmpty(), qPrintable(a));
    }

    // The same loads as the generation window runs them (checks, repairs,
    // every file of the load type): the family's files are written and none
    // of them logs an error.
    void cargasDaJanela_data()
    {
        QTest::addColumn<int>("carga");
        // The month as the window's item text, not as a number; empty for the loads that have no
        // month, which also decides the folder name below.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("peças de planejamento") << int(Cadeias::PecasPlanejamento) << "" << kArquivosPlanejamento;
        QTest::newRow("março") << int(Cadeias::CargaMensal) << "03 - MARÇO" << kArquivosMarco;
        QTest::newRow("agosto") << int(Cadeias::CargaMensal) << "08 - AGOSTO" << QStringList{"PPA_EXECUCAO"};
        QTest::newRow("dezembro") << int(Cadeias::CargaMensal) << "12 - DEZEMBRO" << kArquivosDezembro;
        QTest::newRow("julgamento das contas")
            << int(Cadeias::JulgamentoContas) << "" << QStringList{"DECRETO_LEGISLATIVO"};
    }
    void cargasDaJanela()
    {
        QFETCH(int, carga);
        QFETCH(QString, mes);
        QFETCH(QStringList, arquivos);
        // This run goes through TExecucao and not through m_a.executa(), so the parameter file is
        // written to the program's folder first, with LOCAL_ZELBO pointing into the source tree.
        ClientDataSet param;
        param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        param.CreateDataSet();
        param.AppendRecord({QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/")});
        param.SaveToFile(AppDirs::programDir() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));

        // The choices a user would make in the window: load, month, output path, entity and every
        // file of the load. The path ends in a slash because the folder name is appended to it
        // directly further down.
        TEscolhasExecucao e;
        e.Carga = carga;
        e.MesItem = mes;
        e.Caminho = m_a.saida->path() + QLatin1Char('/');
        e.Entidade = QStringLiteral("1");
        e.Selecao = TSelecaoArquivos::Todos(Cadeias::Itens(carga));
        TExecucao execucao;
        const TResumoExecucao r = execucao.Executa(e);
        // Cast to int so that a mismatch can be printed as two numbers.
        QCOMPARE(int(r.fim), int(TResumoExecucao::Fim::Concluida));
        // Two columns of the same log, so the same index in both means the same log line.
        const QStringList status = AmbienteGerador::log("STATUS"), arquivo = AmbienteGerador::log("ARQUIVO");
        // An error fails the case only when it belongs to one of the expected files; the load also
        // runs files of other families, whose errors are passed over. The log has the name with
        // its extension, so the last four characters are cut: "LOA.XML" becomes "LOA".
        for (int i = 0; i < status.size(); ++i)
            QVERIFY2(status.at(i) != QLatin1String("ERRO") ||
                         !arquivos.contains(arquivo.at(i).trimmed().chopped(4)),
                     qPrintable(logs().at(i)));
        // The load's number is used as an index into the folder names, so both must keep the same
        // order. A monthly load adds its item in brackets, as in " (03 - MARÇO)"; the others use
        // the bare name.
        const QString pasta = e.Caminho + Cadeias::NomesCargas().at(carga) +
                              (mes.isEmpty() ? QString() : QStringLiteral(" (") + mes + QLatin1Char(')')) +
                              QLatin1Char('/');
        for (const QString &a : arquivos)
            QVERIFY2(QFile::exists(pasta + a + QStringLiteral(".XML")), qPrintable(a));
    }

    // What the generators reject: the chamber's programme without objective
    // and unit of measure without court code, its May movements.
    void rejeicoesDaCamara_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("erros");
        // The blank at the end of the message is part of the expected text, since the comparison
        // is exact.
        QTest::newRow("programa sem objetivo")
            << "planejamento" << "PROGRAMA"
            << QStringList{"Objetivo do Programa não pode ser vazio|Módulo Orçamento > Despesa > Metas e Indicadores "};
        QTest::newRow("unidade sem código do tribunal")
            << "planejamento" << "PRODUTO_UNIDADE_MEDIDA"
            << QStringList{"Unidade de Medida do QZV/QX do Indicador da Ação n.º 2002 não Informado|Módulo Conta > "
                           "Cadastro Auxiliares > 12 - Produtos > Unidade de Medida de Produtos > Campo Unidade de "
                           "Medida QZV.SESSAO"};
        // Two errors from one file. They are compared unsorted, so the missing resource kind must
        // be logged before the missing change type.
        QTest::newRow("movimentos de maio")
            << "5" << "ALTERACAO_LOA"
            << QStringList{"Tipo de Recurso do Registro de Dotação com data \"10/05/2016\" não foi informado e é "
                           "necessário.|Configurações > Dotação",
                           "Tipo de Alteração do Registro de Dotação com data \"10/05/2016\" não foi informado e é "
                           "necessário.|Configurações > Dotação"};
    }
    void rejeicoesDaCamara()
    {
        QFETCH(QString, carga);
        QFETCH(QString, metodo);
        QFETCH(QStringList, erros);
        // Entity 2 is the chamber. Only the method under test runs, so no other file adds errors
        // to the log.
        executa({metodo}, valores(carga, QStringLiteral("2")));
        QStringList obtidos;
        // Keeps the error lines and drops the five characters of "ERRO|", leaving message and menu
        // path as the data rows have them.
        for (const QString &l : logs())
            if (l.startsWith(QLatin1String("ERRO|")))
                obtidos << l.mid(5);
        QCOMPARE(obtidos, erros);
        // A file with a rejected row must not appear at all, not even with its remaining rows.
        QVERIFY(!escrito(metodo + QStringLiteral(".XML")));
    }

    // Rows of the demonstration's files, as its data say.
    void arquivosDaDemonstracao_data()
    {
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("contendo"); // only the rows holding this text, when given
        QTest::addColumn<QStringList>("esperadas");
        // The expected rows follow the order of this list: in
        // "04|122|0002|2014|02006|12000.00|1.00|01500/2013" the first value is FN_Codigo and the
        // last LEI_Numero.
        const QStringList ppa = {"FN_Codigo",     "SFN_Codigo",          "PRG_Codigo",          "PPA_Exercicio",
                                 "PRAT_NUMERO",   "PPA_ValorMetaFinanceira", "PPA_ValorMetaFisica", "LEI_Numero"};
        const QStringList todos;
        // Action 161 has no financial goal in its third year (2016).
        QTest::newRow("plano sem o ano sem meta")
            << "planejamento" << "1" << "PPA" << ppa << "|02006|"
            << QStringList{"04|122|0002|2014|02006|12000.00|1.00|01500/2013",
                           "04|122|0002|2015|02006|13000.00|1.00|01500/2013",
                           "04|122|0002|2017|02006|15000.00|1.00|01500/2013"};
        // The included action comes with goals of 0.00 here. Its amounts are found in the change
        // file instead: alteracoesDoPlano() expects 80000.00 and 2.00 for the same action 01006
        // and year 2016.
        QTest::newRow("plano: ação incluída em março")
            << "3" << "1" << "PPA" << ppa << "" << QStringList{"12|361|0004|2016|01006|0.00|0.00|01670/2016"};
        QTest::newRow("programa de março: aprovado mais a alteração do mês")
            << "3" << "1" << "PROGRAMA" << todos << ""
            << QStringList{"0004|TRANSPORTE ESCOLAR|GARANTIR O TRANSPORTE DOS ALUNOS DA ZONA RURAL ATÉ AS ESCOLAS DA "
                           "REDE MUNICIPAL|8000.00|1|01670/2016"};
        QTest::newRow("projeto registrado em março")
            << "3" << "1" << "PROJETO_ATIVIDADE" << todos << ""
            << QStringList{"01006|0004|03|AQUISIÇÃO DE ÔNIBUS ESCOLAR|AQUISIÇÃO DE ÔNIBUS ESCOLAR|1006|1"};
        QTest::newRow("produto registrado em março")
            << "3" << "1" << "PRODUTO_UNIDADE_MEDIDA" << todos << "" << QStringList{"1006|01|ÔNIBUS ADQUIRIDO"};
        // Two rows of the same year and law that differ only in the third value. The March case
        // that follows expects just the one with 25.00, for entity 1.
        QTest::newRow("lei orçamentária")
            << "planejamento" << "0" << "LOA" << todos << ""
            << QStringList{"2016|0.00|20.00|01655/2015", "2016|0.00|25.00|01655/2015"};
        QTest::newRow("lei orçamentária em vigor desde março")
            << "3" << "1" << "LOA" << todos << "" << QStringList{"2016|0.00|25.00|01655/2015"};
        // Created in March with their first movement in March.
        QTest::newRow("dotações criadas em março")
            << "3" << "1" << "DOTACAO" << todos << ""
            << QStringList{"02|001|04|122|0002|02004|3|3|90|39|00|03|0.00|02.001.04.122.0002.02004.3.3.90.39.00.0.1.00."
                           "100000|2|0|1|00|100000|",
                           "03|001|12|361|0004|01006|4|4|90|52|00|03|0.00|03.001.12.361.0004.01006.4.4.90.52.00.0.1.01."
                           "101000|2|0|1|01|101000|",
                           // The special credits of the register's organ 07 and unit 03.02.
                           "03|002|12|361|0003|02010|3|3|90|30|00|03|0.00|03.002.12.361.0003.02010.3.3.90.30.00.0.1.01."
                           "101000|2|0|1|01|101000|",
                           "07|001|04|122|0002|02004|3|3|90|39|00|03|0.00|07.001.04.122.0002.02004.3.3.90.39.00.0.1.00."
                           "100000|2|0|1|00|100000|"};
        // April holds only the register's special credit of organ 101.
        QTest::newRow("dotações de março não são de abril")
            << "4" << "1" << "DOTACAO" << todos << ""
            << QStringList{"10|001|04|122|0002|02004|3|3|90|39|00|04|0.00|101.001.04.122.0002.02004.3.3.90.39.00.0.1.00."
                           "10000|2|0|1|00|100000|"};
        // Only three fields are compared, so some expected rows look alike. Both
        // "02004|00|10000.00" entries are needed: the sorted comparison counts duplicates, and
        // dropping one would fail.
        QTest::newRow("orçamento aprovado: mês 00")
            << "planejamento" << "1" << "DOTACAO" << QStringList{"PRAT_Numero", "DOT_MesCriacao", "DOT_ValorOrcado"}
            << ""
            << QStringList{"01005|00|300000.00", "02003|00|120000.00", "02004|00|250000.00", "02004|00|60000.00",
                           "02004|00|0.00",      "02004|00|1000.00", "02004|00|1200.00", "02004|00|0.05",
                           // The register's cards of the pension fund and the water agency.
                           "02004|00|10000.00",  "02004|00|10000.00",
                           "02005|00|50000.00",  "02006|00|5000.00",   "02010|00|180000.00", "02010|00|8000.00",
                           "02011|00|40000.00",  "02012|00|30000.00"};
        // The chamber's row of the execution file is not the municipality's.
        QTest::newRow("execução do plano em agosto")
            << "8" << "1" << "PPA_EXECUCAO" << todos << ""
            << QStringList{"04|122|0002|02004|2016|8|61.25|66.67", "12|361|0003|02010|2016|8|58.40|92.50"};
        // The same month for entity "0" adds the row 01|031|0001|02001, which entity 1 must not
        // see.
        QTest::newRow("execução do plano de todas as entidades")
            << "8" << "0" << "PPA_EXECUCAO" << todos << ""
            << QStringList{"01|031|0001|02001|2016|8|55.00|66.67", "04|122|0002|02004|2016|8|61.25|66.67",
                           "12|361|0003|02010|2016|8|58.40|92.50"};
    }
    void arquivosDaDemonstracao()
    {
        QFETCH(QString, carga);
        QFETCH(QString, entidade);
        QFETCH(QString, metodo);
        QFETCH(QStringList, campos);
        QFETCH(QString, contendo);
        QFETCH(QStringList, esperadas);
        executa({metodo}, valores(carga, entidade));
        const QString arquivo = metodo + QStringLiteral(".XML");
        // An empty expectation means that the file must not exist, and then there is nothing left
        // to compare.
        QCOMPARE(escrito(arquivo), !esperadas.isEmpty());
        if (esperadas.isEmpty())
            return;
        QStringList obtidas = linhas(arquivo, campos);
        // Filters by plain text over the joined row. The separators in "|02006|" make it match a
        // whole field, not the same digits inside another value.
        if (!contendo.isEmpty())
            obtidas = obtidas.filter(contendo);
        QCOMPARE(ordenadas(obtidas), ordenadas(esperadas));
    }

    // The project/activity number and the budget-unit code under the
    // installation's switches, in the allotment file and its summary code.
    void chavesDeUnidadeEProjeto_data()
    {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("projeto");
        QTest::addColumn<QString>("esperada");
        // The unit 01 is widened to three digits and the project 2006 to five. With both switches
        // off the extra zero goes in front, giving 001 and 02006.
        QTest::newRow("zeros à esquerda") << "N" << "N" << "001|02006|02.001.04.122.0002.02006.3.3.90.30.00.0.1.00.100000";
        QTest::newRow("zero à direita na unidade")
            << "S" << "N" << "010|02006|02.010.04.122.0002.02006.3.3.90.30.00.0.1.00.100000";
        // Here the zero of the project goes after its first digit and not at the end: 2006 becomes
        // 20006, not 20060. The unit's zero does go at the end, 01 to 010.
        QTest::newRow("zero à direita no projeto")
            << "N" << "S" << "001|20006|02.001.04.122.0002.20006.3.3.90.30.00.0.1.00.100000";
        QTest::newRow("ambos à direita") << "S" << "S" << "010|20006|02.010.04.122.0002.20006.3.3.90.30.00.0.1.00.100000";
    }
    void chavesDeUnidadeEProjeto()
    {
        QFETCH(QString, unidade);
        QFETCH(QString, projeto);
        QFETCH(QString, esperada);
        TValoresExecucao v = planejamento();
        v.CkZeroADireitaNaUnidade = unidade;
        v.CkZeroADireitaNoProjetoAtividade = projeto;
        executa({QStringLiteral("DOTACAO")}, v);
        // The summary code is read along with the two separate fields, so a switch applied to the
        // fields but not to the code, or the other way round, fails.
        const QStringList l = linhas(QStringLiteral("DOTACAO.XML"), {"UNOR_Codigo", "PRAT_Numero", "DOT_CodigoResumido"});
        QVERIFY2(l.contains(esperada), qPrintable(l.join('\n')));
        // The width of the unit code left in the run's state; it must be three digits under every
        // combination of the switches.
        QCOMPARE(m_g.vsUNOR_Codigo.size(), 3);
    }

    // Two programmes without objective: the error is logged once.
    void objetivoVazioUmaVez()
    {
        // A programme must be present in three tables to reach the check: its register entry with
        // the objective NULL, its place in plan law 1 and an allotment of its own. The number
        // serves both as key and as text code, since arg() replaces every %1.
        for (int p : {7001, 7002}) {
            sql(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, CLASSIF) VALUES ('%1', 'PROGRAMA "
                               "%1', NULL, '1')")
                    .arg(p));
            sql(QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, TIPO_LANC) VALUES (%1, "
                               "1, '%1', 'S', 'S', 'NV')")
                    .arg(p));
            sql(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, ORGAO, UNIDADE, PROGRAMA, PROJATIV, DOTAC) VALUES "
                               "(%1, 1, '02', '01', '%1', '2004', 100)")
                    .arg(p));
        }
        executa({QStringLiteral("PROGRAMA")}, planejamento());
        // Compares the whole log, so the second programme may add no line of any status.
        QCOMPARE(logs(), QStringList{"ERRO|Objetivo do Programa não pode ser vazio|Módulo Orçamento > Despesa > "
                                     "Metas e Indicadores "});
        // The repeat for the second programme is counted here and not logged again.
        QCOMPARE(m_g.ErroIgnorado, 1);
        QVERIFY(!escrito(QStringLiteral("PROGRAMA.XML")));
    }

    // The change type of each kind of movement. Allotment 7001 has the
    // case's amount and credit kind, 7002 is an ordinary one of 1,000.00;
    // decree 7001 was authorised by law 1671/2016 (nature 12), decree 7002
    // by none. Movements: "ficha;entry kind;value;resource kind;decree".
    void tiposDeAlteracao_data()
    {
        QTest::addColumn<double>("dotac");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QStringList>("movimentos");
        QTest::addColumn<QStringList>("esperadas"); // type|resource kind|law|decree|value
        QTest::addColumn<QStringList>("erros");
        // Law and decree as they appear for a movement under decree 7001: both numbers are padded
        // to five digits and followed by their year.
        const QString lei = QStringLiteral("01671/2016|07001/2016");
        QTest::newRow("suplementação") << 5000.0 << "OR" << QStringList{"7001;1;1000;2-Excesso"}
                                       << QStringList{"4|2|" + lei + "|1000.00"} << QStringList{};
        // The sign chooses the type and is then dropped: -200 gives type 1 with the value 200.00,
        // while the positive movement above gives type 4.
        QTest::newRow("redução") << 5000.0 << "OR" << QStringList{"7001;1;-200;3-Anulação"}
                                 << QStringList{"1|1|" + lei + "|200.00"} << QStringList{};
        QTest::newRow("crédito especial") << 0.0 << "ES" << QStringList{"7001;1;800;2-Excesso"}
                                          << QStringList{"2|2|" + lei + "|800.00"} << QStringList{};
        // Without a credit kind, an allotment whose own amount is 0 gets type 2, the same as the
        // explicit "ES" just above.
        QTest::newRow("crédito sem tipo em dotação nova") << 0.0 << "" << QStringList{"7001;1;800;2-Excesso"}
                                                          << QStringList{"2|2|" + lei + "|800.00"} << QStringList{};
        QTest::newRow("crédito extraordinário") << 0.0 << "EX" << QStringList{"7001;1;500;4-Operação"}
                                                << QStringList{"3|4|" + lei + "|500.00"} << QStringList{};
        // Same credit kind as the case before; only the entry kind differs, and 9 leads to type 9
        // where 1 leads to type 3.
        QTest::newRow("extraordinário lançado como 9") << 0.0 << "EX" << QStringList{"7001;9;2500;4-Operação"}
                                                       << QStringList{"9|4|" + lei + "|2500.00"} << QStringList{};
        // Both sides name decree 7002, which has no law, so the budget's own law 01655/2015 is
        // written. The two sides come out as types 5 and 6, each with the positive value 300.00.
        QTest::newRow("transferência: lei do orçamento")
            << 5000.0 << "OR" << QStringList{"7001;8;300;1-Anulação;7002", "7002;8;-300;1-Anulação;7002"}
            << QStringList{"5|1|01655/2015|07002/2016|300.00", "6|1|01655/2015|07002/2016|300.00"} << QStringList{};
        // +100 and -100 of the same allotment, day and decree add up to zero. That leaves no row
        // and no file, and it is not an error either.
        QTest::newRow("movimentos que se anulam")
            << 5000.0 << "OR" << QStringList{"7001;1;100;2-Excesso", "7001;1;-100;2-Excesso"} << QStringList{}
            << QStringList{};
        // The common end of two messages; the cases put the name of the missing field in front.
        // The date is that of movimento()'s default.
        const QString data = QStringLiteral(" do Registro de Dotação com data \"05/07/2016\" não foi informado e é "
                                            "necessário.|Configurações > Dotação");
        // Entry kind 9 with a negative value on an ordinary allotment matches none of the change
        // types, so the type itself is reported as missing.
        QTest::newRow("anulação positiva sem tipo") << 5000.0 << "OR" << QStringList{"7001;9;-300;1-Anulação"}
                                                    << QStringList{} << QStringList{"Tipo de Alteração" + data};
        // The last semicolon matters: it makes three, so the test appends ";7001" and the resource
        // kind becomes an empty fourth part, stored as NULL.
        QTest::newRow("sem tipo de recurso") << 5000.0 << "OR" << QStringList{"7001;1;1000;"} << QStringList{}
                                             << QStringList{"Tipo de Recurso" + data};
        // The same decree 7002 as in the transfer, but a type 4 change has no law to fall back on,
        // so it is rejected.
        QTest::newRow("decreto sem lei")
            << 5000.0 << "OR" << QStringList{"7001;1;1000;2-Excesso;7002"} << QStringList{}
            << QStringList{"Numero da Lei não pode ser vazio quando ALTLOA_TipoAlteracao = 1,2,3 ou 4|Contas > "
                           "Despesa > Manut. Dotação > Lançamento do Decreto: \"7002\" com data \"05/07/2016\""};
    }
    void tiposDeAlteracao()
    {
        QFETCH(double, dotac);
        QFETCH(QString, credito);
        QFETCH(QStringList, movimentos);
        QFETCH(QStringList, esperadas);
        QFETCH(QStringList, erros);
        dotacao(7001, dotac, credito);
        dotacao(7002, 1000, QStringLiteral("OR"));
        // Number and date of the law are separate columns; '1671' and 2016-03-08 together give the
        // 01671/2016 of the expected rows.
        sql(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (7001, '1671', '2016-03-08', "
                           "'2016-07-05')"));
        sql(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (7002, NULL, NULL, "
                           "'2016-07-05')"));
        // Most cases leave out the decree: three semicolons mean four parts, and decree 7001 is
        // added. Those with a fifth part name their own.
        for (const QString &m : movimentos)
            movimento(m.count(QLatin1Char(';')) == 3 ? m + QStringLiteral(";7001") : m);
        // July, because the movements are dated 05/07/2016; in another month's load they would not
        // count.
        executa({QStringLiteral("ALTERACAO_LOA")}, mes(7));
        QStringList obtidos;
        // Drops the status and keeps the rest. Lines of every status are collected, so a case
        // without expected errors also demands an empty log.
        for (const QString &l : logs())
            obtidos << l.section(QLatin1Char('|'), 1);
        QCOMPARE(obtidos, erros);
        QCOMPARE(escrito(QStringLiteral("ALTERACAO_LOA.XML")), !esperadas.isEmpty());
        // Only the obtained rows are sorted here, so a data row with several expected rows must
        // list them in sorted order already, as the transfer does with 5 before 6.
        if (!esperadas.isEmpty())
            QCOMPARE(ordenadas(linhas(QStringLiteral("ALTERACAO_LOA.XML"),
                                      {"ALTLOA_TipoAlteracao", "ALTLOA_TipoRecursos", "LEI_Numero", "DECR_Numero",
                                       "ALTLOA_Valor"})),
                     esperadas);
    }

    // A movement keeps its day in every zone: the October load over
    // movements at the edges of the month and at 16/10/2016 00:00, a
    // midnight America/Sao_Paulo skips (its clocks went to 01:00).
    void alteracaoNoDiaEmQualquerFuso_data()
    {
        QTest::addColumn<QByteArray>("fuso");
        for (const char *z : {"UTC", "America/Sao_Paulo", "America/Noronha", "America/Manaus", "Pacific/Kiritimati"})
            QTest::newRow(z) << QByteArray(z);
    }
    void alteracaoNoDiaEmQualquerFuso()
    {
        QFETCH(QByteArray, fuso);
        // A named variable, so that it lives until the end of the case and covers both the writing
        // of the dates and the run.
        const FusoHorario zona(fuso.constData());
        dotacao(7001, 5000, QStringLiteral("OR"));
        sql(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (7001, '1671', '2016-03-08', "
                           "'2016-10-16')"));
        // Midnights in UTC, and 16/10/2016's also as a local value (invalid
        // in America/Sao_Paulo, its day and time right).
        for (const QDate &dia : {QDate(2016, 9, 30), QDate(2016, 10, 1), QDate(2016, 10, 16), QDate(2016, 10, 31),
                                 QDate(2016, 11, 1)})
            movimento(QStringLiteral("7001;1;100;2-Excesso;7001"), QDateTime(dia, QTime(0, 0), Qt::UTC));
        // The second movement of that day, this time without Qt::UTC. It must fall on the same day
        // as the UTC one and be added to it.
        movimento(QStringLiteral("7001;1;100;2-Excesso;7001"), QDateTime(QDate(2016, 10, 16), QTime(0, 0)));
        executa({QStringLiteral("ALTERACAO_LOA")}, mes(10));
        QCOMPARE(logs(), QStringList());
        // 30/09 and 01/11 stay out, while the first and the last day of October stay in. The two
        // movements of the 16th share allotment, day and decree and form one row of 200.00; a
        // shifted day would split that sum or lose an edge of the month.
        QCOMPARE(ordenadas(linhas(QStringLiteral("ALTERACAO_LOA.XML"), {"AORC_Data", "DECR_Numero", "ALTLOA_Valor"})),
                 QStringList({"01/10/2016|07001/2016|100.00", "16/10/2016|07001/2016|200.00",
                              "31/10/2016|07001/2016|100.00"}));
    }

    // A whole row of the change of the budget: the allotment's codes
    // zero-padded, the movement's date, the fiscal year.
    void alteracaoDoOrcamentoCompleta()
    {
        executa({QStringLiteral("ALTERACAO_LOA")}, mes(3));
        const QStringList l = linhas(QStringLiteral("ALTERACAO_LOA.XML"));
        // No fields are asked for, so this is the entire row in the file's own order. The
        // 4|2|1000.00 near its end are change type, resource kind and value, as in
        // tiposDeAlteracao().
        QVERIFY2(l.contains(QStringLiteral("2016|02|001|02006|3|3|90|30|00|04|122|0002|10/03/2016|01671/2016|"
                                           "00161/2016|4|2|1000.00|0|1|00|100000")),
                 qPrintable(l.join('\n')));
        // The number of rows guards against extra ones, since only a single row is compared in
        // full.
        QCOMPARE(l.size(), 6);
    }

    // The plan's and the guidelines' changes: kinds and sizes per goal.
    void alteracoesDoPlano_data()
    {
        // A function and not ready rows, because the data function runs once, ahead of all its
        // cases. Rows inserted there would be deleted by the cleanup() after the first case.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("esperadas");
        const QString marco = QStringLiteral("01/03/2016");
        // After the date come two kinds and then two sizes, the financial goal before the physical
        // one. In 0|2|0.00|5.00 the financial goal is unchanged, so its kind is 0, while the
        // physical one has kind 2 and size 5.00.
        QTest::newRow("plano em março")
            << Montagem([] {}) << 3 << "ALTERACAO_PPA"
            << QStringList{"12|361|0003|2016|01005|" + marco + "|1|1|50000.00|1.00|01665/2016",
                           "12|361|0003|2015|02010|" + marco + "|0|2|0.00|5.00|01665/2016",
                           "12|361|0004|2016|01006|10/03/2016|4|4|80000.00|2.00|01670/2016",
                           "12|361|0004|2017|01006|10/03/2016|4|4|60000.00|1.00|01670/2016"};
        // This file has no year column, so the goals of 2016 and 2017 appear as two rows that
        // differ only in their amounts.
        QTest::newRow("diretrizes em março")
            << Montagem([] {}) << 3 << "ALTERACAO_LDO"
            << QStringList{"12|361|0004|01006|10/03/2016|4|4|80000.00|2.00|01670/2016",
                           "12|361|0004|01006|10/03/2016|4|4|60000.00|1.00|01670/2016"};
        // An action of July's law whose physical goal of year 1 grew by 3.
        const Montagem julho = [] {
            // DTINIALT is what brings the law into July's load, and it is the date expected in the
            // rows, 01/07/2016.
            sql(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, ANOINI, ANOFIM, MODULO, TIPO_LANC, "
                               "DTINIALT) VALUES (7001, '7001', '2016-07-01', 2016, 2016, 'LDO', 'AL', '2016-07-01')"));
            sql(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, "
                               "PROJATIV, TIPO_LANC, ANO1, META1) VALUES (7001, 2, 7001, 1, '02', '04', '122', '2004', "
                               "'AL', 100, 1)"));
            // PPA_ACAOALT holds the differences and not the new totals: META1 is 3 and every other
            // goal 0, so only the physical goal of the first year yields a row.
            sql(QStringLiteral("INSERT INTO PPA_ACAOALT (CODACAO, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4, "
                               "META1, META2, META3, META4) VALUES (7001, 2, 7001, 'AL', 0, 0, 0, 0, 3, 0, 0, 0)"));
        };
        // Year 1 comes out as 2014, although law 7001 itself begins in 2016: the goals are counted
        // from the first year of the base plan.
        QTest::newRow("plano: meta financeira sem mudança")
            << julho << 7 << "ALTERACAO_PPA"
            << QStringList{"04|122|0002|2014|02004|01/07/2016|0|1|0.00|3.00|07001/2016"};
        // For the same unchanged financial goal this file leaves the size empty, where the plan's
        // file above writes 0.00.
        QTest::newRow("diretrizes: valor sem mudança vazio")
            << julho << 7 << "ALTERACAO_LDO" << QStringList{"04|122|0002|02004|01/07/2016|0|1||3.00|07001/2016"};
    }
    void alteracoesDoPlano()
    {
        QFETCH(Montagem, montagem);
        QFETCH(int, mes);
        QFETCH(QString, metodo);
        QFETCH(QStringList, esperadas);
        montagem();
        // The fetched variable mes hides the method, so the call needs this->.
        executa({metodo}, this->mes(mes));
        QVERIFY2(!AmbienteGerador::log("STATUS").contains(QStringLiteral("ERRO")), qPrintable(logs().join('\n')));
        QCOMPARE(ordenadas(linhas(metodo + QStringLiteral(".XML"))), ordenadas(esperadas));
    }

    // The guidelines' actions: as entered in January, the amended ones from
    // February on.
    void diretrizesPorMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("esperadas");
        // The same law closes the rows of both months. Even the action entered under law 7001 is
        // reported with the guidelines' own law, 00012/2015.
        const QString lei = QStringLiteral("|00012/2015");
        QTest::newRow("janeiro: o plano como entrou")
            << 1
            << QStringList{"0003|12|361|01005|300000.00|1.00" + lei, "0002|04|123|02003|120000.00|1.00" + lei,
                           "0002|04|122|02004|250000.00|1.00" + lei, "0002|04|122|02005|50000.00|1.00" + lei,
                           "0002|04|122|02006|0.00|1.00" + lei,      "0002|04|128|02007|5000.00|40.00" + lei,
                           "0003|12|361|02010|180000.00|2000.00" + lei, "0003|12|367|02011|40000.00|50.00" + lei,
                           "0003|12|366|02012|30000.00|140.00" + lei};
        // The amended action stands alone: from February on, the actions as entered are no longer
        // repeated.
        QTest::newRow("fevereiro: as ações alteradas") << 2 << QStringList{"7001|04|122|07001|7000.00|7.00" + lei};
    }
    void diretrizesPorMes()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, esperadas);
        // These rows are present in both cases, so January also proves that an amendment starting
        // on 01/02/2016 does not show up too early.
        sql(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, ANOINI, ANOFIM, MODULO, TIPO_LANC, DTINIALT) "
                           "VALUES (7001, '7001', '2016-02-01', 2016, 2016, 'LDO', 'AL', '2016-02-01')"));
        sql(QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, TIPO_LANC) VALUES (7001, "
                           "7001, '7001', 'S', 'S', 'AL')"));
        // The goals are put in ANO3 and META3 because 2016 is the third year of the plan that
        // starts in 2014; in the columns of another year they would not be picked up for this
        // load.
        sql(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, "
                           "PROJATIV, TIPO_LANC, ANO3, META3) VALUES (7001, 7001, 7001, 1, '02', '04', '122', '7001', "
                           "'AL', 7000, 7)"));
        executa({QStringLiteral("LDO")}, this->mes(mes));
        QCOMPARE(logs(), QStringList());
        QCOMPARE(ordenadas(linhas(QStringLiteral("LDO.XML"))), ordenadas(esperadas));
    }

    // Mended: entity "0" is every entity in the guidelines' actions.
    void diretrizesDeTodasAsEntidades()
    {
        executa({QStringLiteral("LDO")}, planejamento(QStringLiteral("0")));
        const QStringList l = linhas(QStringLiteral("LDO.XML"), {"PRG_Codigo", "PRAT_Numero"});
        // One action of the chamber, 0001|02001, and one of the municipality, 0003|02010, show
        // that neither entity is left out.
        QVERIFY2(l.contains(QStringLiteral("0001|02001")) && l.contains(QStringLiteral("0003|02010")),
                 qPrintable(l.join('\n')));
        QCOMPARE(l.size(), 11);
    }

    // An action whose programme is no guidelines programme (an included
    // programme, not in the plan as entered).
    void acaoDeProgramaForaDaLDO()
    {
        // The LDO column is 'S', so the mark is there in spite of the message's wording; it is the
        // entry type 'IN' that keeps the programme out. The action itself is an ordinary 'NV' one
        // of law 1.
        sql(QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, TIPO_LANC) VALUES (7001, 1, "
                           "'7001', 'S', 'S', 'IN')"));
        sql(QStringLiteral("INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, ORGAO, FUNCAO, SUBFUNCAO, "
                           "PROJATIV, TIPO_LANC, ANO3, META3) VALUES (7001, 7001, 1, 1, '02', '04', '122', '7001', "
                           "'NV', 7000, 7)"));
        executa({QStringLiteral("LDO")}, planejamento());
        QCOMPARE(logs(), QStringList{"ERRO|Programa da Ação n.º 7001 não está marcado para a LDO|PPA > Programas > "
                                     "Campo LDO"});
        QVERIFY(!escrito(QStringLiteral("LDO.XML")));
    }

    // Mended: a guidelines' year outside the plan's four years is an error
    // of the file, and the chain goes on.
    void diretrizesForaDoPlano()
    {
        // The plan then covers 2010 to 2013 and 2016 falls outside. This changes a demonstration
        // row, so cleanup() has to set the year back to 2014.
        sql(QStringLiteral("UPDATE PPA_CADASTRO SET ANOINI = 2010 WHERE CODLEI = 1"));
        // LOA runs after the failing file to show that the error ends only that file and not the
        // rest of the chain.
        executa({QStringLiteral("LDO"), QStringLiteral("LOA")}, planejamento());
        QCOMPARE(logs(), QStringList{"ERRO|Exercício da LDO fora dos 4 anos do PPA ou Lei base do PPA não "
                                     "cadastrada.|PPA > Lei do PPA"});
        QVERIFY(!escrito(QStringLiteral("LDO.XML")));
        QVERIFY(escrito(QStringLiteral("LOA.XML")));
    }

    // Mended: two base plan laws are an error of the plan's change file,
    // whose query is not run, and the chain goes on.
    void duasLeisBaseDoPlano()
    {
        // Module 'PPA' and type 'NV' make it a second base law. Its years 2018 to 2021 do not
        // overlap the first plan's, so it is the number of such laws that counts and not their
        // period.
        sql(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, ANOINI, ANOFIM, MODULO, TIPO_LANC, DTINIALT) "
                           "VALUES (7001, '7001', '2016-01-01', 2018, 2021, 'PPA', 'NV', '2016-01-01')"));
        executa({QStringLiteral("ALTERACAO_PPA"), QStringLiteral("ALTERACAO_LDO")}, mes(3));
        QStringList erros;
        for (const QString &l : logs())
            if (l.startsWith(QLatin1String("ERRO|")))
                erros << l;
        QCOMPARE(erros, QStringList{"ERRO|Existe mais de uma Lei base do PPA cadastrada (Módulo PPA, Tipo NV).|PPA > "
                                    "Lei do PPA"});
        // The first log line has to name the plan's change file, so the error is put down to the
        // right file and not to the one that follows.
        QCOMPARE(AmbienteGerador::log("ARQUIVO").first(), QStringLiteral("ALTERACAO_PPA.XML"));
        QVERIFY(!escrito(QStringLiteral("ALTERACAO_PPA.XML")));
        QVERIFY(escrito(QStringLiteral("ALTERACAO_LDO.XML")));
    }

    // Mended: a programme whose allotments changed twice in the month is
    // valued at its approved total once plus the month's changes.
    void programaDeDuasDotacoesAlteradas()
    {
        sql(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, ANOINI, ANOFIM, MODULO, TIPO_LANC, DTINIALT) "
                           "VALUES (7001, '7001', '2016-07-01', 2014, 2017, 'PPA', 'AL', '2016-07-01')"));
        sql(QStringLiteral("INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA) VALUES (1, 7001, "
                           "2016, '3-Municipal', '14-Alteração do PPA')"));
        // Here the programme has an objective, since an empty one would be rejected before any
        // value could be compared.
        sql(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO, CLASSIF) VALUES ('7001', 'SANEAMENTO', "
                           "'LEVAR ÁGUA TRATADA', '2')"));
        sql(QStringLiteral("INSERT INTO PPA_PROGRAMA (CODPROG, CODLEI, PROGRAMA, PPA, LDO, TIPO_LANC) VALUES (7001, "
                           "7001, '7001', 'S', 'S', 'IN')"));
        // Each allotment goes into both DESDIS and DESORC with the same amount, so the approved
        // total of the programme is 1000 + 2000 = 3000.
        for (const auto &[ficha, valor] : {std::pair{7001, 1000}, std::pair{7002, 2000}}) {
            dotacao(ficha, valor, QStringLiteral("OR"), QStringLiteral("7001"));
            sql(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, ORGAO, UNIDADE, PROGRAMA, PROJATIV, DOTAC) VALUES "
                               "(%1, 1, '02', '01', '7001', '2004', %2)")
                    .arg(ficha)
                    .arg(valor));
        }
        sql(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (7001, '1671', '2016-03-08', "
                           "'2016-07-05')"));
        movimento(QStringLiteral("7001;1;100;2-Excesso;7001"));
        movimento(QStringLiteral("7002;1;50;2-Excesso;7001"));
        executa({QStringLiteral("PROGRAMA")}, mes(7));
        QCOMPARE(logs(), QStringList());
        // 3150.00 is 1000 + 2000 approved plus the changes 100 + 50. Adding the approved total
        // once for each changed allotment would give 6150.00.
        QCOMPARE(linhas(QStringLiteral("PROGRAMA.XML")),
                 QStringList{"7001|SANEAMENTO|LEVAR ÁGUA TRATADA|3150.00|2|07001/2016"});
    }

    // Mended: the execution file ends through the framework on every path;
    // outside its months it is not made at all, not even empty.
    void execucaoDoPlano_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("arquivoDados"); // name of the execution file; "" none
        QTest::addColumn<int>("imagem");           // of the file's list row; -1 no row
        QTest::addColumn<bool>("erro");
        const QString nome = QStringLiteral("PPAExecucao.XML");
        // May is a month without this file: no list row, no file and no error, although the data
        // file is there.
        QTest::newRow("maio") << 5 << "1" << nome << -1 << false;
        QTest::newRow("agosto sem o arquivo") << 8 << "1" << "" << 0 << true;
        // The lower-case name must be found too, which only a case-sensitive file system really
        // puts to the test.
        QTest::newRow("agosto, arquivo em minúsculas") << 8 << "1" << "ppaexecucao.xml" << 1 << false;
        // The data file exists but holds nothing for the chamber in April; the message is the same
        // as for a missing file.
        QTest::newRow("abril da câmara, sem linhas") << 4 << "2" << nome << 0 << true;
        QTest::newRow("dezembro da câmara, sem linhas") << 12 << "2" << nome << 0 << true;
    }
    void execucaoDoPlano()
    {
        QFETCH(int, mes);
        QFETCH(QString, entidade);
        QFETCH(QString, arquivoDados);
        QFETCH(int, imagem);
        QFETCH(bool, erro);
        // Takes away the copy init() has made, so that only the name given by the case, or none,
        // is in the folder.
        QFile::remove(pastaDados() + QStringLiteral("PPAExecucao.XML"));
        if (!arquivoDados.isEmpty())
            QVERIFY(QFile::copy(kExecucaoDemo, pastaDados() + arquivoDados));
        TValoresExecucao v = this->mes(mes, entidade);
        // Asks for files even when there are no records, so a file missing from the output cannot
        // be put down to this option being off.
        v.GerarSemRegistros = true;
        executa({QStringLiteral("PPA_EXECUCAO")}, v);

        QCOMPARE(logs(), erro ? QStringList{"ERRO|Não foi encontrado o PPA Execução cadastrado neste Periodo.|Menu Zelbo "
                                            "> Lançamento Manual > 17 - PPA > Percentual Atualizado"}
                              : QStringList{});
        QCOMPARE(int(m_g.Linhas().size()), imagem < 0 ? 0 : 1);
        if (imagem >= 0)
            QCOMPARE(m_g.Linhas().front().Imagem, imagem);
        // Only image 1 goes with a written file; a list row with image 0 stands for a failed one.
        QCOMPARE(escrito(QStringLiteral("PPA_EXECUCAO.XML")), imagem == 1);
        // The total progress must advance by one on every path, in May as well, where the file is
        // not made at all.
        QCOMPARE(m_g.ProgressoTotalPosicao(), 1);
        // CdsTemp is shared through the data module. Left open or filtered on one of the early
        // exits, it would pass its rows or its filter on to whichever generator uses it next.
        QVERIFY(!DMZelbo2016->CdsTemp.Active());
        QVERIFY(!DMZelbo2016->CdsTemp.Filtered());
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TstPlanejamento)
#include "tst_planejamento.moc"
