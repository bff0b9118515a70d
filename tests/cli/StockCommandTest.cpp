/*
 * Runs the `stock` command against a fixture label library and checks its listing, its word
 * filter, the `--show` detail and its errors. The fixture is built for each test through the
 * StockCommandTest member, and every test reads the command's stdout and stderr through RunCli.
 * Exit 0 means products were listed or shown, 1 that none matched or none are installed, and 2 a
 * usage error.
 */
#include "CliRun.h"
#include "StockFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Splits command output into lines, dropping empty ones so that a trailing newline adds no entry.
QStringList Lines(const std::string& text) { return QString::fromStdString(text).split(u'\n', Qt::SkipEmptyParts); }

class StockCommandTest : public testing::Test {
protected:
    // Built before and destroyed after each test, so each test starts from the same library.
    FixtureStockEnvironment environment_;
};

// One product a line, by brand and part, columns lined up; a warning line on stderr for
// each refused file and skipped product, and the listing all the same.
TEST_F(StockCommandTest, ListsEveryProductAndWarnsOfEachDamagedOne)
{
    // With no words every readable product is listed, sorted by brand and then by part, and
    // damaged files still leave exit 0.
    const CliRun run = RunCli({"stock"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Fine   BLANKS   70 x 36 mm          24 labels  A4\n"
                       "Fine   LAST     40 x 25 mm ellipse  1 label    A5\n"
                       "Testa  J21      63.5 x 38.1 mm      21 labels  A4                Inkjet address labels\n"
                       "Testa  L21      63.5 x 38.1 mm      21 labels  A4                Address labels\n"
                       "Testa  P30      66.67 x 25.4 mm     30 labels  US-Letter         Return labels\n"
                       "Testa  T21      63.5 x 38.1 mm      21 labels  A4                Address labels\n"
                       "Testb  CD2      117 x 117 mm cd     2 labels   A4                CD labels\n"
                       "Testb  R40      40 x 40 mm round    24 labels  A4                Round labels, measured\n"
                       "Testb  R40-OWN  40 x 40 mm round    24 labels  A4                Round labels, measured\n"
                       "Testb  TWO      50.8 x 25.4 mm      8 labels   215.9 x 139.7 mm  Two grids\n"
                       "Testc  IC1      88.9 x 25.4 mm      5 labels   Index-Card        Index card labels\n");

    const QStringList warnings = Lines(run.err);
    // Nineteen warnings cover the refused files and skipped products; only the two refused files
    // are checked by name, each exactly once.
    EXPECT_EQ(warnings.size(), 19) << run.err;
    for (const QString& warning : warnings)
        EXPECT_TRUE(warning.startsWith(QStringLiteral("vennory: warning: "))) << warning.toStdString();
    EXPECT_EQ(warnings.filter(QStringLiteral("not-xml.xml: refused")).size(), 1);
    EXPECT_EQ(warnings.filter(QStringLiteral("truncated.xml: refused")).size(), 1);
}

TEST_F(StockCommandTest, ListsTheProductsThatEveryWordMatches)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QStringList parts;
    };
    // Every word must match, case ignored: testa and 63.5 leave three parts; one argument holding
    // a space splits into the same two words; after -- the text -1 is a word rather than an option
    // and matches nothing; testa round matches nothing because no Testa product is round.
    const Case cases[] = {
        {{"stock", "testa", "63.5"}, 0, {"J21", "L21", "T21"}},
        {{"stock", "Testa 63.5"}, 0, {"J21", "L21", "T21"}},
        {{"stock", "round"}, 0, {"R40", "R40-OWN"}},
        {{"stock", "--", "-1"}, 1, {}},
        {{"stock", "testa", "round"}, 1, {}},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        QStringList parts;
        // The part is the second space-separated field, after the brand.
        for (const QString& line : Lines(run.out))
            parts << line.split(u' ', Qt::SkipEmptyParts).value(1);
        EXPECT_EQ(parts, c.parts) << c.arguments.join(u' ').toStdString();
        // An empty result is exit 1, with the message on stderr.
        if (c.exitCode == 1) {
            EXPECT_NE(run.err.find("vennory: no label product matches"), std::string::npos) << run.err;
        }
    }
}

TEST_F(StockCommandTest, ShowsTheSheetOfOneProduct)
{
    // The product name is matched ignoring case: testb two finds Testb TWO.
    const CliRun run = RunCli({"stock", "--show", "testb two"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Labels past the fifth are elided except the last. Label 8 is the second label of layout 2: x
    // 44.45 + 76.2 = 120.65 mm, y 95.25 mm. Label 4 starts the second row of layout 1 at y 12.7 +
    // 38.1 = 50.8 mm.
    EXPECT_EQ(run.out, "Testb TWO\n"
                       "description     Two grids\n"
                       "paper           Other, 215.9 x 139.7 mm\n"
                       "label           rectangle 50.8 x 25.4 mm, corners rounded 1.59 mm\n"
                       "labels          8 a sheet\n"
                       "layout 1        3 x 2, x0 12.7 mm, y0 12.7 mm, dx 63.5 mm, dy 38.1 mm\n"
                       "layout 2        2 x 1, x0 44.45 mm, y0 95.25 mm, dx 76.2 mm, dy 0 mm\n"
                       "label 1         x 12.7 mm, y 12.7 mm (top-left corner)\n"
                       "label 2         x 76.2 mm, y 12.7 mm (top-left corner)\n"
                       "label 3         x 139.7 mm, y 12.7 mm (top-left corner)\n"
                       "label 4         x 12.7 mm, y 50.8 mm (top-left corner)\n"
                       "label 5         x 76.2 mm, y 50.8 mm (top-left corner)\n"
                       "...\n"
                       "label 8         x 120.65 mm, y 95.25 mm (top-left corner)\n"
                       "file            "
                           + (FixtureStockEnvironment::LibraryFolder() + QStringLiteral("/good.xml\n")).toStdString());

    // A product that is the equivalent of another names that product and shows its markup margin.
    const CliRun equivalent = RunCli({"stock", "--show", "Testa J21"});
    EXPECT_EQ(equivalent.exitCode, 0);
    EXPECT_NE(equivalent.out.find("equivalent of   Testa L21\n"), std::string::npos) << equivalent.out;
    EXPECT_NE(equivalent.out.find("markup margin   1.5 mm\n"), std::string::npos) << equivalent.out;
}

TEST_F(StockCommandTest, AnUnknownProductIsAUsageErrorNamingIt)
{
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // An unknown name, an empty name and extra words all exit 2 and print nothing on stdout.
    const Case cases[] = {
        {{"stock", "--show", "Testa T99"}, "vennory: unknown label product \"Testa T99\""},
        {{"stock", "--show", "Bad NX0"}, "vennory: unknown label product \"Bad NX0\""},
        {{"stock", "--show", ""}, "vennory: --show needs a product"},
        {{"stock", "--show", "Testa T21", "more"}, "vennory: --show takes one product and no other words"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// Without the template library and without products of the operator's, the command says
// what to install.
TEST(StockCommand, AnEmptyLibrarySaysWhatToInstall)
{
    FixtureStockEnvironment environment;
    QTemporaryDir empty;
    // Points the system data folders at an empty directory so no installed template library is
    // found; with the own folder removed as well, no product is left.
    qputenv("XDG_DATA_DIRS", empty.path().toUtf8());
    QDir(environment.ownFolder()).removeRecursively();
    const CliRun run = RunCli({"stock"});
    // Nothing to list is exit 1, with the install hint on stderr.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("install the template library (Debian package glabels-data)"), std::string::npos) << run.err;
}

} // namespace
