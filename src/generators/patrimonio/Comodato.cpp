// Loan-for-use (comodato) files of the monthly load: the terms dated in the
// month and the movable and immovable assets lent or received under them.
// An asset on loan has origin "O"; the first five characters of its law
// are the term number, DATA_LEI_PAT the term's date and DTPRAZOCOM_PAT its
// deadline; its origin kind begins with "C" (lent) or "R" (received).
#include "generators/patrimonio/GeradoresPatrimonio.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

namespace {

// The term number and year of an asset aliased A, as the engine's term
// rule reads them.
const QString kTermo = QStringLiteral(R"(COALESCE(SUBSTRING(A.LEI_PAT FROM 1 FOR 5), '0') AS COMD_NUMTERMO,
       EXTRACT(YEAR FROM A.DATA_LEI_PAT) AS ANO)");

// Assets on loan whose term is dated in the month.
QString filtroTermo(const TGeracao &g)
{
    return QStringLiteral("A.ORIG_PAT = 'O'\n   AND ") + Layout::FiltroMes(QStringLiteral("A.DATA_LEI_PAT")) +
           Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA_PAT"));
}

// ---------------------------------------------------------------------------
// COMODATO_BENS: one record per term.

TConsulta ConsultaCOMODATO_BENS(const TGeracao &g)
{
    return {QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA_PAT AS EMPRESA,
       )") + kTermo + QStringLiteral(R"(,
       A.DATA_LEI_PAT AS COMD_DATATERMO,
       A.DTPRAZOCOM_PAT AS COMD_DATAPRAZO
  FROM PT_CADPAT A
 WHERE )") + filtroTermo(g) +
                QStringLiteral(R"(
 ORDER BY 4, 2, 1)"),
            Layout::ParametrosMes(g)};
}

class TComodato : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCOMODATO_BENS(g); }
    void Linha(TRegistro &r) override
    {
        r.g.VerificaCOMD_NumTermo(QString(), true);
        r.Define("COMD_NumTermo", r.g.VarComdNumTermo);
    }
};

// ---------------------------------------------------------------------------
// ITEM_COMODATO_BENS_MOVEIS and ITEM_COMODATO_BENS_IMOVEIS: one record per
// asset under a term of the month, of kind "1" (lent: its number) or "2"
// (received: its description); a movable asset that is a vehicle is known
// by its court identification or else its plate.

TConsulta ConsultaItemComodato(const TGeracao &g, bool movel)
{
    const QString origem = QStringLiteral("SUBSTRING(UPPER(A.ORIGTIPO_PAT) FROM 1 FOR 1)");
    return {QStringLiteral(R"(
SELECT A.EMPRESA_PAT AS EMPRESA,
       A.CODIGO_GRU_PAT AS GRUPO,
       A.CHAPA_PAT AS CHAPA,
       )") + kTermo + QStringLiteral(R"(,
       A.CODIGO_PAT AS ICOMD_SEQUENCIAL,
       CASE %1 WHEN 'C' THEN '1' WHEN 'R' THEN '2' END AS ICOMD_TIPO,
       CASE WHEN %1 = 'C' THEN A.CODIGO_GRU_PAT || A.CHAPA_PAT END AS NUMERO,
       CASE WHEN %1 = 'R' THEN SUBSTRING(A.DISCR_PAT FROM 1 FOR 120) END AS ICOMD_DESCRICAO,
       B.NOSET_SET AS ICOMD_LOCAL,
       (SELECT SUM(Z.VALOR_MOV) FROM PT_MOVBEM Z
         WHERE Z.CODIGO_PAT_MOV = A.CODIGO_PAT AND Z.TIPO_MOV = 'A') AS ICOMD_VALOR)")
                    .arg(origem) +
                (movel ? QStringLiteral(",\n       COALESCE(C.IDENTIFIC_QZV, C.PLACA) AS VEIC_IDENTIFICACAO") : QString()) +
                QStringLiteral(R"(
  FROM PT_CADPAT A
  LEFT JOIN PT_CADPATS B ON B.CODIGO_SET = A.CODIGO_SET_PAT)") +
                (movel ? QStringLiteral("\n  LEFT JOIN VEICULO C ON C.CODIGO_BEM_PAR = A.CODIGO_PAT") : QString()) +
                QStringLiteral("\n WHERE A.CODIGO_CPL_PAT LIKE '") +
                (movel ? QStringLiteral("1231") : QStringLiteral("1232")) + QStringLiteral("%'\n   AND ") +
                filtroTermo(g) + QStringLiteral("\n ORDER BY A.DATA_LEI_PAT, A.CODIGO_PAT"),
            Layout::ParametrosMes(g)};
}

class TItemComodato : public TArquivoLayout {
public:
    explicit TItemComodato(bool movel) : m_movel(movel) {}

private:
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaItemComodato(g, m_movel); }
    void Linha(TRegistro &r) override
    {
        const QString grupo = r("GRUPO"), chapa = r("CHAPA");
        r.g.VerificaCOMD_NumTermo(grupo + QLatin1Char('/') + chapa, true);
        r.Define("COMD_NumTermo", r.g.VarComdNumTermo);
        const QString tipo = r("ICOMD_TIPO");
        if (Empty(tipo))
            r.Erro(QStringLiteral("Tipo do Comodato não pode ser vazio"),
                   QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o "
                                  "patrimônio Grupo: ") +
                       grupo + QStringLiteral(" Chapa: ") + chapa);
        // The asset's own number, without the installation's movable-asset
        // rule, for an asset the entity lent.
        if (tipo == QLatin1String("1"))
            r.Define(m_movel ? "MOV_NumRP" : "IMOV_Matricula", StrZero(20, r("NUMERO")));
    }

    bool m_movel;
};

} // namespace

void RegistraComodatos()
{
    RegistraArquivo<TComodato>(QStringLiteral("COMODATO_BENS"), QStringLiteral("COMODATO_BENS"));
    RegistraArquivo(QStringLiteral("ITEM_COMODATO_BENS_MOVEIS"), QStringLiteral("ITEM_COMODATO_BENS_MOVEIS"),
                    [] { return std::make_unique<TItemComodato>(true); });
    RegistraArquivo(QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS"), QStringLiteral("Item_Comodato_Bens_Imoveis"),
                    [] { return std::make_unique<TItemComodato>(false); });
}
