#pragma once
// What every procurement file shares: how a tender is identified (its
// number and modality code), which tenders the immediate send carries, the
// tender's entity, and the item judgement of a tender.
#include "platform/SqlConnection.h"

#include <QString>

class TGeracao;
class TRegistro;

namespace Licitacao {

// Select-list columns of the tender aliased A: PLIC_NUMERO (the number
// part: the modality number when the client numbers tenders by modality,
// else the first six characters of PROCLIC), ANOLICITACAO (the year after
// the process number's slash, or with `anoDaData` the four-digit year of
// DATAE) and MLIC_CODIGO (the court modality, from ESPECIEQZV or the
// modality text). Each ends with ", ".
QString ColunasIdentificacao(bool anoDaData = false);

// The tender number "NNNNNNNNNNN/YYYY" and the two-digit modality code of
// the current row (columns of ColunasIdentificacao).
QString Numero(const TRegistro &r);
QString Modalidade(const TRegistro &r);

// The entity of the tender: its cost centre's (CENTROCUSTO aliased D,
// left-joined by JuncaoCentroCusto), else the client's single entity.
QString ColunaEmpresa();
QString JuncaoCentroCusto();

// The tenders of the immediate-send date: A.DTENVIO_QZV = :DTENVIO.
QString CondicaoEnvio(const QString &alias = QStringLiteral("A"));

// An act number: the digits of the act text as eleven digits, "/" and the
// act's year. Empty when the text has no digit.
QString NumeroPortaria(const QString &portaria, const QString &ano);

// How a tender is judged, and with it how its items are numbered and
// valued.
struct Julgamento {
    bool agrupado = false;  // items numbered by ITEM_AG
    QString rotulo;         // " - Por Item", " - Global (por Lote)", ...
    QString numeroItem;     // select-list expression of IPLIC_NUMEROITEM
    QString ordemItem;      // ordering suffix
    QString valorEstimado;  // select-list expression of IPLIC_VALORESTIMADO
};
// The judgement of tender `numlic`, from the purchasing parameter
// AGRUPACAO, the tender's judgement text and its items' groups; leaves its
// label in g.LicitacaoTIPO.
Julgamento FazAgrupamentoItens(TGeracao &g, const QString &numlic);

} // namespace Licitacao

void RegistraComissoes();
void RegistraProcessos();
