/*
 * Reads and writes a printer calibration as text pairs in whole tenths: offsets in tenths of a
 * millimetre, scales in tenths of a per cent, which is per mille. ReadTenths parses one number,
 * ParsePair splits at the comma and checks both halves against a range, and the public parsers
 * only supply that range and the message. FormatTenths writes the form the parsers read back.
 */
#include "PrinterCalibration.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A number with at most one decimal, as whole tenths; nullopt for anything else.
std::optional<int> ReadTenths(const QString& text)
{
    // At most five whole digits keep the tenths within an int (99999.9 is 999999); the optional
    // third group is the single decimal.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)([0-9]{1,5})(?:\\.([0-9]))?\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int tenths = match.captured(2).toInt() * 10;
    if (match.hasCaptured(3) && !match.captured(3).isEmpty())
        tenths += match.captured(3).toInt();
    // The sign is applied last: "-0.8" reads 0 whole and 8 tenths, so 8, then -8.
    return match.captured(1) == u"-" ? -tenths : tenths;
}

std::optional<std::pair<int, int>> ParsePair(const QString& text, int lowest, int highest, QString& error,
                                             const QString& expected)
{
    const QStringList parts = text.split(QLatin1Char(','));
    std::optional<int> first, second;
    // Anything but exactly two parts, such as "1,2,3" or "abc", leaves both unset and falls to the
    // error below.
    if (parts.size() == 2) {
        first = ReadTenths(parts[0]);
        second = ReadTenths(parts[1]);
    }
    // Both limits are inclusive: with the offset limit of 500 tenths, "50,0" passes and "60,0"
    // (600) fails.
    if (!first || !second || *first < lowest || *first > highest || *second < lowest || *second > highest) {
        error = QStringLiteral("%1, not '%2'").arg(expected, text);
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

} // namespace

bool PrinterCalibration::IsInRange() const
{
    auto offsetOk = [](int v) { return v >= -kOffsetLimit && v <= kOffsetLimit; };
    auto scaleOk = [](int v) { return v >= kScaleLowest && v <= kScaleHighest; };
    return offsetOk(offsetX) && offsetOk(offsetY) && scaleOk(scaleX) && scaleOk(scaleY);
}

std::optional<std::pair<int, int>> ParseOffsetPair(const QString& text, QString& error)
{
    const int limit = PrinterCalibration::kOffsetLimit;
    return ParsePair(text, -limit, limit, error,
                     QStringLiteral("the offset is X,Y in millimetres from %1 to %2 with at most one decimal, "
                                    "such as 1.5,-0.8")
                         .arg(FormatTenths(-limit), FormatTenths(limit)));
}

std::optional<std::pair<int, int>> ParseScalePair(const QString& text, QString& error)
{
    return ParsePair(
        text, PrinterCalibration::kScaleLowest, PrinterCalibration::kScaleHighest, error,
        QStringLiteral("the scale is X,Y in per cent from %1 to %2 with at most one decimal, "
                       "such as 100.4,99.8")
            .arg(FormatTenths(PrinterCalibration::kScaleLowest), FormatTenths(PrinterCalibration::kScaleHighest)));
}

QString FormatTenths(int tenths)
{
    // Sign and magnitude are split because -8 / 10 is 0 in integer division and would drop the
    // minus of "-0.8"; 0 gives "0.0".
    const int whole = std::abs(tenths) / 10;
    const int decimal = std::abs(tenths) % 10;
    return QStringLiteral("%1%2.%3").arg(tenths < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(decimal);
}

QString FormatOffsetPair(const PrinterCalibration& calibration)
{
    return FormatTenths(calibration.offsetX) + QLatin1Char(',') + FormatTenths(calibration.offsetY);
}

QString FormatScalePair(const PrinterCalibration& calibration)
{
    return FormatTenths(calibration.scaleX) + QLatin1Char(',') + FormatTenths(calibration.scaleY);
}
