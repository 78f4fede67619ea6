#pragma once
// What the files of ClientDataSet share (ClientDataSet.cpp, and its value
// conversion, indexes and search, filter and change log in files of their
// own): the row blocks, the comparison of stored values, the row store. Only
// those files include it.
#include "platform/ClientDataSet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

// ---------------------------------------------------------------------------
// Row blocks
//
// Every stored row is one malloc'd block: `n` 32-bit entries (n = field
// count) followed by the payload. Entry i holds the end offset of value i in
// the payload (low 30 bits) and its kind (high 2 bits); value i starts where
// value i-1 ends, rounded up to an even offset for UTF-16 text. A null value
// takes no bytes.
// ---------------------------------------------------------------------------

namespace CdsDetail {

inline constexpr quint32 kKindShift = 30;
inline constexpr quint32 kOffsetMask = (1u << kKindShift) - 1;
enum : quint32 { KNull = 0, KLatin1 = 1, KUtf16 = 2, KRaw = 3 };

inline constexpr quint64 kOrderGap = 1ull << 24;

inline CellRef cellAt(const char *blob, int n, int i)
{
    const quint32 *e = reinterpret_cast<const quint32 *>(blob);
    const quint32 ent = e[i];
    const quint32 kind = ent >> kKindShift;
    if (kind == KNull)
        return {};
    quint32 start = i ? (e[i - 1] & kOffsetMask) : 0;
    const quint32 end = ent & kOffsetMask;
    const char *payload = blob + 4 * size_t(n);
    if (kind == KUtf16) {
        start = (start + 1) & ~1u;
        return {CellRef::Utf16, payload + start, qsizetype(end - start) / 2};
    }
    return {kind == KLatin1 ? CellRef::Latin1 : CellRef::Raw, payload + start, qsizetype(end - start)};
}

inline size_t blockSize(const char *blob, int n)
{
    if (n == 0)
        return 0;
    const quint32 *e = reinterpret_cast<const quint32 *>(blob);
    return 4 * size_t(n) + (e[n - 1] & kOffsetMask);
}

template <typename T> inline T readRaw(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Collects the values of one row in any order and lays them out as a block.
struct Encoder {
    int n = 0;
    std::vector<quint8> kind;
    std::vector<quint32> start, len;
    std::vector<char> buf;
    size_t used = 0;

    void begin(int fields)
    {
        n = fields;
        kind.assign(size_t(n), KNull);
        start.resize(size_t(n));
        len.resize(size_t(n));
        used = 0;
    }
    char *reserve(int i, quint8 k, size_t bytes)
    {
        if (bytes > kOffsetMask)
            throw EDatabaseError(QStringLiteral("Record too large"));
        if (used + bytes > buf.size())
            buf.resize(std::max(buf.size() * 2, used + bytes + 256));
        kind[size_t(i)] = k;
        start[size_t(i)] = quint32(used);
        len[size_t(i)] = quint32(bytes);
        char *p = buf.data() + used;
        used += bytes;
        return p;
    }
    void setNull(int i) { kind[size_t(i)] = KNull; }
    void setLatin1(int i, const char *p, qsizetype l)
    {
        if (l <= 0)
            return setNull(i);
        std::memcpy(reserve(i, KLatin1, size_t(l)), p, size_t(l));
    }
    void setUtf16(int i, const char16_t *p, qsizetype l)
    {
        if (l <= 0)
            return setNull(i);
        bool narrow = true;
        for (qsizetype k = 0; k < l; ++k)
            if (p[k] > 0xFF) {
                narrow = false;
                break;
            }
        if (narrow) {
            char *d = reserve(i, KLatin1, size_t(l));
            for (qsizetype k = 0; k < l; ++k)
                d[k] = char(p[k]);
        } else {
            std::memcpy(reserve(i, KUtf16, size_t(l) * 2), p, size_t(l) * 2);
        }
    }
    void setRaw(int i, const void *p, qsizetype l)
    {
        if (l <= 0)
            return setNull(i);
        std::memcpy(reserve(i, KRaw, size_t(l)), p, size_t(l));
    }
    // Copies a stored value as it is.
    void setCell(int i, const CellRef &c)
    {
        switch (c.kind) {
        case CellRef::Null: setNull(i); break;
        case CellRef::Latin1: setLatin1(i, c.data, c.size); break;
        case CellRef::Utf16: std::memcpy(reserve(i, KUtf16, size_t(c.size) * 2), c.data, size_t(c.size) * 2); break;
        case CellRef::Raw: setRaw(i, c.data, c.size); break;
        }
    }
    char *finish() const
    {
        size_t total = 0;
        for (int i = 0; i < n; ++i) {
            if (kind[size_t(i)] == KNull)
                continue;
            if (kind[size_t(i)] == KUtf16)
                total = (total + 1) & ~size_t(1);
            total += len[size_t(i)];
        }
        if (total > kOffsetMask)
            throw EDatabaseError(QStringLiteral("Record too large"));
        char *block = static_cast<char *>(std::malloc(4 * size_t(n) + total + 1));
        if (!block)
            throw std::bad_alloc();
        quint32 *e = reinterpret_cast<quint32 *>(block);
        char *payload = block + 4 * size_t(n);
        size_t off = 0;
        for (int i = 0; i < n; ++i) {
            const quint8 k = kind[size_t(i)];
            if (k != KNull) {
                if (k == KUtf16 && (off & 1))
                    payload[off++] = 0;
                std::memcpy(payload + off, buf.data() + start[size_t(i)], len[size_t(i)]);
                off += len[size_t(i)];
            }
            e[i] = quint32(off) | (quint32(k) << kKindShift);
        }
        return block;
    }
};

inline Encoder &scratchEncoder()
{
    static thread_local Encoder enc;
    return enc;
}

// --- comparison ---------------------------------------------------------------

inline int sign(int c) { return (c > 0) - (c < 0); }
template <typename T> inline int cmp3(T a, T b) { return (a > b) - (a < b); }

inline int compareText(const CellRef &a, const CellRef &b, Qt::CaseSensitivity cs)
{
    if (a.kind == CellRef::Latin1 && b.kind == CellRef::Latin1) {
        if (cs == Qt::CaseSensitive) {
            const int c = std::memcmp(a.data, b.data, size_t(std::min(a.size, b.size)));
            return c ? sign(c) : cmp3(a.size, b.size);
        }
        return sign(QLatin1String(a.data, a.size).compare(QLatin1String(b.data, b.size), cs));
    }
    if (a.kind == CellRef::Latin1)
        return sign(QLatin1String(a.data, a.size)
                        .compare(QStringView(reinterpret_cast<const char16_t *>(b.data), b.size), cs));
    const QStringView av(reinterpret_cast<const char16_t *>(a.data), a.size);
    if (b.kind == CellRef::Latin1)
        return sign(av.compare(QLatin1String(b.data, b.size), cs));
    return sign(av.compare(QStringView(reinterpret_cast<const char16_t *>(b.data), b.size), cs));
}

inline bool startsWithText(const CellRef &a, const CellRef &prefix, Qt::CaseSensitivity cs)
{
    if (a.kind == CellRef::Latin1) {
        const QLatin1String al(a.data, a.size);
        if (prefix.kind == CellRef::Latin1)
            return al.startsWith(QLatin1String(prefix.data, prefix.size), cs);
        return al.startsWith(QStringView(reinterpret_cast<const char16_t *>(prefix.data), prefix.size), cs);
    }
    const QStringView av(reinterpret_cast<const char16_t *>(a.data), a.size);
    if (prefix.kind == CellRef::Latin1)
        return av.startsWith(QLatin1String(prefix.data, prefix.size), cs);
    return av.startsWith(QStringView(reinterpret_cast<const char16_t *>(prefix.data), prefix.size), cs);
}

// Exact decimals as held by Bcd fields ("-12.50"): compared by value.
inline int compareDecimal(QByteArrayView a, QByteArrayView b)
{
    auto split = [](QByteArrayView s, bool *neg, QByteArrayView *ip, QByteArrayView *fp) {
        *neg = s.startsWith('-');
        if (*neg || s.startsWith('+'))
            s = s.sliced(1);
        const qsizetype dot = s.indexOf('.');
        *ip = dot < 0 ? s : s.first(dot);
        *fp = dot < 0 ? QByteArrayView() : s.sliced(dot + 1);
        while (!ip->isEmpty() && ip->front() == '0')
            *ip = ip->sliced(1);
        while (!fp->isEmpty() && fp->back() == '0')
            fp->chop(1);
    };
    bool na, nb;
    QByteArrayView ia, fa, ib, fb;
    split(a, &na, &ia, &fa);
    split(b, &nb, &ib, &fb);
    const bool za = ia.isEmpty() && fa.isEmpty(), zb = ib.isEmpty() && fb.isEmpty();
    if (za)
        na = false;
    if (zb)
        nb = false;
    if (na != nb)
        return na ? -1 : 1;
    int mag;
    if (ia.size() != ib.size()) {
        mag = cmp3(ia.size(), ib.size());
    } else {
        mag = sign(std::memcmp(ia.data(), ib.data(), size_t(ia.size())));
        if (!mag) {
            const qsizetype m = std::min(fa.size(), fb.size());
            mag = sign(std::memcmp(fa.data(), fb.data(), size_t(m)));
            if (!mag)
                mag = cmp3(fa.size(), fb.size());
        }
    }
    return na ? -mag : mag;
}

// Nulls first.
inline int compareCells(FieldType t, const CellRef &a, const CellRef &b, bool ci)
{
    if (a.kind == CellRef::Null || b.kind == CellRef::Null)
        return (a.kind != CellRef::Null) - (b.kind != CellRef::Null);
    switch (t) {
    case FieldType::String:
        return compareText(a, b, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case FieldType::Bcd:
        return compareDecimal(QByteArrayView(a.data, a.size), QByteArrayView(b.data, b.size));
    case FieldType::Integer:
    case FieldType::Time:
        return cmp3(readRaw<qint32>(a.data), readRaw<qint32>(b.data));
    case FieldType::Float:
        return cmp3(readRaw<double>(a.data), readRaw<double>(b.data));
    case FieldType::Date:
        return cmp3(readRaw<qint64>(a.data), readRaw<qint64>(b.data));
    case FieldType::DateTime: {
        const int c = cmp3(readRaw<qint64>(a.data), readRaw<qint64>(b.data));
        return c ? c : cmp3(readRaw<qint32>(a.data + 8), readRaw<qint32>(b.data + 8));
    }
    case FieldType::Blob: {
        const int c = std::memcmp(a.data, b.data, size_t(std::min(a.size, b.size)));
        return c ? sign(c) : cmp3(a.size, b.size);
    }
    case FieldType::Boolean: // false before true
        return cmp3(*a.data != 0, *b.data != 0);
    }
    return 0;
}

// --- defined in ClientDataSetValues.cpp -------------------------------------------

QVariant decodeCell(FieldType t, const CellRef &c);
void encodeValue(Encoder &enc, int i, FieldType t, const QVariant &v);
QVariant convertValue(const FieldDef &f, const QVariant &v, bool cut);

// --- defined in ClientDataSet.cpp --------------------------------------------------

QStringList splitNames(const QString &names);

} // namespace CdsDetail

// ---------------------------------------------------------------------------
// Store
// ---------------------------------------------------------------------------

struct ClientDataSet::Row {
    quint64 id = 0;
    quint64 order = 0;     // storage order: rows are kept ascending on it
    quint64 changeSeq = 0; // when the row was first changed since the last merge
    char *data = nullptr;
    char *original = nullptr; // Modified rows: the values at the last merge
    RowState state = RowState::Unmodified;

    Row() = default;
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;
    ~Row()
    {
        std::free(data);
        std::free(original);
    }

    // Takes back the change since the last merge: a modified row gets its
    // values at the merge again (its state is left to the caller).
    void revertValues()
    {
        if (state != RowState::Modified)
            return;
        std::free(data);
        data = original;
        original = nullptr;
    }
};

struct ClientDataSet::Store {
    std::vector<FieldDef> defs;
    std::vector<Row *> rows;    // storage order
    std::vector<Row *> deleted; // logged deletions, with their values at the last merge
    quint64 nextId = 1;
    quint64 nextSeq = 1;
    // The builder that made the rows (ClientDataSet::Origin) and how many it
    // made: ids 1..built.
    quint64 origin = 0;
    quint64 built = 0;
    quint64 maxOrder = 0;
    quint64 version = 1;        // bumped by every change a cursor can see
    quint64 structVersion = 1;  // bumped when rows come or go
    qsizetype changed = 0;      // rows of `rows` that are Inserted or Modified

    mutable std::unordered_map<quint64, Row *> idMap;
    mutable quint64 idMapVersion = 0;

    Store() = default;
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;
    ~Store()
    {
        for (Row *r : rows)
            delete r;
        for (Row *r : deleted)
            delete r;
    }
    int fieldCount() const { return int(defs.size()); }

    Row *byId(quint64 id) const
    {
        if (idMapVersion != structVersion) {
            idMap.clear();
            idMap.reserve(rows.size());
            for (Row *r : rows)
                idMap.emplace(r->id, r);
            idMapVersion = structVersion;
        }
        const auto it = idMap.find(id);
        return it == idMap.end() ? nullptr : it->second;
    }
    size_t storageIndex(const Row *r) const
    {
        const auto it = std::lower_bound(rows.begin(), rows.end(), r->order,
                                         [](const Row *x, quint64 o) { return x->order < o; });
        return size_t(it - rows.begin());
    }
    // Renumbers the storage order (live and deleted rows together) with even gaps.
    void renumber()
    {
        std::vector<Row *> del = deleted;
        std::sort(del.begin(), del.end(), [](const Row *a, const Row *b) { return a->order < b->order; });
        quint64 next = CdsDetail::kOrderGap;
        size_t i = 0, j = 0;
        while (i < rows.size() || j < del.size()) {
            Row *r = (j >= del.size() || (i < rows.size() && rows[i]->order <= del[j]->order)) ? rows[i++] : del[j++];
            r->order = next;
            next += CdsDetail::kOrderGap;
        }
        maxOrder = next - CdsDetail::kOrderGap;
    }
    // Order key for a row placed before rows[pos] (at the end when pos == size).
    quint64 orderBefore(size_t pos)
    {
        if (pos >= rows.size()) {
            if (maxOrder > std::numeric_limits<quint64>::max() - 2 * CdsDetail::kOrderGap)
                renumber();
            maxOrder += CdsDetail::kOrderGap;
            return maxOrder;
        }
        const quint64 lo = pos ? rows[pos - 1]->order : 0;
        const quint64 hi = rows[pos]->order;
        if (hi - lo < 2) {
            renumber();
            return orderBefore(pos);
        }
        return lo + (hi - lo) / 2;
    }
};
