#pragma once
#include "table/model/GridTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CGridCtrl;

// Where the rows and columns of a table lie, as running sums of their heights and widths
// (64-bit: a forged table may hold sizes that overflow an int). Positions count from the
// table's top-left corner without scrolling; heading rows and columns come first, so the
// body starts at FixedHeight() / FixedWidth(). Rebuilt whenever the table's structure or
// sizes change; finding the row under a point is a binary search, so a table of a
// hundred thousand rows costs no more to paint than one of ten.
class GridGeometry {
public:
    void Rebuild(const CGridCtrl& table);

    int RowCount() const { return int(rowTops_.size()) - 1; }
    int ColumnCount() const { return int(columnLefts_.size()) - 1; }
    int FixedRowCount() const { return fixedRows_; }
    int FixedColumnCount() const { return fixedColumns_; }

    // row in 0..RowCount(): RowTop(RowCount()) is the bottom of the last row.
    int64_t RowTop(int row) const { return rowTops_[size_t(row)]; }
    int64_t RowBottom(int row) const { return rowTops_[size_t(row) + 1]; }
    int64_t ColumnLeft(int column) const { return columnLefts_[size_t(column)]; }
    int64_t ColumnRight(int column) const { return columnLefts_[size_t(column) + 1]; }

    int64_t FixedHeight() const { return RowTop(fixedRows_); }
    int64_t FixedWidth() const { return ColumnLeft(fixedColumns_); }
    int64_t TotalHeight() const { return rowTops_.back(); }
    int64_t TotalWidth() const { return columnLefts_.back(); }

    // The row among first..end-1 whose span [top, bottom) holds y, or -1. Rows of no
    // height hold nothing.
    int RowAt(int64_t y, int first, int end) const;
    int ColumnAt(int64_t x, int first, int end) const;

    // The same, by direction: rows (tops, bottoms, heights) or columns (lefts, rights, widths).
    int Count(GridAxis axis) const { return axis == GridAxis::Rows ? RowCount() : ColumnCount(); }
    int FixedCount(GridAxis axis) const { return axis == GridAxis::Rows ? fixedRows_ : fixedColumns_; }
    int64_t Start(GridAxis axis, int index) const { return Starts(axis)[size_t(index)]; }
    int64_t End(GridAxis axis, int index) const { return Starts(axis)[size_t(index) + 1]; }
    int64_t FixedExtent(GridAxis axis) const { return Start(axis, FixedCount(axis)); }
    int64_t TotalExtent(GridAxis axis) const { return Starts(axis).back(); }
    int IndexAt(GridAxis axis, int64_t position, int first, int end) const
    {
        return IndexAt(Starts(axis), position, first, end);
    }

private:
    const std::vector<int64_t>& Starts(GridAxis axis) const { return axis == GridAxis::Rows ? rowTops_ : columnLefts_; }
    static int IndexAt(const std::vector<int64_t>& starts, int64_t position, int first, int end);

    std::vector<int64_t> rowTops_{0};
    std::vector<int64_t> columnLefts_{0};
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
};
