/*
 * Checks `sheet --from`, which takes label codes and per-row copies from a list file or from
 * standard input instead of a serial run. Each test drives the program through RunSheet or a
 * QProcess inside a TempHome, then checks the exit code, the stdout and stderr text and the saved
 * TMD data rows. Exit 0 is success, 1 a list that cannot be read, and 2 a usage error. The last
 * test holds the command to what the window's Open and generate steps write.
 */
#include "batch/LabelExport.h"
#include "batch/LabelSession.h"
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"
#include "window/CommandController.h"
#include "window/widgets/PictureButton.h"

#include "CliFiles.h"
#include "CliRun.h"
#include "LabelScan.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(SheetFromList, TakesTheCodesOfTheListAndLeavesCodeTxtAlone)
{
    TempHome home;
    home.write(QStringLiteral("code.txt"), "500");
    // The header line is dropped and the blank line skipped. The quoted code loses its quotes,
    // AB-2 has no copies and takes --copies 3, and AB-3 keeps its row with 0 copies, so the labels
    // are 2 + 3 + 0 = 5.
    home.write(QStringLiteral("list.csv"), QStringToGbk(QStringLiteral("条码;数量\n\"AB-1\";2\n\nAB-2\nAB-3;0\n")));
    const CliRun run = RunSheet(
        {"--from", home.file("list.csv"), "--copies", "3", "--tmd", home.file("d"), "--home", home.path()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SavedDataRows(home.file("d.TMD")), (DataRows{{"AB-1", "2"}, {"AB-2", "3"}, {"AB-3", "0"}}));
    EXPECT_EQ(run.out, "rows 3, labels 5, sheet 2 x 4\n");
    // The list replaces the serial counter, so code.txt keeps its 500 and no lock file is left
    // behind.
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("500"));
    EXPECT_FALSE(QFile::exists(home.file("code.txt.lock")));
}

TEST(SheetFromList, ABadLineFailsWithItsNumberAndWritesNothing)
{
    TempHome home;
    home.write(QStringLiteral("bad.txt"), "A\nB\nC\nD\nE\nF\nG\t10000\n");
    const CliRun run = RunSheet({"--from", home.file("bad.txt"), "--tmd", home.file("d"), "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vennory: " + home.file("bad.txt").toStdString()
                           + " line 7: the copies are not a whole number from 0 to 9999; nothing was loaded\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(QFile::exists(home.file("d.TMD")));

    // A list file that does not exist is the same kind of failure, exit 1, naming the path.
    const CliRun missing = RunSheet({"--from", home.file("missing.txt"), "--home", home.path()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read " + home.file("missing.txt").toStdString()), std::string::npos);
}

TEST(SheetFromList, TakesThePlaceOfTheSerialOptions)
{
    TempHome home;
    home.write(QStringLiteral("l.txt"), "A\n");
    // Each of these serial options, given beside --from, must be refused on its own with exit 2.
    const QStringList conflicts[] = {
        {"--serial", "1"}, {"--count", "2"}, {"--down"}, {"--prefix", "X"}, {"--suffix", "Y"},
    };
    for (const QStringList& conflict : conflicts) {
        SCOPED_TRACE(conflict.join(' ').toStdString());
        const CliRun run = RunSheet(QStringList{"--from", home.file("l.txt")} + conflict
                                    + QStringList{"--home", home.path()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("--from takes the place of"), std::string::npos) << run.err;
    }
    // --from with no value, or with an empty one, is a usage error as well.
    EXPECT_EQ(RunSheet({"--from"}).exitCode, 2);
    EXPECT_EQ(RunSheet({"--from", ""}).exitCode, 2);
}

// The list through a pipe, as another system's export would hand it over.
TEST(SheetFromList, ReadsStandardInput)
{
    TempHome home;
    QProcess process;
    process.start(QStringLiteral(VENNORY_EXECUTABLE),
                  {"sheet", "--from", "-", "--copies", "1", "--tmd", home.file("d"), "--home", home.path()});
    ASSERT_TRUE(process.waitForStarted());
    // CRLF line ends and a comma separator; X1 has no copies and takes --copies 1.
    process.write("\xEF\xBB\xBF"
                  "X1\r\nX2,2\r\n");
    process.closeWriteChannel();
    // Waits up to 60 s so a slow start does not fail the test.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(SavedDataRows(home.file("d.TMD")), (DataRows{{"X1", "1"}, {"X2", "2"}}));

    QProcess bad;
    bad.start(QStringLiteral(VENNORY_EXECUTABLE), {"sheet", "--from", "-", "--home", home.path()});
    ASSERT_TRUE(bad.waitForStarted());
    bad.write("A\n\"B\n");
    bad.closeWriteChannel();
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_EQ(bad.exitCode(), 1);
    EXPECT_TRUE(bad.readAllStandardError().startsWith("vennory: standard input line 2: cannot be read"));
}

// 打开 of a list, 生成条形码 and saving in the window write what `sheet --from` writes, and
// the labels scan back to the codes of the list.
TEST(SheetFromList, WritesWhatTheWindowWrites)
{
    // Neither side gives --copies; L-2, which has no copies, comes out as four labels in the
    // expected texts below, so there are 2 + 4 + 1 = 7 label pictures.
    const QByteArray list = "code,copies\nL-1,2\nL-2\nL-3,1\n";
    TempHome windowHome;
    {
        windowHome.write(QStringLiteral("l.csv"), list);
        LabelSession session;
        MainWindow window(session, ProgramDirectory(windowHome.path()));
        ScriptedPrompts prompts;
        window.SetPrompts(prompts);
        // The scripted file dialog answers Open with the list.
        prompts.fileAnswers = {windowHome.file("l.csv")};
        window.commands().Open();
        window.controls().generateLabelsButton->click();
        // Any message prompt here would mean the generate step failed.
        ASSERT_TRUE(prompts.messages.empty());
        ASSERT_TRUE(SaveTableFile(session.dataTable(), windowHome.file("d.TMD")));
        ASSERT_TRUE(SaveTableFile(session.layoutTable(), windowHome.file("s.TXM")));
    }

    TempHome cliHome;
    cliHome.write(QStringLiteral("l.csv"), list);
    // The command runs in a separate home with the same list, so the two sets of output cannot
    // share files.
    const CliRun run = RunSheet({"--from", cliHome.file("l.csv"), "--txm", cliHome.file("s.TXM"), "--tmd",
                                 cliHome.file("d.TMD"), "--export", "--home", cliHome.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The data and layout files must be the same byte for byte.
    EXPECT_EQ(ReadAll(cliHome.file("d.TMD")), ReadAll(windowHome.file("d.TMD")));
    EXPECT_EQ(ReadAll(cliHome.file("s.TXM")), ReadAll(windowHome.file("s.TXM")));
    const QStringList texts = {"L-1", "L-1", "L-2", "L-2", "L-2", "L-2", "L-3"};
    ASSERT_EQ(QDir(cliHome.file("barcode")).entryList(QDir::Files).size(), texts.size());
    QStringList labels;
    // Label pictures are numbered from 1.jpg in label order.
    for (qsizetype i = 0; i < texts.size(); ++i)
        labels.append(cliHome.file(QStringLiteral("barcode/%1.jpg").arg(i + 1)));
    const QStringList scanned = ScanLabelFiles(labels, cliHome.path());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scanned.value(i), texts[i]);
    }
}

} // namespace
