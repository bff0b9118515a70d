/*
 * Tests printing: the sheet command printing serial labels straight to a PDF or a print queue, and
 * the print command sending a saved table file to either. Results are checked from outside: PDF
 * pages are counted, measured and read as text, and the barcodes on a page are scanned back and
 * compared with the serials that went in. A failure must exit 1 with one line starting with the
 * program's prefix and leave no file or queued job behind, while a bad option exits 2. The CUPS
 * tests run against a private server and skip when it cannot start; the last test compares the
 * peak memory of two child runs.
 */
#include "CliRun.h"
#include "batch/BatchFeedback.h"
#include "batch/DataTable.h"
#include "batch/SerialRows.h"
#include "table/file/TableFile.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "text/GbkText.h"

#include "PrintedPdf.h"
#include "PrivateCups.h"
#include "TempHome.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

// Texts of count consecutive numbers from first, as a scanner reads them: Serials(1, 3) gives 1,
// 2, 3.
QStringList Serials(int first, int count)
{
    QStringList serials;
    for (int i = 0; i < count; ++i)
        serials.append(QString::number(first + i));
    return serials;
}

// All names in a folder, hidden ones included, so a leftover temporary file is seen.
QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The whole road from serial rows to paper: twenty labels, four to a row, read back by a
// barcode scanner from the printed page in the order they were laid out.
TEST(PrintCommandLine, ASheetPrintedToPdfScansBackInSheetOrder)
{
    // Each paper name is paired with the page size, in PDF points, that the file must report.
    const struct {
        const char* paper;
        const char* points;
    } papers[] = {{"A4", "595 x 842"}, {"Letter", "612 x 792"}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.paper);
        TempHome home;
        const QString pdf = home.file(QStringLiteral("sheet.pdf"));
        const CliRun run = RunCli({"sheet", "--serial", "1", "--count", "20", "--copies", "1", "--paper", paper.paper,
                                   "--pdf", pdf, "--home", home.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(PdfPageCount(pdf), 1);
        EXPECT_EQ(PdfPageSize(pdf), QString::fromLatin1(paper.points));
        // Twenty labels at four to a row fill five rows; the scanned order must be serials 1 to
        // 20.
        EXPECT_EQ(ScanSheetPage(pdf, 1, 4, 5, home.path()), Serials(1, 20));
        // Nothing but the PDF (and the scanner's scraps) is left beside it.
        EXPECT_FALSE(FolderEntries(home.path()).join(' ').contains(QStringLiteral(".sheet.pdf")));
    }
}

// A saved table printed with its own page setup: the title in the header band, and the
// page numbers asked for (table files do not carry them) in the footer of every page.
TEST(PrintCommandLine, ATableFilePrintsItsTitleAndPageNumbersOnEveryPage)
{
    TempHome home;
    // Serial 1, count 40 and 4 copies make a table long enough for the two or more pages asserted
    // below.
    ASSERT_EQ(RunCli({"sheet", "--serial", "1", "--count", "40", "--copies", "4", "--txm", home.file("s"), "--home",
                      home.path()})
                  .exitCode,
              0);
    CGridCtrl sheet;
    ASSERT_TRUE(LoadTableFile(sheet, home.file("s.TXM")));
    // The page setup is edited on the loaded table and saved under a new name; title and font name
    // are given as GBK bytes, as the table stores them.
    PageSetup setup = sheet.GetPageSetup();
    setup.PrintTitle = QStringToGbk(QStringLiteral("标签清单"));
    setup.TitleFontName = QStringToGbk(QStringLiteral("宋体"));
    setup.TitleFontHeight = -20;
    sheet.SetPageSetup(setup);
    ASSERT_TRUE(SaveTableFile(sheet, home.file("titled.TXM")));

    const QString pdf = home.file("titled.pdf");
    const CliRun run = RunCli(
        {"print", home.file("titled.TXM"), "--pdf", pdf, "--page-numbers", "center", "--date", "right"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        QString text = PdfPageText(pdf, page);
        // Whitespace is removed because extracted PDF text can split words and numbers with spaces
        // or line breaks.
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(text.contains(QStringLiteral("标签清单"))) << "page " << page << ": " << text.toStdString();
        // The footer must carry this page's number and the page count measured from the file.
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页/共%2页").arg(page).arg(pages)))
            << "page " << page << ": " << text.toStdString();
        const QDate today = QDate::currentDate();
        // QString::arg of plain numbers adds no zero padding, so a month or day below ten is
        // expected as a single digit.
        EXPECT_TRUE(text.contains(QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day())))
            << "the date, page " << page;
    }
}

TEST(PrintCommandLine, PaperSizesAndLandscape)
{
    TempHome home;
    ASSERT_EQ(
        RunCli({"sheet", "--serial", "1", "--count", "2", "--txm", home.file("s"), "--home", home.path()}).exitCode, 0);
    // Millimetre sizes become points as mm / 25.4 * 72, written whole: 100 mm is 283.46 and 150 mm
    // is 425.20, giving 283 x 425; --landscape swaps the two.
    const struct {
        QStringList options;
        const char* points;
    } cases[] = {
        {{"--paper", "a5"}, "420 x 595"},
        {{"--paper", "Legal", "--landscape"}, "1008 x 612"},
        // Qt writes whole points.
        {{"--paper", "100x150mm"}, "283 x 425"},
        {{"--paper", "100x150mm", "--landscape"}, "425 x 283"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const QString pdf = home.file("p.pdf");
        const CliRun run = RunCli(QStringList{"print", home.file("s.TXM"), "--pdf", pdf} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(PdfPageSize(pdf), QString::fromLatin1(c.points));
    }
}

TEST(PrintCommandLine, FailuresExitWithOneAndOneLineAndLeaveNoFileBehind)
{
    TempHome home;
    ASSERT_EQ(
        RunCli({"sheet", "--serial", "1", "--count", "2", "--txm", home.file("s"), "--home", home.path()}).exitCode, 0);
    home.write(QStringLiteral("junk.TXM"), "not a table");
    QDir(home.path()).mkdir(QStringLiteral("out"));
    QDir(home.path()).mkdir(QStringLiteral("locked"));
    // The owner may read and enter the locked folder but not write into it.
    QFile::setPermissions(home.file("locked"), QFile::ReadOwner | QFile::ExeOwner);

    // Each case is a failure at run time rather than a usage error: a table that does not load, a
    // missing table, an unknown queue, a missing folder, a folder at the PDF name, and the same
    // missing folder for sheet.
    const QStringList cases[] = {
        {"print", home.file("junk.TXM"), "--pdf", home.file("out/a.pdf")},
        {"print", home.file("missing.TXM"), "--pdf", home.file("out/a.pdf")},
        {"print", home.file("s.TXM"), "--printer", "no-such-queue"},
        {"print", home.file("s.TXM"), "--pdf", home.file("nowhere/a.pdf")},
        {"print", home.file("s.TXM"), "--pdf", home.file("out")},
        {"sheet", "--serial", "1", "--pdf", home.file("nowhere/a.pdf"), "--home", home.path()},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // rfind from position 0 checks that the error starts with the program's prefix.
        EXPECT_EQ(run.err.rfind("vennory: ", 0), 0u) << run.err;
    }
    // The out folder must stay empty: the first two cases fail at loading with their PDF aimed at
    // it, and nothing may be created before the failure.
    EXPECT_TRUE(FolderEntries(home.file("out")).isEmpty()) << FolderEntries(home.file("out")).join(' ').toStdString();

    // A folder nobody may write into (root may write anywhere, so only for others).
    if (geteuid() != 0) {
        const CliRun run = RunCli({"print", home.file("s.TXM"), "--pdf", home.file("locked/a.pdf")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(FolderEntries(home.file("locked")).isEmpty());
    }
    // The write permission is given back even when a check above failed, since EXPECT does not
    // leave the test.
    QFile::setPermissions(home.file("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing PDF never equals the old contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paper or margins that leave labels out are refused before anything is written, with one
// line saying what is left out; the PDF already there stays as it was.
TEST(PrintCommandLine, PaperThatLeavesLabelsOutIsRefusedWithTheReason)
{
    TempHome home;
    ASSERT_EQ(RunCli({"sheet", "--serial", "1", "--count", "6", "--copies", "1", "--txm", home.file("s"), "--home",
                      home.path()})
                  .exitCode,
              0);
    CGridCtrl sheet;
    ASSERT_TRUE(LoadTableFile(sheet, home.file("s.TXM")));
    PageSetup setup = sheet.GetPageSetup();
    setup.TopMargin = 9000; // 90 cm
    sheet.SetPageSetup(setup);
    ASSERT_TRUE(SaveTableFile(sheet, home.file("margins.TXM")));
    // The original is loaded again so the tall table keeps the saved margins and only its row
    // height changes.
    ASSERT_TRUE(LoadTableFile(sheet, home.file("s.TXM")));
    // Row 1 is made taller than any page, so its labels cannot be placed.
    sheet.SetRowHeight(1, 30000, true);
    ASSERT_TRUE(SaveTableFile(sheet, home.file("tall.TXM")));

    const QString pdf = home.file("out.pdf");
    // An existing PDF must survive every refusal unchanged.
    home.write(QStringLiteral("out.pdf"), "the old PDF");
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    // 40x30mm and 1x1mm are too small for the labels, the margins table has no room inside its
    // margins, and the tall row leaves 2 of the 6 labels out. Each message also lists the margins
    // in millimetres.
    const Case cases[] = {
        {{"sheet", "--serial", "1", "--count", "6", "--copies", "1", "--paper", "40x30mm", "--pdf", pdf, "--home",
          home.path()},
         "vennory: the paper leaves no room for "},
        {{"sheet", "--serial", "1", "--count", "6", "--copies", "1", "--paper", "1x1mm", "--pdf", pdf, "--home",
          home.path()},
         "vennory: the paper leaves no room for "},
        {{"print", home.file("margins.TXM"), "--pdf", pdf},
         "vennory: the paper leaves no room for the table within its margins ("},
        {{"print", home.file("tall.TXM"), "--pdf", pdf}, "vennory: the paper leaves no room for 2 of 6 labels ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind(c.reason, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("margins in mm: top "), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(Contents(pdf), QByteArray("the old PDF"));
    }
    // Afterwards the only PDF in the folder is the old one, so no partial or temporary PDF was
    // left.
    EXPECT_EQ(FolderEntries(home.path()).filter(QStringLiteral(".pdf")), QStringList{QStringLiteral("out.pdf")});

    // A data table's text row taller than the page still gets a page of its own.
    ASSERT_EQ(RunCli({"sheet", "--serial", "1", "--count", "3", "--copies", "1", "--tmd", home.file("d"), "--home",
                      home.path()})
                  .exitCode,
              0);
    CGridCtrl data;
    ASSERT_TRUE(LoadTableFile(data, home.file("d.TMD")));
    // Unlike the tall label row above, this tall row is the data table's last one, and the run
    // must succeed with a PDF.
    data.SetRowHeight(data.GetRowCount() - 1, 30000, true);
    ASSERT_TRUE(SaveTableFile(data, home.file("tall.TMD")));
    const CliRun text = RunCli({"print", home.file("tall.TMD"), "--pdf", pdf});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Contents(pdf).startsWith("%PDF"));
}

// The PDF's name is never followed or written through: a link there is replaced and its
// target left alone; a FIFO there is refused with the writer's reason and stays.
TEST(PrintCommandLine, ALinkAtThePdfNameIsReplacedAndAFifoRefused)
{
    TempHome home;
    ASSERT_EQ(
        RunCli({"sheet", "--serial", "1", "--count", "2", "--txm", home.file("s"), "--home", home.path()}).exitCode, 0);
    home.write(QStringLiteral("precious.txt"), "keep me");
    const QString link = home.file("linked.pdf");
    // The link points at a text file; printing must put a real PDF at the link's name and leave
    // the text file as it was.
    ASSERT_TRUE(QFile::link(home.file("precious.txt"), link));
    const CliRun linked = RunCli({"print", home.file("s.TXM"), "--pdf", link});
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(Contents(link).startsWith("%PDF"));
    EXPECT_EQ(Contents(home.file("precious.txt")), QByteArray("keep me"));

    const QString fifo = home.file("fifo.pdf");
    // Opening a FIFO for writing blocks until a reader appears. The run must refuse it instead,
    // exit 1 with one line naming the path, and leave the FIFO in place.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CliRun refused = RunCli({"print", home.file("s.TXM"), "--pdf", fifo});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.rfind("vennory: cannot write " + fifo.toStdString() + ": ", 0), 0u) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(PrintCommandLine, BadPrintOptionsAreUsageErrors)
{
    TempHome home;
    const QString table = home.file("s.TXM");
    const QString pdf = home.file("a.pdf");
    // Each is a usage error: no output, no table, two tables, both --pdf and --printer, an empty
    // PDF name, an unknown paper name or a malformed or oversized WxHmm size, a value on
    // --landscape, an unknown page-number place, and --landscape or --paper given to sheet with no
    // print output.
    const QStringList cases[] = {
        {"print", table},
        {"print", "--pdf", pdf},
        {"print", table, table, "--pdf", pdf},
        {"print", table, "--pdf", pdf, "--printer", "q"},
        {"print", table, "--pdf", ""},
        {"print", table, "--pdf", pdf, "--paper", "B5"},
        {"print", table, "--pdf", pdf, "--paper", "0x100mm"},
        {"print", table, "--pdf", pdf, "--paper", "100x100"},
        {"print", table, "--pdf", pdf, "--paper", "9000x100mm"},
        {"print", table, "--pdf", pdf, "--landscape=yes"},
        {"print", table, "--pdf", pdf, "--page-numbers", "top"},
        {"sheet", "--serial", "1", "--landscape", "--home", home.path()},
        {"sheet", "--serial", "1", "--paper", "A4", "--home", home.path()},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("vennory --help"), std::string::npos) << run.err;
    }
    // No case may create the PDF, so arguments are checked before any output is opened.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintCommandLine, HelpNamesPrintingEverywhere)
{
    const CliRun help = RunCli({"--help"});
    EXPECT_NE(help.out.find("print FILE (--pdf OUT | --printer NAME)"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--pdf FILE"), std::string::npos);
    for (const char* command : {"print", "sheet"}) {
        const CliRun run = RunCli({command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        // Each command's own help must mention every printing option and the WxHmm paper form.
        for (const char* option : {"--pdf", "--printer", "--paper", "--landscape", "WxHmm"})
            EXPECT_NE(run.out.find(option), std::string::npos) << command << " " << option;
    }
}

TEST(PrintCommandLine, ASheetThroughARealCupsQueueScansBack)
{
    // PrivateCups runs its own CUPS server for the test; when it cannot start, the test is skipped
    // with the reason.
    PrivateCups cups;
    QString why;
    if (!cups.Start(why))
        GTEST_SKIP() << why.toStdString();
    // The private server must already offer a queue named pdfq.
    EXPECT_TRUE(cups.Tool(QStringLiteral("lpstat"), {QStringLiteral("-p")}).contains(QStringLiteral("pdfq")));

    TempHome home;
    QProcess vennory;
    // The child gets the private server's environment, so its job goes to that server and not the
    // system's.
    vennory.setProcessEnvironment(cups.Environment());
    vennory.start(QStringLiteral(VENNORY_EXECUTABLE), {"sheet", "--serial", "1", "--count", "20", "--copies", "1",
                                                       "--printer", "pdfq", "--home", home.path()});
    ASSERT_TRUE(vennory.waitForFinished(120000));
    ASSERT_EQ(vennory.exitCode(), 0) << vennory.readAllStandardError().toStdString();

    // The queue's output appears only after CUPS has handled the job, so the test waits for it
    // before copying it into home.
    ASSERT_TRUE(cups.WaitForOutput()) << "nothing came out of the queue";
    const QString pdf = home.file("queue.pdf");
    ASSERT_TRUE(QFile::copy(cups.OutputFile(), pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(ScanSheetPage(pdf, 1, 4, 5, home.path()), Serials(1, 20));

    // A queue that is not there is refused before anything is drawn.
    vennory.start(QStringLiteral(VENNORY_EXECUTABLE),
                  {"sheet", "--serial", "1", "--printer", "other", "--home", home.path()});
    // The same QProcess is reused once the first run has finished; no queue named other exists, so
    // the run fails with 1.
    ASSERT_TRUE(vennory.waitForFinished(120000));
    EXPECT_EQ(vennory.exitCode(), 1);
}

// A queue that refuses, a stopped one and one whose printing fails: each is a failure with
// CUPS's own reason, never a job reported as printed; a queue that prints names its job.
TEST(PrintCommandLine, CupsSaysWhetherTheJobWasTaken)
{
    PrivateCups cups;
    QString why;
    // Three extra queues: two ordinary ones that are rejected and stopped below, and one whose
    // printing fails with the given message.
    if (!cups.Start(why) || !cups.AddQueue(QStringLiteral("rejecting"), why)
        || !cups.AddQueue(QStringLiteral("stopped"), why)
        || !cups.AddFailingQueue(QStringLiteral("failing"), why, QStringLiteral("the label head is cold")))
        GTEST_SKIP() << why.toStdString();
    // cupsreject makes the queue refuse new jobs and cupsdisable stops it, each with a reason the
    // program must pass on.
    cups.Tool(QStringLiteral("cupsreject"),
              {QStringLiteral("-r"), QStringLiteral("Out of labels"), QStringLiteral("rejecting")});
    cups.Tool(QStringLiteral("cupsdisable"),
              {QStringLiteral("-r"), QStringLiteral("Paper jam"), QStringLiteral("stopped")});

    TempHome home;
    ASSERT_EQ(
        RunCli({"sheet", "--serial", "1", "--count", "2", "--txm", home.file("s"), "--home", home.path()}).exitCode, 0);
    // Runs print on the saved table with the private server's environment and returns exit code,
    // standard output and standard error as one tuple.
    const auto print = [&](const QStringList& arguments) {
        QProcess vennory;
        vennory.setProcessEnvironment(cups.Environment());
        vennory.start(QStringLiteral(VENNORY_EXECUTABLE), QStringList{"print", home.file("s.TXM")} + arguments);
        EXPECT_TRUE(vennory.waitForFinished(120000));
        return std::tuple{vennory.exitCode(), QString::fromUtf8(vennory.readAllStandardOutput()),
                          QString::fromUtf8(vennory.readAllStandardError())};
    };

    const struct {
        QStringList arguments;
        const char* reason;
    } refusals[] = {
        {{"--printer", "rejecting"},
         "cannot print on rejecting: the printer rejecting does not accept jobs (Out of labels)"},
        {{"--printer", "stopped"}, "cannot print on stopped: the printer stopped is stopped: Paper jam"},
        {{"--printer", "failing", "--wait"}, "the label head is cold"},
    };
    // The failing queue is run with --wait, since its message is expected only when the program
    // waits for the job.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(u' ').toStdString());
        const auto [code, out, err] = print(refusal.arguments);
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(err.contains(QString::fromUtf8(refusal.reason))) << err.toStdString();
        // The program's prefix must appear exactly once, so the reason comes in a single message.
        EXPECT_EQ(err.count(QStringLiteral("vennory:")), 1) << err.toStdString();
    }
    // Nothing was left queued to come out later.
    EXPECT_EQ(cups.Tool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed(), QString());

    // Without --wait, success is reported once the queue takes the job, named as the queue, a dash
    // and a number.
    auto [code, out, err] = print({"--printer", "pdfq"});
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vennory: job pdfq-[0-9]+ accepted\\n$")).match(out).hasMatch())
        << out.toStdString();
    // With --wait the same form of job is reported as printed; the pattern is anchored only at the
    // end of the output.
    std::tie(code, out, err) = print({"--printer", "pdfq", "--wait"});
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("vennory: job pdfq-[0-9]+ printed\\n$")).match(out).hasMatch())
        << out.toStdString();
    // Only a queue has a job to wait for.
    EXPECT_EQ(std::get<0>(print({"--pdf", home.file("x.pdf"), "--wait"})), 2);
}

} // namespace

namespace {

// Runs the program as a child process and answers its exit code and its peak resident
// memory in megabytes, as the kernel counted it for that child alone.
std::pair<int, double> RunMeasured(const QStringList& arguments)
{
    // Arguments are encoded with the file-name encoding and kept in storage, because argv holds
    // pointers into those arrays until execv.
    std::vector<QByteArray> storage{QByteArray(VENNORY_EXECUTABLE)};
    for (const QString& argument : arguments)
        storage.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    // execv needs the argument list to end with a null pointer.
    argv.push_back(nullptr);
    // fork is used so that wait4 can return the resource usage of this child alone.
    const pid_t child = fork();
    if (child == 0) {
        // Memory the sanitizer keeps back after it was freed would count as the program's.
        const QByteArray options = qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
        setenv("ASAN_OPTIONS", options.constData(), 1);
        // Standard output goes to /dev/null so the printed text stays out of the test's output;
        // standard error stays shared.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv failed; _exit ends the child without running the parent's exit
        // handlers.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A failed fork or wait, or an exit by signal, answers -1 and 0 MB.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return {-1, 0.0};
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    return {WEXITSTATUS(status), double(usage.ru_maxrss) / 1024.0};
}

} // namespace

// A long table prints in the memory of the table itself: pages go to the PDF one at a
// time, so what printing adds to loading and paginating the table (the same run refused
// for paper of 1x1mm) stays small however many pages there are. 20,000 rows, 700 pages:
// the sanitizer build draws a page in some 60 ms; bench/whole_runs.sh prints 2,000,000
// rows in a release build. Pages held until the end took some 2 kB a row more.
TEST(PrintCommandLine, ALongTablePrintsInTheMemoryOfTheTable)
{
    TempHome home;
    const QString table = home.file("long.TMD");
    {
        std::unique_ptr<CGridCtrl> data = CreateDesignedTable(DataTableDesign());
        InitDataTable(*data);
        SerialRunInputs inputs;
        inputs.serial = "1";
        inputs.rowCount = "20000";
        inputs.copies = "1";
        BatchFeedback quiet;
        // Generates 20,000 serial rows from 1, one copy each, reporting to a default
        // BatchFeedback.
        GenerateSerialRows(*data, inputs, quiet);
        ASSERT_TRUE(SaveTableFile(*data, table));
    }
    const QString pdf = home.file("long.pdf");
    // The refusal must exit 1; its peak memory is the baseline subtracted below.
    const auto [refused, paginatingMb] = RunMeasured({"print", table, "--pdf", pdf, "--paper", "1x1mm"});
    ASSERT_EQ(refused, 1);
    const auto [printed, printingMb] = RunMeasured({"print", table, "--pdf", pdf});
    ASSERT_EQ(printed, 0);
    // More than 500 pages shows the table really spans many pages.
    EXPECT_GT(PdfPageCount(pdf), 500);
    // Both peaks go into the test report, so they can be compared between runs.
    RecordProperty("paginating_MB", int(paginatingMb));
    RecordProperty("printing_MB", int(printingMb));
    // At some 2 kB a row, pages held to the end would add about 20,000 * 2 kB = 40,000 kB, close
    // to 40 MB, which this bound rules out.
    EXPECT_LT(printingMb - paginatingMb, 40.0)
        << "paginating " << paginatingMb << " MB, printing " << printingMb << " MB";
}
