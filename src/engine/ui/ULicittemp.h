#pragma once
// "Licitações (Tempestivos)": the tenders of the entity chosen in the
// generation window, with the send date of each in the column "Data
// Geração". The immediate-send load sends the tenders whose send date is its
// reference date; a date typed here is written at once to the suite's tender
// table (CADLIC.DTENVIO_QZV), and "Selecionar" hands the chosen tender back
// to the generation window, which takes its date as the reference date.
#include "platform/ClientDataSet.h"

#include <QDate>
#include <QDialog>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSource;
class DataSetModel;

// Entity code of the list, as decimal text without leading zeros (taken from
// the generation window's entity item when the list opens).
extern QString VarENT;

class TFrmLicitTemp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitTemp(QWidget *parent = nullptr);
    ~TFrmLicitTemp() override;

    // The tenders of VarENT: EMPRESA, PROCLIC, NUMLICIT, LICIT, DATAE, DTPUB,
    // DTHOM, COMP, TIPOPUB, DTENVIO_QZV (the only editable field) and NUMLIC.
    ClientDataSet CdsLicit;
    DataSource *DsLicit;

    QComboBox *ComboColuna;
    QLineEdit *CampoPesq;
    QTableView *DBGrid1;
    QPushButton *BtnSelecionar;
    QPushButton *BtnFechar;

    // Takes VarENT from the generation window and (re)reads the list.
    void Abre();
    // Writes the send date `data` (none when null) of the tender `numlic`
    // of the entity `empresa` to the database, then reads the list again
    // and stands on the record current before. False when the database
    // refused it (the user has been told).
    bool GravaDataEnvio(const QVariant &numlic, const QVariant &empresa, const QDate &data);
    // Filter of the list by the chosen column and the search text.
    void CampoPesqChange();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void carrega();

    DataSetModel *m_modelo = nullptr;
    bool m_aberto = false;
};

extern TFrmLicitTemp *FrmLicitTemp;
