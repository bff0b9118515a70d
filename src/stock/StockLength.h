#pragma once
#include <QStringView>

// A length as the template library writes it: a number and an optional unit, "181.4",
// "63.5mm", "2.625in", "0 pt". A number alone is in points; pt, pc, mm, cm and in are the
// units the format knows.
struct StockLength {
    enum class Kind {
        Value,   // millimetres holds the length
        Missing, // no number at all: empty, or a unit alone such as "in"
        Invalid, // anything else that is no length
    };
    Kind kind = Kind::Invalid;
    double millimetres = 0;
};

StockLength ParseStockLength(QStringView text);
