#pragma once
#include "text/GbkText.h"

#include <array>
#include <cstdint>

// How a table goes on paper: seven margins in tenths of a millimetre, in the order the
// margin dialog and the table files use, and the print title, which only a table file sets.
struct PageSetup {
    int32_t HeaderHeight = 60; // the header band, which holds the title
    int32_t FooterHeight = 60; // the footer band: page number and date
    int32_t LeftMargin = 40;
    int32_t RightMargin = 40;
    int32_t TopMargin = 20;
    int32_t BottomMargin = 20;
    int32_t HeadingGap = 20; // between the header band and the column headings

    GbkText PrintTitle; // empty: no title
    GbkText TitleFontName;
    int32_t TitleFontHeight = 0; // table units; negative is a character height
    int32_t TitleBold = 0;
    int32_t TitleAlign = 0; // 1 left, 3 right, anything else centred

    static constexpr int kMarginCount = 7;
    std::array<int32_t, kMarginCount> Margins() const
    {
        return {HeaderHeight, FooterHeight, LeftMargin, RightMargin, TopMargin, BottomMargin, HeadingGap};
    }
    void SetMargins(const std::array<int32_t, kMarginCount>& m)
    {
        HeaderHeight = m[0];
        FooterHeight = m[1];
        LeftMargin = m[2];
        RightMargin = m[3];
        TopMargin = m[4];
        BottomMargin = m[5];
        HeadingGap = m[6];
    }
    static constexpr std::array<int32_t, kMarginCount> DefaultMargins() { return {60, 60, 40, 40, 20, 20, 20}; }

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};
