// The generation engine driven without a window: small generators over the
// real demonstration database write real files into a temporary folder.
#include "LimiteDeEspera.h"
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "platform/MessageService.h"
#include "platform/SystemError.h"
#include "TestDb.h"
#include "ArquivosTeste.h"
#include "ValoresMarco.h"
#include "engine/uDadosZelbo2016.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// What the test generators do; set by each test.
struct Roteiro {
    // Bound as QTD in the source query; zero gives an empty source, so the file closes without
    // records.
    int linhas = 0;
    // Called for every source row before the layout row is appended.
    std::function<void(TGeracao &, int linha)> porLinha;
    // Passed on as the primary key of the file. When it is set, geraArquivo also stops numbering
    // AGN_Codigo, so with the default bank the rows all carry the same key.
    QString chavePrimaria;
    // Values of BCO_Codigo per row (cycled); "001" when empty.
    QStringList bancos;
};
// Generators are registered as plain functions that take only the engine, so a test hands them its
// script through these globals. The parent file CONTA_BANCARIA has its own, which lets one test
// give parent and child different rows. Both are reset in init.
Roteiro g_roteiro;
Roteiro g_roteiroPai;

// The protocol every generator follows, over `linhas` source rows.
void geraArquivo(TGeracao &g, const QString &arquivo, const QString &dataset, const Roteiro &r)
{
    // The name has to be set before CRIAR_ARQ, which decides by it whether the file is wanted.
    g.ArqXML = arquivo;
    g.VarChavePrimaria = r.chavePrimaria;
    // False means the file is not to be made, because it is not selected or the run was cancelled.
    // The generator then leaves without touching the dataset and without Fecha_arq.
    if (!g.CRIAR_ARQ())
        return;
    ClientDataSet &ds = DMZelbo2016->Reinicia(dataset);
    // The seed row of the recursion always exists, so without the outer test on QTD a script of
    // zero rows would still yield I = 1. With QTD = 3 the rows are 1, 2 and 3. EMPRESA is a
    // constant 1, the entity of the run, because the query goes through the entity filter.
    g.SQL(QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL "
                         "SELECT I + 1 FROM N WHERE I < :QTD) SELECT I, 1 AS EMPRESA FROM N WHERE :QTD > 0"),
          true, {{QStringLiteral("QTD"), r.linhas}});
    TCursorSQL &src = DMZelbo2016->CdsGeral;
    while (!src.Eof()) {
        const int i = src.FieldByName(QStringLiteral("I")).AsInteger();
        if (r.porLinha)
            r.porLinha(g, i);
        // With two banks, rows 1, 2 and 3 take the first, the second and the first again; a list
        // of one value repeats it on each row.
        const QString banco = r.bancos.isEmpty() ? QStringLiteral("001") : r.bancos.at((i - 1) % r.bancos.size());
        ds.Append();
        // Ret limits the value to the three characters of the field: "10'4" ends up in the file as
        // "10'", which the parent lookup test relies on.
        ds.FieldByName(QStringLiteral("BCO_Codigo")).SetAsString(Ret(QStringLiteral("S"), banco, 3));
        // FindField gives null where FieldByName would insist on the field, so this routine can
        // also fill a layout that has no AGN_Codigo. Without a primary key the row number keeps
        // the rows distinct; with one, the constant "1" provokes duplicates.
        if (Field *f = ds.FindField(QStringLiteral("AGN_Codigo")))
            f->SetAsString(Ret(QStringLiteral("S"), r.chavePrimaria.isEmpty() ? QString::number(i) : QStringLiteral("1"), 10));
        ds.Post();
        // The loop has no Next of its own: Incrementar is what moves the source cursor on, and
        // without it Eof would never be reached.
        g.Incrementar();
    }
    // Closing decides from the record count, the messages logged so far and the options of the run
    // whether the dataset is written to disk; the table in fechamento_data pins the outcomes.
    g.Fecha_arq(ds.RecordCount(), ds);
}

void AGENCIA(TGeracao &g) { geraArquivo(g, QStringLiteral("AGENCIA.XML"), QStringLiteral("Agencia"), g_roteiro); }
void CONTA_BANCARIA(TGeracao &g)
{
    geraArquivo(g, QStringLiteral("CONTA_BANCARIA.XML"), QStringLiteral("Conta_Bancaria"), g_roteiroPai);
}
// Same layout and same script as AGENCIA but another file name, so that a run can hold two files
// that differ in little else.
void A1(TGeracao &g) { geraArquivo(g, QStringLiteral("A1.XML"), QStringLiteral("Agencia"), g_roteiro); }
void BANCO_NAO_OFICIAL(TGeracao &g)
{
    geraArquivo(g, QStringLiteral("BANCO_NAO_OFICIAL.XML"), QStringLiteral("Banco_nao_Oficial"), g_roteiro);
}

// The justification file is never deleted by the framework, even when it
// is not written again.
void JUSTIFICATIVA_NAO_ENVIO_DOC(TGeracao &g)
{
    g.ArqXML = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");
    // One engine object serves all generators, so this one clears the key instead of inheriting
    // the one a previous generator set.
    g.VarChavePrimaria.clear();
    if (!g.CRIAR_ARQ())
        return;
    ClientDataSet &ds = DMZelbo2016->Reinicia(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"));
    ds.Append();
    ds.FieldByName(QStringLiteral("JNEDOC_DescJustificativa")).SetAsString(QStringLiteral("X"));
    ds.Post();
    // The logged error makes the close refuse the file, which is the situation in which an older
    // copy of another file would be deleted.
    g.Log(QStringLiteral("erro"), QStringLiteral("corrigir"), 1);
    g.Fecha_arq(ds.RecordCount(), ds);
}

// Cancels the run from inside it, as a user would while events are being processed, but only while
// AGENCIA.XML is the current file. It also keeps the last progress reported, so that a test can
// check where the bar stopped.
class Cancelador : public TObservadorGeracao {
public:
    explicit Cancelador(TGeracao &g) : m_g(g) {}
    void ProcessaEventos() override
    {
        if (m_g.ArqXML == QLatin1String("AGENCIA.XML"))
            m_g.Cancela();
    }
    void ProgressoTotal(int posicao, int total) override
    {
        ultimaPosicao = posicao;
        ultimoTotal = total;
    }
    // -1 is no valid position, so a progress that was never reported cannot pass for one that
    // stopped at zero.
    int ultimaPosicao = -1, ultimoTotal = -1;

private:
    TGeracao &m_g;
};

const QString kLista = QStringLiteral("HASH_ARQUIVOS_XMLS.TXT");

// Upper-case hexadecimal, the form used in the digest list. A file that cannot be opened gives an
// empty string, so an expected line built from a missing file ends at the semicolon and matches no
// real digest.
QString md5(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toUpper());
}

// Reads one column of the log by row index, in stored order. The field index is used as it comes,
// so campo must name a field of the log.
QStringList colunaLog(const char *campo)
{
    QStringList out;
    const int i = DM->CdsLog.FieldIndex(QLatin1String(campo));
    for (int r = 0; r < DM->CdsLog.StoredRowCount(); ++r)
        out << DM->CdsLog.StoredRow(r)[size_t(i)].toString();
    return out;
}

QStringList linhasHash()
{
    QStringList out;
    // An inactive dataset counts as an empty list, so a test can ask for the digests even when the
    // run wrote no file.
    if (!DM->CdsHash.Active())
        return out;
    // The first field holds the whole line, file name, semicolon and digest, as it later appears
    // in the list on disk.
    for (int r = 0; r < DM->CdsHash.StoredRowCount(); ++r)
        out << DM->CdsHash.StoredRow(r)[0].toString();
    return out;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test function and around each
// row of its data table. Data modules and engine are shared by the tests; the output folder and
// the scripts are new for each. A failed check returns from the test at once, so whatever must
// happen afterwards belongs in cleanup.
class TstGeracao : public QObject {
    Q_OBJECT

    TestProgramDir m_prog;
    // Members are destroyed in reverse order of declaration: the engine goes first, then the
    // output folder and the layout module, and only then this module with the connection and the
    // program folder. Keep that order when adding members.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMZelbo2016> m_dmz;
    std::unique_ptr<QTemporaryDir> m_saida;
    // Shared by the tests, so a run left open would make the next Inicia return false.
    TGeracao m_g;

    TValoresExecucao valores() const { return valoresDeMarco(m_saida->path() + QLatin1Char('/')); }
    // Ticks the four generators registered under real names. A1 is not among them; a test that
    // needs it builds its own selection.
    static TSelecaoArquivos todos()
    {
        return TSelecaoArquivos::Todos({QStringLiteral("AGENCIA"), QStringLiteral("CONTA_BANCARIA"),
                                        QStringLiteral("BANCO_NAO_OFICIAL"), QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC")});
    }
    // Has to agree with what the engine derives from valores(): the load type followed by the
    // month item in parentheses.
    QString pastaCarga() const { return m_saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/"); }

private Q_SLOTS:
    void initTestCase()
    {
        m_dm = m_prog.makeModule();
        // The connection is opened before the layout module is built. DM already points to the
        // module that makeModule has just created.
        DM->Conexao.Open();
        m_dmz = std::make_unique<TDMZelbo2016>();
        RegistraGerador(QStringLiteral("AGENCIA"), &AGENCIA);
        RegistraGerador(QStringLiteral("CONTA_BANCARIA"), &CONTA_BANCARIA);
        RegistraGerador(QStringLiteral("BANCO_NAO_OFICIAL"), &BANCO_NAO_OFICIAL);
        RegistraGerador(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"), &JUSTIFICATIVA_NAO_ENVIO_DOC);
        RegistraGerador(QStringLiteral("A1"), &A1);
        // Answers each message with its default result, so that no test waits for a user.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    void init()
    {
        // Replacing the pointer deletes the previous folder with its files, so no test finds what
        // another one wrote.
        m_saida = std::make_unique<QTemporaryDir>();
        // The reset also drops the callback. This matters because a script may capture local
        // variables of its test by reference, and those are gone once the test returns.
        g_roteiro = Roteiro();
        g_roteiroPai = Roteiro();
        MessageService::clearHistory();
        m_g.SetObservador(nullptr);
    }

    // Runs after failed tests too, which keeps one failure from blocking the next Inicia.
    void cleanup() { m_g.Termina(); }

    // Every dataset of the layout exists by name with the fields the
    // registry describes for it, each named once.
    void registro()
    {
        const auto &layouts = TDMZelbo2016::Layouts();
        // The exact count pins the registry: adding or removing a layout means changing this
        // number as well.
        QCOMPARE(int(layouts.size()), 210);
        int descritos = 0;
        QStringList semCampos;
        for (const TLayoutArquivo &a : layouts) {
            ClientDataSet *ds = m_dmz->FindDataset(a.dataset);
            QVERIFY2(ds, qPrintable(a.dataset));
            // Layouts without fields still need a dataset, checked just above, but there is
            // nothing more to compare in them.
            if (a.campos.empty()) {
                semCampos << a.dataset;
                continue;
            }
            ++descritos;
            QSet<QString> nomes;
            for (const TCampoLayout &c : a.campos) {
                // Names are compared in upper case, so two fields that differ only in letter case
                // count as a repetition.
                QVERIFY2(!nomes.contains(c.nome.toUpper()), qPrintable(a.dataset + QLatin1Char('.') + c.nome));
                nomes.insert(c.nome.toUpper());
                // Only integers may come without a length; a field of another type needs a
                // positive one.
                QVERIFY(c.tipo == FieldType::Integer || c.tamanho > 0);
            }
            QCOMPARE(ds->FieldCount(), int(a.campos.size()));
        }
        // Files whose fields no generator describes (works, engineers and
        // the files no method produces).
        QCOMPARE(semCampos.size(), 13);
        QVERIFY(semCampos.contains(QStringLiteral("Obra")));
        // A looser bound than the two above: 210 layouts less 13 without fields leave 197
        // described.
        QVERIFY(descritos >= 190);

        const TLayoutArquivo *c = TDMZelbo2016::AchaLayoutPorArquivo(QStringLiteral("contrato.xml"));
        QVERIFY(c);
        QCOMPARE(c->dataset, QStringLiteral("Contratos"));
        QCOMPARE(c->geradores, QStringList{QStringLiteral("CONTRATO")});
        const TLayoutArquivo *prev = TDMZelbo2016::AchaLayout(QStringLiteral("Previsao_Receita"));
        // A layout may list more than one generator, so code that looks up the generator of a file
        // must not assume a single name.
        QCOMPARE(prev->geradores.size(), 2);
        const TLayoutArquivo *j = TDMZelbo2016::AchaLayout(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"));
        // The order of the list is compared too. The extra parentheses keep the macro from
        // splitting the braces at their commas.
        QCOMPARE(j->cargasVetadas, (QList<int>{0, 1, 2, 8}));
    }

    // A layout dataset loaded from a file and reset for the next run comes
    // back empty with the layout's own fields in their order.
    void reiniciaDataset()
    {
        ClientDataSet &ag = m_dmz->Reinicia(QStringLiteral("Agencia"));
        ag.AppendRecord({QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("X")});
        const QString outro = m_saida->path() + QStringLiteral("/outro.xml");
        ClientDataSet outroDs;
        outroDs.AddField(QStringLiteral("Z"), FieldType::String, 5);
        outroDs.CreateDataSet();
        outroDs.SaveToFile(outro);
        // Loading replaces the structure as well as the rows: the dataset now has the single field
        // Z and none of the layout's.
        ag.LoadFromFile(outro);
        QCOMPARE(ag.FieldCount(), 1);
        // The result is not assigned, because the reset works on the object ag already refers to.
        // References to a layout dataset therefore stay usable across Reinicia.
        m_dmz->Reinicia(QStringLiteral("Agencia"));
        QCOMPARE(ag.RecordCount(), 0);
        QCOMPARE(ag.FieldCount(), 3);
        QCOMPARE(ag.FieldDefs()[0].name, QStringLiteral("BCO_Codigo"));
        QCOMPARE(ag.FieldDefs()[2].name, QStringLiteral("AGN_Nome"));
        // The field size is checked besides the names, as the loaded file could have left its own
        // definitions behind.
        QCOMPARE(ag.FieldDefs()[2].size, 50);
    }

    void fechamento_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("semRegistros");
        QTest::addColumn<bool>("fazComErros");
        QTest::addColumn<bool>("escrito");
        QTest::addColumn<int>("linhasLog");
        QTest::addColumn<int>("ignorados");
        QTest::addColumn<int>("imagem");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("tamanho"); // when not written

        // Messages with the same text are logged once and then only counted: 50 rows give one log
        // row and 49 ignored. The status counts the logged rows, hence 1 and not 50. Image 0
        // stands for errors.
        QTest::newRow("cinquenta erros iguais") << 50 << "erro" << false << false << false << 1 << 49 << 0
                                                << "1 REGISTROS COM ERROS!" << "1,000 Kb";
        // Warnings are collapsed in the same way, 3 into 1 logged and 2 ignored, but they do not
        // stop the file; image 4 marks it.
        QTest::newRow("somente advertências") << 3 << "advertencia" << false << false << true << 1 << 2 << 4
                                              << "COM ADVERTÊNCIA!" << "";
        QTest::newRow("limpo") << 5 << "" << false << false << true << 0 << 0 << 1 << "" << "";
        // An empty source is neither an error nor a file: nothing is logged, the older copy goes,
        // and image 2 marks the row. In the next case the option GerarSemRegistros has the file
        // written, with the image unchanged.
        QTest::newRow("sem registros") << 0 << "" << false << false << false << 0 << 0 << 2 << "" << "0,000 Kb";
        QTest::newRow("sem registros pedidos") << 0 << "" << true << false << true << 0 << 0 << 2 << "" << "";
        QTest::newRow("erros com arquivos mesmo com erros") << 5 << "erro" << false << true << true << 1 << 4 << 0
                                                            << "1 REGISTROS COM ERROS!" << "";
        // A repeated key blocks the file even where FazComErros lets other errors through. Four
        // rows with one key make 1 logged and 3 ignored, four reports in all, so the first row of
        // the group counts along with its repeats.
        QTest::newRow("chave duplicada mesmo com erros permitidos") << 4 << "duplicada" << false << true << false << 1
                                                                    << 3 << 0 << "1 REGISTROS COM ERROS!"
                                                                    << "1,000 Kb";
    }

    void fechamento()
    {
        QFETCH(int, linhas);
        QFETCH(QString, acao);
        QFETCH(bool, semRegistros);
        QFETCH(bool, fazComErros);
        QFETCH(bool, escrito);
        QFETCH(int, linhasLog);
        QFETCH(int, ignorados);
        QFETCH(int, imagem);
        QFETCH(QString, status);
        QFETCH(QString, tamanho);

        // A copy left by an earlier run.
        QVERIFY(QDir().mkpath(pastaCarga()));
        const QString arquivo = pastaCarga() + QStringLiteral("AGENCIA.XML");
        {
            // The inner scope closes the file before the run starts, so the old bytes are on disk
            // by then.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }

        g_roteiro.linhas = linhas;
        // The row number differs on each call while the text stays the same; only the text decides
        // whether a message is a repetition.
        if (acao == QLatin1String("erro"))
            g_roteiro.porLinha = [](TGeracao &g, int i) {
                g.Log(QStringLiteral("Codigo do Banco não pode ser vazio"), QStringLiteral("Módulo Contas"), i);
            };
        else if (acao == QLatin1String("advertencia"))
            g_roteiro.porLinha = [](TGeracao &g, int i) {
                // The flag is raised before Log on each row, so that the message is taken as a
                // warning and not as an error.
                g.Advertencia = true;
                g.Log(QStringLiteral("Agência sem nome"), QStringLiteral("Módulo Contas"), i);
            };
        else if (acao == QLatin1String("duplicada"))
            g_roteiro.chavePrimaria = QStringLiteral("BCO_Codigo;AGN_Codigo");

        TValoresExecucao v = valores();
        v.GerarSemRegistros = semRegistros;
        v.FazComErros = fazComErros;
        // Inicia takes the values, so options have to be set in v before this call.
        QVERIFY(m_g.Inicia(v, todos()));
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);

        // For the cases that are not written this proves that the copy from the earlier run was
        // removed, not merely left alone.
        QCOMPARE(QFile::exists(arquivo), escrito);
        QCOMPARE(DM->CdsLog.StoredRowCount(), linhasLog);
        QCOMPARE(m_g.ErroIgnorado, ignorados);
        QCOMPARE(int(m_g.Linhas().size()), 1);
        const TLinhaArquivo &l = m_g.Linhas().front();
        QCOMPARE(l.Arquivo, QStringLiteral("AGENCIA.XML"));
        QCOMPARE(l.TipoArquivo, QStringLiteral("CARGA MENSAL"));
        // The list row reports the source rows handled, even when the file was refused.
        QCOMPARE(l.Registros, QString::number(linhas));
        QCOMPARE(l.Imagem, imagem);
        QCOMPARE(l.Status, status);
        if (escrito) {
            QFile novo(arquivo);
            QVERIFY(novo.open(QIODevice::ReadOnly));
            QVERIFY(novo.readAll().startsWith("<?xml")); // the new packet, not the old bytes
            QCOMPARE(linhasHash(), QStringList{QStringLiteral("AGENCIA.XML;") + md5(arquivo)});
            // Kilobytes of 1024 bytes with three decimals and a decimal comma: 1536 bytes would
            // read "1,500 Kb".
            QCOMPARE(l.Tamanho, QString::number(QFileInfo(arquivo).size() / 1024.0, 'f', 3).replace('.', ',') +
                                    QStringLiteral(" Kb"));
            // Reading the file back shows that it is complete and that a file without rows is
            // still a loadable packet.
            ClientDataSet lido;
            lido.LoadFromFile(arquivo);
            QCOMPARE(lido.RecordCount(), linhas);
        } else {
            QVERIFY(linhasHash().isEmpty());
            QCOMPARE(l.Tamanho, tamanho);
        }
        if (acao == QLatin1String("duplicada"))
            QCOMPARE(colunaLog("DESCRICAO").value(0),
                     QStringLiteral("Registro Duplicado. Resultado => \"BCO_Codigo = '001' and AGN_Codigo = '1'\")"));
    }

    // The parent of a file is missing from the load-type folder: the warning
    // depends on whether the user asked for every file.
    void paiAusente_data()
    {
        QTest::addColumn<bool>("marcarTodos");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("resolver");
        QTest::newRow("escolha parcial")
            << false
            << "Arquivo XML \"CONTA_BANCARIA\" não encontrado e é necessário para validar a integridade dos dados "
               "deste XML Filho \"AGENCIA.XML\""
            << "Execute a rotina por completo para gerar os xmls necessários para validação.";
        // The key goes in as "001|1", with a bar between the values, and comes out in the message
        // as "001;1", joined like the field names.
        QTest::newRow("todos marcados")
            << true
            << "Advertência de Integridade Referencial - Lançamento feito no XML \"AGENCIA.XML\" não encontrado no "
               "XML Pai \"CONTA_BANCARIA\". Campos: \"BCO_Codigo;AGN_Codigo\" - Resultado Procurado: \"001;1\""
            << "Esta é uma ocorrencia de verificação da existencia do registro em outras tabelas. Se houver "
               "problemas de envio referente a este registro, verificar tais registros nos arquivos sendo enviado ou "
               "ja enviado.";
    }

    void paiAusente()
    {
        QFETCH(bool, marcarTodos);
        QFETCH(QString, descricao);
        QFETCH(QString, resolver);
        g_roteiro.linhas = 3;
        // The check runs on each of the three rows with the same key, so one warning is logged
        // under record 1 and the other two are counted as ignored.
        g_roteiro.porLinha = [](TGeracao &g, int) {
            g.ValidaChaveEstrangeira(QStringLiteral("CONTA_BANCARIA"), QStringLiteral("BCO_Codigo;AGN_Codigo"),
                                     QStringLiteral("001|1"));
        };
        TValoresExecucao v = valores();
        // Only this flag changes between the two cases. The selection passed to Inicia has the
        // four files ticked in both, so the text depends on the flag and not on the ticks.
        v.MarcarTodos = marcarTodos;
        QVERIFY(m_g.Inicia(v, todos()));
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);
        QCOMPARE(colunaLog("STATUS"), QStringList{QStringLiteral("ADVERTENCIA")});
        QCOMPARE(colunaLog("DESCRICAO"), QStringList{descricao});
        QCOMPARE(colunaLog("RESOLVER"), QStringList{resolver});
        QCOMPARE(colunaLog("REGISTRO"), QStringList{QStringLiteral("1")});
        QCOMPARE(m_g.ErroIgnorado, 2);
        QVERIFY(QFile::exists(pastaCarga() + QStringLiteral("AGENCIA.XML"))); // warnings do not block
        QCOMPARE(m_g.Linhas().front().Status, QStringLiteral("COM ADVERTÊNCIA!"));
    }

    // The parent file is read once per run and again only after the run
    // writes it anew; an apostrophe in the key is plain data.
    void paiLidoUmaVezPorExecucao()
    {
        g_roteiroPai.linhas = 2;
        g_roteiroPai.bancos = {QStringLiteral("001"), QStringLiteral("10'4")};
        QStringList procurados;
        g_roteiro.linhas = 1;
        // The list is captured by reference, so each new assignment to procurados changes what the
        // next execution looks up without replacing the callback. One source row means each key is
        // looked up once per execution.
        g_roteiro.porLinha = [&procurados](TGeracao &g, int) {
            for (const QString &b : procurados)
                g.ValidaChaveEstrangeira(QStringLiteral("CONTA_BANCARIA"), QStringLiteral("BCO_Codigo"), b);
        };
        // The whole test is a single run: the parent's contents are kept per run and the log adds
        // up across the executions below.
        QVERIFY(m_g.Inicia(valores(), todos()));
        ExecutaGerador(QStringLiteral("CONTA_BANCARIA"), m_g);
        const QString pai = pastaCarga() + QStringLiteral("CONTA_BANCARIA.XML");
        QVERIFY(QFile::exists(pai));

        // "001" and "10'" are in the parent, so only "237" should be reported.
        procurados = {QStringLiteral("001"), QStringLiteral("10'"), QStringLiteral("237")};
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);
        // "10'4" was cut to its field's three characters.
        QCOMPARE(colunaLog("DESCRICAO").size(), 1);
        QVERIFY(colunaLog("DESCRICAO").at(0).endsWith(QStringLiteral("Resultado Procurado: \"237\"")));

        // Changed behind the engine's back: the run keeps what it read.
        QVERIFY(QFile::remove(pai));
        ClientDataSet outro;
        outro.AddField(QStringLiteral("BCO_Codigo"), FieldType::String, 3);
        outro.CreateDataSet();
        outro.AppendRecord({QStringLiteral("237")});
        // The replacement on disk holds only "237". Were it read now, the search for "001" would
        // fail and add a second log row.
        outro.SaveToFile(pai);
        procurados = {QStringLiteral("001")};
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);
        QCOMPARE(colunaLog("DESCRICAO").size(), 1);

        // Written again by the run: read again.
        g_roteiroPai.bancos = {QStringLiteral("341")};
        ExecutaGerador(QStringLiteral("CONTA_BANCARIA"), m_g);
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);
        QCOMPARE(colunaLog("DESCRICAO").size(), 2);
        QVERIFY(colunaLog("DESCRICAO").at(1).endsWith(QStringLiteral("Resultado Procurado: \"001\"")));

        // AbreXML hands the file read to CdsVer2.
        m_g.AbreXML(QStringLiteral("CONTA_BANCARIA"));
        // Two rows and "341" are the contents of the last writing, not those of the first or of
        // the file swapped in between.
        QCOMPARE(m_dmz->CdsVer2.RecordCount(), 2);
        QCOMPARE(m_dmz->CdsVer2.FieldByName(QStringLiteral("BCO_Codigo")).AsString(), QStringLiteral("341"));
    }

    // Cancel during the first file: it is finished and written, every later
    // file is skipped without a list row, and the progress reaches its end.
    void cancelamento()
    {
        g_roteiro.linhas = 20;
        g_roteiroPai.linhas = 5;
        Cancelador obs(m_g);
        m_g.SetObservador(&obs);
        QVERIFY(m_g.Inicia(valores(), todos()));
        // Set after Inicia and equal to the number of names in the chain below, so the bar can end
        // exactly at its total.
        m_g.DefineTotalArquivos(3);
        ExecutaCadeia({QStringLiteral("AGENCIA"), QStringLiteral("CONTA_BANCARIA"), QStringLiteral("BANCO_NAO_OFICIAL")},
                      m_g);
        QVERIFY(m_g.Parar);
        QCOMPARE(int(m_g.Linhas().size()), 1);
        // The cancel arrives while this file is being made, yet the count is the full 20: the
        // current file is never cut off halfway.
        QCOMPARE(m_g.Linhas().front().Registros, QStringLiteral("20"));
        QVERIFY(QFile::exists(pastaCarga() + QStringLiteral("AGENCIA.XML")));
        QVERIFY(!QFile::exists(pastaCarga() + QStringLiteral("CONTA_BANCARIA.XML")));
        // The two skipped files still advance the progress, one step each, which brings it to 3 of
        // 3.
        QCOMPARE(obs.ultimaPosicao, 3);
        QCOMPARE(obs.ultimoTotal, 3);
        QCOMPARE(linhasHash().size(), 1);
    }

    // The generator logs an error, so nothing is written. For AGENCIA.XML the same situation
    // removes the older copy; here the user's own text has to survive byte for byte.
    void justificativaNuncaApagada()
    {
        QVERIFY(QDir().mkpath(pastaCarga()));
        const QString arquivo = pastaCarga() + QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("feita pelo usuário");
        }
        QVERIFY(m_g.Inicia(valores(), todos()));
        ExecutaGerador(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"), m_g);
        QCOMPARE(m_g.Linhas().front().Imagem, 0);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("feita pelo usuário"));
    }

    // Which items of the file list make a file.
    void selecao_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("faz");
        QTest::newRow("marcado") << "AGENCIA" << true << "AGENCIA.XML" << true;
        QTest::newRow("desmarcado") << "AGENCIA" << false << "AGENCIA.XML" << false;
        // The item and the file name are matched without regard to letter case.
        QTest::newRow("letras") << "agencia" << true << "AGENCIA.XML" << true;
        // A remark in parentheses is not part of the name, so this item still selects
        // CONTRATO_FISCAL.XML. The remarks of the next two cases, by contrast, exclude the file
        // although the item is ticked.
        QTest::newRow("novo 2015") << "CONTRATO_FISCAL (Novo 2015)" << true << "CONTRATO_FISCAL.XML" << true;
        QTest::newRow("vetado") << "OBRA (Vetado)" << true << "OBRA.XML" << false;
        QTest::newRow("folha") << "ATO_PESSOAL (Folha Pagto.)" << true << "ATO_PESSOAL.XML" << false;
        // A file that does not appear in the selection is treated like one that is not ticked.
        QTest::newRow("ausente") << "AGENCIA" << true << "CONTA_BANCARIA.XML" << false;
    }

    void selecao()
    {
        QFETCH(QString, item);
        QFETCH(bool, marcado);
        QFETCH(QString, arquivo);
        QFETCH(bool, faz);
        TSelecaoArquivos s;
        s.Adiciona(item, marcado);
        QVERIFY(m_g.Inicia(valores(), s));
        m_g.ArqXML = arquivo;
        // CRIAR_ARQ is called without a generator, which isolates the decision. An accepted file
        // gets its list row at once, before any record exists.
        QCOMPARE(m_g.CRIAR_ARQ(), faz);
        QCOMPARE(int(m_g.Linhas().size()), faz ? 1 : 0);
        // A refused file advances the total progress by one here, because it will never reach a
        // close; an accepted one has not advanced it yet.
        QCOMPARE(m_g.ProgressoTotalPosicao(), faz ? 0 : 1);
    }

    // The load-type folder comes from the values taken at the start; a
    // folder typed without its closing separator still holds it.
    void pastaDaCarga_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mesItem");
        QTest::addColumn<bool>("barraFinal");
        QTest::addColumn<QString>("pasta");
        QTest::newRow("mensal") << "CARGA MENSAL" << "03 - MARÇO" << true << "CARGA MENSAL (03 - MARÇO)";
        QTest::newRow("sem barra") << "CARGA MENSAL" << "12 - DEZEMBRO" << false << "CARGA MENSAL (12 - DEZEMBRO)";
        // The immediate load has no month, and its folder name has no parentheses.
        QTest::newRow("imediato") << "CARGA DE ENVIO IMEDIATO" << "" << true << "CARGA DE ENVIO IMEDIATO";
    }

    void pastaDaCarga()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, mesItem);
        QFETCH(bool, barraFinal);
        QFETCH(QString, pasta);
        TValoresExecucao v = valores();
        v.TipoPasta = tipo;
        v.MesItem = mesItem;
        v.Caminho = m_saida->path() + (barraFinal ? QStringLiteral("/") : QString());
        g_roteiro.linhas = 1;
        QVERIFY(m_g.Inicia(v, todos()));
        QVERIFY(!m_g.Inicia(valores(), todos())); // a run in progress is not started again
        // Pasta() ends in a backslash, while the checks on disk below use a slash. It must not be
        // joined to a path here as it stands.
        QCOMPARE(m_g.Pasta(), pasta + QLatin1Char('\\'));
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);
        QVERIFY(QFile::exists(m_saida->path() + QLatin1Char('/') + pasta + QStringLiteral("/AGENCIA.XML")));
        // Until this call the digests are only in CdsHash; this writes the list to the folder.
        m_g.FazHashArquivos();
        QFile lista(m_saida->path() + QLatin1Char('/') + pasta + QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(lista.open(QIODevice::ReadOnly));
        // Each line ends in CR LF, the last one included, and the bytes are Latin-1.
        QCOMPARE(lista.readAll(),
                 (QStringLiteral("AGENCIA.XML;") +
                  md5(m_saida->path() + QLatin1Char('/') + pasta + QStringLiteral("/AGENCIA.XML")) + QStringLiteral("\r\n"))
                     .toLatin1());
    }

    // The digest list of an earlier run is gone as soon as a run starts,
    // before any file of the folder is touched.
    void listaAntigaApagadaNoInicio()
    {
        const QString pasta = m_saida->path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        QVERIFY(QDir().mkpath(pasta));
        for (const char *nome : {"HASH_ARQUIVOS_XMLS.TXT", "AGENCIA.XML"}) {
            QFile f(pasta + QLatin1String(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo");
        }
        QVERIFY(m_g.Inicia(valores(), todos()));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        // Inicia removes the list but not the files. An old file is dealt with only when its own
        // generator runs.
        QVERIFY(QFile::exists(pasta + QStringLiteral("AGENCIA.XML")));
    }

    void geradorNaoRegistrado()
    {
        QVERIFY(m_g.Inicia(valores(), todos()));
        // An unknown name raises an exception and leaves the progress alone: the position checked
        // below is 1, from OBRA only.
        QVERIFY_THROWS_EXCEPTION(Exception, ExecutaGerador(QStringLiteral("NAO_EXISTE"), m_g));
        // A name registered without a file still sets ArqXML and counts in the progress, but adds
        // no row to the file list.
        RegistraGeradorSemArquivo(QStringLiteral("OBRA"));
        ExecutaGerador(QStringLiteral("OBRA"), m_g);
        QCOMPARE(m_g.ArqXML, QStringLiteral("OBRA.XML"));
        QCOMPARE(m_g.ProgressoTotalPosicao(), 1);
        QVERIFY(m_g.Linhas().empty());
    }

    // The entity filter shows only the rows of the run's entity and numbers
    // them among themselves.
    void filtroEntidade()
    {
        QVERIFY(m_g.Inicia(valores(), todos()));
        m_g.ArqXML = QStringLiteral("AGENCIA.XML");
        // The descending order puts entities with higher numbers ahead of entity 1. RecNo 1 thus
        // shows that hidden rows are not counted.
        m_g.SQL(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA DESC"), true);
        TCursorSQL &src = m_dmz->CdsGeral;
        QVERIFY(!src.Eof());
        QCOMPARE(src.RecNo(), 1);
        QCOMPARE(src.FieldByName(QStringLiteral("empresa")).AsString(), QStringLiteral("1"));
        src.Next();
        QVERIFY(src.Eof());
        // The second query runs in the same cursor, so src now walks the unfiltered rows.
        m_g.SQL(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA"), false);
        int n = 0;
        for (; !src.Eof(); src.Next())
            ++n;
        QSqlQuery todas = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
        QVERIFY(todas.next());
        QCOMPARE(n, todas.value(0).toInt());
        // With a single entity in the table the filter above would pass without hiding anything,
        // so the test asks for more than one.
        QVERIFY(n > 1);
    }

    // A file the run wrote is touched by something else before the run
    // writes its digest list (another run writing the same folder, as a
    // real child run of the engine does here): the list names only what is
    // still the run's, and a file removed or replaced is an error of the run
    // that says which. The same bytes put back, or the run writing the file
    // again, are no error.
    void arquivoMexidoDepoisDeGravado_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("erro"); // "", "apagado", "substituído"
        QTest::newRow("apagado") << "apagar" << "apagado";
        QTest::newRow("substituído por outra geração") << "outra geracao" << "substituído";
        QTest::newRow("alterado no lugar") << "alterar" << "substituído";
        QTest::newRow("os mesmos bytes gravados de novo") << "mesmos bytes" << "";
        QTest::newRow("gravado de novo pela geração") << "gerar de novo" << "";
    }

    void arquivoMexidoDepoisDeGravado()
    {
        QFETCH(QString, acao);
        QFETCH(QString, erro);
        g_roteiro.linhas = 1;
        // AGENCIA.XML is the control: it is never touched, so it must stay in the list whatever
        // happens to A1.XML.
        QVERIFY(m_g.Inicia(valores(), TSelecaoArquivos::Todos({QStringLiteral("A1"), QStringLiteral("AGENCIA")})));
        ExecutaGerador(QStringLiteral("A1"), m_g);
        ExecutaGerador(QStringLiteral("AGENCIA"), m_g);
        const QString a1 = pastaCarga() + QStringLiteral("A1.XML");
        const QByteArray escrito = readFile(a1);
        QVERIFY(!escrito.isEmpty());

        if (acao == QLatin1String("apagar")) {
            QVERIFY(QFile::remove(a1));
        } else if (acao == QLatin1String("outra geracao")) {
            QProcess p;
            // Arguments are the file-size limit, the mode, the output folder, the flag for files
            // without records and the rows of A1.XML. The limit is far above what is written here,
            // and three rows against this run's one make the child's A1.XML differ.
            p.start(QStringLiteral(QZVQX_GRAVACAO_LIMITADA),
                    {QStringLiteral("100000000"), QStringLiteral("gera"), m_saida->path() + QLatin1Char('/'),
                     QStringLiteral("0"), QStringLiteral("3")});
            QVERIFY(p.waitForFinished(kLimiteDeEspera));
            // Shows that the child finished without errors, so the file was really replaced before
            // the list is made.
            QCOMPARE(p.readAllStandardOutput(), QByteArray("ERROS\t0\n"));
        } else if (acao == QLatin1String("alterar")) {
            QFile f(a1);
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write("\n"), qint64(1));
        } else if (acao == QLatin1String("mesmos bytes")) {
            // The file is deleted and created again with equal contents. As no error is expected,
            // the comparison has to rest on the bytes and not on the file's identity or time.
            QVERIFY(QFile::remove(a1));
            writeFile(a1, escrito);
        } else {
            QCOMPARE(acao, QStringLiteral("gerar de novo"));
            // Two rows instead of one change the bytes, so the case passes only if the run updates
            // what it remembers about the file.
            g_roteiro.linhas = 2;
            ExecutaGerador(QStringLiteral("A1"), m_g);
            QVERIFY(readFile(a1) != escrito);
        }
        m_g.FazHashArquivos();

        const QString resolver =
            QStringLiteral("Verifique se outra geração ou outro programa grava na mesma pasta e execute a rotina novamente.");
        QStringList esperadas{QStringLiteral("AGENCIA.XML;") + md5(pastaCarga() + QStringLiteral("AGENCIA.XML"))};
        if (erro.isEmpty()) {
            QCOMPARE(colunaLog("DESCRICAO"), QStringList());
            QCOMPARE(m_g.ErrosGeral, 0);
            // A1.XML stands first even when it was written again after AGENCIA.XML.
            esperadas.prepend(QStringLiteral("A1.XML;") + md5(a1));
        } else {
            const QString descricao =
                erro == QLatin1String("apagado")
                    ? QStringLiteral("O arquivo \"%1\" foi gravado nesta geração, mas depois foi apagado ou movido da "
                                     "pasta por outro programa ou outra geração: ficou fora da lista de resumos.")
                    : QStringLiteral("O arquivo \"%1\" foi gravado nesta geração, mas depois foi substituído ou "
                                     "alterado por outro programa ou outra geração: o que está na pasta não é o que "
                                     "esta geração gravou e ficou fora da lista de resumos.");
            QCOMPARE(colunaLog("STATUS"), QStringList{QStringLiteral("ERRO")});
            QCOMPARE(colunaLog("ARQUIVO"), QStringList{QStringLiteral("A1.XML")});
            QCOMPARE(colunaLog("DESCRICAO"), QStringList{descricao.arg(a1)});
            QCOMPARE(colunaLog("RESOLVER"), QStringList{resolver});
            QCOMPARE(m_g.ErrosGeral, 1);
            // A replaced file is left in the folder: the run reports it but does not delete what
            // others wrote.
            QCOMPARE(QFile::exists(a1), erro != QLatin1String("apagado"));
        }
        // Skipping empty parts drops the one after the final line end.
        QCOMPARE(QString::fromLatin1(readFile(pastaCarga() + kLista)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 esperadas);
    }

    // A writer killed in the middle of a file (SIGKILL: nothing of it runs
    // afterwards) leaves its temporary file beside the file. The next run in
    // the folder removes it, and the other temporary files of the program's
    // naming whose process is dead, but leaves those of a writer still
    // going (its process alive, or its lock held, as by a writer on another
    // machine sharing the folder) and every name that only looks alike;
    // once their writers are gone, a later run removes them too.
    void temporariosDeGravacaoInterrompida()
    {
        QVERIFY(QDir().mkpath(pastaCarga()));
        const auto pendura = [this](QProcess &p, const QString &arquivo) {
            p.start(QStringLiteral(QZVQX_GRAVACAO_LIMITADA),
                    {QStringLiteral("100000000"), QStringLiteral("pendura"), pastaCarga() + arquivo});
            // The child prints this line once it is in the middle of the file. Killing it earlier
            // could find no temporary file at all.
            return p.waitForReadyRead(kLimiteDeEspera) && p.readLine() == "GRAVANDO\n";
        };
        QProcess morto, vivo;
        QVERIFY(pendura(morto, QStringLiteral("A1.XML")));
        QVERIFY(pendura(vivo, QStringLiteral("A2.XML")));
        // Taken before the kill, because QProcess reports 0 once the process has ended.
        const qint64 pid = morto.processId();
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        // Waiting also collects the dead child. Until then the system still holds its process
        // entry, and its pid would look alive.
        QVERIFY(morto.waitForFinished(kLimiteDeEspera));
        QCOMPARE(morto.exitStatus(), QProcess::CrashExit);

        const auto nomes = [this] {
            // Hidden entries and folders are included because the probe's name starts with a dot
            // and one of the decoys is a folder.
            return QDir(pastaCarga()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Name);
        };
        // The naming is the target file, the writer's pid, a hyphen, a sequence number and .tmp;
        // the first file of a writer has number 0.
        const QString deixado = QStringLiteral("A1.XML.%1-0.tmp").arg(pid);
        const QString doVivo = QStringLiteral("A2.XML.%1-0.tmp").arg(vivo.processId());
        QCOMPARE(nomes(), (QStringList{deixado, doVivo}));

        // What a kill at other moments leaves under the dead writer's pid:
        // the folder check's probe, another file's temporary file.
        const QStringList mortos = {QStringLiteral(".gravacao-%1-1.tmp").arg(pid),
                                    QStringLiteral("CONTA_BANCARIA.XML.%1-2.tmp").arg(pid)};
        for (const QString &n : mortos)
            writeFile(pastaCarga() + n, "<?xml");
        // A writer alive that could take no lock (a file system without
        // locks): this process.
        const QString semTrava = QStringLiteral("BANCO_NAO_OFICIAL.XML.%1-5.tmp").arg(QCoreApplication::applicationPid());
        writeFile(pastaCarga() + semTrava, "<?xml");
        // A pid that means nothing here, its lock held.
        const QString travado = QStringLiteral("AGENCIA.XML.%1-3.tmp").arg(pid);
        writeFile(pastaCarga() + travado, "<?xml");
        // O_CLOEXEC keeps the descriptor out of child processes, which would otherwise go on
        // holding the lock after it is closed here.
        const int trava = ::open(QFile::encodeName(pastaCarga() + travado).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(trava >= 0);
        // A flock lock belongs to the open file and not to the process, so an attempt through
        // another descriptor fails even inside this same process.
        QCOMPARE(::flock(trava, LOCK_EX | LOCK_NB), 0);
        // Not the program's: other names, pid 0, a folder.
        const QStringList alheios = {QStringLiteral("A1.XML.tmp"), QStringLiteral("A1.XML.%1.tmp").arg(pid),
                                     QStringLiteral("A1.XML.%1-x.tmp").arg(pid), QStringLiteral("A1.XML.0-1.tmp"),
                                     QStringLiteral("%1-1.tmp").arg(pid), QStringLiteral("NOTAS.TMP")};
        for (const QString &n : alheios)
            writeFile(pastaCarga() + n, "meu");
        // This name fits the pattern completely; only being a folder keeps it.
        const QString pasta = QStringLiteral("B.XML.%1-4.tmp").arg(pid);
        QVERIFY(QDir().mkdir(pastaCarga() + pasta));

        // Starting the run is enough to clean the folder; no generator is executed in this test.
        QVERIFY(m_g.Inicia(valores(), todos()));
        QStringList ficam = alheios + QStringList{doVivo, semTrava, travado, pasta};
        ficam.sort();
        QCOMPARE(nomes(), ficam);
        for (const QString &n : alheios)
            QCOMPARE(readFile(pastaCarga() + n), QByteArray("meu"));
        // Without this the second Inicia below would be refused.
        m_g.Termina();

        ::close(trava);
        // Once the lock is released and this writer is gone, nothing protects their two files any
        // longer.
        vivo.kill();
        QVERIFY(vivo.waitForFinished(kLimiteDeEspera));
        QVERIFY(m_g.Inicia(valores(), todos()));
        // The file under this process's own pid stays, as its owner is still running, and so does
        // the folder.
        ficam = alheios + QStringList{semTrava, pasta};
        ficam.sort();
        QCOMPARE(nomes(), ficam);
    }

    // A write cut short (a child process with a file-size limit, as on a
    // full disk): the file is not left behind, the failure is an error row
    // naming the file and the system's reason, and the digest list holds
    // only what was written.
    void gravacaoCurta_data()
    {
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<bool>("semRegistros");
        QTest::addColumn<QList<int>>("linhas");     // rows of A1.XML, A2.XML...
        QTest::addColumn<QStringList>("gravados");  // files of the folder afterwards
        QTest::addColumn<QString>("falhou");        // the file of the error row
        QTest::addColumn<QStringList>("digestos");  // files of the digest list

        // Two rows already exceed 200 bytes. The list is still written, but empty, since no file
        // succeeded.
        QTest::newRow("arquivo pequeno") << qint64(200) << false << QList<int>{2} << QStringList{kLista}
                                         << "A1.XML" << QStringList{};
        // Larger than the writer's 1 MiB buffer: its last piece fails.
        QTest::newRow("arquivo maior que o buffer")
            << qint64(1200000) << false << QList<int>{1, 30000} << QStringList{QStringLiteral("A1.XML"), kLista}
            << "A2.XML" << QStringList{QStringLiteral("A1.XML")};
        QStringList vinte;
        for (int i = 1; i <= 20; ++i)
            vinte << QStringLiteral("A%1.XML").arg(i);
        QStringList ordenados = vinte;
        // Name order puts A10.XML before A2.XML, as the folder listing does, while the files are
        // generated in numeric order.
        ordenados.sort();
        // Each empty file stays under 700 bytes, but the list does not: nine lines of 41 bytes and
        // eleven of 42 (name, semicolon, 32 digits, CR LF) make 831.
        QTest::newRow("lista de digestos") << qint64(700) << true << QList<int>(20, 0) << ordenados
                                           << "HASH_ARQUIVOS_XMLS.TXT" << QStringList{};
    }

    void gravacaoCurta()
    {
        QFETCH(qint64, limite);
        QFETCH(bool, semRegistros);
        QFETCH(QList<int>, linhas);
        QFETCH(QStringList, gravados);
        QFETCH(QString, falhou);
        QFETCH(QStringList, digestos);

        QStringList args{QString::number(limite), QStringLiteral("gera"), m_saida->path() + QLatin1Char('/'),
                         semRegistros ? QStringLiteral("1") : QStringLiteral("0")};
        for (int n : linhas)
            args << QString::number(n);
        QProcess p;
        p.start(QStringLiteral(QZVQX_GRAVACAO_LIMITADA), args);
        QVERIFY(p.waitForFinished(kLimiteDeEspera));
        // The child ends normally despite the failed write; the failure is reported in its output,
        // not in the exit code.
        QCOMPARE(p.exitCode(), 0);
        const QStringList saida = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        // Writing past a file-size limit fails with EFBIG. The text comes from the same helper at
        // run time, so the check does not depend on the system's wording.
        const QString motivo = SystemErrorText(EFBIG);
        // The complete output is compared, so a second error row, for instance from a file after
        // the failed one, would break the test.
        QCOMPARE(saida, QStringList({QStringLiteral("ERROS\t1"),
                                     QStringLiteral("ERRO\t") + falhou + QLatin1Char('\t') +
                                         QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                             .arg(pastaCarga() + falhou, motivo)}));
        // Hidden files are listed too, so a leftover temporary file would show up here.
        QCOMPARE(QDir(pastaCarga()).entryList(QDir::Files | QDir::Hidden, QDir::Name), gravados);
        // In the last case the list itself is what failed, so there is nothing to read.
        if (gravados.contains(kLista)) {
            QStringList esperadas;
            for (const QString &f : digestos)
                esperadas << f + QLatin1Char(';') + md5(pastaCarga() + f);
            QFile lista(pastaCarga() + kLista);
            QVERIFY(lista.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLatin1(lista.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), esperadas);
        }
    }
};

// Builds a QCoreApplication without a window system, enough for the child processes and the pid
// used above.
QTEST_GUILESS_MAIN(TstGeracao)
#include "tst_geracao.moc"
