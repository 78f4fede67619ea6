/*
 * Applies the conventions of the planning files to one source row or to the run. LeiDaLinha,
 * UnidadeOrcamentaria and DocumentoDaLinha also store their result in the shared TGeracao, where
 * it stays until the next row replaces it, so they must run before any code that reads those
 * members.
 */
#include "engine/RegrasPlanejamento.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QFileInfo>

namespace Layout {

bool PecasPlanejamento(const TGeracao &g) { return g.TipoPasta() == QStringLiteral("PEÇAS DE PLANEJAMENTO"); }

QString RegraAnoPlano(const TGeracao &g, const QString &alias)
{
    // Looks for the year's text inside the list, so it relies on Ano being a full four-digit year.
    if (QStringLiteral("2014,2016,2020").contains(g.Ano()))
        return {};
    return QStringLiteral(" AND %1.ANOFIM = '2099'").arg(alias);
}

QString LeiDaLinha(TRegistro &r, const QString &origem, const QString &natureza, bool daEntidade)
{
    TGeracao &g = r.g;
    // An empty entity stands for a search in any entity.
    g.VarLeiNumero = g.VerificaLEI(origem, r("LEI_NUMERO"), r("ANOLEI"), daEntidade ? r("EMPRESA") : QString(),
                                   natureza, true);
    r.Define("LEI_Numero", g.VarLeiNumero);
    return g.VarLeiNumero;
}

QString NumeroLei(const QString &numero, const QString &ano) { return StrZero(5, numero) + QLatin1Char('/') + ano; }

QString UnidadeOrcamentaria(TGeracao &g, const QString &unidade)
{
    g.vsUNOR_Codigo = CodigoUnidade(g, unidade);
    return g.vsUNOR_Codigo;
}

QString NomeDocumento(const TGeracao &g, const QString &prefixo, int numero)
{
    return prefixo + g.Ano() + g.Mes() + QLatin1Char('_') + IntZero(5, numero) + QStringLiteral(".PDF");
}

bool DocumentoExiste(const TGeracao &g, const QString &nome) { return QFileInfo::exists(g.CaminhoArquivo(nome)); }

QString DocumentoDaLinha(TRegistro &r, const QString &prefixo, const QString &referente)
{
    TGeracao &g = r.g;
    // Numbered by the row, so the documents in the folder must follow the order of the source
    // rows.
    g.VarArqPDF = NomeDocumento(g, prefixo, r.Linha());
    // `referente` is joined directly to the path, so it has to bring its own leading space.
    if (!DocumentoExiste(g, g.VarArqPDF))
        r.Advertencia(QStringLiteral("Arquivo ") + g.CaminhoExibido(g.VarArqPDF) + referente +
                          QStringLiteral(" não encontrado"),
                      QString());
    return g.VarArqPDF;
}

} // namespace Layout
