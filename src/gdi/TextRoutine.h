#pragma once
#include "gdi/DrawTextFlags.h"

#include <QRect>
#include <QString>
#include <cstdint>

class QFont;
class QFontMetrics;
class QPainter;

// The Qt alignment and text flags that draw like DrawText with these flags. Vertical
// alignment only applies to single lines, as in DrawText; '&' is a mnemonic prefix unless
// NoPrefix is given.
int ToQtTextFlags(uint32_t flags);

// DrawText on a painter in device pixels, with the painter's font and pen. With CalcRect
// nothing is drawn. Answers the rectangle the text takes: left and top of rect, the
// width of the widest line and the height of all lines.
QRect DrawTextGdi(QPainter& painter, const QString& text, const QRect& rect, uint32_t flags);
QRect MeasureTextGdi(const QFontMetrics& metrics, const QString& text, const QRect& rect, uint32_t flags);
// The same drawing without measuring first, for callers that do not need the answer: the
// text is laid out once instead of twice.
void PaintTextGdi(QPainter& painter, const QString& text, const QRect& rect, uint32_t flags);

// Cell texts break character by character, not only at spaces: label texts and Chinese
// names have no spaces to break at. Walks the text adding up character widths from the
// left edge, starts again at every carriage return or line feed, and puts a line break
// (CR LF) before each character that would pass width, that character starting the new
// line. A character that is wider than width on its own stays on a line of its own
// instead of leaving an empty line before it. Surrogate pairs stay whole, as double-byte
// characters do in GBK.
QString BreakTextByCharacters(const QString& text, const QFontMetrics& metrics, int width);

// What the text routine draws: the (possibly broken) text, the rectangle it is drawn
// into and the flags it is drawn with.
struct TextRoutinePlan {
    QString text;
    QRect rect;
    uint32_t flags = 0;
    bool broken = false; // the routine broke the text itself
};

// The cell text routine shared by the grid on screen and by printing. A multi-line cell
// that asks for word breaks and is at least two average characters wide gets its text
// broken by BreakTextByCharacters; the broken block is measured, moved down to share the
// rectangle's vertical middle when it is shorter than the rectangle, spread over the full
// width when centred and put against the right edge when right-aligned. Everything else
// is drawn straight into the rectangle.
TextRoutinePlan PlanTextRoutine(const QFontMetrics& metrics, const QString& text, const QRect& rect, uint32_t flags);
void DrawTextRoutine(QPainter& painter, const QFont& font, const QString& text, const QRect& rect, uint32_t flags);
