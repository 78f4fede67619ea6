// Who took part in the tenders of the immediate-send date and what they
// offered: the suppliers invited by letter (CONVIDADO_PROC_LICIT), the
// bidders of each tender's last sitting (PARTICIPANTE_PROC_LICIT) and their
// registration certificates (PARTICIPANTE_PROC_LICIT_CERTID), each bidder's
// final offer per item of the tenders not judged globally
// (PARTICIPACAO_PROC_LICIT_ITEM) and per item group of those judged
// globally (PARTICIPACAO_PROC_LICIT_LOTE), and the subcontracted shares
// (SUBCONTRATACAO_PROC_LICIT).
#include "generators/licitacao/GeradoresLicitacao.h"

#include "generators/licitacao/Licitacao.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "platform/ClientDataSet.h"

using namespace Licitacao;

namespace {

// The participant of the row (column CG_IDENTIFICACAO), masked and written.
QString participante(TRegistro &r)
{
    // The masked text stays in g.VarCPFCNPJ, is written to the field and is returned, so the key
    // that callers look up afterwards has the same form as the one written.
    r.g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
    r.Define("CG_Identificacao", r.g.VarCPFCNPJ);
    return r.g.VarCPFCNPJ;
}

// Looks the participant up as a key of CADASTRO_GERAL. It expects the text answered by
// participante(), already masked; an empty one is not looked up at all.
void validaCadastro(TRegistro &r, const QString &participante)
{
    if (!participante.isEmpty())
        r.g.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"), participante);
}

// The last sitting of the tender whose key is `numlic`.
QString ultimaSessao(const QString &numlic)
{
    // `numlic` is SQL text put into the subquery, not a value: callers pass a column such as
    // PROLICS.NUMLIC, which ties the subquery to the outer row. A tender without sittings gives
    // null, so an equality test against it keeps no row.
    return QStringLiteral("(SELECT MAX(S.SESSAO) FROM CADLIC_SESSAO S WHERE S.NUMLIC = %1)").arg(numlic);
}

// The bidders of the last sitting of the tenders of the date, with their
// supplier (DESFOR) and tender (A); `juncoes` adds tables.
QString participantesDaData(const QString &colunas, const QString &juncoes)
{
    // `colunas` is put straight after CG_IDENTIFICACAO, so it must be empty or begin with a comma;
    // `juncoes` must begin with white space. DISTINCT folds rows that the joins repeat. Callers
    // add their own ORDER BY and sort by NUMPRO and CODIF, which is why these stay in the select
    // list.
    return QStringLiteral("\nSELECT DISTINCT ") + ColunaEmpresa() + ColunasIdentificacao() + QStringLiteral(R"(
       A.NUMPRO, DESFOR.CODIF, DESFOR.INSMF AS CG_IDENTIFICACAO)") +
           colunas + QStringLiteral(R"(
  FROM PROLICS
 INNER JOIN CADLIC A ON A.NUMLIC = PROLICS.NUMLIC
 INNER JOIN DESFOR ON DESFOR.CODIF = PROLICS.CODIF)") +
           juncoes + JuncaoCentroCusto() + QStringLiteral("\n WHERE ") + CondicaoEnvio() +
           QStringLiteral("\n   AND PROLICS.SESSAO = ") + ultimaSessao(QStringLiteral("PROLICS.NUMLIC"));
}

// A final result's row of table `alias` (same tender, sitting, bidder and
// proposal item as the result F).
QString ChaveLance(const QString &alias)
{
    // Usable only where F is CADPRO_FINAL. The sitting is matched against F.ULT_SESSAO, not a
    // SESSAO column of F. With "PP" the text starts PP.NUMLIC = F.NUMLIC AND PP.SESSAO =
    // F.ULT_SESSAO; arg() replaces all four %1 marks at once.
    return QStringLiteral("%1.NUMLIC = F.NUMLIC AND %1.SESSAO = F.ULT_SESSAO AND %1.CODIF = F.CODIF AND %1.ITEMP = F.ITEMP")
        .arg(alias);
}

// The final results of the tenders of the date, one row per result with its
// tender item (through the proposal), bidder, entity and what was offered;
// grouped per tender, bidder, item group and (`porItem`) item number with
// `somas`, and the tender's identification and columns after. The entity:
// the item's cost centre's, else that of the first item of the item group
// with one, else the tender's. The kind of participation: by the item's
// material, else (and in the item-group file) by the first material of the
// item group.
QString lancesDaData(bool porItem, const QString &condicao, const QString &colunas, const QString &somas,
                     const QString &ordem)
{
    // Refers to F and CADPROLIC of the query around it, so it works only inside that query. The
    // inner join passes over items whose material is not in CADEST; the first of the rest, by
    // ITEM, decides. An item without a group matches nothing and gives null.
    const QString tipoGrupo = QStringLiteral(R"((SELECT FIRST 1 MG.TIPOPRO
                                             FROM CADPROLIC G
                                            INNER JOIN CADEST MG ON MG.CADPRO = G.CADPRO
                                            WHERE G.NUMLIC = F.NUMLIC AND G.LOTELIC = CADPROLIC.LOTELIC
                                            ORDER BY G.ITEM))");
    // In the item file a material of the item's own comes first: TIPOPRO 'S' there gives kind 1
    // whatever the group holds. Without one the group's first material decides, and if that is
    // null too, the comparison with 'S' is not true and the kind is 2.
    const QString tipo = porItem ? QStringLiteral("COALESCE(M.TIPOPRO, ") + tipoGrupo + QLatin1Char(')') : tipoGrupo;
    return QStringLiteral(R"(
SELECT )") + ColunasIdentificacao() +
           QStringLiteral(R"(
       A.NUMLIC, A.PROCLIC, A.DATAE AS PLIC_DATA, A.DTHOM AS PLIC_DATASITUACAOPLS, A.DTENV AS PCPLIC_DATAPROPOSTA,
       CASE WHEN A.COMP IN (0, 1, 2, 3) THEN 5 ELSE 6 END AS PLIC_SITUACAOPLS,
       CASE WHEN A.TLANCE = '%' THEN '2' ELSE '1' END AS TIPOVALOR,
       CASE A.MICROEMPRESA WHEN '0' THEN 'A' WHEN '1' THEN 'N' ELSE 'S' END AS SANEAMMICROEMPRESA,
       CASE WHEN A.CHAMADAPUB = 'S' AND A.MODLIC IN ('DIS1', 'INE9') THEN 'S' ELSE 'N' END AS CHAMADAPUBLICA,
       I.*
  FROM (SELECT L.EMPRESA, L.NUMLIC_LANCE, L.CODIF, L.CG_IDENTIFICACAO, L.PLICLOTE_NUMEROLOTE,
               L.VENCEDOR, L.HABILITADO, L.TIPOPARTICIPACAO)") +
           (porItem ? QStringLiteral(", L.IPLIC_NUMEROITEM") : QString()) +
           somas + QStringLiteral(R"(
          FROM (SELECT F.NUMLIC AS NUMLIC_LANCE, F.CODIF, DESFOR.INSMF AS CG_IDENTIFICACAO,
                       )") + NumeroItemJulgado(QStringLiteral("F.ITEMP")) +
           QStringLiteral(R"( AS IPLIC_NUMEROITEM,
                       CADPROLIC.LOTELIC AS PLICLOTE_NUMEROLOTE,
                       CASE WHEN F.SUBEM = '1' THEN 'S' ELSE 'N' END AS VENCEDOR,
                       CASE WHEN PROLICS.STATUS = 'A' THEN 'S' ELSE 'N' END AS HABILITADO,
                       CASE WHEN )") + tipo + QStringLiteral(R"( = 'S' THEN '1' ELSE '2' END AS TIPOPARTICIPACAO,
                       COALESCE(CI.EMPRESA,
                                (SELECT FIRST 1 CG.EMPRESA
                                   FROM CADPROLIC G
                                  INNER JOIN CENTROCUSTO CG ON CG.CODCCUSTO = G.CODCCUSTO
                                  WHERE G.NUMLIC = F.NUMLIC AND G.LOTELIC = CADPROLIC.LOTELIC
                                  ORDER BY G.ITEM),
                                D.EMPRESA,
                                (SELECT FIRST 1 K.EMPRESA FROM CADCLI K)) AS EMPRESA,
                       F.VATOF, F.PERCF)") +
           colunas + QStringLiteral(R"(
                  FROM CADPRO_FINAL F
                 INNER JOIN CADLIC A ON A.NUMLIC = F.NUMLIC
                 INNER JOIN DESFOR ON DESFOR.CODIF = F.CODIF)") +
           JuncaoJulgamento(QStringLiteral("F.NUMLIC")) + QStringLiteral(R"(
                  LEFT JOIN CADPRO_PROPOSTA PP ON )") +
           ChaveLance(QStringLiteral("PP")) + QStringLiteral(R"(
                  LEFT JOIN CADPROLIC ON CADPROLIC.NUMLIC = F.NUMLIC AND CADPROLIC.ITEM = PP.ITEM
                  LEFT JOIN CADEST M ON M.CADPRO = CADPROLIC.CADPRO
                  LEFT JOIN CENTROCUSTO CI ON CI.CODCCUSTO = CADPROLIC.CODCCUSTO
                  LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = A.CODCCUSTO
                  LEFT JOIN PROLICS ON PROLICS.NUMLIC = F.NUMLIC AND PROLICS.SESSAO = F.ULT_SESSAO
                                   AND PROLICS.CODIF = F.CODIF
                  LEFT JOIN CADPRO_STATUS ST ON ST.NUMLIC = F.NUMLIC AND ST.SESSAO = F.ULT_SESSAO AND ST.ITEMP = F.ITEMP
                 WHERE )") + CondicaoEnvio() +
           condicao + QStringLiteral(R"() L
         GROUP BY )") +
           (porItem ? QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9") : QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8")) +
           QStringLiteral(R"() I
 INNER JOIN CADLIC A ON A.NUMLIC = I.NUMLIC_LANCE
 ORDER BY A.PROCLIC, )") + ordem;
}


} // namespace

// ---------------------------------------------------------------------------
// CONVIDADO_PROC_LICIT

static TConsulta ConsultaCONVIDADO_PROC_LICIT(const TGeracao &g)
{
    // The invitation letters are the documents of models 6 and 7, NUMERO
    // the supplier invited; numbered in the order of tender, letter date
    // and supplier, so a letter keeps its file name from run to run.
    const QString sql = QStringLiteral("\nSELECT DISTINCT ") + ColunaEmpresa() + ColunasIdentificacao() +
                        QStringLiteral(R"(
       A.NUMLIC, C.CODIF, C.INSMF AS CG_IDENTIFICACAO, W.DATADOC AS CVLIC_DATARECCONVITE
  FROM DOCUMENTOS_RTF W
 INNER JOIN CADLIC A ON A.NUMLIC = W.NUMLIC
 INNER JOIN DESFOR C ON C.CODIF = W.NUMERO)") +
                        JuncaoCentroCusto() + QStringLiteral("\n WHERE ") + CondicaoEnvio() +
                        QStringLiteral(R"(
   AND W.TIPO IN (6, 7)
 ORDER BY A.NUMLIC, W.DATADOC, C.CODIF)");
    // The query takes a single parameter, the one for the immediate-send date that the other
    // queries here use as well.
    return {sql, {Layout::ParametroEnvioImediato(g)}};
}

// Writes a row per supplier and letter date, each naming the PDF expected for that letter. The
// name is built from the row number, so the query's ORDER BY is part of the naming: a change to it
// would tie the letters to other files.
class TConvidadoProcLicit : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaCONVIDADO_PROC_LICIT(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString cg = participante(r);
        QString numero, modalidade;
        Identifica(r, numero, modalidade);
        // mid(3, 2) takes the fourth and fifth characters of DTemp(): from a date text such as
        // "15/03/2024" that is "03". The row number follows, brought to five places by IntZero.
        g.VarArqPDF = QStringLiteral("CVLIC_") + g.Ano() + g.DTemp().mid(3, 2) + QLatin1Char('_') +
                      IntZero(5, r.Linha()) + QStringLiteral(".PDF");
        // A missing PDF gives a warning only; the method goes on with its key checks and still
        // writes the file name. The second text, a menu path in the certificate warnings, is empty
        // here.
        if (!g.ExisteNaPasta(g.VarArqPDF))
            r.Advertencia(QStringLiteral("Arquivo ") + g.CaminhoExibido(g.VarArqPDF) +
                              QStringLiteral(" referente ao Convite da Licitação n.º \"") + numero +
                              QStringLiteral("\" não encontrado"),
                          QString());
        ValidaProcesso(r, numero, modalidade);
        validaCadastro(r, cg);
        r.Define("CVLIC_NomeArqPDF", g.VarArqPDF);
    }
};

// ---------------------------------------------------------------------------
// PARTICIPANTE_PROC_LICIT

static TConsulta ConsultaPARTICIPANTE_PROC_LICIT(const TGeracao &g)
{
    // The bidders' query as it stands, without further columns or joins, so DISTINCT leaves one
    // row where a bidder's selected columns are all equal.
    return {participantesDaData({}, {}) + QStringLiteral("\n ORDER BY A.NUMPRO, DESFOR.CODIF"),
            {Layout::ParametroEnvioImediato(g)}};
}

// The certificate file and both bid files look their bidder up under this table's name. All of
// them get the identification through participante(), and that has to stay so for the keys to
// agree.
class TParticipanteProcLicit : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPARTICIPANTE_PROC_LICIT(g); }
    void Linha(TRegistro &r) override
    {
        const QString cg = participante(r);
        QString numero, modalidade;
        Identifica(r, numero, modalidade);
        validaCadastro(r, cg);
        ValidaProcesso(r, numero, modalidade);
        // The same for every bidder; the query has no column for it.
        r.Define("PTPLIC_Tipo", QStringLiteral("2"));
    }
};

// ---------------------------------------------------------------------------
// PARTICIPANTE_PROC_LICIT_CERTID

static TConsulta ConsultaPARTICIPANTE_PROC_LICIT_CERTID(const TGeracao &g)
{
    // Begins with a comma because it continues the select list. CODCRC keeps two certificates of a
    // bidder apart under DISTINCT even when number, type and dates are equal, and it is the last
    // sort key.
    const QString colunas = QStringLiteral(R"(,
       M.CODIGO AS CODCRC, M.DOCNUMCRC AS CERTP_NUMERO, M.TIPOCERT_QZV AS TCERT_CODIGO,
       M.DATAEMICRC AS CERTP_DATAEMISSAO, M.DATAFIM AS CERTP_DATAVALIDADE)");
    // Inner joins, so a bidder without a certificate has no row here. The link also matches the
    // sitting, which the query holds to the tender's last one: a certificate linked only to an
    // earlier sitting is not selected.
    const QString juncoes = QStringLiteral(R"(
 INNER JOIN DESFORCRC_LIC N ON N.NUMLIC = PROLICS.NUMLIC AND N.SESSAO = PROLICS.SESSAO AND N.CODIF = PROLICS.CODIF
 INNER JOIN DESFORCRC M ON M.CODIGO = N.CODCRC)");
    return {participantesDaData(colunas, juncoes) + QStringLiteral("\n ORDER BY A.NUMPRO, DESFOR.CODIF, M.CODIGO"),
            {Layout::ParametroEnvioImediato(g)}};
}

// Writes the certificates of the bidders. A missing number or type is reported with the menu path
// where it is entered, and the row is still carried through to the end.
class TParticipanteProcLicitCertid : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPARTICIPANTE_PROC_LICIT_CERTID(g); }
    void Linha(TRegistro &r) override
    {
        const QString cg = participante(r);
        QString numero, modalidade;
        Identifica(r, numero, modalidade);
        // A copy of its own, since the number may be padded below before it is written.
        QString certidao = r("CERTP_NUMERO");
        if (Empty(certidao)) {
            r.Advertencia(QStringLiteral("Numero da Certidão do Participante com CNPJ \"") + cg +
                              QStringLiteral("\" da Licitação Nº.: ") + numero +
                              QStringLiteral(" não Informado e é obrigatório conforme Layout do ZELBO."),
                          QStringLiteral("Compras > 04 - Licitações > 04.04 - Fases da Licitação > 04.04.06 - "
                                         "Documento dos Proponentes"));
        } else {
            // Pads with zeros on the left to 25 characters: "12345" becomes twenty zeros and then
            // 12345, while a longer number is left whole. Only a number that is present gets here;
            // padding an empty one would turn a missing number into 25 zeros.
            while (certidao.size() < 25)
                certidao.prepend(QLatin1Char('0'));
        }
        // The type is only checked here, independently of the number, so one row can give both
        // warnings.
        if (Empty(r("TCERT_CODIGO")))
            r.Advertencia(QStringLiteral("Tipo CRC da Certidão do Participante com CNPJ \"") + cg +
                              QStringLiteral("\" da Licitação Nº.: ") + numero +
                              QStringLiteral(" não Informado e é obrigatório conforme Layout do ZELBO."),
                          QStringLiteral("Compras > 05 - Cadastros Auxiliares > 05.02 - Fases da Licitação > 05.02.02 "
                                         "- Certidão de Registro Cadastral dos Fornecedores"));
        // The key has three parts: the field names are joined by ';' and the values by '|', in the
        // same order. With any part empty there is no full key to look up, so the check is left
        // out.
        if (!numero.isEmpty() && !modalidade.isEmpty() && !cg.isEmpty())
            r.g.ValidaChaveEstrangeira(QStringLiteral("PARTICIPANTE_PROC_LICIT"),
                                       QStringLiteral("PLIC_Numero;MLIC_Codigo;CG_Identificacao"),
                                       numero + QLatin1Char('|') + modalidade + QLatin1Char('|') + cg);
        r.Define("CERTP_Numero", certidao);
    }
};

// ---------------------------------------------------------------------------
// PARTICIPACAO_PROC_LICIT_ITEM

static TConsulta ConsultaPARTICIPACAO_PROC_LICIT_ITEM(const TGeracao &g)
{
    // What each bidder offered for the item in the last sitting: the
    // proposals' quantity, the original proposal, the last bidding round
    // with a positive value, and the final result (a public call's value).
    const QString colunas = QStringLiteral(R"(,
                       (SELECT SUM(P.QUAN1) FROM CADPRO_PROPOSTA P WHERE %1) AS QUANTIDADE,
                       (SELECT SUM(O.PERC) FROM CADPRO O WHERE %2) AS PERC_ORIGINAL,
                       (SELECT SUM(O.VATO1) FROM CADPRO O WHERE %2) AS VALOR_ORIGINAL,
                       (SELECT SUM(R.PERCL) FROM CADPRO_LANCE R WHERE %3
                           AND R.RODADA = (SELECT MAX(R2.RODADA) FROM CADPRO_LANCE R2 WHERE %4 AND R2.VATOL > 0))
                           AS PERC_FINAL,
                       (SELECT SUM(R.VATOL) FROM CADPRO_LANCE R WHERE %3
                           AND R.RODADA = (SELECT MAX(R2.RODADA) FROM CADPRO_LANCE R2 WHERE %4 AND R2.VATOL > 0))
                           AS VALOR_FINAL)")
                                .arg(ChaveLance(QStringLiteral("P")), ChaveLance(QStringLiteral("O")),
                                     ChaveLance(QStringLiteral("R")), ChaveLance(QStringLiteral("R2")));
    // These sums run over the results that share one item number, bidder and status. Only the
    // quantity falls back to 0; a percentage or value that no result has stays null. The last
    // column is the final result's own value, which TParticipacaoProcLicitItem uses for public
    // calls.
    const QString somas = QStringLiteral(R"(,
               COALESCE(SUM(L.QUANTIDADE), 0) AS QUANTIDADE,
               SUM(L.PERC_ORIGINAL) AS PERC_ORIGINAL, SUM(L.VALOR_ORIGINAL) AS VALOR_ORIGINAL,
               SUM(L.PERC_FINAL) AS PERC_FINAL, SUM(L.VALOR_FINAL) AS VALOR_FINAL,
               SUM(L.VATOF) AS PCPLIC_VALORCOTADO_CHAM_PUBL)");
    // The first test is the opposite of the one in the item-group file, so a tender does not go
    // into both; a null DISCR7 satisfies neither. The IS NULL is needed for items without a
    // CADPRO_STATUS row: null <> 'F' is not true and would drop them.
    const QString condicao = QStringLiteral(R"(
                   AND TRIM(UPPER(A.DISCR7)) NOT LIKE '%GLOBAL%'
                   AND (ST.ACEITO <> 'F' OR ST.ACEITO IS NULL)
                   AND F.ULT_SESSAO = )") +
                             ultimaSessao(QStringLiteral("F.NUMLIC"));
    // The sort by item and then bidder follows the tender number, and it is the order in which the
    // file's rows stand.
    return {lancesDaData(true, condicao, colunas, somas, QStringLiteral("I.IPLIC_NUMEROITEM, I.CODIF")),
            {Layout::ParametroEnvioImediato(g)}};
}

namespace {

// What both bid files write alike of a row: the item group, the bidder, the
// fixed situation, the homologation and the proposal date, the kind of
// value and participation, the small-firm columns. Answers the bidder.
QString lanceComum(TRegistro &r, TLicitacoesDoArquivo &licitacoes, bool arquivoItem)
{
    // Must run before validaLance(), which builds its key from the date and situation that are
    // left in g here. `arquivoItem` chooses between the two sets of field names.
    TGeracao &g = r.g;
    // Field names are literals: the record finds a field once per name.
    auto campo = [arquivoItem](const char *item, const char *lote) { return arquivoItem ? item : lote; };
    // Comes before g.LOTE_NumeroLote is read: the group number written below and used in the
    // parent keys is that one, not the query's column.
    licitacoes.Lote(g, r("NUMLIC"), r("PROCLIC"), r("PLICLOTE_NUMEROLOTE"));
    const QString cg = participante(r);
    // Kept in g as well as written, because validaLance() puts it into the parent key.
    g.PLIC_Situacao = QStringLiteral("1");
    r.Define("PLIC_Situacao", g.PLIC_Situacao);
    r.Define("PLIC_DataSituacaoPLS", r("PLIC_DATASITUACAOPLS"));
    r.Define("PLIC_SituacaoPLS", r("PLIC_SITUACAOPLS"));
    QString numero, modalidade;
    // The two locals are not read again here; validaLance() takes the number and modality from g.
    Identifica(r, numero, modalidade);
    r.Define("PLIC_Data", r("PLIC_DATA"));
    // Read back from the field just written, so the parent key holds the date as the field gives
    // it and not as the query does.
    g.PLIC_Data = r.Campo("PLIC_Data").AsString();
    r.Define("PLICLOTE_NumeroLote", g.LOTE_NumeroLote);
    const bool vencedor = r("VENCEDOR") == QLatin1String("S");
    r.Define(campo("PCPLIC_Vencedor", "PCPLICLOTE_Vencedor"), r("VENCEDOR"));
    r.Define(campo("PCPLIC_DataProposta", "PCPLICLOTE_DataProposta"), r("PCPLIC_DATAPROPOSTA"));
    r.Define(campo("PCPLIC_TipoValor", "PCPLICLOTE_TipoValor"), r("TIPOVALOR"));
    r.Define(campo("PCPLIC_TipoParticipacao", "PCPLICLOTE_TipoParticipacao"), r("TIPOPARTICIPACAO"));
    // The two names differ in more than their prefix ("Microempresa" and "MicroEmpresa"), so they
    // are both spelled out and cannot be built from a common ending.
    r.Define(campo("PCPLIC_SaneamMicroempresa", "PCPLICLOTE_SaneamMicroEmpresa"), r("SANEAMMICROEMPRESA"));
    // Only a winner's row gets this field here, and with a fixed "N"; for the others it is not
    // set.
    if (vencedor)
        r.Define(campo("PCPLIC_PrefereMicroempresa", "PCPLICLOTE_PrefereMicroEmpresa"), QStringLiteral("N"));
    return cg;
}

// The parent checks of a bid: its item or item group (`tabela`, the
// tender's keys and `chave` with `valores`) and its bidder.
void validaLance(TRegistro &r, const QString &tabela, const QString &chave, const QStringList &valores,
                 const QString &cg)
{
    // `chave` begins with ';' because it continues the four tender fields, and `valores` must
    // follow its order. For the item file that makes six names and six values: number, modality,
    // date, situation, item group, item.
    TGeracao &g = r.g;
    if (!g.PLIC_Numero.isEmpty() && !g.MLIC_Codigo.isEmpty())
        g.ValidaChaveEstrangeira(tabela, QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao") + chave,
                                 (QStringList{g.PLIC_Numero, g.MLIC_Codigo, g.PLIC_Data, g.PLIC_Situacao} + valores)
                                     .join(QLatin1Char('|')));
    // The bidder is looked up by identification alone, whereas the certificate file uses tender
    // and bidder together.
    if (!cg.isEmpty())
        g.ValidaChaveEstrangeira(QStringLiteral("PARTICIPANTE_PROC_LICIT"), QStringLiteral("CG_Identificacao"), cg);
}

} // namespace

// The rows stand in the order appended, the query's (tender, item, bidder),
// not re-sorted by the key fields of the file.
class TParticipacaoProcLicitItem : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPARTICIPACAO_PROC_LICIT_ITEM(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        // First of all, since it sets the common fields and the state in g that validaLance()
        // needs at the end.
        const QString cg = lanceComum(r, m_licitacoes, true);
        const bool vencedor = r("VENCEDOR") == QLatin1String("S");
        const bool habilitadoNaLinha = r("HABILITADO") == QLatin1String("S");
        // Starts from the query's status but can still turn to "N" below, so it is written only
        // after the values are settled.
        QString habilitado = r("HABILITADO");
        const QString tipoValor = r("TIPOVALOR");
        // A winner counts even when its status is not the qualified one. A bidder who neither won
        // nor is qualified gets no percentage, proposal value or quantity.
        const bool concorre = vencedor || habilitadoNaLinha;
        if ((tipoValor == QLatin1String("2") || tipoValor == QLatin1String("3")) && concorre) {
            r.Define("PCPLIC_Percentual", r("PERC_FINAL"));
            r.Define("PCPLIC_PercentualPropostaOrig", r("PERC_ORIGINAL"));
        }
        // The final value is the one from the last round with a positive value, the original one
        // from the first proposal. Both are written before the test below, which reads the fields
        // back and so compares their text, not the query's number.
        if (tipoValor == QLatin1String("1") && concorre) {
            r.Define("PCPLIC_ValorCotado", r("VALOR_FINAL"));
            r.Define("PCPLIC_ValorPropostaOriginal", r("VALOR_ORIGINAL"));
            // A losing qualified bidder without a value did not compete.
            if (!vencedor && habilitadoNaLinha &&
                (r.Campo("PCPLIC_ValorCotado").AsString() == QLatin1String("0.00") ||
                 r.Campo("PCPLIC_ValorPropostaOriginal").AsString() == QLatin1String("0.00"))) {
                // For example, a qualified loser with an original value of 150.00 and a final
                // value of "0.00" becomes "N" and loses both values, the 150.00 included. A winner
                // with the same figures keeps them.
                habilitado = QStringLiteral("N");
                r.Campo("PCPLIC_ValorCotado").Clear();
                r.Campo("PCPLIC_ValorPropostaOriginal").Clear();
            }
        }
        // `concorre` was settled before the status could change, so a bidder turned to "N" above
        // still has its quantity written.
        if (concorre)
            r.Define("PCPLIC_QuantidadeCotada", r("QUANTIDADE"));
        // Has to follow the writing of the quoted value, which it tests. In a public call a quoted
        // "0.00" gives way to the final result's value: with a VATOF sum of 12.50 the field
        // becomes 12.50.
        if (r("CHAMADAPUBLICA") == QLatin1String("S") &&
            r.Campo("PCPLIC_ValorCotado").AsString() == QLatin1String("0.00"))
            r.Define("PCPLIC_ValorCotado", r("PCPLIC_VALORCOTADO_CHAM_PUBL"));
        r.Define("PCPLIC_Habilitado", habilitado);
        r.Define("IPLIC_NumeroItem", r("IPLIC_NUMEROITEM"));

        validaLance(r, QStringLiteral("ITEM_PROC_LICIT"), QStringLiteral(";PLICLOTE_NumeroLote;IPLIC_NumeroItem"),
                    {g.LOTE_NumeroLote, r("IPLIC_NUMEROITEM")}, cg);
    }

    // Belongs to the file object and is handed to lanceComum() with every row, so what it holds
    // lasts from row to row and is not shared with the other files.
    TLicitacoesDoArquivo m_licitacoes;
};

// ---------------------------------------------------------------------------
// PARTICIPACAO_PROC_LICIT_LOTE

static TConsulta ConsultaPARTICIPACAO_PROC_LICIT_LOTE(const TGeracao &g)
{
    // Adds up the final results of the items in the group: two items won at 100 and 50 by one
    // bidder give 150.
    const QString somas = QStringLiteral(R"(,
               SUM(L.PERCF) AS PERC_FINAL, SUM(L.VATOF) AS VALOR_FINAL)");
    // Takes the tenders that the item file leaves to this one, again at their last sitting. The
    // item's ACEITO is not tested here.
    const QString condicao = QStringLiteral(R"(
                   AND TRIM(UPPER(A.DISCR7)) LIKE '%GLOBAL%'
                   AND F.ULT_SESSAO = )") +
                             ultimaSessao(QStringLiteral("F.NUMLIC"));
    // No further columns are asked for, because VATOF and PERCF are already in the inner select;
    // `false` leaves the item number out of the grouping.
    return {lancesDaData(false, condicao, {}, somas, QStringLiteral("I.PLICLOTE_NUMEROLOTE, I.CODIF")),
            {Layout::ParametroEnvioImediato(g)}};
}

// Writes one offer per bidder, item group and status. The steps are those of the item file, but
// the zero test comes before the values are written, so nothing has to be cleared afterwards.
class TParticipacaoProcLicitLote : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaPARTICIPACAO_PROC_LICIT_LOTE(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString cg = lanceComum(r, m_licitacoes, false);
        const bool vencedor = r("VENCEDOR") == QLatin1String("S");
        QString habilitado = r("HABILITADO");
        // A qualified bidder with a total of zero is written as not qualified. A loser then has no
        // values either; a winner passes the next test through `vencedor`, so its zero is written
        // beside the "N".
        if (habilitado == QLatin1String("S") && r.Valor("VALOR_FINAL") == 0)
            habilitado = QStringLiteral("N");
        const QString tipoValor = r("TIPOVALOR");
        if (vencedor || habilitado == QLatin1String("S")) {
            if (tipoValor == QLatin1String("2") || tipoValor == QLatin1String("3")) {
                r.Define("PCPLICLOTE_Percentual", r("PERC_FINAL"));
                // The query brings only the final totals per group, so the same figure serves as
                // final and as original offer, here and for the values below.
                r.Define("PCPLICLOTE_PercPropostaOrig", r("PERC_FINAL"));
            } else if (tipoValor == QLatin1String("1")) {
                r.Define("PCPLICLOTE_ValorCotado", r("VALOR_FINAL"));
                r.Define("PCPLICLOTE_ValorPropostaOrig", r("VALOR_FINAL"));
            }
        }
        r.Define("PCPLICLOTE_Habilitado", habilitado);
        validaLance(r, QStringLiteral("PROC_LICIT_LOTE"), QStringLiteral(";PLICLOTE_NumeroLote"), {g.LOTE_NumeroLote},
                    cg);
    }

    TLicitacoesDoArquivo m_licitacoes;
};

// ---------------------------------------------------------------------------
// SUBCONTRATACAO_PROC_LICIT

static TConsulta ConsultaSUBCONTRATACAO_PROC_LICIT(const TGeracao &g)
{
    // Every sitting's final results, each bidder's own values.
    const QString somas = QStringLiteral(R"(,
               SUM(L.VATOF) AS SPLI_VALORSUBCONTRATACAO, SUM(L.PERCF) AS SPLI_PERCENTUALSUBCONTRATACAO)");
    // With no condition added, tenders of both kinds of judging and all their sittings come in.
    // The sitting is not a grouping column, so results equal in all nine grouping columns are
    // summed into one row.
    return {lancesDaData(true, {}, {}, somas, QStringLiteral("I.PLICLOTE_NUMEROLOTE, I.CODIF, I.IPLIC_NUMEROITEM")),
            {Layout::ParametroEnvioImediato(g)}};
}

// Writes the final results as subcontracted shares per item group, bidder and item. It does not go
// through lanceComum(): the situation comes from the tender, not from a fixed value.
class TSubcontratacaoProcLicit : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaSUBCONTRATACAO_PROC_LICIT(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString cg = participante(r);
        QString numero, modalidade;
        // Fills number and modality and answers the situation written below. It stands before
        // g.LOTE_NumeroLote is read.
        const QString situacao = m_licitacoes.Licitacao(r, numero, modalidade);
        validaCadastro(r, cg);
        // A share of nothing is no subcontracting; one without a value is
        // told.
        if (!r.Nulo("SPLI_VALORSUBCONTRATACAO") && r.Valor("SPLI_VALORSUBCONTRATACAO") == 0) {
            // Only a value that is present and zero drops the row; a null one goes on, which is
            // why Nulo() is asked first. The participant has been checked by then, so that check
            // covers dropped rows too.
            r.Ignora();
            return;
        }
        r.Define("PLIC_Data", r("PLIC_DATA"));
        r.Define("PLIC_Situacao", situacao);
        r.Define("PLICLOTE_NumeroLote", g.LOTE_NumeroLote);
        r.Define("IPLIC_NumeroItem", r("IPLIC_NUMEROITEM"));
        // The identification as the query gives it, without the mask that participante() puts on
        // CG_Identificacao.
        r.Define("SPLI_IdentifSubcontratado", r("CG_IDENTIFICACAO"));
        r.Define("SPLI_ValorSubcontratacao", r("SPLI_VALORSUBCONTRATACAO"));
        // For item group "0" the percentage is written as "0" whatever the query's sum is; the
        // value above is written in either case.
        r.Define("SPLI_PercentualSubcontratacao", g.LOTE_NumeroLote != QLatin1String("0")
                                                      ? r("SPLI_PERCENTUALSUBCONTRATACAO")
                                                      : QStringLiteral("0"));
    }

    TLicitacoesDoArquivo m_licitacoes;
};

// Ties each class to its table name and to the name given beside it. A new class of this kind
// needs its own line here. The first name is also the one that parent checks use, as with
// PARTICIPANTE_PROC_LICIT, so the two must be spelled alike.
void RegistraPropostas()
{
    RegistraArquivo<TConvidadoProcLicit>(QStringLiteral("CONVIDADO_PROC_LICIT"), QStringLiteral("Convidado_Proc_Licit"));
    RegistraArquivo<TParticipanteProcLicit>(QStringLiteral("PARTICIPANTE_PROC_LICIT"),
                                            QStringLiteral("Participante_Proc_Licit"));
    RegistraArquivo<TParticipanteProcLicitCertid>(QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID"),
                                                  QStringLiteral("Participante_Proc_Licit_Certid"));
    RegistraArquivo<TParticipacaoProcLicitItem>(QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM"),
                                                QStringLiteral("Participacao_Proc_Licit_Item"));
    RegistraArquivo<TParticipacaoProcLicitLote>(QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE"),
                                                QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE"));
    RegistraArquivo<TSubcontratacaoProcLicit>(QStringLiteral("SUBCONTRATACAO_PROC_LICIT"),
                                              QStringLiteral("SUBCONTRATACAO_PROC_LICIT"));
}
