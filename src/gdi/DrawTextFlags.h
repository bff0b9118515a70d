#pragma once
#include <cstdint>

// Windows DrawText flags. Cell formats in the table and in table files are these flags,
// so screen and paper read them as they are. Constants only, with nothing to link, so the
// table model can name them without depending on the device layer that draws them.
namespace DrawTextFlag {
inline constexpr uint32_t Left = 0x0000;
inline constexpr uint32_t Center = 0x0001;
inline constexpr uint32_t Right = 0x0002;
inline constexpr uint32_t Top = 0x0000;
inline constexpr uint32_t VCenter = 0x0004;
inline constexpr uint32_t Bottom = 0x0008;
inline constexpr uint32_t WordBreak = 0x0010;
inline constexpr uint32_t SingleLine = 0x0020;
inline constexpr uint32_t ExpandTabs = 0x0040;
inline constexpr uint32_t NoClip = 0x0100;
inline constexpr uint32_t CalcRect = 0x0400;
inline constexpr uint32_t NoPrefix = 0x0800;
// Ours, not Windows's: one line of a few fonts drawn over and over (the captions of labels
// on label stock). A device may draw it from the glyphs it keeps for each font instead of
// laying every text out anew; where the font lacks a character the text is drawn as usual.
inline constexpr uint32_t Repeated = 0x10000000;
} // namespace DrawTextFlag
