#pragma once
#include <QByteArray>
#include <QList>

// How the labels found in a document differ from the list they should follow.
struct LabelSequenceDifference {
    struct Entry {
        qsizetype index; // in the list for a missing label, in what was found otherwise
        QByteArray text;
    };
    QList<Entry> missing;    // listed, never found
    QList<Entry> extra;      // found, never listed (or found more often than listed)
    QList<Entry> outOfOrder; // listed and found, but not where the list puts it
    bool Agree() const { return missing.isEmpty() && extra.isEmpty() && outOfOrder.isEmpty(); }
};

// The n-th occurrence of a text found stands for its n-th occurrence in the list. Of the
// labels both hold, the longest run that keeps the list's order counts as in order; the
// others are out of order, so one label moved is one finding, not a shifted tail.
LabelSequenceDifference CompareLabelSequence(const QList<QByteArray>& expected, const QList<QByteArray>& found);
