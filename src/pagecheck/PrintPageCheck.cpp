/*
 * Checks each recorded print page by replaying its drawing into a greyscale image at the check
 * resolution, decoding every Code 39 symbol on it and matching the symbols against the page's
 * labels. CheckPage starts each check on its own thread and keeps at most two pending, collecting
 * the oldest first, so verdicts come back in page order; Finish collects the rest and answers the
 * first failing page's message. Picture labels are decoded once per image and cached under a
 * mutex, as checks of different pages may run at once.
 */
#include "PrintPageCheck.h"

#include "ScanPicture.h"

#include "gdi/PainterDeviceContext.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/PrinterPlatform.h"
#include "text/GbkText.h"
#include "verify/Code39Reader.h"

#include <QPainter>
#include <QStringList>
#include <cmath>

namespace {

// Pages copied and waiting for their check; the job waits for the oldest beyond these.
constexpr size_t kCheckedPagesInFlight = 2;
// A PDF's device has 1200 dots an inch; a page of it is checked as a 300-dpi printer
// would print it.
constexpr int kPdfCheckDpi = 300;
// Labels named in the message; the rest are "…".
constexpr int kNamedLabels = 3;

QString Shown(const QByteArray& text) { return GbkToQString(text); }

} // namespace

// Clearing destroys the futures, and a future from std::async waits for its task when destroyed,
// so no check still uses this object after it is gone.
PrintPageCheck::~PrintPageCheck() { running_.clear(); }

int PrintPageCheck::DpiFor(const PrinterDevice& printer)
{
    if (printer.CalibrationName() == u"PDF")
        return kPdfCheckDpi;
    // max keeps a zero resolution from giving a zero dpi.
    return std::max(1, printer.Caps().logPixelsX);
}

void PrintPageCheck::CheckPage(int page, const RecordingDeviceContext& recorded, std::vector<PageLabel> labels)
{
    // After a failure later pages are not checked; Finish still answers the first failure.
    if (failed_)
        return;
    // Blocks until a slot is free, so at most kCheckedPagesInFlight page copies are held.
    while (running_.size() >= kCheckedPagesInFlight)
        Collect();
    // The ops and caps are captured by value, so the check does not need the recording once
    // CheckPage returns.
    running_.push_back(
        std::async(std::launch::async, [this, page, ops = recorded.Ops(), caps = recorded.Caps(),
                                        labels = std::move(labels)]() { return Check(page, ops, caps, labels); }));
}

std::optional<QString> PrintPageCheck::Finish()
{
    while (!running_.empty())
        Collect();
    if (failed_)
        return failed_->problem;
    return std::nullopt;
}

void PrintPageCheck::Collect()
{
    // get() blocks until the oldest check ends and rethrows any exception it threw.
    Verdict verdict = running_.front().get();
    running_.pop_front();
    // Pages finish in order, so the first failure kept is the first page that failed.
    if (verdict.problem && !failed_)
        failed_ = std::move(verdict);
}

std::optional<QByteArray> PrintPageCheck::PictureText(const QImage& picture)
{
    {
        std::lock_guard lock(pictureTextsLock_);
        if (auto known = pictureTexts_.constFind(picture.cacheKey()); known != pictureTexts_.cend())
            return *known;
    }
    // The lock is not held while decoding, so two threads may decode the same picture; the later
    // insert replaces the earlier.
    const std::vector<FoundCode39> found = ReadCode39(picture);
    std::optional<QByteArray> text;
    // Only exactly one symbol counts as the picture's text; none or several give nullopt, which is
    // cached as well.
    if (found.size() == 1)
        text = found.front().text;
    std::lock_guard lock(pictureTextsLock_);
    pictureTexts_.insert(picture.cacheKey(), text);
    return text;
}

PrintPageCheck::Verdict PrintPageCheck::Check(int page, const std::vector<RecordedOp>& ops, const DeviceCaps& caps,
                                              const std::vector<PageLabel>& labels)
{
    Verdict verdict{page, std::nullopt};
    // Device units to check pixels: a 1200-dpi PDF device checked at 300 gives 0.25; a printer
    // checked at its own resolution gives 1.
    const double scale = double(dpi_) / std::max(1, caps.logPixelsX);
    // ceil keeps the partial edge pixel: horzRes 4961 at 0.25 gives 1241.
    const QSize size(int(std::ceil(caps.horzRes * scale)), int(std::ceil(caps.vertRes * scale)));
    QImage drawn(size, QImage::Format_Grayscale8);
    // A null image means the pixels could not be allocated.
    if (drawn.isNull()) {
        verdict.problem = QStringLiteral("打印前校验失败: 第 %1 页太大,无法检查").arg(page);
        return verdict;
    }
    // A new QImage's pixels are not initialised; white stands for the paper the replay draws on.
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        PainterDeviceContext dc(painter, caps);
        // The replay draws in device units while the image holds check pixels; the painter ends at
        // the block's close, before the image is read.
        painter.scale(scale, scale);
        RecordingDeviceContext::Replay(ops, dc);
    }
    const std::vector<FoundCode39> found = ReadCode39(ScannedPicture(drawn));

    QStringList wrong;
    std::vector<bool> placed(found.size(), false);
    for (const PageLabel& label : labels) {
        const std::optional<QByteArray> expected = label.text ? label.text : PictureText(label.picture);
        QList<QByteArray> inside;
        for (size_t k = 0; k < found.size(); ++k) {
            // The box is in check pixels; dividing by scale brings its centre back to the device
            // units of label.place.
            const QPointF centre = QRectF(found[k].box).center() / scale;
            // A symbol counts for every label whose place holds its centre; placed marks it as
            // claimed by at least one label.
            if (label.place.ToQRect().contains(centre.toPoint())) {
                inside.append(found[k].text);
                placed[k] = true;
            }
        }
        // A label passes only with exactly one symbol equal to its text; a picture that could not
        // be read always fails.
        if (expected && inside.size() == 1 && inside.front() == *expected)
            continue;
        const QString should = expected ? Shown(*expected) : QStringLiteral("(条码图片无法读出)");
        QString read;
        if (inside.isEmpty())
            read = QStringLiteral("无法读出");
        else {
            QStringList texts;
            for (const QByteArray& text : inside)
                texts.append(Shown(text));
            read = texts.join(QStringLiteral(", "));
        }
        wrong.append(QStringLiteral("%1 → %2").arg(should, read));
    }
    // Symbols whose centre fell in no label's place are named as extra.
    for (size_t k = 0; k < found.size(); ++k)
        if (!placed[k])
            wrong.append(QStringLiteral("多出的条码 %1").arg(Shown(found[k].text)));
    if (wrong.isEmpty())
        return verdict;
    const qsizetype count = wrong.size();
    // Example: five problems keep the first three and add a note counting 5.
    if (count > kNamedLabels) {
        wrong.resize(kNamedLabels);
        wrong.append(QStringLiteral("…(共 %1 处)").arg(count));
    }
    verdict.problem = QStringLiteral("打印前校验失败: 第 %1 页 %2").arg(page).arg(wrong.join(QStringLiteral("; ")));
    return verdict;
}
