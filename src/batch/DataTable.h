#pragma once
#include "table/model/CellValue.h"
#include "text/GbkText.h"

#include <optional>

class CGridCtrl;

// Columns of the data table "表格_数据" below its heading row.
namespace DataColumn {
inline constexpr int Number = 0; // "*": the run's counter
inline constexpr int Text = 1;   // "条码": prefix + serial + suffix
inline constexpr int Copies = 2; // "数量"
} // namespace DataColumn

// Gives the data table its three column widths and centred heading row, and removes every
// row below that heading: the state at start-up and after 清空 on the data page.
void InitDataTable(CGridCtrl& dataTable);

// A cell value as a text: texts as they are, numbers in decimal, anything else (check
// marks, pictures) as the empty text.
GbkText CellValueText(const CellValue& value);

// The barcode text and the copies text of data row `row`, as the cells hold them now.
GbkText DataRowText(const CGridCtrl& dataTable, int row);
GbkText DataRowCopiesText(const CGridCtrl& dataTable, int row);

// The barcode text of the data table's cursor row, or nothing without a cursor row.
std::optional<GbkText> CursorRowText(const CGridCtrl& dataTable);
