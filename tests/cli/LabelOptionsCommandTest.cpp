/*
 * Tests how the Code 39 label options reach the encode, label and sheet commands: check character,
 * shown check character, Full ASCII, bar ratio and quiet zone. Expected output is rebuilt with the
 * same library call and a LabelOptions value, so each case only states which options its arguments
 * stand for. Options come from the stored settings and from the command line. StoredLabelOptions
 * sets the stored ones for one test and restores the defaults when it goes out of scope.
 */
#include "barcode/Code39.h"
#include "barcode/LabelRenderer.h"
#include "settings/LabelOptions.h"

#include "CliFiles.h"
#include "CliRun.h"
#include "TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Like encode's output: the module string built with the given options, plus a newline.
std::string ModulesLine(const QByteArray& text, const LabelOptions& options)
{
    return BuildModuleString(StandardPatternTable(), text, options).toStdString() + "\n";
}

// The stored label options for one test; the defaults again at its end, as the other tests
// of the program expect them.
class StoredLabelOptions {
public:
    // A failed store fails the test. The destructor stores a default LabelOptions, so later tests
    // see defaults even when this one fails midway.
    explicit StoredLabelOptions(const LabelOptions& options) { EXPECT_TRUE(LabelOptionsStore().Store(options)); }
    ~StoredLabelOptions() { LabelOptionsStore().Store({}); }
};

} // namespace

TEST(LabelOptionsCommand, EncodeAppliesEachOption)
{
    struct Case {
        QStringList arguments;
        LabelOptions options;
    };
    // --show-check-char implies the check character. The last case gives values equal to the
    // defaults and so must give the default output.
    const Case cases[] = {
        {{"--check-char"}, {.checkCharacter = true}},
        {{"--show-check-char"}, {.checkCharacter = true, .showCheckCharacter = true}},
        {{"--full-ascii"}, {.fullAscii = true}},
        {{"--ratio", "2.5"}, {.ratio = BarRatio::TwoAndAHalf}},
        {{"--ratio=3", "--quiet-zone", "10"}, {.ratio = BarRatio::Three, .quietZone = 10}},
        {{"--ratio", "2", "--quiet-zone", "3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The options follow the text, so they are parsed after it.
        const CliRun run = RunCli(QStringList{"encode", "ab-1"} + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, ModulesLine("ab-1", c.options));
    }
    // A check character and Full ASCII are characters of their own: "ab" is +A+BH.
    EXPECT_EQ(RunCli({"encode", "--full-ascii", "--check-char", "ab"}).out,
              BuildModuleString(StandardPatternTable(), "+A+BH").toStdString() + "\n");
}

TEST(LabelOptionsCommand, RatiosAndQuietZonesNotOfferedAreUsageErrors)
{
    // Bar ratios 4 and 2.2, quiet zone 5 and empty values are not among the values offered.
    const QString refused[][2] = {
        {"--ratio", "4"}, {"--ratio", "2.2"}, {"--ratio", ""}, {"--quiet-zone", "5"}, {"--quiet-zone", ""},
    };
    for (const auto& option : refused) {
        // Each refusal is tried on all three commands, each in a fresh home and with the other
        // arguments that command needs.
        for (const char* command : {"encode", "label", "sheet"}) {
            SCOPED_TRACE(std::string(command) + " " + option[0].toStdString() + " " + option[1].toStdString());
            TempHome home;
            QStringList arguments = {command, option[0], option[1]};
            if (QLatin1String(command) == QLatin1String("encode"))
                arguments += QStringList{"A"};
            else if (QLatin1String(command) == QLatin1String("label"))
                arguments += QStringList{"A", "-o", home.file("l.bmp")};
            else
                arguments += QStringList{"--export", "--home", home.path()};
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find(option[0].toStdString()), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
            // No output file may appear, so the refusal comes before anything is drawn or
            // exported.
            EXPECT_FALSE(QFile::exists(home.file("l.bmp")));
            EXPECT_FALSE(QFile::exists(home.file("barcode/1.jpg")));
        }
    }
}

TEST(LabelOptionsCommand, StoredOptionsApplyAndTheCommandLineAddsToThem)
{
    const StoredLabelOptions stored({.fullAscii = true, .ratio = BarRatio::Three});
    EXPECT_EQ(RunCli({"encode", "ab"}).out, ModulesLine("ab", {.fullAscii = true, .ratio = BarRatio::Three}));
    // Command-line options add to the stored ones: --ratio replaces the stored ratio, and
    // --check-char joins the stored Full ASCII.
    EXPECT_EQ(RunCli({"encode", "--ratio", "2.5", "--check-char", "ab"}).out,
              ModulesLine("ab", {.checkCharacter = true, .fullAscii = true, .ratio = BarRatio::TwoAndAHalf}));
}

TEST(LabelOptionsCommand, LabelAndSheetDrawWithTheOptions)
{
    TempHome home;
    const LabelOptions options{.checkCharacter = true,
                               .showCheckCharacter = true,
                               .fullAscii = true,
                               .ratio = BarRatio::TwoAndAHalf,
                               .quietZone = 10};
    // The same flags as in options, given once to label and once to sheet.
    const QStringList labelOptions = {"--show-check-char", "--full-ascii", "--ratio", "2.5", "--quiet-zone", "10"};

    ASSERT_EQ(RunCli(QStringList{"label", "ab-1", "-o", home.file("l.bmp")} + labelOptions).exitCode, 0);
    EXPECT_EQ(ReadAll(home.file("l.bmp")), RenderLabelPicture("ab-1", 96, options));

    // Serial 0998 with count 3 gives labels 0998, 0999 and 1000, so the next serial reported is
    // 1001.
    const CliRun run = RunCli(QStringList{"sheet", "--serial", "0998", "--count", "3", "--copies", "1", "--keep-width",
                                          "--export", "--home", home.path()}
                              + labelOptions);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "rows 3, labels 3, sheet 1 x 4, next serial 1001\n");
    // Exported labels are numbered from 1; the first keeps the serial's leading zero and is drawn
    // with the options.
    EXPECT_EQ(ReadAll(home.file("barcode/1.jpg")), RenderLabelPicture("0998", 96, options));
    EXPECT_EQ(ReadAll(home.file("barcode/3.jpg")), RenderLabelPicture("1000", 96, options));
}
