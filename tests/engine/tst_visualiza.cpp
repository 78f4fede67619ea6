// The XML viewer and editor over the court code tables of data/zelbo and an
// output folder of a generation written here: which files open for editing,
// the manual digest file, the column sum, filters, saving, the Ctrl title
// click, and the folder choices. The test runs in the clerks' time zone,
// where 16/10/2016 has no midnight.
#include "AmbienteGeracao.h"
#include "FusoHorario.h"
#include "Modal.h"

#include "app/ui/FuncoesForm.h"
#include "engine/ui/UVisualiza.h"
#include "platform/IniFile.h"
#include "platform/ui/DataSetModel.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

QStringList itens(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void escolhe(TFrmVisualiza &f, const QString &arquivo)
{
    const QList<QListWidgetItem *> achados = f.Lista->findItems(arquivo, Qt::MatchExactly);
    QVERIFY2(achados.size() == 1, qPrintable(arquivo));
    f.Lista->setCurrentItem(achados.first());
}

QStringList coluna(ClientDataSet &ds, const QString &campo)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(campo).AsString();
    return out;
}

bool editavel(TFrmVisualiza &f)
{
    return f.Modelo->flags(f.Modelo->index(0, 0)) & Qt::ItemIsEditable;
}

QString ultimaMensagem()
{
    return MessageService::history().empty() ? QString() : MessageService::history().back().text;
}

const QString kEmpenho = QStringLiteral("EMPENHO.XML");
const QString kMaterial = QStringLiteral("MOVIMENTO_MATERIAL.XML");

// A court table of numbers, a date, a date and time and a text, as the court
// ships them: an exact decimal field of 2 decimals (WIDTH its digits), a line
// break after the packet. The second row's date and time is a midnight the
// clerks' zone skips; the first's an hour that comes twice there.
const QByteArray kValores =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CODIGO\" fieldtype=\"i4\"/><FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" "
    "WIDTH=\"15\"/><FIELD attrname=\"TAXA\" fieldtype=\"r8\"/><FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"DT\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"30\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW CODIGO=\"1\" VALOR=\"12.50\" TAXA=\"0.25\" DATA=\"20160131\" DT=\"20160220T23:30:00000\" "
    "NOME=\"PRIMEIRO\"/>"
    "<ROW CODIGO=\"2\" VALOR=\"-3.05\" TAXA=\"1.5\" DATA=\"20161231\" DT=\"20161016T00:00:00000\" "
    "NOME=\"SEGUNDO\"/>"
    "</ROWDATA></DATAPACKET>\n";

// A table in the Windows-1252 form the spreadsheet import writes.
const QByteArray kAnsi = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                         "<FIELD attrname=\"EXERCICIO\" fieldtype=\"string\" WIDTH=\"4\"/><FIELD attrname=\"DESCRICAO\" "
                         "fieldtype=\"string\" WIDTH=\"250\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                         "<ROW EXERCICIO=\"2016\" DESCRICAO=\"Educa\xE7\xE3o\"/></ROWDATA></DATAPACKET>";

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the grid shows, row by row: the cells of a row joined by "|".
QStringList grade(TFrmVisualiza &f)
{
    QStringList out;
    for (int r = 0; r < f.Modelo->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < f.Modelo->columnCount(); ++c)
            celulas << f.Modelo->index(r, c).data().toString();
        out << celulas.join(u'|');
    }
    return out;
}

// Types `texto` into the cell of `campo` in row `linha` through the grid's
// editor and ends the edit with Enter; a value the cell refuses keeps the
// editor open with the focus, and Esc then gives the cell's value back.
void digita(TFrmVisualiza &f, int linha, const QString &campo, const QString &texto)
{
    const QModelIndex celula = f.Modelo->index(linha, f.Modelo->ColumnOfField(campo));
    f.DBGrid1->setCurrentIndex(celula);
    f.DBGrid1->edit(celula);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : f.DBGrid1->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->setText(texto);
    const qsizetype caixas = MessageService::history().size();
    QTest::keyClick(editor, Qt::Key_Return);
    if (MessageService::history().size() > caixas) {
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), texto);
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    QTRY_VERIFY(!editor->isVisible());
}

} // namespace

class TstVisualiza : public QObject {
    Q_OBJECT
    FusoHorario m_fuso; // before any value is made
    std::unique_ptr<AmbienteGeracao> m_amb;
    QString m_geracao; // the output folder of the last generation, with "/"
    QString m_padroes; // a folder of code tables of the tests' own, with "/"

    // A packet of text fields.
    static void packet(const QString &caminho, const QStringList &campos, const QList<QStringList> &linhas)
    {
        ClientDataSet ds;
        for (const QString &c : campos)
            ds.AddField(c, FieldType::String, 50);
        ds.CreateDataSet();
        for (const QStringList &l : linhas) {
            QVariantList v;
            for (const QString &s : l)
                v << (s.isEmpty() ? QVariant() : QVariant(s));
            ds.AppendRecord(v);
        }
        ds.SaveToFile(caminho);
    }

    void novosPadroes()
    {
        QDir(m_padroes).removeRecursively();
        QVERIFY(QDir().mkpath(m_padroes));
        packet(m_padroes + QStringLiteral("versao.xml"), {"VERSAO"}, {{"800192"}});
        packet(m_padroes + QStringLiteral("TABELA.XML"), {"CODIGO", "NOME"},
               {{"01", "PRIMEIRO"}, {"02", "SEGUNDO"}, {"03", "TERCEIRO"}});
    }

    std::unique_ptr<TFrmVisualiza> abre(const QString &pasta = {})
    {
        auto f = std::make_unique<TFrmVisualiza>();
        f->show();
        if (!pasta.isEmpty()) {
            f->EdtLocal->setText(pasta);
            f->EdtLocalExit();
        }
        return f;
    }

    // The viewer on a code-table folder of its own holding `caminho` with
    // `bytes`, that file chosen.
    std::unique_ptr<TFrmVisualiza> abreTabela(const QString &caminho, const QByteArray &bytes)
    {
        novosPadroes();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
            qFatal("%s não gravado", qPrintable(caminho));
        arquivo.close();
        auto f = abre(m_padroes);
        escolhe(*f, QFileInfo(caminho).fileName());
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        m_amb = std::make_unique<AmbienteGeracao>();
        m_geracao = m_amb->saida + QStringLiteral("/CARGA MENSAL (JANEIRO)/");
        m_padroes = m_amb->dir.root() + QStringLiteral("padroes/");
        QVERIFY(QDir().mkpath(m_geracao));
        packet(m_geracao + kEmpenho, {"EMP_Numero", "EMP_Valor", "EMP_Historico"},
               {{"0001", "10.50", "COMPRA"}, {"0002", "2.25", "SERVIÇO"}, {"0003", "", "SEM VALOR"}});
        packet(m_geracao + kMaterial, {"MM_Codigo", "MM_Quantidade"}, {{"1", "4"}, {"2", "7"}});
        packet(m_geracao + QStringLiteral("liquidacao.xml"), {"LIQ_Numero"}, {{"1"}});
        QFile outro(m_geracao + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(outro.open(QIODevice::WriteOnly));
        // As the generation window records it: the folder ends in "\".
        IniFile(m_amb->dir.root() + QStringLiteral("ARQ2016/QZVQXPARAM.INI"))
            .WriteString(QStringLiteral("QZVQX"), QStringLiteral("ULTIMOCAMINHOGERADO"),
                         m_amb->saida + QStringLiteral("/CARGA MENSAL (JANEIRO)\\"));
    }

    void cleanupTestCase() { m_amb.reset(); }

    void init() { MessageService::clearHistory(); }

    // The main window's button opens the viewer on the court code tables:
    // every file editable, nothing usable before a file is chosen.
    void padroesPeloBotao()
    {
        bool aberta = false;
        QuandoModal<TFrmVisualiza>([&](TFrmVisualiza *f) {
            aberta = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("QZV - QX"));
            QCOMPARE(f->EdtLocal->text(), m_amb->zelbo);
            // The court tables the test installation copied (the program's
            // own set grows with its families), sorted by name.
            const QStringList tabelas = QDir(m_amb->zelbo).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
            QVERIFY(tabelas.contains(QStringLiteral("BANCO.XML")) && tabelas.contains(QStringLiteral("VERSAO.XML")));
            QCOMPARE(itens(f->Lista), tabelas);
            QCOMPARE(f->PainelArquivos->text(), QStringLiteral("   Foi encontrado %1 Arquivo(s)")
                                                    .arg(tabelas.size(), 3, 10, QLatin1Char('0')));
            QVERIFY(f->FazEdicao);
            for (QPushButton *b : {f->BtnSalvar, f->BtnInserir, f->BtnExcluir, f->BtnFiltrar})
                QVERIFY(!b->isEnabled());
            QVERIFY(f->BtnAssinatura->isHidden());

            escolhe(*f, QStringLiteral("BANCO.XML"));
            QCOMPARE(f->PainelRegistros->text(), QStringLiteral("   Foi encontrado 000012 Registro(s)"));
            QVERIFY(editavel(*f));
            QVERIFY(f->LabAviso->isHidden());
            for (QPushButton *b : {f->BtnSalvar, f->BtnInserir, f->BtnExcluir, f->BtnFiltrar})
                QVERIFY(b->isEnabled());
            QVERIFY(f->BtnAssinatura->isHidden());
            f->BtnFechar->click();
        });
        m_amb->principal->show();
        m_amb->principal->findChild<QToolButton *>(QStringLiteral("btnVisualiza"))->click();
        QVERIFY(aberta);
        QVERIFY(!FrmVisualiza);
    }

    // The last output folder: generated files are read-only, except
    // MOVIMENTO_MATERIAL.XML, which may be signed by hand; signing twice
    // leaves one line.
    void geracao()
    {
        auto f = abre();
        f->ComboTIPO->setCurrentIndex(1);
        QCOMPARE(f->ComboTIPO->currentText(), QStringLiteral("GERAÇÃO DOS ARQUIVOS"));
        QCOMPARE(itens(f->Lista), QStringList({kEmpenho, "liquidacao.xml", kMaterial}));
        QVERIFY(!f->FazEdicao);

        escolhe(*f, kEmpenho);
        QVERIFY(!editavel(*f));
        QVERIFY(!f->LabAviso->isHidden());
        QVERIFY(!f->BtnSalvar->isEnabled() && !f->BtnInserir->isEnabled() && !f->BtnExcluir->isEnabled());
        QVERIFY(f->BtnFiltrar->isEnabled());
        QVERIFY(f->BtnAssinatura->isHidden());

        escolhe(*f, kMaterial);
        QVERIFY(editavel(*f));
        QVERIFY(f->LabAviso->isHidden());
        QVERIFY(f->BtnSalvar->isEnabled() && f->BtnInserir->isEnabled() && f->BtnExcluir->isEnabled());
        QVERIFY(!f->BtnAssinatura->isHidden());

        QFile arquivo(m_geracao + kMaterial);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray md5 = QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Md5).toHex().toUpper();
        f->BtnAssinatura->click();
        f->BtnAssinatura->click();
        QFile hash(m_geracao + QStringLiteral("HASH_ARQUIVOS_XMLS_MANUAL.TXT"));
        QVERIFY(hash.open(QIODevice::ReadOnly));
        QCOMPARE(hash.readAll(), "MOVIMENTO_MATERIAL.XML;" + md5 + "\r\n");
        QCOMPARE(ultimaMensagem(), QStringLiteral("Assinatura do Arquivo \"MOVIMENTO_MATERIAL.XML\" foi gerada com "
                                                  "Sucesso!\r\rLocal: ") +
                                       m_geracao + QStringLiteral("HASH_ARQUIVOS_XMLS_MANUAL.TXT"));
    }

    // "Somar Coluna": points read as commas, an empty value as 0; a value
    // that is no number names its row.
    void soma_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("erro");
        QTest::newRow("valores") << "EMP_Valor"
                                 << "Soma: 12,750\r\rObservação: Para colunas de valores cuja a decimal for maior que "
                                    "2 casas em nosso sistema\resta soma não será precisa, pois os campos no XML do "
                                    "layout do ZELBO tem no maximo 2 casas."
                                 << false;
        QTest::newRow("texto") << "EMP_Historico"
                               << "O valor \"COMPRA\" da linha 1 da coluna EMP_Historico não é um número. Soma não "
                                  "efetuada."
                               << true;
    }
    void soma()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        QFETCH(bool, erro);
        auto f = abre(m_geracao);
        escolhe(*f, kEmpenho);
        f->Cds.Last();
        f->DsCds->RecordChanged();
        f->DBGrid1->setCurrentIndex(f->Modelo->index(2, f->Modelo->ColumnOfField(campo)));
        f->SomarColuna->trigger();
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(ultimaMensagem(), mensagem);
        QCOMPARE(MessageService::history().back().icon, erro ? MsgIcon::Error : MsgIcon::Information);
        QCOMPARE(f->Cds.RecNo(), 1);
    }

    // "Filtrar" with the memo's expression; a refused one keeps the view it
    // had; an empty memo shows every record again.
    void filtrar_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("numeros");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("número") << "EMP_Valor > 5" << QStringList{"0001"} << QString();
        QTest::newRow("vazio é nulo") << "emp_valor IS NULL OR EMP_Historico = 'SERVIÇO'" << QStringList{"0002", "0003"}
                                      << QString();
        QTest::newRow("prefixo em duas linhas") << "EMP_Historico\n= 'S*'" << QStringList{"0002", "0003"} << QString();
        QTest::newRow("inválido") << "EMP_Valor >" << QStringList{"0001"}
                                  << "Filtro inválido: expressão incompleta (posição 12).";
        QTest::newRow("memo vazio") << "" << QStringList{"0001", "0002", "0003"} << QString();
    }
    void filtrar()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, numeros);
        QFETCH(QString, mensagem);
        auto f = abre(m_geracao);
        escolhe(*f, kEmpenho);
        f->MemoFiltro->setPlainText(QStringLiteral("EMP_Valor > 5"));
        f->BtnFiltrar->click();
        f->MemoFiltro->setPlainText(filtro);
        f->BtnFiltrar->click();
        QCOMPARE(coluna(f->Cds, QStringLiteral("EMP_Numero")), numeros);
        QCOMPARE(f->Modelo->rowCount(), numeros.size());
        QCOMPARE(ultimaMensagem(), mensagem);
    }

    // By keys alone in an editable table: Ctrl+Tab takes the focus out of
    // the grid (Tab moves between its cells) to the filter's memo, which
    // Tab leaves for "Filtrar" (Ctrl+Tab types a tab into it) and Space
    // presses: the filter typed is applied.
    void filtraPeloTeclado()
    {
        novosPadroes();
        auto f = abre(m_padroes);
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        escolhe(*f, QStringLiteral("TABELA.XML"));
        QVERIFY(editavel(*f));
        const QModelIndex celula = f->Modelo->index(0, 0);
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, f->DBGrid1->visualRect(celula).center());
        QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
        QTest::keyClick(f->DBGrid1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
        QCOMPARE(f->DBGrid1->currentIndex(), f->Modelo->index(0, 1));
        QTest::keyClick(f->DBGrid1, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), f->MemoFiltro);
        QTest::keyClicks(f->MemoFiltro, QStringLiteral("CODIGO"));
        QTest::keyClick(f->MemoFiltro, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(f->MemoFiltro, QStringLiteral("= '03'"));
        QCOMPARE(f->MemoFiltro->toPlainText(), QStringLiteral("CODIGO\t= '03'"));
        QTest::keyClick(f->MemoFiltro, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->BtnFiltrar);
        QTest::keyClick(f->BtnFiltrar, Qt::Key_Space);
        QCOMPARE(ultimaMensagem(), QString());
        QCOMPARE(coluna(f->Cds, QStringLiteral("NOME")), QStringList{QStringLiteral("TERCEIRO")});
        QCOMPARE(f->MemoFiltro->toPlainText(), QStringLiteral("CODIGO\t= '03'"));
    }

    // In a code-table folder of its own: a record edited, one inserted and
    // one deleted, saved as UTF-8 while a filter hides records; the hidden
    // records are saved too.
    void editaESalva()
    {
        novosPadroes();
        auto f = abre(m_padroes);
        QCOMPARE(itens(f->Lista), QStringList({"TABELA.XML", "versao.xml"}));
        QVERIFY(f->FazEdicao);
        escolhe(*f, QStringLiteral("TABELA.XML"));
        QVERIFY(editavel(*f));

        const int nome = f->Modelo->ColumnOfField(QStringLiteral("NOME"));
        QVERIFY(f->Modelo->setData(f->Modelo->index(1, nome), QStringLiteral("SEGUNDO ALTERADO")));
        f->DsCds->Post();
        f->Cds.First();
        f->DsCds->RecordChanged();
        f->BtnExcluir->click();
        f->BtnInserir->click();
        f->Cds.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("04"));
        f->Cds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("QUARTO"));
        f->DsCds->FieldChanged();
        f->MemoFiltro->setPlainText(QStringLiteral("CODIGO = '03'"));
        f->BtnFiltrar->click();
        QCOMPARE(f->Cds.RecordCount(), 1);
        f->BtnSalvar->click();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivo Salvo com Sucesso!"));
        QCOMPARE(MessageService::history().size(), size_t(1)); // no question for the deletion

        QFile salvo(m_padroes + QStringLiteral("TABELA.XML"));
        QVERIFY(salvo.open(QIODevice::ReadOnly));
        QVERIFY(salvo.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
        ClientDataSet lido;
        lido.LoadFromFile(m_padroes + QStringLiteral("TABELA.XML"));
        lido.SetIndexFieldNames(QStringLiteral("CODIGO"));
        QCOMPARE(coluna(lido, QStringLiteral("CODIGO")), QStringList({"02", "03", "04"}));
        QCOMPARE(coluna(lido, QStringLiteral("NOME")), QStringList({"SEGUNDO ALTERADO", "TERCEIRO", "QUARTO"}));
    }

    // A court table saved with no edit is the file opened, byte for byte;
    // an edit changes its value alone. A text keeps its blanks; an exact
    // decimal field keeps its 2 decimals: more are refused, fewer filled,
    // "-0" is 0, and so again once the file is saved and opened anew. A date
    // and time is its day and clock time: shown, kept by an edit of another
    // column of its row (the second row's, a midnight the zone skips), and
    // typed.
    void salvaComoLido_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QByteArray>("antes");  // in the file, in that row
        QTest::addColumn<QByteArray>("depois"); // saved; empty when refused
        QTest::newRow("sem edição") << 1 << QString() << QString() << QByteArray() << QByteArray();
        QTest::newRow("brancos à esquerda") << 1 << "NOME" << "  x" << QByteArray("NOME=\"SEGUNDO\"")
                                            << QByteArray("NOME=\"  x\"");
        QTest::newRow("brancos à direita") << 1 << "NOME" << "x  " << QByteArray("NOME=\"SEGUNDO\"")
                                           << QByteArray("NOME=\"x  \"");
        QTest::newRow("três casas") << 1 << "VALOR" << "12,345" << QByteArray("VALOR=\"-3.05\"") << QByteArray();
        QTest::newRow("uma casa") << 1 << "VALOR" << "1,5" << QByteArray("VALOR=\"-3.05\"")
                                  << QByteArray("VALOR=\"1.50\"");
        QTest::newRow("menos zero") << 1 << "VALOR" << "-0" << QByteArray("VALOR=\"-3.05\"")
                                    << QByteArray("VALOR=\"0.00\"");
        QTest::newRow("número entre brancos") << 1 << "VALOR" << " 7 " << QByteArray("VALOR=\"-3.05\"")
                                              << QByteArray("VALOR=\"7.00\"");
        QTest::newRow("taxa") << 1 << "TAXA" << "2,5" << QByteArray("TAXA=\"1.5\"") << QByteArray("TAXA=\"2.5\"");
        QTest::newRow("data") << 1 << "DATA" << "01/02/2016" << QByteArray("DATA=\"20161231\"")
                              << QByteArray("DATA=\"20160201\"");
        QTest::newRow("data e hora digitada: dia sem meia-noite")
            << 0 << "DT" << "16/10/2016" << QByteArray("DT=\"20160220T23:30:00000\"")
            << QByteArray("DT=\"20161016T00:00:00000\"");
        QTest::newRow("data e hora digitada: hora que não há")
            << 0 << "DT" << "16/10/2016 00:30" << QByteArray("DT=\"20160220T23:30:00000\"")
            << QByteArray("DT=\"20161016T00:30:00000\"");
    }
    void salvaComoLido()
    {
        QFETCH(int, linha);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        const QString decimais = QStringLiteral("Casas Decimais Demais no Campo VALOR!!! O campo aceita até 2 casas "
                                                "depois da vírgula.");
        const QString caminho = m_padroes + QStringLiteral("VALORES.XML");
        auto f = abreTabela(caminho, kValores);
        QVERIFY(editavel(*f));
        const int dt = f->Modelo->ColumnOfField(QStringLiteral("DT"));
        QCOMPARE(f->Modelo->index(0, dt).data().toString(), QStringLiteral("20/02/2016 23:30:00"));
        QCOMPARE(f->Modelo->index(1, dt).data().toString(), QStringLiteral("16/10/2016"));
        if (!campo.isEmpty())
            digita(*f, linha, campo, digitado);
        if (!campo.isEmpty())
            QCOMPARE(ultimaMensagem(), depois.isEmpty() ? decimais : QString());
        MessageService::clearHistory();
        f->BtnSalvar->click();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivo Salvo com Sucesso!"));
        QCOMPARE(conteudo(caminho), depois.isEmpty() ? kValores : QByteArray(kValores).replace(antes, depois));

        // Opened again, the field still holds 2 decimals.
        f->ListaClick();
        MessageService::clearHistory();
        digita(*f, 0, QStringLiteral("VALOR"), QStringLiteral("12,345"));
        QCOMPARE(ultimaMensagem(), decimais);
        f->Cds.First();
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("12,50"));
    }

    // A Windows-1252 table stays in its code page: its own letters are
    // written in it, a character it cannot hold is refused by name and the
    // file is left as it was.
    void salvaAnsi_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QByteArray>("salvo"); // the text in the file
        QTest::addColumn<QString>("mensagem"); // in a message shown
        const QString ok = QStringLiteral("Arquivo Salvo com Sucesso!");
        QTest::newRow("sem edição") << QString() << QByteArray("Educa\xE7\xE3o") << ok;
        QTest::newRow("letras da página") << "Saúde “€”" << QByteArray("Sa\xFA" "de \x93\x80\x94") << ok;
        QTest::newRow("fora da página") << "Ωmega" << QByteArray("Educa\xE7\xE3o") << "\"Ω\"";
    }
    void salvaAnsi()
    {
        QFETCH(QString, digitado);
        QFETCH(QByteArray, salvo);
        QFETCH(QString, mensagem);
        const QString caminho = m_padroes + QStringLiteral("ANSI.XML");
        auto f = abreTabela(caminho, kAnsi);
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Educação"));
        if (!digitado.isEmpty())
            digita(*f, 0, QStringLiteral("DESCRICAO"), digitado);
        f->BtnSalvar->click();
        // Refused by the cell or by the saving, the character named.
        bool dita = false;
        for (const auto &m : MessageService::history())
            dita = dita || m.text.contains(mensagem);
        QVERIFY2(dita, qPrintable(ultimaMensagem()));
        QCOMPARE(conteudo(caminho), QByteArray(kAnsi).replace("Educa\xE7\xE3o", salvo));
    }

    // "Inserir": the rows of the file keep showing their values, the new
    // record is an empty row of its own, where the table keeps it (before
    // the current record; last in a sorted grid), current; what is typed in
    // its cells shows as typed; saved, it is in the file, the file's rows as
    // they were, and opened again it is a row like the others.
    void insere_data()
    {
        QTest::addColumn<int>("atual");     // the row current before "Inserir"
        QTest::addColumn<bool>("ordenada"); // sorted by a title click first
        QTest::addColumn<int>("nova");      // the new row
        QTest::addColumn<QStringList>("reaberta");
        QTest::newRow("no meio") << 1 << false << 1 << QStringList{"01|PRIMEIRO", "04|QUARTO", "02|SEGUNDO", "03|TERCEIRO"};
        QTest::newRow("no início") << 0 << false << 0 << QStringList{"04|QUARTO", "01|PRIMEIRO", "02|SEGUNDO", "03|TERCEIRO"};
        QTest::newRow("grade ordenada") << 0 << true << 3 << QStringList{"01|PRIMEIRO", "02|SEGUNDO", "03|TERCEIRO", "04|QUARTO"};
    }
    void insere()
    {
        QFETCH(int, atual);
        QFETCH(bool, ordenada);
        QFETCH(int, nova);
        QFETCH(QStringList, reaberta);
        novosPadroes();
        const QString caminho = m_padroes + QStringLiteral("TABELA.XML");
        const QByteArray original = conteudo(caminho);
        auto f = abre(m_padroes);
        escolhe(*f, QStringLiteral("TABELA.XML"));
        if (ordenada) {
            QHeaderView *h = f->DBGrid1->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
            QCOMPARE(f->Cds.IndexName(), QStringLiteral("idxNOMEAsc"));
        }
        f->DBGrid1->setCurrentIndex(f->Modelo->index(atual, 0));
        const QStringList linhas{"01|PRIMEIRO", "02|SEGUNDO", "03|TERCEIRO"};
        QCOMPARE(grade(*f), linhas);

        f->BtnInserir->click();
        QStringList esperada = linhas;
        esperada.insert(nova, QStringLiteral("|"));
        QCOMPARE(grade(*f), esperada);
        QCOMPARE(f->DBGrid1->currentIndex().row(), nova);
        QVERIFY(f->Modelo->flags(f->Modelo->index(nova, 0)) & Qt::ItemIsEditable);

        digita(*f, nova, QStringLiteral("CODIGO"), QStringLiteral("04"));
        digita(*f, nova, QStringLiteral("NOME"), QStringLiteral("QUARTO"));
        esperada[nova] = QStringLiteral("04|QUARTO");
        QCOMPARE(grade(*f), esperada);
        QCOMPARE(f->DBGrid1->currentIndex().row(), nova);
        QCOMPARE(f->Cds.State(), DataSetState::Insert);
        QVERIFY(MessageService::history().empty());

        f->BtnSalvar->click();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivo Salvo com Sucesso!"));
        if (ordenada) // posted, in its place in the order
            std::sort(esperada.begin(), esperada.end(),
                      [](const QString &a, const QString &b) { return a.section(u'|', 1) < b.section(u'|', 1); });
        QCOMPARE(grade(*f), esperada);
        // The new row among the file's, where the table keeps it.
        QByteArray rows;
        for (const QString &r : reaberta)
            rows += "<ROW CODIGO=\"" + r.section(u'|', 0, 0).toLatin1() + "\" NOME=\"" + r.section(u'|', 1).toLatin1() + "\"/>";
        const qsizetype de = original.indexOf("<ROWDATA>") + 9, ate = original.indexOf("</ROWDATA>");
        QCOMPARE(conteudo(caminho), original.left(de) + rows + original.mid(ate));

        f->ListaClick();
        QCOMPARE(grade(*f), reaberta);
    }

    // Leaving the new row for another: a record typed into is kept where it
    // was shown, one left empty goes; the row chosen is the current record.
    void saiDaLinhaNova_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("escolhida"); // where the row chosen is then
        QTest::newRow("preenchida") << "04" << QStringList{"01|PRIMEIRO", "04|", "02|SEGUNDO", "03|TERCEIRO"} << 3;
        QTest::newRow("vazia") << "" << QStringList{"01|PRIMEIRO", "02|SEGUNDO", "03|TERCEIRO"} << 2;
    }
    void saiDaLinhaNova()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, linhas);
        QFETCH(int, escolhida);
        novosPadroes();
        auto f = abre(m_padroes);
        escolhe(*f, QStringLiteral("TABELA.XML"));
        f->DBGrid1->setCurrentIndex(f->Modelo->index(1, 0));
        f->BtnInserir->click();
        if (!digitado.isEmpty())
            digita(*f, 1, QStringLiteral("CODIGO"), digitado);
        f->DBGrid1->setCurrentIndex(f->Modelo->index(3, 1)); // TERCEIRO, below the new row
        QCOMPARE(f->Cds.State(), DataSetState::Browse);
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("TERCEIRO"));
        QCOMPARE(grade(*f), linhas);
        QCOMPARE(f->DBGrid1->currentIndex().row(), escolhida);
    }

    // Ctrl, then a title click: the column's name goes into the filter and
    // the grid is sorted by it; a click without Ctrl only sorts.
    void ctrlETitulo()
    {
        auto f = abre(m_geracao);
        escolhe(*f, kEmpenho);
        QHeaderView *h = f->DBGrid1->horizontalHeader();
        auto clica = [&](const QString &campo) {
            const int c = f->Modelo->ColumnOfField(campo);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, 5));
        };
        QTest::keyPress(f->DBGrid1, Qt::Key_Control);
        clica(QStringLiteral("EMP_Valor"));
        QCOMPARE(f->MemoFiltro->toPlainText(), QStringLiteral("EMP_Valor"));
        QCOMPARE(f->Cds.IndexName(), QStringLiteral("idxEMP_ValorAsc"));
        QCOMPARE(coluna(f->Cds, QStringLiteral("EMP_Numero")), QStringList({"0003", "0001", "0002"}));
        clica(QStringLiteral("EMP_Historico"));
        QCOMPARE(f->MemoFiltro->toPlainText(), QStringLiteral("EMP_Valor"));
        QCOMPARE(f->Cds.IndexName(), QStringLiteral("idxEMP_HistoricoAsc"));
        QTest::keyPress(f->MemoFiltro, Qt::Key_Control);
        clica(QStringLiteral("EMP_Numero"));
        QCOMPARE(f->MemoFiltro->toPlainText(), QStringLiteral("EMP_Valor\nEMP_Numero"));
    }

    // A packet holding one value of 20 MB opens and paints in about the time
    // the reader takes (it froze the window for most of a minute): the cell
    // shows the value's beginning, cut, and the editor's role holds it whole.
    // A value the cell's line editor cannot hold whole is not edited there.
    void valorEnorme()
    {
        const QString pasta = m_amb->dir.root() + QStringLiteral("enorme/");
        QVERIFY(QDir().mkpath(pasta));
        packet(pasta + QStringLiteral("VERSAO.XML"), {"VERSAO"}, {{"800192"}}); // a folder that may be edited
        QByteArray valor;
        valor.reserve(20 << 20);
        for (int i = 0; valor.size() < (20 << 20); ++i)
            valor += "PARTE " + QByteArray::number(i).rightJustified(7, '0') + " DO VALOR; ";
        const QString medio = QString::fromLatin1(valor.left(5000));
        {
            QFile f(pasta + QStringLiteral("ENORME.XML"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"
                    "<METADATA><FIELDS><FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"5\"/>"
                    "<FIELD attrname=\"TEXTO\" fieldtype=\"string\"/></FIELDS><PARAMS/></METADATA>"
                    "<ROWDATA><ROW COD=\"1\" TEXTO=\"");
            f.write(valor);
            f.write("\"/><ROW COD=\"2\" TEXTO=\"CURTO\"/><ROW COD=\"3\" TEXTO=\"" + medio.toLatin1() +
                    "\"/></ROWDATA></DATAPACKET>");
        }
        auto f = abre(pasta);
        QElapsedTimer t;
        t.start();
        escolhe(*f, QStringLiteral("ENORME.XML"));
        (void)f->grab(); // painted whole, the grid with its cells
        const qint64 ms = t.elapsed();
        QVERIFY2(ms < 15000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QVERIFY(MessageService::history().empty());

        const int texto = f->Modelo->ColumnOfField(QStringLiteral("TEXTO"));
        auto celula = [&](int linha) { return f->Modelo->index(linha, texto); };
        // The long rows read into the grid's cache (another record current),
        // then as the current record.
        for (int atual : {2, 1, 3}) {
            f->Cds.SetRecNo(atual);
            f->DsCds->RecordChanged();
            const QString mostrado = celula(0).data(Qt::DisplayRole).toString();
            QCOMPARE(mostrado.size(), DataSetModel::ShownChars + 1);
            QVERIFY(mostrado.endsWith(u'…'));
            QCOMPARE(mostrado.chopped(1), QString::fromLatin1(valor.left(DataSetModel::ShownChars)));
            QCOMPARE(celula(0).data(Qt::EditRole).toString(), QString::fromLatin1(valor));
            QCOMPARE(celula(2).data(Qt::DisplayRole).toString(), medio.left(DataSetModel::ShownChars) + u'…');
            QCOMPARE(celula(2).data(Qt::EditRole).toString(), medio);
            QCOMPARE(celula(1).data(Qt::DisplayRole).toString(), QStringLiteral("CURTO"));
            QVERIFY(!(celula(0).flags() & Qt::ItemIsEditable));
            QVERIFY(celula(1).flags() & Qt::ItemIsEditable);
            QVERIFY(celula(2).flags() & Qt::ItemIsEditable);
        }
        // The editor of a cut value holds it whole.
        f->DBGrid1->setCurrentIndex(celula(2));
        f->DBGrid1->edit(celula(2));
        auto *editor = f->DBGrid1->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), medio);
        QTest::keyClick(editor, Qt::Key_Escape);
        f->Cds.First();
        QCOMPARE(f->Cds.FieldByName(QStringLiteral("TEXTO")).AsString().size(), valor.size());
    }

    // A row edited and not saved yet: Esc, in the grid or in the list of
    // files, ends nothing; "Salvar" then writes the edit.
    void escComLinhaEditada()
    {
        novosPadroes();
        auto f = abre(m_padroes);
        escolhe(*f, QStringLiteral("TABELA.XML"));
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        const QModelIndex nome = f->Modelo->index(1, f->Modelo->ColumnOfField(QStringLiteral("NOME")));
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, f->DBGrid1->visualRect(nome).center());
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NOVO"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(nome.data().toString(), QStringLiteral("NOVO"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(f->isVisible());
        f->Lista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->Lista, Qt::Key_Escape);
        QVERIFY(f->isVisible());
        QCOMPARE(nome.data().toString(), QStringLiteral("NOVO"));
        QVERIFY(MessageService::history().empty());
        QTest::mouseClick(f->BtnSalvar, Qt::LeftButton);
        QCOMPARE(ultimaMensagem(), QStringLiteral("Arquivo Salvo com Sucesso!"));
        ClientDataSet lido;
        lido.LoadFromFile(m_padroes + QStringLiteral("TABELA.XML"));
        QCOMPARE(coluna(lido, QStringLiteral("NOME")), QStringList({"PRIMEIRO", "NOVO", "TERCEIRO"}));
    }

    // The window closed while a cell's editor is open, as when the program
    // ends with it on screen: the typed text goes into the table, which
    // still exists.
    void fechaComEditorAberto()
    {
        novosPadroes();
        auto f = abre(m_padroes);
        escolhe(*f, QStringLiteral("TABELA.XML"));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        const QModelIndex nome = f->Modelo->index(1, f->Modelo->ColumnOfField(QStringLiteral("NOME")));
        f->DBGrid1->setCurrentIndex(nome);
        f->DBGrid1->edit(nome);
        auto *editor = f->DBGrid1->findChild<QLineEdit *>();
        QVERIFY(editor && editor->hasFocus());
        QCOMPARE(editor->text(), QStringLiteral("SEGUNDO"));
        editor->setText(QStringLiteral("DIGITADO"));
        ClientDataSet *cds = &f->Cds;
        bool gravado = false;
        QObject::connect(f->DsCds, &DataSource::fieldChanged, f.get(), [&] {
            gravado = cds->FieldByName(QStringLiteral("NOME")).AsString() == QStringLiteral("DIGITADO");
        });
        f.reset();
        QVERIFY(gravado);
    }

    // Typed folders: an empty one lists nothing, a missing one is refused;
    // the folder button lists the chosen one and records it.
    void pastas()
    {
        const QString vazia = m_amb->dir.root() + QStringLiteral("vazia/");
        QVERIFY(QDir().mkpath(vazia));
        auto f = abre(m_geracao);
        escolhe(*f, kEmpenho);
        f->EdtLocal->setText(vazia);
        f->EdtLocalExit();
        QCOMPARE(f->Lista->count(), 0);
        QCOMPARE(f->PainelArquivos->text(), QStringLiteral("   Foi encontrado 000 Arquivo(s)"));
        QVERIFY(MessageService::history().empty());

        f->EdtLocal->setText(m_amb->dir.root() + QStringLiteral("nenhuma/"));
        f->EdtLocalExit();
        QCOMPARE(ultimaMensagem(), QStringLiteral("Pasta não Encontrada. Verifique!"));
        QVERIFY(!f->Cds.Active());
        QVERIFY(!f->BtnFiltrar->isEnabled() && !f->BtnSalvar->isEnabled());

        const auto antes = TFrmZelbo2016::EscolhePasta;
        TFrmZelbo2016::EscolhePasta = [&](QWidget *, const QString &titulo, const QString &) {
            return titulo == QStringLiteral("Selecione onde o Arquivo será Gerado") ? m_amb->saida + "/CARGA MENSAL (JANEIRO)"
                                                                                      : QString();
        };
        f->BtnPasta->click();
        TFrmZelbo2016::EscolhePasta = antes;
        QCOMPARE(f->EdtLocal->text(), m_geracao);
        QCOMPARE(f->Lista->count(), 3);
        QCOMPARE(IniFile(m_amb->dir.root() + QStringLiteral("ARQ2016/QZVQXPARAM.INI"))
                     .ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHOVISUAL"), QString()),
                 m_geracao);
    }

    // The folder button on a folder whose name the settings file's
    // Windows-1252 cannot hold: the folder is listed but not recorded (it
    // was, with "?" in its place), the one recorded before stays, and one
    // box says so by the field's name, the focus then on the folder.
    void pastaQueOIniNaoGuarda_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("caractere"); // named by the box; "": no box, the folder recorded
        QTest::newRow("acentos do português") << QStringLiteral("pasta ação") << "";
        QTest::newRow("ômega") << QStringLiteral("pasta \u03A9") << QStringLiteral("\"\u03A9\"");
        QTest::newRow("marca de direção") << QStringLiteral("pasta\u200E") << "U+200E";
    }

    void pastaQueOIniNaoGuarda()
    {
        QFETCH(QString, nome);
        QFETCH(QString, caractere);
        const QString ini = m_amb->dir.root() + QStringLiteral("ARQ2016/QZVQXPARAM.INI");
        IniFile(ini).WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHOVISUAL"), m_geracao);
        const QString pasta = m_amb->dir.root() + nome;
        QVERIFY(QDir().mkpath(pasta));
        packet(pasta + QLatin1Char('/') + kEmpenho, {"EMP_Numero"}, {{"0001"}});
        auto f = abre(m_geracao);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::mouseClick(f->MemoFiltro->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f->MemoFiltro);
        MessageService::clearHistory();

        const auto antes = TFrmZelbo2016::EscolhePasta;
        TFrmZelbo2016::EscolhePasta = [&pasta](QWidget *, const QString &, const QString &) { return pasta; };
        QTest::mouseClick(f->BtnPasta, Qt::LeftButton);
        TFrmZelbo2016::EscolhePasta = antes;
        QCOMPARE(f->EdtLocal->text(), pasta + QLatin1Char('/'));
        QCOMPARE(f->Lista->count(), 1);
        QCOMPARE(IniFile(ini).ReadString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHOVISUAL"), QString()),
                 caractere.isEmpty() ? pasta + QLatin1Char('/') : m_geracao);
        if (caractere.isEmpty()) {
            QVERIFY(MessageService::history().empty());
            return;
        }
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Pasta Não Guardada no Campo Local da pasta dos arquivos "
                                                         "XML!!! O caractere %1 do nome da pasta não existe na página "
                                                         "de código Windows-1252 do arquivo de configurações "
                                                         "QZVQXPARAM.INI, que por isso não guarda esta pasta. Os "
                                                         "arquivos dela foram listados, mas ela não fica guardada nas "
                                                         "configurações.")
                                              .arg(caractere)});
        QCOMPARE(MessageService::history().back().icon, MsgIcon::Warning);
        QCOMPARE(QApplication::focusWidget(), f->EdtLocal);
        // Leaving the folder lists it again and says nothing more.
        QTest::keyClick(f->EdtLocal, Qt::Key_Tab);
        QCOMPARE(mensagens().size(), 1);
        QCOMPARE(f->Lista->count(), 1);
    }
};

QTEST_MAIN(TstVisualiza)
#include "tst_visualiza.moc"
