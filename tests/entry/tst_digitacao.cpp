// A clerk typing through the entry forms of the catalogue over the
// demonstration database: Enter and Tab run from the first control of a new
// row to the last, every press moving on (empty and filled dates, picker
// buttons, combo boxes, groups of choices); numbers are read in the forms the
// program shows them and an unreadable one stops the save with the field's
// name, never saved as empty. A field the program gives the focus to is
// typed over; Enter on the focused "Confirmar" saves. A click into a date
// typed in part keeps what is there; a double press on "Cancela&r" cancels
// and closes nothing.
#include "AmbienteEntrada.h"
#include "CaixaNaTela.h"
#include "CamposEntrada.h"
#include "app/ui/UEntidade.h"
#include "app/ui/UTipoOrgao.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UInscDivida.h"
#include "platform/DbText.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Habitos.h"
#include "reports/ui/UDigAnexos.h"
#include "Roda.h"
#include "TeclasDaJanela.h"
#include "platform/ui/CaixasMensagem.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSqlRecord>
#include <QToolButton>

namespace {

// The catalogue's data-entry forms (the others are review grids, tools or
// the plan-execution form, whose rows come from the budget).
const QStringList kFormularios = {"01.00", "02.03", "03.00", "04.00", "05.01", "05.02", "05.03", "06.01", "06.02",
                                  "06.03", "06.04", "06.05", "09.01", "09.02", "10.01", "10.02", "10.03", "11.01",
                                  "11.02", "11.03", "11.05", "12.01", "12.02", "13.00", "15.03", "18.01", "18.02",
                                  "18.03", "18.04", "18.05", "18.06", "18.07", "19.01", "19.02", "19.03", "19.04",
                                  "22.00"};

// The window `w` shown and active.
void mostra(QWidget *w, const QString &nome)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w, 20000))
        qWarning("window %s not active", qPrintable(nome));
}

// The form of the catalogue's item `codigo`, or the entry form of an annex
// ("Anexo XXIII"), shown and active.
std::unique_ptr<QDialog> abre(const QString &codigo)
{
    const QString anexo = QStringLiteral("Anexo ");
    std::unique_ptr<QDialog> f(codigo.startsWith(anexo) ? NovoFrmDigAnexo(codigo.mid(anexo.size()))
                                                        : ItemDoCatalogo(codigo).formulario(nullptr));
    if (!f)
        qFatal("no form for %s", qPrintable(codigo));
    mostra(f.get(), codigo);
    return f;
}

// A new row in the form's first section, and the panel of its controls.
QWidget *incluiLinha(QDialog &f)
{
    if (auto *e = qobject_cast<TFrmEntrada *>(&f)) {
        e->BtnIncluir->click();
        return e->PainelEdicao;
    }
    static_cast<QPushButton *>(controle(f, QStringLiteral("BtnIncluir")))->click();
    return controle(f, QStringLiteral("CodInscr"))->parentWidget();
}

// The controls of `painel` a user reaches with the keyboard, in the order
// Tab visits them.
QList<QWidget *> alcancaveis(QWidget *painel)
{
    QList<QWidget *> out;
    for (QWidget *w = painel->nextInFocusChain(); w && w != painel; w = w->nextInFocusChain()) {
        if (!painel->isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() ||
            !w->isEnabled() || !w->isVisibleTo(painel->window()))
            continue;
        if (!out.contains(w))
            out << w;
    }
    return out;
}

// Rows of the form's table that meet `condicao`.
int contaNaTabela(TFrmEntrada &f, const QString &condicao, const SqlParams &p = {})
{
    return AmbienteEntrada::conta(
        QStringLiteral("SELECT COUNT(*) FROM ") + f.Cds.UpdateTable() + QStringLiteral(" WHERE ") + condicao, p);
}

bool memo(const QWidget *w) { return w->inherits("QPlainTextEdit") || w->inherits("QTextEdit"); }

// Every row of a table, as the database holds it.
QStringList gravadas(const QString &tabela)
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT * FROM ") + tabela);
    QStringList out;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < q.record().count(); ++i)
            valores << q.value(i).toString();
        out << valores.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

// How "Confirmar" is pressed while a field is being left.
enum class Ordem {
    Clique,            // the press takes the focus; the click comes before the field's exit runs
    ExitAntesDeSoltar, // the field's exit runs between the press and the release
    DepoisDaCaixa,     // the field left by Tab first (its box), then a click
    JanelaInativa,     // a click in a window that is not active: it moves no focus
    // The field left by Tab first, its box a window of its own that took the
    // activation, which the window system has not given back when the click
    // comes: the check's focus moved no focus event.
    DepoisDaCaixaNaTela,
};
const char *const kOrdens[] = {"clique", "saída antes de soltar", "depois da caixa", "janela inativa",
                               "depois da caixa na tela"};

// "Alterar" on the first stored row of the form, into `campo` by Tab from
// the control before it, `antes` assigned, what the clerk types over the
// field's value ("" deletes it).
void digitaNoCampo(TFrmEntrada &f, QWidget *campo, const QStringList &antes, const QString &digitado)
{
    f.BtnAlterar->click();
    QVERIFY(f.EmEdicao());
    // Each key once the previous one has had its effect, as the clerk's.
    campo->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(campo, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), campo);
    preenche(f, antes);
    if (digitado.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    else
        QTest::keyClicks(campo, digitado);
    MessageService::clearHistory();
}

// Presses "Confirmar" of `f` in the `ordem` given, `campo` holding the focus.
void confirmaSaindo(TFrmEntrada &f, QWidget *campo, Ordem ordem, QWidget &outra)
{
    switch (ordem) {
    case Ordem::Clique:
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        break;
    case Ordem::ExitAntesDeSoltar:
        QTest::mousePress(f.BtnConfirma, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseRelease(f.BtnConfirma, Qt::LeftButton);
        break;
    case Ordem::DepoisDaCaixa:
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), campo);
        QCOMPARE(caixas().size(), 1);
        MessageService::clearHistory();
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        break;
    case Ordem::DepoisDaCaixaNaTela:
        MessageService::setAnswerer(&caixaNaTela);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeWindow());
        QCOMPARE(f.focusWidget(), campo);
        QCOMPARE(caixas().size(), 1);
        MessageService::clearHistory();
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        break;
    case Ordem::JanelaInativa:
        outra.show();
        QApplication::setActiveWindow(&outra);
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        break;
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The windows whose "Cancela&r" (or "Cancelar") becomes "Fecha&r"
// ("Fechar") when an edit ends: the catalogue's forms (by code), the
// entity's and the organ types' configuration.
std::unique_ptr<QWidget> abreJanela(const QString &nome, const QString &zelbo)
{
    const bool entidade = nome == QLatin1String("Entidade");
    if (!entidade && nome != QStringLiteral("Tipo de Órgão"))
        return abre(nome);
    std::unique_ptr<QWidget> w;
    if (entidade) {
        w = std::make_unique<TFrmEntidade>();
        // Freed by its owner here, not on close.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
    } else {
        w = std::make_unique<TFrmTipoOrgao>(zelbo);
    }
    mostra(w.get(), nome);
    return w;
}

// The button that puts `janela` into edit state: "Alterar", or "Incluir"
// where the form has no "Alterar" (its rows are only added).
QPushButton *botaoDeEdicao(QWidget &janela)
{
    if (auto *e = qobject_cast<TFrmEntrada *>(&janela))
        return e->BtnAlterar->isVisible() ? e->BtnAlterar : e->BtnIncluir;
    if (auto *b = janela.findChild<QPushButton *>(QStringLiteral("BtnAlterar")))
        return b;
    return janela.findChild<QPushButton *>(QStringLiteral("BtnAltera"));
}

} // namespace

class TstDigitacao : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    void initTestCase() { m_amb = std::make_unique<AmbienteEntrada>(); }
    void init()
    {
        m_amb->resposta = mrNone;
        MessageService::clearHistory();
    }

    // From the first control of a new row to the last, every Enter (or
    // every Tab) moves the focus forward to a control not visited before:
    // no date, picker button or combo box keeps it, none is skipped, and
    // after the last one the focus leaves the panel. A memo keeps its Enter
    // for new lines and is left with Tab. The risk form moves with Tab only.
    // Only a field whose look-up opens its picker keeps the focus until the
    // picker has answered. Past the last control the key reaches a button.
    void caminho_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tecla");
        for (const QString &c : kFormularios) {
            if (c != QLatin1String("13.00"))
                QTest::newRow(qPrintable(c + QStringLiteral(" Enter"))) << c << int(Qt::Key_Return);
            QTest::newRow(qPrintable(c + QStringLiteral(" Tab"))) << c << int(Qt::Key_Tab);
        }
    }
    void caminho()
    {
        QFETCH(QString, codigo);
        QFETCH(int, tecla);
        auto f = abre(codigo);
        QWidget *painel = incluiLinha(*f);
        QCoreApplication::processEvents();
        const QList<QWidget *> controles = alcancaveis(painel);
        QVERIFY(!controles.isEmpty());

        // A picker that the look-up of a field opens on leaving it (the
        // newer forms look up an empty code too) is answered with its
        // current row, as a user would choose; the focus is then back in
        // the field, and the next press goes on.
        int abertos = 0;
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<QDialog *>(m); d && d != f.get()) {
                ++abertos;
                d->accept();
            }
        });
        vigia.start();

        controles.first()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QList<QWidget *> visitados{f->focusWidget()};
        for (int passo = 0; passo <= 2 * controles.size(); ++passo) {
            QWidget *de = f->focusWidget();
            QVERIFY(de);
            if (!painel->isAncestorOf(de))
                break;
            const int k = tecla == Qt::Key_Return && memo(de) ? int(Qt::Key_Tab) : tecla;
            const int antes = abertos;
            QTest::keyClick(de, Qt::Key(k));
            QCoreApplication::processEvents();
            QWidget *para = f->focusWidget();
            if (para == de && abertos > antes)
                continue; // the field's picker has answered
            QVERIFY2(para && para != de, qPrintable(QStringLiteral("stays on ") + de->objectName()));
            if (!painel->isAncestorOf(para))
                break;
            QVERIFY2(!qobject_cast<QToolButton *>(para) && !qobject_cast<QPushButton *>(para),
                     qPrintable(QStringLiteral("button ") + para->objectName()));
            QVERIFY2(!visitados.contains(para),
                     qPrintable(QStringLiteral("back to ") + para->objectName() + QStringLiteral(" from ") +
                                de->objectName()));
            visitados << para;
        }
        QVERIFY2(!painel->isAncestorOf(f->focusWidget()), "the focus never left the panel");
        // Past the panel the same key goes on to the buttons: nothing on
        // the way (the page tabs of a form included) keeps it.
        for (int passo = 0; passo < 10 && !qobject_cast<QPushButton *>(f->focusWidget()); ++passo) {
            QWidget *de = f->focusWidget();
            QTest::keyClick(de, Qt::Key(tecla));
            QCoreApplication::processEvents();
            QVERIFY2(f->focusWidget() != de, qPrintable(QStringLiteral("stays on ") + de->metaObject()->className() +
                                                        QLatin1Char(' ') + de->objectName()));
        }
        QVERIFY2(qobject_cast<QPushButton *>(f->focusWidget()), qPrintable(f->focusWidget()->objectName()));
        vigia.stop();
        // Every field still open to typing was visited (a field that a
        // choice made on the way closed is not).
        for (QWidget *w : controles) {
            const bool dado = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                              qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) || memo(w);
            QVERIFY2(!dado || !w->isEnabled() || visitados.contains(w),
                     qPrintable(QStringLiteral("skipped ") + w->objectName()));
        }
        QVERIFY2(MessageService::history().empty() || codigo == QLatin1String("15.03"), qPrintable(caixas().join(QLatin1Char('|'))));
    }

    // One Enter or Tab leaves a date, empty or filled; Shift+Tab and Up go
    // back at once.
    void data_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::newRow("lei vazia") << "01.00" << "data" << "";
        QTest::newRow("lei preenchida") << "01.00" << "data" << "15/03/2016";
        QTest::newRow("estimativa vazia") << "02.03" << "data" << "";
        QTest::newRow("decreto vazia") << "22.00" << "data" << "";
        QTest::newRow("decreto preenchida") << "22.00" << "data" << "01/04/2016";
    }
    void data()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, data);
        QFETCH(QString, valor);
        auto f = abre(codigo);
        QWidget *painel = incluiLinha(*f);
        auto *d = qobject_cast<DateEdit *>(controle(*f, data));
        QVERIFY(d);
        preenche(*f, data + QLatin1Char('=') + valor);
        Q_UNUSED(painel);
        const QList<QWidget *> controles = alcancaveis(f.get());
        // The focus chain goes round the window.
        const int n = int(controles.size());
        const int i = int(controles.indexOf(d));
        QVERIFY(i >= 0 && n > 2);
        QWidget *depois = controles.at((i + 1) % n);
        QWidget *antes = controles.at((i + n - 1) % n);
        const struct {
            Qt::Key tecla;
            Qt::KeyboardModifiers mod;
            QWidget *alvo;
        } casos[] = {{Qt::Key_Return, Qt::NoModifier, depois}, {Qt::Key_Enter, Qt::KeypadModifier, depois},
                     {Qt::Key_Tab, Qt::NoModifier, depois},    {Qt::Key_Down, Qt::NoModifier, depois},
                     {Qt::Key_Backtab, Qt::ShiftModifier, antes}, {Qt::Key_Up, Qt::NoModifier, antes}};
        for (const auto &c : casos) {
            d->setFocus(Qt::OtherFocusReason);
            QCOMPARE(f->focusWidget(), d);
            QTest::keyClick(d, c.tecla, c.mod);
            QCOMPARE(f->focusWidget(), c.alvo);
            QCoreApplication::processEvents();
        }
        QCOMPARE(d->Vazia(), valor.isEmpty());
        qobject_cast<TFrmEntrada *>(f.get())->BtnFechar->click();
    }

    // A number typed key by key in the forms the program shows is saved as
    // that number exactly, also where the field is required, and shown as
    // saved; anything else, or a number the column would not hold as typed,
    // stays in the edit as typed and stops the save before any other check
    // with the field's name (and what it takes) and the focus on it, and
    // nothing is written.
    void numeros_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("linha"); // a complete row ("" for a refused number)
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("gravado"); // the column as the database holds it, "" when refused
        QTest::addColumn<QString>("mensagem");
        const QStringList risco = {"DBEdit4=1234", "DBEdit2=PASSIVO DIGITADO", "DBEdit3=PROVIDENCIA"};
        const QStringList reuniao = {"DBEdit4=1", "TipoConselho=1", "EvDBDateEdit1=15/03/2016",
                                     "DBComboBox3=2-Ordinárias"};
        const QStringList despesa = {"DBEdit4=1", "DBComboBox1=02-Pensões", "DBComboBox2=04-Abril"};
        auto linha = [](const char *nome, const char *codigo, const QStringList &l, const char *campo,
                        const char *texto, const char *gravado, const QString &mensagem) {
            QTest::newRow(nome) << QString::fromUtf8(codigo) << l << QString::fromUtf8(campo) << QString::fromUtf8(texto)
                                << QString::fromUtf8(gravado) << mensagem;
        };
        auto inteiro = [](const char *nome) {
            return QStringLiteral("Casas Decimais Demais no Campo ") + QString::fromUtf8(nome) +
                   QStringLiteral("!!! O campo aceita só números inteiros, sem casas decimais.");
        };
        auto centavos = [](const char *nome) {
            return QStringLiteral("Casas Decimais Demais no Campo ") + QString::fromUtf8(nome) +
                   QStringLiteral("!!! O campo aceita até 2 casas depois da vírgula.");
        };
        linha("grade", "13.00", risco, "DBEdit1", "1.234,56", "1234.56", "");
        linha("vírgula", "13.00", risco, "DBEdit1", "1234,56", "1234.56", "");
        linha("ponto", "13.00", risco, "DBEdit1", "1234.56", "1234.56", "");
        linha("milhões", "13.00", risco, "DBEdit1", "-1.234.567,8", "-1234567.80", "");
        linha("letras", "13.00", risco, "DBEdit1", "12abc", "", "Número Inválido no Campo Valor!!!");
        linha("grupos errados", "13.00", risco, "DBEdit1", "1.23,45", "", "Número Inválido no Campo Valor!!!");
        linha("sequencial", "05.03", reuniao, "EvDBNumEdit1", "3", "3", "");
        linha("sequencial com milhar", "05.03", reuniao, "EvDBNumEdit1", "1.234", "1234", "");
        linha("sequencial com letra", "05.03", reuniao, "EvDBNumEdit1", "3a", "", "Número Inválido no Campo Sequencial!!!");
        linha("sequencial com decimais", "05.03", reuniao, "EvDBNumEdit1", "3,5", "", inteiro("Sequencial"));
        linha("sequencial com ponto decimal", "05.03", reuniao, "EvDBNumEdit1", "1.5", "", inteiro("Sequencial"));
        linha("sequencial, o maior", "05.03", reuniao, "EvDBNumEdit1", "2.147.483.647", "2147483647", "");
        linha("sequencial grande demais", "05.03", reuniao, "EvDBNumEdit1", "99999999999", "",
              "Valor Grande Demais no Campo Sequencial!!! O campo aceita valores de -2.147.483.648 até 2.147.483.647.");
        linha("obrigatório com milhar", "06.03", despesa, "DBEdit1", "1.500,00", "1500.00", "");
        // An amount (NUMERIC(15,2)): "1.234" is a thousand and more here
        // too; what the column would store changed is refused.
        linha("valor com ponto de milhar", "13.00", risco, "DBEdit1", "1.234", "1234.00", "");
        linha("despesa com ponto de milhar", "06.03", despesa, "DBEdit1", "1.234", "1234.00", "");
        linha("valor, o maior", "13.00", risco, "DBEdit1", "9.999.999.999.999,99", "9999999999999.99", "");
        linha("despesa, a menor", "06.03", despesa, "DBEdit1", "-9999999999999,99", "-9999999999999.99", "");
        linha("valor grande demais", "13.00", risco, "DBEdit1", "99999999999999,99", "",
              "Valor Grande Demais no Campo Valor!!! O campo aceita até 13 dígitos antes da vírgula.");
        linha("despesa grande demais", "06.03", despesa, "DBEdit1", "-10000000000000", "",
              "Valor Grande Demais no Campo Valor da Despesa!!! O campo aceita até 13 dígitos antes da vírgula.");
        linha("três decimais após o milhar", "13.00", risco, "DBEdit1", "1.234,567", "", centavos("Valor"));
        linha("meio centavo", "13.00", risco, "DBEdit1", "0,005", "", centavos("Valor"));
        linha("meio centavo com ponto", "13.00", risco, "DBEdit1", "0.005", "", centavos("Valor"));
        linha("despesa com quatro decimais", "06.03", despesa, "DBEdit1", "1.2345", "", centavos("Valor da Despesa"));
        linha("obrigatório ilegível", "06.03", {}, "DBEdit1", "1,500,00", "",
              "Número Inválido no Campo Valor da Despesa!!!");
        linha("variante nova", "18.07", {}, "dbvalor", "R$ 10", "", "Número Inválido no Campo Valor da Reserva!");
        // What a key filter used to drop or change, now refused whole.
        linha("duas vírgulas", "13.00", {}, "DBEdit1", "12,3,4", "", "Número Inválido no Campo Valor!!!");
        linha("expoente", "13.00", {}, "DBEdit1", "1e3", "", "Número Inválido no Campo Valor!!!");
        linha("só letras", "13.00", {}, "DBEdit1", "abc", "", "Número Inválido no Campo Valor!!!");
        linha("alíquota", "06.02", {}, "DBEdit3", "12,3,4", "", "Número Inválido no Campo Aliquota!!!");
        linha("folha", "06.04", {}, "DBEdit1", "1e3", "", "Número Inválido no Campo Valor da Despesa!!!");
        // A whole-number column refuses decimals for what they are.
        linha("sequencial com vírgula", "05.03", {}, "EvDBNumEdit1", "1234,56", "", inteiro("Sequencial"));
        linha("parcelas com vírgula", "12.01", {}, "DBEdit9", "12,5", "", inteiro("\"Qtd.Parcela\""));
        linha("número inicial com vírgula", "12.01", {}, "DBEdit14", "1234,56", "", inteiro("\"Num.Inicial\""));
        linha("saldo: parcelas com vírgula", "12.02", {}, "DBEdit3", "12,5", "", inteiro("Quantidade"));
        linha("mês de competência com vírgula", "15.03", {}, "DBEdit5", "1234,56", "",
              inteiro("\"Mes Competência\""));
    }
    void numeros()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, linha);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        auto dialogo = abre(codigo);
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        const QString coluna = DataBinding::BoundField(controle(f, campo));
        auto conta = [&](const QString &condicao, const SqlParams &p = {}) { return contaNaTabela(f, condicao, p); };
        const int linhas = conta(QStringLiteral("1 = 1"));
        const int nulos = conta(coluna + QStringLiteral(" IS NULL"));
        const QString igual = QStringLiteral("CAST(") + coluna + QStringLiteral(" AS VARCHAR(40)) = :V");
        const int iguais = gravado.isEmpty() ? 0 : conta(igual, {{QStringLiteral("V"), gravado}});

        f.BtnIncluir->click();
        preenche(f, linha);
        // Typed key by key, as a clerk types it.
        auto *edit = qobject_cast<QLineEdit *>(controle(f, campo));
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, texto);
        QCOMPARE(edit->text(), texto);
        MessageService::clearHistory();
        f.BtnConfirma->click();
        if (gravado.isEmpty()) {
            QCOMPARE(caixas(), QStringList{mensagem});
            QCOMPARE(nomeDoFoco(f), campo);
            QVERIFY(f.EmEdicao());
            QCOMPARE(controle(f, campo)->property("text").toString(), texto);
            f.BtnFechar->click();
            QCOMPARE(conta(QStringLiteral("1 = 1")), linhas);
            return;
        }
        QVERIFY2(!f.EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(conta(QStringLiteral("1 = 1")), linhas + 1);
        QCOMPARE(conta(igual, {{QStringLiteral("V"), gravado}}), iguais + 1);
        QCOMPARE(conta(coluna + QStringLiteral(" IS NULL")), nulos);
        // Shown as stored.
        QVERIFY(vaiPara(f, coluna, DbText::numericText(gravado)));
        QCOMPARE(edit->text(), DbText::numericText(gravado));
    }

    // A date typed key by key into a box that held another date (clicked,
    // as a clerk does) is saved as that date exactly and shown as saved; a
    // date that does not exist, an incomplete one or letters stop the save
    // with the field's name and the focus on it, as typed, and nothing is
    // written; the blank mask is no date, refused where the date is required
    // and stored as null where it is not. The publication date of 15.03 is a
    // text column: the date goes in as dd/MM/yyyy.
    void datas_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado"); // the box after typing
        QTest::addColumn<QString>("gravado");  // the column as the database holds it, "" when refused
        QTest::addColumn<QString>("mensagem");
        struct Caixa {
            const char *prefixo, *codigo, *campo, *nome;
            QStringList linha;
            bool textual, obrigatoria;
        };
        const QList<Caixa> caixasDeData = {
            {"", "05.03", "EvDBDateEdit1", "Data da Reunião", {"DBEdit4=1", "TipoConselho=1", "DBComboBox3=2-Ordinárias"},
             false, true},
            {"publicação: ", "15.03", "EvDBDateEdit1", "Data da Publicação",
             {"DBEdit1=DD_201607_00099.pdf", "DBEdit3=00000000099/2016", "DBEdit2=2016", "DBEdit4=07", "DBEdit5=7",
              "ComboTipoDoc=001 - APÓLICE DE APLICAÇÃO", "ComboTipoLocalPub=1 - DIÁRIO OFICIAL",
              "ComboTipoPublic=5 - Outros", "ComboTipo=CARGA MENSAL"},
             true, false}};
        for (const Caixa &c : caixasDeData) {
            const QString invalida = QStringLiteral("Data Inválida no Campo %1!!!").arg(QString::fromUtf8(c.nome));
            auto linha = [&](const char *nome, const char *texto, const char *mostrado, const char *iso,
                             const QString &mensagem = {}) {
                // A date column compares as its ISO text, a text column as shown.
                const bool data = *iso && qstrcmp(iso, "NULL") != 0;
                const QString gravado = data && c.textual ? QString::fromUtf8(mostrado) : QString::fromUtf8(iso);
                QTest::newRow(qPrintable(QString::fromUtf8(c.prefixo) + QString::fromUtf8(nome)))
                    << QString::fromUtf8(c.codigo) << c.linha << QString::fromUtf8(c.campo) << QString::fromUtf8(texto)
                    << QString::fromUtf8(mostrado) << gravado << mensagem;
            };
            linha("data", "15/03/2016", "15/03/2016", "2016-03-15");
            linha("primeiro do ano", "01/01/2016", "01/01/2016", "2016-01-01");
            linha("só dígitos", "15032016", "15/03/2016", "2016-03-15");
            linha("bissexto", "29/02/2016", "29/02/2016", "2016-02-29");
            linha("fim do ano", "31/12/2016", "31/12/2016", "2016-12-31");
            linha("31 de fevereiro", "31/02/2016", "31/02/2016", "", invalida);
            linha("29 num ano comum", "29/02/2015", "29/02/2015", "", invalida);
            linha("zeros", "00/00/0000", "00/00/0000", "", invalida);
            linha("dia 32", "32/01/2016", "32/01/2016", "", invalida);
            linha("mês 13", "15/13/2016", "15/13/2016", "", invalida);
            linha("incompleta", "1/3/16", "1 /3 /16  ", "", invalida);
            linha("ano de dois dígitos", "15/03/16", "15/03/16  ", "", invalida);
            linha("letras", "ab/cd/efgh", "ab/cd/efgh", "", invalida);
            if (c.obrigatoria)
                linha("apagada", "", "  /  /    ", "",
                      QStringLiteral("Campo %1 Obrigatório!!!").arg(QString::fromUtf8(c.nome)));
            else
                linha("apagada", "", "  /  /    ", "NULL");
        }
    }
    void datas()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, linha);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        auto dialogo = abre(codigo);
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        auto *d = qobject_cast<DateEdit *>(controle(f, campo));
        QVERIFY(d);
        const QString coluna = DataBinding::BoundField(d);
        auto conta = [&](const QString &condicao, const SqlParams &p = {}) { return contaNaTabela(f, condicao, p); };
        const int linhas = conta(QStringLiteral("1 = 1"));
        const bool nulo = gravado == QLatin1String("NULL");
        const QString igual = nulo ? coluna + QStringLiteral(" IS NULL")
                                   : QStringLiteral("CAST(") + coluna + QStringLiteral(" AS VARCHAR(40)) = :V");
        const SqlParams valor = nulo ? SqlParams{} : SqlParams{{QStringLiteral("V"), gravado}};
        const int iguais = gravado.isEmpty() ? 0 : conta(igual, valor);

        f.BtnIncluir->click();
        preenche(f, linha);
        preenche(f, campo + QStringLiteral("=15/02/2010"));
        d->clearFocus();
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() / 3, d->height() / 2));
        QCOMPARE(f.focusWidget(), d);
        if (texto.isEmpty())
            QTest::keyClick(d, Qt::Key_Delete);
        else
            QTest::keyClicks(d, texto);
        QCOMPARE(d->text(), mostrado);
        QTest::keyClick(d, Qt::Key_Tab);
        QVERIFY(f.focusWidget() != d);
        MessageService::clearHistory();
        f.BtnConfirma->click();
        if (gravado.isEmpty()) {
            QCOMPARE(caixas(), QStringList{mensagem});
            QCOMPARE(nomeDoFoco(f), campo);
            QVERIFY(f.EmEdicao());
            QCOMPARE(d->text(), mostrado);
            f.BtnFechar->click();
            QCOMPARE(conta(QStringLiteral("1 = 1")), linhas);
            return;
        }
        QVERIFY2(!f.EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(conta(QStringLiteral("1 = 1")), linhas + 1);
        QCOMPARE(conta(igual, valor), iguais + 1);
        // Shown as stored.
        QCOMPARE(d->text(), mostrado);
    }

    // Every number edit of the entry forms shows what the clerk types, key
    // by key, whatever it is, up to the length the edit takes: no key is
    // dropped, none changed. (The code and year edits of the fund's forms
    // take digits only, as those forms have always done; they are left out.)
    void digitadoComoFoi_data()
    {
        QTest::addColumn<QString>("codigo");
        for (const QString &c : kFormularios)
            QTest::newRow(qPrintable(c)) << c;
    }
    void digitadoComoFoi()
    {
        QFETCH(QString, codigo);
        auto f = abre(codigo);
        QWidget *painel = incluiLinha(*f);
        QCoreApplication::processEvents();
        const QStringList textos = {"12,3,4", "1e3", "abc", "1.234,56", "1234,56", "1234.56", "-7", " 3 "};
        int vistos = 0;
        for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
            if (!e->isEnabled() || !DataBinding::HoldsNumber(e) || e->findChild<QObject *>(QStringLiteral("FiltroDigitos")))
                continue;
            ++vistos;
            for (const QString &t : textos) {
                if (t.size() > e->maxLength())
                    continue;
                e->clear();
                QTest::keyClicks(e, t);
                QVERIFY2(e->text() == t, qPrintable(e->objectName() + QStringLiteral(": ") + e->text()));
            }
            e->clear();
        }
        // The forms whose number edits used to drop keys have some.
        if (QStringList{"05.03", "06.02", "06.03", "06.04", "12.01", "12.02", "13.00", "15.03"}.contains(codigo))
            QVERIFY(vistos > 0);
        Q_UNUSED(painel);
        MessageService::clearHistory();
        if (auto *entrada = qobject_cast<TFrmEntrada *>(f.get()))
            entrada->BtnFechar->click();
    }

    // A masked field of a stored row reached by Tab and typed over: what is
    // typed replaces the value shown, never merged with its tail. A shorter
    // entry is read by the field's rule: kept as typed where the mask's
    // positions are optional (the title number then padded on leaving it),
    // refused by the field's name where every one is required.
    void mascaraDigitada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado"); // "" when refused
        QTest::addColumn<QString>("mensagem");
        const QString ano = QStringLiteral("Valor Incompleto no Campo Ano Lei!!! O campo pede os 4 dígitos.");
        QTest::newRow("ano do plano curto") << "10.03" << "DBEdit3" << "ANO" << "15" << "15" << "";
        QTest::newRow("ano do plano inteiro") << "10.03" << "DBEdit3" << "ANO" << "2017" << "2017" << "";
        QTest::newRow("ano da lei curto") << "03.00" << "DBEdit5" << "ANOLEI" << "15" << "" << ano;
        QTest::newRow("banco curto") << "03.00" << "DBEdit2" << "CODIGO_BANCO" << "1" << ""
                                     << "Valor Incompleto no Campo Banco!!! O campo pede os 3 dígitos.";
        QTest::newRow("RG sem órgão emissor") << "11.01" << "DBEdit3" << "RG" << "123456789" << ""
                                              << "Valor Incompleto no Campo \"RG\"!!! O campo pede as 5 posições "
                                                 "obrigatórias preenchidas.";
        QTest::newRow("título curto") << "19.01" << "dbnumtitulo" << "NUMTITULO" << "715" << "00715/0000" << "";
        QTest::newRow("título inteiro") << "19.01" << "dbnumtitulo" << "NUMTITULO" << "12345/2016" << "12345/2016"
                                        << "";
    }
    void mascaraDigitada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        std::unique_ptr<QDialog> d = abre(codigo);
        auto *f = qobject_cast<TFrmEntrada *>(d.get());
        QVERIFY(f && f->Cds.Active() && !f->Cds.IsEmpty());
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(coluna, f->Cds.UpdateTable());
        const auto valores = [&sql] {
            QStringList out;
            QSqlQuery q = DM->Conexao.Exec(sql);
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        const QStringList antes = valores();
        const QString original = f->Cds.FieldByName(coluna).AsString();
        f->BtnAlterar->click();
        auto *edit = qobject_cast<QLineEdit *>(controle(*f, campo));
        QVERIFY(edit && !edit->inputMask().isEmpty());
        QCOMPARE(edit->text(), original);
        // Into the field by Tab, from the control before it.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, digitado);
        MessageService::clearHistory();
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QStringList depois = valores();
        if (gravado.isEmpty()) {
            QCOMPARE(caixas(), QStringList{mensagem});
            QCOMPARE(QApplication::focusWidget(), edit);
            QVERIFY(f->EmEdicao());
            QCOMPARE(depois, antes);
            f->BtnFechar->click();
            return;
        }
        QVERIFY2(caixas().isEmpty() || !f->EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QVERIFY(!f->EmEdicao());
        // The row's value replaced by the one typed, the others kept.
        QStringList esperado = antes;
        esperado.removeOne(original);
        esperado << gravado;
        esperado.sort();
        depois.sort();
        QCOMPARE(depois.join(QLatin1Char(',')), esperado.join(QLatin1Char(',')));
        DM->Conexao.Exec(QStringLiteral("UPDATE %1 SET %2 = :O WHERE %2 = :G").arg(f->Cds.UpdateTable(), coluna),
                         {{QStringLiteral("O"), original}, {QStringLiteral("G"), gravado}});
    }

    // "Alterar" on a stored row, the focus on the form's first control: the
    // wheel over every other combo box and number box of the form changes
    // no value of the row, and "Confirmar" leaves the table as it was (the
    // row stored again as it was, or refused by the form's own checks).
    void rodaSemFoco_data()
    {
        QTest::addColumn<QString>("codigo");
        for (const QString &c : kFormularios)
            QTest::newRow(qPrintable(c)) << c;
    }
    void rodaSemFoco()
    {
        QFETCH(QString, codigo);
        std::unique_ptr<QDialog> d = abre(codigo);
        auto *f = qobject_cast<TFrmEntrada *>(d.get());
        if (!f || !f->Cds.Active() || f->Cds.IsEmpty())
            QSKIP("no stored row to change");
        const auto linha = [f] {
            QStringList out;
            for (int i = 0; i < f->Cds.FieldCount(); ++i)
                out << f->Cds.Fields(i).FieldName() + QLatin1Char('=') + f->Cds.Fields(i).AsString();
            return out;
        };
        const QString tabela = f->Cds.UpdateTable();
        f->BtnAlterar->click();
        QVERIFY(f->EmEdicao());
        const QStringList antes = linha();
        const QStringList gravadasAntes = gravadas(tabela);
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        int rodados = 0;
        for (QWidget *w : f->PainelEdicao->findChildren<QWidget *>()) {
            if (!ControleDeValor(w) || !w->isEnabled() || !w->isVisible() || w == foco || w->isAncestorOf(foco))
                continue;
            rodaSobre(w, -1);
            rodaSobre(w, 2);
            ++rodados;
        }
        QCOMPARE(QApplication::focusWidget(), foco);
        QCOMPARE(linha(), antes);
        if (rodados == 0)
            return;
        f->BtnConfirma->click();
        QCOMPARE(gravadas(tabela), gravadasAntes);
    }

    // A value the exit check of its field refuses is never saved: "Confirmar"
    // pressed while the field is being left (the click before the field's
    // exit or after it, after the exit's box, in a window whose click moves
    // no focus) shows the refusal once, the focus where the check puts it,
    // and writes nothing. The check keeps answering for its field until it
    // passes, wherever it put the focus: pressed again, it runs again (its
    // box once more, nothing written). A law that is not registered has its
    // year emptied by the check, which the next press refuses as empty.
    void saidaRecusada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("deNovo"); // the box of the next press
        QTest::addColumn<QString>("focoDeNovo");
        QTest::addColumn<int>("ordem");
        const struct {
            const char *nome, *codigo, *campo;
            QStringList antes;
            const char *digitado, *mensagem, *foco, *deNovo, *focoDeNovo;
        } casos[] = {
            {"autorização", "18.03", "DBNumAutorizacao", {}, "715", "Campo Numero da Autorização Inválido!",
             "DBNumAutorizacao", "Campo Numero da Autorização Inválido!", "DBNumAutorizacao"},
            {"investimento", "18.01", "cxDBMaskEdit1", {}, "715", "Campo Numero do Investimento Inválido!",
             "cxDBMaskEdit1", "Campo Numero do Investimento Inválido!", "cxDBMaskEdit1"},
            {"lei alterada sem ano", "01.00", "dbanoalt", {"DBEdit2=1500"}, "", "Ano da Lei alterada não pode ser vazia",
             "dbanoalt", "Ano da Lei alterada não pode ser vazia", "dbanoalt"},
            {"lei alterada não cadastrada", "01.00", "dbanoalt", {"DBEdit2=1500"}, "2014",
             "Nº e Ano da Lei não encontrado!", "DBEdit2", "Ano da Lei alterada não pode ser vazia", "dbanoalt"},
        };
        for (const auto &c : casos)
            for (int o = 0; o < int(std::size(kOrdens)); ++o) {
                if ((Ordem(o) == Ordem::DepoisDaCaixa || Ordem(o) == Ordem::DepoisDaCaixaNaTela) &&
                    qstrcmp(c.campo, c.foco) != 0)
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(c.nome), QString::fromUtf8(kOrdens[o]))))
                    << QString::fromLatin1(c.codigo) << QString::fromLatin1(c.campo) << c.antes
                    << QString::fromUtf8(c.digitado) << QString::fromUtf8(c.mensagem) << QString::fromLatin1(c.foco)
                    << QString::fromUtf8(c.deNovo) << QString::fromLatin1(c.focoDeNovo) << o;
            }
    }
    void saidaRecusada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QStringList, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, deNovo);
        QFETCH(QString, focoDeNovo);
        QFETCH(int, ordem);
        const auto respostas = qScopeGuard([this] { m_amb->respondeCaixas(); });
        std::unique_ptr<QDialog> d = abre(codigo);
        auto *f = qobject_cast<TFrmEntrada *>(d.get());
        QVERIFY(f && f->Cds.Active() && !f->Cds.IsEmpty());
        const QString tabela = f->Cds.UpdateTable();
        const QStringList antesDoClique = gravadas(tabela);
        QWidget *edit = controle(*f, campo);
        digitaNoCampo(*f, edit, antes, digitado);
        QWidget outra;
        confirmaSaindo(*f, edit, Ordem(ordem), outra);
        QCOMPARE(caixas(), QStringList{mensagem});
        QCOMPARE(nomeDoFoco(*f), foco);
        QVERIFY(f->EmEdicao());
        QCOMPARE(gravadas(tabela), antesDoClique);
        // The box does not come again once the focus settles.
        QTest::qWait(20);
        QCOMPARE(caixas().size(), 1);

        MessageService::clearHistory();
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(caixas(), QStringList{deNovo});
        QCOMPARE(nomeDoFoco(*f), focoDeNovo);
        QVERIFY(f->EmEdicao());
        QCOMPARE(gravadas(tabela), antesDoClique);
        f->BtnFechar->click();
    }

    // An exit that only completes a value (pads it, masks it, fills what
    // follows from it) runs before the save when "Confirmar" is what leaves
    // the field, whatever the order of the click and the exit, also in a
    // window whose click moves no focus: the row is saved completed.
    void saidaCompletada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado"); // as text in the database, "" null
        QTest::addColumn<int>("ordem");
        const struct {
            const char *nome, *codigo, *campo;
            QStringList antes;
            const char *digitado, *coluna, *gravado;
        } casos[] = {
            {"título", "19.01", "dbnumtitulo", {}, "715", "NUMTITULO", "00715/0000"},
            {"taxa em branco", "19.01", "dbjurosatual", {}, "", "TAXAJURO", "0.00"},
            {"reserva", "18.07", "dbnumata", {}, "12", "NUMATA", "00000000012/0000"},
            {"operação do título", "19.04", "dbnumaut", {}, "7", "NUMAUT", "00007/0000"},
            {"sem controle interno", "10.01", "DBComboBox1", {"rztipo=2"}, "N", "ORGAO", ""},
            {"CPF do responsável", "11.01", "DBEdit16", {}, "52998224725", "CPF", "529.982.247-25"},
        };
        for (const auto &c : casos)
            for (Ordem o : {Ordem::Clique, Ordem::ExitAntesDeSoltar, Ordem::JanelaInativa})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(c.nome),
                                                                      QString::fromUtf8(kOrdens[int(o)]))))
                    << QString::fromLatin1(c.codigo) << QString::fromLatin1(c.campo) << c.antes
                    << QString::fromLatin1(c.digitado) << QString::fromLatin1(c.coluna) << QString::fromLatin1(c.gravado)
                    << int(o);
    }
    void saidaCompletada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QStringList, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);
        QFETCH(int, ordem);
        std::unique_ptr<QDialog> d = abre(codigo);
        auto *f = qobject_cast<TFrmEntrada *>(d.get());
        QVERIFY(f && f->Cds.Active() && !f->Cds.IsEmpty());
        const QString chave = f->Descricao().tabela.campos;
        QVERIFY(!chave.contains(QLatin1Char(';')));
        const QVariant valorChave = f->Cds.FieldByName(chave).Value();
        const QString sql = QStringLiteral("SELECT CAST(%1 AS VARCHAR(40)) FROM %2 WHERE %3 = :K")
                                .arg(coluna, f->Cds.UpdateTable(), chave);
        const QVariant original = AmbienteEntrada::valor(sql, {{QStringLiteral("K"), valorChave}});
        QWidget *edit = controle(*f, campo);
        digitaNoCampo(*f, edit, antes, digitado);
        QWidget outra;
        confirmaSaindo(*f, edit, Ordem(ordem), outra);
        const QString salvo = AmbienteEntrada::valor(sql, {{QStringLiteral("K"), valorChave}}).toString();
        DM->Conexao.Exec(QStringLiteral("UPDATE %1 SET %2 = :O WHERE %3 = :K").arg(f->Cds.UpdateTable(), coluna, chave),
                         {{QStringLiteral("O"), original}, {QStringLiteral("K"), valorChave}});
        QVERIFY2(!f->EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(salvo, gravado);
    }

    // A look-up whose picker opens when the field is left: "Confirmar"
    // pressed while the field is being left (the click before the field's
    // exit or after it, in a window whose click moves no focus) runs the
    // look-up first; its picker ends the press, nothing written, the focus
    // back on the field. The picker cancelled, the code stays as typed and a
    // second press saves it without the picker (the entity is not checked
    // by the save). Left by Tab first, its picker answered, a press saves
    // at once.
    void saidaComPesquisa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("foco"); // where the picker leaves it
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QStringList>("caixasAoGravar");
        QTest::addColumn<int>("ordem"); // Ordem, or -1: left by Tab first
        const QStringList gravado{QStringLiteral("Registro Gravado com Sucesso!!!")};
        const struct {
            const char *nome, *codigo, *campo;
            QStringList antes;
            const char *digitado, *foco, *coluna, *gravado;
            QStringList caixas;
        } casos[] = {
            {"entidade", "05.02", "DBEdit4", {}, "77", "DBEdit4", "EMPRESA", "77", gravado},
            {"tipo do conselho", "05.03", "TipoConselho", {}, "55", "TipoConselho", "COD_CONSELHO", "55", gravado},
            {"entidade da reserva", "18.07", "DBentidade", {}, "77", "DBentidade", "ENTIDADE", "77", {}},
            {"investimento", "18.03", "DBCodigoInvest", {}, "999", "DBCodigoInvest", "CODIGOINVEST", "999", {}},
        };
        for (const auto &c : casos)
            for (int o : {int(Ordem::Clique), int(Ordem::ExitAntesDeSoltar), int(Ordem::JanelaInativa), -1})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(c.nome),
                                                                      o < 0 ? QStringLiteral("Tab antes")
                                                                            : QString::fromUtf8(kOrdens[o]))))
                    << QString::fromLatin1(c.codigo) << QString::fromLatin1(c.campo) << c.antes
                    << QString::fromLatin1(c.digitado) << QString::fromLatin1(c.foco) << QString::fromLatin1(c.coluna)
                    << QString::fromLatin1(c.gravado) << c.caixas << o;
    }
    void saidaComPesquisa()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QStringList, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, foco);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);
        QFETCH(QStringList, caixasAoGravar);
        QFETCH(int, ordem);
        std::unique_ptr<QDialog> d = abre(codigo);
        auto *f = qobject_cast<TFrmEntrada *>(d.get());
        QVERIFY(f && f->Cds.Active() && !f->Cds.IsEmpty());
        // The row changed is the only one to hold the code typed.
        const QString tabela = f->Cds.UpdateTable();
        const QVariant original = f->Cds.FieldByName(coluna).Value();
        const SqlParams codigoDigitado{{QStringLiteral("G"), gravado}};
        const QString comOCodigo =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CAST(%2 AS VARCHAR(40)) = :G").arg(tabela, coluna);
        QCOMPARE(AmbienteEntrada::conta(comOCodigo, codigoDigitado), 0);
        const auto restaura = qScopeGuard([&] {
            DM->Conexao.Exec(QStringLiteral("UPDATE %1 SET %2 = :O WHERE CAST(%2 AS VARCHAR(40)) = :G").arg(tabela, coluna),
                             {{QStringLiteral("O"), original}, {QStringLiteral("G"), gravado}});
        });
        const QStringList gravadasAntes = gravadas(tabela);
        QWidget *edit = controle(*f, campo);
        digitaNoCampo(*f, edit, antes, digitado);
        QWidget outra;
        QStringList pickers = pickersCancelados(*f, [&] {
            if (ordem >= 0)
                confirmaSaindo(*f, edit, Ordem(ordem), outra);
            else
                QTest::keyClick(edit, Qt::Key_Tab);
            QCoreApplication::processEvents();
        });
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(nomeDoFoco(*f), foco);
        QVERIFY(f->EmEdicao());
        QCOMPARE(gravadas(tabela), gravadasAntes);
        QCOMPARE(caixas(), QStringList());

        // Pressed again, straight from the field: saved as typed.
        pickers = pickersCancelados(*f, [&] {
            QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        QCOMPARE(pickers, QStringList());
        QCOMPARE(caixas(), caixasAoGravar);
        QVERIFY(!f->EmEdicao());
        QCOMPARE(AmbienteEntrada::conta(comOCodigo, codigoDigitado), 1);
    }

    // After a required-field box the focus is in that field; a group of
    // choices hands it to one of its buttons, so that the keyboard can
    // answer at once.
    void focoNoGrupoDeEscolhas()
    {
        auto d = abre(QStringLiteral("18.06"));
        auto &f = *qobject_cast<TFrmEntrada *>(d.get());
        f.BtnIncluir->click();
        preenche(f, QStringLiteral("DBentidade=1"));
        auto *mes = static_cast<QComboBox *>(controle(f, QStringLiteral("DBboxmes")));
        mes->setCurrentIndex(mes->findText(QStringLiteral("99")));
        Q_EMIT mes->activated(mes->currentIndex());
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Possui Certificado Obrigatório!")});
        auto *escolha = qobject_cast<QRadioButton *>(f.focusWidget());
        QVERIFY(escolha && controle(f, QStringLiteral("dbrg_certificado"))->isAncestorOf(escolha));
        QTest::keyClick(escolha, Qt::Key_Space);
        QVERIFY(escolha->isChecked());
        f.BtnFechar->click();
    }

    // A field the program gives the focus to shows its value selected, so
    // that what the clerk types replaces it, and the row is stored as
    // typed: the first field after "Alterar", the law number the save's
    // box gives the focus back to, the entity its picker does, also when
    // the box or the picker is a window of its own that took the
    // activation (the window system gives it back only later). Coming back
    // to the window from another one leaves what was half typed as it was:
    // the next keys go on after it.
    void valorSelecionado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("linha"); // a new row; none: "Alterar" on the row of `chave`
        QTest::addColumn<QString>("chave");     // "COLUMN=value" of the row read back
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("caminho"); // "alterar", "caixa", "picker", "volta"
        QTest::addColumn<bool>("naTela");     // boxes and pickers as windows of their own
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado");
        const auto banco = [](const char *mes) {
            return QStringList{QStringLiteral("DBEdit1=") + QString::fromLatin1(mes), "DBEdit2=237", "DBEdit3=1700",
                               "DBEdit5=2014", "DBEdit4=1"};
        };
        QTest::newRow("13.00, lei") << "13.00" << QStringList() << "CODIGO=161" << "DBEdit4" << "alterar" << false
                                    << "5" << "LEI" << "5";
        QTest::newRow("18.07, entidade") << "18.07" << QStringList() << "CODIGO=901" << "DBentidade" << "alterar"
                                         << false << "2" << "ENTIDADE" << "2";
        QTest::newRow("anexo XXIII, mês") << "Anexo XXIII" << QStringList() << "CODIGO=9300" << "DBEdit1"
                                          << "alterar" << false << "04" << "MES" << "04";
        QTest::newRow("03.00, lei depois da caixa") << "03.00" << banco("07/2016") << "MESANO=07/2016" << "DBEdit3"
                                                     << "caixa" << false << "1710" << "LEI_NUMERO" << "1710";
        QTest::newRow("03.00, lei depois da caixa na tela") << "03.00" << banco("08/2016") << "MESANO=08/2016"
                                                             << "DBEdit3" << "caixa" << true << "1710" << "LEI_NUMERO"
                                                             << "1710";
        QTest::newRow("18.07, entidade depois do picker na tela") << "18.07" << QStringList() << "CODIGO=902"
                                                                   << "DBentidade" << "picker" << true << "1"
                                                                   << "ENTIDADE" << "1";
        QTest::newRow("13.00, volta à janela") << "13.00" << QStringList() << "CODIGO=162" << "DBEdit4" << "volta"
                                               << false << "50" << "LEI" << "50";
    }
    void valorSelecionado()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, linha);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        QFETCH(QString, caminho);
        QFETCH(bool, naTela);
        QFETCH(QString, digitado);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);
        const auto respondidas = qScopeGuard([this] { m_amb->respondeCaixas(); });
        if (naTela)
            MessageService::setAnswerer(&caixaNaTela);
        auto dialogo = abre(codigo);
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        QWidget *w = controle(f, campo);
        const QString chaveColuna = chave.section(QLatin1Char('='), 0, 0);
        const QString chaveValor = chave.section(QLatin1Char('='), 1);
        if (linha.isEmpty()) {
            QVERIFY(vaiPara(f, chaveColuna, chaveValor));
            QTest::mouseClick(f.BtnAlterar, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), w);
        } else {
            QTest::mouseClick(f.BtnIncluir, Qt::LeftButton);
            preenche(f, linha);
        }
        if (caminho == QLatin1String("caixa")) {
            QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
            QCOMPARE(caixas(), QStringList{QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!")});
        } else if (caminho == QLatin1String("picker")) {
            QTest::keyClicks(w, QStringLiteral("9"));
            QCOMPARE(pickersCancelados(f, [w] {
                         QTest::keyClick(w, Qt::Key_Tab);
                         QCoreApplication::processEvents();
                     }).size(),
                     1);
        } else if (caminho == QLatin1String("volta")) {
            QTest::keyClicks(w, digitado.left(1));
            digitado.remove(0, 1);
            QWidget outra;
            outra.show();
            QVERIFY(voltaAJanela(&outra));
        }
        if (!QApplication::activeWindow())
            QVERIFY(voltaAJanela(&f));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClicks(w, digitado);
        m_amb->respondeCaixas();
        MessageService::clearHistory();
        QCOMPARE(pickersCancelados(f, [&f] { QTest::mouseClick(f.BtnConfirma, Qt::LeftButton); }), QStringList());
        QVERIFY2(!f.EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K")
                                            .arg(coluna, f.Cds.UpdateTable(), chaveColuna),
                                        {{QStringLiteral("K"), chaveValor}})
                     .toString()
                     .trimmed(),
                 gravado);
    }

    // Enter and the keypad's Enter on the focused "Confirmar" of a new row
    // press it: the row is stored. In the row's last field they move the
    // focus on and store nothing.
    void enterNoConfirmar_data()
    {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("gravado");
        for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            const char *nome = tecla == Qt::Key_Return ? "Return" : "Enter do teclado numérico";
            QTest::addRow("%s no Confirmar", nome) << "BtnConfirma" << tecla << true;
            QTest::addRow("%s no último campo", nome) << "DBEdit4" << tecla << false;
        }
    }
    void enterNoConfirmar()
    {
        QFETCH(QString, foco);
        QFETCH(int, tecla);
        QFETCH(bool, gravado);
        auto dialogo = abre(QStringLiteral("03.00"));
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        const QString mes = QStringLiteral("09/2016");
        const auto linhas = [&f, &mes] { return contaNaTabela(f, QStringLiteral("MESANO = :M"), {{QStringLiteral("M"), mes}}); };
        const int antes = linhas();
        QTest::mouseClick(f.BtnIncluir, Qt::LeftButton);
        preenche(f, {QStringLiteral("DBEdit1=") + mes, "DBEdit2=237", "DBEdit3=1710", "DBEdit5=2014", "DBEdit4=1"});
        QWidget *alvo = controle(f, foco);
        alvo->setFocus(Qt::TabFocusReason);
        MessageService::clearHistory();
        QTest::keyClick(alvo, Qt::Key(tecla), tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(linhas(), antes + (gravado ? 1 : 0));
        QCOMPARE(f.EmEdicao(), !gravado);
        if (gravado) {
            QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        } else {
            QCOMPARE(caixas(), QStringList());
            QVERIFY(f.focusWidget() != alvo);
            f.BtnFechar->click();
        }
    }

    // "Alterar" on a stored row, its date emptied, its first digits typed,
    // Tab, then a click near the field's right end or in the middle of its
    // blank part, and the rest typed: the rest goes on after what is there
    // and the whole date is stored. A whole date is selected by the click
    // that gives it the focus: the date typed then replaces it.
    void cliqueNaDataEmParte_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<int>("clique"); // the position clicked; -1: the right end of the text's room
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QDate>("gravado");
        const struct {
            const char *codigo, *campo;
        } campos[] = {{"01.00", "data"}, {"11.02", "DataInsc"}, {"19.01", "dbdtemissao"}};
        const QDate data(2011, 3, 17);
        for (const auto &c : campos) {
            QTest::addRow("%s, no fim", c.codigo) << c.codigo << c.campo << "1703" << -1 << "2011" << "17/03/2011"
                                                   << data;
            QTest::addRow("%s, no meio do branco", c.codigo) << c.codigo << c.campo << "1703" << 8 << "2011"
                                                              << "17/03/2011" << data;
            QTest::addRow("%s, só o dia, no ano", c.codigo) << c.codigo << c.campo << "17" << 7 << "032011"
                                                             << "17/03/2011" << data;
            QTest::addRow("%s, inteira", c.codigo) << c.codigo << c.campo << "17032011" << 4 << "18042012"
                                                    << "18/04/2012" << QDate(2012, 4, 18);
        }
    }
    void cliqueNaDataEmParte()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, primeiro);
        QFETCH(int, clique);
        QFETCH(QString, resto);
        QFETCH(QString, mostrado);
        QFETCH(QDate, gravado);
        auto dialogo = abre(codigo);
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        QVERIFY(f.Cds.Active() && !f.Cds.IsEmpty());
        auto *d = qobject_cast<DateEdit *>(controle(f, campo));
        QVERIFY(d);
        const QString coluna = DataBinding::BoundField(d);
        const QString tabela = f.Cds.UpdateTable();
        const QString igual = QStringLiteral("CAST(%1 AS DATE) = :V").arg(coluna);
        const SqlParams valor{{QStringLiteral("V"), gravado}};
        QCOMPARE(contaNaTabela(f, igual, valor), 0);
        // The row's date put back.
        const QVariant original = f.Cds.FieldByName(coluna).Value();
        const auto restaura = qScopeGuard([&] {
            DM->Conexao.Exec(QStringLiteral("UPDATE %1 SET %2 = :O WHERE CAST(%2 AS DATE) = :V").arg(tabela, coluna),
                             {{QStringLiteral("O"), original}, valor.front()});
        });
        QTest::mouseClick(f.BtnAlterar, Qt::LeftButton);
        QVERIFY(f.EmEdicao());
        d->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(d->selectedText(), d->displayText());
        QTest::keyClick(d, Qt::Key_Delete);
        QVERIFY(d->Vazia());
        QTest::keyClicks(d, primeiro);
        QTest::keyClick(d, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(f.focusWidget() != d);
        // Where the click lands as the edit reads it: at the position given,
        // or just left of the calendar button.
        QPoint ponto(d->width(), d->height() / 2);
        for (const QToolButton *b : d->findChildren<QToolButton *>())
            if (b->isVisible())
                ponto.setX(qMin(ponto.x(), b->x()));
        ponto.rx() -= 3;
        if (clique >= 0) {
            const int cursor = d->cursorPosition();
            d->setCursorPosition(clique);
            ponto = d->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            d->setCursorPosition(cursor);
        }
        QTest::mouseClick(d, Qt::LeftButton, {}, ponto);
        QCOMPARE(f.focusWidget(), d);
        QTest::keyClicks(d, resto);
        QCOMPARE(d->text(), mostrado);
        MessageService::clearHistory();
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QVERIFY2(!f.EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(contaNaTabela(f, igual, valor), 1);
    }

    // Alterar, Enter through the fields to "Confirmar", then Enter twice as
    // a clerk's double press: the row is saved once, and the press after
    // the save presses nothing (no Incluir over a new empty row); the focus
    // is on no button.
    void enterDuasVezesNoConfirmar_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("18.07") << "18.07";
        QTest::newRow("anexo XXIV") << "Anexo XXIV";
        QTest::newRow("02.03") << "02.03";
        QTest::newRow("05.02") << "05.02";
    }
    void enterDuasVezesNoConfirmar()
    {
        QFETCH(QString, codigo);
        auto dialogo = abre(codigo);
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        const QString todas = QStringLiteral("1 = 1");
        const int linhas = contaNaTabela(f, todas);
        QVERIFY(linhas > 0);
        QTest::mouseClick(f.BtnAlterar, Qt::LeftButton);
        QVERIFY(f.EmEdicao());
        TecladoDoSistema teclado;
        for (int i = 0; i < 60 && QApplication::focusWidget() != f.BtnConfirma; ++i)
            teclado.clica(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.BtnConfirma);
        QVERIFY(f.EmEdicao());
        MessageService::clearHistory();

        teclado.clica(Qt::Key_Return);
        teclado.clica(Qt::Key_Return);

        QVERIFY(!f.EmEdicao());
        QCOMPARE(f.Cds.State(), DataSetState::Browse);
        QCOMPARE(contaNaTabela(f, todas), linhas);
        QVERIFY(caixas().count(QStringLiteral("Registro Gravado com Sucesso!!!")) <= 1);
        QCOMPARE(caixas().size(), caixas().count(QStringLiteral("Registro Gravado com Sucesso!!!")));
        QVERIFY2(!qobject_cast<QAbstractButton *>(f.focusWidget()), qPrintable(f.focusWidget()->objectName()));
    }

    // "Alterar" (or "Incluir" where a form has none), the focus on
    // "Cancela&r", then Return (or the keypad's Enter) twice as a clerk's double press, 60 ms apart: the edit is
    // cancelled and the window stays open, back to browsing, its button
    // now "Fecha&r" without the focus, so that the second press closes
    // nothing. Tab then moves on, and a click on "Fecha&r" closes the
    // window. Every window whose "Cancelar" becomes "Fechar".
    void duasVezesNoCancelar_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("antes"); // what is chosen before "Alterar"
        QTest::addColumn<int>("tecla");
        QMap<QString, QStringList> janelas;
        for (const QString &c : kFormularios)
            janelas[c];
        janelas[QStringLiteral("07.00")];
        // The plan-execution rows of the health fund's first period.
        janelas[QStringLiteral("17.01")] = QStringList{"Entidade=10", "ComboPERI=04 - ABRIL"};
        janelas[QStringLiteral("Entidade")];
        janelas[QStringLiteral("Tipo de Órgão")];
        for (auto j = janelas.cbegin(); j != janelas.cend(); ++j) {
            QTest::addRow("%s, Return", qPrintable(j.key())) << j.key() << j.value() << int(Qt::Key_Return);
            QTest::addRow("%s, Enter do teclado numérico", qPrintable(j.key())) << j.key() << j.value()
                                                                                << int(Qt::Key_Enter);
        }
    }
    void duasVezesNoCancelar()
    {
        QFETCH(QString, janela);
        QFETCH(QStringList, antes);
        QFETCH(int, tecla);
        std::unique_ptr<QWidget> w = abreJanela(janela, m_amb->zelbo);
        QPointer<QWidget> f = w.get();
        preenche(*f, antes);
        QPushButton *edita = botaoDeEdicao(*f);
        QVERIFY(edita && edita->isVisible() && edita->isEnabled());
        auto *fechar = qobject_cast<QPushButton *>(controle(*f, QStringLiteral("BtnFechar")));
        QVERIFY(fechar);
        QVERIFY2(fechar->text().startsWith(QLatin1String("Fecha")), qPrintable(fechar->text()));
        MessageService::clearHistory();
        QTest::mouseClick(edita, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(caixas().isEmpty(), qPrintable(caixas().join(QLatin1Char('|'))));
        QVERIFY2(fechar->text().startsWith(QLatin1String("Cancela")), qPrintable(fechar->text()));
        fechar->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), fechar);

        const Qt::KeyboardModifiers mods = tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        TecladoDoSistema teclado;
        // The keyboard stays with the window while a wait window comes and
        // goes (the organ types read their table again).
        teclado.comOTeclado = f->windowHandle();
        teclado.duasVezes(Qt::Key(tecla), mods);

        QVERIFY2(f && f->isVisible(), "the second press closed the window");
        QVERIFY2(fechar->text().startsWith(QLatin1String("Fecha")), qPrintable(fechar->text()));
        QVERIFY(edita->isEnabled());
        if (auto *entrada = qobject_cast<TFrmEntrada *>(f.data())) {
            QVERIFY(!entrada->EmEdicao());
            QCOMPARE(entrada->Cds.State(), DataSetState::Browse);
        }
        QWidget *foco = f->focusWidget();
        QVERIFY2(!qobject_cast<QAbstractButton *>(foco), qPrintable(foco ? foco->objectName() : QString()));
        QVERIFY2(caixas().isEmpty(), qPrintable(caixas().join(QLatin1Char('|'))));
        teclado.clica(Qt::Key_Tab);
        QVERIFY(f->focusWidget() && f->focusWidget() != foco && f->focusWidget() != f);
        QTest::mouseClick(fechar, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!f || !f->isVisible());
    }

    // A key held down in 18.07's last field: a letter's repeats (marked as
    // such or not) type on; Return moves on once, to "Confirmar", and
    // saves nothing; held on "Confirmar" it saves once and the form, back
    // to browsing, stays open, the focus on no button.
    void teclaSegurada()
    {
        auto dialogo = abre(QStringLiteral("18.07"));
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        QTest::mouseClick(f.BtnAlterar, Qt::LeftButton);
        QVERIFY(f.EmEdicao());
        auto *campo = qobject_cast<QLineEdit *>(controle(f, QStringLiteral("DBNomeDoc")));
        QVERIFY(campo);
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        TecladoDoSistema teclado;

        teclado.pressiona(Qt::Key_A);
        teclado.repete(Qt::Key_A, 3, true);
        teclado.repete(Qt::Key_A, 3, false);
        teclado.solta(Qt::Key_A);
        QCOMPARE(campo->text().toUpper(), QStringLiteral("AAAAAAA"));

        teclado.pressiona(Qt::Key_Return);
        teclado.repete(Qt::Key_Return, 10, true);
        teclado.repete(Qt::Key_Return, 10, false);
        teclado.solta(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.BtnConfirma);
        QVERIFY(f.EmEdicao());
        const QString gravado = QStringLiteral("SELECT COUNT(*) FROM ") + f.Cds.UpdateTable() +
                                QStringLiteral(" WHERE UPPER(NOMEARQ) = 'AAAAAAA'");
        QCOMPARE(AmbienteEntrada::conta(gravado), 0);

        teclado.pressiona(Qt::Key_Return);
        teclado.repete(Qt::Key_Return, 10, true);
        teclado.repete(Qt::Key_Return, 10, false);
        teclado.solta(Qt::Key_Return);
        QCOMPARE(AmbienteEntrada::conta(gravado), 1);
        QVERIFY(f.isVisible());
        QVERIFY(!f.EmEdicao());
        QCOMPARE(f.Cds.State(), DataSetState::Browse);
        QVERIFY2(!qobject_cast<QAbstractButton *>(f.focusWidget()), qPrintable(f.focusWidget()->objectName()));
    }

    // Return held down on 18.07's "Alterar": the form enters edit state once
    // and waits in its first field; the repeats neither walk on to
    // "Confirmar" nor save nor close.
    void enterSeguradoNoAlterar()
    {
        auto dialogo = abre(QStringLiteral("18.07"));
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        const QString todas = QStringLiteral("1 = 1");
        const int linhas = contaNaTabela(f, todas);
        f.BtnAlterar->setFocus(Qt::TabFocusReason);
        MessageService::clearHistory();
        TecladoDoSistema teclado;

        teclado.pressiona(Qt::Key_Return);
        teclado.repete(Qt::Key_Return, 10, true);
        teclado.repete(Qt::Key_Return, 10, false);
        teclado.solta(Qt::Key_Return);
        QCoreApplication::processEvents();

        QVERIFY(f.isVisible());
        QVERIFY(f.EmEdicao());
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        QVERIFY2(!qobject_cast<QAbstractButton *>(foco), qPrintable(foco->objectName()));
        QVERIFY2(caixas().isEmpty(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(contaNaTabela(f, todas), linhas);
    }

    // Return held down on Excluir: one box, which neither the key's repeats
    // (marked as such or not) nor its release answer; a new press or a
    // click does. Its default is Não: the rows stay.
    void enterSeguradoNoExcluir_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("deNovo"); // answered by a new Return, else by a click on Não
        for (const char *c : {"02.03", "01.00", "05.02"}) {
            QTest::addRow("%s, clique em Não", c) << c << false;
            QTest::addRow("%s, Return de novo", c) << c << true;
        }
    }
    void enterSeguradoNoExcluir()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, deNovo);
        auto dialogo = abre(codigo);
        auto &f = *qobject_cast<TFrmEntrada *>(dialogo.get());
        const QString todas = QStringLiteral("1 = 1");
        const int linhas = contaNaTabela(f, todas);
        QVERIFY(linhas > 0);
        // The boxes on the screen.
        MessageService::setAnswerer(nullptr);
        InstalaCaixasDeMensagem();
        const auto respondidas = qScopeGuard([this] { m_amb->respondeCaixas(); });
        MessageService::clearHistory();
        const CaixaSobTecla visto = seguraReturnNoExcluir(f, f.BtnExcluir, deNovo);

        QVERIFY2(visto.caixas == 1, qPrintable(QString::number(visto.caixas)));
        QVERIFY(visto.resistiu);
        QVERIFY(visto.respondeu);
        QCOMPARE(caixas(), QStringList{QStringLiteral("Deseja realmente Excluir o Registro?")});
        QCOMPARE(contaNaTabela(f, todas), linhas);
    }

    // "Alterar" on the first row of every form: the field it gives the
    // focus to shows its whole value selected (Incluir's too).
    void alterarSeleciona_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("incluir");
        for (const QString &c : kFormularios) {
            QTest::newRow(qPrintable(c + QStringLiteral(", alterar"))) << c << false;
            QTest::newRow(qPrintable(c + QStringLiteral(", incluir"))) << c << true;
        }
    }
    void alterarSeleciona()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, incluir);
        auto f = abre(codigo);
        auto *entrada = qobject_cast<TFrmEntrada *>(f.get());
        QPushButton *botao = entrada ? (incluir ? entrada->BtnIncluir : entrada->BtnAlterar)
                                     : f->findChild<QPushButton *>(incluir ? QStringLiteral("BtnIncluir")
                                                                          : QStringLiteral("BtnAlterar"));
        if (!botao || !botao->isVisible() || !botao->isEnabled())
            QSKIP("no such button here");
        MessageService::clearHistory();
        QTest::mouseClick(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!caixas().isEmpty())
            QSKIP("the press shows a box instead");
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && foco != botao);
        auto *edit = qobject_cast<QLineEdit *>(foco);
        if (!edit)
            edit = foco->findChild<QLineEdit *>();
        if (!edit)
            QSKIP("the focus is on no text field");
        QVERIFY2(edit->displayText().isEmpty() || edit->selectedText() == edit->displayText(),
                 qPrintable(foco->objectName() + QStringLiteral(": ") + edit->selectedText() + QStringLiteral(" of ") +
                            edit->displayText()));
        (entrada ? entrada->BtnFechar : static_cast<QPushButton *>(controle(*f, QStringLiteral("BtnFechar"))))->click();
    }
};

QTEST_MAIN(TstDigitacao)
#include "tst_digitacao.moc"
