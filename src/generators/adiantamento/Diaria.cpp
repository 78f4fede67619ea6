// Per-diem files of the monthly load: DIARIA (the per diems of the
// commitments classified 3.3.90.14 paid in the month, VKRBN_DIARIA, with
// the traveller, the trip and, for servants, the position of the court's
// table CARGO_FUNCAO_PESSOAL), ANULACAO_ESTORNO_DIARIA (their reversals) and
// PRESTACAO_CONTAS_DIARIA (their accountability, DESPESAD of type 'D').
#include "generators/adiantamento/GeradoresAdiantamento.h"

#include "engine/RegrasLayout.h"
#include "generators/adiantamento/AdiantamentoComum.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>
#include <QSet>

namespace {

// A per diem A with its commitment D and allotment B.
const QString kDiaria = QStringLiteral(R"(
  FROM VKRBN_DIARIA A
  LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP
  LEFT JOIN DESDIS B ON B.FICHA = D.FICHA)");

// The leading % finds the code anywhere in CATEC. A per diem whose commitment is not found has a
// NULL CATEC, fails this test and is dropped, in spite of the LEFT JOIN to DESPES.
const QString kClassificacaoDiaria = QStringLiteral("D.CATEC LIKE '%3.3.90.14%'");

// The entity, the process (commitment number, year of departure) and the
// traveller's identification of a per diem.
const QString kViajante = QStringLiteral(R"(
SELECT B.EMPRESA,
       D.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM A.DT_SAIDA) AS ANOPROCESSO,
       A.TIPO_IDENTIF,
       A.CPF,
       A.MATRICULA,)");

// Text that is empty or not in this format gives an invalid QDate, so callers must test isValid()
// before comparing.
QDate data(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// ---------------------------------------------------------------------------
// DIARIA

static TConsulta ConsultaDIARIA(const TGeracao &g)
{
    // kViajante ends in a comma, so the text joined to it must start with a column, and the FROM
    // must supply the aliases A, B and D. The month is that of payment (DTPAG) but ANOPROCESSO is
    // the year of departure: a trip begun in December 2015 and paid in January 2016 is selected
    // for January with process year 2015.
    const QString sql = kViajante + QStringLiteral(R"(
       A.DT_SAIDA AS DIAR_DATASAIDA,
       A.DT_CHEGADA AS DIAR_DATARETORNO,
       A.VLR_TOTAL AS DIAR_VALOR,
       A.QTD AS DIAR_QTDEDIARIA,
       SUBSTRING(A.TIPODIARIA FROM 1 FOR 1) AS CFPESSD_TIPODIARIA,
       SUBSTRING(A.NATUREZADIARIA FROM 1 FOR 2) AS CFPESSD_NATUREZADIARIA,
       A.CARGO_CODIGO,
       A.DATADOCUMENTODIARIA AS CFPESSD_DATADOCUMENTODIARIA,
       A.CARGOLEICRIACAO,
       (SELECT CADCLI.CID FROM CADCLI) AS CIDADEORIGEM,
       A.CIDADE AS DIAR_DESTINO,
       A.MOTIVO AS DIAR_OBJETIVO,
       B.ORGAO AS ORG_CODIGO,
       B.UNIDADE AS UNOR_CODIGO,
       D.DTPAG AS DIAR_DATALIQUIDACAO)") + kDiaria + QStringLiteral(R"(
 WHERE )") + Layout::FiltroMes(QStringLiteral("D.DTPAG")) + QStringLiteral("\n   AND ") +
                        kClassificacaoDiaria + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

// Prepara has to fill m_cargos before Linha runs, because Linha checks each servant's position
// against it; with an empty set every position code would be reported as invalid.
class TDiaria : public TArquivoLayout {
    // The court's position codes, read once per file.
    void Prepara(TGeracao &g) override
    {
        ClientDataSet &tabela = DMZelbo2016->CdsVer3;
        g.ArqZelbo(QStringLiteral("CARGO_FUNCAO_PESSOAL"), tabela);
        // A negative index, meaning the table has no such column, keeps the loop from running and
        // leaves the set empty.
        const int i = tabela.FieldIndex(QStringLiteral("CFPESS_CODIGO"));
        for (int l = 0; i >= 0 && l < tabela.StoredRowCount(); ++l)
            m_cargos.insert(tabela.StoredRow(l)[size_t(i)].toString());
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaDIARIA(g); }
    void Linha(TRegistro &r) override;

    // Codes are kept as the table spells them and matched as exact text, which is why Linha brings
    // the row's code to the dotted form first.
    QSet<QString> m_cargos;
};

// Settles the traveller's type and identification first, since the later checks and the
// servant-only fields depend on them. No check returns early: one row can report several errors,
// and its fields are still defined afterwards.
void TDiaria::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString numero = r("EMP_NUMERO");
    const QString cpf = r("CPF");

    // The traveller: a servant by the digits of the registration (by CPF
    // when it has none), anyone else by CPF.
    QString tipo = r("TIPO_IDENTIF").trimmed();
    // Stays empty for a type other than "1" or "2", which then ends in the missing identification
    // error below.
    QString identificacao;
    if (tipo == QLatin1String("1")) {
        identificacao = OnlyDigit(r("MATRICULA"));
        if (identificacao.isEmpty()) {
            // The type changes along with the number, so this traveller is no longer treated as a
            // servant: the position is not checked and its fields are not defined.
            tipo = QStringLiteral("2");
            identificacao = MascaraCnpjCpfCei(cpf);
        }
    } else if (tipo == QLatin1String("2")) {
        identificacao = MascaraCnpjCpfCei(cpf);
    }
    // Padding waits until the fallback is decided, as padding an empty registration earlier could
    // hide that it is missing. "12.345-6" becomes "123456" and then "0000123456"; a CPF keeps its
    // mask.
    if (tipo == QLatin1String("1") && !identificacao.isEmpty())
        identificacao = StrZero(10, identificacao);

    // An empty type also leaves the identification empty, so it is tested first and the row gets
    // one message for it instead of two.
    if (tipo.isEmpty())
        erroTipoIdentificacao(r);
    else if (identificacao.isEmpty())
        r.Erro(QStringLiteral("A Matricula ou CPF do Funcionário não pode ser vazio (CPF: ") + cpf +
                   QStringLiteral(") Nº Empenho: ") + numero,
               kResolverDiarias);
    if (Empty(r("DIAR_OBJETIVO")))
        r.Erro(QStringLiteral("O conteúdo do campo \"DIAR_Objetivo\" (\"\") é obrigatório e deve estar preenchido com "
                              "um valor válido, Nº Empenho: ") +
                   numero,
               kResolverDiarias);

    // The court's occupation code: six digits as four, a point and two.
    QString cargo = OnlyDigit(r("CARGO_CODIGO"));
    // "123456" becomes "1234.56", and a code already typed as "1234.56" ends the same, since
    // OnlyDigit took its point away. Other lengths go to the lookup as bare digits.
    if (cargo.size() == 6)
        cargo = cargo.left(4) + QLatin1Char('.') + cargo.mid(4, 2);
    // Taken from the final type, after the possible change from "1" to "2", and not from the
    // column.
    const bool servidor = tipo == QLatin1String("1");
    if (servidor) {
        if (cargo.isEmpty())
            r.Erro(QStringLiteral("O conteúdo do campo \"Codigo do Cargo\" (\"\") é obrigatório quando a diária for "
                                  "concedida a servidor (Nº Empenho: ") +
                       numero,
                   kResolverDiarias);
        else if (!m_cargos.contains(cargo))
            r.Erro(QStringLiteral("O conteúdo do campo \"Codigo do Cargo\" (\"") + r("CARGO_CODIGO") +
                       QStringLiteral("\") não é um valor válido. Nº Empenho: ") + numero,
                   kResolverDiarias);
    }

    // The trip's dates as days of the calendar; one that is missing or no
    // date cannot be compared.
    const QString saida = r("DIAR_DATASAIDA"), retorno = r("DIAR_DATARETORNO");
    // Compared as text, "02/03/2016" would come before "28/02/2016" because the day leads. A
    // return on the day of departure is accepted.
    const QDate dSaida = data(saida), dRetorno = data(retorno);
    if (!dSaida.isValid() || !dRetorno.isValid())
        r.Erro(QStringLiteral("Data de Saída ou de Retorno da Diária inválida (Nº Empenho: ") + numero + QLatin1Char(')'),
               kResolverDiarias);
    else if (dRetorno < dSaida)
        r.Erro(QStringLiteral("O conteúdo do campo Data de Retorno \"") + retorno +
                   QStringLiteral("\" não pode ser menor que o conteúdo do campo Data de Saida \"") + saida +
                   QStringLiteral("\" - Nº Empenho: ") + numero,
               kResolverDiarias);

    r.Define("SOLIC_NumProcesso", numeroProcesso(r));
    r.Define("DIAR_IdentificBeneficiado", identificacao);
    r.Define("DIAR_IdentificTipo", tipo);
    // Days with one decimal.
    r.Campo("DIAR_QtdeDiaria").SetAsString(Ret(QStringLiteral("V"), r("DIAR_QTDEDIARIA"), 1));
    // Position, law and document date are defined for servants only.
    if (servidor) {
        r.Define("CFPESSD_TipoDiaria", r("CFPESSD_TIPODIARIA"));
        r.Define("CFPESSD_NaturezaDiaria", r("CFPESSD_NATUREZADIARIA"));
        r.Define("CFPESS_Codigo", cargo);
        r.Define("CFPESSD_DataDocumentoDiaria", r("CFPESSD_DATADOCUMENTODIARIA"));
        // "1.234/2010" gives "12342010", and "0012342010" when the setting is "S".
        const QString lei = OnlyDigit(r("CARGOLEICRIACAO"));
        r.Define("CFPESSUG_Codigo",
                 g.CkZeroAEsquerdaNaLeiCriacaoCargo() == QLatin1String("S") ? StrZero(10, lei) : lei);
    }
    r.Define("UNOR_Codigo", Layout::CodigoUnidade(g, r("UNOR_CODIGO")));
    r.Define("EMP_Numero", Layout::NumeroSeis(numero, r("ANOPROCESSO")));
}

// ---------------------------------------------------------------------------
// ANULACAO_ESTORNO_DIARIA

static TConsulta ConsultaANULACAO_ESTORNO_DIARIA(const TGeracao &g)
{
    // The negative per diems of the commitments of the month with a
    // reversed amount; the traveller by CPF, else by registration.
    const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA,
       D.NEMPG AS EMP_NUMERO,
       EXTRACT(YEAR FROM D.DATAE) AS ANOPROCESSO,
       COALESCE(A.CPF, A.MATRICULA) AS IDENTIFICACAO,
       D.DATAE AS AEDIAR_DATA,
       D.ANULA AS AEDIAR_VALOR,
       A.MOTIVO AS AEDIAR_MOTIVO)") + kDiaria + QStringLiteral(R"(
 WHERE )") + Layout::FiltroMes(QStringLiteral("D.DATAE")) + QStringLiteral(R"(
   AND A.VLR_TOTAL < 0
   AND D.ANULA <> 0
   AND )") + kClassificacaoDiaria + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

// Needs no table beforehand: each row is checked by itself, and the beneficiary is written masked,
// even when an error was reported.
class TAnulacaoEstornoDiaria : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaANULACAO_ESTORNO_DIARIA(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString resolver = QStringLiteral("Módulo Contas > Despesas > Liquidação > Diaria ");
        const QString texto = QStringLiteral("CPF do Beneficiado da Liquidação (Empenho N.º: ") + r("EMP_NUMERO");
        // VarCPFCNPJ is shared through TGeracao and is set anew for each row before it is read.
        // The length chooses which check digits are tested, and an empty value is caught first so
        // that it gets its own message.
        g.VarCPFCNPJ = MascaraCnpjCpfCei(r("IDENTIFICACAO"));
        // A masked CPF (14 characters) or CNPJ (18) with its check digits;
        // anything else, a registration number too, is not one.
        if (Empty(g.VarCPFCNPJ))
            r.Erro(texto + QStringLiteral(" não pode ser vazio"), resolver);
        else if (!(g.VarCPFCNPJ.size() == 14 && DM->CheckCPF.IsValid(g.VarCPFCNPJ)) &&
                 !(g.VarCPFCNPJ.size() == 18 && DM->CheckCNPJ.IsValid(g.VarCPFCNPJ)))
            r.Erro(texto + QStringLiteral(" Inválido"), resolver);
        r.Define("SOLIC_NumProcesso", numeroProcesso(r));
        r.Define("DIAR_IdentificBeneficiado", g.VarCPFCNPJ);
    }
};

// ---------------------------------------------------------------------------
// PRESTACAO_CONTAS_DIARIA

static TConsulta ConsultaPRESTACAO_CONTAS_DIARIA(const TGeracao &g)
{
    // The join needs NUMSUB as well as PKEMP: by PKEMP alone an accountability would pair with
    // every per diem of its commitment. The month is that of DTPRESTACAO, so a trip paid in March
    // and accounted for in April belongs to April. Every row is given as approved, 'S' being a
    // constant.
    const QString sql = kViajante + QStringLiteral(R"(
       AD.DTPRESTACAO AS PCDIARIA_DATA,
       AD.TOTALPRESTACAO AS PCDIARIA_VALOR,
       'S' AS PCDIARIA_APROVADA
  FROM DESPESAD AD
 INNER JOIN VKRBN_DIARIA A ON A.PKEMP = AD.PKEMP AND A.NUMSUB = AD.NUMSUB
  LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP
  LEFT JOIN DESDIS B ON B.FICHA = D.FICHA
 WHERE )") + Layout::FiltroMes(QStringLiteral("AD.DTPRESTACAO")) +
                        QStringLiteral("\n   AND ") + kClassificacaoDiaria + QStringLiteral(R"(
   AND AD.TIPO = 'D')") + Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
    return {sql, Layout::ParametrosMes(g)};
}

// Differs from TDiaria in two ways: a servant without a registration is an error here, with no
// turn to the CPF, and the CPF is written without its mask.
class TPrestacaoContasDiaria : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPRESTACAO_CONTAS_DIARIA(g); }
    void Linha(TRegistro &r) override
    {
        // The bare digits: the registration zero-padded, the CPF unmasked.
        const QString tipo = r("TIPO_IDENTIF").trimmed();
        // Registration "1234" becomes "0000001234". The empty test before the padding lets a
        // missing one reach the error below.
        QString identificacao;
        if (tipo == QLatin1String("1")) {
            identificacao = OnlyDigit(r("MATRICULA"));
            if (!identificacao.isEmpty())
                identificacao = StrZero(10, identificacao);
        } else if (tipo == QLatin1String("2")) {
            identificacao = OnlyDigit(r("CPF"));
        }
        // A type other than "1" or "2" is reported by the second branch, as a missing
        // identification.
        if (tipo.isEmpty())
            erroTipoIdentificacao(r);
        else if (identificacao.isEmpty())
            r.Erro(QStringLiteral("A Matricula ou CPF do Funcionário não pode ser vazio (CPF: ") + r("CPF") +
                       QLatin1Char(')'),
                   kResolverDiarias);
        r.Define("SOLIC_NumProcesso", numeroProcesso(r));
        r.Define("DIAR_IdentificBeneficiado", identificacao);
    }
};

// The first name of each registration is the one MetodosAdiantamento lists.
void RegistraDiarias()
{
    RegistraArquivo<TDiaria>(QStringLiteral("DIARIA"), QStringLiteral("Diaria"));
    RegistraArquivo<TAnulacaoEstornoDiaria>(QStringLiteral("ANULACAO_ESTORNO_DIARIA"),
                                            QStringLiteral("ANULACAO_ESTORNO_DIARIA"));
    RegistraArquivo<TPrestacaoContasDiaria>(QStringLiteral("PRESTACAO_CONTAS_DIARIA"),
                                            QStringLiteral("PRESTACAO_CONTAS_DIARIA"));
}
