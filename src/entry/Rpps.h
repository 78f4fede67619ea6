#pragma once
// Rules shared by the forms of the social-security fund (investments and
// public titles): the number-and-year fields, the names of the attached
// documents and the folder they are copied into, and the stored names of
// the public-title types.
#include "entry/ConsultasEntrada.h"

#include <QString>
#include <optional>

// Investment and authorisation numbers ("NNNNN/AAAA"): the text without
// blanks must have 10 characters; the part before "/" becomes five digits
// and the part after it four. A blank part or the number "00000" fails;
// otherwise `texto` receives number + "/" + year and the answer is true.
bool ValidaNumeroAno(QString &texto);

// The padding of the reserve, title and authorisation numbers on leaving
// the field: the part before the first "/", without blanks, left-padded
// with "0" to `digitos`; the part after it likewise to four. Never refuses.
QString CompletaNumeroAno(const QString &texto, int digitos);

// Name of an attached document: prefix, year, period, "_" when asked, the
// digits of the document number as five ("00000" without digits), ".PDF".
QString NomeAnexo(const QString &prefixo, const QString &ano, const QString &mes, bool sublinhado,
                  const QString &numeroDocumento);

// The folder NOTAS of the year's data folder, with a closing "/".
QString PastaNotas();

// Copies `origem` into `pasta` (made when missing) as `nome`, replacing a
// file of that name only once the copy is complete: a failed copy leaves
// the earlier file as it was. False with the reason in `motivo` on failure.
bool CopiaAnexo(const QString &origem, const QString &pasta, const QString &nome, QString *motivo = nullptr);

// The stored descriptions of the public titles (TIPOTITULONOME) set to the
// court's description of their type, where they differ, in one transaction.
// Failures are ignored: the names are only shown beside the titles.
void AtualizaNomesTitulos(const QList<ItemTabelaZelbo> &tipos);

// Look-ups of the codes typed in the forms (nullopt: not registered). The
// supplier's name, of any supplier or of type "01" only.
std::optional<QString> NomeFornecedor(const QString &codigo, bool soTipo01);
// The responsible person's name (QZVQX_RESP).
std::optional<QString> NomeResponsavel(const QString &matricula);
// A public title as "<number> - <type name>".
std::optional<QString> DescricaoTitulo(const QString &codigo);
// Whether the investment key is registered ("" as the name).
std::optional<QString> InvestimentoCadastrado(const QString &codigo);
