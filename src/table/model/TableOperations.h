#pragma once
#include "CellValue.h"
#include "GridCtrl.h"

#include <optional>

// The commands through which the application uses a table. Rows and columns count from 0;
// row 0 of a table with a heading row is that heading row. Operations on rows, columns or
// cells that do not exist answer false (or the empty values of GetCellValue) and change
// nothing; none of them raises an event.

// 取光标行号: the row of the cursor cell, -1 when there is none.
int GetCursorRow(const CGridCtrl& table);

// Kind 1 puts a text (numbers become decimal texts) into any cell but a non-heading cell
// of a picture or check-box column; number and currency columns refuse texts whose value
// is 0 except "0" and the empty text, and format what they accept. Kind 5 sets the check
// mark of a check-box cell from a bool. Kind 6 puts picture bytes, or the picture file a
// text names, into a picture-column cell: bytes that do not decode leave the cell without
// a picture, a file that does not decode leaves the cell as it was and answers false.
bool SetCellValue(CGridCtrl& table, int row, int column, int kind, const CellValue& value);

// The text of a heading-row or ordinary cell, the check mark of a check-box cell as a
// bool, the picture of a picture cell as a 24-bit bitmap file (empty bytes for none).
// A cell that does not exist answers empty bytes in a picture column, else false.
CellValue GetCellValue(const CGridCtrl& table, int row, int column);

namespace Alignment {
inline constexpr int Left = 1;
inline constexpr int Centre = 2;
inline constexpr int Right = 3;
} // namespace Alignment

// Aligns the rectangle (omitted last row / column: the first one), vertically centred;
// word-breaking cells keep breaking, the others stay single-line.
bool AlignRange(CGridCtrl& table, int firstRow, int firstColumn, std::optional<int> lastRow,
                std::optional<int> lastColumn, int alignment);

// Kinds 1..7 (ColumnKind): text, number, date, list, check box, picture, currency.
bool SetColumnKind(CGridCtrl& table, int column, int kind);

// Modes 1..5 (PictureMode) of a picture column: tile, stretch, centre, top-left, fit.
// Refused (after a repaint, as every call does) for any other mode or column.
bool SetPictureMode(CGridCtrl& table, int column, int mode);

// Inserts a row at position, or appends it when the position is omitted, among the
// heading rows or past the end; the new row is as high as row 0 and copies the formats
// of the row above. The cursor keeps its place.
bool InsertRow(CGridCtrl& table, std::optional<GbkText> text = std::nullopt,
               std::optional<int> position = std::nullopt);

// Removes a row; the cursor stays on its row number (the row that followed), or on the
// new last row, or goes when only heading rows are left.
bool DeleteRow(CGridCtrl& table, int row);

// Empties the table keeping its row and column counts, and rebuilds it from the
// DesignRecord, so sizes are the last ones written through the properties.
void ResetTable(CGridCtrl& table);
