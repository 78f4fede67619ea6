/*
 * Describes the annexes on assets and bank accounts, whose rows come from joins and balances
 * rather than from ready-made tables. Each function fills a catalogue entry with a query closure
 * and a column closure, and the two asset annexes also get a total over the movement's value.
 * Those two share one FROM and WHERE text, so its table aliases are a contract between it and the
 * select lists placed before it. The bank annex goes further: its column closure runs a second
 * query and keeps the result in memory for the cells to look up.
 */
#include "reports/AnexosPatrimonio.h"

#include "app/BaseDados.h"
#include "platform/ReportFormat.h"
#include "reports/RegistroAnexos.h"

#include <QSqlQuery>

#include <memory>

namespace {

// An asset movement of the month with its asset, sector and unit; the unit
// carries the entity.
QString movimentos(ImpressaoAnexo &imp, SqlParams &p, const QString &tipo)
{
    // Returns the text from FROM onward: the caller puts its select list in front and can append
    // more AND conditions. A is the movement, B the asset, C the sector and D the unit; E, the
    // reason, exists only for type "B", so only that annex can select from it. The joins are
    // inner, so a movement whose asset lacks a sector or unit, or a write-off without a matching
    // reason, doesn't print. The type is pasted into the SQL and must stay a fixed letter from the
    // code.
    return QStringLiteral("  FROM PT_MOVBEM A\n"
                          " INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV\n"
                          " INNER JOIN PT_CADPATS C ON C.CODIGO_SET = B.CODIGO_SET_ATU_PAT\n"
                          " INNER JOIN PT_CADPATD D ON D.CODIGO_DES = C.CODIGO_DES_SET\n") +
           (tipo == QLatin1String("B") ? QStringLiteral(" INNER JOIN PT_CADBAI E ON E.CODIGO_BAI = A.CODIGO_BAI_MOV\n")
                                       : QString()) +
           QStringLiteral(" WHERE A.TIPO_MOV = '") + tipo + QStringLiteral("'\n   AND ") +
           imp.NoMes(p, QStringLiteral("A.DATA_MOV")) + QLatin1Char(' ') + imp.CondicaoEntidade(p);
}

// Relies on B being the asset in movimentos. A null on either side of the slash makes the whole
// number null.
const QString kRegistro = QStringLiteral("B.CODIGO_GRU_PAT || '/' || B.CHAPA_PAT AS REG");

// The captions of the columns the court fills by hand.
const QString kLotacao = QStringLiteral("Lotação");
const QString kLicitacao = QStringLiteral("Procedimento Licitatório");

} // namespace

DescricaoAnexo DescricaoAnexoXXVI(const QString &origens)
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XXVI);
    d.consulta = [origens](ImpressaoAnexo &imp, SqlParams &p) {
        // One clause per ticked letter, joined by OR.
        QStringList clausulas;
        // Each letter gets a parameter of its own, such as ORIGEM_C and ORIGEM_D. Only the column
        // is put in upper case, so the letters must arrive that way to match.
        for (const QChar letra : origens)
            clausulas << QStringLiteral(" ( UPPER(B.ORIG_PAT) = ") +
                             ImpressaoAnexo::Liga(p, QStringLiteral("ORIGEM_") + letra, QString(letra)) +
                             QStringLiteral(" ) ");
        // The outer parentheses keep the ORs together: without them, every alternative after the
        // first would escape the month, type and entity conditions. With no letters there is no
        // clause, as empty parentheses would not be valid SQL.
        const QString origem =
            clausulas.isEmpty() ? QString() : QStringLiteral(" AND (") + clausulas.join(QStringLiteral(" OR ")) +
                                                  QStringLiteral(") ");
        // TRIM takes off blanks that may pad the shorter names to the length of the longest. 'C'
        // has no WHEN and is named by the ELSE, as is a null or unlisted letter.
        return QStringLiteral("SELECT TRIM(CASE UPPER(B.ORIG_PAT)\n"
                              "         WHEN 'D' THEN 'DOAÇÃO' WHEN 'F' THEN 'FAB. PRÓPRIA' WHEN 'P' THEN 'PERMUTA'\n"
                              "         WHEN 'O' THEN 'COMODATO' WHEN 'S' THEN 'DESAPROPRIAÇÃO' WHEN 'U' THEN 'USUCAPIÃO'\n"
                              "         WHEN 'L' THEN 'LOCAÇÃO' WHEN 'E' THEN 'EMPRÉSTIMO' WHEN 'M' THEN 'DESMEMBRAMENTO'\n"
                              "         WHEN 'I' THEN 'OUTRAS INCORPORAÇÕES' ELSE 'COMPRA' END) AS FORMA,\n"
                              "       ") +
               kRegistro + QStringLiteral(", B.DISCR_PAT, A.VALOR_MOV, B.NEMPG_PAT\n") +
               movimentos(imp, p, QStringLiteral("A")) + origem;
    };
    d.colunas = [](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Forma de Arquisição"), 38, QStringLiteral("FORMA"));
        t.add(QStringLiteral("Registro Patrimonial"), 30, QStringLiteral("REG"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Identificação"), 100, QStringLiteral("DISCR_PAT")).grow = true;
        t.add(kLotacao, 30);
        t.add(QStringLiteral("Valor R$"), 28, QStringLiteral("VALOR_MOV"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Nº NE"), 18, QStringLiteral("NEMPG_PAT"), kFormatoNumero, Qt::AlignHCenter);
        t.add(kLicitacao, 36);
    };
    // The 4 agrees with the place of VALOR_MOV counted from 0, after FORMA, REG, DISCR_PAT and the
    // blank Lotação column. Keep the two in step when columns are added or moved; the same goes
    // for annex XXVII.
    d.total = TotalAnexo{QStringLiteral("TOTAL:"), QStringLiteral("VALOR_MOV"), 4, QStringLiteral("###,###,###,##0.00")};
    return d;
}

DescricaoAnexo DescricaoAnexoXXVII()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XXVII);
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        return QStringLiteral("SELECT E.DESCRICAO_BAI AS MOTIVO_BAIXA, ") + kRegistro +
               QStringLiteral(", B.DISCR_PAT, A.VALOR_MOV\n") + movimentos(imp, p, QStringLiteral("B"));
    };
    // One format for the column and its total, so the two read alike; the part after the semicolon
    // puts the minus before the sign of a negative value.
    const QString dolar = QStringLiteral("$#,0.00;-$#,0.00");
    d.colunas = [dolar](ImpressaoAnexo &, ReportTable &t) {
        t.add(QStringLiteral("Motivo Baixa"), 50, QStringLiteral("MOTIVO_BAIXA")).grow = true;
        t.add(QStringLiteral("Registro Patrimonial"), 30, QStringLiteral("REG"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Identificação"), 100, QStringLiteral("DISCR_PAT")).grow = true;
        t.add(kLotacao, 30);
        t.add(QStringLiteral("Valor"), 28, QStringLiteral("VALOR_MOV"), dolar, Qt::AlignRight);
        t.add(kLicitacao, 36);
    };
    d.total = TotalAnexo{QStringLiteral("Total:"), QStringLiteral("VALOR_MOV"), 4, dolar};
    return d;
}

DescricaoAnexo DescricaoAnexoXXVIII()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::XXVIII);
    d.rodape = RodapeAnexo::DataHora;
    // Two halves over the treasury accounts, cash (3111) left out: the
    // others' balance as available, the investments' (3114) as investment.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        const QString data = imp.ParamDataFim(p);
        // Credits less debits from the account's first entry through the end date: credits of 1500
        // and debits of 400 give 1100. An account with no entries gives null, not 0. The subselect
        // refers to A.CONTA, so it works only inside a select where A is DESCON.
        const QString saldo = QStringLiteral("(SELECT CAST(SUM(O.CREDI) - SUM(O.DEBIT) AS NUMERIC(18,2))\n"
                                             "          FROM ORDCAI O WHERE O.CONTA = A.CONTA AND O.DTLAN <= ") +
                              data + QLatin1Char(')');
        // Takes the two amounts, the account filter and the entity condition. A blank branch
        // prints as 00000 and a blank account number as the internal code; CODCONTA carries that
        // code separately because the Conciliado column looks balances up by it.
        const QString metade = QStringLiteral(
            "SELECT A.BANCO, COALESCE(NULLIF(TRIM(A.AGENCIA), ''), '00000') AS AGENCIA,\n"
            "       COALESCE(NULLIF(TRIM(A.CONTAC), ''), CAST(A.CONTA AS VARCHAR(20))) AS CONTA,\n"
            "       A.RECUR AS DENOMINACAO,\n"
            "       %1 AS DISPONIVEL,\n"
            "       %2 AS APLICACAO,\n"
            "       A.CONTA AS CODCONTA\n"
            "  FROM DESCON A\n"
            " WHERE %3 %4");
        const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
        // The halves swap the balance and the zero, so an account fills one amount column. Their
        // filters can't both hold for an account, so UNION ALL repeats nothing and avoids merging
        // accounts that happen to print alike.
        return metade.arg(saldo, zero, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3114', '3111')"),
                          imp.CondicaoEntidade(p)) +
               QStringLiteral("\nUNION ALL\n") +
               metade.arg(zero, saldo, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 4) = '3114'"),
                          imp.CondicaoEntidade(p));
    };
    d.colunas = [](ImpressaoAnexo &imp, ReportTable &t) {
        ReportColumn &banco = t.add(QStringLiteral("Banco"), 16, {}, {}, Qt::AlignHCenter);
        banco.name = QStringLiteral("BANCO");
        // A pointer, not a copy: the cell closures read the dataset's current row as they print,
        // so the dataset must outlive them.
        ClientDataSet *ds = &imp.CdsRel;
        // The bank's number in three digits.
        banco.text = [ds] {
            // "1" prints as 001. Text that isn't a whole number, an empty one included, prints as
            // it stands.
            const QString b = ds->FieldByName(QStringLiteral("BANCO")).AsString().trimmed();
            bool numero = false;
            const int n = b.toInt(&numero);
            return numero ? ReportFormat::formatFloat(QStringLiteral("000"), n) : b;
        };
        t.add(QStringLiteral("Agência"), 24, QStringLiteral("AGENCIA"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Conta Corrente"), 32, QStringLiteral("CONTA"), {}, Qt::AlignHCenter);
        t.add(QStringLiteral("Denominação"), 90, QStringLiteral("DENOMINACAO")).grow = true;
        t.add(QStringLiteral("Disponível"), 34, QStringLiteral("DISPONIVEL"), kFormatoValor, Qt::AlignRight);
        t.add(QStringLiteral("Aplicação Financeira"), 34, QStringLiteral("APLICACAO"), kFormatoValor, Qt::AlignRight);
        // The bank's balance of the reconciliation at the date, per account,
        // read once: joined to the accounts, the reconciliation would be
        // worked out again for every account.
        SqlParams p;
        // This query has its own parameter set, apart from the one of the annex's main query.
        const QString data = imp.ParamDataFim(p);
        // Shared because the cell closure outlives this function, and copies of it then use the
        // same map.
        auto conciliado = std::make_shared<QHash<QString, double>>();
        QSqlQuery q = DM->Conexao.Exec(
            QStringLiteral("SELECT X.CONTA, CAST(SUM(X.SALDOBANCO) AS NUMERIC(18,2)) FROM CONCILIA(") + data +
                QStringLiteral(") X WHERE X.GRUPO = 5 GROUP BY X.CONTA"),
            p);
        // A null sum is left out of the map, so its account prints blank like one that isn't in
        // the reconciliation, and not as zero.
        while (q.next())
            if (!q.value(1).isNull())
                conciliado->insert(q.value(0).toString(), q.value(1).toDouble());
        ReportColumn &c = t.add(QStringLiteral("Conciliado"), 34, {}, {}, Qt::AlignRight);
        c.name = QStringLiteral("CONCILIADO");
        // Looks up by CODCONTA, not by the printed CONTA, which may be the bank's own number. Keys
        // are compared as text, so both queries must give the code in the same form.
        c.text = [ds, conciliado] {
            const auto it = conciliado->constFind(ds->FieldByName(QStringLiteral("CODCONTA")).AsString());
            return it == conciliado->cend() ? QString() : ReportFormat::formatFloat(kFormatoValor, *it);
        };
        // Columns 4 and 5 are Disponível and Aplicação Financeira. The last argument is the level,
        // so two captions stack over the same pair; Conciliado, at 6, stays outside them.
        t.span(QStringLiteral("Saldo Final R$"), 4, 5, 0);
        t.span(QStringLiteral("Em Conta Corrente"), 4, 5, 1);
    };
    return d;
}

void RegistraAnexosPatrimonio()
{
    // XXVI takes its default argument here, which fixes the letter C inside the query closure.
    // Other letters need a new description from DescricaoAnexoXXVI.
    for (const DescricaoAnexo &d : {DescricaoAnexoXXVI(), DescricaoAnexoXXVII(), DescricaoAnexoXXVIII()})
        RegistroAnexos::Registra(d);
}
