#pragma once
#include "gdi/DrawTextFlags.h"

#include <cstdint>

// Colours are Windows COLORREF values, 0x00BBGGRR, as the table files store them.
using ColorRef = uint32_t;

// In a cell's own colour fields: no colour of its own, the table's colour applies.
inline constexpr ColorRef kUseTableColor = 0xFF000000;
inline constexpr ColorRef kWhite = 0xFFFFFF;

// Cell state bits. The table keeps and stores whatever bits a cell carries.
namespace CellState {
inline constexpr uint32_t Cursor = 0x01;
inline constexpr uint32_t Selected = 0x02;
inline constexpr uint32_t Heading = 0x10;
inline constexpr uint32_t MergedAway = 0x40; // covered by a merged range, not its anchor
} // namespace CellState

// Cell formats are the text routine's DrawText flags, one list for the model, the painters
// and the files; TextFormat adds the combinations the table itself speaks of.
namespace TextFormat {
using namespace DrawTextFlag;
inline constexpr uint32_t HorizontalMask = Center | Right;
// Left, vertically centred, single line, no '&' processing.
inline constexpr uint32_t NewCell = NoPrefix | SingleLine | VCenter;
} // namespace TextFormat

// Rows run down, columns across: the table's rules for one hold for the other with the
// direction swapped, so they are written once with a direction.
enum class GridAxis { Rows, Columns };

// What a column holds. One numbering everywhere in the program; a table file stores
// 101 to 107 for these, converted where the file is read and written (table/file).
namespace ColumnKind {
inline constexpr int32_t Text = 1;
inline constexpr int32_t Number = 2;
inline constexpr int32_t Date = 3;
inline constexpr int32_t List = 4;
inline constexpr int32_t CheckBox = 5;
inline constexpr int32_t Picture = 6;
inline constexpr int32_t Currency = 7;
constexpr bool IsNumeric(int32_t kind) { return kind == Number || kind == Currency; }
constexpr bool IsValid(int32_t kind) { return kind >= Text && kind <= Currency; }
} // namespace ColumnKind

// How a picture column draws its pictures, numbered as the table operations take them. A
// table file stores other codes (201 to 205, in another order), converted in table/file.
namespace PictureMode {
inline constexpr int32_t Tile = 1;    // tiled; also what a column without a record shows
inline constexpr int32_t Stretch = 2; // stretched to the cell
inline constexpr int32_t Centre = 3;  // natural size, centred
inline constexpr int32_t TopLeft = 4; // natural size at the top-left corner, cut at the edges
inline constexpr int32_t Fit = 5;     // scaled to fit, proportions kept
constexpr bool IsValid(int32_t mode) { return mode >= Tile && mode <= Fit; }
} // namespace PictureMode

namespace FormulaOperation {
inline constexpr int32_t Add = 501;
inline constexpr int32_t Subtract = 502;
inline constexpr int32_t Multiply = 503;
inline constexpr int32_t Divide = 504;
constexpr bool IsValid(int32_t op) { return op >= Add && op <= Divide; }
} // namespace FormulaOperation

// Diagonal lines through a cell.
namespace Diagonal {
inline constexpr int32_t None = 0;
inline constexpr int32_t One = 1;
inline constexpr int32_t Two = 2;
inline constexpr int32_t Cross = 3;
constexpr bool IsValid(int32_t style) { return style >= None && style <= Cross; }
} // namespace Diagonal

struct CellCoord {
    int row = -1;
    int column = -1;
    bool IsNone() const { return row < 0 || column < 0; }
    friend bool operator==(const CellCoord&, const CellCoord&) = default;
};

inline constexpr int kNewCellMargin = 9;
inline constexpr int32_t kNoImageIndex = -1;
