#pragma once
#include "GridPropertyList.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

// The designed values of a table's properties 8 to 35. A window definition stores them as
// a 4-byte version (1 to 12) followed by 4-byte values in property order, as many as the
// version carries; values a version does not carry keep the property defaults. The table
// keeps one record for its life: it starts as the designed values, and every property
// write replaces the written value, so that a reset and later count writes use the last
// written values.
class DesignRecord {
public:
    static constexpr int kLatestVersion = 12;

    // Every property at its default.
    DesignRecord();

    // Number of values a blob of the given version carries (14 in version 1, up to 28).
    static int ValueCount(int version);

    // nullopt for a version outside 1..12 or fewer bytes than the version needs; bytes
    // after the last value are ignored.
    static std::optional<DesignRecord> FromBytes(const QByteArray& bytes);
    QByteArray ToBytes(int version = kLatestVersion) const;

    int32_t Value(GridProperty property) const { return values_[Slot(property)]; }
    void SetValue(GridProperty property, int32_t value) { values_[Slot(property)] = value; }

    friend bool operator==(const DesignRecord&, const DesignRecord&) = default;

private:
    static size_t Slot(GridProperty property) { return size_t(int(property) - kFirstGridProperty); }
    std::array<int32_t, kGridPropertyCount> values_{};
};
