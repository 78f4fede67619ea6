// Depreciation and revaluation files of the monthly load. Both read the
// revaluation movements of the month (PT_MOVBEM type "R") that a
// commission authorised: a depreciation is such a movement with a negative
// value, so it is in the depreciation files and in the revaluation files
// alike. A header is an act (commission, date, entity and, for the
// revaluations, the kind of assets); its items carry its ordinance number.
#include "generators/patrimonio/GeradoresPatrimonio.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "generators/patrimonio/PatrimonioComum.h"

namespace {

// The account condition of movable or immovable assets of the register
// aliased `tabela`.
QString conta(const QString &tabela, bool movel)
{
    return tabela + (movel ? QStringLiteral(".CODIGO_CPL_PAT LIKE '1231%'") : QStringLiteral(".CODIGO_CPL_PAT LIKE '1232%'"));
}

// The kind of a revaluation: "2" movable assets, "1" any other.
QString tipoReavaliacao(const QString &tabela)
{
    return QStringLiteral("CASE WHEN %1.CODIGO_CPL_PAT LIKE '1231%' THEN '2' ELSE '1' END AS RVBENS_TIPO").arg(tabela);
}

// The asset number of an item: the movable rule of the installation, or
// the immovable one.
QString numeroBem(TRegistro &r, bool movel)
{
    return movel ? Patrimonio::NumeroBemMovel(r.g, r("NUMERO"), r("CODIGO_TIP_PAT"))
                 : Patrimonio::MatriculaImovel(r("NUMERO"));
}

// A depreciation without date.
void dataDepreciacao(TRegistro &r)
{
    if (Empty(r("DATA_MOV")))
        r.Erro(QStringLiteral("Data em que foi realizada a depreciação não foi informada e é obrigatória. Empresa: ") +
                   r("EMPRESA"),
               QStringLiteral("Módulo Patrimonio > Tabelas > Cadastro de Comissão"));
}

// The queries below read the month's movements by their dates and reach
// each movement's commission by its key ("+ 0" keeps the movements'
// commission index out, which the database would otherwise intersect with
// the dates' for every commission).

// ---------------------------------------------------------------------------
// DEPRECIACAO_BENS_IMOVEIS and DEPRECIACAO_BENS_MOVEIS: one header per
// commission, date and entity of the month's depreciations, with the
// registration of the entity's authorising officer.

TConsulta ConsultaDepreciacao(const TGeracao &g, bool movel)
{
    return {QStringLiteral(R"(
SELECT DISTINCT
       C.EMPRESA_PAT AS EMPRESA,
       A.PORTARIA_COM,
       EXTRACT(YEAR FROM A.DTPORTARIA_COM) AS ANOPORTARIA_COM,
       A.DTPORTARIA_COM,
       B.DATA_MOV,
       D.MATR_ORDENA AS PESS_MATRICULA
  FROM PT_COMISSAO_REAV A
 INNER JOIN PT_MOVBEM B ON B.CODIGO_COM_MOV + 0 = A.CODIGO_COM
 INNER JOIN PT_CADPAT C ON C.CODIGO_PAT = B.CODIGO_PAT_MOV
 INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA_PAT
 WHERE B.VALOR_MOV < 0
   AND B.TIPO_MOV = 'R'
   AND )") + conta(QStringLiteral("C"), movel) +
                QStringLiteral(R"(
   AND )") + Layout::FiltroMes(QStringLiteral("B.DATA_MOV")) +
                Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA_PAT")) + QStringLiteral(R"(
 ORDER BY 5, 4, 2, 1)"),
            Layout::ParametrosMes(g)};
}

class TDepreciacao : public TArquivoLayout {
public:
    explicit TDepreciacao(bool movel) : m_movel(movel) {}

private:
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDepreciacao(g, m_movel); }
    void Linha(TRegistro &r) override
    {
        Patrimonio::DefinePortaria(r, m_movel ? "DPMOV_NumPortaria" : "DPIMOV_NumPortaria");
        const QString matricula = r("PESS_MATRICULA");
        if (Empty(matricula)) {
            if (m_movel)
                r.Erro(QStringLiteral("Ordenador de Despesa que autorizou o lançamento contábil não encontrado."),
                       QStringLiteral("Configurações > Entidades > Aba Autorizador de Despesa > Campo Matricula."));
            else
                r.Erro(QStringLiteral("Matricula do Ordenador de Despesa não Informado. Empresa: ") + r("EMPRESA"),
                       QStringLiteral("Módulo QZV-QX > Configurações > Entidade"));
        } else {
            r.Define("PESS_Matricula", StrZero(10, matricula));
        }
        dataDepreciacao(r);
    }

    bool m_movel;
};

// ---------------------------------------------------------------------------
// ITEM_DEPRECIACAO_BENS_IMOVEIS and ITEM_DEPRECIACAO_BENS_MOVEIS: the
// depreciation of one asset in an act, its movements summed.

TConsulta ConsultaItemDepreciacao(const TGeracao &g, bool movel)
{
    return {QStringLiteral(R"(
SELECT B.EMPRESA_PAT AS EMPRESA,
       D.PORTARIA_COM,
       EXTRACT(YEAR FROM D.DTPORTARIA_COM) AS ANOPORTARIA_COM,
       A.DATA_MOV,
       B.CODIGO_GRU_PAT || B.CHAPA_PAT AS NUMERO,
       )") + (movel ? QStringLiteral("B.CODIGO_TIP_PAT,\n       ") : QString()) +
                QStringLiteral(R"(ABS(SUM(A.VALOR_MOV)) AS VALOR
  FROM PT_MOVBEM A
 INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV
 INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA_PAT
 INNER JOIN PT_COMISSAO_REAV D ON D.CODIGO_COM = A.CODIGO_COM_MOV + 0
 WHERE )") + conta(QStringLiteral("B"), movel) +
                QStringLiteral(R"(
   AND A.TIPO_MOV = 'R'
   AND A.VALOR_MOV < 0
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATA_MOV")) +
                Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA_PAT")) + QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4, 5)") + (movel ? QStringLiteral(", 6") : QString()) +
                QStringLiteral(R"(
 ORDER BY 4, 2, 5)"),
            Layout::ParametrosMes(g)};
}

class TItemDepreciacao : public TArquivoLayout {
public:
    explicit TItemDepreciacao(bool movel) : m_movel(movel) {}

private:
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaItemDepreciacao(g, m_movel); }
    void Linha(TRegistro &r) override
    {
        dataDepreciacao(r);
        Patrimonio::DefinePortaria(r, m_movel ? "DPMOV_NumPortaria" : "DPIMOV_NumPortaria");
        r.Define(m_movel ? "MOV_NumRP" : "IMOV_Matricula", numeroBem(r, m_movel));
    }

    bool m_movel;
};

// ---------------------------------------------------------------------------
// REAVALIACAO_BENS: one header per commission, date, entity and kind of
// assets of every revaluation movement of the month.

TConsulta ConsultaREAVALIACAO_BENS(const TGeracao &g)
{
    return {QStringLiteral(R"(
SELECT DISTINCT
       C.EMPRESA_PAT AS EMPRESA,
       A.PORTARIA_COM,
       EXTRACT(YEAR FROM A.DTPORTARIA_COM) AS ANOPORTARIA_COM,
       B.DATA_MOV,
       )") + tipoReavaliacao(QStringLiteral("C")) +
                QStringLiteral(R"(
  FROM PT_COMISSAO_REAV A
 INNER JOIN PT_MOVBEM B ON B.CODIGO_COM_MOV + 0 = A.CODIGO_COM
 INNER JOIN PT_CADPAT C ON C.CODIGO_PAT = B.CODIGO_PAT_MOV
 INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA_PAT
 WHERE B.TIPO_MOV = 'R'
   AND )") + Layout::FiltroMes(QStringLiteral("B.DATA_MOV")) +
                Layout::FiltroEntidade(g, QStringLiteral("C.EMPRESA_PAT")) + QStringLiteral(R"(
 ORDER BY 4, 2, 5, 1)"),
            Layout::ParametrosMes(g)};
}

class TReavaliacao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaREAVALIACAO_BENS(g); }
    void Linha(TRegistro &r) override { Patrimonio::DefinePortaria(r, "CMRVBENS_NumPortaria"); }
};

// ---------------------------------------------------------------------------
// ITEM_REAVALIACAO_BENS_IMOVEIS and ITEM_REAVALIACAO_BENS_MOVEIS: one
// record per revaluation movement, its value without sign and the result
// of the evaluation by the sign ("1" gain, "2" loss, "3" none).

TConsulta ConsultaItemReavaliacao(const TGeracao &g, bool movel)
{
    return {QStringLiteral(R"(
SELECT B.EMPRESA_PAT AS EMPRESA,
       C.PORTARIA_COM,
       EXTRACT(YEAR FROM C.DTPORTARIA_COM) AS ANOPORTARIA_COM,
       B.CODIGO_GRU_PAT || B.CHAPA_PAT AS NUMERO,
       B.CODIGO_TIP_PAT,
       A.DATA_MOV,
       )") + tipoReavaliacao(QStringLiteral("B")) +
                QStringLiteral(R"(,
       ABS(A.VALOR_MOV) AS VALOR,
       CASE WHEN A.VALOR_MOV > 0 THEN '1' WHEN A.VALOR_MOV < 0 THEN '2' ELSE '3' END AS RESULTADO
  FROM PT_MOVBEM A
 INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV
 INNER JOIN PT_COMISSAO_REAV C ON C.CODIGO_COM = A.CODIGO_COM_MOV + 0
 INNER JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA_PAT
 WHERE A.TIPO_MOV = 'R'
   AND )") + conta(QStringLiteral("B"), movel) +
                QStringLiteral(R"(
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATA_MOV")) +
                Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA_PAT")) + QStringLiteral(R"(
 ORDER BY A.DATA_MOV, A.CODIGO_MOV)"),
            Layout::ParametrosMes(g)};
}

class TItemReavaliacao : public TArquivoLayout {
public:
    explicit TItemReavaliacao(bool movel) : m_movel(movel) {}

private:
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaItemReavaliacao(g, m_movel); }
    void Linha(TRegistro &r) override
    {
        Patrimonio::DefinePortaria(r, "RVBENS_NumPortaria");
        r.Define(m_movel ? "MOV_NumRP" : "IMOV_Matricula", numeroBem(r, m_movel));
    }

    bool m_movel;
};

template <typename T>
void registraPorTipo(const char *metodo, const char *dataset, bool movel)
{
    RegistraArquivo(QLatin1String(metodo), QLatin1String(dataset), [movel] { return std::make_unique<T>(movel); });
}

} // namespace

void RegistraReavaliacoes()
{
    registraPorTipo<TDepreciacao>("DEPRECIACAO_BENS_IMOVEIS", "Depreciacao_Bens_Imoveis", false);
    registraPorTipo<TDepreciacao>("DEPRECIACAO_BENS_MOVEIS", "Depreciacao_Bens_Moveis", true);
    registraPorTipo<TItemDepreciacao>("ITEM_DEPRECIACAO_BENS_IMOVEIS", "Item_Depreciacao_Bens_Imoveis", false);
    registraPorTipo<TItemDepreciacao>("ITEM_DEPRECIACAO_BENS_MOVEIS", "Item_Depreciacao_Bens_Moveis", true);
    RegistraArquivo<TReavaliacao>(QStringLiteral("REAVALIACAO_BENS"), QStringLiteral("Reavaliacao_Bens"));
    registraPorTipo<TItemReavaliacao>("ITEM_REAVALIACAO_BENS_IMOVEIS", "Item_Reavaliacao_Bens_Imoveis", false);
    registraPorTipo<TItemReavaliacao>("ITEM_REAVALIACAO_BENS_MOVEIS", "Item_Reavaliacao_Bens_Moveis", true);
}
