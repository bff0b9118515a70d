#pragma once
#include <QHash>
#include <QImage>
#include <vector>

// Hands out one QImage for every set of identical pictures drawn in a document. The PDF
// writer stores a picture once per QImage it sees, so a sheet of identical label copies
// costs one picture instead of one per copy. A picture of pure black and pure white only
// becomes a one-bit picture with exactly the same pixels: a tenth of the bytes, and a
// printed bar stays black, a space white.
class SharedPictures {
public:
    QImage Share(const QImage& picture);
    int DistinctCount() const { return distinct_; }

private:
    struct Entry {
        QImage original; // compared pixel by pixel when two hashes meet
        QImage shared;
    };
    QHash<qint64, QImage> byCacheKey_;       // the same QImage drawn again
    QHash<size_t, std::vector<Entry>> byContent_;
    int distinct_ = 0;
};

// The same pixels in Format_Mono when every pixel is pure black or pure white; a null
// image otherwise.
QImage ExactBlackAndWhite(const QImage& picture);
