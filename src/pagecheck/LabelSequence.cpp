#include "LabelSequence.h"

#include <QHash>
#include <algorithm>
#include <vector>

LabelSequenceDifference CompareLabelSequence(const QList<QByteArray>& expected, const QList<QByteArray>& found)
{
    LabelSequenceDifference difference;
    QHash<QByteArray, std::vector<qsizetype>> places; // each text's list positions, last first
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        places[expected[i]].push_back(i);

    // For each found label matched to the list: its position found and in the list.
    std::vector<std::pair<qsizetype, qsizetype>> matched;
    std::vector<bool> taken(size_t(expected.size()), false);
    for (qsizetype i = 0; i < found.size(); ++i) {
        auto place = places.find(found[i]);
        if (place == places.end() || place->empty()) {
            difference.extra.append({i, found[i]});
            continue;
        }
        matched.emplace_back(i, place->back());
        taken[size_t(place->back())] = true;
        place->pop_back();
    }
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (!taken[size_t(i)])
            difference.missing.append({i, expected[i]});

    // Longest increasing run of list positions (patience sorting), kept as indices into
    // matched so that the ones outside it can be named.
    std::vector<size_t> tails;                         // matched index ending each run length
    std::vector<qsizetype> before(matched.size(), -1); // the run's previous matched index
    for (size_t k = 0; k < matched.size(); ++k) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), matched[k].second,
                                         [&matched](size_t t, qsizetype value) { return matched[t].second < value; });
        if (at != tails.begin())
            before[k] = qsizetype(*(at - 1));
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<bool> inOrder(matched.size(), false);
    for (qsizetype k = tails.empty() ? -1 : qsizetype(tails.back()); k >= 0; k = before[size_t(k)])
        inOrder[size_t(k)] = true;
    for (size_t k = 0; k < matched.size(); ++k)
        if (!inOrder[k])
            difference.outOfOrder.append({matched[k].first, found[matched[k].first]});
    return difference;
}
