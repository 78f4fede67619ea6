/*
 * Describes the annexes on transfers between entities and on agreements, with the SQL of each
 * written out next to the columns that print it. Each query closure inserts the month condition on
 * the date that matters to that annex and then the entity condition, and the column closure picks
 * the results by alias. Grouping decides what counts as one printed line, so a change to a GROUP
 * BY changes the report's lines and not just its speed. Registration hands over finished
 * descriptions; the code here runs none of the queries.
 */
#include "reports/AnexosRepasses.h"

#include "reports/RegistroAnexos.h"

namespace {

const QString kData = QStringLiteral("dd/mm/yyyy");

// The columns of annexes IV and V, which differ only in the date field.
void colunasRepasse(ReportTable &t, const QString &data)
{
    // Both queries must supply ENTIDADE, VALOR, FINALIDADE and FUNDAMENTO under these aliases,
    // though each draws them from different tables. Their order in the select doesn't matter, as
    // the columns find them by name.
    t.add(QStringLiteral("Data"), 20, data, kData, Qt::AlignHCenter);
    t.add(QStringLiteral("Entidade Beneficiária"), 70, QStringLiteral("ENTIDADE")).grow = true;
    t.add(QStringLiteral("Valor"), 28, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
    t.add(QStringLiteral("Finalidade"), 66, QStringLiteral("FINALIDADE")).grow = true;
    t.add(QStringLiteral("Fundamento Legal"), 100, QStringLiteral("FUNDAMENTO")).grow = true;
}

} // namespace

DescricaoAnexo DescricaoAnexoIV()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::IV);
    // Commitments on extra-budgetary records of the transfer accounts
    // (3237), one line per commitment.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // Grouping by PKEMP is what keeps two commitments of the same day, creditor and account on
        // separate lines. The legal basis is read by a subselect on that same key, cut to 255
        // characters, which keeps PRODU out of the GROUP BY. ENTIDADE is the creditor's name from
        // DESFOR, not the entity's from TABEMPRESA. The space after 'S' separates it from the
        // entity condition that follows.
        return QStringLiteral("SELECT A.DATAE, E.NOME AS ENTIDADE, D.TITCO AS FINALIDADE,\n"
                              "       (SELECT SUBSTRING(X.PRODU FROM 1 FOR 255) FROM DESPES X\n"
                              "         WHERE X.PKEMP = A.PKEMP) AS FUNDAMENTO,\n"
                              "       SUM(A.VADEM) AS VALOR\n"
                              "  FROM DESPES A\n"
                              " INNER JOIN DESDIS B ON B.FICHA = A.FICHA\n"
                              " INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA\n"
                              " INNER JOIN CONPLA D ON D.BALCO = B.BALCO\n"
                              " INNER JOIN DESFOR E ON E.CODIF = A.CODIF\n"
                              " WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237'\n"
                              "   AND ") +
               imp.NoMes(p, QStringLiteral("A.DATAE")) + QStringLiteral("\n   AND B.EXTRA = 'S' ") +
               imp.CondicaoEntidade(p) + QStringLiteral("\n GROUP BY A.DATAE, E.NOME, D.TITCO, A.PKEMP");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) { colunasRepasse(t, QStringLiteral("DATAE")); };
    return d;
}

DescricaoAnexo DescricaoAnexoV()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::V);
    // Receipts of the transfer accounts linked to a transfer between
    // entities, summed per day, destination, account and history.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // Here ENTIDADE is the destination of the transfer, and the inner join on TRANSFENTIDADE
        // leaves out receipts without one. Unlike annex IV, no record key is in the GROUP BY:
        // receipts of 100 and 250 with the same day, destination, account title and history print
        // as one line of 350. A different history splits them, since it is the printed legal
        // basis.
        return QStringLiteral("SELECT A.DTLAN, C.NOME AS ENTIDADE, SUM(A.VAREC) AS VALOR, D.TITCO AS FINALIDADE,\n"
                              "       A.HISTO AS FUNDAMENTO\n"
                              "  FROM RECEIT A\n"
                              " INNER JOIN RECDIS B ON B.FICHA = A.FICHA\n"
                              " INNER JOIN TRANSFENTIDADE TR ON TR.TRANSFENTIDADE = A.TRANSFENTIDADE\n"
                              " INNER JOIN TABEMPRESA C ON C.EMPRESA = TR.ENTIDADEDESTINO\n"
                              " INNER JOIN CONPLA D ON D.BALCO = B.BALCO\n"
                              " WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237'\n"
                              "   AND ") +
               imp.NoMes(p, QStringLiteral("A.DTLAN")) + QStringLiteral("\n   AND B.EXTRA = 'S' ") +
               imp.CondicaoEntidade(p) + QStringLiteral("\n GROUP BY A.DTLAN, C.NOME, D.TITCO, A.HISTO");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) { colunasRepasse(t, QStringLiteral("DTLAN")); };
    return d;
}

DescricaoAnexo DescricaoAnexoXX()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XX);
    // The agreements signed in the month: party and grantor from the
    // creditors, the deadline from the accountability kind.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // DESFOR is joined twice, as B for the grantor and C for the party, so an agreement prints
        // only if both are found there. Three tables have a NOME, and the aliases keep them apart
        // for the columns. PRAZO skips the first four characters of TIPOPRES and takes up to 20
        // from the fifth on.
        return QStringLiteral("SELECT A.NUMCONV, A.DATA, C.NOME AS CONVENENTE, B.NOME AS CONCEDENTE,\n"
                              "       A.ESPECIF AS OBJETO, A.NOME AS AREA, A.VALOR, A.DATA AS VIGENCIA,\n"
                              "       SUBSTRING(A.TIPOPRES FROM 5 FOR 20) AS PRAZO\n"
                              "  FROM CADCONV A\n"
                              " INNER JOIN DESFOR B ON B.CODIF = A.CODIF_CONC\n"
                              " INNER JOIN DESFOR C ON C.CODIF = A.CODIF\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("A.DATA")) + QLatin1Char(' ') + imp.CondicaoEntidade(p) +
               QStringLiteral("\n ORDER BY A.DATA, A.NUMCONV");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Nº Convênio"), 22, QStringLiteral("NUMCONV"));
        t.add(QStringLiteral("Data"), 18, QStringLiteral("DATA"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Convenente"), 45, QStringLiteral("CONVENENTE")).grow = true;
        t.add(QStringLiteral("Concedente"), 45, QStringLiteral("CONCEDENTE")).grow = true;
        t.add(QStringLiteral("Objeto"), 50, QStringLiteral("OBJETO")).grow = true;
        t.add(QStringLiteral("Área de Aplicação"), 36, QStringLiteral("AREA")).grow = true;
        t.add(QStringLiteral("Valor Total R$"), 25, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Dt. Vigência"), 18, QStringLiteral("VIGENCIA"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Prazo Prestação\nContas"), 24, QStringLiteral("PRAZO")).grow = true;
    };
    return d;
}

DescricaoAnexo DescricaoAnexoXXI()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XXI);
    // The amendments of the month; the commitment number is the agreement's
    // earliest commitment (by date, then number), so that it does not change
    // from one print to the next.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // The month is tested on the amendment's own date, which is also the one printed as
        // Vigência, and the value is the amendment's, not the agreement's. With commitments 50 of
        // 10 March, 80 of 5 March and 62 of 5 March, the subselect gives 62. An agreement without
        // commitments gives a null number, but its amendment still prints, because a subselect
        // drops no rows as an inner join would.
        return QStringLiteral("SELECT 'Aditamento n.º ' || A.TERMO AS TIPO, B.NUMCONV, B.NOME AS IDENT,\n"
                              "       SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS MOTIVO, A.DTLAN AS VIGENCIA, A.VALOR,\n"
                              "       (SELECT FIRST 1 DES.NEMPG FROM DESPES DES\n"
                              "         WHERE DES.CONVENIO = A.CONVENIO\n"
                              "         ORDER BY DES.DATAE, DES.NEMPG) AS NEMPG\n"
                              "  FROM CADCONVADITAMENTO A\n"
                              " INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("A.DTLAN")) + QLatin1Char(' ') + imp.CondicaoEntidade(p) +
               QStringLiteral("\n ORDER BY A.DTLAN, B.NUMCONV, A.TERMO");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        // The long texts can grow to more lines; number, date and amounts keep a single-line
        // width, so check their columns before widening a format.
        t.add(QStringLiteral("Tipo Alteração/N.º"), 35, QStringLiteral("TIPO")).grow = true;
        t.add(QStringLiteral("Nº Convênio"), 24, QStringLiteral("NUMCONV"));
        t.add(QStringLiteral("Identificação do Convênio"), 62, QStringLiteral("IDENT")).grow = true;
        t.add(QStringLiteral("Motivo"), 82, QStringLiteral("MOTIVO")).grow = true;
        t.add(QStringLiteral("Vigência"), 18, QStringLiteral("VIGENCIA"), kData, Qt::AlignHCenter);
        t.add(QStringLiteral("Valor R$"), 25, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("N.º NE"), 18, QStringLiteral("NEMPG"), kFormatoNumero, Qt::AlignHCenter);
    };
    return d;
}

DescricaoAnexo DescricaoAnexoXXII()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XXII);
    // Granted (commitments) and received (revenue entries) per agreement and
    // day; the union drops identical lines and names its columns after the
    // first select, so the received sum is the fourth column.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // The same text serves both halves, which works because A is the agreement in each of
        // them; a condition on B or C would mean different tables.
        const QString entidade = imp.CondicaoEntidade(p);
        // Each half puts a typed zero in the other's amount, so the columns match across the
        // union. An agreement that granted 1000 and received 400 on one day gives two lines, not a
        // net 600. The sort goes by position: date, agreement number, granted amount from high to
        // low, then received. That prints the line of 1000 before the received one, whose granted
        // amount is 0.
        return QStringLiteral("SELECT A.NUMCONV, A.NOME, B.DATAE, CAST(0 AS NUMERIC(18,2)) AS VALOR_RECEBIDO,\n"
                              "       CAST(SUM(B.VADEM) AS NUMERIC(18,2)) AS VALOR_CONCEDIDO\n"
                              "  FROM CADCONV A\n"
                              " INNER JOIN DESPES B ON B.CONVENIO = A.CONVENIO\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("B.DATAE")) + QLatin1Char(' ') + entidade +
               QStringLiteral("\n GROUP BY A.NUMCONV, A.NOME, B.DATAE\n"
                              "UNION\n"
                              "SELECT A.NUMCONV, A.NOME, C.DTLAN, CAST(SUM(C.VAREC) AS NUMERIC(18,2)),\n"
                              "       CAST(0 AS NUMERIC(18,2))\n"
                              "  FROM CADCONV A\n"
                              " INNER JOIN RECEIT C ON C.CONVENIO = A.CONVENIO AND C.CONVENIO IS NOT NULL\n"
                              " WHERE ") +
               imp.NoMes(p, QStringLiteral("C.DTLAN")) + QLatin1Char(' ') + entidade +
               QStringLiteral("\n GROUP BY A.NUMCONV, A.NOME, C.DTLAN\n"
                              " ORDER BY 3, 1, 5 DESC, 4");
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        // Granted stands before received on paper, the reverse of the select; the field names make
        // the link, so the select's positions, which its ORDER BY uses, can stay as they are.
        t.add(QStringLiteral("N.º Convênio"), 30, QStringLiteral("NUMCONV"));
        t.add(QStringLiteral("Identificação do Convênio"), 110, QStringLiteral("NOME")).grow = true;
        t.add(QStringLiteral("Valor Transfência Concedida R$"), 45, QStringLiteral("VALOR_CONCEDIDO"), kFormatoValor,
              Qt::AlignRight);
        t.add(QStringLiteral("Valor Transfêrencia Recebito R$"), 45, QStringLiteral("VALOR_RECEBIDO"), kFormatoValor,
              Qt::AlignRight);
        // Also the date of the received lines: the union takes the name DATAE from its first half,
        // and the DTLAN of the second arrives under it.
        t.add(QStringLiteral("Data"), 22, QStringLiteral("DATAE"), kData, Qt::AlignHCenter);
    };
    return d;
}

void RegistraAnexosRepasses()
{
    // A new annex of this group has to be added to this list to be registered. Building the
    // descriptions only stores their closures, so this doesn't depend on the month or entity
    // chosen.
    for (const DescricaoAnexo &d : {DescricaoAnexoIV(), DescricaoAnexoV(), DescricaoAnexoXX(), DescricaoAnexoXXI(),
                                    DescricaoAnexoXXII()})
        RegistroAnexos::Registra(d);
}
