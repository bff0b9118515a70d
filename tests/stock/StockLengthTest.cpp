#include "stock/StockLength.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using Kind = StockLength::Kind;

TEST(StockLength, ReadsTheUnitsOfTheFormat)
{
    struct Case {
        const char* text;
        Kind kind;
        double millimetres;
    };
    const Case cases[] = {
        {"181.4", Kind::Value, 181.4 * 25.4 / 72}, // a number alone is in points
        {"72pt", Kind::Value, 25.4},
        {"0 pt", Kind::Value, 0}, // the format's own default, with a space
        {"1pc", Kind::Value, 12 * 25.4 / 72},
        {"63.5mm", Kind::Value, 63.5},
        {" 5.85cm ", Kind::Value, 58.5},
        {"2.625in", Kind::Value, 66.675},
        {"99.", Kind::Value, 99 * 25.4 / 72},
        {"1e-05in", Kind::Value, 1e-05 * 25.4},
        {"3MM", Kind::Value, 3},
        {"-3mm", Kind::Value, -3}, // a sign is read; whether it is allowed is the reader's rule
        {"", Kind::Missing, 0},
        {"in", Kind::Missing, 0},
        {"  ", Kind::Missing, 0},
        {"abc", Kind::Invalid, 0},
        {"10 furlongs", Kind::Invalid, 0},
        {"1.2.3mm", Kind::Invalid, 0},
        {"--5", Kind::Invalid, 0},
        {"1e400", Kind::Invalid, 0},
        {"1e308in", Kind::Invalid, 0}, // finite in inches, not in millimetres
        {"nan", Kind::Invalid, 0},
        {"inf", Kind::Invalid, 0},
        {"5,5mm", Kind::Invalid, 0},
    };
    for (const Case& c : cases) {
        const StockLength length = ParseStockLength(QString::fromUtf8(c.text));
        EXPECT_EQ(length.kind, c.kind) << c.text;
        if (c.kind == Kind::Value) {
            EXPECT_NEAR(length.millimetres, c.millimetres, 1e-9) << c.text;
        }
    }
}

} // namespace
