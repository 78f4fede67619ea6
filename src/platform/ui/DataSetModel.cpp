#include "platform/ui/DataSetModel.h"

#include "platform/MessageService.h"
#include "platform/TypedDate.h"
#include "platform/TypedNumber.h"
#include "platform/Win1252.h"
#include "platform/ui/DateEdit.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int kBlock = 64;
constexpr size_t kMaxCachedRows = 8192;

bool isNumeric(FieldType t) { return TypedNumber::IsNumber(t); }

// A text the column's type does not read.
QString valorInvalido(FieldType t, const QString &nome)
{
    const QString campo = QStringLiteral(" no Campo ") + nome + QStringLiteral("!!!");
    switch (t) {
    case FieldType::Date:
        return QStringLiteral("Data Inválida") + campo;
    case FieldType::Time:
        return QStringLiteral("Hora Inválida") + campo;
    case FieldType::DateTime:
        return QStringLiteral("Data e Hora Inválida") + campo;
    default:
        return QStringLiteral("Valor Inválido") + campo;
    }
}

// What the grid tells of a refusal of the table while a cell is written or
// the grid moves to another row: a record posted on the way without a
// required value ("Field 'X' must have a value") names the column.
QString recusa(const Exception &e, const QList<DataSetColumn> &colunas)
{
    const QString &m = e.message();
    const QLatin1String antes("Field '"), depois("' must have a value");
    const qsizetype inicio = m.indexOf(antes);
    const qsizetype fim = m.indexOf(depois);
    if (inicio < 0 || fim < inicio + antes.size())
        return QStringLiteral("Não foi possível alterar o registro!!!");
    const QString campo = m.mid(inicio + antes.size(), fim - inicio - antes.size());
    QString nome = campo;
    for (const DataSetColumn &c : colunas)
        if (c.field.compare(campo, Qt::CaseInsensitive) == 0 && !c.title.isEmpty())
            nome = c.title;
    return QStringLiteral("Campo ") + nome + QStringLiteral(" Obrigatório!!!");
}

} // namespace

DataSetModel::DataSetModel(DataSource *src, QObject *parent) : QAbstractTableModel(parent), m_src(src)
{
    if (!src)
        return;
    connect(src, &DataSource::dataSetChanged, this, &DataSetModel::Reset);
    connect(src, &DataSource::recordChanged, this, &DataSetModel::currentRowChanged);
    connect(src, &DataSource::fieldChanged, this, &DataSetModel::currentRowChanged);
    connect(src, &DataSource::stateChanged, this, [this] {
        // A post may have changed stored values or moved the record in the
        // index order.
        ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
        if (m_src && m_src->Editing()) {
            // Entering an edit: rows already read stay readable; a new
            // record shown takes a row of its own.
            showNewRow();
            currentRowChanged();
            return;
        }
        m_newRow = -1; // posted in its row, or gone with it
        const int n = ds && ds->Active() ? ds->RecordCount() : 0;
        if (n != m_rows) {
            Reset();
            return;
        }
        m_cache.clear();
        if (m_rows > 0 && !m_shown.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_shown.size()) - 1));
        syncViewToRecord();
    });
    Reset();
}

void DataSetModel::SetColumns(const QList<DataSetColumn> &columns)
{
    m_columns = columns;
    Reset();
}

QList<DataSetColumn> DataSetModel::effectiveColumns() const
{
    if (!m_columns.isEmpty())
        return m_columns;
    QList<DataSetColumn> all;
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    if (!ds)
        return all;
    for (const FieldDef &d : ds->FieldDefs()) {
        DataSetColumn c;
        c.field = d.name;
        all << c;
    }
    return all;
}

bool DataSetModel::holdsDate(int column) const
{
    if (column < 0 || column >= m_shown.size())
        return false;
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    const Field *f = ds ? ds->FindField(m_shown.at(column).field) : nullptr;
    return f && f->DataType() == FieldType::Date;
}

QString DataSetModel::FieldName(int column) const
{
    return column >= 0 && column < m_shown.size() ? m_shown.at(column).field : QString();
}

int DataSetModel::ColumnOfField(const QString &field) const
{
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataSetModel::SetRowColors(const QColor &odd, const QColor &even)
{
    m_odd = odd;
    m_even = even;
    if (m_rows > 0 && !m_shown.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_shown.size()) - 1), {Qt::BackgroundRole});
}

void DataSetModel::Reset()
{
    const bool was = m_syncing;
    m_syncing = true;
    beginResetModel();
    m_cache.clear();
    m_shown = effectiveColumns();
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    m_newRow = newRowOf(ds);
    m_rows = (ds && ds->Active() ? ds->RecordCount() : 0) + (m_newRow >= 0 ? 1 : 0);
    m_numeric.assign(size_t(m_shown.size()), false);
    for (int i = 0; i < m_shown.size(); ++i) {
        const Field *f = ds ? ds->FindField(m_shown.at(i).field) : nullptr;
        m_numeric[size_t(i)] = f && isNumeric(f->DataType());
    }
    endResetModel();
    m_syncing = was;
    setWidths();
    syncViewToRecord();
}

void DataSetModel::FitColumns(int maxWidth)
{
    m_fitWidth = maxWidth;
    setWidths();
}

void DataSetModel::setWidths()
{
    if (!m_view)
        return;
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown.at(i).width > 0)
            m_view->setColumnWidth(i, m_shown.at(i).width);
    if (m_fitWidth <= 0)
        return;
    QHeaderView *header = m_view->horizontalHeader();
    // A cell needs what its delegate asks for, and the grid line.
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    const int line = m_view->showGrid() ? 1 : 0;
    const int rows = qMin(m_rows, 500);
    for (int c = 0; c < m_shown.size(); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        int widest = 0;
        for (int r = 0; r < rows && widest < m_fitWidth; ++r) {
            const QModelIndex i = index(r, c);
            widest = qMax(widest, m_view->itemDelegateForIndex(i)->sizeHint(option, i).width() + line);
        }
        const int width = std::max({header->sectionSize(c), header->isHidden() ? 0 : header->sectionSizeHint(c),
                                    qMin(widest, m_fitWidth)});
        if (width != header->sectionSize(c))
            header->resizeSection(c, width);
    }
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int DataSetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

namespace {

// A stored record's value of one field, read as a Field reads the current one.
struct StoredValue {
    const RecordView &record;
    int index;
    FieldType type;
    FieldType DataType() const { return type; }
    bool IsNull() const { return record.isNull(index); }
    double AsFloat() const { return record.asFloat(index); }
    QString AsString() const { return record.text(index); }
    QString AsString(qsizetype max, qsizetype *length) const { return record.text(index, max, length); }
};

} // namespace

template <typename Value>
QString DataSetModel::cellText(const Value &f, const DataSetColumn &c, qsizetype *length)
{
    if (c.decimals >= 0 && isNumeric(f.DataType()) && !f.IsNull()) {
        static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        const QString s = br.toString(f.AsFloat(), 'f', c.decimals);
        if (length)
            *length = s.size();
        return s;
    }
    if (!length)
        return f.AsString();
    QString s = f.AsString(ShownChars, length);
    if (*length > ShownChars)
        s += u'…';
    return s;
}

QString DataSetModel::wholeText(int row, int column) const
{
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    const DataSetColumn &c = m_shown.at(column);
    const int i = ds ? ds->FieldIndex(c.field) : -1;
    if (i < 0 || row >= ds->RecordCount())
        return {};
    const RecordView r = ds->VisibleRecord(row + 1);
    return cellText(StoredValue{r, i, ds->FieldDefs()[size_t(i)].type}, c);
}

bool DataSetModel::isCurrent(const ClientDataSet &ds, int row) const
{
    // A new record is current only in a row of its own: without one, the
    // rows shown keep their own values.
    if (ds.State() == DataSetState::Insert)
        return row == m_newRow;
    return row == ds.RecNo() - 1;
}

int DataSetModel::currentRow(const ClientDataSet &ds) const { return m_newRow >= 0 ? m_newRow : ds.RecNo() - 1; }

int DataSetModel::record(int row) const
{
    if (m_newRow < 0 || row < m_newRow)
        return row;
    return row == m_newRow ? -1 : row - 1;
}

int DataSetModel::newRowOf(const ClientDataSet *ds) const
{
    return m_newRecordRow && ds && ds->Active() ? ds->NewRecordPosition() : -1;
}

void DataSetModel::showNewRow()
{
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    const int row = newRowOf(ds);
    if (row == m_newRow)
        return;
    // The view's current row moves with the rows; the table stays.
    const bool was = m_syncing;
    m_syncing = true;
    if (m_newRow >= 0) {
        beginRemoveRows({}, m_newRow, m_newRow);
        m_newRow = -1;
        --m_rows;
        endRemoveRows();
    }
    if (row >= 0) {
        beginInsertRows({}, row, row);
        m_newRow = row;
        ++m_rows;
        endInsertRows();
    }
    m_syncing = was;
}

void DataSetModel::moveTo(int row)
{
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    int rec = record(row);
    if (!ds || rec < 0)
        return;
    if (m_newRow >= 0 && ds->State() == DataSetState::Insert) {
        // The new record ends first, as a move of the table ends it
        // (posted when filled, else dropped); posted before the row's
        // record, it moves that record down one.
        const int antes = ds->RecordCount();
        m_src->EndEdit();
        if (ds->RecordCount() > antes && ds->RecNo() - 1 <= rec)
            ++rec;
    }
    m_src->Scroll(rec + 1);
}

qsizetype DataSetModel::textLength(int row, int column) const
{
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return 0;
    qsizetype length = 0;
    if (isCurrent(*ds, row)) {
        if (const Field *f = ds->FindField(m_shown.at(column).field))
            cellText(*f, m_shown.at(column), &length);
        return length;
    }
    const int rec = record(row);
    const CachedRow *r = rec >= 0 ? rowAt(rec) : nullptr;
    return r ? r->length.at(size_t(column)) : 0;
}

void DataSetModel::fillBlock(int firstRow) const
{
    // The rows are read as stored, without moving the table: in any state,
    // so that a record being edited or a new one leaves the others shown.
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    if (m_cache.size() > kMaxCachedRows)
        m_cache.clear();
    const int start = firstRow - firstRow % kBlock;
    const int end = std::min(start + kBlock, ds->RecordCount());
    std::vector<int> fields;
    for (const DataSetColumn &c : m_shown)
        fields.push_back(ds->FieldIndex(c.field));
    for (int r = start; r < end; ++r) {
        const RecordView v = ds->VisibleRecord(r + 1);
        CachedRow row;
        row.text.resize(fields.size());
        row.length.resize(fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] >= 0)
                row.text[i] = cellText(StoredValue{v, fields[i], ds->FieldDefs()[size_t(fields[i])].type},
                                       m_shown.at(int(i)), &row.length[i]);
        m_cache[r] = std::move(row);
    }
}

const DataSetModel::CachedRow *DataSetModel::rowAt(int row) const
{
    auto it = m_cache.find(row);
    if (it == m_cache.end()) {
        fillBlock(row);
        it = m_cache.find(row);
        if (it == m_cache.end())
            return nullptr;
    }
    return &it->second;
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_shown.size())
        return {};
    const DataSetColumn &col = m_shown.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
        if (!ds || !ds->Active())
            return {};
        // The record being edited shows what is typed.
        const bool shown = role == Qt::DisplayRole;
        if (isCurrent(*ds, index.row())) {
            const Field *f = ds->FindField(col.field);
            qsizetype length = 0;
            return f ? cellText(*f, col, shown ? &length : nullptr) : QString();
        }
        const int rec = record(index.row());
        if (rec < 0 || rec >= ds->RecordCount())
            return {};
        const CachedRow *r = rowAt(rec);
        if (!r)
            return QString();
        if (shown || r->length.at(size_t(index.column())) <= ShownChars)
            return r->text.at(size_t(index.column()));
        return wholeText(rec, index.column());
    }
    case MaxLengthRole: {
        ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
        const Field *f = ds ? ds->FindField(col.field) : nullptr;
        return f && f->DataType() == FieldType::String && f->Size() > 0 ? QVariant(f->Size()) : QVariant();
    }
    case DateRole:
        return holdsDate(index.column());
    case Qt::BackgroundRole:
        if (col.background.isValid())
            return col.background;
        if (m_odd.isValid() && m_even.isValid())
            return (index.row() + 1) % 2 == 1 ? m_odd : m_even;
        return {};
    case Qt::ForegroundRole:
        return m_textColor.isValid() ? QVariant(m_textColor) : QVariant();
    case Qt::TextAlignmentRole:
        return m_numeric.at(size_t(index.column())) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                    : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const DataSetColumn &c = m_shown.at(section);
    return c.title.isEmpty() ? c.field : c.title;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() < m_shown.size() && !m_shown.at(index.column()).readOnly) {
        // Only where the editor can hold the whole value.
        if (textLength(index.row(), index.column()) <= EditableChars)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= m_shown.size() ||
        m_shown.at(index.column()).readOnly)
        return false;
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return false;
    const DataSetColumn &col = m_shown.at(index.column());
    const QString nome = col.title.isEmpty() ? col.field : col.title;
    Field *f = ds->FindField(col.field);
    const bool isText = f && (f->DataType() == FieldType::String || f->DataType() == FieldType::Blob);
    const QString text = isText ? value.toString() : value.toString().trimmed();
    // A number is read before anything moves: a refused one leaves the
    // table as it was.
    QVariant number;
    if (isText) {
        const QString fora = m_packetText ? Win1252::firstOutside(text) : Win1252::firstOutsideColumn(text);
        if (!fora.isEmpty()) {
            refuse(Win1252::OutsideMessage(nome, fora));
            return false;
        }
    }
    if (f && TypedNumber::IsNumber(f->DataType())) {
        const TypedNumber::Reading r = TypedNumber::Read(f->Def(), text);
        if (r.refusal != TypedNumber::Refusal::None) {
            refuse(TypedNumber::Message(r.refusal, f->Def(), nome));
            return false;
        }
        number = r.value;
    }
    // So is a date: a blank (the date edit's empty mask) leaves none.
    const bool isDate = holdsDate(index.column());
    QDate date;
    if (isDate) {
        const TypedDate::Reading r = TypedDate::Read(text);
        if (r.state == TypedDate::State::Invalid) {
            refuse(TypedDate::Message(nome));
            return false;
        }
        date = r.date;
    }
    // An editor committed after the clerk went to another row (the grid
    // commits it when its current cell has already moved) is written in its
    // own row without moving the grid: the table then comes back to the row
    // the clerk is on. A cell written otherwise takes the grid to its row.
    QItemSelectionModel *sel = m_view ? m_view->selectionModel() : nullptr;
    const bool atrasado = sel && m_view->indexWidget(index) && sel->currentIndex().isValid() &&
                          sel->currentIndex().row() != index.row();
    bool escrito = false;
    {
        const QScopedValueRollback<bool> escrevendo(m_writing, atrasado);
        bool editou = false; // the edit began here
        try {
            if (index.row() != currentRow(*ds))
                moveTo(index.row());
            if (!m_src->Editing()) {
                m_src->Edit();
                editou = true;
            }
            Field &campo = ds->FieldByName(col.field);
            if (isDate)
                campo.SetAsDate(date); // none for a blank
            else if (TypedNumber::IsNumber(campo.DataType()))
                campo.SetValue(number);
            else
                campo.SetAsString(text);
            escrito = true;
        } catch (const EConvertError &) {
            // The field kept its value; an edit begun for it ends with nothing.
            if (editou)
                m_src->Cancel();
            refuse(valorInvalido(f ? f->DataType() : FieldType::String, nome));
        } catch (const Exception &e) {
            refuse(recusa(e, m_shown));
        }
        if (escrito)
            m_src->FieldChanged();
    }
    if (atrasado)
        followView();
    else
        syncViewToRecord();
    return escrito;
}

void DataSetModel::refuse(const QString &text)
{
    ++m_refusals;
    MessageService::error(text);
}

void DataSetModel::followView()
{
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    const QModelIndex atual = m_view->selectionModel()->currentIndex();
    if (!ds || !ds->Active() || atual.row() == currentRow(*ds))
        return;
    // The row written is posted as any move posts it.
    try {
        moveTo(atual.row());
    } catch (const Exception &e) {
        MessageService::error(recusa(e, m_shown));
        syncViewToRecord();
    }
}

void DataSetModel::currentRowChanged()
{
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    if (ds && ds->Active()) {
        const int row = currentRow(*ds);
        if (ds->State() != DataSetState::Insert) // a new record leaves the rows alone
            m_cache.erase(row);
        if (row >= 0 && row < m_rows && !m_shown.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_shown.size()) - 1));
    }
    syncViewToRecord();
}

void DataSetModel::AttachView(QTableView *view)
{
    m_view = view;
    view->setModel(this);
    if (view->itemDelegate() && view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new DataSetDelegate(view));
    view->verticalHeader()->hide();
    view->installEventFilter(this);
    setWidths();
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_column = current.column();
    });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (m_syncing || !current.isValid() || !m_src)
                    return;
                try {
                    moveTo(current.row());
                } catch (const Exception &e) {
                    MessageService::error(recusa(e, m_shown));
                    syncViewToRecord();
                }
            });
    syncViewToRecord();
}

bool DataSetModel::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || object != m_view || !m_view)
        return QAbstractTableModel::eventFilter(object, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return false;
    }
    // Let through by the editor holding the focus (the grid has it not):
    // the window's own focus, which the keys go to also while the window
    // system has not given the window its activation back after a box.
    const QModelIndex atual = m_view->currentIndex();
    QWidget *editor = atual.isValid() ? m_view->indexWidget(atual) : nullptr;
    QWidget *foco = m_view->window()->focusWidget();
    auto *delegado = qobject_cast<DataSetDelegate *>(m_view->itemDelegateForIndex(atual));
    if (!editor || !delegado || !foco || (foco != editor && !editor->isAncestorOf(foco)))
        return false;
    if (!delegado->CommitEditor(editor))
        return true;
    Q_EMIT delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return false;
}

void DataSetModel::syncViewToRecord()
{
    if (!m_view || !m_view->selectionModel() || m_syncing || m_writing)
        return;
    ClientDataSet *ds = m_src ? m_src->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    const int row = currentRow(*ds);
    if (row < 0 || row >= m_rows || m_shown.isEmpty())
        return;
    QItemSelectionModel *sel = m_view->selectionModel();
    if (sel->currentIndex().row() == row)
        return;
    const int col = sel->currentIndex().isValid() ? sel->currentIndex().column() : m_column;
    m_syncing = true;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    sel->setCurrentIndex(index(row, std::min(col, int(m_shown.size()) - 1)), flags);
    m_view->scrollTo(sel->currentIndex());
    m_syncing = false;
}

namespace {

// The grid a cell editor stands in.
const QAbstractItemView *gradeDoEditor(const QWidget *editor)
{
    for (const QWidget *w = editor->parentWidget(); w; w = w->parentWidget())
        if (const auto *grade = qobject_cast<const QAbstractItemView *>(w))
            return grade;
    return nullptr;
}

// An editable list's text selected, for the next key typed to replace it.
void selecionaLista(QWidget *editor)
{
    if (auto *lista = qobject_cast<QComboBox *>(editor); lista && lista->lineEdit())
        lista->lineEdit()->selectAll();
}

} // namespace

QWidget *DataSetDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (index.data(DataSetModel::DateRole).toBool()) {
        // No mask and no validator: every text it holds is acceptable
        // input, so Return, Tab and leaving the cell always hand it over.
        auto *d = new DateEdit(parent);
        d->setFrame(d->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, d));
        return d;
    }
    QWidget *e = QStyledItemDelegate::createEditor(parent, option, index);
    LimitEditor(e, index);
    return e;
}

void DataSetDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *d = qobject_cast<DateEdit *>(editor);
    if (!d) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The field's date, or the empty mask.
    d->MostraData(TypedDate::Read(index.data(Qt::EditRole).toString()).date);
}

void DataSetDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    auto *d = qobject_cast<DateEdit *>(editor);
    if (!d)
        return;
    QRect r = d->geometry();
    const int largura = d->minimumSizeHint().width();
    if (r.width() >= largura)
        return;
    r.setWidth(largura);
    // Kept inside the grid: a last column grows to its left.
    if (const QWidget *p = d->parentWidget(); p && r.right() >= p->width())
        r.moveRight(p->width() - 1);
    if (r.left() < 0)
        r.moveLeft(0);
    d->setGeometry(r);
}

bool DataSetDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    // Every way the clerk opens an editor passes here first with its event
    // (the key, the click, the double click): the marks last only until the
    // next one.
    m_teclaQueAbre = nullptr;
    m_cliqueAbre = QPersistentModelIndex();
    if (event && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<const QKeyEvent *>(event);
        if (!k->text().isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            m_teclaQueAbre = event;
    } else if (event && event->type() == QEvent::MouseButtonRelease) {
        // A click that may open the cell's editor later, on no event; not
        // the release of the double click that opened it.
        const auto *m = static_cast<const QMouseEvent *>(event);
        const auto *grade = qobject_cast<const QAbstractItemView *>(option.widget);
        if (m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier && grade && !grade->indexWidget(index))
            m_cliqueAbre = index;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool DataSetDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::FocusOut) {
        // Left for another control of the window (a click, the program):
        // written as a key ends it. The window losing the activation is
        // none of the cell's affair; the window going away, or a popup of
        // the editor's, is Qt's own.
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(event)->reason();
        if (razao == Qt::ActiveWindowFocusReason && !editor->window()->isHidden())
            return false;
        QWidget *novo = QApplication::focusWidget();
        if (razao == Qt::PopupFocusReason || !novo || novo == editor ||
            editor->isAncestorOf(novo) || novo->window() != editor->window() || editor->window()->isHidden())
            return QStyledItemDelegate::eventFilter(object, event);
        if (CommitEditor(editor))
            Q_EMIT closeEditor(editor, NoHint);
        return true;
    }
    if (editor && event->type() == QEvent::Show && m_cliqueAbre.isValid()) {
        // Shown by the grid as it opens it: the editor of the cell clicked.
        const QModelIndex celula = m_cliqueAbre;
        m_cliqueAbre = QPersistentModelIndex();
        if (const QAbstractItemView *grade = gradeDoEditor(editor); grade && grade->indexWidget(celula) == editor)
            selecionaLista(editor);
    }
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event == m_teclaQueAbre) {
        // The key that opened this editor, sent on to it by the grid.
        m_teclaQueAbre = nullptr;
        selecionaLista(editor);
    }
    const auto *k = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    EndEditHint dica;
    if (k->key() == Qt::Key_Tab && mod == Qt::NoModifier)
        dica = EditNextItem;
    else if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && mod == Qt::ShiftModifier))
        dica = EditPreviousItem;
    else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mod == Qt::NoModifier)
        dica = SubmitModelCache;
    else
        return QStyledItemDelegate::eventFilter(object, event);
    // Written at once; a value the cell refuses keeps its editor, and the
    // focus, for the clerk to correct it (Esc gives the cell's value back).
    if (!CommitEditor(editor))
        return true;
    Q_EMIT closeEditor(editor, dica);
    return true;
}

bool DataSetDelegate::CommitEditor(QWidget *editor)
{
    const QPointer<QWidget> vivo(editor);
    const QAbstractItemView *grade = gradeDoEditor(editor);
    const auto *modelo = grade ? qobject_cast<const DataSetModel *>(grade->model()) : nullptr;
    const int antes = modelo ? modelo->Refusals() : 0;
    Q_EMIT commitData(editor);
    if (!modelo || modelo->Refusals() == antes || !vivo)
        return true;
    editor->setFocus(Qt::OtherFocusReason);
    return false;
}

void DataSetDelegate::LimitEditor(QWidget *editor, const QModelIndex &index)
{
    const QVariant max = index.data(DataSetModel::MaxLengthRole);
    if (!max.isValid())
        return;
    QLineEdit *e = qobject_cast<QLineEdit *>(editor);
    if (auto *c = qobject_cast<QComboBox *>(editor))
        e = c->lineEdit(); // none when not editable
    if (e)
        e->setMaxLength(max.toInt());
}
