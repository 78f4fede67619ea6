#pragma once
// Catalogue of manual entries: a fixed tree of numbered items from which
// the user opens the data-entry forms of the supplementary data. A double
// click on an item opens its form modally (or shows the message of an item
// that no longer has one), once the court code-table folder is known. Child
// window of the main window; it holds no data of its own.
#include <QWidget>
#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TFrmListaManual;
}

class TFrmListaManual : public QWidget {
    Q_OBJECT
public:
    explicit TFrmListaManual(QWidget *parent = nullptr);
    ~TFrmListaManual() override;

    QTreeWidget *ListaManual = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Panel1 = nullptr;

    // Double click on the tree (on its current node).
    void ListaManualDblClick();
    // What a double click on the item of that code does.
    void AbreItem(const QString &codigo);
    // The node of a code ("05.02"), null when the tree has none.
    QTreeWidgetItem *No(const QString &codigo) const;

private:
    std::unique_ptr<Ui::TFrmListaManual> m_ui;
};

extern TFrmListaManual *FrmListaManual;
