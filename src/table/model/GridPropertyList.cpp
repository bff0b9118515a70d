/*
 * Describes each numbered table property in one compile-time table: its name in code, its designer
 * name, its value type and the texts of choice values. Properties are looked up by number or by
 * name, and each has a starting value. A compile-time check keeps the table in property order, so
 * a lookup by number indexes it directly instead of searching.
 */
#include "GridPropertyList.h"

#include "GridTypes.h"
#include "SystemColors.h"

namespace {

using enum GridProperty;
using enum PropertyType;

// Only Choice entries fill the four choice texts, for values 0..3; the others leave them empty.
// The entries must follow the enum order, or the static_assert below fails.
constexpr std::array<GridPropertyInfo, kGridPropertyCount> kTable = {{
    {LineColor, "LineColor", "表格线颜色", Colour, {}},
    {BkColor, "BkColor", "背景颜色", Colour, {}},
    {TextColor, "TextColor", "文字颜色", Colour, {}},
    {LightColor, "LightColor", "点燃色", Colour, {}},
    {LineType, "LineType", "显示表格线", Choice, {"不显示", "横线", "纵线", "表格线"}},
    {IsResizeHeight, "IsResizeHeight", "允许调整行高", Bool, {}},
    {IsResizeWidth, "IsResizeWidth", "允许调整列宽", Bool, {}},
    {RowHeight, "RowHeight", "行高", Int, {}},
    {ColWidth, "ColWidth", "列宽", Int, {}},
    {RowCount, "RowCount", "行数", Int, {}},
    {ColCount, "ColCount", "列数", Int, {}},
    {HeadRowCount, "HeadRowCount", "表头行数", Int, {}},
    {HeadColCount, "HeadColCount", "表头列数", Int, {}},
    {IsEdit, "IsEdit", "是否可编辑", Bool, {}},
    {IsShowDiglog, "IsShowDiglog", "显示打印对话框", Bool, {}},
    {CanSelection, "CanSelection", "允许选择块", Bool, {}},
    {ShowPrintButton, "ShowPrintButton", "显示打印按钮", Bool, {}},
    {FixedBkColor, "FixedBkColor", "表头背景颜色", Colour, {}},
    {PrintPageNo, "PrintPageNo", "打印页码", Choice, {"不打印", "左部", "中部", "右部"}},
    {PrintDate, "PrintDate", "打印日期", Choice, {"不打印", "左部", "中部", "右部"}},
    {EnterFunction, "EnterFunction", "回车键功能", Choice, {"编辑切换", "跳到下一列", "跳到下一行", "无"}},
    {ProcessClickFixed, "ProcessClickFixed", "响应表头被单击", Bool, {}},
    {SelectRow, "SelectRow", "选择整行", Bool, {}},
    {SelectBkColor, "SelectBkColor", "选择区背景", Colour, {}},
    {SizeToWidth, "SizeToWidth", "打印缩放至页宽", Bool, {}},
    {LineWidth, "LineWidth", "表格线宽度", Int, {}},
    {SelectColor, "SelectColor", "选择区文字颜色", Colour, {}},
    {ShowZeroInNumCell, "ShowZeroInNumCell", "单元格显示零", Bool, {}},
}};

// Entry i must hold property kFirstGridProperty + i. For example, entry 0 must be LineColor (8)
// and entry 27 must be ShowZeroInNumCell (35).
constexpr bool TableInIndexOrder()
{
    for (int i = 0; i < kGridPropertyCount; ++i)
        if (int(kTable[size_t(i)].property) != kFirstGridProperty + i)
            return false;
    return true;
}
static_assert(TableInIndexOrder(), "the property table is looked up by index");

} // namespace

const std::array<GridPropertyInfo, kGridPropertyCount>& GridPropertyTable() { return kTable; }

const GridPropertyInfo& InfoOf(GridProperty property)
{
    // Q_ASSERT checks the number only in debug builds.
    Q_ASSERT(IsGridProperty(int(property)));
    // The index is the property number minus 8; RowHeight (15) gives entry 7.
    return kTable[size_t(int(property) - kFirstGridProperty)];
}

// Accepts 8..35 inclusive; 0..7 belong to the runtime.
bool IsGridProperty(int index) { return index >= kFirstGridProperty && index <= kLastGridProperty; }

std::optional<GridProperty> GridPropertyByName(std::string_view name)
{
    // Compares the characters of `name` with each code name, exactly and case-sensitively, and
    // returns the first match.
    for (const GridPropertyInfo& info : kTable)
        if (name == info.name)
            return info.property;
    return std::nullopt;
}

int32_t DefaultPropertyValue(GridProperty property)
{
    switch (property) {
    case GridProperty::LineColor: return 0xC0C0C0;
    case GridProperty::BkColor: return int32_t(kWhite);
    case GridProperty::TextColor:
    case GridProperty::LightColor: return 0;
    case GridProperty::LineType: return GridLineType::Both;
    case GridProperty::IsResizeHeight:
    case GridProperty::IsResizeWidth: return 1;
    case GridProperty::RowHeight: return 24;
    case GridProperty::ColWidth: return 60;
    case GridProperty::RowCount:
    case GridProperty::ColCount: return 5;
    case GridProperty::HeadRowCount:
    case GridProperty::HeadColCount:
    case GridProperty::IsEdit:
    case GridProperty::IsShowDiglog: return 1;
    case GridProperty::CanSelection: return 0;
    case GridProperty::ShowPrintButton: return 1;
    case GridProperty::FixedBkColor: return int32_t(kUseTableColor);
    case GridProperty::PrintPageNo:
    case GridProperty::PrintDate:
    case GridProperty::EnterFunction: return 0;
    case GridProperty::ProcessClickFixed: return 1;
    case GridProperty::SelectRow: return 0;
    // Read from the system each time, not fixed in the table.
    case GridProperty::SelectBkColor: return int32_t(SystemHighlightColor());
    case GridProperty::SizeToWidth: return 1;
    case GridProperty::LineWidth:
    case GridProperty::SelectColor: return 0;
    case GridProperty::ShowZeroInNumCell: return 1;
    }
    // Reached only by a value that is not a listed enumerator, such as a number cast into
    // GridProperty.
    return 0;
}
