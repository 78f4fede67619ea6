/*
 * Keeps the register of laws in QZVQX_LEI, entered by hand or imported in bulk. The constructor
 * describes the table, fields, grid and save checks to the base class, then connects what the
 * description does not cover: the check of the amended law, the limit lookup and the import
 * button. These work on the same dataset, Cds, so the import is refused while a row is being
 * edited. AoMostrar loads the natures and AoEditar locks the entity of an existing law.
 */
#include "entry/ui/ULeiManual.h"

#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "app/ui/ULocLimite.h"
#include "entry/ImportaLeis.h"
#include "entry/ui/ui_ULeiManual.h"

#include <QPushButton>

namespace {

void informacao(const QString &texto)
{
    MessageService::show({texto, QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, nullptr});
}

} // namespace

TFrmLeiManual::TFrmLeiManual(QWidget *parent) : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmLeiManual>())
{
    setObjectName(QStringLiteral("FrmLeiManual"));
    Ui::FrmLeiManual &c = *m_campos;
    c.setupUi(PainelEdicao);
    RzBitBtn2 = AdicionaBotao(QStringLiteral("RzBitBtn2"), QStringLiteral("Importar"));

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Lançamento Manual de Leis");
    d.tabela = {QStringLiteral("CdsLei"),
                QStringLiteral("SELECT * FROM QZVQX_LEI ORDER BY EMPRESA, lei_ano,LEI_NUMERO ASCENDING"),
                ChaveEntrada::Nenhuma, {}, {}};
    d.campos = {{c.DBEdit4, QStringLiteral("EMPRESA")},
                {c.DBEdit1, QStringLiteral("LEI_NUMERO")},
                {c.dbanolei, QStringLiteral("LEI_ANO")},
                {c.DBComboBox1, QStringLiteral("ESFERA")},
                {c.DBComboBox2, QStringLiteral("NATUREZA")},
                {c.data, QStringLiteral("DATAAPROVACAO")},
                {c.DBComboBox4, QStringLiteral("LEI_ALTERA")},
                {c.DBEdit2, QStringLiteral("LEI_NUMEROALT")},
                {c.dbanoalt, QStringLiteral("LEI_ANOALT")},
                {c.DBComboBox3, QStringLiteral("LEI_TIPOALTERA")},
                {c.EvDBDateEdit1, QStringLiteral("LEI_DATAPUBLICACAO")},
                {c.DBEdit3, QStringLiteral("LEI_VEICCOMUNICACAO")},
                {c.EvDBDateEdit2, QStringLiteral("DATACADASTRO")},
                {c.DbLimLic_Cod, QStringLiteral("LIMLIC_COD")}};
    d.grade = {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 70},
               {QStringLiteral("LEI_NUMERO"), QStringLiteral("LEI Nº"), 70},
               {QStringLiteral("LEI_ANO"), QStringLiteral("ANO LEI"), 60},
               {QStringLiteral("ESFERA"), QStringLiteral("ESFERA"), 90},
               {QStringLiteral("NATUREZA"), QStringLiteral("NATUREZA"), 200},
               {QStringLiteral("DATAAPROVACAO"), QStringLiteral("DATAAPROVACAO"), 100},
               {QStringLiteral("LEI_ALTERA"), QStringLiteral("LEI_ALTERA"), 80},
               {QStringLiteral("LEI_NUMEROALT"), QStringLiteral("LEI_NUMEROALT"), 100},
               {QStringLiteral("LEI_ANOALT"), QStringLiteral("ANO LEI ALT."), 90},
               {QStringLiteral("LEI_TIPOALTERA"), QStringLiteral("LEI_TIPOALTERA"), 110}};
    d.ordenaGrade = true;
    d.duploCliqueAltera = true;
    d.entidade = c.DBEdit4;
    d.localizaEntidade = c.Locempresa;

    // Reads the field each time it is called, so the checks that use it follow the current row:
    // with LEI_ALTERA equal to "S" the amended law's number, year and type of change are required,
    // with another value none of the three is.
    auto alteraLei = [this] {
        return Cds.Active() && Cds.FieldByName(QStringLiteral("LEI_ALTERA")).AsString() == QLatin1String("S");
    };
    QLineEdit *local = c.DBEdit3;
    d.verificacoes = {
        Obrigatorio(c.DBEdit4, QStringLiteral("Entidade")),
        Obrigatorio(c.DBEdit1, QStringLiteral("Lei")),
        Obrigatorio(c.dbanolei, QStringLiteral("Ano da Lei")),
        Obrigatorio(c.DBComboBox1, QStringLiteral("Esfera")),
        Regra(local, QStringLiteral("Local de Publicação Obrigatório!!!"),
              [this, local] {
                  // True means the rule is broken. The place of publication is demanded just for
                  // spheres whose text begins with 3; for the others it may stay blank.
                  return Cds.FieldByName(QStringLiteral("ESFERA")).AsString().startsWith(QLatin1Char('3')) &&
                         CampoVazio(local);
              }),
        Obrigatorio(c.DBComboBox2, QStringLiteral("Natureza")),
        Obrigatorio(c.data, QStringLiteral("Data de Aprovação")),
        Obrigatorio(c.DBComboBox4, QStringLiteral("Altera Lei")),
        Quando(Obrigatorio(c.DBEdit2, QStringLiteral("Lei Alterada")), alteraLei),
        Quando(Obrigatorio(c.dbanoalt, QStringLiteral("Ano da Lei Alterada")), alteraLei),
        Quando(Obrigatorio(c.DBComboBox3, QStringLiteral("Tipo de Alteração")), alteraLei),
    };
    d.primeiroFoco = c.DBEdit4;
    // Altering starts at the sphere, since AoEditar disables the entity edit that takes the first
    // focus otherwise.
    d.focoAlterar = c.DBComboBox1;
    Configura(d);

    VerificaAoSair(c.dbanoalt, [this] { return DbAnoAltExit(); });
    EntidadeAoSair(c.DbLimLic_Cod);
    connect(c.RzRapidFireButton1, &QToolButton::clicked, this, &TFrmLeiManual::LocalizaLimite);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TFrmLeiManual::RzBitBtn2Click);
}

TFrmLeiManual::~TFrmLeiManual() = default;

bool TFrmLeiManual::AoMostrar()
{
    // Natures: the court's code in two digits, "-" and the first 27
    // characters of its description, in sorted order. A missing table is
    // reported; the register can still be used.
    QComboBox *natureza = m_campos->DBComboBox2;
    // Cleared before the folder is looked for, so showing the form again does not repeat the
    // items, and a failure leaves the list empty instead of stale.
    natureza->clear();
    if (!LePastaZelbo())
        return true;
    try {
        // The items are gathered here first and reach the combo after the whole table has been
        // read; an exception halfway adds none of them.
        QStringList itens;
        for (const ItemTabelaZelbo &i : ItensTabelaZelboObrigatoria(PathZelbo, QStringLiteral("NATUREZA_LEI.XML"),
                                                                     QStringLiteral("NLEI_CODIGO"),
                                                                     QStringLiteral("NLEI_DESCRICAO")))
            itens << StrZero1(i.codigo, 2) + QLatin1Char('-') + i.descricao.left(27);
        // The sort compares text, and the zero padding makes it agree with the numeric order:
        // "02-" comes before "10-", while an unpadded "2-" would come after it.
        itens.sort();
        natureza->addItems(itens);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    return true;
}

void TFrmLeiManual::AoEditar(bool incluindo)
{
    // The entity of a registered law stays as it is.
    if (!incluindo)
        m_campos->DBEdit4->setEnabled(false);
}

// Runs on leaving the year of the amended law and returns true when the pair is acceptable. A
// blank number means there is no law to look up, so it passes whatever the year holds; whether the
// number is required is left to the save checks.
bool TFrmLeiManual::DbAnoAltExit()
{
    Ui::FrmLeiManual &c = *m_campos;
    const QString numero = c.DBEdit2->text().trimmed();
    if (numero.isEmpty())
        return true;
    const QString ano = c.dbanoalt->text().trimmed();
    if (ano.isEmpty()) {
        MensagemSimples(QStringLiteral("Ano da Lei alterada não pode ser vazia"));
        c.dbanoalt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool existe = false;
    try {
        // The lookup needs both number and year. If it throws, the error is shown and the check
        // fails, but what was typed stays.
        existe = LeiExiste(numero, ano);
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
        return false;
    }
    if (!existe) {
        MensagemSimples(QStringLiteral("Nº e Ano da Lei não encontrado!"));
        // Clears the year alone and goes back to the number, which is kept so that it can be
        // corrected. The year then has to be typed again, and leaving it repeats the lookup.
        Escreve(QStringLiteral("LEI_ANOALT"), QVariant());
        c.DBEdit2->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TFrmLeiManual::LocalizaLimite()
{
    try {
        TFrmLocLimite loc(this);
        // The limit is taken from the row the lookup dialog is on when accepted. A cancel, a
        // closed dataset or an empty result leaves LIMLIC_COD untouched.
        if (loc.exec() == QDialog::Accepted && loc.CdsLocLimite.Active() && !loc.CdsLocLimite.IsEmpty())
            Escreve(QStringLiteral("LIMLIC_COD"), loc.CdsLocLimite.FieldByName(QStringLiteral("COD")).Value());
    } catch (const std::exception &ex) {
        ErroNaoTratado(ex);
    }
    // Reached after a choice, a cancel or an error alike. The test is needed because a disabled
    // edit cannot take the focus.
    if (m_campos->DbLimLic_Cod->isEnabled())
        m_campos->DbLimLic_Cod->setFocus(Qt::OtherFocusReason);
}

void TFrmLeiManual::RzBitBtn2Click()
{
    // ImportaLeis receives the form's own dataset, so it needs it open and must not run over a row
    // still being edited.
    if (!Cds.Active() || EmEdicao())
        return;
    ResultadoImportacao r;
    try {
        r = ImportaLeis(Cds);
    } catch (const std::exception &ex) {
        // The import may have stopped after touching Cds, so the controls are notified on this
        // path as well, before the error is shown.
        Ds->DataChanged();
        ErroNaoTratado(ex);
        return;
    }
    Ds->DataChanged();
    switch (r) {
    case ResultadoImportacao::SemRegistros:
        informacao(QStringLiteral("Não há registros para importar!!!"));
        break;
    // A failure the import reports by its return value; one that it throws has already been
    // handled in the catch above and never gets here.
    case ResultadoImportacao::Falhou:
        MessageService::show({QStringLiteral("Erro ao Efetuar a Importação!!!"), QStringLiteral("Erro"),
                              MsgIcon::Error, mbOK, mrOk, {}, this});
        break;
    case ResultadoImportacao::Importada:
        informacao(QStringLiteral("Importação Efetuada com Sucesso!!!"));
        break;
    }
}
