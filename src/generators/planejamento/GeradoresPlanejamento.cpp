#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/BaseDados.h"
#include "engine/Geracao.h"

#include <QSqlQuery>

bool PecasPlanejamento(const TGeracao &g) { return g.TipoPasta() == QStringLiteral("PEÇAS DE PLANEJAMENTO"); }

bool MaisDeUmaLeiBaseDoPPA(TGeracao &g)
{
    QSqlQuery q = DM->Conexao.Exec(
        QStringLiteral("SELECT COUNT(*) FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
    if (!q.next() || q.value(0).toInt() <= 1)
        return false;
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
}

const std::vector<QString> &MetodosPlanejamento()
{
    static const std::vector<QString> nomes = {
        QStringLiteral("PPA"),           QStringLiteral("PROGRAMA"),      QStringLiteral("PROJETO_ATIVIDADE"),
        QStringLiteral("PRODUTO_UNIDADE_MEDIDA"), QStringLiteral("PPA_EXECUCAO"), QStringLiteral("LDO"),
        QStringLiteral("LOA"),           QStringLiteral("DOTACAO"),       QStringLiteral("ALTERACAO_PPA"),
        QStringLiteral("ALTERACAO_LDO"), QStringLiteral("ALTERACAO_LOA"),
    };
    return nomes;
}
