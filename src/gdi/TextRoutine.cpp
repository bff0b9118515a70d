#include "TextRoutine.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Qt breaks lines only at '\n'; DrawText also at CR LF and at a lone CR. A single line
// shows neither as a break.
QString NormaliseLineBreaks(const QString& text, bool singleLine)
{
    if (!text.contains(u'\r') && !(singleLine && text.contains(u'\n')))
        return text;
    QString shown = text;
    if (singleLine) {
        shown.replace(u'\r', u' ');
        shown.replace(u'\n', u' ');
    } else {
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\r', u'\n');
    }
    return shown;
}

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The middle of [top, top + height) in doubled units, so halves need no rounding.
int64_t DoubledMiddle(const QRect& rect) { return 2 * int64_t(rect.top()) + rect.height(); }

} // namespace

int ToQtTextFlags(uint32_t flags)
{
    int qt = 0;
    if (flags & DrawTextFlag::Center)
        qt |= Qt::AlignHCenter;
    else if (flags & DrawTextFlag::Right)
        qt |= Qt::AlignRight;
    else
        qt |= Qt::AlignLeft;

    if (flags & DrawTextFlag::SingleLine) {
        qt |= Qt::TextSingleLine;
        if (flags & DrawTextFlag::VCenter)
            qt |= Qt::AlignVCenter;
        else if (flags & DrawTextFlag::Bottom)
            qt |= Qt::AlignBottom;
        else
            qt |= Qt::AlignTop;
    } else {
        // DrawText ignores vertical alignment for more than one line; the text routine
        // centres broken blocks itself.
        qt |= Qt::AlignTop;
        if (flags & DrawTextFlag::WordBreak)
            qt |= Qt::TextWordWrap;
    }
    if (flags & DrawTextFlag::ExpandTabs)
        qt |= Qt::TextExpandTabs;
    if (flags & DrawTextFlag::NoClip)
        qt |= Qt::TextDontClip;
    if (!(flags & DrawTextFlag::NoPrefix))
        qt |= Qt::TextShowMnemonic;
    return qt;
}

QRect MeasureTextGdi(const QFontMetrics& metrics, const QString& text, const QRect& rect, uint32_t flags)
{
    const bool singleLine = (flags & DrawTextFlag::SingleLine) != 0;
    const QString shown = NormaliseLineBreaks(text, singleLine);
    if (shown.isEmpty())
        return QRect(rect.topLeft(), QSize(0, 0));
    // Only the size matters: measure top-left aligned in a box as wide as the rectangle
    // (word breaks depend on that width) and tall enough for any text.
    const int qtFlags = (ToQtTextFlags(flags) & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft
                        | Qt::AlignTop;
    const QRect box(rect.left(), rect.top(), qMax(rect.width(), 0), 1 << 24);
    const QRect bounds = metrics.boundingRect(box, qtFlags, shown);
    return QRect(rect.topLeft(), bounds.size());
}

QRect DrawTextGdi(QPainter& painter, const QString& text, const QRect& rect, uint32_t flags)
{
    const QRect measured = MeasureTextGdi(painter.fontMetrics(), text, rect, flags);
    if (flags & DrawTextFlag::CalcRect)
        return measured;
    PaintTextGdi(painter, text, rect, flags);
    return measured;
}

void PaintTextGdi(QPainter& painter, const QString& text, const QRect& rect, uint32_t flags)
{
    if (flags & DrawTextFlag::CalcRect)
        return;
    const bool singleLine = (flags & DrawTextFlag::SingleLine) != 0;
    painter.drawText(rect, ToQtTextFlags(flags), NormaliseLineBreaks(text, singleLine));
}

QString BreakTextByCharacters(const QString& text, const QFontMetrics& metrics, int width)
{
    QString broken;
    broken.reserve(text.size() + 16);
    int64_t x = 0;
    bool lineStarted = false;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, step);
        i += step;
        if (IsLineBreak(character[0])) {
            broken += character;
            x = 0;
            lineStarted = false;
            continue;
        }
        const int advance = metrics.horizontalAdvance(character);
        if (lineStarted && x + advance > width) {
            broken += QStringLiteral("\r\n");
            x = 0;
        }
        broken += character;
        x += advance;
        lineStarted = true;
    }
    return broken;
}

TextRoutinePlan PlanTextRoutine(const QFontMetrics& metrics, const QString& text, const QRect& rect, uint32_t flags)
{
    TextRoutinePlan plan{text, rect, flags, false};
    // A single-line format wins over word breaks, as in DrawText.
    const bool wordBreak = (flags & DrawTextFlag::WordBreak) && !(flags & DrawTextFlag::SingleLine);
    const int average = metrics.averageCharWidth();
    if (!wordBreak || average <= 0 || rect.width() / average <= 1)
        return plan;

    plan.text = BreakTextByCharacters(text, metrics, rect.width());
    plan.broken = true;
    // Every line fits now; breaking again at spaces could only disagree with the widths
    // added up above by a pixel of rounding.
    plan.flags = flags & ~DrawTextFlag::WordBreak;

    QRect block = MeasureTextGdi(metrics, plan.text, rect, plan.flags);
    const int64_t rectMiddle = DoubledMiddle(rect);
    const int64_t blockMiddle = DoubledMiddle(block);
    if (blockMiddle < rectMiddle) {
        block.translate(0, int((rectMiddle - blockMiddle) / 2));
        if (block.width() < rect.width()) {
            if (flags & DrawTextFlag::Center) {
                block.setLeft(rect.left());
                block.setRight(rect.right());
            } else if (flags & DrawTextFlag::Right) {
                block.moveRight(rect.right());
            }
        }
    } else {
        block = rect;
    }
    plan.rect = block;
    return plan;
}

void DrawTextRoutine(QPainter& painter, const QFont& font, const QString& text, const QRect& rect, uint32_t flags)
{
    painter.setFont(font);
    const TextRoutinePlan plan = PlanTextRoutine(painter.fontMetrics(), text, rect, flags);
    DrawTextGdi(painter, plan.text, plan.rect, plan.flags & ~DrawTextFlag::CalcRect);
}
