/*
 * Sets up the data table's heading row and reads cells back as GBK text: each row reader fetches
 * one cell through GetCellValue and converts it with CellValueText, and CursorRowText does the
 * same for whichever row holds the cursor.
 */
#include "DataTable.h"

#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <QString>

void InitDataTable(CGridCtrl& dataTable)
{
    dataTable.SetColumnWidth(DataColumn::Number, 30, true);
    dataTable.SetColumnWidth(DataColumn::Text, 300, true);
    dataTable.SetColumnWidth(DataColumn::Copies, 100, true);

    SetCellValue(dataTable, 0, DataColumn::Number, CellValueKind::Text, QStringToGbk(QStringLiteral("*")));
    SetCellValue(dataTable, 0, DataColumn::Text, CellValueKind::Text, QStringToGbk(QStringLiteral("条码")));
    SetCellValue(dataTable, 0, DataColumn::Copies, CellValueKind::Text, QStringToGbk(QStringLiteral("数量")));

    // Rows inserted later copy the format of the row above, so row 1 is centred too when
    // it exists.
    AlignRange(dataTable, 0, 0, 1, 2, Alignment::Centre);

    // Written after the heading and alignment, so the table is left with row 0 alone and any data
    // rows from before are dropped.
    dataTable.WriteProperty(GridProperty::RowCount, 1);
}

GbkText CellValueText(const CellValue& value)
{
    struct Visitor {
        GbkText operator()(const GbkText& text) const { return text; }
        GbkText operator()(uint8_t v) const { return GbkText::number(v); }
        GbkText operator()(int16_t v) const { return GbkText::number(v); }
        GbkText operator()(int32_t v) const { return GbkText::number(v); }
        GbkText operator()(int64_t v) const { return GbkText::number(qint64(v)); }
        // Floats keep 6 significant digits, the decimal digits a float holds without loss.
        GbkText operator()(float v) const { return FormatNumberG(v, 6); }
        GbkText operator()(double v) const { return FormatNumberG(v); }
        // Check marks, pictures and empty cells all give the empty text, so callers cannot tell
        // them from an empty text cell.
        GbkText operator()(bool) const { return {}; }
        GbkText operator()(const PictureBytes&) const { return {}; }
        GbkText operator()(std::monostate) const { return {}; }
    };
    return std::visit(Visitor{}, value);
}

GbkText DataRowText(const CGridCtrl& dataTable, int row)
{
    return CellValueText(GetCellValue(dataTable, row, DataColumn::Text));
}

GbkText DataRowCopiesText(const CGridCtrl& dataTable, int row)
{
    return CellValueText(GetCellValue(dataTable, row, DataColumn::Copies));
}

std::optional<GbkText> CursorRowText(const CGridCtrl& dataTable)
{
    const int row = GetCursorRow(dataTable);
    // -1 means no cursor row; any other row, row 0 included, is read as it stands.
    if (row == -1)
        return std::nullopt;
    return DataRowText(dataTable, row);
}
