#pragma once
// In-memory table with a cursor, in the manner of the client datasets the
// program was designed around: typed fields, nulls, append/edit/post/delete,
// locate, filter, sort by index, cloned cursors sharing the same rows, and a
// change log that MergeChangeLog clears. Layout files, the generation log,
// court code tables and the entry forms' data all live in one of these.
//
// Field names are looked up ignoring case (the database reports upper-case
// column names, the layout declares mixed case).
//
// Rows are kept compactly: one block per row holding every value in binary
// form (texts as Latin-1 when they fit, else UTF-16), so a layout file of a
// million rows stays within a few hundred bytes per row. Values become
// QVariants only when asked for.
#include "platform/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// Bcd: an exact decimal (NUMERIC/DECIMAL column), held as its text with a
// point ("1234.50"); Value() gives that QString, AsString the display form.
// Boolean: Value() a bool, AsString "True"/"False". New types go at the end:
// the binary file form stores the enumerator's number.
enum class FieldType { String, Integer, Float, Date, Time, DateTime, Blob, Bcd, Boolean };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;           // characters, text fields only (0: no limit)
    bool fixedChar = false; // fixed-width text field
    bool required = false;  // "Field 'X' must have a value" on post when null
    // Number fields of a database column (0 / -1 where not known, as in
    // every dataset made by the program itself):
    int precision = 0;      // Bcd: digits in all; Float: significant digits
    int scale = -1;         // Bcd: decimals kept; values set are rounded to them
    int bytes = 0;          // Integer: storage (2 SMALLINT, 4 INTEGER)
};

class ClientDataSet;

// One field of a dataset; reads and writes the current record.
class Field {
public:
    const QString &FieldName() const;
    FieldType DataType() const;
    int Size() const;
    bool FixedChar() const;
    const FieldDef &Def() const;
    int Index() const { return m_index; }

    bool IsNull() const;
    QVariant Value() const;             // invalid QVariant when null
    void SetValue(const QVariant &v);   // converted to the field's type
    void Clear();

    // Text as the program shows it: decimal comma, dates "dd/MM/yyyy",
    // empty when null.
    QString AsString() const;
    // The first `maxChars` characters of AsString, made without the whole
    // text of a long text value (a grid cell shows no more); *length is the
    // length of the whole text.
    QString AsString(qsizetype maxChars, qsizetype *length) const;
    // Empty text stores null. Boolean fields take True/False, T/F, S/N and
    // 1/0 in any letter case.
    void SetAsString(const QString &s);
    qint32 AsInteger() const;           // 0 when null; Boolean 1/0
    void SetAsInteger(qint32 v);
    bool AsBoolean() const;             // false when null; numbers: not zero
    void SetAsBoolean(bool v);
    double AsFloat() const;             // 0 when null
    void SetAsFloat(double v);
    QDate AsDate() const;
    void SetAsDate(const QDate &d);
    QTime AsTime() const;
    void SetAsTime(const QTime &t);
    // A date-time is the day and clock time it carries, with no zone (held
    // in UTC, see DbText::dateTime): a local value given is taken by its
    // parts, and one read back is in UTC.
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &dt);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &b);

private:
    friend class ClientDataSet;
    Field(ClientDataSet *ds, int index) : m_ds(ds), m_index(index) {}
    ClientDataSet *m_ds;
    int m_index;
};

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class RowState { Unmodified, Inserted, Modified };

// A read-only view of one row, handed to filters and change-log readers:
// either a stored row or a list of values.
class RecordView {
public:
    RecordView(const ClientDataSet *ds, const std::vector<QVariant> *values) : m_ds(ds), m_values(values) {}
    QVariant value(int fieldIndex) const;
    QVariant value(const QString &fieldName) const; // raises when the field does not exist
    QString text(int fieldIndex) const;             // as Field::AsString
    QString text(int fieldIndex, qsizetype maxChars, qsizetype *length) const; // as Field::AsString(maxChars, length)
    QString text(const QString &fieldName) const;
    double asFloat(int fieldIndex) const;           // as Field::AsFloat
    bool isNull(int fieldIndex) const;
    bool isNull(const QString &fieldName) const;

private:
    friend class ClientDataSet;
    RecordView(const ClientDataSet *ds, const char *stored) : m_ds(ds), m_stored(stored) {}
    const ClientDataSet *m_ds;
    const std::vector<QVariant> *m_values = nullptr;
    const char *m_stored = nullptr;
};

struct IndexDef {
    QString name;
    QString fields;      // "A;B"
    QString descFields;  // fields of `fields` sorted descending
    bool caseInsensitive = false;
};

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

// One entry of the change log, for applying the edits to a database.
struct ChangeRecord {
    enum Kind { Insert, Modify, Delete } kind;
    std::vector<QVariant> original; // empty for Insert
    std::vector<QVariant> current;  // empty for Delete
    quint64 rowId = 0;              // identifies the row (also the deleted one)
};

// A stored value as the file writers see it, without making a QVariant.
struct CellRef {
    enum Kind : quint8 { Null, Latin1, Utf16, Raw };
    Kind kind = Null;
    const char *data = nullptr; // Utf16: 2-byte aligned char16_t units
    qsizetype size = 0;         // bytes (Latin1, Raw) or code units (Utf16)
    // Raw by field type: Integer int32; Float double; Date int64 Julian day;
    // Time int32 ms of the day; DateTime int64 Julian day + int32 ms; Blob the
    // bytes; Bcd never Raw (Latin-1 text); Boolean one byte, 0 or 1. Native
    // byte order, unaligned.
};

class ClientDataSet {
public:
    ClientDataSet();
    explicit ClientDataSet(const QString &name);
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    const QString &Name() const { return m_name; }
    void SetName(const QString &n) { m_name = n; }

    // --- events ------------------------------------------------------------
    // Asked by Append and Insert; false: the new record is taken as usual but
    // dropped without a trace by its Post.
    std::function<bool(ClientDataSet &)> BeforeInsert;
    // Called once a new record is ready, before the caller fills it.
    std::function<void(ClientDataSet &)> OnNewRecord;

    // --- structure -------------------------------------------------------
    void ClearFields();                        // only while closed
    void AddField(const QString &name, FieldType type, int size = 0, bool fixedChar = false,
                  bool required = false);      // only while closed
    void AddField(const FieldDef &def);
    const std::vector<FieldDef> &FieldDefs() const;
    int FieldCount() const;
    int FieldIndex(const QString &name) const; // -1 when absent; ignores case
    Field &FieldByName(const QString &name);   // raises EDatabaseError "<ds>: Field 'X' not found"
    const Field &FieldByName(const QString &name) const;
    Field *FindField(const QString &name);     // nullptr when absent
    Field &Fields(int index);

    // --- open / close ----------------------------------------------------
    void CreateDataSet();  // new empty row store with the declared fields; opens
    void Open();           // opens over the existing store (raises when there is none)
    void Close();          // keeps fields and rows; a later Open shows them again
    bool Active() const;
    DataSetState State() const { return m_state; }
    void EmptyDataSet();   // deletes every row (logged as deletions)

    // --- navigation (over the filtered, sorted view) ---------------------
    // Moving while a record is being edited posts it first (or cancels a new
    // record nobody filled).
    int RecordCount() const;
    int RecNo() const;     // 1-based, 0 when empty
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // The visible record `recNo` (1-based, in view order) as stored, read
    // without moving the cursor, in any state (a record being edited shows
    // its stored values, a new one is not among them). Valid until the rows
    // change.
    RecordView VisibleRecord(int recNo) const;

    // --- editing ---------------------------------------------------------
    void Append();  // new record at the end
    void Insert();  // new record before the current one (at the end when sorted)
    // While a new record is being inserted: how many visible records stand
    // before it until it is posted (RecordCount() when it goes last); -1
    // otherwise.
    int NewRecordPosition() const;
    void Edit();    // on an empty dataset: Append
    void Post();
    void Cancel();
    void Delete();  // deletes the current record
    // Append + set every field from `values` (by position) + Post.
    void AppendRecord(const QVariantList &values);
    bool Modified() const { return m_modified; }

    // --- search ----------------------------------------------------------
    // Over the visible records, first match in view order. Uses the current
    // index (binary search) when the key fields lead it.
    bool Locate(const QString &keyFields, const QVariantList &values, int options = 0);
    bool Locate(const QString &keyField, const QVariant &value, int options = 0) {
        return Locate(keyField, QVariantList{value}, options);
    }
    // As Locate without moving; null when there is no match.
    QVariant Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField);

    // --- filter ----------------------------------------------------------
    using FilterFn = std::function<bool(const RecordView &)>;
    void SetFilter(FilterFn fn);
    void SetFilter(std::nullptr_t) { SetFilter(FilterFn()); }
    // A filter expression (FilterExpression.h) over this dataset's fields;
    // empty text: no filter. An expression that is not valid raises
    // EDatabaseError "Filtro inválido: ..." and the filter in use stays.
    void SetFilter(const QString &expression);
    // The expression of the filter in use ("" for none or a function).
    const QString &Filter() const { return m_filterText; }
    void SetFiltered(bool on);
    bool Filtered() const { return m_filtered; }

    // --- sort ------------------------------------------------------------
    // Typed comparison, nulls first; equal keys keep the storage order. Texts
    // compare by their UTF-16 code units (ignoring case when the index says so).
    void SetIndexFieldNames(const QString &fields); // "A;B", ascending; "" for storage order
    const QString &IndexFieldNames() const { return m_indexFieldNames; }
    QList<IndexDef> &IndexDefs() { return m_indexDefs; }
    void AddIndex(const QString &name, const QString &fields, const QString &descFields = {},
                  bool caseInsensitive = false);
    void SetIndexName(const QString &name); // "" for storage order
    const QString &IndexName() const { return m_indexName; }

    // --- clones ----------------------------------------------------------
    // Makes this dataset a second cursor over `source`'s rows: edits through
    // either are seen by both. Filter and index are this cursor's own (the
    // clone starts without either, on its first record).
    void CloneCursor(ClientDataSet &source);

    // --- change log ------------------------------------------------------
    // One entry per changed row: inserted, modified or deleted since the last
    // merge (a row inserted and then deleted leaves nothing).
    int ChangeCount() const;
    // In the order the rows were first changed (a deletion counts from the
    // moment of the delete).
    std::vector<ChangeRecord> Changes() const;
    void MergeChangeLog();
    void CancelUpdates();  // back to the state of the last merge
    // After an apply: forget the logged change of one row (Insert/Modify: the
    // row becomes unmodified with its current values; Delete: the deletion is
    // dropped). Matched by rowId.
    void ForgetChange(const ChangeRecord &c);
    // Replaces stored values of the row `rowId` without logging (keys the
    // database assigned on insert).
    void SetStoredValue(quint64 rowId, int fieldIndex, const QVariant &value);
    RowState CurrentRowState() const;

    // --- files -------------------------------------------------------------
    // Xml: UTF-8 data packet; XmlAnsi: the same packet with the plain XML
    // declaration and Windows-1252 text; Binary: our own compact form.
    enum class FileFormat { Xml, Binary, XmlAnsi };
    // Writes every stored row (in storage order, whatever the filter and index;
    // a record still being edited is not included) as a data packet; the file
    // is replaced atomically.
    void SaveToFile(const QString &path, FileFormat fmt = FileFormat::Xml) const;
    // Reads a data packet (XML or binary, recognised by content): fields from
    // the packet, rows unmodified; the dataset ends open on its first row.
    // Raises EInOutError naming the file and leaves the dataset alone when
    // the file cannot be read.
    void LoadFromFile(const QString &path);

    // --- bulk access for writers and readers --------------------------------
    int StoredRowCount() const;
    // The rows as a Builder made them, so that a writer can tell a row of the
    // file read from one added or changed since: Origin() names the builder
    // whose rows the dataset holds (each builder has a number of its own; 0
    // for rows made otherwise, and once a merge of changes, ForgetChange or
    // SetStoredValue leaves the built values unknown), StoredRowAsBuilt the
    // number (from 0) among that builder's rows of a stored row that holds
    // the values it was built with (changed and changed back counts), -1 for
    // a row added since or changed.
    quint64 Origin() const;
    int StoredRowAsBuilt(int row) const;
    std::vector<QVariant> StoredRow(int i) const;
    CellRef StoredCell(int row, int field) const;
    void StoredCells(int row, CellRef *out) const; // every field of the row, FieldCount() entries
    // Replaces structure and rows in one go, change log empty; opens.
    void Assign(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows);

    // Builds a row store value by value (file readers); Adopt puts it in a
    // dataset. Nothing of a dataset is touched until then.
    class Builder {
    public:
        explicit Builder(std::vector<FieldDef> fields);
        ~Builder();
        Builder(Builder &&) noexcept;
        const std::vector<FieldDef> &Fields() const;
        void BeginRow();                     // every value null
        void SetLatin1(int field, const char *data, qsizetype len);
        void SetUtf16(int field, const char16_t *data, qsizetype len); // kept as Latin-1 when it fits
        void SetRaw(int field, const void *data, qsizetype len);      // see CellRef
        void SetValue(int field, const QVariant &v);                  // typed as the field
        void EndRow();
        qsizetype RowCount() const;
        quint64 Origin() const; // the number the dataset that adopts the rows tells (ClientDataSet::Origin)

    private:
        friend class ClientDataSet;
        struct Impl;
        std::unique_ptr<Impl> d;
    };
    // Replaces structure and rows with the builder's, change log empty; opens
    // on the first row. Filter and index settings are kept.
    void Adopt(Builder &&b);

    // Internal: current record's values (edit buffer while editing).
    const std::vector<QVariant> &CurrentValues() const;

private:
    friend class Field;
    friend class RecordView;
    struct Store;
    struct Row;

    void checkActive() const;
    void checkBrowse();
    void syncView() const;
    void rebuildView() const;
    bool usesView() const { return m_filtered || !m_sortKeys.empty(); }
    int viewSize() const;
    Row *viewRow(int i) const;
    bool viewLess(const Row *a, const Row *b) const;
    int viewPositionOf(const Row *r) const;  // -1 when not visible
    bool passesFilter(const Row *r) const;
    void setCursor(int i) const;
    void resolveSortKeys();
    void resolveSortKeys(const QString &fields, const QString &descFields, bool ci);
    void switchIndex(const QString &fields, const QString &name);
    std::vector<QVariant> *bufferForWrite(int fieldIndex);
    QVariant convertIn(int fieldIndex, const QVariant &v) const;
    QVariant fieldValue(int fieldIndex) const;
    bool currentCell(int fieldIndex, CellRef *out) const; // false while editing or with no record
    void rebuildFieldObjects();
    int compareRows(const char *a, const char *b) const;
    std::vector<int> fieldList(const QString &names) const;
    int findMatch(const QString &keyFields, const QVariantList &values, int options);
    void attachStore(std::shared_ptr<Store> s);
    Row *findRowById(quint64 id) const;
    [[noreturn]] void fieldNotFound(const QString &name) const;

    QString m_name;
    std::shared_ptr<Store> m_store;
    std::vector<FieldDef> m_defs;             // the declared fields (the store's when open)
    std::vector<std::unique_ptr<Field>> m_fieldObjs;
    DataSetState m_state = DataSetState::Inactive;

    // view: only with a filter or an index; otherwise the store's own order
    mutable std::vector<Row *> m_view;
    mutable quint64 m_viewVersion = ~0ull;
    mutable int m_cursor = -1;           // index in the view (or the store)
    mutable quint64 m_currentId = 0;     // keeps the position across rebuilds
    mutable bool m_eof = true, m_bof = true;

    // edit buffer
    mutable std::vector<QVariant> m_buffer;
    bool m_modified = false;
    bool m_insertAtEnd = true;
    bool m_dropOnPost = false;
    Row *m_editRow = nullptr;
    quint64 m_editRowId = 0;
    quint64 m_editVersion = 0;

    // Names FieldIndex has been asked for: the address of the text asked
    // with, and a copy of it; a name at the same address with the same text
    // is found without a search. Emptied whenever the field list changes.
    struct NameHit {
        const QChar *text;
        QString copy;
        int index;
    };
    mutable std::vector<NameHit> m_nameHits;

    FilterFn m_filter;
    QString m_filterText;
    bool m_filtered = false;
    QString m_indexFieldNames;
    QString m_indexName;
    QList<IndexDef> m_indexDefs;
    struct SortKey { int field; bool desc; bool ci; };
    std::vector<SortKey> m_sortKeys;
};
