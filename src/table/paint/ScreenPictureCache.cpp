/*
 * Makes and keeps 32-bit copies of opaque colour-table pictures for drawing, in a
 * least-recently-used list bounded by a byte budget. entries_ holds the copies with the most
 * recently drawn at the front, and byKey_ maps a picture's cache key to its list node, so a hit is
 * one lookup and one splice. bytes_ is the sum of the copies' sizes, which Evict brings within the
 * budget before each new copy is added.
 */
#include "table/paint/ScreenPictureCache.h"

namespace {

bool HasOpaqueColourTable(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: return !picture.hasAlphaChannel();
    default: return false;
    }
}

} // namespace

QImage Rgb32Picture(const QImage& picture)
{
    if (!HasOpaqueColourTable(picture))
        return picture;
    QImage copy = picture.convertToFormat(QImage::Format_RGB32);
    return copy.isNull() ? picture : copy;
}

QImage ScreenPictureCache::Drawable(const QImage& picture)
{
    if (picture.isNull() || !HasOpaqueColourTable(picture))
        return picture;
    const qint64 key = picture.cacheKey();
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        // A hit moves its node to the front without copying it; list iterators stay valid, so
        // byKey_ needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->copy;
    }
    const int64_t size = int64_t(picture.width()) * picture.height() * 4;
    if (size > budget_)
        return picture;
    QImage copy = Rgb32Picture(picture);
    // A failed conversion hands back the original with its key unchanged; that picture is drawn as
    // it is and is not cached.
    if (copy.cacheKey() == key)
        return picture;
    Evict(copy.sizeInBytes());
    bytes_ += copy.sizeInBytes();
    entries_.push_front(Entry{key, copy});
    byKey_.emplace(key, entries_.begin());
    return copy;
}

void ScreenPictureCache::Evict(int64_t room)
{
    while (!entries_.empty() && bytes_ + room > budget_) {
        bytes_ -= entries_.back().copy.sizeInBytes();
        byKey_.erase(entries_.back().key);
        entries_.pop_back();
    }
}
