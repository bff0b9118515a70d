#pragma once
#include <cstdint>

// The layout of a table file (".TMD" for the data table, ".TXM" for the label sheet):
// little-endian, no padding, no checksum. A 12-byte header, a main record whose size grew
// with the versions, then the lists back to back. The sizes below are the file's, fixed by
// the files already out there.
namespace TableFileFormat {

inline constexpr char kMagic[4] = {'T', 'B', 'R', 'A'};
inline constexpr int32_t kOldestVersion = 1;
inline constexpr int32_t kCurrentVersion = 6;
inline constexpr int kHeaderBytes = 12;

// 124 bytes of sizes, switches and counts in version 1; versions 2, 3 and 4 each added one
// count (states, formulas, sums); version 5 added the print title and the margins.
constexpr int MainRecordBytes(int32_t version)
{
    switch (version) {
    case 1: return 124;
    case 2: return 128;
    case 3: return 132;
    case 4: return 136;
    case 5:
    case 6: return 464;
    default: return 0;
    }
}
constexpr bool HasStateList(int32_t version) { return version >= 2; }
constexpr bool HasFormulas(int32_t version) { return version >= 3; }
constexpr bool HasSums(int32_t version) { return version >= 4; }
constexpr bool HasPageSetup(int32_t version) { return version >= 5; }
// Before version 6 a cell text sat in a fixed field; since then it carries its length.
constexpr bool HasFixedCellText(int32_t version) { return version <= 5; }

// Zero-padded text fields: the text is what precedes the first zero byte, or the whole
// field when it has none.
inline constexpr int kPrintTitleField = 256;
inline constexpr int kTitleFontNameField = 32;
inline constexpr int kCurrencyField = 8;
inline constexpr int kDateFormatField = 12;
inline constexpr int kListItemField = 100;
inline constexpr int kOldCellTextField = 256;

inline constexpr int kColumnKindBytes = 40; // then its list items
inline constexpr int kMergeBytes = 24;
inline constexpr int kFontBytes = 68; // row, column, LOGFONTA
inline constexpr int kAttributeBytes = 12;
inline constexpr int kFormulaBytes = 16;
inline constexpr int kSumBytes = 16;
// A cell record without its text and picture bytes: row, column, [length,] check, size.
constexpr int CellFixedBytes(int32_t version)
{
    return HasFixedCellText(version) ? 4 + 4 + kOldCellTextField + 4 + 4 : 4 + 4 + 4 + 4 + 4;
}

} // namespace TableFileFormat
