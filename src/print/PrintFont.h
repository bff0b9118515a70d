#pragma once
#include "gdi/GdiFont.h"

// Headers, footers and headings print in Arial, 10 table units high, normal weight.
inline GdiFontSpec MakePrintFont()
{
    GdiFontSpec font;
    font.height = -10;
    font.weight = 400;
    font.faceName = QStringLiteral("Arial");
    return font;
}
