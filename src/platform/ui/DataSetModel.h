#pragma once
// Table model over the table of a DataSource, for QTableView grids: one row
// per visible record (filter and index order of the table), the columns
// chosen with their titles (every field, titled by its name, when none are
// chosen). The grid follows the table's current record and moving in the
// grid moves the table (AttachView).
//
// Values are shown as Field::AsString shows them (decimal comma, dd/MM/yyyy),
// or with a fixed number of decimals and thousands points for a column that
// asks for it. A long text shows its first ShownChars characters and "…"
// (a cell shows no more, and laying out a text of megabytes at every paint
// would freeze the grid); the whole value is the cell's EditRole, which the
// editor takes. A value longer than EditableChars is not edited in its cell:
// the line editor would keep only that much of it.
//
// Rows are read in blocks as stored, without moving the table's cursor, in
// any state: a record being edited or a new one leaves the other rows shown.
// The current record of a table being edited is read from its edit buffer.
#include "platform/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QList>
#include <QPointer>
#include <unordered_map>
#include <vector>

class QTableView;

struct DataSetColumn {
    DataSetColumn() = default;
    DataSetColumn(const QString &f, const QString &t = {}, int w = 0) : field(f), title(t), width(w) {}

    QString field;
    QString title;          // the field name when empty
    int width = 0;          // pixels; 0 leaves the view's default
    bool readOnly = true;   // editable columns write into the current record
    int decimals = -1;      // >= 0: numbers with thousands points and these decimals
    QColor background;      // column colour (under the row colours), invalid: none
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSource *src, QObject *parent = nullptr);

    static constexpr qsizetype ShownChars = 1000;
    static constexpr qsizetype EditableChars = 32767; // what a QLineEdit holds by default

    DataSource *Source() const { return m_src; }
    void SetColumns(const QList<DataSetColumn> &columns); // empty: every field
    const QList<DataSetColumn> &Columns() const { return m_columns; }
    QString FieldName(int column) const;
    int ColumnOfField(const QString &field) const; // -1 when not shown

    // Row colours by record number: odd rows (1, 3, ...) and even rows; both
    // invalid (the default) leaves the view's own background. A column
    // colour wins over them.
    void SetRowColors(const QColor &odd, const QColor &even);
    // Text colour of every cell (invalid: the view's own).
    void SetTextColor(const QColor &c) { m_textColor = c; }
    // The cells are a packet file's, not the database's: a text may hold
    // any character of the Windows-1252 table, the five positions it leaves
    // undefined included (a packet keeps their bytes, a text column of the
    // database refuses them). Off by default.
    void SetPacketText(bool packet) { m_packetText = packet; }

    // The most characters a cell's editor takes (Qt::UserRole + 1): the size
    // of a text field; none for other fields.
    static constexpr int MaxLengthRole = Qt::UserRole + 1;
    // True for a cell of a date field: it is typed in a DateEdit and read
    // as the date edits read it (TypedDate).
    static constexpr int DateRole = Qt::UserRole + 2;
    // A new record being inserted or appended is a row of its own, where the
    // table keeps it until it is posted, current and typed into as any row;
    // going to another row ends it as a move of the table does. By default
    // a new record shows no row until it is posted (the entry forms fill it
    // in edits of their own).
    void SetNewRecordRow(bool show) { m_newRecordRow = show; }

    // Grid view over this model: sets the model, whole-row or cell selection
    // as configured on the view, column widths, and keeps the view's current
    // row and the table's current record together. A view with the default
    // delegate gets a DataSetDelegate.
    void AttachView(QTableView *view);

    // From now on, whenever the rows are read again, the columns of the view
    // are made wide enough for their captions and for the values of the first
    // 500 rows (each value up to `maxWidth` pixels: a longer text shows cut);
    // a column is never made narrower than its set width.
    void FitColumns(int maxWidth = 400);

    // Forgets every row read so far and re-reads the row count and fields.
    void Reset();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes a cell typed into the grid to its field of the record (the
    // table moves to the row and enters edit first, and the grid follows;
    // an editor the grid commits after its current cell moved to another
    // row is written in its own row without moving the grid, the table then
    // going back to the grid's row and posting the row written). A text is
    // written as
    // typed, blanks included; a number is read (trimmed) by TypedNumber; a
    // date (DateRole) by TypedDate: a real date is written exactly, a blank
    // empties the field, and "1/3/2016" or "31/02/2016" is no date. A text
    // the column does not hold is refused with a box naming the column by
    // its title ("Casas Decimais Demais no Campo Valor!!! ...", "Data
    // Inválida no Campo Emissão!!!") and nothing is written or moved.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // How many cells written were refused with a box (their values kept out
    // of the table) so far.
    int Refusals() const { return m_refusals; }

protected:
    // The grid's keys: an arrow, a page key, Home or End that the open
    // editor of the current cell lets through to the grid writes the editor
    // first, as leaving it does, and moves the grid only when the cell took
    // the value; a refused value keeps its editor, its text and the focus
    // (one box), and the grid stays where it is.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    struct CachedRow {
        std::vector<QString> text;     // as shown
        std::vector<qsizetype> length; // of the whole text
    };
    QList<DataSetColumn> effectiveColumns() const;
    bool holdsDate(int column) const; // a date field: DateRole
    // The whole text of the field; with `length`, the text as shown and the
    // length of the whole.
    // `f` a Field of the current record or a stored record's value of one.
    template <typename Value> static QString cellText(const Value &f, const DataSetColumn &c, qsizetype *length = nullptr);
    QString wholeText(int row, int column) const;
    qsizetype textLength(int row, int column) const;
    bool isCurrent(const ClientDataSet &ds, int row) const; // read from the record, not the cache
    int currentRow(const ClientDataSet &ds) const;
    int record(int row) const; // the record (from 0) shown in a row; -1 for the new record's
    int newRowOf(const ClientDataSet *ds) const; // where a new record is shown, -1 when none
    void showNewRow();
    void moveTo(int row); // the row's record becomes the current one
    const CachedRow *rowAt(int row) const;
    void fillBlock(int firstRow) const;
    void currentRowChanged();
    void syncViewToRecord();
    // The table goes back to the grid's current row (after an editor of
    // another row was written).
    void followView();
    void refuse(const QString &text); // the box of a refusal of the cell being written
    void setWidths();

    QPointer<DataSource> m_src;
    QList<DataSetColumn> m_columns;  // as chosen
    QList<DataSetColumn> m_shown;    // in use
    std::vector<bool> m_numeric;     // per shown column: right-aligned
    QColor m_odd, m_even, m_textColor;
    int m_rows = 0;
    mutable std::unordered_map<int, CachedRow> m_cache;
    QPointer<QTableView> m_view;
    bool m_syncing = false;
    bool m_writing = false; // a late editor is being written: the grid stays where it is
    int m_refusals = 0;
    bool m_packetText = false;
    bool m_newRecordRow = false;
    int m_newRow = -1; // the row of the new record shown
    int m_column = 0; // the view's current column, kept across resets
    int m_fitWidth = 0; // FitColumns; 0: the set widths only
};

// The cell editors of a DataSetModel grid: a text cell's editor is held to
// its field's size while it is typed, as a bound line edit is. Delegates of
// such grids that make editors of their own pass them through LimitEditor.
// A date cell (DateRole) is typed in a DateEdit, as a date of a form is,
// and what it holds is handed to the model whole, whatever it is, when the
// editor ends (Return, Tab or focus elsewhere): the model writes the date
// or refuses it with its box, so that nothing typed is dropped unseen.
class DataSetDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // A date editor is at least as wide as the whole date and its button,
    // over the next cell when its column is narrower.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // A line edit, or an editable combo box's line edit, takes at most the
    // cell's MaxLengthRole characters.
    static void LimitEditor(QWidget *editor, const QModelIndex &index);
    // Writes an open editor's value into its cell, as leaving it does; when
    // the cell refuses it (a box was shown) the editor stays open with the
    // focus and the answer is false.
    bool CommitEditor(QWidget *editor);
    // A key typed on the grid that opens a cell's editor goes into it as
    // the editor's whole text: a text or date editor has its text selected
    // by the grid, and an editable list (combo box) has its own selected
    // here, so that the key replaces the cell's value rather than being
    // added to it. A click on the current cell opens its editor once a
    // double click's time has passed, with no event of its own: an
    // editable list it opens has its text selected too, as the grid
    // selects a text editor's, so that the first key typed there replaces
    // it. An editable list opened by F2 or a double click keeps its text
    // with the cursor at its end.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    // Tab, Shift+Tab and Return write the editor at once and end it only
    // when its cell took the value: a refused value keeps its editor and
    // the focus, as the clerks' grids do (Esc gives the cell's value back).
    // The window losing the activation (the clerk going to another window
    // or program, or a box shown over it) judges nothing and changes
    // nothing: the editor keeps its text and, when the window is active
    // again, the focus.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // The key press being sent to the grid that may open an editor (only
    // compared, never read).
    const QEvent *m_teclaQueAbre = nullptr;
    // The cell whose editor a click on it may open once the grid has
    // waited for a double click.
    QPersistentModelIndex m_cliqueAbre;
};
