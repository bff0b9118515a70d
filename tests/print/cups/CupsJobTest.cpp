#include "print/cups/CupsJob.h"
#include "print/cups/CupsQueue.h"

#include "PrivateCups.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

// gtest prints QStrings as text, so that a wrong reason reads as one.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Quick polls: a job on the private server changes state within a second.
const FollowLimits kQuick{50ms, 20s, true};

// A PDF of a few pages of noise, which does not compress: several chunks long.
QByteArray NoisePdf(int pages, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), orientation, QMarginsF()));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        QImage noise(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
        painter.drawImage(QRectF(20, 20, 160, 160), noise);
        painter.drawText(QPointF(20, 200), QStringLiteral("page %1").arg(page + 1));
    }
    painter.end();
    return bytes;
}

QString PdfInfo(const QString& file)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    pdfinfo.waitForFinished(30000);
    return QString::fromUtf8(pdfinfo.readAllStandardOutput());
}

// A document that fails half-way, as a disk does.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 goodBytes) : goodBytes_(goodBytes) { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        if (pos() >= goodBytes_) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 length = std::min(size, goodBytes_ - pos());
        std::fill(data, data + length, '%');
        return length;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 goodBytes_;
};

class CupsJobTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        cups_ = std::make_unique<PrivateCups>();
        if (!cups_->Start(why_))
            return;
        // A printer that cannot be reached: its device is a file in a folder that is not
        // there, which stops the job whatever the queue's error policy.
        const QString unreachable = QStringLiteral("file://%1/gone/out.prn").arg(cups_->Folder());
        if (!cups_->AddQueue(QStringLiteral("rejecting"), why_) || !cups_->AddQueue(QStringLiteral("stopped"), why_)
            || !cups_->AddFailingQueue(QStringLiteral("failing"), why_, QStringLiteral("the label head is cold"))
            || !cups_->AddQueue(QStringLiteral("unplugged"), why_, unreachable))
            return;
        cups_->Tool(QStringLiteral("cupsreject"),
                    {QStringLiteral("-r"), QStringLiteral("Out of labels"), QStringLiteral("rejecting")});
        cups_->Tool(QStringLiteral("cupsdisable"),
                    {QStringLiteral("-r"), QStringLiteral("Paper jam"), QStringLiteral("stopped")});
        UseServer(cups_->Socket());
        ready_ = true;
    }
    static void TearDownTestSuite()
    {
        cups_.reset();
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    void SetUp() override
    {
        if (!ready_)
            GTEST_SKIP() << why_.toStdString();
    }

    // libcups reads CUPS_SERVER once per thread; setting the server back to its default
    // makes it read the variable again.
    static void UseServer(const QString& socket)
    {
        qputenv("CUPS_SERVER", socket.toUtf8());
        cupsSetServer(nullptr);
    }

    static CupsJobResult Submit(const QString& queue, const QByteArray& pdf, const CupsJobOptions& options = {})
    {
        QBuffer buffer;
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        return SubmitPdfJob({queue, QStringLiteral("标签 labels"), options}, buffer);
    }

    static std::unique_ptr<PrivateCups> cups_;
    static QString why_;
    static bool ready_;
};

std::unique_ptr<PrivateCups> CupsJobTest::cups_;
QString CupsJobTest::why_;
bool CupsJobTest::ready_ = false;

TEST_F(CupsJobTest, QueueRefusalNamesWhatIsWrongInCupsOwnWords)
{
    const struct {
        const char* queue;
        std::optional<QString> refusal;
    } cases[] = {
        {"pdfq", std::nullopt},
        {"pdfq/instance", std::nullopt},
        {"rejecting", QStringLiteral("the printer rejecting does not accept jobs (Out of labels)")},
        {"stopped", QStringLiteral("the printer stopped is stopped: Paper jam")},
        {"missing", QStringLiteral("there is no printer missing (lpstat -p lists them)")},
        {"", QStringLiteral("no printer was named")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        EXPECT_EQ(QueueRefusal(QString::fromUtf8(c.queue)), c.refusal);
    }
}

TEST_F(CupsJobTest, WithoutAServerNothingIsSubmittedAndTheReasonSaysSo)
{
    UseServer(cups_->Folder() + QStringLiteral("/nobody.sock"));
    const std::optional<QString> refusal = QueueRefusal(QStringLiteral("pdfq"));
    const CupsJobResult submitted = Submit(QStringLiteral("pdfq"), NoisePdf(1));
    const CupsJobResult followed = FollowJob(QStringLiteral("pdfq"), 1, FollowMode::UntilTaken, {}, kQuick);
    UseServer(cups_->Socket());

    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->startsWith(QStringLiteral("CUPS is not running: "))) << refusal->toStdString();
    EXPECT_TRUE(refusal->endsWith(QStringLiteral("(%1/nobody.sock)").arg(cups_->Folder()))) << refusal->toStdString();
    EXPECT_FALSE(submitted.ok);
    EXPECT_EQ(submitted.jobId, 0);
    EXPECT_TRUE(submitted.reason.startsWith(QStringLiteral("CUPS is not running: "))) << submitted.reason.toStdString();
    EXPECT_FALSE(followed.ok);
    EXPECT_EQ(QueueRefusal(QStringLiteral("pdfq")), std::nullopt) << "back on the private server";
}

// The whole road: a PDF of several chunks submitted, followed to the end, and out of the
// queue's file page for page; each page as CUPS counts it reaches the callback.
TEST_F(CupsJobTest, APdfOnAWorkingQueueIsPrintedAndFollowedToTheEnd)
{
    QFile::remove(cups_->OutputFile());
    const QByteArray pdf = NoisePdf(3);
    ASSERT_GT(pdf.size(), 2 * 64 * 1024) << "more than a chunk";
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(pdf);
    file.flush();
    // Where the descriptor's offset stands does not matter: it is read from its start.
    const CupsJobResult submitted = SubmitPdfJob(
        {QStringLiteral("pdfq"), QStringLiteral("sheet.TXM"), {{"copies", "1"}, {"media", "A6"}}}, file.handle());
    ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
    EXPECT_GT(submitted.jobId, 0);
    EXPECT_EQ(submitted.jobName, QStringLiteral("pdfq-%1").arg(submitted.jobId));

    std::vector<CupsJobProgress> heard;
    const CupsJobResult done = FollowJob(
        QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilDone,
        [&heard](const CupsJobProgress& p) { heard.push_back(p); }, kQuick);
    ASSERT_TRUE(done.ok) << done.reason.toStdString();
    EXPECT_EQ(done.state, CupsJobState::Completed);
    EXPECT_EQ(done.jobName, submitted.jobName);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().state, CupsJobState::Completed);
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_GE(heard[i].pages, heard[i - 1].pages) << "pages only count up";

    ASSERT_TRUE(cups_->WaitForOutput());
    const QString info = PdfInfo(cups_->OutputFile());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:"))) << info.toStdString();

    // Once done, following it again says so at once.
    EXPECT_TRUE(FollowJob(QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilTaken, {}, kQuick).ok);
}

// Each way a job fails after CUPS took it is reported with CUPS's words, and a job CUPS
// still keeps is cancelled, so that nothing prints after the failure was reported.
TEST_F(CupsJobTest, JobsThatFailAreReportedNotWaitedFor)
{
    // A queue whose filter fails: the job stops with CUPS's message.
    {
        const CupsJobResult submitted = Submit(QStringLiteral("failing"), NoisePdf(1));
        ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
        const CupsJobResult done = FollowJob(QStringLiteral("failing"), submitted.jobId, FollowMode::UntilDone, {},
                                             kQuick);
        EXPECT_FALSE(done.ok);
        EXPECT_TRUE(done.state == CupsJobState::Stopped || done.state == CupsJobState::Aborted) << int(done.state);
        EXPECT_TRUE(done.reason.startsWith(QStringLiteral("job %1 was ").arg(submitted.jobName)))
            << done.reason.toStdString();
        EXPECT_TRUE(done.reason.contains(QStringLiteral("the label head is cold"))) << done.reason.toStdString();
        EXPECT_EQ(FollowJob(QStringLiteral("failing"), submitted.jobId, FollowMode::UntilDone, {}, kQuick).state,
                  done.state == CupsJobState::Stopped ? CupsJobState::Cancelled : CupsJobState::Aborted);
    }
    // A printer that cannot be reached: CUPS stops the job and says why only in its log.
    {
        const CupsJobResult submitted = Submit(QStringLiteral("unplugged"), NoisePdf(1));
        ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
        const CupsJobResult done = FollowJob(QStringLiteral("unplugged"), submitted.jobId, FollowMode::UntilDone, {},
                                             kQuick);
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(done.state, CupsJobState::Stopped);
        EXPECT_EQ(done.reason, QStringLiteral("job %1 was stopped: CUPS gives no reason (its error_log may); the job "
                                              "was cancelled")
                                   .arg(submitted.jobName));
    }
    // A stopped queue takes the job and keeps it pending: reported with the printer's
    // reason in either mode, not waited for.
    for (const FollowMode mode : {FollowMode::UntilTaken, FollowMode::UntilDone}) {
        const CupsJobResult submitted = Submit(QStringLiteral("stopped"), NoisePdf(1));
        ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
        const CupsJobResult taken = FollowJob(QStringLiteral("stopped"), submitted.jobId, mode, {}, kQuick);
        EXPECT_FALSE(taken.ok);
        EXPECT_EQ(taken.state, CupsJobState::Pending);
        EXPECT_EQ(taken.reason, QStringLiteral("the printer stopped is stopped: Paper jam; the job was cancelled"));
        EXPECT_EQ(FollowJob(QStringLiteral("stopped"), submitted.jobId, mode, {}, kQuick).state,
                  CupsJobState::Cancelled);
    }
    // A rejecting queue makes no job.
    const CupsJobResult rejected = Submit(QStringLiteral("rejecting"), NoisePdf(1));
    EXPECT_FALSE(rejected.ok);
    EXPECT_EQ(rejected.jobId, 0);
    EXPECT_EQ(rejected.reason, QStringLiteral("the printer rejecting does not accept jobs (Out of labels)"));
    const CupsJobResult missing = Submit(QStringLiteral("missing"), NoisePdf(1));
    EXPECT_EQ(missing.reason, QStringLiteral("there is no printer missing (lpstat -p lists them)"));
}

// A job held as asked (the dialog's scheduled printing) counts as taken; cancelled by
// someone it is reported; over the time limit it is reported and withdrawn.
TEST_F(CupsJobTest, HeldAndCancelledJobs)
{
    const CupsJobOptions hold{{"job-hold-until", "indefinite"}};
    CupsJobResult submitted = Submit(QStringLiteral("pdfq"), NoisePdf(1), hold);
    ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
    const CupsJobResult taken = FollowJob(QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilTaken, {}, kQuick);
    EXPECT_TRUE(taken.ok) << taken.reason.toStdString();
    EXPECT_EQ(taken.state, CupsJobState::Held);
    QString why;
    ASSERT_TRUE(CancelCupsJob(QStringLiteral("pdfq"), submitted.jobId, &why)) << why.toStdString();
    const CupsJobResult cancelled = FollowJob(QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilDone, {},
                                              kQuick);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.state, CupsJobState::Cancelled);
    EXPECT_TRUE(cancelled.reason.startsWith(QStringLiteral("job %1 was cancelled").arg(submitted.jobName)))
        << cancelled.reason.toStdString();

    submitted = Submit(QStringLiteral("pdfq"), NoisePdf(1), hold);
    ASSERT_TRUE(submitted.ok) << submitted.reason.toStdString();
    const CupsJobResult late = FollowJob(QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilDone, {},
                                         {20ms, 300ms, true});
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.reason, QStringLiteral("job %1 is not done after 0.3 s: held until the time asked for; the job "
                                          "was cancelled")
                               .arg(submitted.jobName));

    EXPECT_TRUE(FollowJob(QStringLiteral("pdfq"), 999999, FollowMode::UntilTaken, {}, kQuick)
                    .reason.startsWith(QStringLiteral("lost track of job pdfq-999999: ")));
}

// A document that cannot be read to its end never becomes a job that prints half of it.
TEST_F(CupsJobTest, ADocumentThatFailsHalfWayLeavesNoJob)
{
    FailingDevice device(200 * 1024);
    const CupsJobResult submitted = SubmitPdfJob({QStringLiteral("pdfq"), QStringLiteral("half"), {}}, device);
    EXPECT_FALSE(submitted.ok);
    EXPECT_EQ(submitted.reason, QStringLiteral("cannot read the PDF: Input/output error"));
    ASSERT_GT(submitted.jobId, 0);
    EXPECT_EQ(FollowJob(QStringLiteral("pdfq"), submitted.jobId, FollowMode::UntilDone, {}, kQuick).state,
              CupsJobState::Cancelled);

    FailingDevice empty(0);
    const CupsJobResult none = SubmitPdfJob({QStringLiteral("pdfq"), QStringLiteral("none"), {}}, empty);
    EXPECT_EQ(none.jobId, 0) << "an unreadable document makes no job";
    EXPECT_EQ(none.reason, QStringLiteral("cannot read the PDF: Input/output error"));
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    EXPECT_EQ(SubmitPdfJob({QStringLiteral("pdfq"), QStringLiteral("none"), {}}, nothing).reason,
              QStringLiteral("the PDF to print is empty"));
}

} // namespace
