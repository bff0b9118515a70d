#pragma once
#include "GridTypes.h"

#include <QColor>

// The desktop's colours where the table uses "the system colour": the face of buttons
// behind heading cells, window text in heading cells, the selection highlight. They come
// from the application palette when there is one, else the classic desktop values.
ColorRef SystemButtonFaceColor();
ColorRef SystemWindowTextColor();
ColorRef SystemHighlightColor();

constexpr ColorRef ToColorRef(int red, int green, int blue)
{
    return ColorRef(red & 0xFF) | ColorRef(green & 0xFF) << 8 | ColorRef(blue & 0xFF) << 16;
}
ColorRef ToColorRef(const QColor& color);
// The low 24 bits; callers resolve kUseTableColor before asking.
QColor ToQColor(ColorRef color);
