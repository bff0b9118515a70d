/*
 * Builds table files byte by byte. FileBytes appends little-endian 32-bit numbers, zero-padded
 * fixed-size fields and raw bytes, and each call returns the object so calls chain. HandBuiltFile
 * writes a header, the table's settings and the counts of its lists, followed by the lists in the
 * same order as their counts. Versions below 2, 3, 4 and 5 leave out, in turn, the state list, the
 * formulas, the sums and the print title block. EveryFeatureData fills every one of those lists.
 */
#include "HandBuiltFile.h"

#include <QtEndian>

FileBytes& FileBytes::Int32(int32_t value)
{
    char le[4];
    // Little-endian whatever the host's byte order.
    qToLittleEndian(value, le);
    bytes_.append(le, 4);
    return *this;
}

// Pads with zeros up to size: "Arial" in a 32-byte field gives 5 bytes of text and 27 zeros. The
// assertion is checked only in debug builds.
FileBytes& FileBytes::Field(const QByteArray& text, int size)
{
    Q_ASSERT(text.size() <= size);
    bytes_.append(text);
    bytes_.append(QByteArray(size - text.size(), '\0'));
    return *this;
}

FileBytes& FileBytes::Raw(const QByteArray& bytes)
{
    bytes_.append(bytes);
    return *this;
}

QByteArray HandBuiltFile(const TableFileData& d, int version)
{
    FileBytes f;
    // A 12-byte header: the four letters, the version, and a zero.
    f.Raw("TBRA").Int32(version).Int32(0);
    f.Int32(d.RowCount()).Int32(d.ColumnCount()).Int32(d.fixedRowCount).Int32(d.fixedColumnCount);
    f.Int32(d.defaultRowHeight).Int32(d.defaultColumnWidth);
    f.Int32(d.lineColor).Int32(d.bkColor).Int32(d.textColor).Int32(d.lightColor);
    f.Int32(d.lineType).Int32(d.isResizeHeight).Int32(d.isResizeWidth).Int32(d.isEdit);
    f.Int32(d.isShowDiglog).Int32(d.canSelection).Int32(d.showPrintButton);
    f.Int32(d.bandingOn).Int32(d.bandingByRows).Int32(d.bandingOddColor).Int32(d.bandingEvenColor);
    f.Int32(int(d.columnKinds.size())).Int32(int(d.merges.size())).Int32(int(d.cells.size()));
    f.Int32(int(d.fonts.size()));
    // Version 1 knows six attribute lists; the count of the seventh, the state list, follows only
    // from version 2.
    for (int list = 0; list < 6; ++list)
        f.Int32(int(d.attributes[list].size()));
    if (version >= 2)
        f.Int32(int(d.Attributes(CellAttribute::State).size()));
    if (version >= 3)
        f.Int32(int(d.formulas.size()));
    if (version >= 4)
        f.Int32(int(d.sums.size()));
    // From version 5 on: the title in 256 bytes, its font name in 32, three numbers, then each
    // margin with no count before them.
    if (version >= 5) {
        f.Field(d.printTitle, 256).Field(d.titleFontName, 32);
        f.Int32(d.titleFontHeight).Int32(d.titleBold).Int32(d.titleAlign);
        for (int32_t margin : d.margins)
            f.Int32(margin);
    }
    // Row heights and column widths are written without a count of their own.
    for (int32_t h : d.rowHeights)
        f.Int32(h);
    for (int32_t w : d.columnWidths)
        f.Int32(w);
    for (const TableFileColumnKind& k : d.columnKinds) {
        f.Int32(k.column).Int32(k.kind).Field(k.currencySymbol, 8).Field(k.dateFormat, 12);
        f.Int32(k.pictureMode).Int32(k.decimals).Int32(int(k.listItems.size()));
        for (const QByteArray& item : k.listItems)
            f.Field(item, 100);
    }
    for (const TableFileMerge& m : d.merges)
        f.Int32(m.anchorRow).Int32(m.anchorColumn).Int32(m.top).Int32(m.left).Int32(m.bottom).Int32(m.right);
    for (const TableFileCell& c : d.cells) {
        f.Int32(c.row).Int32(c.column);
        // From version 6 on, the text's length plus one comes first and then the text with one
        // trailing zero, so "12.50" becomes 6 followed by 6 bytes. Older versions use a fixed
        // 256-byte field.
        if (version >= 6)
            f.Int32(int(c.text.size()) + 1).Field(c.text, int(c.text.size()) + 1);
        else
            f.Field(c.text, 256);
        // A picture is its byte count followed by the bytes as they are.
        f.Int32(c.check).Int32(int(c.picture.size())).Raw(c.picture);
    }
    for (const TableFileFont& font : d.fonts)
        f.Int32(font.row).Int32(font.column).Raw(QByteArray(font.logFont.data(), kLogFontBytes));
    // Writes the records of each attribute list in list order, matching the counts written above
    // for this version.
    const int lists = version >= 2 ? 7 : 6;
    for (int list = 0; list < lists; ++list)
        for (const TableFileAttribute& a : d.attributes[list])
            f.Int32(a.row).Int32(a.column).Int32(a.value);
    if (version >= 3)
        for (const TableFileFormula& x : d.formulas)
            f.Int32(x.columnA).Int32(x.columnB).Int32(x.operation).Int32(x.resultColumn);
    if (version >= 4)
        for (const TableFileSum& s : d.sums)
            f.Int32(s.column).Int32(s.firstRow).Int32(s.lastRow).Int32(s.targetRow);
    return f.Bytes();
}

// Sets every setting and gives every list at least one entry, for each of the version-dependent
// parts that HandBuiltFile writes.
TableFileData EveryFeatureData()
{
    TableFileData d;
    d.fixedRowCount = 1;
    d.fixedColumnCount = 1;
    d.defaultRowHeight = 24;
    d.defaultColumnWidth = 60;
    d.lineColor = 0xC0C0C0;
    d.bkColor = 0xFFFFFF;
    d.textColor = 0x000080;
    d.lightColor = 0x0000FF;
    d.lineType = 2;
    d.isResizeHeight = 1;
    d.isResizeWidth = 0;
    d.isEdit = 1;
    d.isShowDiglog = 0;
    d.canSelection = 1;
    d.showPrintButton = 0;
    d.bandingOn = 1;
    d.bandingByRows = 0;
    d.bandingOddColor = 0xF0F0F0;
    d.bandingEvenColor = 0xE0FFE0;
    d.printTitle = "\xB1\xEA\xCC\xE2 Title"; // 标题
    d.titleFontName = "\xBA\xDA\xCC\xE5";    // 黑体
    d.titleFontHeight = -20;
    d.titleBold = 1;
    d.titleAlign = 3;
    d.margins = {61, 62, 41, 42, 21, 22, 23};
    d.rowHeights = {24, 30, 18};
    d.columnWidths = {40, 80, 120, 66};
    d.columnKinds = {
        {1, 104, "", "", 0, 0, {"\xCA\xC7", "\xB7\xF1", QByteArray(100, 'x')}}, // 是, 否
        {2, 107, "\xA3\xA4", "", 0, 2, {}},                                     // ￥
        {3, 106, "", "", 205, 0, {}},
        {0, 103, "", "%Y-%m-%d", 0, 0, {}},
    };
    d.merges = {{1, 1, 1, 1, 2, 2}};
    d.cells = {
        {0, 1, "\xCC\xF5\xC2\xEB", 0, {}}, // 条码
        {1, 1, "\xCA\xC7", 1, {}},
        {1, 3, "", 0, QByteArray("BM\x36\0\0\0\0\0\0\0\x36\0\0\0", 14) + QByteArray(40, '\x01')},
        {2, 2, "12.50", 0, {}},
    };
    TableFileFont font;
    font.row = 2;
    font.column = 2;
    // 60 bytes: five numbers, eight single bytes and a 32-byte name, copied into font.logFont.
    const QByteArray logFont = FileBytes()
                                   .Int32(-16)
                                   .Int32(0)
                                   .Int32(0)
                                   .Int32(0)
                                   .Int32(700)
                                   .Raw(QByteArray("\x01\x00\x01\x86\x00\x00\x00\x00", 8))
                                   .Field("Arial", 32)
                                   .Bytes();
    std::copy(logFont.begin(), logFont.end(), font.logFont.begin());
    d.fonts = {font};
    d.Attributes(CellAttribute::BkColor) = {{1, 1, 0x00FFFF}};
    d.Attributes(CellAttribute::TextColor) = {{1, 1, 0x0000FF}, {2, 2, 0x808080}};
    d.Attributes(CellAttribute::Format) = {{0, 1, 0x825}, {0, 2, 0x826}};
    d.Attributes(CellAttribute::Diagonal) = {{2, 3, 3}};
    d.Attributes(CellAttribute::Margin) = {{2, 2, 4}};
    d.Attributes(CellAttribute::Masked) = {{1, 2, 1}};
    d.Attributes(CellAttribute::State) = {{0, 1, 0x10}, {0, 2, 0x10}, {2, 2, 0x40}};
    d.formulas = {{1, 2, 503, 2}};
    d.sums = {{2, 1, 1, 2}};
    return d;
}
