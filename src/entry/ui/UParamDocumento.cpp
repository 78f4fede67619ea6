/*
 * Assigns to each document model of MODELO_RTF the code of a document type. One class serves
 * tender and contract models: m_modelos decides the query, the captions, the types offered and
 * whether the situation is shown. The constructor describes the table to the base form, and
 * AoMostrar() fills the type combo, keeping each code as item data. MostraCodigo() then turns the
 * stored CODIGO_QZV into an item, and escolhido() writes the user's choice back.
 */
#include "entry/ui/UParamDocumento.h"

#include "app/Funcoes.h"
#include "entry/ui/ui_UParamDocumento.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The combo's first item. Its data is an empty string, which escolhido() writes as null.
const QString kNenhum = QStringLiteral("00 - Nenhum (Deixar vazio)");

} // namespace

TFrmParamDocumento::TFrmParamDocumento(QWidget *parent, Modelos modelos)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmParamDocumento>()), m_modelos(modelos)
{
    const bool licitacao = modelos == Modelos::Licitacao;
    setObjectName(licitacao ? QStringLiteral("FrmParamDocumento") : QStringLiteral("FrmParamDocumentoContrato"));
    Ui::FrmParamDocumento &c = *m_campos;
    c.setupUi(PainelEdicao);
    BtnAlterar->setObjectName(QStringLiteral("BTNALTERA"));
    // Alterar is the only row button.
    BtnIncluir->hide();
    BtnExcluir->hide();
    c.LabSituacao->setVisible(licitacao);
    c.ComboSituacaoQZV->setVisible(licitacao);
    if (licitacao) {
        QStringList situacoes;
        for (int i = 1; i <= 13; ++i)
            situacoes << QString::number(i);
        ValoresDoCombo(c.ComboSituacaoQZV, situacoes);
    } else {
        c.LabTipoDoc->setText(QStringLiteral("Tipo de Documento para Geração do Zelbo"));
    }

    DescricaoEntrada d;
    d.titulo = licitacao ? QStringLiteral("Parametrização dos Documentos para Licitação")
                         : QStringLiteral("Parametrização dos Documentos para Contrato");
    // A model without a control, null or empty (the database compares a text
    // of blanks equal to ''), is a tender model.
    d.tabela = {QStringLiteral("CdsModelo"),
                licitacao ? QStringLiteral("SELECT * FROM MODELO_RTF WHERE (CONTROLE = 'LICITACAO') OR "
                                           "(CONTROLE IS NULL) OR (CONTROLE = '')")
                          : QStringLiteral("SELECT * FROM MODELO_RTF WHERE CONTROLE = 'CONTRATO'"),
                ChaveEntrada::Natural, QStringLiteral("CODIGO"), QStringLiteral("MODELO_RTF")};
    // ComboTipoDoc is not bound here, because its items show a padded code and a description while
    // the field holds the bare number. MostraCodigo() and escolhido() convert between the two.
    d.campos = {{c.DBEdit4, QStringLiteral("CODIGO")}, {c.DBEdit1, QStringLiteral("TITULO")}};
    if (licitacao)
        d.campos.append({c.ComboSituacaoQZV, QStringLiteral("SITUACAOQZV")});
    d.grade = {{QStringLiteral("CODIGO"), {}, 70}, {QStringLiteral("CODIGO_QZV"), {}, 90}, {QStringLiteral("TITULO"), {}, 360}};
    if (licitacao)
        d.grade.append({QStringLiteral("SITUACAOQZV"), {}, 100});
    d.duploCliqueAltera = true;
    d.primeiroFoco = c.ComboTipoDoc;
    Configura(d);

    // activated is emitted only for the user's own choice. With currentIndexChanged,
    // MostraCodigo() would write to the record just by showing it.
    connect(c.ComboTipoDoc, &QComboBox::activated, this, &TFrmParamDocumento::escolhido);
    // A click or a key in the grid shows the model's code.
    connect(DBGrid1, &QTableView::clicked, this, &TFrmParamDocumento::MostraCodigo);
    DBGrid1->installEventFilter(this);
}

bool TFrmParamDocumento::eventFilter(QObject *o, QEvent *e)
{
    // On release the grid has already handled the key press and moved its row, so the code shown
    // is that of the new row.
    if (o == DBGrid1 && e->type() == QEvent::KeyRelease)
        MostraCodigo();
    return TFrmEntrada::eventFilter(o, e);
}

TFrmParamDocumento::~TFrmParamDocumento() = default;

bool TFrmParamDocumento::AoMostrar()
{
    QComboBox *combo = m_campos->ComboTipoDoc;
    // Emptied first, so that filling it again does not repeat the items.
    combo->clear();
    combo->addItem(kNenhum, QString());
    if (m_modelos == Modelos::Licitacao) {
        // Only the tender types come from the court's table, so only they need its folder; without
        // it the method answers false.
        if (!LePastaZelbo())
            return false;
        // The text carries the padded code and the data the plain one: code "5" is listed as "05 -
        // " and its description, with "5" as data. MostraCodigo() searches by data, so padding it
        // would break the match.
        for (const ItemTabelaZelbo &i :
             ItensTabelaZelboObrigatoria(PathZelbo, QStringLiteral("PROC_LICIT_TIPO_DOCUMENTO.XML"),
                                         QStringLiteral("PLICTDOC_CODIGO"), QStringLiteral("PLICTDOC_DESCRICAO")))
            combo->addItem(StrZero(2, i.codigo) + QStringLiteral(" - ") + i.descricao, i.codigo.trimmed());
    } else {
        // The position gives the code, so the order is part of the saved data: the first item is 1
        // and the last 7. A type inserted in the middle would change what the codes already stored
        // mean.
        const QStringList tipos = {QStringLiteral("Contrato"),
                                   QStringLiteral("Aditivo de Contrato"),
                                   QStringLiteral("Acompanhamento de Contrato"),
                                   QStringLiteral("Publicação de Contrato"),
                                   QStringLiteral("Publicação de Contrato de Anulação"),
                                   QStringLiteral("Publicação de Contrato de Rescisão"),
                                   QStringLiteral("Publicação de Contrato de Paralisação")};
        for (int i = 0; i < tipos.size(); ++i)
            combo->addItem(IntZero(2, i + 1) + QStringLiteral(" - ") + tipos.at(i), QString::number(i + 1));
    }
    combo->setCurrentIndex(-1);
    return true;
}

void TFrmParamDocumento::AoEditar(bool)
{
    // Code and title can only be read here; what changes is the type and, for tenders, the
    // situation.
    m_campos->DBEdit4->setEnabled(false);
    m_campos->DBEdit1->setEnabled(false);
    // The model's own code first, so that confirming keeps it.
    MostraCodigo();
}

void TFrmParamDocumento::MostraCodigo()
{
    QComboBox *combo = m_campos->ComboTipoDoc;
    if (!Cds.Active() || Cds.IsEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    const Field &f = Cds.FieldByName(QStringLiteral("CODIGO_QZV"));
    // A null code selects item 0. A stored 3 on the contract list finds data "3" and shows "03 -
    // Acompanhamento de Contrato"; a code that is not in the list gives -1 and leaves the combo
    // blank.
    combo->setCurrentIndex(f.IsNull() ? 0 : combo->findData(f.AsString().trimmed()));
}

void TFrmParamDocumento::escolhido(int indice)
{
    QComboBox *combo = m_campos->ComboTipoDoc;
    const QString codigo = indice < 0 ? QString() : combo->itemData(indice).toString();
    // The choice goes into the record as an integer, so "4" is written as 4; no choice or the
    // first item writes null.
    Escreve(QStringLiteral("CODIGO_QZV"), codigo.isEmpty() ? QVariant() : QVariant(codigo.toInt()));
}
