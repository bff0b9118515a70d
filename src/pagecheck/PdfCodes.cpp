#include "PdfCodes.h"

#include "ScanPicture.h"
#include "verify/Code39Reader.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <cmath>
#include <deque>
#include <future>
#include <malloc.h>

namespace {

// Pages drawn and waiting for their decoding: enough to keep both cores busy, few enough
// that a 300-dpi A4 page (35 MB) at a time is all that is held.
constexpr size_t kPdfPagesInFlight = 2;
// A page larger than this many pixels (an A0 sheet at 600 dpi) is refused rather than
// drawn into memory the machine may not have.
constexpr qint64 kLargestPagePixels = qint64(20000) * 20000;

QString LoadProblem(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None: return QString();
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("no such file");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("not a PDF file, or a damaged one");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("the PDF is locked with a password");
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::Unknown: break;
    }
    return QStringLiteral("the PDF cannot be read");
}

QList<QByteArray> DecodePage(const QImage& page)
{
    QList<QByteArray> texts;
    for (const FoundCode39& symbol : ReadCode39(ScannedPicture(page)))
        texts.append(symbol.text);
    return texts;
}

} // namespace

PdfCodes ReadPdfCodes(const QString& file, int dpi, const PdfProgress& progress)
{
    PdfCodes codes;
    const QFileInfo info(file);
    if (info.isDir()) {
        codes.error = QStringLiteral("it is a folder");
        return codes;
    }
    // A device or a pipe reads as a PDF of no pages, which would pass as "no codes found".
    if (info.exists() && !info.isFile()) {
        codes.error = QStringLiteral("not a regular file");
        return codes;
    }
    if (info.exists() && !info.isReadable()) {
        codes.error = QStringLiteral("permission denied");
        return codes;
    }
    QPdfDocument document;
    if (const QString problem = LoadProblem(document.load(file)); !problem.isEmpty()) {
        codes.error = problem;
        return codes;
    }
    const int count = document.pageCount();
    // Every page is drawn into a new picture of tens of megabytes: left to itself the C
    // library maps and unmaps each one, and the kernel clears every page of it again (a third
    // of the time). Kept in the heap, one page's memory serves the next.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QPdfDocumentRenderOptions options;
    // Bars drawn without smoothing stay whole pixels, as a printer's dots would.
    options.setRenderFlags(
        QPdfDocumentRenderOptions::RenderFlag::Grayscale | QPdfDocumentRenderOptions::RenderFlag::TextAliased
        | QPdfDocumentRenderOptions::RenderFlag::ImageAliased | QPdfDocumentRenderOptions::RenderFlag::PathAliased);

    std::deque<std::future<QList<QByteArray>>> decoding;
    auto collect = [&]() {
        codes.pages.push_back(decoding.front().get());
        decoding.pop_front();
        if (progress)
            progress(int(codes.pages.size()), count);
    };
    for (int page = 0; page < count; ++page) {
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels(int(std::lround(points.width() * dpi / 72.0)),
                           int(std::lround(points.height() * dpi / 72.0)));
        if (qint64(pixels.width()) * pixels.height() > kLargestPagePixels) {
            decoding.clear();
            codes.error = QStringLiteral("page %1 is too large to draw at %2 dpi").arg(page + 1).arg(dpi);
            codes.pages.clear();
            return codes;
        }
        QImage picture = pixels.isEmpty() ? QImage() : document.render(page, pixels, options);
        if (picture.isNull()) {
            decoding.clear(); // each future's destructor waits for its decoding
            codes.error = QStringLiteral("page %1 cannot be drawn").arg(page + 1);
            codes.pages.clear();
            return codes;
        }
        if (decoding.size() >= kPdfPagesInFlight)
            collect();
        decoding.push_back(std::async(std::launch::async, DecodePage, std::move(picture)));
    }
    while (!decoding.empty())
        collect();
    return codes;
}
