#pragma once
#include <QString>
#include <optional>
#include <utility>

// How one printer's pages are corrected for the way it feeds paper: every page is moved by
// the offsets and stretched by the scales, both measured from the paper's top-left edge.
// The defaults leave a page exactly as it is drawn.
struct PrinterCalibration {
    // Tenths of a millimetre, positive to the right and down.
    static constexpr int kOffsetLimit = 500;
    // Per mille of the drawn size.
    static constexpr int kScaleLowest = 900;
    static constexpr int kScaleHighest = 1100;
    static constexpr int kScaleUnit = 1000;

    int offsetX = 0;
    int offsetY = 0;
    int scaleX = kScaleUnit;
    int scaleY = kScaleUnit;

    bool IsDefault() const { return *this == PrinterCalibration(); }
    bool IsInRange() const;

    friend bool operator==(const PrinterCalibration&, const PrinterCalibration&) = default;
};

// "1.5,-0.8": millimetres with at most one decimal, within the offset limit, as tenths.
// nullopt and the reason for anything else ("abc", "1,2,3", "60,0").
std::optional<std::pair<int, int>> ParseOffsetPair(const QString& text, QString& error);
// "100.4,99.8": per cent with at most one decimal, within the scale limits, as per mille.
std::optional<std::pair<int, int>> ParseScalePair(const QString& text, QString& error);

// Tenths as a number with one decimal: 15 is "1.5", -8 is "-0.8", 1004 is "100.4".
QString FormatTenths(int tenths);
// "1.5,-0.8" and "100.4,99.8": what the parsers above read back.
QString FormatOffsetPair(const PrinterCalibration& calibration);
QString FormatScalePair(const PrinterCalibration& calibration);
