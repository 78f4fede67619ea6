/*
 * Ties the planning family together: a single call runs the registration function of every unit,
 * and a separate list gives the method names. The two are kept apart, so a new generator needs an
 * entry in both. The check on base plan laws is shared by the units: it counts the laws in the
 * database, logs a message on the current file when there are several, and leaves it to the caller
 * to stop.
 */
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/BaseDados.h"
#include "engine/Geracao.h"

#include <QSqlQuery>

bool MaisDeUmaLeiBaseDoPPA(TGeracao &g)
{
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT COUNT(*) FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
    // With no row, or a count of 0 or 1, nothing is logged; a count of 2 is the first to go on.
    if (!q.next() || q.value(0).toInt() <= 1)
        return false;
    // Cleared before Log so that the message counts as an error, not as a warning.
    g.Advertencia = false;
    g.Log(QStringLiteral("Existe mais de uma Lei base do PPA cadastrada (Módulo PPA, Tipo NV)."),
          QStringLiteral("PPA > Lei do PPA"), 0);
    return true;
}

void RegistraGeradoresPlanejamento()
{
    RegistraPlano();
    RegistraOrcamento();
    RegistraAlteracoes();
    RegistraPlanoEstrategico();
    RegistraAnexosLDO();
    RegistraLRF();
}

const std::vector<QString> &MetodosPlanejamento()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<QString> nomes = {
        QStringLiteral("PPA"),           QStringLiteral("PROGRAMA"),      QStringLiteral("PROJETO_ATIVIDADE"),
        QStringLiteral("PRODUTO_UNIDADE_MEDIDA"), QStringLiteral("PPA_EXECUCAO"), QStringLiteral("LDO"),
        QStringLiteral("LOA"),           QStringLiteral("DOTACAO"),       QStringLiteral("ALTERACAO_PPA"),
        QStringLiteral("ALTERACAO_LDO"), QStringLiteral("ALTERACAO_LOA"),
        QStringLiteral("PLANO_ESTRATEGICO_PPA"), QStringLiteral("PLANO_ESTRATEGICO_OBJETIVO"),
        QStringLiteral("PLANO_ESTRAT_OBJET_ORGAO"), QStringLiteral("PLANO_ESTRATEGICO_INICIATIVA"),
        QStringLiteral("INICIATIVA_PROJETO_ATIVIDADE"), QStringLiteral("PLANO_ESTRATEGICO_META"),
        QStringLiteral("PLANO_ESTRATEGICO_INDICADOR"), QStringLiteral("PLANO_ESTRAT_INDIC_INIC"),
        QStringLiteral("PROGRAMA_CATEGORIA_ECONOMICA"), QStringLiteral("PLANO_ESTRAT_META_ACOMPANHAM"),
        QStringLiteral("PLANO_ESTRAT_OBJET_ACOMPANHAM"), QStringLiteral("PLANO_ESTRAT_INDIC_ACOMPANHAM"),
        QStringLiteral("LDO_AMF_META_FISCAL"), QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"),
        QStringLiteral("LDO_AMF_COMPENSACAO"), QStringLiteral("LDO_ARF_PASSIVO_RISCOS"),
        QStringLiteral("LRF_ESTIMATIVA_IMPACTO"), QStringLiteral("LRF_AUDIENCIA_PUBLICA"),
        QStringLiteral("LRF_PUBLICACAO_ANEXOS"),
    };
    return nomes;
}
