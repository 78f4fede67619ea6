// The non-submission justification editor over real files in a temporary
// folder: one file per submission type, saved after every change.
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"
#include "engine/ui/UJustificaDoc.h"
#include "engine/uDadosZelbo2016.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Drives the justification editor through its real buttons and fields, then checks the saved XML
// by reading it back from disk. Each test builds an Editor, which owns a temporary folder, the
// data module and the form, and acts on it through clicks and typed keys. Results are read from
// the file, from the form's shared data set (Dados) and from the message history. The message
// service and PathTIPO are state outside the form, so init() resets the message service before
// each run.
const QString kArquivo = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");

// Loads the file into a data set of its own, so a test sees what was saved and not what the form
// holds in memory. Each record becomes one list of strings in the file's field order: PDF name,
// type, description, CPF, internet page.
QList<QStringList> registros(const QString &caminho)
{
    ClientDataSet ds;
    ds.LoadFromFile(caminho);
    QList<QStringList> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (int i = 0; i < ds.FieldCount(); ++i)
            l << ds.Fields(i).AsString();
        out << l;
    }
    return out;
}

// Raw bytes, for checks that the parsed records cannot make: that a file did not change at all, or
// how an empty packet is written.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Editor {
    // Members are destroyed in reverse order: the form first, then the data module, then the
    // folder with its files. Keep this order, so that the form never outlives the other two.
    QTemporaryDir dir;
    std::unique_ptr<TDMZelbo2016> dmz = std::make_unique<TDMZelbo2016>();
    std::unique_ptr<TFrmJustificaDoc> f;

    // tipo is the index in ComboEnvio: 0 CARGA_INICIAL, 1 ORCAMENTO, 2 MENSAL, 3 TEMPESTIVO. A
    // caller that passes its own saida must build its own paths, because arquivo() always points
    // into dir.
    explicit Editor(int tipo = 0, const QString &saida = {})
    {
        f = std::make_unique<TFrmJustificaDoc>();
        // Path and type are set before show(), since the tests expect the folder and file of that
        // type to be ready once the constructor returns. The default path has no final slash;
        // arquivoEPastaComProblema() passes one that has it.
        f->PathXML = saida.isEmpty() ? dir.path() + QStringLiteral("/saida") : saida;
        f->Tipo = tipo;
        f->show();
    }
    QString arquivo(const QString &sub) const { return dir.path() + QStringLiteral("/saida/") + sub + QLatin1Char('/') + kArquivo; }

    // "Incluir", the fields typed, "Confirmar".
    void inclui(const QString &pdf, const QString &cpf, int tipo, const QString &descricao, const QString &pagina = {})
    {
        f->BtnIncluir->click();
        QTest::keyClicks(f->DBEdtNomeArqPDF, pdf);
        QTest::keyClicks(f->DBEdtCPF, cpf);
        // tipo is the code as saved, counted from 1, while the combo counts from 0: code 2 selects
        // index 1. Code 0 gives index -1, which is no selection, as the "sem tipo" row needs.
        f->ComboTipoJust->setCurrentIndex(tipo - 1);
        QTest::keyClicks(f->DBEdtDescJustificativa, descricao);
        QTest::keyClicks(f->DBEdtPaginaInternet, pagina);
        f->BtnConfirma->click();
    }
    // True when the form is at rest, with no record being edited: Confirmar and the PDF field are
    // disabled, the other buttons and the type combo are enabled, and the close button reads
    // "Fecha&r" and not "Cancela&r".
    bool consulta() const
    {
        return f->BtnIncluir->isEnabled() && f->BtnAlterar->isEnabled() && f->BtnExcluir->isEnabled() &&
               f->BtnLimpar->isEnabled() && !f->BtnConfirma->isEnabled() && f->BtnFechar->isEnabled() &&
               f->BtnFechar->text() == QLatin1String("Fecha&r") && !f->DBEdtNomeArqPDF->isEnabled() &&
               f->ComboEnvio->isEnabled();
    }
};

// Texts of the messages since the last clearHistory(), in history order. Comparing the whole list
// also proves that no extra message appeared.
QStringList mensagens()
{
    QStringList out;
    for (const MessageRequest &m : MessageService::history())
        out << m.text;
    return out;
}

} // namespace

class TstJustificaDoc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The answerer must be set
    // again because excluir() and limpar() leave one that says Yes; this one gives each question
    // its default answer.
    void init()
    {
        MessageService::clearHistory();
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    // The type's folder and an empty file are made when missing.
    void abreCriaPastaEArquivo()
    {
        Editor e(2);
        QCOMPARE(e.f->windowTitle(), QStringLiteral("QZV - QX"));
        QCOMPARE(e.f->ComboEnvio->currentText(), QStringLiteral("Mensal"));
        QVERIFY(QFile::exists(e.arquivo(QStringLiteral("MENSAL"))));
        QVERIFY(registros(e.arquivo(QStringLiteral("MENSAL"))).isEmpty());
        // PathTIPO ends in a backslash although the rest of the path uses forward slashes; the
        // status bar shows the same folder with a forward slash at the end.
        QCOMPARE(PathTIPO, e.dir.path() + QStringLiteral("/saida/MENSAL\\"));
        // Shown in this machine's separators (the folder kept as the suite writes it).
        QCOMPARE(e.f->StatusBar1->text(), QStringLiteral("  Caminho do XML: ") + e.dir.path() + QStringLiteral("/saida/MENSAL/"));
        QVERIFY(e.consulta());
        // Only the folder of the chosen type may appear; opening the form must not create those of
        // the other types.
        QCOMPARE(QDir(e.dir.path() + QStringLiteral("/saida")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("MENSAL")}));
    }

    // "Confirmar" tests the required fields in order; with all four the
    // record is saved (the internet page may stay empty).
    void confirmar_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mensagem");
        // Name of the control that must hold the focus after a refusal. An empty name marks the
        // row where the save succeeds, and confirmar() branches on it.
        QTest::addColumn<QString>("foco");
        QTest::newRow("nada") << "" << "" << 0 << "" << "Campo \"Nome do Arquivo PDF\" Obrigatório!!!"
                              << "DBEdtNomeArqPDF";
        // The fields after the missing one vary, but the message must name the first gap in the
        // order PDF, CPF, type, description. In "nada" all four are missing and only the PDF name
        // is reported.
        QTest::newRow("sem cpf") << "LEI_00001_2016" << "" << 1 << "grande"
                                 << "Campo \"CPF do Responsável\" Obrigatório!!!" << "DBEdtCPF";
        QTest::newRow("sem tipo") << "LEI_00001_2016" << "314.159.265-90" << 0 << "grande"
                                  << "Campo \"Tipo de Justificativa\" Obrigatório!!!" << "ComboTipoJust";
        QTest::newRow("sem descrição") << "LEI_00001_2016" << "314.159.265-90" << 2 << ""
                                       << "Campo \"Descrição da Justificativa\" Obrigatório!!!"
                                       << "DBEdtDescJustificativa";
        QTest::newRow("completo") << "LEI_00001_2016" << "314.159.265-90" << 2 << "arquivo grande demais"
                                  << "Registro Gravado com Sucesso!!!" << "";
    }
    void confirmar()
    {
        QFETCH(QString, pdf);
        QFETCH(QString, cpf);
        QFETCH(int, tipo);
        QFETCH(QString, descricao);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Editor e;
        e.inclui(pdf, cpf, tipo, descricao);
        QCOMPARE(mensagens(), QStringList({mensagem}));
        const QString arq = e.arquivo(QStringLiteral("CARGA_INICIAL"));
        if (foco.isEmpty()) {
            QCOMPARE(MessageService::history().back().caption, QStringLiteral("Informação"));
            // The file's field order differs from the typing order: the type code and description
            // come before the CPF. The page was left empty and is saved as an empty string.
            QCOMPARE(registros(arq), QList<QStringList>({{pdf, QString::number(tipo), descricao, cpf, QString()}}));
            QVERIFY(e.consulta());
            QCOMPARE(e.f->ComboTipoJust->currentIndex(), tipo - 1);
        } else {
            // After a refusal the edit stays open, with the focus on the missing field and nothing
            // written to the file.
            QCOMPARE(e.f->focusWidget() ? e.f->focusWidget()->objectName() : QString(), foco);
            QVERIFY(e.f->BtnConfirma->isEnabled());
            QVERIFY(registros(arq).isEmpty());
        }
    }

    // "Cancelar" after "Incluir" leaves the file as it was.
    void cancelarAposIncluir()
    {
        Editor e;
        e.inclui(QStringLiteral("DECR_00010_2016"), QStringLiteral("271.828.182-05"), 1, QStringLiteral("grande"));
        const QString arq = e.arquivo(QStringLiteral("CARGA_INICIAL"));
        // Taken with one record already saved, so the comparison after cancelling covers real
        // content and not just an empty packet.
        const QByteArray antes = conteudo(arq);
        e.f->BtnIncluir->click();
        QCOMPARE(e.f->BtnFechar->text(), QStringLiteral("Cancela&r"));
        QVERIFY(e.f->BtnFechar->isEnabled() && e.f->BtnConfirma->isEnabled() && !e.f->BtnIncluir->isEnabled());
        QTest::keyClicks(e.f->DBEdtNomeArqPDF, QStringLiteral("OUTRO"));
        e.f->BtnFechar->click();
        QVERIFY(e.consulta());
        QCOMPARE(conteudo(arq), antes);
        QCOMPARE(TFrmJustificaDoc::Dados().RecordCount(), 1);
        QVERIFY(e.f->isVisible()); // the first press only cancels
        e.f->BtnFechar->click();
        QVERIFY(!e.f->isVisible());
    }

    // Each submission type keeps its own file.
    void tiposSeparados()
    {
        Editor e;
        e.inclui(QStringLiteral("A"), QStringLiteral("1"), 1, QStringLiteral("inicial"));
        // Changing the combo switches the data set to the other type's file. Dados() holds one
        // type at a time, so the count drops from 1 to 0 here and returns to 1 when index 0 is
        // chosen again.
        e.f->ComboEnvio->setCurrentIndex(1);
        QCOMPARE(TFrmJustificaDoc::Dados().RecordCount(), 0);
        e.inclui(QStringLiteral("B"), QStringLiteral("2"), 2, QStringLiteral("orcamento"));
        e.inclui(QStringLiteral("C"), QStringLiteral("3"), 2, QStringLiteral("orcamento 2"));
        e.f->ComboEnvio->setCurrentIndex(0);
        QCOMPARE(TFrmJustificaDoc::Dados().RecordCount(), 1);
        QCOMPARE(e.f->DBEdtNomeArqPDF->text(), QStringLiteral("A"));
        QCOMPARE(registros(e.arquivo(QStringLiteral("CARGA_INICIAL"))).size(), 1);
        QCOMPARE(registros(e.arquivo(QStringLiteral("ORCAMENTO"))).size(), 2);
        QCOMPARE(registros(e.arquivo(QStringLiteral("ORCAMENTO"))).at(1).at(2), QStringLiteral("orcamento 2"));
    }

    // "Alterar" edits the current record; the file follows.
    void alterar()
    {
        Editor e(3);
        // With no records, Alterar only gives a message; the inclusion that follows shows that the
        // form is still usable.
        e.f->BtnAlterar->click();
        QCOMPARE(mensagens(), QStringList({QStringLiteral("Não existem registros para alterar!!!")}));
        QCOMPARE(MessageService::history().back().caption, QStringLiteral("Informação"));
        e.inclui(QStringLiteral("PLICDOC_1"), QStringLiteral("1"), 1, QStringLiteral("antes"));
        e.f->BtnAlterar->click();
        QCOMPARE(e.f->ComboTipoJust->currentIndex(), 0);
        // keyClicks() inserts into the text already there, so without clear() the old description
        // would remain beside the new one.
        e.f->DBEdtDescJustificativa->clear();
        QTest::keyClicks(e.f->DBEdtDescJustificativa, QStringLiteral("depois"));
        e.f->ComboTipoJust->setCurrentIndex(1);
        e.f->BtnConfirma->click();
        // Still a single record: the edit replaced it. Index 1 is saved as "2", while the PDF name
        // and CPF, which were not touched, keep their values.
        QCOMPARE(registros(e.arquivo(QStringLiteral("TEMPESTIVO"))),
                 QList<QStringList>({{"PLICDOC_1", "2", "depois", "1", ""}}));
    }

    // Deleting asks first (No by default); deleting the only record leaves
    // an empty packet.
    void excluir()
    {
        Editor e;
        e.f->BtnExcluir->click();
        QCOMPARE(mensagens(), QStringList({QStringLiteral("Não existem registros para excluir!!!")}));
        e.inclui(QStringLiteral("A"), QStringLiteral("1"), 1, QStringLiteral("d"));
        MessageService::clearHistory();
        e.f->BtnExcluir->click();
        // The question being the last message shows that the default No ended the action: no
        // success message followed, and the record is still in the file.
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Deseja realmente Excluir o Registro?"));
        QCOMPARE(MessageService::history().back().defaultResult, int(mrNo));
        QCOMPARE(registros(e.arquivo(QStringLiteral("CARGA_INICIAL"))).size(), 1);
        MessageService::setAnswerer([](const MessageRequest &) { return int(mrYes); });
        e.f->BtnExcluir->click();
        QCOMPARE(MessageService::history().back().text, QStringLiteral("Registro Excluído com Sucesso!!!"));
        QVERIFY(registros(e.arquivo(QStringLiteral("CARGA_INICIAL"))).isEmpty());
        // The file must remain a packet with an empty ROWDATA element. Both XML spellings of an
        // empty element are accepted.
        QVERIFY(conteudo(e.arquivo(QStringLiteral("CARGA_INICIAL"))).contains("<ROWDATA/>") ||
                conteudo(e.arquivo(QStringLiteral("CARGA_INICIAL"))).contains("<ROWDATA></ROWDATA>"));
    }

    // "Limpar XML" empties the file after its own question.
    void limpar()
    {
        Editor e;
        e.inclui(QStringLiteral("A"), QStringLiteral("1"), 1, QStringLiteral("d"));
        // Two records, so that emptying the file can be told apart from deleting just the current
        // one.
        e.inclui(QStringLiteral("B"), QStringLiteral("1"), 1, QStringLiteral("d"));
        MessageService::clearHistory();
        e.f->BtnLimpar->click();
        const MessageRequest q = MessageService::history().back();
        QCOMPARE(q.text, QStringLiteral("Deseja Realmente Eliminar \"TODOS\" os Registros deste XML?"));
        QCOMPARE(q.buttonCaptions, QStringList({QStringLiteral("&Sim"), QStringLiteral("&Não")}));
        QCOMPARE(q.defaultResult, int(mrNo));
        QCOMPARE(registros(e.arquivo(QStringLiteral("CARGA_INICIAL"))).size(), 2);
        MessageService::setAnswerer([](const MessageRequest &) { return int(mrYes); });
        e.f->BtnLimpar->click();
        QVERIFY(registros(e.arquivo(QStringLiteral("CARGA_INICIAL"))).isEmpty());
        QCOMPARE(TFrmJustificaDoc::Dados().RecordCount(), 0);
    }

    // An unreadable file is replaced by an empty one; a folder that cannot
    // be made is an error and the type stays.
    void arquivoEPastaComProblema()
    {
        // The damaged file and the blocked folder must exist before the form opens, so this test
        // prepares its own folder. Declared before the Editor, it is also removed after it.
        QTemporaryDir d;
        QDir().mkpath(d.path() + QStringLiteral("/saida/MENSAL"));
        QFile lixo(d.path() + QStringLiteral("/saida/MENSAL/") + kArquivo);
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write("isto não é um pacote");
        lixo.close();
        // A plain file with the folder's name makes creating the folder fail whatever the user's
        // permissions.
        QFile bloqueio(d.path() + QStringLiteral("/saida/ORCAMENTO"));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly)); // a file where the folder should be
        bloqueio.close();

        Editor e(2, d.path() + QStringLiteral("/saida/"));
        QCOMPARE(TFrmJustificaDoc::Dados().RecordCount(), 0);
        QVERIFY(registros(d.path() + QStringLiteral("/saida/MENSAL/") + kArquivo).isEmpty());
        e.f->ComboEnvio->setCurrentIndex(1);
        // This is the only message in the history, so replacing the unreadable file on opening was
        // silent.
        QCOMPARE(mensagens(), QStringList({QStringLiteral("Não é possível criar o diretório: ") + d.path() +
                                           QStringLiteral("/saida/ORCAMENTO/")}));
        // After the failed change from index 1, both the combo and PathTIPO must be back on
        // MENSAL, so that later saves go to a folder that exists.
        QCOMPARE(e.f->ComboEnvio->currentIndex(), 2);
        QCOMPARE(PathTIPO, d.path() + QStringLiteral("/saida/MENSAL\\"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstJustificaDoc)
#include "tst_justificadoc.moc"
