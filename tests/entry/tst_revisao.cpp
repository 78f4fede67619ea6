// Review grids over the suite's own tables, over the demonstration
// database: the revenue-code configuration with its two pickers, the budget
// alterations' classifications, the supplier register, the budget units'
// laws, the write-off mapping with its modality picker, the materials'
// court codes and the NF-e access-key check.
#include "AmbienteEntrada.h"
#include "CaixaNaTela.h"
#include "DigitaNaGrade.h"
#include "Restaura.h"
#include "SaiDasListas.h"
#include "TeclasDaJanela.h"
#include "app/Caminho.h"
#include "app/ui/ULocEmpresa.h"
#include "app/ui/UTipoOrgao.h"
#include "app/ui/UPrincipalQX8.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UCadastroGeral.h"
#include "entry/ui/UCadastroMaterial.h"
#include "entry/ui/UConfigReceita.h"
#include "entry/ui/UDotacao.h"
#include "entry/ui/ULocListas.h"
#include "entry/ui/URelacionarBaixa.h"
#include "entry/ui/UUnidOrc.h"
#include "entry/ui/UValidaChaveNFe.h"
#include "platform/TypedDate.h"
#include "programa/Programa.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

QStringList coluna(ClientDataSet &ds, const QString &campo)
{
    QStringList out;
    if (!ds.Active())
        return out;
    const int atual = ds.IsEmpty() ? 0 : ds.RecNo();
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(campo).AsString().trimmed();
    if (atual > 0)
        ds.SetRecNo(atual);
    return out;
}

QString texto(const QString &sql) { return AmbienteEntrada::valor(sql).toString().trimmed(); }

// Writes `valor` into the grid cell of `campo` on the row of record `recNo`,
// as typing in the grid does.
void digita(QTableView *grade, int recNo, const QString &campo, const QString &valor)
{
    auto *m = static_cast<DataSetModel *>(grade->model());
    QVERIFY(m->setData(m->index(recNo - 1, m->ColumnOfField(campo)), valor, Qt::EditRole));
}

// Runs `acao` on the dialog of class T under `dono` once it is shown (a
// picker opened over a backdrop shows after events were processed).
template <typename T> void quandoVisivel(QObject *dono, std::function<void(T &)> acao)
{
    auto *timer = new QTimer(dono);
    QObject::connect(timer, &QTimer::timeout, dono, [dono, acao, timer] {
        for (T *d : dono->findChildren<T *>()) {
            if (!d->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            acao(*d);
            return;
        }
    });
    timer->start(10);
}

// Record number of the row whose `campo` is `valor` (0: none).
int registro(ClientDataSet &ds, const QString &campo, const QString &valor)
{
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.FieldByName(campo).AsString().trimmed() == valor)
            return ds.RecNo();
    return 0;
}

// Shows `janela`, active or with `outra` shown and active instead: then the
// window's clicks move no focus and its focus gets no events.
void mostra(QWidget *janela, bool ativa, QWidget &outra)
{
    janela->show();
    QApplication::setActiveWindow(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
    if (ativa)
        return;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QVERIFY(QTest::qWaitForWindowActive(&outra));
}

// A statement of the test's own on the database (a trigger that refuses a
// row, restoring rows), committed at once.
void executa(const QString &sql) { DM->Conexao.Exec(sql); }

// The first column of every row of a query.
QStringList linhas(const QString &sql)
{
    QStringList out;
    QSqlQuery q = DM->Conexao.Exec(sql);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// Keys typed one by one, each to the control that has the focus then (the
// first one typed on a grid opens the cell's editor).
void teclas(const QString &texto)
{
    for (const QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// A click on a grid's cell, where the clerk makes it.
void clica(QTableView *grade, const QModelIndex &celula)
{
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
}

// Shows a window of the test, active, without an owner.
void mostraAtiva(QWidget *janela)
{
    janela->show();
    QApplication::setActiveWindow(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
}

} // namespace

// Opens one window of the test.
using Abertura = std::function<QDialog *()>;
Q_DECLARE_METATYPE(Abertura)

namespace {

Abertura doCatalogo(const char *codigo)
{
    return [codigo] { return ItemDoCatalogo(QString::fromLatin1(codigo)).formulario(nullptr); };
}

template <typename T> Abertura janela()
{
    return [] { return new T; };
}

// The columns of a test's data that name a list cell of a review grid: the
// window, the table, the row (field=value; a code written with a leading
// zero is a text, any other a number), the cell's field and the value the
// row holds for the test (null: its own).
void colunasDaCelula()
{
    QTest::addColumn<Abertura>("abre");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("antes");
}

// The list cell of the test's data row (colunasDaCelula): the row gets its
// own value back at the end.
struct CelulaDaLista {
    QStringList linha; // the key's field and value
    QString campo, sql, grava;
    SqlParam parametro; // the key's value
    QVariant original;
    std::unique_ptr<QDialog> janela;
    QTableView *grade = nullptr;
    QModelIndex celula;

    CelulaDaLista()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        linha = chave.split(QLatin1Char('='));
        this->campo = campo;
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(campo, tabela, linha.at(0));
        grava = QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3 = :K").arg(tabela, campo, linha.at(0));
        parametro = {QStringLiteral("K"), linha.at(1).startsWith(QLatin1Char('0')) ? QVariant(linha.at(1))
                                                                                  : QVariant(linha.at(1).toInt())};
        original = lida();
    }
    // Hidden while its dataset lives (an editor left open by a failure is
    // ended by the hiding), then the row's value put back.
    ~CelulaDaLista()
    {
        if (janela)
            janela->hide();
        janela.reset();
        DM->Conexao.Exec(grava, {{QStringLiteral("V"), original}, parametro});
    }
    QVariant lida() const { return AmbienteEntrada::valor(sql, {parametro}); }
};

// The row made to hold the value of the test's data, the window open and
// active (on March in the allotments') and the cell clicked. The test has
// failed when no such cell was shown.
void abreCelula(CelulaDaLista &c)
{
    QFETCH(Abertura, abre);
    QFETCH(QString, antes);
    if (!antes.isNull())
        DM->Conexao.Exec(c.grava, {{QStringLiteral("V"), antes}, c.parametro});
    c.janela.reset(abre());
    mostraAtiva(c.janela.get());
    if (auto *f = qobject_cast<TFrmDotacao *>(c.janela.get()))
        f->ComboMes->setCurrentIndex(2); // March
    MessageService::clearHistory();
    c.grade = c.janela->findChild<QTableView *>(QStringLiteral("Dbxml"));
    QVERIFY(c.grade);
    auto *m = static_cast<DataSetModel *>(c.grade->model());
    const int linha = registro(*m->Source()->DataSet(), c.linha.at(0), c.linha.at(1)) - 1;
    QVERIFY(linha >= 0);
    c.celula = m->index(linha, m->ColumnOfField(c.campo));
    if (!antes.isNull())
        QCOMPARE(c.celula.data(Qt::EditRole).toString(), antes);
    c.grade->scrollTo(c.celula);
    clica(c.grade, c.celula);
    QCOMPARE(c.grade->currentIndex(), c.celula);
}

} // namespace

class TstRevisao : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        QCoreApplication::setApplicationName(QStringLiteral("QZV/QX (2016)"));
    }
    void init() { MessageService::clearHistory(); }
    void cleanup()
    {
        m_amb->respondeCaixas();
        QVERIFY(!TD::InTransaction());
    }

    // The three tabs over the fixture's rows: the deduction heading of 95,
    // every revenue code, and the negative receipts whose code does not
    // start with 9; the help line follows the tab.
    void configuracaoReceitas()
    {
        TFrmConfigReceita f;
        f.show();
        QVERIFY(caixas().isEmpty());
        QCOMPARE(f.LabReceitas->text(), QStringLiteral("  Configurar Rúbricas de Receitas de Dedução (95xx)"));
        QCOMPARE(coluna(f.CdsConfigRec, QStringLiteral("CODRE")),
                 (QStringList{"517.99.00.00.00", "532.51.00.00.00", "9517.21.01.00.00"}));
        QCOMPARE(coluna(f.CdsRecAnu, QStringLiteral("NLANC")),
                 (QStringList{"10", "1804", "1805", "1809", "1813", "1814", "1816"}));
        QCOMPARE(f.CdsRecTodas.RecordCount(), AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM RECTAB")));
        QVERIFY(f.LabAjuda->text().startsWith(QStringLiteral("F3 - Pesquisa uma Conta de Receita do QZV.")));
        f.PageGeral->setCurrentIndex(2);
        QCOMPARE(f.LabAjuda->text(), QStringLiteral("F4 - Pesquisa uma Receita Realizada."));

        // Nothing changed: told so, and no transaction stays open.
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Nenhum registro a ser salvo!")});
        QCOMPARE(MessageService::history().front().caption, QString());
        QVERIFY(!TD::InTransaction());
        f.BtnFechar->click();
    }

    // F3 takes the court code from the picker (analytic rows only), F4 the
    // receipt a negative one cancels; one Confirmar writes both. DELETE
    // clears a code; each key acts in its own grid only.
    void configuracaoGrava()
    {
        TFrmConfigReceita f;
        f.show();
        // DELETE and F3 in the annulment grid, F4 in the deduction grid: no
        // picker, nothing changed.
        bool abriu = false;
        aoAbrir<QDialog>(&f, [](QDialog &d) { d.reject(); }, &abriu);
        QTest::keyClick(f.GridAnula, Qt::Key_Delete);
        QTest::keyClick(f.GridAnula, Qt::Key_F3);
        QTest::keyClick(f.DbgFichas, Qt::Key_F4);
        QCoreApplication::processEvents();
        QVERIFY(!abriu);
        QCOMPARE(f.CdsConfigRec.ChangeCount() + f.CdsRecAnu.ChangeCount(), 0);

        // The first heading (FICHA 87) has no court code: DELETE changes
        // nothing; on FICHA 3 it clears the code.
        QTest::keyClick(f.DbgFichas, Qt::Key_Delete);
        QCOMPARE(f.CdsConfigRec.ChangeCount(), 0);
        QVERIFY(f.CdsConfigRec.Locate(QStringLiteral("FICHA"), QVariantList{3}));
        f.DsConfigRec->RecordChanged();
        QTest::keyClick(f.DbgFichas, Qt::Key_Delete);
        QCOMPARE(f.CdsConfigRec.FieldByName(QStringLiteral("COD_QZV")).AsString(), QString());
        QCOMPARE(f.CdsConfigRec.ChangeCount(), 1);

        QString pesquisa;
        QStringList listados;
        aoAbrir<TFrmPesqReceitasQZV>(&f, [&](TFrmPesqReceitasQZV &p) {
            pesquisa = p.EdtPesquisa->text();
            listados = coluna(p.CdsReceitaQZV, QStringLiteral("ESPRC_CODIGO"));
            QVERIFY(p.CdsReceitaQZV.Locate(QStringLiteral("ESPRC_CODIGO"), QStringLiteral("9.5.1.7.21.01.00")));
            p.BtnConfirmar->click();
        });
        QTest::keyClick(f.DbgFichas, Qt::Key_F3);
        QCOMPARE(pesquisa, QStringLiteral("9.5.1.7."));
        QCOMPARE(listados, (QStringList{"9.5.1.7.00.00.00", "9.5.1.7.21.00.00", "9.5.1.7.21.01.00"}));
        QVERIFY(caixas().isEmpty());
        QCOMPARE(f.CdsConfigRec.FieldByName(QStringLiteral("COD_QZV")).AsString(), QStringLiteral("9517.21.01.00"));

        // The receipt 1816 (-50,00 of fines) cancels 1806 (500,00).
        QVERIFY(f.CdsRecAnu.Locate(QStringLiteral("NLANC"), QVariantList{1816}));
        f.DsRecAnu->RecordChanged();
        int recebidos = 0;
        aoAbrir<TFrmPesqArrecadacao>(&f, [&](TFrmPesqArrecadacao &p) {
            recebidos = p.CdsArrecadacao.RecordCount();
            QVERIFY(p.CdsArrecadacao.Locate(QStringLiteral("NLANC"), QVariantList{1806}));
            p.BtnConfirmar->click();
        });
        QTest::keyClick(f.GridAnula, Qt::Key_F4);
        QCOMPARE(recebidos, AmbienteEntrada::conta(QStringLiteral(
                                "SELECT COUNT(*) FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA "
                                "JOIN DESCON C ON C.CONTA = A.CONTA WHERE A.VAREC > 0 AND B.EXTRA = 'N'")));

        MessageService::clearHistory();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(texto(QStringLiteral("SELECT COD_QZV FROM RECORC_DEDUCOES WHERE FICHA = 3")), QStringLiteral("9517.21.01.00"));
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT NLANC_ANULA FROM RECEIT WHERE NLANC = 1816")), 1806);
        QCOMPARE(f.CdsConfigRec.ChangeCount() + f.CdsRecAnu.ChangeCount(), 0);
        f.BtnFechar->click();
        executa(QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_QZV = '9517.21.01.00.00' WHERE FICHA = 3"));
        executa(QStringLiteral("UPDATE RECEIT SET NLANC_ANULA = NULL WHERE NLANC = 1816"));
    }

    // The number of the annulled receipt is a whole number typed in the
    // grid as the edits take it ("1.806"); one the column does not hold is
    // refused in Portuguese naming the column, nothing changed.
    void configuracaoNumeroAnulado()
    {
        TFrmConfigReceita f;
        f.show();
        QVERIFY(f.CdsRecAnu.Locate(QStringLiteral("NLANC"), QVariantList{1814}));
        f.DsRecAnu->RecordChanged();
        auto *m = static_cast<DataSetModel *>(f.GridAnula->model());
        const QModelIndex celula = m->index(f.CdsRecAnu.RecNo() - 1, m->ColumnOfField(QStringLiteral("NLANC_ANULA")));
        const struct {
            const char *digitado;
            const char *caixa;
        } recusas[] = {
            {"12,5", "Casas Decimais Demais no Campo Nº Lançto Rec. Anulada!!! O campo aceita só números inteiros, sem "
                     "casas decimais."},
            {"99999999999", "Valor Grande Demais no Campo Nº Lançto Rec. Anulada!!! O campo aceita valores de "
                            "-2.147.483.648 até 2.147.483.647."},
            {"18o6", "Número Inválido no Campo Nº Lançto Rec. Anulada!!!"},
        };
        for (const auto &r : recusas) {
            MessageService::clearHistory();
            QVERIFY(!m->setData(celula, QString::fromLatin1(r.digitado), Qt::EditRole));
            QCOMPARE(caixas(), QStringList{QString::fromUtf8(r.caixa)});
            QCOMPARE(f.CdsRecAnu.ChangeCount(), 0);
            QVERIFY(f.CdsRecAnu.FieldByName(QStringLiteral("NLANC_ANULA")).IsNull());
        }
        MessageService::clearHistory();
        QVERIFY(m->setData(celula, QStringLiteral("1.806"), Qt::EditRole));
        QVERIFY(caixas().isEmpty());
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT NLANC_ANULA FROM RECEIT WHERE NLANC = 1814")), 1806);
        f.BtnFechar->click();
        executa(QStringLiteral("UPDATE RECEIT SET NLANC_ANULA = NULL WHERE NLANC = 1814"));
    }

    // A receipt the database refuses rolls the deduction's code back with
    // it; both changes stay pending for another Confirmar.
    void configuracaoFalha()
    {
        executa(QStringLiteral("CREATE EXCEPTION E_TRAVA_TESTE 'Diário travado'"));
        executa(QStringLiteral("CREATE TRIGGER T_TRAVA_TESTE FOR RECEIT BEFORE UPDATE AS BEGIN "
                               "IF (NEW.NLANC_ANULA = 1808) THEN EXCEPTION E_TRAVA_TESTE; END"));
        {
            TFrmConfigReceita f;
            f.show();
            QVERIFY(f.CdsConfigRec.Locate(QStringLiteral("FICHA"), QVariantList{3}));
            f.DsConfigRec->RecordChanged();
            QTest::keyClick(f.DbgFichas, Qt::Key_Delete);
            QVERIFY(f.CdsRecAnu.Locate(QStringLiteral("NLANC"), QVariantList{1814}));
            f.DsRecAnu->RecordChanged();
            digita(f.GridAnula, f.CdsRecAnu.RecNo(), QStringLiteral("NLANC_ANULA"), QStringLiteral("1808"));
            f.BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Erro ao Gravar o Registro!\n\nObs.: Verifique a trava do "
                                                          "Diário. Pode ser ela o bloqueio da gravação!")});
            QCOMPARE(MessageService::history().front().caption, QStringLiteral("Erro"));
            QCOMPARE(texto(QStringLiteral("SELECT COD_QZV FROM RECORC_DEDUCOES WHERE FICHA = 3")),
                     QStringLiteral("9517.21.01.00.00"));
            QVERIFY(AmbienteEntrada::valor(QStringLiteral("SELECT NLANC_ANULA FROM RECEIT WHERE NLANC = 1814")).isNull());
            QCOMPARE(f.CdsConfigRec.ChangeCount(), 1);
            QCOMPARE(f.CdsRecAnu.ChangeCount(), 1);
            f.BtnFechar->click();
        }
        executa(QStringLiteral("DROP TRIGGER T_TRAVA_TESTE"));
        executa(QStringLiteral("DROP EXCEPTION E_TRAVA_TESTE"));
    }

    // The revenue picker's search on the deduction tab: a code containing
    // the text, or a description containing it with a code under 9.7; the
    // text is never part of an expression.
    void pesquisaReceitas_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("1.1") << "1.1" << QStringList{"1.1.1.2.02.00.00", "9.7.1.1.12.00.00", "9.7.1.7.21.01.00"};
        QTest::newRow("descrição") << "iptu" << QStringList{"9.7.1.1.12.00.00"};
        QTest::newRow("vazia") << "" << QStringList{"1.1.1.2.02.00.00", "9.5.1.7.21.01.00", "9.7.0.0.00.00.00",
                                                     "9.7.1.1.12.00.00", "9.7.1.7.21.01.00"};
        QTest::newRow("aspas") << "D'" << QStringList{"9.7.1.7.21.01.00"};
        QTest::newRow("expressão") << "%' or '1'='1" << QStringList{};
    }
    void pesquisaReceitas()
    {
        QFETCH(QString, busca);
        QFETCH(QStringList, codigos);
        const QString arquivo = m_amb->zelbo + QStringLiteral("ESPECIFICACAO_RECEITA.XML");
        QFile original(arquivo);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray guardado = original.readAll();
        original.close();
        {
            ClientDataSet t;
            t.AddField(QStringLiteral("ESPRC_CODIGO"), FieldType::String, 20);
            t.AddField(QStringLiteral("ESPRC_DESCRICAO"), FieldType::String, 255);
            t.AddField(QStringLiteral("ESPRC_TIPO_CONTA"), FieldType::String, 1);
            t.CreateDataSet();
            t.AppendRecord({QStringLiteral("1.1.1.2.02.00.00"), QStringLiteral("IPTU"), QStringLiteral("A")});
            t.AppendRecord({QStringLiteral("9.5.1.7.21.01.00"), QStringLiteral("DEDUÇÃO 1.1 DO FPM"), QStringLiteral("A")});
            t.AppendRecord({QStringLiteral("9.7.1.1.12.00.00"), QStringLiteral("DEDUÇÃO DO IPTU"), QStringLiteral("A")});
            t.AppendRecord({QStringLiteral("9.7.1.7.21.01.00"), QStringLiteral("DEDUÇÃO D'ÁGUA 1.1"), QStringLiteral("A")});
            t.AppendRecord({QStringLiteral("9.7.0.0.00.00.00"), QStringLiteral("DEDUÇÕES"), QString()});
            t.SaveToFile(arquivo);
        }
        TFrmPesqReceitasQZV p;
        p.FiltroRecDeduz = QStringLiteral("9.7");
        p.CodigoPesquisa = busca;
        p.show();
        QStringList listados = coluna(p.CdsReceitaQZV, QStringLiteral("ESPRC_CODIGO"));
        // A synthetic row (no account type) cannot be chosen.
        if (p.CdsReceitaQZV.Locate(QStringLiteral("ESPRC_CODIGO"), QStringLiteral("9.7.0.0.00.00.00"))) {
            p.BtnConfirmar->click();
            QVERIFY(p.isVisible());
            QCOMPARE(caixas(), QStringList{QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!")});
        }
        p.close();
        QFile volta(arquivo);
        QVERIFY(volta.open(QIODevice::WriteOnly));
        volta.write(guardado);
        volta.close();
        QCOMPARE(listados, codigos);
    }

    // Enter on the grid of either revenue picker transfers the row as a
    // double click does (a synthetic court code is refused and the picker
    // stays, as pesquisaReceitas shows); the court picker tells the keys
    // under its grid and its search edit hands Enter to the grid.
    void seletoresComEnter_data()
    {
        QTest::addColumn<bool>("receitas");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("transfere");
        QTest::newRow("receita QZV") << true << "9.5.1.7.21.01.00" << int(Qt::Key_Return) << true;
        QTest::newRow("receita QZV, Enter do teclado numérico") << true << "9.5.1.7.21.01.00" << int(Qt::Key_Enter)
                                                                << true;
        QTest::newRow("arrecadação") << false << "1806" << int(Qt::Key_Return) << true;
    }
    void seletoresComEnter()
    {
        QFETCH(bool, receitas);
        QFETCH(QString, codigo);
        QFETCH(int, tecla);
        QFETCH(bool, transfere);
        std::unique_ptr<TFrmLocBase> p;
        ClientDataSet *linhas = nullptr;
        QString campo;
        if (receitas) {
            auto *r = new TFrmPesqReceitasQZV;
            r->CodigoPesquisa = QStringLiteral("9.5.1.7.");
            linhas = &r->CdsReceitaQZV;
            campo = QStringLiteral("ESPRC_CODIGO");
            p.reset(r);
        } else {
            auto *a = new TFrmPesqArrecadacao;
            linhas = &a->CdsArrecadacao;
            campo = QStringLiteral("NLANC");
            p.reset(a);
        }
        p->show();
        auto *dica = p->findChild<QLabel *>(QStringLiteral("LabDica"));
        if (receitas) {
            QVERIFY(dica && dica->isVisible());
            QCOMPARE(dica->text(),
                     QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."));
        } else {
            QVERIFY(!dica);
        }
        if (receitas) {
            // It opens in its search edit; Enter there goes to the grid.
            auto *busca = static_cast<TFrmPesqReceitasQZV *>(p.get())->EdtPesquisa;
            QCOMPARE(p->focusWidget(), busca);
            QTest::keyClick(busca, Qt::Key_Return);
            QCOMPARE(p->focusWidget(), p->DBGrid1);
            QVERIFY(p->isVisible());
        }
        QVERIFY(linhas->Locate(campo, QVariantList{codigo}));
        p->Ds->RecordChanged();
        MessageService::clearHistory();
        QTest::keyClick(p->DBGrid1, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(p->isVisible(), !transfere);
        QCOMPARE(p->result(), transfere ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(linhas->FieldByName(campo).AsString(), codigo);
        QCOMPARE(caixas(), transfere ? QStringList{}
                                     : QStringList{QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!")});
    }

    // The budget alterations: the first entity and January without the
    // budget module's settings; each combo reloads; the classifications
    // chosen from their lists are saved.
    void dotacao()
    {
        TFrmDotacao f;
        f.show();
        QCOMPARE(f.ComboTipoENT->currentText(), QStringLiteral("0001 - PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));
        QCOMPARE(f.ComboMes->currentText(), QStringLiteral("01 - JANEIRO"));
        QCOMPARE(coluna(f.CdsDes, QStringLiteral("NLANC")), (QStringList{"1", "2", "3", "4", "41", "42", "43", "44", "161", "162"}));
        f.ComboMes->setCurrentIndex(2);
        // March: the base changes, the register's special credits and the
        // planning changes.
        QCOMPARE(coluna(f.CdsDes, QStringLiteral("NLANC")),
                 (QStringList{"7", "8", "51", "52", "163", "164", "165", "166", "167", "168"}));
        f.ComboTipoENT->setCurrentIndex(4); // the health fund, entity 10, after 1 to 4
        QCOMPARE(coluna(f.CdsDes, QStringLiteral("NLANC")), (QStringList{"90002", "90003", "90009"}));
        f.ComboMes->setCurrentIndex(11);
        QCOMPARE(f.CdsDes.RecordCount(), 0);

        f.ComboMes->setCurrentIndex(2);
        QVERIFY(f.BtnConfirma->isEnabled());
        digita(f.Dbxml, 1, QStringLiteral("TIPO_QJ"), TFrmDotacao::TiposAlteracao.at(5));
        digita(f.Dbxml, 1, QStringLiteral("TIPO_RECURSO"), TFrmDotacao::TiposRecurso.at(1));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(texto(QStringLiteral("SELECT TIPO_QJ || ' / ' || TIPO_RECURSO FROM DESALD WHERE NLANC = 90002")),
                 QStringLiteral("6–Anulação decorrente de alteração do detalh. da despesa / 2-Excesso de Arrecadação"));
        executa(QStringLiteral("UPDATE DESALD SET TIPO_QJ = NULL, TIPO_RECURSO = NULL WHERE NLANC = 90002"));
    }

    // A kind of alteration picked in the grid lands in the row where its
    // editor was opened, also when the editor of another row was left open
    // by a click, in the active window or in one whose clicks move no focus.
    void dotacaoEditorPorLinha_data()
    {
        QTest::addColumn<bool>("ativa");
        QTest::newRow("janela ativa") << true;
        QTest::newRow("janela inativa") << false;
    }
    void dotacaoEditorPorLinha()
    {
        QFETCH(bool, ativa);
        TFrmDotacao f;
        QWidget outra;
        mostra(&f, ativa, outra);
        QCOMPARE(coluna(f.CdsDes, QStringLiteral("NLANC")).mid(0, 2), (QStringList{"1", "2"}));
        auto *m = static_cast<DataSetModel *>(f.Dbxml->model());
        const int tipo = m->ColumnOfField(QStringLiteral("TIPO_QJ"));
        const auto centro = [&](int linha) { return f.Dbxml->visualRect(m->index(linha, tipo)).center(); };
        const auto teclado = [&f] {
            QWidget *w = f.focusWidget();
            return w && w->isVisible() ? w : static_cast<QWidget *>(f.Dbxml);
        };
        QTest::mouseClick(f.Dbxml->viewport(), Qt::LeftButton, {}, centro(0));
        QTest::mouseDClick(f.Dbxml->viewport(), Qt::LeftButton, {}, centro(0));
        QVERIFY(f.Dbxml->indexWidget(m->index(0, tipo)));
        QTest::mouseClick(f.Dbxml->viewport(), Qt::LeftButton, {}, centro(1));
        QCoreApplication::processEvents();
        QTest::keyClick(teclado(), Qt::Key_F2);
        QVERIFY(f.Dbxml->indexWidget(m->index(1, tipo)));
        QTest::keyClick(teclado(), Qt::Key_Down);
        QTest::keyClick(teclado(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        const QString primeira = texto(QStringLiteral("SELECT TIPO_QJ FROM DESALD WHERE NLANC = 1"));
        const QString segunda = texto(QStringLiteral("SELECT TIPO_QJ FROM DESALD WHERE NLANC = 2"));
        executa(QStringLiteral("UPDATE DESALD SET TIPO_QJ = NULL WHERE NLANC IN (1, 2)"));
        QCOMPARE(primeira, QString());
        QCOMPARE(segunda, TFrmDotacao::TiposAlteracao.at(0));
    }

    // The budget module's settings position both combos.
    void dotacaoPosicoes()
    {
        const QString ini = NativePath(CaminhoDB(QStringLiteral("D"))) + QStringLiteral("QZVQJPARAM.INI");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[QZVQJ]\r\nCOMBOTIPOENT=1\r\nCOMBOMES=3\r\n");
        f.close();
        TFrmDotacao d;
        d.show();
        QFile::remove(ini);
        QCOMPARE(d.ComboTipoENT->currentIndex(), 1);
        QCOMPARE(d.ComboMes->currentText(), QStringLiteral("04 - ABRIL"));
        QCOMPARE(coluna(d.CdsDes, QStringLiteral("NLANC")), QStringList{QStringLiteral("90007")});
    }

    // Suppliers: a filter text is a parameter (a quote is searched for as
    // it is); a name edited and the flag set are saved together.
    void cadastroGeral()
    {
        executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (90, 'OLARIA D''OESTE LTDA', '01')"));
        TFrmCadastroGeral f;
        f.show();
        const int todos = AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM DESFOR"));
        QCOMPARE(f.CdsFor.RecordCount(), todos);
        // A text without a column chosen lists everyone.
        f.EdFiltro->setText(QStringLiteral("PAPELARIA"));
        f.BtFiltrar->click();
        QCOMPARE(f.CdsFor.RecordCount(), todos);

        struct Caso {
            int coluna;
            const char *texto;
            QStringList codigos;
        };
        const Caso casos[] = {
            {0, "D'O", {"90"}},
            {0, "'", {"90"}},
            // Every supplier of the demonstration named after the town, and
            // every code holding a 2.
            {0, "VORLANDA", {"40", "61", "41", "35", "9232", "6", "9231", "63", "163", "7", "8501", "34", "62"}},
            {1, "2", {"42", "9234", "3142", "2701", "2", "9232", "9231", "32", "232", "9236", "231", "9235", "9237", "8502",
                      "233", "22", "21", "62"}},
            {2, "46.031", {"7"}},
            {0, "%' OR '1'='1", {}},
        };
        for (const Caso &c : casos) {
            f.CbFiltro->setCurrentIndex(c.coluna);
            f.EdFiltro->setText(QString::fromUtf8(c.texto));
            f.BtFiltrar->click();
            // The rows found, whatever the collation's order of the names.
            QStringList lidos = coluna(f.CdsFor, QStringLiteral("CODIF")), esperados = c.codigos;
            lidos.sort();
            esperados.sort();
            QCOMPARE(lidos, esperados);
        }
        QVERIFY(caixas().isEmpty());

        f.CbFiltro->setCurrentIndex(1);
        f.EdFiltro->setText(QStringLiteral("90"));
        f.BtFiltrar->click();
        digita(f.Dbxml, 1, QStringLiteral("NOME"), QStringLiteral("OLARIA D'OESTE LTDA - ME"));
        digita(f.Dbxml, 1, QStringLiteral("ENVIADO_QZV"), QStringLiteral("S"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(texto(QStringLiteral("SELECT NOME || '|' || ENVIADO_QZV FROM DESFOR WHERE CODIF = 90")),
                 QStringLiteral("OLARIA D'OESTE LTDA - ME|S"));
        QCOMPARE(coluna(f.CdsFor, QStringLiteral("NOME")), QStringList{QStringLiteral("OLARIA D'OESTE LTDA - ME")});
        f.BtnFechar->click();
        executa(QStringLiteral("DELETE FROM DESFOR WHERE CODIF = 90"));
    }

    // Materials: only those of some tender whose exit account begins
    // 3311101 or 3311108 are listed; the filter text is a parameter (a
    // quote is searched for as it is).
    void cadastroMaterial_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("codigos");
        // The bid demonstration's school chairs (3311108) and teaching kit (3311101) too.
        const QStringList listados = {"000101", "000102", "000103", "008501", "008502", "009901", "009902"};
        QTest::newRow("sem filtro") << -1 << QString() << listados;
        QTest::newRow("texto sem coluna") << -1 << QStringLiteral("ÁLCOOL") << listados;
        QTest::newRow("coluna sem texto") << 1 << QString() << listados;
        QTest::newRow("codigo") << 0 << QStringLiteral("0099") << QStringList{"009901", "009902"};
        // 1204 and 1205 hold 12 too, but their materials are not listed.
        QTest::newRow("tribunal 12") << 3 << QStringLiteral("12") << QStringList{"008501", "009901"};
        QTest::newRow("descricao com aspa") << 1 << QStringLiteral("D'Á") << QStringList{"009902"};
        QTest::newRow("so a aspa") << 1 << QStringLiteral("'") << QStringList{"009902"};
        QTest::newRow("unidade") << 2 << QStringLiteral("L") << QStringList{"000101", "000102", "009901"};
        QTest::newRow("injecao") << 1 << QStringLiteral("%' OR '1'='1") << QStringList{};
    }

    void cadastroMaterial()
    {
        QFETCH(int, item);
        QFETCH(QString, filtro);
        QFETCH(QStringList, codigos);
        TFrmCadastroMaterial f;
        f.show();
        f.CbFiltro->setCurrentIndex(item);
        f.EdFiltro->setText(filtro);
        f.BtFiltrar->click();
        QStringList lidos = coluna(f.CdsMat, QStringLiteral("CADPRO"));
        lidos.sort();
        QCOMPARE(lidos, codigos);
        QVERIFY(caixas().isEmpty());
    }

    // Two rows edited are saved together and the grid is reread with the
    // filter; a row the database refuses leaves both unsaved and pending.
    void cadastroMaterialGrava()
    {
        const QString sql = QStringLiteral("SELECT UNID1 || '|' || COALESCE(CADPROQZV, '-') FROM CADEST WHERE CADPRO = '%1'");
        {
            TFrmCadastroMaterial f;
            f.show();
            f.CbFiltro->setCurrentIndex(0);
            f.EdFiltro->setText(QStringLiteral("0099"));
            f.BtFiltrar->click();
            digita(f.Dbxml, registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009902")),
                   QStringLiteral("CADPROQZV"), QStringLiteral("4455"));
            digita(f.Dbxml, registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009901")),
                   QStringLiteral("UNID1"), QStringLiteral("LT"));
            f.BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
            QCOMPARE(texto(sql.arg(QStringLiteral("009902"))), QStringLiteral("UN|4455"));
            QCOMPARE(texto(sql.arg(QStringLiteral("009901"))), QStringLiteral("LT|1203"));
            QCOMPARE(f.CdsMat.ChangeCount(), 0);
            QCOMPARE(f.CdsMat.RecordCount(), 2);
        }

        MessageService::clearHistory();
        executa(QStringLiteral("CREATE EXCEPTION E_MATERIAL_TESTE 'recusado'"));
        executa(QStringLiteral("CREATE TRIGGER T_MATERIAL_TESTE FOR CADEST BEFORE UPDATE AS BEGIN "
                               "IF (NEW.CADPROQZV = 'X') THEN EXCEPTION E_MATERIAL_TESTE; END"));
        {
            TFrmCadastroMaterial f;
            f.show();
            digita(f.Dbxml, registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009901")),
                   QStringLiteral("CADPROQZV"), QStringLiteral("7788"));
            digita(f.Dbxml, registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009902")),
                   QStringLiteral("CADPROQZV"), QStringLiteral("X"));
            f.BtnConfirma->click();
            // The database's refusal through the error handler, then the
            // form's own box.
            QCOMPARE(caixas().size(), 2);
            QVERIFY(caixas().front().contains(QStringLiteral("recusado")));
            QCOMPARE(caixas().back(), QStringLiteral("Erro ao Gravar o Registro!"));
            QCOMPARE(MessageService::history().back().caption, QStringLiteral("Erro"));
            QCOMPARE(texto(sql.arg(QStringLiteral("009901"))), QStringLiteral("LT|1203"));
            QCOMPARE(texto(sql.arg(QStringLiteral("009902"))), QStringLiteral("UN|4455"));
            QCOMPARE(f.CdsMat.ChangeCount(), 2);
        }
        executa(QStringLiteral("DROP TRIGGER T_MATERIAL_TESTE"));
        executa(QStringLiteral("DROP EXCEPTION E_MATERIAL_TESTE"));
        executa(QStringLiteral("UPDATE CADEST SET UNID1 = 'L', CADPROQZV = '1203' WHERE CADPRO = '009901'"));
        executa(QStringLiteral("UPDATE CADEST SET CADPROQZV = NULL WHERE CADPRO = '009902'"));
    }

    // A text typed key by key into a cell of the materials' grid (the unit
    // through its combo box, the court code through a line edit) is held to
    // its column's size while typed, keeps its blanks and is saved as shown;
    // a character a text column cannot hold, pasted, is refused by the
    // column's title with the cell left as it was.
    void cadastroMaterialDigitado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("colado");
        QTest::addColumn<QString>("gravado"); // "" when refused
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unidade longa") << "UNID1" << "UNABCDEFGHIJKL" << false << "UNABCDEFGH" << "";
        QTest::newRow("unidade com brancos") << "UNID1" << "  x  " << false << "  x  " << "";
        QTest::newRow("unidade colada com brancos") << "UNID1" << " LT " << true << " LT " << "";
        QTest::newRow("código longo") << "CADPROQZV" << "1234567890123456789012345" << false
                                      << "12345678901234567890" << "";
        QTest::newRow("código com brancos") << "CADPROQZV" << " 12 " << false << " 12 " << "";
        const auto indefinido = [](const char *titulo, const char *codigo) {
            return QStringLiteral("Caractere Inválido no Campo %1!!! O caractere U+%2 não existe na página de código "
                                  "Windows-1252.")
                .arg(QString::fromUtf8(titulo), QLatin1String(codigo));
        };
        for (const char16_t c : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'}) {
            const QString hex = QStringLiteral("%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
            QTest::newRow(qPrintable(QStringLiteral("unidade com U+") + hex))
                << "UNID1" << QStringLiteral("a") + QChar(c) + QStringLiteral("b") << true << ""
                << indefinido("UN", qPrintable(hex));
            QTest::newRow(qPrintable(QStringLiteral("código com U+") + hex))
                << "CADPROQZV" << QStringLiteral("a") + QChar(c) + QStringLiteral("b") << true << ""
                << indefinido("Cód.Tribunal", qPrintable(hex));
        }
    }
    void cadastroMaterialDigitado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(bool, colado);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        const QString sql = QStringLiteral("SELECT %1 FROM CADEST WHERE CADPRO = '009901'").arg(campo);
        const QString antes = AmbienteEntrada::valor(sql).toString();
        {
            TFrmCadastroMaterial f;
            f.show();
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            auto *m = static_cast<DataSetModel *>(f.Dbxml->model());
            const QModelIndex celula =
                m->index(registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009901")) - 1, m->ColumnOfField(campo));
            f.Dbxml->setCurrentIndex(celula);
            f.Dbxml->edit(celula);
            // The unit's editor is a combo box, which takes the keys for its
            // line edit.
            QWidget *foco = QApplication::focusWidget();
            auto *combo = qobject_cast<QComboBox *>(foco);
            QLineEdit *editor = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(foco);
            QVERIFY(editor);
            editor->selectAll();
            if (colado) {
                QApplication::clipboard()->setText(digitado);
                QTest::keySequence(foco, QKeySequence::Paste);
            } else {
                QTest::keyClicks(foco, digitado);
            }
            // Held to the column's size while typed.
            const QString mostrado = gravado.isEmpty() ? digitado : gravado;
            QCOMPARE(editor->text(), mostrado);
            QTest::keyClick(foco, Qt::Key_Return);
            QCoreApplication::processEvents();
            if (!mensagem.isEmpty()) {
                // Refused: the editor stays, with what was typed and the
                // focus; Esc gives the cell's value back.
                QCOMPARE(caixas(), QStringList{mensagem});
                QCOMPARE(f.Dbxml->indexWidget(celula), combo ? static_cast<QWidget *>(combo) : editor);
                QCOMPARE(QApplication::focusWidget(), foco);
                QCOMPARE(editor->text(), digitado);
                QTest::keyClick(foco, Qt::Key_Escape);
                QCoreApplication::processEvents();
                QVERIFY(!f.Dbxml->indexWidget(celula));
                QCOMPARE(m->data(celula).toString(), antes);
                QCOMPARE(f.CdsMat.ChangeCount(), 0);
                f.BtnConfirma->click();
                QCOMPARE(AmbienteEntrada::valor(sql).toString(), antes);
                return;
            }
            QVERIFY(!f.Dbxml->indexWidget(celula) && QApplication::focusWidget() != foco);
            QVERIFY2(caixas().isEmpty(), qPrintable(caixas().join(QLatin1Char('|'))));
            QCOMPARE(m->data(celula).toString(), gravado);
            f.BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        }
        QCOMPARE(AmbienteEntrada::valor(sql).toString(), gravado);
        executa(QStringLiteral("UPDATE CADEST SET UNID1 = 'L', CADPROQZV = '1203' WHERE CADPRO = '009901'"));
    }

    // The unit's list editor opened by a key typed on the grid takes that
    // key as its whole text, as the text cells do, and so does the first
    // key typed into it once a click on the unit already current opened it
    // (the grid waits a double click's time); opened by F2 or a double
    // click it keeps the unit with the cursor at its end.
    void cadastroMaterialListaPorTecla_data()
    {
        QTest::addColumn<QString>("abertura"); // "tecla": the first key typed opens it
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("sc e Return") << "tecla" << "sc" << int(Qt::Key_Return) << "sc";
        QTest::newRow("n e Tab") << "tecla" << "n" << int(Qt::Key_Tab) << "n";
        QTest::newRow("F2, sc e Return") << "F2" << "sc" << int(Qt::Key_Return) << "UNsc";
        QTest::newRow("duplo clique, n e Tab") << "duplo clique" << "n" << int(Qt::Key_Tab) << "UNn";
        QTest::newRow("clique na célula atual, q e Return") << "clique" << "q" << int(Qt::Key_Return) << "q";
        QTest::newRow("clique na célula atual, sc e Tab") << "clique" << "sc" << int(Qt::Key_Tab) << "sc";
    }
    void cadastroMaterialListaPorTecla()
    {
        QFETCH(QString, abertura);
        QFETCH(QString, digitado);
        QFETCH(int, fim);
        QFETCH(QString, gravado);
        const QString sql = QStringLiteral("SELECT UNID1 FROM CADEST WHERE CADPRO = '009902'");
        QCOMPARE(AmbienteEntrada::valor(sql).toString(), QStringLiteral("UN"));
        {
            TFrmCadastroMaterial f;
            f.show();
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            auto *m = static_cast<DataSetModel *>(f.Dbxml->model());
            const QModelIndex celula = m->index(registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009902")) - 1,
                                                m->ColumnOfField(QStringLiteral("UNID1")));
            const QPoint centro = f.Dbxml->visualRect(celula).center();
            QTest::mouseClick(f.Dbxml->viewport(), Qt::LeftButton, {}, centro);
            QString resto = digitado;
            if (abertura == QLatin1String("F2")) {
                QTest::keyClick(f.Dbxml, Qt::Key_F2);
            } else if (abertura == QLatin1String("duplo clique")) {
                QTest::mouseDClick(f.Dbxml->viewport(), Qt::LeftButton, {}, centro);
            } else if (abertura == QLatin1String("clique")) {
                // Clicked again after a pause, and typed into once the grid
                // has opened the editor, as a clerk does.
                QTest::mouseClick(f.Dbxml->viewport(), Qt::LeftButton, {}, centro,
                                  QApplication::doubleClickInterval() + 10);
                QTest::qWait(QApplication::doubleClickInterval() + 300);
            } else {
                QTest::keyClicks(f.Dbxml, resto.left(1));
                resto.remove(0, 1);
            }
            auto *lista = qobject_cast<QComboBox *>(f.Dbxml->indexWidget(celula));
            QVERIFY(lista && lista->isEditable());
            QCOMPARE(QApplication::focusWidget(), lista);
            QTest::keyClicks(lista, resto);
            QTest::keyClick(lista, Qt::Key(fim));
            QCoreApplication::processEvents();
            QVERIFY(!f.Dbxml->indexWidget(celula));
            QCOMPARE(celula.data().toString(), gravado);
            QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
            QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        }
        const QString noBanco = AmbienteEntrada::valor(sql).toString();
        executa(QStringLiteral("UPDATE CADEST SET UNID1 = 'UN' WHERE CADPRO = '009902'"));
        QCOMPARE(noBanco, gravado);
    }

    // A court code the column cannot take, left open in its cell by a click
    // on "Gravar" (in the active window, and in one whose clicks move no
    // focus): the box names the column, the editor keeps what was typed and
    // the focus, and nothing is saved or said to be.
    void gravarComCelulaRecusada_data()
    {
        QTest::addColumn<bool>("ativa");
        QTest::newRow("janela ativa") << true;
        QTest::newRow("janela inativa") << false;
    }
    void gravarComCelulaRecusada()
    {
        QFETCH(bool, ativa);
        const QString sql = QStringLiteral("SELECT CADPROQZV FROM CADEST WHERE CADPRO = '009901'");
        const QString antes = AmbienteEntrada::valor(sql).toString();
        TFrmCadastroMaterial f;
        QWidget outra;
        mostra(&f, ativa, outra);
        auto *m = static_cast<DataSetModel *>(f.Dbxml->model());
        const QModelIndex celula = m->index(registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009901")) - 1,
                                            m->ColumnOfField(QStringLiteral("CADPROQZV")));
        f.Dbxml->setCurrentIndex(celula);
        f.Dbxml->edit(celula);
        auto *editor = qobject_cast<QLineEdit *>(f.Dbxml->indexWidget(celula));
        QVERIFY(editor);
        const QString digitado = QStringLiteral("a") + QChar(0x81) + QStringLiteral("b");
        editor->setText(digitado);
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Caractere Inválido no Campo Cód.Tribunal!!! O caractere U+0081 "
                                                      "não existe na página de código Windows-1252.")});
        QCOMPARE(f.Dbxml->indexWidget(celula), editor);
        QCOMPARE(editor->text(), digitado);
        QCOMPARE(f.focusWidget(), editor);
        QCOMPARE(AmbienteEntrada::valor(sql).toString(), antes);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!f.Dbxml->indexWidget(celula));
    }

    // The key check through its window: each verdict with the routine's
    // box when the key fails; editing the key clears the verdict. The
    // catalogue's item 21.00 opens it.
    void validaChaveNFe_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("caixa");
        // São Paulo, January 2016, the demonstration's CNPJ, model 55,
        // series 1, number 12345, check digit 0.
        const QString valida = QStringLiteral("35160146031512000116550010000123451123456780");
        QTest::newRow("valida") << valida << QString();
        QTest::newRow("43 caracteres") << valida.left(43)
                                       << QStringLiteral("Chave da NF-e precisa conter 44 caracteres. \rEsta Contem: '43'");
        QTest::newRow("modelo 65") << QString(valida).replace(20, 2, QStringLiteral("65"))
                                   << QStringLiteral("O Modelo da Nota Fiscal é inválida.\rCódigo: '65'");
        QTest::newRow("digito errado") << QString(valida).replace(43, 1, QStringLiteral("1"))
                                       << QStringLiteral("O Digito Verificador da Chave NF-e é inválido.");
    }

    void validaChaveNFe()
    {
        QFETCH(QString, chave);
        QFETCH(QString, caixa);
        QVERIFY(ItemDoCatalogo(QStringLiteral("21.00")).formulario);
        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("21.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmValidaChaveNFe *>(d.get());
        QVERIFY(f);
        QCOMPARE(f->BtnConfirma->text(), QStringLiteral("Validar"));
        f->EditChave->setText(chave);
        f->BtnConfirma->click();
        const bool valida = caixa.isEmpty();
        QCOMPARE(caixas(), valida ? QStringList{} : QStringList{caixa});
        QCOMPARE(f->LabResposta->text(),
                 valida ? QStringLiteral("Chave Validada com Sucesso!") : QStringLiteral("Chave Inválida!"));
        QCOMPARE(f->LabResposta->palette().color(QPalette::WindowText), QColor(valida ? Qt::blue : Qt::red));
        f->EditChave->setText(chave.left(10));
        QVERIFY(f->LabResposta->text().isEmpty());
    }

    // Budget units with allocations: the law typed after Alterar is saved
    // by Confirmar; Cancelar drops what was typed in several rows.
    void unidades()
    {
        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("07.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmUnidOrc *>(d.get());
        QVERIFY(f);
        f->show();
        QCOMPARE(coluna(f->CdsUnidOrc, QStringLiteral("CODLO")), (QStringList{"010101", "010201", "010301", "010302", "010501", "010601", "010701", "020401"}));
        QVERIFY(!f->BtnConfirma->isEnabled());
        QCOMPARE(f->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

        f->BtnAltera->click();
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Cancela&r"));
        digita(f->DBGrid1, 1, QStringLiteral("LEI_NUMERO"), QStringLiteral("1700"));
        digita(f->DBGrid1, 2, QStringLiteral("LEI_NUMERO"), QStringLiteral("1701"));
        f->BtnFechar->click();
        QCOMPARE(coluna(f->CdsUnidOrc, QStringLiteral("LEI_NUMERO")), (QStringList{"1234", "1234", "1234", "1710", "1234", "1234", "1720", "1250"}));
        QVERIFY(f->isVisible());

        f->BtnAltera->click();
        digita(f->DBGrid1, 3, QStringLiteral("LEI_NUMERO"), QStringLiteral("1690"));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Informação"));
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO = '010301'")), 1690);
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO = '010101'")), 1234);
        QVERIFY(!f->BtnConfirma->isEnabled());
        executa(QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = 1234 WHERE CODLO = '010301'"));
    }

    // Law numbers typed cell after cell with the keyboard and the mouse:
    // each lands in the row where it was typed, whatever ends its editor (Tab,
    // a click on another row, Return, Confirmar). In a window that is not
    // the active one a click moves no focus, so the grid commits an open
    // editor only once its current cell has already moved.
    void unidadesDigitadasNaGrade_data()
    {
        QTest::addColumn<bool>("ativa");
        QTest::addColumn<QStringList>("passos"); // "linha N" clicks the row's law cell
        QTest::addColumn<int>("primeira");       // LEI_NUMERO saved for 010101 and 010201
        QTest::addColumn<int>("segunda");
        const QStringList tab{"linha 0", "7", "Tab", "linha 1", "8", "Return"};
        const QStringList f2{"linha 0", "F2", "7", "linha 1", "8", "Return"};
        const QStringList semReturn{"linha 0", "F2", "7", "linha 1", "8"};
        const QStringList soConfirmar{"linha 0", "7"};
        const QStringList seta{"linha 0", "F2", "7", "Down", "8", "Return"};
        QTest::addRow("seta para baixo") << true << seta << 7 << 8;
        for (const bool ativa : {true, false}) {
            const char *janela = ativa ? "ativa" : "inativa";
            QTest::addRow("Tab e clique, %s", janela) << ativa << tab << 7 << 8;
            QTest::addRow("F2 e clique, %s", janela) << ativa << f2 << 7 << 8;
            QTest::addRow("clique e Confirmar, %s", janela) << ativa << semReturn << 7 << 8;
            QTest::addRow("Confirmar, %s", janela) << ativa << soConfirmar << 7 << 1234;
        }
    }
    void unidadesDigitadasNaGrade()
    {
        QFETCH(bool, ativa);
        QFETCH(QStringList, passos);
        QFETCH(int, primeira);
        QFETCH(int, segunda);
        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("07.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmUnidOrc *>(d.get());
        QVERIFY(f);
        QWidget outra;
        mostra(f, ativa, outra);
        f->BtnAltera->click();
        auto *m = static_cast<DataSetModel *>(f->DBGrid1->model());
        const int lei = m->ColumnOfField(QStringLiteral("LEI_NUMERO"));
        // Keys go to the window's focus, clicks where they are made.
        for (const QString &passo : passos) {
            if (passo.startsWith(QLatin1String("linha "))) {
                const QRect r = f->DBGrid1->visualRect(m->index(passo.mid(6).toInt(), lei));
                QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
            } else if (passo == QLatin1String("Tab")) {
                QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
            } else if (passo == QLatin1String("Return")) {
                QTest::keyClick(f->focusWidget(), Qt::Key_Return);
            } else if (passo == QLatin1String("F2")) {
                QTest::keyClick(f->focusWidget(), Qt::Key_F2);
            } else if (passo == QLatin1String("Down")) {
                QTest::keyClick(f->focusWidget(), Qt::Key_Down);
            } else {
                QTest::keyClicks(f->focusWidget(), passo);
            }
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
        const QString sql = QStringLiteral("SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO = '%1'");
        const int gravada1 = AmbienteEntrada::conta(sql.arg(QStringLiteral("010101")));
        const int gravada2 = AmbienteEntrada::conta(sql.arg(QStringLiteral("010201")));
        executa(QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = 1234 WHERE CODLO IN ('010101', '010201')"));
        QCOMPARE(gravada1, primeira);
        QCOMPARE(gravada2, segunda);
    }

    // A law number typed into its cell and not yet ended, the window
    // minimised and restored by the window manager: the editor is there with
    // what was typed and the focus, and "Confirmar" stores it.
    void unidadeRestaurada()
    {
        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("07.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmUnidOrc *>(d.get());
        QVERIFY(f);
        mostraAtiva(f);
        f->BtnAltera->click();
        auto *m = static_cast<DataSetModel *>(f->DBGrid1->model());
        const QModelIndex lei = m->index(0, m->ColumnOfField(QStringLiteral("LEI_NUMERO")));
        QCOMPARE(m->index(0, m->ColumnOfField(QStringLiteral("CODLO"))).data().toString().trimmed(), QStringLiteral("010101"));
        clica(f->DBGrid1, lei);
        teclas(QStringLiteral("777"));
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(f->DBGrid1->indexWidget(lei));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("777"));

        QVERIFY(minimizaERestaura(f));
        QVERIFY(editor);
        QCOMPARE(f->DBGrid1->indexWidget(lei), editor.data());
        QCOMPARE(editor->text(), QStringLiteral("777"));
        QCOMPARE(f->DBGrid1->currentIndex(), lei);
        QCOMPARE(QApplication::focusWidget(), editor);

        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
        const int gravada = AmbienteEntrada::conta(QStringLiteral("SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO = '010101'"));
        executa(QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = 1234 WHERE CODLO = '010101'"));
        QCOMPARE(gravada, 777);
    }

    // The date of a unit's law typed into its cell, as a user types it: a
    // real date is saved by Confirmar exactly; anything else is refused with
    // a box naming the column and the cell keeps its date; a blank leaves
    // the unit without one. No text typed ends silently.
    void unidadesDataDaLei_data() { casosDeDataNaCelula(QDate(2009, 3, 10)); }
    void unidadesDataDaLei()
    {
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        QFETCH(QDate, gravado);
        QFETCH(bool, recusado);
        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("07.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmUnidOrc *>(d.get());
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        const auto datasDasLeis = [] {
            QStringList out;
            QSqlQuery q = DM->Conexao.Exec(
                QStringLiteral("SELECT CODLO, DT_LEI FROM TABUNIDADE WHERE CODLO <> '010101' ORDER BY CODLO"));
            while (q.next())
                out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toDate().toString(Qt::ISODate);
            return out;
        };
        const QStringList outras = datasDasLeis();
        f->BtnAltera->click();
        auto *m = static_cast<DataSetModel *>(f->DBGrid1->model());
        const QModelIndex celula = m->index(0, m->ColumnOfField(QStringLiteral("DT_LEI"))); // unit 010101
        QVERIFY(digitaNaCelula(f->DBGrid1, celula, digitado, Qt::Key(tecla)));
        if (recusado)
            QVERIFY(deixaRecusado(f->DBGrid1, celula)); // kept for correction, then left with Esc
        QVERIFY(!f->DBGrid1->indexWidget(celula)); // the editor ended
        QCOMPARE(caixas(), recusado ? QStringList{QStringLiteral("Data Inválida no Campo Data da Lei!!!")}
                                    : QStringList());
        QCOMPARE(celula.data().toString(), TypedDate::Text(gravado));

        MessageService::clearHistory();
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
        const QVariant noBanco =
            AmbienteEntrada::valor(QStringLiteral("SELECT DT_LEI FROM TABUNIDADE WHERE CODLO = '010101'"));
        QCOMPARE(noBanco.isNull(), gravado.isNull());
        QCOMPARE(noBanco.toDate(), gravado);
        QCOMPARE(datasDasLeis(), outras); // no other unit took the date
        executa(QStringLiteral("UPDATE TABUNIDADE SET DT_LEI = '2009-03-10' WHERE CODLO = '010101'"));
    }


    // A value its cell refuses, typed into the date of a unit's law (07.00)
    // or the court code of a material, the boxes shown as the screen shows
    // them: whatever way out the clerk tries (an arrow or page key, Home or
    // End, a button clicked or pressed by its shortcut, another window made
    // active), one box at most per try, and the editor keeps what was typed,
    // its row and the focus until Esc; nothing is stored or cancelled. Going
    // to another window judges nothing: no box, and coming back finds all as
    // it was left.
    void celulaRecusadaFica_data()
    {
        QTest::addColumn<bool>("unidades"); // 07.00; else the materials
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("recusadaAntes"); // Return tried first, with its own box
        QTest::addColumn<int>("esperadas");      // boxes of the way out
        for (const bool unidades : {true, false}) {
            const char *janela = unidades ? "07.00" : "materiais";
            for (const char *tecla : {"Down", "Up", "PageDown", "PageUp", "Ctrl+Home", "Ctrl+End"})
                QTest::addRow("%s, %s", janela, tecla) << unidades << QString::fromLatin1(tecla) << false << 1;
            // The editor takes these: its cursor moves.
            for (const char *tecla : {"Home", "End"})
                QTest::addRow("%s, %s", janela, tecla) << unidades << QString::fromLatin1(tecla) << false << 0;
            QTest::addRow("%s, outra janela", janela) << unidades << "outra janela" << false << 0;
            QTest::addRow("%s, clique em %s", janela, unidades ? "Cancelar" : "Fechar")
                << unidades << "cancelar" << false << 1;
            QTest::addRow("%s, clique em %s", janela, unidades ? "Confirmar" : "Gravar")
                << unidades << "confirmar" << false << 1;
            QTest::addRow("%s, Return e Down", janela) << unidades << "Down" << true << 1;
            QTest::addRow("%s, Return e PageDown", janela) << unidades << "PageDown" << true << 1;
            // The window system has not given the window its activation back
            // after the box: the keys still go to the window's focus.
            QTest::addRow("%s, Return e Down sem ativação", janela) << unidades << "Down, inativa" << true << 1;
            QTest::addRow("%s, Return e PageDown sem ativação", janela) << unidades << "PageDown, inativa" << true << 1;
            QTest::addRow("%s, Return e outra janela", janela) << unidades << "outra janela" << true << 0;
            QTest::addRow("%s, Return e clique em %s", janela, unidades ? "Cancelar" : "Fechar")
                << unidades << "cancelar" << true << 1;
        }
        QTest::newRow("07.00, Alt+R (Cancelar)") << true << "Alt+R" << false << 1;
    }
    void celulaRecusadaFica()
    {
        QFETCH(bool, unidades);
        QFETCH(QString, saida);
        QFETCH(bool, recusadaAntes);
        QFETCH(int, esperadas);
        std::unique_ptr<QDialog> janela;
        QTableView *grade = nullptr;
        QPushButton *cancelar = nullptr, *confirmar = nullptr;
        TFrmUnidOrc *unidOrc = nullptr;
        if (unidades) {
            janela.reset(ItemDoCatalogo(QStringLiteral("07.00")).formulario(nullptr));
            unidOrc = qobject_cast<TFrmUnidOrc *>(janela.get());
            QVERIFY(unidOrc);
            grade = unidOrc->DBGrid1;
            cancelar = unidOrc->BtnFechar;
            confirmar = unidOrc->BtnConfirma;
        } else {
            auto *f = new TFrmCadastroMaterial;
            janela.reset(f);
            grade = f->Dbxml;
            cancelar = f->BtnFechar;
            confirmar = f->BtnConfirma;
        }
        const QString campo = unidades ? QStringLiteral("DT_LEI") : QStringLiteral("CADPROQZV");
        const QString digitado = unidades ? QStringLiteral("31022016") : QStringLiteral("AΩB");
        const QString mostrado = unidades ? QStringLiteral("31/02/2016") : digitado;
        const QString mensagem = unidades ? QStringLiteral("Data Inválida no Campo Data da Lei!!!")
                                          : QStringLiteral("Caractere Inválido no Campo Cód.Tribunal!!! O caractere "
                                                           "\"Ω\" não existe na página de código Windows-1252.");
        janela->show();
        QVERIFY(voltaAJanela(janela.get()));
        if (unidOrc)
            unidOrc->BtnAltera->click();
        MessageService::setAnswerer(&caixaNaTela);

        auto *m = static_cast<DataSetModel *>(grade->model());
        const QModelIndex celula = m->index(3, m->ColumnOfField(campo)); // rows above and below
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
        QCOMPARE(grade->currentIndex(), celula);
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                .arg(campo, unidades ? QStringLiteral("TABUNIDADE") : QStringLiteral("CADEST"),
                                     unidades ? QStringLiteral("CODLO") : QStringLiteral("CADPRO"),
                                     m->Source()->DataSet()->FieldByName(unidades ? QStringLiteral("CODLO")
                                                                                  : QStringLiteral("CADPRO")).AsString());
        const QVariant noBanco = AmbienteEntrada::valor(sql);
        const QString antes = celula.data().toString();
        // The first key, on the grid, opens the editor.
        for (const QChar c : digitado)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        QPointer<QWidget> editor = grade->indexWidget(celula);
        QVERIFY(editor);
        const auto deixa = qScopeGuard([&] {
            if (editor)
                QTest::keyClick(editor, Qt::Key_Escape);
        });
        auto *texto = qobject_cast<QLineEdit *>(editor.data());
        QVERIFY(texto);
        QCOMPARE(texto->text(), mostrado);
        if (recusadaAntes) {
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(caixas(), QStringList{mensagem});
            QVERIFY(voltaAJanela(janela.get()));
            MessageService::clearHistory();
        }

        if (saida.endsWith(QLatin1String(", inativa"))) {
            saida.chop(9);
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!QApplication::focusWidget());
            QCOMPARE(janela->focusWidget(), editor.data());
        }
        QWidget outra;
        if (saida == QLatin1String("outra janela")) {
            outra.show();
            QVERIFY(voltaAJanela(&outra));
            QVERIFY(caixas().isEmpty());
            QVERIFY(editor && grade->indexWidget(celula) == editor);
            QCOMPARE(janela->focusWidget(), editor.data());
        } else if (saida == QLatin1String("cancelar")) {
            QTest::mouseClick(cancelar, Qt::LeftButton);
        } else if (saida == QLatin1String("confirmar")) {
            QTest::mouseClick(confirmar, Qt::LeftButton);
        } else if (saida == QLatin1String("Alt+R")) {
            QTest::keyClick(editor, Qt::Key_R, Qt::AltModifier);
        } else {
            const QHash<QString, QKeyCombination> teclas{
                {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"PageDown", Qt::Key_PageDown},
                {"PageUp", Qt::Key_PageUp}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
                {"Ctrl+Home", Qt::ControlModifier | Qt::Key_Home}, {"Ctrl+End", Qt::ControlModifier | Qt::Key_End}};
            QVERIFY(teclas.contains(saida));
            QTest::keyClick(editor, teclas.value(saida).key(), teclas.value(saida).keyboardModifiers());
        }
        QCoreApplication::processEvents();
        QCOMPARE(caixas(), QStringList(esperadas, mensagem));
        QVERIFY(voltaAJanela(janela.get()));
        QCoreApplication::processEvents();
        QCOMPARE(caixas().size(), esperadas);
        QVERIFY(janela->isVisible());
        QVERIFY(editor && grade->indexWidget(celula) == editor);
        QCOMPARE(texto->text(), mostrado);
        QCOMPARE(QApplication::focusWidget(), editor.data());
        QCOMPARE(grade->currentIndex(), celula);
        if (unidOrc)
            QVERIFY(unidOrc->BtnConfirma->isEnabled()); // not cancelled

        // Esc gives the cell's value back; nothing was stored.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!grade->indexWidget(celula));
        QCOMPARE(celula.data().toString(), antes);
        MessageService::clearHistory();
        QTest::mouseClick(confirmar, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{unidades ? QStringLiteral("Alteração efetuada com Sucesso!!!")
                                                  : QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(AmbienteEntrada::valor(sql), noBanco);
    }

    // Write-off types used by a movement, the modality picked
    // with F2 among movable or immovable ones, the description of the
    // mapped code, and Salvar writing only the court code.
    void baixas()
    {
        // The VOLNAR folder of the installation with its description table.
        m_amb->dir.writeIni(QStringLiteral("Diretorio_Servidor=%1\r\n").arg(m_amb->dir.root()));
        const QString volnar = NativePath(CaminhoDB(QStringLiteral("TD")));
        QVERIFY(QDir().mkpath(volnar));
        QVERIFY(QFile::copy(QStringLiteral(QZVQX_SOURCE_DIR "/data/volnar/QZVQK_TIPO_BAIXA_BENS.XML"),
                            volnar + QStringLiteral("/QZVQK_TIPO_BAIXA_BENS.XML")));

        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("20.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmRelacionarBaixa *>(d.get());
        QVERIFY(f);
        f->show();
        QVERIFY(caixas().isEmpty());
        // The annex demonstration's write-off reasons are used by its movements too.
        QCOMPARE(coluna(f->CdsBAI, QStringLiteral("CODIGO_BAI")),
                 (QStringList{"1", "2", "3", "4", "5", "9201", "9202", "9203"}));
        auto *m = f->DBGrid1->model();
        QCOMPARE(m->index(4, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(f->lblTitulo2->text(), QStringLiteral("ALIENAÇÃO"));

        // Type 5 (scrap, not mapped): "Voltar" in the picker changes
        // nothing; then the immovable list, and the movable modality 5.
        f->CdsBAI.SetRecNo(5);
        f->DsBAI->RecordChanged();
        quandoVisivel<TFrmListaContas>(f, [](TFrmListaContas &l) { l.BtnCancelar->click(); });
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QCOMPARE(f->CdsBAI.ChangeCount(), 0);
        QString status;
        QStringList imoveis;
        quandoVisivel<TFrmListaContas>(f, [&](TFrmListaContas &l) {
            status = l.lblStatus->text();
            QCOMPARE(l.ComboBens->currentText(), QStringLiteral("Móveis"));
            l.ComboBens->setCurrentIndex(1);
            imoveis = coluna(l.CdsContas, QStringLiteral("MBXIMOV_CODIGO"));
            l.ComboBens->setCurrentIndex(0);
            QVERIFY(l.CdsContas.Locate(QStringLiteral("MBXMOV_CODIGO"), QVariantList{5}));
            l.BtnConfirmar->click();
        });
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QCOMPARE(status, QStringLiteral("5 - INSERVÍVEL"));
        QCOMPARE(imoveis, (QStringList{"11", "12", "13", "14"}));
        QCOMPARE(f->lblTitulo2->text(), QStringLiteral("INSERVIBILIDADE"));
        QVERIFY(AmbienteEntrada::valor(QStringLiteral("SELECT CODIGO_QZV_BAI FROM PT_CADBAI WHERE CODIGO_BAI = 5")).isNull());

        QVERIFY2(caixas().isEmpty(), qPrintable(caixas().join(QLatin1Char('|'))));
        f->btnOK->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
        QCOMPARE(texto(QStringLiteral("SELECT CODIGO_QZV_BAI || '|' || DESCR_BAI FROM PT_CADBAI WHERE CODIGO_BAI = 5")),
                 QStringLiteral("5|INSERVÍVEL"));
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT CODIGO_QZV_BAI FROM PT_CADBAI WHERE CODIGO_BAI = 1")), 1);
        executa(QStringLiteral("UPDATE PT_CADBAI SET CODIGO_QZV_BAI = NULL WHERE CODIGO_BAI = 5"));
        f->btncancelar->click();
        QFile::remove(volnar + QStringLiteral("/QZVQK_TIPO_BAIXA_BENS.XML"));
    }

    // A row the database refuses: nothing of the save is written, the error
    // is told and the changes stay; "Voltar" drops them. Without the VOLNAR
    // table the mapping still works, after telling so.
    void baixasRecusa()
    {
        executa(QStringLiteral("CREATE EXCEPTION E_BAIXA_TESTE 'recusado'"));
        executa(QStringLiteral("CREATE TRIGGER T_BAIXA_TESTE FOR PT_CADBAI BEFORE UPDATE AS BEGIN "
                               "IF (NEW.CODIGO_QZV_BAI = 99) THEN EXCEPTION E_BAIXA_TESTE; END"));
        {
            TFrmRelacionarBaixa f;
            f.show();
            QCOMPARE(caixas().size(), 1);
            QCOMPARE(MessageService::history().front().caption, QStringLiteral("ATENÇÃO"));
            QVERIFY(caixas().front().startsWith(QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:")));
            MessageService::clearHistory();
            digita(f.DBGrid1, 1, QStringLiteral("CODIGO_QZV_BAI"), QStringLiteral("6"));
            digita(f.DBGrid1, 2, QStringLiteral("CODIGO_QZV_BAI"), QStringLiteral("99"));
            f.btnOK->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Erro ao Gravar o Registro!")});
            QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT CODIGO_QZV_BAI FROM PT_CADBAI WHERE CODIGO_BAI = 1")), 1);
            QCOMPARE(f.CdsBAI.ChangeCount(), 2);
            f.btncancelar->click();
            QVERIFY(!f.CdsBAI.Active());
        }
        executa(QStringLiteral("DROP TRIGGER T_BAIXA_TESTE"));
        executa(QStringLiteral("DROP EXCEPTION E_BAIXA_TESTE"));
    }

    // The four main-window buttons open their dialogs modally.
    void botoesPrincipal()
    {
        TFrmPrincipalQX8 principal;
        RegistraJanelasDoPrograma(principal);
        for (const char *nome : {"btnReceitas", "btnDotacao", "BtnCadastroGeral", "BtnCadMaterial"}) {
            auto *botao = principal.findChild<QAbstractButton *>(QString::fromLatin1(nome));
            QVERIFY(botao && botao->isEnabled());
            bool abriu = false;
            quandoVisivel<QDialog>(&principal, [&](QDialog &d) {
                abriu = d.isModal();
                d.reject();
            });
            botao->click();
            QVERIFY2(abriu, nome);
        }
    }

    // From every list and grid of the review windows, their pickers and
    // the pick lists, clicked and moved to another row by the arrows, the
    // clerk reaches a button of the window by Tab and back by Shift+Tab;
    // where "Alterar" made the grid editable, Tab moves between its cells
    // and Ctrl+Tab (Ctrl+Shift+Tab) leaves it.
    void tecladoSaiDasListas_data()
    {
        QTest::addColumn<Abertura>("abre");
        QTest::addColumn<QString>("antes"); // a button clicked first
        QTest::newRow("07.00") << doCatalogo("07.00") << "";
        QTest::newRow("07.00, Alterar") << doCatalogo("07.00") << "BtnAltera";
        QTest::newRow("tipos de baixa") << doCatalogo("20.00") << "";
        QTest::newRow("modalidades de baixa") << janela<TFrmListaContas>() << "";
        QTest::newRow("cadastro geral") << janela<TFrmCadastroGeral>() << "";
        QTest::newRow("materiais") << janela<TFrmCadastroMaterial>() << "";
        QTest::newRow("dotação") << janela<TFrmDotacao>() << "";
        QTest::newRow("receitas") << janela<TFrmConfigReceita>() << "";
        QTest::newRow("receitas do tribunal") << janela<TFrmPesqReceitasQZV>() << "";
        QTest::newRow("arrecadações") << janela<TFrmPesqArrecadacao>() << "";
        QTest::newRow("responsáveis") << janela<TFrmLocResp>() << "";
        QTest::newRow("órgãos") << janela<TFrmLocOrgao>() << "";
        QTest::newRow("atividades") << janela<TFrmLocAtiv>() << "";
        QTest::newRow("contratos") << janela<TFrmLocContrato>() << "";
        const Abertura tipoOrgao = [] { return new TFrmTipoOrgao(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/")); };
        QTest::newRow("tipos de órgão") << tipoOrgao << "";
        QTest::newRow("tipos de órgão, Alterar") << tipoOrgao << "BtnAltera";
    }
    void tecladoSaiDasListas()
    {
        QFETCH(Abertura, abre);
        QFETCH(QString, antes);
        std::unique_ptr<QDialog> d(abre());
        mostraAtiva(d.get());
        if (!antes.isEmpty())
            QTest::mouseClick(d->findChild<QPushButton *>(antes), Qt::LeftButton);
        int vistas = 0;
        const QStringList presas = listasPresas(d.get(), &vistas);
        QVERIFY2(presas.isEmpty(), qPrintable(presas.join(QLatin1Char('\n'))));
        QVERIFY(vistas > 0);
    }

    // The units' laws edited by keys alone: "Alterar" reached by Shift+Tab
    // from the list, a law number typed into its cell, Tab to the date
    // beside it, and out of the grid to "Confirmar" by Ctrl+Tab, or by Tab
    // from the last cell; Space on "Confirmar" stores the number. A date the
    // cell refuses, typed before that key, is one box: the editor stays
    // open with what was typed and the focus, and the grid is not left, until
    // Esc gives the cell its date back.
    void unidadesPeloTeclado_data()
    {
        QTest::addColumn<bool>("ultima"); // the last unit, whose date is the grid's last cell
        QTest::addColumn<int>("modificadores"); // of the Tab that leaves the grid
        QTest::addColumn<bool>("dataRecusada");
        const int nada = int(Qt::NoModifier);
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Tab") << false << ctrl << false;
        QTest::newRow("Tab da última célula") << true << nada << false;
        QTest::newRow("Ctrl+Tab da última célula") << true << ctrl << false;
        QTest::newRow("data recusada, Ctrl+Tab") << false << ctrl << true;
        QTest::newRow("data recusada, Tab da última célula") << true << nada << true;
    }
    void unidadesPeloTeclado()
    {
        QFETCH(bool, ultima);
        QFETCH(int, modificadores);
        QFETCH(bool, dataRecusada);
        std::unique_ptr<QDialog> d(ItemDoCatalogo(QStringLiteral("07.00")).formulario(nullptr));
        auto *f = qobject_cast<TFrmUnidOrc *>(d.get());
        QVERIFY(f);
        mostraAtiva(f);
        auto *m = static_cast<DataSetModel *>(f->DBGrid1->model());
        const int linha = ultima ? m->rowCount() - 1 : 1;
        const QString unidade = m->index(linha, m->ColumnOfField(QStringLiteral("CODLO"))).data().toString().trimmed();
        const QString sql = QStringLiteral("SELECT %1 FROM TABUNIDADE WHERE CODLO = '%2'");
        const QVariant leiAntes = AmbienteEntrada::valor(sql.arg(QStringLiteral("LEI_NUMERO"), unidade));
        const QVariant dataAntes = AmbienteEntrada::valor(sql.arg(QStringLiteral("DT_LEI"), unidade));
        const auto restaura = qScopeGuard([&] {
            DM->Conexao.Exec(QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = :L WHERE CODLO = :C"),
                             {{QStringLiteral("L"), leiAntes}, {QStringLiteral("C"), unidade}});
        });
        const QModelIndex lei = m->index(linha, m->ColumnOfField(QStringLiteral("LEI_NUMERO")));
        const QModelIndex data = m->index(linha, m->ColumnOfField(QStringLiteral("DT_LEI")));
        f->DBGrid1->scrollTo(lei);
        clica(f->DBGrid1, lei);
        QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
        QTest::keyClick(f->DBGrid1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f->BtnAltera);
        QTest::keyClick(f->BtnAltera, Qt::Key_Space);
        QVERIFY(f->EmEdicao());
        QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
        QCOMPARE(f->DBGrid1->currentIndex(), lei);
        teclas(QStringLiteral("777"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f->DBGrid1->currentIndex(), data);
        QVERIFY(f->DBGrid1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == f->DBGrid1);
        const auto sai = [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::KeyboardModifiers(modificadores));
            QCoreApplication::processEvents();
        };
        if (dataRecusada) {
            const QString dataNaGrade = data.data().toString();
            teclas(QStringLiteral("31/02/2016"));
            QPointer<QWidget> editor = f->DBGrid1->indexWidget(data);
            QVERIFY(editor);
            sai();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Data Inválida no Campo Data da Lei!!!")});
            QVERIFY(editor);
            QCOMPARE(f->DBGrid1->indexWidget(data), editor.data());
            QCOMPARE(f->DBGrid1->currentIndex(), data);
            QVERIFY(QApplication::focusWidget() == editor || editor->isAncestorOf(QApplication::focusWidget()));
            QVERIFY(deixaRecusado(f->DBGrid1, data));
            QCOMPARE(data.data().toString(), dataNaGrade);
            MessageService::clearHistory();
        }
        sai();
        QCOMPARE(QApplication::focusWidget(), f->BtnConfirma);
        QTest::keyClick(f->BtnConfirma, Qt::Key_Space);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
        QCOMPARE(AmbienteEntrada::conta(sql.arg(QStringLiteral("LEI_NUMERO"), unidade)), 777);
        QCOMPARE(AmbienteEntrada::valor(sql.arg(QStringLiteral("DT_LEI"), unidade)), dataAntes);
    }

    // Esc ends only the windows that answer it: the write-off mapping (its
    // "&Voltar"), its modality picker, the court revenue and receipt
    // pickers and the pick lists, from their grids and search boxes. In the
    // review windows Esc, after values typed into the grid's cells (or the
    // key into its edit), ends nothing: what was typed stays, and
    // "Confirmar" stores it.
    void esc_data()
    {
        QTest::addColumn<Abertura>("abre");
        QTest::addColumn<QString>("antes");        // a button clicked first
        QTest::addColumn<QString>("foco");         // the grid or edit the clerk types in
        QTest::addColumn<QString>("campo");        // the grid's column typed in, rows 1 and 2
        QTest::addColumn<QStringList>("digitados");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("consulta");     // what "Confirmar" stored, row by row
        QTest::addColumn<QString>("restaura");
        QTest::newRow("07.00, Alterar") << doCatalogo("07.00") << "BtnAltera" << "DBGrid1" << "LEI_NUMERO"
                                        << QStringList{"123", "456"} << false
                                        << "SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO IN ('010201', '010301') "
                                           "ORDER BY CODLO"
                                        << "UPDATE TABUNIDADE SET LEI_NUMERO = 1234 WHERE CODLO IN ('010201', '010301')";
        QTest::newRow("07.00") << doCatalogo("07.00") << "" << "DBGrid1" << "" << QStringList() << false << ""
                               << "";
        QTest::newRow("cadastro geral") << janela<TFrmCadastroGeral>() << "" << "Dbxml" << "NOME"
                                        << QStringList{"FORNECEDOR UM", "FORNECEDOR DOIS"} << false << "" << "";
        QTest::newRow("materiais") << janela<TFrmCadastroMaterial>() << "" << "Dbxml" << "CADPROQZV"
                                   << QStringList{"1101", "1102"} << false << "" << "";
        QTest::newRow("dotação") << janela<TFrmDotacao>() << "" << "Dbxml" << "" << QStringList() << false << ""
                                 << "";
        QTest::newRow("receitas") << janela<TFrmConfigReceita>() << "" << "DbgFichas" << "" << QStringList()
                                  << false << "" << "";
        QTest::newRow("validação da chave") << doCatalogo("21.00") << "" << "EditChave" << ""
                                            << QStringList{"3516"} << false << "" << "";
        QTest::newRow("tipos de baixa") << doCatalogo("20.00") << "" << "DBGrid1" << "" << QStringList() << true
                                        << "" << "";
        QTest::newRow("modalidades de baixa") << janela<TFrmListaContas>() << "" << "ComboBens" << ""
                                              << QStringList() << true << "" << "";
        QTest::newRow("receitas do tribunal") << janela<TFrmPesqReceitasQZV>() << "" << "DBGrid1" << ""
                                              << QStringList() << true << "" << "";
        QTest::newRow("receitas do tribunal, pesquisa") << janela<TFrmPesqReceitasQZV>() << "" << "EdtPesquisa"
                                                        << "" << QStringList() << true << "" << "";
        QTest::newRow("arrecadações") << janela<TFrmPesqArrecadacao>() << "" << "DBGrid1" << "" << QStringList()
                                      << true << "" << "";
        QTest::newRow("responsáveis") << janela<TFrmLocResp>() << "" << "DBGrid1" << "" << QStringList() << true
                                      << "" << "";
        QTest::newRow("contratos, filtro") << janela<TFrmLocContrato>() << "" << "EdtFiltro" << ""
                                           << QStringList() << true << "" << "";
    }
    void esc()
    {
        QFETCH(Abertura, abre);
        QFETCH(QString, antes);
        QFETCH(QString, foco);
        QFETCH(QString, campo);
        QFETCH(QStringList, digitados);
        QFETCH(bool, fecha);
        QFETCH(QString, consulta);
        QFETCH(QString, restaura);
        std::unique_ptr<QDialog> d(abre());
        mostraAtiva(d.get());
        if (!antes.isEmpty())
            QTest::mouseClick(d->findChild<QPushButton *>(antes), Qt::LeftButton);
        auto *alvo = d->findChild<QWidget *>(foco);
        QVERIFY(alvo);
        auto *grade = qobject_cast<QTableView *>(alvo);
        QList<QModelIndex> celulas;
        if (grade) {
            auto *m = static_cast<DataSetModel *>(grade->model());
            const int coluna = campo.isEmpty() ? 0 : m->ColumnOfField(campo);
            QVERIFY(coluna >= 0 && m->rowCount() > digitados.size() + 1);
            for (int i = 0; i < qMax<qsizetype>(1, digitados.size()); ++i) {
                celulas << m->index(i + 1, coluna);
                clica(grade, celulas.last());
                if (i < digitados.size()) {
                    teclas(digitados.at(i));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                }
            }
        } else if (qobject_cast<QLineEdit *>(alvo)) {
            QTest::mouseClick(alvo, Qt::LeftButton);
            QTest::keyClicks(alvo, digitados.value(0));
        } else {
            alvo->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(QApplication::focusWidget(), alvo);
        QTest::keyClick(alvo, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(d->isVisible(), !fecha);
        if (fecha) {
            QCOMPARE(d->result(), int(QDialog::Rejected));
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        for (int i = 0; i < digitados.size() && grade; ++i)
            QCOMPARE(celulas.at(i).data().toString(), digitados.at(i));
        if (auto *e = qobject_cast<QLineEdit *>(alvo))
            QVERIFY(e->text().startsWith(digitados.value(0)));
        QVERIFY(caixas().isEmpty());
        if (consulta.isEmpty())
            return;
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnConfirma")), Qt::LeftButton);
        const QStringList gravados = linhas(consulta);
        executa(restaura);
        QCOMPARE(gravados, digitados);
    }

    // A key typed on a grid cell that does not take it (a read-only
    // column, a grid not being edited) leaves the current record where it
    // is: 07.00's "Nome" of 010601 and an "s", whatever row begins with
    // "S"; then Right and a law typed go to 010601's own row.
    void letraNaGrade_data()
    {
        QTest::addColumn<Abertura>("abre");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("digitado");
        const Abertura entidades = [] {
            auto *f = new TFrmLocEmpresa;
            f->CdsLocEmpresa.SetCommandText(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
            f->CdsLocEmpresa.Open();
            return f;
        };
        QTest::newRow("07.00, Alterar") << doCatalogo("07.00") << "BtnAltera" << "DBGrid1" << "NOME" << 5 << "s";
        QTest::newRow("07.00") << doCatalogo("07.00") << "" << "DBGrid1" << "NOME" << 5 << "s";
        QTest::newRow("07.00, lei") << doCatalogo("07.00") << "" << "DBGrid1" << "LEI_NUMERO" << 0 << "1";
        QTest::newRow("entidades") << entidades << "" << "DBGrid1" << "EMPRESA" << 0 << "2";
        QTest::newRow("tipos de baixa") << doCatalogo("20.00") << "" << "DBGrid1" << "DESCRICAO_BAI" << 0 << "i";
    }
    void letraNaGrade()
    {
        QFETCH(Abertura, abre);
        QFETCH(QString, antes);
        QFETCH(QString, grade);
        QFETCH(QString, campo);
        QFETCH(int, linha);
        QFETCH(QString, digitado);
        std::unique_ptr<QDialog> d(abre());
        mostraAtiva(d.get());
        if (!antes.isEmpty())
            QTest::mouseClick(d->findChild<QPushButton *>(antes), Qt::LeftButton);
        auto *g = d->findChild<QTableView *>(grade);
        QVERIFY(g);
        auto *m = static_cast<DataSetModel *>(g->model());
        const QModelIndex celula = m->index(linha, m->ColumnOfField(campo));
        QVERIFY(celula.isValid());
        clica(g, celula);
        QCOMPARE(g->currentIndex(), celula);
        const QString registro = m->index(linha, 0).data().toString();
        QTest::keyClicks(g, digitado);
        QCoreApplication::processEvents();
        QCOMPARE(g->currentIndex(), celula);
        QVERIFY(!g->indexWidget(celula));
        QCOMPARE(m->Source()->DataSet()->FieldByName(m->FieldName(0)).AsString(), registro);
        auto *unidades = qobject_cast<TFrmUnidOrc *>(d.get());
        if (!unidades || antes.isEmpty())
            return;
        // Right, a law, Return, "Confirmar": the unit clicked takes it.
        QTest::keyClick(g, Qt::Key_Right);
        teclas(QStringLiteral("999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::mouseClick(unidades->BtnConfirma, Qt::LeftButton);
        const QStringList comALei = linhas(QStringLiteral("SELECT CODLO FROM TABUNIDADE WHERE LEI_NUMERO = 999"));
        executa(QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = CASE CODLO WHEN '010701' THEN 1720 ELSE 1234 END "
                               "WHERE LEI_NUMERO = 999"));
        QCOMPARE(comALei, QStringList{QStringLiteral("010601")});
    }

    // A key typed on a cell the clerk can edit opens its editor with that
    // key, also on the grids whose edit triggers leave a typed key out (the
    // alterations' kinds, the write-off codes), and also just after a second
    // click on the cell: a fixed list picks the item beginning with it (none
    // for a key no item begins with), a text cell takes it as its value. Return, Tab or a click on the cell
    // beside it ends the editor, and the save writes the value.
    void teclaNaCelulaEditavel_data()
    {
        QTest::addColumn<Abertura>("abre");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("chave"); // field = value of the row, in the grid and in the table
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("segundoClique");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("fim"); // 0: a click on the cell to its left
        QTest::addColumn<QString>("gravar");
        QTest::addColumn<QString>("gravado");
        const Abertura dotacao = janela<TFrmDotacao>();
        const QStringList &tipos = TFrmDotacao::TiposAlteracao;
        QTest::newRow("dotação, tipo 1 e Return") << dotacao << "Dbxml" << "DESALD" << "NLANC=1" << "TIPO_QJ" << false
                                                  << "1" << int(Qt::Key_Return) << "BtnConfirma" << tipos.at(0);
        QTest::newRow("dotação, tipo 4 e clique") << dotacao << "Dbxml" << "DESALD" << "NLANC=1" << "TIPO_QJ" << false
                                                  << "4" << 0 << "BtnConfirma" << tipos.at(3);
        QTest::newRow("dotação, tipo 9 e Return") << dotacao << "Dbxml" << "DESALD" << "NLANC=1" << "TIPO_QJ" << false
                                                  << "9" << int(Qt::Key_Return) << "BtnConfirma" << "";
        QTest::newRow("dotação, segundo clique e tipo 6") << dotacao << "Dbxml" << "DESALD" << "NLANC=1" << "TIPO_QJ"
                                                          << true << "6" << int(Qt::Key_Return) << "BtnConfirma"
                                                          << tipos.at(5);
        QTest::newRow("dotação, recurso 4 e Tab") << dotacao << "Dbxml" << "DESALD" << "NLANC=1" << "TIPO_RECURSO"
                                                  << false << "4" << int(Qt::Key_Tab) << "BtnConfirma"
                                                  << TFrmDotacao::TiposRecurso.at(3);
        QTest::newRow("tipos de baixa, 9 e Return")
            << janela<TFrmRelacionarBaixa>() << "DBGrid1" << "PT_CADBAI" << "CODIGO_BAI=1" << "CODIGO_QZV_BAI" << false
            << "9" << int(Qt::Key_Return) << "btnOK" << "9";
    }
    void teclaNaCelulaEditavel()
    {
        QFETCH(Abertura, abre);
        QFETCH(QString, grade);
        QFETCH(QString, tabela);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        QFETCH(bool, segundoClique);
        QFETCH(QString, digitado);
        QFETCH(int, fim);
        QFETCH(QString, gravar);
        QFETCH(QString, gravado);
        const QString onde = QString(chave).replace(QLatin1Char('='), QLatin1String(" = "));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(campo, tabela, onde);
        const QVariant antes = AmbienteEntrada::valor(sql);
        const auto restaura = qScopeGuard([&] {
            const QString valor =
                antes.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + antes.toString() + QLatin1Char('\'');
            executa(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(tabela, campo, valor, onde));
        });
        std::unique_ptr<QDialog> d(abre());
        mostraAtiva(d.get());
        MessageService::clearHistory();
        auto *g = d->findChild<QTableView *>(grade);
        QVERIFY(g);
        auto *m = static_cast<DataSetModel *>(g->model());
        const QStringList par = chave.split(QLatin1Char('='));
        const int linha = registro(*m->Source()->DataSet(), par.at(0), par.at(1)) - 1;
        QVERIFY(linha >= 0);
        const QModelIndex celula = m->index(linha, m->ColumnOfField(campo));
        QVERIFY(celula.flags() & Qt::ItemIsEditable);
        g->scrollTo(celula);
        clica(g, celula);
        QCOMPARE(g->currentIndex(), celula);
        if (segundoClique)
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center(),
                              QApplication::doubleClickInterval() + 10);
        teclas(digitado);
        QPointer<QWidget> editor = g->indexWidget(celula);
        QVERIFY(editor);
        QVERIFY(QApplication::focusWidget() == editor || editor->isAncestorOf(QApplication::focusWidget()));
        if (fim)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(fim));
        else
            clica(g, celula.siblingAtColumn(celula.column() - 1));
        QCoreApplication::processEvents();
        QVERIFY(!editor || !editor->isVisible());
        QCOMPARE(celula.data(Qt::EditRole).toString().trimmed(), gravado);
        QTest::mouseClick(d->findChild<QPushButton *>(gravar), Qt::LeftButton);
        QCOMPARE(texto(sql), gravado);
    }

    // A list cell holding a value that is none of its items (the budget
    // module's "5-Transferência", "2-Excesso de arrecadação" in lower case,
    // "4-Operação de crédito"; a supplier's "s") shows it in its editor and
    // keeps it until an item is picked: opened by a key no item begins
    // with, by F2, by a second click on the cell or by a double click, and
    // left by Return, Tab or a click on the cell beside it, the editor
    // writes nothing. A key an item begins with picks that item; Down from
    // the value picks the blank item.
    void listaComValorDeFora_data()
    {
        colunasDaCelula();
        QTest::addColumn<QString>("abertura"); // "tecla" (the first key typed), "F2", "clique", "duplo clique"
        QTest::addColumn<QString>("digitado"); // "↓": the arrow down
        QTest::addColumn<int>("fim");          // 0: a click on the cell to its left
        QTest::addColumn<QString>("gravado");
        const Abertura dotacao = janela<TFrmDotacao>();
        const QString transferencia = QStringLiteral("5-Transferência");
        const QString excesso = QStringLiteral("2-Excesso de arrecadação");
        QTest::newRow("166, x e clique ao lado") << dotacao << "DESALD" << "NLANC=166" << "TIPO_QJ" << QString()
                                                 << "tecla" << "x" << 0 << transferencia;
        QTest::newRow("168, 9 e Return") << dotacao << "DESALD" << "NLANC=168" << "TIPO_RECURSO" << QString()
                                         << "tecla" << "9" << int(Qt::Key_Return)
                                         << QStringLiteral("4-Operação de crédito");
        QTest::newRow("165, clique na célula atual e clique ao lado")
            << dotacao << "DESALD" << "NLANC=165" << "TIPO_QJ" << QString() << "clique" << "" << 0 << transferencia;
        QTest::newRow("163, F2 e Return") << dotacao << "DESALD" << "NLANC=163" << "TIPO_RECURSO" << QString()
                                          << "F2" << "" << int(Qt::Key_Return) << excesso;
        QTest::newRow("167, duplo clique e Tab") << dotacao << "DESALD" << "NLANC=167" << "TIPO_RECURSO" << QString()
                                                 << "duplo clique" << "" << int(Qt::Key_Tab) << excesso;
        QTest::newRow("167, recurso 3 e Return") << dotacao << "DESALD" << "NLANC=167" << "TIPO_RECURSO" << QString()
                                                 << "tecla" << "3" << int(Qt::Key_Return)
                                                 << TFrmDotacao::TiposRecurso.at(2);
        QTest::newRow("166, F2, seta para baixo e clique ao lado")
            << dotacao << "DESALD" << "NLANC=166" << "TIPO_QJ" << QString() << "F2" << "↓" << 0 << "";
        QTest::newRow("fornecedor, x e Return") << janela<TFrmCadastroGeral>() << "DESFOR" << "CODIF=31"
                                                << "ENVIADO_QZV" << "s" << "tecla" << "x" << int(Qt::Key_Return)
                                                << "s";
    }
    void listaComValorDeFora()
    {
        QFETCH(QString, abertura);
        QFETCH(QString, digitado);
        QFETCH(int, fim);
        QFETCH(QString, gravado);
        CelulaDaLista c;
        abreCelula(c);
        if (QTest::currentTestFailed())
            return;
        QTableView *g = c.grade;
        const QModelIndex celula = c.celula;
        QDialog *d = c.janela.get();
        QString resto = digitado;
        if (abertura == QLatin1String("tecla")) {
            teclas(resto.left(1));
            resto.remove(0, 1);
        } else if (abertura == QLatin1String("F2")) {
            QTest::keyClick(g, Qt::Key_F2);
        } else if (abertura == QLatin1String("duplo clique")) {
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center());
        } else {
            // Clicked again after a pause; the grid opens the editor once a
            // double click's time has passed.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula).center(),
                              QApplication::doubleClickInterval() + 10);
            QTRY_VERIFY(g->indexWidget(celula));
        }
        QPointer<QComboBox> lista = qobject_cast<QComboBox *>(g->indexWidget(celula));
        QVERIFY(lista);
        QCOMPARE(QApplication::focusWidget(), lista.data());
        for (const QChar c : resto) {
            if (c == QChar(0x2193))
                QTest::keyClick(lista, Qt::Key_Down);
            else
                QTest::keyClick(lista, c.toLatin1());
        }
        QCOMPARE(lista->currentText(), gravado);
        if (fim)
            QTest::keyClick(lista, Qt::Key(fim));
        else
            clica(g, celula.siblingAtColumn(celula.column() - 1));
        QCoreApplication::processEvents();
        QVERIFY(!lista || !lista->isVisible());
        QCOMPARE(celula.data(Qt::EditRole).toString(), gravado);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnConfirma")), Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(c.lida().toString(), gravado);
    }

    // The materials' unit, a free list of "S" and "N" (with the blank
    // item): a value that differs from an item only in letter case, shown
    // in its editor or typed into it, keeps its letters when the list is
    // opened (F4, Alt+Down, its arrow) and closed by Esc, when another
    // window takes the activation meanwhile, and when the editor is left
    // by Return, Tab or a click on the cell beside it. Only an item picked
    // in the list replaces it.
    void listaNaoEscolhida_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("passos"); // see listaNaoEscolhida
        QTest::addColumn<QString>("gravado");
        QTest::newRow("s, F2, F4, Esc, Return") << "s" << "F2 F4 Esc Return" << "s";
        QTest::newRow("s, F2, Alt+Down, Esc, clique ao lado") << "s" << "F2 Alt+Down Esc ao-lado" << "s";
        QTest::newRow("n, duplo clique, seta, Esc, clique ao lado") << "n" << "duplo seta Esc ao-lado" << "n";
        QTest::newRow("s, F2, outra janela, Return") << "s" << "F2 outra Return" << "s";
        QTest::newRow("n, F2, F4, outra janela, clique ao lado") << "n" << "F2 F4 outra ao-lado" << "n";
        QTest::newRow("s digitado, F4, Esc, Return") << "UN" << "tecla:s F4 Esc Return" << "s";
        QTest::newRow("n digitado, Alt+Down, Esc, Tab") << "UN" << "tecla:n Alt+Down Esc Tab" << "n";
        QTest::newRow("s digitado, seta, Esc, clique ao lado") << "UN" << "tecla:s seta Esc ao-lado" << "s";
        QTest::newRow("S digitado, F4, Esc, Return") << "UN" << "tecla:S F4 Esc Return" << "S";
        // Picked in the list, by the arrows: the list opens on no item
        // when the value is none of its items, and the first Down goes to
        // its first item, the blank one.
        QTest::newRow("s, F4, item S escolhido, Return") << "s" << "F2 F4 Down Down Return Return" << "S";
        QTest::newRow("s, Alt+Down, item N escolhido, clique ao lado")
            << "s" << "F2 Alt+Down Down Down Down Return ao-lado" << "N";
    }
    // The steps: "F2", "duplo" (a double click on the cell) or "tecla:x"
    // (x typed on the grid) open the editor; "F4" and "Alt+Down" open its
    // list, "seta" by a click on the list's arrow; "Esc", "Down" and
    // "Return" go to the list while it is open, to the editor otherwise;
    // "Tab"; "outra": another window takes the activation, then this one
    // gets it back; "ao-lado": a click on the cell to the left.
    void listaNaoEscolhida()
    {
        QFETCH(QString, antes);
        QFETCH(QString, passos);
        QFETCH(QString, gravado);
        const QString sql = QStringLiteral("SELECT UNID1 FROM CADEST WHERE CADPRO = '009902'");
        const auto restaura =
            qScopeGuard([] { executa(QStringLiteral("UPDATE CADEST SET UNID1 = 'UN' WHERE CADPRO = '009902'")); });
        DM->Conexao.Exec(QStringLiteral("UPDATE CADEST SET UNID1 = :V WHERE CADPRO = '009902'"),
                         {{QStringLiteral("V"), antes}});
        TFrmCadastroMaterial f;
        // Hidden while its dataset lives: an editor left open by a failure
        // is ended by the hiding.
        const auto esconde = qScopeGuard([&f] { f.hide(); });
        mostraAtiva(&f);
        auto *m = static_cast<DataSetModel *>(f.Dbxml->model());
        const QModelIndex celula = m->index(registro(f.CdsMat, QStringLiteral("CADPRO"), QStringLiteral("009902")) - 1,
                                            m->ColumnOfField(QStringLiteral("UNID1")));
        QCOMPARE(celula.data(Qt::EditRole).toString(), antes);
        clica(f.Dbxml, celula);
        QCOMPARE(f.Dbxml->currentIndex(), celula);
        QPointer<QComboBox> lista;
        bool editada = false;
        const auto aberta = [&lista] { return lista && lista->view()->isVisible(); };
        for (const QString &passo : passos.split(QLatin1Char(' '))) {
            if (passo == QLatin1String("F2")) {
                QTest::keyClick(f.Dbxml, Qt::Key_F2);
            } else if (passo == QLatin1String("duplo")) {
                QTest::mouseDClick(f.Dbxml->viewport(), Qt::LeftButton, {}, f.Dbxml->visualRect(celula).center());
            } else if (passo.startsWith(QLatin1String("tecla:"))) {
                teclas(passo.mid(6));
            } else if (passo == QLatin1String("F4") || passo == QLatin1String("Alt+Down")) {
                if (passo == QLatin1String("F4"))
                    QTest::keyClick(lista, Qt::Key_F4);
                else
                    QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
                QVERIFY(aberta());
            } else if (passo == QLatin1String("seta")) {
                QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(lista->width() - 4, lista->height() / 2));
                QVERIFY(aberta());
            } else if (passo == QLatin1String("outra")) {
                QWidget outra;
                mostraAtiva(&outra);
                QVERIFY(!f.isActiveWindow());
                outra.hide();
                mostraAtiva(&f);
            } else if (passo == QLatin1String("ao-lado")) {
                clica(f.Dbxml, celula.siblingAtColumn(celula.column() - 1));
            } else {
                const Qt::Key tecla = passo == QLatin1String("Esc")    ? Qt::Key_Escape
                                      : passo == QLatin1String("Down") ? Qt::Key_Down
                                      : passo == QLatin1String("Tab")  ? Qt::Key_Tab
                                                                       : Qt::Key_Return;
                QTest::keyClick(aberta() ? static_cast<QWidget *>(lista->view()) : QApplication::focusWidget(), tecla);
            }
            QCoreApplication::processEvents();
            if (!editada) {
                lista = qobject_cast<QComboBox *>(f.Dbxml->indexWidget(celula));
                QVERIFY2(lista, qPrintable(passo));
                QVERIFY(lista->isEditable());
                editada = true;
            }
        }
        QVERIFY(!aberta());
        QVERIFY(!f.Dbxml->indexWidget(celula));
        QCOMPARE(celula.data(Qt::EditRole).toString(), gravado);
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(AmbienteEntrada::valor(sql).toString(), gravado);
    }

    // A list cell opened over a value that is none of its items (a unit
    // "s" or "UN" where the items are "S" and "N", a supplier's "n", a
    // resource type in capitals) shows no item as current: Return, Alt+Up
    // or Esc closes the list and the value stays as it was, read back from
    // the table after Gravar. An item the clerk moves to (the arrows, from
    // the top: the blank item first; a letter; the mouse) and picks is
    // stored. Keys go to the window, as the window system sends them.
    void listaAbertaSobreValorDeFora_data()
    {
        colunasDaCelula();
        QTest::addColumn<QString>("passos"); // see listaAbertaSobreValorDeFora
        QTest::addColumn<QString>("gravado");
        struct Valor {
            const char *nome;
            Abertura abre;
            const char *tabela, *chave, *campo;
            QString antes;
            // Picked: by the arrows (the first item after the blank one),
            // by a letter, by a click.
            QString setas, letra, pelaLetra, clicado;
        };
        const QString materiais[] = {QStringLiteral("s"), QStringLiteral("UN")};
        const QList<Valor> valores = {
            {"Materiais 000102", janela<TFrmCadastroMaterial>(), "CADEST", "CADPRO=000102", "UNID1", materiais[0],
             "S", "n", "N", "N"},
            {"Materiais 009902", janela<TFrmCadastroMaterial>(), "CADEST", "CADPRO=009902", "UNID1", materiais[1],
             "S", "s", "S", "N"},
            {"Cadastro Geral 5", janela<TFrmCadastroGeral>(), "DESFOR", "CODIF=5", "ENVIADO_QZV", "n", "S", "n", "N",
             "S"},
            {"Dotação 51", janela<TFrmDotacao>(), "DESALD", "NLANC=51", "TIPO_RECURSO",
             QStringLiteral("2-EXCESSO DE ARRECADAÇÃO"), TFrmDotacao::TiposRecurso.at(0), "3",
             TFrmDotacao::TiposRecurso.at(2), TFrmDotacao::TiposRecurso.at(3)},
        };
        for (const Valor &v : valores) {
            const auto linha = [&](const char *caso, const QString &passos, const QString &gravado) {
                QTest::addRow("%s: %s", v.nome, caso)
                    << v.abre << v.tabela << v.chave << v.campo << v.antes << passos << gravado;
            };
            linha("F2, Alt+Down, Return, Return", "F2 Alt+Down Return Return", v.antes);
            linha("F2, Alt+Down, Alt+Up, Return", "F2 Alt+Down Alt+Up Return", v.antes);
            linha("F2, Alt+Down, Esc", "F2 Alt+Down Esc", v.antes);
            linha("F2, seta, Return", "F2 seta Return", v.antes);
            linha("F2, Alt+Down, Down, Return: o item em branco", "F2 Alt+Down Down Return", QString());
            linha("F2, Alt+Down, Down, Down, Return", "F2 Alt+Down Down Down Return", v.setas);
            linha("F2, Alt+Down, letra, Return", "F2 Alt+Down tecla:" + v.letra + " Return", v.pelaLetra);
            linha("F2, seta, clique num item", "F2 seta clique", v.clicado);
        }
    }
    // The steps, after a click on the cell: "F2" opens its editor; "seta"
    // opens its list by a click on the list's arrow; "clique": the mouse
    // moved onto the item to be stored, then clicked; "tecla:x" types x;
    // any other step is that key ("Alt+Down", "Alt+Up", "Down", "Return",
    // "Esc"). Then Gravar.
    void listaAbertaSobreValorDeFora()
    {
        QFETCH(QString, passos);
        QFETCH(QString, gravado);
        CelulaDaLista c;
        abreCelula(c);
        if (QTest::currentTestFailed())
            return;
        TecladoDoSistema teclado;
        teclado.comOTeclado = c.janela->windowHandle();
        QPointer<QComboBox> lista;
        bool editada = false;
        const auto aberta = [&lista] { return lista && lista->view()->isVisible(); };
        QString aoAbrir; // the item current when the list first opened, "nenhum"
        for (const QString &passo : passos.split(QLatin1Char(' '))) {
            if (passo == QLatin1String("seta")) {
                QVERIFY(lista);
                QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(lista->width() - 4, lista->height() / 2));
                QVERIFY(aberta());
            } else if (passo == QLatin1String("clique")) {
                QVERIFY(aberta());
                const int item = lista->findText(gravado, Qt::MatchExactly | Qt::MatchCaseSensitive);
                QVERIFY2(item >= 0, qPrintable(gravado));
                QAbstractItemView *v = lista->view();
                // The mouse moved onto the item, then clicked.
                const QPoint ponto =
                    v->visualRect(lista->model()->index(item, lista->modelColumn(), lista->rootModelIndex())).center();
                QTest::mouseMove(v->viewport(), ponto);
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, ponto);
            } else {
                const QString tecla = passo.startsWith(QLatin1String("tecla:")) ? passo.mid(6) : passo;
                QVERIFY2(teclado.clicaPeloNome(tecla), qPrintable(passo));
            }
            QCoreApplication::processEvents();
            if (!editada) {
                lista = qobject_cast<QComboBox *>(c.grade->indexWidget(c.celula));
                QVERIFY2(lista, qPrintable(passo));
                editada = true;
            }
            if ((passo == QLatin1String("Alt+Down") || passo == QLatin1String("seta")) && aoAbrir.isEmpty()) {
                QVERIFY(aberta());
                const QModelIndex atual = lista->view()->currentIndex();
                aoAbrir = atual.isValid() ? QStringLiteral("\"%1\"").arg(atual.data().toString())
                                          : QStringLiteral("nenhum");
            }
        }
        QVERIFY(!aberta());
        QTest::mouseClick(c.janela->findChild<QPushButton *>(QStringLiteral("BtnConfirma")), Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Salvo com sucesso!")});
        QCOMPARE(c.lida().toString(), gravado);
        // Over a value that is none of its items, the list opened on none.
        QCOMPARE(aoAbrir, QStringLiteral("nenhum"));
    }

    // No deduction heading in the budget: told, and the dialog closes.
    void semDeducoes()
    {
        executa(QStringLiteral("DELETE FROM RECORC_DEDUCOES"));
        TFrmConfigReceita f;
        f.show();
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(caixas(), QStringList{QStringLiteral("Receitas de Dedução não configurada no Orçamento.")});
        QCOMPARE(MessageService::history().front().icon, MsgIcon::None);
        executa(QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_QZV, VALOR) VALUES "
                               "(3, '9517.21.01.00.00', '9517.21.01.00.00', '9517.21.01.00.00', 960000)"));
    }
};

QTEST_MAIN(TstRevisao)
#include "tst_revisao.moc"
