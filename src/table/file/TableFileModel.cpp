#include "TableFileModel.h"

#include "TableFileFormat.h"
#include "picture/Bmp24.h"
#include "table/model/GridCtrl.h"

namespace {

// A table file stores column kinds as 101..107 and picture modes as 201..205 in an order
// of their own; the program numbers both from 1. Codes that name nothing known swap
// places with the program's numbers, so that every code maps to one value and back: a
// file with odd codes is written back byte for byte, and they stay unknown in between.
struct StoredCodes {
    int32_t stored[7];
    int count;
};
constexpr StoredCodes kStoredKinds{{101, 102, 103, 104, 105, 106, 107}, 7};
// Indexed by PictureMode - 1: Tile, Stretch, Centre, TopLeft, Fit.
constexpr StoredCodes kStoredPictureModes{{203, 202, 204, 201, 205}, 5};

int32_t FromStored(const StoredCodes& codes, int32_t stored)
{
    for (int i = 0; i < codes.count; ++i) {
        if (codes.stored[i] == stored)
            return i + 1;
        if (stored == i + 1)
            return codes.stored[i];
    }
    return stored;
}

int32_t ToStored(const StoredCodes& codes, int32_t value)
{
    for (int i = 0; i < codes.count; ++i) {
        if (value == i + 1)
            return codes.stored[i];
        if (codes.stored[i] == value)
            return i + 1;
    }
    return value;
}

TableFileColumnKind ToFile(const ColumnKindRecord& r)
{
    return {r.column,
            ToStored(kStoredKinds, r.kind),
            r.currencySymbol,
            r.dateFormat,
            ToStored(kStoredPictureModes, r.pictureMode),
            r.decimals,
            r.listItems};
}

ColumnKindRecord FromFile(const TableFileColumnKind& k)
{
    ColumnKindRecord r;
    r.column = k.column;
    r.kind = FromStored(kStoredKinds, k.kind);
    r.listItems = k.listItems;
    r.currencySymbol = k.currencySymbol;
    r.dateFormat = k.dateFormat;
    r.pictureMode = FromStored(kStoredPictureModes, k.pictureMode);
    r.decimals = k.decimals;
    return r;
}

// A colour of the cell's own, not "the table's colour" (0xFF000000) or a system colour.
bool IsPlainRgb(ColorRef color) { return color <= 0xFFFFFF; }

void CollectCells(const CGridCtrl& table, TableFileData& d, TablePictures pictures)
{
    const LogFont& defaultFont = table.GetDefaultFont();
    const ColorRef tableBk = table.BkColor();
    const ColorRef tableText = table.TextColor();
    auto list = [&d](CellAttribute a) -> std::vector<TableFileAttribute>& { return d.Attributes(a); };

    // Cells that share one picture (the copies of a label) share its encoded bytes too.
    qint64 encodedKey = 0;
    QByteArray encoded;
    const auto encode = [&encodedKey, &encoded](const QImage& picture) {
        if (picture.cacheKey() != encodedKey || encoded.isEmpty()) {
            encoded = EncodeBmp24(picture);
            encodedKey = picture.cacheKey();
        }
        return encoded;
    };

    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const CGridCell* cell = table.GetCell(row, column);
            const QImage* picture = cell->GetPicture();
            if (!cell->GetText().isEmpty() || cell->GetCheck() || picture != nullptr) {
                const bool encodeNow = picture != nullptr && pictures == TablePictures::Encoded;
                d.cells.push_back({row, column, cell->GetText(), cell->GetCheck() ? 1 : 0,
                                   encodeNow ? encode(*picture) : QByteArray(),
                                   picture != nullptr && !encodeNow ? *picture : QImage()});
            }
            const LogFont* own = cell->GetFont();
            if (own != nullptr && !own->SameLook(defaultFont)) {
                TableFileFont font{row, column, {}};
                const QByteArray bytes = own->ToBytes();
                std::copy(bytes.begin(), bytes.end(), font.logFont.begin());
                d.fonts.push_back(font);
            }
            const ColorRef bk = cell->GetBkColor();
            if (IsPlainRgb(bk) && bk != tableBk)
                list(CellAttribute::BkColor).push_back({row, column, int32_t(bk)});
            const ColorRef text = cell->GetTextColor();
            if (IsPlainRgb(text) && text != tableText)
                list(CellAttribute::TextColor).push_back({row, column, int32_t(text)});
            if (cell->GetFormat() != TextFormat::NewCell)
                list(CellAttribute::Format).push_back({row, column, int32_t(cell->GetFormat())});
            if (cell->GetDiagonal() != Diagonal::None)
                list(CellAttribute::Diagonal).push_back({row, column, cell->GetDiagonal()});
            if (cell->GetMargin() != kNewCellMargin)
                list(CellAttribute::Margin).push_back({row, column, cell->GetMargin()});
            if (cell->GetMasked())
                list(CellAttribute::Masked).push_back({row, column, 1});
            if (cell->GetState() != 0)
                list(CellAttribute::State).push_back({row, column, int32_t(cell->GetState())});
        }
    }
}

struct PropertyField {
    GridProperty property;
    int32_t TableFileData::*field;
};

// The display properties a file carries, in the order a load applies them.
constexpr PropertyField kFileProperties[] = {
    {GridProperty::LineColor, &TableFileData::lineColor},
    {GridProperty::BkColor, &TableFileData::bkColor},
    {GridProperty::TextColor, &TableFileData::textColor},
    {GridProperty::LightColor, &TableFileData::lightColor},
    {GridProperty::LineType, &TableFileData::lineType},
    {GridProperty::IsResizeHeight, &TableFileData::isResizeHeight},
    {GridProperty::IsResizeWidth, &TableFileData::isResizeWidth},
    {GridProperty::IsEdit, &TableFileData::isEdit},
    {GridProperty::IsShowDiglog, &TableFileData::isShowDiglog},
    {GridProperty::CanSelection, &TableFileData::canSelection},
    {GridProperty::ShowPrintButton, &TableFileData::showPrintButton},
};

bool MergeFits(const TableFileMerge& m, int rows, int columns)
{
    const bool inside = m.top >= 0 && m.left >= 0 && m.top <= m.bottom && m.left <= m.right && m.bottom < rows
                        && m.right < columns;
    const bool holdsAnchor = m.anchorRow >= m.top && m.anchorRow <= m.bottom && m.anchorColumn >= m.left
                             && m.anchorColumn <= m.right;
    return inside && holdsAnchor;
}

void ApplyAttribute(CGridCtrl& table, CellAttribute list, const TableFileAttribute& a)
{
    const int row = a.row;
    const int column = a.column;
    switch (list) {
    case CellAttribute::BkColor: table.SetCellBkColor(row, column, ColorRef(a.value)); break;
    case CellAttribute::TextColor: table.SetCellTextColor(row, column, ColorRef(a.value)); break;
    case CellAttribute::Format: table.SetCellFormat(row, column, uint32_t(a.value)); break;
    case CellAttribute::Diagonal: table.SetCellDiagonal(row, column, a.value); break;
    case CellAttribute::Margin: table.SetCellMargin(row, column, a.value); break;
    case CellAttribute::Masked: table.SetCellMasked(row, column, a.value != 0); break;
    case CellAttribute::State:
        // The cursor and the selection belong to the session that saved the file; the
        // loaded table has neither, so a cell must not come back looking like one.
        table.SetCellState(row, column, uint32_t(a.value) & ~(CellState::Cursor | CellState::Selected));
        break;
    }
}

} // namespace

TableFileData TableFileDataFromTable(const CGridCtrl& table, TablePictures pictures)
{
    TableFileData d;
    d.version = TableFileFormat::kCurrentVersion;
    d.fixedRowCount = table.GetFixedRowCount();
    d.fixedColumnCount = table.GetFixedColumnCount();
    d.defaultRowHeight = table.GetDefaultRowHeight();
    d.defaultColumnWidth = table.GetDefaultColumnWidth();
    for (const PropertyField& p : kFileProperties)
        d.*p.field = table.ReadProperty(p.property);
    const Banding& banding = table.GetBanding();
    d.bandingOn = banding.on ? 1 : 0;
    d.bandingByRows = banding.byRows ? 1 : 0;
    d.bandingOddColor = int32_t(banding.oddColor);
    d.bandingEvenColor = int32_t(banding.evenColor);

    const PageSetup& setup = table.GetPageSetup();
    d.printTitle = setup.PrintTitle;
    d.titleFontName = setup.TitleFontName;
    d.titleFontHeight = setup.TitleFontHeight;
    d.titleBold = setup.TitleBold;
    d.titleAlign = setup.TitleAlign;
    d.margins = setup.Margins();

    d.rowHeights = table.RowHeights();
    d.columnWidths = table.ColumnWidths();
    for (const ColumnKindRecord& kind : table.GetColumnKindRecords())
        d.columnKinds.push_back(ToFile(kind));
    for (const MergeRange& m : table.GetMergeRanges())
        d.merges.push_back({m.anchorRow, m.anchorColumn, m.top, m.left, m.bottom, m.right});
    CollectCells(table, d, pictures);
    for (const FormulaColumn& f : table.GetFormulaColumns())
        d.formulas.push_back({f.columnA, f.columnB, f.operation, f.resultColumn});
    for (const SumCell& s : table.GetSumCells())
        d.sums.push_back({s.column, s.firstRow, s.lastRow, s.targetRow});
    return d;
}

bool TableCanTake(const TableFileData& d)
{
    const int64_t rows = d.RowCount();
    const int64_t columns = d.ColumnCount();
    const int64_t cells = rows * columns;
    if (rows > kMaxRowCount || columns > kMaxColumnCount || cells > kMaxCellCount)
        return false;
    if (d.fixedRowCount < 0 || d.fixedRowCount > rows || d.fixedColumnCount < 0 || d.fixedColumnCount > columns)
        return false;
    return d.defaultRowHeight >= 0 && d.defaultColumnWidth >= 0;
}

bool TableHasCell(const TableFileData& data, const TableFileCell& cell)
{
    return cell.row >= 0 && cell.column >= 0 && cell.row < data.RowCount() && cell.column < data.ColumnCount();
}

qint64 PictureDecodeBudget(const TableFileData& data)
{
    qint64 encoded = 0;
    for (const TableFileCell& cell : data.cells)
        encoded += cell.picture.size();
    return PictureDecodeBudgetFor(encoded);
}

CellPictures DecodeCellPictures(const TableFileData& data, qint64 pictureDecodeBudget)
{
    // The bytes are all in memory: a picture is read again by its record's index.
    CellPictureDecoder decoder(
        [&data](qint64 place, qint64, QByteArrayView& bytes) {
            bytes = data.cells[size_t(place)].picture;
            return true;
        },
        pictureDecodeBudget);
    for (size_t i = 0; i < data.cells.size(); ++i)
        decoder.Add(i, TableHasCell(data, data.cells[i]), data.cells[i].picture, qint64(i));
    return *decoder.Finish(data.cells.size());
}

void ApplyTableFileData(CGridCtrl& table, const TableFileData& d)
{
    ApplyTableFileData(table, d, PictureDecodeBudget(d));
}

void ApplyTableFileData(CGridCtrl& table, const TableFileData& d, qint64 pictureDecodeBudget)
{
    ApplyTableFileData(table, d, DecodeCellPictures(d, pictureDecodeBudget));
}

void ApplyTableFileData(CGridCtrl& table, const TableFileData& d, const CellPictures& pictures)
{
    table.EndEditing();
    table.Clear();
    table.SetRowCount(d.RowCount());
    table.SetDefaultRowHeight(d.defaultRowHeight);
    table.SetColumnCount(d.ColumnCount());
    table.SetDefaultColumnWidth(d.defaultColumnWidth);
    table.SetFixedRowCount(d.fixedRowCount);
    table.SetFixedColumnCount(d.fixedColumnCount);

    for (const PropertyField& p : kFileProperties) {
        const bool endsEditing = p.property == GridProperty::CanSelection;
        if (endsEditing)
            table.EndEditing();
        table.ApplyProperty(p.property, d.*p.field);
        if (endsEditing)
            table.EndEditing();
    }
    table.SetBanding(
        {d.bandingOn != 0, d.bandingByRows != 0, ColorRef(d.bandingOddColor), ColorRef(d.bandingEvenColor)});
    if (d.HasPageSetup()) {
        PageSetup setup = table.GetPageSetup();
        setup.PrintTitle = d.printTitle;
        setup.TitleFontName = d.titleFontName;
        setup.TitleFontHeight = d.titleFontHeight;
        setup.TitleBold = d.titleBold;
        setup.TitleAlign = d.titleAlign;
        setup.SetMargins(d.margins);
        table.SetPageSetup(setup);
    }

    // Without the exact flag: rows and columns thinner than the grid lines allow are raised.
    for (int row = 0; row < d.RowCount(); ++row)
        table.SetRowHeight(row, d.rowHeights[size_t(row)], false);
    for (int column = 0; column < d.ColumnCount(); ++column)
        table.SetColumnWidth(column, d.columnWidths[size_t(column)], false);

    // From here on the table refuses, one by one, what it cannot hold: records for cells,
    // columns or values that do not exist.
    for (const TableFileColumnKind& kind : d.columnKinds)
        table.AddColumnKindRecord(FromFile(kind));
    // Ranges that do not overlap cover every cell once at most, and so do sums over
    // different columns. A forged file may repeat a huge range thousands of times, and the
    // table walks its ranges on every structural change and its sums on every edit, so
    // what goes beyond one pass over the table's cells is left out.
    const int64_t cellCount = int64_t(d.RowCount()) * d.ColumnCount();
    int64_t merged = 0;
    for (const TableFileMerge& m : d.merges) {
        if (!MergeFits(m, d.RowCount(), d.ColumnCount()))
            continue;
        merged += (int64_t(m.bottom) - m.top + 1) * (int64_t(m.right) - m.left + 1);
        if (merged > cellCount)
            break;
        table.AddMergeRange({m.anchorRow, m.anchorColumn, m.top, m.left, m.bottom, m.right});
    }

    for (size_t i = 0; i < d.cells.size(); ++i) {
        const TableFileCell& cell = d.cells[i];
        if (!table.IsValidCell(cell.row, cell.column))
            continue;
        if (i < pictures.size() && pictures[i])
            table.SetCellPicture(cell.row, cell.column, *pictures[i]);
        // Through SetCellText, so that number and currency columns format what they hold.
        table.SetCellText(cell.row, cell.column, cell.text);
        table.SetCellCheck(cell.row, cell.column, cell.check != 0);
    }
    for (const TableFileFont& f : d.fonts) {
        LogFont font;
        font.FromBytes(f.logFont.data(), kLogFontBytes);
        table.SetCellFont(f.row, f.column, font);
    }
    for (int list = 0; list < kCellAttributeCount; ++list)
        for (const TableFileAttribute& a : d.attributes[size_t(list)])
            ApplyAttribute(table, CellAttribute(list), a);
    for (const TableFileFormula& f : d.formulas)
        table.AddFormulaColumn({f.columnA, f.columnB, f.operation, f.resultColumn});
    int64_t summed = 0;
    for (const TableFileSum& s : d.sums) {
        if (s.firstRow < 0 || s.firstRow > s.lastRow || s.lastRow >= d.RowCount())
            continue;
        summed += int64_t(s.lastRow) - s.firstRow + 1;
        if (summed > cellCount)
            break;
        table.AddSumCell({s.column, s.firstRow, s.lastRow, s.targetRow});
    }
    table.Repaint();
}
