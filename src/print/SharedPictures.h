#pragma once
#include <QHash>
#include <QImage>
#include <vector>

// Hands out one QImage for every set of identical pictures drawn in a document. The PDF
// writer stores a picture once per QImage it sees, so a sheet of identical label copies
// costs one picture instead of one per copy.
//
// Pictures keep their format. Label pictures are one-bit, black then white in their colour
// table (CompactPicture), which Qt's PDF writer stores as one-bit grey pictures.
class SharedPictures {
public:
    QImage Share(const QImage& picture);
    int DistinctCount() const { return distinct_; }

private:
    QHash<qint64, QImage> byCacheKey_;             // the same QImage drawn again
    QHash<size_t, std::vector<QImage>> byContent_; // compared pixel by pixel when hashes meet
    int distinct_ = 0;
};
