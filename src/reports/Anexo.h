#pragma once
// The print of a statutory annex. Every annex is a description (DescricaoAnexo):
// its catalogue item, its query, its columns and, for a few, its totals; the
// frame (ImpressaoAnexo) does the rest the same way for all of them:
//
//   1. the signature regions shown as the hub's context says;
//   2. the client row reopened, the year read from it;
//   3. the end-of-month date and the period label "Mês/Ano: 02/2016";
//   4. the entity condition (the annex's prefix, the code bound, its suffix)
//      only when the code is not "0";
//   5. CdsRel opened on the annex's query, every value bound;
//   6. the report header filled by TDM::Retorna_Entidade;
//   7. the report built, ready for the default output (the preview,
//      maximised, at the annex's zoom), which the annex windows send it to
//      (reports/ui/JanelasAnexos.h).
//
// Report frame: A4 landscape (portrait for the statement) with 6.35 mm
// margins; a box with "ANEXO II", the entity's name in bold, the title and the
// period; the column captions under it on every page; one line per row (or,
// for an annex grouped by a field, a heading per group over its lines, the
// group kept on one page); a footer with the date and time of printing on the
// left and "Página N de M" on the right; a summary with the annex's totals,
// the date of printing written out and the three signature regions (name,
// role and CPF of the entity's signatories). Without rows the header,
// captions, summary and signatures still print.
//
//   DescricaoAnexo d = DescricaoDoCatalogo(ItensAnexo::VI);
//   d.consulta = [](ImpressaoAnexo &imp, SqlParams &p) {
//       return "SELECT ... WHERE A.MES = " + imp.ParamMes(p) + " " + imp.CondicaoEntidade(p);
//   };
//   d.colunas = [](ImpressaoAnexo &, ReportTable &t) { t.add("Identificação", 120, "IDENTIFICACAO"); ... };
//   RegistroAnexos::Registra(d);
#include "platform/Report.h"
#include "platform/SqlClientDataSet.h"
#include "reports/CatalogoAnexos.h"

#include <QDate>
#include <QStringList>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// What the hub hands the annex: its public state at the moment of printing.
struct ContextoAnexo {
    QString CodEMP = QStringLiteral("0"); // "0": consolidated; otherwise the code without leading zeros
    QString MesATU = QStringLiteral("01"); // two digits
    bool RegiaoESQ = false;               // signature regions to print
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    bool SubTotal = true;     // "Imprimir SubTotais nas Páginas."
    bool SoAnalitica = false; // "Imprimir Somente Contas Analiticas"
};

// Where the date and time of printing and the page count go.
enum class RodapeAnexo {
    DataHoraPagina, // footer: date and time left, "Página N de M" right
    DataHora,       // footer: date and time only
    NoCabecalho,    // both at the top of the header
    Vazio,          // nowhere
};

class ImpressaoAnexo;

// A cell of a group's heading: a field, or a fixed text, under the columns
// `primeira` to `ultima` (0-based) of the annex's table, on line `linha` of
// the heading.
struct CelulaGrupo {
    int primeira = 0;
    int ultima = 0;
    int linha = 0;
    QString campo; // empty: the fixed `texto`
    QString texto;
    QString formato;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool cresce = false; // wraps, the heading growing with it

    CelulaGrupo(int primeira_, int ultima_, int linha_, const QString &campo_, const QString &formato_ = {},
                Qt::Alignment alinhamento_ = Qt::AlignLeft, bool cresce_ = false)
        : primeira(primeira_), ultima(ultima_), linha(linha_), campo(campo_), formato(formato_),
          alinhamento(alinhamento_), cresce(cresce_)
    {
    }
    // A cell of fixed text (empty: a blank cell).
    static CelulaGrupo Texto(int primeira, int ultima, int linha, const QString &texto)
    {
        CelulaGrupo c(primeira, ultima, linha, {});
        c.texto = texto;
        return c;
    }
};

// Rows grouped by a field (the query orders them by it): a heading per group
// above its detail lines.
struct GrupoAnexo {
    QString campo;
    std::vector<CelulaGrupo> cabecalho;
    bool junto = true; // a group that would straddle a page starts on the next
};

// A total of the summary: the caption right-aligned before the column, the
// sum of the field under it.
struct TotalAnexo {
    QString legenda;
    QString campo;
    int coluna = 0;
    QString formato;
};

struct DescricaoAnexo {
    ItemAnexo item;             // number, names, title, entity prefix
    QStringList subtitulos;     // title lines under the title
    bool retrato = false;       // A4 portrait instead of landscape
    double zoom = 0.8;          // of the preview
    RodapeAnexo rodape = RodapeAnexo::DataHoraPagina;
    // The query of CdsRel, its values bound into the parameters (ParamMes,
    // CondicaoEntidade...); may open further datasets first (Abre).
    std::function<QString(ImpressaoAnexo &, SqlParams &)> consulta;
    // The columns: captions on every page, one cell per column in each line.
    std::function<void(ImpressaoAnexo &, ReportTable &)> colunas;
    // Rows grouped under headings; none by default.
    std::optional<GrupoAnexo> grupo;
    // A sum of a column in the summary.
    std::optional<TotalAnexo> total;
    // Totals and other closing elements: elements added to the footer
    // (Rodape, from its top, height in AlturaTotaisRodape) and to the summary
    // above its date (Resumo, AlturaTotaisResumo), running values and hooks
    // of the report. Runs once the columns exist.
    std::function<void(ImpressaoAnexo &)> totais;
    // An annex that is a text rather than a table (the statement) fills the
    // detail band itself; it prints once per row.
    std::function<void(ImpressaoAnexo &, ReportBand &detalhe)> corpo;
    // Summary: the client's city before the date of printing, and a line
    // centred between the date and the signatures.
    bool cidadeNaData = false;
    QString fecho;
};

// A description with the catalogue's item filled in.
DescricaoAnexo DescricaoDoCatalogo(int item);

class ImpressaoAnexo {
public:
    ImpressaoAnexo(const DescricaoAnexo &descricao, const ContextoAnexo &contexto);
    ~ImpressaoAnexo();
    ImpressaoAnexo(const ImpressaoAnexo &) = delete;
    ImpressaoAnexo &operator=(const ImpressaoAnexo &) = delete;

    const DescricaoAnexo &Descricao() const { return m_d; }
    const ContextoAnexo &Contexto() const { return m_c; }

    // The period, built by LePeriodo from the client row's year and the
    // hub's month.
    void LePeriodo();
    QString Ano;          // "2016"
    QString Mes;          // "02"
    int MesNumero = 0;    // 2
    QDate FimMes;         // 2016-02-29
    QString DataFim;      // "29/02/2016"
    QString DataFimPonto; // "29.02.2016"
    QString MesAno;       // "Mês/Ano: 02/2016"

    // Values for the query: each binds its value (once) and answers the
    // placeholder to write into the text.
    QString ParamMes(SqlParams &p) const;       // the month as two digits ('02')
    QString ParamMesNumero(SqlParams &p) const; // the month as a number (2)
    QString ParamDataFim(SqlParams &p) const;   // the end-of-month date
    QString ParamDataFimTexto(SqlParams &p) const; // "29/02/2016" as text
    // Rows of the month: the month of the date column and its year, the
    // fiscal year of the client row.
    QString NoMes(SqlParams &p, const QString &coluna) const;
    // The annex's entity condition: its prefix, the code bound, its suffix;
    // empty for the consolidated view and for annexes without one.
    QString CondicaoEntidade(SqlParams &p) const;
    static QString Liga(SqlParams &p, const QString &nome, const QVariant &valor);

    // The annex's rows.
    SqlClientDataSet CdsRel;
    // A further dataset of this print (CdsSaldoAte), opened on the query.
    SqlClientDataSet &Abre(const QString &nome, const QString &sql, const SqlParams &p);

    Report &Relatorio() { return *m_rel; }
    double Largura() const;
    // Left edge and width of a column of the annex's table (0-based).
    double XColuna(int coluna) const;
    double LarguraColuna(int coluna) const;
    ReportBand &Rodape() { return m_rel->pageFooter(); }
    ReportBand &Resumo() { return m_rel->summary(); }
    double AlturaTotaisRodape = 0;
    double AlturaTotaisResumo = 0;

    // State of one print kept for an annex's hooks (running totals, the rows
    // of a second dataset), made empty on first use.
    template <class T>
    T &Estado()
    {
        if (!m_estado.has_value())
            m_estado = T();
        return std::any_cast<T &>(m_estado);
    }

    // The whole protocol up to the report, which it answers.
    Report &Prepara();

private:
    void montaCabecalho();
    void montaColunas();
    void montaGrupo(const ReportFont &fonte);
    void montaTotal();
    void montaRodape();
    void montaResumo();

    DescricaoAnexo m_d;
    ContextoAnexo m_c;
    std::unique_ptr<Report> m_rel;
    std::map<QString, std::unique_ptr<SqlClientDataSet>> m_outros;
    std::vector<double> m_xColunas;
    std::vector<double> m_largColunas;
    std::any m_estado;
};

// Display formats of the annexes.
inline const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");
inline const QString kFormatoNumero = QStringLiteral("#000000");
