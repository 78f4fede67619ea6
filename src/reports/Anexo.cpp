/*
 * Turns the description of an annex and the choices made for it into a printable report. Prepara
 * drives the work: it fixes the period, lets the description write the query and bind its
 * parameters, opens CdsRel, then fills the bands from page header to summary. Two kinds of shared
 * state link the steps: the column positions that montaColunas stores and the group and total
 * read, and the running heights AlturaTotaisResumo and AlturaTotaisRodape, below which later steps
 * place their elements. The description's callbacks receive this object and use its parameter and
 * column helpers. Measures are in millimetres.
 */
#include "reports/Anexo.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "platform/ReportFormat.h"

namespace {

const QString kArial = QStringLiteral("Arial");
const double kLinha = 4.5;      // one text line of the header, mm
const double kEspacoAssina = 14; // room to sign above the rule
const double kLinhaTabela = 4.5; // one line of the annex's table

// Left, centre, right: the same order as the visibility flags in montaResumo, which are matched to
// these by index. The second text is the suffix of the signature fields, as in NOME_ESQUERDA.
const struct Lado {
    const char *regiao;
    const char *campo;
} kLados[] = {{"ppRegionESQ", "ESQUERDA"}, {"ppRegionCEN", "CENTRO"}, {"ppRegionDIR", "DIREITA"}};

} // namespace

// Fills in the catalogue item alone; query, columns and the other parts keep their defaults for
// the caller to set. An item the catalogue doesn't have gives a wholly default description, not an
// error.
DescricaoAnexo DescricaoDoCatalogo(int item)
{
    DescricaoAnexo d;
    if (const ItemAnexo *i = ItemDoCatalogo(item))
        d.item = *i;
    return d;
}

// An object can be made while DM is null, CdsRel then having no connection, but Prepara and Abre
// need DM to exist.
ImpressaoAnexo::ImpressaoAnexo(const DescricaoAnexo &descricao, const ContextoAnexo &contexto)
    : CdsRel(QStringLiteral("CdsRel"), DM ? &DM->Conexao : nullptr),
      m_d(descricao),
      m_c(contexto),
      m_rel(std::make_unique<Report>(descricao.item.relatorio))
{
}

ImpressaoAnexo::~ImpressaoAnexo() = default;

// Returns the placeholder to write in the SQL, such as ":MES", and adds the parameter only if the
// list has none of that name. Several conditions of one query can thus share a value. The first
// value bound wins: a later call with another value under the same name changes nothing.
QString ImpressaoAnexo::Liga(SqlParams &p, const QString &nome, const QVariant &valor)
{
    bool ligado = false;
    for (const SqlParam &x : p)
        ligado = ligado || x.name == nome;
    if (!ligado)
        p.push_back({nome, valor});
    return QLatin1Char(':') + nome;
}

QString ImpressaoAnexo::ParamMes(SqlParams &p) const { return Liga(p, QStringLiteral("MES"), Mes); }

// The month as a number, for comparing with numeric columns, where ParamMes binds the text as
// chosen: "07" there is 7 here. The separate names let one query use both.
QString ImpressaoAnexo::ParamMesNumero(SqlParams &p) const
{
    return Liga(p, QStringLiteral("MESNUM"), MesNumero);
}

QString ImpressaoAnexo::ParamDataFim(SqlParams &p) const { return Liga(p, QStringLiteral("DATAFIM"), FimMes); }

// The same day as ParamDataFim, but as dd/mm/yyyy text instead of a date.
QString ImpressaoAnexo::ParamDataFimTexto(SqlParams &p) const
{
    return Liga(p, QStringLiteral("DATAFIMTEXTO"), DataFim);
}

// The column goes in twice from one argument, while the month is bound as a parameter. The year
// comes from a subquery on CADCLI, which must give a single row.
QString ImpressaoAnexo::NoMes(SqlParams &p, const QString &coluna) const
{
    return QStringLiteral("EXTRACT(MONTH FROM %1) = %2 AND EXTRACT(YEAR FROM %1) = (SELECT CADCLI.MEXER FROM CADCLI)")
        .arg(coluna, ParamMes(p));
}

// Empty when the annex has no entity filter or the code is "0", so the caller can append the
// result unconditionally. Otherwise the code is bound between prefix and suffix; with
// codigoComBranco, "3" is bound as "3 ".
QString ImpressaoAnexo::CondicaoEntidade(SqlParams &p) const
{
    const ItemAnexo &i = m_d.item;
    if (i.prefixoEntidade.isEmpty() || m_c.CodEMP == QLatin1String("0"))
        return {};
    const QString codigo = i.codigoComBranco ? m_c.CodEMP + QLatin1Char(' ') : m_c.CodEMP;
    return i.prefixoEntidade + Liga(p, QStringLiteral("EMPRESA"), codigo) + i.sufixoEntidade;
}

// Datasets are kept by name and live as long as this object. Asking again for a name closes and
// reloads the same dataset, so a reference obtained earlier then shows the new rows; two result
// sets needed together must have different names.
SqlClientDataSet &ImpressaoAnexo::Abre(const QString &nome, const QString &sql, const SqlParams &p)
{
    auto &ds = m_outros[nome];
    if (!ds)
        ds = std::make_unique<SqlClientDataSet>(nome, &DM->Conexao);
    ds->Close();
    ds->SetCommandText(sql);
    ds->Params() = p;
    ds->Open();
    return *ds;
}

// Follows the page setup, so layout code relies on Prepara having set portrait or landscape first.
double ImpressaoAnexo::Largura() const { return m_rel->pageWidth(); }

// Columns count from 0. Positions exist only after montaColunas has run, so the query callback
// can't use them, while the body and totals callbacks can.
double ImpressaoAnexo::XColuna(int coluna) const { return m_xColunas.at(size_t(coluna)); }

double ImpressaoAnexo::LarguraColuna(int coluna) const { return m_largColunas.at(size_t(coluna)); }

void ImpressaoAnexo::LePeriodo()
{
    // Reopened to read the year afresh, not from rows loaded earlier.
    DM->CdsCliente.Close();
    DM->CdsCliente.Open();
    Ano = DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString();
    Mes = m_c.MesATU;
    MesNumero = Mes.toInt();
    // With month "02", year "2024" and "29" returned here, FimMes is 29 February 2024, DataFim
    // "29/02/2024" and DataFimPonto "29.02.2024".
    const QString dia = PegaDia(Mes, Ano);
    FimMes = QDate(Ano.toInt(), MesNumero, dia.toInt());
    DataFim = dia + QLatin1Char('/') + Mes + QLatin1Char('/') + Ano;
    DataFimPonto = dia + QLatin1Char('.') + Mes + QLatin1Char('.') + Ano;
    MesAno = QStringLiteral("Mês/Ano: ") + Mes + QLatin1Char('/') + Ano;
}

// The order matters: the period before the query, the page before anything that measures it, and
// the columns before what is aligned with them. Column positions and elements are added without
// clearing earlier ones, so one object is meant for one call.
Report &ImpressaoAnexo::Prepara()
{
    LePeriodo();

    // The rows.
    SqlParams params;
    // The callback adds to params while it writes the text, through the Param functions, which
    // read the period set just above.
    const QString sql = m_d.consulta ? m_d.consulta(*this, params) : QString();
    CdsRel.Close();
    CdsRel.SetCommandText(sql);
    CdsRel.Params() = params;
    CdsRel.Open();

    // The header's name: the entity's own or the client's.
    const bool semEntidade = m_d.item.prefixoEntidade.isEmpty();
    // An annex without an entity filter asks for 0. A code that isn't a number also becomes 0
    // through toInt.
    DM->Retorna_Entidade(semEntidade ? 0 : m_c.CodEMP.toInt());

    m_rel->setTitle(m_d.item.legenda);
    m_rel->setPage(m_d.retrato ? ReportPageSetup::a4Portrait() : ReportPageSetup::a4Landscape());
    m_rel->setPreviewZoom(m_d.zoom);
    m_rel->setDataSet(&CdsRel);
    montaCabecalho();
    montaColunas();
    if (m_d.corpo)
        m_d.corpo(*this, m_rel->detail());
    // Comes before the total, footer and summary because it may raise the two AlturaTotais
    // heights, from which those start.
    if (m_d.totais)
        m_d.totais(*this);
    montaTotal();
    montaRodape();
    montaResumo();
    return *m_rel;
}

// Stacks lines downwards with y as the next free position. With the date and page line on top, an
// annex number and no subtitles, the frame starts at 5, the text runs from 6 to 24, the frame ends
// at 25 and the band is 26.5 high.
void ImpressaoAnexo::montaCabecalho()
{
    ReportBand &cab = m_rel->pageHeader();
    const double W = Largura();
    const ReportFont normal(kArial, 8);
    const ReportFont negrito(kArial, 9, true);
    double y = 0;
    if (m_d.rodape == RodapeAnexo::NoCabecalho) {
        cab.addSystem(QStringLiteral("SysDataHora"), {0, 0, 60, kLinha}, ReportSystem::PrintDateTime).setFont(normal);
        cab.addSystem(QStringLiteral("SysPagina"), {W - 60, 0, 60, kLinha}, ReportSystem::PageNofM,
                      QStringLiteral("Página %1 de %2"))
            .setFont(normal)
            .right();
        y = kLinha + 0.5;
    }
    // The frame starts here, leaving the date and page line outside it.
    const double topo = y;
    y += 1;
    auto linha = [&](const QString &nome, const QString &texto, const ReportFont &fonte) {
        cab.addLabel(nome, {2, y, W - 4, kLinha}, texto).setFont(fonte).center().stretch();
        y += kLinha;
    };
    if (!m_d.item.numero.isEmpty())
        linha(QStringLiteral("LabAnexo"), QStringLiteral("ANEXO ") + m_d.item.numero.toUpper(),
              ReportFont(kArial, 10, true));
    cab.addField(QStringLiteral("NOME_ENTIDADE"), {2, y, W - 4, kLinha}, DM->Cabecalho, QStringLiteral("NOME_ENTIDADE"))
        .setFont(negrito)
        .center()
        .stretch();
    y += kLinha;
    linha(QStringLiteral("LabTitulo"), m_d.item.titulo, negrito);
    // Numbering from 1 gives each subtitle an element name of its own.
    for (int i = 0; i < m_d.subtitulos.size(); ++i)
        linha(QStringLiteral("LabSubtitulo%1").arg(i + 1), m_d.subtitulos.at(i), negrito);
    linha(QStringLiteral("MesAno"), MesAno, normal);
    y += 1;
    // Added last, once y tells its height. It stretches with the band because a long title can
    // grow past its one line when printed.
    cab.addBox(QStringLiteral("BoxCabecalho"), {0, topo, W, y - topo}).stretchWithBand();
    cab.setHeight(y + 1.5);
}

void ImpressaoAnexo::montaColunas()
{
    ReportTable tabela(&CdsRel);
    tabela.setFonts(ReportFont(kArial, 7, true), ReportFont(kArial, 7));
    if (m_d.colunas)
        m_d.colunas(*this, tabela);
    // Without columns there are no positions to align with, so the group is skipped too.
    if (tabela.columns().empty())
        return;
    // Centres the table; one wider than the page starts at 0 instead of a negative position. On a
    // width of 277 a table of 200 starts at 38.5.
    const double x0 = qMax(0.0, (Largura() - tabela.width()) / 2);
    double x = x0;
    for (const ReportColumn &c : tabela.columns()) {
        m_xColunas.push_back(x);
        m_largColunas.push_back(c.width);
        x += c.width;
    }
    tabela.build(m_rel->columnHeader(), x0, 0, m_rel->detail());
    montaGrupo(ReportFont(kArial, 7));
}

void ImpressaoAnexo::montaGrupo(const ReportFont &fonte)
{
    if (!m_d.grupo)
        return;
    const GrupoAnexo &g = *m_d.grupo;
    ReportGroup &grupo = m_rel->addGroup(QStringLiteral("Grupo") + g.campo, CdsRel, g.campo);
    grupo.setKeepTogether(g.junto);
    ReportBand &cab = grupo.header();
    double altura = 0;
    int n = 0;
    for (const CelulaGrupo &c : g.cabecalho) {
        // A last column below the first, as when none is given, means a cell of one column. From
        // column 1 to 3 the cell runs from the left edge of 1 to the right edge of 3.
        const int ultima = qMax(c.primeira, c.ultima);
        const double x = XColuna(c.primeira);
        const QRectF r(x, kLinhaTabela * c.linha, XColuna(ultima) + LarguraColuna(ultima) - x, kLinhaTabela);
        // A cell without a field is fixed text and gets a counted name; one with a field takes the
        // field's name.
        const QString nome = c.campo.isEmpty() ? QStringLiteral("LabGrupo%1").arg(++n) : c.campo;
        ReportElement &e = c.campo.isEmpty() ? cab.addLabel(nome, r, c.texto)
                                             : cab.addField(nome, r, CdsRel, c.campo, c.formato);
        e.setFont(fonte).halign(c.alinhamento).padding(0.8).border().stretchWithBand();
        if (c.cresce)
            e.stretch();
        else
            e.valign(Qt::AlignVCenter);
        // The band must hold its lowest row: a cell on row 1 spans 4.5 to 9, making it at least 9
        // high.
        altura = qMax(altura, r.bottom());
    }
    cab.setHeight(altura);
}

// The legend fills the space left of the total's column, ending 2 mm before it, so that column
// should not be the first. The block moves AlturaTotaisResumo down by 5 mm in all, and the date
// and signatures follow below.
void ImpressaoAnexo::montaTotal()
{
    if (!m_d.total)
        return;
    const TotalAnexo &t = *m_d.total;
    const QString soma = QStringLiteral("Total") + t.campo;
    m_rel->addSum(soma, CdsRel, t.campo);
    const ReportFont fonte(kArial, 7, true);
    const double x0 = XColuna(0);
    const double y = AlturaTotaisResumo + 0.5;
    Resumo()
        .addLabel(QStringLiteral("LabTotal"), {x0, y, XColuna(t.coluna) - x0 - 2, 4}, t.legenda)
        .setFont(fonte)
        .right();
    Resumo()
        .addVariable(soma, {XColuna(t.coluna), y, LarguraColuna(t.coluna) - 0.8, 4}, soma, t.formato)
        .setFont(fonte)
        .right();
    AlturaTotaisResumo = y + 4.5;
}

// Starts under what the totals callback put in the footer. With neither date nor page asked for
// here, the band keeps just that height.
void ImpressaoAnexo::montaRodape()
{
    ReportBand &rod = m_rel->pageFooter();
    const double y = AlturaTotaisRodape;
    double altura = y;
    const ReportFont fonte(kArial, 7);
    if (m_d.rodape == RodapeAnexo::DataHoraPagina || m_d.rodape == RodapeAnexo::DataHora) {
        rod.addSystem(QStringLiteral("SysDataHora"), {0, y + 0.5, 60, 4}, ReportSystem::PrintDateTime).setFont(fonte);
        altura = y + 4.5;
    }
    if (m_d.rodape == RodapeAnexo::DataHoraPagina)
        rod.addSystem(QStringLiteral("SysPagina"), {Largura() - 60, y + 0.5, 60, 4}, ReportSystem::PageNofM,
                      QStringLiteral("Página %1 de %2"))
            .setFont(fonte)
            .right();
    rod.setHeight(altura);
}

// Without totals or closing text the date is at 4, the signatures start at 22.5 and the band is
// 36.5 high.
void ImpressaoAnexo::montaResumo()
{
    ReportBand &res = m_rel->summary();
    const double W = Largura();
    double y = AlturaTotaisResumo + 4;
    const QString formato = QStringLiteral("dd \"de\" mmmm \"de\" yyyy\".\"");
    const ReportFont fonteData(kArial, 9);
    if (m_d.cidadeNaData) {
        const QString cidade = DM->CdsCliente.FieldByName(QStringLiteral("CID")).AsString().trimmed();
        Report *rel = m_rel.get();
        // The city is copied now, but the date is asked of the report when the text is evaluated.
        // The plain pointer is to the report that holds this element.
        res.addText(QStringLiteral("SysDataExtenso"), {0, y, W, kLinha},
                    [rel, cidade, formato] {
                        return cidade + QStringLiteral(", ") +
                               ReportFormat::formatDateTime(formato, rel->printDateTime());
                    })
            .setFont(fonteData)
            .center();
    } else {
        res.addSystem(QStringLiteral("SysDataExtenso"), {0, y, W, kLinha}, ReportSystem::PrintDate, formato)
            .setFont(fonteData)
            .center();
    }
    y += kLinha;
    if (!m_d.fecho.isEmpty()) {
        y += 3;
        res.addLabel(QStringLiteral("LabFecho"), {0, y, W, kLinha}, m_d.fecho).setFont(fonteData).center();
        y += kLinha;
    }
    y += kEspacoAssina;
    const bool mostra[] = {m_c.RegiaoESQ, m_c.RegiaoCEN, m_c.RegiaoDIR};
    const double largura = W / 3;
    const ReportFont fonte(kArial, 8);
    // A hidden region is still added in its own third, so the visible ones keep their places.
    // Elements inside are placed relative to the region.
    for (int i = 0; i < 3; ++i) {
        const QString lado = QString::fromLatin1(kLados[i].campo);
        ReportElement &r = res.addRegion(QString::fromLatin1(kLados[i].regiao), {largura * i, y, largura, 14});
        r.setVisible(mostra[i]);
        const double m = 6; // between the regions
        r.addLine(QStringLiteral("Linha") + lado, {m, 0.5}, {largura - m, 0.5});
        int n = 0;
        // Name, role and CPF sit at 1, 5 and 9 under the rule, ending at 13 within the region's
        // 14.
        for (const QString &campo : {QStringLiteral("NOME_"), QStringLiteral("CARGO_"), QStringLiteral("CPF_")}) {
            r.addField(campo + lado, {0, 1 + 4.0 * n, largura, 4}, DM->CdsAssinatura, campo + lado)
                .setFont(n == 0 ? ReportFont(kArial, 8, true) : fonte)
                .center();
            ++n;
        }
    }
    res.setHeight(y + 14);
}
