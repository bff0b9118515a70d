#pragma once
#include "GridTypes.h"
#include "text/GbkText.h"

#include <cstdint>
#include <vector>

// What a column holds beyond plain text. At most one record per column.
struct ColumnKindRecord {
    int32_t column = 0;
    int32_t kind = ColumnKind::Text;
    std::vector<GbkText> listItems; // list columns
    GbkText currencySymbol;         // currency columns, "￥"
    GbkText dateFormat;             // date columns, "%Y-%m-%d"
    int32_t pictureMode = 0;        // picture columns PictureMode, else 0
    int32_t decimals = 0;           // number and currency columns
    friend bool operator==(const ColumnKindRecord&, const ColumnKindRecord&) = default;
};

// resultColumn := columnA <operation> columnB, row by row.
struct FormulaColumn {
    int32_t columnA = 0;
    int32_t columnB = 0;
    int32_t operation = FormulaOperation::Add;
    int32_t resultColumn = 0;
    friend bool operator==(const FormulaColumn&, const FormulaColumn&) = default;
};

// Cell (targetRow, column) holds the sum of column over firstRow..lastRow.
struct SumCell {
    int32_t column = 0;
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    int32_t targetRow = 0;
    friend bool operator==(const SumCell&, const SumCell&) = default;
};

// A rectangle of cells drawn as one, with the look and content of its anchor cell.
struct MergeRange {
    int32_t anchorRow = 0;
    int32_t anchorColumn = 0;
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    bool Contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool IsSingleCell() const { return top == bottom && left == right; }
    friend bool operator==(const MergeRange&, const MergeRange&) = default;
};

// Alternating background colours; parity counts from row (or column) 0, headings included.
struct Banding {
    bool on = false;
    bool byRows = true;
    ColorRef oddColor = kWhite;
    ColorRef evenColor = kWhite;
    friend bool operator==(const Banding&, const Banding&) = default;
};
