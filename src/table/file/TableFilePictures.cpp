/*
 * Implements the decoder that turns each cell record's picture bytes into a compacted image while
 * the file streams past. Add is called once per record in file order. It either resolves the bytes
 * at once against earlier distinct pictures, first through the recent list and then through the
 * hash bucket with a fetch for a byte comparison, or it marks the entry as waiting. Finish then
 * resolves the waiting entries by fetching their bytes again and hands out pictures in file order
 * until the budget is spent. distinct_, byHash_ and recent_ are shared by both phases, so an entry
 * resolved in Finish can reuse a picture decoded during Add.
 */
#include "TableFilePictures.h"

#include "picture/CompactPicture.h"
#include "picture/PictureDecoder.h"

#include <QHash>
#include <cstring>

namespace {

// At most this many distinct pictures keep a copy of their bytes in recent_, for a comparison that
// needs no fetch.
constexpr size_t kRecentPictures = 4;
// Larger pictures are compared by reading them again rather than kept in memory twice.
constexpr qint64 kRecentPictureBytes = qint64(16) << 20;

// The size test comes first, so memcmp never reads past the shorter view.
bool Equal(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

} // namespace

CellPictureDecoder::CellPictureDecoder(Fetch fetch, std::optional<qint64> budget)
    : fetch_(std::move(fetch)), budget_(budget)
{}

qint64 CellPictureDecoder::BudgetSoFar() const { return budget_ ? *budget_ : PictureDecodeBudgetFor(encoded_); }

bool CellPictureDecoder::Add(size_t cell, bool cellExists, QByteArrayView bytes, qint64 place)
{
    // Counted before the early return, so records of missing cells still raise an unknown budget,
    // as PictureDecodeBudgetFor needs the bytes of all the file's pictures.
    encoded_ += bytes.size();
    if (!cellExists || bytes.isEmpty())
        return true;
    Entry entry{cell, place, bytes.size(), -1};
    // Later pictures only raise an unknown budget, so what fits now fits in the end.
    if (!waiting_ && charged_ < BudgetSoFar()) {
        const std::optional<int> distinct = Resolve(bytes, place);
        if (!distinct)
            return false;
        entry.distinct = *distinct;
        // Charged once per cell, not once per distinct picture: four copies of a label that
        // decodes to 1 MB charge 4 MB.
        charged_ += distinct_[size_t(*distinct)].charge;
    } else {
        // Once set, waiting_ stays set. charged_ no longer includes the charges of the waiting
        // pictures, so it cannot tell whether a later picture fits, and every later record waits
        // too.
        waiting_ = true;
    }
    entries_.push_back(entry);
    return true;
}

std::optional<int> CellPictureDecoder::Resolve(QByteArrayView bytes, qint64 place)
{
    for (const Recent& recent : recent_)
        if (Equal(recent.bytes, bytes))
            return recent.distinct;

    const size_t hash = qHash(bytes);
    // Candidates that share the hash but differ in size are skipped without a fetch; only
    // same-size ones are read again from their first place.
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const Distinct& candidate = distinct_[size_t(it->second)];
        if (candidate.size != bytes.size())
            continue;
        bool isRecent = false;
        for (const Recent& recent : recent_)
            isRecent = isRecent || recent.distinct == it->second;
        if (isRecent)
            continue; // compared above
        QByteArrayView earlier;
        // A failed fetch gives nothing, and Add or Finish passes that on as a refused file.
        if (!fetch_(candidate.place, candidate.size, earlier))
            return std::nullopt;
        if (Equal(earlier, bytes))
            return it->second;
    }

    // Decoded where the bytes lie: DecodePicture only reads them.
    const QImage decoded = DecodePicture(QByteArray::fromRawData(bytes.data(), bytes.size()));
    const int index = int(distinct_.size());
    distinct_.push_back({CompactPicture(decoded), decoded.sizeInBytes(), place, bytes.size()});
    byHash_.emplace(hash, index);
    // Pictures above 16 MiB get no recent slot. The newest goes to the front, and the oldest is
    // dropped from the back when all four slots are full.
    if (bytes.size() <= kRecentPictureBytes) {
        if (recent_.size() == kRecentPictures)
            recent_.pop_back();
        recent_.insert(recent_.begin(), {index, bytes.toByteArray()});
    }
    return index;
}

std::optional<CellPictures> CellPictureDecoder::Finish(size_t cellCount)
{
    CellPictures pictures(cellCount);
    // This is the final budget, since encoded_ now covers every record.
    qint64 remaining = budget_ ? *budget_ : PictureDecodeBudgetFor(encoded_);
    for (const Entry& entry : entries_) {
        if (remaining <= 0)
            break;
        int distinct = entry.distinct;
        if (distinct < 0) {
            QByteArrayView again;
            if (!fetch_(entry.place, entry.size, again))
                return std::nullopt;
            // Comparing may read other bytes again through the same fetch.
            const QByteArray own = again.toByteArray();
            const std::optional<int> resolved = Resolve(own, entry.place);
            if (!resolved)
                return std::nullopt;
            distinct = *resolved;
        }
        const Distinct& picture = distinct_[size_t(distinct)];
        // With a budget of 100 and charges of 60, 30 and 20 in file order, remaining goes to 40,
        // 10 and -10. The third picture is left out, and the next pass stops at the break.
        remaining -= picture.charge;
        // An entry whose cell is at or past cellCount is charged but gets no picture.
        if (remaining >= 0 && entry.cell < cellCount)
            pictures[entry.cell] = picture.picture;
    }
    return pictures;
}
