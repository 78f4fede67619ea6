#pragma once
// What the registry and organ generators share.
#include "platform/SqlConnection.h"

#include <QString>

class TGeracao;

namespace Cadastro {

// The periods of the registry files: the monthly load, the immediate send,
// and the planning pieces with the initial load (the budget itself).
bool CargaMensal(const TGeracao &g);
bool EnvioImediato(const TGeracao &g);

// The supplier `coluna` (a CODIF) takes part in a tender sent on the
// immediate-send date (:DTENVIO), or has a document and takes part in such
// a tender.
QString ParticipaDeLicitacaoEnviada(const QString &coluna);
} // namespace Cadastro

// Registration of each unit's generators.
void RegistraCadastroGeral();
void RegistraOrgaos();
