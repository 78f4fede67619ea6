// Internal-control files of the monthly load: the norms, the plan and the
// system itself (QZVQX_CINORMAS, QZVQX_CIPLANO, QZVQX_SCI).
#include "generators/controle/ControleComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

namespace {

SqlParams parametrosAnoMes(const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    p.push_back({QStringLiteral("MESREF"), g.Mes()});
    p.push_back({QStringLiteral("ANO"), g.Ano()});
    return p;
}

// The document of the row in `campo`; a warning when it is not in the
// load-type folder (`qual` says which row; the plan's says "Normas" too).
void documento(TRegistro &r, const char *campo, const QString &prefixo, const QString &numero, const QString &qual)
{
    r.g.VarArqPDF = Controle::NomeDocumento(r.g, prefixo, numero);
    if (!r.g.ExisteNaPasta(r.g.VarArqPDF))
        r.Advertencia(QStringLiteral("Arquivo ") + r.g.CaminhoExibido(r.g.VarArqPDF) +
                          QStringLiteral(" referente ao texto de Controle Interno Normas não encontrado (") + qual +
                          numero + QLatin1Char(')'),
                      QString());
    r.Define(campo, r.g.VarArqPDF);
}

// A norm goes with the month of its reference date.
class TNormas : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral("SELECT A.EMPRESA, A.CODIGO AS CIN_CODIGO, A.SADM AS CIN_SISTEMAADMINISTRATIVO, "
                               "A.ASSUNTO AS CIN_ASSUNTONORMA FROM QZVQX_CINORMAS A WHERE ") +
                    Layout::FiltroMes(QStringLiteral("A.DATA_CADASTRO")) +
                    Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.CODIGO"),
                Layout::ParametrosMes(g)};
    }
    void Linha(TRegistro &r) override
    {
        const QString codigo = r("CIN_CODIGO");
        r.Define("CIN_Codigo", QStringLiteral("SCI-") + StrZero(6, codigo));
        documento(r, "CIN_NomeArqPDF", QStringLiteral("CIN_"), codigo, QStringLiteral("Controle Interno Normas n.º "));
    }
};

// The plan's document is named after the administrative system, so two
// rows of one system expect the same document.
class TPlano : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral("SELECT A.EMPRESA, A.SADM AS CIP_SISTEMAADMINISTRATIVO, A.MES AS CIP_MESREFERENCIA, "
                               "A.PERC AS CIP_PERCENTUALCONCLUSAO FROM QZVQX_CIPLANO A "
                               "WHERE A.MES = :MESREF AND A.ANO = :ANO") +
                    Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.CODIGO"),
                parametrosAnoMes(g)};
    }
    void Linha(TRegistro &r) override
    {
        documento(r, "CIP_NomeArqPDF", QStringLiteral("CIP_"), r("CIP_SISTEMAADMINISTRATIVO"),
                  QStringLiteral("Controle Interno Plano n.º "));
    }
};

// A system instituted by law ("SIM") names its law; "NÃO" names none and
// is not checked.
class TSci : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral("SELECT A.EMPRESA, A.MES AS CIN_MES, SUBSTRING(A.IMPLANTADO FROM 1 FOR 1) AS "
                               "CIN_SCIIMPLANTADOLEI, A.ORGAO AS CIN_UCIORGAOCENTRAL, A.LEI AS LEI_NUMERO, "
                               "EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI FROM QZVQX_SCI A "
                               "WHERE A.MES = :MESREF AND A.ANO = :ANO") +
                    Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.CODIGO"),
                parametrosAnoMes(g)};
    }
    void Linha(TRegistro &r) override
    {
        r.g.VarLeiNumero.clear();
        if (r("CIN_SCIIMPLANTADOLEI") == QLatin1String("S"))
            Controle::Lei(r, QStringLiteral("SCI"));
    }
};

} // namespace

void RegistraControleInterno()
{
    RegistraArquivo<TNormas>(QStringLiteral("CONTROLE_INTERNO_NORMAS"), QStringLiteral("Controle_Interno_Normas"));
    RegistraArquivo<TPlano>(QStringLiteral("CONTROLE_INTERNO_PLANO"), QStringLiteral("Controle_Interno_Plano"));
    RegistraArquivo<TSci>(QStringLiteral("CONTROLE_INTERNO_SCI"), QStringLiteral("Controle_Interno_Sci"));
}
