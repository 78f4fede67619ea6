// The banking registry: the agencies of the accounts opened in the period
// (AGENCIA), the accounts opened and closed in the month (CONTA_BANCARIA,
// CONTA_BANCARIA_INATIVA) and the non-official banks the entity works with
// (BANCO_NAO_OFICIAL). Cash accounts (BALCO beginning with "3111") are never
// part of them.
#include "generators/tesouraria/GeradoresTesouraria.h"

#include "generators/tesouraria/TesourariaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"

using namespace Tesouraria;

namespace {

// Accounts the suite registered without knowing their opening carry this
// date; they are never new in a month.
const QString kSemAbertura = QStringLiteral(" AND %1 <> DATE '2009-01-01'");

// " AND <coluna> in the reference month" of the accounts opened in it.
QString abertasNoMes(const QString &coluna)
{
    // This is only the condition; the query must also bind Layout::ParametrosMes, as both callers
    // do.
    return QStringLiteral(" AND ") + Layout::FiltroMes(coluna) + kSemAbertura.arg(coluna);
}

// Gathers the texts VerificaBanco reports for one account. The flag resolverComConta decides only
// whether the advice for a bank absent from the table names the account too: CONTA_BANCARIA passes
// true, CONTA_BANCARIA_INATIVA false.
TTextosBanco textosConta(const QString &conta, bool resolverComConta)
{
    const QString comConta = QStringLiteral(" (Conta: ") + conta + QLatin1Char(')');
    TTextosBanco t;
    t.bancoVazio = QStringLiteral("Codigo do Banco não pode ser vazio") + comConta;
    t.resolverBancoVazio = ManutencaoContas();
    t.bancoAusente = QStringLiteral("Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo");
    t.resolverBancoAusente = resolverComConta ? ManutencaoContas() + comConta : ManutencaoContas();
    t.agenciaVazia = QStringLiteral("Codigo do Agência não pode ser vazio") + comConta;
    t.resolverAgenciaVazia = ManutencaoContas();
    return t;
}

} // namespace

// ---------------------------------------------------------------------------
// AGENCIA

static TConsulta ConsultaAGENCIA(const TGeracao &g)
{
    // One row per bank, agency and name: for every entity at once the
    // agency shared by two entities is one record.
    QString periodo;
    SqlParams p;
    // Each branch sets its condition together with the parameters that condition names, so the two
    // must be changed as a pair. The exclusion of 2009-01-01 comes only with the month condition;
    // outside the monthly load an account with that date can still bring in its agency.
    if (CargaMensal(g)) {
        periodo = abertasNoMes(QStringLiteral("B.DTLAN"));
        p = Layout::ParametrosMes(g);
    } else {
        // The accounts opened before the year.
        periodo = QStringLiteral(" AND B.DTLAN <= :ABERTURA");
        p = {{QStringLiteral("ABERTURA"), Abertura(g)}};
        ParametroEntidade(g, p);
    }
    // The bank comes from the account and the name from the agency. Ten accounts of one bank at
    // one agency give one row, but the same agency under two names gives two. Accounts of bank
    // '000', or with a null bank, bring in no agency.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT B.BANCO AS BCO_CODIGO,
       A.AGENCIA AS AGN_CODIGO,
       SUBSTRING(A.NOMEAGENCIA FROM 1 FOR 50) AS AGN_NOME
  FROM AGENCIA A
 INNER JOIN DESCON B ON B.AGENCIA = A.AGENCIA
 WHERE B.BANCO <> '000')") + periodo +
                        Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    return {sql, p, false};
}

// Prepara loads the bank table before the rows are read, since Linha checks each row's bank
// against it.
class TAgencia : public TArquivoLayout {
    void Prepara(TGeracao &g) override { m_bancos.Carrega(g); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaAGENCIA(g); }
    void Linha(TRegistro &r) override
    {
        const QString agencia = r("AGN_CODIGO");
        // The texts are built here and not by textosConta because a row stands for an agency and
        // has no account number to name.
        TTextosBanco t;
        t.bancoVazio = QStringLiteral("Codigo do Banco não pode ser vazio");
        t.bancoAusente = QStringLiteral("Codigo do Banco não encontrado nas Tabela de Bancos do Zelbo - Agência:") + agencia;
        t.agenciaVazia = QStringLiteral("Codigo do Agência não pode ser vazio");
        t.resolverBancoVazio = t.resolverBancoAusente = t.resolverAgenciaVazia = ManutencaoContas();
        VerificaBanco(r, m_bancos, r("BCO_CODIGO"), agencia, t);
        // The check above gets the agency as stored, the file gets it as AgenciaBancaria converts
        // it. The converted code also stays in the run's vsAGN_Codigo, which each row overwrites.
        r.g.vsAGN_Codigo = Layout::AgenciaBancaria(r.g, agencia);
        r.Define("AGN_Codigo", r.g.vsAGN_Codigo);
    }

    TBancos m_bancos;
};

// ---------------------------------------------------------------------------
// CONTA_BANCARIA

static TConsulta ConsultaCONTA_BANCARIA(const TGeracao &g)
{
    // ColunasConta has to end with a comma, because the next column follows it directly. It also
    // supplies the bank, agency, number and type columns that Linha reads. The inner join gives no
    // row for an account whose entity is absent from TABEMPRESA.
    const QString sql = QStringLiteral("\nSELECT ") + ColunasConta(g, QStringLiteral("A")) + QStringLiteral(R"(
       CAST(A.DTLAN AS DATE) AS CCBCO_DATAABERTURA,
       B.CGC AS CG_IDENTIFICACAO,
       'S' AS CB_CONTAUG,
       A.BALCO_QZV AS ECQZV_CODIGO
  FROM DESCON A
 INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
 WHERE NOT A.BALCO LIKE '3111%')") +
                        abertasNoMes(QStringLiteral("A.DTLAN")) +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(R"(
 ORDER BY A.EMPRESA, A.CONTA)");
    return {sql, Layout::ParametrosMes(g)};
}

// Each row is an account opened in the month. Its owner's identification, its bank and its agency
// are checked, and then the account fields and the nature of its resources are set.
class TContaBancaria : public TArquivoLayout {
    void Prepara(TGeracao &g) override { m_bancos.Carrega(g); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTA_BANCARIA(g); }
    void Linha(TRegistro &r) override
    {
        const QString conta = r("CCBCO_NUMERO");
        // The identification is masked once, so the text tested for emptiness is the very text
        // written to the record below.
        const QString contribuinte = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
        if (Empty(contribuinte))
            r.Erro(QStringLiteral("CNPJ da Entidade não pode ser vazio (Conta: ") + conta + QLatin1Char(')'),
                   ManutencaoContas());
        VerificaBanco(r, m_bancos, r("BCO_CODIGO"), r("AGN_CODIGO"), textosConta(conta, true));
        // The first three names are the fields of the record, the last three the query columns
        // they are filled from.
        DefineConta(r, "AGN_Codigo", "CCBCO_Numero", "CCBCO_Tipo", "AGN_CODIGO", "CCBCO_NUMERO", "CCBCO_TIPO");
        r.Define("CG_Identificacao", contribuinte);
        r.DefineInteiro("CCBCO_NaturezaRecurso", NaturezaRecurso(r("ECQZV_CODIGO")));
    }

    TBancos m_bancos;
};

// Tries whole codes and prefixes that do not overlap, so no account fits two natures and the order
// of the tests does not change the result. The code is compared as given: a trailing blank would
// make a whole-code match fail and end in 5, while a prefix match would still hold.
int Tesouraria::NaturezaRecurso(const QString &conta)
{
    static const QSet<QString> natureza1 = {QStringLiteral("11112030301"), QStringLiteral("11113030301")};
    static const QSet<QString> natureza2 = {
        QStringLiteral("11112030302"), QStringLiteral("11112030303"), QStringLiteral("11112030304"),
        QStringLiteral("11112030399"), QStringLiteral("11113030302"), QStringLiteral("11113030303"),
        QStringLiteral("11113030304"), QStringLiteral("11113030399")};
    if (natureza1.contains(conta))
        return 1;
    if (natureza2.contains(conta))
        return 2;
    // Only the beginning counts here: "11112030205" starts with 111120302 and gives 3, whereas
    // "11112030301" starts with 111120303 and has already returned 1.
    if (conta.startsWith(QLatin1String("111120302")) || conta.startsWith(QLatin1String("1111302")))
        return 3;
    if (conta.startsWith(QLatin1String("111120301")))
        return 4;
    if (conta == QLatin1String("11112010101"))
        return 6;
    if (conta == QLatin1String("11112010102"))
        return 7;
    if (conta == QLatin1String("11112010103"))
        return 8;
    // An empty code ends here as well, so an account without a court ledger account gets 5 and no
    // error.
    return 5;
}

// ---------------------------------------------------------------------------
// CONTA_BANCARIA_INATIVA

static TConsulta ConsultaCONTA_BANCARIA_INATIVA(const TGeracao &g)
{
    // The accounts closed in the month, whatever the load type.
    const QString sql = QStringLiteral("\nSELECT ") + ColunasConta(g, QStringLiteral("A")) + QStringLiteral(R"(
       CAST(A.DATA_ENCERRA AS DATE) AS CCBCOI_DATAINATIVACAO,
       CAST('CONTA DESATIVADA' AS VARCHAR(30)) AS CCBCOI_MOTIVOINATIVACAO
  FROM DESCON A
 WHERE NOT A.BALCO LIKE '3111%'
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATA_ENCERRA")) +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(R"(
 ORDER BY A.EMPRESA, A.CONTA)");
    // An account still open has a null DATA_ENCERRA, which cannot meet the month condition, so it
    // never appears here.
    return {sql, Layout::ParametrosMes(g)};
}

// Makes the same bank and account steps as TContaBancaria, so that a closed account is identified
// in the same way as when it was opened. It checks no owner's identification, as its query does
// not select one.
class TContaBancariaInativa : public TArquivoLayout {
    void Prepara(TGeracao &g) override { m_bancos.Carrega(g); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTA_BANCARIA_INATIVA(g); }
    void Linha(TRegistro &r) override
    {
        VerificaBanco(r, m_bancos, r("BCO_CODIGO"), r("AGN_CODIGO"), textosConta(r("CCBCO_NUMERO"), false));
        DefineConta(r, "AGN_Codigo", "CCBCO_Numero", "CCBCO_Tipo", "AGN_CODIGO", "CCBCO_NUMERO", "CCBCO_TIPO");
    }

    TBancos m_bancos;
};

// ---------------------------------------------------------------------------
// BANCO_NAO_OFICIAL

static TConsulta ConsultaBANCO_NAO_OFICIAL(const TGeracao &g)
{
    // The banks registered for the month ("MM/YYYY"), or for the planning
    // pieces ("00/YYYY").
    const QString periodo = (CargaMensal(g) ? g.Mes() : QStringLiteral("00")) + QLatin1Char('/') + g.Ano();
    // MESANO is compared as text, so the month needs its leading zero: March 2024 is "03/2024",
    // and "3/2024" would find nothing.
    SqlParams p{{QStringLiteral("MESANO"), periodo}};
    ParametroEntidade(g, p);
    const QString sql = QStringLiteral(R"(
SELECT A.EMPRESA,
       A.CODIGO_BANCO AS BCONOF_CODIGO,
       A.LEI_NUMERO,
       A.ANOLEI
  FROM QZVQX_BCONOF A
 WHERE A.MESANO = :MESANO)") + Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
    return {sql, p};
}

// Passes true to Carrega, unlike the other three classes, because these codes are looked up among
// the non-official banks. A row has no agency, so Linha tests the code itself and does not call
// VerificaBanco.
class TBancoNaoOficial : public TArquivoLayout {
    void Prepara(TGeracao &g) override { m_bancos.Carrega(g, true); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBANCO_NAO_OFICIAL(g); }
    void Linha(TRegistro &r) override
    {
        const QString codigo = r("BCONOF_CODIGO");
        if (!m_bancos.Contem(codigo))
            r.Erro(QStringLiteral("Codigo do Banco (") + codigo +
                       QStringLiteral(") não encontrado nas Tabela de Bancos não Oficial do Zelbo"),
                   QStringLiteral("Módulo QZV/QX > Lançamento Manual > 1 Bancos não Oficiais"));
        // Law 123 of 2010 becomes "00123/2010", exactly the ten characters kept; the cut only
        // bites when a part is longer than expected.
        r.Define("LEI_Numero", (StrZero(5, r("LEI_NUMERO")) + QLatin1Char('/') + r("ANOLEI")).left(10));
    }

    TBancos m_bancos;
};

void RegistraContasBancarias()
{
    // The first text is the method name, which MetodosTesouraria lists as well; a generator added
    // or renamed here needs the same change there.
    RegistraArquivo<TAgencia>(QStringLiteral("AGENCIA"), QStringLiteral("Agencia"));
    RegistraArquivo<TContaBancaria>(QStringLiteral("CONTA_BANCARIA"), QStringLiteral("Conta_Bancaria"));
    RegistraArquivo<TContaBancariaInativa>(QStringLiteral("CONTA_BANCARIA_INATIVA"),
                                           QStringLiteral("Conta_Bancaria_Inativa"));
    RegistraArquivo<TBancoNaoOficial>(QStringLiteral("BANCO_NAO_OFICIAL"), QStringLiteral("Banco_nao_Oficial"));
}
