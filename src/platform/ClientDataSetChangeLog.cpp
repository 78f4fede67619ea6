// ClientDataSet: the change log (which rows changed since the last merge, and
// how), merging, cancelling and forgetting changes.
#include "platform/ClientDataSetDetail.h"

using namespace CdsDetail;

// ---------------------------------------------------------------------------
// change log
// ---------------------------------------------------------------------------

int ClientDataSet::ChangeCount() const
{
    // Sum of two counters, with no scan of the rows. A row edited three times adds one, since
    // `changed` counts rows and not edits; two changed rows and one logged deletion give 3.
    if (!m_store)
        return 0;
    return int(m_store->changed + qsizetype(m_store->deleted.size()));
}

std::vector<ChangeRecord> ClientDataSet::Changes() const
{
    std::vector<ChangeRecord> out;
    if (!m_store)
        return out;
    // The records come out in the order in which the rows were first changed, whichever list holds
    // them: a deletion with changeSeq 3 precedes an insertion with changeSeq 5, although `deleted`
    // is read last.
    const Store &s = *m_store;
    const int n = s.fieldCount();
    auto decodeAll = [&](const char *blob) {
        std::vector<QVariant> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v[size_t(i)] = decodeCell(s.defs[size_t(i)].type, cellAt(blob, n, i));
        return v;
    };
    struct Entry { quint64 seq; const Row *row; bool deleted; };
    std::vector<Entry> order;
    // With no changed rows the scan of the whole storage is spared; logged deletions are still
    // gathered below.
    if (s.changed)
        for (const Row *r : s.rows)
            if (r->state != RowState::Unmodified)
                order.push_back({r->changeSeq, r, false});
    for (const Row *r : s.deleted)
        order.push_back({r->changeSeq, r, true});
    std::sort(order.begin(), order.end(), [](const Entry &a, const Entry &b) { return a.seq < b.seq; });
    out.reserve(order.size());
    for (const Entry &e : order) {
        const Row *r = e.row;
        ChangeRecord c{ChangeRecord::Insert, {}, {}, r->id};
        if (e.deleted) {
            c.kind = ChangeRecord::Delete;
            // A logged deletion keeps its merged values in `data`, so they become the record's
            // original and its current values stay empty.
            c.original = decodeAll(r->data);
        } else if (r->state == RowState::Inserted) {
            c.current = decodeAll(r->data);
        } else {
            c.kind = ChangeRecord::Modify;
            // `original` holds a block just for Modified rows; the branch above must take the
            // Inserted ones out first, as they have nothing to decode here.
            c.original = decodeAll(r->original);
            c.current = decodeAll(r->data);
        }
        out.push_back(std::move(c));
    }
    return out;
}

void ClientDataSet::MergeChangeLog()
{
    if (!m_store)
        return;
    Store &s = *m_store;
    if (s.changed) {
        s.origin = 0; // the merged values are no longer told from those built
        for (Row *r : s.rows)
            if (r->state != RowState::Unmodified) {
                r->state = RowState::Unmodified;
                std::free(r->original);
                r->original = nullptr;
                r->changeSeq = 0;
            }
    }
    s.changed = 0;
    // Rows in `deleted` belong to the store and are in no other list, so they are freed here and
    // the pointers dropped at once.
    for (Row *r : s.deleted)
        delete r;
    s.deleted.clear();
    s.deleted.shrink_to_fit();
}

void ClientDataSet::CancelUpdates()
{
    if (!m_store)
        return;
    // Comes before any row is freed or moved, while the row pointers still hold good.
    Cancel();
    Store &s = *m_store;
    std::vector<Row *> kept;
    kept.reserve(s.rows.size() + s.deleted.size());
    for (Row *r : s.rows) {
        if (r->state == RowState::Inserted) {
            delete r;
            continue;
        }
        // Must precede the reset of `state`: revertValues does nothing unless the row is still
        // Modified, and the edited values would then stay as merged ones.
        r->revertValues();
        r->state = RowState::Unmodified;
        r->changeSeq = 0;
        kept.push_back(r);
    }
    std::vector<Row *> back = s.deleted;
    for (Row *r : back) {
        r->state = RowState::Unmodified;
        r->changeSeq = 0;
    }
    // Deletions are logged in the order they happened, while std::merge needs both inputs
    // ascending on `order`. Kept orders 10, 30 and returning 20 give 10, 20, 30, so each deleted
    // row regains its old place.
    std::sort(back.begin(), back.end(), [](const Row *a, const Row *b) { return a->order < b->order; });
    s.rows.clear();
    s.rows.reserve(kept.size() + back.size());
    std::merge(kept.begin(), kept.end(), back.begin(), back.end(), std::back_inserter(s.rows),
               [](const Row *a, const Row *b) { return a->order < b->order; });
    s.deleted.clear();
    s.changed = 0;
    // Keeps maxOrder no lower than the last row's key, or orderBefore could hand an appended row a
    // key that is not above it.
    if (!s.rows.empty())
        s.maxOrder = std::max(s.maxOrder, s.rows.back()->order);
    // Makes byId rebuild its map, which may still point to the inserted rows freed above and lacks
    // those brought back.
    ++s.structVersion;
    ++s.version;
    if (Active())
        First();
}

// Finds live rows; one that waits in `deleted` gives null, which is why ForgetChange searches that
// list itself.
ClientDataSet::Row *ClientDataSet::findRowById(quint64 id) const
{
    return m_store ? m_store->byId(id) : nullptr;
}

void ClientDataSet::ForgetChange(const ChangeRecord &c)
{
    if (!m_store)
        return;
    Store &s = *m_store;
    if (c.kind == ChangeRecord::Delete) {
        // `changed` stays as it is here, because it leaves logged deletions out.
        for (auto it = s.deleted.begin(); it != s.deleted.end(); ++it)
            if ((*it)->id == c.rowId) {
                delete *it;
                s.deleted.erase(it);
                return;
            }
        return;
    }
    Row *r = findRowById(c.rowId);
    // A row already merged or gone is passed over, so forgetting the same change twice does not
    // lower `changed` twice.
    if (!r || r->state == RowState::Unmodified)
        return;
    s.origin = 0; // its values are no longer told from those built
    r->state = RowState::Unmodified;
    std::free(r->original);
    r->original = nullptr;
    r->changeSeq = 0;
    --s.changed;
}

// Replaces one value of a stored row without logging it: state, original and changeSeq stay as
// they were. The whole block is laid out again, because a value of another length shifts the
// offsets of those after it.
void ClientDataSet::SetStoredValue(quint64 rowId, int fieldIndex, const QVariant &value)
{
    Row *r = findRowById(rowId);
    if (!r)
        throw EDatabaseError(QStringLiteral("Record/Key deleted"));
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(fieldIndex));
    const int n = FieldCount();
    Encoder &enc = scratchEncoder();
    enc.begin(n);
    for (int i = 0; i < n; ++i)
        if (i != fieldIndex)
            enc.setCell(i, cellAt(r->data, n, i));
    encodeValue(enc, fieldIndex, m_defs[size_t(fieldIndex)].type, convertIn(fieldIndex, value));
    char *block = enc.finish();
    // The old block is freed once the new one exists; a failed conversion or a record too large
    // throws earlier and leaves the row intact.
    std::free(r->data);
    r->data = block;
    m_store->origin = 0; // a value changed without a trace
    ++m_store->version;
}

RowState ClientDataSet::CurrentRowState() const
{
    // A record being inserted is reported as Inserted without looking at the row under the cursor.
    if (m_state == DataSetState::Insert)
        return RowState::Inserted;
    if (m_state == DataSetState::Inactive || viewSize() == 0 || m_cursor < 0)
        return RowState::Unmodified;
    return viewRow(m_cursor)->state;
}
