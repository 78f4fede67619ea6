// The miscellaneous documents form and the two document-model mapping
// forms over the demonstration database (documents of July 2016 of the
// types 001, 107, 108, 109 and 124; tender models 1, 2 and 6, the last
// without a control, and 11 added here with an empty control; contract
// models 3, 4, 5, 7, 8, 9 and 10) and the court tables of data/zelbo, whose
// document types are coded 1, 2, 3, 107, 108, 109, 124.
#include "AmbienteEntrada.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UDocumentosDiversos.h"
#include "entry/ui/UParamDocumento.h"

#include <QComboBox>
#include "platform/ui/DateEdit.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

// Searches by object name, at any depth, under the form's edit panel, so a control placed
// elsewhere on the form is not found. A wrong name or a wrong type T ends the run through qFatal
// instead of returning null, which is why callers use the result unchecked.
template <typename T = QWidget> T *ctl(TFrmEntrada &f, const char *nome)
{
    T *w = f.PainelEdicao->findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("control %s missing", nome);
    return w;
}

QComboBox *combo(TFrmEntrada &f, const char *nome) { return ctl<QComboBox>(f, nome); }

// The item of a combo storing `codigo`, chosen.
void escolheCodigo(QComboBox *c, const QString &codigo) { c->setCurrentIndex(c->findData(codigo)); }
// The text must match an item in full. A text that is not in the list, such as the empty one of a
// "ComboTipoLocalPub=" change, gives index -1 and so clears the choice.
void escolheTexto(QComboBox *c, const QString &texto) { c->setCurrentIndex(c->findText(texto)); }

// One document ready to be saved, of the given court type.
void documentoValido(TFrmEntrada &f, const QString &tipo)
{
    // The starting point of the rows of verificacoes, which then spoil or complete it. The period
    // combos are left as Incluir shows them, and the medium "5 - Outros" spares the gazette number
    // and page. An empty `tipo` matches no item and leaves the document type unchosen.
    ctl<QLineEdit>(f, "DBEdit1")->setText(QStringLiteral("DD_201607_00099.pdf"));
    ctl<QLineEdit>(f, "DBEdit3")->setText(QStringLiteral("00000000099/2016"));
    ctl<QLineEdit>(f, "DBEdit2")->setText(QStringLiteral("2016"));
    ctl<QLineEdit>(f, "DBEdit4")->setText(QStringLiteral("07"));
    ctl<QLineEdit>(f, "DBEdit5")->setText(QStringLiteral("7"));
    escolheCodigo(combo(f, "ComboTipoDoc"), tipo);
    escolheCodigo(combo(f, "ComboTipoLocalPub"), QStringLiteral("1"));
    escolheTexto(combo(f, "ComboTipoPublic"), QStringLiteral("5 - Outros"));
    escolheTexto(combo(f, "ComboTipo"), QStringLiteral("CARGA MENSAL"));
}

// Counts in the database rather than in a form's dataset, so a record that is still being edited
// does not enter the number.
int documentos() { return AmbienteEntrada::conta(QStringLiteral("SELECT COUNT(*) FROM QZVQX_DOCDIVERSOS")); }

// The mapping form of a catalogue item, shown.
std::unique_ptr<TFrmParamDocumento> abreItem(const char *codigo)
{
    // Going through the catalogue tests the link from item code to form class as well. The cast
    // also accepts the contract form, which derives from the tender one. The returned pointer owns
    // the form, so it must not outlive what the caller uses of it.
    auto *f = qobject_cast<TFrmParamDocumento *>(ItemDoCatalogo(QLatin1String(codigo)).formulario(nullptr));
    if (!f)
        qFatal("no mapping form for %s", codigo);
    f->show();
    return std::unique_ptr<TFrmParamDocumento>(f);
}

// The codes of the models a mapping form lists, in order.
QList<int> modelosListados(TFrmParamDocumento &f)
{
    // The walk leaves the dataset past its last row, so a caller that needs a current model must
    // locate it again. The codes are sorted here, which makes the comparison independent of the
    // order in which the form lists them.
    QList<int> codigos;
    for (f.Cds.First(); !f.Cds.Eof(); f.Cds.Next())
        codigos << f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

// Reads the stored value, not the form's copy of it. The column name goes into the text of the
// statement because a bound parameter cannot stand for an identifier; the code itself is bound.
QVariant colunaDoModelo(int codigo, const char *coluna)
{
    return AmbienteEntrada::valor(QStringLiteral("SELECT %1 FROM MODELO_RTF WHERE CODIGO = :C").arg(QLatin1String(coluna)),
                                  {{QStringLiteral("C"), codigo}});
}

} // namespace

// One environment, and so one database, serves all the tests. Qt Test runs the slots in the order
// of declaration, and what one of them saves stays for those after it: mapeamento changes models
// 3, 5 and 11, while the later tests rely on models 1 and 2. A new test that alters rows should be
// placed with that in mind.
class TstDocumentos : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    // Runs once, before the first test. The environment comes first because the insertion goes
    // through the connection it prepares. In init the same insertion would be repeated for each
    // test.
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        DM->Conexao.Exec(
            QStringLiteral("INSERT INTO MODELO_RTF (CODIGO, TITULO, CONTROLE) VALUES (11, 'MODELO COM CONTROLE VAZIO', '')"));
    }
    // Runs before each test and also before each data row, so the boxes a test compares are its
    // own and no answer set for an earlier one is left over.
    void init()
    {
        m_amb->resposta = mrNone;
        MessageService::clearHistory();
    }

    // The court tables' items with their codes; the stored codes shown by
    // code, not by position (the table's codes have gaps).
    void mostraDocumentos()
    {
        TFrmDocumentosDiversos f;
        f.show();
        QCOMPARE(f.LabTitulo->text(), QStringLiteral("Documentos Diversos"));
        QCOMPARE(f.BtnIncluir->objectName(), QStringLiteral("BtnIncluir"));
        QCOMPARE(f.BtnAlterar->objectName(), QStringLiteral("BTNALTERA"));
        QComboBox *tipos = combo(f, "ComboTipoDoc");
        // Position and code differ in this list: the item at index 5 is code 107, so a form that
        // took the index for the code would show or store the wrong type.
        QCOMPARE(tipos->count(), 13);
        QCOMPARE(tipos->itemText(0), QStringLiteral("001 - APÓLICE DE APLICAÇÃO"));
        QCOMPARE(tipos->itemText(5), QStringLiteral("107 - RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA - RREO"));
        QCOMPARE(combo(f, "ComboTipoLocalPub")->itemText(3), QStringLiteral("4 - SÍTIO ELETRÔNICO DA ENTIDADE"));
        QCOMPARE(f.Modelo->rowCount(), documentos());

        // The RREO of July (the register's demonstration has a document of
        // the same number in March).
        QVERIFY(f.Cds.Locate(QStringLiteral("DD_NUMERO;MES"), QVariantList{QStringLiteral("00000000012/2016"),
                                                                          QStringLiteral("07")}));
        // Announces the located row to the data source, so that the combos compared next show the
        // July document.
        f.Ds->RecordChanged();
        QCOMPARE(tipos->currentText(), QStringLiteral("107 - RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA - RREO"));
        QCOMPARE(combo(f, "ComboTipoPublic")->currentText(), QStringLiteral("1 - DOC - Diário Oficial de Contas"));

        // Altering keeps the load type, shows the row's codes and applies
        // the enabling rules: an ordinary load, a gazette publication.
        f.BtnAlterar->click();
        QVERIFY(f.EmEdicao());
        QVERIFY(!combo(f, "ComboTipo")->isEnabled());
        QVERIFY(!ctl(f, "DBEdit6")->isEnabled());
        QVERIFY(!ctl(f, "DataTemp")->isEnabled());
        QVERIFY(ctl(f, "DBEdit9")->isEnabled());
        // Entering edit mode must not lose the stored type. If the combo came up empty or on
        // another item, confirming without a change would overwrite the code; the query after
        // Confirmar checks that 107 is still in the table.
        QCOMPARE(tipos->currentText().left(3), QStringLiteral("107"));
        QCOMPARE(f.focusWidget()->objectName(), QStringLiteral("DBEdit3"));
        f.BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{"Registro Gravado com Sucesso!!!"});
        QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT TDD_CODIGO FROM QZVQX_DOCDIVERSOS WHERE DD_NUMERO = "
                                                       "'00000000012/2016' AND MES = '07'")).toInt(),
                 107);
    }

    // Incluir: the information box, the load type free, the reference date
    // only for the immediate-send load (its value kept when another load is
    // chosen), the gazette number and page only for the media 1 to 4.
    void regrasDeHabilitacao()
    {
        TFrmDocumentosDiversos f;
        f.show();
        f.BtnIncluir->click();
        QCOMPARE(caixas(), QStringList{"==> ATENÇÃO\n\nA inserção destes registros são feitas automaticamente pelo "
                                       "gerador.\n\nPara inclusões manuais faça-o com cautela, pois este lançamento "
                                       "poderá gerar inconsistência na validação."});
        // Reading the texts does not empty the history, so the caption of the same box can still
        // be taken from it.
        QCOMPARE(MessageService::history().front().caption, QStringLiteral("Informação"));
        QComboBox *tipo = combo(f, "ComboTipo");
        QVERIFY(tipo->isEnabled());
        // Nothing is chosen in advance: the load type and the document type both start at -1 and
        // wait for the user.
        QCOMPARE(tipo->currentIndex(), -1);
        QCOMPARE(combo(f, "ComboTipoDoc")->currentIndex(), -1);

        escolheTexto(tipo, QStringLiteral("CARGA DE ENVIO IMEDIATO"));
        auto *data = ctl<DateEdit>(f, "DataTemp");
        QVERIFY(data->isEnabled());
        // Typed while the control is enabled, day first. The change of load below disables the
        // control, yet the field must still hold 10 March 2016.
        data->setText(QStringLiteral("10/03/2016"));
        escolheTexto(tipo, QStringLiteral("CARGA MENSAL"));
        QVERIFY(!data->isEnabled());
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("DATA_TEMP")).AsDate(), QDate(2016, 3, 10));

        QComboBox *meio = combo(f, "ComboTipoPublic");
        escolheTexto(meio, QStringLiteral("5 - Outros"));
        QVERIFY(!ctl(f, "DBEdit9")->isEnabled());
        QVERIFY(!ctl(f, "DBEdit10")->isEnabled());
        // Index 1 is the second medium and stores code 2, as the field shows below. It is one of
        // the gazette media, so both the number and the page open again.
        meio->setCurrentIndex(1);
        QVERIFY(ctl(f, "DBEdit9")->isEnabled());
        QVERIFY(ctl(f, "DBEdit10")->isEnabled());
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("DDP_TIPOPUBLICACAO")).AsInteger(), 2);
        // Closing during an insertion leaves edit mode without Confirmar, so the new document is
        // dropped.
        f.BtnFechar->click();
        QVERIFY(!f.EmEdicao());
    }

    // The checks of Confirmar in order, each with its text and the focus
    // on its control; the period rules test the type's own code.
    void verificacoes_data()
    {
        QTest::addColumn<QString>("tipo");
        // Applied in the order listed, over the document of documentoValido. A numbered row
        // expects a refusal and its number is the place of the check; the rows without a number
        // expect the document to be saved.
        QTest::addColumn<QStringList>("mudancas"); // "control=value"
        QTest::addColumn<QString>("texto");        // "" saved
        QTest::addColumn<QString>("foco");
        QTest::newRow("1 nome do PDF") << "1" << QStringList{"DBEdit1="} << "Campo \"Nome do Arquivo PDF\" Obrigatório!!!"
                                       << "DBEdit1";
        QTest::newRow("2 número") << "1" << QStringList{"DBEdit3="}
                                  << "Campo \"Nº Sequencial do Documento\" Obrigatório!!!" << "DBEdit3";
        // The empty type is enough to cause the refusal, so no change is listed.
        QTest::newRow("3 tipo") << "" << QStringList{} << "Campo \"Tipo de Documento\" Obrigatório!!!" << "ComboTipoDoc";
        QTest::newRow("4 local") << "1" << QStringList{"ComboTipoLocalPub="}
                                 << "Campo \"Tipo de Documento de Publicação\" Obrigatório!!!" << "ComboTipoLocalPub";
        QTest::newRow("5 diário") << "1" << QStringList{"ComboTipoPublic=2 - DOE – Diário Oficial do QX"}
                                  << "Campo \"Numero do Diário/Jornal\" Obrigatório!!!" << "DBEdit9";
        // Gives the gazette number that row 5 lacks, so that check passes and the next one, on the
        // page, is reached.
        QTest::newRow("6 página") << "1" << QStringList{"ComboTipoPublic=2 - DOE – Diário Oficial do QX", "DBEdit9=1877"}
                                  << "Campo \"Número da Página\" Obrigatório!!!" << "DBEdit10";
        QTest::newRow("diário com número e página")
            << "1" << QStringList{"ComboTipoPublic=2 - DOE – Diário Oficial do QX", "DBEdit9=1877", "DBEdit10=4"} << ""
            << "";
        QTest::newRow("7 exercício") << "1" << QStringList{"DBEdit2="} << "Campo \"Exercicio\" Obrigatório!!!" << "DBEdit2";
        QTest::newRow("8 mês") << "1" << QStringList{"DBEdit4="} << "Campo \"Mes\" Obrigatório!!!" << "DBEdit4";
        QTest::newRow("9 competência") << "1" << QStringList{"DBEdit5="} << "Campo \"Mes Competência\" Obrigatório!!!"
                                       << "DBEdit5";
        // The number 1 would be valid for type 107, so the refusal can come from the period type
        // alone.
        QTest::newRow("10 RREO sem bimestre") << "107" << QStringList{"CbTipo_Periodo=Qua", "CbNro_Periodo=1"}
                                              << "Para Tipo de Documento \"107\" informar Tipo de Período Bimestre."
                                              << "CbTipo_Periodo";
        QTest::newRow("11 RREO sem número") << "107" << QStringList{"CbTipo_Periodo=Bim"}
                                            << "Para Tipo de Documento \"RREO\" informar Bimestres (1,2,3,4,5 ou 6)."
                                            << "CbNro_Periodo";
        // The upper limit: 6 is the last bimester accepted.
        QTest::newRow("RREO do sexto bimestre") << "107" << QStringList{"CbTipo_Periodo=Bim", "CbNro_Periodo=6"} << ""
                                                << "";
        QTest::newRow("12 RGF por bimestre")
            << "108" << QStringList{"CbTipo_Periodo=Bim", "CbNro_Periodo=1"}
            << "Para Tipo de Documento \"108\" ou \"124\" informar Tipo de Período Quadrimestre ou Semestre."
            << "CbTipo_Periodo";
        // The valid numbers depend on the period type. Quadrimester 4 is refused here, and 3 is
        // refused for a semester in row 14 but accepted for a quadrimester in the row after it.
        // Types 108 and 124 follow the same rule, and the rows are shared between them.
        QTest::newRow("13 quarto quadrimestre") << "124" << QStringList{"CbTipo_Periodo=Qua", "CbNro_Periodo=4"}
                                                << "Para Tipo de Período Quadrimestre, informar Quadrimestre (1,2 ou 3)."
                                                << "CbNro_Periodo";
        QTest::newRow("14 terceiro semestre") << "108" << QStringList{"CbTipo_Periodo=Sem", "CbNro_Periodo=3"}
                                              << "Para Tipo de Período Semestre, informar Semestre (1 ou 2)."
                                              << "CbNro_Periodo";
        QTest::newRow("RGF do terceiro quadrimestre") << "108" << QStringList{"CbTipo_Periodo=Qua", "CbNro_Periodo=3"}
                                                      << "" << "";
        // For the types without a period both combos must stay empty. This row fills the period
        // type alone and the next one the number alone, so each check is reached by itself.
        QTest::newRow("15 período de outro tipo")
            << "1" << QStringList{"CbTipo_Periodo=Qua"}
            << "Para esse Tipo de Documento, Tipo de Período não deve ser informado." << "CbTipo_Periodo";
        QTest::newRow("16 número de outro tipo")
            << "3" << QStringList{"CbNro_Periodo=2"}
            << "Para esse Tipo de Documento, Número do Período não deve ser informado." << "CbNro_Periodo";
        // A semester with number 1 is good for type 108 but not for 109, which takes quadrimesters
        // only.
        QTest::newRow("17 audiência por semestre")
            << "109" << QStringList{"CbTipo_Periodo=Sem", "CbNro_Periodo=1"}
            << "Para Tipo de Documento \"109\" informar Tipo de Período Quadrimestre." << "CbTipo_Periodo";
        QTest::newRow("18 audiência sem número") << "109" << QStringList{"CbTipo_Periodo=Qua"}
                                                 << "Para Tipo de Documento \"RREO\" informar Quadrimestres (1,2 ou 3)."
                                                 << "CbNro_Periodo";
        QTest::newRow("audiência do segundo quadrimestre")
            << "109" << QStringList{"CbTipo_Periodo=Qua", "CbNro_Periodo=2"} << "" << "";
    }
    void verificacoes()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, mudancas);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        TFrmDocumentosDiversos f;
        f.show();
        // Taken anew for each row, since the rows that are saved add to the table for those that
        // follow.
        const int antes = documentos();
        f.BtnIncluir->click();
        // The key is given as soon as Incluir starts the record. It is kept here to find the row
        // in the table after saving.
        const int codigo = f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        documentoValido(f, tipo);
        for (const QString &m : mudancas) {
            const QByteArray nome = m.section(QLatin1Char('='), 0, 0).toLatin1();
            // Takes all that follows the first "=", so a value may itself contain that sign, and
            // "DBEdit1=" gives an empty text that clears the field.
            const QString valor = m.section(QLatin1Char('='), 1);
            QWidget *w = ctl(f, nome.constData());
            // A control that is not a line edit is taken for a combo without a check, so a data
            // row may name only these two kinds.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(valor);
            else
                escolheTexto(static_cast<QComboBox *>(w), valor);
        }
        // Drops the information box of Incluir, so that the list compared below holds only what
        // Confirmar shows.
        MessageService::clearHistory();
        f.BtnConfirma->click();
        if (texto.isEmpty()) {
            QCOMPARE(caixas(), QStringList{"Registro Gravado com Sucesso!!!"});
            QCOMPARE(documentos(), antes + 1);
            QCOMPARE(AmbienteEntrada::valor(QStringLiteral("SELECT TDD_CODIGO FROM QZVQX_DOCDIVERSOS WHERE CODIGO = :C"),
                                            {{QStringLiteral("C"), codigo}})
                         .toString(),
                     tipo);
        } else {
            // Exactly one box: the checks stop at the first that fails. The form stays in edit
            // mode with the focus on the faulty control, and closing it then must leave the table
            // as it was.
            QCOMPARE(caixas(), QStringList{texto});
            QVERIFY(f.EmEdicao());
            QCOMPARE(f.focusWidget()->objectName(), foco);
            f.BtnFechar->click();
            QCOMPARE(documentos(), antes);
        }
    }

    // Item 15.01 lists the tender models, those of control 'LICITACAO' or
    // none (null, or empty as model 11's), item 15.02 the contract models:
    // no model in both. Alterar is the only row button.
    void modelosDeCadaForm()
    {
        std::unique_ptr<TFrmParamDocumento> item1501 = abreItem("15.01");
        TFrmParamDocumento &l = *item1501;
        QCOMPARE(l.LabTitulo->text(), QStringLiteral("Parametrização dos Documentos para Licitação"));
        QVERIFY(l.BtnIncluir->isHidden());
        QVERIFY(l.BtnExcluir->isHidden());
        QCOMPARE(l.BtnAlterar->objectName(), QStringLiteral("BTNALTERA"));
        // Model 6 is here through its null control and model 11 through its empty one; a filter
        // that tested only for null would lose the latter.
        QCOMPARE(modelosListados(l), (QList<int>{1, 2, 6, 11}));
        QComboBox *tipos = combo(l, "ComboTipoDoc");
        QCOMPARE(tipos->itemText(0), QStringLiteral("00 - Nenhum (Deixar vazio)"));
        QCOMPARE(tipos->itemText(1), QStringLiteral("01 - EDITAL"));
        QCOMPARE(tipos->currentIndex(), -1);

        std::unique_ptr<TFrmParamDocumento> item1502 = abreItem("15.02");
        TFrmParamDocumento &c = *item1502;
        QCOMPARE(c.LabTitulo->text(), QStringLiteral("Parametrização dos Documentos para Contrato"));
        // The publication situation belongs to the tender form, and the contract form built on it
        // hides that combo.
        QVERIFY(combo(c, "ComboSituacaoQZV")->isHidden());
        QCOMPARE(modelosListados(c), (QList<int>{3, 4, 5, 7, 8, 9, 10}));
        QStringList itens;
        for (int i = 0; i < combo(c, "ComboTipoDoc")->count(); ++i)
            itens << combo(c, "ComboTipoDoc")->itemText(i);
        QCOMPARE(itens, (QStringList{"00 - Nenhum (Deixar vazio)", "01 - Contrato", "02 - Aditivo de Contrato",
                                     "03 - Acompanhamento de Contrato", "04 - Publicação de Contrato",
                                     "05 - Publicação de Contrato de Anulação", "06 - Publicação de Contrato de Rescisão",
                                     "07 - Publicação de Contrato de Paralisação"}));
    }

    // Alterar shows the model's own code, so confirming at once keeps it;
    // "00" clears it; the situation "10" fills the two-character column.
    void mapeamento_data()
    {
        QTest::addColumn<bool>("contrato");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("escolha"); // text of the item chosen, "" none
        // A QVariant, so that an invalid value can stand for NULL: item "00" must leave the column
        // null, not store 0.
        QTest::addColumn<QVariant>("codigo");
        QTest::newRow("licitação sem escolha") << false << 6 << "" << QVariant(1);
        QTest::newRow("licitação de controle vazio") << false << 11 << "01 - EDITAL" << QVariant(1);
        QTest::newRow("contrato sem escolha") << true << 4 << "" << QVariant(4);
        QTest::newRow("nenhum") << true << 5 << "00 - Nenhum (Deixar vazio)" << QVariant();
        QTest::newRow("outro tipo") << true << 3 << "07 - Publicação de Contrato de Paralisação" << QVariant(7);
    }
    void mapeamento()
    {
        QFETCH(bool, contrato);
        QFETCH(int, modelo);
        QFETCH(QString, escolha);
        QFETCH(QVariant, codigo);
        // Built directly, not through the catalogue. The contract form is held by a pointer to its
        // base class, so the steps below serve both.
        std::unique_ptr<TFrmParamDocumento> f = contrato ? std::make_unique<TFrmParamDocumentoContrato>()
                                                         : std::make_unique<TFrmParamDocumento>();
        f->show();
        QVERIFY(f->Cds.Locate(QStringLiteral("CODIGO"), modelo));
        f->BtnAlterar->click();
        // These two fields stay disabled even while the model is being altered.
        QVERIFY(!ctl(*f, "DBEdit1")->isEnabled());
        QVERIFY(!ctl(*f, "DBEdit4")->isEnabled());
        QComboBox *tipos = combo(*f, "ComboTipoDoc");
        if (!escolha.isEmpty()) {
            tipos->setCurrentIndex(tipos->findText(escolha));
            // setCurrentIndex does not emit activated, which Qt sends only for a choice made by
            // the user, so the signal is sent by hand to imitate one. The rows without a choice
            // skip this and check that the code shown by Alterar is saved back.
            Q_EMIT tipos->activated(tipos->currentIndex());
        }
        f->BtnConfirma->click();
        QCOMPARE(caixas(), QStringList{"Registro Gravado com Sucesso!!!"});
        const QVariant gravado = colunaDoModelo(modelo, "CODIGO_QZV");
        // Compared before the numbers because a null converts to 0, and a stored 0 would otherwise
        // pass for a cleared code.
        QCOMPARE(gravado.isNull(), codigo.isNull());
        if (!codigo.isNull())
            QCOMPARE(gravado.toInt(), codigo.toInt());
    }

    void situacaoDaPublicacao()
    {
        TFrmParamDocumento f;
        f.show();
        QVERIFY(f.Cds.Locate(QStringLiteral("CODIGO"), 2));
        f.BtnAlterar->click();
        escolheTexto(combo(f, "ComboSituacaoQZV"), QStringLiteral("10- Revogação"));
        f.BtnConfirma->click();
        // Only the code in front of the dash is stored: "10- Revogação" gives "10", both
        // characters kept.
        QCOMPARE(colunaDoModelo(2, "SITUACAOQZV").toString(), QStringLiteral("10"));
        QCOMPARE(colunaDoModelo(2, "CODIGO_QZV").toInt(), 3); // its mapping untouched
    }

    // A court table whose codes skip 3: the item of code 04 stores 4, and a
    // model of code 4 is shown with that item.
    void tabelaComLacuna()
    {
        // A folder of its own under the environment's root, so the court tables used by the other
        // tests are not touched.
        const QString pasta = m_amb->dir.root() + QStringLiteral("QX_LACUNA/");
        QDir().mkpath(pasta);
        ClientDataSet t;
        t.AddField(QStringLiteral("PLICTDOC_CODIGO"), FieldType::Integer);
        t.AddField(QStringLiteral("PLICTDOC_DESCRICAO"), FieldType::String, 150);
        t.CreateDataSet();
        t.AppendRecord({1, QStringLiteral("EDITAL")});
        t.AppendRecord({2, QStringLiteral("ATA DE JULGAMENTO")});
        t.AppendRecord({4, QStringLiteral("TERMO DE ADJUDICAÇÃO")});
        t.MergeChangeLog();
        t.SaveToFile(pasta + QStringLiteral("PROC_LICIT_TIPO_DOCUMENTO.XML"));
        // Must come before the form is created, since its combo is filled from the folder in force
        // at that time.
        m_amb->apontaZelbo(pasta);
        TFrmParamDocumento f;
        f.show();
        // Put back before the first check: a failed QCOMPARE or QVERIFY leaves the function at
        // once, and the later tests would then read the table with the gap. The form keeps the
        // items it has already loaded.
        m_amb->apontaZelbo(m_amb->zelbo);
        QComboBox *tipos = combo(f, "ComboTipoDoc");
        // With "00" in front the items are 00, 01, 02 and 04, so index 3 holds code 4. Storing the
        // index would give 3, which the table does not have.
        QCOMPARE(tipos->itemText(3), QStringLiteral("04 - TERMO DE ADJUDICAÇÃO"));
        QVERIFY(f.Cds.Locate(QStringLiteral("CODIGO"), 1));
        f.BtnAlterar->click();
        tipos->setCurrentIndex(3);
        Q_EMIT tipos->activated(3);
        f.BtnConfirma->click();
        QCOMPARE(colunaDoModelo(1, "CODIGO_QZV").toInt(), 4);
        // A key in the grid shows the current model's code.
        tipos->setCurrentIndex(-1);
        QVERIFY(f.Cds.Locate(QStringLiteral("CODIGO"), 1));
        // Shift moves no row, so the combo, cleared just above, can be filled again only by the
        // form's handling of the key.
        QTest::keyRelease(f.DBGrid1, Qt::Key_Shift);
        QCOMPARE(tipos->currentText(), QStringLiteral("04 - TERMO DE ADJUDICAÇÃO"));
    }

    // The key of a new document: the table's largest + 1, 1 for an empty
    // table.
    void chaves()
    {
        // Empties the table for good, which the tests above could not bear: mostraDocumentos looks
        // for a demonstration document. This test therefore stays last.
        DM->Conexao.Exec(QStringLiteral("DELETE FROM QZVQX_DOCDIVERSOS"));
        {
            // The inner block destroys this form before the rows are inserted, and the second form
            // opens on the new contents. Closing without confirming keeps the table empty.
            TFrmDocumentosDiversos f;
            f.show();
            f.BtnIncluir->click();
            QCOMPARE(f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 1);
            f.BtnFechar->click();
        }
        // Keys with gaps tell the rules apart: the number of rows plus one would give 3, the first
        // free key 1, and the largest plus one gives the 8 expected below.
        for (int codigo : {3, 7})
            DM->Conexao.Exec(QStringLiteral("INSERT INTO QZVQX_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, "
                                            "DD_MESCOMPETENCIA, TIPO) VALUES (:C, '1/2016', '2016', 1, 'CARGA MENSAL')"),
                             {{QStringLiteral("C"), codigo}});
        TFrmDocumentosDiversos f;
        f.show();
        f.BtnIncluir->click();
        QCOMPARE(f.Cds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 8);
        f.BtnFechar->click();
    }
};

// Supplies a main that creates the QApplication the forms need. The moc file is included after it
// because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstDocumentos)
#include "tst_documentos.moc"
