// Stored report layouts: the layout-override document laid over annex
// reports built by the annex frame, the entry points of TdmRelatorios and
// the manager TFRelatorio, over RB_RELATORIOS of a copy of the demonstration
// database. Its variants (db/relatorios/demo.sql):
//   9501 annex VI "Layout da Contabilidade", default (LabTitulo 10 pt,
//        ppRegionDIR hidden), 01/03/2016 09:30
//   9502 annex VI "Sem Assinaturas" (the three regions hidden), 02/03/2016 14:05
//   9503 annex II "Layout da Contabilidade" (ppLabTAntDev not bold)
//   9504 annex II "Modelo Vastrenu", the maker's (CHAVE_VASTRENU 1; MesAno italic)
#include "ImpressaoAnexo.h"
#include "Modal.h"
#include "app/BaseDados.h"
#include "platform/ui/ReportView.h"
#include "reports/LayoutRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/VariantesLayout.h"
#include "reports/ui/UEditorLayout.h"
#include "reports/ui/URelatorio.h"
#include "reports/ui/dmRelatorios.h"

#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <deque>

namespace {

// The smallest document with a visible effect: it hides MesAno and nothing else, so a MesAno count
// of 0 or 1 tells whether it was applied. Tests also compare it byte for byte with the stored
// LAYOUT column and with files on disk, so the line break inside it is part of the expected value.
const QByteArray kSemMesAno = R"({"formato": "QZVQX-LAYOUT", "versao": 1,
 "elementos": {"MesAno": {"visivel": false}}})";

// A row of RB_RELATORIOS as the tests compare it.
struct Linha {
    // Keys above 9504 belong to rows a test created; their exact value is not fixed, so tests read
    // it back from the table instead of expecting a number.
    int codigo;
    QString nome;
    QString padrao;
    // QCOMPARE needs this both for single rows and, through std::vector's own comparison, for
    // whole lists.
    bool operator==(const Linha &o) const { return codigo == o.codigo && nome == o.nome && padrao == o.padrao; }
};

// QCOMPARE finds this overload by argument lookup and prints its text when two rows differ. Qt
// Test releases the result with delete[], which is why the text is copied with qstrdup.
char *toString(const Linha &l)
{
    // The name and the mark go in through one two-argument call, so a percent sign with a digit
    // inside the name is not taken for the place of the mark.
    return qstrdup(qUtf8Printable(QStringLiteral("%1 %2 %3").arg(l.codigo).arg(l.nome, l.padrao)));
}

// An annex's report built by the annex frame for entity 1, February, with
// the signature regions, at a fixed print moment.
struct Anexo {
    // Owns the annex frame and with it the report. The unique_ptr also makes Anexo impossible to
    // copy, so two values cannot share one report.
    std::unique_ptr<ImpressaoAnexo> imp;
    // Borrowed from imp and usable only while this Anexo lives. Tests hand *rel to the manager
    // window, so they declare the Anexo before the window; locals are destroyed in reverse order
    // and the window goes first.
    Report *rel = nullptr;

    // The item must be one the registry describes, since the description is dereferenced without a
    // check.
    explicit Anexo(int item)
    {
        imp = std::make_unique<ImpressaoAnexo>(*RegistroAnexos::Descricao(item),
                                               contextoAnexo(QStringLiteral("1"), QStringLiteral("02"), true));
        rel = &imp->Prepara();
        // Pinned so that two generations of an unchanged report give equal pages whatever the
        // clock says; the tests that compare desenho() before and after depend on it.
        rel->setPrintDateTime(QDateTime(QDate(2016, 3, 1), QTime(10, 0)));
    }
    // Generates anew on each call and returns the pages by value, so a document taken before a
    // layout is applied keeps the old picture and can be compared with one taken afterwards.
    ReportDocument paginas() const { return rel->generate(); }
};

// Every item of the pages: name, band, rectangle, text and font, to see
// that a refused document changed nothing.
QStringList desenho(const ReportDocument &doc)
{
    // One line per item, in page and item order, so a changed order also counts as a difference.
    // Of the font only size and bold are included; a test that cares about italic has to look at
    // the item itself, as aplicaDocumento does.
    QStringList out;
    for (const ReportPage &p : doc.pages)
        for (const ReportPageItem &i : p.items)
            out << QStringLiteral("%1|%2|%3,%4,%5,%6|%7|%8|%9")
                       .arg(i.name, i.band)
                       .arg(i.rect.x())
                       .arg(i.rect.y())
                       .arg(i.rect.width())
                       .arg(i.rect.height())
                       .arg(i.text)
                       .arg(i.font.size)
                       .arg(i.font.bold);
    return out;
}

// Counts over all pages. An expected 1 therefore says that the item is drawn exactly once in the
// whole document, and 0 that it is hidden everywhere.
int contaItens(const ReportDocument &doc, const QString &nome)
{
    int n = 0;
    for (const ReportPage &p : doc.pages)
        n += int(p.itemsNamed(nome).size());
    return n;
}

// Returns null when no page has the item, so a test that dereferences the result at once counts on
// the item being there. The result points to an item of doc, so doc has to stay alive and
// unchanged while it is used.
const ReportPageItem *primeiro(const ReportDocument &doc, const QString &nome)
{
    for (const ReportPage &p : doc.pages)
        if (const auto itens = p.itemsNamed(nome); !itens.empty())
            return itens.front();
    return nullptr;
}

} // namespace

// The slots run in the order they are declared, over one database copy and one TdmRelatorios
// opened in initTestCase. Between them init() resets the rows, the queued answers, the message
// history and the RTM folder. Prompts never wait for a person: the answerer replies from the
// queues the test filled just before its click.
class TstGerenciadorRelatorios : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;
    // Created after the database is open and released before it is closed; see initTestCase and
    // cleanupTestCase.
    std::unique_ptr<TdmRelatorios> m_dmRel;
    // Answers of the prompts (a null text cancels) and of the yes/no
    // questions, in order; past them every request takes its default.
    std::deque<QString> m_textos;
    // Holds modal results such as mrYes. Only requests that offer a Yes button take from it, so
    // plain notices in between do not use up an answer.
    std::deque<int> m_botoes;
    // The text each prompt came with.
    QStringList m_propostos;

    // The folder from which ImportarArquivoLayout takes its files. The root already ends in a
    // separator, so nothing is put between the two parts.
    QString pastaRtm() const { return m_amb.dir.root() + QStringLiteral("RTM/"); }

    // Overwrites an existing file. The file is closed when f goes out of scope, so its bytes are
    // on disk before the code under test reads it.
    static void grava(const QString &arquivo, const QByteArray &conteudo)
    {
        // Opened without text mode, so line ends are written as given and later comparisons can be
        // made byte for byte.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // The variants of a report: key, name, default mark, by key.
    static std::vector<Linha> linhas(const QString &componente)
    {
        // Variants are picked by COMPONENTE, for example RELANEXOVI, while the windows and entry
        // points are given form names such as TFRMANEXOVI. Because of the order by CODIGO, rows
        // with new keys come after the demonstration's, and tests take them from the end of the
        // list.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT CODIGO, NOME, PADRAO FROM RB_RELATORIOS "
                                                      "WHERE COMPONENTE = :C ORDER BY CODIGO"),
                                       {{QStringLiteral("C"), componente}});
        std::vector<Linha> out;
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
        return out;
    }

    // Gives an invalid QVariant when the row does not exist, and isNull() is true for that as well
    // as for a stored NULL. A check for NULL therefore means something only when another check
    // shows that the row is there.
    static QVariant coluna(int codigo, const QString &col)
    {
        // The column name is pasted into the statement because a name cannot be bound as a
        // parameter; callers pass only literals. The key is bound.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT ") + col +
                                           QStringLiteral(" FROM RB_RELATORIOS WHERE PASTA = 0 AND CODIGO = :C"),
                                       {{QStringLiteral("C"), codigo}});
        return q.next() ? q.value(0) : QVariant();
    }

    // The demonstration's variants back as the fixture made them.
    static void restauraDemo()
    {
        // New variants get keys above the demonstration's highest, 9504, so this removes what
        // earlier tests included, copied, imported or loaded.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM RB_RELATORIOS WHERE CODIGO > 9504"));
        // 9501 and 9503 carry the same name in two different reports, which mesmoNome depends on.
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N', NOME = 'Layout da Contabilidade' "
                                        "WHERE CODIGO IN (9501, 9503)"));
        // After the statement above has cleared both marks, 9501 alone gets its mark back. Annex
        // II is left with 9503 unmarked, as carregaLayoutPadrao needs.
        DM->Conexao.Exec(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'S' WHERE CODIGO = 9501"));
    }

    // Opens the manager without the modal loop, so a test can click and look at the result in
    // turn. The window keeps a plain pointer to rel, so the report has to outlive it.
    std::unique_ptr<TFRelatorio> janela(const QString &formulario, Report &rel)
    {
        auto w = std::make_unique<TFRelatorio>();
        // Form name and report are set before show(), because tests read the filled list as soon
        // as this returns.
        w->Formulario = formulario;
        w->Relatorio = &rel;
        w->show();
        return w;
    }

    // Selects by key where a name would be ambiguous; Seleciona() goes by name. Returns false when
    // the list has no such key, so callers wrap it in QVERIFY to avoid acting on another row.
    static bool selecionaCodigo(TFRelatorio &w, int codigo)
    {
        // The key of a variant is kept in column 0 under Qt::UserRole + 1, not in a visible text.
        for (int i = 0; i < w.lvRelatorios->topLevelItemCount(); ++i)
            if (w.lvRelatorios->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt() == codigo) {
                w.lvRelatorios->setCurrentItem(w.lvRelatorios->topLevelItem(i));
                return true;
            }
        return false;
    }

    // Gives prompts, questions and notices alike, in the order they came up since the history was
    // last cleared. Comparing the whole list thus also proves that no further message appeared.
    static QStringList textosMostrados()
    {
        QStringList out;
        for (const MessageRequest &r : MessageService::history())
            out << r.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database has to be open before anything uses DM, including the signatures and
        // TdmRelatorios below.
        m_amb.abre();
        DM->AbreAssinaturas();
        m_dmRel = std::make_unique<TdmRelatorios>();
        // One answerer serves the whole run and captures this, so it reads the queues as each test
        // fills them. It handles three kinds of request: prompts with an input text, questions
        // with a Yes button, and everything else, which gets its default result.
        MessageService::setAnswerer([this](const MessageRequest &r) {
            if (r.input) {
                // The proposed text is noted before the answer overwrites it, and also when no
                // answer is queued.
                m_propostos << *r.input;
                if (m_textos.empty())
                    return r.defaultResult;
                const QString t = m_textos.front();
                m_textos.pop_front();
                // Only a null QString means cancel. An empty or blank text that is not null is
                // typed in and confirmed, which lets tests offer blank names.
                if (t.isNull())
                    return int(mrCancel);
                *r.input = t;
                return int(mrOk);
            }
            // With the queue empty a question falls through to its default result, so a test that
            // wants a confirmed action has to queue mrYes itself.
            if ((r.buttons & mbYes) && !m_botoes.empty()) {
                const int b = m_botoes.front();
                m_botoes.pop_front();
                return b;
            }
            return r.defaultResult;
        });
    }

    void cleanupTestCase()
    {
        // Released first, while the database it works on is still open.
        m_dmRel.reset();
        m_amb.fecha();
    }

    // Qt Test calls this before each slot and also before each data row, so the rows of a
    // data-driven test do not see one another's files, answers or messages.
    void init()
    {
        restauraDemo();
        m_textos.clear();
        m_botoes.clear();
        m_propostos.clear();
        // The texts are compared as complete lists, so messages left over from an earlier test
        // would break the comparison.
        MessageService::clearHistory();
        // Removed and made anew to get rid of files an import renamed to _IMPORTADO_ as well as of
        // those waiting to be imported.
        QDir(pastaRtm()).removeRecursively();
        QDir().mkpath(pastaRtm());
    }

    // The default variant laid over annex VI; annex II has none and keeps
    // (or gets back) its built-in layout.
    void carregaLayoutPadrao()
    {
        // The default, 9501, differs from the built-in layout in two ways that show: the title at
        // 10 pt, and ppRegionDIR hidden, which takes LinhaDIREITA away while LinhaESQUERDA stays.
        Anexo vi(ItensAnexo::VI);
        QVERIFY(m_dmRel->CarregarLayoutPadrao(QStringLiteral("TFrmAnexoVI"), *vi.rel));
        ReportDocument doc = vi.paginas();
        QCOMPARE(primeiro(doc, QStringLiteral("LabTitulo"))->font.size, 10.0);
        QCOMPARE(contaItens(doc, QStringLiteral("LinhaDIREITA")), 0);
        QCOMPARE(contaItens(doc, QStringLiteral("LinhaESQUERDA")), 1);

        Anexo ii(ItensAnexo::II);
        // The picture of the untouched report, taken before a layout is laid over it, is the
        // measure for the comparison at the end.
        const QStringList construido = desenho(ii.paginas());
        // MesAno is hidden first so that the call below has something to undo. With a fresh
        // report, a version that did nothing at all would pass as well.
        QVERIFY(LayoutRelatorio::Aplica(*ii.rel, kSemMesAno));
        QCOMPARE(contaItens(ii.paginas(), QStringLiteral("MesAno")), 0);
        // False means that no default variant was found. The report is nevertheless changed: the
        // layout applied above is taken off again.
        QVERIFY(!m_dmRel->CarregarLayoutPadrao(QStringLiteral("TFrmAnexoII"), *ii.rel));
        doc = ii.paginas();
        QCOMPARE(primeiro(doc, QStringLiteral("MesAno"))->text, QStringLiteral("Mês/Ano: 02/2016"));
        QCOMPARE(desenho(doc), construido);
    }

    // An applied document in the page model: an element hidden, a label's
    // text and an element's rectangle changed, a band hidden.
    void aplicaDocumento()
    {
        Anexo vi(ItensAnexo::VI);
        QString erro;
        // The text and the italic mark are given for one element, a rectangle for another, and the
        // footer band is hidden as a whole, so one document covers bands and elements together.
        QVERIFY2(LayoutRelatorio::Aplica(*vi.rel, R"({"formato": "QZVQX-LAYOUT", "versao": 1,
            "bandas": {"PageFooter": {"visivel": false}},
            "elementos": {"MesAno": {"visivel": false},
                          "LabTitulo": {"texto": "EXTRA-ORÇAMENTÁRIAS DO MÊS", "fonte": {"italico": true}},
                          "LabAnexo": {"ret": [10, 1, 100, 6]}}})",
                                         &erro),
                 qPrintable(erro));
        const ReportDocument doc = vi.paginas();
        QCOMPARE(contaItens(doc, QStringLiteral("MesAno")), 0);
        // SysPagina is not named in the document; it disappears because its band, PageFooter, is
        // hidden.
        QCOMPARE(contaItens(doc, QStringLiteral("SysPagina")), 0);
        const ReportPageItem *titulo = primeiro(doc, QStringLiteral("LabTitulo"));
        QCOMPARE(titulo->text, QStringLiteral("EXTRA-ORÇAMENTÁRIAS DO MÊS"));
        QVERIFY(titulo->font.italic);
        // The header band starts at the 6.35 mm margins.
        const ReportPageItem *anexo = primeiro(doc, QStringLiteral("LabAnexo"));
        QCOMPARE(anexo->text, QStringLiteral("ANEXO VI"));
        // The rectangle in the document is relative to the band and in millimetres: 10 + 6.35 =
        // 16.35 across and 1 + 6.35 = 7.35 down. QCOMPARE allows for rounding when it compares
        // doubles.
        QCOMPARE(anexo->rect.x(), 16.35);
        QCOMPARE(anexo->rect.y(), 7.35);
        QCOMPARE(anexo->rect.width(), 100.0);
        // The values stay the query's: the entity's name and the rows.
        QVERIFY(primeiro(doc, QStringLiteral("NOME_ENTIDADE")));
    }

    void recusaDocumento_data()
    {
        QTest::addColumn<QByteArray>("documento");
        QTest::addColumn<QString>("erro");
        // A valid opening left unclosed; each row that uses it adds one faulty part and the
        // closing brace, so that part is the only reason for the refusal.
        const QByteArray inicio = R"({"formato": "QZVQX-LAYOUT", "versao": 1, )";
        QTest::newRow("elemento desconhecido")
            << inicio + R"("elementos": {"ppLabInexistente": {"visivel": false}}})"
            << QStringLiteral("Elemento desconhecido \"ppLabInexistente\" em elementos.ppLabInexistente");
        QTest::newRow("banda desconhecida") << inicio + R"("bandas": {"Rodape": {"altura": 5}}})"
                                            << QStringLiteral("Banda desconhecida \"Rodape\" em bandas.Rodape");
        QTest::newRow("chave desconhecida") << inicio + R"("elementos": {"MesAno": {"cor": "azul"}}})"
                                            << QStringLiteral("Chave desconhecida \"cor\" em elementos.MesAno.cor");
        QTest::newRow("tipo errado")
            << inicio + R"("elementos": {"MesAno": {"visivel": "não"}}})"
            << QStringLiteral("Tipo inválido em elementos.MesAno.visivel: esperado verdadeiro ou falso");
        // One level deeper than the row before, to see that the path in the message follows nested
        // objects. The number is refused because it is written as a string.
        QTest::newRow("tipo errado na fonte")
            << inicio + R"("elementos": {"MesAno": {"fonte": {"tamanho": "9"}}}})"
            << QStringLiteral("Tipo inválido em elementos.MesAno.fonte.tamanho: esperado um número");
        // A4 landscape less 6.35 mm on each side: 284.3 x 197.3 mm.
        QTest::newRow("retângulo fora da página")
            << inicio + R"("elementos": {"MesAno": {"ret": [200, 0, 100, 5]}}})"
            << QStringLiteral("Retângulo fora da página em elementos.MesAno.ret: [200, 0, 100, 5] "
                              "(página de 284.3 x 197.3 mm)");
        // NOME_ENTIDADE takes its text from the data. A fixed text there would replace the
        // entity's name on an official annex, so only its other properties may be changed.
        QTest::newRow("texto de um campo")
            << inicio + R"("elementos": {"NOME_ENTIDADE": {"texto": "OUTRA ENTIDADE"}}})"
            << QStringLiteral("Texto só pode ser trocado em rótulos fixos: elementos.NOME_ENTIDADE.texto");
        QTest::newRow("outro formato") << QByteArray(R"({"formato": "RTM", "versao": 1})")
                                       << QStringLiteral("Valor inválido em formato");
        // The colon after versao is missing on the third line. The expected text stops before the
        // column number, which recusaDocumento allows by comparing only the beginning.
        QTest::newRow("JSON malformado")
            << QByteArray("{\n  \"formato\": \"QZVQX-LAYOUT\",\n  \"versao\" 1\n}")
            << QStringLiteral("JSON malformado na linha 3, coluna");
    }

    // A refused document names what and where, and leaves the report as it
    // was built.
    void recusaDocumento()
    {
        QFETCH(QByteArray, documento);
        QFETCH(QString, erro);
        Anexo vi(ItensAnexo::VI);
        // Taken before the attempt, so the last comparison shows that no part of the refused
        // document reached the report.
        const QStringList construido = desenho(vi.paginas());
        // Valida returns the reason as text and an empty string for a valid document. Only as many
        // characters as the row expects are compared, since a message may go on with details such
        // as the column.
        QCOMPARE(LayoutRelatorio::Valida(*vi.rel, documento).left(erro.size()), erro);
        QString motivo;
        // Aplica has to refuse for the same reason Valida gave, so both are held against the same
        // expected text.
        QVERIFY(!LayoutRelatorio::Aplica(*vi.rel, documento, &motivo));
        QCOMPARE(motivo.left(erro.size()), erro);
        QCOMPARE(desenho(vi.paginas()), construido);
    }

    // An import becomes the report's only default and the file is renamed;
    // a second import of the name finds no file and does nothing.
    void importaArquivo()
    {
        Anexo vi(ItensAnexo::VI);
        // The document hides MesAno, so the imported layout can be told from the former default
        // 9501, which leaves MesAno in place.
        grava(pastaRtm() + QStringLiteral("ANEXOVI.RTM"), kSemMesAno);
        QVERIFY(m_dmRel->ImportarArquivoLayout(QStringLiteral("TFrmAnexoVI"), QStringLiteral("ANEXOVI.RTM"), *vi.rel));
        const std::vector<Linha> depois = linhas(QStringLiteral("RELANEXOVI"));
        QCOMPARE(depois.size(), size_t(3));
        // 9501 was the default until now; the import has to take the mark away for the new row to
        // be the only one with S.
        QCOMPARE(depois[0], (Linha{9501, QStringLiteral("Layout da Contabilidade"), QStringLiteral("N")}));
        QCOMPARE(depois[1], (Linha{9502, QStringLiteral("Sem Assinaturas"), QStringLiteral("N")}));
        QCOMPARE(depois[2].nome, QStringLiteral("ANEXOVI.RTM"));
        QCOMPARE(depois[2].padrao, QStringLiteral("S"));
        QVERIFY(depois[2].codigo > 9504);
        // Stored as the very bytes of the file, not as a document read and written again.
        QCOMPARE(coluna(depois[2].codigo, QStringLiteral("LAYOUT")).toByteArray(), kSemMesAno);
        QVERIFY(!QFile::exists(pastaRtm() + QStringLiteral("ANEXOVI.RTM")));
        QVERIFY(QFile::exists(pastaRtm() + QStringLiteral("_IMPORTADO_ANEXOVI.RTM")));
        // The import also lays the new layout over the report it was given; no separate call to
        // CarregarLayoutPadrao is needed.
        QCOMPARE(contaItens(vi.paginas(), QStringLiteral("MesAno")), 0);

        // The first import renamed the file, so there is nothing left under this name. The
        // unchanged list shows that neither a second row nor a change of default came of it.
        QVERIFY(!m_dmRel->ImportarArquivoLayout(QStringLiteral("TFrmAnexoVI"), QStringLiteral("ANEXOVI.RTM"), *vi.rel));
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")), depois);
    }

    void recusaImportacao_data()
    {
        QTest::addColumn<QString>("arquivo");  // ARQUIVO as handed over
        QTest::addColumn<QString>("gravado");  // the file on disk, from the program folder
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        // The report engine's binary template of Windows.
        const QByteArray modelo("TPF0\x0ATppReport\x08RelAnexo\x04Left\x02\x10", 31);
        QTest::newRow("modelo do Windows") << QStringLiteral("VELHO.RTM") << QStringLiteral("RTM/VELHO.RTM") << modelo
                                           << QStringLiteral("Layout em formato não suportado: VELHO.RTM");
        // From RTM/ this name leads to FORA.RTM one folder up, and the file is really put there.
        // The refusal therefore has to come from the name, not from a missing file.
        QTest::newRow("pasta acima") << QStringLiteral("../FORA.RTM") << QStringLiteral("FORA.RTM") << kSemMesAno
                                     << QStringLiteral("Nome de arquivo de layout inválido: ../FORA.RTM");
        // Leads to the same file as the row above, written with a backslash, which has to count as
        // a separator on every platform.
        QTest::newRow("barra invertida") << QStringLiteral("..\\FORA.RTM") << QStringLiteral("FORA.RTM") << kSemMesAno
                                         << QStringLiteral("Nome de arquivo de layout inválido: ..\\FORA.RTM");
        QTest::newRow("subpasta") << QStringLiteral("SUB/DENTRO.RTM") << QStringLiteral("RTM/SUB/DENTRO.RTM")
                                  << kSemMesAno << QStringLiteral("Nome de arquivo de layout inválido: SUB/DENTRO.RTM");
    }

    // A foreign file or a path-like name: refused, nothing stored, the
    // file left where and as it was.
    void recusaImportacao()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, gravado);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        const QString caminho = m_amb.dir.root() + gravado;
        // Makes RTM/SUB for the subfolder row; for the other rows the folder is there already.
        QDir().mkpath(QFileInfo(caminho).path());
        grava(caminho, conteudo);
        Anexo vi(ItensAnexo::VI);
        const std::vector<Linha> antes = linhas(QStringLiteral("RELANEXOVI"));
        QVERIFY(!m_dmRel->ImportarArquivoLayout(QStringLiteral("TFrmAnexoVI"), arquivo, *vi.rel));
        // Exactly one message is expected, naming the file as it was handed over.
        QCOMPARE(textosMostrados(), QStringList{mensagem});
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")), antes);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), conteudo);
        // A refused file must not be marked as imported either, or it would be passed over once it
        // has been corrected.
        QCOMPARE(QDir(pastaRtm()).entryList({QStringLiteral("_IMPORTADO_*")}, QDir::Files), QStringList());
        // Needed for FORA.RTM, which lies outside the RTM folder that init() empties.
        QFile::remove(caminho);
    }

    // The list, the preview of a selection, "Padrão" leaving one "S" and
    // "Original" none, zoom and "Cancelar".
    void listaPadraoOriginal()
    {
        Anexo vi(ItensAnexo::VI);
        auto w = janela(QStringLiteral("TFRMANEXOVI"), *vi.rel);
        QCOMPARE(w->windowTitle(), QStringLiteral("Gerênciador de Relatórios - ZUNT 8.0"));
        QCOMPARE(w->lvRelatorios->topLevelItemCount(), 2);
        // The expected rows in list order: name, time as day/month/year with hours and minutes,
        // and the default mark.
        const struct {
            const char *nome, *quando, *padrao;
        } lista[] = {{"Layout da Contabilidade", "01/03/2016 09:30", "S"}, {"Sem Assinaturas", "02/03/2016 14:05", "N"}};
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem *item = w->lvRelatorios->topLevelItem(i);
            QCOMPARE(item->text(0), QString::fromUtf8(lista[i].nome));
            QCOMPARE(item->text(1), QString::fromUtf8(lista[i].quando));
            QCOMPARE(item->text(2), QString::fromUtf8(lista[i].padrao));
        }
        // At the window's size every column is in sight, its texts whole.
        const QAbstractItemView *arvore = w->lvRelatorios;
        // The list is looked at through QAbstractItemView because sizeHintForColumn is public
        // there but protected in QTreeView. The widths are added up here to check that the columns
        // fit side by side without scrolling.
        int direita = 0;
        for (int c = 0; c < w->lvRelatorios->columnCount(); ++c) {
            QVERIFY2(w->lvRelatorios->columnWidth(c) >= arvore->sizeHintForColumn(c),
                     qPrintable(w->lvRelatorios->headerItem()->text(c)));
            direita += w->lvRelatorios->columnWidth(c);
        }
        QVERIFY(direita <= w->lvRelatorios->viewport()->width());
        // The preview has the width the list's columns leave and the height
        // down to the status bar.
        QVERIFY2(w->Visualizador->width() > w->lvRelatorios->width(),
                 qPrintable(QStringLiteral("%1 px ao lado de %2")
                                .arg(w->Visualizador->width())
                                .arg(w->lvRelatorios->width())));
        // A status bar taller than its own hint would be taking height away from the preview above
        // it.
        QVERIFY2(w->StatusBar->height() <= w->StatusBar->sizeHint().height(),
                 qPrintable(QString::number(w->StatusBar->height())));

        QVERIFY(w->Seleciona(QStringLiteral("Sem Assinaturas")));
        // The page fitted to the pane: whole, filling its width or height.
        QVERIFY(w->Visualizador->fitsPage());
        auto *vista = w->Visualizador->findChild<QGraphicsView *>();
        QVERIFY(vista);
        // Waits for the page to be drawn, which may need a turn of the event loop after the
        // selection.
        QTRY_VERIFY(!vista->scene()->items().isEmpty());
        QRectF pagina;
        // The page is found as the item with the largest area, so the check does not depend on the
        // order in which the scene lists its items.
        for (const QGraphicsItem *g : vista->scene()->items())
            if (g->boundingRect().width() * g->boundingRect().height() > pagina.width() * pagina.height())
                pagina = g->sceneBoundingRect();
        const QRect naTela = vista->mapFromScene(pagina).boundingRect();
        const QRect painel = vista->viewport()->rect();
        // One pixel of slack on each side, for the rounding from scene to screen coordinates.
        QVERIFY2(painel.adjusted(-1, -1, 1, 1).contains(naTela),
                 qPrintable(QDebug::toString(naTela) + QStringLiteral(" em ") + QDebug::toString(painel)));
        // A page seldom has the proportions of the pane, so it is enough that one of the two
        // directions is filled to nine tenths.
        QVERIFY2(naTela.width() >= painel.width() * 0.9 || naTela.height() >= painel.height() * 0.9,
                 qPrintable(QDebug::toString(naTela) + QStringLiteral(" em ") + QDebug::toString(painel)));
        // Only the selected variant carries an icon; here that is the second row.
        QVERIFY(!w->lvRelatorios->topLevelItem(1)->icon(0).isNull());
        QVERIFY(w->lvRelatorios->topLevelItem(0)->icon(0).isNull());
        // 9502 hides all three signature regions, so the line of the left one is gone too, while
        // MesAno, which it does not touch, is still drawn once.
        QCOMPARE(contaItens(w->Visualizador->document(), QStringLiteral("LinhaESQUERDA")), 0);
        QCOMPARE(contaItens(w->Visualizador->document(), QStringLiteral("MesAno")), 1);

        w->BtnPadrao->click();
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")),
                 (std::vector<Linha>{{9501, QStringLiteral("Layout da Contabilidade"), QStringLiteral("N")},
                                     {9502, QStringLiteral("Sem Assinaturas"), QStringLiteral("S")}}));
        QCOMPARE(w->lvRelatorios->topLevelItem(1)->text(2), QStringLiteral("S"));
        // Annex II's variants are another report's.
        QCOMPARE(linhas(QStringLiteral("RELANEXOII")).size(), size_t(2));

        // "Original" asks first. Without a queued Yes the question would get its default answer.
        m_botoes = {mrYes};
        w->BtnOriginal->click();
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")),
                 (std::vector<Linha>{{9501, QStringLiteral("Layout da Contabilidade"), QStringLiteral("N")},
                                     {9502, QStringLiteral("Sem Assinaturas"), QStringLiteral("N")}}));
        // The history runs from init(), so these two texts also show that opening, selecting and
        // "Padrão" raised no message.
        QCOMPARE(textosMostrados(),
                 (QStringList{QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"),
                              QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela "
                                             "Anterior...")}));

        // The starting zoom comes from fitting the page to the pane and varies with the window, so
        // only the steps are checked: one up gives zoom + 0.05, two down from there zoom - 0.05.
        const double zoom = w->Visualizador->zoom();
        w->BtnZoomMais->click();
        QCOMPARE(w->Visualizador->zoom(), zoom + 0.05);
        w->BtnZoomMenos->click();
        w->BtnZoomMenos->click();
        QCOMPARE(w->Visualizador->zoom(), zoom - 0.05);
        w->BtnCancelar->click();
        QCOMPARE(w->StatusBar->currentMessage(), QStringLiteral("Visualização Cancelada"));
        QVERIFY(w->Visualizador->isEmpty());
    }

    // "Incluir": blank names asked again, a cancel stores nothing; a name
    // stores the built-in layout as a new row.
    void incluir()
    {
        Anexo vi(ItensAnexo::VI);
        auto w = janela(QStringLiteral("TFRMANEXOVI"), *vi.rel);
        // The blank text is refused and asked for again; the null text then cancels the second
        // prompt. That gives the four messages below.
        m_textos = {QStringLiteral("  "), QString()};
        w->BtnIncluir->click();
        QCOMPARE(textosMostrados(), (QStringList{QStringLiteral("Nome do Relatório"),
                                                 QStringLiteral("Nome de Relatório Inválido"),
                                                 QStringLiteral("Nome do Relatório"),
                                                 QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo")}));
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")).size(), size_t(2));

        // Set back by one second, so that a MODIFICADO stored without fractions of a second does
        // not count as earlier than the click.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        m_textos = {QStringLiteral("Layout Novo")};
        w->BtnIncluir->click();
        const std::vector<Linha> depois = linhas(QStringLiteral("RELANEXOVI"));
        QCOMPARE(depois.size(), size_t(3));
        const int codigo = depois[2].codigo;
        QVERIFY(codigo > 9504);
        QCOMPARE(depois[2], (Linha{codigo, QStringLiteral("Layout Novo"), QStringLiteral("N")}));
        QCOMPARE(coluna(codigo, QStringLiteral("PASTA")).toInt(), 0);
        QCOMPARE(coluna(codigo, QStringLiteral("TIPO")).toInt(), 1);
        QCOMPARE(coluna(codigo, QStringLiteral("FORMULARIO")).toString(), QStringLiteral("TFRMANEXOVI"));
        // No maker's key: the new row belongs to the user and may be altered, renamed and deleted,
        // unlike the one in varianteDoFabricante.
        QVERIFY(coluna(codigo, QStringLiteral("CHAVE_VASTRENU")).isNull());
        QVERIFY(coluna(codigo, QStringLiteral("MODIFICADO")).toDateTime() >= antes);
        // An empty result means valid: what "Incluir" stores can be read back as a layout
        // document.
        QCOMPARE(LayoutRelatorio::Valida(*vi.rel, coluna(codigo, QStringLiteral("LAYOUT")).toByteArray()), QString());
        // The new variant is selected: the built-in layout, signatures and all.
        QCOMPARE(w->lvRelatorios->currentItem()->text(0), QStringLiteral("Layout Novo"));
        // The default 9501 hides this line. Its presence shows that the new variant starts from
        // the built-in layout and not from the current default.
        QCOMPARE(contaItens(w->Visualizador->document(), QStringLiteral("LinhaDIREITA")), 1);
    }

    // The maker's variant: "Alterar", "Renomear" and "Excluir" refused with
    // their texts; a copy is the user's own and can be edited.
    void varianteDoFabricante()
    {
        Anexo ii(ItensAnexo::II);
        auto w = janela(QStringLiteral("TFRMANEXOII"), *ii.rel);
        QVERIFY(w->Seleciona(QStringLiteral("Modelo Vastrenu")));
        const QString copiar = QStringLiteral("\r\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");
        // Each action is paired with its own text, because the wording differs from one to the
        // next; the texts are compared letter by letter.
        const struct {
            std::function<void()> acao;
            QString texto;
        } recusas[] = {
            {[&] { w->BtnAlterar->click(); }, QStringLiteral("Esse Relatório não Pode Sofrer Alteração") + copiar},
            {[&] { w->AcRenomear->trigger(); }, QStringLiteral("Esse Relatório não Pode Sofre Alteração") + copiar},
            {[&] { w->BtnExcluir->click(); }, QStringLiteral("Esse Relatório não Pode ser Excluído") + copiar},
        };
        for (const auto &r : recusas) {
            MessageService::clearHistory();
            // A name and a Yes are queued although a refusal uses neither. If an action went
            // ahead, they would carry it through, and the list of messages or the name checked
            // below would show it.
            m_textos = {QStringLiteral("Outro Nome")};
            m_botoes = {mrYes};
            r.acao();
            QCOMPARE(textosMostrados(), QStringList{r.texto});
            QCOMPARE(MessageService::history().front().icon, MsgIcon::Information);
        }
        QCOMPARE(coluna(9504, QStringLiteral("NOME")).toString(), QStringLiteral("Modelo Vastrenu"));

        m_textos = {QStringLiteral("Cópia do Modelo")};
        w->AcCopiar->trigger();
        const std::vector<Linha> depois = linhas(QStringLiteral("RELANEXOII"));
        QCOMPARE(depois.size(), size_t(3));
        const int copia = depois[2].codigo;
        QCOMPARE(depois[2], (Linha{copia, QStringLiteral("Cópia do Modelo"), QStringLiteral("N")}));
        // The copy must not inherit the maker's key, or it would be refused by the same three
        // actions as the original.
        QVERIFY(coluna(copia, QStringLiteral("CHAVE_VASTRENU")).isNull());
        QCOMPARE(coluna(copia, QStringLiteral("LAYOUT")), coluna(9504, QStringLiteral("LAYOUT")));

        // The copy edited: the text validated and previewed, then stored.
        QCOMPARE(w->lvRelatorios->currentItem()->text(0), QStringLiteral("Cópia do Modelo"));
        bool validou = false;
        // Registered before the click, because "Alterar" runs the editor modally and returns only
        // when it is closed. The function therefore has to close the editor itself.
        QuandoModal<TFEditorLayout>([&](TFEditorLayout *e) {
            e->EdDocumento->setPlainText(QString::fromUtf8(kSemMesAno));
            e->BtnValidar->click();
            // Kept in a variable and checked after the click. A QVERIFY in here would leave only
            // this function and the editor would stay open; besides, the variable stays false if
            // the function never ran.
            validou = e->LabValidacao->text() == QStringLiteral("Layout válido.") &&
                      contaItens(e->Visualizador->document(), QStringLiteral("MesAno")) == 0;
            e->BtnFechar->click();
        });
        MessageService::clearHistory();
        // Answers the question whether to save, which comes after the editor is closed.
        m_botoes = {mrYes};
        w->BtnAlterar->click();
        QVERIFY(validou);
        QCOMPARE(MessageService::history().back().text,
                 QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Salvar alterações"));
        QCOMPARE(coluna(copia, QStringLiteral("LAYOUT")).toByteArray(), kSemMesAno);
        // The manager's own preview follows the stored change without a new selection.
        QCOMPARE(contaItens(w->Visualizador->document(), QStringLiteral("MesAno")), 0);

        // An invalid text is not stored.
        QuandoModal<TFEditorLayout>([&](TFEditorLayout *e) {
            // Well-formed JSON with a band the report does not have, so it is the check against
            // the report that has to refuse it, not the parser.
            e->EdDocumento->setPlainText(QStringLiteral("{\"formato\": \"QZVQX-LAYOUT\", \"versao\": 1, "
                                                        "\"bandas\": {\"Nenhuma\": {}}}"));
            e->BtnFechar->click();
        });
        m_botoes = {mrYes};
        w->BtnAlterar->click();
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Banda desconhecida \"Nenhuma\" em bandas.Nenhuma"));
        // The column still holds the text saved in the step before, although a Yes was queued.
        QCOMPARE(coluna(copia, QStringLiteral("LAYOUT")).toByteArray(), kSemMesAno);
    }

    // Variants named alike, in two reports and twice in one: renaming and
    // deleting reach the selected row only.
    void mesmoNome()
    {
        Anexo ii(ItensAnexo::II);
        auto w = janela(QStringLiteral("TFRMANEXOII"), *ii.rel);
        // Chosen by key: 9503 has the same name as 9501, which belongs to the other report.
        QVERIFY(selecionaCodigo(*w, 9503));
        m_textos = {QStringLiteral("Contabilidade Anual")};
        w->AcRenomear->trigger();
        QCOMPARE(coluna(9503, QStringLiteral("NOME")).toString(), QStringLiteral("Contabilidade Anual"));
        // A rename that went by name alone would have changed this row as well.
        QCOMPARE(coluna(9501, QStringLiteral("NOME")).toString(), QStringLiteral("Layout da Contabilidade"));
        QCOMPARE(w->lvRelatorios->currentItem()->text(0), QStringLiteral("Contabilidade Anual"));

        // A copy under the same name, then the original deleted.
        m_textos = {QStringLiteral("Contabilidade Anual")};
        w->AcCopiar->trigger();
        // The copy has the highest key of the report and so stands last in the list.
        const int copia = linhas(QStringLiteral("RELANEXOII")).back().codigo;
        QVERIFY(selecionaCodigo(*w, 9503));
        // Answers the question asked before a variant is deleted.
        m_botoes = {mrYes};
        w->BtnExcluir->click();
        // Two rows of annex II had the same name; only the selected 9503 is gone and the copy
        // stays.
        QCOMPARE(linhas(QStringLiteral("RELANEXOII")),
                 (std::vector<Linha>{{9504, QStringLiteral("Modelo Vastrenu"), QStringLiteral("N")},
                                     {copia, QStringLiteral("Contabilidade Anual"), QStringLiteral("N")}}));
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")).front(),
                 (Linha{9501, QStringLiteral("Layout da Contabilidade"), QStringLiteral("S")}));
        // The layout on view was the deleted one, so the preview is emptied rather than left
        // showing it.
        QVERIFY(w->Visualizador->isEmpty());

        // A blank new name is refused.
        QVERIFY(selecionaCodigo(*w, copia));
        MessageService::clearHistory();
        m_textos = {QStringLiteral(" ")};
        w->AcRenomear->trigger();
        // Unlike "Incluir", "Renomear" ends after a blank name and does not ask again: one prompt,
        // one refusal.
        QCOMPARE(textosMostrados(),
                 (QStringList{QStringLiteral("Novo nome do Relatório"), QStringLiteral("Nome de Relatório Inválido")}));
        QCOMPARE(coluna(copia, QStringLiteral("NOME")).toString(), QStringLiteral("Contabilidade Anual"));
    }

    // Saving to a file under the cleaned name and loading it back; a file
    // of another format is refused.
    void salvaECarregaArquivo()
    {
        Anexo vi(ItensAnexo::VI);
        auto w = janela(QStringLiteral("TFRMANEXOVI"), *vi.rel);
        QTemporaryDir pasta;
        // The file choosers are static and shared by all windows, so the program's own are kept
        // here and put back at the end. The replacements refer to locals of this test and must not
        // outlive it.
        const auto salvarDoPrograma = TFRelatorio::EscolheArquivoSalvar;
        const auto abrirDoPrograma = TFRelatorio::EscolheArquivoAbrir;
        const QString arquivo = pasta.filePath(QStringLiteral("assinaturas.RTM"));
        QString proposto;
        TFRelatorio::EscolheArquivoSalvar = [&](QWidget *, const QString &p) {
            proposto = p;
            return arquivo;
        };
        // Nothing is selected yet, so a notice comes up in place of the file chooser.
        w->AcSalvarArquivo->trigger();
        QCOMPARE(textosMostrados(), QStringList{QStringLiteral("Selecione um Relatório")});

        QVERIFY(w->Seleciona(QStringLiteral("Sem Assinaturas")));
        w->AcSalvarArquivo->trigger();
        // The name of the variant is only a proposal; the file is written to the path the chooser
        // returns, here assinaturas.RTM.
        QCOMPARE(proposto, QStringLiteral("Sem Assinaturas.RTM"));
        QFile salvo(arquivo);
        QVERIFY(salvo.open(QIODevice::ReadOnly));
        QCOMPARE(salvo.readAll(), coluna(9502, QStringLiteral("LAYOUT")).toByteArray());
        // Closed so that the same QFile can be opened again further down to see that the file has
        // not changed.
        salvo.close();

        // A variant another program of the suite stored as its own template:
        // neither previewed nor saved to a file.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
                                        "FORMULARIO, PADRAO, COMPONENTE) VALUES (0, 0, 'Modelo do Windows', 1, "
                                        "'2015-11-30 16:00:00', :L, 'TFRMANEXOVI', 'N', 'RELANEXOVI')"),
                         {{QStringLiteral("L"), QByteArray("TPF0\x0ATppReport\x08RelAnexo\x04Left\x02\x10", 31)}});
        // The row was inserted behind the window's back, so the list has to be read again before
        // it can be selected.
        w->Preenche();
        MessageService::clearHistory();
        proposto.clear();
        QVERIFY(w->Seleciona(QStringLiteral("Modelo do Windows")));
        w->AcSalvarArquivo->trigger();
        const QString naoSuportado = QStringLiteral("Layout em formato não suportado: Modelo do Windows");
        // The same text twice: once from the selection, which tries the preview, and once from the
        // attempt to save.
        QCOMPARE(textosMostrados(), (QStringList{naoSuportado, naoSuportado}));
        QVERIFY(w->Visualizador->isEmpty());
        // Still empty, so the refusal came before the user was asked for a file.
        QVERIFY(proposto.isEmpty());
        QVERIFY(salvo.open(QIODevice::ReadOnly));
        QCOMPARE(salvo.readAll(), coluna(9502, QStringLiteral("LAYOUT")).toByteArray());

        const QString velho = pasta.filePath(QStringLiteral("VELHO.RTM"));
        grava(velho, QByteArray("object RelAnexoVI: TppReport\r\n  Left = 16\r\nend\r\n"));
        // The chooser below holds a reference to this variable, so assigning to it further on
        // changes which file the next load opens.
        QString aberto = velho;
        TFRelatorio::EscolheArquivoAbrir = [&](QWidget *) { return aberto; };
        MessageService::clearHistory();
        w->AcCarregarArquivo->trigger();
        QCOMPARE(textosMostrados(), QStringList{QStringLiteral("Layout em formato não suportado: VELHO.RTM")});
        // Three rows are 9501, 9502 and the one inserted above; the refused file added none.
        QCOMPARE(linhas(QStringLiteral("RELANEXOVI")).size(), size_t(3));

        aberto = arquivo;
        m_textos = {QStringLiteral("Recarregado")};
        w->AcCarregarArquivo->trigger();
        const std::vector<Linha> depois = linhas(QStringLiteral("RELANEXOVI"));
        QCOMPARE(depois.size(), size_t(4));
        QCOMPARE(depois[3].nome, QStringLiteral("Recarregado"));
        // Loading from a file adds a variant but leaves the default alone, whereas
        // ImportarArquivoLayout makes its row the default.
        QCOMPARE(depois[3].padrao, QStringLiteral("N"));
        // Saved to a file and loaded again, the layout is the same byte for byte.
        QCOMPARE(coluna(depois[3].codigo, QStringLiteral("LAYOUT")), coluna(9502, QStringLiteral("LAYOUT")));
        TFRelatorio::EscolheArquivoSalvar = salvarDoPrograma;
        TFRelatorio::EscolheArquivoAbrir = abrirDoPrograma;
    }

    // A name with a character the column NOME cannot hold, typed into the
    // prompt of "Incluir", "Renomear" or "Carregar de Arquivo", is refused
    // by its field and asked for again as typed; corrected, it is stored.
    // It went to the database, which refused the statement with an error
    // of its own.
    void nomeForaDaPagina_data()
    {
        // acao chooses the command, digitado is the name typed first, and nomeado is how the
        // message has to name the offending character.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nomeado");
        QTest::newRow("incluir, ômega") << "incluir" << QStringLiteral("Layout \u03A9") << QStringLiteral("\"\u03A9\"");
        // U+0081 has no character assigned in Windows-1252. It is a control character with nothing
        // to show, so the message gives its code, where the other two rows quote the character
        // itself.
        QTest::newRow("renomear, U+0081") << "renomear" << QStringLiteral("Layout a\u0081b") << QStringLiteral("U+0081");
        QTest::newRow("carregar, ideograma") << "carregar" << QStringLiteral("Layout \u4E2D")
                                             << QStringLiteral("\"\u4E2D\"");
    }

    void nomeForaDaPagina()
    {
        QFETCH(QString, acao);
        QFETCH(QString, digitado);
        QFETCH(QString, nomeado);
        Anexo vi(ItensAnexo::VI);
        auto w = janela(QStringLiteral("TFRMANEXOVI"), *vi.rel);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("novo.RTM"));
        // An empty layout document is enough for the load to get as far as asking for a name.
        grava(arquivo, LayoutRelatorio::DocumentoVazio());
        const auto abrirDoPrograma = TFRelatorio::EscolheArquivoAbrir;
        TFRelatorio::EscolheArquivoAbrir = [&arquivo](QWidget *) { return arquivo; };
        const size_t antes = linhas(QStringLiteral("RELANEXOVI")).size();
        const QString corrigido = QStringLiteral("Layout Corrigido");
        // The refused name first, then the corrected one. If the first were accepted, the second
        // would stay in the queue and the three messages below would not match.
        m_textos = {digitado, corrigido};
        if (acao == QLatin1String("incluir"))
            w->BtnIncluir->click();
        else if (acao == QLatin1String("renomear")) {
            QVERIFY(selecionaCodigo(*w, 9502));
            w->AcRenomear->trigger();
        } else
            w->AcCarregarArquivo->trigger();
        // Put back before the results are compared, since a failing comparison leaves the slot at
        // once.
        TFRelatorio::EscolheArquivoAbrir = abrirDoPrograma;

        const QString pergunta = acao == QLatin1String("renomear") ? QStringLiteral("Novo nome do Relatório")
                                                                   : QStringLiteral("Nome do Relatório");
        QCOMPARE(textosMostrados(),
                 (QStringList{pergunta,
                              QStringLiteral("Caractere Inválido no Campo Nome do Relatório! O caractere ") + nomeado +
                                  QStringLiteral(" não existe na página de código Windows-1252."),
                              pergunta}));
        // Entry 1 of the history is the refusal, between the two prompts.
        QCOMPARE(MessageService::history().at(1).caption, QStringLiteral("Validação"));
        // The second prompt brings back the text as typed, so the user corrects one character and
        // does not start over.
        QCOMPARE(m_propostos.at(1), digitado);
        const std::vector<Linha> depois = linhas(QStringLiteral("RELANEXOVI"));
        if (acao == QLatin1String("renomear")) {
            // Renaming changes a row; including and loading each add one.
            QCOMPARE(depois.size(), antes);
            QCOMPARE(coluna(9502, QStringLiteral("NOME")).toString(), corrigido);
        } else {
            QCOMPARE(depois.size(), antes + 1);
            QCOMPARE(depois.back().nome, corrigido);
        }
        QCOMPARE(w->lvRelatorios->currentItem()->text(0), corrigido);
    }

    void nomeProposto_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("sem sinais") << QStringLiteral("Balancete Mensal") << QStringLiteral("Balancete Mensal.RTM");
        // Signs are dropped, not replaced: taking out the hyphen leaves its two spaces next to
        // each other, and 1.0 becomes 10.
        QTest::newRow("hífen e pontos") << QStringLiteral("Anexo II - Versão 1.0")
                                        << QStringLiteral("Anexo II  Versão 10.RTM");
        // Fifteen signs between sixteen letters, each gone from the result; the only dot left is
        // that of the added .RTM.
        QTest::newRow("todos os sinais") << QStringLiteral("A,B.C:D/E*F-G´H\"I(J)K[L]M{N}O|P")
                                         << QStringLiteral("ABCDEFGHIJKLMNOP.RTM");
        // Without dots and backslash the proposal cannot lead out of the chosen folder.
        QTest::newRow("barra invertida") << QStringLiteral("..\\Anexo") << QStringLiteral("Anexo.RTM");
    }

    void nomeProposto()
    {
        QFETCH(QString, nome);
        QFETCH(QString, arquivo);
        QCOMPARE(NomeArquivoProposto(nome), arquivo);
    }

    // The entry point shows the manager modally; the help file is missing.
    void abreGerenciadorEAjuda()
    {
        Anexo vi(ItensAnexo::VI);
        // Stays at -1 if the manager never opened, so the comparison with 2 also proves that it
        // was shown.
        int itens = -1;
        // Set up before the call below, which does not return until the window is closed; BtnSair
        // at the end closes it.
        QuandoModal<TFRelatorio>([&](TFRelatorio *w) {
            itens = w->lvRelatorios->topLevelItemCount();
            w->BtnAjuda->click();
            w->BtnSair->click();
        });
        m_dmRel->AbrirGerenciadorLayout(QStringLiteral("TFrmAnexoVI"), QString(), *vi.rel, nullptr);
        QCOMPARE(itens, 2);
        QCOMPARE(MessageService::history().back().text,
                 QStringLiteral("O Arquivo de Ajuda do ZUNT 8.0 (ZUNT8_2007.chm), \r\nNão foi Encontrado, uma "
                                "Atualização do Item \"Arquivo de Ajuda do ZUNT 8.0\"."));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Arquivo de Ajuda"));
    }
};

// Supplies main() with an application object, which the widgets in these tests need. The class is
// declared in a .cpp file, so the moc output has to be included after it, as the next line does.
QTEST_MAIN(TstGerenciadorRelatorios)
#include "tst_gerenciadorrelatorios.moc"
