/*
 * Tests how SetCellValue writes a CellValue variant into a cell and how GetCellValue reads it
 * back, depending on the value kind asked for and the column's kind. Helpers build a data table
 * with a number column and a check-box column, a layout table with a picture column, and solid
 * JPEG images in memory. The text cases check number formatting and refusals. The picture cases
 * check decoding, the BMP round trip and file paths. The read cases check what missing cells and
 * each column kind answer.
 */
#include "TempHome.h"
#include "picture/Bmp24.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The data table with two data rows; column 1 a number column with decimals 2 (as a
// table file can set them), column 2 a check-box column.
std::unique_ptr<CGridCtrl> KindsTable(bool showZero)
{
    auto table = CreateDesignedTable(DataTableDesign());
    InsertRow(*table);
    InsertRow(*table);
    SetColumnKind(*table, 1, 2);
    table->SetColumnDecimals(1, 2);
    SetColumnKind(*table, 2, 5);
    // ShowZeroInNumCell decides whether a zero written to the number column is stored as "0.00" or
    // as empty text; NumberColumnsWithDecimals covers both settings.
    table->WriteProperty(GridProperty::ShowZeroInNumCell, showZero ? 1 : 0);
    return table;
}

// The layout table with one picture column and one data row.
std::unique_ptr<CGridCtrl> PictureTable()
{
    auto layout = CreateDesignedTable(LayoutTableDesign());
    SetColumnKind(*layout, 0, 6);
    SetPictureMode(*layout, 0, 6);
    return layout;
}

QByteArray Jpeg(int width, int height)
{
    // One solid colour is enough, because callers check the decoded width and height and not the
    // pixel values.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

GbkText TextOf(const CellValue& value)
{
    // Gives SCOPED_TRACE a label for every case: a non-text value prints a fixed placeholder
    // instead of failing.
    const auto* text = std::get_if<GbkText>(&value);
    return text ? *text : GbkText("<not a text>");
}

} // namespace

TEST(SetCellValue, NumbersBecomeDecimalTexts)
{
    struct Case {
        CellValue value;
        QByteArray text;
    };
    // Integers print in full, down to the int64 minimum, but floats and doubles differ in
    // precision: 1234567.0f prints with six significant digits as 1.23457e+06, while the double
    // 1.0/3 keeps thirteen digits.
    const Case cases[] = {
        {GbkText("AB3X"), "AB3X"},
        {uint8_t(255), "255"},
        {int16_t(-32768), "-32768"},
        {int32_t(7), "7"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {int64_t(12345678901234), "12345678901234"},
        {0.1f, "0.1"},
        {1234567.0f, "1.23457e+06"},
        {1.0 / 3, "0.3333333333333"},
        {12.5, "12.5"},
        {1e20, "1e+20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.data());
        // Each case gets a fresh table, so text left by one case cannot pass for the next case's
        // result.
        auto table = CreateDesignedTable(DataTableDesign());
        InsertRow(*table);
        ASSERT_TRUE(SetCellValue(*table, 1, 1, CellValueKind::Text, c.value));
        EXPECT_EQ(table->GetCellText(1, 1), c.text);
    }
}

TEST(SetCellValue, RefusesMissingCellsWrongTypesAndWrongColumns)
{
    auto table = KindsTable(true);
    // Row 9, column 3 and row -1 name no cell, so these calls are refused before any value is
    // looked at.
    EXPECT_FALSE(SetCellValue(*table, 9, 0, CellValueKind::Text, GbkText("x")));
    EXPECT_FALSE(SetCellValue(*table, 1, 3, CellValueKind::Text, GbkText("x")));
    EXPECT_FALSE(SetCellValue(*table, -1, 0, CellValueKind::Text, GbkText("x")));
    // With kind Text the value must be text or a number; a bool, picture bytes or an empty variant
    // is refused even though cell (1, 0) exists.
    EXPECT_FALSE(SetCellValue(*table, 1, 0, CellValueKind::Text, true));
    EXPECT_FALSE(SetCellValue(*table, 1, 0, CellValueKind::Text, PictureBytes{}));
    EXPECT_FALSE(SetCellValue(*table, 1, 0, CellValueKind::Text, CellValue()));
    EXPECT_FALSE(SetCellValue(*table, 1, 0, 2, GbkText("x"))) << "no such value kind";
    // The data rows of a check-box column refuse text, but its heading row takes text like any
    // other heading.
    EXPECT_FALSE(SetCellValue(*table, 1, 2, CellValueKind::Text, GbkText("x"))) << "check box";
    EXPECT_TRUE(SetCellValue(*table, 0, 2, CellValueKind::Text, GbkText("选"))) << "its heading";

    // CheckMark needs both a bool and a check-box column, and Picture needs a picture column, so
    // each mismatch here is refused.
    EXPECT_FALSE(SetCellValue(*table, 1, 2, CellValueKind::CheckMark, int32_t(1)));
    EXPECT_FALSE(SetCellValue(*table, 1, 0, CellValueKind::CheckMark, true));
    EXPECT_FALSE(SetCellValue(*table, 1, 0, CellValueKind::Picture, PictureBytes{}));
}

TEST(SetCellValue, NumberColumnsWithDecimals)
{
    struct Case {
        bool showZero;
        CellValue value;
        bool accepted;
        QByteArray stored;
    };
    // With decimals 2, accepted numbers get two places: "3" becomes "3.00" and "-1.005e1" becomes
    // "-10.05". Non-numbers and "0.0" are refused and leave "keep" in place. Leading spaces are
    // allowed, and empty text empties the cell. A zero is stored as "0.00" when showZero is set
    // and as empty text when it is not.
    const Case cases[] = {
        {true, GbkText("3"), true, "3.00"},    {true, GbkText("abc"), false, "keep"},
        {true, GbkText("0.0"), false, "keep"}, {false, GbkText("0"), true, ""},
        {true, GbkText("0"), true, "0.00"},    {true, GbkText("  0"), true, "0.00"},
        {true, GbkText(""), true, ""},         {true, GbkText("-1.005e1"), true, "-10.05"},
        {true, int32_t(0), true, "0.00"},      {false, 2.5, true, "2.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextOf(c.value).data());
        auto table = KindsTable(c.showZero);
        table->GetCell(1, 1)->SetText("keep"); // as it was, unformatted
        // A format set before the write, so the check below can show that the write changes the
        // text and leaves the format alone.
        table->SetCellFormat(1, 1, 0x826);
        EXPECT_EQ(SetCellValue(*table, 1, 1, CellValueKind::Text, c.value), c.accepted);
        EXPECT_EQ(table->GetCellText(1, 1), c.stored);
        EXPECT_EQ(table->GetCellFormat(1, 1), 0x826u) << "the format stays";
    }
}

TEST(SetCellValue, CheckMarksAndTheirValues)
{
    auto table = KindsTable(true);
    // A check mark comes back from GetCellValue as the same bool that was written.
    ASSERT_TRUE(SetCellValue(*table, 1, 2, CellValueKind::CheckMark, true));
    EXPECT_EQ(GetCellValue(*table, 1, 2), CellValue(true));
    ASSERT_TRUE(SetCellValue(*table, 1, 2, CellValueKind::CheckMark, false));
    EXPECT_EQ(GetCellValue(*table, 1, 2), CellValue(false));
    table->SetCellText(0, 2, "选");
    EXPECT_EQ(GetCellValue(*table, 0, 2), CellValue(GbkText("选"))) << "heading rows give text";
}

TEST(SetCellValue, AJpegComesBackAsATwentyFourBitBitmapFile)
{
    auto layout = PictureTable();
    ASSERT_TRUE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, PictureBytes{Jpeg(7, 5)}));
    const CellValue value = GetCellValue(*layout, 0, 0);
    const auto* bytes = std::get_if<PictureBytes>(&value);
    ASSERT_NE(bytes, nullptr);
    const QByteArray& file = bytes->bytes;
    // A 54-byte header comes before the pixel rows, each padded to Bmp24Stride; for width 7 that
    // is 21 pixel bytes per row.
    ASSERT_EQ(file.size(), 54 + Bmp24Stride(7) * 5);
    EXPECT_TRUE(file.startsWith("BM"));
    // These are the standard BMP header offsets: pixel data offset at 10, width at 18, height at
    // 22 (positive means rows run bottom-up), bits per pixel at 28 and compression at 30.
    EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 10), 54);
    EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 18), 7);
    EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 22), 5) << "bottom-up";
    EXPECT_EQ(qFromLittleEndian<int16_t>(file.constData() + 28), 24);
    EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 30), 0) << "uncompressed";

    // Setting those bytes again keeps the picture as it is.
    ASSERT_TRUE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, *bytes));
    // The whole variant is compared, so a re-encode that changed even one byte would fail.
    EXPECT_EQ(GetCellValue(*layout, 0, 0), value);
}

TEST(SetCellValue, BytesThatAreNoPictureEmptyTheCell)
{
    auto layout = PictureTable();
    ASSERT_TRUE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, PictureBytes{Jpeg(4, 4)}));
    // Bytes that do not decode are still accepted but clear the picture, unlike a file path that
    // fails to decode in the next test.
    EXPECT_TRUE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, PictureBytes{"12345"}));
    EXPECT_FALSE(layout->HasCellPicture(0, 0));
    EXPECT_EQ(GetCellValue(*layout, 0, 0), CellValue(PictureBytes{}));
    // A picture column refuses an integer value and refuses the Text kind.
    EXPECT_FALSE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, int32_t(3)));
    EXPECT_FALSE(SetCellValue(*layout, 0, 0, CellValueKind::Text, GbkText("x")));
}

// When the kind is Picture, a GbkText value is taken as a file path and the file's contents are
// decoded.
TEST(SetCellValue, APictureFileThatDoesNotDecodeKeepsThePicture)
{
    TempHome home;
    ASSERT_TRUE(home.write("label.jpg", Jpeg(3, 3)));
    ASSERT_TRUE(home.write("notes.txt", "not a picture"));
    auto layout = PictureTable();
    const GbkText good = QStringToGbk(home.file("label.jpg"));
    ASSERT_TRUE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, good));
    EXPECT_EQ(layout->GetCellPicture(0, 0).size(), QSize(3, 3));

    // A path to a non-picture file or to a missing file is refused and the earlier picture stays,
    // unlike undecodable bytes, which empty the cell.
    EXPECT_FALSE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, QStringToGbk(home.file("notes.txt"))));
    EXPECT_FALSE(SetCellValue(*layout, 0, 0, CellValueKind::Picture, QStringToGbk(home.file("missing.bmp"))));
    EXPECT_TRUE(layout->HasCellPicture(0, 0));
}

TEST(GetCellValue, MissingCellsAndColumnKinds)
{
    auto layout = PictureTable();
    // Reads outside the table answer an empty value shaped by the column: a picture column gives
    // empty picture bytes for a missing row.
    EXPECT_EQ(GetCellValue(*layout, 5, 0), CellValue(PictureBytes{})) << "picture column";
    EXPECT_EQ(GetCellValue(*layout, 0, 0), CellValue(PictureBytes{})) << "no picture yet";
    EXPECT_EQ(GetCellValue(*layout, 0, 5), CellValue(false));

    auto table = CreateDesignedTable(DataTableDesign());
    InsertRow(*table);
    SetCellValue(*table, 1, 1, CellValueKind::Text, GbkText("AB3X"));
    EXPECT_EQ(GetCellValue(*table, 1, 1), CellValue(GbkText("AB3X")));
    // Row 2 does not exist in a table with one data row, and neither does (-1, -1); both read as
    // false.
    EXPECT_EQ(GetCellValue(*table, 2, 1), CellValue(false));
    EXPECT_EQ(GetCellValue(*table, -1, -1), CellValue(false));
}
