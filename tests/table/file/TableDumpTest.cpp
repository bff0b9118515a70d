/*
 * Checks the JSON dump of a table and the export of its cell pictures as bitmap files.
 * SmallDataTable builds one data table with a centred heading, a second row holding a coloured
 * bold cell, and a picture. The first test reads the dump two ways. As text, it pins the order of
 * the top-level keys and the exact one-line form of nested objects. As parsed JSON, it checks
 * values cell by cell. The second test writes the pictures into a fresh home folder and compares
 * the files with the table's own picture bytes.
 */
#include "table/file/TableDump.h"
#include "TempHome.h"
#include "picture/Bmp24.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Chinese literals are written in UTF-8 in the source and turned into GBK text as the table stores
// it.
GbkText ToGbk(const char* utf8) { return QStringToGbk(QString::fromUtf8(utf8)); }

std::unique_ptr<CGridCtrl> SmallDataTable()
{
    auto table = CreateDesignedTable(DataTableDesign());
    SetCellValue(*table, 0, 1, CellValueKind::Text, ToGbk("条码"));
    AlignRange(*table, 0, 0, 1, 2, Alignment::Centre);
    // 2085, the format expected for cell (1, 1), is 0x825, the heading's format. The cell gets it
    // because this row is added after the heading row is aligned.
    table->SetRowCount(2);
    table->SetCellText(1, 1, ToGbk("中文\"ABC\""));
    table->SetCellBkColor(1, 1, 0x00FF00);
    LogFont bold = table->GetDefaultFont();
    bold.weight = kFontWeightBold;
    bold.SetFaceName(ToGbk("黑体"));
    table->SetCellFont(1, 1, bold);
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    table->SetCellPicture(1, 2, picture);
    return table;
}

// Collects the keys that open a line at exactly the given indent. A deeper key starts with more
// spaces, so with two spaces only the dump's top-level keys match, in the order they appear in the
// text.
QStringList KeysOnLines(const QByteArray& json, const QString& indent)
{
    QStringList keys;
    const QRegularExpression key(QStringLiteral("^%1\"(\\w+)\":").arg(indent), QRegularExpression::MultilineOption);
    for (const auto& match : key.globalMatch(QString::fromUtf8(json)))
        keys << match.captured(1);
    return keys;
}

// Finds a cell by its row and col fields. A cell the dump leaves out gives an empty object, so
// every contains check on it is false.
QJsonObject CellAt(const QJsonArray& cells, int row, int column)
{
    for (const QJsonValue& cell : cells)
        if (cell["row"].toInt() == row && cell["col"].toInt() == column)
            return cell.toObject();
    return {};
}

} // namespace

TEST(TableDump, KeysComeInFileOrderAndCellsCarryWhatTheFileWouldStore)
{
    auto table = SmallDataTable();
    // The version written into the dump is the 4 passed here, as root["version"] confirms after
    // parsing.
    const QByteArray json = TableToJson(*table, 4);

    EXPECT_EQ(KeysOnLines(json, QStringLiteral("  ")),
              (QStringList{"version", "rowCount", "colCount", "fixedRowCount", "fixedColCount", "defaultRowHeight",
                           "defaultColWidth", "rowHeights", "colWidths", "properties", "banding", "title", "margins",
                           "columnKinds", "merges", "cells", "formulas", "sums"}));
    EXPECT_TRUE(json.contains(R"("properties": {"LineColor": 12632256, "BkColor": 16777215, "TextColor": 0, )"
                              R"("LightColor": 0, "LineType": 3, "IsResizeHeight": 1, "IsResizeWidth": 1, )"
                              R"("IsEdit": 1, "IsShowDiglog": 1, "CanSelection": 0, "ShowPrintButton": 1})"))
        << json.constData();
    EXPECT_TRUE(json.contains(R"("margins": [60, 60, 40, 40, 20, 20, 20])"));
    // The expected text fixes both the field order inside a cell and the numbers: 65280 is the
    // 0x00FF00 set as background, and 700 is the bold weight.
    EXPECT_TRUE(json.contains(
        R"({"row": 1, "col": 1, "text": "中文\"ABC\"", "check": 0, "picture": null, )"
        R"("font": {"face": "黑体", "height": -12, "weight": 700, "italic": 0, "underline": 0, "strikeOut": 0}, )"
        R"("bkColor": 65280, "format": 2085})")) // a new row copies the format above
        << json.constData();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root["version"].toInt(), 4);
    EXPECT_EQ(root["rowCount"].toInt(), 2);
    EXPECT_EQ(root["title"]["text"].toString(), QString());

    const QJsonArray cells = root["cells"].toArray();
    const QJsonObject heading = CellAt(cells, 0, 1);
    EXPECT_EQ(heading["text"].toString(), QStringLiteral("条码"));
    EXPECT_EQ(heading["format"].toInt(), 0x825);
    EXPECT_EQ(heading["state"].toInt(), 0x10);
    EXPECT_FALSE(heading.contains("font"));
    EXPECT_FALSE(heading.contains("bkColor"));

    const QJsonObject picture = CellAt(cells, 1, 2)["picture"].toObject();
    EXPECT_EQ(picture["width"].toInt(), 5);
    EXPECT_EQ(picture["height"].toInt(), 3);
    // The 5 by 3 picture counts as a 54-byte bitmap header plus three rows of Bmp24Stride(5)
    // bytes, so the dump reports the picture as stored rather than its pixel count.
    EXPECT_EQ(picture["bytes"].toInt(), 54 + 3 * Bmp24Stride(5));

    // Row-major, and a plain cell of an ordinary row does not appear at all.
    int previous = -1;
    for (const QJsonValue& cell : cells) {
        // With three columns, row * 3 + col numbers the cells in reading order. Each value must
        // exceed the last, so cells come row by row and none appears twice.
        const int at = cell["row"].toInt() * 3 + cell["col"].toInt();
        EXPECT_LT(previous, at);
        previous = at;
    }
    EXPECT_TRUE(CellAt(cells, 1, 0).contains("state")); // heading column
}

TEST(TableDump, CellPicturesAreWrittenAsRowColumnBitmaps)
{
    auto table = SmallDataTable();
    TempHome home;
    // The folder pictures/out does not exist yet, so the call must create it. Only cell (1, 2)
    // holds a picture, which gives the single file 1_2.bmp.
    ASSERT_TRUE(WriteCellPictures(*table, home.file("pictures/out")));
    const QStringList files = QDir(home.file("pictures/out")).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{"1_2.bmp"});
    EXPECT_EQ(home.read("pictures/out/1_2.bmp"), table->GetCellPictureBytes(1, 2));

    // "blocked" is a plain file, so no folder can be made at that path and the write reports
    // false.
    ASSERT_TRUE(home.write("blocked", "a file"));
    EXPECT_FALSE(WriteCellPictures(*table, home.file("blocked")));
}
