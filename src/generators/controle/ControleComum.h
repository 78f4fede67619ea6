#pragma once
// What the internal-control, responsible-person and council files share:
// the document PDFs they name, the identification of a responsible person
// as the queries build it, and the period rule of the activity files.
#include <QString>

class TGeracao;
class TRegistro;

void RegistraControleInterno();
void RegistraResponsaveis();
void RegistraConselhos();

namespace Controle {

// "<prefixo><year><month>_<numero as five digits>.PDF", the name of a
// document of the run's month (CIN_201603_00012.PDF).
QString NomeDocumento(const TGeracao &g, const QString &prefixo, const QString &numero);

// The row's law (LEI_NUMERO and its year ANOLEI, of the row's entity) as
// "NNNNN/YYYY" in LEI_Numero, through the engine's law check with the fix
// text of `origem`.
void Lei(TRegistro &r, const QString &origem);

// The identification of the person aliased `pessoa` selected as IDENT: "MAT"
// and the registration number for a servant (TIPO beginning with "1"), else
// "CPF" and the CPF or CNPJ; a missing value becomes "0", so a period whose
// person is gone reads CPF0.
QString Identificacao(const QString &pessoa);

// Which activity rows the period rule is asked about.
enum class Atividades { InicioEFim, SoFim };
// The activity rows (alias `ativ`) of the run: in January every start from
// January of the fiscal year on and every end up to January (of earlier
// years too); in any other month the starts and ends dated in the month.
// Binds :INICIO and :FIM (Layout::ParametrosMes).
QString RegraPeriodo(const TGeracao &g, const QString &ativ, Atividades atividades = Atividades::InicioEFim);

} // namespace Controle
