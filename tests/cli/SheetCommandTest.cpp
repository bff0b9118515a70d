/*
 * Tests the sheet command end to end. Each test builds a scratch program folder with TempHome,
 * runs the executable through RunSheet or QProcess, and checks the exit code, the one-line summary
 * on stdout, the stderr lines and the files left behind. code.txt in that folder holds the kept
 * serial sequence, which a run without --serial reads and advances under code.txt.lock. Exit 2
 * means a usage error, 1 a refusal or an unwritable output, and kExitUnverified a finished run
 * whose labels did not scan as their text.
 */
#include "batch/LabelExport.h"
#include "batch/LabelSession.h"
#include "cli/CliContext.h"
#include "settings/ExportChoice.h"
#include "settings/VerifyChoice.h"
#include "table/file/TableFile.h"
#include "table/model/GridCtrl.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/PictureButton.h"

#include "CliFiles.h"
#include "CliRun.h"
#include "LabelScan.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(SheetCommand, ContinuesTheKeptSequenceAndRewritesIt)
{
    TempHome home;
    // The first row keeps the stored text "0009" as written. The second is its numeric successor
    // "10", without the padding, and 11 is written back as the next serial.
    home.write(QStringLiteral("code.txt"), "0009");
    // A --tmd name without an extension gets ".TMD" appended, which is why the file read back is
    // d.TMD.
    const CliRun run = RunSheet({"--count", "2", "--copies", "1", "--tmd", home.file("d"), "--home", home.path()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("11"));
    EXPECT_EQ(SavedDataRows(home.file("d.TMD")), (DataRows{{"0009", "1"}, {"10", "1"}}));
    // With 4 columns, two labels fill part of one sheet row, so the sheet is 1 x 4. In general the
    // sheet rows are the labels divided by the columns, rounded up.
    EXPECT_EQ(run.out, "rows 2, labels 2, sheet 1 x 4, next serial 11\n");
}

TEST(SheetCommand, AGivenSerialLeavesTheKeptSequenceAlone)
{
    TempHome home;
    home.write(QStringLiteral("code.txt"), "500");
    // --down counts from 1 to 0 and then to -1. The prefix and suffix are upper-cased and lose
    // their space, giving AB1X and AB0X. With no --copies, each row records 4.
    const CliRun run = RunSheet({"--serial", "1", "--count", "3", "--down", "--prefix", "ab", "--suffix", " x", "--tmd",
                                 home.file("d.tmd"), "--home", home.path()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("500"));
    // Each saved row holds the label text and the copy count.
    EXPECT_EQ(SavedDataRows(home.file("d.tmd")), (DataRows{{"AB1X", "4"}, {"AB0X", "4"}, {"AB-1X", "4"}}));
    EXPECT_FALSE(QFile::exists(home.file("d.tmd.TMD"))) << "an extension in any case is kept";
}

TEST(SheetCommand, LayoutEditorValuesSizeTheSavedSheet)
{
    TempHome home;
    // 3 rows of 2 copies make 6 labels. At 5 columns that is 2 sheet rows.
    const CliRun run = RunSheet({"--serial", "7", "--count", "3", "--copies", "2", "--columns", "5", "--row-height",
                                 "50", "--col-width", "120", "--txm", home.file("s"), "--home", home.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    CGridCtrl sheet;
    ASSERT_TRUE(LoadTableFile(sheet, home.file("s.TXM")));
    EXPECT_EQ(sheet.GetRowCount(), 2);
    EXPECT_EQ(sheet.GetColumnCount(), 5);
    // The saved sheet holds 10 more than each given size: 50 becomes 60 and 120 becomes 130.
    EXPECT_EQ(sheet.GetRowHeight(1), 60);
    EXPECT_EQ(sheet.GetColumnWidth(4), 130);
    // The second sheet row holds only the sixth label, so only its first cell has a picture.
    EXPECT_TRUE(sheet.HasCellPicture(1, 0));
    EXPECT_FALSE(sheet.HasCellPicture(1, 1));
}

TEST(SheetCommand, BadOptionsAreUsageErrors)
{
    TempHome home;
    // These cases cover a non-number, trailing junk, an empty value, a fraction, an unknown
    // option, a flag given a value, a stray positional word, an empty serial or path, and an
    // option missing its value.
    const QStringList cases[] = {
        {"--count", "abc"},
        {"--copies", "4x"},
        {"--columns", ""},
        {"--row-height", "1.5"},
        {"--bogus"},
        {"--down=1"},
        {"1"},
        {"--serial", ""},
        {"--tmd", ""},
        {"--count"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = RunSheet(arguments + QStringList{"--home", home.path()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("vennory: "), std::string::npos);
        EXPECT_TRUE(run.out.empty());
    }
    // No case created code.txt, so each one was refused before the kept sequence was touched.
    EXPECT_FALSE(QFile::exists(home.file("code.txt")));
    // An empty --home is a usage error too, even with no other option.
    EXPECT_EQ(RunSheet({"--home", ""}).exitCode, 2);
}

TEST(SheetCommand, ExportOptionsOutsideTheirValuesOrWithoutExportAreUsageErrors)
{
    TempHome home;
    // The first five cases give values outside each option's set. The comma decimal "0,33mm" is
    // refused like "2.5". The last three give an export option without --export.
    const QStringList cases[] = {
        {"--export", "--export-format", "gif"},
        {"--export", "--export-format", ""},
        {"--export", "--export-names", "name"},
        {"--export", "--module", "2.5"},
        {"--export", "--module", "0,33mm"},
        {"--export-format", "png"},
        {"--export-names", "text"},
        {"--module", "0.33"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = RunSheet(arguments + QStringList{"--serial", "1", "--home", home.path()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("vennory: "), std::string::npos);
    }
    EXPECT_FALSE(QDir(home.file("barcode")).exists()) << "nothing was made";
}

// The settings window's choice is the run's, each option replacing its own part of it.
TEST(SheetCommand, ExportsAsTheSettingsChoseUnlessAnOptionSaysOtherwise)
{
    TempHome home;
    // The stored choice is SVG, text names and a 0.5 mm module. The first run replaces only the
    // format with PNG.
    ASSERT_TRUE(ExportChoiceStore().Store({ExportFormat::Svg, ExportNames::Text, 0.5}));
    const CliRun run = RunSheet({"--serial", "1", "--prefix", "a", "--count", "2", "--copies", "2", "--export",
                                 "--export-format", "png", "--home", home.path()});
    // This run takes every export part from the settings, so its single label is 7.svg.
    const CliRun stored = RunSheet(
        {"--serial", "7", "--count", "1", "--copies", "1", "--export", "--home", home.path()});
    // The store is reached without the home path, so it is reset before any ASSERT below can
    // return early and leave the choice set for other tests.
    ASSERT_TRUE(ExportChoiceStore().Store(ExportChoice()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(stored.exitCode, 0) << stored.err;

    QStringList names = QDir(home.file("barcode")).entryList(QDir::Files);
    names.sort();
    // With text names, a second copy gets "-2" after the label text. The prefix "a" appears
    // upper-cased as A.
    EXPECT_EQ(names, (QStringList{"7.svg", "A1-2.png", "A1.png", "A2-2.png", "A2.png"}));
    // The exported PNG must be pixel-equal to the label picture rendered in memory as BMP for the
    // same text.
    EXPECT_EQ(QImage(home.file("barcode/A2-2.png")).convertToFormat(QImage::Format_RGB32),
              QImage::fromData(RenderLabelPicture("A2"), "BMP").convertToFormat(QImage::Format_RGB32));
    // 3 + 13 + 13 + 12 + 3 modules of 0.5 mm.
    EXPECT_TRUE(ReadAll(home.file("barcode/7.svg")).contains("width=\"22mm\""));
}

TEST(SheetCommand, ColumnsAsTheWindowsEditorTakesThem)
{
    TempHome home;
    // "+12" is accepted and read as 12 by toInt. 1 and 99 are the ends of the accepted range.
    for (const char* columns : {"1", "+12", "99"}) {
        SCOPED_TRACE(columns);
        const CliRun run = RunSheet(
            {"--serial", "1", "--copies", "1", "--columns", columns, "--txm", home.file("s"), "--home", home.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        CGridCtrl sheet;
        ASSERT_TRUE(LoadTableFile(sheet, home.file("s.TXM")));
        EXPECT_EQ(sheet.GetColumnCount(), QString::fromLatin1(columns).toInt());
    }
    // 0, -1 and 100000 once made one column without a word.
    for (const char* columns : {"0", "-1", "100", "100000", "99999999999999999999"}) {
        SCOPED_TRACE(columns);
        const CliRun refused = RunSheet({"--serial", "1", "--columns", columns, "--home", home.path()});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("--columns needs an integer from 1 to 99, not '" + std::string(columns) + "'"),
                  std::string::npos)
            << refused.err;
    }
}

// A folder at a table file's name once became "FOLDER.TXM" beside it.
TEST(SheetCommand, AFolderAsTableFileIsRefusedBeforeAnySerialIsTaken)
{
    TempHome home;
    home.write(QStringLiteral("code.txt"), "5");
    ASSERT_TRUE(QDir(home.path()).mkdir("out"));
    for (const char* option : {"--txm", "--tmd"}) {
        SCOPED_TRACE(option);
        // Both table options refuse a path that is a folder with exit 1, before anything is
        // printed.
        const CliRun run = RunSheet({option, home.file("out"), "--home", home.path()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "vennory: cannot write " + home.file("out").toStdString() + ": it is a folder\n");
        EXPECT_EQ(run.out, "");
    }
    // A folder at the name the extension makes.
    ASSERT_TRUE(QDir(home.path()).mkdir("made.TXM"));
    // "made" has no extension, so ".TXM" is appended, and the folder check applies to that made
    // name.
    const CliRun run = RunSheet({"--txm", home.file("made"), "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vennory: cannot write " + home.file("made.TXM").toStdString() + ": it is a folder\n");

    // The listing holds only the three entries made here. No table file, exported picture or
    // code.txt.lock was created.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"code.txt", "made.TXM", "out"}));
    EXPECT_TRUE(QDir(home.file("out")).isEmpty());
    EXPECT_TRUE(QDir(home.file("made.TXM")).isEmpty());
    // code.txt is unchanged, so no serial was taken before the refusal.
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("5"));
}

// Another run holding code.txt.lock (held here as another process would, on its own open
// file) makes this one wait, then go on from what that run left in code.txt.
TEST(SheetCommand, WaitsForAnotherRunOnTheSameFolder)
{
    TempHome home;
    home.write(QStringLiteral("code.txt"), "1");
    // O_CLOEXEC keeps the started run from inheriting this descriptor. A flock lock lasts while
    // any descriptor of its open file is open, so an inherited copy would keep the lock held after
    // close.
    const int other = open(QFile::encodeName(home.file("code.txt.lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                           0644);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the test fail at once, rather than hang, if the lock is already held.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    std::thread otherRun([&] {
        // The run is started meanwhile and must block on the lock for these 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        home.write(QStringLiteral("code.txt"), "20");
        // Closing the only descriptor releases the lock, after "20" is already in code.txt.
        close(other);
    });
    const CliRun run = RunSheet({"--count", "2", "--copies", "1", "--tmd", home.file("d"), "--home", home.path()});
    otherRun.join();

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Starting from 20 rather than 1 shows the run read code.txt only after the lock was released.
    EXPECT_EQ(SavedDataRows(home.file("d.TMD")), (DataRows{{"20", "1"}, {"21", "1"}}));
    EXPECT_EQ(home.read(QStringLiteral("code.txt")), QByteArray("22"));
}

// Two operators at once on one program folder, as two processes started together: every
// round the two runs take disjoint serials and code.txt ends after both.
TEST(SheetCommand, RunsAtOnceOnOneFolderTakeDisjointSerials)
{
    TempHome home;
    constexpr int kRounds = 50;
    constexpr int kCount = 5;
    int start = 1;
    home.write(QStringLiteral("code.txt"), "1");
    // The serial is read from the end of the summary line, for example "next serial 6".
    const QRegularExpression next(QStringLiteral("next serial (\\d+)\n$"));
    // The sanitizer's leak check at every exit is the other tests' business; here it would
    // be a third of a hundred short runs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // The leak-check switch is appended to any ASAN_OPTIONS already set, so other sanitizer
    // settings are kept.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options.isEmpty() ? QStringLiteral("detect_leaks=0")
                                                                         : options + QStringLiteral(":detect_leaks=0"));
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QProcess runs[2];
        for (QProcess& run : runs)
            run.setProcessEnvironment(environment);
        // Both runs start before either is waited on, so they contend for the same code.txt.
        for (QProcess& run : runs)
            run.start(QStringLiteral(VENNORY_EXECUTABLE),
                      {"sheet", "--count", QString::number(kCount), "--copies", "1", "--home", home.path()});
        std::set<int> nextSerials;
        for (QProcess& run : runs) {
            ASSERT_TRUE(run.waitForFinished(120000));
            ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
            const QRegularExpressionMatch said = next.match(QString::fromUtf8(run.readAllStandardOutput()));
            ASSERT_TRUE(said.hasMatch());
            nextSerials.insert(said.captured(1).toInt());
        }
        // With start 1 and a count of 5, one run must report 6 and the other 11. Overlapping
        // serials would give two equal values, which collapse into a one-element set.
        ASSERT_EQ(nextSerials, (std::set<int>{start + kCount, start + 2 * kCount}));
        ASSERT_EQ(home.read(QStringLiteral("code.txt")), QByteArray::number(start + 2 * kCount));
        // The next round starts from what code.txt now holds.
        start += 2 * kCount;
    }
}

TEST(SheetCommand, RefusalsAreFailuresWithTheOperatorsMessage)
{
    TempHome home;
    // With no --serial and no code.txt there is no serial to start from. The operator's message is
    // printed along with a hint naming --serial.
    CliRun run = RunSheet({"--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("抱歉~ 流水号不能为空!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--serial"), std::string::npos);

    // A copy count this large passes the parser but is refused as too many labels, with exit 1
    // rather than 2.
    run = RunSheet({"--serial", "1", "--copies", "100000000", "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("抱歉~ 条码数量太多!"), std::string::npos) << run.err;
}

TEST(SheetCommand, UnwritableOutputsFail)
{
    TempHome home;
    // A plain file named barcode stands where the export folder would go, so every picture write
    // fails.
    home.write(QStringLiteral("barcode"), "not a folder");
    const CliRun run = RunSheet({"--serial", "1", "--tmd", home.file("missing/d"), "--export", "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing/d.TMD"), std::string::npos) << run.err;
    // The run has the default single row of 4 copies, and the message counts all 4 as failed. The
    // missing folder for the TMD is also named in the same error output.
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
        // No prompt was raised, so the window accepted every value.
        ASSERT_TRUE(prompts.messages.empty());
        ASSERT_TRUE(SaveTableFile(session.dataTable(), windowHome.file("d.TMD")));
        ASSERT_TRUE(SaveTableFile(session.layoutTable(), windowHome.file("s.TXM")));
        // 5 rows of 4 copies make 20 exported pictures.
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
    QStringList labels;
    for (int i = 1; i <= 20; ++i)
        labels.append(cliHome.file(QStringLiteral("barcode/%1.jpg").arg(i)));
    const QStringList scanned = ScanLabelFiles(labels, cliHome.path());
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const QString& label = labels[i - 1];
        EXPECT_EQ(ReadAll(label), ReadAll(windowHome.file(QStringLiteral("barcode/%1.jpg").arg(i))));
        // The files are named .jpg but hold BMP data, which starts with "BM".
        EXPECT_TRUE(ReadAll(label).startsWith("BM"));
        // Labels are numbered copy by copy within a row. For example, labels 5 to 8 give (i-1)/4+1
        // = 2, the second serial.
        EXPECT_EQ(scanned.value(i - 1), QString::number((i - 1) / 4 + 1));
    }
    // The window home is not checked here. Only the command's folder must have no code.txt.
    EXPECT_FALSE(QFile::exists(cliHome.file("code.txt"))) << "--serial leaves the kept sequence alone";
}

// The label check on the command line: one stderr line a label whose bars say something
// else, exit 3 once every output is written; --no-verify and the settings switch skip it.
TEST(SheetCommand, LabelsThatDoNotScanAsTheirTextAreListedAndExitThree)
{
    struct Case {
        const char* name;
        QString prefix;
        QString firstLine; // for row 1, serial 7
    };
    const Case cases[] = {
        {"a two-byte character", QStringLiteral("批次"), QStringLiteral("\"批次7\" reads as \"7\"")},
        {"a byte outside the 44", QStringLiteral("#"), QStringLiteral("\"#7\" reads as \"7\"")},
        {"star inside", QStringLiteral("A*"), QStringLiteral("\"A*7\" ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const QStringList arguments{
            "--serial",     "7",     "--count",      "2",        "--copies", "3",        "--prefix", c.prefix, "--txm",
            home.file("s"), "--tmd", home.file("d"), "--export", "--home",   home.path()};
        const CliRun run = RunSheet(arguments);
        EXPECT_EQ(run.exitCode, kExitUnverified) << run.err;
        // Stderr must hold exactly one line for each of the 2 rows, with empty lines dropped.
        const QStringList lines = QString::fromStdString(run.err).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << run.err;
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("vennory: label check: row 1: ") + c.firstLine)) << run.err;
        // Each line counts the row's labels, which is 3, matching --copies.
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" (3 labels)"))) << run.err;
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("vennory: label check: row 2: "))) << run.err;
        // Every output is still written.
        EXPECT_TRUE(QFile::exists(home.file("s.TXM")));
        EXPECT_TRUE(QFile::exists(home.file("d.TMD")));
        EXPECT_TRUE(QFile::exists(home.file("barcode/6.jpg")));
        // Serial 7 with a count of 2 leaves 9 as the next serial. 6 labels at 4 columns give 2
        // sheet rows.
        EXPECT_EQ(run.out, "rows 2, labels 6, sheet 2 x 4, next serial 9\n");

        // With the same arguments plus --no-verify, nothing is checked, so the run exits 0 with no
        // stderr.
        const CliRun skipped = RunSheet(arguments + QStringList{"--no-verify"});
        EXPECT_EQ(skipped.exitCode, 0) << skipped.err;
        EXPECT_EQ(skipped.err, "");
    }

    TempHome home;
    // Storing false in both fields turns the check off without --no-verify. The store is reset
    // before the assertions below.
    ASSERT_TRUE(VerifyChoiceStore().Store({false, false}));
    const CliRun off = RunSheet({"--serial", "7", "--prefix", "#", "--home", home.path()});
    ASSERT_TRUE(VerifyChoiceStore().Store({}));
    EXPECT_EQ(off.exitCode, 0) << off.err;
    EXPECT_EQ(off.err, "");
}

TEST(SheetCommand, AGoodRunOfTenThousandLabelsChecksOut)
{
    TempHome home;
    // 2500 rows of 4 copies make 10000 labels. Starting at 100000, the next serial is 102500.
    const CliRun run = RunSheet(
        {"--serial", "100000", "--count", "2500", "--copies", "4", "--prefix", "SN-", "--home", home.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Empty stderr means every one of the 10000 labels scanned back as its text.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "rows 2500, labels 10000, sheet 2500 x 4, next serial 102500\n");
}

} // namespace
