#pragma once
// What the review grids over the suite's own tables share: the grid of a
// dataset with some columns editable (a value list where the column takes
// only some values), and the save of one or more datasets in one
// transaction.
#include "platform/SqlClientDataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemView>
#include <QHash>
#include <QStringList>

class QBoxLayout;
class QDialog;
class DataSource;
class QPushButton;
class QTableView;
class QWidget;

// The editor of the grid columns that take a value of a list (or, when
// `livre`, offer the list but take any text typed): an edit with a
// drop-down list of the values after a blank one, showing the cell's value
// also when it is none of them. The value stays until the clerk picks an
// item (the blank one included; a key typed in a fixed list picks the item
// beginning with it, none for a key no item begins with) or types into a
// free list: an editor left otherwise writes nothing. The other columns
// keep the usual editor. A text typed is held to the column's size.
class DelegadoLista : public DataSetDelegate {
    Q_OBJECT
public:
    using DataSetDelegate::DataSetDelegate;
    void DefineLista(int coluna, const QStringList &valores, bool livre = false)
    {
        m_listas.insert(coluna, valores);
        if (livre)
            m_livres.insert(coluna, true);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QHash<int, QStringList> m_listas;
    QHash<int, bool> m_livres;
};

// A grid named `nome` showing `modelo` (made over the dialog's data source)
// with these columns, in the program's grid colours; a title click sorts
// when `ordena`.
QTableView *CriaGrade(QWidget *dono, const QString &nome, DataSetModel *modelo, const QList<DataSetColumn> &colunas,
                      bool ordena = true);
// The dialog's row of buttons (objectName, caption), right-aligned.
QList<QPushButton *> LinhaDeBotoes(QWidget *dono, QBoxLayout *layout, const QList<std::pair<QString, QString>> &botoes);

// The body of a review dialog: the grid "Dbxml" over `ds` with these
// columns, edited in place by the triggers given with `listas` as its
// editor, taking the room left in `layout`; under it "Gravar"
// (BtnConfirma) and "Fechar" (BtnFechar), which rejects the dialog.
struct GradeDeRevisao {
    QTableView *grade;
    QPushButton *gravar;
    QPushButton *fechar;
};
GradeDeRevisao MontaGradeDeRevisao(QDialog *dono, QBoxLayout *layout, DataSource *ds,
                                   const QList<DataSetColumn> &colunas, DelegadoLista *listas,
                                   QAbstractItemView::EditTriggers gatilhos);

enum class ResultadoGravacao { NadaASalvar, Falhou, Salvo };

// Posts the row being edited of each dataset, then applies, in the order
// given, those with pending changes inside one transaction (started when
// none is open): a failure rolls everything back and leaves every change
// pending; otherwise the commit, and only then the changes leave the change
// logs. With nothing pending no transaction is left open by this call.
// `maxErros` as ApplyUpdates; the database's texts of the failures go into
// `erros`.
ResultadoGravacao GravaJuntos(const QList<SqlClientDataSet *> &tabelas, int maxErros, QStringList *erros = nullptr);

// Saves the changes of a review grid's dataset stopping at the first row
// refused (its text through Tratar_Erro): "Erro ao Gravar o Registro!" or
// "Salvo com sucesso!". True when saved.
bool GravaGradeRevisao(SqlClientDataSet &ds, QWidget *dono);
