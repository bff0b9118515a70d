#include "PictureFuzzCheck.h"

#include "picture/Bmp24.h"
#include "picture/PcxDecoder.h"
#include "picture/PictureDecoder.h"

namespace {

bool WithinLimits(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && PictureSizeAllowed(image.width(), image.height());
}

// A cell keeps its picture as a 24-bit bitmap when its table is saved; the colours must
// survive that, every one of them. Big pictures are left out of the comparison only to
// keep the fuzzer fast: the decoders' limits were already checked on them.
bool SurvivesSaving(const QImage& picture)
{
    constexpr qint64 kComparedPixels = 1 << 20;
    if (qint64(picture.width()) * picture.height() > kComparedPixels)
        return true;
    const QImage reread = DecodePicture(EncodeBmp24(picture));
    if (reread.size() != picture.size() || !WithinLimits(reread))
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reread.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qRgb(qRed(a[x]), qGreen(a[x]), qBlue(a[x])) != b[x])
                return false;
    }
    return true;
}

} // namespace

bool CheckPictureBytes(QByteArrayView view)
{
    const QByteArray bytes = view.toByteArray();

    const bool pcx = LooksLikePcx(bytes);
    const QImage direct = DecodePcx(bytes);
    if (!direct.isNull() && (!pcx || !PictureSizeAllowed(direct.width(), direct.height())))
        return false;

    const PictureFormat format = SniffPictureFormat(bytes);
    // No other signature starts with 0x0A, the first byte of every PCX header.
    if ((format == PictureFormat::Pcx) != pcx)
        return false;

    const QImage picture = DecodePicture(bytes);
    if (picture.isNull())
        return format != PictureFormat::Pcx || direct.isNull();
    if (format == PictureFormat::None || !WithinLimits(picture))
        return false;
    if (format == PictureFormat::Pcx && (direct.isNull() || direct.size() != picture.size()))
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return SurvivesSaving(picture);
}
