/*
 * Tests the dump command, which loads a saved table file, prints it as JSON on standard output and
 * can write its pictures into a folder. Each test builds a table with the table library, saves it,
 * runs the command through RunCli and parses the output with Qt's JSON reader. A file that cannot
 * be loaded exits 1 and a usage error exits 2; both leave standard output empty.
 */
#include "CliRun.h"
#include "barcode/LabelRenderer.h"
#include "table/file/TableFile.h"
#include "table/model/DesignedTables.h"
#include "table/model/TableOperations.h"
#include "text/GbkText.h"

#include "TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Parses the printed text. A parse error fails the test with the text shown, and anything that is
// not a JSON object yields an empty object.
QJsonObject Json(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

} // namespace

TEST(DumpCommand, PrintsTheTableAsJsonAndWritesItsPictures)
{
    TempHome home;
    auto sheet = CreateDesignedTable(LayoutTableDesign());
    ASSERT_TRUE(SetColumnKind(*sheet, 0, 6));
    ASSERT_TRUE(SetCellValue(*sheet, 0, 0, 6, CellValue(PictureBytes{RenderLabelPicture("A1")})));
    ASSERT_TRUE(SaveTableFile(*sheet, home.file("s.TXM")));

    const CliRun run = RunCli({"dump", home.file("s.TXM"), "--pictures", home.file("pictures")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = Json(run.out);
    EXPECT_EQ(json.value("version").toInt(), 6);
    EXPECT_EQ(json.value("rowCount").toInt(), 1);
    const QJsonObject picture = json.value("cells").toArray().at(0).toObject().value("picture").toObject();
    EXPECT_EQ(picture.value("width").toInt(), 114);
    EXPECT_EQ(picture.value("height").toInt(), 60);
    // The dump reports the picture's width, height and byte count rather than its bytes; the count
    // must equal the size of the same rendering.
    EXPECT_EQ(picture.value("bytes").toInt(), RenderLabelPicture("A1").size());
    // The keys come in the documented order, which a JSON object does not keep.
    const size_t version = run.out.find("\"version\""), rows = run.out.find("\"rowCount\""),
                 cells = run.out.find("\"cells\""), sums = run.out.find("\"sums\"");
    EXPECT_TRUE(version < rows && rows < cells && cells < sums) << run.out;
    // The picture of the cell at row 0, column 0 is written as 0_0.bmp under the given folder and
    // holds the stored bytes unchanged.
    EXPECT_EQ(home.read("pictures/0_0.bmp"), RenderLabelPicture("A1"));
}

TEST(DumpCommand, ConvertsTextsToUtf8)
{
    TempHome home;
    auto data = CreateDesignedTable(DataTableDesign());
    // The text is stored as GBK bytes; the dump must turn it back into the same Unicode text in
    // its UTF-8 output.
    ASSERT_TRUE(SetCellValue(*data, 0, 1, 1, CellValue(GbkText(QStringToGbk(QStringLiteral("条码"))))));
    ASSERT_TRUE(SaveTableFile(*data, home.file("d.TMD")));
    const CliRun run = RunCli({"dump", home.file("d.TMD")});
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray cells = Json(run.out).value("cells").toArray();
    bool found = false;
    // Any cell may hold the text, so one match is enough and the test does not depend on cell
    // order.
    for (const auto& cell : cells)
        found |= cell.toObject().value("text").toString() == QStringLiteral("条码");
    EXPECT_TRUE(found) << run.out;
}

TEST(DumpCommand, RefusesWhatDoesNotLoad)
{
    TempHome home;
    home.write("bad.TMD", "TBRA but not a table");
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // A bad or missing file exits 1. A missing or extra file name exits 2, and so does an unknown
    // option, even when given with a bad file.
    const Case cases[] = {
        {{"dump", home.file("bad.TMD")}, 1},
        {{"dump", home.file("missing.TMD")}, 1},
        {{"dump"}, 2},
        {{"dump", "a", "b"}, 2},
        {{"dump", home.file("bad.TMD"), "--colour"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}
