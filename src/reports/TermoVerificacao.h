#pragma once
// The balance verification statement ("Termo de Verificação de Saldo"), the
// hub's last item: a one-page portrait text in which the signers attest the
// cash, the bank and the total balance at the end of the month, each in
// figures and in words. Its texts are templates whose tags between "<" and
// ">" are replaced as the page prints.
#include "reports/Anexo.h"

#include <functional>
#include <optional>

// The statement proper and the closing attestation, as the court wrote them.
extern const QString kTextoTermo;
extern const QString kTextoAtestado;

// The text with each tag "<name>" that `valor` knows replaced by its value;
// a tag it does not know is dropped with its brackets; a "<" without a ">"
// after it is kept as text with the rest of the text.
QString SubstituiMarcas(const QString &texto, const std::function<std::optional<QString>(const QString &)> &valor);

DescricaoAnexo DescricaoTermo();
void RegistraTermo();
