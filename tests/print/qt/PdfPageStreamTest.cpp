#include "print/qt/PdfPageStream.h"
#include "LabelSheets.h"
#include "fileio/ReplacingFile.h"
#include "gdi/DrawTextFlags.h"
#include "gdi/PainterDeviceContext.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/PageRenderer.h"
#include "print/PrintJob.h"
#include "print/qt/PrinterCaps.h"
#include "print/qt/QtPrinterDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>

namespace {

QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Pages: 2" and "Page size: 595.276 x 841.89 pts (A4)" as pdfinfo says them.
QString PagesAndMediaBox(const QString& pdf)
{
    static const QRegularExpression lines(QStringLiteral("^(Pages|Page size|Page rot):.*$"),
                                          QRegularExpression::MultilineOption);
    QStringList found;
    QRegularExpressionMatchIterator it = lines.globalMatch(Tool(QStringLiteral("pdfinfo"), {pdf}));
    while (it.hasNext())
        found.append(it.next().captured(0).simplified());
    return found.join(QLatin1Char('|'));
}

// Every page of each PDF at 300 dpi, the PDFs rasterised side by side, as the bytes of a raw
// pixmap: its size and its pixels, equal exactly when the pictures are. Not PNG, nor a
// QImage: packing, unpacking and converting the 26 MB of an A4 page cost more than
// drawing them.
std::vector<std::vector<QByteArray>> Rasterised(const QStringList& pdfs)
{
    std::vector<std::unique_ptr<QProcess>> tools;
    for (const QString& pdf : pdfs) {
        // Pages of an earlier PDF of the same name would count as this one's.
        const QFileInfo info(pdf + QStringLiteral(".page"));
        for (const QString& stale : QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.ppm")}))
            QFile::remove(QDir(info.path()).filePath(stale));
        tools.push_back(std::make_unique<QProcess>());
        tools.back()->start(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("300"), pdf, pdf + QStringLiteral(".page")});
    }
    std::vector<std::vector<QByteArray>> rasters;
    for (qsizetype i = 0; i < pdfs.size(); ++i) {
        std::vector<QByteArray>& pages = rasters.emplace_back();
        if (!tools[i]->waitForFinished(120000) || tools[i]->exitCode() != 0)
            continue;
        const QFileInfo info(pdfs[i] + QStringLiteral(".page"));
        const QStringList files =
            QDir(info.path()).entryList({info.fileName() + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            QFile raster(QDir(info.path()).filePath(file));
            pages.push_back(raster.open(QIODevice::ReadOnly) ? raster.readAll() : QByteArray());
        }
    }
    return rasters;
}

// The pages painted straight onto the QPrinter's own PDF, as the job did before pages were
// streamed: the reference every streamed PDF must match pixel for pixel.
bool PrintedThroughQPrinter(CGridCtrl& table, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    {
        PainterDeviceContext dc(painter, PrinterDeviceCaps(printer));
        PageRenderer renderer(table);
        DocumentInfo info;
        renderer.BeginPrinting(&dc, &info);
        for (int page = 1; page <= info.lastPage; ++page) {
            if (page > 1 && !printer.newPage())
                return false;
            info.currentPage = page;
            renderer.DrawPage(&dc, &info);
        }
        renderer.End(&dc, &info);
    }
    return painter.end();
}

std::unique_ptr<CGridCtrl> NumberedSheet(int rows)
{
    std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(rows);
    sheet->ApplyProperty(GridProperty::PrintPageNo, 2);
    return sheet;
}

// The printers a PDF is made for: the command line's (the whole paper printable) and the
// print dialog's "print to file" (the queue's margins, not the whole paper).
struct PdfPrinterCase {
    const char* name;
    std::function<std::unique_ptr<QPrinter>(const QString& file)> make;
};

const PdfPrinterCase kPdfPrinters[] = {
    {"A4, the whole paper",
     [](const QString& file) { return PdfFilePrinter(file, QPageSize(QPageSize::A4), QPageLayout::Portrait); }},
    {"100x150mm sideways",
     [](const QString& file) {
         return PdfFilePrinter(file,
                               QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                               QPageLayout::Landscape);
     }},
    {"A5 with margins, from the print dialog",
     [](const QString& file) {
         auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
         printer->setOutputFormat(QPrinter::PdfFormat);
         printer->setOutputFileName(file);
         printer->setPageSize(QPageSize(QPageSize::A5));
         printer->setPageMargins(QMarginsF(12, 9, 7, 15), QPageLayout::Millimeter);
         return printer;
     }},
};

TEST(PdfPageStream, PagesMatchTheQPrintersOwnPdfPixelForPixel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<CGridCtrl> sheet = NumberedSheet(40); // two A4 pages of labels
    for (const PdfPrinterCase& c : kPdfPrinters) {
        SCOPED_TRACE(c.name);
        const QString before = dir.filePath(QStringLiteral("qprinter.pdf"));
        const QString after = dir.filePath(QStringLiteral("streamed.pdf"));
        const std::unique_ptr<QPrinter> reference = c.make(before);
        ASSERT_TRUE(PrintedThroughQPrinter(*sheet, *reference));
        QtPrinterDevice streamed(c.make(after));
        ASSERT_EQ(PrintTableOn(*sheet, QStringLiteral("sheet"), streamed), PrintOutcome::Printed);

        EXPECT_EQ(PagesAndMediaBox(after), PagesAndMediaBox(before));
        const std::vector<std::vector<QByteArray>> rasters = Rasterised({before, after});
        const std::vector<QByteArray>& expected = rasters[0];
        const std::vector<QByteArray>& pages = rasters[1];
        ASSERT_GE(expected.size(), 1u);
        ASSERT_EQ(pages.size(), expected.size());
        for (size_t page = 0; page < pages.size(); ++page)
            EXPECT_TRUE(pages[page] == expected[page]) << "page " << page + 1;
    }
    EXPECT_GE(sheet->PrintState().layout.pageCount, 2);
}

// The stream writes onto any device as the pages come: a spool in memory here, as a
// queue's spool file would be.
// The picture shared by every copy of a label is stored once however many pages show it.
TEST(PdfPageStream, StreamsOntoAnyDeviceAndStoresASharedPictureOnce)
{
    const std::unique_ptr<QPrinter> printer = PdfFilePrinter(QStringLiteral("unused.pdf"), QPageSize(QPageSize::A4),
                                                             QPageLayout::Portrait);
    QBuffer spool;
    ASSERT_TRUE(spool.open(QIODevice::WriteOnly));
    QImage label(64, 32, QImage::Format_Mono);
    label.fill(0);
    {
        PdfPageStream stream(spool, *printer, QStringLiteral("spooled"));
        EXPECT_EQ(stream.Caps().horzRes, PrinterDeviceCaps(*printer).horzRes);
        std::vector<qint64> written;
        for (int page = 0; page < 3; ++page) {
            RecordingDeviceContext recorded(stream.Caps());
            recorded.BitBlt(GRect{100, 100, 164, 132}, label, QPoint(0, 0));
            recorded.DrawTextAt(QStringLiteral("page %1").arg(page + 1), GRect{100, 200, 900, 300}, 0, QFont(),
                                Qt::black, false);
            ASSERT_TRUE(stream.SendPage(recorded));
            written.push_back(spool.size());
        }
        // Each page reaches the device when the next one starts: nothing waits for the end.
        EXPECT_LT(written[0], written[1]);
        EXPECT_LT(written[1], written[2]);
        ASSERT_TRUE(stream.Close());
        EXPECT_EQ(stream.PagesWritten(), 3);
        EXPECT_FALSE(stream.SendPage(RecordingDeviceContext(stream.Caps()))) << "no page after the end";
    }
    const QByteArray pdf = spool.data();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    EXPECT_TRUE(pdf.contains("/Title (") || pdf.contains("/Title <")) << "the document's name";
}

// A page of labels reaches a PDF as runs: its symbols one after another, the painter set
// up once for them, then its captions as one text. Each must land on the very pixels it
// covers when drawn alone (a caption: laid out as a text), whatever breaks a run: a set of
// bars that is no band, an empty set or text, a caption that cannot be drawn from the
// font's glyphs, another font.
TEST(PdfPageStream, RunsOfSymbolsAndCaptionsDrawAsEachAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runs = dir.filePath(QStringLiteral("runs.pdf"));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const DeviceCaps caps = PrinterDeviceCaps(
        *PdfFilePrinter(QStringLiteral("unused.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait));
    auto symbol = [](int left, int top, int unit) {
        std::vector<GRect> bars;
        for (const auto& [from, width] : {std::pair{0, 2}, {3, 1}, {5, 1}, {7, 3}, {11, 1}})
            bars.push_back({left + from * unit, top, left + (from + width) * unit, top + 400});
        return bars;
    };
    std::vector<GRect> notABand = symbol(300, 1800, 12);
    notABand[2].bottom += 40;
    // The second and third are the first moved (across, then down), as copies of a label are.
    const std::vector<std::vector<GRect>> symbols = {
        symbol(300, 300, 12),  symbol(1500, 300, 12), symbol(1500, 1800, 12), notABand, {},
        symbol(1500, 3300, 7), symbol(300, 3300, 16)};
    QFont caption(QStringLiteral("宋体"));
    caption.setPixelSize(90);
    QFont other = caption;
    other.setPixelSize(60);
    const uint32_t flags = DrawTextFlag::Center | DrawTextFlag::Top | DrawTextFlag::SingleLine | DrawTextFlag::NoPrefix
                           | DrawTextFlag::Repeated;
    struct Caption {
        QString text;
        GRect line;
        const QFont& font;
    };
    const Caption captions[] = {
        {QStringLiteral("SN000001"), {300, 760, 1300, 880}, caption},
        {QStringLiteral("SN000002"), {1500, 760, 2500, 880}, caption},
        {QStringLiteral("N7批号"), {300, 2260, 1300, 2380}, caption},
        {QString(), {1500, 2260, 2500, 2380}, caption},
        {QStringLiteral("A-B.C $/+%"), {1500, 2260, 2500, 2380}, caption},
        {QStringLiteral("SN000006"), {300, 3760, 1300, 3880}, other},
        {QStringLiteral("*42*"), {1500, 3760, 2500, 3880}, caption},
    };
    // The labels as a stock page draws them, or as plain calls that make no run: each
    // symbol alone (an empty fill after it draws nothing and ends a run) and every caption
    // laid out as a text.
    auto record = [&](RecordingDeviceContext& recorded, bool plain) {
        for (const std::vector<GRect>& bars : symbols) {
            recorded.DrawFills(bars, Qt::black);
            if (plain)
                recorded.DrawFill(GRect{}, Qt::black);
        }
        for (const Caption& c : captions)
            recorded.DrawTextAt(c.text, c.line, plain ? flags & ~DrawTextFlag::Repeated : flags, c.font, Qt::black,
                                false);
    };
    for (const auto& [path, plain] : {std::pair{runs, false}, {plain, true}}) {
        QtPrinterDevice printer(PdfFilePrinter(path, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        std::unique_ptr<PrintDocument> document = printer.OpenDocument(QStringLiteral("labels"));
        ASSERT_TRUE(document);
        RecordingDeviceContext page(caps);
        record(page, plain);
        ASSERT_TRUE(document->SendPage(page));
        ASSERT_TRUE(document->Close());
    }
    const std::vector<std::vector<QByteArray>> rasters = Rasterised({plain, runs});
    ASSERT_EQ(rasters[0].size(), 1u);
    ASSERT_EQ(rasters[1].size(), 1u);
    EXPECT_TRUE(rasters[1][0] == rasters[0][0]);
    const QImage expected = QImage::fromData(rasters[0][0]).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    // Every symbol and caption drew something (the page at 300 dpi, a quarter of 1200).
    auto inked = [&](const GRect& r) {
        for (int y = r.top / 4; y < r.bottom / 4; ++y)
            for (int x = r.left / 4; x < r.right / 4; ++x)
                if (expected.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    for (const std::vector<GRect>& bars : symbols) {
        if (!bars.empty()) {
            EXPECT_TRUE(inked({bars.front().left, bars.front().top, bars.back().right, bars.back().bottom}));
        }
    }
    for (const Caption& c : captions) {
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(inked(c.line)) << c.text.toStdString();
        }
    }
}

// The PDF printer's documents, broken on the way by the job around them.
class BreakingPrinter : public PrinterDevice {
public:
    enum class Break { RefusePage, ThrowOnPage };
    BreakingPrinter(PrinterDevice& real, Break how, int page) : real_(real), how_(how), page_(page) {}
    DeviceCaps Caps() const override { return real_.Caps(); }
    std::unique_ptr<PrintDocument> OpenDocument(const QString& name) override
    {
        std::unique_ptr<PrintDocument> inner = real_.OpenDocument(name);
        return inner ? std::make_unique<Document>(std::move(inner), how_, page_) : nullptr;
    }

private:
    class Document : public PrintDocument {
    public:
        Document(std::unique_ptr<PrintDocument> inner, Break how, int page)
            : inner_(std::move(inner)), how_(how), page_(page)
        {}
        bool SendPage(const RecordingDeviceContext& page) override
        {
            if (++sent_ == page_) {
                if (how_ == Break::ThrowOnPage)
                    throw std::runtime_error("a page that cannot be drawn");
                return false;
            }
            return inner_->SendPage(page);
        }
        bool Close() override { return inner_->Close(); }

    private:
        std::unique_ptr<PrintDocument> inner_;
        Break how_;
        int page_;
        int sent_ = 0;
    };
    PrinterDevice& real_;
    Break how_;
    int page_;
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Any failure half-way leaves the old PDF exactly as it was and nothing else in its folder.
TEST(PdfFile, AJobFailingHalfWayLeavesTheOldPdfAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const std::unique_ptr<CGridCtrl> small = NumberedSheet(2);
    const std::unique_ptr<CGridCtrl> sheet = NumberedSheet(60);
    {
        QtPrinterDevice first(PdfFilePrinter(path, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        ASSERT_EQ(PrintTableOn(*small, QString(), first), PrintOutcome::Printed);
    }
    const QByteArray old = Contents(path);
    ASSERT_TRUE(old.startsWith("%PDF"));
    const QStringList folder = Entries(dir.path());

    const std::pair<const char*, BreakingPrinter::Break> cases[] = {
        {"page 2 refused", BreakingPrinter::Break::RefusePage},
        {"page 2 throws while it is handed over", BreakingPrinter::Break::ThrowOnPage},
    };
    for (const auto& [name, how] : cases) {
        SCOPED_TRACE(name);
        QtPrinterDevice pdf(PdfFilePrinter(path, QPageSize(QPageSize::A4), QPageLayout::Portrait));
        BreakingPrinter breaking(pdf, how, 2);
        EXPECT_EQ(PrintTableOn(*sheet, QString(), breaking), PrintOutcome::Failed);
        EXPECT_EQ(Contents(path), old);
        EXPECT_EQ(Entries(dir.path()), folder);
    }
}

// A file-size limit makes the system refuse writes past it ("File too large") without a
// full disk: the job fails with the system's reason and the old PDF stays.
TEST(PdfFile, AWriteTheSystemRefusesFailsTheJobWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old PDF");
    }
    const std::unique_ptr<CGridCtrl> sheet = NumberedSheet(60);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 30000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QtPrinterDevice pdf(PdfFilePrinter(path, QPageSize(QPageSize::A4), QPageLayout::Portrait));
    const PrintResult result = PrintTableOn(*sheet, QString(), pdf);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, PrintOutcome::Failed);
    EXPECT_EQ(result.reason, QString::fromLocal8Bit(strerror(EFBIG))) << result.reason.toStdString();
    EXPECT_EQ(Contents(path), QByteArray("the old PDF"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

// The PDF's name is never followed: a link there is replaced, its target left alone.
TEST(PdfFile, ALinkAtTheNameIsReplacedAndItsTargetLeftAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("precious.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(QFile::link(target, path));
    const std::unique_ptr<CGridCtrl> sheet = NumberedSheet(2);
    QtPrinterDevice pdf(PdfFilePrinter(path, QPageSize(QPageSize::A4), QPageLayout::Portrait));
    ASSERT_EQ(PrintTableOn(*sheet, QString(), pdf), PrintOutcome::Printed);

    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(Contents(path).startsWith("%PDF"));
    EXPECT_EQ(Contents(target), QByteArray("keep me"));
}

} // namespace
