#include "batch/LabelExport.h"
#include "batch/LabelSession.h"
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/PictureButton.h"

#include "CliRun.h"
#include "LabelScan.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

namespace {

CliRun RunSheet(const QStringList& arguments) { return RunCli(QStringList{QStringLiteral("sheet")} + arguments); }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Barcode texts and copies of a saved data table.
std::vector<std::pair<GbkText, GbkText>> SavedDataRows(const QString& file)
{
    CGridCtrl table;
    std::vector<std::pair<GbkText, GbkText>> rows;
    if (!LoadTableFile(table, file))
        return {{"<not a table file>", ""}};
    for (int row = 1; row < table.GetRowCount(); ++row)
        rows.emplace_back(table.GetCellText(row, 1), table.GetCellText(row, 2));
    return rows;
}

using Rows = std::vector<std::pair<GbkText, GbkText>>;

TEST(SheetCommand, ContinuesTheKeptSequenceAndRewritesIt)
{
    TempHome home;
    home.write(QStringLiteral("code.txt"), "0009");
    const CliRun run = RunSheet({"--count", "2", "--copies", "1", "--tmd", home.file("d"), "--home", home.path()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("11"));
    EXPECT_EQ(SavedDataRows(home.file("d.TMD")), (Rows{{"0009", "1"}, {"10", "1"}}));
    EXPECT_EQ(run.out, "rows 2, labels 2, sheet 1 x 4, next serial 11\n");
}

TEST(SheetCommand, AGivenSerialLeavesTheKeptSequenceAlone)
{
    TempHome home;
    home.write(QStringLiteral("code.txt"), "500");
    const CliRun run = RunSheet({"--serial", "1", "--count", "3", "--down", "--prefix", "ab", "--suffix", " x",
                                   "--tmd", home.file("d.tmd"), "--home", home.path()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("500"));
    EXPECT_EQ(SavedDataRows(home.file("d.tmd")), (Rows{{"AB1X", "4"}, {"AB0X", "4"}, {"AB-1X", "4"}}));
    EXPECT_FALSE(QFile::exists(home.file("d.tmd.TMD"))) << "an extension in any case is kept";
}

TEST(SheetCommand, LayoutEditorValuesSizeTheSavedSheet)
{
    TempHome home;
    const CliRun run = RunSheet({"--serial", "7", "--count", "3", "--copies", "2", "--columns", "5",
                                   "--row-height", "50", "--col-width", "120", "--txm", home.file("s"), "--home",
                                   home.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    CGridCtrl sheet;
    ASSERT_TRUE(LoadTableFile(sheet, home.file("s.TXM")));
    EXPECT_EQ(sheet.GetRowCount(), 2);
    EXPECT_EQ(sheet.GetColumnCount(), 5);
    EXPECT_EQ(sheet.GetRowHeight(1), 60);
    EXPECT_EQ(sheet.GetColumnWidth(4), 130);
    EXPECT_TRUE(sheet.HasCellPicture(1, 0));
    EXPECT_FALSE(sheet.HasCellPicture(1, 1));
}

TEST(SheetCommand, BadOptionsAreUsageErrors)
{
    TempHome home;
    const QStringList cases[] = {
        {"--count", "abc"}, {"--copies", "4x"}, {"--columns", ""}, {"--row-height", "1.5"}, {"--bogus"},
        {"--down=1"},       {"1"},              {"--serial", ""},  {"--tmd", ""},           {"--count"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = RunSheet(arguments + QStringList{"--home", home.path()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("vennory: "), std::string::npos);
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(QFile::exists(home.file("code.txt")));
    EXPECT_EQ(RunSheet({"--home", ""}).exitCode, 2);
}

TEST(SheetCommand, RefusalsAreFailuresWithTheOperatorsMessage)
{
    TempHome home;
    CliRun run = RunSheet({"--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("抱歉~ 流水号不能为空!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--serial"), std::string::npos);

    run = RunSheet({"--serial", "1", "--copies", "100000000", "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("抱歉~ 条码数量太多!"), std::string::npos) << run.err;
}

TEST(SheetCommand, UnwritableOutputsFail)
{
    TempHome home;
    home.write(QStringLiteral("barcode"), "not a folder");
    const CliRun run = RunSheet({"--serial", "1", "--tmd", home.file("missing/d"), "--export", "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing/d.TMD"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("4 of 4 labels"), std::string::npos) << run.err;
}

// The window, clicked through the same steps, writes the same files as the command, and
// every exported label scans back to the text of its row.
TEST(SheetCommand, WritesWhatTheWindowWrites)
{
    TempHome windowHome;
    {
        LabelSession session;
        MainWindow window(session, ProgramDirectory(windowHome.path()));
        ScriptedPrompts prompts;
        window.SetPrompts(prompts);
        const MainWindowControls& controls = window.controls();
        controls.serialField->SetText(QStringLiteral("1"));
        controls.rowCountField->SetText(QStringLiteral("5"));
        controls.copiesField->SetText(QStringLiteral("4"));
        controls.generateSerialButton->click();
        controls.generateLabelsButton->click();
        ASSERT_TRUE(prompts.messages.empty());
        ASSERT_TRUE(SaveTableFile(session.dataTable(), windowHome.file("d.TMD")));
        ASSERT_TRUE(SaveTableFile(session.layoutTable(), windowHome.file("s.TXM")));
        ASSERT_EQ(ExportLabelImages(session.labelImages(), windowHome.file("barcode")).written, 20);
    }

    TempHome cliHome;
    QProcess process;
    process.start(QStringLiteral(VENNORY_EXECUTABLE),
                  {"sheet", "--serial", "1", "--count", "5", "--copies", "4", "--columns", "4", "--txm",
                   cliHome.file("s.TXM"), "--tmd", cliHome.file("d.TMD"), "--export", "--home", cliHome.path()});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    EXPECT_EQ(ReadAll(cliHome.file("d.TMD")), ReadAll(windowHome.file("d.TMD")));
    EXPECT_EQ(ReadAll(cliHome.file("s.TXM")), ReadAll(windowHome.file("s.TXM")));
    EXPECT_EQ(QDir(cliHome.file("barcode")).entryList(QDir::Files).size(), 20);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const QString label = cliHome.file(QStringLiteral("barcode/%1.jpg").arg(i));
        EXPECT_EQ(ReadAll(label), ReadAll(windowHome.file(QStringLiteral("barcode/%1.jpg").arg(i))));
        EXPECT_TRUE(ReadAll(label).startsWith("BM"));
        EXPECT_EQ(ScanLabelFile(label, cliHome.path()), QString::number((i - 1) / 4 + 1));
    }
    EXPECT_FALSE(QFile::exists(cliHome.file("code.txt"))) << "--serial leaves the kept sequence alone";
}

} // namespace
