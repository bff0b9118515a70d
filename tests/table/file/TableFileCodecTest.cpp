/*
 * Checks the byte-level codec of table files: WriteTableFileData, ReadTableFileData and
 * TableFileSize, against files that HandBuiltFile lays out for versions 1 to 6. The tests cover
 * field offsets in the written bytes, text fields cut to whole characters, and refusal of wrong
 * magic, unknown versions, cut-short files and out-of-range counts. Each test builds a
 * TableFileData and turns it into bytes. It then either reads them back or patches one
 * little-endian integer with WithIntAt before reading. AsVersion gives the data a reader should
 * return from a file of an older version.
 */
#include "HandBuiltFile.h"
#include "table/file/TableFileReader.h"
#include "table/file/TableFileWriter.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Takes the bytes by value, so each call patches its own copy and the good file stays intact
// across cases.
QByteArray WithIntAt(QByteArray bytes, qsizetype offset, int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

// What a file of an older version can carry of data: the rest stays at its defaults.
TableFileData AsVersion(TableFileData d, int version)
{
    d.version = version;
    // A version below 5 carries no title or margins, below 4 no sums, below 3 no formulas, and
    // below 2 no state list. Those fields fall back to the values of a default-built
    // TableFileData.
    if (version < 5) {
        const TableFileData blank;
        d.printTitle = blank.printTitle;
        d.titleFontName = blank.titleFontName;
        d.titleFontHeight = blank.titleFontHeight;
        d.titleBold = blank.titleBold;
        d.titleAlign = blank.titleAlign;
        d.margins = blank.margins;
    }
    if (version < 4)
        d.sums.clear();
    if (version < 3)
        d.formulas.clear();
    if (version < 2)
        d.Attributes(CellAttribute::State).clear();
    return d;
}

// The header takes 12 bytes, the magic TBRA, the version and one more integer, and the main record
// starts right after it.
constexpr int kMainRecordAt = 12;

} // namespace

TEST(TableFileCodec, WritesTheNewestVersionAndReadsItBackUnchanged)
{
    TableFileData data = EveryFeatureData();
    data.version = 3; // read as an old file; written as the newest
    const QByteArray bytes = WriteTableFileData(data);

    // HandBuiltFile lays out the bytes without the writer, so equality checks every field's place.
    // TableFileSize must predict the same length.
    ASSERT_EQ(bytes, HandBuiltFile(data, 6));
    EXPECT_EQ(bytes.size(), TableFileSize(data));
    const auto back = ReadTableFileData(bytes);
    ASSERT_TRUE(back);
    // The reader reports the version it read, so the data compares equal only after its version is
    // set to 6.
    data.version = 6;
    EXPECT_EQ(*back, data);
}

TEST(TableFileCodec, OneEmptyCellIsHeaderMainRecordAndTwoSizes)
{
    TableFileData data;
    data.rowHeights = {20};
    data.columnWidths = {60};
    data.defaultRowHeight = 20;
    const QByteArray bytes = WriteTableFileData(data);

    // 484 bytes are the 12-byte header, the 464-byte main record, one 4-byte row height and one
    // 4-byte column width. With no cells in the data, no cell record follows.
    ASSERT_EQ(bytes.size(), 484);
    EXPECT_EQ(bytes.left(4), QByteArray("TBRA"));
    EXPECT_EQ(IntAt(bytes, 4), 6);
    EXPECT_EQ(IntAt(bytes, 8), 0);
    EXPECT_EQ(IntAt(bytes, kMainRecordAt + 0), 1);   // rows
    EXPECT_EQ(IntAt(bytes, kMainRecordAt + 4), 1);   // columns
    EXPECT_EQ(IntAt(bytes, kMainRecordAt + 16), 20); // default row height
    EXPECT_EQ(IntAt(bytes, 476), 20);                // row 0
    EXPECT_EQ(IntAt(bytes, 480), 60);                // column 0
    EXPECT_TRUE(ReadTableFileData(bytes));
}

TEST(TableFileCodec, CellRecordsCarryTextLengthWithItsZeroAndPictureSize)
{
    TableFileData data;
    data.rowHeights = {20};
    data.columnWidths = {60, 60};
    data.cells = {{0, 0, "AB", 1, {}}, {0, 1, "", 0, QByteArray("BMpicture")}};
    const QByteArray bytes = WriteTableFileData(data);

    // Cell records start after the header, the main record, one row height and two column widths:
    // 12 + 464 + 4 + 8. Each record holds row, column and text length, then the text with its
    // zero, a 4-byte check value, a 4-byte picture size and the picture bytes.
    qsizetype at = 12 + 464 + 4 + 8;
    EXPECT_EQ(IntAt(bytes, at + 8), 3); // "AB" and its zero
    EXPECT_EQ(bytes.mid(at + 12, 3), QByteArray("AB\0", 3));
    EXPECT_EQ(IntAt(bytes, at + 15), 1); // check mark
    EXPECT_EQ(IntAt(bytes, at + 19), 0); // no picture
    // The first record ends after 12 + 3 + 4 + 4 = 23 bytes, since it has no picture bytes.
    at += 23;
    EXPECT_EQ(IntAt(bytes, at + 8), 1); // just the zero byte
    EXPECT_EQ(bytes[at + 12], '\0');
    // With a one-byte text, the check value sits at 13 and the picture size at 17. Here that size
    // is 9, for the bytes of BMpicture that run to the end of the file.
    EXPECT_EQ(IntAt(bytes, at + 17), 9);
    EXPECT_EQ(bytes.mid(at + 21), QByteArray("BMpicture"));
}

TEST(TableFileCodec, TextFieldsAreCutToWholeCharactersThatFit)
{
    TableFileData data;
    data.rowHeights = {20};
    data.columnWidths = {60};
    // Seven letters and a double-byte character: nine bytes for an 8-byte field.
    data.columnKinds = {
        {0, 107, "ABCDEFG\xA3\xA4", "%Y-%m-%d %H:%M", 0, 2, {QByteArray(100, 'a'), QByteArray(99, 'b') + "\xCA\xC7"}}};
    data.printTitle = QByteArray(300, 't');
    data.titleFontName = QByteArray(31, 'f') + "\xBA\xDA";
    const auto back = ReadTableFileData(WriteTableFileData(data));
    ASSERT_TRUE(back);

    const TableFileColumnKind& kind = back->columnKinds.at(0);
    // The nine bytes do not fit the 8-byte field, and the two-byte character would straddle its
    // end, so only the seven letters are kept.
    EXPECT_EQ(kind.currencySymbol, QByteArray("ABCDEFG"));
    // The 14-byte format comes back as its first 12 bytes.
    EXPECT_EQ(kind.dateFormat, QByteArray("%Y-%m-%d %H:")); // a full field reads whole
    EXPECT_EQ(kind.listItems.at(0), QByteArray(100, 'a'));
    // The second item is 101 bytes. The two-byte character that would cross the hundredth byte is
    // dropped, while exactly 100 letters fit whole.
    EXPECT_EQ(kind.listItems.at(1), QByteArray(99, 'b'));
    // A 300-byte title comes back as its first 256 bytes.
    EXPECT_EQ(back->printTitle, QByteArray(256, 't'));
    EXPECT_EQ(back->titleFontName, QByteArray(31, 'f'));
}

TEST(TableFileCodec, ReadsEveryOlderVersionWithWhatItCarries)
{
    const TableFileData data = EveryFeatureData();
    for (int version = 1; version <= 6; ++version) {
        SCOPED_TRACE(version);
        const QByteArray bytes = HandBuiltFile(data, version);
        // Offset of row height 0 from the end of the header, indexed by version; index 0 is
        // unused. It is 124 for version 1, four more for each of versions 2 to 4, then 464 for
        // versions 5 and 6.
        const int mainRecord[] = {0, 124, 128, 132, 136, 464, 464};
        EXPECT_EQ(IntAt(bytes, 12 + mainRecord[version]), data.rowHeights[0]);
        const auto back = ReadTableFileData(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, AsVersion(data, version));
    }
}

TEST(TableFileCodec, OldCellTextsFillTheirWholeFieldWhenTheyHaveNoZero)
{
    TableFileData data;
    data.rowHeights = {20};
    data.columnWidths = {60};
    // 256 bytes with no zero fill a whole text field of a version 5 file, and all 256 must come
    // back.
    data.cells = {{0, 0, QByteArray(256, 'z'), 0, {}}};
    const auto back = ReadTableFileData(HandBuiltFile(data, 5));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cells.at(0).text, QByteArray(256, 'z'));
}

TEST(TableFileCodec, RefusesForeignMagicAndUnknownVersions)
{
    const QByteArray good = WriteTableFileData(EveryFeatureData());
    ASSERT_TRUE(ReadTableFileData(good));
    QByteArray foreign = good;
    // Changes the magic from TBRA to TBRB.
    foreign[3] = 'B';
    EXPECT_FALSE(ReadTableFileData(foreign));
    // 0 and 7 lie just outside 1 to 6, while -1 and 1 << 30 test the sign and a huge value.
    for (int version : {0, 7, -1, 1 << 30})
        EXPECT_FALSE(ReadTableFileData(WithIntAt(good, 4, version))) << version;
    EXPECT_FALSE(ReadTableFileData(QByteArray()));
}

// Files end early when a copy or a disk fails; such a file must never pass as a table.
TEST(TableFileCodec, EveryShorterPrefixOfEveryVersionIsRefused)
{
    const TableFileData data = EveryFeatureData();
    for (int version = 1; version <= 6; ++version) {
        const QByteArray bytes = HandBuiltFile(data, version);
        // Length 0 is the empty file, and the last length tried is one byte short of the whole.
        for (qsizetype length = 0; length < bytes.size(); ++length)
            ASSERT_FALSE(ReadTableFileData(QByteArrayView(bytes).first(length)))
                << "version " << version << ", " << length << " of " << bytes.size() << " bytes";
        // A whole file followed by extra bytes still reads, so the reader stops at the end of its
        // own data.
        EXPECT_TRUE(ReadTableFileData(bytes + "trailing bytes are ignored"));
    }
}

TEST(TableFileCodec, RefusesNegativeAndOversizedCountsAndSizes)
{
    const QByteArray good = WriteTableFileData(EveryFeatureData());
    const qsizetype main = kMainRecordAt;
    // The first column kind record follows the header, the main record and seven four-byte sizes.
    const qsizetype kinds = 12 + 464 + 4 * 3 + 4 * 4; // first column kind record
    // The first cell record follows that kind record. The two asserts before the loop check that
    // both hand-computed offsets land on the expected fields, a kind record whose first integer is
    // 1 and a text length of 5. A layout change therefore fails there instead of patching the
    // wrong field.
    const qsizetype firstCell = kinds + 40 + 300 + 40 + 40 + 40 + 24;
    struct Case {
        const char* what;
        qsizetype offset;
        int32_t value;
    };
    const Case cases[] = {
        {"rows", main + 0, -1},
        {"rows", main + 0, 0x7FFFFFFF},
        {"columns", main + 4, 0x40000000},
        {"column kinds", main + 84, 100000},
        {"merges", main + 88, -3},
        {"cells", main + 92, 0x7FFFFFFF},
        {"fonts", main + 96, 1 << 24},
        {"background colours", main + 100, -1},
        {"states", main + 124, 0x7FFFFFFF},
        {"formulas", main + 128, 1 << 28},
        {"sums", main + 132, -7},
        {"list items", kinds + 36, 0x7FFFFFFF},
        {"list items", kinds + 36, -1},
        {"text length", firstCell + 8, -1},
        {"text length", firstCell + 8, 0x7FFFFFFF},
        {"picture size", firstCell + 8 + 4 + 5 + 4, -1},
        {"picture size", firstCell + 8 + 4 + 5 + 4, 0x7FFFFFF0},
    };
    ASSERT_EQ(IntAt(good, kinds), 1);
    ASSERT_EQ(IntAt(good, firstCell + 8), 5);
    for (const Case& c : cases)
        EXPECT_FALSE(ReadTableFileData(WithIntAt(good, c.offset, c.value))) << c.what << " " << c.value;
}

TEST(TableFileCodec, AZeroLengthCellTextReadsAsEmpty)
{
    TableFileData data;
    data.rowHeights = {20};
    data.columnWidths = {60};
    // One cell record whose length field is 0: no text bytes at all.
    QByteArray bytes = WithIntAt(WriteTableFileData(data), kMainRecordAt + 92, 1);
    bytes += FileBytes().Int32(0).Int32(0).Int32(0).Int32(1).Int32(0).Bytes();
    const auto back = ReadTableFileData(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->cells.size(), 1u);
    // With no text bytes, the check value follows the length field directly, which the check of 1
    // confirms.
    EXPECT_TRUE(back->cells[0].text.isEmpty());
    EXPECT_EQ(back->cells[0].check, 1);
}
