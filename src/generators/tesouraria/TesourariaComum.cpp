/*
 * Builds the pieces the bank file generators share: the set of bank codes, the row checks, the
 * account columns of a select and the account fields of a record. A generator loads the codes with
 * Carrega, names its query columns through ColunasConta or its own aliases, then checks and
 * defines each row by those names. Carrega has to run before VerificaBanco, since an empty set
 * makes a filled-in code count as absent.
 */
#include "generators/tesouraria/TesourariaComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

namespace Tesouraria {

void TBancos::Carrega(TGeracao &g, bool soNaoOficiais)
{
    ClientDataSet &ver = DMZelbo2016->CdsVer;
    g.ArqZelbo(QStringLiteral("banco"), ver);
    m_codigos.clear();
    const int codigo = ver.FieldByName(QStringLiteral("BCO_CODIGO")).Index();
    const int oficial = ver.FieldIndex(QStringLiteral("BCO_OFICIAL"));
    for (int i = 0; i < ver.StoredRowCount(); ++i) {
        const std::vector<QVariant> linha = ver.StoredRow(i);
        // A table without the BCO_OFICIAL column gives no codes in this mode: the negative index
        // skips each row.
        if (soNaoOficiais && (oficial < 0 || linha[size_t(oficial)].toString() != QLatin1String("N")))
            continue;
        m_codigos.insert(linha[size_t(codigo)].toString());
    }
}

QString ManutencaoContas() { return QStringLiteral("Módulo Contas > Conta Corrente > Manutenção"); }

void VerificaBanco(TRegistro &r, const TBancos &bancos, const QString &banco, const QString &agencia,
                   const TTextosBanco &textos)
{
    if (Empty(banco))
        r.Erro(textos.bancoVazio, textos.resolverBancoVazio);
    else if (!bancos.Contem(banco))
        r.Erro(textos.bancoAusente, textos.resolverBancoAusente);
    if (textos.agenciaSemDigito ? OnlyDigit(agencia).isEmpty() : Empty(agencia))
        r.Erro(textos.agenciaVazia, textos.resolverAgenciaVazia);
}

QString ColunasConta(const TGeracao &g, const QString &alias)
{
    return QStringLiteral("%1.EMPRESA,\n       %1.BANCO AS BCO_CODIGO,\n       %1.AGENCIA AS AGN_CODIGO,\n       ")
               .arg(alias) +
           Layout::ColunaContaCorrente(g, alias) + QStringLiteral(" AS CCBCO_NUMERO,\n       ") +
           Layout::TextoTipoConta(alias) + QStringLiteral(" AS CCBCO_TIPO,");
}

void DefineConta(TRegistro &r, const char *campoAgencia, const char *campoConta, const char *campoTipo,
                 const char *colunaAgencia, const char *colunaConta, const char *colunaTipo)
{
    // The values pass through fields of g, so a second call for the same row overwrites those of
    // the first.
    TGeracao &g = r.g;
    g.vsAGN_Codigo = Layout::AgenciaBancaria(g, r(colunaAgencia));
    g.vsCCBCO_Numero = Layout::ContaBancaria(g, r(colunaConta));
    g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(r(colunaTipo));
    r.Define(campoAgencia, g.vsAGN_Codigo);
    r.Define(campoConta, g.vsCCBCO_Numero);
    r.Define(campoTipo, g.CCBCO_TIPO);
}

bool CargaInicial(const TGeracao &g) { return g.TipoPasta() == QLatin1String("CARGA INICIAL"); }
bool CargaMensal(const TGeracao &g) { return g.TipoPasta() == QLatin1String("CARGA MENSAL"); }

// A year that is not a number becomes 0, and QDate has no year 0, so the date is then invalid.
QDate Abertura(const TGeracao &g) { return QDate(g.Ano().toInt(), 1, 1); }

void ParametroEntidade(const TGeracao &g, SqlParams &p)
{
    if (Layout::UmaEntidade(g))
        p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
}

} // namespace Tesouraria
