#pragma once
// What every procurement file shares: how a tender is identified (its
// number and modality code), which tenders the immediate send carries, the
// tender's entity, and the item judgement of a tender.
#include "platform/SqlConnection.h"

#include <QHash>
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

// Tender number and modality of the current row, kept in the run's
// PLIC_Numero and MLIC_Codigo and written to the record.
void Identifica(TRegistro &r, QString &numero, QString &modalidade);
// The parent check of a tender's child rows against PROCESSO_LICITATORIO
// (when number and modality are known).
void ValidaProcesso(TRegistro &r, const QString &numero, const QString &modalidade);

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

// The same judgement in SQL, for queries that walk the items of every
// tender of the date at once, each tender numbered and valued as judged:
// JuncaoJulgamento joins J (NUMLIC, AGRUPADO 1 when FazAgrupamentoItens
// answers true for the tender) on `numlic`, for the tenders of :DTENVIO;
// NumeroItemJulgado is the item number (ITEM_AG of CADPROLIC for a grouped
// tender, else `itemSimples`) and ValorEstimadoJulgado the estimated value
// of an item row grouped with J.AGRUPADO.
QString JuncaoJulgamento(const QString &numlic);
QString NumeroItemJulgado(const QString &itemSimples = QStringLiteral("CADPROLIC.ITEM"));
QString ValorEstimadoJulgado();

// The situation of the tender aliased A: the first situation 1 or 2 of its
// published documents (a select-list expression).
QString SituacaoAbertura();

// The tender lookups of one file (BuscaLoteLicitacao, AchaSituacaoPublic),
// queried once per tender; a missing situation is still logged for every
// row that needs it.
class TLicitacoesDoArquivo {
public:
    void Lote(TGeracao &g, const QString &numlic, const QString &proclic, const QString &lote);
    QString Situacao(TGeracao &g, const QString &numlic, const QString &proclic);
    // Both for the row's tender (columns NUMLIC, PROCLIC and
    // PLICLOTE_NUMEROLOTE), then its number and modality (Identifica);
    // answers the situation, also kept in the run's PLIC_Situacao.
    QString Licitacao(TRegistro &r, QString &numero, QString &modalidade);

private:
    QHash<QString, bool> m_porItem;
    QHash<QString, QString> m_situacao;
};

// The motive of a cancelled tender by its state COMP.
QString MotivoCancelamento(const QString &estado);

} // namespace Licitacao

void RegistraComissoes();
void RegistraProcessos();
void RegistraDocumentosLicitacao();
void RegistraItens();
void RegistraPropostas();
void RegistraSancoes();
