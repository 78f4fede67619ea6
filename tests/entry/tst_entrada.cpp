// The entry-form frame over the demonstration database, through the
// legislative-decree and impact-estimate forms and through small forms made
// here over other tables: checks, saves, cancels, deletes, refusals by the
// database, keyless rows, the entity and law pickers and the newer variant.
#include "AmbienteEntrada.h"
#include "app/ui/ULocEmpresa.h"
#include "app/ui/UPesquisar.h"
#include "entry/ui/UDecretoLegislativo.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/UEstimativa.h"
#include "entry/ui/ULDORisco.h"

#include <QCheckBox>
#include <QComboBox>
#include "platform/ui/DateEdit.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// A form of the frame made from a description given by the test, over
// edits created here: what a later form of the program looks like.
class FormTeste : public TFrmEntrada {
public:
    using Monta = std::function<DescricaoEntrada(FormTeste &)>;
    // Order matters here: edit() and botao() cast the panel's layout to QFormLayout, so the layout
    // has to be installed before monta runs. Configura comes last because the description holds
    // pointers to the controls monta has just created.
    explicit FormTeste(const Monta &monta) : TFrmEntrada(nullptr)
    {
        new QFormLayout(PainelEdicao);
        Configura(monta(*this));
    }
    // The name serves twice, as the row's label and as the object name by which Edit() and ctl()
    // find the control again. The panel is the parent and so owns the edit; the pointer returned
    // is good for as long as the form lives.
    QLineEdit *edit(const QString &nome)
    {
        auto *e = new QLineEdit(PainelEdicao);
        e->setObjectName(nome);
        static_cast<QFormLayout *>(PainelEdicao->layout())->addRow(nome, e);
        return e;
    }
    // Same as edit() but without a label, so the button takes the whole row. Tests reach it
    // through its object name.
    QToolButton *botao(const QString &nome)
    {
        auto *b = new QToolButton(PainelEdicao);
        b->setObjectName(nome);
        static_cast<QFormLayout *>(PainelEdicao->layout())->addRow(b);
        return b;
    }
    // Gives null for a name that monta did not create, or that belongs to a control of another
    // class. The tests use the result without checking it.
    QLineEdit *Edit(const QString &nome) { return PainelEdicao->findChild<QLineEdit *>(nome); }
};

// Law risks through the frame without reading the table again after a save.
FormTeste::Monta riscos(VarianteEntrada variante)
{
    // The variant is captured by value because the lambda runs after riscos() has returned, when
    // the FormTeste constructor calls it.
    return [variante](FormTeste &f) {
        DescricaoEntrada d;
        d.titulo = QStringLiteral("Riscos");
        // The descending order puts the highest code in the first row, which variante() relies on
        // when it looks for the last law saved. CODIGO has no edit: its value comes from the
        // database, and chaveDoBanco() reads it after a save.
        d.tabela = {QStringLiteral("CdsRisco"), QStringLiteral("SELECT * FROM QZVQX_LDORISCO ORDER BY CODIGO DESC"),
                    ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
        QLineEdit *lei = f.edit(QStringLiteral("EdLei"));
        QLineEdit *passivo = f.edit(QStringLiteral("EdPassivo"));
        d.campos = {{lei, QStringLiteral("LEI")}, {passivo, QStringLiteral("PASSIVO")}};
        // Only the law is required. The liability may stay empty, as it does in the rows
        // variante() saves.
        d.verificacoes = {Obrigatorio(lei, QStringLiteral("Lei"))};
        d.primeiroFoco = lei;
        d.variante = variante;
        return d;
    };
}

// Social-security benefits: no key, a law with its picker and check.
DescricaoEntrada beneficios(FormTeste &f)
{
    DescricaoEntrada d;
    d.titulo = QStringLiteral("Benefícios");
    // ChaveEntrada::Nenhuma goes with an empty key column, where riscos() names CODIGO.
    d.tabela = {QStringLiteral("CdsPBeneficio"), QStringLiteral("SELECT * FROM QZVQX_PREVBENEFICIO"),
                ChaveEntrada::Nenhuma, {}, {}};
    QLineEdit *empresa = f.edit(QStringLiteral("EdEmpresa"));
    QLineEdit *tipo = f.edit(QStringLiteral("EdTipo"));
    QLineEdit *numero = f.edit(QStringLiteral("EdLei"));
    QLineEdit *ano = f.edit(QStringLiteral("EdAnoLei"));
    d.campos = {{empresa, QStringLiteral("EMPRESA")},
                {tipo, QStringLiteral("TIPOBENEFICIO")},
                {numero, QStringLiteral("LEI_NUMERO")},
                {ano, QStringLiteral("ANOLEI")}};
    // These are the same two edits that are bound to LEI_NUMERO and ANOLEI above, so what the
    // picker writes into them is also what gets saved.
    d.leiNumero = numero;
    d.leiAno = ano;
    d.localizaLei = f.botao(QStringLiteral("BtnLocLei"));
    // The lookup needs both number and year, so it is listed after the two checks that they are
    // filled.
    d.verificacoes = {Obrigatorio(numero, QStringLiteral("Lei")), Obrigatorio(ano, QStringLiteral("Ano da Lei")),
                      LeiCadastrada(numero, ano)};
    d.primeiroFoco = empresa;
    return d;
}

// A control of a form's panel, by name.
template <typename W = QWidget> W *ctl(TFrmEntrada &f, const char *nome)
{
    // The search goes through nested children too and matches class as well as name, so a wrong W
    // fails just like a wrong name. qFatal ends the whole test program, which is why callers may
    // use the result without a null test.
    W *w = f.PainelEdicao->findChild<W *>(QString::fromLatin1(nome));
    if (!w)
        qFatal("control %s missing", nome);
    return w;
}

// Puts a value into a control according to its class. An invalid QVariant empties it: a null date,
// an empty text, no combo item (-1) or an unticked box. Combos are set by the item's stored data,
// not by the text shown or the position, and data that is not in the list also gives -1. A control
// of any other class is left as it is.
void preenche(QWidget *w, const QVariant &v)
{
    if (auto *d = qobject_cast<DateEdit *>(w))
        d->MostraData(v.toDate());
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(v.toString());
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentIndex(v.isValid() ? c->findData(v.toString()) : -1);
    else if (auto *b = qobject_cast<QCheckBox *>(w))
        b->setChecked(v.toBool());
}

using Linha = QList<QPair<QString, QVariant>>;

// A complete new row of each form, by control name.
Linha linhaValida(const QString &form)
{
    // The combo values are item data in text form: "2" in ComboDec is saved as COD_DECISAO = 2 and
    // "1" in ComboJulg as COD_JULGAMENTO = 1. ciclo() queries the table for exactly these values,
    // so a change here must be made there too.
    if (form == QLatin1String("decreto"))
        return {{"CodEnt", 2}, {"Exercicio", "2013"}, {"ComboDec", "2"}, {"ComboJulg", "1"}, {"data", QDate(2016, 6, 1)}};
    // Returned for any name other than "decreto". ciclo() reads entity 2 and type "3" back from
    // the saved row.
    return {{"DBEdit4", 2}, {"data", QDate(2016, 6, 1)}, {"DBLookupComboBox1", "3"}, {"DBEdit1", "ATO DE TESTE"}};
}

// Any name other than "decreto" gives the estimate form. It is shown at once, since the tests
// check visibility and focus. The caller owns it, so the form goes away at the end of the test.
std::unique_ptr<TFrmEntrada> cria(const QString &form)
{
    std::unique_ptr<TFrmEntrada> f;
    if (form == QLatin1String("decreto"))
        f = std::make_unique<TFrmDecretoLegislativo>();
    else
        f = std::make_unique<TFrmEstimativa>();
    f->show();
    return f;
}

// Must follow the same rule as cria() and linhaValida(), or a test would count the rows of one
// table while its form writes to the other.
QString tabelaDe(const QString &form)
{
    return form == QLatin1String("decreto") ? QStringLiteral("QZVQX_DECRETO_LEGISLATIVO")
                                             : QStringLiteral("QZVQX_LRF_ESTIMATIVA");
}

// The control named in semCampo is not skipped but set from an invalid value, so anything the form
// had already put there is cleared as well. QVERIFY2 leaves only this helper when a control is
// missing: the failure is recorded, but the calling test goes on.
void preencheLinha(TFrmEntrada &f, const Linha &linha, const QString &semCampo = {})
{
    for (const auto &[nome, valor] : linha) {
        QWidget *w = f.PainelEdicao->findChild<QWidget *>(nome);
        QVERIFY2(w, qPrintable(nome));
        preenche(w, nome == semCampo ? QVariant() : valor);
    }
}

} // namespace

// One environment serves the whole run and init() does not rebuild it, so rows written or deleted
// by one test are there for the next. Qt Test runs the slots in the order they are declared, and
// that order counts: ciclo() expects the demo's estimates before tabelaVazia() deletes them, and
// formRiscos() needs risk 2 before variante() empties that table. Most counts are therefore
// compared with one taken at the start of the test.
class TstEntrada : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

    // Asks the database itself, while Modelo->rowCount() tells what the form shows. The tests
    // compare both, because a row can be in one and not in the other.
    int linhas(const QString &tabela) { return AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }

private Q_SLOTS:
    void initTestCase() { m_amb = std::make_unique<AmbienteEntrada>(); }
    void init()
    {
        // With mrNone the delete question leaves the row in place, as ciclo() expects. Tests that
        // want the delete set mrYes themselves, and this reset keeps that answer from reaching the
        // next test.
        m_amb->resposta = mrNone;
        // The tests compare caixas() with complete lists, so a message left by an earlier test
        // would make them fail.
        MessageService::clearHistory();
    }

    // Each required field left empty stops the save with its text and the
    // focus on its control; the form keeps editing and nothing is written.
    void obrigatorios_data()
    {
        // "vazio" is used twice: it names the control left empty and also the control that must
        // have the focus after the refused save.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("texto");
        QTest::newRow("decreto sem entidade") << "decreto" << "CodEnt" << "Campo Entidade Obrigatório!!!";
        QTest::newRow("decreto sem decisão") << "decreto" << "ComboDec" << "Campo Tipo de Decisão Obrigatório!!!";
        QTest::newRow("decreto sem julgamento") << "decreto" << "ComboJulg" << "Campo Julgamento Obrigatório!!!";
        QTest::newRow("decreto sem exercício") << "decreto" << "Exercicio" << "Campo Exercicio Obrigatório!!!";
        QTest::newRow("decreto data em branco") << "decreto" << "data" << "Campo Data Obrigatório!!!";
        QTest::newRow("estimativa sem entidade") << "estimativa" << "DBEdit4" << "Campo Entidade Obrigatório!!!";
        QTest::newRow("estimativa data em branco") << "estimativa" << "data" << "Campo Data Obrigatório!!!";
        QTest::newRow("estimativa sem ato") << "estimativa" << "DBEdit1" << "Campo Ato Administrativo Obrigatório!!!";
    }
    void obrigatorios()
    {
        QFETCH(QString, form);
        QFETCH(QString, vazio);
        QFETCH(QString, texto);
        const int antes = linhas(tabelaDe(form));
        auto f = cria(form);
        f->BtnIncluir->click();
        preencheLinha(*f, linhaValida(form), vazio);
        f->BtnConfirma->click();
        // Comparing with a list of one text also proves that no second box, such as the success
        // message, followed the refusal.
        QCOMPARE(caixas(), QStringList{texto});
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Warning);
        // focusWidget() of the form remembers the last child given the focus, so this holds even
        // when the window is not the active one.
        QCOMPARE(f->focusWidget()->objectName(), vazio);
        QVERIFY(f->EmEdicao());
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Cancela&r"));
        QCOMPARE(linhas(tabelaDe(form)), antes);
        // While editing, this button cancels the new row instead of closing the form; ciclo()
        // checks both meanings.
        f->BtnFechar->click();
    }

    // Incluir, the states of the controls, Confirmar, Fechar; cancelling a
    // new row; No to the delete question; Yes to it.
    void ciclo_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("decreto") << "decreto";
        QTest::newRow("estimativa") << "estimativa";
    }
    void ciclo()
    {
        QFETCH(QString, form);
        const QString tabela = tabelaDe(form);
        // Taken before the form opens; the later counts are antes after a cancel, antes + 1 after
        // the save and antes again after the delete.
        const int antes = linhas(tabela);
        auto f = cria(form);
        QCOMPARE(f->windowTitle(), QStringLiteral("QZV - QX"));
        QCOMPARE(f->Modelo->rowCount(), antes);
        // State at rest: the grid can be used, while Confirmar and the entity picker are off.
        // Incluir must turn each of these round, which the checks after the click verify.
        QVERIFY(!f->BtnConfirma->isEnabled());
        QVERIFY(f->DBGrid1->isEnabled());
        QVERIFY(!f->PainelEdicao->findChild<QToolButton *>(QStringLiteral("Locempresa"))->isEnabled());

        // A new row dropped by Cancelar.
        f->BtnIncluir->click();
        QVERIFY(f->BtnConfirma->isEnabled());
        QVERIFY(!f->BtnIncluir->isEnabled());
        QVERIFY(!f->DBGrid1->isEnabled());
        QVERIFY(f->BtnFechar->isEnabled());
        QVERIFY(f->PainelEdicao->findChild<QToolButton *>(QStringLiteral("Locempresa"))->isEnabled());
        preencheLinha(*f, linhaValida(form));
        f->BtnFechar->click();
        QVERIFY(!f->EmEdicao());
        QVERIFY(f->isVisible());
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Fecha&r"));
        // The cancelled row must be gone from three places: the grid, the dataset's log of pending
        // changes and the table. A change left in the log would go out with the next save.
        QCOMPARE(f->Modelo->rowCount(), antes);
        QCOMPARE(f->Cds.ChangeCount(), 0);
        QCOMPARE(linhas(tabela), antes);

        // Saved.
        f->BtnIncluir->click();
        preencheLinha(*f, linhaValida(form));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Informação"));
        QVERIFY(!f->EmEdicao());
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Fecha&r"));
        QCOMPARE(linhas(tabela), antes + 1);
        if (form == QLatin1String("decreto")) {
            // All five values typed are in the condition, so a control bound to the wrong column
            // gives 0. The result of 1 also relies on the demo data having no such row beforehand.
            QCOMPARE(AmbienteEntrada::conta(QStringLiteral(
                         "SELECT COUNT(*) FROM QZVQX_DECRETO_LEGISLATIVO WHERE ENTIDADE = 2 AND ANO = '2013' AND "
                         "COD_DECISAO = 2 AND COD_JULGAMENTO = 1 AND DATA = '2016-06-01'")),
                     1);
        } else {
            // The demo's largest estimate is 163: the new one is 164, shown
            // at the top of the grid, without the declaration.
            QCOMPARE(f->Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 164);
            QCOMPARE(f->Cds.RecNo(), 1);
            QCOMPARE(f->Modelo->index(0, 0).data().toString(), QStringLiteral("164"));
            // One text checks three columns: "N" for the declaration, "3" for the type and "2" for
            // the entity give "N32". A NULL in any of them would make the whole concatenation NULL
            // and fail the comparison.
            QCOMPARE(AmbienteEntrada::valor(QStringLiteral(
                         "SELECT DECLARACAO || TIPO || ENTIDADE FROM QZVQX_LRF_ESTIMATIVA WHERE CODIGO = 164")),
                     QVariant(QStringLiteral("N32")));
        }

        // No (the default) keeps the row; Yes deletes it.
        f->BtnExcluir->click();
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Deseja realmente Excluir o Registro?"));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Atenção"));
        QCOMPARE(MessageService::history().back().defaultResult, int(mrNo));
        QCOMPARE(linhas(tabela), antes + 1);
        m_amb->resposta = mrYes;
        // Drops the question of the first click, so that the list below holds only the two boxes
        // of the second one.
        MessageService::clearHistory();
        f->BtnExcluir->click();
        QCOMPARE(caixas(), (QStringList{QStringLiteral("Deseja realmente Excluir o Registro?"),
                                        QStringLiteral("Registro Excluído com Sucesso!!!")}));
        QCOMPARE(linhas(tabela), antes);
        QCOMPARE(f->Modelo->rowCount(), antes);

        f->BtnFechar->click();
        QVERIFY(!f->isVisible());
    }

    // Alterar and Excluir on an empty table only tell so; Incluir works.
    void tabelaVazia()
    {
        // Done before the form is created, so that it opens on an empty table. The estimates stay
        // deleted for the tests that follow.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_LRF_ESTIMATIVA"));
        auto f = cria(QStringLiteral("estimativa"));
        f->BtnAlterar->click();
        f->BtnExcluir->click();
        // Excluir must not get as far as its question: each click gives exactly one box.
        QCOMPARE(caixas(), (QStringList{QStringLiteral("Não existem registros para alterar!!!"),
                                        QStringLiteral("Não existem registros para excluir!!!")}));
        for (const MessageRequest &m : MessageService::history()) {
            QCOMPARE(m.caption, QStringLiteral("Informação"));
            QCOMPARE(m.icon, MsgIcon::Information);
        }
        QVERIFY(!f->EmEdicao());
        f->BtnIncluir->click();
        preencheLinha(*f, linhaValida(QStringLiteral("estimativa")));
        f->BtnConfirma->click();
        // This row is left in the table, and exclusaoRecusada() later finds it as the row it tries
        // to delete.
        QCOMPARE(linhas(QStringLiteral("QZVQX_LRF_ESTIMATIVA")), 1);
    }

    // A save the database refuses goes back to editing what was typed;
    // Cancelar drops it and a later save writes only its own row. A retried
    // save after a correction writes the corrected row once.
    void gravacaoRecusada()
    {
        DM->Conexao.Exec(QStringLiteral("CREATE EXCEPTION E_ANO_RECUSADO 'exercício recusado'"));
        // The trigger refuses only the year 1999, so the same form can fail and then succeed just
        // by changing one edit.
        DM->Conexao.Exec(QStringLiteral("CREATE TRIGGER T_ANO_RECUSADO FOR QZVQX_DECRETO_LEGISLATIVO BEFORE INSERT OR UPDATE "
                                        "AS BEGIN IF (NEW.ANO = '1999') THEN EXCEPTION E_ANO_RECUSADO; END"));
        const QString tabela = QStringLiteral("QZVQX_DECRETO_LEGISLATIVO");
        const int antes = linhas(tabela);
        auto f = cria(QStringLiteral("decreto"));
        auto *exercicio = ctl<QLineEdit>(*f, "Exercicio");

        f->BtnIncluir->click();
        preencheLinha(*f, linhaValida(QStringLiteral("decreto")));
        exercicio->setText(QStringLiteral("1999"));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Erro ao Gravar o Regitro!!!")});
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Error);
        QVERIFY(f->EmEdicao());
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Cancela&r"));
        // After the refusal the dataset must still be in edit state and not only the form's
        // buttons; otherwise a corrected value could not be posted.
        QVERIFY(f->Ds->Editing());
        QCOMPARE(exercicio->text(), QStringLiteral("1999"));
        QVERIFY(exercicio->isEnabled());
        // The failed save must have ended its transaction, because the statements and saves that
        // follow use this same connection.
        QVERIFY(!DM->Conexao.InTransaction());

        // Cancelled: the refused row is gone from the grid and the log.
        f->BtnFechar->click();
        // If the refused row stayed in the log, the next save would send it again with its 1999,
        // and the trigger would refuse the good row of 2012 along with it.
        QCOMPARE(f->Cds.ChangeCount(), 0);
        QCOMPARE(f->Modelo->rowCount(), antes);

        f->BtnIncluir->click();
        preencheLinha(*f, linhaValida(QStringLiteral("decreto")));
        exercicio->setText(QStringLiteral("2012"));
        MessageService::clearHistory();
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(linhas(tabela), antes + 1);
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DECRETO_LEGISLATIVO WHERE ANO = '2012'")), 1);

        // Refused, corrected, saved.
        f->BtnIncluir->click();
        preencheLinha(*f, linhaValida(QStringLiteral("decreto")));
        exercicio->setText(QStringLiteral("1999"));
        f->BtnConfirma->click();
        // Typed straight over the refused value, without a new click on Incluir: the retry has to
        // use the row that is still being edited.
        exercicio->setText(QStringLiteral("2011"));
        MessageService::clearHistory();
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        // One row from 2012 and one from 2011. A retry that inserted the refused row a second time
        // would give antes + 3, or be refused again.
        QCOMPARE(linhas(tabela), antes + 2);
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DECRETO_LEGISLATIVO WHERE ANO = '2011'")), 1);
        QCOMPARE(f->Cds.ChangeCount(), 0);

        // The trigger would act on every later test that writes to this table. The exception may
        // stay, since it does nothing without the trigger.
        DM->Conexao.Exec(QStringLiteral("DROP TRIGGER T_ANO_RECUSADO"));
    }

    // A delete the database refuses puts the row back at once.
    void exclusaoRecusada()
    {
        DM->Conexao.Exec(QStringLiteral("CREATE EXCEPTION E_EXCLUSAO 'exclusão recusada'"));
        // Unlike the trigger on the decrees, this one has no condition: every delete on the table
        // fails until it is dropped.
        DM->Conexao.Exec(QStringLiteral("CREATE TRIGGER T_EXCLUSAO FOR QZVQX_LRF_ESTIMATIVA BEFORE DELETE "
                                        "AS BEGIN EXCEPTION E_EXCLUSAO; END"));
        auto f = cria(QStringLiteral("estimativa"));
        const int antes = f->Modelo->rowCount();
        // Without a row Excluir would only say that there is nothing to delete, and the refusal
        // would never be reached.
        QVERIFY(antes > 0);
        // Read before the delete, while the row is still the current one; afterwards it is used to
        // prove that this very row came back.
        const int codigo = f->Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        m_amb->resposta = mrYes;
        f->BtnExcluir->click();
        // Only the last box is compared, because the delete question comes before it.
        QCOMPARE(caixas().last(), QStringLiteral("Erro ao Excluir o Regitro!!!"));
        QCOMPARE(f->Modelo->rowCount(), antes);
        QCOMPARE(f->Cds.ChangeCount(), 0);
        // An equal row count does not show which row is there, so the key is looked up as well.
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), codigo));
        DM->Conexao.Exec(QStringLiteral("DROP TRIGGER T_EXCLUSAO"));

        // Nothing of it reaches a later save.
        f->BtnAlterar->click();
        f->BtnConfirma->click();
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_LRF_ESTIMATIVA WHERE CODIGO = :C"),
                                        {{QStringLiteral("C"), codigo}}),
                 1);
    }

    // Confirmar with nothing changed saves and leaves no stale error count.
    void nadaPendente()
    {
        auto f = cria(QStringLiteral("decreto"));
        // A count left over as if by an earlier failure. The save has to set it back to 0 itself,
        // even when there is nothing to send.
        Erros = 7;
        f->BtnAlterar->click();
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(Erros, 0);
        QVERIFY(!f->EmEdicao());
    }

    // Rows of a table without a key are found by all their columns: of two
    // identical rows one is changed, one deleted.
    void linhasIdenticas()
    {
        // The two rows get the same value in every column listed, so no condition on those columns
        // can tell them apart. They are inserted before the form is created, so that it reads them
        // when it opens.
        const QString ins = QStringLiteral("INSERT INTO QZVQX_DECRETO_LEGISLATIVO (ENTIDADE, DATA, ANO, COD_DECISAO, "
                                           "COD_JULGAMENTO) VALUES (2, '2016-07-01', '%1', 1, 2)");
        for (int i = 0; i < 2; ++i)
            DM->Conexao.Exec(ins.arg(QStringLiteral("2010")));
        auto f = cria(QStringLiteral("decreto"));
        auto *exercicio = ctl<QLineEdit>(*f, "Exercicio");
        const QString gemeas = QStringLiteral("SELECT COUNT(*) FROM QZVQX_DECRETO_LEGISLATIVO WHERE ANO = '%1'");

        QVERIFY(f->Cds.Locate(QStringLiteral("ANO"), QStringLiteral("2010")));
        // Locate moves only the dataset. RecordChanged makes the controls follow, so that the
        // edits show the row found before it is altered.
        f->Ds->RecordChanged();
        f->BtnAlterar->click();
        exercicio->setText(QStringLiteral("2009"));
        f->BtnConfirma->click();
        // One row of each year is what tells a single change from a general one: an update of all
        // rows that match the old values would leave 0 of 2010 and 2 of 2009.
        QCOMPARE(AmbienteEntrada::conta(gemeas.arg(QStringLiteral("2010"))), 1);
        QCOMPARE(AmbienteEntrada::conta(gemeas.arg(QStringLiteral("2009"))), 1);

        // Changing the year back makes the rows identical again, and the delete can then be tested
        // on them: the count must go from 2 to 1, not to 0.
        f->BtnAlterar->click();
        exercicio->setText(QStringLiteral("2010"));
        f->BtnConfirma->click();
        QCOMPARE(AmbienteEntrada::conta(gemeas.arg(QStringLiteral("2010"))), 2);
        m_amb->resposta = mrYes;
        f->BtnExcluir->click();
        QCOMPARE(AmbienteEntrada::conta(gemeas.arg(QStringLiteral("2010"))), 1);
    }

    // Risks: the stored type shown by its description; numbers typed into
    // the amount, a stray letter kept and refused; a row with every field empty is saved and shown at the
    // top; without the court table the list of types is empty.
    void formRiscos()
    {
        {
            // The inner block destroys this first form before the file behind the list of types is
            // moved away for the second one.
            TFrmLdoRisco f;
            f.show();
            auto *tipo = ctl<QComboBox>(f, "DBLookupComboBox1");
            QCOMPARE(tipo->count(), 8);
            QCOMPARE(f.Cds.RecNo(), 1);
            // Needs the risk with code 2 from the demo data. The combo is then compared by its
            // visible text, which shows that the stored type was translated through the list.
            QVERIFY(f.Cds.Locate(QStringLiteral("CODIGO"), 2));
            f.Ds->RecordChanged();
            QCOMPARE(tipo->currentText(), QStringLiteral("FRUSTRAÇÃO DE ARRECADAÇÃO"));
            const int antes = linhas(QStringLiteral("QZVQX_LDORISCO"));
            f.BtnIncluir->click();
            auto *valor = ctl<QLineEdit>(f, "DBEdit1");
            // A stray letter stays as typed, and the save refuses it.
            QTest::keyClicks(valor, QStringLiteral("-x12,5"));
            QCOMPARE(valor->text(), QStringLiteral("-x12,5"));
            // The text and the field part ways here: the edit keeps what was typed, while the
            // field stays NULL because "-x12,5" is not a number.
            QVERIFY(f.Cds.FieldByName(QStringLiteral("VALOR")).IsNull());
            MessageService::clearHistory();
            f.BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Número Inválido no Campo Valor!!!")});
            QVERIFY(f.EmEdicao());
            valor->clear();
            QTest::keyClicks(valor, QStringLiteral("-12,5"));
            // The comma is read as the decimal separator, so "-12,5" becomes -12.5 in the field.
            QCOMPARE(f.Cds.FieldByName(QStringLiteral("VALOR")).AsFloat(), -12.5);
            // A minus sign alone is not a number yet. The field must go back to NULL and not keep
            // the -12.5 of the step before.
            valor->setText(QStringLiteral("-"));
            QVERIFY(f.Cds.FieldByName(QStringLiteral("VALOR")).IsNull());
            valor->clear();
            MessageService::clearHistory();
            f.BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
            QCOMPARE(linhas(QStringLiteral("QZVQX_LDORISCO")), antes + 1);
            QCOMPARE(f.Cds.RecNo(), 1);
            // The new row must have taken the highest code and be the current one, in first
            // position.
            QCOMPARE(f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                     AmbienteEntrada::conta(QStringLiteral("SELECT MAX(CODIGO) FROM QZVQX_LDORISCO")));
        }
        const QString arquivo = m_amb->zelbo + QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML");
        // The file is renamed back right after the second form is shown and before its contents
        // are checked, because a failing check leaves the test at once and would otherwise leave
        // the file under its other name.
        QVERIFY(QFile::rename(arquivo, arquivo + QStringLiteral(".bak")));
        TFrmLdoRisco f;
        f.show();
        QVERIFY(QFile::rename(arquivo + QStringLiteral(".bak"), arquivo));
        QCOMPARE(ctl<QComboBox>(f, "DBLookupComboBox1")->count(), 0);
        // A missing list of types must not keep the risks themselves from being loaded.
        QCOMPARE(f.Modelo->rowCount(), linhas(QStringLiteral("QZVQX_LDORISCO")));
    }

    // A new row keeps the key the database gave it: changed and deleted
    // again without reading the table.
    void chaveDoBanco()
    {
        FormTeste f(riscos(VarianteEntrada::Classica));
        f.show();
        f.BtnIncluir->click();
        f.Edit(QStringLiteral("EdLei"))->setText(QStringLiteral("1620"));
        f.Edit(QStringLiteral("EdPassivo"))->setText(QStringLiteral("PRECATÓRIOS"));
        f.BtnConfirma->click();
        // Read from the form's own dataset. No control writes CODIGO, so a value above 0 can only
        // be the key handed back by the database.
        const int codigo = f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        QVERIFY(codigo > 0);
        // Counted after the insert: the change must leave this total as it is and the delete must
        // lower it by one.
        const int total = linhas(QStringLiteral("QZVQX_LDORISCO"));
        f.BtnAlterar->click();
        f.Edit(QStringLiteral("EdPassivo"))->setText(QStringLiteral("PRECATÓRIOS ALIMENTARES"));
        f.BtnConfirma->click();
        QCOMPARE(linhas(QStringLiteral("QZVQX_LDORISCO")), total);
        // Looks the row up by the key read above, so a change made under another key or to another
        // row does not pass.
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT PASSIVO FROM QZVQX_LDORISCO WHERE CODIGO = :C"),
                                        {{QStringLiteral("C"), codigo}}),
                 QVariant(QStringLiteral("PRECATÓRIOS ALIMENTARES")));
        m_amb->resposta = mrYes;
        f.BtnExcluir->click();
        QCOMPARE(linhas(QStringLiteral("QZVQX_LDORISCO")), total - 1);
    }

    // An entity code that is not registered opens the entity picker on exit;
    // the entity chosen replaces it; a registered one opens nothing.
    void entidade()
    {
        auto f = cria(QStringLiteral("decreto"));
        auto *codEnt = ctl<QLineEdit>(*f, "CodEnt");
        f->BtnIncluir->click();
        codEnt->setText(QStringLiteral("1"));
        bool abriu = false;
        // No picker is expected, but the handler is set all the same: one that did open would be
        // cancelled and noted in abriu.
        aoAbrir<TFrmLocEmpresa>(f.get(), [](TFrmLocEmpresa &l) { l.BtnCancelar->click(); }, &abriu);
        f->VerificaEntidade();
        // Gives a picker that was only queued the chance to open before abriu is checked.
        QCoreApplication::processEvents();
        QVERIFY(!abriu);

        codEnt->setText(QStringLiteral("99"));
        // The handler must be in place before VerificaEntidade(), because the picker opens and is
        // answered within that call: abriu is checked right after it, with no wait between.
        aoAbrir<TFrmLocEmpresa>(f.get(), [](TFrmLocEmpresa &l) {
            QCOMPARE(l.CdsLocEmpresa.CommandText(), QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
            QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
            QVERIFY(q.next());
            QCOMPARE(l.CdsLocEmpresa.RecordCount(), q.value(0).toInt());
            l.BtnCancelar->click();
        }, &abriu);
        f->VerificaEntidade();
        QVERIFY(abriu);
        QCOMPARE(codEnt->text(), QStringLiteral("99")); // cancelled: left as typed

        aoAbrir<TFrmLocEmpresa>(f.get(), [](TFrmLocEmpresa &l) {
            QVERIFY(l.CdsLocEmpresa.Locate(QStringLiteral("EMPRESA"), 2));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }, &abriu);
        ctl<QToolButton>(*f, "Locempresa")->click();
        QVERIFY(abriu);
        // The code chosen has to reach both the field and the edit, and the focus goes back to the
        // edit, not to the button clicked.
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("ENTIDADE")).AsInteger(), 2);
        QCOMPARE(codEnt->text(), QStringLiteral("2"));
        QCOMPARE(f->focusWidget(), codEnt);

        // Leaving the edit is what looks the code up.
        f->activateWindow();
        // Focus events are delivered only in an active window. Without this wait setFocus would
        // just note the control, and leaving the edit would trigger nothing.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        codEnt->setFocus(Qt::TabFocusReason);
        codEnt->setText(QStringLiteral("77"));
        ctl(*f, "Exercicio")->setFocus(Qt::TabFocusReason);
        // Setting the handler after the focus has moved is in time only as long as the lookup runs
        // later from the event loop. If it ran inside the focus change, the handler would have to
        // be set before setFocus.
        aoAbrir<TFrmLocEmpresa>(f.get(), [](TFrmLocEmpresa &l) { l.BtnCancelar->click(); }, &abriu);
        QTRY_VERIFY(abriu);
        f->BtnFechar->click();
    }

    // Enter in an edit moves to the next control and presses no button.
    void enter()
    {
        auto f = cria(QStringLiteral("decreto"));
        QWidget *codEnt = ctl(*f, "CodEnt");
        QWidget *exercicio = ctl(*f, "Exercicio");
        f->BtnIncluir->click();
        QCOMPARE(f->focusWidget(), codEnt);
        // Each key goes to the control that has the focus at that moment, so the steps form a
        // path: CodEnt, Exercicio, back to CodEnt, Exercicio again, ComboDec. Key_Return is the
        // main key and Key_Enter the one on the keypad; both must move forward.
        const QList<QPair<Qt::Key, QWidget *>> passos = {
            {Qt::Key_Return, exercicio}, {Qt::Key_Up, codEnt}, {Qt::Key_Down, exercicio},
            {Qt::Key_Enter, ctl(*f, "ComboDec")}};
        for (const auto &[tecla, esperado] : passos) {
            QTest::keyClick(f->focusWidget(), tecla);
            QCOMPARE(f->focusWidget(), esperado);
        }
        // A button pressed by Enter would show here: Confirmar brings up a box and Cancelar ends
        // the editing.
        QVERIFY(caixas().isEmpty());
        QVERIFY(f->EmEdicao());
        f->BtnFechar->click();
    }

    // A law that is not registered stops the save; the law picker fills
    // number and year.
    void lei()
    {
        FormTeste f(beneficios);
        f.show();
        f.BtnIncluir->click();
        f.Edit(QStringLiteral("EdEmpresa"))->setText(QStringLiteral("1"));
        f.Edit(QStringLiteral("EdTipo"))->setText(QStringLiteral("1-Aposentadoria"));
        f.Edit(QStringLiteral("EdLei"))->setText(QStringLiteral("12"));
        // Law 12 is registered for 2015 and not for 2016, so only the year is wrong. The check
        // must therefore look for number and year together.
        f.Edit(QStringLiteral("EdAnoLei"))->setText(QStringLiteral("2016"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!")});
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Error);
        QCOMPARE(f.focusWidget(), f.Edit(QStringLiteral("EdLei")));

        bool abriu = false;
        aoAbrir<TFrmPesquisar>(&f, [](TFrmPesquisar &p) {
            QCOMPARE(p.LabTitulo->text(), QStringLiteral("Pesquisar Leis"));
            // The values stand in the order of the column names: company 1, law number 12.
            QVERIFY(p.CdsPesquisa.Locate(QStringLiteral("EMPRESA;LEI_NUMERO"), {1, 12}));
            p.Ds->RecordChanged();
            p.BtnConfirmar->click();
        }, &abriu);
        f.findChild<QToolButton *>(QStringLiteral("BtnLocLei"))->click();
        QVERIFY(abriu);
        // The number was already 12, so the year going from 2016 to 2015 is what proves that the
        // picker filled in the edits.
        QCOMPARE(f.Edit(QStringLiteral("EdLei"))->text(), QStringLiteral("12"));
        QCOMPARE(f.Edit(QStringLiteral("EdAnoLei"))->text(), QStringLiteral("2015"));
        MessageService::clearHistory();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_PREVBENEFICIO WHERE EMPRESA = 1 AND "
                                                       "LEI_NUMERO = 12 AND ANOLEI = '2015'")),
                 1);
    }

    // The newer variant: its texts, "Fechar" usable while editing, a save
    // without message that reopens the table on its first row.
    void variante()
    {
        // Empties the table before the form opens, so that Alterar and Excluir can be tried
        // without rows; it also makes the final count exact.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_LDORISCO"));
        FormTeste f(riscos(VarianteEntrada::Rpps));
        f.show();
        QCOMPARE(f.BtnIncluir->objectName(), QStringLiteral("BtnIncluir"));
        QVERIFY(f.BtnFechar->isEnabled());
        f.BtnAlterar->click();
        f.BtnExcluir->click();
        QCOMPARE(caixas(), (QStringList{QStringLiteral("Não há Registros para Alterar!"),
                                        QStringLiteral("Não há Registros para Excluir!")}));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Atenção"));
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Warning);

        MessageService::clearHistory();
        // Two laws are saved so that the last check means something: with a single row, any row
        // the form stood on would be the first. Each round first confirms with the law empty, then
        // fills it in and confirms again.
        for (const char *lei : {"1500", "1620"}) {
            f.BtnIncluir->click();
            QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancelar"));
            QVERIFY(f.BtnFechar->isEnabled());
            f.BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Campo Lei Obrigatório!")});
            QCOMPARE(MessageService::history().back().caption, QStringLiteral("Atenção"));
            MessageService::clearHistory();
            f.Edit(QStringLiteral("EdLei"))->setText(QString::fromLatin1(lei));
            f.BtnConfirma->click();
            // The history was cleared after the refusal, so an empty list means that the save
            // itself showed nothing, where the classic variant reports success.
            QVERIFY(caixas().isEmpty());
            QVERIFY(!f.EmEdicao());
            QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
            QVERIFY(f.BtnFechar->isEnabled());
        }
        // Reopened on its first row: the last code, "1620".
        QCOMPARE(f.Cds.RecNo(), 1);
        QCOMPARE(f.Edit(QStringLiteral("EdLei"))->text(), QStringLiteral("1620"));
        m_amb->resposta = mrYes;
        f.BtnExcluir->click();
        // In this variant the delete gives no success message either: the question is the only
        // box. Of the two rows saved, one is left.
        QCOMPARE(caixas(), QStringList{QStringLiteral("Deseja realmente Excluir o Registro?")});
        QCOMPARE(linhas(QStringLiteral("QZVQX_LDORISCO")), 1);
    }
};

// Makes the main function with the application object that the widgets need. The .moc include goes
// with it because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstEntrada)
#include "tst_entrada.moc"
