// The entry forms of annexes XXIII to XLII driven offscreen over a copy of
// the demonstration database: every form's checks in their order, the
// month saved with two digits and the fiscal year, annex XXX's CPF warning,
// annex XLI's month taking any key, a month outside 1 to 12 refused,
// annex XLII's rows told apart by their key and its reason stored as typed,
// and the hub's "Digitação" reaching each form.
#include "AmbienteEntrada.h"
#include "CamposEntrada.h"
#include "platform/Win1252.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/DateEdit.h"
#include "reports/CatalogoAnexos.h"
#include "reports/ui/JanelasAnexos.h"
#include "reports/ui/UAnexos.h"
#include "reports/ui/UDigAnexos.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A complete row of each form, in the order of its checks.
const QMap<QString, QStringList> kCompletos = {
    {"XXIII",
     {"DBEdit1=3", "DBEdit2=1", "DBEdit3=7101/2016", "DBEdit4=JOSÉ DA SILVA", "DBEdit5=1500,00", "DBEdit6=Citado"}},
    {"XXIV",
     {"DBEdit2=1", "DBEdit3=1234", "DBEdit4=10/03/2016", "DBEdit5=31/12/2016", "DBEdit6=Comércio", "DBEdit7=250,00",
      "DBEdit8=Isenção", "DBEdit9=Incentivo ao comércio"}},
    {"XXV", {"DBEdit2=2", "DBEdit3=1234", "DBEdit4=10/03/2016", "DBEdit5=31/12/2016", "DBEdit6=PADARIA CENTRAL LTDA"}},
    {"XXIX", {"DBEdit2=1", "DBEdit3=05/03/2016", "DBEdit4=TCE-7101", "DBEdit5=MARIA SOUZA", "DBEdit6=Omissão"}},
    {"XXX",
     {"DBEdit1=3", "DBEdit2=1", "DBEdit3=TCE-7102", "DBEdit4=2015", "DBEdit5=Dano", "DBEdit6=MARIA SOUZA",
      "DBEdit7=123.456.789-09"}},
    {"XXXII", {"DBEdit1=3", "DBEdit2=1", "DBEdit3=100,00"}},
    {"XXXIII", {"DBEdit1=3", "DBEdit2=2"}},
    {"XXXIV", {"DBEdit1=3", "DBEdit2=1", "DBEdit3=11,00", "DBEdit7=Lei 7101"}},
    {"XLI", {"DBEdit1=3", "DBEdit2=1", "DBEdit3=Material de expediente", "DBEdit4=80,00"}},
    {"XLII", {"DBEdit1=3", "DBEdit2=1", "DBEdit3=7150", "DBEdit4=Balancete", "DBMemo1=Sistema fora do ar"}},
};

QString tabela(const QString &anexo) { return QStringLiteral("QZVQX_ANX_") + anexo; }

int linhas(const QString &anexo) { return AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela(anexo)); }

} // namespace

class TstUDigAnexos : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

    static std::unique_ptr<TFrmDigAnexo> abre(const QString &anexo)
    {
        std::unique_ptr<TFrmDigAnexo> f(NovoFrmDigAnexo(anexo));
        f->show();
        MessageService::clearHistory();
        return f;
    }

    // Incluir and the form's complete row, up to the field `ate` (left
    // empty, with every field after it).
    static void inclui(TFrmDigAnexo &f, const QString &anexo, const QString &ate = {})
    {
        f.BtnIncluir->click();
        for (const QString &a : kCompletos[anexo]) {
            if (a.section(QLatin1Char('='), 0, 0) == ate)
                break;
            preenche(f, a);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        // A January row ahead of every row the tests save in the tables with
        // a month: a save that read the table again would move away from
        // the saved row.
        int codigo = 7100;
        for (const QString &anexo : {"XXIII", "XXX", "XXXII", "XXXIII", "XXXIV", "XLI"})
            DM->Conexao.Exec(QStringLiteral("INSERT INTO %1 (CODIGO, ENTIDADE, MES, ANO) VALUES (%2, 2, '01', '2016')")
                                 .arg(tabela(anexo))
                                 .arg(codigo++));
        DM->Conexao.Exec(
            QStringLiteral("INSERT INTO QZVQX_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE) VALUES ('01', '2016', 7100, 2)"));
    }
    void cleanupTestCase() { m_amb.reset(); }

    // Each form's checks in order: the field named is left empty with every
    // later one; the box and the focus are that field's, nothing is saved.
    // A complete row saves, its month "3" as "03" with the fiscal year, and
    // stays the current row.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        const struct {
            const char *anexo, *vazio, *texto, *foco;
        } casos[] = {
            {"XXIII", "DBEdit1", "Campo Mês Obrigatório!", "DBEdit1"},
            {"XXIII", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXIII", "DBEdit3", "Campo Processo Obrigatório!", "DBEdit3"},
            {"XXIII", "DBEdit4", "Campo Nome do Executado Obrigatório!", "DBEdit4"},
            {"XXIII", "DBEdit5", "Campo Valor Obrigatório!", "DBEdit5"},
            {"XXIII", "DBEdit6", "Campo Situação Obrigatório!", "DBEdit6"},
            {"XXIII", "", "", ""},
            {"XXIV", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXIV", "DBEdit3", "Campo Item Obrigatório!", "DBEdit3"},
            {"XXIV", "DBEdit4", "Campo Data da Lei Obrigatório!", "DBEdit4"},
            {"XXIV", "DBEdit5", "Campo Vigência Obrigatório!", "DBEdit5"},
            {"XXIV", "DBEdit6", "Campo Segmento Obrigatório!", "DBEdit6"},
            {"XXIV", "DBEdit7", "Campo Valor Obrigatório!", "DBEdit7"},
            {"XXIV", "DBEdit8", "Campo Tipo Benefício Obrigatório!", "DBEdit8"},
            {"XXIV", "DBEdit9", "Campo Finalidade Obrigatório!", "DBEdit9"},
            {"XXIV", "", "", ""},
            {"XXV", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXV", "DBEdit3", "Campo Lei Obrigatório!", "DBEdit3"},
            {"XXV", "DBEdit4", "Campo Data da Lei Obrigatório!", "DBEdit4"},
            {"XXV", "DBEdit5", "Campo Vigência Obrigatório!", "DBEdit5"},
            // "Empresa Cadastrada" empty: the entity's text, on its own edit.
            {"XXV", "DBEdit6", "Campo Entidade Obrigatório!", "DBEdit6"},
            {"XXV", "", "", ""},
            {"XXIX", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXIX", "DBEdit3", "Campo Data Obrigatório!", "DBEdit3"},
            {"XXIX", "DBEdit4", "Campo Processo Obrigatório!", "DBEdit4"},
            {"XXIX", "DBEdit5", "Campo Responsável Obrigatório!", "DBEdit5"},
            {"XXIX", "DBEdit6", "Campo Motivo Obrigatório!", "DBEdit6"},
            {"XXIX", "", "", ""},
            {"XXX", "DBEdit1", "Campo Mês Obrigatório!", "DBEdit1"},
            {"XXX", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXX", "DBEdit3", "Campo Processo Obrigatório!", "DBEdit3"},
            {"XXX", "DBEdit4", "Campo Período das Contas Obrigatório!", "DBEdit4"},
            // The reason is not required.
            {"XXX", "DBEdit5", "Campo Responsável Obrigatório!", "DBEdit6"},
            {"XXX", "DBEdit7", "Campo CPF do Responsável Obrigatório!", "DBEdit7"},
            {"XXX", "", "", ""},
            {"XXXII", "DBEdit1", "Campo Mês Obrigatório!", "DBEdit1"},
            {"XXXII", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXXII", "DBEdit3", "", ""},
            {"XXXIII", "DBEdit1", "Campo Mês Obrigatório!", "DBEdit1"},
            {"XXXIII", "", "", ""},
            {"XXXIV", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XXXIV", "", "", ""},
            {"XLI", "DBEdit1", "Campo Mês Obrigatório!", "DBEdit1"},
            {"XLI", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XLI", "DBEdit3", "Campo Identificação da Despesa Obrigatório!", "DBEdit3"},
            {"XLI", "DBEdit4", "Campo Valor Obrigatório!", "DBEdit4"},
            {"XLI", "", "", ""},
            {"XLII", "DBEdit1", "Campo Mês Obrigatório!", "DBEdit1"},
            {"XLII", "DBEdit2", "Campo Entidade Obrigatório!", "DBEdit2"},
            {"XLII", "DBEdit3", "Campo Item Obrigatório!", "DBEdit3"},
            {"XLII", "DBEdit4", "Campo Documento Obrigatório!", "DBEdit4"},
            {"XLII", "DBMemo1", "Campo Motivo Obrigatório!", "DBMemo1"},
            {"XLII", "", "", ""},
        };
        for (const auto &c : casos)
            QTest::addRow("%s %s", c.anexo, *c.vazio ? c.vazio : "saved")
                << QString::fromLatin1(c.anexo) << QString::fromLatin1(c.vazio) << QString::fromUtf8(c.texto)
                << QString::fromLatin1(c.foco);
    }

    void verificacoes()
    {
        QFETCH(QString, anexo);
        QFETCH(QString, vazio);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        auto f = abre(anexo);
        const int antes = linhas(anexo);
        inclui(*f, anexo, vazio);
        f->BtnConfirma->click();
        if (!foco.isEmpty()) {
            QCOMPARE(caixas(), QStringList{texto});
            QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
            QCOMPARE(nomeDoFoco(*f), foco);
            QVERIFY(f->EmEdicao());
            QCOMPARE(linhas(anexo), antes);
            f->BtnFechar->click();
            return;
        }
        QCOMPARE(caixas(), QStringList{});
        QVERIFY(!f->EmEdicao());
        QCOMPARE(linhas(anexo), antes + 1);
        if (f->DBEdit1) {
            const bool xlii = anexo == QLatin1String("XLII");
            const QString chave = xlii ? QStringLiteral("N_ITEM") : QStringLiteral("CODIGO");
            const QVariant valor = f->Cds.FieldByName(chave).Value();
            QVERIFY(xlii || valor.toInt() > 0);
            QSqlQuery q = DM->Conexao.Exec(
                QStringLiteral("SELECT MES, ANO FROM %1 WHERE %2 = :K").arg(tabela(anexo), chave), {{"K", valor}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("03"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("2016"));
        }
    }

    // Annex XXX: leaving the CPF edit with wrong check digits warns and
    // keeps the focus there; the save takes the CPF all the same.
    void cpf_data()
    {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("wrong check digits") << "123.456.789-00" << QStringList{"CPF do responsável Inválido!"};
        QTest::newRow("valid") << "123.456.789-09" << QStringList{};
    }

    void cpf()
    {
        QFETCH(QString, cpf);
        QFETCH(QStringList, avisos);
        auto f = abre(QStringLiteral("XXX"));
        inclui(*f, QStringLiteral("XXX"), QStringLiteral("DBEdit7"));
        QWidget *edit = preenchido(*f, QStringLiteral("DBEdit7=") + cpf);
        f->DBEdit2->setFocus();
        sai(edit);
        QCOMPARE(caixas(), avisos);
        if (!avisos.isEmpty())
            QCOMPARE(nomeDoFoco(*f), QStringLiteral("DBEdit7"));
        MessageService::clearHistory();
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{});
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT CPF FROM QZVQX_ANX_XXX WHERE CODIGO = :C"),
                                        {{"C", f->Cds.FieldByName(QStringLiteral("CODIGO")).Value()}})
                     .toString(),
                 cpf);
    }

    // The month edit takes digits only, but in annex XLI.
    void teclasDoMes_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("XXIII") << "XXIII" << "3";
        QTest::newRow("XLII") << "XLII" << "3";
        QTest::newRow("XLI") << "XLI" << "3a";
    }

    void teclasDoMes()
    {
        QFETCH(QString, anexo);
        QFETCH(QString, mostrado);
        auto f = abre(anexo);
        f->BtnIncluir->click();
        QTest::keyClicks(f->DBEdit1, QStringLiteral("3a"));
        QCOMPARE(f->DBEdit1->text(), mostrado);
        f->BtnFechar->click();
    }

    // A month that is not a whole number from 1 to 12 (typed into XLI's
    // edit, which takes any key, or into XLII's, which takes digits) is
    // refused before anything is written, naming the field, with the focus
    // on it; the row stays in edit as typed. "+3", "12" and "09" save with
    // two digits.
    void mesDoAnexo_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("gravado");
        const char *recusa = "";
        const struct {
            const char *anexo, *mes, *gravado;
        } casos[] = {
            {"XLI", "-1", recusa}, {"XLI", "0", recusa},  {"XLI", "13", recusa},  {"XLI", "ab", recusa},
            {"XLI", "3a", recusa}, {"XLI", "1,", recusa}, {"XLI", "+3", "03"},   {"XLI", "12", "12"},
            {"XLII", "00", recusa}, {"XLII", "13", recusa}, {"XLII", "09", "09"},
        };
        for (const auto &c : casos)
            QTest::addRow("%s '%s'", c.anexo, c.mes) << QString::fromLatin1(c.anexo) << QString::fromLatin1(c.mes)
                                                     << QString::fromLatin1(c.gravado);
    }

    void mesDoAnexo()
    {
        QFETCH(QString, anexo);
        QFETCH(QString, mes);
        QFETCH(QString, gravado);
        auto f = abre(anexo);
        const int antes = linhas(anexo);
        inclui(*f, anexo);
        if (anexo == QLatin1String("XLII"))
            preenche(*f, QStringLiteral("DBEdit3=7160"));
        f->DBEdit1->clear();
        QTest::keyClicks(f->DBEdit1, mes);
        QCOMPARE(f->DBEdit1->text(), mes);
        f->BtnConfirma->click();
        if (!gravado.isEmpty()) {
            QCOMPARE(caixas(), QStringList{});
            QCOMPARE(linhas(anexo), antes + 1);
            const bool xlii = anexo == QLatin1String("XLII");
            const QString chave = xlii ? QStringLiteral("N_ITEM") : QStringLiteral("CODIGO");
            QSqlQuery q = DM->Conexao.Exec(
                QStringLiteral("SELECT MES, ANO FROM %1 WHERE %2 = :K").arg(tabela(anexo), chave),
                {{"K", f->Cds.FieldByName(chave).Value()}});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), gravado);
            QCOMPARE(q.value(1).toString(), QStringLiteral("2016"));
            DM->Conexao.Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(tabela(anexo), chave),
                             {{"K", f->Cds.FieldByName(chave).Value()}});
            return;
        }
        QCOMPARE(caixas(), QStringList{QStringLiteral("Mês Inválido no Campo Mês! Informe um mês de 1 a 12.")});
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Atenção"));
        QCOMPARE(nomeDoFoco(*f), QStringLiteral("DBEdit1"));
        QVERIFY(f->EmEdicao());
        QCOMPARE(f->Cds.State(), DataSetState::Insert);
        QCOMPARE(f->DBEdit1->text(), mes);
        QCOMPARE(linhas(anexo), antes);
        f->BtnFechar->click();
        QCOMPARE(linhas(anexo), antes);
    }

    // Annex XLII has no code: two rows of one month and entity, told apart
    // by their item. Changing one's item changes that row only; deleting
    // the other leaves the changed one.
    void xliiPelaChave()
    {
        const QString insere = QStringLiteral(
            "INSERT INTO QZVQX_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE, DOCUMENTO, MOTIVO) VALUES ('04', '2016', %1, 2, "
            "'%2', '%3')");
        DM->Conexao.Exec(insere.arg(QStringLiteral("7101"), QStringLiteral("Balancete"), QStringLiteral("Atraso")));
        DM->Conexao.Exec(insere.arg(QStringLiteral("7102"), QStringLiteral("Folha"), QStringLiteral("Greve")));
        // "item=document" of the month's rows, by item.
        auto documentos = [] {
            QStringList l;
            QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT N_ITEM, DOCUMENTO FROM QZVQX_ANX_XLII WHERE MES = '04' "
                                                          "AND ANO = '2016' AND ENTIDADE = 2 ORDER BY N_ITEM"));
            while (q.next())
                l << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
            return l.join(QLatin1Char(';'));
        };

        auto f = abre(QStringLiteral("XLII"));
        QVERIFY(vaiPara(*f, QStringLiteral("N_ITEM"), 7101));
        f->BtnAlterar->click();
        QCOMPARE(nomeDoFoco(*f), QStringLiteral("DBEdit1"));
        preenche(*f, QStringLiteral("DBEdit3=7103"));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{});
        QCOMPARE(documentos(), QStringLiteral("7102=Folha;7103=Balancete"));

        QVERIFY(vaiPara(*f, QStringLiteral("N_ITEM"), 7102));
        m_amb->resposta = mrYes;
        f->BtnExcluir->click();
        m_amb->resposta = mrNone;
        QCOMPARE(caixas(), QStringList{QStringLiteral("Deseja realmente Excluir o Registro?")});
        QCOMPARE(documentos(), QStringLiteral("7103=Balancete"));
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT MOTIVO FROM QZVQX_ANX_XLII WHERE N_ITEM = 7103"))
                     .toString(),
                 QStringLiteral("Atraso"));
    }

    // Annex XLII's reason typed with the letters of the language, the euro
    // sign and a no-break space among them, on one line or two: saved as
    // this form saves (no box), stored as typed in the database's own
    // characters (a no-break space stays 0xA0, not a blank), and shown again
    // as typed.
    void xliiMotivoComoDigitado_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("colado"); // pasted, not typed
        QTest::newRow("letras e euro") << 7170 << QStringLiteral("ação €uro") << false;
        QTest::newRow("espaço rígido") << 7172 << QStringLiteral("a\u00a0b") << false;
        QTest::newRow("duas linhas") << 7173 << QStringLiteral("linha\u00a01 \nlinha 2\u00a0") << false;
        QString todas; // every character of the code page a text takes
        for (int b = 0x20; b <= 0xFF; ++b)
            if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
                todas += QChar(Win1252::toUnicode(uchar(b)));
        // A soft hyphen is no key a keyboard sends: the whole page is pasted.
        QTest::newRow("toda a página") << 7174 << todas << true;
    }
    void xliiMotivoComoDigitado()
    {
        QFETCH(int, item);
        QFETCH(QString, motivo);
        QFETCH(bool, colado);
        auto f = abre(QStringLiteral("XLII"));
        inclui(*f, QStringLiteral("XLII"), QStringLiteral("DBMemo1"));
        preenche(*f, QStringLiteral("DBEdit3=%1").arg(item));
        auto *memo = qobject_cast<QPlainTextEdit *>(controle(*f, QStringLiteral("DBMemo1")));
        QVERIFY(memo);
        memo->setFocus();
        if (colado) {
            QApplication::clipboard()->setText(motivo);
            QTest::keySequence(memo, QKeySequence::Paste);
        }
        for (const QChar c : colado ? QString() : motivo) {
            if (c == u'\n')
                QTest::keyClick(memo, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(DataBinding::MemoText(memo), motivo);
        f->BtnConfirma->click();
        QCOMPARE(caixas().join(QLatin1Char('|')), QString()); // not "Erro ao Gravar o Registro!"
        QVERIFY(!f->EmEdicao());
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT CAST(MOTIVO AS VARCHAR(400)), OCTET_LENGTH(MOTIVO) "
                                                      "FROM QZVQX_ANX_XLII WHERE N_ITEM = %1")
                                           .arg(item));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), motivo);
        QCOMPARE(q.value(1).toInt(), int(motivo.size())); // one WIN1252 byte a character

        f = abre(QStringLiteral("XLII"));
        QVERIFY(vaiPara(*f, QStringLiteral("N_ITEM"), item));
        memo = qobject_cast<QPlainTextEdit *>(controle(*f, QStringLiteral("DBMemo1")));
        QCOMPARE(DataBinding::MemoText(memo), motivo);
    }

    // A date typed key by key into the annex's date box clicked (it held
    // another one): a real date is saved as typed; any other is refused by
    // the field's name, the focus on it, nothing written.
    void dataDoAnexo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado"); // the column as stored, or the message
        const QString invalida = QStringLiteral("Data Inválida no Campo Data!");
        QTest::newRow("data") << "15/03/2016" << "2016-03-15";
        QTest::newRow("só dígitos") << "29022016" << "2016-02-29";
        QTest::newRow("29 num ano comum") << "29/02/2015" << invalida;
        QTest::newRow("zeros") << "00/00/0000" << invalida;
        QTest::newRow("incompleta") << "1/3/16" << invalida;
        QTest::newRow("letras") << "ab/cd/efgh" << invalida;
    }
    void dataDoAnexo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        static int vez = 0;
        const QString processo = QStringLiteral("DATA-%1").arg(++vez);
        auto f = abre(QStringLiteral("XXIX"));
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        inclui(*f, QStringLiteral("XXIX"));
        preenche(*f, QStringLiteral("DBEdit4=") + processo);
        auto *data = qobject_cast<DateEdit *>(controle(*f, QStringLiteral("DBEdit3")));
        QVERIFY(data);
        QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() / 3, data->height() / 2));
        QTest::keyClicks(data, digitado);
        QTest::keyClick(data, Qt::Key_Tab);
        MessageService::clearHistory();
        f->BtnConfirma->click();
        const QString linha = QStringLiteral(" FROM QZVQX_ANX_XXIX WHERE PROCESSO = '") + processo + QLatin1Char('\'');
        if (gravado.at(0).isDigit()) {
            QCOMPARE(caixas().join(QLatin1Char('|')), QString());
            QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT CAST(DATA AS VARCHAR(20))") + linha).toString(),
                     gravado);
            return;
        }
        QCOMPARE(caixas(), QStringList{gravado});
        QCOMPARE(f->focusWidget(), data);
        QVERIFY(f->EmEdicao());
        f->BtnFechar->click();
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*)") + linha), 0);
    }

    // A reason with a character the database's code page has not, or one
    // of the five it leaves undefined, pasted, is refused by the field's
    // name, nothing written (it was stored with "?" in its place, or the
    // database refused the row).
    void xliiMotivoForaDaPagina_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("nomeado");
        QTest::newRow("ômega") << QStringLiteral("ação Ω") << QStringLiteral("\"Ω\"");
        for (const char16_t c : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'}) {
            const QString codigo = QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper();
            QTest::newRow(qPrintable(codigo)) << QStringLiteral("a") + QChar(c) + QStringLiteral("b") << codigo;
        }
    }
    void xliiMotivoForaDaPagina()
    {
        QFETCH(QString, motivo);
        QFETCH(QString, nomeado);
        auto f = abre(QStringLiteral("XLII"));
        inclui(*f, QStringLiteral("XLII"), QStringLiteral("DBMemo1"));
        preenche(*f, QStringLiteral("DBEdit3=7171"));
        auto *memo = qobject_cast<QPlainTextEdit *>(controle(*f, QStringLiteral("DBMemo1")));
        QVERIFY(memo);
        memo->setFocus();
        QApplication::clipboard()->setText(motivo);
        QTest::keySequence(memo, QKeySequence::Paste);
        QCOMPARE(DataBinding::MemoText(memo), motivo);
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Caractere Inválido no Campo Motivo! O caractere ") + nomeado +
                                       QStringLiteral(" não existe na página de código Windows-1252.")});
        QCOMPARE(f->focusWidget(), memo);
        QVERIFY(f->EmEdicao());
        f->BtnFechar->click();
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_XLII WHERE N_ITEM = 7171")), 0);
    }

    // The hub's "Digitação" of each of these items makes its form.
    void hub()
    {
        RegistraAnexosDoPrograma();
        TFrmAnexos hub;
        const struct {
            int item;
            const char *anexo;
        } itens[] = {{ItensAnexo::XXIII, "XXIII"}, {ItensAnexo::XXIV, "XXIV"},   {ItensAnexo::XXV, "XXV"},
                     {ItensAnexo::XXIX, "XXIX"},   {ItensAnexo::XXX, "XXX"},     {ItensAnexo::XXXII, "XXXII"},
                     {ItensAnexo::XXXIII, "XXXIII"}, {ItensAnexo::XXXIV, "XXXIV"}, {ItensAnexo::XLI, "XLI"},
                     {ItensAnexo::XLII, "XLII"}};
        for (const auto &i : itens) {
            const JanelasAnexos::Digitacao *d = JanelasAnexos::DigitacaoDe(i.item);
            QVERIFY(d);
            std::unique_ptr<QDialog> form((*d)(hub));
            const QString anexo = QString::fromLatin1(i.anexo);
            QCOMPARE(form->objectName(), QStringLiteral("FrmDig") + anexo);
            auto *frm = qobject_cast<TFrmDigAnexo *>(form.get());
            QVERIFY(frm);
            QCOMPARE(frm->LabTitulo->text(), QStringLiteral("Digitação do Anexo ") + anexo);
            QCOMPARE(frm->Cds.Name(), QStringLiteral("Cds") + anexo);
        }
    }
};

QTEST_MAIN(TstUDigAnexos)
#include "tst_udiganexos.moc"
