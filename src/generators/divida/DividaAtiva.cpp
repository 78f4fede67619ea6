// Active-debt files: the inscriptions (initial and monthly loads), the
// executions (initial and monthly) and the write-offs (monthly) of non-tax
// and tax debt, each amount rolled up to every level of its revenue code
// and the code translated through the court's ESPECIFICACAO_RECEITA table.
#include "generators/divida/DividaComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>

namespace {

const QString kNaoTributaria = QStringLiteral("Módulo QZV - QX > Lançamento Manual > Dívida Ativa > NÃO Tributária");

// Which debt and which of its records.
enum class Tipo { NaoTributaria, Tributaria };
enum class Registro { Inscricao, Baixa, Execucao };

bool mensal(const TGeracao &g) { return g.TipoPasta() == QLatin1String("CARGA MENSAL"); }

// The month's values and the first day of the fiscal year (:PRIMEIRODIA).
SqlParams parametros(const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    p.push_back({QStringLiteral("PRIMEIRODIA"), QDate(g.Ano().toInt(), 1, 1)});
    return p;
}

// The period condition of the file: inscriptions of the month in the
// monthly load, of earlier years otherwise; write-offs of the month;
// executions of the month, or every one in the initial load.
QString periodo(const TGeracao &g, Registro registro)
{
    switch (registro) {
    case Registro::Inscricao:
        return mensal(g) ? Layout::FiltroMes(QStringLiteral("A.DATAINSCRICAO"))
                         : QStringLiteral("A.DATAINSCRICAO < :PRIMEIRODIA");
    case Registro::Baixa:
        return Layout::FiltroMes(QStringLiteral("A.DTBAIXA"));
    case Registro::Execucao:
        return g.TipoPasta() == QLatin1String("CARGA INICIAL") ? QString()
                                                               : Layout::FiltroMes(QStringLiteral("A.DATAEXEC"));
    }
    return {};
}

// Year and month of the inscription (alias `b`) as the files name them.
QString anoMesInscricao(const QString &b, const QString &prefixo)
{
    return QStringLiteral("EXTRACT(YEAR FROM %1.DATAINSCRICAO) AS %2_ANOINSCRICAO, EXTRACT(MONTH FROM "
                          "%1.DATAINSCRICAO) AS %2_MESINSCRICAO, %1.ANOREF AS %2_ANOREFERENCIA, ")
        .arg(b, prefixo);
}

// One of the six files: its select list around the level code, its tables
// and its grouping.
struct TDefinicao {
    Tipo tipo;
    Registro registro;
    QString antes;  // columns before the level code
    QString depois; // columns after it (the sums last)
    QString de;     // FROM ...
    QString agrupa; // GROUP BY ...
};

TDefinicao definicao(Tipo tipo, Registro registro)
{
    const bool nt = tipo == Tipo::NaoTributaria;
    switch (registro) {
    case Registro::Inscricao:
        if (nt)
            return {tipo, registro, QStringLiteral("A.EMPRESA, ") + anoMesInscricao(QStringLiteral("A"), QStringLiteral("IDVATN")),
                    QStringLiteral("B.INSMF AS CG_IDENTIFICACAO, A.PROCESSOQZV, A.DESCRICAO AS IDVATN_DESCRICAO, "
                                   "A.CODIGO AS IDVATN_NUMSEQUENCIAL, SUM(A.VALOR) AS IDVATN_VALOR"),
                    QStringLiteral("QZVQX_INSCDIVNTRIB A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF"),
                    QStringLiteral("1,2,3,4,5,6,7,8,9")};
        return {tipo, registro,
                QStringLiteral("A.EMPRESA, ") + anoMesInscricao(QStringLiteral("A"), QStringLiteral("IDVAT")) +
                    QStringLiteral("A.TIPO AS IDVAT_TIPO, "),
                QStringLiteral("SUM(A.VALOR) AS IDVAT_VALOR"), QStringLiteral("QZVQX_INSCDIVTRIB A"),
                QStringLiteral("1,2,3,4,5,6")};
    case Registro::Baixa:
        // The law adds no column and no condition: no join with the law
        // register, whose rows of several entities would repeat the sums.
        if (nt)
            return {tipo, registro, QStringLiteral("B.EMPRESA, ") + anoMesInscricao(QStringLiteral("B"), QStringLiteral("IDVATN")),
                    QStringLiteral("A.DTBAIXA AS BXDVATN_DATA, A.MODALIDADE AS BXDVATN_MODALIDADEBAIXA, A.LEI_NUMERO, "
                                   "A.ANOLEI, A.MOTIVO AS BXDVATN_MOTIVO, A.CODINSC AS SEQUENCIAL, "
                                   "D.INSMF AS CG_IDENTIFICACAO, SUM(A.VLRPRINCIPAL) AS BXDVATN_VALORPRINCIPAL, "
                                   "SUM(A.VLRENCARGOS) AS BXDVATN_VALORENCARGOS"),
                    QStringLiteral("QZVQX_BXDIVNTRIB A LEFT JOIN QZVQX_INSCDIVNTRIB B ON B.CODIGO = A.CODINSC "
                                   "LEFT JOIN DESFOR D ON D.CODIF = B.CODIF"),
                    QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12")};
        return {tipo, registro,
                QStringLiteral("B.EMPRESA, ") + anoMesInscricao(QStringLiteral("B"), QStringLiteral("IDVAT")) +
                    QStringLiteral("B.TIPO AS IDVAT_TIPOINSCRICAO, "),
                QStringLiteral("EXTRACT(MONTH FROM A.DTBAIXA) AS BXDVAT_MESREFERENCIA, A.DTBAIXA AS BXDVAT_DATA, "
                               "A.MODALIDADE AS BXDVAT_MODALIDADE, A.LEI_NUMERO, A.CODIGO AS BXDVAT_NUMSEQUENCIAL, "
                               "A.ANOLEI, A.MOTIVO AS BXDVAT_MOTIVO, SUM(A.VLRPRINCIPAL) AS BXDVAT_VALORPRINCIPAL, "
                               "SUM(A.VLRENCARGOS) AS BXDVAT_VALORENCARGOS"),
                QStringLiteral("QZVQX_BXDIVTRIB A LEFT JOIN QZVQX_INSCDIVTRIB B ON B.CODIGO = A.CODINSC"),
                QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13")};
    case Registro::Execucao:
        if (nt)
            return {tipo, registro, QStringLiteral("B.EMPRESA, ") + anoMesInscricao(QStringLiteral("B"), QStringLiteral("IDVATN")),
                    QStringLiteral("D.INSMF AS CG_IDENTIFICACAO, A.NUMPROTOC AS EDANT_NUMPROTOCOLO, "
                                   "B.CODIGO AS IDVATN_NUMSEQUENCIAL, A.DATAEXEC AS EDANT_DATA, "
                                   "A.SITUACAO AS EDANT_SITUACAO, SUM(A.VALOREXEC) AS EDANT_VALOR"),
                    QStringLiteral("QZVQX_EXECDIVNTRIB A LEFT JOIN QZVQX_INSCDIVNTRIB B ON B.CODIGO = A.CODINSC "
                                   "LEFT JOIN DESFOR D ON D.CODIF = B.CODIF"),
                    QStringLiteral("1,2,3,4,5,6,7,8,9,10")};
        return {tipo, registro,
                QStringLiteral("B.EMPRESA, ") + anoMesInscricao(QStringLiteral("B"), QStringLiteral("IDVAT")) +
                    QStringLiteral("B.TIPO AS IDVAT_TIPOINSCRICAO, "),
                QStringLiteral("D.INSMF AS CG_IDENTIFICACAO, A.DATAEXEC AS EDAT_DATA, A.NUMPROTOC AS EDAT_NUMPROTOCOLO, "
                               "A.SITUACAO AS EDAT_SITUACAO, SUM(A.VALOREXEC) AS EDAT_VALOR"),
                QStringLiteral("QZVQX_EXECDIVTRIB A LEFT JOIN QZVQX_INSCDIVTRIB B ON B.CODIGO = A.CODINSC "
                               "LEFT JOIN DESFOR D ON D.CODIF = A.CODIF"),
                QStringLiteral("1,2,3,4,5,6,7,8,9,10")};
    }
    return {};
}

// The source query of a file: the seven levels of its rows.
TConsulta consulta(const TGeracao &g, Tipo tipo, Registro registro)
{
    const TDefinicao d = definicao(tipo, registro);
    const bool inscricao = registro == Registro::Inscricao;
    const Divida::Forma forma = inscricao ? Divida::Forma::A : Divida::Forma::B;
    const QString x = inscricao ? QStringLiteral("A.CODRE") : QStringLiteral("B.CODRE");
    // The level code is cut to 13 characters, and to 16 in the write-offs.
    const int tamanho = registro == Registro::Baixa ? 16 : 13;
    const QString condicaoPeriodo = periodo(g, registro);
    const QString empresa = Layout::UmaEntidade(g) ? (inscricao ? QStringLiteral("A.EMPRESA = :EMPRESA")
                                                                 : QStringLiteral("B.EMPRESA = :EMPRESA"))
                                                    : QString();
    const QString sql = Divida::UneNiveis(forma, x, tamanho, [&](const Divida::TNivel &n) {
        return QStringLiteral("SELECT ") + d.antes + QStringLiteral("CAST(%1 AS VARCHAR(%2)) AS ESPRC_CODIGO, ").arg(n.codigo).arg(tamanho) +
               d.depois + QStringLiteral(" FROM ") + d.de + Divida::Onde({condicaoPeriodo, n.condicao, empresa}) +
               QStringLiteral(" GROUP BY ") + d.agrupa;
    });
    return {sql, parametros(g)};
}

class TDividaAtiva : public TArquivoLayout {
public:
    TDividaAtiva(Tipo tipo, Registro registro) : m_tipo(tipo), m_registro(registro) {}

    void Prepara(TGeracao &g) override { g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer); }
    TConsulta Consulta(const TGeracao &g) const override { return consulta(g, m_tipo, m_registro); }
    void Linha(TRegistro &r) override
    {
        const QString nivel = r("ESPRC_CODIGO");
        r.Define("ESPRC_Codigo", r.g.ProcuraReceitaManual(nivel));
        const bool nt = m_tipo == Tipo::NaoTributaria;
        if (nt || m_registro == Registro::Execucao) {
            // The debtor's CPF or CNPJ goes whole, masked, in an execution
            // as in the other files (its field holds 20): cut to ten
            // characters it would name no one in the general registry.
            r.g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO")).left(20);
            r.Define("CG_Identificacao", r.g.VarCPFCNPJ);
        }
        if (nt && m_registro == Registro::Inscricao) {
            if (r.g.VarCPFCNPJ.isEmpty())
                r.Erro(QStringLiteral("Código do Devedor não pode ser vazio (Código Cadastro:") +
                           r("IDVATN_NUMSEQUENCIAL") + QLatin1Char(')'),
                       kNaoTributaria);
            // The process number only on the levels the court asks it of.
            if (nivel == QLatin1String("1921.06.51.00") || nivel == QLatin1String("1932.99.51.01"))
                r.Define("IDVATN_NumProcessoQZV", r("PROCESSOQZV"));
        }
        if (m_registro == Registro::Baixa)
            baixa(r, nt);
    }

private:
    void baixa(TRegistro &r, bool nt)
    {
        if (nt) {
            if (r.g.VarCPFCNPJ.isEmpty())
                r.Erro(QStringLiteral("Código do Devedpr não pode ser vazio"),
                       kNaoTributaria + QStringLiteral(" > Aba Lançamento de Baixa "));
            if (Empty(r("SEQUENCIAL")))
                r.Erro(QStringLiteral("Código do Inscrição não pode ser vazio"),
                       QStringLiteral("Módulo QZV - QX > Lançamento Manual > Dívida Ativa > Não Tributária > Aba "
                                      "Lançamento de Baixa"));
        }
        const QString modalidade = AllTrim(r(nt ? "BXDVATN_MODALIDADEBAIXA" : "BXDVAT_MODALIDADE"));
        const bool comLei = QStringList{"1", "2", "3"}.contains(modalidade);
        const bool comMotivo = comLei || modalidade == QLatin1String("7");
        r.g.VarLeiNumero = comLei ? StrZero(5, r("LEI_NUMERO")) + QLatin1Char('/') + r("ANOLEI") : QString();
        r.Define("LEI_Numero", r.g.VarLeiNumero);
        r.Define(nt ? "BXDVATN_Motivo" : "BXDVAT_Motivo", comMotivo ? r(nt ? "BXDVATN_MOTIVO" : "BXDVAT_MOTIVO") : QString());
        if (modalidade != QLatin1String("4"))
            r.Define(nt ? "BXDVATN_ValorEncargos" : "BXDVAT_ValorEncargos",
                     r(nt ? "BXDVATN_VALORENCARGOS" : "BXDVAT_VALORENCARGOS"));
    }

    Tipo m_tipo;
    Registro m_registro;
};

void registra(const char *metodo, const char *dataset, Tipo tipo, Registro registro)
{
    RegistraArquivo(QLatin1String(metodo), QLatin1String(dataset),
                    [tipo, registro] { return std::make_unique<TDividaAtiva>(tipo, registro); });
}

} // namespace

void RegistraDividaAtiva()
{
    registra("INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", Tipo::NaoTributaria, Registro::Inscricao);
    registra("INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT", Tipo::Tributaria, Registro::Inscricao);
    registra("BAIXA_DIV_ATIVA_NAO_TRIBUT", "Baixa_Div_Ativa_Nao_Tribut", Tipo::NaoTributaria, Registro::Baixa);
    registra("BAIXA_DIV_ATIVA_TRIBUT", "Baixa_Div_Ativa_Tribut", Tipo::Tributaria, Registro::Baixa);
    registra("EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", Tipo::NaoTributaria, Registro::Execucao);
    registra("EXECUCAO_DIV_ATIVA_TRIBUTARIA", "EXECUCAO_DIV_ATIVA_TRIBUTARIA", Tipo::Tributaria, Registro::Execucao);
}
