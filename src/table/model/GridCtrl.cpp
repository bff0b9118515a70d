/*
 * Implements the cell side of the table model: bounds-checked cell access, per-field cell getters
 * and setters, the default font, the cursor cell, the operator entry points that raise application
 * events, and change notifications. Every cell lookup goes through GetCell, which answers null
 * outside the table. A missing cell therefore makes a getter answer an empty value and makes a
 * setter refuse the write. Each successful cell write ends in Notify, which raises the revision
 * and hands a GridChange to the observer the widget installed. Operator methods change the model
 * first and raise the matching GridEvents callback only when the change took effect. An unset
 * callback is skipped.
 */
#include "GridCtrl.h"

#include "GridCell.h"
#include "SystemColors.h"
#include "picture/Bmp24.h"
#include "picture/PictureDecoder.h"

#include <algorithm>
#include <limits>

// Stores the default of each property from kFirstGridProperty to kLastGridProperty. Reads made
// before any write then answer those defaults rather than the zeroes properties_ starts with.
CGridCtrl::CGridCtrl()
    : defaultRowHeight_(DefaultPropertyValue(GridProperty::RowHeight)),
      defaultColumnWidth_(DefaultPropertyValue(GridProperty::ColWidth)),
      defaultFont_(std::make_shared<const LogFont>(DefaultCellFont()))
{
    for (int i = kFirstGridProperty; i <= kLastGridProperty; ++i)
        Store(GridProperty(i), DefaultPropertyValue(GridProperty(i)));
}

CGridCtrl::~CGridCtrl() = default;

// --- Cells -------------------------------------------------------------------------------

bool CGridCtrl::IsValidCell(int row, int column) const
{
    // Negative indices are refused here, before the size_t casts in GetCell could turn them into
    // huge indices. The column count comes from columnWidths_, so it holds even while the table
    // has no rows.
    return row >= 0 && column >= 0 && row < GetRowCount() && column < GetColumnCount();
}

CGridCell* CGridCtrl::GetCell(int row, int column)
{
    return IsValidCell(row, column) ? rows_[size_t(row)][size_t(column)].get() : nullptr;
}

const CGridCell* CGridCtrl::GetCell(int row, int column) const
{
    return IsValidCell(row, column) ? rows_[size_t(row)][size_t(column)].get() : nullptr;
}

CGridCtrl::CellPtr CGridCtrl::MakeCell(int row, int column) const
{
    auto cell = std::make_unique<CGridCell>();
    // Each new cell shares the table's default font object rather than owning a copy. For row 0
    // the lookup of the cell above answers null, so only later rows inherit a format.
    cell->ShareFont(defaultFont_);
    // A new row continues the look of the row above, so rows appended under a centred
    // heading come out centred.
    if (const CGridCell* above = GetCell(row - 1, column))
        cell->SetFormat(above->GetFormat());
    // The heading state comes from the fixed counts at the time the cell is made. With one fixed
    // row, MakeCell(0, 3) starts as a heading and MakeCell(2, 3) starts with no state bits.
    cell->SetState(IsHeadingCell(row, column) ? CellState::Heading : 0);
    return cell;
}

CGridCtrl::Row CGridCtrl::MakeRow(int row) const
{
    Row cells;
    // Reserved once for the full column count so the push_backs below do not reallocate. Each cell
    // receives this row index, which picks both the cell it copies and its heading state.
    cells.reserve(size_t(GetColumnCount()));
    for (int column = 0; column < GetColumnCount(); ++column)
        cells.push_back(MakeCell(row, column));
    return cells;
}

const GbkText& CGridCtrl::GetCellText(int row, int column) const
{
    // A static empty text gives a missing cell a reference that outlives the call.
    static const GbkText empty;
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->GetText() : empty;
}

// The per-field accessors share one shape: a missing cell answers the empty value and
// refuses the write; a write tells the widget which cell to redraw. Fields nobody writes
// through the table get the getter alone.
#define VENNORY_CELL_GETTER(Type, Name, Missing)                                                                       \
    Type CGridCtrl::GetCell##Name(int row, int column) const                                                           \
    {                                                                                                                  \
        const CGridCell* cell = GetCell(row, column);                                                                  \
        return cell ? Type(cell->Get##Name()) : Type(Missing);                                                         \
    }
#define VENNORY_CELL_FIELD(Type, Name, Missing)                                                                        \
    VENNORY_CELL_GETTER(Type, Name, Missing)                                                                           \
    bool CGridCtrl::SetCell##Name(int row, int column, Type value)                                                     \
    {                                                                                                                  \
        CGridCell* cell = GetCell(row, column);                                                                        \
        if (cell == nullptr)                                                                                           \
            return false;                                                                                              \
        cell->Set##Name(value);                                                                                        \
        NotifyCell(row, column);                                                                                       \
        return true;                                                                                                   \
    }

// Image index, merge anchor and item data get only a getter. A missing cell reads kNoImageIndex
// for the image index and 0 or false for the other fields.
VENNORY_CELL_FIELD(uint32_t, Format, 0)
VENNORY_CELL_GETTER(int32_t, ImageIndex, kNoImageIndex)
VENNORY_CELL_FIELD(bool, Check, false)
VENNORY_CELL_FIELD(bool, Masked, false)
VENNORY_CELL_GETTER(bool, MergeAnchor, false)
VENNORY_CELL_FIELD(ColorRef, BkColor, 0)
VENNORY_CELL_FIELD(ColorRef, TextColor, 0)
VENNORY_CELL_GETTER(int32_t, ItemData, 0)
VENNORY_CELL_FIELD(int32_t, Margin, 0)
#undef VENNORY_CELL_FIELD
#undef VENNORY_CELL_GETTER

uint32_t CGridCtrl::GetCellState(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->GetState() : 0;
}

bool CGridCtrl::SetCellState(int row, int column, uint32_t state)
{
    CGridCell* cell = GetCell(row, column);
    if (cell == nullptr)
        return false;
    // The cursor bit always follows the cursor cell; a stored state cannot move it.
    const bool isCursor = cursor_ == CellCoord{row, column};
    // Whatever the caller passes, the Cursor bit is replaced by the truth of cursor_. Writing
    // Cursor|Heading to a cell that is not the cursor stores just Heading, and writing 0 to the
    // cursor cell still stores Cursor.
    cell->SetState((state & ~CellState::Cursor) | (isCursor ? CellState::Cursor : 0));
    NotifyCell(row, column);
    return true;
}

int32_t CGridCtrl::GetCellDiagonal(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->GetDiagonal() : Diagonal::None;
}

bool CGridCtrl::SetCellDiagonal(int row, int column, int32_t style)
{
    CGridCell* cell = GetCell(row, column);
    // A style that Diagonal::IsValid rejects is refused like a missing cell: the cell is untouched
    // and no notification goes out.
    if (cell == nullptr || !Diagonal::IsValid(style))
        return false;
    cell->SetDiagonal(style);
    NotifyCell(row, column);
    return true;
}

const LogFont& CGridCtrl::GetCellFont(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    const LogFont* font = cell ? cell->GetFont() : nullptr;
    // A cell without a font of its own, and a missing cell, both answer the table's default font.
    return font ? *font : *defaultFont_;
}

bool CGridCtrl::SetCellFont(int row, int column, const LogFont& font)
{
    CGridCell* cell = GetCell(row, column);
    if (cell == nullptr)
        return false;
    // A font equal to the default goes back to sharing the default object instead of holding its
    // own equal copy.
    if (font == *defaultFont_)
        cell->ShareFont(defaultFont_);
    else
        cell->SetFont(font);
    NotifyCell(row, column);
    return true;
}

QImage CGridCtrl::GetCellPicture(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    const QImage* picture = cell ? cell->GetPicture() : nullptr;
    // A null QImage stands for no picture, for a missing cell as well.
    return picture ? *picture : QImage();
}

bool CGridCtrl::HasCellPicture(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    return cell && cell->HasPicture();
}

bool CGridCtrl::SetCellPicture(int row, int column, const QImage& picture)
{
    CGridCell* cell = GetCell(row, column);
    if (cell == nullptr)
        return false;
    // One-bit pictures (label runs hold their labels so) are kept as they are: painters and
    // the bitmap writer read them through their colour table.
    if (picture.isNull() || picture.format() == QImage::Format_RGB32
        || (picture.format() == QImage::Format_Mono && picture.colorCount() == 2))
        cell->SetPicture(picture);
    else
        cell->SetPicture(picture.convertToFormat(QImage::Format_RGB32));
    NotifyCell(row, column);
    return true;
}

bool CGridCtrl::SetCellPictureBytes(int row, int column, const QByteArray& bytes)
{
    // The cell is checked before decoding so a missing cell costs no decode. The decoded image
    // then takes the SetCellPicture path, where a null image clears the picture.
    if (!IsValidCell(row, column))
        return false;
    return SetCellPicture(row, column, DecodePicture(bytes));
}

QByteArray CGridCtrl::GetCellPictureBytes(int row, int column) const
{
    const CGridCell* cell = GetCell(row, column);
    const QImage* picture = cell ? cell->GetPicture() : nullptr;
    // The stored picture is encoded afresh as a 24-bit bitmap on each call.
    return picture ? EncodeBmp24(*picture) : QByteArray();
}

void CGridCtrl::ApplyWindowFont(const LogFont& font, const WindowFontMetrics& metrics)
{
    // A new shared font object is made and handed to every cell, so cells that had a font of their
    // own lose it.
    defaultFont_ = std::make_shared<const LogFont>(font);
    for (Row& row : rows_)
        for (CellPtr& cell : row)
            cell->ShareFont(defaultFont_);
    // The sum is done in 64 bits. For characterHeight 16 and externalLeading 2 the height is 16 +
    // 4 + 2 = 22.
    const int64_t height = int64_t(metrics.characterHeight) + metrics.characterHeight / 4 + metrics.externalLeading;
    // For spaceWidth 4 and averageCharWidth 7 the width is 2 * (4 + 42) = 92.
    const int64_t width = 2 * (int64_t(metrics.spaceWidth) + 6 * int64_t(metrics.averageCharWidth));
    // Clamping to 0..INT_MAX keeps large metrics from overflowing int and keeps negative metrics
    // from reaching the setters, which refuse negative sizes.
    SetDefaultRowHeight(int(std::clamp<int64_t>(height, 0, std::numeric_limits<int>::max())));
    SetDefaultColumnWidth(int(std::clamp<int64_t>(width, 0, std::numeric_limits<int>::max())));
    Repaint();
}

// --- Cursor and operator -------------------------------------------------------------------

bool CGridCtrl::IsCursorPlace(CellCoord cell) const
{
    // Heading cells can never hold the cursor, even when they exist.
    return IsValidCell(cell.row, cell.column) && !IsHeadingCell(cell.row, cell.column);
}

void CGridCtrl::PlaceCursor(CellCoord cell)
{
    // An invalid or heading cell becomes the default CellCoord, so PlaceCursor removes the cursor
    // rather than refusing.
    if (!IsCursorPlace(cell))
        cell = CellCoord();
    // When the cursor stays where it is, nothing changes and no notification is sent.
    if (cell == cursor_)
        return;
    // The old cell loses the bit before cursor_ moves, and then the new cell gains it. A
    // coordinate that names no cell is skipped on either side.
    if (CGridCell* old = GetCell(cursor_.row, cursor_.column))
        old->SetState(old->GetState() & ~CellState::Cursor);
    cursor_ = cell;
    if (CGridCell* now = GetCell(cursor_.row, cursor_.column))
        now->SetState(now->GetState() | CellState::Cursor);
    Notify({GridChange::Kind::Cursor, cursor_.row, cursor_.column});
}

bool CGridCtrl::SetCursorCell(int row, int column)
{
    const CellCoord cell{row, column};
    // A coordinate that is not a cursor place is refused unless IsNone holds. An IsNone coordinate
    // is refused unless it is exactly (-1, -1). What passes reaches PlaceCursor, which notifies
    // the widget but raises no application event.
    if (!cell.IsNone() && !IsCursorPlace(cell))
        return false;
    if (cell.IsNone() && !(row == -1 && column == -1))
        return false;
    PlaceCursor(cell);
    return true;
}

void CGridCtrl::ReportCursor()
{
    // Recording the reported cell lets OperatorReleasedMouse skip a second CursorMoved for a move
    // a keyboard call already reported.
    lastReportedCursor_ = cursor_;
    if (events_.cursorMoved)
        events_.cursorMoved();
}

bool CGridCtrl::OperatorMovedCursor(int row, int column)
{
    const CellCoord before = cursor_;
    // The cursor is compared with its place before the call. A move to the cell that already holds
    // it answers false and raises nothing.
    if (!SetCursorCell(row, column) || cursor_ == before)
        return false;
    ReportCursor();
    return true;
}

void CGridCtrl::OperatorReleasedMouse()
{
    // A mouse press places the cursor through SetCursorCell without an event. The release reports
    // that move here, once, before the release callback.
    if (cursor_ != lastReportedCursor_)
        ReportCursor();
    if (events_.leftButtonReleased)
        events_.leftButtonReleased();
}

bool CGridCtrl::OperatorResizedRow(int row, int height)
{
    // The resize switch is checked first. Passing exact as false applies the minimum size rule,
    // and the event fires only after the write succeeded.
    if (!IsResizeHeight() || !SetRowHeight(row, height, false))
        return false;
    if (events_.rowHeightChanged)
        events_.rowHeightChanged(row);
    return true;
}

bool CGridCtrl::OperatorResizedColumn(int column, int width)
{
    if (!IsResizeWidth() || !SetColumnWidth(column, width, false))
        return false;
    if (events_.columnWidthChanged)
        events_.columnWidthChanged(column);
    return true;
}

void CGridCtrl::RaiseWillEdit()
{
    if (events_.willEdit)
        events_.willEdit();
}

void CGridCtrl::RaiseEditEnded()
{
    if (events_.editEnded)
        events_.editEnded();
}

void CGridCtrl::RaiseClicked(int x, int y)
{
    if (events_.clicked)
        events_.clicked(x, y);
}

void CGridCtrl::RaiseListItemChosen(int row, int column, const GbkText& item)
{
    if (events_.listItemChosen)
        events_.listItemChosen(row, column, item);
}

// With no handler installed, editing is allowed. The heading click queries below answer false
// instead.
bool CGridCtrl::RaiseMayEdit() { return events_.mayEdit ? events_.mayEdit() : true; }

bool CGridCtrl::RaiseHeadingClicked(int row, int column)
{
    return events_.headingClicked ? events_.headingClicked(row, column) : false;
}

bool CGridCtrl::RaiseHeadingDoubleClicked(int row, int column)
{
    return events_.headingDoubleClicked ? events_.headingDoubleClicked(row, column) : false;
}

// --- Notifications ---------------------------------------------------------------------------

void CGridCtrl::Notify(const GridChange& change)
{
    // The revision grows even when no observer is set, so a widget can compare revisions whenever
    // it attaches.
    ++revision_;
    if (observer_)
        observer_(change);
}

void CGridCtrl::SetChangeObserver(std::function<void(const GridChange&)> observer) { observer_ = std::move(observer); }

void CGridCtrl::EndEditing()
{
    // Nothing happens until the widget installs an ender.
    if (editingEnder_)
        editingEnder_();
}

void CGridCtrl::SetPageSetup(const PageSetup& setup)
{
    pageSetup_ = setup;
    Repaint();
}

ColorRef CGridCtrl::FixedBkColor() const
{
    const auto color = ColorRef(Stored(GridProperty::FixedBkColor));
    // kUseTableColor is resolved at read time. The stored value keeps the marker while
    // ReadProperty answers the system colour.
    return color == kUseTableColor ? SystemButtonFaceColor() : color;
}

// Always the system window-text colour; no stored property takes part.
ColorRef CGridCtrl::HeadingTextColor() const { return SystemWindowTextColor(); }
