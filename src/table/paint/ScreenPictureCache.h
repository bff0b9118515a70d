#pragma once
#include <QImage>

#include <cstdint>
#include <list>
#include <unordered_map>

// A picture of an opaque colour table as the same pixels at 32 bits (Format_RGB32); any
// other picture as it is. Qt smooths a stretched colour-table picture along another path
// than a 32-bit one, a grey level off here and there: stretched through this copy, a
// one-bit label picture shows exactly what its 32-bit original shows.
QImage Rgb32Picture(const QImage& picture);

// Pictures of a colour table (label pictures are one bit a pixel) as the screen draws them
// fastest. Qt draws such a picture by looking up, and premultiplying, every pixel afresh at
// every paint, which made a sheet of label pictures scroll at less than half the speed of
// a text table. Their 32-bit copies are plain copies onto the screen.
//
// A copy is made only of an opaque colour table: its 32-bit pixels are exactly what the
// colour table says, so the screen shows what the picture itself would have shown.
// The copies are kept by the picture's cache key, which every change of a picture and
// every new picture renews, up to a budget of bytes; the least recently drawn go first.
// The copies of a label row share one picture, so one copy serves all of them.
class ScreenPictureCache {
public:
    static constexpr int64_t kDefaultBudget = int64_t(32) << 20;

    explicit ScreenPictureCache(int64_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // The picture to draw in place of this one: its 32-bit copy, or the picture itself when
    // it has no opaque colour table or its copy would not fit the budget.
    QImage Drawable(const QImage& picture);

    int64_t Bytes() const { return bytes_; }
    int Count() const { return int(entries_.size()); }

private:
    struct Entry {
        qint64 key = 0;
        QImage copy;
    };
    void Evict(int64_t room);

    int64_t budget_;
    int64_t bytes_ = 0;
    std::list<Entry> entries_; // most recently drawn first
    std::unordered_map<qint64, std::list<Entry>::iterator> byKey_;
};
