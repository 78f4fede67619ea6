// Pickers on the demo database: typed search texts are compared literally
// (quotes and percent signs included) and never reach SQL; double click
// confirms the row under the mouse, Escape cancels except in the court-table
// picker, wherever the focus is in the picker; a row reached by the arrows
// is confirmed by keys alone, Tab leaving the list for "Confirmar".
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/MessageService.h"
#include "platform/ui/Habitos.h"
#include "TestDb.h"
#include "app/ui/ULocConselho.h"
#include "app/ui/ULocEmpresa.h"
#include "app/ui/ULocInterno.h"
#include "app/ui/ULocLimite.h"
#include "app/ui/ULocReceita.h"
#include "app/ui/UPesquisar.h"
#include "LimiteDeEspera.h"
#include "Restaura.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// Makes one picker ready to be shown.
using Picker = std::function<TFrmLocBase *()>;
// The data tables keep each cell as a meta-type value, so the function type is declared to Qt
// here, before addColumn and QFETCH use it as a column type.
Q_DECLARE_METATYPE(Picker)

// Each picker, made ready to be shown.
struct Pickers {
    // Each call of one of these builds a new form on the heap and hands it to the caller. The
    // tests put it in a unique_ptr at once, so no two cases share a form.
    Picker empresa, pesquisar, receita, limite, conselho, interno;
};
// Only the functions are made here. No form exists until a test calls one, so the data functions
// can copy them into their rows freely, while the calls themselves need the database that
// initTestCase opens.
Pickers pickers()
{
    Pickers p;
    p.empresa = [] {
        auto *f = new TFrmLocEmpresa;
        // The picker does not choose its own query here: the caller sets the text and then opens
        // the dataset, in that order, so that the grid has rows when the form appears.
        f->CdsLocEmpresa.SetCommandText(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        f->CdsLocEmpresa.Open();
        return f;
    };
    p.pesquisar = [] {
        auto *f = new TFrmPesquisar;
        // Here only the query text is handed over and nothing is opened. The form loads its rows
        // from VarPesqSQL itself, so the text must be set before the form is shown.
        f->VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
        return f;
    };
    p.receita = [] {
        auto *f = new TFrmLocReceita;
        f->CdsLoc.Open();
        return f;
    };
    p.limite = [] { return new TFrmLocLimite; };
    p.conselho = [] {
        auto *f = new TFrmLocConselho;
        f->CdsLocCons.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_CONSMUNIC ORDER BY codigo"));
        f->CdsLocCons.Open();
        return f;
    };
    p.interno = [] {
        auto *f = new TFrmLocInterno;
        f->LTitulo->setText(QStringLiteral("T.I. TIPO DE ORGÃO"));
        // This list comes from an XML file in the source tree and not from the database. The path
        // is built from a compile-time macro, so the test needs the source directory to be present
        // when it runs.
        f->Carrega(QStringLiteral(QZVQX_SOURCE_DIR) + QStringLiteral("\\data\\zelbo\\tipo_orgao.xml"));
        return f;
    };
    return p;
}

// One database is opened for the whole class, and the rows that initTestCase inserts stay for all
// the cases. Tests of rows and captions just show a form, while those that need its result run it
// modally through executa, with the clicks and keys given as a function.
class TstPickers : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    // Declared after m_dir so that it is destroyed before it: members go in reverse order, and the
    // data module must not outlive the directory it was made from.
    std::unique_ptr<TDM> m_dm;

    // Reads the model as the grid displays it, one text per row in the order shown, so filtered
    // rows are absent and numbers come formatted. The field is looked up by name, which keeps
    // callers independent of the column order.
    static QStringList coluna(TFrmLocBase &f, const QString &campo)
    {
        QStringList out;
        const int c = f.Modelo->ColumnOfField(campo);
        for (int r = 0; r < f.Modelo->rowCount(); ++r)
            out << f.Modelo->index(r, c).data().toString();
        return out;
    }

    // Types the text key by key, as the user would.
    static void digita(QWidget *w, const QString &texto)
    {
        for (QChar c : texto) {
            // keyClick takes a plain char, which holds only ASCII safely. A letter such as "â" is
            // sent as an event with an unknown key that carries the letter as its text, and the
            // line edit inserts that text.
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The name of the control that has the focus.
    static QString nomeDoFoco()
    {
        const QWidget *w = QApplication::focusWidget();
        // With no focus at all the name is empty, so the caller's comparison fails with a readable
        // message and no null pointer is followed.
        return w ? w->objectName() : QString();
    }

    // Runs `acao` once the dialog's modal loop is running, which `acao` must
    // end.
    static int executa(QDialog &d, std::function<void()> acao)
    {
        // The timer is set before exec, which blocks, and fires when the dialog's own loop starts
        // handling events. With the dialog as its context, the call is dropped if the dialog dies
        // first. A failed check in here leaves only this function, not the test that called
        // executa.
        QTimer::singleShot(0, &d, [&d, acao] {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            acao();
        });
        // Built before exec and still alive after it, so that it covers the whole modal loop. Its
        // text is empty when the limit was not passed; otherwise it is reported as a failure of
        // the running test, and the result is returned all the same.
        const LimiteDosLacos limite("o fim de " + QByteArray(d.metaObject()->className()));
        const int r = d.exec();
        if (!limite.passou().isEmpty())
            QTest::qFail(limite.passou().constData(), __FILE__, __LINE__);
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every message is answered with its default result, so no message box stops the run
        // waiting for a user.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        HabitosDaSuite(); // as the program's main window does
        m_dm = m_dir.makeModule();
        DM->Conexao.Open();
        // Names with a quote, a percent sign and lower case letters.
        for (const auto &[cod, nome] :
             std::initializer_list<std::pair<int, const char *>>{{12, "FUNDO D'ÁGUA E ESGOTO"},
                                                                 {20, "INSTITUTO 100% PREVIDÊNCIA"},
                                                                 {21, "fundo municipal da câmara"}})
            DM->Conexao.Exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (:E, :N)"),
                             {{QStringLiteral("E"), cod}, {QStringLiteral("N"), QString::fromUtf8(nome)}});
        // A revenue code whose name has a quote and a percent sign.
        DM->Conexao.Exec(QStringLiteral(
            "INSERT INTO CONPLA_QZV (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('41922990000', 'OUTRAS', 'A', 'C', 'P')"));
        // The name is bound as a parameter, so its apostrophe needs no escaping. The two rows
        // agree by number: the BALCO above, 41922990000, is a 4 followed by the CODRENUMERO
        // 1922990000.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO, CODRENUMERO) VALUES "
                                        "('1922.99.00.00.00', :N, 'S', '1922990000')"),
                         {{QStringLiteral("N"), QStringLiteral("TAXA D'ÁGUA - 10% DO CONSUMO")}});
    }

    // Runs before each data row too, so a check that the history is empty speaks of that case
    // alone and not of messages left by an earlier one.
    void init() { MessageService::clearHistory(); }

    void pesquisar_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("esperados"); // EMPRESA of the rows shown

        // "*" stands for every row of the table. The test replaces it with the codes read from the
        // database, so the demo data can grow without changing these cases.
        QTest::newRow("vazio") << "NOME" << "" << QStringList{"*"};
        // Entity 21 was inserted in lower case and the edit turns the typed text to upper case, so
        // finding it shows that the comparison ignores case, accented letters included.
        QTest::newRow("minusculas") << "NOME" << "câmara" << QStringList{"2", "21"};
        QTest::newRow("no meio") << "NOME" << "vorlanda" << QStringList{"1", "2"};
        QTest::newRow("apostrofo") << "NOME" << "d'á" << QStringList{"12"};
        QTest::newRow("so apostrofo") << "NOME" << "'" << QStringList{"12"};
        QTest::newRow("porcento") << "NOME" << "100%" << QStringList{"20"};
        // As a wildcard a lone percent sign would match every name; compared literally it finds
        // only entity 20, the one with "100%".
        QTest::newRow("so porcento") << "NOME" << "%" << QStringList{"20"};
        QTest::newRow("sem resultado") << "NOME" << "' OR '1'='1" << QStringList();
        // A whole-number column is compared for equality and not by part of the text: "2" must not
        // bring 12, 20 or 21, which are also in the table.
        QTest::newRow("inteiro igual") << "EMPRESA" << "2" << QStringList{"2"};
        // Text that is not a whole number gives an empty list, and no message either, as the check
        // of the history in the test requires.
        QTest::newRow("inteiro invalido") << "EMPRESA" << "2'" << QStringList();
        QTest::newRow("brancos mostram tudo") << "EMPRESA" << "  " << QStringList{"*"};
    }

    void pesquisar()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QStringList, esperados);
        QStringList todas;
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"));
        while (q.next())
            todas << q.value(0).toString();
        if (esperados == QStringList{QStringLiteral("*")})
            esperados = todas;
        TFrmPesquisar f;
        // Building the form also sets the global FrmPesquisar to it.
        QCOMPARE(FrmPesquisar, &f);
        f.VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
        f.LabTitulo->setText(QStringLiteral("Pesquisar Entidades"));
        f.show();
        // Before a column is picked, the search is on the first one of the query, EMPRESA.
        QCOMPARE(f.LabCampo->text(), QStringLiteral("Pesquisando por EMPRESA"));
        // Making a cell current is what chooses the column to search, and with it the kind of
        // comparison: "I" for the whole-number EMPRESA, "S" for text. It must come before the
        // typing, which filters by the column chosen at that moment.
        f.DBGrid1->setCurrentIndex(f.Modelo->index(0, f.Modelo->ColumnOfField(campo)));
        QCOMPARE(f.VarCampoFiltro, campo);
        QCOMPARE(VarTipoCampo, campo == QLatin1String("EMPRESA") ? QStringLiteral("I") : QStringLiteral("S"));
        digita(f.EdtFiltro, digitado);
        QCOMPARE(f.EdtFiltro->text(), digitado.toUpper());
        QCOMPARE(coluna(f, QStringLiteral("EMPRESA")), esperados);
        // The column chosen stays while typing.
        QCOMPARE(f.VarCampoFiltro, campo);
        QVERIFY(MessageService::history().empty());

        // Emptying the edit shows every row again.
        f.EdtFiltro->clear();
        QCOMPARE(coluna(f, QStringLiteral("EMPRESA")), todas);
    }

    void duploCliqueConfirma()
    {
        TFrmLocEmpresa f;
        f.CdsLocEmpresa.SetCommandText(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        f.CdsLocEmpresa.Open();
        const int r = executa(f, [&f] {
            // The cell's rectangle is known only once the grid is laid out, so it is taken inside
            // the modal loop. Row 1 is the second one, so a picker that merely answered its first
            // row would fail.
            const QRect cel = f.DBGrid1->visualRect(f.Modelo->index(1, 1));
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, cel.center());
            QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, cel.center());
        });
        QCOMPARE(r, int(QDialog::Accepted));
        // The answer is read after the dialog has closed: the dataset stays on the confirmed row
        // for as long as the form lives. Entities are ordered by code, so the second row is entity
        // 2.
        QCOMPARE(f.CdsLocEmpresa.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 2);
        QCOMPARE(f.LabTitulo->text(), QStringLiteral("Pesquisa Entidades"));
        QCOMPARE(f.windowTitle(), QStringLiteral("QZV - QX"));
        QCOMPARE(f.Modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    }

    // Escape cancels each picker from its grid and from its search edit;
    // the court-table picker ignores it and its "Fechar" cancels it.
    void escapeCancela_data()
    {
        QTest::addColumn<Picker>("abre");
        QTest::addColumn<QString>("foco");  // objectName of the control given the focus
        QTest::addColumn<QString>("botao"); // the cancel button's text
        QTest::addColumn<bool>("cancela");  // by Escape
        const Pickers p = pickers();
        QTest::newRow("entidades") << p.empresa << "DBGrid1" << "Cancelar" << true;
        QTest::newRow("pesquisar") << p.pesquisar << "DBGrid1" << "Cancelar" << true;
        QTest::newRow("pesquisar, filtro") << p.pesquisar << "EdtFiltro" << "Cancelar" << true;
        QTest::newRow("receitas") << p.receita << "DBGrid1" << "Cancelar" << true;
        QTest::newRow("receitas, busca") << p.receita << "Edit1" << "Cancelar" << true;
        QTest::newRow("limites") << p.limite << "DBGrid1" << "Cancelar" << true;
        QTest::newRow("conselhos") << p.conselho << "DBGrid1" << "Cancelar" << true;
        QTest::newRow("tabela do tribunal") << p.interno << "DBGrid1" << "Fechar" << false;
    }
    void escapeCancela()
    {
        QFETCH(Picker, abre);
        QFETCH(QString, foco);
        QFETCH(QString, botao);
        QFETCH(bool, cancela);
        std::unique_ptr<TFrmLocBase> f(abre());
        bool aberto = false;
        const int r = executa(*f, [&] {
            QVERIFY(f->Modelo->rowCount() > 0);
            auto *w = f->findChild<QWidget *>(foco);
            QVERIFY(w);
            // A table receives mouse events on its viewport, while the focus belongs to the table
            // itself. The grid is therefore clicked through the viewport at its first row, and a
            // plain control is clicked directly.
            if (w == f->DBGrid1)
                QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {},
                                  f->DBGrid1->visualRect(f->Modelo->index(0, 0)).center());
            else
                QTest::mouseClick(w, Qt::LeftButton);
            // The key below is sent straight to this control, so the check makes sure that the
            // click really gave it the focus, as it would be for a user.
            QCOMPARE(QApplication::focusWidget(), w);
            QTest::keyClick(w, Qt::Key_Escape);
            // Still visible means that Escape was ignored. The cancel button is then pressed, as
            // the modal loop has to end for executa to return.
            aberto = f->isVisible();
            QCOMPARE(f->BtnCancelar->text(), botao);
            if (aberto)
                QTest::mouseClick(f->BtnCancelar, Qt::LeftButton);
        });
        // Escape and the cancel button both give Rejected, so the result alone cannot tell them
        // apart; whether the form was still open after Escape does.
        QCOMPARE(aberto, !cancela);
        QCOMPARE(r, int(QDialog::Rejected));
    }

    // A row reached by the arrows in each picker's list (the second, where
    // it has two), "Confirmar" reached from the list by Tab and pressed by
    // Space: the picker answers that row.
    void escolhePeloTeclado_data()
    {
        QTest::addColumn<Picker>("abre");
        const Pickers p = pickers();
        QTest::newRow("entidades") << p.empresa;
        QTest::newRow("pesquisar") << p.pesquisar;
        QTest::newRow("receitas") << p.receita;
        QTest::newRow("limites") << p.limite;
        QTest::newRow("conselhos") << p.conselho;
        QTest::newRow("tabela do tribunal") << p.interno;
    }
    void escolhePeloTeclado()
    {
        QFETCH(Picker, abre);
        std::unique_ptr<TFrmLocBase> f(abre());
        QString foco;
        // Both values are filled inside the modal loop and checked after it. If a check in there
        // fails early, the empty name and the -1 remain.
        int linha = -1;
        const int r = executa(*f, [&] {
            // Closed whatever the outcome, for the test to end.
            const auto fecha = qScopeGuard([&f] {
                // After a successful confirmation the form is already hidden, so reject is skipped
                // and the Accepted result stands.
                if (f->isVisible())
                    f->reject();
            });
            QVERIFY(f->Modelo->rowCount() > 0);
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {},
                              f->DBGrid1->visualRect(f->Modelo->index(0, 0)).center());
            QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
            QTest::keyClick(f->DBGrid1, Qt::Key_Down);
            linha = f->DBGrid1->currentIndex().row();
            // With two rows or more the arrow leads to row 1. With a single row it has nowhere to
            // go and stays on row 0, which is what qMin(1, 0) gives.
            QCOMPARE(linha, qMin(1, f->Modelo->rowCount() - 1));
            // Each Tab goes to whatever has the focus by then, as on a real keyboard. Six are
            // enough for these forms, and the bound stops the loop if the button is never reached.
            for (int i = 0; i < 6 && QApplication::focusWidget() != f->BtnConfirmar; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Taken before Space is pressed, since that closes the dialog and the focus goes with
            // it.
            foco = nomeDoFoco();
            if (QApplication::focusWidget() == f->BtnConfirmar)
                QTest::keyClick(f->BtnConfirmar, Qt::Key_Space);
        });
        QCOMPARE(foco, QStringLiteral("BtnConfirmar"));
        QCOMPARE(r, int(QDialog::Accepted));
        // Records are counted from 1 and grid rows from 0, so row 1 must leave the dataset on
        // record 2.
        QCOMPARE(f->Modelo->Source()->DataSet()->RecNo(), linha + 1);
    }

    void receita_data()
    {
        // The value given to TipoFiltro. Mode 1 with an empty search leaves a single code of 13
        // characters, 1932.99.51.01, where codes such as 1112.02.00.00.00 have 16.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QStringList>("esperados");

        // "*": at least these, in code order.
        const QStringList todos{"*", "1112.02.00.00.00", "1113.05.00.00.00", "1325.01.00.00.00", "1721.01.02.00.00",
                                "1922.99.00.00.00"};
        QTest::newRow("tudo") << 0 << "" << todos;
        QTest::newRow("nome") << 0 << "PREDIAL" << QStringList{"1112.02.00.00.00"};
        // The same edit searches names and codes: "1113" is found in the code, "PREDIAL" in the
        // name.
        QTest::newRow("codigo") << 0 << "1113" << QStringList{"1113.05.00.00.00"};
        QTest::newRow("apostrofo") << 0 << "D'ÁGUA" << QStringList{"1922.99.00.00.00"};
        QTest::newRow("porcento literal") << 0 << "10%" << QStringList{"1922.99.00.00.00"};
        // As a wildcard the underscore would match any character and so list everything; taken
        // literally it is in no row.
        QTest::newRow("sublinhado literal") << 0 << "_" << QStringList();
        QTest::newRow("brancos aparados") << 0 << "  PREDIAL " << QStringList{"1112.02.00.00.00"};
        // The non-tax active-debt revenue of the court fines (db/dividas).
        QTest::newRow("modo 1 treze caracteres") << 1 << "" << QStringList{"1932.99.51.01"};
    }

    void receita()
    {
        QFETCH(int, modo);
        QFETCH(QString, busca);
        TFrmLocReceita f;
        f.CdsLoc.Open();
        f.TipoFiltro = modo;
        f.show();
        // The list is filtered when the text changes, and setting an empty text on an empty edit
        // changes nothing. For an empty search an "x" is therefore typed first and cleared, which
        // makes the filter run with the mode set above.
        f.Edit1->setText(busca.isEmpty() ? QStringLiteral("x") : busca);
        if (busca.isEmpty())
            f.Edit1->clear();
        QFETCH(QStringList, esperados);
        const QStringList codigos = coluna(f, QStringLiteral("CODRE"));
        // value(0) gives an empty string for an empty list, so the cases that expect no row pass
        // through here without an index error and are compared exactly below.
        if (esperados.value(0) == QLatin1String("*")) {
            for (const QString &c : esperados.mid(1))
                QVERIFY2(codigos.contains(c), qPrintable(c));
            QStringList ordenados = codigos;
            ordenados.sort();
            QCOMPARE(codigos, ordenados);
        } else {
            QCOMPARE(codigos, esperados);
        }
        QVERIFY(MessageService::history().empty());
        // Closing the picker puts the mode back to 0 and empties the filter text, so a later use
        // starts unfiltered unless its caller sets the mode again.
        f.reject();
        QCOMPARE(f.TipoFiltro, 0);
        QVERIFY(f.VarFiltro.isEmpty());
    }

    void limiteEConselho()
    {
        TFrmLocLimite l;
        l.show();
        QCOMPARE(l.Modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Convite para Obras"));
        const int linha = coluna(l, QStringLiteral("COD")).indexOf(QStringLiteral("2016"));
        QVERIFY(linha >= 0);
        // The grid shows amounts in the Brazilian form, with points between thousands and a comma
        // before two decimals, and coluna would return them that way as well.
        QCOMPARE(l.Modelo->index(linha, l.Modelo->ColumnOfField(QStringLiteral("CNVOBR"))).data().toString(),
                 QStringLiteral("150.000,00"));
        QCOMPARE(l.Modelo->index(linha, l.Modelo->ColumnOfField(QStringLiteral("CNCOBR"))).data().toString(),
                 QStringLiteral("1.500.000,01"));

        TFrmLocConselho c;
        c.CdsLocCons.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_CONSMUNIC ORDER BY codigo"));
        c.CdsLocCons.Open();
        c.show();
        QCOMPARE(c.Modelo->columnCount(), 7);
        // This picker shows the field's own name as the caption, where the limits above have a
        // written one.
        QCOMPARE(c.Modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("TIPO_CONSELHO"));
        const QStringList conselhos = coluna(c, QStringLiteral("TIPO_CONSELHO"));
        QVERIFY(conselhos.indexOf(QStringLiteral("CONSELHO MUNICIPAL DE SAÚDE")) >= 0);
        // Codes order the list, so health must come before FUNDEB. A missing name has index -1:
        // the check above rules that out for the first, and for the second this comparison fails.
        QVERIFY(conselhos.indexOf(QStringLiteral("CONSELHO MUNICIPAL DE SAÚDE")) <
                conselhos.indexOf(QStringLiteral("CONSELHO DO FUNDEB")));
    }

    // A picker minimised and restored by the window manager comes back as
    // the clerk left it: the filter typed, the rows it shows, the current
    // row and the focus, and "Confirmar" then answers that row.
    void restauradoComoFicou_data()
    {
        QTest::addColumn<bool>("noFiltro"); // the focus in the search edit, else in the grid
        QTest::newRow("foco na pesquisa") << true;
        QTest::newRow("foco na grade") << false;
    }
    void restauradoComoFicou()
    {
        QFETCH(bool, noFiltro);
        TFrmPesquisar f;
        f.VarPesqSQL = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
        QStringList antes;
        QWidget *foco = nullptr;
        const int r = executa(f, [&] {
            // A failed check leaves no dialog open.
            const auto fecha = qScopeGuard([&f] {
                if (f.isVisible())
                    f.reject();
            });
            // The name column has to be current before the typing, or "fundo" would be looked for
            // in the whole-number column and leave no row.
            f.DBGrid1->setCurrentIndex(f.Modelo->index(0, f.Modelo->ColumnOfField(QStringLiteral("NOME"))));
            f.EdtFiltro->setFocus();
            digita(f.EdtFiltro, QStringLiteral("fundo"));
            antes = coluna(f, QStringLiteral("EMPRESA"));
            // Both "FUNDO D'ÁGUA E ESGOTO" (12) and "fundo municipal da câmara" (21) match, so row
            // 1 exists below. The absence of entity 1 shows that the filter really took rows out.
            QVERIFY(antes.size() >= 2 && antes.contains(QStringLiteral("21")) && !antes.contains(QStringLiteral("1")));
            const QRect cel = f.DBGrid1->visualRect(f.Modelo->index(1, 1));
            // A click moves the focus to the grid, while setCurrentIndex changes the row and
            // leaves the focus in the edit. Both ways choose row 1, so a fall back to the first
            // row after restoring would be noticed.
            if (!noFiltro)
                QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, cel.center());
            else
                f.DBGrid1->setCurrentIndex(f.Modelo->index(1, 1));
            foco = QApplication::focusWidget();
            QCOMPARE(foco, noFiltro ? static_cast<QWidget *>(f.EdtFiltro) : f.DBGrid1);

            QVERIFY(minimizaERestaura(&f));
            QCOMPARE(f.EdtFiltro->text(), QStringLiteral("FUNDO"));
            QCOMPARE(coluna(f, QStringLiteral("EMPRESA")), antes);
            QCOMPARE(f.DBGrid1->currentIndex().row(), 1);
            QCOMPARE(QApplication::focusWidget(), foco);
            f.BtnConfirmar->click();
        });
        QCOMPARE(r, int(QDialog::Accepted));
        // The expected code was noted before the form was minimised, so this ties the answer to
        // the row the clerk had chosen then.
        QCOMPARE(f.CdsPesquisa.FieldByName(QStringLiteral("EMPRESA")).AsString(), antes.value(1));
    }

    // Alternate rows on the two colours, the selected row on the third.
    void cores()
    {
        TFrmLocEmpresa f;
        f.show();
        QCOMPARE(f.Modelo->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
        QCOMPARE(f.Modelo->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
        QCOMPARE(f.Modelo->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // The colour of the selection comes from the grid's palette, unlike the alternating ones,
        // which the model gives row by row.
        QCOMPARE(f.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(0xF7, 0xDE, 0x9C));
    }
};

// Creates a QApplication, which the forms need, before running the tests.
QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
