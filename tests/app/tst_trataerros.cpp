// Error translation: the application-wide handler and Tratar_Erro, fed with
// the errors our dataset layer and the embedded Firebird engine really raise.
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"
#include "app/ui/QzvqxApplication.h"
#include "platform/SqlClientDataSet.h"
#include "TestDb.h"
#include "app/TrataErros.h"
#include "app/uAppException.h"

#include <QtTest>

namespace {

// One message box a test expects to have been shown. The text may hold the marks %M and %U, which
// traducao replaces before comparing.
struct Caixa {
    QString caption;
    MsgIcon icon;
    QString text;
};
using Caixas = QList<Caixa>;

// Written to the settings file by preparaBanco and expected back inside the messages, so both
// sides must use this one constant.
const QString kSite = QStringLiteral("https://suporte.exemplo.com.br");

// The message for a field missing from a dataset. Its wording differs from the one for a column
// the database does not know; those rows spell out their own text.
QString estruturaCampo(const QString &campo, const QString &tabela)
{
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + tabela +
           QStringLiteral("!! \rAtualize a estrutura dos arquivos!!!\r"
                          "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                          "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VOLNAR\" "
                          "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"") +
           kSite + QStringLiteral("\" - \"Downloads\".");
}

// An event handler that lets an error escape.
class Lancador : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw EDatabaseError(QStringLiteral("Key violation"));
        return QObject::event(e);
    }
};

} // namespace

// Lets the list travel through a test table, whose cells are stored as QVariant. The macro
// specialises a Qt template and so has to stand outside the namespace.
Q_DECLARE_METATYPE(Caixa)
Q_DECLARE_METATYPE(Caixas)

class TstTrataErros : public QObject {
    Q_OBJECT

    TestProgramDir m_dir;
    std::unique_ptr<TDM> m_dm;

    // Runs on demand and not from initTestCase, because preparing the database also reads the
    // settings and so installs the error handler, and erroNoLacoDeEventos first needs the state
    // without it. m_dm doubles as the "already done" mark.
    void preparaBanco()
    {
        if (m_dm)
            return;
        m_dm = m_dir.makeModule();
        // These settings come back in the translations: the site in the structure messages, the
        // contact and e-mail in the one about corruption.
        m_dir.writeIni(QStringLiteral("\r\n[QZVQX]\r\nSiteFabricante=%1\r\nContatoSuporte=Fulano de Tal\r\n"
                                      "EmailSuporte=fulano@exemplo.com.br\r\n")
                           .arg(kSite));
        DM->Conexao.Open();
        // Parent and child tables with a foreign key and a unique index.
        DM->Conexao.Exec(QStringLiteral("CREATE TABLE TPAI (ID INTEGER NOT NULL, CONSTRAINT PK_TPAI PRIMARY KEY (ID))"));
        // The constraint is named because Tratar_Erro picks that name out of the engine's message,
        // and the test compares it.
        DM->Conexao.Exec(QStringLiteral("CREATE TABLE TFILHO (ID INTEGER NOT NULL, PAI INTEGER, NOME VARCHAR(10), "
                                        "CONSTRAINT FK_TFILHO_PAI FOREIGN KEY (PAI) REFERENCES TPAI (ID))"));
        DM->Conexao.Exec(QStringLiteral("CREATE UNIQUE INDEX UNQ1_TFILHO ON TFILHO (NOME)"));
        DM->Conexao.Exec(QStringLiteral("INSERT INTO TPAI VALUES (1)"));
        // With these rows in place, deleting parent 1 breaks the foreign key, inserting parent 1
        // again breaks the primary key, and a second 'a' breaks the unique index.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO TFILHO VALUES (1, 1, 'a')"));
    }

    // User attachments to the database (the temporary ones of Tratar_Erro
    // must be gone when it returns).
    int anexos()
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Firebird numbers its attachments, so a changed value shows that the main connection was
    // opened anew.
    int conexaoAtual()
    {
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A second attachment with the settings of the main one.
    std::unique_ptr<SqlConnection> outraConexao()
    {
        // ConexaoBeforeConnect is called by hand to fill in the settings, so it has to come before
        // Open. The caller owns the connection; where it is used as a temporary, the object ends
        // with the statement.
        auto c = std::make_unique<SqlConnection>(QStringLiteral("OutroUsuario"));
        DM->ConexaoBeforeConnect(*c);
        c->Open();
        return c;
    }

    // Raises the error a row asks for: a text of a given kind, or the real
    // error of an operation on the dataset layer or the database (each of
    // which must fail).
    void provoca(const QString &origem, const QString &entrada)
    {
        // "db", "outro" and "std" differ in class but carry the text as given, so a row can show
        // whether the translation depends on the class.
        if (origem == QLatin1String("db"))
            throw EDatabaseError(entrada);
        if (origem == QLatin1String("outro"))
            throw Exception(entrada);
        if (origem == QLatin1String("std"))
            throw std::runtime_error(entrada.toStdString());
        // mid(7) drops "status:", so "status:335544665" gives code 335544665; the row's text goes
        // along as the error's message.
        if (origem.startsWith(QLatin1String("status:")))
            throw EFirebirdStatusError(origem.mid(7).toLong(), entrada);
        if (origem == QLatin1String("sql")) {
            DM->Conexao.Exec(entrada);
            return;
        }
        if (origem == QLatin1String("queda")) {
            // Another attachment cuts ours off, as the server does on shutdown.
            const int id = conexaoAtual();
            // In Firebird, deleting its row from MON$ATTACHMENTS closes an attachment. The second
            // connection does it, and the loss shows up in the main one with the next statement.
            outraConexao()->Exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                                 {{QStringLiteral("ID"), id}});
            DM->Conexao.Exec(entrada);
            return;
        }
        if (origem == QLatin1String("rede")) {
            // A connection of its own, so the failure is not one of DM->Conexao. The row still
            // expects a reconnection, so the handler renews the main connection on the strength of
            // the error alone.
            SqlConnection c(QStringLiteral("Rede"));
            c.database = entrada;
            c.userName = QStringLiteral("SYSDBA");
            c.password = QStringLiteral("x");
            c.Open();
            return;
        }
        // The remaining kinds share this in-memory dataset code, and each makes one step go wrong:
        // a wrong state, a missing field or a bad value. A step that raises leaves the function at
        // once, so the later ones run only for other kinds.
        ClientDataSet ds(QStringLiteral("CdsCliente"));
        // The field is defined but CreateDataSet has not been called, so First meets a closed
        // dataset.
        if (origem == QLatin1String("fechado")) {
            ds.AddField(QStringLiteral("A"), FieldType::String, 10);
            ds.First();
        }
        if (origem == QLatin1String("campo")) {
            DM->CdsCliente.Open();
            DM->CdsCliente.FieldByName(entrada);
        }
        // Only "obrigatorio" marks the field as required; the row is then posted empty and Post
        // refuses it.
        const bool required = origem == QLatin1String("obrigatorio");
        ds.AddField(entrada, FieldType::Integer, 0, false, required);
        ds.CreateDataSet();
        // The value is set before Append, while the dataset is open but still browsing.
        if (origem == QLatin1String("navegacao"))
            ds.FieldByName(entrada).SetAsInteger(1);
        ds.Append();
        // 5000000000 is above 2147483647, the highest value of a 32-bit integer field. It is
        // passed as a 64-bit QVariant, so it arrives uncut.
        if (origem == QLatin1String("faixa"))
            ds.FieldByName(entrada).SetValue(QVariant(qint64(5000000000LL)));
        if (origem == QLatin1String("conversao"))
            ds.FieldByName(entrada).SetAsString(QStringLiteral("12a"));
        ds.Post();
    }

    // The user reads risk row `codigo` into `ds` (inside a transaction of
    // their own when `emTransacao`), another user runs `sql` on that row
    // (":C" its code), then the user edits it, the save still to come.
    void editaAposOutroUsuario(SqlClientDataSet &ds, int codigo, const QString &sql, bool emTransacao)
    {
        preparaBanco();
        const SqlParams chave = {{QStringLiteral("C"), codigo}};
        // Inserted before the user's transaction starts, so the row is not part of it and the
        // other attachment can change it.
        DM->Conexao.Exec(QStringLiteral("INSERT INTO QZVQX_LDORISCO (CODIGO, PASSIVO) VALUES (:C, 'Original')"), chave);
        ds.SetCommandText(QStringLiteral("SELECT * FROM QZVQX_LDORISCO WHERE CODIGO = :C"));
        ds.SetParam(QStringLiteral("C"), codigo);
        ds.SetKeyFields(QStringLiteral("CODIGO"));
        if (emTransacao)
            DM->Conexao.StartTransaction();
        // With `emTransacao` the row is read inside the transaction, before the other user's
        // statement, and a later save meets an update conflict. Without it, the save meets the row
        // as the other user left it.
        ds.Open();
        outraConexao()->Exec(sql, chave);
        ds.Edit();
        ds.FieldByName(QStringLiteral("PASSIVO")).SetAsString(QStringLiteral("Precatórios"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    // An error an event handler lets escape reaches the user instead of
    // ending the program: as it is before the handler is installed (which
    // the first reading of the settings file does), translated after.
    void erroNoLacoDeEventos()
    {
        // Confirms that the test runs under the program's application class, whose handling of
        // escaped errors is what this slot checks.
        QVERIFY(qobject_cast<QzvqxApplication *>(QCoreApplication::instance()));
        // Holds only as long as nothing has read the settings file, so this slot has to stay
        // before the others, which call preparaBanco.
        QVERIFY(!appExceptionInstalled());
        Lancador alvo;
        QEvent ev(QEvent::User);
        MessageService::clearHistory();
        // sendEvent passes through the application's notify(), so the error thrown in
        // Lancador::event comes up through QzvqxApplication.
        QCoreApplication::sendEvent(&alvo, &ev);
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history()[0].caption, QStringLiteral("Erro"));
        QCOMPARE(MessageService::history()[0].icon, MsgIcon::Error);
        QCOMPARE(MessageService::history()[0].text, QStringLiteral("Key violation"));

        preparaBanco();
        QVERIFY(appExceptionInstalled());
        MessageService::clearHistory();
        QCoreApplication::sendEvent(&alvo, &ev);
        QCOMPARE(MessageService::history().size(), size_t(1));
        QCOMPARE(MessageService::history()[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(MessageService::history()[0].icon, MsgIcon::Warning);
        QCOMPARE(MessageService::history()[0].text,
                 QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    }

    void traducao_data()
    {
        QTest::addColumn<QString>("via");         // "app": the handler; "trata": Tratar_Erro
        QTest::addColumn<QString>("origem");      // how the error arises (see provoca)
        QTest::addColumn<QString>("entrada");     // its text, statement or field name
        QTest::addColumn<QStringList>("preparo"); // statements run first
        QTest::addColumn<Caixas>("esperado");     // "%M": the error's text; "%U": upper-cased
        QTest::addColumn<bool>("reconecta");

        const QString at = QStringLiteral("Atenção");
        const QString er = QStringLiteral("Erro");
        const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
        const auto info = MsgIcon::Information;
        const auto erro = MsgIcon::Error;
        auto app = [&](const char *name, const QString &origem, const QString &entrada, const Caixas &esperado,
                       bool reconecta = false) {
            QTest::newRow(name) << "app" << origem << entrada << QStringList() << esperado << reconecta;
        };
        // The prefix keeps row names apart, since "required value" and "column unknown" appear in
        // both groups. Rows added here do not expect a reconnection.
        auto trata = [&](const char *name, const QString &origem, const QString &entrada, const Caixas &esperado,
                         const QStringList &preparo = {}) {
            QTest::addRow("Tratar_Erro: %s", name) << "trata" << origem << entrada << preparo << esperado << false;
        };

        // --- the dataset layer's refusals ------------------------------
        app("field not found", "campo", "XYZ", {{estrutura, info, estruturaCampo("XYZ", "CdsCliente")}});
        // This exact text has its own warning. With a point after it, as in the next row, it takes
        // another path: an information box that quotes the original text.
        app("key violation exact", "db", "Key violation",
            {{at, MsgIcon::Warning, "Não foi possível inserir este Registro. Violação de Chave!!"}});
        app("key violation with a point", "db", "Key violation.",
            {{at, info, "Violação de chave primária! Código já existe! Verifique! \rKey violation."}});
        app("required value", "obrigatorio", "CPF", {{at, info, "O Campo 'CPF' deve ser preenchido!!"}});
        app("closed dataset", "fechado", "", {{at, info, "Um Arquivo utilizado por esta janela não está Aberto!!"}});
        app("not in edit mode", "navegacao", "VALOR", {{at, info, "O Arquivo não está em modo edição ou inserção!!"}});
        // The field name is shown in a readable form: "PercConsumo" becomes "Percentual de
        // Consumo", while "Custo" in the next range row stays as it is. Both rows have a % after
        // the entered value and the upper limit, but none after the lower one.
        app("range of a percentage", "faixa", "PercConsumo",
            {{at, info,
              "O Valor Informado de: <5000000000%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
              "estar entre  <-2147483648>  e  <2147483647%>"}});
        // The limits are read after the phrase, not from a "to" inside the field name.
        app("range of a field holding 'to'", "faixa", "Custo",
            {{at, info,
              "O Valor Informado de: <5000000000%> é Inválido!!  O Valor do Campo  <Custo>  deve estar entre  "
              "<-2147483648>  e  <2147483647%>"}});
        app("row changed by another user", "db", "Registro não encontrado ou alterado por outro usuário",
            {{at, info, "Registro não encontrado ou alterado por outro usuário"}});
        // An empty list of boxes is an expectation too: the error is swallowed without a message.
        app("empty text shows nothing", "db", "", {});
        app("conversion", "conversao", "VALOR",
            {{at, info,
              "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte "
              "Erro Ocorreu:'12a' não é um valor inteiro válido"}});

        // --- the database's own errors ---------------------------------
        app("table unknown", "sql", "SELECT * FROM TABELA_INEXISTENTE",
            {{estrutura, info,
              "A Tabela \"TABELA_INEXISTENTE\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
              "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" "
              "!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VOLNAR\" "
              "pelo atualizador automático ou pela internet no site \"" +
                  kSite + "\" - \"Downloads\". "}});
        // The column keeps its alias. No table is named for it, so the message has a gap after "na
        // tabela".
        app("column unknown", "sql", "SELECT A.COLUNA_INEXISTENTE FROM CADCLI A",
            {{estrutura, info,
              "O Campo \"A.COLUNA_INEXISTENTE\" não foi encontrado na tabela !! \rAtualize a estrutura dos "
              "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" "
              "!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VOLNAR\" "
              "através do módulo \"atualizador automático via internet\" ou pelo site \"" +
                  kSite + "\" - \"Downloads\"."}});
        // Same translation as for the engine's own error, but from a text whose parts stand on
        // lines with hyphens, raised as a plain Exception: the text alone must be enough.
        app("table unknown, client library form", "outro",
            "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-CADFOR\n-At line 1, column 15",
            {{estrutura, info,
              "A Tabela \"CADFOR\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
              "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" "
              "!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VOLNAR\" "
              "pelo atualizador automático ou pela internet no site \"" +
                  kSite + "\" - \"Downloads\". "}});
        // The handler has only its general box for this error, with the engine's words after
        // "Erro:", whereas Tratar_Erro has a message of its own for it further down.
        app("primary key", "sql", "INSERT INTO TPAI VALUES (1)", {{at, info, "O seguinte erro ocorreu...\rErro:%M"}});
        // The error's text says in Portuguese what happened and what to do,
        // the database's own words after.
        app("connection cut", "queda", "SELECT 1 FROM RDB$DATABASE",
            {{at, info, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\r%M"}}, true);
        app("server unreachable", "rede", "127.0.0.1/1:/dados/ZUNT2016.FDB",
            {{at, info, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\r%M"}}, true);

        // --- other errors ----------------------------------------------
        app("other", "outro", "Não é possível criar o diretório: /x",
            {{at, info, "O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x"}});
        app("std exception", "std", "falhou", {{at, info, "O seguinte erro ocorreu...\rErro:falhou"}});
        app("status: duplicate key", "status:335544665", "",
            {{at, info, "Chave Primária já existente. Regitro não pode ser duplicado"}});
        app("status: corruption", "status:335544404", "",
            {{at, info,
              "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate Fulano de Tal "
              "- fulano@exemplo.com.br"}});
        app("status: with message", "status:335544472", " (SYSDBA)",
            {{at, info, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador (SYSDBA)"}});
        // A code without a translation shows nothing, even when it carries a text.
        app("status: unknown code", "status:335544999", "x", {});

        // --- Tratar_Erro -----------------------------------------------
        const QString fkMsg = QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                                             "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                                             "chave estrangeira:");
        const QString pkMsg = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                                             "Operação será cancelada.\r%U");
        // The constraint name is taken out of the message together with its closing quote, so the
        // expected text ends in one.
        trata("foreign key", "sql", "DELETE FROM TPAI WHERE ID = 1", {{er, erro, fkMsg + "\nFK_TFILHO_PAI\""}});
        trata("primary key", "sql", "INSERT INTO TPAI VALUES (1)", {{er, erro, pkMsg}});
        trata("unique index", "sql", "INSERT INTO TFILHO VALUES (2, 1, 'a')", {{er, erro, pkMsg}});
        // The checks do not exclude each other: this text names both FK_A and PK_B, so two boxes
        // follow, the foreign key first.
        trata("foreign and primary key", "db", "violation of FOREIGN KEY constraint \"FK_A\" on \"PK_B\"",
              {{er, erro, fkMsg + "\nFK_A\""}, {er, erro, pkMsg}});
        trata("deadlock in any case", "db", "DeadLock - update conflicts with concurrent update",
              {{at, MsgIcon::Warning,
                "Ocorreram Problemas e as alterações não foram gravadas!\r\rO registro foi alterado por outro usuário "
                "ao mesmo tempo. Tente gravar novamente! Se persistir o problema entre em contato com seu "
                "representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r%M"}});
        // The text after "exception 3 - " is shown: the exception's name and its message, without
        // the number.
        trata("value below the cancelled", "db", "exception 3 - VALOR_MENOR_ANULADO - Valor menor que o anulado",
              {{er, erro,
                "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                "uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO - Valor menor que o "
                "anulado"}});
        trata("required value", "db", "Field 'CPF' must have a value",
              {{er, erro, "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"}});
        trata("column unknown", "sql", "SELECT COLUNA_INEXISTENTE FROM CADCLI",
              {{er, erro,
                "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                "VOLNAR...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                "Encontrado:%U"}});
        // An unrecognised text still gets a box, and Tratar_Erro still answers true.
        trata("matches nothing", "db", "Erro qualquer", {{er, erro, "Ocorreram Problemas...\rErro qualquer"}});

        const QString bloqueio = QStringLiteral("exception 7 - E_BLOQUEIO - Operação não permitida, banco de dados "
                                                "bloqueado!");
        // The person and the message shown come from CADCLI, which the row's own statement fills
        // in beforehand.
        trata("maintenance lock", "db", bloqueio,
              {{er, erro,
                "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
                "cancelada.\r\rUsuário responsável pelo bloqueio: MARIA DA SILVA\rMensagem do usuário: Fechamento "
                "do exercício\r\rErro:%M"}},
              {"UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'MARIA DA SILVA', BLOQMSG = 'Fechamento do exercício'"});
        trata("catastrophic failure, not locked", "db", "Falha catastrófica", {{er, erro, "%M"}},
              {"UPDATE CADCLI SET BLOQBANCO = 'N'"});
        // Only a to z are upper-cased: accented capitals are another text.
        trata("accented capitals", "db", "OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!",
              {{er, erro, "Ocorreram Problemas...\rOPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"}},
              {"UPDATE CADCLI SET BLOQBANCO = 'S'"});

        const QString detalhe = QStringLiteral("attempt to store duplicate value (visible to active transactions) in "
                                               "unique index \"UNQ1_DESCON_DETALHE\" - Problematic key value is "
                                               "(\"ID_RECEIT_DESCON_DETALHE\" = 5, \"ID_DESCSUB\" = 1, \"ID_SUBORD\" = 2)");
        const QString detalheMsg = QStringLiteral(
            "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme parametrizado, o "
            "sistema está controlando o saldo financeiro do desconto pelo Detalhamento da Ficha de Receita. \r\r"
            "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: "
            "Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data de encerramento. "
            "\r\rDescrição do problema: \r%M");
        // UPDATE OR INSERT sets the parameter whether or not it exists, so each row gets the
        // settings it needs in any order.
        const QString parametro = QStringLiteral(
            "UPDATE OR INSERT INTO CONFIG_ZUNT (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', '%1', '%2') "
            "MATCHING (MODULO, PARAMETRO)");
        // RECEITA_DETALHE "S" with CTA_PAG_DESCO "N" brings the detailed warning, and the general
        // key box follows. The blanks around N check that they do not count in the comparison. The
        // next row has "S" for both and gets just the general box.
        trata("discount detail key, controlled by revenue detail", "db", detalhe,
              {{at, MsgIcon::Warning, detalheMsg}, {er, erro, pkMsg}},
              {parametro.arg("RECEITA_DETALHE", "S"), parametro.arg("CTA_PAG_DESCO", " N ")});
        trata("discount detail key, not controlled", "db", detalhe, {{er, erro, pkMsg}},
              {parametro.arg("RECEITA_DETALHE", "S"), parametro.arg("CTA_PAG_DESCO", "S")});
    }

    // Raises the row's error, hands it to the translation under test and compares the boxes, then
    // checks what became of the connections.
    void traducao()
    {
        QFETCH(QString, via);
        QFETCH(QString, origem);
        QFETCH(QString, entrada);
        QFETCH(QStringList, preparo);
        QFETCH(Caixas, esperado);
        QFETCH(bool, reconecta);
        preparaBanco();
        for (const QString &sql : preparo)
            DM->Conexao.Exec(sql);
        const int antes = conexaoAtual();
        const int anexosAntes = anexos();

        MessageService::clearHistory();
        QString M;
        bool resposta = false;
        try {
            provoca(origem, entrada);
            QFAIL("no error raised");
        } catch (const std::exception &e) {
            const auto *ex = dynamic_cast<const Exception *>(&e);
            M = ex ? ex->message() : QString::fromUtf8(e.what());
            // The handler gets the exception object and can go by its class; Tratar_Erro gets
            // nothing but the text.
            if (via == QLatin1String("app"))
                frmAppException->AppException(nullptr, e);
            else
                resposta = Tratar_Erro(M);
        }
        if (via == QLatin1String("trata"))
            QVERIFY(resposta);

        const auto &h = MessageService::history();
        QCOMPARE(int(h.size()), esperado.size());
        for (int i = 0; i < esperado.size(); ++i) {
            QString text = esperado[i].text;
            // The engine's wording is known only once the error has been raised, so it is filled
            // in here. UpperAZ changes just a to z, as Tratar_Erro is expected to.
            text.replace(QLatin1String("%M"), M).replace(QLatin1String("%U"), UpperAZ(M));
            QCOMPARE(h[i].text, text);
            QCOMPARE(h[i].caption, esperado[i].caption);
            QCOMPARE(h[i].icon, esperado[i].icon);
        }
        QVERIFY(DM->Conexao.Connected());
        if (reconecta) {
            QVERIFY(conexaoAtual() != antes);
            // Two openings are possible: a lost connection or a server that did not answer. The
            // engine's own reason must follow in either case.
            QVERIFY2(M.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")) ||
                         M.startsWith(QStringLiteral("O servidor Firebird não respondeu")),
                     qPrintable(M));
            QVERIFY2(M.contains(QStringLiteral("\r\rMotivo informado pelo banco de dados: ")), qPrintable(M));
        }
        // Temporary connections must be gone, and a reconnection must replace the old attachment
        // and not add to it.
        QCOMPARE(anexos(), anexosAntes);
    }

    // An update conflict while saving loses nothing: the save is undone, the
    // user is told the edits were not saved, the program goes on and the same
    // edits are saved by the next attempt.
    void conflitoAoGravar()
    {
        SqlClientDataSet ds(QStringLiteral("CdsRisco"), &DM->Conexao);
        // The user's transaction begins before the other user's change.
        editaAposOutroUsuario(ds, 900, QStringLiteral("UPDATE QZVQX_LDORISCO SET PASSIVO = 'Outro usuário' WHERE CODIGO = :C"),
                              true);
        QVERIFY(!DM->Grava(ds));
        QCOMPARE(Erros, 1);
        // The failed Grava has also ended the transaction that the helper started, not just its
        // own work.
        QVERIFY(!DM->Conexao.InTransaction());
        // The edit is still pending, which is what makes the second Grava possible.
        QCOMPARE(ds.ChangeCount(), 1);
        const QString M = ds.LastApplyError();
        QVERIFY2(UpperAZ(M).contains(QLatin1String("DEADLOCK")), qPrintable(M));

        MessageService::clearHistory();
        QVERIFY(Tratar_Erro(M));
        QCOMPARE(MessageService::history().size(), size_t(1));
        QVERIFY(MessageService::history()[0].text.startsWith(
            QStringLiteral("Ocorreram Problemas e as alterações não foram gravadas!")));

        // The second attempt is no longer tied to the transaction begun before the other user's
        // update. It finds the row although PASSIVO is not "Original" any more, and overwrites the
        // other user's text.
        QVERIFY(DM->Grava(ds));
        QCOMPARE(ds.ChangeCount(), 0);
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT PASSIVO FROM QZVQX_LDORISCO WHERE CODIGO = 900"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Precatórios"));
    }

    // A row another user deleted after it was read: the save fails, the
    // edits stay pending and the user is told why in Portuguese.
    void registroExcluidoPorOutroUsuario()
    {
        SqlClientDataSet ds(QStringLiteral("CdsRisco"), &DM->Conexao);
        // Code 901 keeps clear of the row 900 left by the slot above. Passing false means no
        // transaction begun before the deletion, so the save finds no row instead of meeting a
        // conflict.
        editaAposOutroUsuario(ds, 901, QStringLiteral("DELETE FROM QZVQX_LDORISCO WHERE CODIGO = :C"), false);
        QVERIFY(!DM->Grava(ds));
        QCOMPARE(ds.ChangeCount(), 1);
        const QString M = ds.LastApplyError();
        QCOMPARE(M, QStringLiteral("Registro não encontrado ou alterado por outro usuário"));

        MessageService::clearHistory();
        QVERIFY(Tratar_Erro(M));
        QCOMPARE(MessageService::history().size(), size_t(1));
        // Tratar_Erro has no translation of its own for this text and puts its general heading
        // before it, while the handler shows it alone.
        QCOMPARE(MessageService::history()[0].text, QStringLiteral("Ocorreram Problemas...\r") + M);
    }
};

// The test runs under the program's own application object, so that errors
// escaping an event handler take the program's road.
#define QApplication QzvqxApplication
// QTEST_MAIN creates its object under the name QApplication, so the define must come before this
// line, and after the Qt headers, whose class it would otherwise rename.
QTEST_MAIN(TstTrataErros)
#include "tst_trataerros.moc"
