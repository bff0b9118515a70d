/*
 * Converts a cell font to and from its 60-byte file record, and compares fonts. The record is
 * little-endian: the five 32-bit fields fill bytes 0 to 19, the eight one-byte fields fill bytes
 * 20 to 27, and the face name fills bytes 28 to 59. Writing and reading both keep the name's last
 * byte zero, so FaceName can stop at the first zero. SameLook compares only the six fields a table
 * file uses, while operator== compares every field.
 */
#include "LogFont.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

GbkText LogFont::FaceName() const { return GbkText(faceName, qsizetype(strnlen(faceName, kFaceNameSize))); }

void LogFont::SetFaceName(const GbkText& name)
{
    // Zeroing the whole field first gives the terminator and blanks any bytes left from a longer
    // earlier name.
    std::memset(faceName, 0, sizeof faceName);
    qsizetype length = 0;
    // Step over whole characters so that a cut never leaves half a double-byte character.
    for (qsizetype i = 0; i < name.size() && name[i] != '\0';) {
        // A lead byte that is the name's last byte counts as one byte. Example: 30 single-byte
        // characters followed by a double-byte one give i = 30 and step 2; since 32 > 31 the loop
        // stops, and length stays 30.
        const qsizetype step = IsGbkLeadByte(uchar(name[i])) && i + 1 < name.size() ? 2 : 1;
        if (i + step > kFaceNameSize - 1)
            break;
        i += step;
        length = i;
    }
    std::memcpy(faceName, name.constData(), size_t(length));
}

QByteArray LogFont::ToBytes() const
{
    QByteArray bytes(kByteSize, '\0');
    char* out = bytes.data();
    const int32_t ints[] = {height, width, escapement, orientation, weight};
    for (int i = 0; i < 5; ++i)
        qToLittleEndian(ints[i], out + 4 * i);
    const uint8_t flags[] = {italic,       underline,     strikeOut, charSet,
                             outPrecision, clipPrecision, quality,   pitchAndFamily};
    std::memcpy(out + 20, flags, sizeof flags);
    std::memcpy(out + 28, faceName, kFaceNameSize);
    // Byte 59 is the face name's last byte, so forcing it to zero keeps the same rule SetFaceName
    // and FromBytes keep.
    out[kByteSize - 1] = '\0';
    return bytes;
}

bool LogFont::FromBytes(const char* bytes, qsizetype size)
{
    // The size check comes before any write, so a short or null buffer leaves every field as it
    // was.
    if (bytes == nullptr || size < kByteSize)
        return false;
    int32_t* ints[] = {&height, &width, &escapement, &orientation, &weight};
    for (int i = 0; i < 5; ++i)
        *ints[i] = qFromLittleEndian<int32_t>(bytes + 4 * i);
    uint8_t* flags[] = {&italic,       &underline,     &strikeOut, &charSet,
                        &outPrecision, &clipPrecision, &quality,   &pitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *flags[i] = uint8_t(bytes[20 + i]);
    std::memcpy(faceName, bytes + 28, kFaceNameSize);
    // A file may fill all 32 bytes; the name then ends at the field's end, and we keep
    // the terminator our writers and readers rely on.
    faceName[kFaceNameSize - 1] = '\0';
    return true;
}

bool LogFont::SameLook(const LogFont& other) const
{
    // FaceName stops at the first zero, so bytes after the terminator never make two fonts differ,
    // here or in operator==.
    return height == other.height && weight == other.weight && italic == other.italic && underline == other.underline
           && strikeOut == other.strikeOut && FaceName() == other.FaceName();
}

bool operator==(const LogFont& a, const LogFont& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement && a.orientation == b.orientation
           && a.weight == b.weight && a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut
           && a.charSet == b.charSet && a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision
           && a.quality == b.quality && a.pitchAndFamily == b.pitchAndFamily && a.FaceName() == b.FaceName();
}

LogFont DefaultCellFont()
{
    LogFont font;
    font.height = -12;
    font.weight = kFontWeightNormal;
    font.charSet = kGb2312CharSet;
    font.SetFaceName(QStringToGbk(QStringLiteral("宋体")));
    return font;
}
