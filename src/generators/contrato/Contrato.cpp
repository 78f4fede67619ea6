// Contract files of the monthly load: CONTRATADO (the contractor of each
// contract signed in the month or with an amendment inscribed in it),
// CONTRATADO_CERTIDAO (the contractors' registration certificates reported
// in the month), CONTRATO (the contracts and the amendment in force, after
// the export of their documents) and PUBLICACAO_CONTRATO (the publication
// documents of the month, after their export).
#include "generators/contrato/GeradoresContrato.h"

#include "engine/RegrasLayout.h"
#include "generators/contrato/ContratoComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"

#include <QDate>
#include <QSet>

namespace {

// Text in any other form than 10/05/2024 gives an invalid QDate, which Qt orders before every
// valid one. Test for empty text before comparing two results.
QDate data(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Menu path given with the errors on the certificate dates and with the warning about a repeated
// number, all of which are corrected in the supplier's registration and not in the contract.
const QString kResolverCertidao =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores > Certidão de Registro Cadastral do Fornecedor");

// Reads the contract number from the run object, so the caller must have run
// VerificaCONT_NumAditivo for the row before calling this.
void erroTipoContrato(TRegistro &r)
{
    r.Erro(QStringLiteral("Tipo do Contrato n.º ") + r.g.VarContNumero + QStringLiteral(" não pode ser vazio"),
           kResolverContratos);
}

// Names the contractor by CODIF, because the CPF or CNPJ is the very value that is missing. It can
// be used only with a query that returns that column, as the two contractor queries do.
void erroContratadoSemIdentificacao(TRegistro &r)
{
    r.Erro(QStringLiteral("CPF/CNPJ do Contratado (Código: ") + r("CODIF") + QStringLiteral(") não pode ser vazio"),
           kResolverContratos);
}

} // namespace

// ---------------------------------------------------------------------------
// CONTRATADO

static TConsulta ConsultaCONTRATADO(const TGeracao &g)
{
    // One row per contract.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + colunasContrato(g) + QStringLiteral(R"(,
       CT.CODIF,
       B.INSMF AS CG_IDENTIFICACAO
  FROM CONTRATOS CT
 INNER JOIN DESFOR B ON B.CODIF = CT.CODIF
 WHERE ()") + filtroContratoDoMes() + QLatin1Char(')') +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // The parentheses around the month filter keep its alternatives together. SQL reads x OR y AND
    // z as x OR (y AND z), so without them the entity filter would bind to the last alternative
    // only and contracts of other entities could enter. The inner join leaves out a contract whose
    // CODIF has no supplier.
    return {sql, Layout::ParametrosMes(g, true)};
}

class TContratado : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATADO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        // Kept in the run object, so the check and the field below use the same masked value. It
        // is set for each row before anything reads it; otherwise the contractor of the previous
        // row would remain.
        g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
        g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
        // Both checks only report. The row continues to defineNumeros, so one run can show the
        // missing type and the missing CPF or CNPJ together.
        if (Empty(r("CONT_TIPO")))
            erroTipoContrato(r);
        if (Empty(g.VarCPFCNPJ))
            erroContratadoSemIdentificacao(r);
        defineNumeros(r);
        r.Define("CG_Identificacao", g.VarCPFCNPJ);
    }
};

// ---------------------------------------------------------------------------
// CONTRATADO_CERTIDAO

static TConsulta ConsultaCONTRATADO_CERTIDAO(const TGeracao &g)
{
    // In contract and contractor order; a certificate number reported
    // twice is written once, the first of its types.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + colunasContrato(g) + QStringLiteral(R"(,
       CT.CODIF,
       B.INSMF AS CG_IDENTIFICACAO,
       D.DOCNUMCRC AS CCERT_NUMERO,
       D.TIPOCERT_QZV AS TCERT_CODIGO,
       D.DATAEMICRC AS CCERT_DATAEMISSAO,
       D.DATAFIM AS CCERT_DATAVALIDADE
  FROM CONTRATOS CT
 INNER JOIN DESFOR B ON B.CODIF = CT.CODIF
 INNER JOIN DESFORCRC D ON D.CODIF = B.CODIF
 WHERE )") + Layout::FiltroMes(QStringLiteral("D.DATA_QZV")) +
                        QStringLiteral("\n   AND (") + filtroContratoDoMes() + QLatin1Char(')') +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA")) +
                        QStringLiteral("\n ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
    // The order decides which certificate survives, because Linha keeps the first row of each key.
    // The sort goes by position and counts the columns of colunasContrato first, so a column added
    // or moved there changes what is sorted. A certificate needs both its DATA_QZV in the month
    // and a contract that passes the month filter.
    return {sql, Layout::ParametrosMes(g, true)};
}

class TContratadoCertidao : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATADO_CERTIDAO(g); }
    void Linha(TRegistro &r) override;

    // Nothing here empties the set, so repeated certificates are recognised across all rows the
    // same object handles.
    QSet<QString> m_escritos; // the five key values of the rows written
};

// The checks report and go on, so a row with several gaps yields all its errors at once. Only a
// repeated key leaves early, and it does so before any field is defined.
void TContratadoCertidao::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
    g.VerificaCONT_NumAditivo(r("CONT_NATUREZA"), true);
    const QString codif = r("CODIF");
    const QString fornecedor = QStringLiteral(" (Código: ") + codif + QLatin1Char(')');

    QString numero = r("CCERT_NUMERO");
    if (Empty(numero)) {
        r.Erro(QStringLiteral("O Código da Certidão do Contratado") + fornecedor + QStringLiteral(" não pode ser vazio"),
               kResolverContratos);
        // Gives the key and CCERT_Numero the same empty text, whatever the column held. Two
        // certificates without a number for the same contractor, contract and amendment therefore
        // share a key: the second one is reported as repeated and left out.
        numero.clear();
    }
    if (Empty(g.VarCPFCNPJ))
        erroContratadoSemIdentificacao(r);
    if (Empty(r("TCERT_CODIGO")))
        r.Erro(QStringLiteral("Tipo de Certidão do Contratado") + fornecedor + QStringLiteral(" não pode ser vazio"),
               QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores > Certidão de Regsitro Cadastral "
                              "do Fornecedor"));
    if (Empty(r("CONT_TIPO")))
        erroTipoContrato(r);
    const QString emissao = r("CCERT_DATAEMISSAO"), validade = r("CCERT_DATAVALIDADE");
    if (Empty(emissao))
        r.Erro(QStringLiteral("Data da Emissão da Certidão do Contratado") + fornecedor +
                   QStringLiteral(" não pode ser vazio"),
               kResolverCertidao);
    if (Empty(validade))
        r.Erro(QStringLiteral("Data de Validade do Contratado") + fornecedor + QStringLiteral(" não pode ser vazio"),
               kResolverCertidao);
    // Compared as dates because the text order misleads: '01/02/2024' sorts before '31/01/2024'
    // though it is the later day. Equal dates pass; validity 09/05/2024 with issue 10/05/2024 is
    // reported. With either date missing, its own error above is enough.
    if (!Empty(emissao) && !Empty(validade) && data(validade) < data(emissao))
        r.Erro(QStringLiteral("A Data de Validade \"") + validade +
                   QStringLiteral("\" não pode ser Menor qua a Data de Emissão \"") + emissao +
                   QStringLiteral("\" do Contratado") + fornecedor,
               kResolverCertidao);

    // The key uses the values as Ret renders them, not as stored, so two that are rendered alike
    // count as one. The certificate type and the dates are not part of it: a number recorded under
    // two types is written once. The amendment number is, so the same certificate may appear for
    // the contract and again for its amendment. The control character between the parts keeps 'ab'
    // + 'c' apart from 'a' + 'bc'.
    const QString chave = QStringList{Ret(QStringLiteral("S"), g.VarContNumero, 16),
                                      Ret(QStringLiteral("S"), g.VarContNumAdit, 16),
                                      Ret(QStringLiteral("I"), r("CONT_TIPO"), 1),
                                      Ret(QStringLiteral("S"), g.VarCPFCNPJ, 20), Ret(QStringLiteral("S"), numero, 25)}
                              .join(QLatin1Char('\x1f'));
    if (m_escritos.contains(chave)) {
        r.Advertencia(QStringLiteral("Numero do Documento \"") + numero + QStringLiteral("\" duplicado para o CNPJ \"") +
                          g.VarCPFCNPJ +
                          QStringLiteral("\". Observação: O registro foi considerado somente os Numeros, portanto "
                                         "procure o Código parecido com o citado ignorando letras e outros "
                                         "caracteres. (Contratado: ") +
                          codif + QLatin1Char(')'),
                      kResolverCertidao);
        // A repeated certificate gets a warning, not an error, and its row is dropped from the
        // file.
        r.Ignora();
        return;
    }
    // Recorded only after the test above, otherwise each row would find its own key. A row that
    // had errors is recorded too.
    m_escritos.insert(chave);
    defineNumeros(r);
    r.Define("CG_Identificacao", g.VarCPFCNPJ);
    r.Define("CCERT_Numero", numero);
}

// ---------------------------------------------------------------------------
// CONTRATO

static TConsulta ConsultaCONTRATO(const TGeracao &g)
{
    // Shared by the two subqueries that look for an amendment, so expiry and value follow the same
    // rule. It stands directly after FROM CONTRATOSADITAMENTO AD and before ORDER BY, so the text
    // must bring its own WHERE and use the alias AD.
    const QString vigente = TGeracao::CondicaoAditamentoVigente(QStringLiteral("AD.CONTRATO = CT.CODIGO"));
    // The expiry is the latest closing date among the amendments in force, or VIGENF of the
    // contract when they give none. VALOR_ADITIVO is 0 for a contract without amendments,
    // otherwise the value of the amendment in force launched last, and null when none is in force.
    // The left joins keep contracts that have no tender, agreement or document.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT CT.EMPRESA,
       SUBSTRING(CT.CODIGO FROM 1 FOR 4) AS CONTRATO,
       CT.CODIGO AS CONT_NUMERO,
       CT.ANO AS CONT_ANO,
       )") + g.PreparaSQL_CONT_NUMADITIVO() +
                        QStringLiteral(R"(
       CT.TIPOCO AS CONT_TIPO,
       CT.DTASSI AS CONT_DATAASSINATURA,
       COALESCE((SELECT FIRST 1 AD.DATAENCERRAMENTO FROM CONTRATOSADITAMENTO AD)") +
                        vigente + QStringLiteral(R"(
                 ORDER BY 1 DESC), CT.VIGENF) AS CONT_DATAVENCIMENTO,
       CT.OBJETI AS CONT_OBJETIVO,
       COALESCE(B.NOME, CT.RESPON) AS CONT_NOMERESPJURIDICO,
       E.PARECERRESP AS CONT_NOMERESPJURIDICO1,
       E.PARECERRESPTPDOC AS TIPOOAB,
       E.PARECERRESPDOC AS CONT_NUMOAB,
       CT.VALCON AS CONT_VALOR,
       CASE WHEN NOT EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO AD WHERE AD.CONTRATO = CT.CODIGO) THEN 0
            ELSE (SELECT FIRST 1 AD.VALOR FROM CONTRATOSADITAMENTO AD)") +
                        vigente + QStringLiteral(R"(
                  ORDER BY AD.DTLAN DESC) END AS VALOR_ADITIVO,
       CV.NUMCONV AS CONV_NUMERO,
       CV.ANO AS ANOCONVENIO,
       )") + g.PreparaSQL_CONV_NUMADITIVO() +
                        QStringLiteral(R"(
       CASE WHEN E.PROCLIC IS NULL THEN NULL
            WHEN (SELECT CADCLI.QZVQX_NUMLIC FROM CADCLI) = 'M'
                 THEN COALESCE(E.ESPECIEQZV_NRO, SUBSTRING(CT.NUMLICMOD FROM 1 FOR 4))
            ELSE SUBSTRING(CT.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO1,
       CASE WHEN E.PROCLIC IS NULL THEN NULL
            WHEN (SELECT CADCLI.QZVQX_NUMLIC FROM CADCLI) = 'M' THEN '20' || SUBSTRING(CT.NUMLICMOD FROM 6 FOR 2)
            ELSE '20' || SUBSTRING(CT.PROCLIC FROM 8 FOR 2) END AS PLIC_NUMERO2,
       CASE WHEN E.ESPECIEQZV IS NOT NULL THEN E.ESPECIEQZV
            WHEN CT.FLEGAL LIKE 'DISPENSA%' THEN '08'
            WHEN CT.FLEGAL LIKE 'INEXIGIBILIDADE%' THEN '09'
            WHEN CT.MODALI LIKE 'MAT / SERV - CONVITE%' THEN '01'
            WHEN CT.MODALI LIKE 'OBRA CONVITE%' THEN '02'
            WHEN CT.MODALI LIKE 'MAT / SERV - TOMADA%' THEN '03'
            WHEN CT.MODALI LIKE 'OBRA TOMADA%' THEN '04'
            WHEN CT.MODALI LIKE 'MAT / SERV - CONCORRENCIA%' THEN '05'
            WHEN CT.MODALI LIKE 'OBRA CONCORRENCIA%' THEN '06'
            WHEN CT.MODALI LIKE 'PREGÃO PRESENCIAL%' THEN '12'
            WHEN CT.MODALI LIKE 'PREGÃO ELETRÔNICO%' THEN '13'
            ELSE '08' END AS MLIC_CODIGO,
       DOC.NOME_ARQDIGITAL_QZV
  FROM CONTRATOS CT
  LEFT JOIN DESFOR B ON B.INSMF = CT.CPFLEG
  LEFT JOIN CADLICITACAO I ON I.NLICITACAO = CT.NUMLIC
  LEFT JOIN CADLIC E ON E.NUMLIC = I.NUMLIC
  LEFT JOIN CADCONV CV ON CV.NUMERO = CT.CODIGO
  LEFT JOIN DOCUMENTOS_RTF DOC ON DOC.CHAVE = CT.CODIGO
        AND DOC.TIPO IN (SELECT M.CODIGO FROM MODELO_RTF M WHERE M.CODIGO_QZV IN (1, 2))
 WHERE ()") + filtroContratoDoMes() + QLatin1Char(')') +
                        Layout::FiltroEntidade(g, QStringLiteral("CT.EMPRESA"));
    // With CADCLI set to 'M', NUMLICMOD '0012/24' gives number '0012', unless ESPECIEQZV_NRO is
    // filled, and year '2024'; otherwise PROCLIC '000123/24' gives '000123' and '2024'. The
    // subqueries on CADCLI require that it has no more than one row. For MLIC_CODIGO the first
    // match wins: ESPECIEQZV, then the legal basis, then the modality, so a FLEGAL starting with
    // DISPENSA gives '08' even when MODALI says OBRA CONVITE.
    return {sql, Layout::ParametrosMes(g, true)};
}

class TContrato : public TArquivoLayout {
    // Document kinds 1 and 2 are the ones the DOC join of the query accepts; keep the two lists
    // equal. The export has to come first because Linha looks for the files in the folder.
    void Prepara(TGeracao &g) override
    {
        // The contract and amendment documents of the contracts signed in
        // the month and of the amendments inscribed in it.
        exportaDocumentosContrato(g, QStringLiteral("1, 2"),
                                  QLatin1Char('(') + Layout::FiltroMes(QStringLiteral("A.DTASSI")) +
                                      QStringLiteral(") OR (") + Layout::FiltroMes(QStringLiteral("D.DATAINSC")) +
                                      QLatin1Char(')'),
                                  QStringLiteral("CONT_"));
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONTRATO(g); }
    void Linha(TRegistro &r) override;
};

// The numbers are settled in the run object first, since messages and file names use them. Then
// come the checks, which report without stopping, and the values that depend on the nature. The
// fields are defined last.
void TContrato::Linha(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString natureza = r("CONT_NATUREZA");
    g.VerificaCONT_NumAditivo(natureza, true);
    // Unlike the contract call above, this one returns the amendment number, which is stored here.
    // CONV_Numero is later written from g.VarConvNumero, which this method never assigns itself,
    // so the call must stay ahead of the definitions.
    g.VarConvNumAditivo = g.VerificaCONV_NumAditivo(r("CONV_NATUREZA"), false);
    const QString numero = QStringLiteral(" (Contrato: ") + g.VarContNumero + QLatin1Char(')');
    const QString natureza2 = StrZero(2, natureza);
    // CONTRATO holds the first four characters of the contract code, so '0123' becomes '00123'
    // and, with Ano 2024 and Mes 03, the file name is CONT_202403_00123.PDF.
    const QString cinco = StrZero(5, r("CONTRATO"));
    const QString nomePrograma =
        QStringLiteral("CONT_") + g.Ano() + g.Mes() + QLatin1Char('_') + cinco + QStringLiteral(".PDF");

    if (Empty(r("CONT_DATAASSINATURA")))
        r.Erro(QStringLiteral("Data de Assinatura do Contrato não pode ser vazia") + numero, kResolverContratos);

    QString vencimento;
    // Natures 2 and 5 carry no expiry: the field stays empty even if the query found a date, and
    // its absence is no error.
    if (natureza2 != QLatin1String("02") && natureza2 != QLatin1String("05")) {
        if (Empty(r("CONT_DATAVENCIMENTO")))
            r.Erro(QStringLiteral("Data de Vencimento do Contrato não pode ser vazia") + numero, kResolverContratos);
        vencimento = Ret(QStringLiteral("D"), r("CONT_DATAVENCIMENTO"), 10);
    }

    QString nomeJuridico, oab;
    // Case and spaces are ignored, so ' o ' counts as 'O'. Only then do the name and the OAB
    // number come from the tender's opinion, the number reduced to digits and padded to ten:
    // '123.456' gives '0000123456'. In the other case the name is that of the supplier matching
    // CPFLEG, or RESPON, and the OAB number stays empty.
    if (r("TIPOOAB").toUpper().remove(QLatin1Char(' ')) == QLatin1String("O")) {
        nomeJuridico = r("CONT_NOMERESPJURIDICO1");
        if (Empty(nomeJuridico))
            r.Erro(QStringLiteral("Nome do Responsável Juridico do Contrato não pode ser vazio") + numero,
                   QStringLiteral("Módulo Compras > 04 - Licitações > 04.01 - Abrir Licitação por Solicitação > Aba "
                                  "Parecer"));
        oab = StrZero(10, OnlyDigit(r("CONT_NUMOAB")));
    } else {
        nomeJuridico = r("CONT_NOMERESPJURIDICO");
        if (Empty(nomeJuridico))
            r.Erro(QStringLiteral("Nome do Responsável Juridico do Contrato não pode ser vazio") + numero,
                   kResolverContratos);
    }

    if (Empty(r("CONT_OBJETIVO")))
        r.Erro(QStringLiteral("Objetivo do Contrato não pode ser vazio") + numero, kResolverContratos);

    QString fundamento;
    // The original contract, nature 1, has no separate document for its legal basis, and the field
    // stays empty. Any other nature, a blank one included, names the file and reports it when it
    // is not in the folder.
    if (natureza.trimmed() != QLatin1String("1")) {
        fundamento = nomePrograma;
        if (!DocumentoNaPasta(g, fundamento))
            avisaArquivoFaltando(r, fundamento, g.VarContNumero);
    }

    // The stored document's name, as stored; without one the program's
    // own name, unchecked.
    g.VarArqPDF = r("NOME_ARQDIGITAL_QZV");
    if (!Empty(g.VarArqPDF)) {
        if (!DocumentoNaPasta(g, g.VarArqPDF))
            avisaArquivoFaltando(r, g.VarArqPDF, g.VarContNumero);
    } else {
        // For an amendment this is the same file already named as the legal basis, whose presence
        // was tested above.
        g.VarArqPDF = nomePrograma;
    }

    // Nature 1 takes the value of the contract and natures 2, 4, 6 and 7 that of the amendment;
    // others, such as 3 or 5, leave it empty. The test for an empty nature is needed because
    // contains looks for a substring, and an empty text is found in any string.
    QString valor;
    if (natureza.trimmed() == QLatin1String("1"))
        valor = r("CONT_VALOR");
    else if (!natureza.trimmed().isEmpty() && QStringLiteral("2,4,6,7").contains(natureza.trimmed()))
        valor = r("VALOR_ADITIVO");

    defineNumeros(r);
    r.Define("CONT_Natureza", natureza.trimmed().left(1));
    r.Define("CONT_DataVencimento", vencimento);
    r.Define("CONT_NomeRespJuridico", nomeJuridico);
    r.Define("CONT_NumOAB", oab);
    // The guarantee percentage and, at the end, CONC_Numero are written empty for every contract,
    // and TMO_Codigo is fixed at '1'; none of the three comes from the query.
    r.Define("CONT_PercCaucao", QString());
    r.Define("TMO_Codigo", QStringLiteral("1"));
    r.Define("CONT_Valor", valor);
    r.Define("CONV_Numero", g.VarConvNumero);
    r.Define("CONV_NumAditivo", g.VarConvNumAditivo);
    // Joins the two parts chosen by the query: '0012' and '2024' give '00000000012/2024'.
    r.Define("PLIC_Numero", StrZero(11, r("PLIC_NUMERO1")) + QLatin1Char('/') + StrZero(4, r("PLIC_NUMERO2")));
    r.Define("MLIC_Codigo", StrZero(2, r("MLIC_CODIGO")));
    r.Define("CONT_NomeArqPDF", g.VarArqPDF);
    r.Define("CONT_NomeArqPDFFundamento", fundamento);
    r.Define("CONC_Numero", QString());
}

// ---------------------------------------------------------------------------
// PUBLICACAO_CONTRATO

static TConsulta ConsultaPUBLICACAO_CONTRATO(const TGeracao &g)
{
    const QString sql = QStringLiteral(R"(
SELECT A.EMPRESA,
       A.CODIGO AS CONT_NUMERO,
       A.ANO AS CONT_ANO,
       A.TIPOCO AS CONT_TIPO,
       CASE WHEN C.CODIGO_QZV IN (5, 6) THEN '3' WHEN C.CODIGO_QZV = 7 THEN '2' ELSE '1' END AS PCONT_TIPO,
       A.VEICPUB AS PCONT_VEICCOMUNICACAO,
       D.TERMO AS CONT_NUMADITIVO,
       B.DATADOC AS PCONT_DATAPUBL,
       B.NOME_ARQDIGITAL_QZV AS PCONT_NOMEARQPDF)") +
                        kDocumentosContrato + QStringLiteral(R"(
 WHERE C.CODIGO_QZV IN (4, 5, 6, 7)
   AND )") + condicaoDocumentoDoMes() +
                        Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA"));
    // Kinds 5 and 6 give publication type 3 and kind 7 gives 2. The ELSE stands for kind 4 alone,
    // as the WHERE admits no other; a kind added there would also become type 1 unless the CASE is
    // extended.
    return {sql, Layout::ParametrosMes(g)};
}

class TPublicacaoContrato : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        // The kinds repeat the list in the query's WHERE and the condition is the same, so that
        // the rows listed are those whose documents were exported. Change both places together.
        exportaDocumentosContrato(g, QStringLiteral("4, 5, 6, 7"), condicaoDocumentoDoMes(), QStringLiteral("PCONT_"));
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPUBLICACAO_CONTRATO(g); }
    void Linha(TRegistro &r) override
    {
        // Uses the same helper as the follow-up documents; PCONT here must keep matching the
        // prefix PCONT_ of the export.
        linhaDocumentoContrato(r, "PCONT_NOMEARQPDF", "PCONT_NomeArqPDF", QStringLiteral("PCONT"),
                               QStringLiteral("Nome do Arquivo PDF da Publicação do Contrato não está de acordo com o "
                                              "Layout do QZV-QX (Contrato Nº : "));
    }
};

// Makes the four classes available under their layout names. The second name can differ by more
// than case: CONTRATO goes with Contratos, in the plural.
void RegistraContratos()
{
    RegistraArquivo<TContratado>(QStringLiteral("CONTRATADO"), QStringLiteral("Contratado"));
    RegistraArquivo<TContratadoCertidao>(QStringLiteral("CONTRATADO_CERTIDAO"), QStringLiteral("Contratado_Certidao"));
    RegistraArquivo<TContrato>(QStringLiteral("CONTRATO"), QStringLiteral("Contratos"));
    RegistraArquivo<TPublicacaoContrato>(QStringLiteral("PUBLICACAO_CONTRATO"), QStringLiteral("Publicacao_Contrato"));
}
