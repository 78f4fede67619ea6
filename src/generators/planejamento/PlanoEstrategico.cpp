// Strategic plan of the multi-year plan: twelve files read from fixed joins
// of the plan tables, one layout row per source row. An objective is a plan
// programme (its code the programme's key CODPROG), an initiative a plan
// action (CODACAO), goals and indicators rows of PPA_METAS. The joins to the
// allotments keep the programmes that have them and give each row its
// entity. Nine members describe the plan in the planning pieces; the three
// follow-up members report in the monthly load of December only.
//
// The members are data: their source, and the one rule a member may have
// beyond the plain copies of its columns that layout/campos.tsv describes.
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"
#include "platform/Exceptions.h"

#include <QDate>

namespace {

// The rule of a member beyond its copied columns.
enum class Regra {
    Nenhuma,
    LeiDoPlano,         // the base plan law (year rule, law register, nature 07)
    ProjetoAtividade,   // the project/activity number after the switches
    Categoria,          // no row without value; both reference years the fiscal year
    LeiBaseUnica,       // the goals' end date comes from the one base plan law
    DocumentoObjetivo,  // each row's scanned document "PEOA_"
};

struct Membro {
    const char *metodo;
    const char *dataset;
    bool acompanhamento; // December follow-up of the monthly load
    const char *selecao; // columns, tables and joins
    const char *condicao; // own condition; "" none
    const char *entidade; // the entity column
    const char *final;    // grouping and order
    Regra regra;
};

// The joins of the members (P: PPA_PROGRAMA PP with its register TP and
// approved allotments DR; A: the same with the programme's actions PA; M:
// goals PM of the programme with its approved allotments; S: the same with
// all allotments DD).
#define JUNCAO_P                                                                                                  \
    " FROM PPA_PROGRAMA PP INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA"                                \
    " INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA"
#define JUNCAO_A                                                                                                  \
    " FROM PPA_ACOES PA INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PA.CODPROG"                                    \
    " INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA"
#define JUNCAO_M                                                                                                  \
    " FROM PPA_METAS PM INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG"                                    \
    " INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA"
#define JUNCAO_S                                                                                                  \
    " FROM PPA_METAS PM INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG"                                    \
    " INNER JOIN DESDIS DD ON DD.PROGRAMA = PP.PROGRAMA"
#define DESCRICAO(coluna, nome) " CAST(SUBSTRING(" coluna " FROM 1 FOR 255) AS VARCHAR(255)) AS " nome
#define MES_COMPETENCIA " CAST(:MESMETA AS VARCHAR(2)) AS MES_COMPETENCIA"

const Membro kMembros[] = {
    {"PLANO_ESTRATEGICO_PPA", "PLANO_ESTRATEGICO_PPA", false,
     "SELECT DISTINCT PA.EMPRESA, PC.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM PC.DTLEI) AS ANOLEI, 2 AS PLNEPPA_TIPO"
     " FROM PPA_CADASTRO PC LEFT JOIN PPA_ACOES PA ON PA.CODLEI = PC.CODLEI",
     "PC.MODULO = 'PPA' AND PC.TIPO_LANC = 'NV'", "PA.EMPRESA", "", Regra::LeiDoPlano},
    {"PLANO_ESTRATEGICO_OBJETIVO", "PLANO_ESTRATEGICO_OBJETIVO", false,
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_CODIGO," DESCRICAO("TP.NOME", "OBJ_DESCRICAO")
     ", PP.PROGRAMA AS PRG_CODIGO" JUNCAO_P,
     "", "DR.EMPRESA", "", Regra::Nenhuma},
    {"PLANO_ESTRAT_OBJET_ORGAO", "PLANO_ESTRAT_OBJET_ORGAO", false,
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_CODIGO, DR.ORGAO AS ORG_CODIGO" JUNCAO_P, "", "DR.EMPRESA", "",
     Regra::Nenhuma},
    {"PLANO_ESTRATEGICO_INICIATIVA", "PLANO_ESTRATEGICO_INICIATIVA", false,
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_CODIGO, PA.CODACAO AS INIC_CODIGO," DESCRICAO(
         "TP.OBJETIVO", "INIC_DESCRICAO") ", '' AS PESS_MATRICULA" JUNCAO_A,
     "", "DR.EMPRESA", " GROUP BY 1, 2, 3, 4", Regra::Nenhuma},
    {"INICIATIVA_PROJETO_ATIVIDADE", "INICIATIVA_PROJETO_ATIVIDADE", false,
     "SELECT DISTINCT DR.EMPRESA, PA.PROJATIV AS PRAT_NUMERO, PP.PROGRAMA AS PRG_CODIGO, PP.CODPROG AS OBJ_CODIGO,"
     " PA.CODACAO AS INIC_CODIGO" JUNCAO_A,
     "", "DR.EMPRESA", " GROUP BY 1, 2, 3, 4, 5", Regra::ProjetoAtividade},
    {"PLANO_ESTRATEGICO_META", "PLANO_ESTRATEGICO_META", false,
     "SELECT DISTINCT DR.EMPRESA, PM.CODPROG AS OBJ_CODIGO, PM.CODMETA AS META_CODIGO," DESCRICAO(
         "PM.DESCRICAO", "META_DESCRICAO") ","
     " (SELECT '31/12/' || CAST(CAST(COALESCE(Z.ANOINI, 0) AS INTEGER) + 3 AS VARCHAR(4)) FROM PPA_CADASTRO Z"
     " WHERE Z.TIPO_LANC = 'NV' AND Z.MODULO = 'PPA') AS META_DATAFINAL,"
     " PM.UNIDADE AS META_UNIDADEMEDIDA, PM.INDICEF AS META_QUANTIDADE, '' AS PESS_MATRICULA" JUNCAO_M,
     "", "DR.EMPRESA", "", Regra::LeiBaseUnica},
    {"PLANO_ESTRATEGICO_INDICADOR", "PLANO_ESTRATEGICO_INDICADOR", false,
     "SELECT DISTINCT DR.EMPRESA, PP.PROGRAMA AS PRG_CODIGO, PM.CODMETA AS IND_CODIGO," DESCRICAO(
         "PM.DESCRICAO", "IND_DESCRICAO") ", PM.UNIDADE AS IND_UNIDADEMEDIDA,"
                                          " PM.INDICER AS IND_INDICEINICIAL, PM.INDICEF AS IND_INDICEDESEJADO" JUNCAO_M,
     "", "DR.EMPRESA", "", Regra::Nenhuma},
    {"PLANO_ESTRAT_INDIC_INIC", "PLANO_ESTRAT_INDIC_INIC", false,
     "SELECT DISTINCT DR.EMPRESA, PP.PROGRAMA AS PRG_CODIGO, PM.CODMETA AS IND_CODIGO, PP.CODPROG AS OBJ_CODIGO,"
     " PA.CODACAO AS INIC_CODIGO FROM PPA_METAS PM INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG"
     " INNER JOIN PPA_ACOES PA ON PA.CODPROG = PP.CODPROG INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA",
     "", "DR.EMPRESA", "", Regra::Nenhuma},
    {"PROGRAMA_CATEGORIA_ECONOMICA", "PROGRAMA_CATEGORIA_ECONOMICA", false,
     "SELECT DR.EMPRESA, DR.PROGRAMA AS PRG_CODIGO, DR.CATEGORIA AS CTEC_CODIGO, SUM(DR.DOTAC) AS PRGCTEC_VALOR"
     " FROM DESORC DR INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = DR.PROGRAMA"
     " LEFT JOIN PPA_PROGRAMA PP ON PP.PROGRAMA = DR.PROGRAMA LEFT JOIN PPA_CADASTRO PC ON PC.CODLEI = PP.CODLEI",
     "", "DR.EMPRESA", " GROUP BY 1, 2, 3", Regra::Categoria},
    {"PLANO_ESTRAT_META_ACOMPANHAM", "PLANO_ESTRAT_META_ACOMPANHAM", true,
     "SELECT DISTINCT DD.EMPRESA, PM.CODPROG AS OBJ_CODIGO, PM.CODMETA AS META_CODIGO," MES_COMPETENCIA
     ", PM.ANO1 AS PEMA_QTDEATUAL" JUNCAO_S,
     "PM.ANO1 > 0", "DD.EMPRESA", "", Regra::Nenhuma},
    {"PLANO_ESTRAT_OBJET_ACOMPANHAM", "PLANO_ESTRAT_OBJET_ACOMPANHAM", true,
     "SELECT DISTINCT DD.EMPRESA, PP.CODPROG AS OBJ_CODIGO," MES_COMPETENCIA
     " FROM PPA_PROGRAMA PP INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA"
     " INNER JOIN DESDIS DD ON DD.PROGRAMA = PP.PROGRAMA",
     "", "DD.EMPRESA", " ORDER BY 1, 2", Regra::DocumentoObjetivo},
    {"PLANO_ESTRAT_INDIC_ACOMPANHAM", "PLANO_ESTRAT_INDIC_ACOMPANHAM", true,
     "SELECT DISTINCT DD.EMPRESA, PP.PROGRAMA AS PRG_CODIGO, PM.CODMETA AS IND_CODIGO," MES_COMPETENCIA
     ", PM.INDICER AS PEIA_INDICEATUAL" JUNCAO_S,
     "PM.INDICER > 0", "DD.EMPRESA", "", Regra::Nenhuma},
};

#undef JUNCAO_P
#undef JUNCAO_A
#undef JUNCAO_M
#undef JUNCAO_S
#undef DESCRICAO
#undef MES_COMPETENCIA

// The follow-up month: the files carry rows in December only.
QString mesAcompanhamento(const TGeracao &g)
{
    return g.Mes() == QLatin1String("12") ? QStringLiteral("12") : QStringLiteral("99");
}

TConsulta consultaMembro(const TGeracao &g, const Membro &m)
{
    QStringList condicoes;
    if (*m.condicao)
        condicoes << QLatin1String(m.condicao);
    SqlParams params = Layout::ParametrosMes(g);
    if (m.acompanhamento) {
        // The allotments created in the fiscal year.
        condicoes << QStringLiteral("CAST(:MESMETA AS VARCHAR(2)) = '12'")
                  << QStringLiteral("DD.DT_INSERIR >= :INICIOEXERCICIO AND DD.DT_INSERIR < :FIMEXERCICIO");
        const int ano = g.Ano().toInt();
        params.push_back({QStringLiteral("MESMETA"), mesAcompanhamento(g)});
        params.push_back({QStringLiteral("INICIOEXERCICIO"), QDate(ano, 1, 1)});
        params.push_back({QStringLiteral("FIMEXERCICIO"), QDate(ano + 1, 1, 1)});
    }
    QString sql = QLatin1String(m.selecao);
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    else
        sql += QStringLiteral(" WHERE 1 = 1");
    if (m.regra == Regra::LeiDoPlano)
        sql += Layout::RegraAnoPlano(g, QStringLiteral("PC"));
    sql += Layout::FiltroEntidade(g, QLatin1String(m.entidade)) + QLatin1String(m.final);
    return {sql, params};
}

class TPlanoEstrategico : public TArquivoLayout {
public:
    explicit TPlanoEstrategico(const Membro &m) : m_membro(m) {}

private:
    const Membro &m_membro;
    bool m_semConsulta = false;

    void Prepara(TGeracao &g) override
    {
        if (m_membro.acompanhamento)
            g.MesMetaAcompanha = mesAcompanhamento(g);
        if (m_membro.regra == Regra::LeiBaseUnica)
            m_semConsulta = MaisDeUmaLeiBaseDoPPA(g);
    }

    TConsulta Consulta(const TGeracao &g) const override
    {
        return m_semConsulta ? TConsulta{} : consultaMembro(g, m_membro);
    }

    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        switch (m_membro.regra) {
        case Regra::LeiDoPlano:
            Layout::LeiDaLinha(r, QStringLiteral("PPA"), QStringLiteral("07"));
            break;
        case Regra::ProjetoAtividade:
            r.Define("PRAT_Numero", Layout::ProjetoAtividade(g, r("PRAT_NUMERO")));
            break;
        case Regra::Categoria:
            if (r.Valor("PRGCTEC_VALOR") == 0) {
                r.Ignora();
                return;
            }
            r.Define("PRGCTEC_AnoReferenciaInicio", g.Ano());
            r.Define("PRGCTEC_AnoReferenciaFim", g.Ano());
            break;
        case Regra::DocumentoObjetivo:
            r.Define("PEOA_NomeArqPDF",
                     Layout::DocumentoDaLinha(r, QStringLiteral("PEOA_"),
                                              QStringLiteral(" referente ao Plano Estrategico de Cada Objetivo ") +
                                                  StrZero(5, r("OBJ_CODIGO"))));
            break;
        case Regra::Nenhuma:
        case Regra::LeiBaseUnica:
            break;
        }
    }
};

} // namespace

void RegistraPlanoEstrategico()
{
    for (const Membro &m : kMembros)
        RegistraArquivo(QLatin1String(m.metodo), QLatin1String(m.dataset),
                        [&m] { return std::make_unique<TPlanoEstrategico>(m); });
}
