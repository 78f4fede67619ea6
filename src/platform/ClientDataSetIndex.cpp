// ClientDataSet: the index in use (sort keys from field names or an index
// definition) and the searches, which use it when the key fields lead it.
#include "platform/ClientDataSetDetail.h"

using namespace CdsDetail;

// ---------------------------------------------------------------------------
// search
// ---------------------------------------------------------------------------

int ClientDataSet::findMatch(const QString &keyFields, const QVariantList &values, int options)
{
    checkActive();
    checkBrowse();
    const std::vector<int> keys = fieldList(keyFields);
    if (keys.empty())
        return -1;
    const int n = int(m_defs.size());
    const bool ci = options & LocateCaseInsensitive;
    const bool partial = options & LocatePartialKey;

    // The search values, laid out as a stored row (texts not cut).
    Encoder &enc = scratchEncoder();
    enc.begin(n);
    for (size_t k = 0; k < keys.size(); ++k) {
        const FieldDef &f = m_defs[size_t(keys[k])];
        // A key field without a value is searched as null: two fields and one value look for rows
        // whose second field is null, unless a partial search on a text field skips it.
        const QVariant v = k < size_t(values.size()) ? values[qsizetype(k)] : QVariant();
        encodeValue(enc, keys[k], f.type, convertValue(f, v, false));
    }
    // finish copies the values out of the scratch encoder, so later use of that encoder cannot
    // disturb the probe; the pointer frees the block on each way out.
    std::unique_ptr<char, decltype(&std::free)> probe(enc.finish(), &std::free);

    auto matches = [&](const Row *r) {
        for (int f : keys) {
            const CellRef a = cellAt(r->data, n, f), b = cellAt(probe.get(), n, f);
            const FieldType t = m_defs[size_t(f)].type;
            if (partial && t == FieldType::String) {
                // An empty prefix fits any text, null included. Without `partial`, a null probe
                // matches just null cells.
                if (b.kind == CellRef::Null)
                    continue;
                if (a.kind == CellRef::Null || !startsWithText(a, b, ci ? Qt::CaseInsensitive : Qt::CaseSensitive))
                    return false;
            } else if (compareCells(t, a, b, ci) != 0) {
                return false;
            }
        }
        return true;
    };

    const int size = viewSize();
    // Key fields leading the current index: binary search.
    bool indexed = !m_sortKeys.empty() && keys.size() <= m_sortKeys.size();
    // The key fields must be the first sort keys, in the same order, and texts must be sorted with
    // the letter case rule of the search. With an index on City and Name, a search on City can use
    // it; one on Name scans.
    for (size_t k = 0; indexed && k < keys.size(); ++k) {
        const SortKey &sk = m_sortKeys[k];
        if (sk.field != keys[k] || (m_defs[size_t(sk.field)].type == FieldType::String && sk.ci != ci))
            indexed = false;
    }
    // Rows with a prefix follow the prefix itself in ascending order, so the search lands on the
    // first of them. Descending, "Anna" stands before "An" and would be skipped; with more keys,
    // the later ones would be compared after texts that merely share a prefix.
    if (indexed && partial && (keys.size() > 1 || m_sortKeys[0].desc))
        indexed = false;
    if (indexed) {
        // Finds the first row that does not sort before the probe. If any row matches, this one
        // does, so a single check follows.
        const auto it = std::lower_bound(m_view.begin(), m_view.end(), probe.get(), [&](const Row *r, const char *p) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const SortKey &sk = m_sortKeys[k];
                const int c = compareCells(m_defs[size_t(sk.field)].type, cellAt(r->data, n, sk.field),
                                           cellAt(p, n, sk.field), sk.ci);
                // A descending key turns the comparison round, so that "before" means the same as
                // in the view.
                if (c)
                    return (sk.desc ? -c : c) < 0;
            }
            return false;
        });
        if (it != m_view.end() && matches(*it))
            return int(it - m_view.begin());
        return -1;
    }
    // Scans in view order and so returns the first match, as the binary search does.
    for (int i = 0; i < size; ++i)
        if (matches(viewRow(i)))
            return i;
    return -1;
}

bool ClientDataSet::Locate(const QString &keyFields, const QVariantList &values, int options)
{
    const int i = findMatch(keyFields, values, options);
    if (i < 0)
        return false;
    setCursor(i);
    // The cursor now stands on a row, so neither end flag holds, even if it is the first or last
    // one.
    m_eof = m_bof = false;
    return true;
}

// Reads a field of the first exact, case-sensitive match without setting the cursor. An unknown
// result field is reported even when no row matches; no match gives an invalid value.
QVariant ClientDataSet::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField)
{
    const int i = findMatch(keyFields, values, 0);
    const int f = FieldIndex(resultField);
    if (f < 0)
        fieldNotFound(resultField);
    if (i < 0)
        return {};
    return decodeCell(m_defs[size_t(f)].type, cellAt(viewRow(i)->data, int(m_defs.size()), f));
}

// ---------------------------------------------------------------------------
// sort
// ---------------------------------------------------------------------------

void ClientDataSet::resolveSortKeys(const QString &fields, const QString &descFields, bool ci)
{
    // Built aside and moved in at the end, so an unknown field name cannot leave half a list of
    // keys.
    std::vector<SortKey> keys;
    const QStringList desc = splitNames(descFields);
    for (const QString &name : splitNames(fields)) {
        const int i = FieldIndex(name);
        if (i < 0)
            fieldNotFound(name);
        // Key order follows `fields`; `descFields` just marks some of them. City and Name with
        // "name" as descending sort City upwards and Name downwards.
        keys.push_back({i, desc.contains(name, Qt::CaseInsensitive), ci});
    }
    m_sortKeys = std::move(keys);
}

void ClientDataSet::resolveSortKeys()
{
    m_viewVersion = ~0ull;
    m_sortKeys.clear();
    // An index name takes precedence over field names. With both empty the keys stay empty and
    // there is no sort.
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &d : m_indexDefs)
            if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
                return resolveSortKeys(d.fields, d.descFields, d.caseInsensitive);
        throw EDatabaseError(QStringLiteral("Index '") + m_indexName + QStringLiteral("' not found"));
    }
    if (!m_indexFieldNames.isEmpty())
        resolveSortKeys(m_indexFieldNames, {}, false);
}

void ClientDataSet::SetIndexFieldNames(const QString &fields)
{
    if (Active())
        checkBrowse();
    switchIndex(fields, QString());
}

// Sorts by the given fields or by the named index; when the new order cannot
// be built the old one stays and the error goes on to the caller.
void ClientDataSet::switchIndex(const QString &fields, const QString &name)
{
    const QString oldFields = m_indexFieldNames, oldName = m_indexName;
    m_indexFieldNames = fields;
    m_indexName = name;
    // On an inactive set the names are just kept and not checked here.
    if (!Active())
        return;
    try {
        resolveSortKeys();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        // resolveSortKeys cleared the keys before it failed, so they are built again from the
        // restored names before the error goes on.
        resolveSortKeys();
        throw;
    }
}

void ClientDataSet::AddIndex(const QString &name, const QString &fields, const QString &descFields, bool caseInsensitive)
{
    // A name already defined, in any letter case, is redefined in place instead of added twice.
    for (IndexDef &d : m_indexDefs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d = IndexDef{name, fields, descFields, caseInsensitive};
            // The sort keys are a resolved copy of the definition, so redefining the index in use
            // needs them resolved again.
            if (Active() && m_indexName.compare(name, Qt::CaseInsensitive) == 0)
                resolveSortKeys();
            return;
        }
    m_indexDefs.push_back(IndexDef{name, fields, descFields, caseInsensitive});
}

void ClientDataSet::SetIndexName(const QString &name)
{
    if (Active())
        checkBrowse();
    // Checked here because switchIndex resolves nothing on an inactive set, where a wrong name
    // would pass unnoticed. An empty name ends the use of an index.
    if (!name.isEmpty()) {
        bool found = false;
        for (const IndexDef &d : m_indexDefs)
            found = found || d.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!found)
            throw EDatabaseError(QStringLiteral("Index '") + name + QStringLiteral("' not found"));
    }
    switchIndex(QString(), name);
}
