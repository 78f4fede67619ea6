/*
 * Turns an exception that reached the top of the program into a message box in Portuguese.
 * AppException keeps the error's text twice, as raised for display and in upper case for matching,
 * and the kind of the error picks the route: a status code goes to MensagemStatus, a refusal of
 * the dataset layer to the kRecusas table, the rest to tests on the text. The builders only return
 * a Caixa or its text; the mostra functions put it on the screen. A lost connection goes through
 * reconecta, which can lead back into AppException, and g_reconectando keeps that from looping.
 */
#include "app/uAppException.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "platform/IniFile.h"
#include "app/Instalacao.h"
#include "platform/MessageService.h"
#include "platform/SqlConnection.h"
#include "app/TrataErros.h"

#include <QCoreApplication>

// Null until verificaAppException creates the object, and null again once that object is
// destroyed, so test it before use.
TfrmAppException *frmAppException = nullptr;

namespace {

// Set by verificaAppException and cleared together with frmAppException, so appExceptionInstalled
// turns false once the handler is gone.
bool g_installed = false;
// True only while reconecta closes and opens the connection, including the time a failure of that
// attempt is on the screen. A lost connection reported meanwhile gets its message but starts no
// new attempt.
bool g_reconectando = false;

// The default stands in for a key that is missing, empty or blank, and also for an ini file that
// raises an error. ContatoSuporte supplies part of an error message, and an exception from here
// would end in the catch of AppException and cost the user the whole message.
QString leSuporte(const QString &key, const QString &def)
{
    try {
        IniFile ini(ArquivoIniZunt());
        const QString v = ini.ReadString(QStringLiteral("QZVQX"), key, def).trimmed();
        return v.isEmpty() ? def : v;
    } catch (...) {
        return def;
    }
}

// The boxes of the handler end up here, with a single OK button and no owner window. The answer is
// not looked at, as there is nothing to choose.
void mostra(const QString &text, const QString &caption = QStringLiteral("Atenção"),
            MsgIcon icon = MsgIcon::Information)
{
    MessageService::show({text, caption, icon, mbOK, mrOk, {}, nullptr});
}

const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
// The way to the database update, for a missing table or field. A field whose type changed needs
// another menu entry, so tipoDoCampoMudou spells out its own path.
const QString kComo = QStringLiteral(
    "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// The item that follows `marca` (upper case) in a database status text. The
// driver joins the lines of the status with " - " ("... - Table unknown -
// FOO - At line 1, column 15"); the client library's own form puts each on a
// line of its own, after a "-" ("...\n-Table unknown\n-FOO\n-At line ...").
QString itemApos(const QString &m, const QString &u, const QString &marca)
{
    // The position is found in `u` and applied to `m`, so `u` must be UpperAZ of the same `m`,
    // which keeps the length. The name is then cut from `m` with its own case.
    const int p = u.indexOf(marca);
    if (p < 0)
        return {};
    QString rest = m.mid(p + marca.size());
    if (rest.startsWith(QLatin1String(" - "))) {
        rest.remove(0, 3);
    } else {
        // The pair is tested before the single characters. With only the "\r" taken off, the "\n"
        // left in front would hide the "-" and then end the name at position 0.
        if (rest.startsWith(QLatin1String("\r\n")))
            rest.remove(0, 2);
        else if (rest.startsWith(QLatin1Char('\n')) || rest.startsWith(QLatin1Char('\r')))
            rest.remove(0, 1);
        if (rest.startsWith(QLatin1Char('-')))
            rest.remove(0, 1);
    }
    // The nearest of the three separators ends the name, whatever their order in the list. With
    // none of them the name runs to the end of the text.
    int end = rest.size();
    for (const QString &sep : {QStringLiteral(" - "), QStringLiteral("\r"), QStringLiteral("\n")}) {
        const int i = rest.indexOf(sep);
        if (i >= 0 && i < end)
            end = i;
    }
    return rest.left(end).trimmed();
}

// No connection to the database: lost while open (the server restarted or
// stopped, the network fell, the attachment was cut by the server), or not
// made (the server's network failure, "Unable to complete network request to
// host ...").
bool conexaoPerdida(const std::exception &error, const QString &u)
{
    // The type of the error is enough by itself; the text tests catch errors of other types. The
    // literal is in upper case, so `u` must be too.
    return dynamic_cast<const EConnectionLost *>(&error) || SqlConnection::IsConnectionLost(u) ||
           u.contains(QLatin1String("UNABLE TO COMPLETE"));
}

// The dataset name, before ": Field", and the field name, between the first
// two apostrophes after "Field ".
QString nomeDoCampo(const QString &m)
{
    // "CdsX: Field 'Nome' not found" gives "Nome". The search for the apostrophe starts at "Field
    // ", so one earlier in the text does no harm. Without a closing apostrophe the rest of the
    // text is taken; without "Field " or an opening one the name is empty.
    const int f = m.indexOf(QLatin1String("Field "));
    if (f < 0)
        return {};
    const int a = m.indexOf(QLatin1Char('\''), f);
    if (a < 0)
        return {};
    const int b = m.indexOf(QLatin1Char('\''), a + 1);
    return b < 0 ? m.mid(a + 1) : m.mid(a + 1, b - a - 1);
}

// Takes everything up to the end of the text, not just the next word. A missing marker gives an
// empty string, and the message built from it then names nothing.
QString textoDepois(const QString &m, const QString &marca)
{
    const int i = m.indexOf(marca);
    return i < 0 ? QString() : m.mid(i + marca.size());
}

// "<value> is not a valid value for field '<field>'. The allowed range is
// <low> to <high>".
QString mensagemFaixa(const QString &m)
{
    // The phrase must be in `m`; kRecusas calls this only for texts that contain it. "150 is not a
    // valid value for field 'PercPerda'. The allowed range is 0 to 100" gives the value "150", the
    // field "PercPerda" and the limits "0" and "100".
    const QString frase = QStringLiteral("is not a valid value for field");
    const int p = m.indexOf(frase);
    const QString valor = m.left(p).trimmed();
    QString campo;
    const int a = m.indexOf(QLatin1Char('\''), p + frase.size());
    if (a >= 0) {
        const int b = m.indexOf(QLatin1Char('\''), a + 1);
        campo = b < 0 ? m.mid(a + 1) : m.mid(a + 1, b - a - 1);
    }
    // The limits: the "to" between them is the first one after the phrase
    // (a field name may well hold a "to" of its own, as in 'Custo').
    QString baixo, alto;
    const QString faixa = QStringLiteral("The allowed range is");
    const int r = m.indexOf(faixa, p);
    if (r >= 0) {
        const int inicio = r + faixa.size();
        const int to = m.indexOf(QLatin1String("to"), inicio);
        if (to >= 0) {
            baixo = m.mid(inicio, to - inicio).trimmed();
            alto = m.mid(to + 2).trimmed();
        } else {
            // Without a "to" the whole remainder counts as the lower limit, and the upper one
            // stays empty in the message.
            baixo = m.mid(inicio).trimmed();
        }
    }
    // These two column names are replaced by readable wording; others are shown as they come in
    // the error text.
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") +
           campo.trimmed() + QStringLiteral(">  deve estar entre  <") + baixo + QStringLiteral(">  e  <") + alto +
           QStringLiteral("%>");
}

// A message box of the handler.
struct Caixa {
    QString texto;
    QString titulo = QStringLiteral("Atenção");
    MsgIcon icone = MsgIcon::Information;
};

const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// The structure messages: a table or field of the database unknown to it, a
// field of a dataset missing or of another type.
Caixa campoNaoEncontrado(const QString &M)
{
    // "CdsX: Field 'Nome' not found" gives the dataset "CdsX". When the text has no ": Field", the
    // table name is left empty and the message still names the field.
    const int d = M.indexOf(QLatin1String(": Field"));
    const QString dataset = d < 0 ? QString() : M.left(d);
    return {QStringLiteral("O Campo \"") + nomeDoCampo(M) + QStringLiteral("\" não foi encontrado na tabela ") + dataset +
                QStringLiteral("!! ") + QStringLiteral("\r") + kAtualize + QStringLiteral("\r") + kComo +
                QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\"-\"VOLNAR\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"") +
                SiteFabricante() + QStringLiteral("\" - \"Downloads\"."),
            kEstrutura};
}

// Names the field but no table, and sends the user to the correction of the structure instead of
// the database update.
Caixa tipoDoCampoMudou(const QString &M)
{
    return {QStringLiteral("O Tipo do Campo \"") + nomeDoCampo(M) + QStringLiteral("\" foi modificado !!  ") +
                QStringLiteral("\r") + kAtualize + QStringLiteral("\r") +
                QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                               "Dados\" - \"Correção da Estrutura\"!!!") +
                QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\" pela internet no site \"") +
                SiteFabricante() + QStringLiteral("\" - \"Downloads\"."),
            kEstrutura};
}

// Needs both texts: `U` to find the mark in whatever case it was written, `M` to show the table
// name unchanged.
Caixa tabelaDesconhecida(const QString &M, const QString &U)
{
    return {QStringLiteral("A Tabela \"") + itemApos(M, U, QStringLiteral("TABLE UNKNOWN")) +
                QStringLiteral("\" não foi encontrada no banco de dados !! ") + QStringLiteral("\r") + kAtualize +
                QStringLiteral("\r") + kComo + QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\"-\"VOLNAR\" pelo atualizador automático ou pela internet no site \"") +
                SiteFabricante() + QStringLiteral("\" - \"Downloads\". "),
            kEstrutura};
}

// AppException asks for this one only after the table test, so a text with both marks is reported
// as a missing table.
Caixa colunaDesconhecida(const QString &M, const QString &U)
{
    return {QStringLiteral("O Campo \"") + itemApos(M, U, QStringLiteral("COLUMN UNKNOWN")).left(19999) +
                QStringLiteral("\" não foi encontrado na tabela !! ") + QStringLiteral("\r") + kAtualize +
                QStringLiteral("\r") + kComo + QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\"-\"VOLNAR\" através do módulo \"atualizador automático via internet\" "
                               "ou pelo site \"") +
                SiteFabricante() + QStringLiteral("\" - \"Downloads\"."),
            kEstrutura};
}

QString campoObrigatorio(const QString &M)
{
    // In "Field 'Nome' must have a value" the phrase starts at 13, so `fim` is 12. The name starts
    // at 6, after "Field ", and 12 - 6 = 6 characters give "'Nome'", apostrophes included. The
    // qMax keeps the length from going negative, which mid would take as the whole rest of the
    // text.
    const int fim = M.indexOf(QLatin1String("must have a value")) - 1; // the blank before it
    return QStringLiteral("O Campo ") + M.mid(6, qMax(0, fim - 6)) + QStringLiteral(" deve ser preenchido!!");
}

QString valorExigido(const QString &M)
{
    return QStringLiteral("O Campo ") + textoDepois(M, QStringLiteral("Field: ")) + QStringLiteral(" deve ser preenchido!!");
}

QString arquivoInexistente(const QString &M)
{
    return QStringLiteral("O Arquivo não existe. -> ") + textoDepois(M, QStringLiteral("File: "));
}

// Reached by texts that hold "Key violation" among other words; the bare text is caught by the
// first entry of kRecusas. The original text is appended so that its other words still reach the
// user.
QString chaveRepetida(const QString &M)
{
    return QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + M;
}

// A refusal of the dataset layer whose words are `texto` (the whole text, or
// part of it): its message, fixed or made from the error's text.
struct Recusa {
    // True compares the whole text, false looks for `texto` anywhere in it. "Key violation" is in
    // the table both ways: the whole-text entry has to stay before the other, which would match
    // the same text.
    bool inteiro;
    const char *texto;
    // Fixed message, read as UTF-8. An entry needs either this or `monta`; `monta` wins if both
    // are set.
    const char *mensagem;
    // Returns the text of the box only; caixaDaRecusa adds the title and the icon of the entry.
    QString (*monta)(const QString &M) = nullptr;
    MsgIcon icone = MsgIcon::Information;
};

// The first that matches gives the message.
const Recusa kRecusas[] = {
    {true, "Key violation", "Não foi possível inserir este Registro. Violação de Chave!!", nullptr, MsgIcon::Warning},
    {true, "Master has detail records. Cannot delete or modify.",
     "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente "
     "novamente..."},
    {false, "a valid date", "Data inválida, favor redigitá-la."},
    {false, "must have a value", nullptr, &campoObrigatorio},
    {false, "Record locked by another user",
     "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde."},
    {true, "Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
    {false, "Field value required", nullptr, &valorExigido},
    {true, "Cannot perform this operation on a closed dataset", "Um Arquivo utilizado por esta janela não está Aberto!!"},
    {false, "There is no default printer currently selected",
     "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
    {false, "Table does not exist", nullptr, &arquivoInexistente},
    {false, "Dataset not in edit or insert mode", "O Arquivo não está em modo edição ou inserção!!"},
    {false, "Cannot focus a disable", "Não é possível focar uma janela invisível ou inexistente!!"},
    {false, "empty dataset", "Operação inválida em uma tabela vazia!!"},
    {false, "Circular datalinks are not", "Ocorreu um Circular Datalink!!"},
    {false, "is not a valid floating point", "Número inválido favor redigitá-lo!"},
    {false, "Key violation", nullptr, &chaveRepetida},
    {false, "Invalid input value.",
     "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
    {false, "is not a valid value for field", nullptr, &mensagemFaixa},
};

// The message of a refusal of the dataset layer; false when none is known
// for its text.
bool caixaDaRecusa(const QString &M, const QString &U, Caixa &c)
{
    // These two cases look for two fragments each, which an entry of kRecusas cannot express, and
    // bring a title of their own. They run before the table, so they win over its entries.
    if (M.contains(QLatin1String("Field")) && U.contains(QLatin1String("NOT FOUND"))) {
        c = campoNaoEncontrado(M);
        return true;
    }
    if (M.contains(QLatin1String("Field")) && U.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        c = tipoDoCampoMudou(M);
        return true;
    }
    for (const Recusa &r : kRecusas) {
        const QLatin1String texto(r.texto);
        // The comparison is with `M`, so case counts: a text in the table must be spelled as the
        // dataset layer raises it, capitals included.
        if (r.inteiro ? M != texto : !M.contains(texto))
            continue;
        // `c` is written only on a match; after a false answer it still holds what the caller put
        // there.
        c = {r.monta ? r.monta(M) : QString::fromUtf8(r.mensagem), QStringLiteral("Atenção"), r.icone};
        return true;
    }
    return false;
}

void mostra(const Caixa &c) { mostra(c.texto, c.titulo, c.icone); }

// Is the error a refusal of the dataset layer? Failures the database
// reported (EFirebirdError) are not among them: they take the tests of the
// other errors, keyed on the server's texts.
bool recusaDoConjuntoDeDados(const std::exception &error)
{
    // A pointer cast to a base class also succeeds for its derived classes, so EFirebirdError has
    // to be excluded by name. Otherwise database failures would go to kRecusas and miss the table
    // and column tests.
    return dynamic_cast<const EDatabaseError *>(&error) && !dynamic_cast<const EFirebirdError *>(&error);
}

} // namespace

// ---------------------------------------------------------------------------

TfrmAppException::TfrmAppException(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("frmAppException"));
}

TfrmAppException::~TfrmAppException()
{
    // Only the instance held by the global clears it, so another one can come and go without
    // effect. Clearing it lets verificaAppException create a new handler instead of keeping a
    // dangling pointer.
    if (frmAppException == this) {
        frmAppException = nullptr;
        g_installed = false;
    }
}

// Each key falls back by itself: a name set without an address is shown with the default address.
QString ContatoSuporte()
{
    return leSuporte(QStringLiteral("ContatoSuporte"), QStringLiteral("Suporte Técnico ") + NomeFabricante()) +
           QStringLiteral(" - ") + leSuporte(QStringLiteral("EmailSuporte"), QStringLiteral("suporte@vastrenu.com.br"));
}

// Static, so it can be asked without a handler. Some cases append `message` to the fixed text; in
// the others it is dropped, and its details are not shown.
QString TfrmAppException::MensagemStatus(long statusCode, const QString &message)
{
    switch (statusCode) {
    case 335544321:
        return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
    case 335544324:
        return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + message;
    case 335544346:
        return QStringLiteral("Tabelas de Sistema Corrompidas");
    case 335544363:
        return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    case 335544375:
        return QStringLiteral(
            "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
            "(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
            "ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está "
            "ativo");
    case 335544402:
    case 335544415:
        return QStringLiteral("Internal ERROR. ") + message;
    // The one case that reads the ini file, through ContatoSuporte.
    case 335544404:
        return QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ") +
               ContatoSuporte();
    case 335544451:
        return QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                              "atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
                              "foram excluídos");
    case 335544472:
        return QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") +
               message;
    case 335544517:
        return QStringLiteral("Exceção encontrata no banco de dados. ") + message;
    case 335544531:
        return QStringLiteral("Voce não pode entrar com um Registro NULO.");
    case 335544665:
        return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
    case 335544676:
        return QStringLiteral("Falta de Memória no Servidor Interbase");
    case 335544706:
        return QStringLiteral("O Nome do Servidor não foi Encontrado ") + message;
    case 335544721:
        return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + message;
    case 335544722:
        return QStringLiteral("Erro na Conexão de Rede Local ") + message;
    case 335544726:
        return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    case 335544741:
        return QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                              "\rlocalidade selecionada ou tente mais tarde.");
    case 335544751:
        return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    case 335544753:
        return QStringLiteral("Usuário Já Existente no Interbase");
    case 335544754:
        return QStringLiteral("Erro Adicionando Usuário");
    case 335544755:
        return QStringLiteral("Erro Modificando dados do Usuário");
    case 335544756:
        return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
    default:
        return {};
    }
}

void TfrmAppException::reconecta(QObject *sender, const QString &M)
{
    // Tell the user, then connect again once. A failure of that connect is
    // shown in turn, without a further attempt; the next action of the user
    // tries again.
    mostra(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\r") + M);
    // The message above is shown even when no attempt follows, either because one is already
    // running or because there is no data module to connect.
    if (g_reconectando || !DM)
        return;
    g_reconectando = true;
    try {
        DM->Conexao.Close();
        DM->Conexao.Open();
    } catch (const std::exception &e) {
        // If the connect fails with another lost connection, AppException calls reconecta again.
        // That inner call shows its message, finds the flag set and returns, so the nesting ends
        // there.
        AppException(sender, e);
    } catch (...) {
    }
    // Reached after success and after a failure alike, since both catches fall through to it. Left
    // at true, it would turn later losses into messages without a reconnection.
    g_reconectando = false;
}

void TfrmAppException::AppException(QObject *sender, const std::exception &error)
{
    try {
        // Exception carries its text as a QString; for other standard exceptions the bytes of
        // what() are read as UTF-8.
        const auto *ex = dynamic_cast<const Exception *>(&error);
        const QString M = ex ? ex->message() : QString::fromUtf8(error.what());
        const QString U = UpperAZ(M);

        if (const auto *st = dynamic_cast<const EFirebirdStatusError *>(&error)) {
            const QString msg = MensagemStatus(st->StatusCode(), M);
            if (!msg.isEmpty())
                mostra(msg);
            // Returns with or without a message, so a status error never reaches the text tests
            // below nor a reconnection.
            return;
        }
        // Known refusals win over the connection test, so a text that fits both gets the fixed
        // message and no reconnection. One unknown to the table is shown untranslated, and an
        // empty one shows nothing.
        if (recusaDoConjuntoDeDados(error)) {
            Caixa c;
            if (caixaDaRecusa(M, U, c))
                mostra(c);
            else if (conexaoPerdida(error, U))
                reconecta(sender, M);
            else if (!M.isEmpty())
                mostra(M);
            return;
        }
        // Stands before the text tests, so a conversion error is reported as bad input even if its
        // text holds one of their marks. Whatever passes this point is tested for table, column
        // and connection, in that order, and else shown raw.
        if (dynamic_cast<const EConvertError *>(&error)) {
            mostra(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                  "permitida! O seguinte Erro Ocorreu:") +
                   M);
            return;
        }

        // Any other error, the database's own among them.
        if (U.contains(QLatin1String("TABLE UNKNOWN")))
            mostra(tabelaDesconhecida(M, U));
        else if (U.contains(QLatin1String("COLUMN UNKNOWN")))
            mostra(colunaDesconhecida(M, U));
        else if (conexaoPerdida(error, U))
            reconecta(sender, M);
        else
            mostra(QStringLiteral("O seguinte erro ocorreu...\rErro:") + M);
    } catch (...) {
        // The handler is the last stop: nothing goes further.
    }
}

void verificaAppException()
{
    // The application as parent deletes the object at its end, so the application object should
    // exist before the first call; with a null parent nothing would own the handler.
    if (!frmAppException)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    g_installed = true;
}

bool appExceptionInstalled() { return g_installed && frmAppException; }
