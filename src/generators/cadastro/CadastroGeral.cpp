// The general registry: the suppliers (persons and firms) registered in the
// month, or those taking part in a tender of the immediate-send date
// (CADASTRO_GERAL), and the partners of the companies among them
// (CADASTRO_GERAL_SOCIO). Suppliers already flagged as sent to the court
// are left out of both: a company sent takes its partners with it.
#include "generators/cadastro/GeradoresCadastro.h"

#include "generators/cadastro/CadastroComum.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QSet>

using namespace Cadastro;

namespace {

// The period condition of the registry files on the supplier `alias`
// (registered in the month, or in a tender of the immediate-send date).
QString periodo(const TGeracao &g, const QString &alias, SqlParams &p)
{
    if (EnvioImediato(g)) {
        p.push_back(Layout::ParametroEnvioImediato(g));
        return ParticipaDeLicitacaoEnviada(alias + QStringLiteral(".CODIF"));
    }
    p = Layout::ParametrosMes(g);
    return Layout::FiltroMes(alias + QStringLiteral(".DTCAD"));
}

QString naoEnviado(const QString &alias)
{
    return QStringLiteral(" AND (( %1.ENVIADO_QZV IS NULL ) OR ( %1.ENVIADO_QZV = 'N' ))").arg(alias);
}

const QString kFornecedores = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores");

} // namespace

// ---------------------------------------------------------------------------
// CADASTRO_GERAL

static TConsulta ConsultaCADASTRO_GERAL(const TGeracao &g)
{
    SqlParams p;
    const QString condicao = periodo(g, QStringLiteral("A"), p);
    // The municipality: the supplier's own code, or the code of the suite's
    // municipality of the same state and name.
    const QString sql = QStringLiteral(R"(
SELECT A.CODIF,
       A.INSMF AS CG_IDENTIFICACAO,
       CASE A.CODTIP WHEN '02' THEN '1' WHEN '01' THEN '2' END AS CG_TIPOPESSOA,
       CASE WHEN A.TIPO_EMPRESA_QZV BETWEEN 1 AND 10 THEN A.TIPO_EMPRESA_QZV
            WHEN A.CODTIP = '02' THEN 1
            ELSE 2 END AS CG_TIPOEMPRESA,
       CASE WHEN SUBSTRING(A.NACIONALIDADE FROM 1 FOR 1) IN ('1', '2')
            THEN SUBSTRING(A.NACIONALIDADE FROM 1 FOR 1) ELSE '1' END AS CG_NACIONALIDADE,
       A.NOME AS CG_NOME,
       A.ENDER AS CG_ENDERECO,
       A.NUMERO AS CG_NUMERO,
       A.COMPL AS CG_COMPLEMENTO,
       A.BAIRRO AS CG_BAIRRO,
       A.CEPCI AS CG_CIDADE,
       COALESCE(SUBSTRING(A.CODCIDADE FROM 1 FOR 6),
                (SELECT MAX(M.CODIGO) FROM TABMUNICIPIO M WHERE M.UF = A.UF AND M.NOMECIDADE = A.CEPCI))
           AS CG_CODMUNICIPIO,
       A.UF AS CG_UF,
       A.CEP AS CG_CEP,
       A.TELEF AS CG_FONE,
       A.FAX AS CG_CELFONE,
       CASE A.TIPO_EMPRESA WHEN 'ME' THEN '1' WHEN 'EPP' THEN '2' ELSE '3' END AS CG_MICROPEQUENAEMPRESA,
       A.OPTANTE_SIMPLES AS CG_SIMPLESNACIONAL,
       A.INSCIM AS CG_INSCRICAOMUNICIPAL,
       A.INEST AS CG_INSCRICAOESTADUAL
  FROM DESFOR A
 WHERE )") + condicao + naoEnviado(QStringLiteral("A")) +
                        QStringLiteral(R"(
 ORDER BY A.CODIF)");
    return {sql, p, false};
}

class TCadastroGeral : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCADASTRO_GERAL(g); }
    void Prepara(TGeracao &g) override
    {
        ClientDataSet &municipios = DMZelbo2016->CdsVer3;
        g.ArqZelbo(QStringLiteral("MUNICIPIO"), municipios);
        const int codigo = municipios.FieldByName(QStringLiteral("MUN_CODIGO")).Index();
        for (int i = 0; i < municipios.StoredRowCount(); ++i)
            m_municipios.insert(municipios.StoredRow(i)[size_t(codigo)].toString());
    }
    void Linha(TRegistro &r) override;

    QSet<QString> m_municipios; // MUN_CODIGO of the court's table
};

void TCadastroGeral::Linha(TRegistro &r)
{
    const QString codif = r("CODIF");
    const QString fornecedor = QStringLiteral("do Fornecedor n.º ") + codif;
    auto erro = [&](const QString &texto) { r.Erro(texto, kFornecedores); };

    // The taxpayer number, masked and checked, tells the person type when the
    // suite has none.
    const QString contribuinte = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
    QString tipo = r("CG_TIPOPESSOA").trimmed();
    if (Empty(contribuinte)) {
        erro(QStringLiteral("CPF/CNPJ ") + fornecedor + QStringLiteral(" não pode ser vazio"));
    } else if (contribuinte.size() == 14) {
        if (tipo.isEmpty())
            tipo = QStringLiteral("1");
        if (!DM->CheckCPF.IsValid(contribuinte))
            erro(QStringLiteral("CPF ") + fornecedor + QStringLiteral(" Inválido"));
    } else if (contribuinte.size() == 18) {
        if (tipo.isEmpty())
            tipo = QStringLiteral("2");
        if (!DM->CheckCNPJ.IsValid(contribuinte))
            erro(QStringLiteral("CNPJ ") + fornecedor + QStringLiteral(" Inválido"));
    } else {
        erro(QStringLiteral("CPF/CNPJ ") + fornecedor + QStringLiteral(" Inválido"));
    }

    // The person type is required; a legal person carries its company type,
    // its size and its Simples option.
    if (tipo.isEmpty())
        r.Erro(QStringLiteral("Tipo ") + fornecedor + QStringLiteral(" Inválido"),
               kFornecedores + QStringLiteral(" - Informar(1 para Pessoa Juridica ou 2 para Pessoa Fisica)"));
    QString tipoEmpresa, porte, simples;
    if (tipo == QLatin1String("2")) {
        tipoEmpresa = r("CG_TIPOEMPRESA").trimmed();
        if (tipoEmpresa.isEmpty())
            erro(QStringLiteral("Tipo de Empresa ") + fornecedor + QStringLiteral(" não pode ser vazia"));
        if (tipoEmpresa == QLatin1String("1") || tipoEmpresa == QLatin1String("2")) {
            porte = r("CG_MICROPEQUENAEMPRESA").trimmed();
            if (porte == QLatin1String("1") || porte == QLatin1String("2")) {
                simples = r("CG_SIMPLESNACIONAL").trimmed();
                if (simples != QLatin1String("S") && simples != QLatin1String("N"))
                    simples = QStringLiteral("N");
            }
        }
    }

    // A legal person's municipal and state registrations, "NÃO POSSUI" when
    // blank.
    QString municipal, estadual;
    if (tipo == QLatin1String("2")) {
        municipal = Empty(r("CG_INSCRICAOMUNICIPAL")) ? QStringLiteral("NÃO POSSUI") : r("CG_INSCRICAOMUNICIPAL");
        estadual = Empty(r("CG_INSCRICAOESTADUAL")) ? QStringLiteral("NÃO POSSUI") : r("CG_INSCRICAOESTADUAL");
    }

    // Name and address are required.
    if (Empty(r("CG_NOME")))
        erro(QStringLiteral("Nome ") + fornecedor + QStringLiteral(" não pode ser vazio"));
    if (Empty(r("CG_ENDERECO")))
        erro(QStringLiteral("Endereco ") + fornecedor + QStringLiteral(" não pode ser vazio"));
    if (Empty(r("CG_BAIRRO")))
        erro(QStringLiteral("Bairro do Endereço ") + fornecedor + QStringLiteral(" não pode ser vazio"));
    if (Empty(r("CG_CIDADE")))
        erro(QStringLiteral("Cidade ") + fornecedor + QStringLiteral(" não pode ser vazio"));

    // The municipality must be in the court's table, whose code for "990452"
    // is "990002".
    QString municipio = r("CG_CODMUNICIPIO").left(6);
    if (municipio == QLatin1String("990452"))
        municipio = QStringLiteral("990002");
    if (Empty(municipio))
        erro(QStringLiteral("Código do Municipio ") + fornecedor + QStringLiteral(" não pode ser vazio"));
    else if (!m_municipios.contains(municipio))
        erro(QStringLiteral("O Código do Municipio \"") + r("CG_CIDADE") + QStringLiteral("\" do Fornecedor n.º \"") +
             codif + QStringLiteral("\" é inválido. Código Inválido => \"") + municipio + QLatin1Char('"'));

    // Postal code, masked, of nine characters, and the state are required.
    const QString cep = FormatarCEP(r("CG_CEP"));
    if (Empty(cep))
        erro(QStringLiteral("CEP da Cidade ") + fornecedor + QStringLiteral(" não pode ser vazio"));
    else if (cep.size() != 9)
        erro(QStringLiteral("CEP da Cidade ") + fornecedor + QStringLiteral(" inválido (") + cep + QLatin1Char(')'));
    if (Empty(r("CG_UF")))
        erro(QStringLiteral("UF da Cidade ") + fornecedor + QStringLiteral(" não pode ser vazio"));

    // The record's computed fields.
    r.Define("CG_Identificacao", contribuinte);
    r.Define("CG_TipoPessoa", tipo);
    if (!tipoEmpresa.isEmpty())
        r.Define("CG_TipoEmpresa", tipoEmpresa);
    r.Define("CG_Endereco", r("CG_ENDERECO") + QLatin1Char(',') + r("CG_NUMERO"));
    r.Define("CG_CEP", cep);
    r.Define("CG_Fone", MascaraCampos(r("CG_FONE"), QStringLiteral("FONE")));
    r.Define("CG_CelFone", MascaraCampos(r("CG_CELFONE"), QStringLiteral("FONE")));
    if (!porte.isEmpty())
        r.Define("CG_MicroPequenaEmpresa", porte);
    r.Define("CG_OptanteSimplesNacional", simples);
    r.Define("CG_CodMunicipio", municipio);
    r.Define("CG_InscricaoMunicipal", municipal);
    r.Define("CG_InscricaoEstadual", estadual);
}

// ---------------------------------------------------------------------------
// CADASTRO_GERAL_SOCIO

static TConsulta ConsultaCADASTRO_GERAL_SOCIO(const TGeracao &g)
{
    // The partners of the companies of the period. A company already sent
    // went to the court with its partners: they are left out with it, as
    // CADASTRO_GERAL leaves it out. Of a company not sent, a partner's own
    // flag decides whether the partner goes.
    SqlParams p;
    const QString condicao = periodo(g, QStringLiteral("B"), p);
    const QString sql = QStringLiteral(R"(
SELECT A.CODIF,
       A.CODIF_SOCIO,
       B.INSMF AS CG_IDENTIFICACAO,
       C.INSMF AS CGS_IDENTIFICACAO,
       A.DT_JUNTACOMER AS CGS_DATAJUNTACOMERCIAL,
       COALESCE(C.NACIONALIDADE, '1') AS CGS_NACIONALIDADE,
       C.NOME AS CGS_NOME
  FROM DESFOR_SOCIOS A
 INNER JOIN DESFOR B ON B.CODIF = A.CODIF
 INNER JOIN DESFOR C ON C.CODIF = A.CODIF_SOCIO
 WHERE )") + condicao + naoEnviado(QStringLiteral("B")) + naoEnviado(QStringLiteral("C")) +
                        QStringLiteral(R"(
 ORDER BY A.CODIF, A.CODIF_SOCIO)");
    return {sql, p, false};
}

class TCadastroGeralSocio : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCADASTRO_GERAL_SOCIO(g); }
    void Linha(TRegistro &r) override
    {
        const QString empresa = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
        const QString socio = MascaraCnpjCpfCei(r("CGS_IDENTIFICACAO"));
        if (Empty(empresa))
            r.Erro(QStringLiteral("CPF/CNPJ do Fornecedor (Código: ") + r("CODIF") + QStringLiteral(") não pode ser vazio"),
                   kFornecedores);
        else
            r.g.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"), empresa);
        if (Empty(socio))
            r.Erro(QStringLiteral("CPF/CNPJ do Fornecedor (Código: ") + r("CODIF_SOCIO") +
                       QStringLiteral(") não pode ser vazio"),
                   kFornecedores);
        if (Empty(r("CGS_NOME")))
            r.Erro(QStringLiteral("Nome do Fornecedor (Código: ") + r("CODIF_SOCIO") + QStringLiteral(") não pode ser vazio"),
                   kFornecedores);
        r.Define("CG_Identificacao", empresa);
        r.Define("CGS_Identificacao", socio);
    }
};

void RegistraCadastroGeral()
{
    RegistraArquivo<TCadastroGeral>(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("Cadastro_Geral"));
    RegistraArquivo<TCadastroGeralSocio>(QStringLiteral("CADASTRO_GERAL_SOCIO"), QStringLiteral("Cadastro_Geral_Socio"));
}
