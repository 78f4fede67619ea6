#pragma once
// Generators of the municipality's agreements (convênios) in the monthly
// load: the agreements signed and amendments entered in the month
// (CONVENIO), their participants (PARTICIPANTE_CONVENIO) and the
// participants' certificates (PARTICIPANTE_CONVENIO_CERTIDAO), the
// publications (PUBLICACAO_CONVENIO), the accountability of the transfers
// paid under them (PRESTACAO_CONTAS_CONVENIO) and the rescissions
// (RESCISAO_CONVENIO).
//
// Every file names the agreement by its number and its amendment number in
// force in the month (TGeracao::PreparaSQL_CONV_NUMADITIVO in the query,
// VerificaCONV_NumAditivo on every row).
#include "engine/Arquivo.h"

#include <QString>

#include <vector>

class TGeracao;

void RegistraGeradoresConvenio();
const std::vector<QString> &MetodosConvenio();

// The sum of an agreement's four shares as the check writes it: the
// shortest decimal text of up to 15 significant digits, decimal comma. The
// shares are right when it reads "100".
QString SomaDasParticipacoes(double estadual, double federal, double municipal, double naoGovernamental);
