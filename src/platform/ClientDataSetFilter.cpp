// ClientDataSet: the filter (a function or a filter expression) and whether it
// is in use.
#include "platform/ClientDataSetDetail.h"

#include "platform/FilterExpression.h"

using namespace CdsDetail;

// ---------------------------------------------------------------------------
// filter
// ---------------------------------------------------------------------------

bool ClientDataSet::passesFilter(const Row *r) const
{
    // The switch and the filter are separate: with either missing, each row passes. The filter
    // reads the stored block.
    if (!m_filtered || !m_filter)
        return true;
    return m_filter(RecordView(this, r->data));
}

void ClientDataSet::SetFilter(FilterFn fn)
{
    if (Active())
        checkBrowse();
    m_filter = std::move(fn);
    m_filterText.clear();
    // A value that the store's version, counted up from 1, does not reach in practice, so the view
    // cannot pass for current.
    m_viewVersion = ~0ull;
    if (Active() && m_filtered)
        First();
}

void ClientDataSet::SetFilter(const QString &expression)
{
    if (expression.trimmed().isEmpty()) {
        SetFilter(FilterFn());
        return;
    }
    std::shared_ptr<const FilterExpression> e = FilterExpression::compile(expression, *this);
    // The lambda shares ownership of the compiled expression, which so lives as long as the
    // filter.
    SetFilter([e](const RecordView &r) { return e->matches(r); });
    // Set last, since the call above clears the text.
    m_filterText = expression;
}

void ClientDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (Active())
        checkBrowse();
    m_filtered = on;
    m_viewVersion = ~0ull;
    if (Active())
        First();
}
