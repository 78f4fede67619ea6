/*
 * Builds the descriptions of six monthly annexes and hands them to the registry. Each description
 * starts from its catalogue entry and then gets two functions: one writes the query and adds its
 * parameters, the other lays out the columns over the aliases of that query. Neither function
 * captures anything, so a description can be built once at registration while entity, month and
 * client settings are read at each print. An alias in a SELECT and the field name in its column
 * must therefore change together. Annex XIX also describes a group heading, which relies on the
 * order of its rows.
 */
#include "reports/AnexosDespesa.h"

#include "app/BaseDados.h"
#include "platform/ReportFormat.h"
#include "reports/RegistroAnexos.h"

namespace {

const QString kData = QStringLiteral("dd/mm/yyyy");

// "NEMPG/year" of a commitment (XVIII and XIX).
const QString kEmpenhoAno = QStringLiteral("B.NEMPG || '/' || EXTRACT(YEAR FROM B.DATAE) AS EMPENHO");

} // namespace

// The query joins supplier and budget record with INNER JOIN, so an advance lacking either one
// does not print. The accountability test is an EXISTS and not a join because a join would repeat
// the advance for each DESPESAD row.
DescricaoAnexo DescricaoAnexoIX()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::IX);
    // Advances whose accountability exists, each once however many
    // accountability rows it has; the month of the commitment without a
    // year, the commitment date as the receipt date, the month's last day as
    // the deadline.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // The deadline is a parameter in the select list, where the database has no column to take
        // a type from; the CAST gives it one. The entity condition follows the previous condition
        // with only a blank between, so it has to bring its own AND or be empty. That is why the
        // literal before it ends in a space.
        return QStringLiteral("SELECT A.NEMPG, A.DATAE AS DATA_EMPENHO, B.NOME AS BENEFICIARIO,\n"
                              "       A.CATEC AS ELEMENTO_DESPESA, A.VADEM AS VALOR, A.DATAE AS DATA_RECEBIMENTO,\n"
                              "       CAST(") +
               imp.ParamDataFimTexto(p) +
               QStringLiteral(" AS VARCHAR(10)) AS PRAZO\n"
                              "  FROM DESPES A\n"
                              " INNER JOIN DESFOR B ON B.CODIF = A.CODIF\n"
                              " INNER JOIN DESDIS C ON C.FICHA = A.FICHA\n"
                              " WHERE A.TPEM = 'AD'\n"
                              "   AND EXISTS (SELECT 1 FROM DESPESAD D WHERE D.PKEMP = A.PKEMP) ") +
               imp.CondicaoEntidade(p) + QStringLiteral("\n   AND EXTRACT(MONTH FROM A.DATAE) = ") + imp.ParamMes(p);
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Nº Empenho"), 20, QStringLiteral("NEMPG"), kFormatoNumero, Qt::AlignHCenter);
        t.add(QStringLiteral("Data"), 18, QStringLiteral("DATA_EMPENHO"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Beneficiário"), 80, QStringLiteral("BENEFICIARIO")).grow = true;
        t.add(QStringLiteral("Elemento Despesa"), 30, QStringLiteral("ELEMENTO_DESPESA"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Valor R$"), 28, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Data Recebimento"), 25, QStringLiteral("DATA_RECEBIMENTO"), kData, Qt::AlignHCenter);
        // PRAZO takes no date mask because the query already delivers it as text, unlike the two
        // DATAE columns.
        t.add(QStringLiteral("Prazo Prestação de Contas"), 30, QStringLiteral("PRAZO"), {}, Qt::AlignHCenter);
    };
    return d;
}

// Prints one line per VKRBN_DIARIA row and not per commitment: a commitment with two trips gives
// two lines, each with its own total, destination and dates. A commitment of the right
// classification but without such a row is left out by the INNER JOIN.
DescricaoAnexo DescricaoAnexoX()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::X);
    // Commitments of the per-diem classification with their details.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // Concatenating NULL yields NULL in SQL, so both halves of DESTINO pass through COALESCE:
        // a city 'Recife' without a state gives 'Recife - ' and not an empty cell. The LIKE finds
        // the classification anywhere inside CATEC, so '3.3.90.14.00' matches too.
        return QStringLiteral("SELECT B.EMPRESA, A.NEMPG, A.DATAE AS DATA_EMPENHO, T.NOME AS BENEFICIARIO,\n"
                              "       T.VLR_TOTAL AS VALOR, COALESCE(T.CIDADE, '') || ' - ' || COALESCE(T.UF, '') AS DESTINO,\n"
                              "       T.MOTIVO, T.QTD AS DIARIAS, T.DT_SAIDA AS DATASAIDA, T.DT_CHEGADA AS DATARETORNO\n"
                              "  FROM DESPES A\n"
                              " INNER JOIN VKRBN_DIARIA T ON T.PKEMP = A.PKEMP\n"
                              " INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("A.DATAE")) +
               QStringLiteral("\n   AND A.CATEC LIKE '%3.3.90.14%' ") + imp.CondicaoEntidade(p);
    };
    d.colunas = [](ImpressaoAnexo &imp, ReportTable &t) {
        t.add(QStringLiteral("Nº Empenho"), 18, QStringLiteral("NEMPG"), kFormatoNumero, Qt::AlignHCenter);
        t.add(QStringLiteral("Data"), 18, QStringLiteral("DATA_EMPENHO"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Valor R$"), 24, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Beneficiário"), 55, QStringLiteral("BENEFICIARIO")).grow = true;
        t.add(QStringLiteral("Localidade/Destino"), 40, QStringLiteral("DESTINO")).grow = true;
        t.add(QStringLiteral("Motivo Viagem"), 66, QStringLiteral("MOTIVO")).grow = true;
        // This column joins two fields, so it has no field of its own and gets its name and text
        // function by hand. The reference returned by add is used only until the next add, so
        // nothing depends on it staying valid while the table grows.
        ReportColumn &periodo = t.add(QStringLiteral("Período Viagem"), 38, {}, {}, Qt::AlignHCenter);
        periodo.name = QStringLiteral("PERIODO");
        // The text function keeps this pointer and reads whichever row is current when it is
        // called. The ImpressaoAnexo that owns CdsRel must therefore outlive the columns of the
        // table.
        ClientDataSet *ds = &imp.CdsRel;
        periodo.text = [ds] {
            // Gives for example "03/05/2024 à 07/05/2024". The trim removes the outer blank left
            // when one of the dates formats to nothing.
            return (ReportFormat::display(ds->FieldByName(QStringLiteral("DATASAIDA")), kData) + QStringLiteral(" à ") +
                    ReportFormat::display(ds->FieldByName(QStringLiteral("DATARETORNO")), kData))
                .trimmed();
        };
        t.add(QStringLiteral("Qtde. Diárias"), 16, QStringLiteral("DIARIAS"), {}, Qt::AlignHCenter);
    };
    return d;
}

// Takes no entity condition, only the month of A.DATAE. The publication data come from subqueries
// and not from a join, so a procedure with several publications still gives one line, and one
// without publications stays on the list with both cells empty.
DescricaoAnexo DescricaoAnexoXVI()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XVI);
    d.zoom = 0.99;
    // The procedures opened in the month, of every entity; with the client's
    // numbering by modality the court's number (or the process number)
    // follows " NRO:". The first publication by its date, then its time.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // The client's setting is read here, while the query is being built, and not at
        // registration, so a change takes effect at the next print. Surrounding blanks are
        // ignored, but the comparison is exact: "M " selects the numbering by modality, "m" does
        // not.
        const bool porModalidade =
            DM->CdsCliente.FieldByName(QStringLiteral("QZVQX_NUMLIC")).AsString().trimmed() == QLatin1String("M");
        // With LICIT 'PE', PROCLIC '12' and ESPECIEQZV_NRO 7 the first form gives 'PE - 12 NRO:7',
        // the second 'PE - 12'. NUMPRO stands in only when ESPECIEQZV_NRO is NULL; an empty text
        // would be kept as it is.
        const QString modalidade =
            porModalidade ? QStringLiteral("A.LICIT || ' - ' || A.PROCLIC || ' NRO:' || COALESCE(A.ESPECIEQZV_NRO, A.NUMPRO)")
                          : QStringLiteral("A.LICIT || ' - ' || A.PROCLIC");
        // The two subqueries must keep the same filter and the same ORDER BY, since that is what
        // makes the date and the medium come from the same publication. Changing one alone could
        // pair the date of one notice with the medium of another.
        return QStringLiteral("SELECT ") + modalidade +
               QStringLiteral(" AS MODALIDADE,\n"
                              "       (SELECT FIRST 1 P.DTPUB FROM PUBLICLIC P WHERE P.NUMLIC = A.NUMLIC\n"
                              "         ORDER BY P.DTPUB || P.HORPUB) AS DTPUB,\n"
                              "       (SELECT FIRST 1 P.TIPOPUBL FROM PUBLICLIC P WHERE P.NUMLIC = A.NUMLIC\n"
                              "         ORDER BY P.DTPUB || P.HORPUB) AS TIPOPUBL,\n"
                              "       A.DISCR\n"
                              "  FROM CADLIC A\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("A.DATAE"));
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Modalidade e Nº Procedimento"), 80, QStringLiteral("MODALIDADE")).grow = true;
        t.add(QStringLiteral("Data Publ.Conv/Edital"), 25, QStringLiteral("DTPUB"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Veículo Comunicação"), 45, QStringLiteral("TIPOPUBL")).grow = true;
        t.add(QStringLiteral("Objeto"), 130, QStringLiteral("DISCR")).grow = true;
    };
    return d;
}

// A procedure needs both an award date (DTADJ) and a DTHOM inside the month to appear. Only items
// with SUBEM = 1 are read, so VENCEDOR is 'X' on every line.
DescricaoAnexo DescricaoAnexoXVII()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XVII);
    d.zoom = 0.99;
    // The winning items of the procedures awarded in the month, summed per
    // procedure and bidder; items without an expenditure record pass the
    // entity condition.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // The sum multiplies quantity by unit price per item, a NULL in either counting as 0: 10 x
        // 2.50 plus 4 x 5.00 gives 45.00. CADEST serves only as a join, and more than one row
        // there per CADPRO would multiply the sum. GROUP BY and ORDER BY go by column position, so
        // a column added before the sum has to be added to the grouping and the numbers checked
        // again.
        return QStringLiteral(
                   "SELECT DISTINCT\n"
                   "       CAST(CADLIC.LICIT || '-' || CADLIC.PROCLIC || ' NRO:' || CADLIC.NUMPRO AS VARCHAR(100))"
                   " AS MODALIDADE,\n"
                   "       CADLIC.DTHOM, CADLIC.DISCR AS OBJETO, DESFOR.INSMF, DESFOR.NOME,\n"
                   "       CASE WHEN CADPRO.SUBEM = 1 THEN 'X' ELSE '' END AS VENCEDOR,\n"
                   "       SUM(COALESCE(CADPRO.QUAN1 * CADPRO.VAUN1, 0)) AS VALOR_VENCEDOR\n"
                   "  FROM CADPRO\n"
                   " INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO\n"
                   " INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF\n"
                   " INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC\n"
                   "  LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA\n"
                   " WHERE (CADLIC.DTADJ IS NOT NULL)\n"
                   "   AND ") +
               imp.NoMes(p, QStringLiteral("CADLIC.DTHOM")) + QStringLiteral("\n   AND CADPRO.SUBEM = 1 ") +
               imp.CondicaoEntidade(p) + QStringLiteral("\n GROUP BY 1, 2, 3, 4, 5, 6\n ORDER BY 1, 4");
    };
    d.colunas = [](ImpressaoAnexo &imp, ReportTable &t) {
        t.add(QStringLiteral("Modalidade e N.º Procedimento"), 72, QStringLiteral("MODALIDADE")).grow = true;
        t.add(QStringLiteral("Data Homologação"), 22, QStringLiteral("DTHOM"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Objeto"), 72, QStringLiteral("OBJETO")).grow = true;
        ReportColumn &participante = t.add(QStringLiteral("CNPJ/Identificação Participantes"), 65);
        participante.name = QStringLiteral("PARTICIPANTE");
        participante.grow = true;
        ClientDataSet *ds = &imp.CdsRel;
        // Puts the supplier's INSMF on the first line of the cell and the name on the second, both
        // from the row current at the time of the call.
        participante.text = [ds] {
            return ds->FieldByName(QStringLiteral("INSMF")).AsString() + QLatin1Char('\n') +
                   ds->FieldByName(QStringLiteral("NOME")).AsString();
        };
        t.add(QStringLiteral("Vencedor"), 16, QStringLiteral("VENCEDOR"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Valor Proposta Vencedora (R$)"), 34, QStringLiteral("VALOR_VENCEDOR"), kFormatoValor,
              Qt::AlignRight);
    };
    return d;
}

// The joins are all LEFT, so a missing commitment, supplier or procurement record leaves empty
// cells where an INNER JOIN would drop the contract.
DescricaoAnexo DescricaoAnexoXVIII()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XVIII);
    // The contracts signed in the month, one line per commitment (once with
    // empty commitment columns when there is none), a contract's commitments
    // always in the same order.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // kEmpenhoAno refers to alias B, so DESPES must keep that alias here. Without a commitment
        // its concatenation is NULL and the cell stays empty. Position 7 in the ORDER BY is that
        // EMPENHO text, so the order is alphabetical: '10/2024' comes before '9/2024'. A
        // contract's VALOR repeats on each of its commitment lines, so adding up the column would
        // count it once per line.
        return QStringLiteral("SELECT DISTINCT A.CODIGO AS CONTRATO, A.DTASSI AS DATA_CONTRATO, C.NOME AS CREDOR,\n"
                              "       A.OBJETO, A.VALCON AS VALOR, A.VIGENI AS VIGENCIA,\n"
                              "       ") +
               kEmpenhoAno +
               QStringLiteral(", B.VADEM AS VALOR_EMPENHO,\n"
                              "       D.PROCLIC AS NUMERO_LICITACAO, B.CONVENIO\n"
                              "  FROM CONTRATOS A\n"
                              "  LEFT JOIN DESPES B ON B.CONTRATO = A.CODIGO\n"
                              "  LEFT JOIN DESFOR C ON C.CODIF = A.CODIF\n"
                              "  LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("A.DTASSI")) + QLatin1Char(' ') + imp.CondicaoEntidade(p) +
               QStringLiteral("\n ORDER BY A.CODIGO ASCENDING, 7");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Nº Contrato"), 18, QStringLiteral("CONTRATO"));
        t.add(QStringLiteral("Data"), 17, QStringLiteral("DATA_CONTRATO"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Credor"), 45, QStringLiteral("CREDOR")).grow = true;
        t.add(QStringLiteral("Objeto"), 62, QStringLiteral("OBJETO")).grow = true;
        t.add(QStringLiteral("Valor Contrato R$"), 25, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Data Vig."), 17, QStringLiteral("VIGENCIA"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("N.º NE/ANO"), 22, QStringLiteral("EMPENHO"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Valor NE (R$)"), 24, QStringLiteral("VALOR_EMPENHO"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Proc. Licit."), 20, QStringLiteral("NUMERO_LICITACAO"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Nº Convênio"), 18, QStringLiteral("CONVENIO"), {}, Qt::AlignHCenter);
    };
    return d;
}

// The month is that of the amendment (DTLAN), not of the contract. An amendment whose contract has
// no commitment still gives one row, with EMPENHO empty, so its heading is printed all the same.
DescricaoAnexo DescricaoAnexoXIX()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XIX);
    d.zoom = 0.99;
    // The amendments of the month with the commitments of their contract;
    // CHAVE (the amendment's term, 31 blanks and the contract) names the
    // group, so the rows come ordered by it.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // Term 2 of contract 45 gives the key 'ADITAMENTO Nº2', 31 blanks, then '45'. Having the
        // contract in the key keeps term 1 of two contracts in separate groups. The ORDER BY
        // positions 3 and 7 are CHAVE and EMPENHO; a column inserted before either shifts them and
        // could scatter the rows of a group. The reason is cut to its first 255 characters.
        return QStringLiteral("SELECT DISTINCT F.INSMF, F.NOME,\n"
                              "       'ADITAMENTO Nº' || A.TERMO || '") +
               QString(31, QLatin1Char(' ')) +
               QStringLiteral("' || A.CONTRATO AS CHAVE,\n"
                              "       SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS MOTIVO, A.DTLAN AS VIGENCIA, A.VALOR,\n"
                              "       ") +
               kEmpenhoAno +
               QStringLiteral("\n"
                              "  FROM CONTRATOSADITAMENTO A\n"
                              " INNER JOIN CONTRATOS CON ON CON.CODIGO = A.CONTRATO\n"
                              "  LEFT JOIN DESPES B ON B.CONTRATO = A.CONTRATO\n"
                              "  LEFT JOIN DESFOR F ON F.CODIF = CON.CODIF\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("A.DTLAN")) + QLatin1Char(' ') + imp.CondicaoEntidade(p) +
               QStringLiteral("\n ORDER BY 3, 7");
    };
    // Only the commitment prints on the lines; the rest heads the group.
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        // The first five columns have no field, so they stay blank on the lines, but their titles
        // and positions are needed: the heading cells below refer to columns by index, 0 to 5.
        // Inserting or moving a column here means renumbering those cells.
        t.add(QStringLiteral("Tipo Alteração/N.º"), 45);
        t.add(QStringLiteral("N.º Contrato Original"), 35);
        t.add(QStringLiteral("Motivo Alteração"), 100);
        t.add(QStringLiteral("Vigência"), 20);
        t.add(QStringLiteral("Valor R$"), 28);
        t.add(QStringLiteral("N.º NE"), 30, QStringLiteral("EMPENHO"), {}, Qt::AlignHCenter);
    };
    // The heading: the key over the first two columns, the reason, validity
    // and value under theirs; below, the supplier.
    GrupoAnexo g;
    // A new heading starts when this value changes, which works only while equal keys arrive next
    // to each other.
    g.campo = QStringLiteral("CHAVE");
    // The first three numbers of a cell are its first column, last column and heading row. Both
    // rows cover all six columns: row 0 as 0-1, 2, 3, 4 and 5, the last with an empty text, and
    // row 1 as 0, 1 and 2-5, which gives the supplier's name the widest cell.
    g.cabecalho = {
        {0, 1, 0, QStringLiteral("CHAVE")},
        {2, 2, 0, QStringLiteral("MOTIVO"), {}, Qt::AlignLeft, true},
        {3, 3, 0, QStringLiteral("VIGENCIA"), kData, Qt::AlignHCenter},
        {4, 4, 0, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight},
        CelulaGrupo::Texto(5, 5, 0, {}),
        CelulaGrupo::Texto(0, 0, 1, QStringLiteral("Fornecedor")),
        {1, 1, 1, QStringLiteral("INSMF")},
        {2, 5, 1, QStringLiteral("NOME")},
    };
    d.grupo = g;
    return d;
}

// An annex defined above reaches the registry from here only if it is in this list, so a new one
// needs its function added to it.
void RegistraAnexosDespesa()
{
    // The braced list owns the six descriptions and destroys them when the loop ends, so a pointer
    // or reference to d must not be kept beyond it.
    for (const DescricaoAnexo &d : {DescricaoAnexoIX(), DescricaoAnexoX(), DescricaoAnexoXVI(), DescricaoAnexoXVII(),
                                    DescricaoAnexoXVIII(), DescricaoAnexoXIX()})
        RegistroAnexos::Registra(d);
}
