#pragma once
#include "text/GbkText.h"

#include <QByteArray>
#include <cstdint>
#include <variant>

// Picture bytes, kept apart from texts (both are byte strings) so that a value says which
// it is.
struct PictureBytes {
    QByteArray bytes;
    friend bool operator==(const PictureBytes&, const PictureBytes&) = default;
};

// A value the application hands to a cell or gets from one: a text, a byte, a 16-, 32-
// or 64-bit integer, a float, a double, a bool or picture bytes. std::monostate stands
// for a value of any other type, which every operation refuses.
using CellValue =
    std::variant<std::monostate, GbkText, uint8_t, int16_t, int32_t, int64_t, float, double, bool, PictureBytes>;

// The value kinds of SetCellValue.
namespace CellValueKind {
inline constexpr int Text = 1;
inline constexpr int CheckMark = 5;
inline constexpr int Picture = 6;
} // namespace CellValueKind
