// The entry forms of annexes VII and VIII driven offscreen over a copy of
// the demonstration database (its annex rows of entities 1 and 3): the
// closing balances, the month rule, the save with its carry (refused saves
// undo both), the automatic fill and its refusal, deleting a month.
#include "AmbienteEntrada.h"
#include "app/ui/ULocEmpresa.h"
#include "reports/ui/UDigContribuicao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

namespace {

double num(const QString &sql)
{
    return AmbienteEntrada::valor(sql).toDouble();
}

} // namespace

class TstUDigContribuicao : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

    std::unique_ptr<TFrmDigContribuicao> abre(const QString &tipo)
    {
        auto f = std::make_unique<TFrmDigContribuicao>(tipo);
        f->show();
        f->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(f.get())); }();
        MessageService::clearHistory();
        return f;
    }

    // Types into the edit and leaves it for `proximo` (none: stays there).
    static void digita(QLineEdit *e, const QString &texto, QWidget *proximo = nullptr)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, texto);
        if (proximo)
            proximo->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Moves the grid's current row to the row of the entity and month.
    static void vaiPara(TFrmDigContribuicao &f, int entidade, const QString &mes)
    {
        QVERIFY(f.Cds.Locate(QStringLiteral("ENTIDADE;MES"), {entidade, mes}));
        f.Ds->DataChanged();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        AmbienteEntrada::valor(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        DM->Conexao.Exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ANX 'linha recusada'"));
        DM->Conexao.Exec(QStringLiteral("CREATE TRIGGER T_TESTE_ANX FOR QZVQX_ANX_VII BEFORE INSERT OR UPDATE AS BEGIN "
                                        "IF (NEW.ENTIDADE = 3 AND NEW.MES = '05' AND NEW.ED_VALOR1 = 4321) THEN "
                                        "EXCEPTION E_TESTE_ANX; END"));
    }
    void cleanupTestCase() { m_amb.reset(); }

    // Closing balances follow what is typed, in the area's own value 4 or 8
    // only: health 50,00 + 80,00 - 100,00 = 30,00.
    void saldos_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("base"); // 1 employer, 5 employees
        QTest::addColumn<QStringList>("digitados");
        QTest::addColumn<double>("fecho");
        QTest::addColumn<QString>("mostrado"); // the closing balance's edit, at two decimals
        QTest::newRow("health, employer") << "SA" << 1 << QStringList{"50,00", "80,00", "100,00"} << 30.0 << "30,00";
        QTest::newRow("education, employees") << "ED" << 5 << QStringList{"0,10", "0,20", "0,00"} << 0.3 << "0,30";
        QTest::newRow("fund, employer, negative") << "FU" << 1 << QStringList{"0", "10", "12,5"} << -2.5 << "-2,50";
        QTest::newRow("others, employees") << "DE" << 5 << QStringList{"1.000,01", "0", "0,01"} << 1000.0
                                           << "1000,00";
        QTest::newRow("decimal point and thousands point")
            << "SA" << 1 << QStringList{"1234.56", "1.000", "0,56"} << 2234.0 << "2234,00";
    }

    void saldos()
    {
        QFETCH(QString, area);
        QFETCH(int, base);
        QFETCH(QStringList, digitados);
        QFETCH(double, fecho);
        auto f = abre(QStringLiteral("VII"));
        f->BtnIncluir->click();
        digita(f->DBMES, QStringLiteral("1"), f->DBEdit2);
        for (int i = 0; i < 3; ++i)
            digita(f->Valor(area + QStringLiteral("_VALOR") + QString::number(base + i)), digitados[i],
                   f->Valor(area + QStringLiteral("_VALOR") + QString::number(base + i + 1 == base + 3 ? base : base + i + 1)));
        QTRY_COMPARE(f->Cds.FieldByName(area + QStringLiteral("_VALOR") + QString::number(base + 3)).AsFloat(), fecho);
        QFETCH(QString, mostrado);
        QCOMPARE(f->Valor(area + QStringLiteral("_VALOR") + QString::number(base + 3))->text(), mostrado);
        for (const QString &outra : {QStringLiteral("ED"), QStringLiteral("SA"), QStringLiteral("FU"), QStringLiteral("DE")})
            for (int v : {4, 8})
                if (outra != area || v != base + 3)
                    QVERIFY(f->Cds.FieldByName(outra + QStringLiteral("_VALOR") + QString::number(v)).IsNull());
        QVERIFY(!f->Valor(area + QStringLiteral("_VALOR") + QString::number(base + 3))->isEnabled());
        f->BtnFechar->click();
    }

    // A value its column would not hold as typed is refused on Confirmar,
    // with what the field takes and the focus on it; nothing is saved.
    void valorRecusado()
    {
        auto f = abre(QStringLiteral("VII"));
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VII");
        const int antes = AmbienteEntrada::conta(conta);
        f->BtnIncluir->click();
        digita(f->DBMES, QStringLiteral("6"), f->DBEdit2);
        digita(f->DBEdit2, QStringLiteral("1"), f->Valor(QStringLiteral("SA_VALOR2")));
        const struct {
            const char *digitado;
            const char *caixa;
        } casos[] = {
            {"1,234", "Casas Decimais Demais no Campo Liquidado no Mês! O campo aceita até 2 casas depois da vírgula."},
            {"99999999999999", "Valor Grande Demais no Campo Liquidado no Mês! O campo aceita até 13 dígitos antes da "
                               "vírgula."},
        };
        for (const auto &c : casos) {
            MessageService::clearHistory();
            digita(f->Valor(QStringLiteral("SA_VALOR2")), QString::fromLatin1(c.digitado), f->Valor(QStringLiteral("SA_VALOR3")));
            f->BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QString::fromUtf8(c.caixa)});
            QCOMPARE(f->focusWidget(), f->Valor(QStringLiteral("SA_VALOR2")));
            QVERIFY(f->EmEdicao());
            QCOMPARE(AmbienteEntrada::conta(conta), antes);
        }
        f->BtnFechar->click();
    }

    // Month "1" opens the opening balances and is saved as "01"; "05" closes
    // them, and after the save they hold April's closing balances.
    void mes()
    {
        auto f = abre(QStringLiteral("VII"));
        f->BtnIncluir->click();
        QCOMPARE(f->focusWidget(), f->DBMES);
        digita(f->DBMES, QStringLiteral("1"), f->DBEdit2);
        QCOMPARE(f->DBMES->text(), QStringLiteral("01"));
        QVERIFY(f->Valor(QStringLiteral("SA_VALOR1"))->isEnabled() && f->Valor(QStringLiteral("DE_VALOR5"))->isEnabled());
        digita(f->DBMES, QStringLiteral("05"), f->DBEdit2);
        QVERIFY(!f->Valor(QStringLiteral("SA_VALOR1"))->isEnabled() && !f->Valor(QStringLiteral("ED_VALOR5"))->isEnabled());
        QVERIFY(f->Valor(QStringLiteral("SA_VALOR2"))->isEnabled());
        digita(f->DBEdit2, QStringLiteral("1"), f->Valor(QStringLiteral("SA_VALOR2")));
        QTRY_COMPARE(f->LABELEMPRESA->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA"));
        digita(f->Valor(QStringLiteral("SA_VALOR2")), QStringLiteral("4,50"), f->Valor(QStringLiteral("SA_VALOR3")));
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        QVERIFY(!f->EmEdicao());
        // April of entity 1: health 0 + 15,50 - 0 on top of February's 100,00.
        const QString maio = QStringLiteral("SELECT %1 FROM QZVQX_ANX_VII WHERE ENTIDADE = 1 AND MES = '05' AND ANO = '2016'");
        QCOMPARE(num(maio.arg(QStringLiteral("SA_VALOR1"))), 115.5);
        QCOMPARE(num(maio.arg(QStringLiteral("SA_VALOR4"))), 120.0);
        QCOMPARE(num(maio.arg(QStringLiteral("SA_VALOR5"))), 0.0);
        f->BtnFechar->click();
    }

    // The checks in order, with the form's texts and focus; a month out of
    // 1 to 12 refused.
    void obrigatorios()
    {
        auto f = abre(QStringLiteral("VIII"));
        f->BtnIncluir->click();
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo Mês Obrigatório!")});
        QCOMPARE(f->focusWidget(), f->DBMES);
        MessageService::clearHistory();
        digita(f->DBMES, QStringLiteral("7"), f->DBEdit2);
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Campo Entidade Obrigatório!")});
        QCOMPARE(f->focusWidget(), f->DBEdit2);
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("ANO")).AsString(), QStringLiteral("2016"));
        // A month no print selects: refused on the month, nothing written.
        const int antes = AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VIII"));
        for (const QString &mes : {QStringLiteral("13"), QStringLiteral("0")}) {
            MessageService::clearHistory();
            digita(f->DBMES, mes, f->DBEdit2);
            digita(f->DBEdit2, QStringLiteral("1"));
            f->BtnConfirma->click();
            QCOMPARE(caixas(), QStringList{QStringLiteral("Mês Inválido no Campo Mês! Informe um mês de 1 a 12.")});
            QCOMPARE(f->focusWidget(), f->DBMES);
            QVERIFY(f->EmEdicao());
            QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VIII")), antes);
        }
        f->BtnFechar->click();
    }

    // Saving entity 3's March, while the table starts with entity 1's rows,
    // carries entity 3's year: March opens with February's closing. (Entity
    // 3 is not registered: the code is saved without leaving its edit.)
    void gravaOutraEntidade()
    {
        auto f = abre(QStringLiteral("VII"));
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("ENTIDADE")).AsInteger(), 1);
        f->BtnIncluir->click();
        digita(f->DBMES, QStringLiteral("3"), f->DBEdit2);
        digita(f->DBEdit2, QStringLiteral("3"));
        f->BtnConfirma->click();
        QVERIFY(caixas().isEmpty());
        const QString sql = QStringLiteral("SELECT %1 FROM QZVQX_ANX_VII WHERE ENTIDADE = 3 AND MES = '%2'");
        QCOMPARE(num(sql.arg(QStringLiteral("ED_VALOR1"), QStringLiteral("03"))), 200.0);
        QCOMPARE(num(sql.arg(QStringLiteral("ED_VALOR5"), QStringLiteral("03"))), 30.0);
        QCOMPARE(num(sql.arg(QStringLiteral("ED_VALOR1"), QStringLiteral("02"))), 0.0);
        f->BtnFechar->click();
    }

    // A save whose carry the database refuses (the fixture's trigger on
    // entity 3's May) undoes the row too: the box, the edit state, the table
    // as it was.
    void gravacaoRecusada()
    {
        // March then closes at 4.321,00, which May would open with.
        DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_ANX_VII SET ED_VALOR3 = -4121 WHERE ENTIDADE = 3 AND MES = '03'"));
        auto f = abre(QStringLiteral("VII"));
        const int antes = AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VII"));
        f->BtnIncluir->click();
        digita(f->DBMES, QStringLiteral("6"), f->DBEdit2);
        digita(f->DBEdit2, QStringLiteral("3"));
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Erro ao Gravar o Registro!")});
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Erro"));
        QVERIFY(f->EmEdicao());
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VII")), antes);
        f->BtnFechar->click();
        DM->Conexao.Exec(QStringLiteral("UPDATE QZVQX_ANX_VII SET ED_VALOR3 = 0 WHERE ENTIDADE = 3 AND MES = '03'"));
    }

    // Deleting February leaves April as it was (a delete carries nothing).
    void exclui()
    {
        auto f = abre(QStringLiteral("VII"));
        const QString abril = QStringLiteral("SELECT SA_VALOR1 FROM QZVQX_ANX_VII WHERE ENTIDADE = 1 AND MES = '04'");
        const double antes = num(abril);
        vaiPara(*f, 1, QStringLiteral("02"));
        m_amb->resposta = mrYes;
        f->BtnExcluir->click();
        m_amb->resposta = mrNone;
        QCOMPARE(AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_ANX_VII WHERE ENTIDADE = 1 AND MES = '02'")), 0);
        QCOMPARE(num(abril), antes);
        f->BtnFechar->click();
    }

    // The fill: blank entity or month asks for them and starts a new row;
    // otherwise the month is filled and the form edits its row.
    void preenche()
    {
        auto f = abre(QStringLiteral("VIII"));
        f->BtnIncluir->click();
        f->btnPreencheAuto->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!")});
        QVERIFY(f->EmEdicao());
        MessageService::clearHistory();
        digita(f->DBMES, QStringLiteral("03"), f->DBEdit2);
        digita(f->DBEdit2, QStringLiteral("1"), f->Valor(QStringLiteral("ED_VALOR2")));
        f->btnPreencheAuto->click();
        QCOMPARE(caixas(), QStringList{QStringLiteral("Preenchimento Automático da Entidade/Periodo: 1/03 Efetuado com Sucesso!")});
        QVERIFY(f->EmEdicao());
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("MES")).AsString(), QStringLiteral("03"));
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("ENTIDADE")).AsInteger(), 1);
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("ED_VALOR1")).AsFloat(), 0.0);
        f->BtnFechar->click();

        // The criteria of the general regime.
        f = abre(QStringLiteral("VIII"));
        f->RzBitBtn1->click();
        QCOMPARE(caixas().size(), 1);
        QVERIFY(caixas().front().startsWith(QStringLiteral("*** Critérios do Cálculo ***\nCategoria da Despesa: 3.1.90.13\n")));
        QVERIFY(caixas().front().endsWith(QStringLiteral("(Servidor) - Critérios para Demais\nPlano ZUNT: 323208,323209")));
        f->BtnFechar->click();
    }

    // Names and texts of the two forms.
    void formularios()
    {
        auto vii = abre(QStringLiteral("VII"));
        QCOMPARE(vii->objectName(), QStringLiteral("FrmDigVII"));
        QCOMPARE(vii->LabTitulo->text(), QStringLiteral("Digitação do Anexo VII - RPPS"));
        QCOMPARE(vii->LABELEMPRESA->text(), QStringLiteral("???"));
        QCOMPARE(vii->Modelo->columnCount(), 35);
        QCOMPARE(vii->Modelo->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Saldo Ant. Patronal (Edu)"));
        QCOMPARE(vii->Modelo->headerData(34, Qt::Horizontal).toString(), QStringLiteral("Saldo Dev. Servidor (Dem)"));
        vii->BtnFechar->click();
        auto viii = abre(QStringLiteral("VIII"));
        QCOMPARE(viii->LabTitulo->text(), QStringLiteral("Digitação do Anexo VIII - RGPS INSS"));
        viii->BtnFechar->click();
    }
};

QTEST_MAIN(TstUDigContribuicao)
#include "tst_udigcontribuicao.moc"
