// The revenue forecast file PREVISAO_RECEITA: in the planning pieces the
// year's forecast of every revenue code of the entity at the seven levels of
// the court's code and per resource source, with the deduction revenues; in
// the monthly load the forecast of the month. Two generators write it, as
// the generation window's hidden choice says: PREVISAO_RECEITA_NOVO (the
// current classification, whose levels are the hierarchy columns of the
// suite's revenue code) and PREVISAO_RECEITA (the former classification,
// whose levels are prefixes of the code).
#include "generators/receita/GeradoresReceita.h"

#include "generators/receita/NiveisReceita.h"
#include "generators/receita/ReceitaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QSet>

#include <cmath>

using namespace Receita;

namespace {

const QString kPlanejamento = QStringLiteral("PEÇAS DE PLANEJAMENTO");
const QString kMensal = QStringLiteral("CARGA MENSAL");
const QString kSemLancamento = QStringLiteral("Previsão de Receita esta sem lançamento e é necessário.");
const QString kResolverPrevisao = QStringLiteral("Orçamento > Cronograma > Previsão de Arrecadação");

bool planejamento(const TGeracao &g) { return g.TipoPasta() == kPlanejamento; }
bool mensal(const TGeracao &g) { return g.TipoPasta() == kMensal; }

// What a SELECT of the forecast sums and calls its kind.
struct Valores {
    QString valor;   // expression summed as VALOR
    QString orcado;  // expression summed as TOTOR
    QString tipo;    // PVRC_TIPOPREVISAO
};

// Columns of every SELECT of the forecast, in their order, for the level
// code `codigo` of a budget row aliased RO.
QString colunas(const QString &codigo, const Valores &v)
{
    return QStringLiteral("SELECT ") + codigo + QStringLiteral(" AS ESPRC_CODIGO, ") + ColunasFonte(QStringLiteral("RO")) +
           QStringLiteral(", ") + ColunaDestinoOutro(QStringLiteral("RO")) + QStringLiteral(", ") + v.tipo +
           QStringLiteral(" AS PVRC_TIPOPREVISAO, SUM(") + v.valor + QStringLiteral(") AS VALOR, SUM(") + v.orcado +
           QStringLiteral(") AS TOTOR");
}

const QString kAgrupa = QStringLiteral(" GROUP BY 1,2,3,4,5,6,7");
// The current classification merges equal rows of its SELECTs.
const QString kUniao = QStringLiteral("UNION");

// The forecast of each revenue code of the entity (deduction revenues
// apart) that is in use.
QString receitas(const TGeracao &g, const TNiveis &niveis, const Valores &v, const QString &uniao)
{
    const QString origem = QStringLiteral(" FROM PREREC A INNER JOIN RECTAB RT ON RT.CODRE = A.CODRE "
                                          "LEFT JOIN RECORC RO ON RO.CODRE = RT.CODRE "
                                          "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                                          "WHERE RT.VALIDO = 'S'") +
                           NaoEhDeducao(g, QStringLiteral("RO.CODRE")) +
                           Layout::FiltroEntidade(g, QStringLiteral("RO.EMPRESA"));
    return UneNiveis(
        niveis, [&](const TNivel &n) { return colunas(n.codigo, v) + origem + CondicaoDoNivel(n) + kAgrupa; }, uniao);
}

// The deduction revenues of the entity's budget rows, at the levels of their
// court code.
QString deducoes(const TGeracao &g, const TNiveis &niveis, const Valores &v, bool comRectab, const QString &uniao)
{
    const QString origem = QStringLiteral(" FROM RECORC_DEDUCOES RD INNER JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                                          "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO") +
                           (comRectab ? QStringLiteral(" LEFT JOIN RECTAB RT ON RT.CODRE = RD.COD_QZV") : QString()) +
                           QStringLiteral(" WHERE 1 = 1") + Layout::FiltroEntidade(g, QStringLiteral("RO.EMPRESA"));
    return UneNiveis(
        niveis, [&](const TNivel &n) { return colunas(n.codigo, v) + origem + CondicaoDoNivel(n) + kAgrupa; }, uniao);
}

// A query of the forecast's columns that selects nothing, for a load type
// that has no forecast.
QString nenhuma()
{
    return QStringLiteral("SELECT CAST(NULL AS VARCHAR(16)) AS ESPRC_CODIGO, CAST(NULL AS VARCHAR(1)) AS DRIDS_CODIGO, "
                          "CAST(NULL AS VARCHAR(1)) AS DRGRP_CODIGO, CAST(NULL AS VARCHAR(2)) AS DRESP_CODIGO, "
                          "CAST(NULL AS VARCHAR(6)) AS DESTREC_CODIGO, CAST(NULL AS VARCHAR(250)) AS DESTREC_OUTRO, "
                          "CAST(NULL AS VARCHAR(1)) AS PVRC_TIPOPREVISAO, CAST(NULL AS DOUBLE PRECISION) AS VALOR, "
                          "CAST(NULL AS DOUBLE PRECISION) AS TOTOR FROM RDB$DATABASE WHERE 1 = 0");
}

// The forecast's query in its order, with the run's values; the entity is
// in the query itself.
TConsulta consulta(const QString &selects, const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    for (const SqlParam &d : ParametrosDeducao(g))
        p.push_back(d);
    return {selects + QStringLiteral(" ORDER BY 1,2,3,4,5"), p, false};
}

// The month's column of the forecast (VJANEIRO ... VDEZEMBRO).
QString colunaDoMes(const TGeracao &g)
{
    static const char *colunas[12] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                      "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    const int mes = g.Mes().toInt();
    return QStringLiteral("A.") + QLatin1String(colunas[mes >= 1 && mes <= 12 ? mes - 1 : 0]);
}

// The row loop both generators share: the court code, the key dropped when
// repeated (the code's level 3 and 4 may be one code), the forecast against
// the budget in the planning pieces.
class TPrevisao : public TArquivoLayout {
public:
    void Prepara(TGeracao &g) override
    {
        g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer);
        FazAnaliseDeducao(g);
    }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        if (m_linhas++ == 0)
            mostraDuplicadas(g, QString());
        const QString nivel = r("ESPRC_CODIGO");
        if (ignora(nivel)) {
            r.Ignora();
            return;
        }
        const QString codigo = g.ProcuraReceitaManual(nivel);
        const double valor = r.Valor("VALOR");
        const QString mes = planejamento(g) ? QStringLiteral("00") : g.Mes();
        const QString tipo = StrZero(1, r("PVRC_TIPOPREVISAO"));
        const auto campo = [&r](const char *nome) { return r.Campo(nome).AsString(); };
        const QString chave = Chave({codigo, mes, campo("DRIDS_Codigo"), campo("DRGRP_Codigo"), campo("DRESP_Codigo"),
                                     campo("DESTREC_Codigo"), tipo});
        if (const int linha = m_chaves.Linha(chave)) {
            ++m_duplicadas;
            mostraDuplicadas(g, QString::number(m_duplicadas) + QStringLiteral(" Conta Ignorada duplicada - Conta: ") +
                                    codigo);
            repetida(r, linha, valor);
            return;
        }
        if (planejamento(g) && !CodigoDeducao(codigo)) {
            const double previsto = Arredonda_decimal(valor, 2);
            const double orcado = Arredonda_decimal(r.Valor("TOTOR"), 2);
            if (previsto != orcado)
                divergencia(r, QStringLiteral("Receita = ") + codigo + QStringLiteral(" - PREV. RECEITA = ") +
                                   TextoRegional(previsto) + QStringLiteral(" - RECEITA ORÇAM. = ") +
                                   TextoRegional(orcado));
        }
        r.Define("ESPRC_Codigo", codigo);
        r.Define("PVRC_MesReferencia", mes);
        r.Define("PVRC_Valor", Layout::TextoValor(std::fabs(valor)));
        r.DefineInteiro("PVRC_TipoPrevisao", tipo.toInt());
        const int linha = r.Grava();
        m_chaves.Guarda(chave, linha);
        if (valor == 0)
            m_zeros.insert(linha);
    }
    void Conclui(TGeracao &g) override
    {
        if (m_linhas == 0)
            semLinhas(g);
    }

protected:
    // Level codes that are never written.
    virtual bool ignora(const QString &) const { return false; }
    // A row whose key is in the file already: dropped.
    virtual void repetida(TRegistro &r, int, double) { r.Ignora(); }
    // The forecast differs from the budget.
    virtual void divergencia(TRegistro &r, const QString &resolver) = 0;
    // The query returned nothing.
    virtual void semLinhas(TGeracao &g) = 0;

    static void mostraDuplicadas(TGeracao &g, const QString &texto)
    {
        if (TObservadorGeracao *obs = g.Observador())
            obs->TextoContaDuplicada(texto);
    }

    const QString kDivergente = QStringLiteral("Receitas orçamentárias lançadas no periodo esta divergentes com a receita.");
    QSet<int> m_zeros; // rows written with 0.00

private:
    int m_linhas = 0;
    int m_duplicadas = 0;
    TChaves m_chaves;
};

} // namespace

// ---------------------------------------------------------------------------
// PREVISAO_RECEITA_NOVO: the current classification

static TConsulta ConsultaPREVISAO_RECEITA_NOVO(const TGeracao &g)
{
    const TNiveis hierarquia = NiveisPorHierarquia(QStringLiteral("RT"));
    const TNiveis deducao = NiveisPorPrefixo(QStringLiteral("RD.COD_QZV"));
    QString sql;
    if (planejamento(g)) {
        sql = receitas(g, hierarquia, {QStringLiteral("A.TOTAL"), QStringLiteral("RO.TOTOR"), QStringLiteral("'1'")},
                       kUniao) +
              QStringLiteral("\n") + kUniao + QStringLiteral("\n") +
              deducoes(g, deducao, {QStringLiteral("RD.VALOR"), QStringLiteral("RO.TOTOR"), QStringLiteral("'1'")},
                       true, kUniao);
    } else if (mensal(g)) {
        // A zero row for every code level and source of the budget, then the
        // month's changes of the forecast.
        const Valores zero{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("'2'")};
        const QString alteracoes = QStringLiteral(" FROM RECALP RA INNER JOIN RECORC RO ON RO.FICHA = RA.FICHA "
                                                  "INNER JOIN RECTAB RT ON RT.CODRE = RO.CODRE "
                                                  "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                                                  "WHERE RT.VALIDO = 'S'") +
                                   NaoEhDeducao(g, QStringLiteral("RO.CODRE")) + QStringLiteral(" AND ") +
                                   Layout::FiltroMes(QStringLiteral("RA.DTLAN")) +
                                   Layout::FiltroEntidade(g, QStringLiteral("RO.EMPRESA"));
        const Valores alteracao{QStringLiteral("RA.VALOR"), QStringLiteral("RO.TOTOR"),
                                QStringLiteral("CASE WHEN RA.VALOR < 0 THEN '3' ELSE '2' END")};
        const QString mudancas = UneNiveis(
            hierarquia,
            [&](const TNivel &n) { return colunas(n.codigo, alteracao) + alteracoes + CondicaoDoNivel(n) + kAgrupa; },
            kUniao);
        sql = receitas(g, hierarquia, zero, kUniao) + QStringLiteral("\n") + kUniao + QStringLiteral("\n") +
              deducoes(g, deducao, zero, true, kUniao) + QStringLiteral("\n") + kUniao + QStringLiteral("\n") +
              mudancas;
    } else {
        return {nenhuma(), {}, false};
    }
    return consulta(sql, g);
}

namespace {

class TPrevisaoReceitaNova : public TPrevisao {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPREVISAO_RECEITA_NOVO(g); }
    bool ignora(const QString &nivel) const override { return nivel == QLatin1String("1911.99.00.00"); }
    // In the month the zero row of a code gives way to its change: one row
    // per key, with the change's value.
    void repetida(TRegistro &r, int linha, double valor) override
    {
        if (mensal(r.g) && valor != 0 && m_zeros.contains(linha)) {
            r.DefineEmRegistro(linha, "PVRC_Valor", Layout::TextoValor(std::fabs(valor)));
            m_zeros.remove(linha);
            return;
        }
        r.Ignora();
    }
    void divergencia(TRegistro &r, const QString &resolver) override { r.Advertencia(kDivergente, resolver); }
    void semLinhas(TGeracao &g) override
    {
        if (planejamento(g)) {
            g.Advertencia = false;
            g.Log(kSemLancamento, kResolverPrevisao, 0);
        } else if (mensal(g)) {
            g.Advertencia = true;
            g.Log(QStringLiteral("Previsão de Receita esta sem lançamento."),
                  QStringLiteral("Contas > Receita > Alteração Previsão de Arrecadação"), 0);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PREVISAO_RECEITA: the former classification

static TConsulta ConsultaPREVISAO_RECEITA(const TGeracao &g)
{
    if (!planejamento(g) && !mensal(g))
        return {nenhuma(), {}, false};
    const QString receita = planejamento(g) ? QStringLiteral("A.TOTAL") : colunaDoMes(g);
    const auto tipo = [&](const QString &valor) {
        return planejamento(g) ? QStringLiteral("'1'")
                               : QStringLiteral("CASE WHEN %1 < 0 THEN '3' ELSE '2' END").arg(valor);
    };
    // Every row of every SELECT, equal rows included.
    const QString uniao = QStringLiteral("UNION ALL");
    const QString sql = receitas(g, NiveisPorPrefixo(QStringLiteral("COALESCE(RT.CODRE_ORIGEM, RT.CODRE)"), true),
                                 {receita, QStringLiteral("RO.TOTOR"), tipo(receita)}, uniao) +
                        QStringLiteral("\n") + uniao + QStringLiteral("\n") +
                        deducoes(g, NiveisPorPrefixo(QStringLiteral("RD.COD_QZV"), true),
                                 {QStringLiteral("RD.VALOR"), QStringLiteral("RO.TOTOR"), tipo(QStringLiteral("RD.VALOR"))},
                                 false, uniao);
    return consulta(sql, g);
}

namespace {

class TPrevisaoReceitaAntiga : public TPrevisao {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPREVISAO_RECEITA(g); }
    void divergencia(TRegistro &r, const QString &resolver) override { r.Erro(kDivergente, resolver); }
    void semLinhas(TGeracao &g) override
    {
        if (planejamento(g) || mensal(g)) {
            g.Advertencia = false;
            g.Log(kSemLancamento, kResolverPrevisao, 0);
        }
    }
};

} // namespace

void RegistraPrevisao()
{
    RegistraArquivo<TPrevisaoReceitaNova>(QStringLiteral("PREVISAO_RECEITA_NOVO"), QStringLiteral("Previsao_Receita"));
    RegistraArquivo<TPrevisaoReceitaAntiga>(QStringLiteral("PREVISAO_RECEITA"), QStringLiteral("Previsao_Receita"));
}
