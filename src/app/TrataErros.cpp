#include "app/TrataErros.h"

#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/SqlConnection.h"

#include <QCoreApplication>
#include <QAtomicInt>

namespace {

// Lets the window behind repaint before a box covers it.
void processaMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void mostra(const QString &text, const QString &caption, MsgIcon icon, QWidget *owner)
{
    MessageService::show({text, caption, icon, mbOK, mrOk, {}, owner});
}

void erro(const QString &text) { mostra(text, QStringLiteral("Erro"), MsgIcon::Error, nullptr); }

// A line feed and the message from `pos` up to and including the next double
// quote (to the end when there is none): the name of the constraint or
// exception the server quoted.
QString trecho(const QString &m, int pos)
{
    const int quote = m.indexOf(QLatin1Char('"'), pos);
    return QLatin1Char('\n') + (quote < 0 ? m.mid(pos) : m.mid(pos, quote - pos + 1));
}

// A second connection to the suite database with the settings of the main
// one, for reading while the main one may sit in a failed transaction.
class ConexaoTemporaria {
public:
    ConexaoTemporaria() : m_conn(QStringLiteral("TrataErros%1").arg(s_seq.fetchAndAddRelaxed(1)))
    {
        if (!DM)
            throw EDatabaseError(QStringLiteral("Data module not created"));
        DM->ConexaoBeforeConnect(m_conn);
        m_conn.Open();
    }
    ~ConexaoTemporaria() { m_conn.Close(); }
    SqlConnection &operator*() { return m_conn; }

private:
    static QAtomicInt s_seq;
    SqlConnection m_conn;
};
QAtomicInt ConexaoTemporaria::s_seq;

// VALOR of a CONTAS parameter of CONFIG_ZUNT, trimmed; "" when absent.
QString parametroContas(SqlConnection &c, const QString &parametro)
{
    QSqlQuery q = c.Exec(QStringLiteral("SELECT A.* FROM CONFIG_ZUNT A WHERE A.modulo = 'CONTAS' AND "
                                        "A.parametro = :PARAMETRO "),
                         {{QStringLiteral("PARAMETRO"), parametro}});
    if (!q.next())
        return {};
    return q.value(QStringLiteral("VALOR")).toString().trimmed();
}

// Each test below shows its message when the text is of its kind and
// answers whether it did.

// Unique detail key of payment discounts: explained only when the suite
// controls the discount balance by the revenue detail.
bool detalheDeDesconto(const QString &M, const QString &U)
{
    if (!U.contains(QLatin1String("UNQ1_DESCON_DETALHE")) || !U.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) ||
        !U.contains(QLatin1String("_DESCSUB")) || !U.contains(QLatin1String("_SUBORD")))
        return false;
    try {
        QString receitaDetalhe, ctaPagDesco;
        {
            ConexaoTemporaria c;
            receitaDetalhe = parametroContas(*c, QStringLiteral("RECEITA_DETALHE"));
            ctaPagDesco = parametroContas(*c, QStringLiteral("CTA_PAG_DESCO"));
        }
        if (receitaDetalhe != QLatin1String("N") && ctaPagDesco != QLatin1String("N"))
            return false;
        mostra(QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                              "Conforme parametrizado, o sistema está controlando o saldo financeiro do "
                              "desconto pelo Detalhamento da Ficha de Receita. \r\r"
                              "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da "
                              "Ficha de Receita. \r\r"
                              "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente "
                              "possuir data de encerramento. \r\r"
                              "Descrição do problema: \r") +
                   M,
               QStringLiteral("Atenção"), MsgIcon::Warning, nullptr);
        return true;
    } catch (...) {
        return false;
    }
}

// An update conflict with another user's transaction. The save that met it
// was rolled back and its changes are still pending, so the user is told
// they were not saved and may save again; the program goes on.
bool conflitoDeAtualizacao(const QString &M, const QString &U)
{
    if (!U.contains(QLatin1String("DEADLOCK")))
        return false;
    processaMensagens();
    mostra(QStringLiteral("Ocorreram Problemas e as alterações não foram gravadas!\r\r"
                          "O registro foi alterado por outro usuário ao mesmo tempo. Tente gravar novamente! "
                          "Se persistir o problema entre em contato com seu representante ou suporte técnico, "
                          "informando o problema abaixo.\r\rDescrição do problema: \r") +
               M,
           QStringLiteral("Atenção"), MsgIcon::Warning, nullptr);
    return true;
}

// The suite's check that an amount does not fall below what was cancelled.
bool valorMenorQueAnulado(const QString &M, const QString &U)
{
    const int anulado = U.indexOf(QLatin1String("VALOR_MENOR_ANULADO"));
    if (anulado < 0)
        return false;
    processaMensagens();
    erro(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                        "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
         trecho(M, anulado));
    return true;
}

bool chaveEstrangeira(const QString &M, const QString &U)
{
    const int fk = U.indexOf(QLatin1String("FK_"));
    if (fk < 0)
        return false;
    processaMensagens();
    erro(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                        "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:") +
         trecho(M, fk));
    return true;
}

bool chavePrimaria(const QString &, const QString &U)
{
    if (!U.contains(QLatin1String("UNIQUE INDEX")) && !U.contains(QLatin1String("PK_")))
        return false;
    processaMensagens();
    erro(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\r"
                        "A Operação será cancelada.\r") +
         U);
    return true;
}

bool campoObrigatorio(const QString &, const QString &U)
{
    if (!U.contains(QLatin1String("MUST HAVE A VALUE")))
        return false;
    processaMensagens();
    erro(QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    return true;
}

bool campoDesconhecido(const QString &, const QString &U)
{
    if (!U.contains(QLatin1String("COLUMN UNKNOWN")))
        return false;
    processaMensagens();
    erro(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                        "Efetuar Atualização do VOLNAR...\r\r"
                        "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\r"
                        "Erro Campo Não Encontrado:") +
         U);
    return true;
}

// The suite's maintenance lock: who locked the database and why.
bool bancoBloqueado(const QString &M, const QString &U)
{
    if (!U.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) &&
        !U.contains(QStringLiteral("FALHA CATASTRóFICA")))
        return false;
    try {
        QString bloqBanco, bloqNome, bloqMsg;
        {
            ConexaoTemporaria c;
            QSqlQuery q = (*c).Exec(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            if (q.next()) {
                bloqBanco = q.value(0).toString();
                bloqNome = q.value(1).toString();
                bloqMsg = q.value(2).toString();
            }
        }
        processaMensagens();
        if (bloqBanco == QLatin1String("S"))
            erro(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                "manutenção!\r\rA Operação será cancelada.\r\r"
                                "Usuário responsável pelo bloqueio: ") +
                 bloqNome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") + bloqMsg +
                 QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("Erro:") + M);
        else
            erro(M);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QString UpperAZ(const QString &text)
{
    QString u = text;
    for (QChar &c : u)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return u;
}

bool Tratar_Erro(const QString &M)
{
    const QString U = UpperAZ(M);
    // Every test runs: a text of two kinds gets both messages, in this order.
    bool tratado = false;
    for (const auto trata : {&detalheDeDesconto, &conflitoDeAtualizacao, &valorMenorQueAnulado, &chaveEstrangeira,
                             &chavePrimaria, &campoObrigatorio, &campoDesconhecido, &bancoBloqueado})
        tratado = trata(M, U) || tratado;
    if (!tratado) {
        processaMensagens();
        erro(QStringLiteral("Ocorreram Problemas...\r") + M);
    }
    return true;
}
