#include "SharedPictures.h"

namespace {

size_t ContentHash(const QImage& picture)
{
    size_t hash = qHashMulti(0, picture.width(), picture.height(), int(picture.format()));
    const qsizetype rowBytes = (qsizetype(picture.width()) * picture.depth() + 7) / 8;
    for (int y = 0; y < picture.height(); ++y)
        hash = qHashBits(picture.constScanLine(y), size_t(rowBytes), hash);
    return hash;
}

} // namespace

QImage ExactBlackAndWhite(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_ARGB32);
    QImage mono(rgb.size(), QImage::Format_Mono);
    if (mono.isNull())
        return {};
    // Index 0 white, 1 black.
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = mono.scanLine(y);
        std::fill(out, out + mono.bytesPerLine(), uchar(0));
        for (int x = 0; x < width; ++x) {
            // RGB32 keeps 0xFF in the alpha byte; a see-through pixel of ARGB32 is not white.
            const QRgb pixel = in[x];
            if (pixel == 0xFF000000u)
                out[x >> 3] |= uchar(0x80 >> (x & 7));
            else if (pixel != 0xFFFFFFFFu)
                return {};
        }
    }
    return mono;
}

QImage SharedPictures::Share(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    const auto known = byCacheKey_.constFind(picture.cacheKey());
    if (known != byCacheKey_.constEnd())
        return *known;

    std::vector<Entry>& candidates = byContent_[ContentHash(picture)];
    QImage shared;
    for (const Entry& entry : candidates) {
        if (entry.original == picture) {
            shared = entry.shared;
            break;
        }
    }
    if (shared.isNull()) {
        shared = ExactBlackAndWhite(picture);
        if (shared.isNull())
            shared = picture;
        candidates.push_back({picture, shared});
        ++distinct_;
    }
    // Cache keys are never handed out twice, so a key seen again is the same picture.
    byCacheKey_.insert(picture.cacheKey(), shared);
    return shared;
}
