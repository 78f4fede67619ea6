#include "engine/Cadeias.h"

#include "engine/Geradores.h"

#include <QSet>

#include <algorithm>

namespace Cadeias {

namespace {

// Call order of each chain. The revenue forecast stands as
// PREVISAO_RECEITA_NOVO and is swapped for the old generator on request.
const char *const kPlanejamento[] = {
    "AGENCIA", "BANCO_NAO_OFICIAL", "DOTACAO", "LANCAMENTO_CONTABIL_DIARIO_QZV", "LDO", "LDO_AMF_META_FISCAL",
    "LDO_AMF_RENUNCIA_REC_AUMEN_DES", "LDO_AMF_COMPENSACAO", "LDO_ARF_PASSIVO_RISCOS", "LEI", "LEI_ALTERADA",
    "LOA", "LRF_ESTIMATIVA_IMPACTO", "MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO", "ORGAO", "ORGAO_TIPO", "PPA",
    "PREVISAO_RECEITA_NOVO", "PRODUTO_UNIDADE_MEDIDA", "PROGRAMA", "PROJETO_ATIVIDADE",
    "TRANSFERENCIA_FINANCEIRA_PRVST", "UNIDADE_ORCAMENTARIA", "PLANO_ESTRATEGICO_PPA",
    "PLANO_ESTRATEGICO_INICIATIVA", "PLANO_ESTRATEGICO_META", "PLANO_ESTRATEGICO_OBJETIVO",
    "PLANO_ESTRAT_OBJET_ORGAO", "INICIATIVA_PROJETO_ATIVIDADE", "PROGRAMA_CATEGORIA_ECONOMICA",
    "PLANO_ESTRATEGICO_INDICADOR", "PLANO_ESTRAT_INDIC_INIC", "DOCUMENTO_DIVERSO",
    "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

const char *const kInicial[] = {
    "ALMOXARIFADO", "CONCILIACAO_BANCARIA", "CONTRATO_EMPENHO", "CONTRATO_FISCAL", "DIVIDA_PUBLICA",
    "DIVIDA_PUBLICA_SALDO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
    "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_RESTO_PAGAR",
    "LANCAMENTO_CONTABIL_DIARIO_QZV", "LEI_ALTERACAO_PCCS", "MOVIMENTO_BANCO", "MOVIMENTO_CAIXA",
    "MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO", "MOVIMENTO_MATERIAL", "ORGAO", "PESSOAL_CONTRATO_EFETIVADO",
    "RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO", "RPPS_POLITICA_ANUAL_INVEST", "RPPS_TITULOS_PUBLICOS",
    "RPPS_TITULOS_PUBL_DOCUMENTO", "RPPS_TITULOS_PUBL_MOVIMENTACAO", "UNIDADE_ORCAMENTARIA",
    "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

const char *const kMensal[] = {
    "ADIANTAMENTO", "AGENCIA", "ALMOXARIFADO", "ALTERACAO_CARGO_FUNCAO_PESSOAL", "ALTERACAO_LDO",
    "ALTERACAO_LOA", "ALTERACAO_PPA", "ANULACAO_EMPENHO", "ANULACAO_ESTORNO_DESC_LIQ_PAGO",
    "ANULACAO_ESTORNO_DESC_LIQUIDAD", "ANULACAO_ESTORNO_DIARIA", "ANULACAO_ESTORNO_REC_ARREC_BCO",
    "ANULACAO_ESTORNO_REC_ARREC_OTR", "ANULACAO_LIQUIDACAO_EMPENHO", "ANULACAO_PAGAMENTO_EMPENHO",
    "ATO_PESSOAL", "AUTORIZACAO_ABERTURA_CREDITO", "BAIXA_BENS_IMOVEIS", "BAIXA_BENS_MOVEIS",
    "BAIXA_CAUCAO_CONTRATO", "BAIXA_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_TRIBUT", "BANCO_NAO_OFICIAL",
    "BENEF_ASSISTENCIA_SOCIAL", "BENEF_ASSISTENCIA_SOCIAL_EMP", "EMPENHO", "BENS_IMOVEIS",
    "BENS_IMOVEIS_EMPENHO", "BENS_MOVEIS", "BENS_MOVEIS_EMPENHO", "BILHETE_PASSAGEM", "CADASTRO_GERAL",
    "CADASTRO_GERAL_SAD", "CADASTRO_GERAL_SOCIO", "CARGA_HORARIA_FUNCAO_PESSOAL",
    "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA", "CARGO_FUNC_PESSOAL_VAGA",
    "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG", "CAUCAO_CONTRATO", "COMISSAO_INV_BENS_MOVEIS",
    "COMISSAO_REAVALIACAO_BENS", "COMODATO_BENS", "CONCILIACAO_BANCARIA", "CONCURSO", "CONSELHO_MUNICIPAL",
    "CONSORCIO_MUNICIPIOS_FIM", "CONSORCIO_MUNICIPIOS_INICIO", "CONTA_BANCARIA", "CONTA_BANCARIA_INATIVA",
    "CONTRATADO", "CONTRATADO_CERTIDAO", "CONTRATO", "CONTRATO_APOSTILAMENTO", "CONTRATO_DOTACAO",
    "CONTRATO_EMPENHO", "CONTRATO_FISCAL", "CONTRATO_PESSOAL_TEMPORARIO", "CONTROLE_INTERNO_NORMAS",
    "CONTROLE_INTERNO_PLANO", "CONTROLE_INTERNO_SCI", "CONVENIO", "CONVENIO_PLANILHA_ITEM", "DECRETO",
    "DEPRECIACAO_BENS_IMOVEIS", "DEPRECIACAO_BENS_MOVEIS", "DESCONTO_LIQUIDADO", "DESCONTO_LIQUIDADO_PAGO",
    "DEVOLUCAO_ADIANTAMENTO", "DIARIA", "DIVIDA_PUBLICA", "DOTACAO", "EMPENHO_OBRA", "EMPENHO_OBRA_PROJETO",
    "EMPENHO_SUBFUNCAO", "ENGENHEIRO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
    "FOLHA_PAGAMENTO_INSS", "FORNECEDOR_SANCAO", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT",
    "INSCRICAO_RESTO_PAGAR", "INVENTARIO_BENS_MOVEIS", "ITEM_COMODATO_BENS_IMOVEIS",
    "ITEM_COMODATO_BENS_MOVEIS", "ITEM_DEPRECIACAO_BENS_IMOVEIS", "ITEM_DEPRECIACAO_BENS_MOVEIS",
    "ITEM_LIQUIDACAO_EMPENHO", "ITEM_REAVALIACAO_BENS_IMOVEIS", "ITEM_REAVALIACAO_BENS_MOVEIS",
    "ITEM_RESTO_PAGAR_NAO_PROCESSAD", "LANCAMENTO_CONTABIL_DIARIO_QZV", "LDO", "LEI", "LEI_ALTERACAO_PCCS",
    "LEI_ALTERADA", "LIQUIDACAO_EMPENHO", "LIQUIDACAO_EMPENHO_FONTE_REC", "LOA", "LRF_AUDIENCIA_PUBLICA",
    "LRF_CRONOGRAMA_DESEMBOLSO", "LRF_ESTIMATIVA_IMPACTO", "LRF_META_ARRECADACAO", "LRF_PUBLICACAO_ANEXOS",
    "MEMBRO_COM_INV_BENS_MOVEIS", "MEMBRO_COMISSAO_REAVALIAC_BENS", "MEMBRO_CONSELHO_MUNICIPAL",
    "MEMBRO_INVENTARIO_BENS_MOVEIS", "MOVIMENTO_BANCO", "MOVIMENTO_CAIXA",
    "MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO", "MOVIMENTO_DIVIDA_PUBLICA", "MOVIMENTO_MATERIAL",
    "MOVIMENTO_MATERIAL_REQUISICAO", "MOVIMENTO_RESTO_PAGAR", "NOTA_EXPLICATIVA", "NOTA_FISCAL", "OBRA",
    "OBRA_ENGENHEIRO_FIM", "OBRA_ENGENHEIRO_INICIO", "OBRA_HISTORICO", "OBRA_ITEM", "OBRA_MEDICAO",
    "OBRA_MEDICAO_ITEM", "OBRA_MEDICAO_LIQUIDACAO", "OBRA_PLANILHA", "OBRA_PLANILHA_ITEM", "ORGAO",
    "ORGAO_TIPO", "PAGAMENTO_EMPENHO", "PAGAMENTO_EMPENHO_DOCUMENTO", "PAGAMENTO_EMPENHO_LIQUIDACAO",
    "PARALISACAO_RESCISAO_CONTRATO", "PARTICIPANTE_CONVENIO", "PARTICIPANTE_CONVENIO_CERTIDAO",
    "PESSOAL_CONTRATO_EFETIVADO", "PPA", "PPA_EXECUCAO", "PRESTACAO_CONTAS_ADIANT_DOC",
    "PRESTACAO_CONTAS_ADIANTAMENTO", "PRESTACAO_CONTAS_CONVENIO", "PRESTACAO_CONTAS_DIARIA",
    "PREVIDENCIA_BENEFICIO", "PREVIDENCIA_CONTRIBUICAO", "PREVIDENCIA_FOLHA_SEGURADO",
    "PREVIDENCIA_ORIGEM_RECURSO", "PREVIDENCIA_SEGURADO_CONTRIB", "PREVISAO_RECEITA_NOVO",
    "PROCESSO_LICITATORIO_LIMITES", "PRODUTO_UNIDADE_MEDIDA", "PROGRAMA", "PROJETO_ATIVIDADE",
    "PUBLICACAO_ATO_PESSOAL", "PUBLICACAO_CONTRATO", "PUBLICACAO_CONTRATO_PESSOAL", "PUBLICACAO_CONVENIO",
    "REAVALIACAO_BENS", "RECEITA_ARRECADADA_BCO", "RECEITA_ARRECADADA_OUTROS", "RECEITA_RESSARCIMENTO",
    "RECIBO_PAGTO", "RECIBO_PAGTO_EVENTUAL", "REMUNERACAO_RESPONSAVEL", "RENUNCIA_RECEITA",
    "RESCISAO_CONTRATO_PTEMPORARIO", "RESCISAO_CONVENIO", "RESPONSAVEL", "RESPONSAVEL_DECLARACAO_BEM",
    "RESPONSAVEL_PERIODO_ATIVIDADE", "RESPONSAVEL_SALDO_DIVIDA", "RETORNO_PESSOAL_CEDIDO",
    "RETORNO_PESSOAL_RECEBIDO", "REUNIAO_CONSELHO_MUNICIPAL", "SEGURO_OBRIGATORIO_VEICULO", "SOLICITACAO",
    "TITULO", "TOMADA_CONTAS_ESPECIAL_FIM", "TOMADA_CONTAS_ESPECIAL_INICIO", "TRANSFERENCIA_BANCARIA",
    "TRANSFERENCIA_FINANCEIRA_RLZD", "UG_DESPESA", "UG_RECEITA", "USO_MENSAL_VEICULO", "UNIDADE_ORCAMENTARIA",
    "VEICULO", "DECLARACAO_BENS", "PLANO_ESTRAT_META_ACOMPANHAM", "PLANO_ESTRAT_OBJET_ACOMPANHAM",
    "PLANO_ESTRAT_INDIC_ACOMPANHAM", "RPPS_REL_AVALIACAO_INVEST", "CONTRATO_ACOMPANHAMENTO", "CONSIGNACAO",
    "RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO", "RPPS_INVESTIMENTO_MOVIMENTACAO",
    "RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBL_CUSTODIANTE", "RPPS_TITULOS_PUBL_DOCUMENTO",
    "RPPS_TITULOS_PUBL_MOVIMENTACAO", "RPPS_POLITICA_ANUAL_INVEST", "RPPS_RESPONSAVEL_INVESTIMENTO",
    "RPPS_RESERVAS_CONSTITUIDAS", "DOCUMENTO_DIVERSO", "DOCUMENTO_DIVERSO_PUBLICACAO",
    "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

const char *const kJulgamento[] = {
    "DECRETO_LEGISLATIVO",
};

const char *const kEspecial[] = {
    "DOCUMENTO_DIVERSO",
};

const char *const kEnvioImediato[] = {
    "CADASTRO_GERAL", "CADASTRO_GERAL_SOCIO", "COMISSAO_PROC_LICIT", "PROCESSO_LICITATORIO",
    "PROCESSO_LICITATORIO_DOTACAO", "PROCESSO_LICITATORIO_SITUACAO", "PROC_LICIT_ABERTURA_RETIFIC",
    "PROCESSO_LICITATORIO_DOCUMENTO", "CONVIDADO_PROC_LICIT", "PROC_LICIT_LOTE", "CANCELAMENTO_PROC_LICIT_LOTE",
    "ITEM_PROC_LICIT", "CANCELAMENTO_ITEM_PROC_LICIT", "MEMBRO_COMISSAO_PROC_LICIT", "PARTICIPANTE_PROC_LICIT",
    "PARTICIPANTE_PROC_LICIT_CERTID", "PARTICIPACAO_PROC_LICIT_ITEM", "PARTICIPACAO_PROC_LICIT_LOTE",
    "SUBCONTRATACAO_PROC_LICIT", "PUBLICACAO_PROC_LICIT", "COMISSAO_CONCURSO", "PESSOAL",
    "PESSOAL_APROVADO_CONCURSO", "PESSOAL_CONTRATO_PTEMPORARIO", "PESSOAL_DEPENDENTE",
    "PESSOAL_DESCONTO_FOLHA_PAGTO", "PESSOAL_DOCUMENTO", "PESSOAL_EM_DISPOSICAO", "PESSOAL_FOLHA_PAGAMENTO",
    "PESSOAL_PREVIDENCIA", "APROVADO_CONCURSO", "APROVADO_CONCURSO_SEM_POSSE", "CARGO_FUNC_PESS_UG_REMUNERAÇÃO",
    "CARGO_FUNC_PESS_UG_TABELA", "CARGO_FUNC_PESSOAL_VAGA", "CARGO_FUNCAO_PESSOAL_DIARIA",
    "CARGO_FUNCAO_PESSOAL_UG", "CARGO_FUNCAO_PESSOAL_UG_PERFIL", "CONCURSO", "CONCURSO_ABERTURA_RETIFIC",
    "CONCURSO_ABERTURA_RETIFIC_FASE", "CONCURSO_DOCUMENTO", "CONCURSO_SITUACAO", "CONCURSO_VAGA",
    "PROC_BENEF_DESCONTO_TEMPO", "PROC_BENEF_MEDIA_CONTRIBUTIVA", "PROC_BENEF_PERIODO",
    "PROC_BENEF_PESSOA_REPRESENTADO", "PROC_BENEF_PREVID_DOCUMENTO", "PROC_BENEF_REMUNERAC_PROVENTO",
    "PROC_BENEF_VIDA_FUNCIONAL", "PROC_BENEFICIO_CERTIDAO", "PROC_BENEFICIO_PESSOA",
    "PROC_BENEFICIO_PREVIDENCIARIO", "DOCUMENTO_DIVERSO", "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

// Marks of the file lists.
const char *const kVetadoTodas[] = {"JUSTIFICATIVA_NAO_ENVIO_DOC"};
const char *const kVetadoMensal[] = {
    "CONVENIO_PLANILHA_ITEM", "DECLARACAO_BENS", "EMPENHO_OBRA", "ENGENHEIRO", "LIQUIDACAO_EMPENHO_FONTE_REC",
    "LRF_AUDIENCIA_PUBLICA", "LRF_PUBLICACAO_ANEXOS", "OBRA", "OBRA_ENGENHEIRO_FIM", "OBRA_ENGENHEIRO_INICIO",
    "OBRA_HISTORICO", "OBRA_ITEM", "OBRA_MEDICAO", "OBRA_MEDICAO_ITEM", "OBRA_MEDICAO_LIQUIDACAO", "OBRA_PLANILHA",
    "OBRA_PLANILHA_ITEM", "RESPONSAVEL_DECLARACAO_BEM",
};
const char *const kVetadoEnvioImediato[] = {"PUBLICACAO_PROC_LICIT"};
const char *const kFolhaMensal[] = {
    "ALTERACAO_CARGO_FUNCAO_PESSOAL", "ATO_PESSOAL", "BENEF_ASSISTENCIA_SOCIAL", "BENEF_ASSISTENCIA_SOCIAL_EMP",
    "CADASTRO_GERAL_SAD", "CARGA_HORARIA_FUNCAO_PESSOAL", "CARGO_FUNC_PESS_UG_REMUNERAÇÃO",
    "CARGO_FUNC_PESS_UG_TABELA", "CARGO_FUNC_PESSOAL_VAGA", "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG",
    "CONCURSO", "CONTRATO_PESSOAL_TEMPORARIO", "FOLHA_PAGAMENTO_INSS", "PUBLICACAO_ATO_PESSOAL",
    "PUBLICACAO_CONTRATO_PESSOAL", "RECIBO_PAGTO", "RETORNO_PESSOAL_CEDIDO", "RETORNO_PESSOAL_RECEBIDO",
};
const char *const kFolhaEnvioImediato[] = {
    "APROVADO_CONCURSO", "APROVADO_CONCURSO_SEM_POSSE", "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA",
    "CARGO_FUNC_PESSOAL_VAGA", "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG",
    "CARGO_FUNCAO_PESSOAL_UG_PERFIL", "COMISSAO_CONCURSO", "CONCURSO", "CONCURSO_ABERTURA_RETIFIC",
    "CONCURSO_ABERTURA_RETIFIC_FASE", "CONCURSO_DOCUMENTO", "CONCURSO_SITUACAO", "CONCURSO_VAGA", "PESSOAL",
    "PESSOAL_APROVADO_CONCURSO", "PESSOAL_CONTRATO_PTEMPORARIO", "PESSOAL_DEPENDENTE", "PESSOAL_DESCONTO_FOLHA_PAGTO",
    "PESSOAL_DOCUMENTO", "PESSOAL_EM_DISPOSICAO", "PESSOAL_FOLHA_PAGAMENTO", "PESSOAL_PREVIDENCIA",
    "PROC_BENEF_DESCONTO_TEMPO", "PROC_BENEF_MEDIA_CONTRIBUTIVA", "PROC_BENEF_PERIODO",
    "PROC_BENEF_PESSOA_REPRESENTADO", "PROC_BENEF_PREVID_DOCUMENTO", "PROC_BENEF_REMUNERAC_PROVENTO",
    "PROC_BENEF_VIDA_FUNCIONAL", "PROC_BENEFICIO_CERTIDAO", "PROC_BENEFICIO_PESSOA", "PROC_BENEFICIO_PREVIDENCIARIO",
};
const char *const kNovo2015[] = {"CONTRATO_FISCAL", "CONTRATO_EMPENHO", "PESSOAL_CONTRATO_EFETIVADO"};
const char *const kNovo2015Mensal[] = {"RPPS_RESERVAS_CONSTITUIDAS"};

const QString kReceitaNova = QStringLiteral("PREVISAO_RECEITA_NOVO");
const QString kReceitaAntiga = QStringLiteral("PREVISAO_RECEITA");
const QString kMovimentoContabil = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO");

const QString kVetado = QStringLiteral(" (Vetado)");
const QString kFolha = QStringLiteral(" (Folha Pagto.)");
const QString kNovo = QStringLiteral(" (Novo 2015)");

template <size_t N>
QStringList lista(const char *const (&nomes)[N])
{
    QStringList out;
    out.reserve(int(N));
    for (const char *n : nomes)
        out << QString::fromUtf8(n);
    return out;
}

template <size_t N>
QSet<QString> conjunto(const char *const (&nomes)[N])
{
    QSet<QString> out;
    for (const char *n : nomes)
        out.insert(QString::fromUtf8(n));
    return out;
}

const QStringList &cadeia(int carga)
{
    static const QStringList planejamento = lista(kPlanejamento);
    static const QStringList inicial = lista(kInicial);
    static const QStringList mensal = lista(kMensal);
    static const QStringList julgamento = lista(kJulgamento);
    static const QStringList especial = lista(kEspecial);
    static const QStringList envio = lista(kEnvioImediato);
    static const QStringList nenhuma;
    switch (carga) {
    case PecasPlanejamento: return planejamento;
    case CargaInicial: return inicial;
    case CargaMensal: return mensal;
    case JulgamentoContas: return julgamento;
    case ContasGoverno:
    case EspecialPPA:
    case EspecialLDO:
    case EspecialLOA: return especial;
    case EnvioImediato: return envio;
    default: return nenhuma;
    }
}

// The file list item of a chain method, without its mark.
QString nomeItemDoMetodo(const QString &metodo)
{
    if (metodo == kReceitaNova)
        return kReceitaAntiga;
    if (metodo == kMovimentoContabil)
        return QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX");
    return metodo;
}

QString marca(int carga, const QString &nome)
{
    static const QSet<QString> vetadoTodas = conjunto(kVetadoTodas);
    static const QSet<QString> vetadoMensal = conjunto(kVetadoMensal);
    static const QSet<QString> vetadoEnvio = conjunto(kVetadoEnvioImediato);
    static const QSet<QString> folhaMensal = conjunto(kFolhaMensal);
    static const QSet<QString> folhaEnvio = conjunto(kFolhaEnvioImediato);
    static const QSet<QString> novo = conjunto(kNovo2015);
    static const QSet<QString> novoMensal = conjunto(kNovo2015Mensal);
    if (vetadoTodas.contains(nome) || (carga == CargaMensal && vetadoMensal.contains(nome)) ||
        (carga == EnvioImediato && vetadoEnvio.contains(nome)))
        return kVetado;
    if ((carga == CargaMensal && folhaMensal.contains(nome)) || (carga == EnvioImediato && folhaEnvio.contains(nome)))
        return kFolha;
    if (novo.contains(nome) || (carga == CargaMensal && novoMensal.contains(nome)))
        return kNovo;
    return {};
}

// Item names (without marks) of a load type's list, in chain order.
QStringList nomesDaLista(int carga)
{
    QStringList nomes;
    for (const QString &m : cadeia(carga)) {
        const QString n = nomeItemDoMetodo(m);
        if (!nomes.contains(n))
            nomes << n;
    }
    // The initial load also offers the legislative decree, which its chain
    // never produces.
    if (carga == CargaInicial)
        nomes << QStringLiteral("DECRETO_LEGISLATIVO");
    return nomes;
}

QStringList ordenados(QStringList l)
{
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return l;
}

} // namespace

const QStringList &NomesCargas()
{
    static const QStringList nomes = {
        QStringLiteral("PEÇAS DE PLANEJAMENTO"),
        QStringLiteral("CARGA INICIAL"),
        QStringLiteral("CARGA MENSAL"),
        QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS"),
        QStringLiteral("CARGA ESPECIAL DE CONTAS DE GOVERNO"),
        QStringLiteral("CARGA ESPECIAL DO PPA"),
        QStringLiteral("CARGA ESPECIAL DA LDO"),
        QStringLiteral("CARGA ESPECIAL DA LOA"),
        QStringLiteral("CARGA DE ENVIO IMEDIATO"),
    };
    return nomes;
}

const QStringList &ItensMeses()
{
    static const QStringList meses = {
        QStringLiteral("01 - JANEIRO"),  QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),    QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),    QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"),  QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO"),
    };
    return meses;
}

QStringList MetodosCompletos(int carga, bool receitaNova)
{
    QStringList out = cadeia(carga);
    if (!receitaNova)
        for (QString &m : out)
            if (m == kReceitaNova)
                m = kReceitaAntiga;
    return out;
}

QStringList Metodos(int carga, bool receitaNova)
{
    QStringList out;
    for (const QString &m : MetodosCompletos(carga, receitaNova))
        if (ExisteGerador(m))
            out << m;
    return out;
}

QStringList ItensCompletos(int carga)
{
    QStringList out;
    for (const QString &n : nomesDaLista(carga))
        out << n + marca(carga, n);
    return ordenados(out);
}

QStringList Itens(int carga, bool receitaNova)
{
    QStringList out;
    for (const QString &n : nomesDaLista(carga))
        if (ExisteGerador(MetodoDoItem(n, receitaNova)))
            out << n + marca(carga, n);
    return ordenados(out);
}

QString NomeDoItem(const QString &item)
{
    for (const QString &m : {kVetado, kFolha, kNovo})
        if (item.endsWith(m, Qt::CaseInsensitive))
            return item.left(item.size() - m.size());
    return item;
}

QString MetodoDoItem(const QString &item, bool receitaNova)
{
    const QString nome = NomeDoItem(item).toUpper();
    if (nome == kReceitaAntiga)
        return receitaNova ? kReceitaNova : kReceitaAntiga;
    if (nome == QLatin1String("MOVIMENTO_CONTA_CONTABIL_QZVQX"))
        return kMovimentoContabil;
    return nome;
}

bool ItemBloqueado(const QString &item)
{
    const QString t = item.toUpper();
    return t.endsWith(QLatin1String("(VETADO)")) || t.endsWith(QLatin1String("(FOLHA PAGTO.)"));
}

QStringList MetodosAusentes()
{
    QSet<QString> todos;
    for (int c = 0; c < QuantidadeCargas; ++c) {
        for (const QString &m : MetodosCompletos(c, true))
            todos.insert(m);
        for (const QString &m : MetodosCompletos(c, false))
            todos.insert(m);
        if (c == CargaInicial)
            todos.insert(QStringLiteral("DECRETO_LEGISLATIVO"));
    }
    QStringList out;
    for (const QString &m : todos)
        if (!ExisteGerador(m))
            out << m;
    out.sort();
    return out;
}

} // namespace Cadeias
