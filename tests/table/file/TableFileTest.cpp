/*
 * Checks saving and loading of whole tables through SaveTableFile, LoadTableFile, SaveTableToBytes
 * and LoadTableFromBytes. It covers what bytes a save writes, what a load takes from the file and
 * what it keeps from the target, and which files a load refuses. EveryFeatureTable sets one of
 * each thing a file can carry, and DescribeTable compares tables as text. Refusal tests check both
 * the description and Revision, so a refused load must leave the table untouched. The save tests
 * cap the file size and use awkward paths to show that a failed save keeps the old file and leaves
 * no other file behind.
 */
#include "table/file/TableFile.h"
#include "HandBuiltFile.h"
#include "TableDescription.h"
#include "TempHome.h"
#include "picture/Bmp24.h"
#include "table/file/TableFileModel.h"
#include "table/file/TableFileReader.h"
#include "table/file/TableFileWriter.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

GbkText Gbk(const char* utf8) { return QStringToGbk(QString::fromUtf8(utf8)); }

// Encodes at quality 90, so the decoded pixels differ from the source image. Tests therefore
// compare against the table's decoded picture, not against Gradient.
QByteArray JpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// Horizontal and vertical neighbours always differ in the blue channel, so a picture that is
// cropped, flipped or shifted compares unequal. Red and green stay within 0 to 254 because x <
// width and y < height.
QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

// The data table as the program sets it up: three columns, the heading row, centred.
std::unique_ptr<CGridCtrl> DataTableWithHeadings()
{
    auto table = CreateDesignedTable(DataTableDesign());
    table->SetColumnWidth(0, 30, true);
    table->SetColumnWidth(1, 300, true);
    table->SetColumnWidth(2, 100, true);
    SetCellValue(*table, 0, 0, CellValueKind::Text, Gbk("*"));
    SetCellValue(*table, 0, 1, CellValueKind::Text, Gbk("条码"));
    SetCellValue(*table, 0, 2, CellValueKind::Text, Gbk("数量"));
    AlignRange(*table, 0, 0, 1, 2, Alignment::Centre);
    // Only the heading row remains, so a save holds exactly the three heading cells.
    table->WriteProperty(GridProperty::RowCount, 1);
    return table;
}

// A table that uses everything a file can carry. Properties the file carries are set
// without recording them, so that a fresh table of the same design loaded from the file
// is the same table.
std::unique_ptr<CGridCtrl> EveryFeatureTable()
{
    auto t = CreateDesignedTable(DataTableDesign());
    t->SetNewListItems({Gbk("是"), Gbk("否")});
    // Six rows and six columns make room for every kind of column and for the cells set below, up
    // to cell (5, 5).
    t->SetRowCount(6);
    t->SetColumnCount(6);
    // Row 2 and column 1 get sizes of their own, so the saved size lists are not all defaults.
    t->SetRowHeight(2, 40, false);
    t->SetColumnWidth(1, 120, true);
    t->ApplyProperty(GridProperty::LineColor, 0x123456);
    t->ApplyProperty(GridProperty::BkColor, 0xFAFAFA);
    t->ApplyProperty(GridProperty::TextColor, 0x202020);
    t->ApplyProperty(GridProperty::LightColor, 0x0000FF);
    t->ApplyProperty(GridProperty::LineType, GridLineType::Horizontal);
    t->ApplyProperty(GridProperty::IsResizeWidth, 0);
    t->ApplyProperty(GridProperty::IsShowDiglog, 0);
    t->ApplyProperty(GridProperty::CanSelection, 1);
    t->ApplyProperty(GridProperty::ShowPrintButton, 0);
    t->SetBanding({true, true, 0xF0FFF0, 0xFFF0F0});

    SetColumnKind(*t, 2, 4); // list
    t->SetNewListItems({});  // not a file's business: a load keeps them
    SetColumnKind(*t, 3, 7); // currency
    t->SetColumnDecimals(3, 2);
    SetColumnKind(*t, 4, 6); // picture
    SetPictureMode(*t, 4, 5);
    SetColumnKind(*t, 5, 3); // date

    t->SetCellText(0, 1, Gbk("条码"));
    t->SetCellText(1, 1, Gbk("AB-12 中文"));
    t->SetCellText(1, 3, "12.5");
    t->SetCellText(2, 3, "3");
    // Cell (1, 2) in the list column holds one of the list items set above, and (2, 2) holds a
    // check mark.
    t->SetCellText(1, 2, Gbk("否"));
    t->SetCellCheck(2, 2, true);
    // Column 4 holds one JPEG and one bitmap picture, and cell (2, 4) also has text, so a picture
    // cell's text must survive the round trip too.
    t->SetCellPictureBytes(1, 4, JpegOf(Gradient(37, 21)));
    t->SetCellPictureBytes(2, 4, EncodeBmp24(Gradient(8, 5)));
    t->SetCellText(2, 4, "with text");
    // The range anchored at row 3, column 1 covers cell (4, 2), which the older-version test
    // relies on.
    t->AddMergeRange({3, 1, 3, 1, 4, 2});
    t->SetCellText(3, 1, "merged");

    // Cell (1, 1) gets a font that differs from the default in height, weight, italic and face.
    // Cell (5, 5) differs in underline only. Together they exercise each font field.
    LogFont font = t->GetDefaultFont();
    font.height = -16;
    font.weight = kFontWeightBold;
    font.italic = 1;
    font.SetFaceName(Gbk("黑体"));
    t->SetCellFont(1, 1, font);
    LogFont underlined = t->GetDefaultFont();
    underlined.underline = 1;
    t->SetCellFont(5, 5, underlined);
    t->SetCellBkColor(1, 2, 0x00FFFF);
    t->SetCellTextColor(2, 1, 0x0000FF);
    t->SetCellFormat(2, 1, TextFormat::Right | TextFormat::WordBreak);
    t->SetCellDiagonal(2, 3, Diagonal::Two);
    t->SetCellMargin(1, 5, 3);
    t->SetCellMasked(2, 5, true);
    t->SetCellState(5, 1, 0x100);

    // Each page-setup field a version 5 file carries is changed from its default, so a load that
    // dropped any of them would fail the description check.
    PageSetup setup = t->GetPageSetup();
    setup.PrintTitle = Gbk("二〇二四年 标签");
    setup.TitleFontName = Gbk("宋体");
    setup.TitleFontHeight = -24;
    setup.TitleBold = 1;
    setup.TitleAlign = 3;
    setup.SetMargins({61, 62, 43, 44, 25, 26, 27});
    t->SetPageSetup(setup);

    t->AddFormulaColumn({1, 3, FormulaOperation::Subtract, 3});
    t->AddSumCell({3, 1, 2, 5});
    return t;
}

// Keeps only the values of an attribute list, in file order, so a test can compare them without
// their cell positions.
std::vector<int32_t> Values(const std::vector<TableFileAttribute>& list)
{
    std::vector<int32_t> values;
    for (const TableFileAttribute& a : list)
        values.push_back(a.value);
    return values;
}

} // namespace

// --- What a save writes ---------------------------------------------------------------

TEST(TableFile, OneEmptyCellSavesIn484BytesAndOpensAgain)
{
    TempHome home;
    auto sheet = CreateDesignedTable(LayoutTableDesign());
    // A layout table starts with one row and one column, the smallest table a file describes.
    ASSERT_EQ(sheet->GetRowCount(), 1);
    ASSERT_EQ(sheet->GetColumnCount(), 1);
    const QString path = home.file("one.TXM");
    ASSERT_TRUE(SaveTableFile(*sheet, path));
    // 484 bytes are the 12-byte header, the 464-byte main record and one 4-byte size each for the
    // single row and column, so the empty cell adds no record.
    EXPECT_EQ(QFileInfo(path).size(), 484);

    // Loading into a data table with three columns and a heading row shows that a load replaces
    // counts, heading rows and texts rather than merging into them.
    auto other = DataTableWithHeadings();
    int version = 0;
    ASSERT_TRUE(LoadTableFile(*other, path, &version));
    EXPECT_EQ(version, 6);
    EXPECT_EQ(other->GetRowCount(), 1);
    EXPECT_EQ(other->GetColumnCount(), 1);
    EXPECT_EQ(other->GetFixedRowCount(), 0);
    EXPECT_TRUE(other->GetCellText(0, 0).isEmpty());
}

TEST(TableFile, DataTableHeadingRowIsThreeCellsWithFormatsAndStates)
{
    auto table = DataTableWithHeadings();
    const QByteArray bytes = SaveTableToBytes(*table);
    const auto data = ReadTableFileData(bytes);
    ASSERT_TRUE(data);

    ASSERT_EQ(data->cells.size(), 3u);
    EXPECT_EQ(data->cells[1].text, Gbk("条码"));
    // Each heading cell carries a format and a state entry. The other attribute lists and the font
    // list stay empty, since the headings were given no colour, font or other setting.
    EXPECT_EQ(Values(data->Attributes(CellAttribute::Format)), (std::vector<int32_t>{0x825, 0x825, 0x825}));
    EXPECT_EQ(Values(data->Attributes(CellAttribute::State)), (std::vector<int32_t>{0x10, 0x10, 0x10}));
    for (CellAttribute list : {CellAttribute::BkColor, CellAttribute::TextColor, CellAttribute::Diagonal,
                               CellAttribute::Margin, CellAttribute::Masked})
        EXPECT_TRUE(data->Attributes(list).empty()) << int(list);
    EXPECT_TRUE(data->fonts.empty());
    EXPECT_EQ(data->columnWidths, (std::vector<int32_t>{30, 300, 100}));

    auto loaded = CreateDesignedTable(DataTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*loaded, bytes));
    // A fresh table of the same design, loaded from the bytes, describes the same as the source.
    EXPECT_EQ(DescribeTable(*loaded), DescribeTable(*table));
}

TEST(TableFile, EveryFeatureComesBackAndPicturesReturnAsBitmaps)
{
    auto original = EveryFeatureTable();
    TempHome home;
    const QString path = home.file("every.TMD");
    ASSERT_TRUE(SaveTableFile(*original, path));

    auto loaded = CreateDesignedTable(DataTableDesign());
    ASSERT_TRUE(LoadTableFile(*loaded, path));
    EXPECT_EQ(DescribeTable(*loaded), DescribeTable(*original));

    // The JPEG cell is stored and read back as a 24-bit bitmap of the decoded pixels.
    const QByteArray bmp = loaded->GetCellPictureBytes(1, 4);
    ASSERT_TRUE(bmp.startsWith("BM"));
    // Bytes 28 and 29 of a BMP file hold the bits per pixel, so this checks that the stored
    // picture is a 24-bit bitmap rather than the JPEG.
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
    // The decoded pixels survive the change of format unchanged.
    EXPECT_EQ(loaded->GetCellPicture(1, 4), original->GetCellPicture(1, 4));
    EXPECT_EQ(loaded->GetCellPicture(1, 4).size(), QSize(37, 21));

    // A second save writes the same bytes.
    EXPECT_EQ(SaveTableToBytes(*loaded), home.read("every.TMD"));
}

TEST(TableFile, CellRecordsHoldEmptyTextsAndMissingPicturesAsSpecialSizes)
{
    auto sheet = CreateDesignedTable(LayoutTableDesign());
    sheet->SetColumnCount(2);
    sheet->SetCellText(0, 0, "TEXT");
    sheet->SetCellPictureBytes(0, 1, EncodeBmp24(Gradient(3, 2)));
    const QByteArray bytes = SaveTableToBytes(*sheet);

    // The header, the main record, one row height and two column widths precede the first cell
    // record.
    qsizetype at = 12 + 464 + 4 + 8;
    EXPECT_EQ(IntAt(bytes, at + 8), 5);          // "TEXT" and its zero byte
    // The check value follows the five text bytes, and the picture size after it is 0 for a cell
    // with no picture.
    EXPECT_EQ(IntAt(bytes, at + 12 + 5 + 4), 0); // picture size: none
    // The first record has 12 bytes of row, column and length, 5 bytes of text, and 8 bytes of
    // check and picture size. The second record starts right after them.
    at += 12 + 5 + 8;
    EXPECT_EQ(IntAt(bytes, at + 8), 1); // just the zero byte
    // A 3 by 2 bitmap at 24 bits takes 54 header bytes plus two rows of 9 pixel bytes padded to
    // 12.
    EXPECT_EQ(IntAt(bytes, at + 13 + 4), 54 + 2 * 12);
}

TEST(TableFile, CursorAndSelectionBitsDoNotComeBackWithoutTheirCursor)
{
    auto table = EveryFeatureTable();
    // The cursor bit is set in the cell's state before the save, so dropping it is up to the load.
    ASSERT_TRUE(table->SetCursorCell(1, 1));
    ASSERT_NE(table->GetCellState(1, 1) & CellState::Cursor, 0u);
    const QByteArray bytes = SaveTableToBytes(*table);

    auto loaded = CreateDesignedTable(DataTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*loaded, bytes));
    // A freshly loaded table has no cursor cell, so a state bit claiming one would disagree with
    // GetCursorCell.
    EXPECT_EQ(loaded->GetCursorCell(), CellCoord());
    EXPECT_EQ(loaded->GetCellState(1, 1) & CellState::Cursor, 0u);
}

// --- What a load keeps ------------------------------------------------------------------

TEST(TableFile, LoadingKeepsTheDesignAndThePropertiesFilesDoNotCarry)
{
    auto target = CreateDesignedTable(LayoutTableDesign());
    // These properties are written on the target and are not in the file, so the load must leave
    // them as they are.
    const std::pair<GridProperty, int32_t> kept[] = {
        {GridProperty::FixedBkColor, 0x111111},  {GridProperty::PrintPageNo, 2},       {GridProperty::PrintDate, 3},
        {GridProperty::EnterFunction, 2},        {GridProperty::ProcessClickFixed, 1}, {GridProperty::SelectRow, 1},
        {GridProperty::SelectBkColor, 0x222222}, {GridProperty::SizeToWidth, 0},       {GridProperty::LineWidth, 2},
        {GridProperty::SelectColor, 0x333333},   {GridProperty::ShowZeroInNumCell, 0},
    };
    for (const auto& [property, value] : kept)
        ASSERT_TRUE(target->WriteProperty(property, value));
    target->SetNewListItems({"keep"});
    // The design record and the new list items are taken before the load and must match after it.
    const DesignRecord design = target->GetDesignRecord();

    ASSERT_TRUE(LoadTableFromBytes(*target, SaveTableToBytes(*EveryFeatureTable())));
    for (const auto& [property, value] : kept)
        EXPECT_EQ(target->ReadProperty(property), value) << int(property);
    EXPECT_EQ(target->GetDesignRecord(), design);
    EXPECT_EQ(target->GetNewListItems(), std::vector<GbkText>{"keep"});
    // LineColor, by contrast, is carried in the file and takes the saved table's 0x123456.
    EXPECT_EQ(target->LineColor(), 0x123456u);
    // SelectRow is kept, and it holds CanSelection on.
    EXPECT_TRUE(target->CanSelection());
}

TEST(TableFile, OlderVersionsLoadWithWhatTheyCarry)
{
    TableFileData data = TableFileDataFromTable(*EveryFeatureTable());
    // A state on a cell that appears in no other list tells versions with a state list from those
    // without one.
    data.Attributes(CellAttribute::State).push_back({4, 4, 0x200});
    data.cells.push_back({5, 2, QByteArray(256, '7'), 0, {}}); // fills a whole old text field

    for (int version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        auto table = CreateDesignedTable(DataTableDesign());
        // Page setup is given values no file here holds, so a file below version 5, which carries
        // none, must leave it untouched.
        PageSetup before = table->GetPageSetup();
        before.PrintTitle = "untouched";
        before.SetMargins({1, 2, 3, 4, 5, 6, 7});
        table->SetPageSetup(before);

        int read = 0;
        ASSERT_TRUE(LoadTableFromBytes(*table, HandBuiltFile(data, version), &read));
        EXPECT_EQ(read, version);
        EXPECT_EQ(table->GetCellText(1, 1), Gbk("AB-12 中文"));
        // Column 3 is a currency column with two decimals, so the stored 12.5 shows as 12.50 after
        // the load.
        EXPECT_EQ(table->GetCellText(1, 3), "12.50");
        EXPECT_EQ(table->GetCellText(5, 2), QByteArray(256, '7'));
        // The JPEG cell comes back at its own size in every version.
        EXPECT_EQ(table->GetCellPicture(1, 4).size(), QSize(37, 21));
        EXPECT_EQ(table->GetCellDiagonal(2, 3), Diagonal::Two);
        // Version 1 has no state list, so the extra 0x200 reads as 0 there.
        EXPECT_EQ(table->GetCellState(4, 4), version >= 2 ? 0x200u : 0u);
        // Without a state list the merged range alone marks its anchor and hides the rest.
        EXPECT_TRUE(table->GetCellMergeAnchor(3, 1));
        EXPECT_EQ(table->GetCellState(4, 2) & CellState::MergedAway, CellState::MergedAway);
        // Formulas need version 3 and sums need version 4; below those versions the lists load
        // empty.
        EXPECT_EQ(table->GetFormulaColumns().size(), version >= 3 ? 1u : 0u);
        EXPECT_EQ(table->GetSumCells().size(), version >= 4 ? 1u : 0u);
        if (version >= 5)
            EXPECT_EQ(table->GetPageSetup().PrintTitle, Gbk("二〇二四年 标签"));
        else
            EXPECT_EQ(table->GetPageSetup(), before);
    }
}

TEST(TableFile, ThinRowsAndColumnsAreRaisedToTheGridLineMinimum)
{
    TableFileData data;
    data.rowHeights = {3, 30};
    data.columnWidths = {2, 0};
    // The minimum for a row or column is the line width plus 6, which is 6 for a line width of 0
    // and 8 for a line width of 2.
    for (int lineWidth : {0, 2}) {
        auto table = CreateDesignedTable(LayoutTableDesign());
        table->WriteProperty(GridProperty::LineWidth, lineWidth);
        ASSERT_TRUE(LoadTableFromBytes(*table, WriteTableFileData(data)));
        // Row 0 at 3 is raised and row 1 at 30 is kept, while both columns, at 2 and 0, are
        // raised.
        EXPECT_EQ(table->RowHeights(), (std::vector<int32_t>{lineWidth + 6, 30}));
        EXPECT_EQ(table->ColumnWidths(), (std::vector<int32_t>{lineWidth + 6, lineWidth + 6}));
    }
}

TEST(TableFile, NumberColumnsFormatTheTextsTheyLoad)
{
    TableFileData data;
    data.fixedRowCount = 1;
    data.rowHeights = {20, 20, 20};
    data.columnWidths = {50, 50};
    // Column 1 is a currency column (file code 107) with two decimals, and column 0 gets no kind
    // record.
    data.columnKinds = {{1, 107, "\xA3\xA4", "", 0, 2, {}}};
    data.cells = {{0, 1, "7.5", 0, {}}, {1, 1, "7.5", 0, {}}, {2, 1, "abc", 0, {}}, {2, 0, "7.5", 0, {}}};
    auto table = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*table, WriteTableFileData(data)));
    // Row 0 is a heading row through fixedRowCount = 1, so its text stays as stored.
    EXPECT_EQ(table->GetCellText(0, 1), "7.5"); // heading row
    EXPECT_EQ(table->GetCellText(1, 1), "7.50");
    EXPECT_EQ(table->GetCellText(2, 1), "0.00"); // ShowZeroInNumCell is on
    EXPECT_EQ(table->GetCellText(2, 0), "7.5");  // a text column
}

// The file keeps its own codes for column kinds and picture modes; the table numbers them
// as its operations do. A code the file holds that names nothing known is written back as
// it was read.
TEST(TableFile, ColumnKindsAndPictureModesTakeTheFilesCodesOnlyInTheFile)
{
    struct Case {
        int32_t storedKind;
        int32_t storedMode;
        int32_t kind;        // in the table; 0: the record is left out
        int32_t pictureMode; // GetPictureMode of the column
    };
    const Case cases[] = {
        {106, 203, ColumnKind::Picture, PictureMode::Tile},
        {106, 202, ColumnKind::Picture, PictureMode::Stretch},
        {106, 204, ColumnKind::Picture, PictureMode::Centre},
        {106, 201, ColumnKind::Picture, PictureMode::TopLeft},
        {106, 205, ColumnKind::Picture, PictureMode::Fit},
        {106, 3, ColumnKind::Picture, PictureMode::Tile}, // an unknown mode draws tiled
        {106, 7, ColumnKind::Picture, PictureMode::Tile},
        {101, 0, ColumnKind::Text, PictureMode::Tile},
        {102, 0, ColumnKind::Number, PictureMode::Tile},
        {105, 0, ColumnKind::CheckBox, PictureMode::Tile},
        {107, 0, ColumnKind::Currency, PictureMode::Tile},
        {6, 0, 0, PictureMode::Tile}, // the table's own number is no file code
    };
    // Each case writes a file with one kind record for column 1 and loads it into a fresh layout
    // table.
    for (const Case& c : cases) {
        TableFileData data;
        data.rowHeights = {20, 20};
        data.columnWidths = {50, 50};
        data.columnKinds = {{1, c.storedKind, "", "", c.storedMode, 0, {}}};
        const QByteArray file = WriteTableFileData(data);
        auto table = CreateDesignedTable(LayoutTableDesign());
        ASSERT_TRUE(LoadTableFromBytes(*table, file));
        const ColumnKindRecord* record = table->FindColumnKind(1);
        // A record left out on load leaves FindColumnKind with nothing, counted here as kind 0.
        EXPECT_EQ(record ? record->kind : 0, c.kind) << c.storedKind << " " << c.storedMode;
        // Columns that are not pictures still report Tile as their picture mode.
        EXPECT_EQ(table->GetPictureMode(1), c.pictureMode) << c.storedKind << " " << c.storedMode;
        if (record) {
            // Saving the loaded table must give back the file's own codes, the unknown modes 3 and
            // 7 included.
            const std::optional<TableFileData> saved = ReadTableFileData(SaveTableToBytes(*table));
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->columnKinds, data.columnKinds) << c.storedKind << " " << c.storedMode;
        }
    }
}

TEST(TableFile, EditingEndsBeforeASaveAndBeforeALoad)
{
    auto table = DataTableWithHeadings();
    int ended = 0;
    // Counts the calls to the editing ender to see when a save or a load ends editing.
    table->SetEditingEnder([&ended] { ++ended; });
    const QByteArray bytes = SaveTableToBytes(*table);
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(LoadTableFromBytes(*table, bytes));
    // A load ends editing at least once and may do so more than once.
    EXPECT_GE(ended, 2);
    const int afterLoad = ended;
    // The file is cut after 100 bytes, inside the main record, so it is refused.
    EXPECT_FALSE(LoadTableFromBytes(*table, bytes.left(100)));
    EXPECT_EQ(ended, afterLoad); // a refused file does not disturb the editor either
}

// --- What a load refuses ------------------------------------------------------------------

TEST(TableFile, RefusedFilesLeaveTheTableExactlyAsItWas)
{
    const QByteArray good = SaveTableToBytes(*EveryFeatureTable());
    // Patches one little-endian integer in a copy of the good file.
    auto withInt = [&good](qsizetype offset, int32_t value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + offset);
        return bytes;
    };
    // Builds a 3 by 2 file, lets the case change its data, and writes it with the codec directly,
    // so a case can hold values a table would never produce.
    auto withData = [](auto change) {
        TableFileData data;
        data.rowHeights = {20, 20, 20};
        data.columnWidths = {50, 50};
        change(data);
        return WriteTableFileData(data);
    };
    QByteArray foreign = good;
    foreign[0] = 'X';
    const std::pair<const char*, QByteArray> files[] = {
        {"foreign magic", foreign},
        {"version 0", withInt(4, 0)},
        {"version 7", withInt(4, 7)},
        {"empty", QByteArray()},
        {"header only", good.left(12)},
        {"cut in the main record", good.left(200)},
        {"cut in the pictures", good.left(good.size() - 200)},
        {"more cells than a table holds", withData([](TableFileData& d) {
             // 3000 by 3000 is nine million cells, more than a table takes, even though the file
             // itself is well formed.
             d.rowHeights.assign(3000, 20);
             d.columnWidths.assign(3000, 50);
         })},
        {"more heading rows than rows", withData([](TableFileData& d) { d.fixedRowCount = 4; })},
        {"negative heading columns", withData([](TableFileData& d) { d.fixedColumnCount = -1; })},
        {"negative default height", withData([](TableFileData& d) { d.defaultRowHeight = -1; })},
    };
    // Each case starts from a fresh EveryFeatureTable, so a load that changed anything shows in
    // the description or in Revision.
    for (const auto& [what, bytes] : files) {
        auto table = EveryFeatureTable();
        const std::string before = DescribeTable(*table);
        const uint64_t revision = table->Revision();
        EXPECT_FALSE(LoadTableFromBytes(*table, bytes)) << what;
        EXPECT_EQ(table->Revision(), revision) << what;
        EXPECT_EQ(DescribeTable(*table), before) << what;
    }
    TempHome home;
    auto table = EveryFeatureTable();
    const std::string before = DescribeTable(*table);
    // A missing file, a folder, and /dev/zero, which never ends, are refused as well.
    EXPECT_FALSE(LoadTableFile(*table, home.file("missing.TMD")));
    EXPECT_FALSE(LoadTableFile(*table, home.path()));
    EXPECT_FALSE(LoadTableFile(*table, QStringLiteral("/dev/zero")));
    EXPECT_EQ(DescribeTable(*table), before);
}

// A disk that fails or a copy cut short gives a file that ends anywhere.
TEST(TableFile, EveryPrefixOfAFileIsRefusedWithoutATouchOrLoadsWhole)
{
    auto source = EveryFeatureTable();
    const QByteArray bytes = SaveTableToBytes(*source);
    auto table = CreateDesignedTable(LayoutTableDesign());
    const std::string before = DescribeTable(*table);
    const uint64_t revision = table->Revision();
    // Every prefix, from empty to one byte short, is loaded into the same table, and Revision and
    // the description must not move through any of them.
    for (qsizetype length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(LoadTableFromBytes(*table, QByteArrayView(bytes).first(length))) << length;
    EXPECT_EQ(table->Revision(), revision);
    EXPECT_EQ(DescribeTable(*table), before);
    ASSERT_TRUE(LoadTableFromBytes(*table, bytes));
    // A fresh table loaded from the same bytes must match, so the refused loads before it left
    // nothing behind.
    auto expected = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*expected, bytes));
    EXPECT_EQ(DescribeTable(*table), DescribeTable(*expected));
}

TEST(TableFile, RecordsForCellsAndColumnsThatDoNotExistAreLeftOut)
{
    TableFileData clean;
    clean.rowHeights = {20, 20};
    clean.columnWidths = {50, 50};
    clean.cells = {{1, 1, "kept", 0, {}}};
    // The noisy file holds the clean one's content plus extra records that must all be dropped, so
    // both files load to the same description.
    TableFileData noisy = clean;
    noisy.cells.push_back({2, 0, "beyond the last row", 1, {}});
    noisy.cells.push_back({-1, 0, "negative", 0, {}});
    noisy.columnKinds = {{7, 102, "", "", 0, 2, {}}, {0, 999, "", "", 0, 0, {}}};
    noisy.merges = {{0, 0, 0, 0, 5, 5}, {1, 1, 0, 0, 0, 1}};
    noisy.fonts = {{9, 9, {}}};
    noisy.Attributes(CellAttribute::Diagonal) = {{1, 1, 7}};
    noisy.Attributes(CellAttribute::BkColor) = {{0, 2, 0xFF}};
    noisy.formulas = {{0, 1, 999, 1}, {0, 5, 501, 1}};
    noisy.sums = {{0, 1, 0, 1}, {0, 0, 9, 1}};

    auto expected = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*expected, WriteTableFileData(clean)));
    auto table = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*table, WriteTableFileData(noisy)));
    EXPECT_EQ(DescribeTable(*table), DescribeTable(*expected));
}

// A forged file may repeat a range over the whole table thousands of times; the table would
// walk them all on every change.
TEST(TableFile, MergedRangesAndSumsBeyondOnePassOverTheCellsAreLeftOut)
{
    TableFileData data;
    data.rowHeights = {20, 20, 20};
    data.columnWidths = {50, 50};
    // 1000 copies of one merged range over the 3 by 2 table, of which the load keeps only one.
    data.merges.assign(1000, {0, 0, 0, 0, 2, 1});
    data.sums.assign(1000, {0, 0, 2, 2});
    auto table = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(LoadTableFromBytes(*table, WriteTableFileData(data)));
    EXPECT_EQ(table->GetMergeRanges().size(), 1u);
    // Of the 1000 equal sum records, two are kept.
    EXPECT_EQ(table->GetSumCells().size(), 2u);

    // What was kept saves and loads again.
    auto again = CreateDesignedTable(LayoutTableDesign());
    // Saving and reloading the trimmed table gives the same table, so what a load keeps is itself
    // a file a load accepts.
    ASSERT_TRUE(LoadTableFromBytes(*again, SaveTableToBytes(*table)));
    EXPECT_EQ(DescribeTable(*again), DescribeTable(*table));
}

// --- Saving never destroys the old file -----------------------------------------------------

TEST(TableFile, FailedSaveLeavesTheOldFileAsItWas)
{
    TempHome home;
    const QString path = home.file("sheet.TXM");
    auto small = DataTableWithHeadings();
    ASSERT_TRUE(SaveTableFile(*small, path));
    const QByteArray old = home.read("sheet.TXM");

    // A write that fails part way, as on a full disk: the file size limit holds for root too.
    auto big = EveryFeatureTable();
    // A 200 by 200 picture makes the file far larger than the 4096-byte limit set below.
    big->SetCellPicture(3, 4, Gradient(200, 200));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the size limit a write raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails instead and the save can report false.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved4k = SaveTableFile(*big, path);
    // The limit and the handler are restored before any EXPECT, so the later saves in this test
    // write normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved4k);
    // The old file is unchanged, and no temporary file is left beside it.
    EXPECT_EQ(home.read("sheet.TXM"), old);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"sheet.TXM"});

    // The longest names the file system allows are saved too: the temporary file beside
    // them has no name, or a shortened one.
    const QString longName(250, u'n');
    // A file with a 250-character name already exists, and the save must replace it in place.
    ASSERT_TRUE(home.write(longName, old));
    EXPECT_TRUE(SaveTableFile(*small, home.file(longName)));
    EXPECT_EQ(home.read(longName), old);
    // Counting hidden files too, only the long-named file and sheet.TXM remain, so no temporary
    // file is left behind.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A folder that is not a folder.
    ASSERT_TRUE(home.write("plain", "a file"));
    // Here the target's parent is a plain file, and next it is a missing folder. Both saves fail,
    // and the plain file keeps its bytes.
    EXPECT_FALSE(SaveTableFile(*small, home.file("plain/sheet.TXM")));
    EXPECT_FALSE(SaveTableFile(*small, home.file("missing/sheet.TXM")));
    EXPECT_EQ(home.read("plain"), QByteArray("a file"));

    // And a save that works replaces the file whole.
    ASSERT_TRUE(SaveTableFile(*big, path));
    auto back = CreateDesignedTable(DataTableDesign());
    ASSERT_TRUE(LoadTableFile(*back, path));
    EXPECT_EQ(back->GetCellPicture(3, 4).size(), QSize(200, 200));
}

TEST(TableFilePictures, PicturesBeyondTheDecodeBudgetAreLeftOut)
{
    // A forged file of small, highly compressed pictures must not decode to gigabytes: the
    // pictures past the budget are left out, as pictures that do not decode are.
    auto sheet = CreateDesignedTable(LayoutTableDesign());
    // Three picture columns each get the same JPEG, so every picture costs the same when decoded.
    ASSERT_TRUE(sheet->WriteProperty(GridProperty::ColCount, 3));
    const QImage picture = Gradient(40, 30);
    for (int column = 0; column < 3; ++column) {
        ASSERT_TRUE(SetColumnKind(*sheet, column, 6));
        ASSERT_TRUE(SetCellValue(*sheet, 0, column, 6, CellValue(PictureBytes{JpegOf(picture)})));
    }
    const TableFileData data = TableFileDataFromTable(*sheet);
    // One picture costs its decoded size: 40 by 30 pixels at 4 bytes each, 4800 bytes.
    const qint64 onePicture = picture.sizeInBytes();

    auto loaded = CreateDesignedTable(LayoutTableDesign());
    // A budget of two pictures lets cells (0, 0) and (0, 1) decode, while the third would exceed
    // it and is left out.
    ApplyTableFileData(*loaded, data, 2 * onePicture);
    EXPECT_TRUE(loaded->HasCellPicture(0, 0));
    EXPECT_TRUE(loaded->HasCellPicture(0, 1));
    EXPECT_FALSE(loaded->HasCellPicture(0, 2));

    // Files this program saves always fit: their bitmaps grow by a third when decoded.
    EXPECT_GE(PictureDecodeBudget(data), (qint64(1) << 30) + 3 * onePicture);
    auto whole = CreateDesignedTable(LayoutTableDesign());
    // Without an explicit budget, the whole file's budget covers all three pictures.
    ApplyTableFileData(*whole, data);
    EXPECT_TRUE(whole->HasCellPicture(0, 2));
}
