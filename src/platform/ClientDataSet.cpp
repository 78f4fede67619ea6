// ClientDataSet: the row store and its builder, structure, opening, the view
// and the cursor, editing, clones, files and bulk access. Value conversion,
// indexes and search, the filter and the change log are in files of their
// own; what they share is in ClientDataSetDetail.h.
#include "platform/ClientDataSetDetail.h"

#include "platform/DataPacket.h"

#include <atomic>

using namespace CdsDetail;

namespace {

// Shared by checkActive() and SaveToFile(), which test different things: the first the state, the
// second whether there is a store at all.
QString closedMessage() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }

} // namespace

// Cuts a list of names at semicolons, trims each and drops the empty ones, keeping the order: " a;
// b;;" gives "a" and "b".
QStringList CdsDetail::splitNames(const QString &names)
{
    QStringList out;
    for (const QString &p : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Builder
// ---------------------------------------------------------------------------

struct ClientDataSet::Builder::Impl {
    // The store being filled. It is handed over whole by Adopt(), so the rows are not copied when
    // a dataset takes them.
    std::shared_ptr<Store> store;
    Encoder enc;
    bool inRow = false;
};

ClientDataSet::Builder::Builder(std::vector<FieldDef> fields) : d(std::make_unique<Impl>())
{
    // Atomic because builders may be made on several threads at once. The first number given is 1,
    // which leaves 0 for a store that no builder made; StoredRowAsBuilt() relies on that.
    static std::atomic<quint64> builders{0};
    d->store = std::make_shared<Store>();
    d->store->defs = std::move(fields);
    d->store->origin = ++builders;
    d->enc.begin(d->store->fieldCount());
}

ClientDataSet::Builder::~Builder() = default;
ClientDataSet::Builder::Builder(Builder &&) noexcept = default;

const std::vector<FieldDef> &ClientDataSet::Builder::Fields() const { return d->store->defs; }

// Starts a fresh row in the encoder. Whatever was set since the last EndRow() is given up, because
// a row enters the store in EndRow() and not before.
void ClientDataSet::Builder::BeginRow()
{
    d->enc.begin(d->store->fieldCount());
    d->inRow = true;
}

// A value for a field the row does not have is refused, not written past
// the row.
static void checkFieldIndex(int field, int count)
{
    if (field < 0 || field >= count)
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(field));
}

void ClientDataSet::Builder::SetLatin1(int field, const char *data, qsizetype len)
{
    checkFieldIndex(field, d->enc.n);
    d->enc.setLatin1(field, data, len);
}

void ClientDataSet::Builder::SetUtf16(int field, const char16_t *data, qsizetype len)
{
    checkFieldIndex(field, d->enc.n);
    d->enc.setUtf16(field, data, len);
}

void ClientDataSet::Builder::SetRaw(int field, const void *data, qsizetype len)
{
    checkFieldIndex(field, d->enc.n);
    d->enc.setRaw(field, data, len);
}

// Unlike the other setters, which pass their bytes straight to the encoder, this one converts the
// value to the field's type first and then encodes it by that type.
void ClientDataSet::Builder::SetValue(int field, const QVariant &v)
{
    checkFieldIndex(field, d->enc.n);
    const FieldDef &f = d->store->defs[size_t(field)];
    encodeValue(d->enc, field, f.type, convertValue(f, v, false));
}

void ClientDataSet::Builder::EndRow()
{
    Store &s = *d->store;
    auto *r = new Row;
    // The encoder gives up the finished block and the row owns it from here on.
    r->data = d->enc.finish();
    r->id = s.nextId++;
    // Ids up to `built` belong to rows the builder made. Rows posted later take higher ids from
    // the same counter, so comparing with `built` tells the two kinds apart.
    s.built = r->id;
    // Orders are spaced by kOrderGap instead of running one by one, so that a row inserted later
    // can get an order between two neighbours without renumbering them.
    s.maxOrder += kOrderGap;
    r->order = s.maxOrder;
    s.rows.push_back(r);
    d->inRow = false;
}

qsizetype ClientDataSet::Builder::RowCount() const { return qsizetype(d->store->rows.size()); }

quint64 ClientDataSet::Builder::Origin() const { return d->store->origin; }

// ---------------------------------------------------------------------------
// ClientDataSet: structure
// ---------------------------------------------------------------------------

ClientDataSet::ClientDataSet() = default;
ClientDataSet::ClientDataSet(const QString &name) : m_name(name) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::fieldNotFound(const QString &name) const
{
    const QString msg = QStringLiteral("Field '") + name + QStringLiteral("' not found");
    throw EDatabaseError(m_name.isEmpty() ? msg : m_name + QStringLiteral(": ") + msg);
}

void ClientDataSet::checkActive() const
{
    if (m_state == DataSetState::Inactive)
        throw EDatabaseError(closedMessage());
}

// Drops the structure together with what depends on it: cached name lookups, stored rows, field
// objects and sort keys. Field references taken earlier are dead after this call.
void ClientDataSet::ClearFields()
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_defs.clear();
    m_nameHits.clear();
    m_store.reset();
    m_fieldObjs.clear();
    m_sortKeys.clear();
}

void ClientDataSet::AddField(const QString &name, FieldType type, int size, bool fixedChar, bool required)
{
    AddField(FieldDef{name, type, size, fixedChar, required});
}

// The duplicate test goes through FieldIndex(), so names that differ in case alone count as the
// same field.
void ClientDataSet::AddField(const FieldDef &def)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (FieldIndex(def.name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '") + def.name + QLatin1Char('\''));
    m_defs.push_back(def);
    m_store.reset(); // the old rows no longer fit
    rebuildFieldObjects();
}

const std::vector<FieldDef> &ClientDataSet::FieldDefs() const { return m_defs; }
int ClientDataSet::FieldCount() const { return int(m_defs.size()); }

// Looks a name up ignoring case, and remembers hits by the address of the caller's text, so that
// code asking again with the same string skips the scan of the definitions. Answers -1 when no
// field has the name; misses are not remembered.
int ClientDataSet::FieldIndex(const QString &name) const
{
    const qsizetype len = name.size();
    const QChar *text = name.constData();
    // The address alone proves nothing, since a freed string's memory can hold another name later.
    // The length and the characters are therefore compared with the copy kept at the time of the
    // hit.
    for (const NameHit &h : m_nameHits)
        if (h.text == text && h.copy.size() == len &&
            std::memcmp(h.copy.constData(), text, size_t(len) * sizeof(QChar)) == 0)
            return h.index;
    for (size_t i = 0; i < m_defs.size(); ++i) {
        const QString &n = m_defs[i].name;
        if (n.size() == len && n.compare(name, Qt::CaseInsensitive) == 0) {
            // The cap keeps the cache small when callers build their names anew each time and so
            // bring ever new addresses. Past 128 entries a lookup still works, by the scan.
            if (m_nameHits.size() < 128)
                m_nameHits.push_back({text, QString(text, len), int(i)});
            return int(i);
        }
    }
    return -1;
}

Field &ClientDataSet::FieldByName(const QString &name)
{
    const int i = FieldIndex(name);
    if (i < 0)
        fieldNotFound(name);
    return *m_fieldObjs[size_t(i)];
}

const Field &ClientDataSet::FieldByName(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        fieldNotFound(name);
    return *m_fieldObjs[size_t(i)];
}

Field *ClientDataSet::FindField(const QString &name)
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : m_fieldObjs[size_t(i)].get();
}

Field &ClientDataSet::Fields(int index)
{
    if (index < 0 || index >= int(m_fieldObjs.size()))
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_fieldObjs[size_t(index)];
}

// Brings the field objects in step with m_defs. The name cache goes first, as its indexes refer to
// the old definitions. Objects past the new count are destroyed, so references to those fields end
// here; the ones kept now stand for whatever definition has their index.
void ClientDataSet::rebuildFieldObjects()
{
    m_nameHits.clear();
    // Field objects already handed out stay where they are.
    const size_t n = m_defs.size();
    if (m_fieldObjs.size() > n)
        m_fieldObjs.resize(n);
    while (m_fieldObjs.size() < n)
        m_fieldObjs.emplace_back(new Field(this, int(m_fieldObjs.size())));
}

// Turns a semicolon-separated list into field indexes in the order written. The first unknown name
// raises, so a caller never gets a partial list.
std::vector<int> ClientDataSet::fieldList(const QString &names) const
{
    std::vector<int> out;
    for (const QString &n : splitNames(names)) {
        const int i = FieldIndex(n);
        if (i < 0)
            fieldNotFound(n);
        out.push_back(i);
    }
    return out;
}

// ---------------------------------------------------------------------------
// open / close
// ---------------------------------------------------------------------------

void ClientDataSet::attachStore(std::shared_ptr<Store> s)
{
    // The store's definitions replace the dataset's own, since the cells are laid out and decoded
    // by them. The same store can be attached to several datasets, each with its own view, cursor
    // and edit buffer.
    m_store = std::move(s);
    m_defs = m_store->defs;
    rebuildFieldObjects();
    // The state must be Browse before First() runs, because First() refuses an inactive dataset.
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_modified = false;
    m_view.clear();
    // A version no store reaches in practice, so the next syncView() cannot take the emptied view
    // for a current one.
    m_viewVersion = ~0ull;
    m_cursor = -1;
    m_currentId = 0;
    try {
        resolveSortKeys();
    } catch (...) {
        // Index on fields the new structure lacks: storage order.
        m_indexName.clear();
        m_indexFieldNames.clear();
        m_sortKeys.clear();
        First();
        // The caller learns that the index failed, yet the dataset stays open on the first row in
        // storage order.
        throw;
    }
    First();
}

void ClientDataSet::CreateDataSet()
{
    if (Active())
        Close();
    auto s = std::make_shared<Store>();
    s->defs = m_defs;
    attachStore(std::move(s));
}

// Reopens on the store kept by Close(), so the rows and their pending changes come back as they
// were. Without a store there is nothing to open; CreateDataSet(), Adopt() or CloneCursor()
// supplies one.
void ClientDataSet::Open()
{
    if (Active())
        return;
    if (!m_store) {
        const QString msg = QStringLiteral("Missing data provider or data packet");
        throw EDatabaseError(m_name.isEmpty() ? msg : m_name + QStringLiteral(": ") + msg);
    }
    attachStore(m_store);
}

void ClientDataSet::Close()
{
    if (!Active())
        return;
    // Cancel() has to come before the state changes, as it acts in Edit and Insert alone. An edit
    // not yet posted is lost. m_store is kept on purpose for a later Open().
    Cancel();
    m_state = DataSetState::Inactive;
    m_view.clear();
    m_view.shrink_to_fit();
    m_viewVersion = ~0ull;
    m_cursor = -1;
    m_currentId = 0;
    m_eof = m_bof = true;
}

bool ClientDataSet::Active() const { return m_state != DataSetState::Inactive; }

void ClientDataSet::EmptyDataSet()
{
    checkActive();
    Cancel();
    Store &s = *m_store;
    for (Row *r : s.rows) {
        // A row inserted since the load leaves no trace: nobody outside ever saw it, so it is
        // freed. Other rows go back to their original values and move to `deleted`, each with a
        // new sequence number that records when it went.
        if (r->state == RowState::Inserted) {
            delete r;
            continue;
        }
        r->revertValues();
        r->changeSeq = s.nextSeq++;
        s.deleted.push_back(r);
    }
    s.rows.clear();
    s.changed = 0;
    ++s.structVersion;
    // Clones on the same store notice the new version at their next syncView(). This dataset has
    // already emptied its view, so it marks itself current below.
    ++s.version;
    m_view.clear();
    m_viewVersion = s.version;
    setCursor(-1);
    m_eof = m_bof = true;
}

// ---------------------------------------------------------------------------
// view and cursor
// ---------------------------------------------------------------------------
int ClientDataSet::compareRows(const char *a, const char *b) const
{
    const int n = int(m_defs.size());
    for (const SortKey &k : m_sortKeys) {
        const int c = compareCells(m_defs[size_t(k.field)].type, cellAt(a, n, k.field), cellAt(b, n, k.field), k.ci);
        // The first key that differs decides; later keys are read for ties alone. A descending key
        // just turns the sign round.
        if (c)
            return k.desc ? -c : c;
    }
    return 0;
}

bool ClientDataSet::viewLess(const Row *a, const Row *b) const
{
    if (!m_sortKeys.empty()) {
        const int c = compareRows(a->data, b->data);
        if (c)
            return c < 0;
    }
    // The storage order breaks ties, so two different rows never compare equal. That makes the
    // result of std::sort, which is not stable, predictable, and lets viewPositionOf() find one
    // exact row among equal keys.
    return a->order < b->order;
}

void ClientDataSet::rebuildView() const
{
    const Store &s = *m_store;
    m_view.clear();
    // With a filter on, the number of rows that pass is unknown, so nothing is reserved instead of
    // room for the whole store.
    m_view.reserve(m_filtered ? 0 : s.rows.size());
    for (Row *r : s.rows)
        if (passesFilter(r))
            m_view.push_back(r);
    if (!m_sortKeys.empty())
        std::sort(m_view.begin(), m_view.end(), [this](const Row *a, const Row *b) { return viewLess(a, b); });
}

// Catches up with changes made to the store, by this dataset or a clone, since the view was last
// built. The cursor follows its row by id, not by position. viewSize() calls this and viewRow()
// does not, so a caller must ask for the size before it uses m_cursor as an index.
void ClientDataSet::syncView() const
{
    if (!m_store || m_state == DataSetState::Inactive)
        return;
    const Store &s = *m_store;
    if (m_viewVersion == s.version)
        return;
    const int oldCursor = m_cursor;
    int pos = -1;
    if (usesView()) {
        rebuildView();
        if (m_currentId)
            for (size_t i = 0; i < m_view.size(); ++i)
                if (m_view[i]->id == m_currentId) {
                    pos = int(i);
                    break;
                }
    } else {
        m_view.clear();
        const int n = int(s.rows.size());
        if (m_currentId) {
            // Without a view, a row inserted or deleted ahead of the current one moves it by one
            // place. Trying the old place and its two neighbours first usually avoids scanning the
            // whole store.
            for (int c : {oldCursor, oldCursor - 1, oldCursor + 1})
                if (c >= 0 && c < n && s.rows[size_t(c)]->id == m_currentId) {
                    pos = c;
                    break;
                }
            if (pos < 0)
                for (int i = 0; i < n; ++i)
                    if (s.rows[size_t(i)]->id == m_currentId) {
                        pos = i;
                        break;
                    }
        }
    }
    m_viewVersion = s.version;
    const int size = usesView() ? int(m_view.size()) : int(s.rows.size());
    // The current row is gone or filtered out: the cursor stays at the same place, or at the last
    // row if that place no longer exists. With the cursor at 4 and five rows cut to four, the
    // clamp to 0..3 gives 3.
    if (pos < 0)
        pos = size == 0 ? -1 : std::clamp(oldCursor, 0, size - 1);
    setCursor(pos);
    if (size == 0)
        m_eof = m_bof = true;
}

int ClientDataSet::viewSize() const
{
    if (!m_store || m_state == DataSetState::Inactive)
        return 0;
    syncView();
    return usesView() ? int(m_view.size()) : int(m_store->rows.size());
}

ClientDataSet::Row *ClientDataSet::viewRow(int i) const
{
    return usesView() ? m_view[size_t(i)] : m_store->rows[size_t(i)];
}

void ClientDataSet::setCursor(int i) const
{
    // Position and id are set together, because syncView() needs the id to find the row again
    // after a change. An id of 0 means no current row. `i` must be -1 or a valid index into an
    // up-to-date view.
    m_cursor = i;
    m_currentId = i >= 0 ? viewRow(i)->id : 0;
}

// Finds a row by binary search, comparing its present values. It must therefore be called before
// the row's data is replaced, or the search would look where the new values belong. Answers -1
// when the row is not in the view.
int ClientDataSet::viewPositionOf(const Row *r) const
{
    if (!usesView()) {
        const size_t i = m_store->storageIndex(r);
        return i < m_store->rows.size() && m_store->rows[i] == r ? int(i) : -1;
    }
    const auto it = std::lower_bound(m_view.begin(), m_view.end(), r,
                                     [this](const Row *a, const Row *b) { return viewLess(a, b); });
    return it != m_view.end() && *it == r ? int(it - m_view.begin()) : -1;
}

// ---------------------------------------------------------------------------
// navigation
// ---------------------------------------------------------------------------

void ClientDataSet::checkBrowse()
{
    // Every move of the cursor passes here first. A changed row is posted, an untouched one is
    // dropped. If Post() raises, the move does not happen and the edit stays open.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

int ClientDataSet::RecordCount() const { return viewSize(); }

int ClientDataSet::RecNo() const
{
    if (viewSize() == 0)
        return 0;
    return m_cursor + 1;
}

// `recNo` counts from 1 in the order of the view, and neither the cursor nor an open edit is
// disturbed.
RecordView ClientDataSet::VisibleRecord(int recNo) const
{
    checkActive();
    if (recNo < 1 || recNo > viewSize())
        throw EDatabaseError(QStringLiteral("Registro %1 fora da faixa").arg(recNo));
    return RecordView(this, viewRow(recNo - 1)->data);
}

void ClientDataSet::SetRecNo(int recNo)
{
    checkActive();
    checkBrowse();
    // The size is read after checkBrowse(), which may have posted a row and so changed the count.
    const int n = viewSize();
    if (n == 0)
        return;
    setCursor(std::clamp(recNo, 1, n) - 1);
    m_eof = m_bof = false;
}

void ClientDataSet::First()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    setCursor(n ? 0 : -1);
    m_bof = true;
    m_eof = n == 0;
}

void ClientDataSet::Last()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    setCursor(n - 1);
    m_eof = true;
    m_bof = n == 0;
}

void ClientDataSet::Next()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    if (m_eof || n == 0) {
        m_eof = true;
        return;
    }
    // On the last row the cursor stays put and only the end flag is raised. With three rows, the
    // call at index 2 leaves the cursor at 2 with Eof() true, so a loop testing Eof() sees each
    // row once.
    if (m_cursor + 1 < n) {
        setCursor(m_cursor + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void ClientDataSet::Prior()
{
    checkActive();
    checkBrowse();
    const int n = viewSize();
    if (m_bof || n == 0) {
        m_bof = true;
        return;
    }
    if (m_cursor > 0) {
        setCursor(m_cursor - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

bool ClientDataSet::Eof() const
{
    if (viewSize() == 0)
        return true;
    return m_eof;
}

bool ClientDataSet::Bof() const
{
    if (viewSize() == 0)
        return true;
    return m_bof;
}

// ---------------------------------------------------------------------------
// editing
// ---------------------------------------------------------------------------

std::vector<QVariant> *ClientDataSet::bufferForWrite(int /*fieldIndex*/)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // Asking for the buffer counts as a change, whether or not the value written differs. Post()
    // later compares the encoded blocks and finds out if anything really changed.
    m_modified = true;
    return &m_buffer;
}

QVariant ClientDataSet::convertIn(int fieldIndex, const QVariant &v) const
{
    return convertValue(m_defs[size_t(fieldIndex)], v, true);
}

QVariant ClientDataSet::fieldValue(int fieldIndex) const
{
    // During an edit the value comes from the buffer, so a value just set is read back before
    // Post().
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[size_t(fieldIndex)];
    if (m_state == DataSetState::Inactive || viewSize() == 0 || m_cursor < 0)
        return {};
    const Row *r = viewRow(m_cursor);
    return decodeCell(m_defs[size_t(fieldIndex)].type, cellAt(r->data, int(m_defs.size()), fieldIndex));
}

// Gives the cell as it lies in the row's block, without decoding it. It refuses during an edit,
// when the current values are in the buffer and the block holds the old ones. The reference lasts
// no longer than that block, which a Post() on the row may free.
bool ClientDataSet::currentCell(int fieldIndex, CellRef *out) const
{
    if (m_state != DataSetState::Browse || viewSize() == 0 || m_cursor < 0)
        return false;
    *out = cellAt(viewRow(m_cursor)->data, int(m_defs.size()), fieldIndex);
    return true;
}

const std::vector<QVariant> &ClientDataSet::CurrentValues() const
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer;
    // Outside an edit the buffer serves as scratch space for the decoded row. The reference
    // returned is therefore overwritten by the next call and by the start of an edit.
    m_buffer.assign(m_defs.size(), QVariant());
    if (m_state != DataSetState::Inactive && viewSize() > 0 && m_cursor >= 0) {
        const Row *r = viewRow(m_cursor);
        for (size_t i = 0; i < m_defs.size(); ++i)
            m_buffer[i] = decodeCell(m_defs[i].type, cellAt(r->data, int(m_defs.size()), int(i)));
    }
    return m_buffer;
}

void ClientDataSet::Append()
{
    checkActive();
    checkBrowse();
    // A BeforeInsert that answers false does not stop the insert here. The caller can fill in the
    // row as usual, and Post() then drops it.
    m_dropOnPost = BeforeInsert && !BeforeInsert(*this);
    m_buffer.assign(m_defs.size(), QVariant());
    m_insertAtEnd = true;
    m_editRow = nullptr;
    m_editRowId = 0;
    m_state = DataSetState::Insert;
    if (OnNewRecord)
        OnNewRecord(*this);
    // Cleared after OnNewRecord, so that defaults set by the handler do not count as a change. A
    // new row nobody touched is then cancelled by checkBrowse() instead of posted.
    m_modified = false;
}

void ClientDataSet::Insert()
{
    checkActive();
    checkBrowse();
    m_dropOnPost = BeforeInsert && !BeforeInsert(*this);
    m_buffer.assign(m_defs.size(), QVariant());
    // With sort keys the view places the row by its values, so its place in storage does not
    // matter and it goes at the end. Otherwise it goes before the current row, remembered by
    // pointer and by id.
    m_insertAtEnd = !m_sortKeys.empty() || viewSize() == 0;
    m_editRow = m_insertAtEnd ? nullptr : viewRow(m_cursor);
    m_editRowId = m_editRow ? m_editRow->id : 0;
    m_editVersion = m_store->version;
    m_state = DataSetState::Insert;
    if (OnNewRecord)
        OnNewRecord(*this);
    m_modified = false;
}

// The index the row being inserted holds among the visible ones while it is not yet posted, or -1
// outside an insert. It is the size of the view for a row going at the end.
int ClientDataSet::NewRecordPosition() const
{
    if (m_state != DataSetState::Insert)
        return -1;
    return m_insertAtEnd || m_cursor < 0 ? viewSize() : m_cursor;
}

void ClientDataSet::Edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // Editing an empty dataset starts a new row instead, with the events and flags of Append().
    if (viewSize() == 0) {
        Append();
        return;
    }
    Row *r = viewRow(m_cursor);
    m_buffer.resize(m_defs.size());
    const int n = int(m_defs.size());
    for (int i = 0; i < n; ++i)
        m_buffer[size_t(i)] = decodeCell(m_defs[size_t(i)].type, cellAt(r->data, n, i));
    m_editRow = r;
    m_editRowId = r->id;
    // Post() compares this version with the store's to know whether the pointer to the row can
    // still be trusted to be alive.
    m_editVersion = m_store->version;
    m_state = DataSetState::Edit;
    m_modified = false;
}

void ClientDataSet::Cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_modified = false;
    m_editRow = nullptr;
    m_dropOnPost = false;
}

void ClientDataSet::Post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    // Checked before anything is built or changed: on a missing value the dataset stays in edit
    // with its buffer, and the caller can fill in the field and post again. This applies to a row
    // due to be dropped as well.
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].required && !m_buffer[i].isValid())
            throw EDatabaseError(QStringLiteral("Field '") + m_defs[i].name + QStringLiteral("' must have a value"));
    if (m_state == DataSetState::Insert && m_dropOnPost) {
        Cancel();
        return;
    }

    Store &s = *m_store;
    const int n = int(m_defs.size());
    Encoder &enc = scratchEncoder();
    enc.begin(n);
    for (int i = 0; i < n; ++i)
        encodeValue(enc, i, m_defs[size_t(i)].type, m_buffer[size_t(i)]);
    // The block is malloc memory and belongs to this method until a row takes it. The paths that
    // do not store it must free it.
    char *block = enc.finish();

    // A row another cursor changed meanwhile is found again by its id.
    Row *target = m_editRow;
    // If the store has changed, the pointer may refer to a freed row, so it is not read at all.
    // The id finds the row again, or gives null when it was deleted.
    if (target && s.version != m_editVersion)
        target = s.byId(m_editRowId);

    // The view must be current before the store changes, since the steps below adjust it by one
    // row and then mark it as matching the new version. A change made by a clone and not yet taken
    // in would otherwise be missed for good.
    syncView();
    const bool inView = usesView();
    Row *r = nullptr;
    int oldPos = -1;
    if (m_state == DataSetState::Insert) {
        r = new Row;
        r->data = block;
        r->id = s.nextId++;
        r->state = RowState::Inserted;
        r->changeSeq = s.nextSeq++;
        size_t at = s.rows.size();
        // If the row to insert before was deleted meanwhile, `at` stays at the end and the new row
        // is appended.
        if (!m_insertAtEnd && target)
            at = s.storageIndex(target);
        r->order = s.orderBefore(at);
        s.rows.insert(s.rows.begin() + qptrdiff(at), r);
        ++s.changed;
        ++s.structVersion;
    } else {
        if (!target) {
            std::free(block);
            Cancel();
            throw EDatabaseError(QStringLiteral("Record/Key deleted"));
        }
        r = target;
        const size_t oldSize = blockSize(r->data, n);
        // Identical bytes mean identical values, so the row is not marked as modified and the
        // version does not move, which spares the clones a rebuild.
        if (oldSize == blockSize(block, n) && std::memcmp(r->data, block, oldSize) == 0) {
            std::free(block); // nothing changed
            Cancel();
            return;
        }
        // Taken while the row still has its old values, which the binary search in
        // viewPositionOf() needs.
        oldPos = inView ? viewPositionOf(r) : -1;
        // The first change keeps the old block as `original`, for undoing and for the change log.
        // Later changes free the block in between and leave `original` and the count of changed
        // rows alone; an inserted row, counted already, goes that way too.
        if (r->state == RowState::Unmodified) {
            r->original = r->data;
            r->state = RowState::Modified;
            r->changeSeq = s.nextSeq++;
            ++s.changed;
        } else {
            std::free(r->data);
        }
        r->data = block;
    }
    ++s.version;

    // Bring this cursor's view along without a rebuild.
    int pos;
    if (inView) {
        // The old entry goes out before the new place is searched: with its new values in the old
        // place the view would no longer be sorted, and the search needs it sorted.
        if (oldPos >= 0)
            m_view.erase(m_view.begin() + oldPos);
        if (passesFilter(r)) {
            const auto it = std::upper_bound(m_view.begin(), m_view.end(), r,
                                             [this](const Row *a, const Row *b) { return viewLess(a, b); });
            pos = int(it - m_view.begin());
            m_view.insert(it, r);
        } else {
            // The row no longer passes the filter, so the cursor goes to the one that took its
            // place. If index 4 of five rows drops out, four are left and the clamp gives 3.
            pos = m_view.empty() ? -1 : std::clamp(oldPos >= 0 ? oldPos : m_cursor, 0, int(m_view.size()) - 1);
        }
    } else {
        pos = m_state == DataSetState::Insert ? int(s.storageIndex(r)) : m_cursor;
    }
    m_viewVersion = s.version;
    m_state = DataSetState::Browse;
    m_buffer.clear();
    m_modified = false;
    m_editRow = nullptr;
    setCursor(pos);
    m_eof = m_bof = pos < 0;
}

void ClientDataSet::Delete()
{
    checkActive();
    // Deleting while inserting just abandons the new row; no stored row is touched.
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    const int n = viewSize();
    if (n == 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Store &s = *m_store;
    Row *r = viewRow(m_cursor);
    const int pos = m_cursor;
    // The storage place is looked up while the row is still in the list. With a view, the cursor
    // is an index into the view and not into the store.
    s.rows.erase(s.rows.begin() + qptrdiff(usesView() ? s.storageIndex(r) : size_t(pos)));
    if (usesView())
        m_view.erase(m_view.begin() + pos);
    if (r->state == RowState::Inserted) {
        --s.changed;
        delete r;
    } else {
        // The deleted list keeps the row with its original values, so its edited block is freed
        // and it stops counting as changed. A row in `deleted` is therefore not counted twice.
        if (r->state == RowState::Modified) {
            std::free(r->data);
            r->data = r->original;
            r->original = nullptr;
            --s.changed;
        }
        r->changeSeq = s.nextSeq++;
        s.deleted.push_back(r);
    }
    ++s.structVersion;
    ++s.version;
    m_viewVersion = s.version;
    const int left = n - 1;
    if (left == 0) {
        setCursor(-1);
        m_eof = m_bof = true;
    } else if (pos >= left) {
        setCursor(left - 1);
        // After the last row goes, the end flag is raised although the cursor rests on the row
        // before it. With three rows and the cursor at 2, it moves to 1 with Eof() true, so a loop
        // that deletes until the end stops there.
        m_eof = true;
    } else {
        setCursor(pos);
        m_eof = false;
    }
}

void ClientDataSet::AppendRecord(const QVariantList &values)
{
    Append();
    // Values beyond the last field are ignored, and fields without a value keep what Append() or
    // OnNewRecord gave them.
    const int n = std::min(int(values.size()), FieldCount());
    try {
        for (int i = 0; i < n; ++i)
            m_fieldObjs[size_t(i)]->SetValue(values[i]);
        Post();
    } catch (...) {
        // Without this a bad value would leave the dataset in insert mode with a half-filled row.
        Cancel();
        throw;
    }
}

// ---------------------------------------------------------------------------
// clones
// ---------------------------------------------------------------------------

void ClientDataSet::CloneCursor(ClientDataSet &source)
{
    source.checkActive();
    if (Active())
        Close();
    m_filtered = false;
    m_indexName.clear();
    m_indexFieldNames.clear();
    m_sortKeys.clear();
    attachStore(source.m_store);
}

// ---------------------------------------------------------------------------
// files and bulk access
// ---------------------------------------------------------------------------

void ClientDataSet::SaveToFile(const QString &path, FileFormat fmt) const
{
    // Tests the store and not Active(): a closed dataset that still has its rows can be saved.
    if (!m_store)
        throw EDatabaseError(closedMessage());
    switch (fmt) {
    case FileFormat::Xml:
        DataPacket::writeXml(*this, path, DataPacket::Encoding::Utf8);
        break;
    case FileFormat::XmlAnsi:
        DataPacket::writeXml(*this, path, DataPacket::Encoding::Ansi);
        break;
    case FileFormat::Binary:
        DataPacket::writeBinary(*this, path);
        break;
    }
}

void ClientDataSet::LoadFromFile(const QString &path)
{
    // The file is read completely before anything here is touched, so if reading raises, the
    // present rows stay.
    Builder b = DataPacket::read(path);
    Adopt(std::move(b));
}

int ClientDataSet::StoredRowCount() const { return m_store ? int(m_store->rows.size()) : 0; }

quint64 ClientDataSet::Origin() const { return m_store ? m_store->origin : 0; }

// Tells which row of the builder's output a stored row still equals, counted from 0, or -1 if it
// is new or its values differ. Together with Origin() this lets a caller reuse work done on the
// rows as built. A row with id 3 answers 2, wherever it now stands.
int ClientDataSet::StoredRowAsBuilt(int row) const
{
    const Store &s = *m_store;
    const Row *r = s.rows[size_t(row)];
    if (!s.origin || r->id > s.built || r->state == RowState::Inserted)
        return -1;
    // A modified row may have been edited back to its first values, so the bytes decide and not
    // the state.
    if (r->state == RowState::Modified) {
        const int n = s.fieldCount();
        const size_t size = blockSize(r->data, n);
        if (size != blockSize(r->original, n) || std::memcmp(r->data, r->original, size) != 0)
            return -1;
    }
    return int(r->id - 1);
}

std::vector<QVariant> ClientDataSet::StoredRow(int i) const
{
    const Store &s = *m_store;
    const int n = s.fieldCount();
    std::vector<QVariant> v(static_cast<size_t>(n));
    const char *blob = s.rows[size_t(i)]->data;
    for (int f = 0; f < n; ++f)
        v[size_t(f)] = decodeCell(s.defs[size_t(f)].type, cellAt(blob, n, f));
    return v;
}

CellRef ClientDataSet::StoredCell(int row, int field) const
{
    const Store &s = *m_store;
    return cellAt(s.rows[size_t(row)]->data, s.fieldCount(), field);
}

// Reads all cells of a row in one pass, where StoredCell() works out each by itself. `out` needs
// room for one entry per field and `row` must be a valid storage index. The references point into
// the row's block and last as long as it does.
void ClientDataSet::StoredCells(int row, CellRef *out) const
{
    const Store &s = *m_store;
    const char *blob = s.rows[size_t(row)]->data;
    const int n = s.fieldCount();
    const quint32 *e = reinterpret_cast<const quint32 *>(blob);
    // A block starts with one 32-bit entry per field, followed by the payload. An entry holds the
    // kind in its high bits and the end of the cell in its low ones; a cell starts where the one
    // before ends.
    const char *payload = blob + 4 * size_t(n);
    quint32 start = 0;
    for (int i = 0; i < n; ++i) {
        const quint32 ent = e[i];
        const quint32 end = ent & kOffsetMask;
        switch (ent >> kKindShift) {
        case KNull:
            out[i] = CellRef();
            break;
        case KLatin1:
            out[i] = {CellRef::Latin1, payload + start, qsizetype(end - start)};
            break;
        case KUtf16: {
            // UTF-16 text starts at an even offset, so a pad byte may come before it. After three
            // Latin-1 bytes `start` is 3 and the text begins at 4; with an end of 8 that makes (8
            // - 4) / 2 = 2 characters.
            const quint32 st = (start + 1) & ~1u;
            out[i] = {CellRef::Utf16, payload + st, qsizetype(end - st) / 2};
            break;
        }
        default:
            out[i] = {CellRef::Raw, payload + start, qsizetype(end - start)};
        }
        // Moves on for null cells too, since the next cell counts from the end recorded in this
        // entry.
        start = end;
    }
}

void ClientDataSet::Assign(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows)
{
    Builder b(std::move(fields));
    const int n = int(b.Fields().size());
    for (auto &row : rows) {
        b.BeginRow();
        for (int i = 0; i < n && i < int(row.size()); ++i)
            b.SetValue(i, row[size_t(i)]);
        b.EndRow();
        // Each source row is released as soon as it is encoded, so that the two forms of the data
        // are not both held whole in memory.
        row.clear();
        row.shrink_to_fit();
    }
    Adopt(std::move(b));
}

void ClientDataSet::Adopt(Builder &&b)
{
    if (Active())
        Cancel();
    std::shared_ptr<Store> s = std::move(b.d->store);
    // The builder gets an empty store in place of the one taken, so that its methods, which read
    // the store without a test, do not meet a null pointer.
    b.d->store = std::make_shared<Store>();
    // Leaves the dataset open on the new rows. Clones of the old store keep it through their own
    // shared pointers and are not affected.
    attachStore(std::move(s));
}
