// The budget structure: the organs (ORGAO) with their court types
// (ORGAO_TIPO) and the budget units with the law that created them
// (UNIDADE_ORCAMENTARIA). The planning pieces and the initial load carry
// those of the budget; the monthly load those the month's budget changes
// created (allotments of no budgeted amount, outside the entity's budget,
// changed in the month).
#include "generators/cadastro/GeradoresCadastro.h"

#include "generators/cadastro/CadastroComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

#include <QSet>

using namespace Cadastro;

namespace {

// Organ types 24 and 27 are not the municipality's (entity type 1); an
// organ without a type stays, so that its file tells it.
QString tipoDaEntidade(const TGeracao &g)
{
    return g.TIpoENT().trimmed() == QLatin1String("1")
               ? QStringLiteral("\n   AND (B.CODVOSKER IS NULL OR B.CODVOSKER NOT IN ('24', '27'))")
               : QString();
}

// Allotment A changed in the month by a budget change.
QString alteradaNoMes()
{
    return QStringLiteral("\n   AND A.DOTAC = 0\n   AND EXISTS (SELECT 1 FROM DESALD D WHERE D.FICHA = A.FICHA AND ") +
           Layout::FiltroMes(QStringLiteral("D.DTLAN")) + QLatin1Char(')');
}

const QString kTabelaDespesa = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa");

// The organs of the month's budget changes with `coluna` (the name or the
// type), outside the entity's budget.
QString orgaosDoMes(const TGeracao &g, const QString &coluna, const QString &condicao)
{
    return QStringLiteral(R"(
SELECT DISTINCT A.EMPRESA,
       A.ORGAO AS ORG_CODIGO,
       )") + coluna + QStringLiteral(R"(
  FROM DESDIS A
 INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO
 WHERE A.ORGAO NOT IN (SELECT Z.ORGAO FROM DESORC Z WHERE Z.EMPRESA = A.EMPRESA))") +
           alteradaNoMes() + condicao + tipoDaEntidade(g) + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
           QStringLiteral("\n ORDER BY 1, 2");
}

} // namespace

// ---------------------------------------------------------------------------
// ORGAO

static TConsulta ConsultaORGAO(const TGeracao &g)
{
    if (CargaMensal(g))
        return {orgaosDoMes(g, QStringLiteral("B.NOME AS ORG_NOME"),
                            QStringLiteral("\n   AND UPPER(SUBSTRING(B.NOME FROM 1 FOR 5)) <> 'EXTRA'"
                                           "\n   AND A.PODER <> 99")),
                Layout::ParametrosMes(g)};
    // The organs of the budget, of every entity.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT A.ORGAO AS ORG_CODIGO,
       B.NOME AS ORG_NOME
  FROM DESORC A
 INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO
 WHERE (UPPER(SUBSTRING(B.NOME FROM 1 FOR 5)) <> 'EXTRA'
   AND A.PODER <> 99))") + tipoDaEntidade(g) +
                        QStringLiteral("\n ORDER BY 1, 2");
    return {sql, {}, false};
}

class TOrgao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaORGAO(g); }
    void Prepara(TGeracao &g) override { m_mensal = CargaMensal(g); }
    void Linha(TRegistro &r) override
    {
        const QString orgao = r("ORG_CODIGO");
        if (Empty(r("ORG_NOME")))
            r.Erro(QStringLiteral("Nome do Orgão não pode ser vazio (Orgão:") + orgao + QLatin1Char(')'), kTabelaDespesa);
        if (orgao.size() > 2)
            r.Erro(QStringLiteral("Código do Orgão não pode ser maior que 2 Digitos (Orgão:") + orgao + QLatin1Char(')'),
                   kTabelaDespesa);
        // The budget's organs are of every entity: the repeat is told as the
        // run's.
        if (m_codigos.contains(orgao.left(2)))
            r.Erro(QStringLiteral("Código do Orgão em Duplicidade (Entidade : ") +
                       (m_mensal ? r("EMPRESA") : r.g.Entidade()) + QStringLiteral(" - Orgão: ") + orgao +
                       QLatin1Char(')'),
                   kTabelaDespesa + QStringLiteral(". (Só pode haver um orgão para cada entidade. Tente cadastrar um "
                                                   "orgão diferente para cada entidade)"));
        m_codigos.insert(orgao.left(2));
    }

    bool m_mensal = false;
    QSet<QString> m_codigos; // organs written (two characters)
};

// ---------------------------------------------------------------------------
// ORGAO_TIPO

static TConsulta ConsultaORGAO_TIPO(const TGeracao &g)
{
    if (CargaMensal(g))
        return {orgaosDoMes(g, QStringLiteral("B.CODVOSKER AS ORG_TIPO"), QStringLiteral("\n   AND B.PODER <> 99")),
                Layout::ParametrosMes(g)};
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT A.EMPRESA,
       A.ORGAO AS ORG_CODIGO,
       B.CODVOSKER AS ORG_TIPO
  FROM DESORC A
 INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO
 WHERE B.PODER <> 99)") + tipoDaEntidade(g) +
                        QStringLiteral("\n ORDER BY 1, 2");
    return {sql, {}, false};
}

class TOrgaoTipo : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaORGAO_TIPO(g); }
    void Linha(TRegistro &r) override
    {
        if (Empty(r("ORG_TIPO")))
            r.Erro(QStringLiteral("Tipo do Orgão não pode ser vazio (Orgao:") + r("ORG_CODIGO") + QLatin1Char(')'),
                   QStringLiteral("Módulo Zelbo > Configurações > Tipo de Orgão"));
    }
};

// ---------------------------------------------------------------------------
// UNIDADE_ORCAMENTARIA

static TConsulta ConsultaUNIDADE_ORCAMENTARIA(const TGeracao &g)
{
    // The year of the unit's law: the law of the unit's entity of the year
    // of the unit's law date, else the latest year that number was
    // registered in; so a number registered in several years gives one row.
    const QString lei = QStringLiteral(R"(
       B.NOME AS UNOR_NOME,
       B.LEI_NUMERO AS LEI_NUMERO,
       COALESCE((SELECT FIRST 1 L.LEI_ANO
                   FROM QZVQX_LEI L
                  WHERE L.LEI_NUMERO = B.LEI_NUMERO
                    AND L.EMPRESA = A.EMPRESA
                    AND L.LEI_ANO = EXTRACT(YEAR FROM B.DT_LEI)),
                (SELECT MAX(L.LEI_ANO) FROM QZVQX_LEI L WHERE L.LEI_NUMERO = B.LEI_NUMERO)) AS ANOLEI)");
    const QString colunas = QStringLiteral(R"(
SELECT DISTINCT A.EMPRESA,
       A.ORGAO AS ORG_CODIGO,
       A.UNIDADE AS UNOR_CODIGO,)") + lei;
    if (CargaMensal(g)) {
        const QString sql = colunas + QStringLiteral(R"(
  FROM DESDIS A
 INNER JOIN TABUNIDADE B ON B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE
 WHERE A.ORGAO || A.UNIDADE NOT IN (SELECT Z.ORGAO || Z.UNIDADE FROM DESORC Z WHERE Z.EMPRESA = A.EMPRESA))") +
                            alteradaNoMes() + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
                            QStringLiteral("\n ORDER BY 1, 2, 3");
        return {sql, Layout::ParametrosMes(g)};
    }
    SqlParams p;
    if (Layout::UmaEntidade(g))
        p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
    const QString sql = colunas + QStringLiteral(R"(
  FROM DESORC A
  LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE
 WHERE B.PODER <> 99)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) +
                        QStringLiteral("\n ORDER BY 1, 2, 3");
    return {sql, p};
}

class TUnidadeOrcamentaria : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaUNIDADE_ORCAMENTARIA(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString unidade = r("ORG_CODIGO") + QLatin1Char('.') + StrZero(3, r("UNOR_CODIGO"));
        const QString lancamento = QStringLiteral("Menu Lanç. Manual > 07 - Unidade Orçamentária");
        QString lei;
        if (Empty(r("LEI_NUMERO")))
            r.Erro(QStringLiteral("Lei da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:") + unidade +
                       QStringLiteral(" - ") + r("UNOR_NOME") + QLatin1Char(')'),
                   lancamento);
        else if (Empty(r("ANOLEI")))
            r.Erro(QStringLiteral("Data da Lei da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:") + unidade +
                       QLatin1Char(')'),
                   lancamento);
        else
            lei = g.VerificaLEI(QStringLiteral("LEI"), r("LEI_NUMERO"), r("ANOLEI"), r("EMPRESA"), QString(), true);
        if (Empty(r("UNOR_NOME")))
            r.Erro(QStringLiteral("Nome do Orgão não pode ser vazio (Orgão:") + unidade + QLatin1Char(')'),
                   kTabelaDespesa);
        g.VarLeiNumero = lei;
        g.vsUNOR_Codigo = Layout::CodigoUnidade(g, r("UNOR_CODIGO"));
        r.Define("UNOR_Codigo", g.vsUNOR_Codigo);
        r.Define("LEI_Numero", lei);
    }
};

void RegistraOrgaos()
{
    RegistraArquivo<TOrgao>(QStringLiteral("ORGAO"), QStringLiteral("Orgao"));
    RegistraArquivo<TOrgaoTipo>(QStringLiteral("ORGAO_TIPO"), QStringLiteral("Orgao_Tipo"));
    RegistraArquivo<TUnidadeOrcamentaria>(QStringLiteral("UNIDADE_ORCAMENTARIA"),
                                          QStringLiteral("Unidade_Orcamentaria"));
}
