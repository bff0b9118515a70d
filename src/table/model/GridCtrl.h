#pragma once
#include "DesignRecord.h"
#include "GridCell.h"
#include "GridEvents.h"
#include "GridPropertyList.h"
#include "GridRecords.h"
#include "GridTypes.h"
#include "LogFont.h"
#include "PageLayout.h"
#include "PageSetup.h"
#include "SmallBlocks.h"
#include "text/GbkText.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Limits that keep a forged table file or a runaway count from exhausting memory: a
// cell costs about a hundred bytes, so the cell limit stays below a gigabyte.
inline constexpr int kMaxRowCount = 1 << 22;
inline constexpr int kMaxColumnCount = 1 << 16;
inline constexpr int64_t kMaxCellCount = int64_t(1) << 23;

// Measurements of the font the window system gives a table, in pixels.
struct WindowFontMetrics {
    int characterHeight = 0;
    int externalLeading = 0;
    int spaceWidth = 0;
    int averageCharWidth = 0;
};

// The table model behind both tables of the main window: rows and columns with their
// heading rows and columns, sizes, cells, the cursor cell, column kinds, formulas, sums,
// merged ranges, banding, display properties, the designed values and the page setup.
//
// Rows are stored row-major, each an array of cells, beside parallel arrays of row heights
// and column widths, so a cell is two index operations away. Operations on cells, rows or
// columns that do not exist answer false (getters 0, an empty text, no picture, the
// default font) and change nothing.
//
// The grid widget shows this model and calls the Operator* entry points for what the
// operator does; the table raises the application's events from there, so the rules for
// when an event fires live here and are tested without widgets.
class CGridCtrl {
public:
    CGridCtrl();
    ~CGridCtrl();
    CGridCtrl(const CGridCtrl&) = delete;
    CGridCtrl& operator=(const CGridCtrl&) = delete;

    // --- Size -----------------------------------------------------------------------
    int GetRowCount() const { return int(rows_.size()); }
    int GetColumnCount() const { return int(columnWidths_.size()); }
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColumnCount() const { return fixedColumns_; }

    // New rows get the default row height and a new cell per column, so they
    // copy the formats of the row above; removed rows take their cells, merged ranges,
    // sums and formulas with them. Counts beyond the limits above are refused.
    bool SetRowCount(int count);
    bool SetColumnCount(int count);
    // Grows the table when needed; refused when a merged range is anchored in the new
    // heading corner. Cells that become or stop being headings get or lose the heading
    // state and return to the table's colours.
    bool SetFixedRowCount(int count);
    bool SetFixedColumnCount(int count);

    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    // The one way a row height or column width is written, whoever asks (an operation, a
    // property, a table file, the operator's drag). A negative size is refused; without
    // exact, sizes below MinimumCellSize() are raised.
    bool SetRowHeight(int row, int height, bool exact);
    bool SetColumnWidth(int column, int width, bool exact);
    // LineWidth + 6: thinner rows could not show a line of text between their grid lines.
    int MinimumCellSize() const;
    const std::vector<int32_t>& RowHeights() const { return rowHeights_; }
    const std::vector<int32_t>& ColumnWidths() const { return columnWidths_; }
    int64_t TotalHeight() const;
    int64_t TotalWidth() const;

    // Sizes given to rows and columns that count changes create; negative values refused.
    int GetDefaultRowHeight() const { return defaultRowHeight_; }
    int GetDefaultColumnWidth() const { return defaultColumnWidth_; }
    bool SetDefaultRowHeight(int height);
    bool SetDefaultColumnWidth(int width);

    // Inserts an empty row of exactly the given height at position (0..row count), with
    // a new cell per column. A row inserted among the heading rows becomes
    // one. Merged ranges and sums below move down; those spanning the position grow.
    // The cursor keeps its coordinates while they name a non-heading cell.
    bool InsertRowAt(int position, int height);
    // Removes a row with its cells; a heading row lowers the heading count. Ranges below
    // move up, ranges spanning it shrink and are dropped when one cell is left; sums over
    // it are recomputed. The cursor keeps its coordinates while they are valid.
    bool RemoveRowAt(int row);
    // Every cell, row and column, column kind, formula, merged range and sum goes; the
    // counts become 0 and there is no cursor cell. Properties, page setup, banding and
    // the list items for new list columns stay.
    void Clear();

    // --- Cells -----------------------------------------------------------------------
    bool IsValidCell(int row, int column) const;
    bool IsHeadingCell(int row, int column) const { return row < fixedRows_ || column < fixedColumns_; }
    CGridCell* GetCell(int row, int column);
    const CGridCell* GetCell(int row, int column) const;

    // Stores a text, formatted as the column's kind asks (number and currency columns
    // outside the heading rows), then recomputes the formulas and sums that read the cell.
    bool SetCellText(int row, int column, const GbkText& text);
    // The text a number or currency column would store for the given text at that row.
    GbkText FormatCellText(int row, int column, const GbkText& text) const;

    const GbkText& GetCellText(int row, int column) const;
    uint32_t GetCellState(int row, int column) const;
    // Any bits; the cursor bit, though, stays with the cursor cell.
    bool SetCellState(int row, int column, uint32_t state);
    uint32_t GetCellFormat(int row, int column) const;
    bool SetCellFormat(int row, int column, uint32_t format);
    int32_t GetCellImageIndex(int row, int column) const;
    // The cell's picture, or a null image.
    QImage GetCellPicture(int row, int column) const;
    bool HasCellPicture(int row, int column) const;
    // A null image clears the picture; others are kept as RGB32, or as they are when they
    // are two-colour one-bit pictures (Format_Mono).
    bool SetCellPicture(int row, int column, const QImage& picture);
    // Decodes picture bytes into the cell; bytes that do not decode leave it without a
    // picture. False only when the cell does not exist.
    bool SetCellPictureBytes(int row, int column, const QByteArray& bytes);
    // The picture as a 24-bit bitmap file, or empty bytes when there is none.
    QByteArray GetCellPictureBytes(int row, int column) const;
    bool GetCellCheck(int row, int column) const;
    bool SetCellCheck(int row, int column, bool check);
    bool GetCellMasked(int row, int column) const;
    bool SetCellMasked(int row, int column, bool masked);
    bool GetCellMergeAnchor(int row, int column) const;
    int32_t GetCellDiagonal(int row, int column) const;
    bool SetCellDiagonal(int row, int column, int32_t style); // styles 0..3
    ColorRef GetCellBkColor(int row, int column) const;
    bool SetCellBkColor(int row, int column, ColorRef color);
    ColorRef GetCellTextColor(int row, int column) const;
    bool SetCellTextColor(int row, int column, ColorRef color);
    int32_t GetCellItemData(int row, int column) const;
    const LogFont& GetCellFont(int row, int column) const;
    bool SetCellFont(int row, int column, const LogFont& font);
    int32_t GetCellMargin(int row, int column) const;
    bool SetCellMargin(int row, int column, int32_t margin);

    // --- Default font ------------------------------------------------------------------
    const LogFont& GetDefaultFont() const { return *defaultFont_; }
    // The font the window system gives the table: it becomes the default cell font and
    // the font of every cell, and sets the default row height and column width.
    void ApplyWindowFont(const LogFont& font, const WindowFontMetrics& metrics);

    // --- Cursor cell and the operator ----------------------------------------------------
    CellCoord GetCursorCell() const { return cursor_; }
    // Moves the cursor without raising an event (operations, mouse presses). (-1, -1)
    // removes it; heading cells and cells that do not exist are refused.
    bool SetCursorCell(int row, int column);

    GridEvents& Events() { return events_; }
    // A keyboard move of the cursor: raises CursorMoved when the cursor moved.
    bool OperatorMovedCursor(int row, int column);
    // The left mouse button was released over the table: CursorMoved when the cursor is
    // not the cell last reported, then the runtime's released event.
    void OperatorReleasedMouse();
    // The operator dragged a row or column edge (minimum size rule applies); refused when
    // resizing is switched off. Raises RowHeightChanged / ColumnWidthChanged.
    bool OperatorResizedRow(int row, int height);
    bool OperatorResizedColumn(int column, int width);
    void RaiseWillEdit();
    void RaiseEditEnded();
    void RaiseClicked(int x, int y);
    void RaiseListItemChosen(int row, int column, const GbkText& item);
    bool RaiseMayEdit();
    bool RaiseHeadingClicked(int row, int column);
    bool RaiseHeadingDoubleClicked(int row, int column);

    // --- Column kinds, formulas, sums, merged ranges ------------------------------------
    const std::vector<ColumnKindRecord>& GetColumnKindRecords() const { return columnKinds_; }
    const ColumnKindRecord* FindColumnKind(int column) const;
    // The column's kind (ColumnKind); a column without a record is a text column.
    int32_t GetColumnKind(int column) const;
    // The picture mode a column draws with; Tile for a column without a picture record.
    int32_t GetPictureMode(int column) const;
    // Appends a record as a table file holds it, replacing the column's earlier record;
    // refused for a column that does not exist or an unknown kind. No cell changes.
    bool AddColumnKindRecord(const ColumnKindRecord& record);
    // Drops the column's record without touching its cells.
    bool RemoveColumnKindRecord(int column);
    bool SetColumnPictureMode(int column, int32_t mode); // picture columns, PictureMode
    bool SetColumnDecimals(int column, int32_t decimals);

    const std::vector<FormulaColumn>& GetFormulaColumns() const { return formulas_; }
    bool AddFormulaColumn(const FormulaColumn& formula); // columns must exist, operation 501..504
    const std::vector<SumCell>& GetSumCells() const { return sums_; }
    bool AddSumCell(const SumCell& sum); // cells must exist, firstRow <= lastRow
    const std::vector<MergeRange>& GetMergeRanges() const { return merges_; }
    // The rectangle must lie in the table, hold the anchor and more than one cell; its
    // anchor gets the merge-anchor flag, its other cells the merged-away state.
    bool AddMergeRange(const MergeRange& range);
    const MergeRange* FindMergeRange(int row, int column) const;

    const Banding& GetBanding() const { return banding_; }
    void SetBanding(const Banding& banding);
    // Colours the non-heading cells by parity when banding is on.
    void ApplyBanding();

    const std::vector<GbkText>& GetNewListItems() const { return newListItems_; }
    void SetNewListItems(const std::vector<GbkText>& items) { newListItems_ = items; }

    const PageSetup& GetPageSetup() const { return pageSetup_; }
    void SetPageSetup(const PageSetup& setup);
    // The page renderer's layout, the display scale and the preview inputs.
    TablePrintState& PrintState() { return printState_; }
    const TablePrintState& PrintState() const { return printState_; }

    // --- Properties --------------------------------------------------------------------
    // The window runtime's interface: reads give the current values (counts and default
    // sizes for the size properties); writes take effect at once and replace the value
    // in the DesignRecord. RowCount and ColCount writes of 0 or less are ignored.
    std::optional<int32_t> ReadProperty(int index) const;
    int32_t ReadProperty(GridProperty property) const;
    bool WriteProperty(int index, int32_t value);
    bool WriteProperty(GridProperty property, int32_t value);
    std::optional<int32_t> ReadProperty(std::string_view name) const;
    bool WriteProperty(std::string_view name, int32_t value);
    // The effect of a write without recording it, for a table file being loaded and for
    // the designed values being applied.
    bool ApplyProperty(GridProperty property, int32_t value);

    const DesignRecord& GetDesignRecord() const { return design_; }
    void SetDesignRecord(const DesignRecord& design) { design_ = design; }

    ColorRef LineColor() const { return ColorRef(Stored(GridProperty::LineColor)); }
    ColorRef BkColor() const { return ColorRef(Stored(GridProperty::BkColor)); }
    ColorRef TextColor() const { return ColorRef(Stored(GridProperty::TextColor)); }
    ColorRef LightColor() const { return ColorRef(Stored(GridProperty::LightColor)); }
    int32_t LineType() const { return Stored(GridProperty::LineType); }
    bool IsResizeHeight() const { return Stored(GridProperty::IsResizeHeight) != 0; }
    bool IsResizeWidth() const { return Stored(GridProperty::IsResizeWidth) != 0; }
    bool IsEdit() const { return Stored(GridProperty::IsEdit) != 0; }
    bool IsShowDiglog() const { return Stored(GridProperty::IsShowDiglog) != 0; }
    bool CanSelection() const { return Stored(GridProperty::CanSelection) != 0; }
    bool ShowPrintButton() const { return Stored(GridProperty::ShowPrintButton) != 0; }
    // 0xFF000000 is resolved to the system button-face colour.
    ColorRef FixedBkColor() const;
    int32_t PrintPageNo() const { return Stored(GridProperty::PrintPageNo); }
    int32_t PrintDate() const { return Stored(GridProperty::PrintDate); }
    int32_t EnterFunction() const { return Stored(GridProperty::EnterFunction); }
    bool ProcessClickFixed() const { return Stored(GridProperty::ProcessClickFixed) != 0; }
    bool SelectRow() const { return Stored(GridProperty::SelectRow) != 0; }
    ColorRef SelectBkColor() const { return ColorRef(Stored(GridProperty::SelectBkColor)); }
    bool SizeToWidth() const { return Stored(GridProperty::SizeToWidth) != 0; }
    int32_t LineWidth() const { return Stored(GridProperty::LineWidth); }
    ColorRef SelectColor() const { return ColorRef(Stored(GridProperty::SelectColor)); }
    bool ShowZeroInNumCell() const { return Stored(GridProperty::ShowZeroInNumCell) != 0; }
    // Text colour of heading cells without a colour of their own.
    ColorRef HeadingTextColor() const;

    // --- Notifications for the widget ---------------------------------------------------
    // Grows with every change; a widget may compare it to skip work.
    uint64_t Revision() const { return revision_; }
    void SetChangeObserver(std::function<void(const GridChange&)> observer);
    // The widget ends in-place editing when the model asks (before structural changes).
    void SetEditingEnder(std::function<void()> ender) { editingEnder_ = std::move(ender); }
    void EndEditing();
    void Repaint() { Notify({GridChange::Kind::Repaint}); }

private:
    using CellPtr = std::unique_ptr<CGridCell>;
    // Most rows hold a few cells: their pointers take a small block each.
    using Row = std::vector<CellPtr, SmallBlockAllocator<CellPtr>>;

    int32_t Stored(GridProperty property) const { return properties_[size_t(int(property) - kFirstGridProperty)]; }
    void Store(GridProperty property, int32_t value)
    {
        properties_[size_t(int(property) - kFirstGridProperty)] = value;
    }

    void Notify(const GridChange& change);
    void NotifyCell(int row, int column) { Notify({GridChange::Kind::Cell, row, column}); }
    // Behind SetRowHeight and SetColumnWidth: one rule for both directions.
    bool WriteSize(std::vector<int32_t>& sizes, int index, int size, bool exact, const GridChange& change);
    // Behind SetFixedRowCount and SetFixedColumnCount.
    bool SetFixedCount(GridAxis axis, int count);

    void PlaceCursor(CellCoord cell);
    bool IsCursorPlace(CellCoord cell) const;
    void ReportCursor();

    // A cell for (row, column) with the new-cell values, the default font, the format of
    // the cell above it and the heading state of its place.
    CellPtr MakeCell(int row, int column) const;
    Row MakeRow(int row) const;

    // Merged ranges mark their cells; structural changes clear the marks, change the
    // ranges and mark again.
    void MarkMerge(const MergeRange& range, bool marked);
    void MarkAllMerges(bool marked);
    void SetHeadingState(int row, int column);

    void StoreText(int row, int column, const GbkText& text, int depth);
    void UpdateReaders(int row, int column, int depth);
    void RecomputeFormula(int row, const FormulaColumn& formula, int depth);
    void RecomputeSum(const SumCell& sum, int depth);

    std::vector<Row> rows_;
    std::vector<int32_t> rowHeights_;
    std::vector<int32_t> columnWidths_;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    int defaultRowHeight_ = 0;
    int defaultColumnWidth_ = 0;
    CellCoord cursor_;
    CellCoord lastReportedCursor_;
    SharedFont defaultFont_;

    std::vector<ColumnKindRecord> columnKinds_;
    std::vector<FormulaColumn> formulas_;
    std::vector<SumCell> sums_;
    std::vector<MergeRange> merges_;
    Banding banding_;
    std::vector<GbkText> newListItems_;
    PageSetup pageSetup_;
    TablePrintState printState_;

    std::array<int32_t, kGridPropertyCount> properties_{};
    DesignRecord design_;

    GridEvents events_;
    std::function<void(const GridChange&)> observer_;
    std::function<void()> editingEnder_;
    uint64_t revision_ = 0;
};
