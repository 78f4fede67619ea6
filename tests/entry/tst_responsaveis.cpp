// Internal-control and responsible-person forms over the demonstration
// database: the internal-control system's law and central organ, the
// person's identification, registration number and dependencies, the
// checks of Confirmar of the seven forms and their look-ups, and the whole
// number typed into an empty masked field after a click in its middle.
#include "AmbienteEntrada.h"
#include "CamposEntrada.h"
#include "app/ui/ULocInterno.h"
#include "app/ui/UPesquisar.h"
#include "entry/ui/ULocListas.h"
#include "entry/ui/UControleInterno.h"
#include "entry/ui/UResponsaveis.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// Entries are keyed by a short form name and hold, in order, the factory (cria), the table
// (tabela) and the "control=value" list that fills a complete row (valida). The data rows below
// name only the key and the fields they change. A factory returns a bare new form, so whoever
// calls it takes ownership, as the click tests do with a unique_ptr.
const QMap<QString, FormularioTeste> &formularios()
{
    // Built on the first call and shared by the later ones. The lambdas only create a form when
    // run, so filling the map builds no widget.
    static const QMap<QString, FormularioTeste> f = {
        {"sci",
         {[] { return new TFrmSci; }, "QZVQX_SCI",
          {"DBEdit4=1", "DBEdit1=04", "DBEdit5=2016", "DBEdit2=1234", "DataInsc=10/03/2009", "DBComboBox1=SIM"}}},
        {"normas",
         {[] { return new TFrmCiNormas; }, "QZVQX_CINORMAS",
          {"DBEdit4=1", "DataInsc=01/04/2016", "DBEdit1=3", "DBEdit2=INVENTÁRIO ANUAL DE BENS"}}},
        {"plano",
         {[] { return new TFrmCiPlano; }, "QZVQX_CIPLANO",
          {"DBEdit4=1", "DBEdit1=3", "DBEdit2=04", "DBEdit3=2016", "DBEdit5=40"}}},
        {"pessoa",
         {[] { return new TFrmCadResp; }, "QZVQX_RESP",
          {"DBEdit4=3001", "DBEdit2=MARTA ALVES", "DBEdit16=111.444.777-35", "DBEdit3=55443322/SSP-MG",
           "DBComboBox1=SIM", "DBEdit1=PAULO ALVES", "DBEdit5=52998224725", "DBEdit7=LÚCIA ALVES",
           "DBEdit8=RUA DOS IPÊS, 12", "DBEdit10=CENTRO", "DBEdit11=35500020", "DBEdit12=3732211111",
           "DBEdit13=3799112222", "DBEdit14=marta@vorlanda.gov", "DBComboBox2=1 - SERVIDOR"}}},
        {"remuneração",
         {[] { return new TFrmRemResp; }, "QZVQX_REMRESP",
          {"DBEdit4=1", "DBEdit1=05", "DBEdit2=02", "DBEdit3=2016", "DBEdit5=1620", "DataInsc=10/07/2015",
           "EvDBDateEdit1=01/02/2016", "DBEdit6=7500"}}},
        {"atividade",
         {[] { return new TFrmRespAtiv; }, "QZVQX_RESPATIV",
          {"DBEdit4=9102", "DBEdit2=04", "DataInsc=01/02/2016", "DBEdit1=02"}}},
        {"dívida",
         {[] { return new TFrmRespDiv; }, "QZVQX_RESPDIV",
          {"DBEdit4=9102", "DataInsc=31/03/2016", "DBEdit1=DIÁRIAS A DEVOLVER", "DBEdit2=320"}}},
    };
    return f;
}

// Doubles as the sign of acceptance: a data row that expects this text expects the row to be
// saved.
const QString kGravado = QStringLiteral("Registro Gravado com Sucesso!!!");
// One text covers both an unknown law and a known law with another date.
const QString kLei = QStringLiteral("Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!");

// Shortens the calls that need no bound values; those with parameters go to AmbienteEntrada::conta
// directly.
int conta(const QString &sql) { return AmbienteEntrada::conta(sql); }

} // namespace

// The tests share one database and Qt Test runs the slots in declaration order, so rows saved or
// deleted by one are seen by the next. Two rules follow: each test that saves a person uses a
// registration number of its own, and dependencia must stay after matriculaUnica, because it
// deletes person 9101, whose number matriculaUnica needs to find in use.
class TstResponsaveis : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    // Created once for the whole run and not per test, so no test starts from a fresh database.
    void initTestCase() { m_amb = std::make_unique<AmbienteEntrada>(); }
    // Qt Test calls this before each test function and again before each of its data rows. The
    // history must start empty because caixas() is compared with the complete list of expected
    // messages, and an answer set by one test, such as the mrYes of dependencia, must not reach
    // the next.
    void init()
    {
        m_amb->resposta = mrNone;
        MessageService::clearHistory();
    }

    // The checks of Confirmar in order; a complete row is saved.
    void verificacoes_data()
    {
        // Each row gives its name, the form's key, the changes made to the valid list, the
        // expected message and the control expected to have the focus, which is empty when the row
        // is saved.
        colunasDeVerificacao();
        const auto linha = linhaDeVerificacao;
        const QString ent = QStringLiteral("Campo Entidade Obrigatório!!!");

        // Blanking the tested field together with the one checked next proves the order: with
        // entity and month both empty, only the entity message may appear and the focus goes to
        // DBEdit4. Most refusal rows below are built this way; a new check needs its row placed
        // and paired to match.
        linha("sci entidade", "sci", {"DBEdit4=", "DBEdit1="}, ent, "DBEdit4");
        linha("sci mês", "sci", {"DBEdit1=", "DBEdit5="}, "Campo Mês Obrigatório!!!", "DBEdit1");
        linha("sci ano", "sci", {"DBEdit5=", "DBComboBox1="}, "Campo Ano Obrigatório!!!", "DBEdit5");
        linha("sci implantado", "sci", {"DBComboBox1="}, "Campo Implantado Obrigatório!!!", "DBComboBox1");
        linha("sci lei", "sci", {"DBEdit2=", "DataInsc="}, "Campo Lei Obrigatório!!!", "DBEdit2");
        linha("sci data da lei", "sci", {"DataInsc="}, "Campo Data da Lei Obrigatório!!!", "DataInsc");
        // The number stays 1234 and only the date moves, from 10/03/2009 to 11/03/2009. Both
        // fields are filled, so the refusal comes from comparing the pair with the registered
        // laws, and the focus goes to the number, not the date.
        linha("sci lei de outra data", "sci", {"DataInsc=11/03/2009"}, kLei, "DBEdit2");
        // The entity stays 1 from the valid list while number and date change together, and the
        // save is expected: the entity does not take part in matching the law.
        linha("sci lei de outra entidade", "sci", {"DBEdit2=1250", "DataInsc=01/02/2010"}, kGravado, "");
        // With Implantado at "NÃO" the law and its date stop being required, though the same
        // blanks are refused above when it is "SIM".
        linha("sci não implantado", "sci", {"DBComboBox1=NÃO", "DBEdit2=", "DataInsc="}, kGravado, "");

        linha("normas entidade", "normas", {"DBEdit4=", "DataInsc="}, ent, "DBEdit4");
        linha("normas data", "normas", {"DataInsc=", "DBEdit1="}, "Campo Data de Cadastro Obrigatório!!!", "DataInsc");
        linha("normas sistema", "normas", {"DBEdit1=", "DBEdit2="}, "Campo Sistema Administrativo Obrigatório!!!",
              "DBEdit1");
        linha("normas assunto", "normas", {"DBEdit2="}, "Campo Assunto/Norma Obrigatório!!!", "DBEdit2");
        // An empty change list confirms the valid list as it stands, which also proves that the
        // refusals above come from the blanked fields and not from the base values.
        linha("normas completa", "normas", {}, kGravado, "");

        linha("plano entidade", "plano", {"DBEdit4=", "DBEdit1="}, ent, "DBEdit4");
        linha("plano sistema", "plano", {"DBEdit1=", "DBEdit2="}, "Campo Sistema Administrativo Obrigatório!!!",
              "DBEdit1");
        linha("plano mês", "plano", {"DBEdit2=", "DBEdit3="}, "Campo Mês Obrigatório!!!", "DBEdit2");
        linha("plano ano", "plano", {"DBEdit3=", "DBEdit5="}, "Campo Ano Obrigatório!!!", "DBEdit3");
        linha("plano percentual", "plano", {"DBEdit5="}, "Campo Percentual Conclusão Obrigatório!!!", "DBEdit5");
        linha("plano completo", "plano", {}, kGravado, "");

        linha("pessoa matrícula", "pessoa", {"DBEdit4=", "DBEdit16="}, "Campo \"Matricula\" Obrigatório!!!", "DBEdit4");
        // The type is checked before the name although its combo comes last in the valid list; the
        // order of that list is only the order of filling.
        linha("pessoa tipo", "pessoa", {"DBComboBox2=", "DBEdit2="}, "Campo \"TIPO\" é Obrigatório!!!", "DBComboBox2");
        linha("pessoa nome", "pessoa", {"DBEdit2=", "DBEdit3="}, "Campo \"Nome\" Obrigatório!!!", "DBEdit2");
        linha("pessoa RG intocado", "pessoa", {"DBEdit3="}, "Campo \"RG\" Obrigatório!!!", "DBEdit3");
        // The spouse's name and CPF are required here because the valid list sets DBComboBox1 to
        // "SIM".
        linha("pessoa cônjuge", "pessoa", {"DBEdit1=", "DBEdit5="}, "Campo \"Nome do Conjugue\" Obrigatório!!!",
              "DBEdit1");
        // A masked field without digits may still show its separators, and it has to count as
        // blank.
        linha("pessoa CPF do cônjuge na máscara", "pessoa", {"DBEdit5="}, "Campo \"CPF do Conjugue\" Obrigatório!!!",
              "DBEdit5");
        // With "NÃO" both spouse fields may be empty. This row is really saved, so it takes number
        // 3002 and leaves the list's 3001 free; registration numbers are unique.
        linha("pessoa solteira", "pessoa", {"DBComboBox1=NÃO", "DBEdit1=", "DBEdit5=", "DBEdit4=3002"}, kGravado, "");
        linha("pessoa mãe", "pessoa", {"DBEdit7=", "DBEdit8="}, "Campo \"Nãe\" Obrigatório!!!", "DBEdit7");
        linha("pessoa endereço", "pessoa", {"DBEdit8=", "DBEdit10="}, "Campo \"Endereço\" Obrigatório!!!", "DBEdit8");
        linha("pessoa bairro", "pessoa", {"DBEdit10=", "DBEdit11="}, "Campo \"Bairro\" Obrigatório!!!", "DBEdit10");
        linha("pessoa CEP intocado", "pessoa", {"DBEdit11="}, "Campo \"CEP\" Obrigatório!!!", "DBEdit11");
        linha("pessoa telefone intocado", "pessoa", {"DBEdit12="}, "Campo \"TELEFONE\" é Obrigatório!!!", "DBEdit12");
        linha("pessoa celular intocado", "pessoa", {"DBEdit13="}, "Campo \"CELULAR\" é Obrigatório!!!", "DBEdit13");
        linha("pessoa email", "pessoa", {"DBEdit14="}, "Campo \"E-MAIL\" é Obrigatório!!!", "DBEdit14");

        linha("remuneração entidade", "remuneração", {"DBEdit4=", "DBEdit1="}, ent, "DBEdit4");
        linha("remuneração tipo", "remuneração", {"DBEdit1=", "DBEdit2="}, "Campo Tipo do Responsável Obrigatório!!!",
              "DBEdit1");
        linha("remuneração mês", "remuneração", {"DBEdit2=", "DBEdit3="}, "Campo Mês Obrigatório!!!", "DBEdit2");
        linha("remuneração ano", "remuneração", {"DBEdit3=", "DBEdit5="}, "Campo Ano Obrigatório!!!", "DBEdit3");
        linha("remuneração lei", "remuneração", {"DBEdit5=", "DataInsc="}, "Campo Lei Obrigatório!!!", "DBEdit5");
        linha("remuneração data da lei", "remuneração", {"DataInsc=", "EvDBDateEdit1="},
              "Campo Data da Lei Obrigatório!!!", "DataInsc");
        linha("remuneração vigência", "remuneração", {"EvDBDateEdit1=", "DBEdit6="},
              "Campo Data da Vigência Obrigatório!!!", "EvDBDateEdit1");
        linha("remuneração valor", "remuneração", {"DBEdit6="}, "Campo Valor Obrigatório!!!", "DBEdit6");
        // Unlike the internal-control form, this one asks only that law and date be filled: number
        // 4444 is accepted without being registered.
        linha("remuneração lei não cadastrada", "remuneração", {"DBEdit5=4444"}, kGravado, "");

        linha("atividade responsável", "atividade", {"DBEdit4=", "DBEdit2="}, "Campo \"Responsável\" Obrigatório!!!",
              "DBEdit4");
        linha("atividade tipo", "atividade", {"DBEdit2=", "DataInsc="}, "Campo \"Tipo Responsável\" Obrigatório!!!",
              "DBEdit2");
        linha("atividade data", "atividade", {"DataInsc=", "DBEdit1="}, "Campo \"Data Inicio/Fim\" Obrigatório!!!",
              "DataInsc");
        linha("atividade órgão", "atividade", {"DBEdit1="}, "Campo \"Orgão\" Obrigatório!!!", "DBEdit1");

        linha("dívida atividade", "dívida", {"DBEdit4=", "DataInsc="}, "Campo \"Resp.Ativ.\" Obrigatório!!!", "DBEdit4");
        linha("dívida data", "dívida", {"DataInsc=", "DBEdit1="}, "Campo \"Data Saldo\" Obrigatório!!!", "DataInsc");
        linha("dívida origem", "dívida", {"DBEdit1=", "DBEdit2="}, "Campo \"Origem da Dívida\" Obrigatório!!!",
              "DBEdit1");
        linha("dívida valor", "dívida", {"DBEdit2="}, "Campo \"Valor\" Obrigatório!!!", "DBEdit2");
        linha("dívida completa", "dívida", {}, kGravado, "");
    }
    // The shared helper knows nothing of these seven forms, so the map is handed to it and the
    // row's key picks the entry.
    void verificacoes() { confereLinhaDeVerificacao(formularios()); }

    // The central organ: "1" on a new row with its group open; leaving
    // Implantado at "NÃO" empties it and locks the group, and the row is
    // saved without law; a picked law is saved with its approval date.
    void orgaoCentralELei()
    {
        TFrmSci f;
        f.show();
        auto *grupo = f.PainelEdicao->findChild<QGroupBox *>(QStringLiteral("rztipo"));
        // Outside an edit the group is locked; Incluir is what opens it, as checked after the
        // click.
        QVERIFY(!grupo->isEnabled());
        f.BtnIncluir->click();
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("ORGAO")).AsString(), QStringLiteral("1"));
        QVERIFY(grupo->isEnabled());
        // The law and its date are left untouched, so the saved row can show that they end up
        // null.
        preenche(f, {"DBEdit4=2", "DBEdit1=05", "DBEdit5=2016", "DBComboBox1=NÃO"});
        // The emptying and locking are checked after the combo is left, so sai() has to come
        // before the two checks that follow.
        sai(controle(f, QStringLiteral("DBComboBox1")));
        QVERIFY(!grupo->isEnabled());
        QVERIFY(f.Cds.FieldByName(QStringLiteral("ORGAO")).IsNull());
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        // The query asks for IS NULL, so an empty string stored in ORGAO or LEI would fail the
        // test. Month 05 tells this row from the 04 of the valid list and the 06 saved below.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_SCI WHERE EMPRESA = 2 AND MES = '05' AND ORGAO IS NULL AND LEI IS "
                       "NULL AND IMPLANTADO = 'NÃO'"),
                 1);

        // Without this the second comparison of caixas() would also find the message of the first
        // save.
        MessageService::clearHistory();
        f.BtnIncluir->click();
        // The same form takes a second new row after saving one without an organ, so the group has
        // to open again for rztipo=3 to be stored.
        preenche(f, {"DBEdit4=1", "DBEdit1=06", "DBEdit5=2016", "DBComboBox1=SIM", "rztipo=3"});
        // A QVERIFY or QCOMPARE inside the lambda returns from the lambda only. The failure is
        // recorded, but the test goes on, and the picker is then left without BtnConfirmar having
        // been clicked.
        QVERIFY(clicaPicker<TFrmPesquisar>(static_cast<QToolButton *>(controle(f, QStringLiteral("LocLEI"))),
                                           [](TFrmPesquisar &p) {
                                               QCOMPARE(p.LabTitulo->text(), QStringLiteral("Pesquisar Leis"));
                                               // The key pairs entity and number, 1 and 1500, so
                                               // that a law with the same number in another entity
                                               // cannot be picked by mistake.
                                               QVERIFY(p.CdsPesquisa.Locate(QStringLiteral("EMPRESA;LEI_NUMERO"),
                                                                            QVariantList{1, 1500}));
                                               // Locate moves the dataset from code, not through
                                               // the grid, so the data source is told of the new
                                               // current row before it is confirmed.
                                               p.Ds->RecordChanged();
                                               p.BtnConfirmar->click();
                                           }));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        // The date 2013-12-15 was never typed: it can only have come from the picked law.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_SCI WHERE MES = '06' AND LEI = '1500' AND DTLEI = '2013-12-15' "
                       "AND ORGAO = '3'"),
                 1);
    }

    // The identification: the digits masked on leaving the edit, then
    // checked as a CPF (14 characters) or a CNPJ (18); any other length is
    // refused.
    void identificacao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("gravado");
        // Eleven digits and three separators make the 14 characters of a CPF. The check digits
        // hold: the first nine digits weighted 10 down to 2 add up to 295, and 2950 mod 11 is 2;
        // with that 2 added and weights 11 down to 2 the sum is 347, and 3470 mod 11 is 5.
        QTest::newRow("CPF certo") << "52998224725" << kGravado << "529.982.247-25";
        // Only the last check digit differs from the valid CPF above, so length and mask pass and
        // the arithmetic alone refuses it. An empty third column means that nothing may be saved.
        QTest::newRow("CPF errado") << "52998224724" << "CPF do Responsavel Inválido" << "";
        // Fourteen digits and four separators make the 18 characters of a CNPJ; the next row again
        // changes only the last digit.
        QTest::newRow("CNPJ certo") << "11222333000181" << kGravado << "11.222.333/0001-81";
        QTest::newRow("CNPJ errado") << "11222333000182" << "CNPJ do Responsavel Inválido" << "";
        // Twelve digits are too many for a CPF and too few for a CNPJ, and nine are too few for
        // both, so the message names both documents.
        QTest::newRow("12 dígitos") << "123456789012" << "CPF/CNPJ do Responsavel Inválido" << "";
        QTest::newRow("9 dígitos") << "123456789" << "CPF/CNPJ do Responsavel Inválido" << "";
        // A blank field is reported as required, not as invalid, so that check has to come before
        // the one on length.
        QTest::newRow("sem dígitos") << "" << "Campo \"CPF\" Obrigatório!!!" << "";
    }
    void identificacao()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        QFETCH(QString, gravado);
        // The function runs once per data row and the counter outlives each run, so the seven rows
        // use 4001 to 4007. A repeated number would be refused as already registered and hide the
        // result of the CPF check.
        static int matricula = 4000;
        const QString numero = QString::number(++matricula);
        TFrmCadResp f;
        f.show();
        f.BtnIncluir->click();
        preenche(f, formularios()[QStringLiteral("pessoa")].valida);
        // Filled after the valid list, so these two values replace its 3001 and 111.444.777-35.
        preenche(f, {QStringLiteral("DBEdit4=") + numero, QStringLiteral("DBEdit16=") + digitado});
        // Moves out of the edit as a user would; the punctuation is added at that point, and the
        // length check counts it.
        sai(controle(f, QStringLiteral("DBEdit16")));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{texto});
        // When nothing was saved the query finds no row and the value turns into an empty string,
        // which equals the empty expectation; one comparison serves both outcomes.
        const QString salvo =
            AmbienteEntrada::valor(QStringLiteral("SELECT CPF FROM QZVQX_RESP WHERE PESS_MATRICULA = :M"),
                                   {{QStringLiteral("M"), numero}})
                .toString();
        QCOMPARE(salvo, gravado);
        // After a refusal the focus must be back on the identification and the row is still being
        // edited, so the form is closed without confirming.
        if (gravado.isEmpty()) {
            QCOMPARE(nomeDoFoco(f), QStringLiteral("DBEdit16"));
            f.BtnFechar->click();
        }
    }

    // The registration number is unique: a new person or a renamed one may
    // not take a number in use; a person kept under its own number saves.
    void matriculaUnica()
    {
        const QString ja = QStringLiteral("Matrícula já Cadastrada!!!");
        TFrmCadResp f;
        f.show();
        f.BtnIncluir->click();
        // The list is filled in order, so the 9101 appended at the end replaces the 3001 before
        // it.
        preenche(f, formularios()[QStringLiteral("pessoa")].valida + QStringList{"DBEdit4=9101"});
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{ja});
        QCOMPARE(nomeDoFoco(f), QStringLiteral("DBEdit4"));
        f.BtnFechar->click();

        MessageService::clearHistory();
        QVERIFY(vaiPara(f, QStringLiteral("PESS_MATRICULA"), QStringLiteral("9102")));
        f.BtnAlterar->click();
        // OP tells an alteration from an inclusion, and MATRICULA keeps the number the row had
        // when the edit began, before anything is typed over it.
        QCOMPARE(f.OP, QStringLiteral("A"));
        QCOMPARE(f.MATRICULA, QStringLiteral("9102"));
        preenche(f, QStringLiteral("DBEdit4=9101"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{ja});
        // The edit is still open after the refusal, so the old number is simply typed back. The
        // new CRC gives the later count something to find that proves the row was written.
        preenche(f, {"DBEdit4=9102", "DBEdit15=MG-099999/O"});
        MessageService::clearHistory();
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESP WHERE PESS_MATRICULA = '9102' AND CRC = 'MG-099999/O'"), 1);
    }

    // A renamed person leaves its periods under the old number.
    void renomeiaMatricula()
    {
        // Inserted before the form is opened, under a number no other test uses. Only four columns
        // are filled, so the valid list has to complete the person before Confirmar accepts it.
        DM->Conexao.Exec(QStringLiteral(
            "INSERT INTO QZVQX_RESP (PESS_MATRICULA, NOME, CPF, TIPO) VALUES ('2001', 'RUI BARROS', '529.982.247-25', "
            "'1 - SERVIDOR')"));
        DM->Conexao.Exec(QStringLiteral(
            "INSERT INTO QZVQX_RESPATIV (CODIGO, PESS_MATRICULA, TIPO_RESP, TIPO_ATIV, DATA_REF, ORG_CODIGO, "
            "ORDENADOR) VALUES (0, '2001', '03', '1', '2016-01-01', '02', 'NÃO')"));
        TFrmCadResp f;
        f.show();
        QVERIFY(vaiPara(f, QStringLiteral("PESS_MATRICULA"), QStringLiteral("2001")));
        f.BtnAlterar->click();
        preenche(f, formularios()[QStringLiteral("pessoa")].valida + QStringList{"DBEdit4=2002"});
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{kGravado});
        // One row for the two numbers together shows that renaming updates the person and does not
        // add a second one; the next count shows which number it carries.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESP WHERE PESS_MATRICULA IN ('2001', '2002')"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESP WHERE PESS_MATRICULA = '2002'"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESPATIV WHERE PESS_MATRICULA = '2001'"), 1);
    }

    // A person with activity periods cannot be deleted; once the periods
    // are gone (their debt balances stay), the person can.
    void dependencia()
    {
        TFrmCadResp f;
        f.show();
        QVERIFY(vaiPara(f, QStringLiteral("PESS_MATRICULA"), QStringLiteral("9101")));
        // The answer is set before the first attempt, yet the dependency message must be the only
        // box: the refusal comes before the question is asked. It also serves the deletions in the
        // inner form.
        m_amb->resposta = mrYes;
        f.BtnExcluir->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Existem registros para excluir no Menu Periodo Atividade.\r"
                                                      "Antes de Excluir remova os registros ligados a este "
                                                      "lançamento.\r\rProcesso Cancelado!!!")});
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Dependência"));
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESP WHERE PESS_MATRICULA = '9101'"), 1);

        {
            // A second form works on the periods while the person form stays open on its row; the
            // block destroys it before the person is tried again.
            TFrmRespAtiv a;
            a.show();
            // Each pass looks for another period of 9101 and deletes it, until none is found. The
            // loop ends only because each click removes a row, which depends on the mrYes set
            // above.
            while (vaiPara(a, QStringLiteral("PESS_MATRICULA"), QStringLiteral("9101")))
                a.BtnExcluir->click();
        }
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESPATIV WHERE PESS_MATRICULA = '9101'"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESPDIV WHERE CODATIV = 9101"), 1);
        MessageService::clearHistory();
        // The person form has not been moved since the refusal, so the same click is repeated on
        // the same row and the check has to read the periods afresh.
        f.BtnExcluir->click();
        QCOMPARE(caixas(), (QStringList{QStringLiteral("Deseja realmente Excluir o Registro?"),
                                        QStringLiteral("Registro Excluído com Sucesso!!!")}));
        QCOMPARE(conta("SELECT COUNT(*) FROM QZVQX_RESP WHERE PESS_MATRICULA = '9101'"), 0);
    }

    // An activity period starts as a start of activity, not authorising
    // expenditure; the person, type and organ are looked up on leaving
    // their edits, the pickers opening for unknown codes.
    void periodoDeAtividade()
    {
        TFrmRespAtiv f;
        f.show();
        f.BtnIncluir->click();
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("TIPO_ATIV")).AsString(), QStringLiteral("1"));
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("ORDENADOR")).AsString(), QStringLiteral("NÃO"));
        QVERIFY(f.PainelEdicao->findChild<QGroupBox *>(QStringLiteral("rztipo"))->isEnabled());

        // 9102 is registered, so no picker may open and the empty lambda is not expected to run.
        QVERIFY(!saiComPicker<TFrmLocResp>(preenchido(f, QStringLiteral("DBEdit4=9102")), [](TFrmLocResp &) {}));
        QVERIFY(saiComPicker<TFrmLocResp>(preenchido(f, QStringLiteral("DBEdit4=9999")), [](TFrmLocResp &l) {
            QCOMPARE(l.LabTitulo->text(), QStringLiteral("Pesquisa Responsáveis"));
            QVERIFY(l.Cds.Locate(QStringLiteral("PESS_MATRICULA"), QVariantList{QStringLiteral("9102")}));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }));
        // The picked 9102 has replaced the 9999 that was typed.
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("PESS_MATRICULA")).AsString(), QStringLiteral("9102"));

        QString titulo;
        // TFrmLocInterno serves several court tables, the administrative systems among them, so
        // the title is what proves it opened on the right one. It is copied out and compared after
        // the picker has closed.
        QVERIFY(saiComPicker<TFrmLocInterno>(preenchido(f, QStringLiteral("DBEdit2=77")), [&titulo](TFrmLocInterno &l) {
            titulo = l.LTitulo->text();
            QVERIFY(l.CdsXml.Locate(QStringLiteral("TRESP_CODIGO"), QVariantList{QStringLiteral("04")}));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }));
        QCOMPARE(titulo, QStringLiteral("T.I. TIPO DE RESPONSÁVEL"));
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("TIPO_RESP")).AsString(), QStringLiteral("04"));

        // The picker's key column is ORGAO, while the period stores the choice in ORG_CODIGO.
        QVERIFY(saiComPicker<TFrmLocOrgao>(preenchido(f, QStringLiteral("DBEdit1=88")), [](TFrmLocOrgao &l) {
            QVERIFY(l.Cds.Locate(QStringLiteral("ORGAO"), QVariantList{QStringLiteral("03")}));
            l.Ds->RecordChanged();
            l.BtnConfirmar->click();
        }));
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("ORG_CODIGO")).AsString(), QStringLiteral("03"));
        // Confirmar is never clicked here: the test looks only at the values in the row being
        // edited.
        f.BtnFechar->click();
    }

    // An administrative system the court table lacks opens its picker;
    // cancelling it leaves the code typed; a blank field looks nothing up.
    void sistemaAdministrativo()
    {
        TFrmCiNormas f;
        f.show();
        f.BtnIncluir->click();
        // The edit is left exactly as Incluir gave it, without typing, so leaving it must not open
        // the picker.
        QVERIFY(!saiComPicker<TFrmLocInterno>(controle(f, QStringLiteral("DBEdit1")), [](TFrmLocInterno &) {}));
        QString titulo;
        // The lambda only reads the title and never clicks BtnConfirmar, which makes this the
        // cancelled case; code 42 must still be in SADM afterwards.
        QVERIFY(saiComPicker<TFrmLocInterno>(preenchido(f, QStringLiteral("DBEdit1=42")),
                                             [&titulo](TFrmLocInterno &l) { titulo = l.LTitulo->text(); }));
        QCOMPARE(titulo, QStringLiteral("T.I. SISTEMA ADMINISTRATIVO"));
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("SADM")).AsInteger(), 42);
        f.BtnFechar->click();
    }

    // A click in the middle of an empty masked field (or date) puts the
    // cursor where its first character goes, so that the whole number
    // typed is stored, whether the field had the focus before the click or
    // the click gave it.
    void cliqueNoCampoVazio_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("focado"); // reached by Tab before the click
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado"); // as the column holds it
        QTest::newRow("CPF do cônjuge") << "pessoa" << "DBEdit5" << false << "52998224725" << "CPFCONJUGUE"
                                        << "529.982.247-25";
        // The typed text has neither slash nor hyphen and is in lower case; the field supplies
        // both separators and the capitals.
        QTest::newRow("RG") << "pessoa" << "DBEdit3" << false << "123456789sspmg" << "RG" << "123456789/SSP-MG";
        QTest::newRow("CEP") << "pessoa" << "DBEdit11" << false << "35500020" << "CEP" << "35500-020";
        QTest::newRow("telefone") << "pessoa" << "DBEdit12" << false << "3732211111" << "FONE" << "(37)3221-1111";
        QTest::newRow("celular") << "pessoa" << "DBEdit13" << false << "3799112222" << "CELULAR" << "(37)9911-2222";
        // Uses another number than the row above, so a value left by that row cannot be taken for
        // this one.
        QTest::newRow("celular, com o foco") << "pessoa" << "DBEdit13" << true << "3799113333" << "CELULAR"
                                             << "(37)9911-3333";
        QTest::newRow("mês") << "remuneração" << "DBEdit2" << false << "11" << "MES" << "11";
        QTest::newRow("ano") << "remuneração" << "DBEdit3" << false << "2015" << "ANO" << "2015";
        // The date is typed as day, month and year, 12 07 2015, and read back from the column as
        // 2015-07-12.
        QTest::newRow("data da lei, com o foco") << "remuneração" << "DataInsc" << true << "12072015" << "DTLEI"
                                                 << "2015-07-12";
    }
    void cliqueNoCampoVazio()
    {
        QFETCH(QString, form);
        QFETCH(QString, campo);
        QFETCH(bool, focado);
        QFETCH(QString, digitado);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);
        // On a const map the operator returns a value, whose life the reference extends. A key
        // missing from the map gives a default-constructed entry and not an error, so a misspelt
        // form name would only show further down.
        const FormularioTeste &def = formularios()[form];
        // A registration number of its own for the person.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_RESP WHERE PESS_MATRICULA = '3190'"));
        // Table and column names cannot be bound, so they are put into the text, while the value
        // goes as a parameter. The cast lets text, number and date columns all be compared with
        // the same string.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CAST(%2 AS VARCHAR(40)) = :V").arg(def.tabela, coluna);
        const SqlParams valor{{QStringLiteral("V"), gravado}};
        // Counted before the save because other rows may already hold the value. It has to follow
        // the deletion of 3190: that person, left by an earlier data row, may hold the same CEP
        // 35500-020, and deleting it after the count would cancel the row added here.
        const int antes = AmbienteEntrada::conta(sql, valor);
        std::unique_ptr<TFrmEntrada> f(def.cria());
        f->show();
        // The checks on focus and the typed keys need an active window; merely showing it does not
        // guarantee that.
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::mouseClick(f->BtnIncluir, Qt::LeftButton);
        for (const QString &a : def.valida)
            if (a.section(QLatin1Char('='), 0, 0) != campo)
                preenche(*f, a);
        if (form == QLatin1String("pessoa"))
            preenche(*f, QStringLiteral("DBEdit4=3190"));
        auto *edit = qobject_cast<QLineEdit *>(controle(*f, campo));
        QVERIFY(edit);
        // An empty masked edit may still display separators, so emptiness is tested by the absence
        // of digits and not of text. The field was skipped while filling, so what is stored later
        // comes from the keys alone.
        QVERIFY2(!edit->displayText().contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(edit->displayText()));
        if (focado)
            edit->setFocus(Qt::TabFocusReason);
        // The centre of the edit is usually not the position of the first character. Were the
        // cursor left where the mouse landed, the leading positions would stay blank and the last
        // digits would be lost.
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QCOMPARE(f->focusWidget(), edit);
        QTest::keyClicks(edit, digitado);
        MessageService::clearHistory();
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{kGravado});
        // Exactly one more row holds the value, so a number stored with missing or shifted digits
        // fails even when the save itself is accepted.
        QCOMPARE(AmbienteEntrada::conta(sql, valor), antes + 1);
    }

    // Alterar on a registered row, a masked field emptied, the first digits
    // typed, Tab, then a click near the field's right end, in its blank
    // part, and the rest typed: the whole number is stored.
    void cliqueNoFimDoCampo_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("chave"); // key column = value of the row
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado"); // as the column holds it
        // 123 typed before leaving and 45678 after coming back must join into 12345-678, with the
        // hyphen inside the second part.
        QTest::newRow("CEP") << "pessoa" << "PESS_MATRICULA=3191" << "DBEdit11" << "123" << "45678" << "CEP"
                             << "12345-678";
        QTest::newRow("telefone") << "pessoa" << "PESS_MATRICULA=3191" << "DBEdit12" << "37322" << "11111" << "FONE"
                                  << "(37)3221-1111";
        QTest::newRow("CPF do cônjuge") << "pessoa" << "PESS_MATRICULA=3191" << "DBEdit5" << "52998" << "224725"
                                        << "CPFCONJUGUE" << "529.982.247-25";
        // The only case on a row of the demonstration database and not on the test's own person,
        // which is why the original value has to be put back.
        QTest::newRow("ano do plano") << "plano" << "CODIGO=9101" << "DBEdit3" << "20" << "17" << "ANO" << "2017";
    }
    void cliqueNoFimDoCampo()
    {
        QFETCH(QString, form);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        QFETCH(QString, primeiro);
        QFETCH(QString, resto);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);
        const FormularioTeste &def = formularios()[form];
        const QString chaveCampo = chave.section(QLatin1Char('='), 0, 0);
        // The part after the equals sign is bound as the key for reading, checking and restoring
        // the same row.
        const SqlParams k{{QStringLiteral("K"), chave.section(QLatin1Char('='), 1)}};
        // A married person of the test's own, whole.
        const auto semPessoa = qScopeGuard(
            [] { DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_RESP WHERE PESS_MATRICULA = '3191'")); });
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_RESP WHERE PESS_MATRICULA = '3191'"));
        // Every field that Confirmar requires of a married person is filled, so only the field
        // under test can cause a refusal. The stored values differ from those to be typed, such as
        // CEP 35500-000 against 12345-678, so an edit that was never saved cannot pass.
        DM->Conexao.Exec(
            QStringLiteral("INSERT INTO QZVQX_RESP (PESS_MATRICULA, NOME, RG, CASADO, CONJUGUE, CPFCONJUGUE, NOMEMAE, "
                           "ENDERECO, BAIRRO, CEP, FONE, CELULAR, EMAIL, CPF, TIPO) VALUES ('3191', 'MARTA ALVES', "
                           "'554433221/SSP-MG', 'SIM', 'PAULO ALVES', '111.444.777-35', 'LUCIA ALVES', 'RUA DOS IPES, 12', "
                           "'CENTRO', '35500-000', '(37)3221-1000', '(37)9911-2000', 'marta@vorlanda.gov', "
                           "'529.982.247-25', '1 - SERVIDOR')"));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(coluna, def.tabela, chaveCampo);
        const QVariant original = AmbienteEntrada::valor(sql, k);
        // Stops here if the row is missing or its column is null, before there is anything to
        // restore.
        QVERIFY(!original.isNull());
        // A failed check returns from the function at once, so the restoring is left to a guard.
        // Guards run in reverse order: the form goes first, then this one writes the value back,
        // and last the one above deletes the person. It captures by reference, so original and k
        // must stay declared before it.
        const auto restaura = qScopeGuard([&] {
            DM->Conexao.Exec(QStringLiteral("UPDATE %1 SET %2 = :V WHERE %3 = :K").arg(def.tabela, coluna, chaveCampo),
                             {{QStringLiteral("V"), original}, k.front()});
        });
        std::unique_ptr<TFrmEntrada> f(def.cria());
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QVERIFY(vaiPara(*f, chaveCampo, chave.section(QLatin1Char('='), 1)));
        QTest::mouseClick(f->BtnAlterar, Qt::LeftButton);
        // Without an open edit the keys below would not change the row, and the failure would only
        // show at the end.
        QVERIFY(f->EmEdicao());
        auto *edit = qobject_cast<QLineEdit *>(controle(*f, campo));
        QVERIFY(edit);
        // Reached by Tab: its value selected, then deleted.
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Arriving by Tab selects the whole content, so the single Delete that follows clears the
        // field.
        QCOMPARE(edit->selectedText(), edit->displayText());
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, primeiro);
        // Leaves the field with only its first part, for example 20 of a year; the partial value
        // must survive the loss of focus.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        // Four pixels from the right edge and halfway down, past the digits already typed. The
        // cursor has to return to the first blank after them, so that 17 follows 20 and gives
        // 2017.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QCOMPARE(f->focusWidget(), edit);
        QTest::keyClicks(edit, resto);
        MessageService::clearHistory();
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QCOMPARE(caixas(), QStringList{kGravado});
        QCOMPARE(AmbienteEntrada::valor(sql, k).toString(), gravado);
    }
};

// Supplies main() with the application object the widgets need. The class with Q_OBJECT is defined
// in this source file, so the generated moc code has to be included after it.
QTEST_MAIN(TstResponsaveis)
#include "tst_responsaveis.moc"
