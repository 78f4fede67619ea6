// The social-security fund forms over the demonstration database: the
// number-and-year rules, the attachment copied into NOTAS under the court's
// names, the checks of each form, the code combos, the evaluation
// references, the manager without certificate, the public titles and the
// type names refreshed from the court table.
#include "AmbienteEntrada.h"
#include "TeclasDaJanela.h"
#include "app/ui/UPesquisar.h"
#include "entry/Rpps.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/URPPSInvest.h"
#include "entry/ui/URPPSTitulo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpinEdit.h"
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Hands the form over in a unique_ptr, so it is destroyed when the test's variable goes out of
// scope, with its edit finished or not. Tests that open a second form reset or shadow nothing:
// they simply hold another pointer.
std::unique_ptr<TFrmRpps> abre(const QString &codigo)
{
    // The form comes from the catalogue entry of its code, with no parent widget, so the pointer
    // returned below is its sole owner here.
    QDialog *d = ItemDoCatalogo(codigo).formulario(nullptr);
    auto *f = qobject_cast<TFrmRpps *>(d);
    // The cast gives null both for a missing dialog and for a dialog of another class. qFatal ends
    // the whole run, so callers need no null check.
    if (!f)
        qFatal("no form for %s", qPrintable(codigo));
    // Showing and activating come first because the tests read focusWidget and send keys, and Qt
    // settles focus only in an active window. If activation fails there is just a warning, and the
    // focus checks of the test are then the ones to fail.
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("form not active");
    return std::unique_ptr<TFrmRpps>(f);
}

// Looks below PainelEdicao, at any depth, so a control placed elsewhere on the form is not found.
// A wrong name ends the run through qFatal, which means the result can be used without a null
// check.
QWidget *ctl(TFrmRpps &f, const QString &nome)
{
    QWidget *w = f.PainelEdicao->findChild<QWidget *>(nome);
    if (!w)
        qFatal("control %s missing", qPrintable(nome));
    return w;
}
// The cast is static and has no check at run time: the caller must name the class the control
// really has. The name is read as Latin-1, which suits the plain ASCII object names used here.
template <typename T> T *ctl(TFrmRpps &f, const char *nome) { return static_cast<T *>(ctl(f, QString::fromLatin1(nome))); }

// "name=value" into the control of that name; a combo takes the item of
// that text as a user's choice, a radio button is checked by "name=".
void preenche(TFrmRpps &f, const QString &atribuicao)
{
    // The text is split at the first "=": the name is section 0 and the value runs from section 1
    // to the end, so a value may itself hold "=". "rbSim=" gives the name "rbSim" and an empty
    // value.
    const QString nome = atribuicao.section(QLatin1Char('='), 0, 0);
    const QString valor = atribuicao.section(QLatin1Char('='), 1);
    QWidget *w = ctl(f, nome);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // setText emits textChanged but not textEdited, and it moves no focus, so a check that
        // runs on leaving the field is not set off by filling it. Tests that want such a check
        // move the focus themselves.
        e->setText(valor);
    } else if (auto *s = qobject_cast<SpinEdit *>(w)) {
        // The text goes into the box's inner editor instead of through a numeric setter, so it
        // arrives as text, as a clerk's typing would.
        s->editor()->setText(valor);
    } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
        // click() checks the button and also emits clicked, which setChecked would not do. The
        // value after "=" is ignored, and a disabled button would stay as it is.
        r->click();
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // findText looks for the exact text, so dashes and accents must match the item. Without a
        // match it gives -1, the combo is left with no item and activated is not emitted; the test
        // then fails later, at the form's own check or at a comparison.
        const int i = c->findText(valor);
        c->setCurrentIndex(i);
        // setCurrentIndex emits currentIndexChanged but not activated, which Qt keeps for a user's
        // choice. Emitting it by hand runs whatever the form does on a choice, such as rebuilding
        // a dependent list.
        if (i >= 0)
            Q_EMIT c->activated(i);
    } else {
        qFatal("cannot fill %s", qPrintable(nome));
    }
}
void preenche(TFrmRpps &f, const QStringList &atribuicoes)
{
    // The assignments run in list order. Keep a choice that changes other controls, such as
    // "rbSim=", ahead of the fields that depend on it.
    for (const QString &a : atribuicoes)
        preenche(f, a);
}

// A PDF of its own in the test's folder.
QString pdf(const AmbienteEntrada &amb, const QString &nome, const QByteArray &conteudo)
{
    // The name is joined to root() with no separator between them, so root() has to end in one.
    const QString caminho = amb.dir.root() + nome;
    QFile f(caminho);
    // WriteOnly empties a file that already exists, so the rows of anexo can all write
    // "escolhido.pdf" and find just their own content in it.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(caminho));
    // The file is closed, and so flushed, when f goes out of scope on return. By the time the form
    // copies it, the content is complete on disk.
    f.write(conteudo);
    return caminho;
}

QByteArray conteudo(const QString &caminho)
{
    // A file that is missing or cannot be opened reads as an empty array. Comparing the result
    // with a text that is not empty therefore proves at once that the file exists and what it
    // holds.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The row of `tabela` whose CODIGO is `codigo`, every column as
// "name=value", to tell whether a save changed anything.
QString linhaGravada(const QString &tabela, int codigo)
{
    // A table name cannot be a bound parameter, so it is put into the statement as text, while the
    // key is bound. Callers pass names written in this test.
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT * FROM %1 WHERE CODIGO = :C").arg(tabela),
                                   SqlParams{{QStringLiteral("C"), codigo}});
    QStringList valores;
    // When no row matches, the result is an empty string, so two look-ups of a missing row compare
    // equal. A NULL and an empty text also look the same here, since toString gives "" for both.
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            valores << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
    return valores.join(QLatin1Char('|'));
}

// "Alterar" on the row whose CODIGO is `codigo`.
bool alteraLinha(TFrmRpps &f, int codigo)
{
    // A code that is not in the form's dataset returns false, which fails the caller's QVERIFY
    // before a wrong row can be edited.
    if (!f.Cds.Locate(QStringLiteral("CODIGO"), QVariantList{codigo}))
        return false;
    // Locate moves the dataset's cursor; the data source is then told of the change so that the
    // form shows the new row. The tests repeat this pair wherever they change rows, and it has to
    // come before "Alterar" here.
    f.Ds->RecordChanged();
    f.BtnAlterar->click();
    // Reports the form's own state instead of assuming the click worked: a button that did nothing
    // gives false.
    return f.EmEdicao();
}

// Tab into the control after the focused one and Tab out of it, as the
// clerk's keys come: the control the first Tab reached, and the pickers
// that opened on the way (each cancelled).
struct Passagem {
    // Null until the first Tab has been sent. It points to a control of the form and owns nothing,
    // so it is valid only while the form lives.
    QWidget *noCampo = nullptr;
    QStringList pickers;
};
// The form must be shown and hold the focus on the control before the one to be tested, because
// the first Tab starts from wherever the focus is. Two Tabs are sent, so the focus ends one
// control beyond the tested one unless the form sends it back.
Passagem passaPeloProximo(TFrmRpps &f)
{
    TecladoDoSistema teclado;
    // The keys are addressed to the form's native window. windowHandle gives one only for a widget
    // that has a window of its own, which the show() in abre provides.
    teclado.comOTeclado = f.windowHandle();
    Passagem p;
    // Both Tabs are sent from inside pickersCancelados, so a picker that opens on the way is
    // recorded and cancelled instead of waiting for an answer. Keys sent outside it would not be
    // covered.
    p.pickers = pickersCancelados(f, [&] {
        teclado.clica(Qt::Key_Tab);
        // Read between the two Tabs, since the second one moves the focus on. The callers compare
        // it with the field they mean to test, which proves that the Tab order led there.
        p.noCampo = f.focusWidget();
        teclado.clica(Qt::Key_Tab);
        // A field's look-up runs once the focus has settled, after the key itself has been
        // handled. Pending events are processed here, still inside the watch, so that a picker
        // opened late is caught too.
        QCoreApplication::processEvents();
    });
    return p;
}

} // namespace

// A new complete row of 19.01 (a title) or 19.04 (a title's movement), in
// edit state for Confirmar: its table, key column and key.
struct NovaLinha {
    // The tests unpack this with a structured binding as table, key column and key. All three are
    // QString, so a change of their order would still compile and silently swap them.
    QString tabela, chave, valor;
};
// Starts an insertion and fills it with values the form accepts, but does not confirm it. A test
// can then spoil one field and know that a refusal comes from that field. Any code other than
// "19.01" is handled as a movement, so pass just the two codes named above.
NovaLinha novaLinha(TFrmRpps &f, const QString &codigo)
{
    const bool titulo = codigo == QLatin1String("19.01");
    const QString tabela = titulo ? QStringLiteral("QZVQX_RPPS_TITULO") : QStringLiteral("QZVQX_RPPS_TITULO_MOV");
    const QString chave = titulo ? QStringLiteral("NUMTITULO") : QStringLiteral("NUMNOTA");
    // The counter is static, so the key differs from call to call through the whole run. Rows
    // saved by earlier tests stay in the shared database, and the tests count and read rows by
    // this key.
    static int vez = 0;
    ++vez;
    // A title gets five digits and the year: the first call gives 7000 + 1, so "07001/2016". A
    // movement's note needs no such form and becomes "Q-1".
    const QString valorChave = titulo ? QStringLiteral("%1/2016").arg(7000 + vez, 5, 10, QLatin1Char('0'))
                                      : QStringLiteral("Q-%1").arg(vez);
    f.BtnIncluir->click();
    // The quantity is 1, the dates are real and the combo texts match their items, so the row
    // passes the form's checks as it stands. quantidadeGuardadaForaDaFaixa relies on that when it
    // confirms the movement without touching it.
    if (titulo)
        preenche(f, {QStringLiteral("DBentidade=2"), QStringLiteral("DBboxmes=05"), QStringLiteral("DBano=2016"),
                     QStringLiteral("cbtitulo=NOTA DO TESOURO NACIONAL SÉRIE F - NTN-F"),
                     QStringLiteral("dbdtemissao=01/01/2014"), QStringLiteral("dbdtvencto=01/01/2025"),
                     QStringLiteral("dbdtnegoc=12/05/2016"), QStringLiteral("dbcodif=62"),
                     QStringLiteral("dbcompra=1000,50"), QStringLiteral("dbreferencia=1001"),
                     QStringLiteral("DBvlunitario=1002"), QStringLiteral("dbjurosatual=1"),
                     QStringLiteral("dbjusrosop=11,5"), QStringLiteral("dbqte=1"),
                     QStringLiteral("cboperacao=2 – Pregão em plataforma eletrônica de negociação – CETIP")});
    else
        preenche(f, {QStringLiteral("DBboxmes=02"), QStringLiteral("DBano=2016"), QStringLiteral("DBcodtitulo=901"),
                     QStringLiteral("cbdbrealizacao=4 – Ofertas públicas do Tesouro Nacional"),
                     QStringLiteral("dbdtinicio=10/02/2016"), QStringLiteral("cbtipodoc=1 – Saldo"),
                     QStringLiteral("dbnumaut=00001/2016"),
                     QStringLiteral("DBvlunitario=10"), QStringLiteral("dbcompra=100"),
                     QStringLiteral("dbreferencia=10"), QStringLiteral("dbjusrosop=1"), QStringLiteral("dbqte=1")});
    // The parentheses around the choice are needed because + binds tighter than ?:. Without them a
    // title would be filled from "dbnumtitulo=" alone, with an empty number, and valorChave would
    // be joined to the movement's text only.
    preenche(f, (titulo ? QStringLiteral("dbnumtitulo=") : QStringLiteral("dbnota=")) + valorChave);
    return {tabela, chave, valorChave};
}

// One environment, and so one database, serves the whole run. What a test saves is seen by the
// tests after it, and Qt runs the slots in the order they are declared. That is why expected row
// counts are mostly read from the database and why tests that save use keys of their own.
class TstRpps : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;
    // An empty name stands for a dialog that was cancelled. The lambda set in initTestCase reads
    // it at the moment of the call, so a test can change it between two clicks.
    QString m_escolhido; // the file the attachment's dialog answers

private Q_SLOTS:
    void initTestCase()
    {
        // Made before anything else because the tests, and also the _data functions that query DM,
        // need the demonstration database. Qt calls initTestCase before the first of them.
        m_amb = std::make_unique<AmbienteEntrada>();
        // anexoRecusas expects this name as the caption of the message that asks for the document
        // number.
        QCoreApplication::setApplicationName(QStringLiteral("QZV/QX (2016)"));
        // Takes the place of the file dialog for the whole run, so that clicking the attachment's
        // button does not stop to wait for a user. It captures this, so it must not be called
        // after the test object is gone.
        TFrmRpps::EscolhePdf = [this](QWidget *) { return m_escolhido; };
    }
    void init()
    {
        // init runs before each data row as well as before each test, so a row starts without the
        // chosen file or the messages of the row before. The database is not put back.
        m_amb->resposta = mrNone;
        m_escolhido.clear();
        MessageService::clearHistory();
    }

    // Investment and authorisation numbers: five digits, "/" and the year,
    // the number not all zeros, 10 characters without blanks.
    void validaNumero_data()
    {
        // For the refused rows the expected result is left empty, because the test then compares
        // with the text that went in.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("12 em cinco dígitos") << "00012/2016" << true << "00012/2016";
        QTest::newRow("cinco dígitos") << "12345/2015" << true << "12345/2015";
        QTest::newRow("número zero") << "00000/2016" << false << "";
        QTest::newRow("curto") << "12/2016" << false << "";
        // Ten characters with the bar in its place, so it is the blanks that make it fail. The row
        // tells this check apart from the padding in completaNumero, which turns the same text
        // into "00012/2016".
        QTest::newRow("brancos no número") << "   12/2016" << false << "";
        // Also ten characters long, but the bar is the last one, after nine digits, and no year
        // follows. A check of the length alone would let it through, as it would the row below.
        QTest::newRow("ano em branco") << "000012345/" << false << "";
        QTest::newRow("sem barra") << "0001220160" << false << "";
    }
    void validaNumero()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(QString, resultado);
        // The check works on a copy, so that the original text is still there to compare with
        // afterwards.
        QString t = texto;
        QCOMPARE(ValidaNumeroAno(t), valido);
        // A refused number has to stay exactly as it was typed, so that the clerk can correct it;
        // an accepted one must read as the expected result.
        QCOMPARE(t, valido ? resultado : texto);
    }

    // The padding of reserve, title and authorisation numbers.
    void completaNumero_data()
    {
        QTest::addColumn<QString>("texto");
        // The width of the part before the bar. The year is brought to four digits in each row,
        // whatever this width is.
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("título com brancos") << "   12/2016" << 5 << "00012/2016";
        // Blanks are dropped and zeros put on the left of both parts: "12   " becomes "00012" and
        // "16  " becomes "0016". The year is padded, not completed to 2016.
        QTest::newRow("título à esquerda") << "12   /16  " << 5 << "00012/0016";
        // A reserve's number takes eleven digits, so "12" gains nine zeros, and the whole text has
        // 11 + 1 + 4 = 16 characters.
        QTest::newRow("reserva") << "12         /2015" << 11 << "00000000012/2015";
        // Blank parts become zeros instead of staying blank. The number is then all zeros, which
        // the rule of validaNumero refuses, so padding an empty field does not make it valid.
        QTest::newRow("vazio") << "     /    " << 5 << "00000/0000";
        QTest::newRow("completo") << "54321/2016" << 5 << "54321/2016";
    }
    void completaNumero()
    {
        QFETCH(QString, texto);
        QFETCH(int, digitos);
        QFETCH(QString, resultado);
        QCOMPARE(CompletaNumeroAno(texto, digitos), resultado);
    }

    // Each form's first check on an empty new row, and further checks in
    // their order.
    void verificacoes_data()
    {
        // A row fills some fields, in the order given, and names the one message expected and the
        // control that must take the focus. Rows of the same form go further down its checks: the
        // fields filled satisfy the earlier ones, so the message shows which check comes next.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        QTest::newRow("18.01") << "18.01" << QStringList{} << "Campo Entidade Obrigatório!" << "DBEdit2";
        QTest::newRow("18.01 número") << "18.01" << QStringList{"DBEdit2=1", "DBComboBox1=03"}
                                      << "Campo Numero do Investimento Obrigatório!" << "cxDBMaskEdit1";
        // The number is now filled, but with zeros, so the answer changes from "Obrigatório" to
        // "Inválido". The row after it gives a good number and reaches the fund.
        QTest::newRow("18.01 número zero") << "18.01" << QStringList{"DBEdit2=1", "DBComboBox1=03", "cxDBMaskEdit1=00000/2016"}
                                           << "Campo Numero do Investimento Inválido!" << "cxDBMaskEdit1";
        QTest::newRow("18.01 fundo") << "18.01"
                                     << QStringList{"DBEdit2=1", "DBComboBox1=03", "cxDBMaskEdit1=00007/2016", "DBEdit5=2"}
                                     << "Campo CNPJ Fundo Obrigatório!" << "DBEdit1";
        QTest::newRow("18.02") << "18.02" << QStringList{} << "Campo Investimento Obrigatório!" << "DBCodigoInvest";
        QTest::newRow("18.02 data") << "18.02" << QStringList{"DBCodigoInvest=901"} << "Campo Data Obrigatório!" << "DBDataDoc";
        QTest::newRow("18.03") << "18.03" << QStringList{} << "Campo Investimento Obrigatório!" << "DBCodigoInvest";
        QTest::newRow("18.04") << "18.04" << QStringList{} << "Campo Entidade Obrigatório!" << "DBentidade";
        QTest::newRow("18.05 ano") << "18.05" << QStringList{"DBentidade=1", "DBboxmes=04"} << "Campo Ano Obrigatório!"
                                   << "DBano";
        // With neither radio button clicked the form asks for the choice itself. The next two rows
        // make it: "rbSim=" leads to the validity date, while "rbNao=" skips the validity and
        // leads to the year.
        QTest::newRow("18.06 certificado") << "18.06" << QStringList{"DBentidade=1", "DBboxmes=99"}
                                           << "Possui Certificado Obrigatório!" << "dbrg_certificado";
        QTest::newRow("18.06 sim sem validade") << "18.06" << QStringList{"DBentidade=1", "DBboxmes=99", "rbSim="}
                                                << "Validade do Certificado Obrigatório!" << "dbdata";
        QTest::newRow("18.06 ano") << "18.06" << QStringList{"DBentidade=1", "DBboxmes=99", "rbNao="} << "Ano Obrigatório!"
                                   << "DBano";
        QTest::newRow("18.07") << "18.07" << QStringList{} << "Campo Entidade Obrigatório!" << "DBentidade";
        QTest::newRow("18.07 documento") << "18.07"
                                         << QStringList{"DBentidade=1", "DBboxmes=01", "DBano=2016", "dbnumata=12/2016",
                                                        "dbanoreserva=2016", "dbvalor=10"}
                                         << "Campo Nº do Documumento Obrigatório!" << "DBNumdoc";
        QTest::newRow("19.01") << "19.01" << QStringList{} << "Campo Entidade Obrigatório!" << "DBentidade";
        QTest::newRow("19.01 negociação") << "19.01"
                                          << QStringList{"DBentidade=1", "DBboxmes=02", "DBano=2016",
                                                         "dbnumtitulo=00001/2016",
                                                         "cbtitulo=LETRA DO TESOURO NACIONAL - LTN",
                                                         "dbdtemissao=01/02/2016", "dbdtvencto=01/02/2020"}
                                          << "Campo Data de Negciação Obrigatório!" << "dbdtnegoc";
        // The first check here is the month, not the entity as in 19.01, so an empty row gives
        // another message.
        QTest::newRow("19.02") << "19.02" << QStringList{} << "Campo Mês Obrigatório!" << "DBboxmes";
        // The file name is typed straight into its box and no such file exists; the check is
        // satisfied by the text being there.
        QTest::newRow("19.02 título") << "19.02" << QStringList{"DBboxmes=02", "DBano=2016", "DBNumdoc=3", "DBNomeDoc=X.PDF"}
                                      << "Campo Título Publico Obrigatório!" << "DBcodtitulo";
        QTest::newRow("19.03 tipo") << "19.03"
                                    << QStringList{"DBboxmes=02", "DBano=2016", "DBNumdoc=3", "DBNomeDoc=X.PDF",
                                                   "DBcodtitulo=901", "dbdtinicio=10/02/2016"}
                                    << "Campo Tipo do Documento Obrigatório!" << "cbtipodoc";
        // The realisation combo is filled and the operation combo is not. The item's text must
        // match in full, its long dash included, or the combo would stay empty and the earlier
        // check would answer instead.
        QTest::newRow("19.04 operação") << "19.04"
                                        << QStringList{"DBboxmes=02", "DBano=2016", "DBcodtitulo=901", "dbnota=NN-1",
                                                       "cbdbrealizacao=4 – Ofertas públicas do Tesouro Nacional",
                                                       "dbdtinicio=10/02/2016"}
                                        << "Campo Tipo de Operação Obrigatório!" << "cbtipodoc";
    }
    void verificacoes()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, campos);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        auto f = abre(codigo);
        // Counted before "Incluir", to show at the end that closing the form dropped the
        // unfinished row.
        const int antes = f->Cds.RecordCount();
        f->BtnIncluir->click();
        preenche(*f, campos);
        // Cleared after the fields are filled, so that the comparison below sees just what
        // "Confirmar" brought up.
        MessageService::clearHistory();
        f->BtnConfirma->click();
        // The list must hold exactly one text: the first check that fails stops the others, so the
        // clerk is not shown a series of messages.
        QCOMPARE(caixas(), QStringList{texto});
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
        QCOMPARE(MessageService::history().front().icon, MsgIcon::Warning);
        QVERIFY(f->EmEdicao());
        QWidget *focado = ctl(*f, foco);
        // A compound control may pass the focus to an editor inside it. The test accepts the named
        // control or one of its descendants.
        QVERIFY2(f->focusWidget() == focado || focado->isAncestorOf(f->focusWidget()),
                 qPrintable(f->focusWidget()->objectName()));
        // The form is closed while still in edit state. The new row must be abandoned, not saved,
        // and the count returns to what it was.
        f->BtnFechar->click();
        QCOMPARE(f->Cds.RecordCount(), antes);
    }

    // The attachment's name by form: prefix, year and period from the
    // form's fields or the document date, "_" where the form puts one, the
    // document number as five digits; the copy lands in NOTAS.
    void anexo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("nome");
        // The date 15/03/2016 gives "201603" and the document number 12 is padded to "00012".
        QTest::newRow("18.02") << "18.02" << QStringList{"DBNumdoc=12", "DBDataDoc=15/03/2016"} << "INVDOC_201603_00012.PDF";
        // A number longer than five digits keeps its last five, so 1234567 gives "34567". Two
        // documents that agree in these digits and in the period would share a name.
        QTest::newRow("18.04") << "18.04" << QStringList{"DBNumdoc=1234567", "DBDataDoc=01/12/2015"}
                               << "PAINV_201512_34567.PDF";
        // "S/N" has no digits, which counts as zero and gives "00000". The year and the month come
        // from the form's own fields, 2016 and 04.
        QTest::newRow("18.05") << "18.05" << QStringList{"DBNumdoc=S/N", "DBano=2016", "DBboxmes=04"}
                               << "RAINV_201604_00000.PDF";
        // The validity date 30/06/2018 is filled to show that it plays no part in the name: the
        // period is the form's year and month code, 2016 and 99.
        QTest::newRow("18.06") << "18.06"
                               << QStringList{"rbSim=", "DBNumdoc=210", "DBano=2016", "DBboxmes=99", "dbdata=30/06/2018"}
                               << "RESPINV_201699_00210.PDF";
        // Two years are filled and the reserve's one is used: 2015 goes into the name, not the
        // 2016 of DBano. The month 01 still comes from DBboxmes.
        QTest::newRow("18.07") << "18.07" << QStringList{"DBNumdoc=7", "dbanoreserva=2015", "DBano=2016", "DBboxmes=01"}
                               << "RESC_201501_00007.PDF";
        // The two forms of titles put no "_" between the period and the number: "201603" and
        // "00007" run together as "20160300007".
        QTest::newRow("19.02") << "19.02" << QStringList{"DBNumdoc=7", "DBano=2016", "DBboxmes=03"}
                               << "TPUBSCUST_20160300007.PDF";
        // The digits are picked out of the text, so "Nº 45" counts as 45 and gives "00045".
        QTest::newRow("19.03") << "19.03" << QStringList{"DBNumdoc=Nº 45", "DBano=2016", "DBboxmes=12"}
                               << "TPUBSDOC_20161200045.PDF";
    }
    void anexo()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, campos);
        QFETCH(QString, nome);
        // The folder is removed first, so the form has to create it, and a copy left by an earlier
        // row cannot make this one pass.
        QDir(m_amb->dir.root() + QStringLiteral("ARQ2016/NOTAS")).removeRecursively();
        // The content carries the form's code, so the comparison below tells this row's copy from
        // that of another form.
        m_escolhido = pdf(*m_amb, QStringLiteral("escolhido.pdf"), "%PDF " + codigo.toLatin1());
        auto f = abre(codigo);
        f->BtnIncluir->click();
        preenche(*f, campos);
        // Clicked after the fields are filled, because the attachment's name is built from them at
        // this moment.
        ctl<QToolButton>(*f, "BtnArq")->click();
        QVERIFY(caixas().isEmpty());
        // The field receives the bare file name; the folder is held apart in PathNotas.
        QCOMPARE(ctl<QLineEdit>(*f, "DBNomeDoc")->text(), nome);
        // The folder is that of 2016 even for the rows whose name carries 2015, so the year in the
        // name does not choose the folder.
        QCOMPARE(f->PathNotas, m_amb->dir.root() + QStringLiteral("ARQ2016/NOTAS/"));
        QCOMPARE(conteudo(f->PathNotas + nome), "%PDF " + codigo.toLatin1());
        QVERIFY(QFile::exists(m_escolhido)); // the source stays
        f->BtnFechar->click();
    }

    // The attachment's refusals, a second file for the same name, and a copy
    // that fails.
    void anexoRecusas()
    {
        // The steps build on each other in one edit: no file, no document number, no date, then a
        // good copy, a replacement and a failure. Changing an early step changes what the later
        // ones find.
        auto f = abre(QStringLiteral("18.02"));
        f->BtnIncluir->click();
        auto *arq = ctl<QToolButton>(*f, "BtnArq");
        auto *nome = ctl<QLineEdit>(*f, "DBNomeDoc");

        // Cancelled dialog: nothing.
        arq->click();
        // The chosen name is still empty from init, so the dialog counts as cancelled. The missing
        // number and date are not complained about, since there is no file to name.
        QVERIFY(caixas().isEmpty());

        m_escolhido = pdf(*m_amb, QStringLiteral("um.pdf"), "%PDF um");
        arq->click();
        // Both the number and the date are missing, and just the number is asked for. The date
        // gets its turn at the next click, once the number is there.
        QCOMPARE(caixas(), QStringList{QStringLiteral("Necessário informar o Numero do Documento primeiramente.")});
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("QZV/QX (2016)"));
        QCOMPARE(MessageService::history().front().icon, MsgIcon::None);
        QCOMPARE(f->focusWidget()->objectName(), QStringLiteral("DBNumdoc"));
        MessageService::clearHistory();
        preenche(*f, QStringLiteral("DBNumdoc=8"));
        arq->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Necessário informar a Data do Documento primeiramente.")});
        QCOMPARE(f->focusWidget()->objectName(), QStringLiteral("DBDataDoc"));
        // The refusals above must leave the file name empty, so that the row does not point to a
        // file that was not copied.
        QVERIFY(nome->text().isEmpty());

        MessageService::clearHistory();
        preenche(*f, QStringLiteral("DBDataDoc=20/05/2016"));
        arq->click();
        // Number 8 and the date 20/05/2016 give "201605" and "00008".
        const QString destino = f->PathNotas + QStringLiteral("INVDOC_201605_00008.PDF");
        QCOMPARE(conteudo(destino), QByteArray("%PDF um"));
        // The number and the date are unchanged, so the second file gets the same name. Its
        // content differs, to show that the copy in NOTAS was really replaced; no question is
        // asked.
        m_escolhido = pdf(*m_amb, QStringLiteral("dois.pdf"), "%PDF dois");
        arq->click();
        QCOMPARE(conteudo(destino), QByteArray("%PDF dois")); // replaced
        QVERIFY(caixas().isEmpty());

        // A copy that fails keeps the earlier file and the name typed.
        nome->setText(QStringLiteral("ANTERIOR.PDF"));
        // The dialog answers with a path where no file exists, which makes the copy fail for
        // certain.
        m_escolhido = m_amb->dir.root() + QStringLiteral("nao_existe.pdf");
        arq->click();
        QCOMPARE(caixas().size(), 1);
        // Only the beginning is compared, as the message may go on with details of the failure.
        QVERIFY(caixas().front().startsWith(QStringLiteral("Erro ao copiar o documento para a pasta NOTAS!")));
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Erro"));
        QCOMPARE(nome->text(), QStringLiteral("ANTERIOR.PDF"));
        // The destination is the same name as before, so a form that removed the old copy before
        // it had a new one would lose the document here.
        QCOMPARE(conteudo(destino), QByteArray("%PDF dois"));
        f->BtnFechar->click();
    }

    // A document saved with its combo code: the list has a gap (no code 4),
    // so the item follows the code, not the position.
    void comboCodigo()
    {
        auto f = abre(QStringLiteral("18.02"));
        auto *tipo = ctl<QComboBox>(*f, "ComboTipoDoc");
        QCOMPARE(tipo->count(), 13);
        // Position 3 holds code 5, which shows the gap: past the third item, position + 1 no
        // longer gives the code.
        QCOMPARE(tipo->itemText(3), QStringLiteral("005 - NOTA DE NEGOCIAÇÃO"));
        QCOMPARE(tipo->itemText(8), QStringLiteral("120 - NOTA DE NEGOCIAÇÃO DE TÍTULO PÚBLICO FEDERAL"));
        // Demo rows: investment document 901 of type 2, document 902 of type 5.
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{902}));
        // The combo is checked on 902 first and then on 901, so the second comparison proves that
        // it follows the row, not that it kept its first text.
        f->Ds->RecordChanged();
        QCOMPARE(tipo->currentText(), QStringLiteral("005 - NOTA DE NEGOCIAÇÃO"));
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{901}));
        f->Ds->RecordChanged();
        QCOMPARE(tipo->currentText(), QStringLiteral("002 - AUTORIZAÇÃO DE APLICAÇÃO E RESGATE - APR"));

        f->BtnIncluir->click();
        // Number 44 serves as the key to find the new row again in the query below.
        preenche(*f, {QStringLiteral("DBCodigoInvest=902"), QStringLiteral("ComboTipoDoc=006 - OUTROS DOCUMENTOS DO INVESTIMENTO"),
                      QStringLiteral("DBDataDoc=02/05/2016"), QStringLiteral("DBNumdoc=44")});
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        QVERIFY(!f->EmEdicao());
        // The column holds the number 6, taken from the item's code. Neither its position in the
        // list nor the text "006" is stored.
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT TIPODOC FROM QZVQX_INVEST_DOC WHERE NUMDOC = '44'")), 6);
        QCOMPARE(f->Cds.RecNo(), 1); // reopened on its first row
        // The expected count is read from the table instead of being written as a number, so it
        // includes the row just saved.
        QCOMPARE(f->Cds.RecordCount(),
                 AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_INVEST_DOC")));
    }

    // "2 - Semestral" offers two references, "1 - Trimestral" then four; the
    // reference stored stays until another is chosen.
    void avaliacaoReferencias()
    {
        auto f = abre(QStringLiteral("18.05"));
        auto *tipo = ctl<QComboBox>(*f, "ComboTipoPer");
        auto *ref = ctl<QComboBox>(*f, "ComboPerRef");
        // Demo row 901: quarterly, first quarter.
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{901}));
        // Showing a stored row must also build the reference list for that row's type, before the
        // stored reference can be selected in it.
        f->Ds->RecordChanged();
        QCOMPARE(tipo->currentText(), QStringLiteral("1 - Trimestral"));
        QCOMPARE(ref->count(), 4);
        QCOMPARE(ref->currentText(), QStringLiteral("1 - Trimestre"));

        f->BtnAlterar->click();
        // Choosing the type through preenche emits activated, as a user's choice does, and the
        // list of references is rebuilt for it.
        preenche(*f, QStringLiteral("ComboTipoPer=2 - Semestral"));
        QCOMPARE(ref->count(), 2);
        QCOMPARE(ref->itemText(1), QStringLiteral("2 - Semestre"));
        // Stores reference 2 while the list is the half-yearly one. Returning to the quarterly
        // type then rebuilds the list without a new choice of reference.
        preenche(*f, QStringLiteral("ComboPerRef=2 - Semestre"));
        preenche(*f, QStringLiteral("ComboTipoPer=1 - Trimestral"));
        QCOMPARE(ref->count(), 4);
        QCOMPARE(ref->itemText(3), QStringLiteral("4 - Trimestre"));
        // Read from the dataset, before saving: rebuilding the list must not write an empty or
        // first reference over the one chosen.
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("PERREF")).AsString(), QStringLiteral("2"));
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        // The two codes are joined in the query, type "1" and reference "2", so a single
        // comparison with "12" covers both columns.
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT TIPOPER || PERREF FROM QZVQX_RPPS_AVAL WHERE CODIGO = 901"))
                     .toString(),
                 QStringLiteral("12"));
        // Back on row 1 after the reopen: the second quarter.
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{901}));
        f->Ds->RecordChanged();
        // The same reference 2 is now worded by the quarterly list, so the text is "Trimestre"
        // although it was chosen as "Semestre".
        QCOMPARE(ref->currentText(), QStringLiteral("2 - Trimestre"));
    }

    // "Não" empties the validity, the document number and the file name;
    // the certificate's panel follows the choice.
    void responsavelSemCertificado()
    {
        auto f = abre(QStringLiteral("18.06"));
        // The panel is taken as a plain QWidget because only its enabled state is of interest.
        QWidget *painel = ctl(*f, QStringLiteral("rzpn_certificado"));
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{901})); // certified manager
        f->Ds->RecordChanged();
        QVERIFY(painel->isEnabled());
        QCOMPARE(ctl<QLabel>(*f, "lbl_responsavel")->text(), QStringLiteral("MARCOS ANTÔNIO FERREIRA"));
        f->BtnAlterar->click();
        preenche(*f, QStringLiteral("rbNao="));
        // The panel closes as soon as "Não" is chosen, before anything is saved.
        QVERIFY(!painel->isEnabled());
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        // All the conditions stand in the WHERE, so the count is 1 only if the row meets them
        // together. CODIF = 62 is among them because the broker's code is not emptied with the
        // rest.
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_RPPS_RESP WHERE CODIGO = 901 AND "
                                                       "POSSUICERT = 'N' AND DATAVALCERT IS NULL AND NUMDOC IS NULL "
                                                       "AND NOMEARQ IS NULL AND CODIF = 62")),
                 1);
    }

    // Every manager the demonstration stores is a person of the register of
    // responsible persons: "Alterar" on the row and Tab through the
    // responsible field, as the clerk's keys come, shows that person's name
    // and opens no picker; "Confirmar" stores the row as it was.
    void responsavelCadastrado_data()
    {
        QTest::addColumn<int>("codigo");
        // The rows are read from the table when the data is built, so a manager added to the
        // demonstration is tested without a change here. They include row 901 as
        // responsavelSemCertificado left it, if that test ran before.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT CODIGO FROM QZVQX_RPPS_RESP ORDER BY CODIGO"));
        while (q.next())
            QTest::newRow(qPrintable(QStringLiteral("linha %1").arg(q.value(0).toInt()))) << q.value(0).toInt();
    }
    void responsavelCadastrado()
    {
        QFETCH(int, codigo);
        const SqlParams chave{{QStringLiteral("C"), codigo}};
        const QString tabela = QStringLiteral("QZVQX_RPPS_RESP");
        // Taken before the form opens, so that a change made by merely opening it would also show
        // in the last comparison.
        const QString antes = linhaGravada(tabela, codigo);
        // The join finds a name only when the manager's registration exists in the register.
        // Otherwise it is empty, which the check below reports together with the code shown in the
        // field.
        const QString nome =
            AmbienteEntrada::valor(QStringLiteral("SELECT R.NOME FROM QZVQX_RPPS_RESP A JOIN QZVQX_RESP R "
                                                  "ON R.PESS_MATRICULA = A.PESS_MATRICULA WHERE A.CODIGO = :C"),
                                   chave)
                .toString();
        auto f = abre(QStringLiteral("18.06"));
        QVERIFY(alteraLinha(*f, codigo));
        auto *responsavel = ctl<QLineEdit>(*f, "DBresponsavel");
        // The walk starts here: "Alterar" puts the focus on the entity, and the responsible field
        // is the next one by Tab. Without this the first Tab could land elsewhere.
        QCOMPARE(f->focusWidget(), ctl(*f, QStringLiteral("DBentidade")));
        const Passagem passagem = passaPeloProximo(*f);
        QCOMPARE(passagem.noCampo, responsavel);
        QVERIFY2(passagem.pickers.isEmpty(),
                 qPrintable(responsavel->text() + QStringLiteral(": ") + passagem.pickers.join(QLatin1Char(','))));
        // The second Tab has moved on to the month. A look-up that failed would show itself here
        // too, by holding or taking back the focus.
        QCOMPARE(f->focusWidget(), ctl(*f, QStringLiteral("DBboxmes")));
        QVERIFY2(!nome.isEmpty(), qPrintable(responsavel->text()));
        QCOMPARE(ctl<QLabel>(*f, "lbl_responsavel")->text(), nome);
        f->BtnConfirma->click();
        QVERIFY2(!f->EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        // Compares each column of the row, so a field rewritten in another format, or emptied, is
        // noticed even if the form shows it alike.
        QCOMPARE(linhaGravada(tabela, codigo), antes);
    }

    // Every number-and-year the demonstration stores is one its form takes
    // as it is: "Alterar" on the row, into the number's field by Tab and out
    // of it by Tab, as the clerk's keys come, shows no message and leaves the
    // text as it was; "Confirmar" stores the row as it was.
    void numeroGuardadoComoOFormularioEscreve_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("codigo");
        // Names, for each form, the control that holds the number and the table its rows are in. A
        // new form with such a number needs just a line here; the data rows come from the table.
        const struct {
            const char *form, *campo, *tabela;
        } campos[] = {{"18.01", "cxDBMaskEdit1", "QZVQX_INVEST"},
                      {"18.03", "DBNumAutorizacao", "QZVQX_INVEST_MOV"},
                      {"18.07", "dbnumata", "QZVQX_RPPS_RESERVA"},
                      {"19.01", "dbnumtitulo", "QZVQX_RPPS_TITULO"},
                      {"19.04", "dbnumaut", "QZVQX_RPPS_TITULO_MOV"}};
        for (const auto &c : campos) {
            QSqlQuery q =
                DM->Conexao.Exec(QStringLiteral("SELECT CODIGO FROM %1 ORDER BY CODIGO").arg(QLatin1String(c.tabela)));
            while (q.next())
                QTest::newRow(qPrintable(QStringLiteral("%1 linha %2").arg(QLatin1String(c.form)).arg(q.value(0).toInt())))
                    << QString::fromLatin1(c.form) << QString::fromLatin1(c.campo) << QString::fromLatin1(c.tabela)
                    << q.value(0).toInt();
        }
    }
    void numeroGuardadoComoOFormularioEscreve()
    {
        QFETCH(QString, form);
        QFETCH(QString, campo);
        QFETCH(QString, tabela);
        QFETCH(int, codigo);
        const QString antes = linhaGravada(tabela, codigo);
        auto f = abre(form);
        QVERIFY(alteraLinha(*f, codigo));
        auto *numero = ctl<QLineEdit>(*f, qPrintable(campo));
        // Kept as the form shows it, because leaving the field may pad the number: a stored
        // "12/2016" would come back as another text and fail the comparison.
        const QString mostrado = numero->text();
        // From the control before the number's field.
        numero->setFocus(Qt::OtherFocusReason);
        TecladoDoSistema teclado;
        teclado.comOTeclado = f->windowHandle();
        // Shift+Tab reaches a Qt widget as the key Backtab with the Shift modifier. It moves to
        // the control before, so that passaPeloProximo's first Tab enters the number's field as a
        // clerk would.
        teclado.clica(Qt::Key_Backtab, Qt::ShiftModifier);
        const Passagem passagem = passaPeloProximo(*f);
        // Proves that the step back and the Tab forward are inverse here; otherwise the test would
        // pass over some other field.
        QCOMPARE(passagem.noCampo, numero);
        QVERIFY2(passagem.pickers.isEmpty(), qPrintable(passagem.pickers.join(QLatin1Char(','))));
        QVERIFY2(caixas().isEmpty(), qPrintable(caixas().join(QLatin1Char('|'))));
        // A refused number takes the focus back, so having left the field is part of the proof
        // that it was accepted.
        QVERIFY(f->focusWidget() != numero);
        QCOMPARE(numero->text(), mostrado);
        f->BtnConfirma->click();
        QVERIFY2(!f->EmEdicao(), qPrintable(caixas().join(QLatin1Char('|'))));
        QCOMPARE(linhaGravada(tabela, codigo), antes);
    }

    // Leaving an empty responsible or broker code opens its search picker
    // on its grid, every column title whole; Enter in the search edit goes
    // to the grid, and Enter there chooses the row, as a double click does.
    void pesquisaComEnter_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("titulo");
        // The column differs by picker: the registration for a responsible person, the code for a
        // supplier. The test reads it on the chosen row and expects the same text in the field.
        QTest::addColumn<QString>("chave"); // the picker's column the field takes
        QTest::newRow("18.06 responsável") << "18.06" << "DBresponsavel" << "Pesquisar Responsável "
                                           << "PESS_MATRICULA";
        QTest::newRow("18.06 corretora") << "18.06" << "DBcodif" << "Pesquisar Fornecedor " << "CODIGO";
        QTest::newRow("19.01 corretora") << "19.01" << "dbcodif" << "Pesquisar Fornecedor " << "CODIGO";
        QTest::newRow("19.02 custodiante") << "19.02" << "DBcodif" << "Pesquisar Fornecedor " << "CODIGO";
    }
    void pesquisaComEnter()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        QFETCH(QString, titulo);
        QFETCH(QString, chave);
        auto f = abre(codigo);
        f->BtnIncluir->click();
        if (codigo == QLatin1String("18.06"))
            preenche(*f, QStringLiteral("rbSim=")); // a certified manager: the broker's field opens
        auto *edit = ctl<QLineEdit>(*f, qPrintable(campo));
        // A disabled field cannot take the focus, and leaving it would open nothing; the failure
        // is reported here instead of as a long wait below.
        QVERIFY(edit->isEnabled());
        // The focus comes before the clearing, so that the move to DBboxmes really leaves this
        // field and leaves it empty.
        edit->setFocus(Qt::TabFocusReason);
        edit->clear();
        QString aberto;
        QStringList cortados;
        QString escolhido;
        bool noGrade = false;
        bool buscaNaGrade = false;
        // Leaving the field (its look-up runs once the focus has settled)
        // opens the picker.
        ctl(*f, QStringLiteral("DBboxmes"))->setFocus(Qt::TabFocusReason);
        // The lambda notes what it sees in local variables, and the checks come after the picker
        // has closed. A QVERIFY that failed inside would just return from the lambda, with the
        // picker still open. The locals are captured by reference and must outlive the picker.
        aoAbrir<TFrmPesquisar>(f.get(), [&](TFrmPesquisar &p) {
            aberto = p.LabTitulo->text();
            noGrade = p.focusWidget() == p.DBGrid1;
            const QHeaderView *h = p.DBGrid1->horizontalHeader();
            // A section narrower than its size hint cuts its title. The cut titles are collected,
            // so the failure names them all at once.
            for (int c = 0; c < p.Modelo->columnCount(); ++c)
                if (h->sectionSize(c) < h->sectionSizeHint(c))
                    cortados << p.Modelo->headerData(c, Qt::Horizontal).toString();
            p.EdtFiltro->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(p.EdtFiltro, Qt::Key_Return);
            buscaNaGrade = p.focusWidget() == p.DBGrid1;
            // Moves down a row before choosing, so that the row taken is the one the keys led to
            // and not merely where the picker opened.
            QTest::keyClick(p.DBGrid1, Qt::Key_Down);
            // Read before Return, which closes the picker and ends access to its dataset's current
            // row.
            escolhido = p.CdsPesquisa.FieldByName(chave).AsString();
            QTest::keyClick(p.DBGrid1, Qt::Key_Return);
            // A picker that Enter did not close is closed here, so that
            // the checks below fail instead of the picker waiting.
            if (p.isVisible())
                p.reject();
        });
        // Processes events until the picker has opened and the lambda has noted its title, or the
        // time runs out. The plain checks after it depend on this wait.
        QTRY_COMPARE(aberto, titulo);
        QVERIFY(noGrade);
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1String(", "))));
        QVERIFY(buscaNaGrade);
        QVERIFY(!escolhido.isEmpty());
        QTRY_COMPARE(edit->text(), escolhido);
        f->BtnFechar->click();
    }

    // Investments: the three names follow the current row; a fund that is
    // not a supplier clears its name and opens the supplier picker; the
    // number is checked on leaving it.
    void investimento()
    {
        auto f = abre(QStringLiteral("18.01"));
        auto *tipo = ctl<QLabel>(*f, "LabTipoInvest");
        auto *fundo = ctl<QLabel>(*f, "LabForFun");
        auto *inst = ctl<QLabel>(*f, "LabForFin");
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{902}));
        f->Ds->RecordChanged();
        QCOMPARE(tipo->text(), QStringLiteral("CADERNETA DE POUPANÇA"));
        QCOMPARE(fundo->text(), QStringLiteral("BANCO ESTADUAL DE VORLANDA S.A."));
        // A second row with other names, to show that the labels are refreshed and not left from
        // the row before.
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{903}));
        f->Ds->RecordChanged();
        QCOMPARE(tipo->text(), QStringLiteral("FUNDO DE INVESTIMENTO EM RENDA FIXA"));
        QCOMPARE(fundo->text(), QStringLiteral("FUNDO VORLANDA RENDA FIXA IMA-B"));
        QCOMPARE(inst->text(), QStringLiteral("VORLANDA DTVM LTDA"));

        f->BtnAlterar->click();
        auto *numero = ctl<QLineEdit>(*f, "cxDBMaskEdit1");
        // The focus is given first and the text set afterwards, so that moving to DBEdit5 counts
        // as leaving the field with the bad number in it.
        numero->setFocus(Qt::TabFocusReason);
        numero->setText(QStringLiteral("00000/2016"));
        ctl(*f, QStringLiteral("DBEdit5"))->setFocus(Qt::TabFocusReason);
        // The check runs after the focus has settled, not within setFocus, so the message is
        // waited for.
        QTRY_COMPARE(caixas(), QStringList{QStringLiteral("Campo Numero do Investimento Inválido!")});
        // The focus comes back to the number, although it had been moved to another field.
        QCOMPARE(f->focusWidget(), numero);

        MessageService::clearHistory();
        numero->setText(QStringLiteral("00031/2016"));
        auto *codFundo = ctl<QLineEdit>(*f, "DBEdit1");
        codFundo->setFocus(Qt::TabFocusReason);
        // A code the demonstration has no supplier for; it makes the form open the picker instead
        // of showing a name.
        codFundo->setText(QStringLiteral("999"));
        QString titulo;
        int linhas = 0;
        // Leaving the field (its check runs once the focus has settled)
        // opens the picker.
        ctl(*f, QStringLiteral("DBEdit3"))->setFocus(Qt::TabFocusReason);
        aoAbrir<TFrmPesquisar>(f.get(), [&](TFrmPesquisar &p) {
            titulo = p.LabTitulo->text();
            linhas = p.CdsPesquisa.RecordCount();
            QVERIFY(p.CdsPesquisa.Locate(QStringLiteral("CODIF"), QVariantList{62}));
            p.BtnConfirmar->click();
        });
        QTRY_COMPARE(titulo, QStringLiteral("Pesquisar Fornecedor "));
        // The picker offers the suppliers of CODTIP '01' and no others, so the expected count has
        // the same filter.
        QCOMPARE(linhas, AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE CODTIP = '01'")));
        QCOMPARE(fundo->text(), QStringLiteral("VORLANDA DTVM LTDA"));
        // The picked supplier's code replaces the wrong one typed, and its name, checked above,
        // replaces the cleared one.
        QCOMPARE(codFundo->text(), QStringLiteral("62"));
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        // Number and fund are joined with "-" in the query, so one comparison shows that both the
        // corrected number and the picked fund were saved.
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT NUM_INVEST || '-' || CODIF_FUNDO FROM QZVQX_INVEST "
                                                       "WHERE CODIGO = 903"))
                     .toString(),
                 QStringLiteral("00031/2016-62"));
    }

    // A complete title: the type's code and name stored, a blank rate left
    // as zero, the number padded on leaving it.
    void titulo()
    {
        auto f = abre(QStringLiteral("19.01"));
        auto *tipo = ctl<QComboBox>(*f, "cbtitulo");
        QCOMPARE(tipo->count(), 4);
        // Position 4 holds operation 5: this list has no gap up to here, unlike the document types
        // in comboCodigo.
        QCOMPARE(ctl<QComboBox>(*f, "cboperacao")->itemText(4), QStringLiteral("5 – Balcão – negociação direta com DTVM"));
        f->BtnIncluir->click();
        preenche(*f, {QStringLiteral("DBentidade=2"), QStringLiteral("DBboxmes=05"), QStringLiteral("DBano=2016")});
        auto *numero = ctl<QLineEdit>(*f, "dbnumtitulo");
        numero->setFocus(Qt::TabFocusReason);
        // Typed without bar or year. Leaving the field pads the number to "00077" and the missing
        // year to "0000"; the full number is filled in further down.
        numero->setText(QStringLiteral("77"));
        // The rate's field is entered and left without typing, which is what turns the blank into
        // a stored zero.
        auto *juros = ctl<QLineEdit>(*f, "dbjurosatual");
        juros->setFocus(Qt::TabFocusReason);
        ctl(*f, QStringLiteral("dbjusrosop"))->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(numero->text(), QStringLiteral("00077/0000"));
        QTRY_COMPARE(f->Cds.FieldByName(QStringLiteral("TAXAJURO")).AsFloat(), 0.0);
        // An empty field might read as 0.0 too, so the value alone does not prove that a zero was
        // written.
        QVERIFY(!f->Cds.FieldByName(QStringLiteral("TAXAJURO")).IsNull());
        QCOMPARE(juros->text(), QStringLiteral("0,00")); // as the rate shows everywhere
        // Fills what was still missing except the operation, so the next "Confirmar" is stopped by
        // that one check.
        preenche(*f, {QStringLiteral("cbtitulo=NOTA DO TESOURO NACIONAL SÉRIE F - NTN-F"),
                      QStringLiteral("dbdtemissao=01/01/2014"), QStringLiteral("dbdtvencto=01/01/2025"),
                      QStringLiteral("dbdtnegoc=12/05/2016"), QStringLiteral("dbcodif=62"), QStringLiteral("dbqte=30"),
                      QStringLiteral("dbcompra=1000,50"), QStringLiteral("dbreferencia=1001"),
                      QStringLiteral("DBvlunitario=1002"), QStringLiteral("dbjusrosop=11,5"),
                      QStringLiteral("dbnumtitulo=00077/2016")});
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo Tipo da Operação Obrigatório!")});
        MessageService::clearHistory();
        preenche(*f, QStringLiteral("cboperacao=2 – Pregão em plataforma eletrônica de negociação – CETIP"));
        // The prices are NUMERIC(18,2): 13 digits before the comma go to the
        // database and back exactly, 14 do not and are refused.
        preenche(*f, QStringLiteral("dbcompra=99999999999999"));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Valor Grande Demais no Campo Valor da Compra! O campo aceita até "
                                                      "13 dígitos antes da vírgula.")});
        QCOMPARE(f->focusWidget()->objectName(), QStringLiteral("dbcompra"));
        // The refusal must come before the row is written, so the table holds no title of this
        // number yet.
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral(
                     "SELECT COUNT(*) FROM QZVQX_RPPS_TITULO WHERE NUMTITULO = '00077/2016'")),
                 0);
        MessageService::clearHistory();
        // The largest price accepted: 13 digits and two decimals, 15 significant digits in all,
        // which is as many as a double is sure to keep. The dots separate thousands, so "1.001"
        // means one thousand and one, not a little over one.
        preenche(*f, {QStringLiteral("dbcompra=9.999.999.999.999,99"), QStringLiteral("dbreferencia=1.001")});
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        // The prices are turned into text by the database, so the comparison is with the exact
        // decimals stored and is not blurred by a conversion to floating point.
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT CAST(PRECOCOMPRA AS VARCHAR(30)) || ' ' || "
                                                       "CAST(PRECOREFERENCIA AS VARCHAR(30)) FROM QZVQX_RPPS_TITULO "
                                                       "WHERE NUMTITULO = '00077/2016'"))
                     .toString(),
                 QStringLiteral("9999999999999.99 1001.00"));
        QVERIFY(f->Cds.Locate(QStringLiteral("NUMTITULO"), QStringLiteral("00077/2016")));
        f->Ds->RecordChanged();
        // After the reopen the price is shown without thousands dots but with both decimals, so
        // the largest value also survives the way back.
        QCOMPARE(ctl<QLineEdit>(*f, "dbcompra")->text(), QStringLiteral("9999999999999,99"));
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
            "SELECT TIPOTITULO, TIPOTITULONOME, TIPOOPE, TAXAJURO, TAXAJUROOPE, QTDCOMPRA FROM QZVQX_RPPS_TITULO "
            "WHERE NUMTITULO = '00077/2016'"));
        QVERIFY(q.next());
        // The type is kept twice, as code 4 and as name. nomesDosTipos tests how the stored name
        // is later refreshed.
        QCOMPARE(q.value(0).toInt(), 4);
        QCOMPARE(q.value(1).toString(), QStringLiteral("NOTA DO TESOURO NACIONAL SÉRIE F - NTN-F"));
        QCOMPARE(q.value(2).toInt(), 2);
        QCOMPARE(q.value(3).toDouble(), 0.0);
        QCOMPARE(q.value(4).toDouble(), 11.5);
        QCOMPARE(q.value(5).toInt(), 30);
    }

    // The quantity boxes of the titles (19.01) and of their movements
    // (19.04), typed key by key: the text reaches the field's reader as
    // typed; a text that is no whole number of the INTEGER column, or one
    // outside the box's range (0 to 999999999 as the form sets it, or the
    // range the program gives the box), is refused naming the field, with
    // the focus on it and nothing written; what is accepted is stored as
    // typed. The arrows and the wheel step the value.
    void quantidade_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("faixa"); // "min..max" given to the box by the program; "" as the form sets it
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto"); // the box, or the column as stored
        const QString decimais = QStringLiteral("Casas Decimais Demais no Campo %1! O campo aceita só números "
                                                "inteiros, sem casas decimais.");
        const QString invalido = QStringLiteral("Número Inválido no Campo %1!");
        // Three places to fill: the field's name, the lowest and the highest value accepted.
        const QString fora = QStringLiteral("Valor Fora da Faixa no Campo %1! O campo aceita de %2 a %3.");
        for (const QString &codigo : {QStringLiteral("19.01"), QStringLiteral("19.04")}) {
            const QString nome = codigo == QLatin1String("19.01") ? QStringLiteral("Quantidade de Compra")
                                                                  : QStringLiteral("Quantidade");
            // Built from the default range, 0 to 999999999, for the rows where the program sets
            // none.
            const QString foraDoForm = fora.arg(nome, QStringLiteral("0"), QStringLiteral("999999999"));
            // The last text is either the stored value or the message, and the test tells them
            // apart by the first character. "3,00" is taken because its decimals are zero, "1.234"
            // has a thousands dot, and "-0" becomes 0. "-0,01" is refused for its decimals,
            // whereas "99999999999999,99" is refused for the range. A maximum of 99999999999 is
            // cut to 2147483647, the largest INTEGER.
            const QList<std::tuple<const char *, const char *, QString>> casos = {
                {"", "12,5", decimais.arg(nome)},
                {"", "0,005", decimais.arg(nome)},
                {"", "-0,01", decimais.arg(nome)},
                {"", "R$ 1.234,56", invalido.arg(nome)},
                {"", "1e3", invalido.arg(nome)},
                {"", "12a", invalido.arg(nome)},
                {"", "-", invalido.arg(nome)},
                {"", "", QStringLiteral("Campo %1 Obrigatório!").arg(nome)},
                {"", "-5", foraDoForm},
                {"", "-1", foraDoForm},
                {"", "1234567890", foraDoForm},
                {"", "1000000000", foraDoForm},
                {"", "1.000.000.000", foraDoForm},
                {"", "99999999999999,99", foraDoForm},
                {"", "2147483648", foraDoForm},
                {"", "1,50", decimais.arg(nome)},
                {"", "3,00", QStringLiteral("3")},
                {"", "1.234", QStringLiteral("1234")},
                {"", "0", QStringLiteral("0")},
                {"", "-0", QStringLiteral("0")},
                {"", "999999999", QStringLiteral("999999999")},
                {"", "999.999.999", QStringLiteral("999999999")},
                {"10..50", "9", fora.arg(nome, QStringLiteral("10"), QStringLiteral("50"))},
                {"10..50", "51", fora.arg(nome, QStringLiteral("10"), QStringLiteral("50"))},
                {"10..50", "50", QStringLiteral("50")},
                {"-10..99999999999", "-10", QStringLiteral("-10")},
                {"-10..99999999999", "2147483648",
                 fora.arg(nome, QStringLiteral("-10"), QStringLiteral("2147483647"))},
            };
            // The range is part of the row's name, since some typed texts, such as "2147483648",
            // occur under more than one range.
            for (const auto &[faixa, digitado, texto] : casos)
                QTest::addRow("%s %s %s", qPrintable(codigo), faixa, digitado)
                    << codigo << QString::fromLatin1(faixa) << QString::fromUtf8(digitado) << texto;
        }
    }
    void quantidade()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, faixa);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        const QString coluna = codigo == QLatin1String("19.01") ? QStringLiteral("QTDCOMPRA") : QStringLiteral("QTD");
        auto f = abre(codigo);
        const auto [tabela, chave, valorChave] = novaLinha(*f, codigo);
        auto *qte = ctl<SpinEdit>(*f, "dbqte");
        // The range is set after novaLinha has filled the box with 1, which may then lie outside
        // it, as in "10..50". That does no harm, for the box is cleared before typing.
        if (!faixa.isEmpty()) {
            qte->setMinimum(faixa.section(QStringLiteral(".."), 0, 0).toLongLong());
            // Read as a 64-bit number, because 99999999999 does not fit in an int and would turn
            // into 0, so the row would test another range.
            qte->setMaximum(faixa.section(QStringLiteral(".."), 1).toLongLong());
        }
        qte->setFocus(Qt::TabFocusReason);
        qte->editor()->clear();
        QTest::keyClicks(qte, digitado);
        // The box must not block, cut or reformat anything while it is being typed; judging the
        // text is left to "Confirmar".
        QCOMPARE(qte->text(), digitado);
        // Another field written meanwhile leaves a refused text as typed.
        preenche(*f, QStringLiteral("dbreferencia=12"));
        // A stored value begins with a digit or a minus, a message with a letter. New rows have to
        // keep to this, and the expected text must not be empty.
        const bool aceito = texto.at(0).isDigit() || texto.at(0) == QLatin1Char('-');
        // What is refused is held by the box alone, never by the row.
        QCOMPARE(f->Cds.FieldByName(coluna).IsNull(), !aceito);
        MessageService::clearHistory();
        f->BtnConfirma->click();
        // Counts by the row's unique key, so the rows saved by other cases do not disturb the
        // result.
        const QString conta =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(tabela, chave, valorChave);
        if (aceito) {
            // Joining the messages makes a failure show their texts; an empty result means there
            // were none.
            QCOMPARE(caixas().join(QLatin1Char('|')), QString());
            QVERIFY(!f->EmEdicao());
            QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT CAST(%1 AS VARCHAR(20)) FROM %2 WHERE %3 = '%4'")
                                                .arg(coluna, tabela, chave, valorChave))
                         .toString(),
                     texto);
            return;
        }
        QCOMPARE(caixas(), QStringList{texto});
        QCOMPARE(f->focusWidget(), qte);
        QVERIFY(f->EmEdicao());
        // The refused text is still in the box as typed, so the clerk can correct it instead of
        // starting again.
        QCOMPARE(qte->text(), digitado);
        QCOMPARE(AmbienteEntrada::conta(conta), 0);
        f->BtnFechar->click();
        // Counted again after closing, because closing must discard the row and not save it on the
        // way out.
        QCOMPARE(AmbienteEntrada::conta(conta), 0);
    }

    // A quantity stored outside the box's range (by an earlier version, or
    // by hand) is refused when its row is saved again untouched; corrected,
    // it is written.
    void quantidadeGuardadaForaDaFaixa()
    {
        auto f = abre(QStringLiteral("19.04"));
        const auto [tabela, chave, valorChave] = novaLinha(*f, QStringLiteral("19.04"));
        // Saved first with the quantity 1, which the form accepts; the value out of range can then
        // be put in only behind its back.
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        // Written straight to the table, past the box's check, to stand for a value that came from
        // elsewhere.
        DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_RPPS_TITULO_MOV SET QTD = -5 WHERE NUMNOTA = :N"),
                         {{QStringLiteral("N"), valorChave}});
        // A new form is opened so that the changed row is read from the database. The assignment
        // destroys the first form once the new one is ready. The three texts unpacked above are
        // copies and stay valid.
        f = abre(QStringLiteral("19.04"));
        QVERIFY(f->Cds.Locate(QStringLiteral("NUMNOTA"), QVariantList{valorChave}));
        f->Ds->RecordChanged();
        f->BtnAlterar->click();
        auto *qte = ctl<SpinEdit>(*f, "dbqte");
        // The box shows the stored -5 as it is. Bringing it silently to 0 would change the data
        // without the clerk knowing.
        QCOMPARE(qte->text(), QStringLiteral("-5"));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Valor Fora da Faixa no Campo Quantidade! O campo aceita de 0 "
                                                      "a 999999999.")});
        QCOMPARE(f->focusWidget(), qte);
        QVERIFY(f->EmEdicao());
        MessageService::clearHistory();
        // Selecting the text first makes the typed 7 replace it; otherwise the digit would be
        // added to "-5".
        qte->editor()->selectAll();
        QTest::keyClicks(qte, QStringLiteral("7"));
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT QTD FROM QZVQX_RPPS_TITULO_MOV WHERE NUMNOTA = :N"),
                                        {{QStringLiteral("N"), valorChave}})
                     .toInt(),
                 7);
    }

    // A date typed key by key into a box that held another one (clicked, as
    // a clerk does), then Tab and Confirmar: a real date is stored exactly as
    // typed; any other text is refused with the field's name, the focus on
    // it, as typed, nothing written.
    void dataDigitada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("gravado"); // the column as stored, or the message
        for (const QString &codigo : {QStringLiteral("19.01"), QStringLiteral("19.04")}) {
            const QString invalida = QStringLiteral("Data Inválida no Campo %1!")
                                         .arg(codigo == QLatin1String("19.01") ? QStringLiteral("Data de Emissão")
                                                                                : QStringLiteral("Data Início"));
            // "15032016" shows that the bars are supplied by the box. February 29 exists in 2016
            // but not in 2015, so the same day is accepted once and refused once. "1/3/16" leaves
            // blanks in the box's fixed places and is refused, not completed to a full date.
            const QList<std::tuple<const char *, const char *, QString>> casos = {
                {"15/03/2016", "15/03/2016", QStringLiteral("2016-03-15")},
                {"01/01/2016", "01/01/2016", QStringLiteral("2016-01-01")},
                {"15032016", "15/03/2016", QStringLiteral("2016-03-15")},
                {"29/02/2016", "29/02/2016", QStringLiteral("2016-02-29")},
                {"31/02/2016", "31/02/2016", invalida},
                {"29/02/2015", "29/02/2015", invalida},
                {"32/01/2016", "32/01/2016", invalida},
                {"15/13/2016", "15/13/2016", invalida},
                {"1/3/16", "1 /3 /16  ", invalida},
            };
            for (const auto &[digitado, mostrado, gravado] : casos)
                QTest::addRow("%s %s", qPrintable(codigo), digitado)
                    << codigo << QString::fromUtf8(digitado) << QString::fromUtf8(mostrado) << gravado;
        }
    }
    void dataDigitada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        const bool titulo = codigo == QLatin1String("19.01");
        auto f = abre(codigo);
        const auto [tabela, chave, valorChave] = novaLinha(*f, codigo);
        auto *data = ctl<DateEdit>(*f, titulo ? "dbdtemissao" : "dbdtinicio");
        // The column is asked of the control's binding, so the query below reads the very column
        // that this box writes.
        const QString coluna = DataBinding::BoundField(data);
        // An earlier date is put in first, so the test shows that typing replaces it and does not
        // mix with its digits.
        preenche(*f, data->objectName() + QStringLiteral("=15/02/2010"));
        // The focus is taken away so that the click brings it in anew. The click lands a third of
        // the way across, inside the text, and typing must still begin at the start of the date.
        data->clearFocus();
        QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() / 3, data->height() / 2));
        QTest::keyClicks(data, digitado);
        QCOMPARE(data->text(), mostrado);
        QTest::keyClick(data, Qt::Key_Tab);
        // Cleared after the Tab, so the comparison covers what "Confirmar" says and not a message
        // shown on leaving the field.
        MessageService::clearHistory();
        f->BtnConfirma->click();
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(tabela, chave, valorChave);
        // Stored dates begin with the year's digit and the message with a letter, which is how the
        // row tells which outcome it expects.
        if (gravado.at(0).isDigit()) {
            QCOMPARE(caixas().join(QLatin1Char('|')), QString());
            QVERIFY(!f->EmEdicao());
            QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT CAST(%1 AS VARCHAR(20)) FROM %2 WHERE %3 = '%4'")
                                                .arg(coluna, tabela, chave, valorChave))
                         .toString(),
                     gravado);
            return;
        }
        QCOMPARE(caixas(), QStringList{gravado});
        QCOMPARE(f->focusWidget(), data);
        QVERIFY(f->EmEdicao());
        // An impossible date such as 31/02/2016 stays in the box; it is neither emptied nor moved
        // to the nearest real day.
        QCOMPARE(data->text(), mostrado);
        f->BtnFechar->click();
        QCOMPARE(AmbienteEntrada::conta(conta), 0);
    }

    // The arrows, the keys and the wheel step a whole number by one, from
    // zero when blank, within the box's range; a text that is no whole
    // number is left for the reader to refuse.
    void quantidadePassos()
    {
        auto f = abre(QStringLiteral("19.04"));
        f->BtnIncluir->click();
        auto *qte = ctl<SpinEdit>(*f, "dbqte");
        qte->setFocus(Qt::TabFocusReason);
        qte->editor()->clear();
        // A blank box counts as zero, so the first step up gives 1.
        QTest::keyClick(qte, Qt::Key_Up);
        QCOMPARE(qte->text(), QStringLiteral("1"));
        // The step is written to the dataset at once, without waiting for the field to be left.
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("QTD")).AsString(), QStringLiteral("1"));
        qte->editor()->setText(QStringLiteral("1.234"));
        // The thousands dot is read and then dropped: "1.234" is 1234, and one step up shows
        // "1235".
        QTest::keyClick(qte, Qt::Key_Up);
        QCOMPARE(qte->text(), QStringLiteral("1235"));
        // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, so it
        // counts as one step down, from 1235 to 1234.
        QWheelEvent roda(QPointF(5, 5), qte->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qte, &roda);
        QCOMPARE(qte->text(), QStringLiteral("1234"));
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("QTD")).AsInteger(), 1234);
        qte->editor()->setText(QStringLiteral("0"));
        // Zero is the lower end of the form's range, so the step down stays there and does not
        // reach -1.
        QTest::keyClick(qte, Qt::Key_Down);
        QCOMPARE(qte->text(), QStringLiteral("0"));
        qte->editor()->setText(QStringLiteral("12,5"));
        QTest::keyClick(qte, Qt::Key_Up);
        QCOMPARE(qte->text(), QStringLiteral("12,5"));
        // The column is NULL and not the last good value, so a refused text cannot be saved as the
        // number that stood there before.
        QVERIFY(f->Cds.FieldByName(QStringLiteral("QTD")).IsNull());
        f->BtnFechar->click();
    }

    // The court table's description changed: opening the titles rewrites
    // the stored names, which the child forms then show beside the numbers;
    // a title code that does not exist opens the picker of every entity's
    // titles.
    void nomesDosTipos()
    {
        const QString arquivo = m_amb->zelbo + QStringLiteral("TIPO_TITULO_PUBLICO.XML");
        // Kept in memory in order to write the same bytes back further down; the tests after this
        // one read the same table.
        const QByteArray original = conteudo(arquivo);
        QByteArray mudado = original;
        // The replacement works on bytes, so the accented name must be encoded in the file as it
        // is in this source. If the name were not found, nothing would change and the comparison
        // of the stored name would fail.
        mudado.replace("NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B", "TESOURO IPCA+ (NTN-B)");
        {
            // The inner block closes the file before the form opens, so the form reads the new
            // content in full.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(mudado);
        }
        {
            // Opening the form is enough to refresh the stored names; it is closed without an
            // edit.
            auto f = abre(QStringLiteral("19.01"));
            f->BtnFechar->click();
        }
        {
            // Put back before the comparisons below, because one that fails leaves the function at
            // once and would leave the changed table to the other tests.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT TIPOTITULONOME FROM QZVQX_RPPS_TITULO WHERE CODIGO = 901"))
                     .toString(),
                 QStringLiteral("TESOURO IPCA+ (NTN-B)"));

        auto f = abre(QStringLiteral("19.02"));
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), QVariantList{901}));
        f->Ds->RecordChanged();
        // The court table already has its old text again, yet the label shows the new one: this
        // form takes the name stored with the title, not the table's.
        QCOMPARE(ctl<QLabel>(*f, "lbl_titulo")->text(), QStringLiteral("00005/2016 - TESOURO IPCA+ (NTN-B)"));
        QCOMPARE(ctl<QLabel>(*f, "lbl_codif")->text(), QStringLiteral("BANCO ESTADUAL DE VORLANDA S.A."));

        f->BtnAlterar->click();
        auto *codigo = ctl<QLineEdit>(*f, "DBcodtitulo");
        codigo->setFocus(Qt::TabFocusReason);
        // No title has this code, so leaving the field has to open the picker.
        codigo->setText(QStringLiteral("999"));
        QString titulo;
        int linhas = 0;
        ctl(*f, QStringLiteral("dbdtinicio"))->setFocus(Qt::TabFocusReason);
        aoAbrir<TFrmPesquisar>(f.get(), [&](TFrmPesquisar &p) {
            titulo = p.LabTitulo->text();
            linhas = p.CdsPesquisa.RecordCount();
            // The row is looked for by the picker's own column name, which is written differently
            // from the CODIGO of the form's dataset.
            QVERIFY(p.CdsPesquisa.Locate(QStringLiteral("Codigo"), QVariantList{902}));
            p.BtnConfirmar->click();
        });
        QTRY_COMPARE(titulo, QStringLiteral("Pesquisar Título Público "));
        // The titles of entities 1 and 2 alike.
        QCOMPARE(linhas, AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_RPPS_TITULO")));
        // Makes sure the database really has titles of two entities; with just one, the count
        // above would prove nothing about the filter.
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(DISTINCT ENTIDADE) FROM QZVQX_RPPS_TITULO")), 2);
        QCOMPARE(codigo->text(), QStringLiteral("902"));
        // The picked title brings its own number and type name to the label, in place of those of
        // the row's former title.
        QCOMPARE(ctl<QLabel>(*f, "lbl_titulo")->text(), QStringLiteral("00002/2016 - LETRA FINANCEIRA DO TESOURO - LFT"));
        f->BtnFechar->click();
    }

    // Documents of titles offer only the three court types of titles.
    void documentosDeTitulo()
    {
        auto f = abre(QStringLiteral("19.03"));
        auto *tipo = ctl<QComboBox>(*f, "cbtipodoc");
        QCOMPARE(tipo->count(), 3);
        // The item's data holds the code as text, apart from the wording shown, so the codes can
        // be checked without the long descriptions.
        QCOMPARE(tipo->itemData(0).toString(), QStringLiteral("120"));
        QCOMPARE(tipo->itemData(2).toString(), QStringLiteral("122"));
        QCOMPARE(tipo->itemText(1).size(), 60);
    }
};

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// meta-object code of the class: a Q_OBJECT class declared in a .cpp file needs it there, or the
// program does not link.
QTEST_MAIN(TstRpps)
#include "tst_rpps.moc"
