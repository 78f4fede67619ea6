// Asset register files of the monthly load: the movable and immovable
// assets acquired in the month, their write-offs and the commitments that
// paid them, read from the asset module (PT_CADPAT and its movements).
#include "generators/patrimonio/GeradoresPatrimonio.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "generators/patrimonio/PatrimonioComum.h"

#include <QDate>

namespace {

// Exports the assets acquired in the month, their write-offs and the commitments behind them. Each
// file pairs a query bound to the month with a Linha that checks the row, reports problems and
// defines the converted fields. The two acquisition queries share filtroAquisicao, and both
// write-off files share ConsultaBaixa and licitacao. A reported error does not end the row, except
// for a write-off without modality, which returns early. The write-off classes also leave values
// in TGeracao, so they clear them on each row before filling them.
const QString kCadastroBens = QStringLiteral("Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens");
// The text ends in a colon because the caller appends the asset's MOV_NUMRP to it.
const QString kAlteraBem =
    QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio Grupo/Chapa: ");
const QString kTipoBaixa = QStringLiteral(
    "Entre no Menu Configurações > Lançto. Manual > 20.00 Tipo de Baixa e parametrize os códigos em vermelho.");

// Assets acquired in the month (of the fiscal year) that were not written
// off or were written off in the month of any later year, with their sector
// and department; loans received are never exported. `conta` is the
// account condition of the file.
QString filtroAquisicao(const TGeracao &g, const QString &conta)
{
    // The fragment starts with AND, so the caller's query must already have a WHERE condition, and
    // it uses :INICIO and :MES, so the caller must bind them. In a run for March 2024, an asset
    // acquired that month is kept if it was written off on 20/03/2024 or in March 2025, and
    // dropped if written off in May 2024. A missing write-off date or a missing write-off code is
    // enough for the asset to count as not written off.
    return QStringLiteral(R"(
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE_PAT")) +
           QStringLiteral(R"(
   AND )") + conta +
           QStringLiteral(R"(
   AND ((A.DTPAG_PAT IS NULL OR A.CODIGO_BAI_PAT IS NULL)
        OR (A.DTPAG_PAT >= :INICIO AND EXTRACT(MONTH FROM A.DTPAG_PAT) = :MES))
   AND NOT (A.ORIG_PAT = 'O' AND UPPER(A.ORIGTIPO_PAT) = 'RECEBIDO'))") +
           Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA_PAT"));
}

// The donor of a donation: CPF/CNPJ masked, and the first supplier with
// that number when the register has no name.
void doador(TRegistro &r, const char *campoCpf, const char *campoNome, QString &cpf, QString &nome)
{
    // The number is masked first because the supplier search below uses the masked form. A name
    // typed in the register wins over the supplier's, since the search runs only when that name is
    // empty.
    cpf = MascaraCnpjCpfCei(r(campoCpf));
    nome = r(campoNome);
    if (Empty(nome))
        nome = r.g.AchaCNPJFornecedor(cpf);
}

// ---------------------------------------------------------------------------
// BENS_MOVEIS

TConsulta ConsultaBENS_MOVEIS(const TGeracao &g)
{
    // The account is tested on the acquisition movement, not on the asset, which is why
    // filtroAquisicao gets the neutral condition 1 = 1. The join to D gives one row per matching
    // movement, and DISTINCT folds them together because no column comes from D. VALOR adds up the
    // asset's type 'A' movements in a subquery: movements of 1000 and 250 give one row of 1250.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA_PAT AS EMPRESA,
       A.CODIGO_GRU_PAT || A.CHAPA_PAT AS MOV_NUMRP,
       CAST('GRUPO: ' || A.CODIGO_GRU_PAT || ' - CHAPA: ' || A.CHAPA_PAT AS VARCHAR(40)) AS CODIGO,
       SUBSTRING(A.DISCR_PAT FROM 1 FOR 120) AS MOV_DESCRICAO,
       (SELECT SUM(Z.VALOR_MOV) FROM PT_MOVBEM Z
         WHERE Z.CODIGO_PAT_MOV = A.CODIGO_PAT AND Z.TIPO_MOV = 'A') AS VALOR,
       CAST(A.DATAE_PAT AS DATE) AS MOV_DATAAQUISICAO,
       )") + Patrimonio::TipoAquisicaoSQL(QStringLiteral("A")) +
                        QStringLiteral(R"( AS MOV_TIPOAQUISICAO,
       A.CPFCNPJ_DOACAO_PAT AS MOV_CPF_CNPJPESSOA,
       A.NOME_DOACAO_PAT AS MOV_NOMEPESSOA,
       A.NOTA_PAT AS MOV_NUMNF,
       A.CODIGO_TIP_PAT
  FROM PT_CADPAT A
 INNER JOIN PT_MOVBEM D ON D.CODIGO_PAT_MOV = A.CODIGO_PAT
 INNER JOIN PT_CADPATS B ON B.CODIGO_SET = A.CODIGO_SET_PAT
 INNER JOIN PT_CADPATD C ON C.CODIGO_DES = B.CODIGO_DES_SET
 WHERE D.CODIGO_CPL_MOV LIKE '1231%' AND D.TIPO_MOV = 'A')") +
                        filtroAquisicao(g, QStringLiteral("1 = 1"));
    return {sql, Layout::ParametrosMes(g)};
}

// The acquisition type decides which fields are checked and defined: type 1 the invoice, type 2
// the donor, type 4 a fixed reason. Any other type gets only the description check and the asset
// number.
class TBensMoveis : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBENS_MOVEIS(g); }
    void Linha(TRegistro &r) override
    {
        const QString codigo = r("CODIGO");
        const QString tipo = r("MOV_TIPOAQUISICAO");
        if (Empty(r("MOV_DESCRICAO")))
            r.Erro(QStringLiteral("Descrição do Bem não pode ser vazio (") + codigo + QLatin1Char(')'), kCadastroBens);
        if (tipo == QLatin1String("1")) {
            const QDate aquisicao =
                QDate::fromString(Ret(QStringLiteral("D"), r("MOV_DATAAQUISICAO"), 10), QStringLiteral("dd/MM/yyyy"));
            // The invoice number is required from 1 January 2006 on: without one, an asset of
            // 31/12/2005 passes and one of 01/01/2006 is an error. A date that does not parse as
            // dd/MM/yyyy skips the check.
            if (aquisicao.isValid() && aquisicao >= QDate(2006, 1, 1) && Empty(r("MOV_NUMNF")))
                r.Erro(QStringLiteral("Campo Nota Fiscal não pode ser vazio (") + codigo + QLatin1Char(')'),
                       kCadastroBens);
            r.Define("MOV_NumNF", r("MOV_NUMNF"));
        } else if (tipo == QLatin1String("2")) {
            QString cpf, nome;
            // The supplier search runs inside doador, before the checks, so the name error appears
            // only when neither the register nor the search gave a name.
            doador(r, "MOV_CPF_CNPJPESSOA", "MOV_NOMEPESSOA", cpf, nome);
            const QString onde = kCadastroBens + QStringLiteral(" (") + codigo + QLatin1Char(')');
            if (Empty(cpf))
                r.Erro(QStringLiteral("Número do CPF/CPNJ do Doador do Bem não pode ser vazio"), onde);
            if (Empty(nome))
                r.Erro(QStringLiteral("Nome do Doador do Bem não pode ser vazio"), onde);
            r.Define("MOV_CPF_CNPJPessoa", cpf);
            r.Define("MOV_NomePessoa", nome);
        } else if (tipo == QLatin1String("4")) {
            // The reason is a constant here, while the immovable file takes its own from the
            // asset's notes.
            r.Define("MOV_Motivo", QStringLiteral("Incorporação de Balanço"));
        }
        // The write-off and commitment files convert the number with the same function and
        // arguments; a change in one must be made in all three, or the records stop pointing to
        // the same asset.
        r.Define("MOV_NumRP", Patrimonio::NumeroBemMovel(r.g, r("MOV_NUMRP"), r("CODIGO_TIP_PAT")));
    }
};

// ---------------------------------------------------------------------------
// BENS_IMOVEIS

TConsulta ConsultaBENS_IMOVEIS(const TGeracao &g)
{
    // WHERE 1 = 1 is there because the shared filter starts with AND. The join to D sets no
    // movement type, so it only requires that the asset has some movement, and DISTINCT removes
    // the repeated rows. LEI_PAT is cut by position, skipping the sixth character: '01234/2019'
    // gives LEI_NUMERO '01234' and ANOLEI '2019'. The registry office is a left join, so an asset
    // without one is still exported.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA_PAT AS EMPRESA,
       A.CODIGO_GRU_PAT || A.CHAPA_PAT AS IMOV_MATRICULA,
       SUBSTRING(A.DISCR_PAT FROM 1 FOR 120) AS IMOV_DESCRICAO,
       A.PROPRI_PAT AS IMOV_LOCALIZACAO,
       (SELECT SUM(Z.VALOR_MOV) FROM PT_MOVBEM Z
         WHERE Z.CODIGO_PAT_MOV = A.CODIGO_PAT AND Z.TIPO_MOV = 'A') AS VALOR,
       CAST(A.DATAE_PAT AS DATE) AS IMOV_DATAAQUISICAO,
       )") + Patrimonio::TipoAquisicaoSQL(QStringLiteral("A")) +
                        QStringLiteral(R"( AS IMOV_TIPOAQUISICAO,
       DF.NOME AS IMOV_CARTORIO,
       CAST(SUBSTRING(A.OBS_PAT FROM 1 FOR 120) AS VARCHAR(120)) AS IMOV_MOTIVO,
       A.CPFCNPJ_DOACAO_PAT AS IMOV_CPF_CNPJPESSOA,
       A.NOME_DOACAO_PAT AS IMOV_NOMEPESSOA,
       SUBSTRING(A.LEI_PAT FROM 1 FOR 5) AS LEI_NUMERO,
       SUBSTRING(A.LEI_PAT FROM 7 FOR 4) AS ANOLEI
  FROM PT_CADPAT A
 INNER JOIN PT_MOVBEM D ON D.CODIGO_PAT_MOV = A.CODIGO_PAT
 INNER JOIN PT_CADPATS B ON B.CODIGO_SET = A.CODIGO_SET_PAT
 INNER JOIN PT_CADPATD C ON C.CODIGO_DES = B.CODIGO_DES_SET
  LEFT JOIN DESFOR DF ON DF.CODIF = A.CODIGO_CAR_PAT
 WHERE 1 = 1)") + filtroAquisicao(g, QStringLiteral("A.CODIGO_CPL_PAT LIKE '1232%'"));
    return {sql, Layout::ParametrosMes(g)};
}

class TBensImoveis : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBENS_IMOVEIS(g); }
    void Linha(TRegistro &r) override
    {
        // The messages quote the group and plate as the register holds them, so that the user can
        // find the asset; only the exported field is converted.
        const QString matricula = r("IMOV_MATRICULA");
        const QString tipo = r("IMOV_TIPOAQUISICAO");
        r.Define("LEI_Numero", Patrimonio::Lei(r, r("LEI_NUMERO"), r("ANOLEI"), false));
        // Types 2 and 5 both carry a donor here, and an empty number or name is written without an
        // error, unlike in the movable file.
        if (tipo == QLatin1String("2") || tipo == QLatin1String("5")) {
            QString cpf, nome;
            doador(r, "IMOV_CPF_CNPJPESSOA", "IMOV_NOMEPESSOA", cpf, nome);
            r.Define("IMOV_CPF_CNPJPessoa", cpf);
            r.Define("IMOV_NomePessoa", nome);
        }
        // The location is required whatever the acquisition type, the reason only for type 4.
        if (Empty(r("IMOV_LOCALIZACAO")))
            r.Erro(QStringLiteral("Localização do Bem não pode ser vazio (Grupo/Chapa: ") + matricula + QLatin1Char(')'),
                   kCadastroBens + QStringLiteral(" > Aba Bens Imoveis > Campo Propriedade. "));
        if (tipo == QLatin1String("4") && Empty(r("IMOV_MOTIVO")))
            r.Erro(QStringLiteral("Motivo da Incorporação do Bem não pode ser vazio (Grupo/Chapa: ") + matricula +
                       QLatin1Char(')'),
                   kCadastroBens + QStringLiteral(" > Aba Dados Cadastrais > Campo Observaçoes Complementares. "));
        r.Define("IMOV_Matricula", Patrimonio::MatriculaImovel(matricula));
    }
};

// ---------------------------------------------------------------------------
// BAIXA_BENS_MOVEIS and BAIXA_BENS_IMOVEIS

// Write-off movements of the month of the assets of one kind of account,
// with their type's court modality and their tender.
TConsulta ConsultaBaixa(const TGeracao &g, bool movel)
{
    // The arg call applies only to this first piece of text, before the pieces are joined, so the
    // % of the LIKE pattern further down is not taken for a placeholder. For movable assets %1
    // becomes MOV_NUMRP and %2 becomes BXMOV, giving BXMOV_DATA, BXMOV_VALOR and
    // BXMOV_MODALIDADEBAIXA. The value changes sign, so a movement of -500 goes out as 500. The
    // write-off type is an inner join and its modality may still be null, which the Linha methods
    // report; tender and supplier are left joins and may be missing.
    const QString sql = QStringLiteral(R"(
SELECT B.EMPRESA_PAT AS EMPRESA,
       B.CODIGO_GRU_PAT AS GRUPO,
       B.CHAPA_PAT AS CHAPA,
       B.CODIGO_GRU_PAT || B.CHAPA_PAT AS %1,
       B.CODIGO_TIP_PAT,
       A.DATA_MOV AS %2_DATA,
       A.VALOR_MOV * -1 AS %2_VALOR,
       C.CODIGO_QZV_BAI AS %2_MODALIDADEBAIXA,
       )")
                            .arg(movel ? QStringLiteral("MOV_NUMRP") : QStringLiteral("IMOV_MATRICULA"),
                                 movel ? QStringLiteral("BXMOV") : QStringLiteral("BXIMOV")) +
                        Patrimonio::LicitacaoBaixaSQL(movel) + QStringLiteral(R"(,
       D.ESPECIEQZV,
       F.MODLIC,
       A.DOCUMENTO_MOV AS LEI_NUMERO,
       EXTRACT(YEAR FROM A.DATA_MOV) AS ANOLEI,
       A.BOLETIM_OCORRENCIA_MOV AS BXMOV_NUMBOLETIMOCORRENCIA,
       A.PROC_ADM_MOV AS BXMOV_NUMPROCADMINISTRATIVO,
       E.INSMF AS CG_IDENTIFICACAO
  FROM PT_MOVBEM A
 INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV
 INNER JOIN PT_CADBAI C ON C.CODIGO_BAI = A.CODIGO_BAI_MOV
  LEFT JOIN CADLICITACAO F ON F.NLICITACAO = A.NUMLIC_MOV
  LEFT JOIN CADLIC D ON D.NUMLIC = F.NUMLIC
  LEFT JOIN DESFOR E ON E.CODIF = B.CODIGO_FOR_PAT
 WHERE B.CODIGO_CPL_PAT LIKE ')") + (movel ? QStringLiteral("1231") : QStringLiteral("1232")) +
                        QStringLiteral(R"(%'
   AND A.TIPO_MOV = 'B'
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATA_MOV")) +
                        Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA_PAT"));
    return {sql, Layout::ParametrosMes(g)};
}

// The tender fields of a write-off.
void licitacao(TRegistro &r)
{
    // PLIC_NUMERO1 and ANOLICITACAO come from the columns that LicitacaoBaixaSQL adds to the
    // query. Callers test PLIC_NUMERO1 first and call this only when it is filled. The results go
    // both to TGeracao and to the record.
    r.g.PLIC_Numero = Patrimonio::NumeroLicitacao(r("PLIC_NUMERO1"), r("ANOLICITACAO"));
    r.g.MLIC_Codigo = Patrimonio::ModalidadeLicitacao(r("ESPECIEQZV"), r("MODLIC"));
    r.Define("PLIC_Numero", r.g.PLIC_Numero);
    r.Define("MLIC_Codigo", r.g.MLIC_Codigo);
}

// The asset number and the law are defined for every write-off; the rest depends on the modality,
// and a row without one ends before those fields.
class TBaixaBensMoveis : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBaixa(g, true); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString numero = Patrimonio::NumeroBemMovel(g, r("MOV_NUMRP"), r("CODIGO_TIP_PAT"));
        r.Define("MOV_NumRP", numero);
        r.Define("LEI_Numero", Patrimonio::Lei(r, r("LEI_NUMERO"), r("ANOLEI"), false));
        // These values outlive the row. Without clearing them, a write-off that returns early or
        // has another modality would leave the supplier and tender of an earlier one in place.
        g.VarCPFCNPJ.clear();
        g.PLIC_Numero.clear();
        g.MLIC_Codigo.clear();

        const QString modalidade = r("BXMOV_MODALIDADEBAIXA");
        if (Empty(modalidade)) {
            r.Erro(QStringLiteral("Tipo de Baixa da Modalidade não foi parametrizado."), kTipoBaixa);
            return;
        }
        // The modality is brought to two digits so that a code stored as 1 matches the '01'
        // compared below.
        const QString codigo = StrZero(2, modalidade);
        if (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("07")}.contains(
                codigo)) {
            g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
            // A missing supplier is only a warning here, and the field is then defined empty.
            if (Empty(g.VarCPFCNPJ))
                r.Advertencia(QStringLiteral("Identificação do Fornecedor não Encontrado no Cadastro do Patrimônio "
                                             "(Patrimônio n.º ") +
                                  r("MOV_NUMRP") + QStringLiteral(")!!!"),
                              QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e "
                                             "informe o Fornecedor."));
            r.Define("CG_Identificacao", g.VarCPFCNPJ);
        }
        // Modality 01 is also in the list above, so it carries both the identification and the
        // tender. Without a tender number it gives an error, and the tender fields stay undefined.
        if (codigo == QLatin1String("01")) {
            if (Empty(r("PLIC_NUMERO1")))
                r.Erro(QStringLiteral("Numero do Processo Licitatório não Encontrado no Cadastro do Patrimônio "
                                      "(Patrimônio n.º ") +
                           r("MOV_NUMRP") +
                           QStringLiteral("). Obrigatorio quando o tipo de baixa for \"1-Venda (com licitação)\""),
                       QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens."));
            else
                licitacao(r);
        } else if (codigo == QLatin1String("03")) {
            // Both numbers are copied as they are, with no check for empty values.
            r.Define("BXMOV_NumBoletimOcorrencia", r("BXMOV_NUMBOLETIMOCORRENCIA"));
            r.Define("BXMOV_NumProcAdministrativo", r("BXMOV_NUMPROCADMINISTRATIVO"));
        }
    }
};

// Only modality 4 adds fields here, those of the tender; the others give just the registration and
// the law.
class TBaixaBensImoveis : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBaixa(g, false); }
    void Linha(TRegistro &r) override
    {
        const QString matricula = r("IMOV_MATRICULA");
        r.Define("IMOV_Matricula", Patrimonio::MatriculaImovel(matricula));
        r.Define("LEI_Numero", Patrimonio::Lei(r, r("LEI_NUMERO"), r("ANOLEI"), true));
        // Cleared for the same reason as in the movable file. VarCPFCNPJ is left alone because
        // this file writes no identification.
        r.g.PLIC_Numero.clear();
        r.g.MLIC_Codigo.clear();

        const QString modalidade = r("BXIMOV_MODALIDADEBAIXA");
        if (Empty(modalidade)) {
            r.Erro(QStringLiteral("Tipo de Baixa da Modalidade não foi parametrizado."), kTipoBaixa);
            return;
        }
        // The code is compared as trimmed text, not padded to two digits as for movable assets.
        if (modalidade.trimmed() == QLatin1String("4")) {
            if (Empty(r("PLIC_NUMERO1")))
                r.Erro(QStringLiteral("Número da Licitação não informado para o Imóvel n.º ") +
                           Patrimonio::MatriculaImovel(matricula) + QLatin1Char(')'),
                       QStringLiteral("Módulo Patrimônio"));
            else
                licitacao(r);
        }
    }
};

// ---------------------------------------------------------------------------
// BENS_MOVEIS_EMPENHO

TConsulta ConsultaBENS_MOVEIS_EMPENHO(const TGeracao &g)
{
    // A link names its commitment by key; older links only by number and
    // year, which then find the commitment of that number in that year.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA_PAT AS EMPRESA,
       A.CODIGO_GRU_PAT || A.CHAPA_PAT AS MOV_NUMRP,
       A.CODIGO_TIP_PAT,
       D.NEMPG_PTE AS EMP_NUMERO,
       D.ANOEMP_PTE AS ANOEMP,
       CASE WHEN E.EXTRA = 'S'
            THEN COALESCE(SUBSTRING(F.CODLO_ANT FROM 3 FOR 2), E.ORGAO, C.ORGAO_DES)
            ELSE COALESCE(C.ORGAO_DES, E.ORGAO) END AS ORG_CODIGO,
       CASE WHEN E.EXTRA = 'S'
            THEN COALESCE(SUBSTRING(F.CODLO_ANT FROM 5 FOR 2), E.UNIDADE, C.UNIDADE_DES)
            ELSE COALESCE(C.UNIDADE_DES, E.UNIDADE) END AS UNOR_CODIGO
  FROM PT_CADPAT A
 INNER JOIN PT_MOVBEM M ON M.CODIGO_PAT_MOV = A.CODIGO_PAT
 INNER JOIN PT_CADPATS B ON B.CODIGO_SET = A.CODIGO_SET_PAT
 INNER JOIN PT_CADPATD C ON C.CODIGO_DES = B.CODIGO_DES_SET
  LEFT JOIN PT_CADPAT_EMPEN D ON D.CODIGO_PAT_PTE = A.CODIGO_PAT
  LEFT JOIN DESPES F ON (D.PKEMP_PTE IS NOT NULL AND F.PKEMP = D.PKEMP_PTE)
                     OR (D.PKEMP_PTE IS NULL AND F.NEMPG = D.NEMPG_PTE
                         AND EXTRACT(YEAR FROM F.DATAE) = D.ANOEMP_PTE)
  LEFT JOIN DESDIS E ON E.FICHA = F.FICHA
 WHERE A.ORIG_PAT = 'C'
   AND M.CODIGO_CPL_MOV LIKE '1231%'
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE_PAT")) +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA_PAT"));
    // For a commitment with EXTRA = 'S' the query cuts body and unit from CODLO_ANT, so '010203'
    // gives '02' and '03'; otherwise the department's codes come first. Each COALESCE falls back
    // to the next source when one is null. DISTINCT folds the rows repeated by the movements, but
    // an asset linked to two different commitments still gives two records.
    return {sql, Layout::ParametrosMes(g)};
}

class TBensMoveisEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBENS_MOVEIS_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        const QString numrp = r("MOV_NUMRP");
        const QString onde = kAlteraBem + numrp;
        // The link to the commitment is a left join, so an asset without one still arrives here
        // and is reported instead of vanishing. Body and unit can be filled even then, because
        // they may come from the department.
        if (Empty(r("EMP_NUMERO")))
            r.Erro(QStringLiteral("Número do Empenho não pode ser vazio"), onde);
        if (Empty(r("ORG_CODIGO")))
            r.Erro(QStringLiteral("Código do Orgão não pode ser vazio"), onde);
        if (Empty(r("UNOR_CODIGO")))
            r.Erro(QStringLiteral("Código da Unidade não pode ser vazio"), onde);
        r.Define("MOV_NumRP", Patrimonio::NumeroBemMovel(r.g, numrp, r("CODIGO_TIP_PAT")));
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        // The year goes along with the number because a commitment number identifies a commitment
        // only within its year, as the query's join shows.
        r.Define("Emp_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMP")));
    }
};

// ---------------------------------------------------------------------------
// BENS_IMOVEIS_EMPENHO

TConsulta ConsultaBENS_IMOVEIS_EMPENHO(const TGeracao &g)
{
    // The commitment is matched by number within the year of acquisition: an asset acquired on
    // 10/03/2024 with NEMPG_PAT 77 finds commitment 77 of 2024, not that of 2023. It must also
    // have a positive VADEM and a TPEM other than 'EX'. The test on PKEMP makes the left join act
    // as an inner one, so an asset with no such commitment is left out without a message.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       A.EMPRESA_PAT AS EMPRESA,
       A.CODIGO_GRU_PAT || A.CHAPA_PAT AS IMOV_MATRICULA,
       A.NEMPG_PAT AS EMP_NUMERO,
       EXTRACT(YEAR FROM D.DATAE) AS ANOEMP,
       E.ORGAO AS ORG_CODIGO,
       E.UNIDADE AS UNOR_CODIGO
  FROM PT_CADPAT A
  LEFT JOIN DESPES D ON D.NEMPG = A.NEMPG_PAT
                    AND EXTRACT(YEAR FROM D.DATAE) = EXTRACT(YEAR FROM A.DATAE_PAT)
                    AND D.VADEM > 0 AND D.TPEM <> 'EX'
  LEFT JOIN DESDIS E ON E.FICHA = D.FICHA AND E.EMPRESA = A.EMPRESA_PAT
 WHERE A.CODIGO_CPL_PAT LIKE '1232%'
   AND D.PKEMP IS NOT NULL
   AND )") + Layout::FiltroMes(QStringLiteral("A.DATAE_PAT")) +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA_PAT"));
    return {sql, Layout::ParametrosMes(g)};
}

// There is no check for an empty commitment number, because the query returns only rows where one
// was matched. The unit comes from a left join and can still be empty.
class TBensImoveisEmpenho : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaBENS_IMOVEIS_EMPENHO(g); }
    void Linha(TRegistro &r) override
    {
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        r.Define("Emp_Numero", Layout::NumeroSeis(r("EMP_NUMERO"), r("ANOEMP")));
    }
};

} // namespace

void RegistraBens()
{
    // The classes live in the unnamed namespace, so they can be registered only from this file; a
    // new one has no effect until it is added here.
    RegistraArquivo<TBensMoveis>(QStringLiteral("BENS_MOVEIS"), QStringLiteral("Bens_Moveis"));
    RegistraArquivo<TBensImoveis>(QStringLiteral("BENS_IMOVEIS"), QStringLiteral("Bens_Imoveis"));
    RegistraArquivo<TBaixaBensMoveis>(QStringLiteral("BAIXA_BENS_MOVEIS"), QStringLiteral("Baixa_Bens_Moveis"));
    RegistraArquivo<TBaixaBensImoveis>(QStringLiteral("BAIXA_BENS_IMOVEIS"), QStringLiteral("Baixa_Bens_Imoveis"));
    RegistraArquivo<TBensMoveisEmpenho>(QStringLiteral("BENS_MOVEIS_EMPENHO"), QStringLiteral("Bens_Moveis_Empenho"));
    RegistraArquivo<TBensImoveisEmpenho>(QStringLiteral("BENS_IMOVEIS_EMPENHO"),
                                         QStringLiteral("Bens_Imoveis_Empenho"));
}
