/*
 * Edits the rows of QZVQX_DOCDIVERSOS through the common entry form. The constructor binds
 * controls to columns and hands Configura a list of checks that tie the period to the document
 * type, and the publication's number and page to its medium. AoMostrar fills the two court-table
 * combos, and AoEditar prepares the controls when a row is opened for editing. AplicaRegras then
 * follows two of the combos and enables the dependent fields. The checks read the dataset Cds
 * while AplicaRegras reads the combos' texts, so a change to the publication media has to be made
 * in both.
 */
#include "entry/ui/UDocumentosDiversos.h"

#include "app/Funcoes.h"
#include "entry/ui/ui_UDocumentosDiversos.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Compared with the whole text of the load type combo, so it must stay identical to that item's
// caption; otherwise the reference date stays disabled.
const QString kEnvioImediato = QStringLiteral("CARGA DE ENVIO IMEDIATO");

// A court table's rows as "<code zero-padded to `digitos`> - <description>",
// each item storing its code.
void PreencheComCodigo(QComboBox *combo, QList<ItemTabelaZelbo> itens, int digitos)
{
    // The list was received by value, so rewriting descriptions here leaves the caller's rows
    // alone. With three digits, code 7 is shown as "007 - " and its description, while the item's
    // code stays unchanged.
    for (ItemTabelaZelbo &i : itens)
        i.descricao = StrZero(digitos, i.codigo) + QStringLiteral(" - ") + i.descricao;
    PreencheCombo(combo, itens);
}

// Whether `texto` is one of the values of `lista` ("1,2,3"): an empty
// choice is not.
bool UmDe(const QString &texto, const QString &lista)
{
    // Compares whole elements, with case: "12" is not found in "1,2,3", nor "qua" in "Qua,Sem".
    return !texto.isEmpty() && lista.split(QLatin1Char(',')).contains(texto);
}

} // namespace

// setupUi has to come first because the bindings, checks and first focus all point to the controls
// it creates. The signals are connected last, so the initial settings of the combos do not run the
// rules.
TFrmDocumentosDiversos::TFrmDocumentosDiversos(QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmDocumentosDiversos>())
{
    setObjectName(QStringLiteral("FrmDocumentosDiversos"));
    Ui::FrmDocumentosDiversos &c = *m_campos;
    c.setupUi(PainelEdicao);
    BtnIncluir->setObjectName(QStringLiteral("BtnIncluir"));
    BtnAlterar->setObjectName(QStringLiteral("BTNALTERA"));
    // The stored value is a plain digit, which the publication checks read back as a number.
    // AplicaRegras takes the first character of the item's text instead, so each caption must
    // begin with its own digit.
    ValoresDoCombo(c.ComboTipoPublic, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4"), QStringLiteral("5")});
    // A QComboBox selects its first item by itself when it is filled; -1 shows that nothing has
    // been chosen yet.
    c.ComboTipoPublic->setCurrentIndex(-1);
    c.ComboTipo->setCurrentIndex(-1);
    c.DBEdit6->setReadOnly(true);

    DescricaoEntrada d;
    d.titulo = QStringLiteral("Documentos Diversos");
    d.tabela = {QStringLiteral("CdsDocDiv"), QStringLiteral("SELECT * FROM QZVQX_DOCDIVERSOS"),
                ChaveEntrada::MaximoAoIncluir, QStringLiteral("CODIGO"), {}};
    // The checks below read the row by these column names, so a column renamed here must be
    // renamed there too. MES and DD_MESCOMPETENCIA are separate months, and both are required.
    d.campos = {{c.DBEdit6, QStringLiteral("CODIGO")},
                {c.DBEdit3, QStringLiteral("DD_NUMERO")},
                {c.DBEdit2, QStringLiteral("DD_EXERCICIO")},
                {c.DBEdit5, QStringLiteral("DD_MESCOMPETENCIA")},
                {c.ComboTipoDoc, QStringLiteral("TDD_CODIGO")},
                {c.DBEdit1, QStringLiteral("DD_NOMEARQPDF")},
                {c.ComboTipo, QStringLiteral("TIPO")},
                {c.DataTemp, QStringLiteral("DATA_TEMP")},
                {c.ComboTipoLocalPub, QStringLiteral("LCPUBL_CODIGO")},
                {c.DBEdit8, QStringLiteral("DDP_LOCALPUBLICACAO")},
                {c.EvDBDateEdit1, QStringLiteral("DDP_DATAPUBLICACAO")},
                {c.DBEdit7, QStringLiteral("DDP_NOMEARQPDF")},
                {c.DBEdit4, QStringLiteral("MES")},
                {c.ComboTipoPublic, QStringLiteral("DDP_TIPOPUBLICACAO")},
                {c.DBEdit9, QStringLiteral("DDP_NUMDIARIO")},
                {c.DBEdit10, QStringLiteral("DDP_PAGINA")},
                {c.CbTipo_Periodo, QStringLiteral("TIPO_PERIODO")},
                {c.CbNro_Periodo, QStringLiteral("NRO_PERIODO")}};
    d.grade = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
               {QStringLiteral("DD_NUMERO"), QStringLiteral("Nº Sequencial Doc."), 130},
               {QStringLiteral("DD_EXERCICIO"), QStringLiteral("Exercicio"), 60},
               {QStringLiteral("MES"), QStringLiteral("Mês"), 40},
               {QStringLiteral("DD_MESCOMPETENCIA"), QStringLiteral("Mês Compet."), 70},
               {QStringLiteral("TDD_CODIGO"), QStringLiteral("Tipo de Docto."), 80},
               {QStringLiteral("DD_NOMEARQPDF"), QStringLiteral("Nome do Arquivo PDF"), 160},
               {QStringLiteral("TIPO"), QStringLiteral("Tipo Gerado"), 200},
               {QStringLiteral("DATA_TEMP"), QStringLiteral("Data do Tempestivo"), 110},
               {QStringLiteral("LCPUBL_CODIGO"), QStringLiteral("LCPUBL_CODIGO"), 90},
               {QStringLiteral("DDP_LOCALPUBLICACAO"), QStringLiteral("DDP_LOCALPUBLICACAO"), 200},
               {QStringLiteral("DDP_DATAPUBLICACAO"), QStringLiteral("DDP_DATAPUBLICACAO"), 110},
               {QStringLiteral("DDP_NOMEARQPDF"), QStringLiteral("DDP_NOMEARQPDF"), 160}};
    d.ordenaGrade = true;
    d.duploCliqueAltera = true;

    // These helpers are captured by value in the checks, which run after the constructor has
    // returned; a capture by reference would point to dead locals. The trim makes a value of
    // blanks count as empty.
    auto texto = [this](const char *campo) { return Cds.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
    // The document type is the code of the court table's row chosen.
    auto tipo = [this] { return Cds.FieldByName(QStringLiteral("TDD_CODIGO")).AsInteger(); };
    // A null medium is tested first so that a row without one does not demand number and page.
    // Medium 5 does not demand them either, while 1 to 4 do.
    auto publicacaoEmDiario = [this] {
        const Field &f = Cds.FieldByName(QStringLiteral("DDP_TIPOPUBLICACAO"));
        return !f.IsNull() && f.AsInteger() != 5;
    };
    auto periodo = [texto] { return texto("TIPO_PERIODO"); };
    auto numero = [texto] { return texto("NRO_PERIODO"); };
    // Types 108 and 124 share the same period rules: "Qua" with 1 to 3, or "Sem" with 1 or 2.
    auto rgf = [tipo] { return tipo() == 108 || tipo() == 124; };
    // Must list each type that has period rules of its own. A type given such rules but left out
    // here would be told both to fill in the period and to leave it empty.
    auto outroTipo = [tipo] { return !QList<int>{107, 108, 109, 124}.contains(tipo()); };

    // Each Regra condition is true when the row is wrong. For type 108 with "Sem" and 3, the
    // period type passes, the "Qua" rule does not apply, and the "Sem" rule refuses the 3.
    d.verificacoes = {
        Obrigatorio(c.DBEdit1, QStringLiteral("\"Nome do Arquivo PDF\"")),
        Obrigatorio(c.DBEdit3, QStringLiteral("\"Nº Sequencial do Documento\"")),
        Obrigatorio(c.ComboTipoDoc, QStringLiteral("\"Tipo de Documento\"")),
        Obrigatorio(c.ComboTipoLocalPub, QStringLiteral("\"Tipo de Documento de Publicação\"")),
        Regra(c.DBEdit9, QStringLiteral("Campo \"Numero do Diário/Jornal\" Obrigatório!!!"),
              [publicacaoEmDiario, texto] { return publicacaoEmDiario() && texto("DDP_NUMDIARIO").isEmpty(); }),
        Regra(c.DBEdit10, QStringLiteral("Campo \"Número da Página\" Obrigatório!!!"),
              [publicacaoEmDiario, texto] { return publicacaoEmDiario() && texto("DDP_PAGINA").isEmpty(); }),
        Obrigatorio(c.DBEdit2, QStringLiteral("\"Exercicio\"")),
        Obrigatorio(c.DBEdit4, QStringLiteral("\"Mes\"")),
        Obrigatorio(c.DBEdit5, QStringLiteral("\"Mes Competência\"")),
        Regra(c.CbTipo_Periodo, QStringLiteral("Para Tipo de Documento \"107\" informar Tipo de Período Bimestre."),
              [tipo, periodo] { return tipo() == 107 && periodo() != QLatin1String("Bim"); }),
        Regra(c.CbNro_Periodo, QStringLiteral("Para Tipo de Documento \"RREO\" informar Bimestres (1,2,3,4,5 ou 6)."),
              [tipo, numero] { return tipo() == 107 && !UmDe(numero(), QStringLiteral("1,2,3,4,5,6")); }),
        Regra(c.CbTipo_Periodo,
              QStringLiteral("Para Tipo de Documento \"108\" ou \"124\" informar Tipo de Período Quadrimestre ou "
                             "Semestre."),
              [rgf, periodo] { return rgf() && !UmDe(periodo(), QStringLiteral("Qua,Sem")); }),
        Regra(c.CbNro_Periodo, QStringLiteral("Para Tipo de Período Quadrimestre, informar Quadrimestre (1,2 ou 3)."),
              [rgf, periodo, numero] {
                  // Tested for "Qua" alone, so a blank or unknown period type raises the message
                  // about the type without a second one about the number. An empty number is
                  // refused, since UmDe rejects it.
                  return rgf() && periodo() == QLatin1String("Qua") && !UmDe(numero(), QStringLiteral("1,2,3"));
              }),
        Regra(c.CbNro_Periodo, QStringLiteral("Para Tipo de Período Semestre, informar Semestre (1 ou 2)."),
              [rgf, periodo, numero] {
                  return rgf() && periodo() == QLatin1String("Sem") && !UmDe(numero(), QStringLiteral("1,2"));
              }),
        Regra(c.CbTipo_Periodo, QStringLiteral("Para esse Tipo de Documento, Tipo de Período não deve ser informado."),
              [outroTipo, periodo] { return outroTipo() && !periodo().isEmpty(); }),
        Regra(c.CbNro_Periodo, QStringLiteral("Para esse Tipo de Documento, Número do Período não deve ser informado."),
              [outroTipo, numero] { return outroTipo() && !numero().isEmpty(); }),
        Regra(c.CbTipo_Periodo, QStringLiteral("Para Tipo de Documento \"109\" informar Tipo de Período Quadrimestre."),
              [tipo, periodo] { return tipo() == 109 && periodo() != QLatin1String("Qua"); }),
        Regra(c.CbNro_Periodo, QStringLiteral("Para Tipo de Documento \"RREO\" informar Quadrimestres (1,2 ou 3)."),
              [tipo, numero] { return tipo() == 109 && !UmDe(numero(), QStringLiteral("1,2,3")); }),
    };
    // The code field comes before it but is read-only, so typing starts at the document number.
    d.primeiroFoco = c.DBEdit3;
    Configura(d);

    // The signal also fires when the program changes the combo, for instance while rows are
    // browsed; AplicaRegras ignores those calls outside editing.
    connect(c.ComboTipo, &QComboBox::currentIndexChanged, this, &TFrmDocumentosDiversos::AplicaRegras);
    connect(c.ComboTipoPublic, &QComboBox::currentIndexChanged, this, &TFrmDocumentosDiversos::AplicaRegras);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// merely declares that class.
TFrmDocumentosDiversos::~TFrmDocumentosDiversos() = default;

bool TFrmDocumentosDiversos::AoMostrar()
{
    // Both tables are read from PathZelbo, so the folder has to be settled first; on failure
    // neither combo is touched.
    if (!LePastaZelbo())
        return false;
    Ui::FrmDocumentosDiversos &c = *m_campos;
    PreencheComCodigo(c.ComboTipoDoc,
                      ItensTabelaZelboObrigatoria(PathZelbo, QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"),
                                                  QStringLiteral("TDD_CODIGO"), QStringLiteral("TDD_DESCRICAO")),
                      3);
    PreencheComCodigo(c.ComboTipoLocalPub,
                      ItensTabelaZelboObrigatoria(PathZelbo, QStringLiteral("LOCAL_PUBLICACAO.XML"),
                                                  QStringLiteral("LCPUBL_CODIGO"), QStringLiteral("LCPUBL_DESCRICAO")),
                      1);
    return true;
}

void TFrmDocumentosDiversos::AoEditar(bool incluindo)
{
    Ui::FrmDocumentosDiversos &c = *m_campos;
    // A notice with OK as its sole button: the insertion goes on after it.
    if (incluindo)
        MessageService::show({QStringLiteral("==> ATENÇÃO\n\nA inserção destes registros são feitas automaticamente "
                                             "pelo gerador.\n\nPara inclusões manuais faça-o com cautela, pois este "
                                             "lançamento poderá gerar inconsistência na validação."),
                              QStringLiteral("Informação"), MsgIcon::Information, mbOK, mrOk, {}, this});
    c.DBEdit6->setEnabled(false);
    // The load type of a row that exists cannot change.
    c.ComboTipo->setEnabled(incluindo);
    // Called directly because opening a row need not change either combo's index, and without a
    // change no signal would set the fields.
    AplicaRegras();
}

void TFrmDocumentosDiversos::AplicaRegras()
{
    // Without this test, browsing from row to row would enable fields while nothing is being
    // edited.
    if (!EmEdicao())
        return;
    Ui::FrmDocumentosDiversos &c = *m_campos;
    c.DataTemp->setEnabled(c.ComboTipo->currentText() == kEnvioImediato);
    // A caption beginning with "3" gives "3" and enables both fields; one beginning with "5", or
    // no choice at all, disables them. Their contents are not altered here.
    const bool diario = UmDe(c.ComboTipoPublic->currentText().left(1), QStringLiteral("1,2,3,4"));
    c.DBEdit9->setEnabled(diario);
    c.DBEdit10->setEnabled(diario);
}
