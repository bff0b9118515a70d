/*
 * Tests the command-line front end in two ways. In process, RunCli returns the exit code, standard
 * output and standard error as strings, and ParseCommandLine exposes the parsed fields. As the
 * built executable, the program is started by QProcess with the display variables removed.
 * Expected outputs are rebuilt with the same library calls the commands use (BuildModuleString,
 * RenderLabelPicture) rather than stored, so the tests check the wiring of the commands. Exit
 * codes follow one scheme: 0 for success, 1 for a run that failed at its work, 2 for a usage
 * error.
 */
#include "CliFiles.h"
#include "CliRun.h"
#include "barcode/Code39.h"
#include "barcode/LabelRenderer.h"
#include "text/GbkText.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Expected standard output of encode: the module string the library builds from the GBK bytes,
// followed by one newline, so it compares with run.out directly.
std::string ModulesLine(const QByteArray& gbk)
{
    return BuildModuleString(StandardPatternTable(), gbk).toStdString() + "\n";
}

TEST(CommandLine, EncodePrintsTheModulesOfTheText)
{
    struct Case {
        QStringList arguments;
        QByteArray gbk;
    };
    // Each case pairs the arguments with the GBK bytes that encode must receive. '--' makes '-5' a
    // text rather than an option, a lone '-' is already a text, and a --home before the command
    // leaves the output unchanged.
    const Case cases[] = {
        {{"encode", "A"}, "A"},         {{"encode", ""}, ""},   {{"encode", "ABC123"}, "ABC123"},
        {{"encode", "中"}, "\xD6\xD0"}, // UTF-8 in, GBK bytes encoded
        {{"encode", "--", "-5"}, "-5"}, {{"encode", "-"}, "-"}, {{"--home", "/tmp", "encode", "7"}, "7"},
    };
    for (const Case& c : cases) {
        // Each failure inside the loop carries the argument list, so the failing case among the
        // seven can be told apart.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, ModulesLine(c.gbk));
        EXPECT_EQ(run.err, "");
    }
    // The bare start/stop symbol: 31 modules.
    EXPECT_EQ(RunCli({"encode", ""}).out.size(), 32u);
}

TEST(CommandLine, LabelWritesWhatThePreviewCaptures)
{
    TempHome home;
    // The three variants put -o after the text, before it, and as --output=; all must write the
    // same file.
    const QString file = home.file("label.bmp");
    const QStringList variants[] = {
        {"label", "123", "-o", file},
        {"label", "-o", file, "123"},
        {"label", "--output=" + file, "123"},
    };
    for (const QStringList& arguments : variants) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // Removing the file first keeps a variant from passing on bytes that an earlier variant
        // left.
        QFile::remove(file);
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        // The file must equal, byte for byte, what RenderLabelPicture gives for the same text with
        // 96, so the command draws through the preview's renderer.
        EXPECT_EQ(ReadAll(file), RenderLabelPicture("123", 96));
    }
    // The empty text: the bare symbol, 54 + 188 * 60 bytes.
    ASSERT_EQ(RunCli({"label", "", "-o", file}).exitCode, 0);
    // Traced: 54 + 188 * 60 = 54 + 11280 = 11334 bytes.
    EXPECT_EQ(ReadAll(file).size(), 11334);
}

TEST(CommandLine, LabelThatCannotBeWrittenFailsWithOneLineNamingTheFile)
{
    TempHome home;
    // None of the three folders on this path exists, so the file cannot be created at all.
    const QString missingFolder = home.file("no/such/folder/label.bmp");
    CliRun run = RunCli({"label", "1", "-o", missingFolder});
    EXPECT_EQ(run.exitCode, 1);
    // The single error line must carry the full path as given; counting newlines pins the message
    // to exactly one line.
    EXPECT_NE(run.err.find(missingFolder.toStdString()), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;

    // A folder in the way: the folder stays as it was.
    ASSERT_TRUE(QDir(home.path()).mkdir("taken"));
    // A folder at the output name must fail the run with 1 and still be a folder afterwards,
    // neither removed nor replaced.
    run = RunCli({"label", "1", "-o", home.file("taken")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QFileInfo(home.file("taken")).isDir());
}

TEST(CommandLine, UsageErrorsExitWithTwoAndPointToHelp)
{
    // The usage errors: an unknown command or option, --home without a value or with an empty one,
    // encode with no text, two texts, or a text starting with '-' and no '--', label without -o,
    // its file or its text, or with two texts, and no arguments at all.
    const QStringList cases[] = {
        {"frobnicate"},
        {"--frobnicate"},
        {"--home"},
        {"--home="},
        {"encode"},
        {"encode", "A", "B"},
        {"encode", "-5"},
        {"encode", "--bogus", "A"},
        {"label", "1"},
        {"label", "-o"},
        {"label", "-o", "x.bmp"},
        {"label", "1", "2", "-o", "x.bmp"},
        {},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = RunCli(arguments);
        // Every usage error exits 2, prints nothing on standard output and names the help command
        // in its message.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("vennory --help"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, HelpListsCommandsAndOptions)
{
    // Both spellings, and a --home before them, must give the full help.
    const QStringList helpRequests[] = {{"--help"}, {"-h"}, {"--home", "/tmp", "-h"}};
    for (const QStringList& arguments : helpRequests) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // Each word is searched for anywhere in standard output, so only its presence is checked,
        // not its place.
        for (const char* word : {"encode TEXT", "label TEXT -o FILE", "--home DIR", "VENNORY_HOME", "xvfb-run"})
            EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
    // --help after a command prints that command's help and still exits 0.
    const CliRun commandHelp = RunCli({"label", "--help"});
    EXPECT_EQ(commandHelp.exitCode, 0);
    EXPECT_NE(commandHelp.out.find("label TEXT -o FILE"), std::string::npos);
}

TEST(CommandLine, VersionIsPrintedAndNothingElseRuns)
{
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"--home", "/tmp", "--version"}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0);
        // String-literal concatenation joins the build's version macro into the expected line.
        EXPECT_EQ(run.out, "vennory " VENNORY_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
    // The flag is checked on the parsed line as well as in the output; the executable test below
    // shows --version exiting 0 without a display.
    EXPECT_TRUE(ParseCommandLine({"--version"}).line->version) << "the window does not open";
    // --version takes no value, so giving it one is a usage error.
    EXPECT_EQ(RunCli({"--version=5"}).exitCode, 2);
    EXPECT_NE(RunCli({"--help"}).out.find("--version"), std::string::npos);
}

TEST(CommandLine, ParsesHomeBeforeTheCommand)
{
    // Options before the command belong to the program; everything after the command name, -o
    // included, is kept unparsed as the command's arguments.
    ParsedCommandLine parsed = ParseCommandLine({"--home", "/srv/v", "label", "1", "-o", "f"});
    ASSERT_TRUE(parsed.line.has_value());
    EXPECT_EQ(parsed.line->homeOption, "/srv/v");
    EXPECT_EQ(parsed.line->command, "label");
    EXPECT_EQ(parsed.line->arguments, (QStringList{"1", "-o", "f"}));

    // The '=' spelling also sets home; with nothing after it, the command stays empty.
    parsed = ParseCommandLine({"--home=/srv/w"});
    ASSERT_TRUE(parsed.line.has_value());
    EXPECT_EQ(parsed.line->homeOption, "/srv/w");
    EXPECT_TRUE(parsed.line->command.isEmpty()) << "no command: the window";
}

// The desktop starts `vennory FILE`; a mistyped command must still be called one.
TEST(CommandLine, AFileInPlaceOfACommandIsForTheWindow)
{
    struct Case {
        QStringList arguments;
        const char* openFile; // nullptr: a usage error
    };
    // Names with a table extension in either letter case and a path with slashes open in the
    // window. Two files, or a bare word that is not a command, are usage errors.
    const Case cases[] = {
        {{"sheet.TXM"}, "sheet.TXM"},  {{"--home", "/srv/v", "data.tmd"}, "data.tmd"},
        {{"codes.CSV"}, "codes.CSV"},  {{"/media/usb/labels"}, "/media/usb/labels"},
        {{"a.TXM", "b.TXM"}, nullptr}, {{"sheetx"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ParsedCommandLine parsed = ParseCommandLine(c.arguments);
        if (!c.openFile) {
            EXPECT_FALSE(parsed.line.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.line.has_value()) << parsed.error.toStdString();
        EXPECT_EQ(parsed.line->openFile, QString::fromUtf8(c.openFile));
        EXPECT_TRUE(parsed.line->command.isEmpty()) << "the window opens";
    }
    // 'sheet' could be a file name as well as a command; parsing chooses the command.
    EXPECT_EQ(ParseCommandLine({"sheet"}).line->command, "sheet") << "a command wins over a file of its name";
}

// ---------------------------------------------------------------- the real executable

struct ProcessRun {
    // -1 when the process did not exit normally, so a crash never matches a real exit code.
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ProcessRun RunExecutable(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VENNORY_EXECUTABLE), arguments);
    // Waits up to 60 seconds; on a timeout the failure is recorded, but whatever output was read
    // is still returned.
    EXPECT_TRUE(process.waitForFinished(60000)) << "vennory did not finish";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QProcessEnvironment WithoutDisplay()
{
    // Starts from the test's own environment and removes the variables Qt uses to find a display
    // or choose a platform, so the child sees no display on either X11 or Wayland.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

TEST(Executable, CommandsRunWithoutADisplay)
{
    TempHome home;
    // encode, label, their failures, help and version must all work with no display, since none of
    // them opens a window.
    ProcessRun run = RunExecutable({"encode", "ABC123"}, WithoutDisplay());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), ModulesLine("ABC123"));

    run = RunExecutable({"label", "ABC123", "-o", home.file("l.bmp")}, WithoutDisplay());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(home.file("l.bmp")), RenderLabelPicture("ABC123", 96));

    EXPECT_EQ(RunExecutable({"label", "1", "-o", home.file("none/l.bmp")}, WithoutDisplay()).exitCode, 1);
    EXPECT_EQ(RunExecutable({"bogus"}, WithoutDisplay()).exitCode, 2);
    EXPECT_EQ(RunExecutable({"--help"}, WithoutDisplay()).exitCode, 0);
    run = RunExecutable({"--version"}, WithoutDisplay());
    EXPECT_EQ(run.exitCode, 0) << "no window, so no display needed";
    EXPECT_EQ(run.out.toStdString(), "vennory " VENNORY_VERSION "\n");
}

TEST(Executable, WindowWithoutDisplaySaysSoInOneLine)
{
    // With no arguments the window is asked for; without a display the run must fail with 1 and
    // one line naming the reason, the help command and the xvfb-run wrapper.
    const ProcessRun run = RunExecutable({}, WithoutDisplay());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("display"));
    EXPECT_TRUE(run.err.contains("vennory --help"));
    EXPECT_TRUE(run.err.contains("xvfb-run"));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(Executable, WindowRefusesAMissingProgramFolder)
{
    TempHome home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window path start with no display, so the run reaches the
    // check of the home folder.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The home folder given does not exist; the error must name its path.
    const ProcessRun run = RunExecutable({"--home", home.file("missing")}, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(home.file("missing").toUtf8())) << run.err.toStdString();
}

} // namespace
