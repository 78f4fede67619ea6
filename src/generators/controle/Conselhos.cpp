// Council and consortium files of the monthly load: the councils started
// in the month (QZVQX_CONSMUNIC), their members (QZVQX_CONSMEMBRO) and
// meetings (QZVQX_CONSREUNIAO), and the consortia joined and left
// (QZVQX_CONSORCIO).
#include "generators/controle/ControleComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

namespace {

// The rows of the run's entity whose date `data` falls in the month.
TConsulta consultaDoMes(const TGeracao &g, const QString &select, const QString &data, const QString &ordem)
{
    return {select + QStringLiteral(" WHERE ") + Layout::FiltroMes(data) +
                Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY ") + ordem,
            Layout::ParametrosMes(g)};
}

// The council's columns of the member and meeting files (council aliased B).
const QString kColunasConselho =
    QStringLiteral("SUBSTRING(B.TIPO_CONSELHO FROM 1 FOR 2) AS TCMUNIC_CODIGO, SUBSTRING(B.NATUREZA FROM 1 FOR 2) AS "
                   "CMUNIC_NATUREZACODIGO, B.DATAINICIO AS CMUNIC_DATAINICIO, ");

class TConselho : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return consultaDoMes(g,
                             QStringLiteral("SELECT A.EMPRESA, SUBSTRING(A.TIPO_CONSELHO FROM 1 FOR 2) AS TCMUNIC_CODIGO, "
                                            "SUBSTRING(A.NATUREZA FROM 1 FOR 2) AS CMUNIC_NATUREZACODIGO, A.DATAINICIO "
                                            "AS CMUNIC_DATAINICIO, A.LEI_NUMERO, A.ANOLEI FROM QZVQX_CONSMUNIC A "
                                            "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA"),
                             QStringLiteral("A.DATAINICIO"), QStringLiteral("A.CODIGO"));
    }
    void Linha(TRegistro &r) override
    {
        Controle::Lei(r, QStringLiteral("CONSELHO"));
    }
};

// Joined in the month (início) or left in it (fim).
class TConsorcio : public TArquivoLayout {
public:
    explicit TConsorcio(bool fim) : m_fim(fim) {}
    TConsulta Consulta(const TGeracao &g) const override
    {
        return consultaDoMes(g,
                             QStringLiteral("SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, A.DATAINICIO AS "
                                            "CMI_DATAINICIO, A.DATAFIM AS CMF_DATAFIM FROM QZVQX_CONSORCIO A"),
                             m_fim ? QStringLiteral("A.DATAFIM") : QStringLiteral("A.DATAINICIO"),
                             QStringLiteral("A.CODIGOMUNICIPIO, A.DATAINICIO"));
    }

private:
    bool m_fim;
};

// A member goes with the month of the later of its council's start and its
// own act's date (the council's when the act has none): a member appointed
// after the council's month is sent in the month of the appointment, where
// by the council's month alone it would never reach the court.
class TMembro : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return consultaDoMes(
            g,
            QStringLiteral("SELECT A.EMPRESA, ") + kColunasConselho +
                QStringLiteral("EXTRACT(YEAR FROM B.DATAINICIO) AS ANO, A.NUMDOCUMENTO, A.CPF, A.NOME AS MCMUNIC_NOME, "
                               "SUBSTRING(A.TIPO_MEMBRO FROM 1 FOR 1) AS MCMUNIC_TIPO, A.DATAVIGENCIA, "
                               "A.SERVIDOR AS MCMUNIC_IDENTIFICTIPO, A.REPRESENTATIVIDADE AS MCMUNIC_REPRESENTATIVIDADE, "
                               "SUBSTRING(A.TIPODOCUMENTO FROM 1 FOR 1) AS MCMUNIC_TIPODOCUMENTO, "
                               "A.DATADOCUMENTO AS MCMUNIC_DATADOCUMENTO "
                               "FROM QZVQX_CONSMEMBRO A LEFT JOIN QZVQX_CONSMUNIC B ON B.CODIGO = A.COD_CONSELHO"),
            QStringLiteral("CASE WHEN A.DATADOCUMENTO > B.DATAINICIO THEN A.DATADOCUMENTO ELSE B.DATAINICIO END"),
            QStringLiteral("B.DATAINICIO, A.COD_CONSELHO, A.NUMDOCUMENTO, A.CPF"));
    }
    void Linha(TRegistro &r) override
    {
        r.Define("MCMUNIC_NumDocumento", StrZero(11, r("NUMDOCUMENTO")) + QLatin1Char('/') + r("ANO"));
        r.Define("MCMUNIC_CPF", r("MCMUNIC_IDENTIFICTIPO") == QLatin1String("1") ? r("CPF") : StrZero(10, r("CPF")));
        r.Define("MCMUNIC_DataVigencia", r.Nulo("DATAVIGENCIA") ? QString() : Ret(QStringLiteral("D"), r("DATAVIGENCIA"), 10));
    }
};

// The minutes of the month's meetings are numbered in the order of their
// dates (then council and number), so a name stays the same between runs.
class TReuniao : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return consultaDoMes(g,
                             QStringLiteral("SELECT A.EMPRESA, ") + kColunasConselho +
                                 QStringLiteral("A.DATAREUNIAO AS RCMUNIC_DATA, SUBSTRING(A.TIPOREUNIAO FROM 1 FOR 1) AS "
                                                "RCMUNIC_TIPOREUNIAO, COALESCE(A.NUMSEQUENCIAL, 0) AS "
                                                "RCMUNIC_NUMSEQUENCIAL FROM QZVQX_CONSREUNIAO A "
                                                "LEFT JOIN QZVQX_CONSMUNIC B ON B.CODIGO = A.COD_CONSELHO"),
                             QStringLiteral("A.DATAREUNIAO"),
                             QStringLiteral("A.DATAREUNIAO, A.COD_CONSELHO, A.NUMSEQUENCIAL, A.TIPOREUNIAO"));
    }
    void Linha(TRegistro &r) override
    {
        const QString tipo = r("TCMUNIC_CODIGO");
        const QString natureza = r("CMUNIC_NATUREZACODIGO");
        const QString inicio = r.Campo("CMUNIC_DataInicio").AsString();
        const QString nome = QStringLiteral("RCMUNIC_") + r.g.Ano() + r.g.Mes() + QLatin1Char('_') +
                             IntZero(5, r.Linha()) + QStringLiteral(".PDF");
        if (!r.g.ExisteNaPasta(nome))
            r.Advertencia(QStringLiteral("Indicativo: Arquivo ") + nome + QStringLiteral(" não encontrado"),
                          QStringLiteral("Tipo Conselho n.º: ") + tipo + QStringLiteral("Natureza Conselho n.º: ") +
                              natureza + QStringLiteral("Data Inicio Conselho n.º: ") + inicio);
        r.Define("RCMUNIC_NomeArqPDF", nome);
        if (r("RCMUNIC_NUMSEQUENCIAL").toLongLong() == 0)
            r.Erro(QStringLiteral("Numero Sequencial não informado"),
                   QStringLiteral("Lançto Manual > 05.00 Conselho Municipal > 05.03 Reunião. Tipo Conselho n.º: ") + tipo +
                       QStringLiteral(" - Natureza Conselho n.º: ") + natureza +
                       QStringLiteral(" - Data Inicio Conselho n.º: ") + inicio);
    }
};

} // namespace

void RegistraConselhos()
{
    RegistraArquivo<TConselho>(QStringLiteral("CONSELHO_MUNICIPAL"), QStringLiteral("Conselho_Municipal"));
    RegistraArquivo(QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO"), QStringLiteral("Consorcio_Municipios_Inicio"),
                    [] { return std::make_unique<TConsorcio>(false); });
    RegistraArquivo(QStringLiteral("CONSORCIO_MUNICIPIOS_FIM"), QStringLiteral("Consorcio_Municipios_Fim"),
                    [] { return std::make_unique<TConsorcio>(true); });
    RegistraArquivo<TMembro>(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL"), QStringLiteral("Membro_Conselho_Municipal"));
    RegistraArquivo<TReuniao>(QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL"), QStringLiteral("Reuniao_Conselho_Municipal"));
}
