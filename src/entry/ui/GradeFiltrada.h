#pragma once
// A review grid over one suite table that can be filtered by a column and
// edited in place, then saved as a whole: the supplier register and the
// material register are the same window with different settings.
//
// Loading (on show, on "Filtrar" and after a save) runs the base selection;
// when a filter column is chosen and the filter text is not empty, the
// column's condition is added with the text, between '%', as the bound
// parameter :TEXTO (any character, a quote too, is only searched for);
// then the ordering. "Gravar" saves every change stopping at the first row
// refused (GravaGradeRevisao) and reloads after a success; "Fechar" drops
// what was not saved.
#include "platform/SqlClientDataSet.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSource;

struct ColunaGradeFiltrada {
    const char *campo;
    const char *titulo;
    int largura;
    QColor cor;                 // invalid: the grid's own
    QStringList lista = {};     // values offered by the column's editor
    bool livre = false;         // the column takes other texts too
};

struct DescricaoGradeFiltrada {
    const char *nome;           // objectName of the window
    const char *titulo;         // window title
    const char *faixa;          // title band over the filter, nullptr none
    const char *dataSet;        // name of the client dataset
    const char *tabela;         // table the changes are written into
    const char *chave;          // its key fields
    const char *rotuloColuna;   // label of CbFiltro
    const char *rotuloTexto;    // label of EdFiltro, nullptr none
    QStringList itens;          // CbFiltro's items
    QStringList condicoes;      // the condition of each item, over :TEXTO
    const char *selecao;        // base selection
    const char *juncao;         // " WHERE " or " AND ": how a condition joins it
    const char *ordem;          // ordering clause
    QList<ColunaGradeFiltrada> colunas;
};

class TFrmGradeFiltrada : public QDialog {
    Q_OBJECT
public:
    TFrmGradeFiltrada(const DescricaoGradeFiltrada &descricao, QWidget *parent);
    ~TFrmGradeFiltrada() override;

    QComboBox *CbFiltro = nullptr;
    QLineEdit *EdFiltro = nullptr;
    QPushButton *BtFiltrar = nullptr;
    QTableView *Dbxml = nullptr;
    QPushButton *BtnConfirma = nullptr;
    QPushButton *BtnFechar = nullptr;

    void Carrega();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent *e) override;

    SqlClientDataSet m_cds;
    DataSource *m_dts = nullptr;

private:
    // Carrega with a failure told by the application-wide handler.
    void Recarrega();

    DescricaoGradeFiltrada m_desc;
    bool m_mostrado = false;
};
