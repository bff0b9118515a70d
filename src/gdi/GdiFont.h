#pragma once
#include <QFont>
#include <QString>
#include <cstdint>

// A Windows LOGFONT reduced to what a cell font uses, with its height already in device
// pixels. The table keeps its own 60-byte font record and converts; this layer does not
// know tables.
struct GdiFontSpec {
    int32_t height = 0; // < 0: character (em) height, > 0: cell height, 0: the default
    int32_t weight = 0; // 0: normal, else 1..1000 as in Windows
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t quality = 0; // 3: never anti-aliased, 4 and 5: anti-aliased, else the default
    QString faceName;
};

// Windows LOGFONT quality values that change how glyphs are rendered.
namespace FontQuality {
inline constexpr uint8_t NonAntialiased = 3;
inline constexpr uint8_t Antialiased = 4;
inline constexpr uint8_t ClearType = 5;
} // namespace FontQuality

// Heights beyond this are cut: a font record from a file must not ask the rasteriser for
// glyphs the size of a wall.
inline constexpr int kMaxFontPixelSize = 8192;

// The QFont that draws like CreateFontIndirect(fontSpec) on a device of deviceDpiY dots per
// inch. A negative height is the em size in pixels; a positive one is the cell height
// (ascent + descent), scaled to an em size by the face's own proportions; 0 is the
// Windows default of 12 points. Kerning is off, as in GDI, so a text is as wide as the
// sum of its characters.
QFont MakeGdiFont(const GdiFontSpec& fontSpec, int deviceDpiY);
