#pragma once
// The link between an in-memory table and the widgets that show it: grids
// (DataSetModel) and bound edits (DataBinding) listen to a DataSource, and
// code that moves, edits, reopens, filters or sorts the table tells them
// through it.
//
// ClientDataSet itself sends no notifications, so the rule is: whoever
// changes the table behind a DataSource's back calls DataChanged() (rows or
// fields changed) or RecordChanged() (only the cursor moved) afterwards. The
// editing helpers below do that themselves.
#include "platform/ClientDataSet.h"

#include <QObject>
#include <QPointer>

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(ClientDataSet *dataSet = nullptr, QObject *parent = nullptr);

    ClientDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(ClientDataSet *dataSet);

    // True when the table is open and a record is being edited or inserted.
    bool Editing() const;

    // Notifications for changes made directly on the table.
    void DataChanged();   // rows, fields, filter or order changed
    void RecordChanged(); // the current record is another one
    void StateChanged();  // browse/edit state changed (no move)
    void FieldChanged();  // a value of the current record changed

    // Moves to the record (1-based, in view order) and tells the views. A
    // record being edited is posted first, as any move does.
    void Scroll(int recNo);
    // Edit, Append, Insert, Post and Cancel of the current record, with the
    // notifications. A record being edited when a new one begins ends first,
    // as EndEdit ends it, and the views are told of that end.
    void Edit();
    void Append();
    void Insert();
    void Post();
    void Cancel();
    // Ends a record being edited or inserted as a move ends it: posted when
    // changed, else dropped; nothing when none is.
    void EndEdit();

Q_SIGNALS:
    void dataSetChanged();
    void recordChanged();
    void stateChanged();
    void fieldChanged();

private:
    void newRecord(void (ClientDataSet::*begin)());

    ClientDataSet *m_dataSet = nullptr;
};
