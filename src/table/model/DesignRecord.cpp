/*
 * Keeps one int32 for each grid property from kFirstGridProperty on. A blob of them is a
 * little-endian version word followed by the values that version carries. kLastOfVersion fixes how
 * many values each version has. FromBytes fills a default record, so properties a shorter version
 * leaves out keep their defaults, and ToBytes writes only the values the chosen version carries.
 */
#include "DesignRecord.h"

#include <QtEndian>

namespace {

// The property each version added last; version 1 ends with IsEdit, the last property
// before IsShowDiglog, which version 2 added.
constexpr GridProperty kLastOfVersion[DesignRecord::kLatestVersion] = {
    GridProperty::IsEdit,          GridProperty::IsShowDiglog,  GridProperty::CanSelection,
    GridProperty::ShowPrintButton, GridProperty::FixedBkColor,  GridProperty::PrintDate,
    GridProperty::EnterFunction,   GridProperty::SelectBkColor, GridProperty::SizeToWidth,
    GridProperty::LineWidth,       GridProperty::SelectColor,   GridProperty::ShowZeroInNumCell,
};
// Guards the table's length: its last entry must be the newest version's last property.
static_assert(kLastOfVersion[DesignRecord::kLatestVersion - 1] == GridProperty::ShowZeroInNumCell);

} // namespace

DesignRecord::DesignRecord()
{
    for (int i = kFirstGridProperty; i <= kLastGridProperty; ++i)
        SetValue(GridProperty(i), DefaultPropertyValue(GridProperty(i)));
}

int DesignRecord::ValueCount(int version)
{
    if (version < 1 || version > kLatestVersion)
        return 0;
    // Example: version 1 ends with IsEdit, which gives 14 values, so FromBytes needs at least 4 +
    // 56 = 60 bytes.
    return int(kLastOfVersion[version - 1]) - kFirstGridProperty + 1;
}

std::optional<DesignRecord> DesignRecord::FromBytes(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const int32_t version = qFromLittleEndian<int32_t>(bytes.constData());
    const int count = ValueCount(version);
    if (count == 0 || bytes.size() < 4 + 4 * qsizetype(count))
        return std::nullopt;
    DesignRecord record;
    // Only the first count slots are read; the rest keep the defaults set by the constructor.
    for (int i = 0; i < count; ++i)
        record.values_[size_t(i)] = qFromLittleEndian<int32_t>(bytes.constData() + 4 + 4 * i);
    return record;
}

QByteArray DesignRecord::ToBytes(int version) const
{
    const int count = ValueCount(version);
    if (count == 0)
        return {};
    QByteArray bytes(4 + 4 * count, '\0');
    qToLittleEndian<int32_t>(version, bytes.data());
    for (int i = 0; i < count; ++i)
        qToLittleEndian<int32_t>(values_[size_t(i)], bytes.data() + 4 + 4 * i);
    return bytes;
}
