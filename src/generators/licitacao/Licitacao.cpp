#include "generators/licitacao/Licitacao.h"

#include "generators/licitacao/GeradoresLicitacao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Cadeias.h"
#include "engine/Geracao.h"

#include <QSqlQuery>

void RegistraGeradoresLicitacao()
{
    RegistraComissoes();
    RegistraProcessos();
    RegistraDocumentosLicitacao();
    RegistraItens();
    RegistraPropostas();
    RegistraSancoes();
}

const std::vector<QString> &MetodosLicitacao()
{
    static const std::vector<QString> nomes = {
        QStringLiteral("COMISSAO_PROC_LICIT"),          QStringLiteral("PROCESSO_LICITATORIO"),
        QStringLiteral("PROCESSO_LICITATORIO_DOTACAO"), QStringLiteral("PROCESSO_LICITATORIO_SITUACAO"),
        QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),  QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT"),
        QStringLiteral("PROCESSO_LICITATORIO_LIMITES"), QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO"),
    };
    return nomes;
}

const std::vector<QString> &MetodosPropostas()
{
    static const std::vector<QString> nomes = {
        QStringLiteral("CONVIDADO_PROC_LICIT"),           QStringLiteral("PROC_LICIT_LOTE"),
        QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE"),   QStringLiteral("ITEM_PROC_LICIT"),
        QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT"),   QStringLiteral("PARTICIPANTE_PROC_LICIT"),
        QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID"), QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM"),
        QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE"),   QStringLiteral("SUBCONTRATACAO_PROC_LICIT"),
        QStringLiteral("FORNECEDOR_SANCAO"),
    };
    return nomes;
}

QStringList MetodosEnvioImediato()
{
    QStringList nossos;
    for (const QString &m : MetodosLicitacao())
        nossos << m;
    for (const QString &m : MetodosPropostas())
        nossos << m;
    QStringList cadeia;
    for (const QString &m : Cadeias::Metodos(Cadeias::EnvioImediato))
        if (nossos.contains(m))
            cadeia << m;
    return cadeia;
}

namespace Licitacao {

QString ColunasIdentificacao(bool anoDaData)
{
    const QString ano = anoDaData ? QStringLiteral("EXTRACT(YEAR FROM A.DATAE)")
                                  : QStringLiteral("'20' || SUBSTRING(A.PROCLIC FROM 8 FOR 2)");
    return QStringLiteral(R"(
       CASE WHEN (SELECT FIRST 1 K.QZVQX_NUMLIC FROM CADCLI K) = 'M'
            THEN COALESCE(A.ESPECIEQZV_NRO, A.NUMPRO)
            ELSE SUBSTRING(A.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO,
       %1 AS ANOLICITACAO,
       CASE WHEN A.ESPECIEQZV IS NOT NULL THEN A.ESPECIEQZV
            WHEN A.LICIT LIKE 'MAT / SERV - CONVITE' THEN '01'
            WHEN A.LICIT LIKE 'OBRA CONVITE' THEN '02'
            WHEN A.LICIT LIKE 'MAT / SERV - TOMADA' THEN '03'
            WHEN A.LICIT LIKE 'OBRA TOMADA' THEN '04'
            WHEN A.LICIT LIKE 'MAT / SERV - CONCORRENCIA' THEN '05'
            WHEN A.LICIT LIKE 'OBRA CONCORRENCIA' THEN '06'
            WHEN A.LICIT LIKE 'LEIL%' THEN '07'
            WHEN A.LICIT LIKE 'DISPENSA%' THEN '08'
            WHEN A.LICIT LIKE 'INEX%' THEN '09'
            WHEN A.LICIT LIKE 'PREGÃO PRESENCIAL' THEN '12'
            WHEN A.LICIT LIKE 'PREGÃO ELETRÔNICO' THEN '13'
            ELSE '08' END AS MLIC_CODIGO, )")
        .arg(ano);
}

QString Numero(const TRegistro &r) { return StrZero(11, r("PLIC_NUMERO")) + QLatin1Char('/') + r("ANOLICITACAO"); }

QString Modalidade(const TRegistro &r) { return StrZero(2, r("MLIC_CODIGO")); }

void Identifica(TRegistro &r, QString &numero, QString &modalidade)
{
    numero = Numero(r);
    modalidade = Modalidade(r);
    r.g.PLIC_Numero = numero;
    r.g.MLIC_Codigo = modalidade;
    r.Define("PLIC_Numero", numero);
    r.Define("MLIC_Codigo", modalidade);
}

void ValidaProcesso(TRegistro &r, const QString &numero, const QString &modalidade)
{
    if (!numero.isEmpty() && !modalidade.isEmpty())
        r.g.ValidaChaveEstrangeira(QStringLiteral("PROCESSO_LICITATORIO"), QStringLiteral("PLIC_Numero;MLIC_Codigo"),
                                   numero + QLatin1Char('|') + modalidade);
}

QString ColunaEmpresa() { return QStringLiteral("COALESCE(D.EMPRESA, (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA, "); }

QString JuncaoCentroCusto() { return QStringLiteral("\n  LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = A.CODCCUSTO"); }

QString CondicaoEnvio(const QString &alias) { return alias + QStringLiteral(".DTENVIO_QZV = :DTENVIO"); }

QString NumeroPortaria(const QString &portaria, const QString &ano)
{
    if (OnlyDigit(portaria).isEmpty())
        return {};
    return StrZero(11, portaria) + QLatin1Char('/') + ano;
}

Julgamento FazAgrupamentoItens(TGeracao &g, const QString &numlic)
{
    const SqlParams tender{{QStringLiteral("NUMLIC"), numlic.trimmed().toInt()}};
    QSqlQuery p = DM->Conexao.Exec(
        QStringLiteral("SELECT COALESCE(AGRUPACAO, '1') AS AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1"));
    const bool parametro = p.next() && p.value(0).toString().trimmed() == QLatin1String("1");

    QSqlQuery l = DM->Conexao.Exec(QStringLiteral("SELECT DISCR7 FROM CADLIC WHERE NUMLIC = :NUMLIC"), tender);
    const QString julgamento = l.next() ? l.value(0).toString().trimmed() : QString();
    const bool global = julgamento == QLatin1String("Menor Preco Global") ||
                        julgamento == QLatin1String("Maior Desconto Global") ||
                        julgamento == QLatin1String("Menor Acrescimo Global");
    bool todosEmLote = false;
    if (global) {
        QSqlQuery s = DM->Conexao.Exec(
            QStringLiteral("SELECT FIRST 1 NUMLIC FROM CADPROLIC WHERE NUMLIC = :NUMLIC AND LOTELIC IS NULL"), tender);
        todosEmLote = !s.next();
    }

    Julgamento j;
    if (parametro && !global) {
        j.agrupado = true;
        j.rotulo = QStringLiteral(" - Agrupamento por Itens (NÃO Global)");
    } else if (global && !todosEmLote) {
        j.rotulo = QStringLiteral(" - Global (NÃO é por Lote)");
    } else if (global) {
        j.agrupado = true;
        j.rotulo = QStringLiteral(" - Global (por Lote)");
    } else {
        j.rotulo = QStringLiteral(" - Por Item");
    }
    if (j.agrupado) {
        j.numeroItem = QStringLiteral("  CADPROLIC.ITEM_AG as IPLIC_NUMEROITEM, ");
        j.ordemItem = QStringLiteral(" ,CADPROLIC.ITEM_AG ");
        j.valorEstimado = QStringLiteral("  COALESCE(Sum(CADPROLIC.vatomed1),0) AS IPLIC_VALORESTIMADO ");
    } else {
        j.numeroItem = QStringLiteral("  CADPROLIC.ITEM AS IPLIC_NUMEROITEM, ");
        j.ordemItem = QStringLiteral("  ,CADPROLIC.ITEM ");
        j.valorEstimado = QStringLiteral(
            "  Coalesce(Sum(CADPROLIC.quan1) * Sum(cast(CADPROLIC.vamed1 as numeric(15,5))), 0) AS IPLIC_VALORESTIMADO ");
    }
    g.LicitacaoTIPO = j.rotulo;
    return j;
}

QString JuncaoJulgamento(const QString &numlic)
{
    // The rows of the judgement table, tried from the top.
    return QStringLiteral(R"(
 INNER JOIN (SELECT X.NUMLIC,
                    CASE WHEN TRIM(X.DISCR7) IN ('Menor Preco Global', 'Maior Desconto Global', 'Menor Acrescimo Global')
                         THEN CASE WHEN EXISTS (SELECT 1 FROM CADPROLIC Z WHERE Z.NUMLIC = X.NUMLIC AND Z.LOTELIC IS NULL)
                                   THEN 0 ELSE 1 END
                         WHEN EXISTS (SELECT 1 FROM PARAMCOPRAS Z
                                       WHERE Z.ID = 1 AND TRIM(COALESCE(Z.AGRUPACAO, '1')) = '1')
                         THEN 1 ELSE 0 END AS AGRUPADO
               FROM CADLIC X
              WHERE X.DTENVIO_QZV = :DTENVIO) J ON J.NUMLIC = %1)")
        .arg(numlic);
}

QString NumeroItemJulgado(const QString &itemSimples)
{
    return QStringLiteral("CASE WHEN J.AGRUPADO = 1 THEN CADPROLIC.ITEM_AG ELSE %1 END").arg(itemSimples);
}

QString ValorEstimadoJulgado()
{
    return QStringLiteral("CASE WHEN J.AGRUPADO = 1 THEN COALESCE(SUM(CADPROLIC.VATOMED1), 0)\n"
                          "            ELSE COALESCE(SUM(CADPROLIC.QUAN1) * SUM(CAST(CADPROLIC.VAMED1 AS NUMERIC(15,5))), 0) "
                          "END");
}

QString SituacaoAbertura()
{
    return QStringLiteral(R"((SELECT FIRST 1 M.SITUACAOQZV
          FROM DOCUMENTOS_RTF B
         INNER JOIN MODELO_RTF M ON M.CODIGO = B.TIPO
         INNER JOIN PUBLICLIC P ON P.NUMLIC = B.NUMLIC AND P.CODPUBL = B.CODPUBL
         WHERE B.NUMLIC = A.NUMLIC
           AND M.SITUACAOQZV IN ('1', '2')))");
}

void TLicitacoesDoArquivo::Lote(TGeracao &g, const QString &numlic, const QString &proclic, const QString &lote)
{
    const auto it = m_porItem.constFind(numlic);
    if (it != m_porItem.constEnd()) {
        g.DefineLoteLicitacao(*it, lote);
        return;
    }
    g.BuscaLoteLicitacao(numlic, proclic, lote);
    m_porItem.insert(numlic, g.PLIC_LoteItem == QLatin1String("2"));
}

QString TLicitacoesDoArquivo::Situacao(TGeracao &g, const QString &numlic, const QString &proclic)
{
    const auto it = m_situacao.constFind(numlic);
    if (it == m_situacao.constEnd())
        return *m_situacao.insert(numlic, g.AchaSituacaoPublic(numlic, proclic));
    if (it->isEmpty())
        g.SituacaoNaoInformada(proclic);
    return *it;
}

QString TLicitacoesDoArquivo::Licitacao(TRegistro &r, QString &numero, QString &modalidade)
{
    Lote(r.g, r("NUMLIC"), r("PROCLIC"), r("PLICLOTE_NUMEROLOTE"));
    r.g.PLIC_Situacao = Situacao(r.g, r("NUMLIC"), r("PROCLIC"));
    Identifica(r, numero, modalidade);
    return r.g.PLIC_Situacao;
}

QString MotivoCancelamento(const QString &estado)
{
    const int e = estado.trimmed().toInt();
    switch (e) {
    case 4: return QStringLiteral("ANULADA");
    case 5: return QStringLiteral("DESERTA");
    case 6: return QStringLiteral("FRACASSADA");
    case 7: return QStringLiteral("REVOGADA");
    default: return {};
    }
}

} // namespace Licitacao
