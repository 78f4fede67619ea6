#pragma once
// Common frame of the pickers: a modal dialog captioned "QZV - QX" with a
// title band, a grid that selects whole rows in the program's row colours
// and sorts by a title click, and the buttons "Confirmar" (OK result) and
// "Cancelar" (cancel result, also Escape). A double click on a row confirms
// it. The caller prepares the picker's table, runs exec() and on
// QDialog::Accepted reads the current record of that table.
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

class TFrmLocBase : public QDialog {
    Q_OBJECT
public:
    QLabel *LabTitulo = nullptr; // title band
    QTableView *DBGrid1 = nullptr;
    QPushButton *BtnConfirmar = nullptr;
    QPushButton *BtnCancelar = nullptr;
    DataSource *Ds = nullptr;
    DataSetModel *Modelo = nullptr;

protected:
    explicit TFrmLocBase(QWidget *parent);
    // Builds the frame over `cds` with the title and the grid's columns
    // (empty: every field). Controls above the grid go into Corpo.
    void Monta(ClientDataSet *cds, const QString &titulo, const QList<DataSetColumn> &colunas);
    QVBoxLayout *Corpo = nullptr;
    // The hint under the grid that tells the keys (Enter, Return or the
    // keypad's Enter, on the grid confirms as a double click does).
    void ConfirmaComEnter(const QString &dica = {});
    QLabel *LabDica = nullptr;
    // A search edit above the grid: Enter and the Down arrow in it go to
    // the grid, so that the next Enter chooses the row.
    void LigaBusca(QLineEdit *busca);

    // The form's show (PrimeiraExibicao): the grid shows its table and takes
    // the focus. A picker that reads its table when shown does it here
    // before calling this one.
    virtual void FormShow();
    void showEvent(QShowEvent *e) final;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *m_busca = nullptr;
    bool m_mostrado = false;
};
