#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The numbered properties of a table, as the window runtime reads and writes them.
// Indices 0 to 7 are the runtime's own (position, size, tag, visibility...).
enum class GridProperty : int {
    LineColor = 8,
    BkColor,
    TextColor,
    LightColor,
    LineType,
    IsResizeHeight,
    IsResizeWidth,
    RowHeight,
    ColWidth,
    RowCount,
    ColCount,
    HeadRowCount,
    HeadColCount,
    IsEdit,
    IsShowDiglog,
    CanSelection,
    ShowPrintButton,
    FixedBkColor,
    PrintPageNo,
    PrintDate,
    EnterFunction,
    ProcessClickFixed,
    SelectRow,
    SelectBkColor,
    SizeToWidth,
    LineWidth,
    SelectColor,
    ShowZeroInNumCell,
};

inline constexpr int kFirstGridProperty = int(GridProperty::LineColor);
inline constexpr int kLastGridProperty = int(GridProperty::ShowZeroInNumCell);
inline constexpr int kGridPropertyCount = kLastGridProperty - kFirstGridProperty + 1;
static_assert(kGridPropertyCount == 28);

enum class PropertyType { Colour, Choice, Bool, Int };

struct GridPropertyInfo {
    GridProperty property;
    const char* name;        // the name in code and in the window definition
    const char* displayName; // UTF-8, as the designer shows it
    PropertyType type;
    const char* choices[4]; // Choice properties: the texts of values 0..3
};

// One entry per property, in index order.
const std::array<GridPropertyInfo, kGridPropertyCount>& GridPropertyTable();
const GridPropertyInfo& InfoOf(GridProperty property);

bool IsGridProperty(int index);
// By the English name ("RowHeight"); nullopt for an unknown name.
std::optional<GridProperty> GridPropertyByName(std::string_view name);

// The value a table starts with before its designed values are applied.
int32_t DefaultPropertyValue(GridProperty property);

// LineType
namespace GridLineType {
inline constexpr int32_t None = 0;
inline constexpr int32_t Horizontal = 1;
inline constexpr int32_t Vertical = 2;
inline constexpr int32_t Both = 3;
} // namespace GridLineType

// PrintPageNo, PrintDate
namespace PrintPosition {
inline constexpr int32_t None = 0;
inline constexpr int32_t Left = 1;
inline constexpr int32_t Centre = 2;
inline constexpr int32_t Right = 3;
} // namespace PrintPosition

// EnterFunction
namespace EnterKey {
inline constexpr int32_t ToggleEdit = 0;
inline constexpr int32_t NextColumn = 1;
inline constexpr int32_t NextRow = 2;
inline constexpr int32_t Nothing = 3;
} // namespace EnterKey
