#pragma once
#include <QByteArrayView>
#include <QImage>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// For each cell record of a file, the picture a load sets into its cell (a null image, for
// bytes that do not decode, clears it), or nothing.
using CellPictures = std::vector<std::optional<QImage>>;

// How many bytes the pictures of a file may take once decoded, from the size of their bytes
// in the file: 1 GiB for pictures of any format, plus twice what the file's pictures take.
// Pictures this program saves are 24-bit bitmap files, which grow by a third as RGB32, so
// they always fit; a forged file of small, highly compressed JPEGs that would decode to
// gigabytes does not.
inline qint64 PictureDecodeBudgetFor(qint64 encodedBytes) { return (qint64(1) << 30) + 2 * encodedBytes; }

// Decodes the pictures of a file's cell records as they are read, so that their bytes need
// not wait in memory. A label sheet repeats each label's picture for every copy: identical
// bytes are decoded once and their cells share the one picture, and a picture of at most
// two colours is kept at one bit a pixel. Every cell still gets the picture its own bytes
// decode to, pixel for pixel.
//
// The decode budget counts each cell's picture at its decoded RGB32 size, shared or not, in
// file order: a picture that would take the budget past zero is left out, and once it is
// spent no picture is decoded. The budget of a file being read depends on all its pictures'
// bytes; until they are known a picture is decoded only while the budget would allow it
// whatever follows, and the rest waits to be read again (only forged files come so far).
class CellPictureDecoder {
public:
    // The bytes once given with place, given again; false when they cannot be read.
    using Fetch = std::function<bool(qint64 place, qint64 size, QByteArrayView& bytes)>;
    // budget: the decode budget when it is known before the records come; otherwise it is
    // PictureDecodeBudgetFor all the pictures' bytes.
    CellPictureDecoder(Fetch fetch, std::optional<qint64> budget);

    // A cell record's picture bytes, in file order, valid only during the call; cellExists:
    // whether the loaded table has the record's cell. Records of cells that do not exist
    // count only towards the file's picture bytes. False when bytes given earlier cannot
    // be read again.
    bool Add(size_t cell, bool cellExists, QByteArrayView bytes, qint64 place);

    // The pictures for cellCount records, once every record has been added; nothing when
    // bytes given earlier cannot be read again.
    std::optional<CellPictures> Finish(size_t cellCount);

private:
    struct Distinct {
        QImage picture;
        qint64 charge = 0; // the RGB32 size it decoded to
        qint64 place = 0;
        qint64 size = 0;
    };
    struct Entry {
        size_t cell = 0;
        qint64 place = 0;
        qint64 size = 0;
        int distinct = -1; // -1: waits for the whole budget
    };
    struct Recent {
        int distinct = 0;
        QByteArray bytes;
    };

    // The distinct picture the bytes decode to: one already decoded from equal bytes, or a
    // new one. Nothing when earlier bytes cannot be read again.
    std::optional<int> Resolve(QByteArrayView bytes, qint64 place);
    qint64 BudgetSoFar() const;

    Fetch fetch_;
    std::optional<qint64> budget_;
    qint64 encoded_ = 0;
    qint64 charged_ = 0;
    bool waiting_ = false;
    std::vector<Distinct> distinct_;
    std::unordered_multimap<size_t, int> byHash_;
    // The bytes of the last few distinct pictures: copies of a label follow each other, so
    // most repeats are found without hashing or reading anything again.
    std::vector<Recent> recent_;
    std::vector<Entry> entries_;
};
