#pragma once
#include "text/GbkText.h"

#include <QByteArray>
#include <cstdint>

// A cell font as the table files carry it: the 60-byte Windows LOGFONTA layout, kept field
// for field so that a font read from a file is written back byte for byte.
struct LogFont {
    int32_t height = 0; // negative: character height in pixels, positive: cell height
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[32] = {}; // GBK bytes, always zero-terminated

    static constexpr int kByteSize = 60;
    static constexpr int kFaceNameSize = 32;

    GbkText FaceName() const;
    // Longer names are cut to 31 bytes (never inside a double-byte character) so that
    // the field keeps its terminating zero.
    void SetFaceName(const GbkText& name);

    QByteArray ToBytes() const;
    // Reads the first 60 bytes; fewer give false and leave the font unchanged.
    bool FromBytes(const char* bytes, qsizetype size);

    // The fields a table file compares to decide whether a cell font needs a record of
    // its own: face name, height, weight, italic, underline and strike-out.
    bool SameLook(const LogFont& other) const;

    friend bool operator==(const LogFont& a, const LogFont& b);
};

inline constexpr int32_t kFontWeightNormal = 400;
inline constexpr int32_t kFontWeightBold = 700;
inline constexpr uint8_t kGb2312CharSet = 134;

// "宋体", character height 12 pixels, normal weight, the Chinese character set: the font of
// every cell until the window system hands the table another one.
LogFont DefaultCellFont();
