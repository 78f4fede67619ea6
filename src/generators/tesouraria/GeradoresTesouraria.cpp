/*
 * Calls the registration function of each treasury unit and lists the method names they register.
 * Nothing ties the two together, so a new generator must be added to its unit and to the list.
 */
#include "generators/tesouraria/GeradoresTesouraria.h"

#include "generators/tesouraria/TesourariaComum.h"

void RegistraGeradoresTesouraria()
{
    RegistraContasBancarias();
    RegistraMovimentos();
    RegistraTransferencias();
    RegistraConciliacao();
}

const std::vector<QString> &MetodosTesouraria()
{
    // Being static, the list is built on the first call and the returned reference stays valid
    // afterwards.
    static const std::vector<QString> nomes = {
        QStringLiteral("AGENCIA"),
        QStringLiteral("BANCO_NAO_OFICIAL"),
        QStringLiteral("CONCILIACAO_BANCARIA"),
        QStringLiteral("CONTA_BANCARIA"),
        QStringLiteral("CONTA_BANCARIA_INATIVA"),
        QStringLiteral("MOVIMENTO_BANCO"),
        QStringLiteral("MOVIMENTO_CAIXA"),
        QStringLiteral("TRANSFERENCIA_BANCARIA"),
        QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST"),
        QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD"),
    };
    return nomes;
}
