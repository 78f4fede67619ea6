/*
 * Pairs each action on the table with the signals that describe it. The helpers change the table
 * first and emit afterwards, so a slot that reads the table finds its new state. Only a reference
 * to the table is held, and the editing helpers do nothing while it is null.
 */
#include "platform/DataSource.h"

DataSource::DataSource(ClientDataSet *dataSet, QObject *parent) : QObject(parent), m_dataSet(dataSet) {}

void DataSource::SetDataSet(ClientDataSet *dataSet)
{
    m_dataSet = dataSet;
    DataChanged();
}

bool DataSource::Editing() const
{
    return m_dataSet &&
           (m_dataSet->State() == DataSetState::Edit || m_dataSet->State() == DataSetState::Insert);
}

void DataSource::DataChanged()
{
    Q_EMIT dataSetChanged();
    Q_EMIT recordChanged();
}

void DataSource::RecordChanged() { Q_EMIT recordChanged(); }

void DataSource::StateChanged() { Q_EMIT stateChanged(); }

void DataSource::FieldChanged() { Q_EMIT fieldChanged(); }

void DataSource::Scroll(int recNo)
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    if (recNo != m_dataSet->RecNo()) {
        // Taken before the move: the move ends the edit, after which Editing() could no longer
        // tell that the state changed.
        const bool wasEditing = Editing();
        m_dataSet->SetRecNo(recNo);
        if (wasEditing)
            Q_EMIT stateChanged();
    }
    Q_EMIT recordChanged();
}

void DataSource::Edit()
{
    if (!m_dataSet)
        return;
    m_dataSet->Edit();
    Q_EMIT stateChanged();
}

void DataSource::Append() { newRecord(&ClientDataSet::Append); }

void DataSource::Insert() { newRecord(&ClientDataSet::Insert); }

void DataSource::newRecord(void (ClientDataSet::*begin)())
{
    if (!m_dataSet)
        return;
    // Post() or Cancel() emits its own signals here, so listeners hear of the old record's end
    // before the new one begins.
    EndEdit();
    (m_dataSet->*begin)();
    Q_EMIT stateChanged();
    Q_EMIT recordChanged();
}

void DataSource::EndEdit()
{
    if (!Editing())
        return;
    if (m_dataSet->Modified())
        Post();
    else
        Cancel();
}

void DataSource::Post()
{
    if (!m_dataSet)
        return;
    m_dataSet->Post();
    Q_EMIT stateChanged();
}

void DataSource::Cancel()
{
    if (!m_dataSet)
        return;
    m_dataSet->Cancel();
    Q_EMIT stateChanged();
    Q_EMIT recordChanged();
}
