#pragma once
// "Edição dos Arquivos Padrões do ZELBO": lists the XML data packets of a
// folder (the court code tables, or the files of the last generation),
// shows one in a grid, filters it with a filter expression, sorts it by a
// column and sums a column; where editing is allowed it inserts, deletes and
// saves records, in the form the file was read in (saved with no change, the
// file is the one opened). For the one generated file that may be edited by
// hand it writes the manual digest file. Layout in UVisualiza.ui.
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class DataSource;
class DataSetModel;
namespace Ui {
class TFrmVisualiza;
}

class TFrmVisualiza : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVisualiza(QWidget *parent = nullptr);
    ~TFrmVisualiza() override;

    ClientDataSet Cds;
    DataSource *DsCds;
    DataSetModel *Modelo;

    QComboBox *ComboTIPO;
    QLineEdit *EdtLocal;
    QToolButton *BtnPasta;
    QListWidget *Lista;
    QTableView *DBGrid1;
    QAction *SomarColuna;
    QPlainTextEdit *MemoFiltro;
    QPushButton *BtnFiltrar;
    QPushButton *BtnSalvar;
    QPushButton *BtnInserir;
    QPushButton *BtnExcluir;
    QPushButton *BtnAssinatura;
    QPushButton *BtnFechar;
    QLabel *LabAviso;
    QLabel *PainelArquivos;  // files found
    QLabel *PainelRegistros; // records found
    QLabel *PainelLinha;     // current record

    // The listed files may be edited (the folder holds "VERSAO.XML").
    bool FazEdicao = false;
    // Ctrl was pressed: the next title click writes the column's name into
    // the filter.
    bool ChaveContrl = false;

    void FormShow();
    void ComboTIPOChange();
    void BtnPastaClick();
    void EdtLocalExit();
    // Lists the folder of EdtLocal.
    void ListaPasta();
    // Opens the file of the list's current row.
    void ListaClick();
    void TituloClick(int coluna);
    void BtnFiltrarClick();
    void BtnInserirClick();
    void BtnExcluirClick();
    void BtnSalvarClick();
    void BtnAssinaturaClick();
    void SomarColunaClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void habilitaEdicao(bool sim);
    // Runs a change of the table (when it is open) and tells the grid.
    void alteraTabela(const std::function<void()> &alteracao);
    QString arquivoEscolhido() const; // full path of the chosen file, "" when missing

    DataPacket::Form m_forma; // the chosen file's form as it was opened (or last saved), the one it is saved in

    std::unique_ptr<Ui::TFrmVisualiza> ui;
    bool m_mostrada = false;
};

extern TFrmVisualiza *FrmVisualiza;
