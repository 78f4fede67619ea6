/*
 * Builds the entry forms for public titles and for the custodians, documents and movements tied to
 * them. Each constructor creates its widgets, fills a DescricaoEntrada with the bound columns,
 * grid and rules, hands it to Configura and only then attaches the lookups. The three child forms
 * start from DescricaoFilho and end with LigaComuns, giving both the same Comuns. They find their
 * title through titulo(), whose list shows the type text that the title form writes to
 * TIPOTITULONOME. Lists that come from XML tables are loaded in AoMostrar, not in the
 * constructors.
 */
#include "entry/ui/URPPSTitulo.h"

#include "app/ui/FuncoesForm.h"
#include "entry/Rpps.h"
#include "entry/ui/ui_URPPSTitulo.h"
#include "entry/ui/ui_URPPSTitulo_Custodiante.h"
#include "entry/ui/ui_URPPSTitulo_Doc.h"
#include "entry/ui/ui_URPPSTitulo_Mov.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

DataSetColumn coluna(const char *campo, const char *titulo, int largura, int decimais = -1)
{
    // Field names here are plain ASCII, but titles carry accents and have to be decoded as UTF-8:
    // read as Latin-1, "Mês" would show as "MÃªs". Price and rate columns pass 2 for decimais; the
    // others keep the default of -1.
    DataSetColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.decimals = decimais;
    return c;
}

// How a purchase or an operation was made (the dash is an en dash).
const QStringList kRealizacao = {
    QStringLiteral("1 – Pregão em plataforma eletrônica de negociação – SELIC"),
    QStringLiteral("2 – Pregão em plataforma eletrônica de negociação – CETIP"),
    QStringLiteral("3 – Pregão em plataforma eletrônica de negociação – SISBEX"),
    QStringLiteral("4 – Ofertas públicas do Tesouro Nacional"),
    QStringLiteral("5 – Balcão – negociação direta com DTVM"),
};

// The %1 after d.nome takes an optional alias, so each caller can choose the name of that result
// column. ORDER BY 1 sorts by the first column, the supplier code, which comes back as codigo and
// is read under that name when a row is chosen.
const QString kFornecedores = QStringLiteral("select d.codif as codigo, d.nome%1, d.insmf as CNPJ, d.ender as endereco, "
                                             "d.cep, d.cepci as cidade, d.uf  from desfor d where codtip = '01' ORDER BY 1");

// Broker or custodian: a supplier of type 01.
TFrmRpps::Consulta instituicao(QLineEdit *campo, QAbstractButton *botao, QLabel *rotulo, const QString &colunaNome,
                               std::function<void(const QVariant &)> escreve)
{
    // colunaNome does two jobs: it is the alias put into the SQL and the field read back from the
    // chosen row. It goes into the statement as it stands, so it must be a plain column
    // identifier.
    TFrmRpps::Consulta c;
    c.campo = campo;
    c.botao = botao;
    c.rotulo = rotulo;
    c.vazioConsulta = true;
    c.acha = [](const QString &codigo) { return NomeFornecedor(codigo, true); };
    c.titulo = QStringLiteral("Pesquisar Fornecedor ");
    // "NOME" needs no alias and leaves "d.nome, d.insmf"; "Instituicao_Custodiante" gives "d.nome
    // as Instituicao_Custodiante, d.insmf".
    c.sql = kFornecedores.arg(colunaNome == QLatin1String("NOME") ? QString() : QStringLiteral(" as ") + colunaNome);
    // The lambda outlives this function, so it holds copies of the label pointer, the column name
    // and the writer. Only the code goes to the record, through escreve; the name is just shown on
    // the label, which must live as long as the lookup.
    c.escolhe = [rotulo, colunaNome, escreve](ClientDataSet &e) {
        escreve(e.FieldByName(QStringLiteral("CODIGO")).Value());
        rotulo->setText(e.FieldByName(colunaNome).AsString());
    };
    return c;
}

// The title a custodian, document or movement belongs to (of any entity).
TFrmRpps::Consulta titulo(QLineEdit *campo, QAbstractButton *botao, QLabel *rotulo,
                          std::function<void(const QVariant &)> escreve)
{
    TFrmRpps::Consulta c;
    c.campo = campo;
    c.botao = botao;
    c.rotulo = rotulo;
    c.acha = DescricaoTitulo;
    c.titulo = QStringLiteral("Pesquisar Título Público ");
    // The quoted aliases are both the headings and the names that escolhe looks up below, so an
    // alias changed here must be changed there too.
    c.sql = QStringLiteral("SELECT codigo AS \"Codigo\", numtitulo AS \"Nº Título\", tipotitulo AS \"Tipo Título\", "
                           "TIPOTITULONOME AS \"Título Público\" FROM QZVQX_RPPS_TITULO");
    // Stores the title's code and shows its number and type text: number 15 with type text X gives
    // the label "15 - X".
    c.escolhe = [rotulo, escreve](ClientDataSet &e) {
        escreve(e.FieldByName(QStringLiteral("Codigo")).Value());
        rotulo->setText(e.FieldByName(QStringLiteral("Nº Título")).AsString() + QStringLiteral(" - ") +
                        e.FieldByName(QStringLiteral("Título Público")).AsString());
    };
    return c;
}

} // namespace

// ---------------------------------------------------------------------------
// Titles

TFrmRPPSTitulo::TFrmRPPSTitulo(QWidget *parent) : TFrmRpps(parent), m_campos(std::make_unique<Ui::FrmRPPSTitulo>())
{
    setObjectName(QStringLiteral("FrmRPPSTitulo"));
    Ui::FrmRPPSTitulo &c = *m_campos;
    // setupUi creates the widgets inside PainelEdicao and sets the pointers in c. Until it has
    // run, none of the c members used below may be touched.
    c.setupUi(PainelEdicao);
    ComboPeriodo(c.DBboxmes);
    SoDigitos(c.DBano);
    SoDigitos(c.dbcodif);
    // The movement form uses this same list, so a changed entry affects TIPOOPE here and FORMAREA
    // there.
    ItensComCodigo(c.cboperacao, kRealizacao);

    DescricaoEntrada d = Descricao(QStringLiteral("Títulos Públicos"), QStringLiteral("cdsRPPSTitulo"),
                                   QStringLiteral("QZVQX_RPPS_TITULO"));
    // Ties each widget to its column. TIPOTITULONOME is missing because no widget edits it; a rule
    // below writes it. The column names are repeated as text in the grid and in the Escreve calls,
    // so a renamed column has to be changed in all of them.
    d.campos = {{c.DBentidade, QStringLiteral("ENTIDADE")},          {c.DBboxmes, QStringLiteral("MES")},
                {c.DBano, QStringLiteral("ANO")},                    {c.dbnumtitulo, QStringLiteral("NUMTITULO")},
                {c.cbtitulo, QStringLiteral("TIPOTITULO")},          {c.dbdtemissao, QStringLiteral("DATAEMISSAO")},
                {c.dbdtvencto, QStringLiteral("DATAVCTO")},          {c.dbdtnegoc, QStringLiteral("DATANEG")},
                {c.dbcodif, QStringLiteral("CODIF")},                {c.dbqte, QStringLiteral("QTDCOMPRA")},
                {c.dbcompra, QStringLiteral("PRECOCOMPRA")},         {c.dbreferencia, QStringLiteral("PRECOREFERENCIA")},
                {c.DBvlunitario, QStringLiteral("PRECOATUAL")},      {c.dbjurosatual, QStringLiteral("TAXAJURO")},
                {c.dbjusrosop, QStringLiteral("TAXAJUROOPE")},       {c.cboperacao, QStringLiteral("TIPOOPE")}};
    // CODIGO is listed in the grid but has no widget in campos, so this form displays it without
    // offering it for editing.
    d.grade = {coluna("CODIGO", "Código", 60),           coluna("ENTIDADE", "Entidade", 60),
               coluna("MES", "Mês", 40),                 coluna("ANO", "Ano", 50),
               coluna("NUMTITULO", "Nº Titulo", 90),     coluna("TIPOTITULO", "Tipo", 50),
               coluna("DATAEMISSAO", "Emissão", 90),     coluna("DATAVCTO", "Vencimento", 90),
               coluna("DATANEG", "Negociação", 90),      coluna("QTDCOMPRA", "Qte", 60),
               coluna("PRECOCOMPRA", "Compra", 100, 2),  coluna("PRECOREFERENCIA", "Referência", 100, 2),
               coluna("PRECOATUAL", "Atual", 100, 2),    coluna("TAXAJURO", "Juros", 70, 2),
               coluna("TAXAJUROOPE", "Juros Operac.", 90, 2), coluna("TIPOOPE", "Operação", 60),
               coluna("CODIF", "Corretora", 70)};
    d.entidade = c.DBentidade;
    d.localizaEntidade = c.LocEmpresa;
    QComboBox *tipo = c.cbtitulo;
    // Each widget bound in campos has a required rule here. A newly bound column that must be
    // filled in needs its own entry in this list as well.
    d.verificacoes = {
        Obrigatorio(c.DBentidade, QStringLiteral("Entidade")),
        Obrigatorio(c.DBboxmes, QStringLiteral("Mês")),
        Obrigatorio(c.DBano, QStringLiteral("Ano")),
        Obrigatorio(c.dbnumtitulo, QStringLiteral("Nº do Título")),
        Obrigatorio(c.cbtitulo, QStringLiteral("Tipo do Título do Público")),
        Obrigatorio(c.dbdtemissao, QStringLiteral("Data de Emissão")),
        Obrigatorio(c.dbdtvencto, QStringLiteral("Data de Vencimento")),
        Obrigatorio(c.dbdtnegoc, QStringLiteral("Data de Negciação")),
        Obrigatorio(c.dbcodif, QStringLiteral("Corretora")),
        Obrigatorio(c.dbqte, QStringLiteral("Quantidade de Compra")),
        Obrigatorio(c.dbcompra, QStringLiteral("Valor da Compra")),
        Obrigatorio(c.dbreferencia, QStringLiteral("Valor de Referência")),
        Obrigatorio(c.DBvlunitario, QStringLiteral("Valor Unitário Atual")),
        Obrigatorio(c.dbjurosatual, QStringLiteral("Juros Atual")),
        Obrigatorio(c.dbjusrosop, QStringLiteral("Juros da Operação")),
        // The type's description is kept with the title for the child forms.
        Regra(nullptr, QString(),
              [this, tipo] {
                  // This rule is there for its side effect: it copies the combo's visible text
                  // into the record and returns false on both paths. With no type chosen the
                  // stored name is left as it was.
                  if (!tipo->currentText().isEmpty())
                      Escreve(QStringLiteral("TIPOTITULONOME"), tipo->currentText());
                  return false;
              }),
        Obrigatorio(c.cboperacao, QStringLiteral("Tipo da Operação")),
    };
    d.primeiroFoco = c.DBentidade;
    d.releAposExcluir = true;
    Configura(d);
    EntidadeAoSair(c.DBano);
    LigaNumeroAno(c.dbnumtitulo, 5);
    // A rate left blank is zero.
    for (auto [edit, campo] : {std::pair{c.dbjurosatual, "TAXAJURO"}, std::pair{c.dbjusrosop, "TAXAJUROOPE"}}) {
        // The lambda runs after the loop has ended, so it needs its own copies. Plain locals are
        // used because names from a structured binding cannot portably be captured before C++20.
        QLineEdit *e = edit;
        const QString nome = QString::fromLatin1(campo);
        // Text made only of spaces counts as blank and becomes 0; any other text is left alone.
        // Both rates also have a required rule, which a blank would otherwise meet.
        CompletaAoSair(e, [this, e, nome] {
            if (e->text().trimmed().isEmpty())
                Escreve(nome, 0);
        });
    }
    LigaConsulta(instituicao(c.dbcodif, c.BtnPesqForFin, c.lbl_nomefornec, QStringLiteral("NOME"),
                             [this](const QVariant &v) { Escreve(QStringLiteral("CODIF"), v); }));
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the ui_ headers
// included above supply it. The same holds for the other destructors below.
TFrmRPPSTitulo::~TFrmRPPSTitulo() = default;

// Reloads the title types each time it runs, once the base class has agreed to show the form. A
// failure while reading the table is reported, but the result is still true.
bool TFrmRPPSTitulo::AoMostrar()
{
    if (!TFrmRpps::AoMostrar())
        return false;
    try {
        // The table is read before the combo is cleared, so if reading throws, the combo keeps the
        // items it had.
        const QList<ItemTabelaZelbo> tipos =
            ItensTabelaZelbo(PathZelbo, QStringLiteral("TIPO_TITULO_PUBLICO.XML"), QStringLiteral("TTPUB_CODIGO"),
                             QStringLiteral("TTPUB_DESCRICAO"));
        QComboBox *combo = m_campos->cbtitulo;
        combo->clear();
        // The description is the visible text, which the rule in the constructor saves as
        // TIPOTITULONOME; the trimmed code travels with it as item data.
        for (const ItemTabelaZelbo &t : tipos)
            combo->addItem(t.descricao, t.codigo.trimmed());
        // QComboBox selects the first item added to an empty list. Without this reset the first
        // type would look chosen although the user had picked nothing.
        combo->setCurrentIndex(-1);
        AtualizaNomesTitulos(tipos);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    return true;
}

// ---------------------------------------------------------------------------
// What the child forms share

DescricaoEntrada TFrmRppsFilhoTitulo::DescricaoFilho(const QString &titulo, const QString &nomeCds,
                                                     const QString &tabela, const Comuns &c)
{
    // Prepares the part common to the child forms and returns it by value. The caller appends its
    // own fields and rules, sets the grid, which is not filled here, and passes the result to
    // Configura. The widgets in c must already exist, so setupUi has to come first.
    ComboPeriodo(c.mes);
    SoDigitos(c.ano);
    DescricaoEntrada d = Descricao(titulo, nomeCds, tabela);
    d.campos = {{c.mes, QStringLiteral("MES")}, {c.ano, QStringLiteral("ANO")}, {c.titulo, QStringLiteral("CODIGOTITULO")}};
    d.verificacoes = {Obrigatorio(c.mes, QStringLiteral("Mês")), Obrigatorio(c.ano, QStringLiteral("Ano"))};
    // The document number and name go together, but only numero is tested: a form that supplies
    // numero must supply nome too. The movement form gives neither.
    if (c.numero) {
        d.campos << CampoEntrada{c.numero, QStringLiteral("NUMDOC")} << CampoEntrada{c.nome, QStringLiteral("NOMEARQ")};
        d.verificacoes << Obrigatorio(c.numero, QStringLiteral("Nº do Documumento"))
                       << Obrigatorio(c.nome, QStringLiteral("Nome do Documento"));
    }
    d.verificacoes << Obrigatorio(c.titulo, QStringLiteral("Título Publico"));
    d.primeiroFoco = c.mes;
    return d;
}

void TFrmRppsFilhoTitulo::LigaComuns(const Comuns &c)
{
    // Choosing a title writes its code to CODIGOTITULO, the column DescricaoFilho binds to the
    // same widget.
    LigaConsulta(titulo(c.titulo, c.localizaTitulo, c.rotuloTitulo,
                        [this](const QVariant &v) { Escreve(QStringLiteral("CODIGOTITULO"), v); }));
    // A form without an attachment button, such as the movements, needs only the title lookup.
    if (!c.anexo)
        return;
    // c refers to a local of the calling constructor and is gone when the lambdas run, so they
    // capture copies of the widget pointers. Year and month are thus read when the attachment asks
    // for them, not when the form is built.
    QLineEdit *ano = c.ano;
    QComboBox *mes = c.mes;
    LigaAnexo({c.anexo, c.numero, c.nome, c.prefixo, false, nullptr, {}, [ano] { return ano->text(); },
               [mes] { return mes->currentText(); }});
}

// ---------------------------------------------------------------------------
// Custodians

TFrmRPPSTitulo_Custodiante::TFrmRPPSTitulo_Custodiante(QWidget *parent)
    : TFrmRppsFilhoTitulo(parent), m_campos(std::make_unique<Ui::FrmRPPSTitulo_Custodiante>())
{
    setObjectName(QStringLiteral("FrmRPPSTitulo_Custodiante"));
    Ui::FrmRPPSTitulo_Custodiante &c = *m_campos;
    c.setupUi(PainelEdicao);
    SoDigitos(c.DBcodif);
    // The values are matched by position: month, year, title, its button and label, then document
    // number, name, attachment button and prefix. Two widgets of the same type swapped here would
    // still compile.
    const Comuns comuns{c.DBboxmes, c.DBano,    c.DBcodtitulo, c.btn_loc_titulo,
                        c.lbl_titulo, c.DBNumdoc, c.DBNomeDoc, c.BtnArq, QStringLiteral("TPUBSCUST_")};
    DescricaoEntrada d = DescricaoFilho(QStringLiteral("Títulos Públicos Custodiante"),
                                        QStringLiteral("CdsRPPSTitulo_Custodiante"),
                                        QStringLiteral("QZVQX_RPPS_TITULO_CUSTO"), comuns);
    d.campos << CampoEntrada{c.dbdtinicio, QStringLiteral("DATAINICIO")} << CampoEntrada{c.DBcodif, QStringLiteral("CODIF")};
    d.grade = {coluna("CODIGO", "Código", 60),       coluna("CODIGOTITULO", "Tit. Pub.", 60),
               coluna("MES", "Mês", 40),             coluna("ANO", "Ano", 50),
               coluna("DATAINICIO", "Dt. Início", 90), coluna("CODIF", "Custodiante", 80),
               coluna("NUMDOC", "Nº Doc", 80),       coluna("NOMEARQ", "Nome Documento", 200)};
    d.verificacoes << Obrigatorio(c.dbdtinicio, QStringLiteral("Data Início"))
                   << Obrigatorio(c.DBcodif, QStringLiteral("Instituição Custodiante"));
    Configura(d);
    LigaComuns(comuns);
    // The alias makes the picker's name column appear as Instituicao_Custodiante, and the label is
    // filled from that same column. The code goes to CODIF, as in the title form.
    LigaConsulta(instituicao(c.DBcodif, c.btnPesqForFin, c.lbl_codif, QStringLiteral("Instituicao_Custodiante"),
                             [this](const QVariant &v) { Escreve(QStringLiteral("CODIF"), v); }));
}

TFrmRPPSTitulo_Custodiante::~TFrmRPPSTitulo_Custodiante() = default;

// ---------------------------------------------------------------------------
// Documents

TFrmRPPSTitulo_Doc::TFrmRPPSTitulo_Doc(QWidget *parent)
    : TFrmRppsFilhoTitulo(parent), m_campos(std::make_unique<Ui::FrmRPPSTitulo_Doc>())
{
    setObjectName(QStringLiteral("FrmRPPSTitulo_Doc"));
    Ui::FrmRPPSTitulo_Doc &c = *m_campos;
    c.setupUi(PainelEdicao);
    const Comuns comuns{c.DBboxmes, c.DBano,    c.DBcodtitulo, c.btn_loc_titulo,
                        c.lbl_titulo, c.DBNumdoc, c.DBNomeDoc, c.BtnArq, QStringLiteral("TPUBSDOC_")};
    DescricaoEntrada d = DescricaoFilho(QStringLiteral("Títulos Públicos Documentos"), QStringLiteral("cdsRPPSTitulo_Doc"),
                                        QStringLiteral("QZVQX_RPPS_TITULO_DOC"), comuns);
    // cbtipodoc gets its items in AoMostrar, so only the binding is made here.
    d.campos << CampoEntrada{c.dbdtinicio, QStringLiteral("DATADOC")} << CampoEntrada{c.cbtipodoc, QStringLiteral("TIPODOC")};
    d.grade = {coluna("CODIGO", "Código", 60),     coluna("CODIGOTITULO", "Cod Tit.", 60),
               coluna("DATADOC", "Data Doc.", 90), coluna("TIPODOC", "Tipo Doc.", 60),
               coluna("MES", "Mês", 40),           coluna("ANO", "Ano", 50),
               coluna("NUMDOC", "Nº Doc", 80),     coluna("NOMEARQ", "Nome Documento", 200)};
    d.verificacoes << Obrigatorio(c.dbdtinicio, QStringLiteral("Data Início"))
                   << Obrigatorio(c.cbtipodoc, QStringLiteral("Tipo do Documento"));
    Configura(d);
    LigaComuns(comuns);
}

TFrmRPPSTitulo_Doc::~TFrmRPPSTitulo_Doc() = default;

bool TFrmRPPSTitulo_Doc::AoMostrar()
{
    if (!TFrmRpps::AoMostrar())
        return false;
    // Only the document types of public titles.
    QComboBox *tipos = m_campos->cbtipodoc;
    // Cleared before the table is read, unlike the title form: if reading fails, the combo shows
    // no types rather than old ones.
    tipos->clear();
    try {
        for (const ItemTabelaZelbo &i : ItensTabelaZelbo(PathZelbo, QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"),
                                                         QStringLiteral("TDD_CODIGO"), QStringLiteral("TDD_DESCRICAO"))) {
            // Trimmed before comparing, since the test below is on exact text: " 120 " is
            // accepted, "0120" is not. Descriptions are cut to 60 characters.
            const QString codigo = i.codigo.trimmed();
            if (codigo == QLatin1String("120") || codigo == QLatin1String("121") || codigo == QLatin1String("122"))
                tipos->addItem(i.descricao.trimmed().left(60), codigo);
        }
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Placed after the catch so that no type is preselected, even when loading stopped partway.
    tipos->setCurrentIndex(-1);
    return true;
}

// ---------------------------------------------------------------------------
// Movements

TFrmRPPSTitulo_Mov::TFrmRPPSTitulo_Mov(QWidget *parent)
    : TFrmRppsFilhoTitulo(parent), m_campos(std::make_unique<Ui::FrmRPPSTitulo_Mov>())
{
    setObjectName(QStringLiteral("FrmRPPSTitulo_Mov"));
    Ui::FrmRPPSTitulo_Mov &c = *m_campos;
    c.setupUi(PainelEdicao);
    ItensComCodigo(c.cbtipodoc, {QStringLiteral("1 – Saldo"), QStringLiteral("2 – Venda"), QStringLiteral("3 – Resgate"),
                                 QStringLiteral("4 – Valorização/Desvalorização")});
    ItensComCodigo(c.cbdbrealizacao, kRealizacao);
    // Filled by name because the document and attachment members are left out; DescricaoFilho and
    // LigaComuns then skip those parts.
    Comuns comuns;
    comuns.mes = c.DBboxmes;
    comuns.ano = c.DBano;
    comuns.titulo = c.DBcodtitulo;
    comuns.localizaTitulo = c.btn_loc_titulo;
    comuns.rotuloTitulo = c.lbl_titulo;
    DescricaoEntrada d = DescricaoFilho(QStringLiteral("Títulos Públicos Movimentação"),
                                        QStringLiteral("cdsRPPSTitulo_Mov"), QStringLiteral("QZVQX_RPPS_TITULO_MOV"), comuns);
    // Some columns differ in meaning from the title form. TIPOOPE holds the kind of movement here,
    // while the way it was made goes to FORMAREA; in the title, TIPOOPE holds the way. Likewise
    // dbjusrosop feeds TAXAJURO here but TAXAJUROOPE there.
    d.campos << CampoEntrada{c.dbdtinicio, QStringLiteral("DATAOPE")} << CampoEntrada{c.cbtipodoc, QStringLiteral("TIPOOPE")}
             << CampoEntrada{c.dbnumaut, QStringLiteral("NUMAUT")} << CampoEntrada{c.dbnota, QStringLiteral("NUMNOTA")}
             << CampoEntrada{c.cbdbrealizacao, QStringLiteral("FORMAREA")} << CampoEntrada{c.dbqte, QStringLiteral("QTD")}
             << CampoEntrada{c.DBvlunitario, QStringLiteral("PRECOUNIT")}
             << CampoEntrada{c.dbcompra, QStringLiteral("VALORTOTAL")}
             << CampoEntrada{c.dbreferencia, QStringLiteral("PRECOREFERENCIA")}
             << CampoEntrada{c.dbjusrosop, QStringLiteral("TAXAJURO")};
    d.grade = {coluna("CODIGO", "Código", 60),          coluna("MES", "Mês", 40),
               coluna("ANO", "Ano", 50),                coluna("CODIGOTITULO", "Cod Tit.", 60),
               coluna("DATAOPE", "Data Oper.", 90),     coluna("NUMAUT", "Nº Aut./Resg.", 90),
               coluna("TIPOOPE", "Operação", 60),       coluna("NUMNOTA", "Nota Negoc.", 90),
               coluna("FORMAREA", "Realização", 70),    coluna("QTD", "Qte", 60),
               coluna("PRECOUNIT", "R$ Unit.", 100, 2), coluna("VALORTOTAL", "R$ Total", 100, 2),
               coluna("PRECOREFERENCIA", "R$ Referência", 100, 2), coluna("TAXAJURO", "Juros Operação", 90, 2)};
    // Of the fields added above, NUMAUT is the only one without a required rule. A blank rate is
    // not turned into zero as in the title form, so it has to be typed.
    d.verificacoes << Obrigatorio(c.dbnota, QStringLiteral("Nota de Negociação"))
                   << Obrigatorio(c.cbdbrealizacao, QStringLiteral("Forma de Realização"))
                   << Obrigatorio(c.dbdtinicio, QStringLiteral("Data Início"))
                   << Obrigatorio(c.cbtipodoc, QStringLiteral("Tipo de Operação"))
                   << Obrigatorio(c.dbqte, QStringLiteral("Quantidade"))
                   << Obrigatorio(c.DBvlunitario, QStringLiteral("Valor Unitário"))
                   << Obrigatorio(c.dbcompra, QStringLiteral("Valor Total da Compra"))
                   << Obrigatorio(c.dbreferencia, QStringLiteral("Valor de Referência"))
                   << Obrigatorio(c.dbjusrosop, QStringLiteral("Juros da Operação"));
    Configura(d);
    LigaNumeroAno(c.dbnumaut, 5);
    LigaComuns(comuns);
}

TFrmRPPSTitulo_Mov::~TFrmRPPSTitulo_Mov() = default;
