#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <vector>

// Reading printed PDF files back with poppler and zbar, as a person with a scanner would.

inline QString RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// "595 x 842" (points) of the first page.
inline QString PdfPageSize(const QString& pdf)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)"));
    const QRegularExpressionMatch match = size.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<no page size>");
}

inline QString PdfPageText(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
}

// What zbarimg reads from each picture, in the order given ("" where it reads nothing, two
// symbols one a line). One zbarimg reads them all: starting it, with the image libraries it
// loads, takes longer than reading a label, and a sheet has dozens. Its XML names the file
// each symbol came from, so a picture that reads nothing cannot shift the others.
inline QStringList ScanPictures(const std::vector<QImage>& pictures, const QString& scratch)
{
    QStringList results;
    QStringList files;
    QStringList arguments{QStringLiteral("--xml"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                          QStringLiteral("-Scode39.enable")};
    const qsizetype options = arguments.size();
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Uncompressed: deflating and inflating each picture cost more than the scan
        // (zbarimg reads PNG much faster than it reads a raw pixmap).
        const QString file = scratch + QStringLiteral("/cell-%1.png").arg(i);
        files.append(file);
        if (pictures[i].save(file, "PNG", 100)) {
            results.append(QString());
            arguments.append(file);
        } else {
            results.append(QStringLiteral("<could not save>"));
        }
    }
    if (arguments.size() == options)
        return results;
    const QString said = RunTool(QStringLiteral("zbarimg"), arguments);
    if (!said.trimmed().startsWith(QStringLiteral("<barcodes"))) { // it did not run, or said nothing
        for (QString& result : results)
            if (result.isEmpty())
                result = said.trimmed();
        return results;
    }
    QXmlStreamReader xml(said);
    qsizetype current = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            current = files.indexOf(xml.attributes().value(QStringLiteral("href")).toString());
        } else if (xml.name() == u"data" && current >= 0) {
            const bool base64 = xml.attributes().value(QStringLiteral("format")) == u"base64";
            const QString data = xml.readElementText();
            results[current] += (base64 ? QString::fromLatin1(QByteArray::fromBase64(data.toLatin1())) : data) + u'\n';
        }
    }
    for (QString& result : results)
        result = result.trimmed();
    return results;
}

// The symbol in a label's place, with the quiet zone a scanner wants around it.
inline QImage PlacePicture(const QImage& page, const QRect& place)
{
    const QRect cell = place.intersected(page.rect());
    if (page.format() == QImage::Format_Grayscale8) {
        QImage padded(cell.width() + 80, cell.height() + 80, QImage::Format_Grayscale8);
        padded.fill(255);
        for (int y = 0; y < cell.height(); ++y)
            std::memcpy(padded.scanLine(40 + y) + 40, page.constScanLine(cell.top() + y) + cell.left(),
                        size_t(cell.width()));
        return padded;
    }
    QImage padded(cell.width() + 80, cell.height() + 80, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(40, 40, page.copy(cell));
    return padded;
}

// The labels of a one-page sheet of equal cells, read cell by cell in sheet order (rows
// top to bottom, each left to right). The page is rasterised at 300 dpi; the sheet is
// what is not white on it, cut into columns x rows cells, each scanned with a quiet zone
// around it.
inline QStringList ScanSheetPage(const QString& pdf, int page, int columns, int rows, const QString& scratch)
{
    const QString prefix = scratch + QStringLiteral("/page");
    const QString number = QString::number(page);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), number,
                                         QStringLiteral("-l"), number, QStringLiteral("-singlefile"), pdf, prefix});
    const QImage raster = QImage(prefix + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
    if (raster.isNull())
        return {QStringLiteral("<no raster>")};
    int left = raster.width(), top = raster.height(), right = -1, bottom = -1;
    for (int y = 0; y < raster.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        for (int x = 0; x < raster.width(); ++x) {
            if (qGray(line[x]) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {QStringLiteral("<blank page>")};
    const double cellWidth = double(right - left + 1) / columns;
    const double cellHeight = double(bottom - top + 1) / rows;
    std::vector<QImage> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A few pixels inside the grid lines.
            const QRect cell(int(left + column * cellWidth) + 4, int(top + row * cellHeight) + 4, int(cellWidth) - 8,
                             int(cellHeight) - 8);
            cells.push_back(PlacePicture(raster, cell));
        }
    }
    return ScanPictures(cells, scratch);
}

// Label stock read back from a PDF at 300 dpi, as a person holding the printed sheet against
// the die-cut one would: where each symbol sits and what it scans as.
inline constexpr double kStockScanDpi = 300;
inline constexpr double kStockPixelsPerMm = kStockScanDpi / 25.4;

inline QImage RasteriseGrayPage(const QString& pdf, int page, const QString& scratch)
{
    const QString prefix = scratch + QStringLiteral("/sheet");
    QFile::remove(prefix + QStringLiteral(".pgm"));
    const QString number = QString::number(page);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kStockScanDpi), QStringLiteral("-f"), number, QStringLiteral("-l"),
             number, QStringLiteral("-singlefile"), QStringLiteral("-gray"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

inline bool DarkPixel(const QImage& page, int x, int y)
{
    return page.rect().contains(x, y) && qGray(page.pixel(x, y)) < 128;
}

// The pixels of the raster inside a label place given in millimetres from the paper's corner.
inline QRect PlacePixels(const QRectF& placeMm)
{
    return QRect(
        QPoint(int(std::ceil(placeMm.left() * kStockPixelsPerMm)), int(std::ceil(placeMm.top() * kStockPixelsPerMm))),
        QPoint(int(std::floor(placeMm.right() * kStockPixelsPerMm)) - 1,
               int(std::floor(placeMm.bottom() * kStockPixelsPerMm)) - 1));
}

// The bars of the symbol in a label's place (pixels): from the first dark column to the last
// on the place's middle row, and up and down the first bar from there. Null when the middle
// row has nothing dark.
inline QRectF BarsIn(const QImage& page, const QRect& place)
{
    const int middle = place.center().y();
    int left = -1, right = -1;
    for (int x = place.left(); x <= place.right(); ++x)
        if (DarkPixel(page, x, middle)) {
            if (left < 0)
                left = x;
            right = x;
        }
    if (left < 0)
        return {};
    int top = middle, bottom = middle;
    while (top > place.top() && DarkPixel(page, left, top - 1))
        --top;
    while (bottom < place.bottom() && DarkPixel(page, left, bottom + 1))
        ++bottom;
    return QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1));
}
