// Law register over the demonstration database: the checks of Confirmar in
// order, the nature list from the court table, the altered law looked up on
// leaving its year, the procurement-limit picker and the import of the laws
// the suite names.
#include "AmbienteEntrada.h"
#include "app/ui/ULocLimite.h"
#include "entry/ui/ULeiManual.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

namespace {

QWidget *ctl(TFrmLeiManual &f, const QString &nome)
{
    QWidget *w = f.PainelEdicao->findChild<QWidget *>(nome);
    if (!w)
        qFatal("control %s missing", qPrintable(nome));
    return w;
}

// "name=value" into the control of that name ("" empties it).
void preenche(TFrmLeiManual &f, const QString &atribuicao)
{
    const QString nome = atribuicao.section(QLatin1Char('='), 0, 0);
    const QString valor = atribuicao.section(QLatin1Char('='), 1);
    QWidget *w = ctl(f, nome);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(valor);
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable())
        c->setEditText(valor);
    else if (c)
        c->setCurrentIndex(c->findText(valor));
}

// A complete municipal law that alters no other.
const QStringList kLeiValida = {
    "DBEdit4=1", "DBEdit1=1701", "dbanolei=2016", "DBComboBox1=3-Municipal", "DBComboBox2=05-LEI ORÇAMENTÁRIA ANUAL - LOA",
    "data=10/05/2016", "DBComboBox4=N", "DBEdit3=MURAL DA PREFEITURA"};

int leis() { return AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LEI")); }

// The grid's row of law `numero`/`ano` (-1 when there is none).
int linhaDaLei(TFrmLeiManual &f, const QString &numero, const QString &ano)
{
    const int colNumero = f.Modelo->ColumnOfField(QStringLiteral("LEI_NUMERO"));
    const int colAno = f.Modelo->ColumnOfField(QStringLiteral("LEI_ANO"));
    for (int r = 0; r < f.Modelo->rowCount(); ++r)
        if (f.Modelo->index(r, colNumero).data().toString() == numero && f.Modelo->index(r, colAno).data().toString() == ano)
            return r;
    return -1;
}

// A click on a control, as the clerk's: the focus moves first.
void clica(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The form shown and active, law 101/2000 clicked in the list, then
// Alterar: false when the form is not then editing it.
[[nodiscard]] bool alteraLei101(TFrmLeiManual &f)
{
    f.show();
    QApplication::setActiveWindow(&f);
    if (!QTest::qWaitForWindowActive(&f))
        return false;
    const int linha = linhaDaLei(f, QStringLiteral("101"), QStringLiteral("2000"));
    if (linha < 0)
        return false;
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {},
                      f.DBGrid1->visualRect(f.Modelo->index(linha, 1)).center());
    clica(f.BtnAlterar);
    return f.EmEdicao() && f.Cds.FieldByName(QStringLiteral("LEI_NUMERO")).AsInteger() == 101;
}

// Ctrl+A and `texto` typed over what the edit holds.
void digita(QWidget *w, const QString &texto)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        QTest::keyClicks(w, texto);
}

// Law 101/2000's altered law as stored: "number|year" ("" for null).
QString leiAlteradaDa101()
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
        "SELECT LEI_NUMEROALT, LEI_ANOALT FROM QZVQX_LEI WHERE EMPRESA = 1 AND LEI_NUMERO = 101 AND LEI_ANO = 2000"));
    if (!q.next())
        return QStringLiteral("missing");
    return (q.isNull(0) ? QString() : q.value(0).toString()) + QLatin1Char('|') +
           (q.isNull(1) ? QString() : q.value(1).toString());
}

} // namespace

class TstLeiManual : public QObject {
    Q_OBJECT

    enum Depois { Nada, TabAteOAno, CliqueNoLocal, Corrige, Cancela };

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    void initTestCase() { m_amb = std::make_unique<AmbienteEntrada>(); }
    void init()
    {
        m_amb->resposta = mrNone;
        MessageService::clearHistory();
    }

    void mostra()
    {
        TFrmLeiManual f;
        f.show();
        QCOMPARE(f.LabTitulo->text(), QStringLiteral("Lançamento Manual de Leis"));
        QCOMPARE(f.Modelo->rowCount(), leis()); // the demo's laws
        QVERIFY(f.RzBitBtn2->isEnabled());
        // Natures: code in two digits, "-", 27 characters of the description,
        // sorted.
        auto *natureza = static_cast<QComboBox *>(ctl(f, QStringLiteral("DBComboBox2")));
        QCOMPARE(natureza->count(), 10);
        QCOMPARE(natureza->itemText(0), QStringLiteral("01-LEI ORGÂNICA DO MUNICÍPIO"));
        QCOMPARE(natureza->itemText(5), QStringLiteral("06-LEI DE DIRETRIZES ORÇAMENTÁ"));
        QCOMPARE(natureza->itemText(9), QStringLiteral("10-OUTRAS NATUREZAS"));
        QCOMPARE(natureza->maxVisibleItems(), 20);
        QVERIFY(caixas().isEmpty());

        // Alterar keeps the entity; a double click on the grid is Alterar.
        Q_EMIT f.DBGrid1->doubleClicked(f.Modelo->index(0, 0));
        QVERIFY(f.EmEdicao());
        QVERIFY(!ctl(f, QStringLiteral("DBEdit4"))->isEnabled());
        QCOMPARE(f.focusWidget()->objectName(), QStringLiteral("DBComboBox1"));
        f.BtnFechar->click();
        f.BtnIncluir->click();
        QVERIFY(ctl(f, QStringLiteral("DBEdit4"))->isEnabled());
        QCOMPARE(f.focusWidget()->objectName(), QStringLiteral("DBEdit4"));
        f.BtnFechar->click();
    }

    // A key typed on the list of laws moves nothing: with law 101/2000
    // current, "2" leaves it current (no jump to entity 2's law), and
    // "Excluir" + "Sim" deletes it, none other.
    void letraNaLista()
    {
        TFrmLeiManual f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const int empresa = f.Modelo->ColumnOfField(QStringLiteral("EMPRESA"));
        QVERIFY(empresa >= 0);
        const int linha = linhaDaLei(f, QStringLiteral("101"), QStringLiteral("2000"));
        QVERIFY(linha >= 0);
        const QModelIndex celula = f.Modelo->index(linha, empresa);
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->visualRect(celula).center());
        QCOMPARE(f.DBGrid1->currentIndex(), celula);
        QTest::keyClick(f.DBGrid1, Qt::Key_2);
        QCOMPARE(f.DBGrid1->currentIndex(), celula);
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("LEI_NUMERO")).AsInteger(), 101);

        const int antes = leis();
        m_amb->resposta = mrYes;
        QTest::mouseClick(f.BtnExcluir, Qt::LeftButton);
        const auto conta = [](const char *onde) {
            return AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LEI WHERE ") +
                                          QLatin1String(onde));
        };
        const int lei101 = conta("LEI_NUMERO = 101 AND LEI_ANO = 2000");
        const int lei1250 = conta("EMPRESA = 2 AND LEI_NUMERO = 1250 AND LEI_ANO = 2010");
        const int depois = leis();
        // The demonstration's rows back, whichever was deleted.
        const QString insere = QStringLiteral(
            "INSERT INTO QZVQX_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA, "
            "LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, DATACADASTRO) VALUES ");
        if (lei101 == 0)
            DM->Conexao.Exec(insere + QStringLiteral("(1, 101, 2000, '1-Federal', '04-Finanças Públicas', "
                                                     "'2000-05-04', 'N', NULL, NULL, '2016-01-05')"));
        if (lei1250 == 0)
            DM->Conexao.Exec(insere + QStringLiteral("(2, 1250, 2010, '3-Municipal', '01-Estrutura Administrativa', "
                                                     "'2010-02-01', 'N', '2010-02-02', 'MURAL DA CÂMARA', "
                                                     "'2015-12-21')"));
        QCOMPARE(lei101, 0);
        QCOMPARE(lei1250, 1);
        QCOMPARE(depois, antes - 1);
    }

    // The list of laws, given the focus by a click, passes Tab and
    // Shift+Tab on to the window's buttons, and so do Ctrl+Tab and
    // Ctrl+Shift+Tab, also from its last cell, from which Tab would wrap
    // around to its first.
    void tabSaiDaLista_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("ultimaCelula");
        QTest::addColumn<QString>("foco");
        const int nada = int(Qt::NoModifier);
        const int shift = int(Qt::ShiftModifier);
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << nada << false << "BtnFechar";
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << false << "RzBitBtn3";
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << false << "BtnFechar";
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << (ctrl | shift) << false << "RzBitBtn3";
        QTest::newRow("Tab na última célula") << int(Qt::Key_Tab) << nada << true << "BtnFechar";
        QTest::newRow("Shift+Tab na última célula") << int(Qt::Key_Backtab) << shift << true << "RzBitBtn3";
    }
    void tabSaiDaLista()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, ultimaCelula);
        QFETCH(QString, foco);
        TFrmLeiManual f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.Modelo->rowCount() > 1);
        const QModelIndex celula =
            ultimaCelula ? f.Modelo->index(f.Modelo->rowCount() - 1, f.Modelo->columnCount() - 1) : f.Modelo->index(1, 1);
        f.DBGrid1->scrollTo(celula);
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->visualRect(celula).center());
        QCOMPARE(QApplication::focusWidget(), f.DBGrid1);
        QCOMPARE(f.DBGrid1->currentIndex(), celula);
        QTest::keyClick(f.DBGrid1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // The list's row stays where the clerk left it.
        QCOMPARE(f.DBGrid1->currentIndex(), celula);
    }

    // The clerk moves to another law by the arrows, reaches "Alterar" by
    // Tab alone and changes that law: the law reached is the one saved.
    void alteraALinhaDasSetas()
    {
        const QString sql = QStringLiteral(
            "SELECT LEI_VEICCOMUNICACAO FROM QZVQX_LEI WHERE EMPRESA = :E AND LEI_NUMERO = :N AND LEI_ANO = :A");
        const auto local = [&sql](int empresa, int numero, int ano) {
            return AmbienteEntrada::valor(
                       sql, {{QStringLiteral("E"), empresa}, {QStringLiteral("N"), numero}, {QStringLiteral("A"), ano}})
                .toString();
        };
        const QString antes = local(2, 1250, 2010);
        const auto restaura = qScopeGuard([&antes] {
            DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_LEI SET LEI_VEICCOMUNICACAO = :V WHERE EMPRESA = 2 AND "
                                            "LEI_NUMERO = 1250 AND LEI_ANO = 2010"),
                             {{QStringLiteral("V"), antes}});
        });
        TFrmLeiManual f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const int linha = linhaDaLei(f, QStringLiteral("1250"), QStringLiteral("2010"));
        QVERIFY(linha > 0);
        // The law above it, which the click makes current first.
        const auto chave = [&f](int r, const char *campo) {
            return f.Modelo->index(r, f.Modelo->ColumnOfField(QLatin1String(campo))).data().toInt();
        };
        const int acima[] = {chave(linha - 1, "EMPRESA"), chave(linha - 1, "LEI_NUMERO"), chave(linha - 1, "LEI_ANO")};
        const QString localAcima = local(acima[0], acima[1], acima[2]);
        const QModelIndex clicada = f.Modelo->index(linha - 1, 0);
        f.DBGrid1->scrollTo(clicada);
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, f.DBGrid1->visualRect(clicada).center());
        QTest::keyClick(f.DBGrid1, Qt::Key_Down);
        QCOMPARE(f.DBGrid1->currentIndex().row(), linha);
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("LEI_NUMERO")).AsInteger(), 1250);

        for (int i = 0; i < 8 && QApplication::focusWidget() != f.BtnAlterar; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.BtnAlterar);
        QTest::keyClick(f.BtnAlterar, Qt::Key_Space);
        QVERIFY(f.EmEdicao());
        QLineEdit *veiculo = static_cast<QLineEdit *>(ctl(f, QStringLiteral("DBEdit3")));
        clica(veiculo);
        digita(veiculo, QStringLiteral("JORNAL OFICIAL"));
        clica(f.BtnConfirma);
        QVERIFY(!f.EmEdicao());
        QCOMPARE(local(2, 1250, 2010), QStringLiteral("JORNAL OFICIAL"));
        QCOMPARE(local(acima[0], acima[1], acima[2]), localAcima);
    }

    // The court table of natures missing: told, and the register still
    // works.
    void semNaturezas()
    {
        QVERIFY(QFile::rename(m_amb->zelbo + QStringLiteral("NATUREZA_LEI.XML"), m_amb->zelbo + QStringLiteral("X.XML")));
        TFrmLeiManual f;
        f.show();
        QVERIFY(QFile::rename(m_amb->zelbo + QStringLiteral("X.XML"), m_amb->zelbo + QStringLiteral("NATUREZA_LEI.XML")));
        QCOMPARE(caixas().size(), 1);
        QVERIFY(caixas().front().contains(QStringLiteral("NATUREZA_LEI.XML")));
        QCOMPARE(static_cast<QComboBox *>(ctl(f, QStringLiteral("DBComboBox2")))->count(), 0);
        QCOMPARE(f.Modelo->rowCount(), leis());
    }

    // Checks of Confirmar in order: the first one failing stops the save
    // with its text and the focus on its control.
    void verificacoes_data()
    {
        QTest::addColumn<QStringList>("mudancas");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco"); // "" when saved
        QTest::newRow("1 entidade") << QStringList{"DBEdit4="} << "Campo Entidade Obrigatório!!!" << "DBEdit4";
        QTest::newRow("2 lei") << QStringList{"DBEdit1="} << "Campo Lei Obrigatório!!!" << "DBEdit1";
        QTest::newRow("3 ano") << QStringList{"dbanolei="} << "Campo Ano da Lei Obrigatório!!!" << "dbanolei";
        QTest::newRow("2 antes de 3") << QStringList{"DBEdit1=", "dbanolei="} << "Campo Lei Obrigatório!!!" << "DBEdit1";
        QTest::newRow("4 esfera") << QStringList{"DBComboBox1="} << "Campo Esfera Obrigatório!!!" << "DBComboBox1";
        QTest::newRow("5 municipal sem local")
            << QStringList{"DBEdit3="} << "Local de Publicação Obrigatório!!!" << "DBEdit3";
        QTest::newRow("5 estadual sem local")
            << QStringList{"DBComboBox1=2-Estadual", "DBEdit3=", "DBEdit1=1702"} << "Registro Gravado com Sucesso!!!" << "";
        QTest::newRow("6 natureza") << QStringList{"DBComboBox2="} << "Campo Natureza Obrigatório!!!" << "DBComboBox2";
        QTest::newRow("7 data") << QStringList{"data="} << "Campo Data de Aprovação Obrigatório!!!" << "data";
        QTest::newRow("8 altera lei") << QStringList{"DBComboBox4="} << "Campo Altera Lei Obrigatório!!!" << "DBComboBox4";
        QTest::newRow("9 lei alterada")
            << QStringList{"DBComboBox4=S"} << "Campo Lei Alterada Obrigatório!!!" << "DBEdit2";
        QTest::newRow("9 ano da lei alterada")
            << QStringList{"DBComboBox4=S", "DBEdit2=1500"} << "Campo Ano da Lei Alterada Obrigatório!!!" << "dbanoalt";
        QTest::newRow("9 tipo de alteração")
            << QStringList{"DBComboBox4=S", "DBEdit2=1500", "dbanoalt=2013"} << "Campo Tipo de Alteração Obrigatório!!!"
            << "DBComboBox3";
        QTest::newRow("altera completa")
            << QStringList{"DBComboBox4=S", "DBEdit2=1500", "dbanoalt=2013", "DBComboBox3=1-Revogada", "DBEdit1=1703"}
            << "Registro Gravado com Sucesso!!!" << "";
        QTest::newRow("não altera, campos vazios")
            << QStringList{"DBEdit1=1704"} << "Registro Gravado com Sucesso!!!" << "";
        // A character the database's code page has not is refused by the
        // field's name before the save; every one it has is saved.
        const auto fora = [](const char *campo, const char *c) {
            return QStringLiteral("Caractere Inválido no Campo %1!!! O caractere \"%2\" não existe na página de código "
                                  "Windows-1252.")
                .arg(QString::fromUtf8(campo), QString::fromUtf8(c));
        };
        QTest::newRow("ômega no local")
            << QStringList{"DBEdit3=DIÁRIO Ω"} << fora("Local de Publicação", "Ω") << "DBEdit3";
        QTest::newRow("ideograma no local")
            << QStringList{"DBEdit3=DIÁRIO 中"} << fora("Local de Publicação", "中") << "DBEdit3";
        QTest::newRow("emoji na natureza")
            << QStringList{"DBComboBox2=LEI 😀"} << fora("Natureza", "😀") << "DBComboBox2";
        QTest::newRow("o de dois acentos na natureza")
            << QStringList{"DBComboBox2=LEI ő"} << fora("Natureza", "ő") << "DBComboBox2";
        // The five places the code page leaves undefined pass no better:
        // the database would refuse them; they are named by their code.
        for (const char16_t c : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'}) {
            const QString codigo = QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
            const QString texto = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
            const auto indefinido = [&](const char *campo) {
                return QStringLiteral("Caractere Inválido no Campo %1!!! O caractere %2 não existe na página de "
                                      "código Windows-1252.")
                    .arg(QString::fromUtf8(campo), codigo);
            };
            QTest::newRow(qPrintable(codigo + QStringLiteral(" no local")))
                << QStringList{QStringLiteral("DBEdit3=") + texto} << indefinido("Local de Publicação") << "DBEdit3";
            QTest::newRow(qPrintable(codigo + QStringLiteral(" na natureza")))
                << QStringList{QStringLiteral("DBComboBox2=") + texto} << indefinido("Natureza") << "DBComboBox2";
        }
        QTest::newRow("letras da página de código")
            << QStringList{"DBEdit3=DIÁRIO “Nº 5” – € ç", "DBEdit1=1705"} << "Registro Gravado com Sucesso!!!" << "";
    }
    void verificacoes()
    {
        QFETCH(QStringList, mudancas);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        TFrmLeiManual f;
        f.show();
        const int antes = leis();
        f.BtnIncluir->click();
        for (const QString &m : kLeiValida + mudancas)
            preenche(f, m);
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{texto});
        if (foco.isEmpty()) {
            QVERIFY(!f.EmEdicao());
            QCOMPARE(leis(), antes + 1);
        } else {
            QCOMPARE(f.focusWidget()->objectName(), foco);
            QVERIFY(f.EmEdicao());
            QCOMPARE(leis(), antes);
            f.BtnFechar->click();
        }
    }

    // The nature is typed into its combo box up to its column's 30
    // characters, as an edit takes them: what is shown is what is saved.
    void naturezaNoTamanho()
    {
        TFrmLeiManual f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.BtnIncluir->click();
        for (const QString &m : kLeiValida)
            preenche(f, m);
        preenche(f, QStringLiteral("DBEdit1=1706"));
        auto *natureza = static_cast<QComboBox *>(ctl(f, QStringLiteral("DBComboBox2")));
        natureza->setFocus();
        natureza->lineEdit()->selectAll();
        const QString digitado = QStringLiteral("NATUREZA DIGITADA À MÃO, LONGA DEMAIS"); // 37 characters
        QTest::keyClicks(natureza->lineEdit(), digitado);
        QCOMPARE(natureza->currentText(), digitado.left(30));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT NATUREZA FROM QZVQX_LEI WHERE LEI_NUMERO = 1706")).toString(),
                 digitado.left(30));
    }

    // A nature stored in other letters than its item's ("10-Outras
    // Naturezas", the item being in capitals) is kept as it
    // is when the clerk goes through its list under Alterar: clicked and
    // left by Tab, its list opened and closed by Esc, then Confirmar. A
    // nature typed is saved as typed; only an item picked in the list puts
    // the item's letters.
    void naturezaNasSuasLetras_data()
    {
        QTest::addColumn<QString>("passos"); // see naturezaNasSuasLetras
        QTest::addColumn<QString>("gravada");
        const QString guardada = QStringLiteral("10-Outras Naturezas");
        QTest::newRow("clique e Tab") << "Tab" << guardada;
        QTest::newRow("F4, Esc e Tab") << "F4 Esc Tab" << guardada;
        QTest::newRow("Alt+Down, Esc e Confirmar") << "Alt+Down Esc" << guardada;
        QTest::newRow("digitada em minúsculas") << "digita Tab" << QStringLiteral("10-outras naturezas");
        QTest::newRow("primeiro item escolhido") << "F4 Home Return Tab"
                                                 << QStringLiteral("01-LEI ORGÂNICA DO MUNICÍPIO");
    }
    // The steps, after a click on the nature: "F4" and "Alt+Down" open its
    // list, "Esc", "Home" and "Return" go to the list while it is open;
    // "digita": the nature typed in small letters over the one shown;
    // "Tab" leaves it. Then "Confirmar".
    void naturezaNasSuasLetras()
    {
        QFETCH(QString, passos);
        QFETCH(QString, gravada);
        const QString sql = QStringLiteral(
            "SELECT NATUREZA FROM QZVQX_LEI WHERE EMPRESA = 1 AND LEI_NUMERO = 101 AND LEI_ANO = 2000");
        const QVariant original = AmbienteEntrada::valor(sql);
        const auto restaura = qScopeGuard([&] {
            DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_LEI SET NATUREZA = :V "
                                            "WHERE EMPRESA = 1 AND LEI_NUMERO = 101 AND LEI_ANO = 2000"),
                             {{QStringLiteral("V"), original}});
        });
        DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_LEI SET NATUREZA = :V "
                                        "WHERE EMPRESA = 1 AND LEI_NUMERO = 101 AND LEI_ANO = 2000"),
                         {{QStringLiteral("V"), QStringLiteral("10-Outras Naturezas")}});
        TFrmLeiManual f;
        QVERIFY(alteraLei101(f));
        auto *natureza = static_cast<QComboBox *>(ctl(f, QStringLiteral("DBComboBox2")));
        QCOMPARE(natureza->currentText(), QStringLiteral("10-Outras Naturezas"));
        clica(natureza);
        QCOMPARE(f.focusWidget(), natureza);
        const auto aberta = [natureza] { return natureza->view()->isVisible(); };
        for (const QString &passo : passos.split(QLatin1Char(' '))) {
            if (passo == QLatin1String("F4")) {
                QTest::keyClick(natureza, Qt::Key_F4);
                QVERIFY(aberta());
            } else if (passo == QLatin1String("Alt+Down")) {
                QTest::keyClick(natureza, Qt::Key_Down, Qt::AltModifier);
                QVERIFY(aberta());
            } else if (passo == QLatin1String("digita")) {
                digita(natureza, QStringLiteral("10-outras naturezas"));
            } else {
                const Qt::Key tecla = passo == QLatin1String("Esc")    ? Qt::Key_Escape
                                      : passo == QLatin1String("Home") ? Qt::Key_Home
                                      : passo == QLatin1String("Tab")  ? Qt::Key_Tab
                                                                       : Qt::Key_Return;
                QTest::keyClick(aberta() ? static_cast<QWidget *>(natureza->view()) : QApplication::focusWidget(),
                                tecla);
            }
            QCoreApplication::processEvents();
        }
        QVERIFY(!aberta());
        QCOMPARE(natureza->currentText(), gravada);
        clica(f.BtnConfirma);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(AmbienteEntrada::valor(sql).toString(), gravada);
    }

    // Leaving the altered law's year: a blank year and a law that is not
    // registered are refused; a law of another entity is accepted.
    void leiAlterada_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("anoDepois");
        QTest::newRow("sem número") << "" << "" << "" << "" << "";
        QTest::newRow("sem ano") << "1500" << "" << "Ano da Lei alterada não pode ser vazia" << "dbanoalt" << "";
        QTest::newRow("não cadastrada") << "1500" << "2014" << "Nº e Ano da Lei não encontrado!" << "DBEdit2" << "";
        QTest::newRow("cadastrada") << "1500" << "2013" << "" << "" << "2013";
        QTest::newRow("de outra entidade") << "1250" << "2010" << "" << "" << "2010";
    }
    void leiAlterada()
    {
        QFETCH(QString, numero);
        QFETCH(QString, ano);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        QFETCH(QString, anoDepois);
        TFrmLeiManual f;
        f.show();
        f.BtnIncluir->click();
        preenche(f, QStringLiteral("DBEdit4=1"));
        preenche(f, QStringLiteral("DBEdit2=") + numero);
        preenche(f, QStringLiteral("dbanoalt=") + ano);
        f.DbAnoAltExit();
        QCOMPARE(caixas(), texto.isEmpty() ? QStringList{} : QStringList{texto});
        if (!texto.isEmpty()) {
            QCOMPARE(MessageService::history().front().icon, MsgIcon::None);
            QCOMPARE(f.focusWidget()->objectName(), foco);
        }
        QCOMPARE(static_cast<QLineEdit *>(ctl(f, QStringLiteral("dbanoalt")))->text(), anoDepois);
        f.BtnFechar->click();
    }

    // An altered law that is not registered (1234/1999), refused by
    // "Confirmar": its year emptied, the focus on its number. The check
    // keeps answering for the year until it passes, wherever the focus
    // goes: each press runs it again, one box a press, nothing written
    // (going to the year by Tab, or elsewhere by a click, shows nothing
    // yet). Corrected, the law is saved; "Cancelar" drops the refusal.
    void leiAlteradaRecusada_data()
    {
        QTest::addColumn<int>("depois"); // what the clerk does after the refusal
        QTest::addColumn<QString>("texto"); // the box of the next press
        QTest::addColumn<QString>("foco"); // after it; "" when saved
        QTest::addColumn<QString>("gravada"); // 101/2000's altered law then, "number|year"
        const QString vazia = QStringLiteral("Ano da Lei alterada não pode ser vazia");
        const QString gravado = QStringLiteral("Registro Gravado com Sucesso!!!");
        QTest::newRow("nada") << int(Nada) << vazia << "dbanoalt" << "|";
        QTest::newRow("Tab até o ano") << int(TabAteOAno) << vazia << "dbanoalt" << "|";
        QTest::newRow("clique no local") << int(CliqueNoLocal) << vazia << "dbanoalt" << "|";
        QTest::newRow("corrigida") << int(Corrige) << gravado << "" << "1500|2013";
        QTest::newRow("cancelada") << int(Cancela) << gravado << "" << "|";
    }
    void leiAlteradaRecusada()
    {
        QFETCH(int, depois);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        QFETCH(QString, gravada);
        const QString antes = leiAlteradaDa101();
        QCOMPARE(antes, QStringLiteral("|"));
        const auto restaura = qScopeGuard([] {
            DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_LEI SET LEI_NUMEROALT = NULL, LEI_ANOALT = NULL "
                                            "WHERE EMPRESA = 1 AND LEI_NUMERO = 101 AND LEI_ANO = 2000"));
        });
        TFrmLeiManual f;
        QVERIFY(alteraLei101(f));
        QWidget *numero = ctl(f, QStringLiteral("DBEdit2"));
        QWidget *ano = ctl(f, QStringLiteral("dbanoalt"));
        clica(numero);
        digita(numero, QStringLiteral("1234"));
        clica(ano);
        digita(ano, QStringLiteral("1999"));
        clica(f.BtnConfirma);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Nº e Ano da Lei não encontrado!")});
        QCOMPARE(f.focusWidget(), numero);
        QCOMPARE(leiAlteradaDa101(), antes);

        MessageService::clearHistory();
        switch (depois) {
        case Nada:
            break;
        case TabAteOAno:
            QTest::keyClick(numero, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(f.focusWidget(), ano);
            break;
        case CliqueNoLocal:
            clica(ctl(f, QStringLiteral("DBEdit3")));
            break;
        case Corrige:
            digita(numero, QStringLiteral("1500"));
            QTest::keyClick(numero, Qt::Key_Tab);
            QCoreApplication::processEvents();
            digita(ano, QStringLiteral("2013"));
            break;
        case Cancela:
            clica(f.BtnFechar);
            QVERIFY(!f.EmEdicao());
            clica(f.BtnAlterar);
            break;
        }
        QCOMPARE(caixas(), QStringList());
        // Pressed again (and, refused, once more).
        for (int vez = 0; vez < (foco.isEmpty() ? 1 : 2); ++vez) {
            MessageService::clearHistory();
            clica(f.BtnConfirma);
            QCOMPARE(caixas(), QStringList{texto});
            QCOMPARE(leiAlteradaDa101(), gravada);
            if (foco.isEmpty()) {
                QVERIFY(!f.EmEdicao());
            } else {
                QVERIFY(f.EmEdicao());
                QCOMPARE(f.focusWidget()->objectName(), foco);
            }
        }
        if (f.EmEdicao())
            clica(f.BtnFechar);
    }

    void limite()
    {
        TFrmLeiManual f;
        f.show();
        f.BtnIncluir->click();
        bool abriu = false;
        aoAbrir<TFrmLocLimite>(&f, [](TFrmLocLimite &l) {
            QVERIFY(l.CdsLocLimite.Locate(QStringLiteral("COD"), QStringLiteral("2016")));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }, &abriu);
        static_cast<QToolButton *>(ctl(f, QStringLiteral("RzRapidFireButton1")))->click();
        QVERIFY(abriu);
        QCOMPARE(static_cast<QLineEdit *>(ctl(f, QStringLiteral("DbLimLic_Cod")))->text(), QStringLiteral("2016"));
        QCOMPARE(f.focusWidget()->objectName(), QStringLiteral("DbLimLic_Cod"));
        f.BtnFechar->click();
    }

    // Leaving the procurement limit looks the entity up: "Confirmar"
    // pressed straight from the limit, with an entity typed that is not
    // registered, opens the entity picker first and saves nothing; the
    // picker cancelled leaves the entity as typed, with the focus, and the
    // next press saves the law with it.
    void entidadePeloLimite()
    {
        TFrmLeiManual f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.BtnIncluir->click();
        QStringList lei = kLeiValida;
        lei.replace(0, QStringLiteral("DBEdit4=77"));
        for (const QString &a : lei)
            preenche(f, a);
        auto *limite = static_cast<QLineEdit *>(ctl(f, QStringLiteral("DbLimLic_Cod")));
        limite->setFocus();
        QTest::keyClicks(limite, QStringLiteral("2016"));
        const int antes = leis();
        QStringList pickers =
            pickersCancelados(f, [&f] { QTest::mouseClick(f.BtnConfirma, Qt::LeftButton); });
        QCOMPARE(pickers, QStringList{QStringLiteral("TFrmLocEmpresa")});
        QCOMPARE(leis(), antes);
        QVERIFY(MessageService::history().empty());
        QCOMPARE(f.focusWidget(), ctl(f, QStringLiteral("DBEdit4")));

        pickers = pickersCancelados(f, [&f] { QTest::mouseClick(f.BtnConfirma, Qt::LeftButton); });
        QCOMPARE(pickers, QStringList());
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history().front().text, QStringLiteral("Registro Gravado com Sucesso!!!"));
        const int gravadas = AmbienteEntrada::conta(
            QStringLiteral("SELECT COUNT(*) FROM QZVQX_LEI WHERE EMPRESA = 77 AND LEI_NUMERO = '1701' AND LIMLIC_COD = '2016'"));
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_LEI WHERE EMPRESA = 77"));
        QCOMPARE(gravadas, 1);
    }

    // The laws named by the suite's tables come in once, for the main
    // entity, whatever the entity of those already registered (the
    // environment unit's law 1720 is the chamber's); a second
    // import finds nothing new and still reports success.
    void importa()
    {
        TFrmLeiManual f;
        f.show();
        const int antes = f.Modelo->rowCount();
        const QString novas = QStringLiteral(
            "SELECT COUNT(*) FROM QZVQX_LEI WHERE EMPRESA = 1 AND ESFERA = '3-Municipal' AND NATUREZA = '5-Outros' "
            "AND LEI_ALTERA = 'N' AND ((LEI_NUMERO = 123 AND LEI_ANO = 2013 AND DATAAPROVACAO = '2013-06-28') OR "
            "(LEI_NUMERO = 1680 AND LEI_ANO = 2016 AND DATAAPROVACAO = '2016-02-15'))");
        for (int vez = 0; vez < 2; ++vez) {
            MessageService::clearHistory();
            f.RzBitBtn2->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Importação Efetuada com Sucesso!!!")});
            QCOMPARE(MessageService::history().back().caption, QStringLiteral("Informação"));
            QCOMPARE(AmbienteEntrada::conta(novas), 2);
            QCOMPARE(leis(), antes + 2);
            QCOMPARE(f.Modelo->rowCount(), antes + 2);
            QCOMPARE(f.Cds.ChangeCount(), 0);
        }
    }

    // A refused row saves nothing and leaves nothing pending; a law number
    // that is not a number stops the import before anything is added; no
    // law at all is told so.
    void importacaoSemSucesso()
    {
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_LEI WHERE LEI_NUMERO IN (123, 1680)"));
        DM->Conexao.Exec(QStringLiteral("CREATE EXCEPTION E_LEI 'lei recusada'"));
        DM->Conexao.Exec(QStringLiteral(
            "CREATE TRIGGER T_LEI FOR QZVQX_LEI BEFORE INSERT AS BEGIN IF (NEW.LEI_NUMERO = 1680) THEN EXCEPTION E_LEI; END"));
        TFrmLeiManual f;
        f.show();
        const int antes = leis();
        f.RzBitBtn2->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Erro ao Efetuar a Importação!!!")});
        QCOMPARE(leis(), antes);
        QCOMPARE(f.Cds.ChangeCount(), 0);
        QCOMPARE(f.Modelo->rowCount(), antes);
        DM->Conexao.Exec(QStringLiteral("DROP TRIGGER T_LEI"));

        DM->Conexao.Exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES (30, 'L-9', '2016-05-02')"));
        MessageService::clearHistory();
        f.RzBitBtn2->click();
        QCOMPARE(caixas().size(), 1);
        QVERIFY(!caixas().front().contains(QStringLiteral("Importação")));
        QCOMPARE(leis(), antes);
        QCOMPARE(f.Cds.ChangeCount(), 0);

        for (const char *s : {"DELETE FROM CADDECRETO", "DELETE FROM PPA_CADASTRO", "DELETE FROM PARAMORC",
                              "UPDATE TABUNIDADE SET LEI_NUMERO = NULL"})
            DM->Conexao.Exec(QString::fromLatin1(s));
        MessageService::clearHistory();
        f.RzBitBtn2->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Não há registros para importar!!!")});
    }
};

QTEST_MAIN(TstLeiManual)
#include "tst_leimanual.moc"
