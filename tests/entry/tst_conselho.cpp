// Council, consortium, social-security and non-official bank forms over the
// demonstration database: the checks of Confirmar of the ten forms in
// order, the council numbering, the member's identification, the laws of
// the social-security and bank forms, identical social-security rows, the
// labels that follow the current row, and the focus after a refused
// character.
#include "AmbienteEntrada.h"
#include "CamposEntrada.h"
#include "app/ui/ULocConselho.h"
#include "app/ui/ULocInterno.h"
#include "app/ui/UPesquisar.h"
#include "entry/ui/UBcoNOficial.h"
#include "entry/ui/UConselho.h"
#include "entry/ui/UPrevidencia.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Maps the short name used in the check rows to a form: a factory for the window, its table and
// `valida`, the "control=value" entries of a row that can be saved. Tests take `valida` and append
// or override entries. The map is const, so operator[] on an unknown key gives a default value
// instead of failing; a mistyped name would leave the form with nothing to fill in.
const QMap<QString, FormularioTeste> &formularios()
{
    // Built on the first call and shared by all tests afterwards. Each entry holds a lambda, so
    // building the map creates no window; one is made when a test calls the factory.
    static const QMap<QString, FormularioTeste> f = {
        {"conselho",
         {[] { return new TFrmConselho; }, "QZVQX_CONSMUNIC",
          {"DBEdit4=1", "TipoConselho=3", "DBComboBox2=01-Fiscal", "data=01/02/2016", "DBEdit1=1234", "DBEdit2=2009"}}},
        {"membro",
         {[] { return new TFrmConselhomembro; }, "QZVQX_CONSMEMBRO",
          {"DBEdit4=1", "TipoConselho=1", "DBEdit1=PORT 20/2016", "DBEdit2=52998224725", "DBEdit3=ANA LÚCIA",
           "DBComboBox3=1-Membro Designado", "EvDBDateEdit1=01/03/2016", "DBEdit5=SINDICATO DOS SERVIDORES",
           "DBComboBox4=2-Portaria", "EvDBDateEdit2=01/03/2016"}}},
        {"reunião",
         {[] { return new TFrmConselhoReuniao; }, "QZVQX_CONSREUNIAO",
          {"DBEdit4=1", "TipoConselho=1", "EvDBDateEdit1=15/03/2016", "DBComboBox3=2-Ordinárias"}}},
        {"consórcio",
         {[] { return new TFrmConsorcio; }, "QZVQX_CONSORCIO",
          {"DBEdit4=1", "datainicio=01/01/2016", "datafim=31/12/2016", "DBEdit1=310630"}}},
        {"banco",
         {[] { return new TFrmBcoNOficial; }, "QZVQX_BCONOF",
          {"DBEdit1=04/2016", "DBEdit2=756", "DBEdit3=1234", "DBEdit5=2009", "DBEdit4=1"}}},
        {"benefício",
         {[] { return new TFrmPrevBeneficio; }, "QZVQX_PREVBENEFICIO",
          {"DBEdit4=1", "DBComboBox1=02-Salário Maternidade", "DBEdit1=1234", "DBEdit2=2009"}}},
        {"contribuição",
         {[] { return new TFrmPrevContribuicao; }, "QZVQX_PREVCONTRIBUICAO",
          {"DBEdit4=1", "DBComboBox1=3-Inativo", "DBEdit1=1234", "DBEdit2=2009", "DBEdit3=14"}}},
        {"despesa",
         {[] { return new TFrmPrevDespesa; }, "QZVQX_PREVDESPESA",
          {"DBEdit4=1", "DBComboBox1=02-Pensões", "DBComboBox2=04-Abril", "DBEdit1=1000"}}},
        {"folha",
         {[] { return new TFrmPrevFolha; }, "QZVQX_PREVFOLHA",
          {"DBEdit4=1", "DBComboBox1=2-Câmara", "DBComboBox2=2-Inativo", "DBComboBox3=04-Abril", "DBEdit2=2",
           "DBEdit1=5000"}}},
        {"recurso",
         {[] { return new TFrmPrevRecurso; }, "QZVQX_PREVRECURSO",
          {"DBEdit4=1", "DBComboBox1=1-Prefeitura", "DBComboBox2=1-Servidor", "DBComboBox3=04-Abril", "data=20/04/2016",
           "DBEdit1=100", "DBEdit2=1"}}},
    };
    return f;
}

// Counts the whole table whatever the entity, so callers compare it with an earlier count instead
// of a fixed number. The name is joined to the statement because a table name cannot be a bound
// parameter.
int linhas(const QString &tabela) { return AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }

// Shared by the council, bank, benefit and contribution rows. The texts are compared whole, so
// accents and the three exclamation marks count.
const QString kLei = QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!");
// In the check rows this text goes with an empty control name, as a completed save has no refused
// control to return to.
const QString kGravado = QStringLiteral("Registro Gravado com Sucesso!!!");

} // namespace

// Qt Test runs the slots in declaration order, and init() restores the answer and the message
// history but no table. Rows saved by one test are therefore there for the next, which is why the
// tests filter their counts, compare them with an earlier count, or delete first. Moving a test
// can change what a later one finds.
class TstConselho : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:

    // Runs once before the first test; the one environment then serves them all, and the forms and
    // DM are used only after it exists.
    void initTestCase() { m_amb = std::make_unique<AmbienteEntrada>(); }
    // Runs before every test and again before each data row, so an answer of mrYes set by a delete
    // test does not reach the next one.
    void init()
    {
        m_amb->resposta = mrNone;
        // Lets each test compare the complete list of boxes, which also proves that no extra box
        // appeared.
        MessageService::clearHistory();
    }

    // The checks of Confirmar in order: the first one failing stops the save
    // with its text and the focus on its control; a complete row is saved.
    void verificacoes_data()
    {
        // The columns must exist before the first row is added, since QTest::newRow fills them in
        // order.
        colunasDeVerificacao();
        // Arguments: row name, form name in formularios(), entries that replace those of the valid
        // row, expected text, and the control expected to have the focus. Most rows blank the
        // tested control and also the next one checked. "conselho tipo", for example, blanks type
        // and nature and expects the type's text; were the two checks swapped, the nature's text
        // would come and the row would fail.
        const auto linha = linhaDeVerificacao;
        // Common to nine of the forms; the bank form has its own wording and checks the entity
        // last.
        const QString ent = QStringLiteral("Campo Entidade Obrigatório!!!");

        linha("conselho entidade", "conselho", {"DBEdit4=", "TipoConselho="}, ent, "DBEdit4");
        linha("conselho tipo", "conselho", {"TipoConselho=", "DBComboBox2="}, "Campo Tipo de Conselho Obrigatório!!!",
              "TipoConselho");
        linha("conselho natureza", "conselho", {"DBComboBox2=", "data="}, "Campo Natureza Obrigatório!!!", "DBComboBox2");
        linha("conselho data", "conselho", {"data=", "DBEdit1="}, "Campo Data Obrigatório!!!", "data");
        linha("conselho lei", "conselho", {"DBEdit1=", "DBEdit2="}, "Campo Lei Número Obrigatório!!!", "DBEdit1");
        // Last of the blank checks, so nothing after it needs blanking; the law look-up would come
        // next.
        linha("conselho ano", "conselho", {"DBEdit2="}, "Campo Ano Lei Obrigatório!!!", "DBEdit2");
        // Law 1234 is accepted with 2009 in the valid row and refused here with 2010, so number
        // and year are looked up as a pair. The focus goes to the number although the year was
        // changed.
        linha("conselho lei de outro ano", "conselho", {"DBEdit2=2010"}, kLei, "DBEdit1");
        // The entity stays 1 while the row's name places law 1250 of 2010 under another one. The
        // save goes through, so the look-up is not limited to the entity on the form.
        linha("conselho lei de outra entidade", "conselho", {"DBEdit1=1250", "DBEdit2=2010"}, kGravado, "");

        linha("membro entidade", "membro", {"DBEdit4=", "TipoConselho="}, ent, "DBEdit4");
        linha("membro conselho", "membro", {"TipoConselho=", "DBEdit1="}, "Campo Código do Conselho Obrigatório!!!",
              "TipoConselho");
        linha("membro documento", "membro", {"DBEdit1=", "DBEdit2="}, "Campo Documento Obrigatório!!!", "DBEdit1");
        // Only a blank CPF is tested here; a wrong one is handled on leaving the control, as
        // cpfAoSair shows.
        linha("membro cpf em branco", "membro", {"DBEdit2=", "DBEdit3="}, "Campo CPF Obrigatório!!!", "DBEdit2");
        linha("membro nome", "membro", {"DBEdit3=", "DBComboBox3="}, "Campo Nome Obrigatório!!!", "DBEdit3");
        linha("membro tipo", "membro", {"DBComboBox3=", "EvDBDateEdit1="}, "Campo Tipo de Membro Obrigatório!!!",
              "DBComboBox3");
        linha("membro vigência", "membro", {"EvDBDateEdit1=", "DBEdit5="}, "Campo Data de Vigência Obrigatório!!!",
              "EvDBDateEdit1");
        linha("membro representatividade", "membro", {"DBEdit5=", "DBComboBox4="},
              "Campo Representatividade Obrigatório!!!", "DBEdit5");
        linha("membro tipo de documento", "membro", {"DBComboBox4=", "EvDBDateEdit2="},
              "Campo Tipo de Documento Obrigatório!!!", "DBComboBox4");
        linha("membro data do documento", "membro", {"EvDBDateEdit2="}, "Campo Data do Documento Obrigatório!!!",
              "EvDBDateEdit2");
        // No replacements: shows that the valid row really passes, without which the refusals
        // above could come from some other bad value.
        linha("membro completo", "membro", {}, kGravado, "");

        linha("reunião entidade", "reunião", {"DBEdit4=", "TipoConselho="}, ent, "DBEdit4");
        linha("reunião conselho", "reunião", {"TipoConselho=", "EvDBDateEdit1="},
              "Campo Código do Conselho Obrigatório!!!", "TipoConselho");
        linha("reunião data", "reunião", {"EvDBDateEdit1=", "DBComboBox3="}, "Campo Data da Reunião Obrigatório!!!",
              "EvDBDateEdit1");
        linha("reunião tipo", "reunião", {"DBComboBox3="}, "Campo Tipo da Reunião Obrigatório!!!", "DBComboBox3");
        // The valid row never fills EvDBNumEdit1, so this is also the complete row of the meeting
        // form: the sequence number is not required.
        linha("reunião sem sequencial", "reunião", {"EvDBNumEdit1="}, kGravado, "");

        linha("consórcio entidade", "consórcio", {"DBEdit4=", "datainicio="}, ent, "DBEdit4");
        linha("consórcio início", "consórcio", {"datainicio=", "datafim="}, "Campo Data Inicio Obrigatório!!!",
              "datainicio");
        linha("consórcio sem fim", "consórcio", {"datafim=", "DBEdit1="}, "Campo Data Fim Obrigatório!!!", "datafim");
        linha("consórcio município", "consórcio", {"DBEdit1="}, "Campo Código do Municipio Obrigatório!!!", "DBEdit1");
        linha("consórcio completo", "consórcio", {}, kGravado, "");

        // The order here is period, bank, law number, law year, law look-up and then entity,
        // whereas the other forms ask for the entity first.
        linha("banco período", "banco", {"DBEdit1=", "DBEdit2="}, "Informe o Mês e o Ano de Refêrencia!!!", "DBEdit1");
        linha("banco número", "banco", {"DBEdit2=", "DBEdit3="}, "Informe o número do Banco!!!", "DBEdit2");
        linha("banco lei", "banco", {"DBEdit3=", "DBEdit5="}, "Informe o número da Lei!!!", "DBEdit3");
        linha("banco ano da lei", "banco", {"DBEdit5=", "DBEdit4="}, "Informe o Ano da Lei!!!", "DBEdit5");
        // Law 9999 and a blank entity together: the law's text comes, so the look-up runs before
        // the entity check.
        linha("banco lei antes da entidade", "banco", {"DBEdit3=9999", "DBEdit4="}, kLei, "DBEdit3");
        linha("banco entidade", "banco", {"DBEdit4="}, "Informe a Entidade!!!", "DBEdit4");
        // Pins that the month's range is not a condition of the save. This is the one bank row
        // this test saves, so it adds nothing to the periods that banco() counts.
        linha("banco mês 13", "banco", {"DBEdit1=13/2016"}, kGravado, "");

        linha("benefício entidade", "benefício", {"DBEdit4=", "DBComboBox1="}, ent, "DBEdit4");
        linha("benefício tipo", "benefício", {"DBComboBox1=", "DBEdit1="}, "Campo Tipo de Benefício Obrigatório!!!",
              "DBComboBox1");
        linha("benefício lei", "benefício", {"DBEdit1=", "DBEdit2="}, "Campo Lei Número Obrigatório!!!", "DBEdit1");
        linha("benefício ano", "benefício", {"DBEdit2="}, "Campo Ano Lei Obrigatório!!!", "DBEdit2");
        // 1235 with the valid year 2009: the same pair look-up as in the council form, here
        // failing on the number.
        linha("benefício lei não cadastrada", "benefício", {"DBEdit1=1235"}, kLei, "DBEdit1");

        linha("contribuição entidade", "contribuição", {"DBEdit4=", "DBComboBox1="}, ent, "DBEdit4");
        linha("contribuição tipo", "contribuição", {"DBComboBox1=", "DBEdit1="},
              "Campo Tipo de Contribuição Obrigatório!!!", "DBComboBox1");
        linha("contribuição lei", "contribuição", {"DBEdit1=", "DBEdit2="}, "Campo Lei Número Obrigatório!!!", "DBEdit1");
        linha("contribuição ano", "contribuição", {"DBEdit2=", "DBEdit3="}, "Campo Ano Lei Obrigatório!!!", "DBEdit2");
        // The law does not exist for 2012 and the rate is blank; the law's text shows that the
        // look-up stands between the year check and the rate check.
        linha("contribuição lei antes da alíquota", "contribuição", {"DBEdit2=2012", "DBEdit3="}, kLei, "DBEdit1");
        linha("contribuição alíquota", "contribuição", {"DBEdit3="}, "Campo Aliquota Obrigatório!!!", "DBEdit3");
        linha("contribuição completa", "contribuição", {}, kGravado, "");

        linha("despesa entidade", "despesa", {"DBEdit4=", "DBComboBox1="}, ent, "DBEdit4");
        linha("despesa tipo", "despesa", {"DBComboBox1=", "DBComboBox2="}, "Campo Tipo de Despesa Obrigatório!!!",
              "DBComboBox1");
        linha("despesa mês", "despesa", {"DBComboBox2=", "DBEdit1="}, "Campo Mês de Referência Obrigatório!!!",
              "DBComboBox2");
        // Expense, payroll and resource share this value text, though only the first records an
        // expense.
        linha("despesa valor", "despesa", {"DBEdit1="}, "Campo Valor da Despesa Obrigatório!!!", "DBEdit1");
        linha("despesa completa", "despesa", {}, kGravado, "");

        linha("folha entidade", "folha", {"DBEdit4=", "DBComboBox1="}, ent, "DBEdit4");
        linha("folha tipo de entidade vazio", "folha", {"DBComboBox1=", "DBComboBox2="},
              "Campo Tipo de Entidade Obrigatório!!!", "DBComboBox1");
        linha("folha tipo de folha", "folha", {"DBComboBox2=", "DBComboBox3="}, "Campo Tipo de Folha Obrigatório!!!",
              "DBComboBox2");
        linha("folha mês", "folha", {"DBComboBox3=", "DBEdit2="}, "Campo Mês de Referência Obrigatório!!!",
              "DBComboBox3");
        // Payroll asks for the UG before the value, so DBEdit2 is checked ahead of DBEdit1. The
        // resource form does the reverse.
        linha("folha UG", "folha", {"DBEdit2=", "DBEdit1="}, "Campo Código da UG Obrigatório!!!", "DBEdit2");
        linha("folha valor", "folha", {"DBEdit1="}, "Campo Valor da Despesa Obrigatório!!!", "DBEdit1");
        linha("folha completa", "folha", {}, kGravado, "");

        linha("recurso entidade", "recurso", {"DBEdit4=", "DBComboBox1="}, ent, "DBEdit4");
        linha("recurso tipo de entidade vazio", "recurso", {"DBComboBox1=", "DBComboBox2="},
              "Campo Tipo de Entidade Obrigatório!!!", "DBComboBox1");
        linha("recurso tipo", "recurso", {"DBComboBox2=", "DBComboBox3="}, "Campo Tipo de Recurso Obrigatório!!!",
              "DBComboBox2");
        linha("recurso mês", "recurso", {"DBComboBox3=", "data="}, "Campo Mês de Referência Obrigatório!!!",
              "DBComboBox3");
        // The date is blanked along with the value that follows it; the date's text must win.
        linha("recurso data intocada", "recurso", {"data=", "DBEdit1="}, "Campo Data Obrigatório!!!", "data");
        // Value before UG, the opposite of the payroll form; both rows would fail if the two
        // orders were made alike.
        linha("recurso valor", "recurso", {"DBEdit1=", "DBEdit2="}, "Campo Valor da Despesa Obrigatório!!!", "DBEdit1");
        linha("recurso UG", "recurso", {"DBEdit2="}, "Campo Código da UG Obrigatório!!!", "DBEdit2");
        linha("recurso completo", "recurso", {}, kGravado, "");
    }
    // Each data row names its form by key, so the whole map is handed over and a new form needs
    // only an entry there and its rows above.
    void verificacoes() { confereLinhaDeVerificacao(formularios()); }

    // A character the database cannot hold, pasted into the council type,
    // then "Confirmar" clicked as a user clicks (pressed, the focus leaving
    // the type, and released a moment later) or at once: the refusal names
    // the type and leaves the focus on it. The type's look-up does not run
    // on such a text: it found no such code and opened the type picker,
    // which took the focus (on its grid) and, pressed first, the click.
    void caractereNoTipo_data()
    {
        QTest::addColumn<QString>("colado");
        // How the message shows the refused character: in quotes when it can be seen, by its code
        // point when it is a control character.
        QTest::addColumn<QString>("nomeado");
        QTest::addColumn<bool>("pausa"); // between pressing and releasing
        // Omega has no byte in Windows-1252, while the "a" and "b" around it do, so the message
        // must pick out the middle character.
        QTest::newRow("ômega, clique de usuário") << QStringLiteral("a\u03A9b") << "\"\u03A9\"" << true;
        QTest::newRow("ômega, clique imediato") << QStringLiteral("a\u03A9b") << "\"\u03A9\"" << false;
        // Byte 0x81 is unassigned in Windows-1252. The character is invisible, so quotes would
        // show nothing and the code is expected instead.
        QTest::newRow("U+0081, clique de usuário") << QStringLiteral("a\u0081b") << "U+0081" << true;
    }
    void caractereNoTipo()
    {
        QFETCH(QString, colado);
        QFETCH(QString, nomeado);
        QFETCH(bool, pausa);
        TFrmConselho c;
        c.show();
        // Focus changes and typed keys need an active window; without this wait the press might
        // not take the focus from the type, and the test would pass without exercising that path.
        QApplication::setActiveWindow(&c);
        QVERIFY(QTest::qWaitForWindowActive(&c));
        // Taken before the attempt, because earlier check rows may have left councils in the
        // table.
        const int antes = linhas(QStringLiteral("QZVQX_CONSMUNIC"));
        QTest::mouseClick(c.BtnIncluir, Qt::LeftButton);
        // Everything else is valid, so the pasted character is the only ground for a refusal.
        preenche(c, formularios()[QStringLiteral("conselho")].valida);
        auto *tipo = static_cast<QLineEdit *>(controle(c, QStringLiteral("TipoConselho")));
        tipo->setFocus();
        // Selecting first makes the paste replace the "3" that preenche wrote; otherwise the text
        // would be joined to it.
        QTest::keySequence(tipo, QKeySequence::SelectAll);
        QApplication::clipboard()->setText(colado);
        QTest::keySequence(tipo, QKeySequence::Paste);
        // The control must accept the character as pasted. If it dropped it here, the save would
        // have nothing to refuse.
        QCOMPARE(tipo->text(), colado);
        // Runs the first lambda while watching for the type picker and tells whether one opened;
        // the second would receive the picker and has nothing to do.
        const bool abriu = comPicker<TFrmLocInterno>(
            [&] {
                QTest::mousePress(c.BtnConfirma, Qt::LeftButton);
                // With the pause, the events of the focus change are handled while the button is
                // still down, as with a real user; without it, press and release follow each other
                // directly.
                if (pausa)
                    QTest::qWait(50);
                QTest::mouseRelease(c.BtnConfirma, Qt::LeftButton);
                QTest::qWait(50);
            },
            [](TFrmLocInterno &) {});
        QVERIFY(!abriu);
        // Comparing the full list shows one box and no other, so the refusal is not followed by a
        // second message or by the success text.
        QCOMPARE(caixas(), QStringList{QStringLiteral("Caractere Inválido no Campo Tipo de Conselho!!! O caractere ") +
                                       nomeado + QStringLiteral(" não existe na página de código Windows-1252.")});
        // focusWidget() is the window's own focus child, so it shows where typing would continue.
        QCOMPARE(c.focusWidget(), tipo);
        // The refused row stays open for correction, and the next line checks that nothing reached
        // the table.
        QVERIFY(c.EmEdicao());
        QCOMPARE(linhas(QStringLiteral("QZVQX_CONSMUNIC")), antes);
        c.BtnFechar->click();
    }

    // The bank's checks are "Atenção" warnings and its outcome plain boxes;
    // it has no Alterar, and its delete text has no accent.
    void banco()
    {
        TFrmBcoNOficial f;
        f.show();
        // isHidden() is true only for a widget hidden explicitly, so this does not pass merely
        // because a parent is not visible.
        QVERIFY(f.BtnAlterar->isHidden());
        f.BtnIncluir->click();
        // The appended entry comes after "DBEdit2=756" in the list and so has the last word: the
        // bank number is blank and its check fires.
        preenche(f, formularios()[QStringLiteral("banco")].valida + QStringList{"DBEdit2="});
        f.BtnConfirma->click();
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Atenção"));
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Warning);
        f.BtnFechar->click();

        QVERIFY(vaiPara(f, QStringLiteral("MESANO"), QStringLiteral("06/2016")));
        // Answers the delete question; init() leaves mrNone.
        m_amb->resposta = mrYes;
        // Drops the warning checked above, so the last box can only come from the delete.
        MessageService::clearHistory();
        f.BtnExcluir->click();
        QCOMPARE(caixas().back(), QStringLiteral("Registro Excluido com Sucesso!!!"));
        QCOMPARE(MessageService::history().back().icon, MsgIcon::None);
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_BCONOF WHERE MESANO = '06/2016'")), 0);
        // The two rows of another period must survive, so the delete has not gone beyond the
        // chosen one.
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_BCONOF WHERE MESANO = '05/2016'")), 2);
    }

    // The member's identification: "CPF" with its mask for a servant (also
    // right after Incluir), "Matricula" without mask otherwise, following
    // the current row and the combo.
    void identificacaoDoMembro()
    {
        TFrmConselhomembro f;
        f.show();
        // findChild returns null when the name does not match, so the label's object name must
        // stay as it is.
        auto *rotulo = f.PainelEdicao->findChild<QLabel *>(QStringLiteral("lblservidor"));
        auto *cpf = static_cast<QLineEdit *>(controle(f, QStringLiteral("DBEdit2")));
        // A row whose holder is not a servant: its identification, 88213, is shown as stored, with
        // no mask applied.
        QVERIFY(vaiPara(f, QStringLiteral("NUMDOCUMENTO"), QStringLiteral("DEC 102/2016")));
        QCOMPARE(rotulo->text(), QStringLiteral("Matricula"));
        QVERIFY(cpf->inputMask().isEmpty());
        QCOMPARE(cpf->text(), QStringLiteral("88213"));
        QVERIFY(vaiPara(f, QStringLiteral("NUMDOCUMENTO"), QStringLiteral("PORT 15/2016")));
        QCOMPARE(rotulo->text(), QStringLiteral("CPF"));
        // With a mask set, text() includes the separators, hence the points and the dash.
        QCOMPARE(cpf->text(), QStringLiteral("529.982.247-25"));

        f.BtnIncluir->click();
        QCOMPARE(rotulo->text(), QStringLiteral("CPF"));
        QVERIFY(!cpf->inputMask().isEmpty());
        // Changing the combo alone, with no change of row, must switch both label and mask.
        preenche(f, QStringLiteral("RzDBComboBox1=NÃO SERVIDOR"));
        QCOMPARE(rotulo->text(), QStringLiteral("Matricula"));
        QVERIFY(cpf->inputMask().isEmpty());
        // A mask still in place would make text() return its separators, something like "..-",
        // even with nothing typed; an empty text shows that none were carried over.
        QVERIFY(cpf->text().isEmpty());
        f.BtnFechar->click();
    }

    // Leaving the identification with a wrong CPF tells so and keeps the
    // focus; the save still takes it. A blank or right one says nothing.
    void cpfAoSair()
    {
        TFrmConselhomembro f;
        f.show();
        f.BtnIncluir->click();
        preenche(f, formularios()[QStringLiteral("membro")].valida);
        auto *cpf = controle(f, QStringLiteral("DBEdit2"));
        // The valid row's CPF, 52998224725, has correct check digits, so leaving it must show no
        // box.
        sai(cpf);
        QVERIFY(caixas().isEmpty());
        // The check digits do not fit: for 123456789 the weighted sum 210 leaves 1 modulo 11,
        // giving 0, but the second sum, 255, leaves 2 and calls for 9. The number should end in
        // 09, not 00.
        preenche(f, QStringLiteral("DBEdit2=12345678900"));
        // Puts the focus elsewhere first, so that finding it on DBEdit2 below proves the form
        // brought it back.
        controle(f, QStringLiteral("DBEdit3"))->setFocus();
        sai(cpf);
        QCOMPARE(caixas(), QStringList{QStringLiteral("CPF Inválido!!!")});
        QCOMPARE(nomeDoFoco(f), QStringLiteral("DBEdit2"));
        MessageService::clearHistory();
        // click() sends no mouse press and moves no focus, so the CPF is not left a second time
        // and only the save's box is expected.
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        // The CPF is stored with its separators. The fixed count of 1 relies on no earlier test
        // having saved this number; cpfAntesDeGravar, which saves it again, runs later.
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_CONSMEMBRO WHERE CPF = "
                                                       "'123.456.789-00' AND SERVIDOR = '1'")),
                 1);
    }

    // "Confirmar" pressed straight from a wrong CPF: the CPF's box comes
    // first, as the press leaves it, then the save's, whatever the order of
    // the focus change and the click, also in a window whose click moves no
    // focus.
    void cpfAntesDeGravar_data()
    {
        // Chooses how press, focus change and release follow each other: 0 a plain click, 1 events
        // handled between press and release, 2 a click while another window is active.
        QTest::addColumn<int>("ordem");
        QTest::newRow("clique") << 0;
        QTest::newRow("saída antes de soltar") << 1;
        QTest::newRow("janela inativa") << 2;
    }
    void cpfAntesDeGravar()
    {
        QFETCH(int, ordem);
        TFrmConselhomembro f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.BtnIncluir->click();
        preenche(f, formularios()[QStringLiteral("membro")].valida);
        // Counted before and after, because cpfAoSair and the earlier rows of this test have
        // already saved the same CPF.
        const auto membrosComOCpf = [] {
            return AmbienteEntrada::conta(
                QStringLiteral("SELECT COUNT(*) FROM QZVQX_CONSMEMBRO WHERE CPF = '123.456.789-00'"));
        };
        const int antes = membrosComOCpf();
        auto *cpf = controle(f, QStringLiteral("DBEdit2"));
        // The CPF must hold the focus before the click, or there would be no control to leave.
        cpf->setFocus();
        preenche(f, QStringLiteral("DBEdit2=12345678900"));
        QCoreApplication::processEvents();
        // Cleared only after the pending events have run, so a box caused by filling in the form
        // is not counted with those of the click.
        MessageService::clearHistory();
        // Declared outside the condition so that it still exists, and stays active, while the
        // button is clicked; the other rows never show it.
        QWidget outra;
        if (ordem == 2) {
            outra.show();
            QApplication::setActiveWindow(&outra);
            QVERIFY(QTest::qWaitForWindowActive(&outra));
        }
        if (ordem == 1) {
            QTest::mousePress(f.BtnConfirma, Qt::LeftButton);
            QCoreApplication::processEvents();
            QTest::mouseRelease(f.BtnConfirma, Qt::LeftButton);
        } else {
            QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        }
        // Gives work queued by the click a chance to run before the boxes are read.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        // Both content and order matter: the CPF's box, then the save's. A save that ran first, or
        // a CPF warning shown twice, would fail here.
        QCOMPARE(caixas(), (QStringList{QStringLiteral("CPF Inválido!!!"), kGravado}));
        // Exactly one new row: the warning does not stop the save, and the click does not save
        // twice.
        QCOMPARE(membrosComOCpf(), antes + 1);
    }

    // The council labels follow the current row by a look-up alone: an
    // unknown code shows an empty label and opens no picker.
    void rotulosSeguemALinha()
    {
        // A meeting of council 9107 and one of a council the register lacks.
        for (int conselho : {9107, 55})
            DM->Conexao.Exec(QStringLiteral("INSERT INTO QZVQX_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO, "
                                            "TIPOREUNIAO) VALUES (2, :C, '2016-04-01', '2-Ordinárias')"),
                             {{QStringLiteral("C"), conselho}});
        // Created after the inserts, so its data set can include both meetings.
        TFrmConselhoReuniao r;
        r.show();
        auto *rotulo = r.PainelEdicao->findChild<QLabel *>(QStringLiteral("LabTipoConselho"));
        // The moves between rows run under watch for the council picker. QVERIFY and QCOMPARE
        // inside the lambda return from the lambda only, so after a failure there the lines below
        // still run.
        const bool abriu = comPicker<TFrmLocConselho>(
            [&] {
                QVERIFY(vaiPara(r, QStringLiteral("COD_CONSELHO"), 9107));
                QCOMPARE(rotulo->text(),
                         QStringLiteral("Tipo Conselho: 3 - Natureza: 04-Deliberativo - Data Inicio: 01/03/2010"));
                // No council 55 is registered; the label must be emptied, not keep the text of
                // 9107 from the row before.
                QVERIFY(vaiPara(r, QStringLiteral("COD_CONSELHO"), 55));
                QCOMPARE(rotulo->text(), QString());
                QVERIFY(vaiPara(r, QStringLiteral("COD_CONSELHO"), 1));
                // The label prints the council's type as stored: "3" for 9107 above, a description
                // for council 1. Only the beginning is compared, so nature and date are left open.
                QVERIFY(rotulo->text().startsWith(QStringLiteral("Tipo Conselho: CONSELHO MUNICIPAL DE SAÚDE - ")));
                // Forces the grid to draw while the picker is still being watched, so a look-up
                // set off by painting would be caught too.
                r.DBGrid1->repaint();
                QCoreApplication::processEvents();
            },
            [](TFrmLocConselho &) {});
        QVERIFY(!abriu);
        QVERIFY(caixas().isEmpty());

        // The council form's label works differently: it translates the type through the court
        // table, so 9107, of type 3, shows a description, while council 1 shows nothing.
        TFrmConselho c;
        c.show();
        auto *tipo = c.PainelEdicao->findChild<QLabel *>(QStringLiteral("LabTipoConselho"));
        QVERIFY(vaiPara(c, QStringLiteral("CODIGO"), 9107));
        QCOMPARE(tipo->text(), QStringLiteral("CONSELHO MUNICIPAL DE SAÚDE"));
        QVERIFY(vaiPara(c, QStringLiteral("CODIGO"), 1)); // a type the court table lacks
        QCOMPARE(tipo->text(), QString());
    }

    // Leaving a code the register lacks opens its picker; the picked code
    // is written and labelled.
    void pickersAoSair()
    {
        TFrmConselhoReuniao r;
        r.show();
        r.BtnIncluir->click();
        // 56 is a code with no council, so leaving the control has to open the picker.
        preenche(r, {"DBEdit4=2", "TipoConselho=56"});
        QVERIFY(saiComPicker<TFrmLocConselho>(controle(r, QStringLiteral("TipoConselho")), [](TFrmLocConselho &l) {
            QVERIFY(l.CdsLocCons.Locate(QStringLiteral("CODIGO"), QVariantList{9107}));
            // Locate moves the data set directly; the source is told of the new row before the
            // choice is confirmed.
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }));
        // Read from the data set's field, not the control, to show that the picked code was really
        // written to the row.
        QCOMPARE(r.Cds.FieldByName(QStringLiteral("COD_CONSELHO")).AsInteger(), 9107);
        QVERIFY(r.PainelEdicao->findChild<QLabel *>(QStringLiteral("LabTipoConselho"))->text().startsWith(
            QStringLiteral("Tipo Conselho: 3 - ")));
        r.BtnFechar->click();

        TFrmConselho c;
        c.show();
        c.BtnIncluir->click();
        preenche(c, QStringLiteral("TipoConselho=77"));
        // Filled inside the lambda and compared after it, so the picker is used only while the
        // call has it open.
        QString titulo;
        QVERIFY(saiComPicker<TFrmLocInterno>(controle(c, QStringLiteral("TipoConselho")), [&titulo](TFrmLocInterno &l) {
            titulo = l.LTitulo->text();
            QVERIFY(l.CdsXml.Locate(QStringLiteral("TCMUNIC_CODIGO"), QVariantList{5}));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }));
        // The title shows which internal table the picker was opened on.
        QCOMPARE(titulo, QStringLiteral("T.I. TIPO CONSELHO MUNICIPAL"));
        // The type is held as text, hence the comparison with "5" and not with a number.
        QCOMPARE(c.Cds.FieldByName(QStringLiteral("TIPO_CONSELHO")).AsString(), QStringLiteral("5"));
        QCOMPARE(c.PainelEdicao->findChild<QLabel *>(QStringLiteral("LabTipoConselho"))->text(),
                 QStringLiteral("CONSELHO MUNICIPAL DOS DIREITOS DA CRIANÇA E DO ADOLESCENTE"));
        c.BtnFechar->click();
    }

    // A benefit whose law is not registered is refused; picking the law
    // fills number and year and the save goes through.
    void leiDoBeneficio()
    {
        TFrmPrevBeneficio f;
        f.show();
        f.BtnIncluir->click();
        // Law 1234 exists for 2009 but not for 2010, so the save must stop at the law look-up.
        preenche(f, {"DBEdit4=1", "DBComboBox1=04-Auxílio Doença", "DBEdit1=1234", "DBEdit2=2010"});
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kLei});
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Error);
        QVERIFY(clicaPicker<TFrmPesquisar>(static_cast<QToolButton *>(controle(f, QStringLiteral("LocLEI"))),
                                           [](TFrmPesquisar &p) {
                                               // The values follow the order of the field names:
                                               // entity 1, law 1234.
                                               QVERIFY(p.CdsPesquisa.Locate(QStringLiteral("EMPRESA;LEI_NUMERO"),
                                                                            QVariantList{1, 1234}));
                                               p.Ds->RecordChanged();
                                               p.BtnConfirmar->click();
                                           }));
        // The year was 2010 and only the entity and number were searched for, so 2009 can come
        // only from the picked law.
        QCOMPARE(static_cast<QLineEdit *>(controle(f, QStringLiteral("DBEdit2")))->text(), QStringLiteral("2009"));
        MessageService::clearHistory();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_PREVBENEFICIO WHERE TIPOBENEFICIO = "
                                                       "'04-Auxílio Doença' AND LEI_NUMERO = 1234 AND ANOLEI = '2009'")),
                 1);
    }

    // Two identical contribution rows: altering one leaves the other as it
    // was; deleting one leaves the other.
    void linhasIdenticas()
    {
        // No column written here tells the two rows apart, so a statement that found its row by
        // these values would reach both.
        for (int i = 0; i < 2; ++i)
            DM->Conexao.Exec(QStringLiteral("INSERT INTO QZVQX_PREVCONTRIBUICAO (EMPRESA, TIPOCONTRIBUICAO, LEI_NUMERO, "
                                            "ANOLEI, ALIQUOTA) VALUES (1, '2-Servidor', 1234, '2009', 11.00)"));
        // The type keeps out the contributions saved by verificacoes, which are "3-Inativo"; %1
        // takes the rate being counted.
        const QString servidor = QStringLiteral(
            "SELECT COUNT(*) FROM QZVQX_PREVCONTRIBUICAO WHERE TIPOCONTRIBUICAO = '2-Servidor' AND ALIQUOTA = %1");
        QCOMPARE(AmbienteEntrada::conta(servidor.arg(QStringLiteral("11"))), 2);
        TFrmPrevContribuicao f;
        f.show();
        QVERIFY(vaiPara(f, QStringLiteral("TIPOCONTRIBUICAO"), QStringLiteral("2-Servidor")));
        f.BtnAlterar->click();
        preenche(f, QStringLiteral("DBEdit3=12"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        // One row left at 11 and one at 12. An update matching by values would have changed both,
        // giving 0 and 2.
        QCOMPARE(AmbienteEntrada::conta(servidor.arg(QStringLiteral("11"))), 1);
        QCOMPARE(AmbienteEntrada::conta(servidor.arg(QStringLiteral("12"))), 1);

        // Closed before the table is changed behind the form's back and opened again after it, so
        // the form reads the new rates instead of keeping old rows.
        f.Cds.Close();
        // Makes the two rows identical again, which the delete below needs for its test.
        DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_PREVCONTRIBUICAO SET ALIQUOTA = 11 WHERE ALIQUOTA = 12"));
        f.Cds.Open();
        f.Ds->DataChanged();
        QVERIFY(vaiPara(f, QStringLiteral("TIPOCONTRIBUICAO"), QStringLiteral("2-Servidor")));
        m_amb->resposta = mrYes;
        f.BtnExcluir->click();
        // From two rows to one; a delete matching by values would leave none.
        QCOMPARE(AmbienteEntrada::conta(servidor.arg(QStringLiteral("11"))), 1);
    }

    // A new council is numbered with the largest number of any entity + 1
    // (1 for the first); Alterar keeps the number.
    void numeroDoConselho_data()
    {
        // The statement prepares the table for its row. In the first one, councils above 9107 are
        // deleted, so the largest number is 9107 and the new council gets 9108. The rows build on
        // each other and must keep their order.
        QTest::addColumn<QString>("antes"); // statement run first
        QTest::addColumn<int>("alterar");   // council altered (0: a new one)
        QTest::addColumn<int>("numero");
        // Back to the fixture's councils, 9107 the largest (other tests save
        // some).
        QTest::newRow("até 9107") << QStringLiteral("DELETE FROM QZVQX_CONSMUNIC WHERE CODIGO > 9107") << 0 << 9108;
        // Removes the 9108 saved by the row before, then alters 9107, whose number must stay the
        // same.
        QTest::newRow("alterar mantém") << QStringLiteral("DELETE FROM QZVQX_CONSMUNIC WHERE CODIGO = 9108") << 9107
                                        << 9107;
        // With the table empty there is no largest number and counting starts at 1. This leaves
        // the fixture's councils gone, so it belongs at the end of the last test.
        QTest::newRow("primeiro") << QStringLiteral("DELETE FROM QZVQX_CONSMUNIC") << 0 << 1;
    }
    void numeroDoConselho()
    {
        QFETCH(QString, antes);
        QFETCH(int, alterar);
        QFETCH(int, numero);
        if (!antes.isEmpty())
            DM->Conexao.Exec(antes);
        // Counted after the statement, so its deletions do not enter the comparison below.
        const int linhasAntes = linhas(QStringLiteral("QZVQX_CONSMUNIC"));
        TFrmConselho f;
        f.show();
        if (alterar) {
            QVERIFY(vaiPara(f, QStringLiteral("CODIGO"), alterar));
            f.BtnAlterar->click();
            // The number's control is disabled while altering, so the user cannot change it
            // either.
            QVERIFY(!controle(f, QStringLiteral("DBEdit3"))->isEnabled());
            // A nature different from the one a new council gets, so the value read at the end
            // shows that this change was stored.
            preenche(f, QStringLiteral("DBComboBox2=02-Curador"));
        } else {
            f.BtnIncluir->click();
            preenche(f, formularios()[QStringLiteral("conselho")].valida);
        }
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), numero);
        // Altering must leave the row count as it was; a new council adds exactly one.
        QCOMPARE(linhas(QStringLiteral("QZVQX_CONSMUNIC")), linhasAntes + (alterar ? 0 : 1));
        const QString natureza = alterar ? QStringLiteral("02-Curador") : QStringLiteral("01-Fiscal");
        // Read from the table by number, to confirm that the row saved under that number holds the
        // nature entered and not just that the form shows it.
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT NATUREZA FROM QZVQX_CONSMUNIC WHERE CODIGO = :C"),
                                        {{QStringLiteral("C"), numero}})
                     .toString(),
                 natureza);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstConselho)
#include "tst_conselho.moc"
