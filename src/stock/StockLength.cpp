/*
 * Turns a length written as in the template library, such as "2.625in", into millimetres. A greedy
 * scan takes the leading number characters, and the trimmed rest must name a unit of kUnits. The
 * result tells a value apart from a left-out length and from text that is no length.
 */
#include "StockLength.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72.0;

constexpr std::array<std::pair<const char*, double>, 6> kUnits = {{
    {"", kMillimetresPerPoint},
    {"pt", kMillimetresPerPoint},
    {"pc", 12 * kMillimetresPerPoint},
    {"mm", 1.0},
    {"cm", 10.0},
    {"in", 25.4},
}};

bool IsNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
}

} // namespace

StockLength ParseStockLength(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    // No unit begins with a digit, sign, dot or e, so the greedy scan never eats a unit: "2.625in"
    // splits into "2.625" and "in", giving 66.675 mm.
    while (end < text.size() && IsNumberCharacter(text[end]))
        ++end;
    const QStringView number = text.first(end);
    const QStringView unit = text.sliced(end).trimmed();

    double factor = -1;
    for (const auto& [name, millimetres] : kUnits)
        if (unit.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            factor = millimetres;
    if (number.isEmpty())
        // Templates in the wild leave a value out as "" or as its unit alone ("round=\"in\"");
        // the reader takes that as an attribute not given.
        return {factor > 0 ? StockLength::Kind::Missing : StockLength::Kind::Invalid, 0};
    if (factor < 0)
        return {};
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value) || !std::isfinite(value * factor))
        return {};
    return {StockLength::Kind::Value, value * factor};
}
