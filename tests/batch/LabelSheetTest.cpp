/*
 * Tests the label run from data table to sheet. GenerateLabels reads text and copies from each
 * data row and draws each row once on a LabelCanvas. It appends one shared picture per copy to the
 * image list, then LayoutLabelSheet places that list on the sheet table. The fixture holds the two
 * tables, canvas, settings, image list and feedback every run uses, and SheetPicture reads a cell
 * back as bitmap bytes. Other tests cover the sheet size editors, unusable copy counts, and the
 * PlannedLabelRun and LabelRunFits memory check made before anything changes. They also cover
 * events processed during a run and serial against parallel drawing.
 */
#include "batch/LabelSheet.h"
#include "batch/LabelRun.h"

#include "BatchFixture.h"
#include "barcode/LabelCanvas.h"
#include "barcode/LabelRenderer.h"
#include "picture/Bmp24.h"
#include "table/model/GridCell.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

class LabelSheetTest : public testing::Test {
protected:
    // The column text defaults to "4". The result is false when the run is refused.
    bool Generate(const GbkText& columns = "4")
    {
        return GenerateLabels(*tables.data, *tables.sheet, canvas, settings, columns, images, feedback);
    }

    // The picture in a sheet cell, as the table gives it back.
    QByteArray SheetPicture(int row, int column) const
    {
        // A cell without a picture yields a marker string, so comparisons with bitmap bytes fail
        // visibly.
        const CellValue value = GetCellValue(*tables.sheet, row, column);
        const auto* picture = std::get_if<PictureBytes>(&value);
        return picture ? picture->bytes : QByteArray("<not a picture cell>");
    }

    // Serial rows "1" ... "5", four copies each.
    void FiveRowsOfFour() { tables.AddDataRows({{"1", "4"}, {"2", "4"}, {"3", "4"}, {"4", "4"}, {"5", "4"}}); }

    BatchTables tables;
    LabelCanvas canvas;
    LabelRenderSettings settings;
    LabelImageList images;
    RecordingFeedback feedback;
};

TEST_F(LabelSheetTest, TwentyLabelsInFiveRowsOfFour)
{
    FiveRowsOfFour();
    ASSERT_TRUE(Generate("4"));

    ASSERT_EQ(images.size(), 20);
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(images[j], RenderLabelImage(QByteArray::number(j / 4 + 1))) << "picture " << j + 1;

    const CGridCtrl& sheet = *tables.sheet;
    ASSERT_EQ(sheet.GetRowCount(), 5);
    ASSERT_EQ(sheet.GetColumnCount(), 4);
    for (int row = 0; row < 5; ++row) {
        // Rows are the canvas height plus 7 pixels and columns the canvas width plus 5. Cells fill
        // row by row, so cell (row, column) holds picture row × 4 + column.
        EXPECT_EQ(sheet.GetRowHeight(row), canvas.height() + 7);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(SheetPicture(row, column), EncodeBmp24(images[row * 4 + column])) << row << "," << column;
    }
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(sheet.GetColumnWidth(column), canvas.width() + 5);
        EXPECT_EQ(sheet.GetColumnKind(column), ColumnKind::Picture);
        EXPECT_EQ(sheet.GetPictureMode(column), PictureMode::TopLeft) << "natural size, top-left";
    }
    EXPECT_EQ(canvas.height(), 60);
    EXPECT_EQ(feedback.sheetLayouts, 1);
    // One progress run per data row, then one per picture.
    EXPECT_EQ(feedback.maxima, (std::vector<int64_t>{5, 20}));
    EXPECT_EQ(feedback.positions.back(), 0);
    EXPECT_EQ(feedback.busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(LabelSheetTest, ColumnCountDecidesTheRowsWithoutRenderingAgain)
{
    FiveRowsOfFour();
    ASSERT_TRUE(Generate("3"));
    // 20 pictures in 3 columns need 7 rows. The last row holds pictures 18 and 19 in columns 0 and
    // 1, leaving column 2 empty.
    EXPECT_EQ(tables.sheet->GetRowCount(), 7);
    EXPECT_EQ(SheetPicture(6, 1), EncodeBmp24(images[19]));
    EXPECT_TRUE(SheetPicture(6, 2).isEmpty()) << "the last row is partly empty";

    const LabelImageList before = images;
    // A new layout in 5 columns gives 4 rows from the same list, with picture 19 in row 3, column
    // 4. Nothing is rendered again.
    LayoutLabelSheet(*tables.sheet, images, 5, canvas.size(), feedback);
    EXPECT_EQ(tables.sheet->GetRowCount(), 4);
    EXPECT_EQ(tables.sheet->GetColumnCount(), 5);
    EXPECT_EQ(SheetPicture(3, 4), EncodeBmp24(images[19]));
    EXPECT_EQ(images[0].cacheKey(), before[0].cacheKey()) << "the same pictures, not new ones";
    EXPECT_EQ(feedback.sheetLayouts, 2);
}

TEST_F(LabelSheetTest, LayoutEditorsSizeEveryRowAndColumn)
{
    FiveRowsOfFour();
    ASSERT_TRUE(Generate());

    // Both editors add 10 pixels to the number typed: 50 gives rows of 60 and 120 gives columns of
    // 130.
    ApplySheetRowHeightText(*tables.sheet, "50");
    ApplySheetColumnWidthText(*tables.sheet, "120");
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(tables.sheet->GetRowHeight(row), 60);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(tables.sheet->GetColumnWidth(column), 130);

    // No number: 10 pixels.
    ApplySheetRowHeightText(*tables.sheet, "");
    EXPECT_EQ(tables.sheet->GetRowHeight(2), 10);

    // A rebuild goes back to the canvas size.
    LayoutLabelSheet(*tables.sheet, images, 4, canvas.size(), feedback);
    EXPECT_EQ(tables.sheet->GetRowHeight(4), canvas.height() + 7);
}

TEST_F(LabelSheetTest, RowsWithoutCopiesGiveNoPictures)
{
    // Only whole counts of at least one make copies. "0", "", "-1" and "X" give none, "2" gives
    // two and "1.9" gives one, so three pictures fill one row of four.
    tables.AddDataRows({{"A", "0"}, {"B", "2"}, {"C", ""}, {"D", "-1"}, {"E", "X"}, {"F", "1.9"}});
    ASSERT_TRUE(Generate());

    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(images[0], RenderLabelImage("B"));
    EXPECT_EQ(images[1], RenderLabelImage("B"));
    EXPECT_EQ(images[2], RenderLabelImage("F"));
    EXPECT_EQ(tables.sheet->GetRowCount(), 1);
}

TEST_F(LabelSheetTest, EveryColumnIsAsWideAsTheLastLabel)
{
    tables.AddDataRows({{"ABCDEFGH", "1"}, {"1", "1"}, {"XYZ", "1"}});
    ASSERT_TRUE(Generate("2"));

    // The canvas ends at the size of the last label drawn, "XYZ", and every column is sized from
    // it. The wider "ABCDEFGH" picture is still stored whole in its cell.
    const int lastWidth = QImage::fromData(RenderLabelPicture("XYZ")).width();
    EXPECT_EQ(canvas.width(), lastWidth);
    EXPECT_EQ(tables.sheet->GetColumnWidth(0), lastWidth + 5);
    EXPECT_EQ(tables.sheet->GetColumnWidth(1), lastWidth + 5);
    EXPECT_EQ(SheetPicture(0, 0), RenderLabelPicture("ABCDEFGH")) << "a wider label is kept whole";
}

TEST_F(LabelSheetTest, NoColumnsGivesOneEmptyRowPerPicture)
{
    tables.AddDataRows({{"1", "3"}});
    // A column count that is zero, negative, empty or not a number falls back to one text column,
    // with one empty row per picture (3 here).
    for (const char* columns : {"0", "-2", "", "abc"}) {
        SCOPED_TRACE(columns);
        ASSERT_TRUE(Generate(columns));
        EXPECT_EQ(tables.sheet->GetColumnCount(), 1);
        EXPECT_EQ(tables.sheet->GetRowCount(), 3);
        EXPECT_EQ(tables.sheet->GetColumnKind(0), ColumnKind::Text) << "not a picture column";
        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(tables.sheet->HasCellPicture(row, 0));
    }
}

TEST_F(LabelSheetTest, AnEmptyDataTableGivesOneEmptyRow)
{
    // With no data rows there are no pictures, but the sheet still gets one empty row and the four
    // columns asked for.
    ASSERT_TRUE(Generate("4"));
    EXPECT_TRUE(images.isEmpty());
    EXPECT_EQ(tables.sheet->GetRowCount(), 1);
    EXPECT_EQ(tables.sheet->GetColumnCount(), 4);
}

TEST_F(LabelSheetTest, ARebuildAfterAResetUsesTheKeptPictures)
{
    FiveRowsOfFour();
    ASSERT_TRUE(Generate());
    // ResetTable clears the sheet's cells but not the image list. A new layout in 2 columns
    // therefore gives 10 rows, with picture 19 at (9, 1).
    ResetTable(*tables.sheet);
    EXPECT_EQ(images.size(), 20);
    EXPECT_FALSE(tables.sheet->HasCellPicture(0, 0));

    LayoutLabelSheet(*tables.sheet, images, 2, canvas.size(), feedback);
    EXPECT_EQ(tables.sheet->GetRowCount(), 10);
    EXPECT_EQ(SheetPicture(9, 1), EncodeBmp24(images[19]));
}

// Whatever draws on the canvas while the window processes its events, each picture is
// the rendering of its own copy.
TEST_F(LabelSheetTest, PicturesAreCapturedBeforeEventsAreProcessed)
{
    tables.AddDataRows({{"1", "2"}, {"22", "2"}});
    // Each event pass draws another barcode onto the shared canvas, so each picture must be taken
    // from the canvas before events run.
    feedback.onEvents = [this] { RenderBarcode(12, "999999", canvas, 595, StandardPatternTable()); };
    ASSERT_TRUE(Generate("4"));

    // Two rows of two copies give four event passes, one per picture.
    EXPECT_EQ(feedback.eventPasses, 4);
    EXPECT_EQ(images, (LabelImageList{RenderLabelImage("1"), RenderLabelImage("1"), RenderLabelImage("22"),
                                      RenderLabelImage("22")}));
}

// The window's column count box can change while the run processes events; the sheet
// takes the count as it stands once the pictures are made.
TEST_F(LabelSheetTest, TheColumnCountIsReadAfterThePictures)
{
    FiveRowsOfFour();
    GbkText columns = "4";
    // The first event pass changes the column text from "4" to "3". Because the count is passed as
    // a callable, the run reads it at layout time, giving 3 columns and 7 rows.
    feedback.onEvents = [&columns] { columns = "3"; };
    ASSERT_TRUE(GenerateLabels(
        *tables.data, *tables.sheet, canvas, settings, [&columns] { return columns; }, images, feedback));
    EXPECT_EQ(tables.sheet->GetColumnCount(), 3);
    EXPECT_EQ(tables.sheet->GetRowCount(), 7);
}

TEST_F(LabelSheetTest, OperatorEditsOfTheDataTableCountAsTheyStand)
{
    FiveRowsOfFour();
    // Data row 2 becomes "EDITED" and data row 3 drops to one copy, giving 4 + 4 + 1 + 4 + 4 = 17
    // pictures. Picture 4 is the first "EDITED", picture 8 the lone "3" and picture 9 the first
    // "4".
    SetCellValue(*tables.data, 2, DataColumn::Text, CellValueKind::Text, GbkText("EDITED"));
    SetCellValue(*tables.data, 3, DataColumn::Copies, CellValueKind::Text, GbkText("1"));
    ASSERT_TRUE(Generate());
    ASSERT_EQ(images.size(), 17);
    EXPECT_EQ(images[4], RenderLabelImage("EDITED"));
    EXPECT_EQ(images[8], RenderLabelImage("3"));
    EXPECT_EQ(images[9], RenderLabelImage("4"));
}

TEST_F(LabelSheetTest, ARunBeyondTheMemoryIsRefusedUntouched)
{
    tables.AddDataRows({{"1", "1"}});
    ASSERT_TRUE(Generate());
    const LabelImageList before = images;

    // Ten billion labels: more than any memory (and the sheet) can hold, though they share
    // one picture.
    tables.AddDataRows({{"2", "10000000000"}});
    // Ten billion labels exceed the int maximum of 2,147,483,647 labels that the check allows,
    // whatever the memory.
    EXPECT_FALSE(LabelRunFits(PlannedLabelRun(*tables.data, settings), PhysicalMemoryBytes()));
    EXPECT_FALSE(Generate());
    // A refused run leaves the image list, the sheet cell and the sheet's single row as they were.
    ASSERT_EQ(feedback.refusals.size(), 1u);
    EXPECT_EQ(feedback.refusals[0].message, QStringLiteral("抱歉~ 条码数量太多!"));
    EXPECT_EQ(images, before);
    EXPECT_EQ(SheetPicture(0, 0), EncodeBmp24(before[0]));
    EXPECT_EQ(tables.sheet->GetRowCount(), 1);

    // Copies far beyond 64 bits of bytes are refused the same way.
    SetCellValue(*tables.data, 2, DataColumn::Copies, CellValueKind::Text, GbkText("1e300"));
    EXPECT_FALSE(Generate());
    EXPECT_EQ(feedback.refusals.size(), 2u);
}

// The copies of a row are one picture, in the list and in the sheet's cells; what the
// cells give back is still each copy's own bitmap.
TEST_F(LabelSheetTest, CopiesShareOnePicture)
{
    tables.AddDataRows({{"1", "3"}, {"22", "2"}});
    ASSERT_TRUE(Generate("4"));
    ASSERT_EQ(images.size(), 5);
    // Copies of one row share one QImage, as equal cache keys show, and the next row gets a new
    // one.
    EXPECT_EQ(images[0].cacheKey(), images[2].cacheKey());
    EXPECT_EQ(images[3].cacheKey(), images[4].cacheKey());
    EXPECT_NE(images[2].cacheKey(), images[3].cacheKey());

    const CGridCtrl& sheet = *tables.sheet;
    // The cells share those same images: (0,0) and (0,2) hold "1", while (0,3) and (1,0) hold
    // "22".
    EXPECT_EQ(sheet.GetCell(0, 0)->GetPicture()->cacheKey(), sheet.GetCell(0, 2)->GetPicture()->cacheKey());
    EXPECT_EQ(sheet.GetCell(0, 3)->GetPicture()->cacheKey(), sheet.GetCell(1, 0)->GetPicture()->cacheKey());
    EXPECT_NE(sheet.GetCell(0, 2)->GetPicture()->cacheKey(), sheet.GetCell(0, 3)->GetPicture()->cacheKey());
    EXPECT_EQ(SheetPicture(0, 1), RenderLabelPicture("1"));
    EXPECT_EQ(SheetPicture(1, 0), RenderLabelPicture("22"));
}

TEST_F(LabelSheetTest, AHundredThousandLabelsAreMadeAndLaidOut)
{
    // 60000 copies of "1" fill 15000 rows of four, ending at row 14999. "22" starts at row 15000
    // and fills 10000 more, up to row 24999.
    tables.AddDataRows({{"1", "60000"}, {"22", "40000"}});
    ASSERT_TRUE(Generate("4"));
    EXPECT_TRUE(feedback.refusals.empty());
    ASSERT_EQ(images.size(), 100000);
    EXPECT_EQ(tables.sheet->GetRowCount(), 25000);
    EXPECT_EQ(SheetPicture(14999, 3), RenderLabelPicture("1"));
    EXPECT_EQ(SheetPicture(15000, 0), RenderLabelPicture("22"));
    EXPECT_EQ(SheetPicture(24999, 3), RenderLabelPicture("22"));
}

TEST(PlannedLabelRun, CountsWhatTheRunCapturesOncePerRow)
{
    BatchTables tables;
    // 2 + 3 + 1 + 1 copies make 7 labels, and the zero-copy "NONE" row adds none. The fourth text
    // is raw GBK bytes.
    tables.AddDataRows({{"1", "2"}, {"ABC-12", "3"}, {"", "1"}, {"\xD6\xD0", "1"}, {"NONE", "0"}});
    LabelCanvas canvas;
    LabelImageList images;
    RecordingFeedback feedback;
    const LabelRenderSettings settings;
    RenderLabelImages(*tables.data, canvas, settings, images, feedback);
    int64_t captured = 0;
    qint64 previous = 0;
    // Consecutive copies share a cache key, so each row's picture size is counted once.
    for (const QImage& picture : images) {
        ASSERT_EQ(picture.format(), QImage::Format_Mono) << "labels are held at one bit a pixel";
        if (picture.cacheKey() != previous)
            captured += picture.sizeInBytes();
        previous = picture.cacheKey();
    }
    const LabelRunNeeds needs = PlannedLabelRun(*tables.data, settings);
    EXPECT_EQ(needs.labels, 7);
    // The planned picture bytes may exceed the captured ones by at most 5 KiB, and the total bytes
    // must also cover each copy's entry and cell.
    EXPECT_GE(needs.pictureBytes, captured);
    EXPECT_LE(needs.pictureBytes, captured + 5 * 1024) << "within a little bookkeeping per picture";
    EXPECT_GT(needs.bytes, needs.pictureBytes) << "every copy's entry and cell are counted too";
}

// A day's run of a small factory: 25,000 serials of 13 characters, four copies each, holds
// about 100 MB of one-bit pictures and cells: it fits a quarter of a 1 GiB machine, though
// not of a 256 MiB one.
TEST(PlannedLabelRun, AHundredThousandSerialLabelsFitAQuarterOfTheMemory)
{
    BatchTables tables;
    std::vector<std::pair<GbkText, GbkText>> rows;
    // 25000 serials of 13 characters, with four copies each, make 100000 labels.
    for (int serial = 100001; serial <= 125000; ++serial)
        rows.emplace_back("SN2026-" + QByteArray::number(serial), "4");
    tables.AddDataRows(rows);
    const LabelRunNeeds needs = PlannedLabelRun(*tables.data, LabelRenderSettings{});
    EXPECT_EQ(needs.labels, 100000);
    constexpr int64_t kGiB = int64_t(1) << 30;
    // A quarter of 1 GiB, 256 MiB, is enough, but a quarter of 256 MiB, 64 MiB, is not.
    EXPECT_TRUE(LabelRunFits(needs, 24 * kGiB));
    EXPECT_TRUE(LabelRunFits(needs, kGiB));
    EXPECT_FALSE(LabelRunFits(needs, kGiB / 4));
}

TEST(LabelRunFits, AQuarterOfTheMemoryAndTheSheetsCellCountAreTheLimits)
{
    constexpr int64_t kMemory = int64_t(16) << 30;
    struct Case {
        int64_t labels;
        int64_t bytes;
        bool fits;
    };
    // At 16 GiB the byte limit is exactly 4 GiB and the label limit is the int maximum; one more
    // of either fails.
    const Case cases[] = {
        {1, 0, true},
        {100000, kMemory / 4, true},
        {100000, kMemory / 4 + 1, false},
        {int64_t(std::numeric_limits<int>::max()), 1, true},
        {int64_t(std::numeric_limits<int>::max()) + 1, 1, false},
        {INT64_MAX, INT64_MAX, false},
    };
    for (const Case& c : cases) {
        LabelRunNeeds needs;
        needs.labels = c.labels;
        needs.bytes = c.bytes;
        EXPECT_EQ(LabelRunFits(needs, kMemory), c.fits) << c.labels << " labels, " << c.bytes << " bytes";
    }
}

} // namespace

namespace {

// The same run drawn by one thread and by two gives the same pictures in the same order.
TEST(LabelDrawing, SerialAndParallelRunsGiveTheSamePictures)
{
    BatchTables tables;
    // The rows mix an empty text, a zero-copy row, raw GBK bytes, a 1500-character text and 40
    // serials in which every multiple of 3 has no copies.
    std::vector<std::pair<GbkText, GbkText>> rows = {
        {"1", "4"}, {"", "1"}, {"NOT-PRINTED", "0"}, {"\xD6\xD0\xCE\xC4-42", "2"}, {GbkText(1500, 'W'), "1"}};
    for (int serial = 100001; serial <= 100040; ++serial)
        rows.emplace_back("SN2026-" + QByteArray::number(serial), serial % 3 == 0 ? "0" : "3");
    tables.AddDataRows(rows);

    // Each call gets its own settings, canvas, list and feedback, so drawAhead is the only
    // difference between the two runs.
    const auto run = [&tables](bool drawAhead) {
        LabelRenderSettings settings;
        settings.drawAhead = drawAhead;
        LabelCanvas canvas;
        LabelImageList images;
        RecordingFeedback feedback;
        RenderLabelImages(*tables.data, canvas, settings, images, feedback);
        return std::make_pair(images, canvas.size());
    };
    const auto serial = run(false);
    const auto parallel = run(true);
    ASSERT_EQ(serial.first.size(), parallel.first.size());
    for (qsizetype i = 0; i < serial.first.size(); ++i)
        EXPECT_TRUE(serial.first[i] == parallel.first[i]) << "picture " << i + 1;
    EXPECT_EQ(serial.second, parallel.second) << "the canvas ends with the last label";
}

// A row the operator edits while the run processes events is drawn as it then stands, even
// when its old text was drawn ahead.
TEST(LabelDrawing, ALabelDrawnAheadForAnEditedRowIsNotTaken)
{
    BatchTables tables;
    tables.AddDataRows({{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}});
    LabelCanvas canvas;
    LabelImageList images;
    RecordingFeedback feedback;
    // The first event pass rewrites all four rows after the first picture is taken. Later rows
    // must therefore be drawn from the edited text, even if their old text was already drawn.
    feedback.onEvents = [&tables] {
        for (int row = 1; row <= 4; ++row)
            SetCellValue(*tables.data, row, DataColumn::Text, CellValueKind::Text, GbkText("EDITED"));
    };
    RenderLabelImages(*tables.data, canvas, LabelRenderSettings{}, images, feedback);
    EXPECT_EQ(images, (LabelImageList{RenderLabelImage("1"), RenderLabelImage("EDITED"), RenderLabelImage("EDITED"),
                                      RenderLabelImage("EDITED")}));
}

} // namespace
