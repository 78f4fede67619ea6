#include "generators/despesa/DespesaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

namespace Despesa {

QString filtroMes(const QString &coluna)
{
    return QStringLiteral("EXTRACT(MONTH FROM %1) = :MES AND EXTRACT(YEAR FROM %1) = (SELECT CADCLI.MEXER FROM CADCLI)")
        .arg(coluna);
}

static bool umaEntidade(const TGeracao &g)
{
    return g.Entidade().trimmed().toInt() != 0;
}

QString filtroEntidade(const TGeracao &g, const QString &coluna)
{
    return umaEntidade(g) ? QStringLiteral(" AND %1 = :EMPRESA").arg(coluna) : QString();
}

SqlParams parametros(const TGeracao &g, bool aditivos)
{
    SqlParams p{{QStringLiteral("MES"), g.Mes().toInt()}};
    if (umaEntidade(g))
        p.push_back({QStringLiteral("EMPRESA"), g.Entidade().trimmed().toInt()});
    if (aditivos)
        for (const SqlParam &a : g.ParametrosAditivo())
            p.push_back(a);
    return p;
}

QString codigoUnidade(const TGeracao &g, const QString &unidade)
{
    return g.CkZeroADireitaNaUnidade() == QLatin1String("S") ? unidade + QLatin1Char('0')
                                                              : QLatin1Char('0') + unidade;
}

QString projetoAtividade(const TGeracao &g, const QString &projativ)
{
    if (g.CkZeroADireitaNoProjetoAtividade() == QLatin1String("S"))
        return projativ.left(1) + QLatin1Char('0') + projativ.mid(1, 3);
    return Ret(QStringLiteral("S"), StrZero(5, projativ), 5);
}

QString numeroSeis(const QString &numero, const QString &ano)
{
    return StrZero(6, numero) + QLatin1Char('/') + ano;
}

QString numeroPagamento(const QString &ordem, const QString &ano)
{
    return StrZero(11, ordem) + QLatin1Char('/') + ano;
}

QString textoValor(double valor)
{
    return QString::number(valor, 'f', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

ClientDataSet *abreArquivo(TGeracao &g, const QString &arquivo, const QString &dataset,
                           Consulta (*consulta)(const TGeracao &))
{
    g.ArqXML = arquivo;
    g.VarChavePrimaria.clear();
    if (!g.CRIAR_ARQ())
        return nullptr;
    ClientDataSet &ds = DMZelbo2016->Reinicia(dataset);
    const Consulta c = consulta(g);
    g.SQL(c.sql, true, c.params);
    return &ds;
}

void orgaoUnidade(TGeracao &g, Field &fOrgao, Field &fUnidade, const QString &orgao, const QString &unidade)
{
    fOrgao.SetAsString(Ret(QStringLiteral("S"), orgao, 2));
    g.vsUNOR_Codigo = codigoUnidade(g, unidade);
    fUnidade.SetAsString(g.vsUNOR_Codigo);
}

void fechaArquivo(TGeracao &g, ClientDataSet &ds)
{
    g.Fecha_arq(ds.RecordCount(), ds);
    TDMZelbo2016::Reinicia(ds);
}

QString aditivoConvenio(TGeracao &g, const Colunas &col, int cNatureza, int cAnoConvenio)
{
    QString aditivo = g.VerificaCONV_NumAditivo(col.texto(cNatureza), false);
    if (col.nulo(cAnoConvenio) && aditivo == QLatin1String("00000000000/"))
        aditivo.clear();
    return aditivo;
}

int Colunas::operator()(const char *nome) const
{
    const QString n = QLatin1String(nome);
    const int i = m_c.FieldIndex(n);
    if (i < 0)
        throw EDatabaseError(m_c.Name() + QStringLiteral(": Field '") + n + QStringLiteral("' not found"));
    return i;
}

} // namespace Despesa
