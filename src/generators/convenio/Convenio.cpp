/*
 * Builds the six monthly files on agreements by pairing an SQL query with a step run on each row.
 * RegistraGeradoresConvenio ties each file name to its generator; the generator's Consulta returns
 * the SQL with the month's parameters, and Linha then derives the fields that need more than a
 * plain column. Every Linha here ends up in numeroDoConvenio, so each query has to select the
 * agreement's number, year, amendment number and nature. Intermediate results are kept in the
 * shared TGeracao and overwritten by the next row, so a value must be set and written within the
 * same row. Only CONVENIO and PRESTACAO_CONTAS_CONVENIO log errors about the data.
 */
#include "generators/convenio/GeradoresConvenio.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "platform/DbText.h"

namespace {

// Menu path handed to r.Erro with every check of TConvenio, telling the user where the agreement
// can be corrected.
const QString kResolverConvenio = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios");

// The agreement's number and year as VerificaCONV_NumAditivo reads them.
const QString kNumero = QStringLiteral("CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ");

// Number and amendment number of the row's agreement (the amendment in
// force in the month), into the two fields named.
void numeroDoConvenio(TRegistro &r, const char *numero, const char *aditivo)
{
    TGeracao &g = r.g;
    // VarConvNumero is read after this call and is not set by this function itself, so the call
    // has to stay ahead of both Define lines. The nature comes from the row, which is why even
    // queries that do not report it must select CONV_NATUREZA.
    g.VarConvNumAditivo = g.VerificaCONV_NumAditivo(r("CONV_NATUREZA"), true);
    r.Define(numero, g.VarConvNumero);
    r.Define(aditivo, g.VarConvNumAditivo);
}

// The file's rows through the agreement's number only.
class TArquivoConvenio : public TArquivoLayout {
public:
    using Fonte = TConsulta (*)(const TGeracao &);
    // The query function is what distinguishes one file from another, so a file with no extra row
    // work needs no class of its own. Consulta calls the pointer directly, so it must point to a
    // real function.
    explicit TArquivoConvenio(Fonte fonte) : m_fonte(fonte) {}

protected:
    TConsulta Consulta(const TGeracao &g) const override { return m_fonte(g); }
    void Linha(TRegistro &r) override { numeroDoConvenio(r, "CONV_Numero", "CONV_NumAditivo"); }

private:
    Fonte m_fonte;
};

// The rows of a participant of the agreement, with its taxpayer number.
class TArquivoParticipante : public TArquivoConvenio {
public:
    using TArquivoConvenio::TArquivoConvenio;

protected:
    // The query must return INSMF. The masked number passes through g.VarCPFCNPJ, which is
    // replaced on every row, and is written once the base class has filled the agreement's
    // numbers.
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VarCPFCNPJ = MascaraCnpjCpfCei(r("INSMF"));
        TArquivoConvenio::Linha(r);
        r.Define("CG_Identificacao", g.VarCPFCNPJ);
    }
};

} // namespace

// Comparing the sum as text absorbs binary rounding: with 15 significant digits,
// 100.00000000000001 still reads "100", while a real gap such as 99.5 reads "99,5". The order of
// the arguments does not affect the result.
QString SomaDasParticipacoes(double estadual, double federal, double municipal, double naoGovernamental)
{
    return DbText::floatText(estadual + federal + municipal + naoGovernamental);
}

// ---------------------------------------------------------------------------
// CONVENIO

static TConsulta ConsultaCONVENIO(const TGeracao &g)
{
    // The columns after the amendment's number and nature; each select says
    // whether the agreement's or the amendment's dates, objective and value.
    const auto colunas = [&](const QString &assinatura, const QString &vencimento, const QString &objetivo,
                             const QString &publicacao, const QString &valor) {
        // Both halves of the UNION ALL use this list, and a union matches columns by position, so
        // a column added here reaches both at once. The arg call binds to the first literal only:
        // text appended after it is not searched for %1 to %5. The objective is cut to 255
        // characters and cast so that both halves have the same type.
        return QStringLiteral(R"(
       CV.TIPO AS TIPO_CONVENIO,
       SUBSTRING(CV.MODALIDADE FROM 1 FOR 1) AS CONV_MODALIDADE,
       CV.TIPOFAVOREC,
       CV.PARTICFAVOR,
       CV.TIPOCONC,
       CV.PARTICCONC,
       %1 AS CONV_DATAASSINATURA,
       %2 AS CONV_DATAVENCIMENTO,
       CAST(SUBSTRING(%3 FROM 1 FOR 255) AS VARCHAR(255)) AS CONV_OBJETIVO,
       %4 AS CONV_DATAPUBLICACAO,
       %5 AS CONV_VALOR,
       CV.NUMPARCELA,
       CV.TIPOPRES AS CONV_TIPOPRESTACAOCONTAS,
       B.BANCO AS BCO_CODIGO,
       B.AGENCIA,
       )")
                   .arg(assinatura, vencimento, objetivo, publicacao, valor) +
               Layout::ColunaContaCorrente(g, QStringLiteral("B")) + QStringLiteral(R"( AS CONTA_CORRENTE,
       COALESCE(B.CLASSPI, 0) || '-' || SUBSTRING(B.BALCO FROM 1 FOR 4) AS TIPO_CONTA,
       CV.LEGISLACAONUM,
       CV.NUMOBRA,
       CV.FUNCAO AS CONV_AREAAPLICACAO
  FROM CADCONV CV
  LEFT JOIN DESCON B ON B.CONTA = CV.CONTA)");
    };
    // This text is appended straight after the month condition, so it has to bring its own AND
    // whenever it is not empty.
    const QString entidade = Layout::FiltroEntidade(g, QStringLiteral("CV.EMPRESA"));
    // The first half reports agreements by signature date, the second amendments by entry date; an
    // agreement signed and amended in the same month appears in both. The first half writes its
    // amendment number and nature '1' as literals, in the place where the second inserts
    // PreparaSQL_CONV_NUMADITIVO. Its join to the amendments selects nothing from them, so an
    // agreement with three amendments gives three equal rows, which DISTINCT reduces to one.
    const QString sql =
        QStringLiteral(R"(
SELECT DISTINCT
       CV.EMPRESA,
       'CONVENIO PRINCIPAL ' || CV.CONVENIO AS TIPO,
       )") + kNumero + QStringLiteral(R"(
       CAST('00000000000/' || CV.ANO AS VARCHAR(20)) AS CONV_NUMADITIVO,
       CAST('1' AS VARCHAR(2)) AS CONV_NATUREZA,)") +
        colunas(QStringLiteral("CV.DATA"), QStringLiteral("CV.DTVENC"), QStringLiteral("CV.ESPECIF"),
                QStringLiteral("CV.DTPUB"), QStringLiteral("CV.VALOR")) +
        QStringLiteral(R"(
  LEFT JOIN CADCONVADITAMENTO C ON C.CONVENIO = CV.CONVENIO
 WHERE )") + Layout::FiltroMes(QStringLiteral("CV.DATA")) + entidade + QStringLiteral(R"(
UNION ALL
SELECT DISTINCT
       CV.EMPRESA,
       'ADITIVOS DO CONVENIO ' || CV.CONVENIO AS TIPO,
       )") + kNumero + g.PreparaSQL_CONV_NUMADITIVO() +
        colunas(QStringLiteral("C.DTLAN"), QStringLiteral("C.DATAENCERRAMENTO"), QStringLiteral("C.DESCRICAO"),
                QStringLiteral("COALESCE(C.DTPUBL, C.DTLAN)"), QStringLiteral("C.VALOR")) +
        QStringLiteral(R"(
 INNER JOIN CADCONVADITAMENTO C ON C.CONVENIO = CV.CONVENIO
 WHERE )") + Layout::FiltroMes(QStringLiteral("C.DTLAN")) + entidade;
    return {sql, Layout::ParametrosMes(g, true)};
}

namespace {

class TConvenio : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONVENIO(g); }

    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString numero = r("CONV_NUMERO");
        // Logging does not end the row: after a failed check the remaining checks still run and
        // the fields are still defined.
        auto erro = [&](const QString &descricao) { r.Erro(descricao, kResolverConvenio); };
        auto naoInformado = [&](const char *coluna, const QString &oQue) {
            if (Empty(r(coluna)))
                erro(oQue + QStringLiteral(" não Informado (Convênio n.º ") + numero + QLatin1Char(')'));
        };

        // TIPO_CONTA is the account's class, a dash and the first four characters of BALCO, for
        // example "0-1111". It is null when the agreement has no matching DESCON row, since
        // joining text to a null gives null.
        g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(r("TIPO_CONTA"));

        // The authorising law: number, "-", year; a text without "-" is
        // all number.
        const QString legislacao = Empty(r("LEGISLACAONUM")) ? QStringLiteral("0-0") : r("LEGISLACAONUM");
        // "1234-2015" gives number 1234 and year 2015, and "1234" gives number 1234 with no year.
        // An empty column was replaced by "0-0", so both parts become "0".
        const QString numeroLei = legislacao.section(QLatin1Char('-'), 0, 0);
        const QString anoLei = legislacao.contains(QLatin1Char('-')) ? legislacao.section(QLatin1Char('-'), 1, 1)
                                                                      : QString();

        naoInformado("CONV_MODALIDADE", QStringLiteral("Modalidade do Convênio"));

        // The shares of the two participants by their kind: 1 federal, 2
        // state, 3 municipal, 4 non-governmental.
        double participacao[5] = {0, 0, 0, 0, 0};
        // Shares add up when both participants are of the same kind: two municipal ones with 40
        // and 60 leave 100 in slot 3. Only the first character of the kind counts, and toInt gives
        // 0 for a non-digit, so an unknown kind or a null share is left out and the sum check
        // below then falls short of 100.
        for (const auto &[tipo, parte] : {std::pair{"TIPOFAVOREC", "PARTICFAVOR"}, std::pair{"TIPOCONC", "PARTICCONC"}}) {
            const int t = r(tipo).left(1).toInt();
            if (t >= 1 && t <= 4 && !r.Nulo(parte))
                participacao[t] += r.Valor(parte);
        }

        naoInformado("CONV_DATAASSINATURA", QStringLiteral("Data de Inicio"));
        naoInformado("CONV_DATAVENCIMENTO", QStringLiteral("Data de Encerramento"));
        naoInformado("CONV_DATAPUBLICACAO", QStringLiteral("Data de Publicação do Convênio"));
        naoInformado("CONV_OBJETIVO", QStringLiteral("Objetivo do Convênio"));
        naoInformado("CONV_AREAAPLICACAO", QStringLiteral("Área de Aplicação do Convênio"));

        const QString soma = SomaDasParticipacoes(participacao[2], participacao[1], participacao[3], participacao[4]);
        if (soma != QLatin1String("100"))
            erro(QStringLiteral("A soma dos percentuais do convênio n.º \"") + numero +
                 QStringLiteral("\" deverá ser igual a 100 (calculado = ") + soma +
                 QStringLiteral(") para as participações federal, estadual, municipal e não governamental"));

        // An agreement without an authorising law is looked up as number 0, year 0. The result
        // waits in g.VarLeiNumero until LEI_Numero is written at the end of the row.
        g.VarLeiNumero = g.VerificaLEI(QStringLiteral("LEI"), numeroLei, anoLei, r("EMPRESA"), QStringLiteral("23"), false);
        numeroDoConvenio(r, "CONV_Numero", "CONV_NumAditivo");

        const QString natureza = r("CONV_NATUREZA");
        // The prefix is the literal that the second half of the query puts in TIPO; rewording it
        // there would make every amendment look like a main agreement here.
        const bool aditivo = r("TIPO").startsWith(QLatin1String("ADITIVOS"));
        const double valor = r.Valor("CONV_VALOR");
        r.Define("CONV_Natureza", natureza);
        // Kinds starting with 1, 2 or 3 give "2", everything else "1". The test for empty is
        // needed because contains() is true for an empty string, which would otherwise turn a
        // missing kind into "2".
        r.Define("CONV_Tipo", QStringLiteral("123").contains(r("TIPO_CONVENIO").left(1)) && !Empty(r("TIPO_CONVENIO"))
                                  ? QStringLiteral("2")
                                  : QStringLiteral("1"));
        r.Define("CONV_ParticFederal", Layout::TextoValor(participacao[1]));
        r.Define("CONV_ParticEstadual", Layout::TextoValor(participacao[2]));
        r.Define("CONV_ParticMunicipal", Layout::TextoValor(participacao[3]));
        r.Define("CONV_ParticNaoGovernamental", Layout::TextoValor(participacao[4]));
        r.Define("TMO_Codigo", QStringLiteral("1"));
        // A main agreement has nature '1' and so gets its end date here; an amendment gets it only
        // with nature 1, 3 or 4. The check for a missing date above runs for all natures.
        if (QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}).contains(natureza))
            r.Define("CONV_DataVencimento", r("CONV_DATAVENCIMENTO"));
        // The sign of the amendment's value picks the type: 500 gives "1" and -500 gives "2". A
        // zero value, or a main agreement, gets no type.
        if (aditivo && valor != 0)
            r.Define("CONV_TipoAditivoValor", valor > 0 ? QStringLiteral("1") : QStringLiteral("2"));
        // The number of instalments is left out for modality 2, the same modality for which the
        // participants file leaves out the shares.
        if (r("CONV_MODALIDADE") != QLatin1String("2"))
            r.Define("CONV_NumParcela", r("NUMPARCELA"));
        g.vsAGN_Codigo = Layout::AgenciaBancaria(g, r("AGENCIA"));
        g.vsCCBCO_Numero = Layout::ContaBancaria(g, r("CONTA_CORRENTE"));
        r.Define("AGN_Codigo", g.vsAGN_Codigo);
        r.Define("CCBCO_Numero", g.vsCCBCO_Numero);
        r.Define("CCBCO_Tipo", g.CCBCO_TIPO);
        r.Define("LEI_Numero", g.VarLeiNumero);
        // Only a null counts as no construction work; any other content of NUMOBRA gives "S".
        r.Define("CONV_Obra", r.Nulo("NUMOBRA") ? QStringLiteral("N") : QStringLiteral("S"));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PARTICIPANTE_CONVENIO

static TConsulta ConsultaPARTICIPANTE_CONVENIO(const TGeracao &g)
{
    // The grantor, then the beneficiary, of the agreements signed or
    // amended in the month.
    const auto participante = [&](const QString &codigo, const QString &parte) {
        // %1 is the column with the participant's code and %2 the column with its share. The
        // amount is that share of the agreement's own value, even when an amendment brought the
        // row in: a value of 2000 with a share of 30 gives 600. The outer parentheses around the
        // two month conditions make the entity filter apply to both. DISTINCT removes the repeats
        // caused by joining several amendments, and a code with no DESFOR row yields no
        // participant.
        return QStringLiteral(R"(
SELECT DISTINCT
       CV.EMPRESA,
       )") + kNumero + g.PreparaSQL_CONV_NUMADITIVO() +
               QStringLiteral(R"(
       DF.INSMF,
       COALESCE(%2, 0) AS PCONV_PERCPARTICIP,
       CASE WHEN COALESCE(CV.VALOR, 0) <> 0 THEN (CV.VALOR / 100) * %2 ELSE 0 END AS PCONV_VALORPARTICIP,
       SUBSTRING(CV.MODALIDADE FROM 1 FOR 1) AS CONV_MODALIDADE
  FROM CADCONV CV
  LEFT JOIN DESCON B ON B.CONTA = CV.CONTA
  LEFT JOIN CADCONVADITAMENTO C ON C.CONVENIO = CV.CONVENIO
 INNER JOIN DESFOR DF ON DF.CODIF = %1
 WHERE (()")
                   .arg(codigo, parte) +
               Layout::FiltroMes(QStringLiteral("CV.DATA")) + QStringLiteral(") OR (") +
               Layout::FiltroMes(QStringLiteral("C.DTLAN")) + QStringLiteral("))") +
               Layout::FiltroEntidade(g, QStringLiteral("CV.EMPRESA"));
    };
    // Each code column must go with its own share column: CODIF_CONC with PARTICCONC, and CODIF
    // with PARTICFAVOR. Crossing them would still run but would give each participant the other's
    // percentage.
    const QString sql = participante(QStringLiteral("CV.CODIF_CONC"), QStringLiteral("CV.PARTICCONC")) +
                        QStringLiteral("\nUNION ALL") +
                        participante(QStringLiteral("CV.CODIF"), QStringLiteral("CV.PARTICFAVOR"));
    return {sql, Layout::ParametrosMes(g, true)};
}

namespace {

class TParticipanteConvenio : public TArquivoParticipante {
public:
    TParticipanteConvenio() : TArquivoParticipante(&ConsultaPARTICIPANTE_CONVENIO) {}

private:
    void Linha(TRegistro &r) override
    {
        // The base classes define the taxpayer number and the agreement's numbers, which every
        // modality needs, so this call stays outside the condition.
        TArquivoParticipante::Linha(r);
        // A modality 2 agreement has no shares.
        if (r("CONV_MODALIDADE") != QLatin1String("2")) {
            r.Define("PCONV_PercParticip", r("PCONV_PERCPARTICIP"));
            r.Define("PCONV_ValorParticip", r("PCONV_VALORPARTICIP"));
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// PARTICIPANTE_CONVENIO_CERTIDAO

static TConsulta ConsultaPARTICIPANTE_CONVENIO_CERTIDAO(const TGeracao &g)
{
    const auto certidoes = [&](const QString &codigo) {
        // One row per certificate: a participant with two certificates gives two rows and one with
        // none gives no row. The month applies to the agreement's signature, not to the
        // certificate's dates, and amendments bring in nothing here. The single arg call fills
        // both uses of %1, keeping the person and the certificate on the same code. C is the
        // DESFOR row in this query, not the amendment as in the two queries above.
        return QStringLiteral(R"(
SELECT CV.EMPRESA,
       )") + kNumero + g.PreparaSQL_CONV_NUMADITIVO() +
               QStringLiteral(R"(
       C.INSMF,
       D.DOCNUMCRC AS PCONVC_NUMERO,
       D.TIPOCERT_QZV AS TCERT_CODIGO,
       D.DATAEMICRC AS PCONVC_DATAEMISSAO,
       D.DATAFIM AS PCONVC_DATAVALIDADE
  FROM CADCONV CV
 INNER JOIN DESFOR C ON C.CODIF = %1
 INNER JOIN DESFORCRC D ON D.CODIF = %1
 WHERE )")
                   .arg(codigo) +
               Layout::FiltroMes(QStringLiteral("CV.DATA")) + Layout::FiltroEntidade(g, QStringLiteral("CV.EMPRESA"));
    };
    return {certidoes(QStringLiteral("CV.CODIF_CONC")) + QStringLiteral("\nUNION ALL") +
                certidoes(QStringLiteral("CV.CODIF")),
            Layout::ParametrosMes(g, true)};
}

// ---------------------------------------------------------------------------
// PUBLICACAO_CONVENIO, RESCISAO_CONVENIO

static TConsulta ConsultaPUBLICACAO_CONVENIO(const TGeracao &g)
{
    // Selected by publication date, so an agreement signed in March and published in April belongs
    // to April's load. CV is the only table in this FROM, so the text from
    // PreparaSQL_CONV_NUMADITIVO cannot rely on a joined amendment table. Type and medium are
    // fixed values.
    const QString sql = QStringLiteral(R"(
SELECT CV.EMPRESA,
       )") + kNumero + g.PreparaSQL_CONV_NUMADITIVO() +
                        QStringLiteral(R"(
       CV.DTPUB AS PCONV_DATA,
       '1' AS PCONV_TIPO,
       'NÃO CONSTA' AS PCONV_VEICCOMUNICACAO
  FROM CADCONV CV
 WHERE )") + Layout::FiltroMes(QStringLiteral("CV.DTPUB")) +
                        Layout::FiltroEntidade(g, QStringLiteral("CV.EMPRESA"));
    return {sql, Layout::ParametrosMes(g, true)};
}

static TConsulta ConsultaRESCISAO_CONVENIO(const TGeracao &g)
{
    // The month is that of DATA_ANU, whatever the signature or publication date. The reason is cut
    // to 120 characters.
    const QString sql = QStringLiteral(R"(
SELECT CV.EMPRESA,
       )") + kNumero + g.PreparaSQL_CONV_NUMADITIVO() +
                        QStringLiteral(R"(
       CV.DATA_ANU AS RCONV_DATA,
       CAST(SUBSTRING(CV.MOTIVO_ANU FROM 1 FOR 120) AS VARCHAR(120)) AS RCONV_MOTIVO,
       CV.DATA_PUBL_ANU AS RCONV_DATAPUBLICACAO
  FROM CADCONV CV
 WHERE )") + Layout::FiltroMes(QStringLiteral("CV.DATA_ANU")) +
                        Layout::FiltroEntidade(g, QStringLiteral("CV.EMPRESA"));
    return {sql, Layout::ParametrosMes(g, true)};
}

namespace {

class TRescisaoConvenio : public TArquivoConvenio {
public:
    TRescisaoConvenio() : TArquivoConvenio(&ConsultaRESCISAO_CONVENIO) {}

private:
    // Replaces the base version instead of extending it, because this file spells the two field
    // names in capitals; calling the base as well would also define the mixed-case names.
    void Linha(TRegistro &r) override { numeroDoConvenio(r, "CONV_NUMERO", "CONV_NUMADITIVO"); }
};

} // namespace

// ---------------------------------------------------------------------------
// PRESTACAO_CONTAS_CONVENIO

static TConsulta ConsultaPRESTACAO_CONTAS_CONVENIO(const TGeracao &g)
{
    // One row per accountability document of the month of a settlement or
    // payment of the agreement's commitments. No forwarding letter, always
    // approved, no yield.
    const QString sql = QStringLiteral(R"(
SELECT CV.EMPRESA,
       )") + kNumero + g.PreparaSQL_CONV_NUMADITIVO() +
                        QStringLiteral(R"(
       DS.NUMSUB AS PCCONV_NUMPARCELA,
       DS.DTPAG AS PCCONV_DATA,
       COALESCE(DPPD.ORIGEM, '3') AS PCCONV_ORIGEMRECURSO,
       DPPD.DOCUM,
       CAST(NULL AS DATE) AS PCCONV_DATAOFICIOENCAMIN,
       DPPD.TOTAL AS PCCONV_VALOR,
       'S' AS PCCONV_APROVADA,
       '0' AS PCCONV_RENDIMENTOAPLICACAO
  FROM CADCONV CV
  LEFT JOIN DESCON DC ON DC.CONTA = CV.CONTA
 INNER JOIN DESPES DP ON DP.CONVENIO = CV.CONVENIO
 INNER JOIN DESSUB DS ON DS.PKEMP = DP.PKEMP
 INNER JOIN DESPESPRESTACAO DPP ON DPP.PKEMP = DS.PKEMP AND DPP.NUMSUB = DS.NUMSUB
 INNER JOIN DESPESPRESTACAODOC DPPD ON DPPD.PRESTACAO = DPP.PRESTACAO
 WHERE )") + Layout::FiltroMes(QStringLiteral("DPP.DTPRESTACAO")) +
                        Layout::FiltroEntidade(g, QStringLiteral("CV.EMPRESA")) +
                        QStringLiteral("\n ORDER BY DPP.PRESTACAO, DPPD.DOCUM");
    // The month filter acts on DPP.DTPRESTACAO, while the date reported is the payment part's
    // DTPAG, so the two can fall in different months. The inner joins drop any payment part that
    // has no accountability document.
    return {sql, Layout::ParametrosMes(g, true)};
}

namespace {

class TPrestacaoContasConvenio : public TArquivoConvenio {
public:
    TPrestacaoContasConvenio() : TArquivoConvenio(&ConsultaPRESTACAO_CONTAS_CONVENIO) {}

private:
    void Linha(TRegistro &r) override
    {
        TArquivoConvenio::Linha(r);
        // The query already turns a null origin into '3', so this catches only an origin stored as
        // blank. The row goes on to get its protocol number even after the error.
        if (Empty(r("PCCONV_ORIGEMRECURSO")))
            r.Erro(QStringLiteral("Origem do Recurso do da Prestação do Convênio não pode ser vazia (Convênio n.º ") +
                       r("CONV_NUMERO") + QLatin1Char(')'),
                   QStringLiteral("Módulo Contas > Prestação de Contas > AUX/SUBVENÇÃO/CONTRIBUIÇÕES - CONCEDIDOS > "
                                  "Prestação de Contas "));
        // Keeps only the digits of the document, pads them with zeros to eleven and adds the
        // agreement's year, not the document's: "NF 123-4" under a 2016 agreement becomes
        // "00000001234/2016".
        r.Define("PCCONV_NumProtocolo", StrZero(11, OnlyDigit(r("DOCUM"))) + QLatin1Char('/') + r("ANOCONVENIO"));
    }
};

} // namespace

void RegistraGeradoresConvenio()
{
    // Files with their own class are registered by type, their constructors already knowing the
    // query. The certificates and publications use the general classes, whose constructor needs a
    // query, so each passes a lambda that creates the generator with the right one.
    RegistraArquivo<TConvenio>(QStringLiteral("CONVENIO"), QStringLiteral("Convenio"));
    RegistraArquivo<TParticipanteConvenio>(QStringLiteral("PARTICIPANTE_CONVENIO"),
                                           QStringLiteral("Participante_Convenio"));
    RegistraArquivo(QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO"), QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO"),
                    [] { return std::make_unique<TArquivoParticipante>(&ConsultaPARTICIPANTE_CONVENIO_CERTIDAO); });
    RegistraArquivo(QStringLiteral("PUBLICACAO_CONVENIO"), QStringLiteral("Publicacao_Convenio"),
                    [] { return std::make_unique<TArquivoConvenio>(&ConsultaPUBLICACAO_CONVENIO); });
    RegistraArquivo<TPrestacaoContasConvenio>(QStringLiteral("PRESTACAO_CONTAS_CONVENIO"),
                                              QStringLiteral("PRESTACAO_CONTAS_CONVENIO"));
    RegistraArquivo<TRescisaoConvenio>(QStringLiteral("RESCISAO_CONVENIO"), QStringLiteral("RESCISAO_CONVENIO"));
}

const std::vector<QString> &MetodosConvenio()
{
    // Holds the same six names, in the same order, as RegistraGeradoresConvenio; a file added or
    // renamed there has to be changed here too. The list is built on the first call and lives
    // until the program ends, so the returned reference stays valid.
    static const std::vector<QString> nomes = {
        QStringLiteral("CONVENIO"),           QStringLiteral("PARTICIPANTE_CONVENIO"),
        QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO"), QStringLiteral("PUBLICACAO_CONVENIO"),
        QStringLiteral("PRESTACAO_CONTAS_CONVENIO"), QStringLiteral("RESCISAO_CONVENIO"),
    };
    return nomes;
}
