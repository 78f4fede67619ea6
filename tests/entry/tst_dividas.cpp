// Active-debt and public-debt forms over the demonstration database: the
// write-off rules by modality, the process number of the non-tax debt, the
// owner checks of both twins, the tabs following the selected inscription,
// a new inscription written off at once, the fields of each public-debt
// type, the contract/title choice and the balance of a debt per date.
#include "AmbienteEntrada.h"
#include "CamposEntrada.h"
#include "app/ui/ULocInterno.h"
#include "entry/ui/UDividaPublica.h"
#include "entry/ui/UInscDivida.h"
#include "entry/ui/ULocListas.h"
#include "entry/ui/UListaManual.h"
#include "platform/ui/DateEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

namespace {

// Drives the entry forms as a user would: each test builds a form on the stack, moves its dataset
// to a known record or starts an insert, fills controls by name and presses the save button. It
// then compares the message boxes shown, the focus and the rows counted by SQL. The environment is
// built once and the tests write to its database, so records saved by one test are still there for
// the next. Only the message history and the prepared answer are reset in between, which makes the
// order of the test functions matter. The texts below must match the forms' messages character for
// character, and kGravado also tells the checks whether a row is expected to be written.
const QString kGravado = QStringLiteral("Registro Gravado com Sucesso!!!");
const QString kLei = QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!");
// Expected from both twins, though for different reasons: from the tax form when no inscription is
// selected, from the non-tax form when the selected one has no entity.
const QString kDono = QStringLiteral("Dados da Inscrição da Divida são Obrigatórios!!!");

int conta(const QString &sql) { return AmbienteEntrada::conta(sql); }

using Secao = TFrmInscDivida::Secao;

// The section's dataset moved to the row whose `campo` is `valor`.
bool seleciona(TFrmInscDivida &f, Secao s, const QString &campo, const QVariant &valor)
{
    return vaiPara(f.PainelDe(s).ds, campo, valor);
}

} // namespace

// Qt Test runs the slots in declaration order, and some rely on it. abasSeguemAInscricao expects
// inscription 9102 without write-offs, so it must come before baixaPorModalidade, which saves
// several there. donoTributario deletes every tax inscription, so any test that selects 9101, 9102
// or 2903 has to stay above it.
class TstDividas : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    // Runs once before all tests, so the environment outlives every form that the tests open and
    // is released with the test object.
    void initTestCase() { m_amb = std::make_unique<AmbienteEntrada>(); }
    // Qt Test calls this before each test function and again before each data row. Without the
    // cleared history, the comparisons of caixas() with a one-item list would also see the boxes
    // of the row before.
    void init()
    {
        m_amb->resposta = mrNone;
        MessageService::clearHistory();
    }

    // The catalogue opens the twins from their nodes.
    void catalogo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("09.01") << "09.01" << "TFrmInscDivTrib" << "Lançamento de Inscrição de Dívida Ativa Tributária";
        QTest::newRow("09.02") << "09.02" << "TFrmInscDivNTrib"
                               << "Lançamento de Inscrição de Dívida Ativa não Tributária";
    }
    void catalogo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        TFrmListaManual l;
        l.show();
        // Filled inside the callback and compared after it, because a failing QCOMPARE returns
        // only from the function it stands in; inside the lambda it would leave the lambda alone
        // and the test would run on. If no form opens, both stay empty and the comparison fails.
        QString aberto, tituloAberto;
        // Has to be set up before AbreItem, since the callback is what reads the opened form and
        // closes it again.
        aoAbrir<TFrmInscDivida>(&l, [&](TFrmInscDivida &f) {
            aberto = QString::fromLatin1(f.metaObject()->className());
            tituloAberto = f.LabTitulo->text();
            f.BtnFechar->click();
        });
        l.AbreItem(codigo);
        QCOMPARE(aberto, classe);
        QCOMPARE(tituloAberto, titulo);
        QVERIFY(caixas().isEmpty());
    }

    // The tabs list the write-offs and executions of the selected
    // inscription (2903: db/divida's, with one write-off and two
    // executions).
    void abasSeguemAInscricao()
    {
        TFrmInscDivTrib f;
        f.show();
        QVERIFY(seleciona(f, TFrmInscDivida::Inscricao, QStringLiteral("CODIGO"), 9101));
        QCOMPARE(f.PainelDe(TFrmInscDivida::Baixa).modelo->rowCount(), 3);
        QCOMPARE(f.PainelDe(TFrmInscDivida::Execucao).modelo->rowCount(), 0);
        // The three selections go from 3 and 0 rows to 1 and 2, then to none. Ending on an
        // inscription without children shows that the tabs are emptied, and do not keep the rows
        // of the one selected before.
        QVERIFY(seleciona(f, TFrmInscDivida::Inscricao, QStringLiteral("CODIGO"), 2903));
        QCOMPARE(f.PainelDe(TFrmInscDivida::Baixa).modelo->rowCount(), 1);
        QCOMPARE(f.PainelDe(TFrmInscDivida::Execucao).modelo->rowCount(), 2);
        QVERIFY(seleciona(f, TFrmInscDivida::Inscricao, QStringLiteral("CODIGO"), 9102));
        QCOMPARE(f.PainelDe(TFrmInscDivida::Baixa).modelo->rowCount(), 0);
        QCOMPARE(f.PainelDe(TFrmInscDivida::Execucao).modelo->rowCount(), 0);
        // The revenue label follows the selection as well; here it is checked for 9102, the last
        // inscription selected.
        QCOMPARE(static_cast<QLabel *>(controle(f, QStringLiteral("LabelReceita")))->text(),
                 QStringLiteral("RECEITA DA DÍVIDA ATIVA DO ISS"));
    }

    // A write-off's law and motive by its modality.
    void baixaPorModalidade_data()
    {
        // The refused rows also fix the order of the checks, because exactly one message is
        // expected. In "1 sem lei" both law and year are empty and only the law is named; in "7
        // com lei" number and year are both filled where neither belongs, and again only the law's
        // number is reported.
        QTest::addColumn<QString>("modalidade");
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("texto");
        const QString naoLei = QStringLiteral(
            "Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!");
        QTest::newRow("1 completa") << "1" << "1234" << "2009" << "PAGO" << kGravado;
        QTest::newRow("1 sem lei") << "1" << "" << "" << "PAGO" << "Campo Lei Obrigatório!!!";
        QTest::newRow("1 sem ano") << "1" << "1234" << "" << "PAGO" << "Campo Ano Lei Obrigatório!!!";
        // Law 1234 is accepted with 2009 in the first row and refused here with 2010, so the
        // look-up has to match number and year together, not the number alone.
        QTest::newRow("1 lei não cadastrada") << "1" << "1234" << "2010" << "PAGO" << kLei;
        QTest::newRow("2 lei de outra entidade") << "2" << "1250" << "2010" << "COMPENSADO" << kGravado;
        QTest::newRow("3 sem motivo") << "3" << "1234" << "2009" << "" << "Campo Motivo Obrigatório!!!";
        QTest::newRow("4 com lei") << "4" << "1234" << "" << "" << naoLei;
        QTest::newRow("4 com ano da lei")
            << "4" << "" << "2009" << ""
            << "Campo Ano Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!";
        QTest::newRow("4 com motivo")
            << "4" << "" << "" << "PRESCRITA"
            << "Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de 1, 2, 3 e 7!!!";
        QTest::newRow("4 sem lei nem motivo") << "4" << "" << "" << "" << kGravado;
        // Modality 7 stands between the two groups: like 1, 2 and 3 it demands a motive, but like
        // 4 it refuses a law.
        QTest::newRow("7 com motivo") << "7" << "" << "" << "REMISSÃO" << kGravado;
        QTest::newRow("7 sem motivo") << "7" << "" << "" << "" << "Campo Motivo Obrigatório!!!";
        QTest::newRow("7 com lei") << "7" << "1234" << "2009" << "REMISSÃO" << naoLei;
    }
    // Saves one write-off on inscription 9102 with the row's law, year and motive, then checks
    // message, row count and edit state together. A refusal must leave the form editing with
    // nothing written; a success must end the edit.
    void baixaPorModalidade()
    {
        QFETCH(QString, modalidade);
        QFETCH(QString, lei);
        QFETCH(QString, ano);
        QFETCH(QString, motivo);
        QFETCH(QString, texto);
        const QString baixas = QStringLiteral("SELECT COUNT(*) FROM QZVQX_BXDIVTRIB WHERE CODINSC = 9102");
        // Counted afresh for each data row, because accepted rows stay in the table. Four of the
        // rows are saved, so a fixed expected total would depend on which rows ran before.
        const int antes = conta(baixas);
        TFrmInscDivTrib f;
        f.show();
        QVERIFY(seleciona(f, TFrmInscDivida::Inscricao, QStringLiteral("CODIGO"), 9102));
        f.Incluir(TFrmInscDivida::Baixa);
        preenche(f, {"DBEdit5=" + modalidade, "DBEdit6=100", "DBEdit7=0", "DataBaixa=05/04/2016", "DBEdit8=" + lei,
                     "DBEdit10=" + ano, "DBEdit9=" + motivo});
        f.PainelDe(TFrmInscDivida::Baixa).grava->click();
        QCOMPARE(caixas(), QStringList{texto});
        QCOMPARE(conta(baixas), antes + (texto == kGravado ? 1 : 0));
        QCOMPARE(f.EmEdicao(), texto != kGravado);
        // After a refusal the insert is still pending, and Fechar cancels it before the form is
        // destroyed.
        if (f.EmEdicao())
            f.BtnFechar->click();
    }

    // A non-tax inscription of the two court revenues needs the process
    // number; of another revenue it does not.
    void numeroDoProcesso_data()
    {
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("texto");
        const QString exige = QStringLiteral("Número do Processo QZV Obrigatório para esta receita!!!");
        QTest::newRow("1932.99.51.01") << "1932.99.51.01" << exige;
        QTest::newRow("1921.06.51.00") << "1921.06.51.00" << exige;
        // Must be saved without a process number, which shows that the demand depends on the
        // revenue and not on the form.
        QTest::newRow("outra receita") << "1932.11.00.00.00" << kGravado;
    }
    void numeroDoProcesso()
    {
        QFETCH(QString, receita);
        QFETCH(QString, texto);
        TFrmInscDivNTrib f;
        f.show();
        f.Incluir(TFrmInscDivida::Inscricao);
        // Processo is left out on purpose; every other field is given so that its absence is the
        // only possible cause of a refusal.
        preenche(f, {"CodEmp=1", "DataInsc=01/04/2016", "AnoREF=2015", "CodRec=" + receita, "Valor=250", "Devedor=1"});
        f.PainelDe(TFrmInscDivida::Inscricao).grava->click();
        QCOMPARE(caixas(), QStringList{texto});
        if (texto != kGravado) {
            // The refusal must also take the user to the missing field.
            QCOMPARE(nomeDoFoco(f), QStringLiteral("Processo"));
            f.BtnFechar->click();
        }
    }

    // "Gravar" pressed straight from an entity that is not registered runs
    // its look-up first: the picker ends the press, nothing written; the
    // picker cancelled, the next press saves the entity as typed.
    void entidadeAntesDeGravar()
    {
        const QString daEntidade = QStringLiteral("SELECT COUNT(*) FROM QZVQX_INSCDIVNTRIB WHERE EMPRESA = 77");
        TFrmInscDivNTrib f;
        f.show();
        // The tests that depend on real focus changes need an active window: Qt delivers focus
        // events only there, so without this the entity field might never notice that it was left.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Incluir(TFrmInscDivida::Inscricao);
        // The entity is missing from this list because it has to be typed last and still hold the
        // focus when the button is pressed.
        preenche(f, {"DataInsc=01/04/2016", "AnoREF=2015", "CodRec=1932.11.00.00.00", "Valor=250", "Devedor=1"});
        QWidget *entidade = controle(f, QStringLiteral("CodEmp"));
        entidade->setFocus();
        QTest::keyClicks(entidade, QStringLiteral("77"));
        QPushButton *grava = f.PainelDe(TFrmInscDivida::Inscricao).grava;
        // Sent as a mouse event, because click() would trigger the button without taking the focus
        // from the entity field. The names returned are those of the pickers that opened and were
        // cancelled.
        QStringList pickers = pickersCancelados(f, [grava] { QTest::mouseClick(grava, Qt::LeftButton); });
        QCOMPARE(pickers, QStringList{QStringLiteral("TFrmLocEmpresa")});
        QCOMPARE(caixas(), QStringList());
        QCOMPARE(conta(daEntidade), 0);
        // The interrupted press must leave the insert open and the focus back on the entity, so
        // that the user can correct the code or press again.
        QVERIFY(f.EmEdicao());
        QCOMPARE(nomeDoFoco(f), QStringLiteral("CodEmp"));

        // The code has not changed since its picker was cancelled, so the second press must open
        // none and save 77 as it stands.
        pickers = pickersCancelados(f, [grava] { QTest::mouseClick(grava, Qt::LeftButton); });
        QCOMPARE(pickers, QStringList());
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta(daEntidade), 1);
        // Takes the saved row out again, since entity 77 is not registered and the count at the
        // top of the test expects none.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_INSCDIVNTRIB WHERE EMPRESA = 77"));
    }

    // The inscription's date typed key by key into the box clicked (a
    // dialog of its own, not the entry frame): a real date is saved as
    // typed; any other is refused by the field's name with the focus on
    // it, nothing written.
    void dataDaInscricao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado"); // the column as stored, or the message
        const QString invalida = QStringLiteral("Data Inválida no Campo Data de Inscrição!!!");
        QTest::newRow("data") << "15/03/2016" << "2016-03-15";
        // Typed without separators, 01012016 must still be read as day, month and year and be
        // stored as 2016-01-01.
        QTest::newRow("só dígitos") << "01012016" << "2016-01-01";
        QTest::newRow("31 de fevereiro") << "31/02/2016" << invalida;
        // Too short to fill the box: the typed text remains as "1 /3 /16", each part padded to its
        // width, and is refused, not completed to a full year.
        QTest::newRow("incompleta") << "1/3/16" << invalida;
        QTest::newRow("letras") << "ab/cd/efgh" << invalida;
    }
    void dataDaInscricao()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        // Static, so it goes on counting across the data rows: the first row uses the value 7101,
        // the fifth 7105. The value serves as the key by which the test finds its own record,
        // since the table also holds inscriptions saved by other tests.
        static int vez = 0;
        const QString valor = QString::number(7100 + ++vez);
        TFrmInscDivNTrib f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Incluir(TFrmInscDivida::Inscricao);
        // Starts from another valid date, 15/02/2010, so that keystrokes that were lost or merged
        // would show up as a wrong stored date.
        preenche(f, {"CodEmp=1", "DataInsc=15/02/2010", "AnoREF=2015", "CodRec=1932.11.00.00.00", "Valor=" + valor,
                     "Devedor=1"});
        auto *data = qobject_cast<DateEdit *>(controle(f, QStringLiteral("DataInsc")));
        QVERIFY(data);
        // Clicks a third of the way into the box, at half its height, and not at its left edge;
        // the typed date must replace the old one whole wherever the click lands.
        QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() / 3, data->height() / 2));
        QTest::keyClicks(data, digitado);
        QTest::keyClick(data, Qt::Key_Tab);
        // Drops any box raised while the field was filled or left, so that the next check sees
        // only what the save itself reports.
        MessageService::clearHistory();
        f.PainelDe(TFrmInscDivida::Inscricao).grava->click();
        const QString linha = QStringLiteral("FROM QZVQX_INSCDIVNTRIB WHERE VALOR = ") + valor;
        // The column holds either a stored date or a message. Dates start with a digit, as in
        // 2016-03-15, and messages with a letter, so the first character picks the branch; an
        // empty cell would break this.
        if (gravado.at(0).isDigit()) {
            QCOMPARE(caixas(), QStringList{kGravado});
            QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT CAST(DATAINSCRICAO AS VARCHAR(20)) ") + linha)
                         .toString(),
                     gravado);
            return;
        }
        QCOMPARE(caixas(), QStringList{gravado});
        QCOMPARE(nomeDoFoco(f), QStringLiteral("DataInsc"));
        // The refused text must stay in the box. The two ten-character inputs, 31/02/2016 and
        // ab/cd/efgh, fill it and are kept as typed; the short one is shown padded.
        QCOMPARE(data->text().trimmed(), digitado.size() == 10 ? digitado : QStringLiteral("1 /3 /16"));
        f.BtnFechar->click();
        // Counted after Fechar, so it covers both the refused save and the cancelled insert.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) ") + linha), 0);
    }

    // The non-tax owner checks: the selected inscription's entity, date,
    // year and revenue, without moving the focus.
    void donoNaoTributario_data()
    {
        // Each row lists the columns of an inscription with exactly one left out, the one named by
        // the row. These records are written by SQL because the form is not expected to save such
        // an incomplete inscription itself.
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entidade") << "DATAINSCRICAO, ANOREF, CODRE" << "'2016-04-01', '2015', '1932.11.00.00.00'"
                                  << kDono;
        QTest::newRow("data") << "EMPRESA, ANOREF, CODRE" << "1, '2015', '1932.11.00.00.00'"
                              << "Campo Data de Inscrição Obrigatório!!!";
        QTest::newRow("ano") << "EMPRESA, DATAINSCRICAO, CODRE" << "1, '2016-04-01', '1932.11.00.00.00'"
                             << "Campo Ano de Referência Obrigatório!!!";
        QTest::newRow("receita") << "EMPRESA, DATAINSCRICAO, ANOREF" << "1, '2016-04-01', '2015'"
                                 << "Campo Receita Obrigatório!!!";
    }
    void donoNaoTributario()
    {
        QFETCH(QString, colunas);
        QFETCH(QString, valores);
        QFETCH(QString, texto);
        // All data rows reuse key 900, so the record of the row before must go first.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_INSCDIVNTRIB WHERE CODIGO = 900"));
        // For the row "data" this gives (CODIGO, EMPRESA, ANOREF, CODRE) with the values 900, 1,
        // '2015' and the revenue, leaving the date null. It runs before the form is built, so the
        // form finds the record when it opens.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO QZVQX_INSCDIVNTRIB (CODIGO, %1) VALUES (900, %2)").arg(colunas, valores));
        for (Secao s : {TFrmInscDivida::Baixa, TFrmInscDivida::Execucao}) {
            TFrmInscDivNTrib f;
            f.show();
            QVERIFY(seleciona(f, TFrmInscDivida::Inscricao, QStringLiteral("CODIGO"), 900));
            f.Incluir(s);
            // Read after Incluir, which may itself move the focus. No field of the new write-off
            // or execution is filled, yet only the owner's message is expected, so the owner has
            // to be checked before the section's own fields.
            const QString foco = nomeDoFoco(f);
            f.PainelDe(s).grava->click();
            QCOMPARE(caixas(), QStringList{texto});
            QCOMPARE(nomeDoFoco(f), foco);
            f.BtnFechar->click();
            MessageService::clearHistory();
        }
    }

    // The revenue's description follows the code typed once the code is
    // left, stays while other fields are typed, and goes with the code.
    void descricaoDaReceitaAoSair()
    {
        TFrmInscDivTrib f;
        f.show();
        f.Incluir(TFrmInscDivida::Inscricao);
        auto *rotulo = static_cast<QLabel *>(controle(f, QStringLiteral("LabelReceita")));
        const QString nome = AmbienteEntrada::valor(
            QStringLiteral("SELECT NOMRE FROM RECTAB WHERE CODRE = '1931.11.00.00.00'")).toString();
        // Guards the comparisons below: with an unknown revenue both the name and the label would
        // be empty, and the test would pass without proving anything.
        QVERIFY(!nome.isEmpty());
        sai(preenchido(f, QStringLiteral("CodRec=1931.11.00.00.00")));
        QCOMPARE(rotulo->text(), nome);
        // Filling other fields refreshes the form's data, and the description must survive that
        // even though it is not typed by the user.
        preenche(f, {"DBEdit3=700", "AnoRef=2015"});
        QCOMPARE(rotulo->text(), nome);
        sai(preenchido(f, QStringLiteral("CodRec=")));
        QCOMPARE(rotulo->text(), QString());
        QVERIFY(caixas().isEmpty());
        f.BtnFechar->click();
    }

    // A new inscription shows the key the database gave it and receives a
    // write-off at once.
    void novaInscricaoBaixadaEmSeguida()
    {
        TFrmInscDivTrib f;
        f.show();
        f.Incluir(TFrmInscDivida::Inscricao);
        // The type is already set when the insert starts, before any field is filled.
        QCOMPARE(f.CdsInsc.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("1"));
        preenche(f, {"DBEdit4=1", "DataInsc=02/04/2016", "AnoRef=2015", "CodRec=1931.11.00.00.00", "DBEdit3=700"});
        f.PainelDe(TFrmInscDivida::Inscricao).grava->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        // Read right after the save, when the highest key is that of the row just inserted. The
        // form must show this same number without being reopened.
        const int chave = conta(QStringLiteral("SELECT MAX(CODIGO) FROM QZVQX_INSCDIVTRIB"));
        QCOMPARE(static_cast<QLineEdit *>(controle(f, QStringLiteral("CodInscr")))->text(), QString::number(chave));
        QVERIFY(!f.EmEdicao());

        MessageService::clearHistory();
        // No selection is made in between: the new inscription has to be the current one after the
        // save, and the count by CODINSC below proves that the write-off was attached to it.
        f.Incluir(TFrmInscDivida::Baixa);
        preenche(f, {"DBEdit5=4", "DBEdit6=700", "DBEdit7=0", "DataBaixa=03/04/2016"});
        f.PainelDe(TFrmInscDivida::Baixa).grava->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_BXDIVTRIB WHERE CODINSC = %1 AND MODALIDADE = '4'")
                           .arg(chave)),
                 1);
        QCOMPARE(f.PainelDe(TFrmInscDivida::Baixa).modelo->rowCount(), 1);
    }

    // Editing one section locks the two others; Fechar cancels and reads
    // the three tables again.
    void secoesTravadas()
    {
        TFrmInscDivTrib f;
        f.show();
        QVERIFY(seleciona(f, TFrmInscDivida::Inscricao, QStringLiteral("CODIGO"), 9101));
        f.Incluir(TFrmInscDivida::Baixa);
        // One control stands for each section: DBEdit5 for the write-off, DBEdit4 for the
        // inscription and DBEdit11 for the execution.
        QVERIFY(controle(f, QStringLiteral("DBEdit5"))->isEnabled());
        QVERIFY(!controle(f, QStringLiteral("DBEdit4"))->isEnabled());
        QVERIFY(!controle(f, QStringLiteral("DBEdit11"))->isEnabled());
        QVERIFY(!f.PainelDe(TFrmInscDivida::Inscricao).grava->isEnabled());
        QVERIFY(!f.PainelDe(TFrmInscDivida::Execucao).grava->isEnabled());
        // While an edit is open the button cancels instead of closing, so the click below ends the
        // edit and leaves the form usable. The ampersand is Qt's shortcut marker and part of the
        // text.
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        f.BtnFechar->click();
        QVERIFY(!f.EmEdicao());
        // Back to the three write-offs of 9101, so the cancelled insert has left no empty row in
        // the list.
        QCOMPARE(f.PainelDe(TFrmInscDivida::Baixa).modelo->rowCount(), 3);
    }

    // Each public-debt type enables its fields (and their pickers) and
    // empties the others; then the first of its own fields left empty is
    // required.
    void tiposDeDivida_data()
    {
        // The second column names the controls left enabled and the third the dataset fields that
        // must be null. The two use different names, and the disabled DBEdit15 is a special case
        // because its value is kept.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("habilitados");
        QTest::addColumn<QStringList>("limpos");
        QTest::addColumn<QString>("exigido");
        QTest::newRow("1 lido como 01") << "1" << QStringList{"DBEdit2", "DataInsc", "DBEdit7", "DBEdit5", "DBEdit12"}
                                        << QStringList{"OUTRO_TIPO", "CODIF"} << "Campo \"Num.Documento\" Obrigatório!!!";
        QTest::newRow("11 precatório") << "11" << QStringList{"DBEdit15", "DBEdit5", "DBEdit11"}
                                       << QStringList{"LEI", "DTLEI", "VALORAUTORIZADO", "OUTRO_TIPO", "BANCO"}
                                       << "Campo \"Num.Documento\" Obrigatório!!!";
        QTest::newRow("16 credor") << "16" << QStringList{"DBEdit2", "DataInsc", "DBEdit7", "DBEdit11"}
                                   << QStringList{"OUTRO_TIPO", "NUMDOCUMENTO", "BANCO"} << "Campo \"Credor\" Obrigatório!!!";
        QTest::newRow("99 outro") << "99" << QStringList{"DBEdit2", "DataInsc", "DBEdit7", "DBEdit3"}
                                  << QStringList{"NUMDOCUMENTO", "CODIF", "BANCO"}
                                  << "Campo \"Outro Tipo da Dívida\" Obrigatório!!!";
    }
    void tiposDeDivida()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, habilitados);
        QFETCH(QStringList, limpos);
        QFETCH(QString, exigido);
        // Control names belong to their form: DBEdit5 is a document number here but the modality
        // of a write-off in the inscription forms, so field lists cannot be carried over from one
        // form to the other.
        TFrmDividaPublica f;
        f.show();
        f.BtnIncluir->click();
        // Everything is filled first, including fields that the type will not allow; otherwise a
        // field found null later would not show that the type had emptied it.
        preenche(f, {"DBEdit4=1", "DBEdit2=1620", "DataInsc=10/07/2015", "DBEdit3=OUTRA", "DBEdit5=DOC 1", "DBEdit6=1",
                     "DBEdit7=1000", "DBEdit8=1000", "DBEdit9=10", "DBEdit10=100", "EvDBDateEdit1=01/05/2016",
                     "DBEdit11=2", "DBEdit12=001", "rztipo=0", "EvDBDateEdit2=01/04/2016", "DBEdit15=7"});
        // The type comes last and takes effect when its field is left in the next step, after all
        // the other values are in place.
        preenche(f, QStringLiteral("DBEdit1=") + tipo);
        // "1" is not a code of the court table: its picker opens, and is
        // left without a choice.
        const bool abriu = saiComPicker<TFrmLocInterno>(controle(f, QStringLiteral("DBEdit1")), [](TFrmLocInterno &) {});
        // A picker is expected for "1" alone; 11, 16 and 99 must be accepted without one. Even
        // with its picker left without a choice, "1" enables the fields listed in its row.
        QCOMPARE(abriu, tipo == QLatin1String("1"));
        for (const char *nome : {"DBEdit2", "DataInsc", "DBEdit7", "DBEdit15", "DBEdit3", "DBEdit5", "DBEdit11", "DBEdit12"})
            QVERIFY2(controle(f, QString::fromLatin1(nome))->isEnabled() == habilitados.contains(QLatin1String(nome)),
                     nome);
        // The creditor's and the bank's pickers follow their fields.
        QCOMPARE(controle(f, QStringLiteral("BtnFornec"))->isEnabled(), habilitados.contains(QLatin1String("DBEdit11")));
        QCOMPARE(controle(f, QStringLiteral("BtnBanco"))->isEnabled(), habilitados.contains(QLatin1String("DBEdit12")));
        // Checked in the dataset and not on screen, since a disabled control could look empty
        // while its old value was still waiting to be saved.
        for (const QString &campo : limpos)
            QVERIFY2(f.Cds.FieldByName(campo).IsNull(), qPrintable(campo));
        // DBEdit15 is enabled for type 11 only, yet its 7 must survive under every type, unlike
        // the other disabled fields.
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("SEQPRECATORIO")).AsInteger(), 7); // kept
        // The type's own fields emptied: the first is required.
        for (const QString &nome : habilitados)
            if (nome != QLatin1String("DBEdit2") && nome != QLatin1String("DataInsc") && nome != QLatin1String("DBEdit7"))
                preenche(f, nome + QLatin1Char('='));
        // DBEdit2, DataInsc and DBEdit7 were left filled above so that the check reaches the
        // type's own fields. For type 16 only DBEdit11 has been emptied, and "Credor" is demanded;
        // for type 11 the document number is asked for although DBEdit15 is empty too.
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{exigido});
        f.BtnFechar->click();
    }

    // "2 - Titulo…" empties the contract and asks for the initial number;
    // "1 - Contrato" asks for the contract; "0 - Nenhum" for neither.
    void contratoOuTitulo()
    {
        TFrmDividaPublica f;
        f.show();
        // This 9101 is a key of the public debts and has nothing to do with the inscription 9101
        // used by the earlier tests.
        QVERIFY(vaiPara(f, QStringLiteral("CODIGO"), 9101));
        f.BtnAlterar->click();
        QVERIFY(controle(f, QStringLiteral("DBEdit13"))->isEnabled());
        static_cast<QRadioButton *>(controle(f, QStringLiteral("rztipo2")))->click();
        // The contract must be gone as soon as the option is clicked, before any save, and its
        // field locked while the initial number opens.
        QVERIFY(f.Cds.FieldByName(QStringLiteral("CONTRATO")).IsNull());
        QVERIFY(!controle(f, QStringLiteral("DBEdit13"))->isEnabled());
        QVERIFY(controle(f, QStringLiteral("DBEdit14"))->isEnabled());
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo \"Num.Inicial\" Obrigatório!!!")});
        MessageService::clearHistory();
        // Switching to "0" within the same edit lifts the demand for the initial number, but does
        // not bring back the contract: the row is saved with a null CONTRATO.
        static_cast<QRadioButton *>(controle(f, QStringLiteral("rztipo0")))->click();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DIVIDAPUBLICA WHERE CODIGO = 9101 AND CONTRATO IS NULL "
                                      "AND CONTRATOTITULO = '0'")),
                 1);

        MessageService::clearHistory();
        // The form is still on 9101 after the save, now without a contract, which is why option
        // "1" has something to ask for.
        f.BtnAlterar->click();
        static_cast<QRadioButton *>(controle(f, QStringLiteral("rztipo1")))->click();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo \"Contrato\" Obrigatório!!!")});
        MessageService::clearHistory();
        // Filtering by PAVIMENTA leaves a single contract, so confirming takes that one without a
        // row being selected. The save below must then store its code, 0120/15.
        QVERIFY(clicaPicker<TFrmLocContrato>(static_cast<QAbstractButton *>(controle(f, QStringLiteral("BtnContrato"))),
                                             [](TFrmLocContrato &l) {
                                                 QCOMPARE(l.LabTitulo->text(), QStringLiteral("Pesquisa Contratos"));
                                                 l.EdtFiltro->setText(QStringLiteral("PAVIMENTA"));
                                                 QCOMPARE(l.Modelo->rowCount(), 1);
                                                 l.BtnConfirmar->click();
                                             }));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DIVIDAPUBLICA WHERE CODIGO = 9101 AND CONTRATO = '0120/15'")),
                 1);
    }

    // The contract list: newest first; the filter keeps the contracts whose
    // code or object contains the text, and a blank text shows them all.
    void listaDeContratos()
    {
        TFrmLocContrato l;
        // Asks for ascending order on purpose and before the list is shown. The first record must
        // still be the one with the highest code, so the descending order has to come from the
        // list itself and not from the query it is given.
        l.Cds.SetCommandText(QStringLiteral("SELECT * FROM CONTRATOS ORDER BY CODIGO"));
        l.show();
        const int todos = conta(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS"));
        QCOMPARE(l.Modelo->rowCount(), todos);
        QCOMPARE(l.Cds.FieldByName(QStringLiteral("CODIGO")).AsString(),
                 AmbienteEntrada::valor(QStringLiteral("SELECT MAX(CODIGO) FROM CONTRATOS")).toString());
        l.EdtFiltro->setText(QStringLiteral("15"));
        // The expected number comes from an equivalent query and not from a fixed figure, so
        // contracts can be added to the demonstration data without touching the test.
        QCOMPARE(l.Modelo->rowCount(), conta(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE CODIGO LIKE '%15%' OR "
                                                            "OBJETO LIKE '%15%'")));
        l.EdtFiltro->clear();
        QCOMPARE(l.Modelo->rowCount(), todos);
    }

    // One balance per debt and date: refused on insert, and on alter only
    // when the debt or the date changed.
    void saldoUnico()
    {
        const QString ja = QStringLiteral("Dívida já Cadatrada na data de 30/06/2016!!!");
        TFrmDividaSaldo f;
        f.show();
        f.BtnIncluir->click();
        // Debt 9101 already has a balance on 30/06/2016, so this insert repeats an existing pair
        // of debt and date. It is refused with the focus on the debt.
        preenche(f, {"DBEdit4=9101", "DataInsc=30/06/2016", "DBEdit2=835000", "DBEdit3=59"});
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{ja});
        QCOMPARE(nomeDoFoco(f), QStringLiteral("DBEdit4"));
        f.BtnFechar->click();

        MessageService::clearHistory();
        QVERIFY(vaiPara(f, QStringLiteral("CODDIVIDA"), 9102));
        f.BtnAlterar->click();
        // Only the amount changes. A uniqueness check made here as well would find the record
        // being edited and refuse it as its own duplicate.
        preenche(f, QStringLiteral("DBEdit2=119000"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DIVIDASALDO WHERE CODDIVIDA = 9102 AND VALOR = 119000")), 1);

        MessageService::clearHistory();
        f.BtnAlterar->click();
        // The same record, still dated 30/06/2016, is moved to debt 9101 and now collides with the
        // balance found there. The edit stays open after the refusal.
        preenche(f, QStringLiteral("DBEdit4=9101"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{ja});
        // A different date makes the pair free, so the same edit can be saved without starting
        // again.
        preenche(f, QStringLiteral("DataInsc=31/03/2016"));
        MessageService::clearHistory();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DIVIDASALDO WHERE CODDIVIDA = 9101 AND DATAREF = "
                                      "'2016-03-31'")),
                 1);
        // The balance was moved and not copied: 9101 has gained the one of 31/03/2016 and none is
        // left under 9102.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DIVIDASALDO WHERE CODDIVIDA = 9102")), 0);
    }

    // The tax owner check: no inscription selected, no write-off nor
    // execution (last: it empties the tax inscriptions).
    void donoTributario()
    {
        // Emptied before the forms are built, so each opens without any inscription to select.
        // Nothing puts the rows back.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_INSCDIVTRIB"));
        for (Secao s : {TFrmInscDivida::Baixa, TFrmInscDivida::Execucao}) {
            TFrmInscDivTrib f;
            f.show();
            const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_BXDIVTRIB"));
            f.Incluir(s);
            // One list serves both passes: the first four entries belong to the write-off, the
            // rest to the execution. With the section's fields filled, the missing inscription is
            // the only cause left for the refusal.
            preenche(f, {"DBEdit5=4", "DBEdit6=10", "DBEdit7=0", "DataBaixa=03/04/2016", "DBEdit11=2", "DBEdit12=10",
                         "ComboSit=1 - Judicial", "DataExec=03/04/2016"});
            f.PainelDe(s).grava->click();
            QCOMPARE(caixas(), QStringList{kDono});
            QVERIFY(f.EmEdicao());
            QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_BXDIVTRIB")), antes);
            f.BtnFechar->click();
            MessageService::clearHistory();
        }
    }
};

// Supplies main(), creates the application object that the widgets need and runs the slots in the
// order declared above. The moc include after it is required because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_MAIN(TstDividas)
#include "tst_dividas.moc"
