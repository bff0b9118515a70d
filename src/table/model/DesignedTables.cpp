/*
 * Builds the DesignRecord of the data table and of the layout table by setting a few property
 * values over the defaults, and applies a record to a table. ApplyDesign stores the record in the
 * table first. It then applies, each read from the record: the colour and resize properties; the
 * default row height and column width; the row and column counts; the heading counts; and last the
 * remaining switches.
 */
#include "DesignedTables.h"

namespace {

constexpr ColorRef kDataHeadingBackground = 0xECECEC;
constexpr ColorRef kSelectionBackground = 0xC56A31;

} // namespace

DesignRecord DataTableDesign()
{
    // Starts with every property at its default; only the values set below differ.
    DesignRecord design;
    design.SetValue(GridProperty::RowHeight, 24);
    design.SetValue(GridProperty::ColWidth, 60);
    design.SetValue(GridProperty::RowCount, 1);
    design.SetValue(GridProperty::ColCount, 3);
    design.SetValue(GridProperty::HeadRowCount, 1);
    design.SetValue(GridProperty::HeadColCount, 1);
    design.SetValue(GridProperty::IsEdit, 1);
    design.SetValue(GridProperty::FixedBkColor, int32_t(kDataHeadingBackground));
    design.SetValue(GridProperty::ProcessClickFixed, 1);
    design.SetValue(GridProperty::SelectBkColor, int32_t(kSelectionBackground));
    return design;
}

DesignRecord LayoutTableDesign()
{
    DesignRecord design;
    design.SetValue(GridProperty::RowHeight, 20);
    design.SetValue(GridProperty::ColWidth, 0);
    design.SetValue(GridProperty::RowCount, 1);
    design.SetValue(GridProperty::ColCount, 1);
    design.SetValue(GridProperty::HeadRowCount, 0);
    design.SetValue(GridProperty::HeadColCount, 0);
    design.SetValue(GridProperty::IsEdit, 0);
    design.SetValue(GridProperty::FixedBkColor, int32_t(kUseTableColor));
    design.SetValue(GridProperty::ProcessClickFixed, 0);
    design.SetValue(GridProperty::SelectBkColor, int32_t(kSelectionBackground));
    return design;
}

void ApplyDesign(CGridCtrl& table, const DesignRecord& design)
{
    using enum GridProperty;
    // The table receives the record first; the calls after it apply that record's values one at a
    // time.
    table.SetDesignRecord(design);
    for (GridProperty property :
         {LineColor, BkColor, FixedBkColor, TextColor, LightColor, LineType, IsResizeHeight, IsResizeWidth})
        table.ApplyProperty(property, design.Value(property));
    // Sizes and counts go through the table's own setters, not ApplyProperty, and the default
    // sizes are set before the counts.
    table.SetDefaultRowHeight(design.Value(RowHeight));
    table.SetDefaultColumnWidth(design.Value(ColWidth));
    table.SetRowCount(design.Value(RowCount));
    table.SetColumnCount(design.Value(ColCount));
    table.SetFixedRowCount(design.Value(HeadRowCount));
    table.SetFixedColumnCount(design.Value(HeadColCount));
    // The remaining properties go through ApplyProperty; several of them are carried only by later
    // record versions, so they come from the defaults when an earlier blob was read.
    for (GridProperty property :
         {IsEdit, IsShowDiglog, CanSelection, ShowPrintButton, PrintPageNo, PrintDate, EnterFunction, ProcessClickFixed,
          SelectRow, SelectBkColor, SizeToWidth, LineWidth, SelectColor, ShowZeroInNumCell})
        table.ApplyProperty(property, design.Value(property));
}

std::unique_ptr<CGridCtrl> CreateDesignedTable(const DesignRecord& design)
{
    // The table gets its design before it is returned, so callers never receive it with only
    // default values.
    auto table = std::make_unique<CGridCtrl>();
    ApplyDesign(*table, design);
    return table;
}
