// Social-security files of the monthly load, from the program's own tables:
// the benefits and the contributions of the entity's own scheme (their law
// checked; in the January load only), the insured payroll and the origin of
// the scheme's resources of the month.
#include "generators/previdencia/PrevidenciaComum.h"

#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"

namespace {

SqlParams parametros(const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    p.push_back({QStringLiteral("MESREF"), g.Mes()});
    return p;
}

// ---------------------------------------------------------------------------
// PREVIDENCIA_BENEFICIO and PREVIDENCIA_CONTRIBUICAO

TConsulta ConsultaPREVIDENCIA_BENEFICIO(const TGeracao &g)
{
    return {QStringLiteral(R"(
SELECT A.EMPRESA,
       SUBSTRING(A.TIPOBENEFICIO FROM 1 FOR 2) AS PB_TIPOBENEFICIO,
       A.LEI_NUMERO,
       A.ANOLEI
  FROM QZVQX_PREVBENEFICIO A
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")),
            parametros(g)};
}

TConsulta ConsultaPREVIDENCIA_CONTRIBUICAO(const TGeracao &g)
{
    return {QStringLiteral(R"(
SELECT A.EMPRESA,
       SUBSTRING(A.TIPOCONTRIBUICAO FROM 1 FOR 2) AS PC_TIPOCONTRIBUICAO,
       A.LEI_NUMERO,
       A.ANOLEI,
       A.ALIQUOTA AS PC_ALIQUOTA
  FROM QZVQX_PREVCONTRIBUICAO A
 WHERE 1 = 1)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")),
            parametros(g)};
}

// The law of a benefit or contribution (origin "BENEFICIO" or
// "CONTRIBUICAO"): a law missing from the register is a warning, a row
// without number or year an error.
class TLeiPrevidencia : public TArquivoLayout {
public:
    TLeiPrevidencia(QString origem, QString dataset, TConsulta (*consulta)(const TGeracao &))
        : m_origem(std::move(origem)), m_largura(dataset), m_consulta(consulta)
    {
    }
    TConsulta Consulta(const TGeracao &g) const override { return m_consulta(g); }
    void Linha(TRegistro &r) override
    {
        r.g.VarLeiNumero = r.g.VerificaLEI(m_origem, r("LEI_NUMERO"), r("ANOLEI"), r("EMPRESA"), QString(), true);
        r.Define("LEI_Numero", r.g.VarLeiNumero);
        m_largura.Confere(r, QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.02 Contribuição"));
    }

private:
    QString m_origem;
    Previdencia::TLarguraValores m_largura;
    TConsulta (*m_consulta)(const TGeracao &);
};

// The January load lists every row of the entity; any other month writes
// the file without rows (no query runs).
void registraSoEmJaneiro(const QString &metodo, const QString &dataset, const QString &origem,
                         TConsulta (*consulta)(const TGeracao &))
{
    RegistraConsulta(metodo, [=] { return std::make_unique<TLeiPrevidencia>(origem, dataset, consulta); });
    RegistraGerador(metodo, [=](TGeracao &g) {
        if (g.Mes() == QLatin1String("01")) {
            TLeiPrevidencia gerador(origem, dataset, consulta);
            GeraArquivo(g, dataset, gerador);
        } else if (ClientDataSet *ds = AbreArquivo(g, dataset)) {
            FechaArquivo(g, *ds);
        }
    });
}

// ---------------------------------------------------------------------------
// PREVIDENCIA_FOLHA_SEGURADO and PREVIDENCIA_ORIGEM_RECURSO: the rows whose
// month text is the run's month, whatever their date (the tables hold no
// year). Every field is a plain copy of its column.

class TFolhaSegurado : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral(R"(
SELECT A.EMPRESA,
       A.UGCODIGO AS UG_CODIGO,
       SUBSTRING(A.TIPOENTIDADE FROM 1 FOR 1) AS PFS_TIPOENTIDADE,
       SUBSTRING(A.TIPORFOLHA FROM 1 FOR 1) AS PFS_TIPOFOLHA,
       SUBSTRING(A.MES FROM 1 FOR 2) AS PFS_MESREFERENCIA,
       A.VALOR AS PFS_VALOR
  FROM QZVQX_PREVFOLHA A
 WHERE SUBSTRING(A.MES FROM 1 FOR 2) = :MESREF)") +
                    Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")),
                parametros(g)};
    }
};

class TOrigemRecurso : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral(R"(
SELECT A.EMPRESA,
       A.UGCODIGO AS UG_CODIGO,
       SUBSTRING(A.TIPOENTIDADE FROM 1 FOR 1) AS POR_TIPOENTIDADE,
       SUBSTRING(A.TIPORECURSO FROM 1 FOR 1) AS POR_TIPORECURSO,
       A.DATA AS POR_DATA,
       SUBSTRING(A.MES FROM 1 FOR 2) AS POR_MESREFERENCIA,
       A.VALOR AS POR_VALORRECURSO
  FROM QZVQX_PREVRECURSO A
 WHERE SUBSTRING(A.MES FROM 1 FOR 2) = :MESREF)") +
                    Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")),
                parametros(g)};
    }
};

} // namespace

void RegistraPrevidencia()
{
    registraSoEmJaneiro(QStringLiteral("PREVIDENCIA_BENEFICIO"), QStringLiteral("Previdencia_Beneficio"),
                        QStringLiteral("BENEFICIO"), &ConsultaPREVIDENCIA_BENEFICIO);
    registraSoEmJaneiro(QStringLiteral("PREVIDENCIA_CONTRIBUICAO"), QStringLiteral("Previdencia_Contribuicao"),
                        QStringLiteral("CONTRIBUICAO"), &ConsultaPREVIDENCIA_CONTRIBUICAO);
    RegistraArquivo<TFolhaSegurado>(QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO"),
                                    QStringLiteral("Previdencia_Folha_Segurado"));
    RegistraArquivo<TOrigemRecurso>(QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO"),
                                    QStringLiteral("Previdencia_Origem_Recurso"));
}
