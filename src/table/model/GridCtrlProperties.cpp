// The numbered properties: what a read answers and what a write does.
#include "GridCtrl.h"

// Gives a property its effect without touching the design record; WriteProperty records the value
// first and then calls this. The size, count and heading-count cases return early, without the
// Repaint at the end.
bool CGridCtrl::ApplyProperty(GridProperty property, int32_t value)
{
    switch (property) {
    case GridProperty::RowHeight:
        // Stops at the first row that is refused, so earlier rows may already hold the new height.
        // A table with no rows answers true.
        for (int row = 0; row < GetRowCount(); ++row)
            if (!SetRowHeight(row, value, false))
                return false;
        return true;
    case GridProperty::ColWidth:
        for (int column = 0; column < GetColumnCount(); ++column)
            if (!SetColumnWidth(column, value, false))
                return false;
        return true;
    case GridProperty::RowCount: {
        if (value <= 0 || !SetRowCount(value))
            return false;
        // Every row, old and new, is sized from the recorded RowHeight rather than from the count
        // just written, and refusals are ignored. After a RowCount write of 10, all ten rows take
        // the design record's height.
        const int32_t height = design_.Value(GridProperty::RowHeight);
        for (int row = 0; row < GetRowCount(); ++row)
            SetRowHeight(row, height, false);
        return true;
    }
    case GridProperty::ColCount: {
        if (value <= 0 || !SetColumnCount(value))
            return false;
        const int32_t width = design_.Value(GridProperty::ColWidth);
        for (int column = 0; column < GetColumnCount(); ++column)
            SetColumnWidth(column, width, false);
        return true;
    }
    case GridProperty::HeadRowCount: return SetFixedRowCount(value);
    case GridProperty::HeadColCount: return SetFixedColumnCount(value);
    // CanSelection is forced to 1 while SelectRow is on, and a nonzero SelectRow write switches
    // CanSelection on. With SelectRow 1, a CanSelection write of 0 stores 1.
    case GridProperty::CanSelection: Store(property, SelectRow() ? 1 : value); break;
    case GridProperty::SelectRow:
        Store(property, value);
        if (value != 0)
            Store(GridProperty::CanSelection, 1);
        break;
    default: Store(property, value); break;
    }
    Repaint();
    return true;
}

bool CGridCtrl::WriteProperty(GridProperty property, int32_t value) { return WriteProperty(int(property), value); }

bool CGridCtrl::WriteProperty(int index, int32_t value)
{
    if (!IsGridProperty(index))
        return false;
    const auto property = GridProperty(index);
    // Count writes of 0 or less are refused before recording, so the design record never holds
    // them.
    const bool isCount = property == GridProperty::RowCount || property == GridProperty::ColCount;
    if (isCount && value <= 0)
        return false;
    // Recorded first: a RowCount or ColCount write sizes the rows and columns from the
    // record, and a later reset rebuilds the table from it.
    design_.SetValue(property, value);
    return ApplyProperty(property, value);
}

bool CGridCtrl::WriteProperty(std::string_view name, int32_t value)
{
    // An unknown name answers false and changes nothing.
    const std::optional<GridProperty> property = GridPropertyByName(name);
    return property && WriteProperty(*property, value);
}

int32_t CGridCtrl::ReadProperty(GridProperty property) const
{
    switch (property) {
    // Size properties answer the live counts and default sizes rather than stored slots, and
    // FixedBkColor answers its resolved colour.
    case GridProperty::RowCount: return GetRowCount();
    case GridProperty::ColCount: return GetColumnCount();
    case GridProperty::HeadRowCount: return GetFixedRowCount();
    case GridProperty::HeadColCount: return GetFixedColumnCount();
    case GridProperty::RowHeight: return GetDefaultRowHeight();
    case GridProperty::ColWidth: return GetDefaultColumnWidth();
    case GridProperty::FixedBkColor: return int32_t(FixedBkColor());
    default: return Stored(property);
    }
}

std::optional<int32_t> CGridCtrl::ReadProperty(int index) const
{
    if (!IsGridProperty(index))
        return std::nullopt;
    return ReadProperty(GridProperty(index));
}

std::optional<int32_t> CGridCtrl::ReadProperty(std::string_view name) const
{
    const std::optional<GridProperty> property = GridPropertyByName(name);
    if (!property)
        return std::nullopt;
    return ReadProperty(*property);
}
