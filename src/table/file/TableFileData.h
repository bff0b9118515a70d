#pragma once
#include "table/model/GridRecords.h"
#include "text/GbkText.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

// Everything a table file holds, field for field, with no meaning attached: the reader
// fills it from bytes and the writer turns it back into bytes, so that a file can be
// checked completely before a table is touched. Record counts are the sizes of the
// vectors; row and column counts are the sizes of the height and width lists.

struct TableFileColumnKind {
    int32_t column = 0;
    int32_t kind = 0;
    GbkText currencySymbol; // 8-byte field
    GbkText dateFormat;     // 12-byte field
    int32_t pictureMode = 0;
    int32_t decimals = 0;
    std::vector<GbkText> listItems; // 100-byte fields
    friend bool operator==(const TableFileColumnKind&, const TableFileColumnKind&) = default;
};

// Merged ranges, formulas and sums are stored exactly as the model keeps them.
using TableFileMerge = MergeRange;

struct TableFileCell {
    int32_t row = 0;
    int32_t column = 0;
    GbkText text;
    int32_t check = 0;
    QByteArray picture; // a bitmap file as the table encodes it; empty: no picture
    // When a table is saved: the picture whose bitmap file goes into the file in place of
    // `picture`, encoded only as it is written, so that a sheet's pictures never wait in
    // memory as bitmap files all at once. Null otherwise.
    QImage pictureToEncode{};
    friend bool operator==(const TableFileCell&, const TableFileCell&) = default;
};

// The 60 bytes of a Windows LOGFONTA, kept raw so that a font goes back out as it came in.
inline constexpr int kLogFontBytes = 60;
struct TableFileFont {
    int32_t row = 0;
    int32_t column = 0;
    std::array<char, kLogFontBytes> logFont{};
    friend bool operator==(const TableFileFont&, const TableFileFont&) = default;
};

// The per-cell value lists, in the order the file stores them.
enum class CellAttribute { BkColor, TextColor, Format, Diagonal, Margin, Masked, State };
inline constexpr int kCellAttributeCount = 7;

struct TableFileAttribute {
    int32_t row = 0;
    int32_t column = 0;
    int32_t value = 0;
    friend bool operator==(const TableFileAttribute&, const TableFileAttribute&) = default;
};

using TableFileFormula = FormulaColumn;

using TableFileSum = SumCell;

inline constexpr int kPageMarginCount = 7;

struct TableFileData {
    // The version the file was read as; files are always written as the newest.
    int32_t version = 6;

    int32_t fixedRowCount = 0;
    int32_t fixedColumnCount = 0;
    int32_t defaultRowHeight = 0;
    int32_t defaultColumnWidth = 0;
    int32_t lineColor = 0;
    int32_t bkColor = 0;
    int32_t textColor = 0;
    int32_t lightColor = 0;
    int32_t lineType = 0;
    int32_t isResizeHeight = 0;
    int32_t isResizeWidth = 0;
    int32_t isEdit = 0;
    int32_t isShowDiglog = 0;
    int32_t canSelection = 0;
    int32_t showPrintButton = 0;
    int32_t bandingOn = 0;
    int32_t bandingByRows = 0;
    int32_t bandingOddColor = 0;
    int32_t bandingEvenColor = 0;

    // Print title and margins; files before version 5 do not carry them.
    GbkText printTitle;    // 256-byte field
    GbkText titleFontName; // 32-byte field
    int32_t titleFontHeight = 0;
    int32_t titleBold = 0;
    int32_t titleAlign = 0;
    // HeaderHeight, FooterHeight, LeftMargin, RightMargin, TopMargin, BottomMargin, HeadingGap
    std::array<int32_t, kPageMarginCount> margins{};

    std::vector<int32_t> rowHeights;
    std::vector<int32_t> columnWidths;
    std::vector<TableFileColumnKind> columnKinds;
    std::vector<TableFileMerge> merges;
    std::vector<TableFileCell> cells;
    std::vector<TableFileFont> fonts;
    std::array<std::vector<TableFileAttribute>, kCellAttributeCount> attributes;
    std::vector<TableFileFormula> formulas;
    std::vector<TableFileSum> sums;

    int32_t RowCount() const { return int32_t(rowHeights.size()); }
    int32_t ColumnCount() const { return int32_t(columnWidths.size()); }
    std::vector<TableFileAttribute>& Attributes(CellAttribute list) { return attributes[size_t(list)]; }
    const std::vector<TableFileAttribute>& Attributes(CellAttribute list) const { return attributes[size_t(list)]; }
    bool HasPageSetup() const { return version >= 5; }

    friend bool operator==(const TableFileData&, const TableFileData&) = default;
};
