// Access-key check of the electronic invoice (declared in Funcoes.h).
#include "app/Funcoes.h"

#include "app/BaseDados.h"
#include "platform/MessageService.h"

#include <QDate>

namespace {

// Weights of the check-digit sum by position: 2 to 9 from the right,
// starting at position 43; position 44 (the digit itself) weighs 0.
constexpr int PESO[44] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7,
                          6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0};

// IBGE codes of the federative units.
const QStringList &codigosUF()
{
    // Built on the first call and shared by later ones. The codes stay as text, so they compare
    // directly with the two characters cut from the key.
    static const QStringList uf = QStringLiteral("11,12,13,14,15,16,17,21,22,23,24,25,26,27,28,29,31,32,33,35,41,42,"
                                                 "43,50,51,52,53")
                                      .split(QLatin1Char(','));
    return uf;
}

// Always answers false, so a failing test can show its box and leave the validator in a single
// return statement.
bool invalida(const QString &msg)
{
    MessageService::show({msg, QStringLiteral("Erro"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
    return false;
}

QString aspas(const QString &s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

// Accepts ASCII '0' to '9' only, not other Unicode digits; an empty text gives false.
bool soDigitos(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

} // namespace

bool ValidarChaveNFe(const QString &chave)
{
    try {
        // The length comes first because the fixed offsets below rely on 44 characters being
        // there.
        if (chave.size() != 44)
            return invalida(QStringLiteral("Chave da NF-e precisa conter 44 caracteres. \rEsta Contem: ") +
                            aspas(QString::number(chave.size())));

        const QString uf = chave.mid(0, 2);
        if (!codigosUF().contains(uf))
            return invalida(QStringLiteral("O Código UF informado na chave de acesso é inválido.\rCódigo: ") +
                            aspas(uf));

        const QString ano = chave.mid(2, 2);
        const QString mes = chave.mid(4, 2);
        const QString anoAtual = QString::number(QDate::currentDate().year()).right(2);
        // These are text comparisons, which follow numeric order because both sides have two
        // digits. The digit test on the month is needed: "0:" would otherwise sort between "01"
        // and "12".
        if (!soDigitos(mes) || mes < QLatin1String("01") || mes > QLatin1String("12") || ano > anoAtual)
            return invalida(QStringLiteral("A Data de Emissão informada na chave de acesso é inválida.\rCódigo: ") +
                            aspas(chave.mid(2, 4)));

        const QString cnpj = chave.mid(6, 14);
        if (!CnpjValidator().IsValid(cnpj))
            return invalida(QStringLiteral("O CNPJ informado na chave de acesso é inválida.\rCNPJ: ") + aspas(cnpj));

        const QString modelo = chave.mid(20, 2);
        if (modelo != QLatin1String("55"))
            return invalida(QStringLiteral("O Modelo da Nota Fiscal é inválida.\rCódigo: ") + aspas(modelo));

        QString digitos = chave;
        digitos.remove(QLatin1Char(' '));
        // Removing a blank shortens the text, so a key with blanks fails here. The loop below can
        // then read 44 positions, and digitValue() cannot give -1.
        if (digitos.size() != 44 || !soDigitos(digitos))
            return invalida(QStringLiteral("A Chave NF-e deve conter somente números."));
        int soma = 0;
        for (int i = 0; i < 44; ++i)
            soma += digitos.at(i).digitValue() * PESO[i];
        const int resto = soma % 11;
        // Remainders 0 and 1 both give digit 0, since 11 minus them would need two digits. A sum
        // of 108 leaves 9, so the digit is 2.
        const int dv = resto < 2 ? 0 : 11 - resto;
        if (soma == 0 || dv != digitos.at(43).digitValue())
            return invalida(QStringLiteral("O Digito Verificador da Chave NF-e é inválido."));
        return true;
    } catch (...) {
        return false;
    }
}
