#pragma once
// Entity configuration: for each entity of the suite (TABEMPRESA) its
// address, court code and five responsible persons with their identity and
// term of office. Entities are created by the suite; this window edits the
// existing rows of DM->CdsEntidade. It is a child window of the main window
// and frees itself when closed. "Confirmar" refuses, by the field's label
// and with the focus on it, a text with a character the table cannot hold
// (CamposLegiveis), writing nothing and staying in edit state.
#include "platform/ui/DataSetModel.h"
#include "platform/DataSource.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QComboBox;
class SaidaDeCampos;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace Ui {
class TFrmEntidade;
}

class TFrmEntidade : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEntidade(QWidget *parent = nullptr);
    ~TFrmEntidade() override;

    QTableView *DBGrid1 = nullptr;
    QTabWidget *Page = nullptr;
    QPushButton *BtnAlterar = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;
    QComboBox *CbUF_CRC_CONT = nullptr;
    DataSource *DsEntidade = nullptr;
    DataSetModel *Modelo = nullptr;

    // The bound edit of a column ("Edt" + column is also its objectName).
    QLineEdit *Edit(const QString &coluna) const { return m_edits.value(coluna.toUpper()); }

    void BtnAlterarClick();
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormShow();
    void monta();
    bool emEdicao() const;
    // Message and focus for an invalid taxpayer number of `edit`; false then.
    bool cpfValido(QLineEdit *edit, bool avisa);
    void cancelaEdicao();

    std::unique_ptr<Ui::TFrmEntidade> m_ui;
    QHash<QString, QLineEdit *> m_edits;
    SaidaDeCampos *m_saidas = nullptr;
    bool m_mostrado = false;
};

extern TFrmEntidade *FrmEntidade;
