/*
 * Hands out one shared QImage for each set of identical pictures. A picture is first looked up by
 * its cache key, then by a hash of its size, format and pixel rows. Pictures with the same hash
 * are compared pixel by pixel, and a picture that matches none is kept and counted as distinct.
 */
#include "SharedPictures.h"

namespace {

size_t ContentHash(const QImage& picture)
{
    size_t hash = qHashMulti(0, picture.width(), picture.height(), int(picture.format()));
    // Only the bytes the pixels use go into the hash, not the padding after them: a 10-pixel
    // one-bit row gives (10 + 7) / 8 = 2 bytes.
    const qsizetype rowBytes = (qsizetype(picture.width()) * picture.depth() + 7) / 8;
    for (int y = 0; y < picture.height(); ++y)
        hash = qHashBits(picture.constScanLine(y), size_t(rowBytes), hash);
    return hash;
}

} // namespace

QImage SharedPictures::Share(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    const auto known = byCacheKey_.constFind(picture.cacheKey());
    if (known != byCacheKey_.constEnd())
        return *known;

    std::vector<QImage>& candidates = byContent_[ContentHash(picture)];
    QImage shared;
    for (const QImage& candidate : candidates) {
        if (candidate == picture) {
            shared = candidate;
            break;
        }
    }
    if (shared.isNull()) {
        shared = picture;
        candidates.push_back(picture);
        ++distinct_;
    }
    // Cache keys are never handed out twice, so a key seen again is the same picture.
    byCacheKey_.insert(picture.cacheKey(), shared);
    return shared;
}
