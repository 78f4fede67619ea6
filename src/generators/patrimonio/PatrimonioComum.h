#pragma once
// Rules of the asset register that the asset, write-off, depreciation,
// revaluation, loan and vehicle files share: the asset numbers, the
// acquisition type, the law of an asset or a write-off and the tender of a
// write-off. (The budget unit is the layout's, Layout::CodigoUnidade.)
#include <QString>

class TGeracao;
class TRegistro;

namespace Patrimonio {

// Number of a movable asset from its group and plate (`numrp`) and its type
// ("1".."4"): the digits zero-filled to twenty or, with the installation's
// movable-asset switch "S", ten zeros, the type's court code and the last
// six digits with a zero in front (empty for a type without a code).
QString NumeroBemMovel(const QString &chaveDiferenciada, const QString &numrp, const QString &tipo);
QString NumeroBemMovel(const TGeracao &g, const QString &numrp, const QString &tipo);

// Number of an immovable asset: group and plate zero-filled to twenty.
QString MatriculaImovel(const QString &grupoChapa);

// Select-list expression of the acquisition type ("1" purchase, "2"
// donation, "3", "4" balance incorporation) from the asset's origin, for a
// register aliased `tabela`.
QString TipoAquisicaoSQL(const QString &tabela);

// The law of the current row ("NNNNN/YYYY", empty without number or year),
// looked up among the entity's laws; with `informa` a missing law is a
// warning and a missing number or year an error.
QString Lei(TRegistro &r, const QString &numero, const QString &ano, bool informa);

// Court modality of a tender: the tender's own court modality when set,
// else mapped from the purchasing module's modality code ("CCO2" -> "01",
// ..., anything else "08"), two digits.
QString ModalidadeLicitacao(const QString &especieQzv, const QString &modlic);

// Tender number of the layout: eleven digits, "/", the tender's year.
QString NumeroLicitacao(const QString &numero, const QString &ano);

// Select-list expressions of a write-off's tender (movement aliased A,
// CADLICITACAO F, CADLIC D): its number (`movel` picks the movable
// assets' rule), as PLIC_NUMERO1, and year, as ANOLICITACAO.
QString LicitacaoBaixaSQL(bool movel);

} // namespace Patrimonio
