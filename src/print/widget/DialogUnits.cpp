/*
 * Converts dialog units to pixels using measurements of the dialog's font.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average over the Latin letters, as the dialog manager measures it.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Halves the average Latin letter width, rounding. For example, an advance of 182 over 26
    // letters gives 7, and (7 + 1) / 2 gives 4. The result is at least 1, even for an empty font.
    baseX_ = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

// Rounds to the nearest pixel. With baseX_ 4, X(163) = (652 + 2) / 4 = 163.
int DialogUnits::X(int units) const { return (units * baseX_ + 2) / 4; }
// With a font 16 pixels high, Y(78) = (1248 + 4) / 8 = 156.
int DialogUnits::Y(int units) const { return (units * baseY_ + 4) / 8; }

QRect DialogUnits::Rect(int x, int y, int width, int height) const { return QRect(X(x), Y(y), X(width), Y(height)); }

QSize DialogUnits::Size(int width, int height) const { return QSize(X(width), Y(height)); }

QFont DialogUnits::DialogFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    return font;
}
