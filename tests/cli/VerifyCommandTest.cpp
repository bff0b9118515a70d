/*
 * Checks the `verify` command, which reads the barcodes of a PDF and prints one line of page
 * number and text for each label, in place order. It reads back sheets written by the program's
 * own `sheet --pdf`, PDFs made by other installed tools, and plain or broken files. With --expect
 * the texts are compared with a list, and the command prints missing, extra and out-of-order lines
 * and exits 3. Tests that need outside tools or the template library skip, or drop the case, when
 * these are absent.
 */
#include "CliRun.h"
#include "stock/StockLibrary.h"

#include "TempHome.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// "page<TAB>text" lines for texts on page 1.
std::string OnPageOne(const QStringList& texts)
{
    std::string lines;
    for (const QString& text : texts)
        lines += "1\t" + text.toStdString() + '\n';
    return lines;
}

// For example Numbers(1, 5) gives 1 to 5 as strings.
QStringList Numbers(int first, int count)
{
    QStringList numbers;
    for (int i = first; i < first + count; ++i)
        numbers.append(QString::number(i));
    return numbers;
}

// Runs a program of this machine; false when it is not installed or fails.
bool ToolSucceeds(const QString& program, const QStringList& arguments)
{
    // The program is looked up first, so a missing tool returns false instead of failing to start.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    // False on a 60 s timeout, a crash or a non-zero exit.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool WriteFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    // True only when every byte was written; WriteOnly truncates, so an empty array leaves an
    // empty file and still counts as written.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

// Our own sheets on both papers and on label stock: every label, in the order laid out,
// copies included.
TEST(VerifyCommand, ReadsOurOwnPdfsInPlaceOrder)
{
    // The library is read once; the stock case is skipped when the product is not installed.
    const bool haveStock = StockLibrary::Read(DefaultStockFolders()).Find(QStringLiteral("Avery L7160")) != nullptr;
    const struct {
        const char* name;
        QStringList options;
        QStringList expected;
    } cases[] = {
        {"A4 table", {"--count", "10", "--copies", "1"}, Numbers(1, 10)},
        {"Letter table, two copies",
         {"--count", "3", "--copies", "2", "--paper", "Letter"},
         {"1", "1", "2", "2", "3", "3"}},
        {"Avery L7160", {"--count", "5", "--copies", "1", "--stock", "Avery L7160"}, Numbers(1, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.options.contains(QStringLiteral("--stock")) && !haveStock)
            continue; // glabels-data is only recommended
        // A fresh home for each case, so no file from an earlier case is read.
        TempHome home;
        const QString pdf = home.file(QStringLiteral("sheet.pdf"));
        const CliRun made = RunCli(QStringList{"sheet", "--home", home.path(), "--serial", "1", "--pdf", pdf}
                                   + c.options);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const CliRun read = RunCli({"verify", pdf});
        EXPECT_EQ(read.exitCode, 0) << read.err;
        // Copies print their text again in a row, as 1 1 2 2 3 3.
        EXPECT_EQ(read.out, OnPageOne(c.expected));
    }
}

TEST(VerifyCommand, ExpectAgreesOrNamesTheDifferences)
{
    TempHome home;
    const QString pdf = home.file(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(RunCli({"sheet", "--home", home.path(), "--serial", "1", "--count", "5", "--copies", "1", "--pdf", pdf})
                  .exitCode,
              0);
    const QString list = home.file(QStringLiteral("list.txt"));

    // The same five texts in the printed order give no output and exit 0.
    ASSERT_TRUE(WriteFile(list, "1\n2\n3\n4\n5\n"));
    CliRun run = RunCli({"verify", pdf, "--expect", list});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // 3 is listed after 4, 9 never printed, 5 not listed; CRLF lines read as lines.
    ASSERT_TRUE(WriteFile(list, "1\r\n2\r\n4\r\n3\r\n9\r\n"));
    run = RunCli({"verify", pdf, "--expect", list});
    EXPECT_EQ(run.exitCode, 3);
    // 9 is missing and is named by its list line, 5. The printed but unlisted 5 is extra and is
    // named by its page. 3, listed after 4, is out of order. Differences give exit 3, with their
    // counts on stderr.
    EXPECT_EQ(run.out, "missing\tline 5\t9\n"
                       "extra\tpage 1\t5\n"
                       "out of order\tpage 1\t3\n");
    EXPECT_NE(run.err.find("1 missing, 1 extra, 1 out of order"), std::string::npos) << run.err;

    // A list that cannot be read is exit 1, not a difference.
    run = RunCli({"verify", pdf, "--expect", home.file(QStringLiteral("no-such-list"))});
    EXPECT_EQ(run.exitCode, 1);
}

// PDFs of other programs of this machine: GNU barcode's PostScript table and Zint's EPS,
// both through Ghostscript's ps2pdf.
TEST(VerifyCommand, ReadsOtherProgramsPdfs)
{
    TempHome home;
    const QString ps = home.file(QStringLiteral("table.ps"));
    const QString fromBarcode = home.file(QStringLiteral("barcode.pdf"));
    // A1 is given twice and must be read twice, in table order. The test is skipped when either
    // tool is missing or fails.
    if (!ToolSucceeds(QStringLiteral("barcode"), {"-e", "39", "-c", "-t", "2x4", "-m", "30,20", "-b", "A1", "-b", "B22",
                                                  "-b", "C333", "-b", "A1", "-o", ps})
        || !ToolSucceeds(QStringLiteral("ps2pdf"), {ps, fromBarcode}))
        GTEST_SKIP() << "GNU barcode or ps2pdf is missing";
    CliRun run = RunCli({"verify", fromBarcode});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, OnPageOne({"A1", "B22", "C333", "A1"}));

    const QString eps = home.file(QStringLiteral("zint.eps"));
    const QString fromZint = home.file(QStringLiteral("zint.pdf"));
    // This half skips on its own, after the GNU barcode half has already been checked.
    if (!ToolSucceeds(QStringLiteral("zint"), {"-b", "8", "-d", "ZINT-39 $", "--filetype=eps", "-o", eps})
        || !ToolSucceeds(QStringLiteral("ps2pdf"), {"-dEPSCrop", eps, fromZint}))
        GTEST_SKIP() << "Zint is missing";
    run = RunCli({"verify", fromZint});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, OnPageOne({"ZINT-39 $"}));
}

TEST(VerifyCommand, APdfWithoutCodesGivesNoLines)
{
    TempHome home;
    const QString pdf = home.file(QStringLiteral("letter.pdf"));
    {
        // The writer and painter end with this block, which finishes the PDF before it is read.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
        // Text with bar-like characters but no barcode; newPage adds a second, empty page.
        painter.drawText(QRect(0, 0, 8000, 2000), QStringLiteral("No barcode | || ||| here"));
        writer.newPage();
    }
    CliRun run = RunCli({"verify", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");

    // A list of texts that are not there is a difference.
    const QString list = home.file(QStringLiteral("list.txt"));
    ASSERT_TRUE(WriteFile(list, "1\n"));
    // When nothing was read, every listed text is missing.
    run = RunCli({"verify", pdf, "--expect", list});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "missing\tline 1\t1\n");
}

TEST(VerifyCommand, FilesThatAreNoReadablePdfFailWithTheirReason)
{
    TempHome home;
    // A real sheet supplies the bytes for the cut-off case.
    const QString good = home.file(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(RunCli({"sheet", "--home", home.path(), "--serial", "1", "--count", "2", "--pdf", good}).exitCode, 0);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();

    const struct {
        const char* name;
        QByteArray bytes; // empty name: no file at all
        const char* reason;
    } cases[] = {
        {"garbage.pdf", "this is not a PDF\n", "not a PDF file, or a damaged one"},
        {"header-only.pdf", bytes.left(200), "not a PDF file, or a damaged one"},
        {"empty.pdf", QByteArray(), "not a PDF file, or a damaged one"},
        {"", QByteArray(), "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty name means a file that is never written, missing.pdf.
        const QString file = home.file(QString::fromLatin1(*c.name ? c.name : "missing.pdf"));
        if (*c.name) {
            ASSERT_TRUE(WriteFile(file, c.bytes));
        }
        const CliRun run = RunCli({"verify", file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // Each reason follows the path after cannot read, with exit 1 and nothing on stdout.
        EXPECT_EQ(run.err, "vennory: cannot read " + file.toStdString() + ": " + c.reason + "\n");
    }
    // A folder is refused with a reason of its own.
    const CliRun folder = RunCli({"verify", home.path()});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find("it is a folder"), std::string::npos);
    // A device is no PDF of no pages: nothing would have been checked.
    const CliRun device = RunCli({"verify", "/dev/null"});
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.err, "vennory: cannot read /dev/null: not a regular file\n");
}
