/*
 * Makes the black-and-white grey picture a scanner would take of a rendered page. RGB32 and
 * premultiplied ARGB32 pages are thresholded pixel by pixel, with the part alpha leaves uncovered
 * counted as white paper. Any other format is first painted onto white and converted to RGB32, so
 * the recursive call takes the direct path.
 */
#include "ScanPicture.h"
#include <QPainter>

namespace {

constexpr int kMidpoint = 128;

inline uchar Threshold(int grey) { return grey < kMidpoint ? 0 : 255; }

} // namespace

QImage ScannedPicture(const QImage& page)
{
    if (page.isNull())
        return QImage();
    QImage grey(page.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return grey;
    if (page.format() == QImage::Format_ARGB32_Premultiplied || page.format() == QImage::Format_RGB32) {
        const bool alpha = page.format() == QImage::Format_ARGB32_Premultiplied;
        for (int y = 0; y < page.height(); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            uchar* to = grey.scanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = from[x];
                // Over white paper a premultiplied pixel gains what its alpha leaves uncovered.
                const int paper = alpha ? 255 - qAlpha(pixel) : 0;
                // The sum may reach 510, but Threshold only compares it with 128, so it needs no
                // clamp. A fully transparent pixel (0 grey plus 255 paper) comes out white.
                to[x] = Threshold(qGray(pixel) + paper);
            }
        }
        return grey;
    }
    QImage onPaper(page.size(), QImage::Format_ARGB32_Premultiplied);
    onPaper.fill(Qt::white);
    {
        QPainter painter(&onPaper);
        painter.drawImage(0, 0, page);
    }
    return ScannedPicture(onPaper.convertToFormat(QImage::Format_RGB32));
}
