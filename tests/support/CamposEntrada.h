#pragma once
// Driving an entry form's controls by name: "name=value" assignments typed
// into the form's panel, leaving a control (its exit handler runs), moving
// to a row of the form's table and running the checks of Confirmar.
#include "app/BaseDados.h"
#include "entry/ui/UEntrada.h"
#include "platform/MessageService.h"
#include "platform/ui/DataBinding.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>
#include <QAbstractButton>
#include <QtTest>

inline QWidget *controle(QWidget &f, const QString &nome)
{
    QWidget *w = f.findChild<QWidget *>(nome);
    if (!w)
        qFatal("control %s missing", qPrintable(nome));
    return w;
}

// "name=value" into the control of that name ("name=" empties it): a text
// or memo, a date dd/MM/yyyy, the combo item of that text, the radio button of that
// value.
inline void preenche(QWidget &f, const QString &atribuicao)
{
    const QString nome = atribuicao.section(QLatin1Char('='), 0, 0);
    const QString valor = atribuicao.section(QLatin1Char('='), 1);
    QWidget *w = controle(f, nome);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(valor);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        m->setPlainText(valor);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        c->setCurrentIndex(valor.isEmpty() && c->findText(valor) < 0 ? -1 : c->findText(valor));
    } else {
        for (QRadioButton *r : w->findChildren<QRadioButton *>())
            if (r->property("Value").toString() == valor)
                r->setChecked(true);
    }
}

// The control of an assignment, once filled.
inline QWidget *preenchido(QWidget &f, const QString &atribuicao)
{
    preenche(f, atribuicao);
    return controle(f, atribuicao.section(QLatin1Char('='), 0, 0));
}

inline void preenche(QWidget &f, const QStringList &atribuicoes)
{
    for (const QString &a : atribuicoes)
        preenche(f, a);
}

// The user leaves the control: its exit handler runs (a picker it opens is
// answered by whatever the test has set up with aoAbrir).
inline void sai(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
}

// Makes the first row whose column holds `valor` the current one.
inline bool vaiPara(DataSource *ds, const QString &campo, const QVariant &valor)
{
    ClientDataSet &d = *ds->DataSet();
    for (int i = 1; i <= d.RecordCount(); ++i) {
        ds->Scroll(i);
        if (d.FieldByName(campo).AsString() == valor.toString())
            return true;
    }
    return false;
}
inline bool vaiPara(TFrmEntrada &f, const QString &campo, const QVariant &valor) { return vaiPara(f.Ds, campo, valor); }

inline QString nomeDoFoco(const QWidget &f)
{
    return f.focusWidget() ? f.focusWidget()->objectName() : QString();
}

// A form under test: how to make it, its table and a complete new row.
struct FormularioTeste {
    std::function<TFrmEntrada *()> cria;
    QString tabela;
    QStringList valida;
};

// Incluir, the complete row with `mudancas`, Confirmar: the one box shown is
// `texto`; with `foco` the save was refused with the focus there and the
// table kept its rows, without it one row was added.
inline void confereVerificacao(const FormularioTeste &def, const QStringList &mudancas, const QString &texto,
                               const QString &foco)
{
    auto linhas = [&def] {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM ") + def.tabela);
        return q.next() ? q.value(0).toInt() : -1;
    };
    std::unique_ptr<TFrmEntrada> f(def.cria());
    f->show();
    const int antes = linhas();
    MessageService::clearHistory();
    f->BtnIncluir->click();
    preenche(*f, def.valida + mudancas);
    f->BtnConfirma->click();
    QStringList textos;
    for (const MessageRequest &m : MessageService::history())
        textos << m.text;
    QCOMPARE(textos, QStringList{texto});
    if (foco.isEmpty()) {
        QVERIFY(!f->EmEdicao());
        QCOMPARE(linhas(), antes + 1);
    } else {
        QCOMPARE(nomeDoFoco(*f), foco);
        QVERIFY(f->EmEdicao());
        QCOMPARE(linhas(), antes);
        f->BtnFechar->click();
    }
}

// Runs `gatilho` while a picker of class T may open: `acao` answers the
// picker (it is closed afterwards when still open). True when one came.
template <typename T> bool comPicker(const std::function<void()> &gatilho, const std::function<void(T &)> &acao)
{
    bool abriu = false;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || abriu)
            return;
        abriu = true;
        acao(*d);
        if (d->isVisible())
            d->reject();
    });
    vigia.start();
    gatilho();
    vigia.stop();
    return abriu;
}

// Leaving a control, or clicking a picker button, with a picker to answer.
template <typename T> bool saiComPicker(QWidget *w, const std::function<void(T &)> &acao)
{
    return comPicker<T>([w] { sai(w); }, acao);
}
template <typename T> bool clicaPicker(QAbstractButton *b, const std::function<void(T &)> &acao)
{
    return comPicker<T>([b] { b->click(); }, acao);
}

// The columns of a table of checks (form, changes to the complete row,
// expected text, focused control or "" when saved) and its test.
inline void colunasDeVerificacao()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("mudancas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("foco");
}
inline void linhaDeVerificacao(const char *nome, const char *form, const QStringList &mudancas, const QString &texto,
                               const char *foco)
{
    QTest::newRow(nome) << QString::fromUtf8(form) << mudancas << texto << QString::fromUtf8(foco);
}
inline void confereLinhaDeVerificacao(const QMap<QString, FormularioTeste> &formularios)
{
    QFETCH(QString, form);
    QFETCH(QStringList, mudancas);
    QFETCH(QString, texto);
    QFETCH(QString, foco);
    confereVerificacao(formularios[form], mudancas, texto, foco);
}
