/*
 * Describes annexes that print stored rows, without working out figures of their own. A
 * description starts as the item's catalogue entry and is given closures: one that writes the SQL
 * and fills its parameters, and one that either adds table columns or lays out a captioned block.
 * The code here runs no query while it builds a description; the closures work on the
 * ImpressaoAnexo handed to them later. Query and layout meet only through field names, so a column
 * or alias renamed on one side must be renamed on the other too.
 */
#include "reports/AnexosDigitados.h"

#include "reports/RegistroAnexos.h"

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kData = QStringLiteral("dd/mm/yyyy");
const double kLinha = 4.5; // one text line of a block, mm

// ---------------------------------------------------------------------------
// Block annexes: one block per row, a caption on the left and the row's
// values to its right, under optional headings. A value that needs more lines
// grows and pushes the lines below it down.

struct ColunaBloco {
    QString titulo; // heading over the column (blocks without headings: empty)
    // In mm. The widths also place the columns: each starts where the widths before it end.
    double largura = 40;
    // Used where the row gives no format of its own.
    QString formato = {};
    // Reaches the values only; the captions and the centred headings don't use it.
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

struct LinhaBloco {
    QString legenda;    // "\n" breaks it into lines
    // Field i goes under column i + 1, since column 0 holds the caption; fields beyond the last
    // column are left out. The first field also names the caption's label, so labels differ as
    // long as the rows' first fields do.
    QStringList campos; // a field per value column
    QString formato = {}; // of the values; empty: the column's
};

struct Bloco {
    std::vector<ColunaBloco> colunas; // the first holds the captions
    std::vector<LinhaBloco> linhas;
};

// The closure keeps its own copy of the block, so callers can pass a temporary. It only lays out
// the detail band: the fields it adds are tied to imp.CdsRel by name, and the values come from
// there.
std::function<void(ImpressaoAnexo &, ReportBand &)> corpoEmBloco(const Bloco &b)
{
    return [b](ImpressaoAnexo &imp, ReportBand &det) {
        const ReportFont legenda(kArial, 8, true);
        const ReportFont valor(kArial, 8);
        // Left edge of each column, relative to the block. Widths 60, 30 and 170 give 0, 60 and
        // 90, and a total of 260.
        std::vector<double> xs;
        double largura = 0;
        for (const ColunaBloco &c : b.colunas) {
            xs.push_back(largura);
            largura += c.largura;
        }
        // Centres the block on the usable width: a block of 260 on a width of 280 starts at 10. A
        // block wider than the page starts at 0 instead of at a negative position.
        const double x0 = qMax(0.0, (imp.Largura() - largura) / 2);
        // The headings over the columns, on every page.
        bool titulos = false;
        // One heading is enough to bring in the whole heading row, with bordered empty cells over
        // the columns that have none. A block without headings leaves the column header band
        // untouched.
        for (const ColunaBloco &c : b.colunas)
            titulos = titulos || !c.titulo.isEmpty();
        if (titulos) {
            ReportBand &cab = imp.Relatorio().columnHeader();
            for (size_t i = 0; i < b.colunas.size(); ++i)
                cab.addLabel(QStringLiteral("TituloBloco%1").arg(i + 1), {x0 + xs[i], 0, b.colunas[i].largura, kLinha + 1},
                             b.colunas[i].titulo)
                    .setFont(legenda)
                    .center()
                    .valign(Qt::AlignVCenter)
                    .border();
            cab.setHeight(kLinha + 1);
        }
        // The block has 1.5 mm above its first line, 1.5 between the last line and the rule, and
        // 1.5 below the rule. Nine one-line rows end at 1.5 + 9 x 4.5 = 42, which puts the rule at
        // 43.5 and the band's height at 45.
        double y = 1.5;
        for (const LinhaBloco &l : b.linhas) {
            // The caption's line breaks set the height of the row for its values too: one "\n"
            // makes two lines, 9 mm.
            const double altura = kLinha * (l.legenda.count(QLatin1Char('\n')) + 1);
            // value(0) gives an empty string when the row has no fields, where l.campos[0] would
            // read past the end; such a row prints its caption alone.
            det.addLabel(QStringLiteral("Leg_") + l.campos.value(0), {x0, y, b.colunas[0].largura, altura}, l.legenda)
                .setFont(legenda)
                .padding(0.8)
                .stretch();
            // Stops at the shorter of the two lists, so neither a missing field nor a missing
            // column is indexed.
            for (int i = 0; i < l.campos.size() && size_t(i + 1) < b.colunas.size(); ++i) {
                const ColunaBloco &c = b.colunas[size_t(i + 1)];
                // The row's format wins over the column's, which lets one amount stand among text
                // values in the same column.
                det.addField(l.campos[i], {x0 + xs[size_t(i + 1)], y, c.largura, altura}, imp.CdsRel, l.campos[i],
                             l.formato.isEmpty() ? c.formato : l.formato)
                    .setFont(valor)
                    .halign(c.alinhamento)
                    .padding(0.8)
                    .stretch();
            }
            // Advances by the height laid out here. What a value gains when it stretches at print
            // time isn't known yet and doesn't enter y.
            y += altura;
        }
        // A rule closes each block.
        det.addLine(QStringLiteral("FimBloco"), {x0, y + 1.5}, {x0 + largura, y + 1.5});
        det.setHeight(y + 3);
    };
}

// ---------------------------------------------------------------------------
// The rows of an annex table for the month (and entity).

enum class Periodo { MesAno, Data };

// Builds the whole select. The table name is pasted into the text, so pass only fixed names from
// the code; the month goes through p. The entity condition comes last and has to bring its own
// AND, because nothing here writes one before it.
QString doMes(ImpressaoAnexo &imp, SqlParams &p, const QString &tabela, Periodo periodo)
{
    // Both forms end in a space, which keeps the entity condition apart from them. MES and ANO are
    // compared as columns of the annex table; the year comes from CADCLI, and the scalar subselect
    // needs that table to yield a single row.
    const QString condicao = periodo == Periodo::Data
                                 ? imp.NoMes(p, QStringLiteral("DATA")) + QLatin1Char(' ')
                                 : QStringLiteral("MES = ") + imp.ParamMes(p) +
                                       QStringLiteral(" AND ANO = (SELECT CADCLI.MEXER FROM CADCLI) ");
    return QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ") + condicao + imp.CondicaoEntidade(p);
}

DescricaoAnexo doCatalogo(int item, const QString &tabela, Periodo periodo)
{
    DescricaoAnexo d = DescricaoDoCatalogo(item);
    // Captures by value: tabela is a reference to the caller's string, which may be gone by the
    // time the query is asked for.
    d.consulta = [tabela, periodo](ImpressaoAnexo &imp, SqlParams &p) { return doMes(imp, p, tabela, periodo); };
    return d;
}

// Adds the table layout to the period query. The column function receives the table to fill and
// names its fields as the annex table does, since the query is a SELECT *.
DescricaoAnexo emColunas(int item, const QString &tabela, Periodo periodo,
                         std::function<void(ImpressaoAnexo &, ReportTable &)> colunas)
{
    DescricaoAnexo d = doCatalogo(item, tabela, periodo);
    d.colunas = std::move(colunas);
    return d;
}

// Block annexes here are all keyed by month and year columns, so the period isn't a parameter. It
// fills corpo and leaves colunas as the catalogue entry has it.
DescricaoAnexo emBloco(int item, const QString &tabela, const Bloco &bloco)
{
    DescricaoAnexo d = doCatalogo(item, tabela, Periodo::MesAno);
    d.corpo = corpoEmBloco(bloco);
    return d;
}

// The law's number and date side by side under one caption.
void leiEData(ReportTable &t, const QString &legenda)
{
    // Call this before adding other columns: the span covers indexes 0 and 1, which are the law
    // and its date only when they are the first two. Their own headings stay empty because the
    // caption stands over both.
    t.add(QString(), 30, QStringLiteral("LEI"));
    t.add(QString(), 20, QStringLiteral("DATA"), kData, Qt::AlignHCenter);
    t.span(legenda, 0, 1);
}

// Caption, amount (or rate) in the block of the "REMUNERAÇÃO" annexes.
Bloco remuneracao(const std::vector<LinhaBloco> &linhas)
{
    // Two columns, so each row should carry exactly one field; a second would find no column and
    // be left out. The amount's format and right alignment come from the column, and the rows need
    // none.
    return Bloco{{{QStringLiteral("REMUNERAÇÃO"), 150}, {QStringLiteral("VALOR R$"), 40, kFormatoValor, Qt::AlignRight}},
                 linhas};
}

// ---------------------------------------------------------------------------
// Annex I: a select per role of the entity table.

struct Papel {
    // Completes the column names of the role: CONT reads NOME_CONT, RG_CONT, CPF_CONT and so on. A
    // new role needs the whole set of suffixed columns that the select in DescricaoAnexoI reads,
    // with CARGO_ only when cargo is null.
    const char *sufixo;
    const char *cargo; // fixed role; null: the role column
};
const Papel kPapeis[] = {
    {"AUTORID", nullptr}, {"CONT", "CONTADOR"}, {"TESOU", nullptr}, {"ORDENA", nullptr}, {"FINAN", nullptr},
};

} // namespace

// Turns columns into rows: the entity table keeps each role in its own set of columns, and one
// select per role gives them common aliases that the block then reads. The sort is by entity only,
// so the order of the roles in kPapeis doesn't decide the order of the blocks.
DescricaoAnexo DescricaoAnexoI()
{
    DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::I);
    // The union drops identical lines: within an entity, two roles held by
    // one person with the same data print once.
    d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
        // Asked for once, and the same text closes each select of the union.
        const QString entidade = imp.CondicaoEntidade(p);
        QStringList selects;
        for (const Papel &papel : kPapeis) {
            const QString s = QString::fromLatin1(papel.sufixo);
            // Both forms are cast to the same type so that CARGO matches across the union. CONT
            // gives CAST('CONTADOR' AS VARCHAR(45)), TESOU gives CAST(A.CARGO_TESOU AS
            // VARCHAR(45)).
            const QString cargo = papel.cargo ? QStringLiteral("CAST('%1' AS VARCHAR(45))").arg(QLatin1String(papel.cargo))
                                              : QStringLiteral("CAST(A.CARGO_%1 AS VARCHAR(45))").arg(s);
            // A role without a name gives no row. In PERIODO, 'Mandato ' takes 8 of the 20
            // characters and the slash 1, which leaves 11 for the two ends of the term: 'Mandato
            // 2021/2024' has 17. If either end is null, the concatenation makes the whole period
            // null. The two-argument arg() fills %1 and %2 in one pass, so the text put in for %2
            // isn't searched for markers again.
            selects << QStringLiteral("SELECT A.EMPRESA AS ENTIDADE, A.NOME_%1 AS NOME, %2 AS CARGO, A.RG_%1 AS RG, "
                                      "A.CPF_%1 AS CPF,\n"
                                      "       A.END_%1 AS ENDERECO, A.FONE_%1 AS TELEFONE, A.FILIACAO_%1 AS FILIACAO,\n"
                                      "       CAST('Mandato ' || A.INIMANDATO_%1 || '/' || A.FIMMANDATO_%1 AS VARCHAR(20)) "
                                      "AS PERIODO,\n"
                                      "       A.EMAIL_%1 AS EMAIL\n"
                                      "  FROM TABEMPRESA A\n"
                                      " WHERE A.NOME_%1 IS NOT NULL")
                               .arg(s, cargo) +
                           entidade;
        }
        return selects.join(QStringLiteral("\nUNION\n")) + QStringLiteral("\nORDER BY 1 ASC");
    };
    // The fields are the aliases of the union's first select, not columns of the entity table.
    d.corpo = corpoEmBloco(Bloco{{{QString(), 70}, {QString(), 180}},
                                 {{QStringLiteral("NOME"), {QStringLiteral("NOME")}},
                                  {QStringLiteral("CARGO"), {QStringLiteral("CARGO")}},
                                  {QStringLiteral("RG"), {QStringLiteral("RG")}},
                                  {QStringLiteral("CPF"), {QStringLiteral("CPF")}},
                                  {QStringLiteral("ENDERECO"), {QStringLiteral("ENDERECO")}},
                                  {QStringLiteral("TELEFONE"), {QStringLiteral("TELEFONE")}},
                                  {QStringLiteral("FILIAÇÃO"), {QStringLiteral("FILIACAO")}},
                                  {QStringLiteral("PERÍODO CARGO/MANDATO"), {QStringLiteral("PERIODO")}},
                                  {QStringLiteral("E-MAIL"), {QStringLiteral("EMAIL")}}}});
    return d;
}

// The query selects every column of the item's table, so the field names below must match the
// table's own names letter for letter. An item without a case gets its catalogue entry as it is,
// with no query or layout added.
DescricaoAnexo DescricaoAnexoDigitado(int item)
{
    // Builds the field list from plain names. They are read as Latin-1, which is enough for the
    // ASCII names used here; the accented captions go through QStringLiteral instead.
    const auto campos = [](std::initializer_list<const char *> l) {
        QStringList out;
        for (const char *c : l)
            out << QString::fromLatin1(c);
        return out;
    };
    switch (item) {
    case ItensAnexo::XXIII:
        return emColunas(item, QStringLiteral("QZVQX_ANX_XXIII"), Periodo::MesAno, [](ImpressaoAnexo &, ReportTable &t) {
            t.add(QStringLiteral("Número Processo"), 35, QStringLiteral("PROCESSO"));
            t.add(QStringLiteral("Nome do Executado"), 110, QStringLiteral("EXCECUTADO")).grow = true;
            t.add(QStringLiteral("Valor R$"), 30, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
            t.add(QStringLiteral("Situação (Judicial ou ExtraJudicial)"), 60, QStringLiteral("SITUACAO"));
        });
    case ItensAnexo::XXIV:
        // The DATA that picks the rows of the month is the same one leiEData prints beside the
        // law's number; VIGENCIA is only shown.
        return emColunas(item, QStringLiteral("QZVQX_ANX_XXIV"), Periodo::Data, [](ImpressaoAnexo &, ReportTable &t) {
            leiEData(t, QStringLiteral("Nº Lei/Data"));
            t.add(QStringLiteral("Segmento"), 50, QStringLiteral("SEGMENTO"));
            t.add(QStringLiteral("Vigência"), 20, QStringLiteral("VIGENCIA"), kData, Qt::AlignHCenter);
            t.add(QStringLiteral("Valor"), 28, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
            t.add(QStringLiteral("Tipo Benefício"), 45, QStringLiteral("TIPOBENEFICIO"));
            t.add(QStringLiteral("Finalidade"), 85, QStringLiteral("FINALIDADE"));
        });
    case ItensAnexo::XXV:
        return emColunas(item, QStringLiteral("QZVQX_ANX_XXV"), Periodo::Data, [](ImpressaoAnexo &, ReportTable &t) {
            leiEData(t, QStringLiteral("N.º Lei/Data"));
            t.add(QStringLiteral("Empresa Cadastrada"), 120, QStringLiteral("EMPRESA"));
            t.add(QStringLiteral("Vigência"), 25, QStringLiteral("VIGENCIA"), kData, Qt::AlignHCenter);
        });
    case ItensAnexo::XXIX:
        // Picked by DATA, the opening date in the first column, so a process appears in the month
        // it was opened.
        return emColunas(item, QStringLiteral("QZVQX_ANX_XXIX"), Periodo::Data, [](ImpressaoAnexo &, ReportTable &t) {
            t.add(QStringLiteral("Data de Abertura do Processo"), 30, QStringLiteral("DATA"), kData, Qt::AlignHCenter);
            t.add(QStringLiteral("N.º Processo na UG"), 35, QStringLiteral("PROCESSO"));
            t.add(QStringLiteral("Motivo"), 120, QStringLiteral("MOTIVO")).grow = true;
            t.add(QStringLiteral("Responsável pelas contas Tomadas"), 50, QStringLiteral("RESPONSAVEL")).grow = true;
        });
    case ItensAnexo::XXX:
        // The value column has no format because most rows are text; the amount brings its own in
        // the row.
        return emBloco(item, QStringLiteral("QZVQX_ANX_XXX"),
                       Bloco{{{QString(), 90}, {QString(), 170}},
                             {{QStringLiteral("N.º PROCESSO NA UNIDADE GESTORA"), campos({"PROCESSO"})},
                              {QStringLiteral("PERÍODO DAS CONTAS TOMADAS"), campos({"PERIODO"})},
                              {QStringLiteral("MOTIVO DA TOMADA DE CONTAS"), campos({"MOTIVO"})},
                              {QStringLiteral("RESPONSÁVEL PELAS CONTAS TOMADAS"), campos({"RESPONSAVEL"})},
                              {QStringLiteral("CPF DO RESPONSÁVEL PELAS CONTAS TOMADAS"), campos({"CPF"})},
                              {QStringLiteral("ENDEREÇO DO RESPONSÁVEL PELAS CONTAS TOMADAS"), campos({"ENDRESP"})},
                              {QStringLiteral("CONCLUSÃO"), campos({"CONCLUSAO"})},
                              {QStringLiteral("VALOR R$ DO DANO AO ERÁRIO"), campos({"VALOR"}), kFormatoValor},
                              {QStringLiteral("N.º PROCESSO DO QZV"), campos({"PROCESSO_QZV"})}}});
    case ItensAnexo::XXXII:
        // Two captions of one line and two of two lines take 9 + 18 = 27 mm, so the rule falls at
        // 30 and the band is 31.5 high. The breaks are set by hand to fit the 150 mm caption
        // column; move them if that width changes.
        return emBloco(
            item, QStringLiteral("QZVQX_ANX_XXXII"),
            remuneracao({{QStringLiteral("PROVENTOS E PENSÕES"), campos({"VL_PROV"})},
                         {QStringLiteral("OUTROS BENEFÍCIOS PREVIDENCIÁRIOS"), campos({"VL_OUTR"})},
                         {QStringLiteral("DESPESAS ADMINISTRATIVAS (art.17, § 3º, Portaria n.º 4.992/99 MAPS e\n"
                                         "Acórdão n.º 21/2005 - QZV/QX);"),
                          campos({"VL_DADM"})},
                         {QStringLiteral("DESPESAS COM APLICAÇÕES FINANCEIRAS (art. 17, § 4º, Portaria n.º\n"
                                         "4.992/99 MAPS e Acórdão n.º 21/2005 - QZV/QX)"),
                          campos({"VL_DAPL"})}}));
    case ItensAnexo::XXXIII:
        // One table row holds the four amounts side by side in its columns, and the block turns
        // them into four lines.
        return emBloco(
            item, QStringLiteral("QZVQX_ANX_XXXIII"),
            remuneracao({{QStringLiteral("SERVIDORES DA PREFEITURA"), campos({"VL_PREF"})},
                         {QStringLiteral("SERVIDORES DA CÂMARA"), campos({"VL_CAMA"})},
                         {QStringLiteral("SERVIDORES DA ADMINISTRAÇÃO INDIRETA"), campos({"VL_ADMI"})},
                         {QStringLiteral("INATIVOS E PENSIONISTAS ACIMA DO LIMENTE DO RGPS (arts. 22 e 25\n"
                                         "da ON n.º 03/2004 do MAPS)"),
                          campos({"VL_INAT"})}}));
    case ItensAnexo::XXXIV:
        // Each pair follows the order of the columns: the rate first, then its legal basis.
        // Swapped, the text would land in the narrow column with the number format.
        return emBloco(item, QStringLiteral("QZVQX_ANX_XXXIV"),
                       Bloco{{{QStringLiteral("IDENTIFICAÇÃO"), 60},
                              {QStringLiteral("ALÍQUOTA"), 30, kFormatoValor, Qt::AlignRight},
                              {QStringLiteral("FUNDAMENTO LEGAL"), 170}},
                             {{QStringLiteral("Contribuição  Patronal"), campos({"AL_PATRONAL", "FU_PATRONAL"})},
                              {QStringLiteral("Contribuição Servidores"), campos({"AL_SERVIDOR", "FU_SERVIDOR"})},
                              {QStringLiteral("Contribuição Inativos"), campos({"AL_INATIVOS", "FU_INATIVOS"})},
                              {QStringLiteral("Contribuição Pensionistas"), campos({"AL_PENSIONI", "FU_PENSIONI"})}}});
    case ItensAnexo::XLI: {
        DescricaoAnexo d =
            emColunas(item, QStringLiteral("QZVQX_ANX_XLI"), Periodo::MesAno, [](ImpressaoAnexo &, ReportTable &t) {
                t.add(QStringLiteral("Identificação da Despesas"), 120, QStringLiteral("DESCRICAO"));
                t.add(QStringLiteral("Valor R$"), 35, QStringLiteral("VALOR"), kFormatoValor, Qt::AlignRight);
            });
        // Assigning replaces whatever subtitles the catalogue entry brought; it doesn't add to
        // them.
        d.subtitulos = {QStringLiteral("(nos termos do art. 17, caput e parágrafos, da Portaria n.º 4.992/99")};
        return d;
    }
    case ItensAnexo::XLII:
        return emColunas(item, QStringLiteral("QZVQX_ANX_XLII"), Periodo::MesAno, [](ImpressaoAnexo &, ReportTable &t) {
            t.add(QStringLiteral("N.º do Item"), 20, QStringLiteral("N_ITEM"), kFormatoNumero, Qt::AlignHCenter);
            t.add(QStringLiteral("Documento/Informação Ausente"), 90, QStringLiteral("DOCUMENTO"));
            t.add(QStringLiteral("Motivo da Ausência"), 150, QStringLiteral("MOTIVO")).grow = true;
        });
    default:
        return DescricaoDoCatalogo(item);
    }
}

void RegistraAnexosDigitados()
{
    RegistroAnexos::Registra(DescricaoAnexoI());
    // An item added here also needs its case in DescricaoAnexoDigitado; without one, the bare
    // catalogue entry would be registered.
    for (const int item : {ItensAnexo::XXIII, ItensAnexo::XXIV, ItensAnexo::XXV, ItensAnexo::XXIX, ItensAnexo::XXX,
                           ItensAnexo::XXXII, ItensAnexo::XXXIII, ItensAnexo::XXXIV, ItensAnexo::XLI, ItensAnexo::XLII})
        RegistroAnexos::Registra(DescricaoAnexoDigitado(item));
}
