#include "PainterDeviceContext.h"
#include "TextRoutine.h"

#include <QBrush>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace {

bool IsPdf(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

} // namespace

PainterDeviceContext::PainterDeviceContext(QPainter& painter, const DeviceCaps& caps)
    : DeviceContext(caps), painter_(painter)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
}

PainterDeviceContext::~PainterDeviceContext() { painter_.restore(); }

QFontMetrics PainterDeviceContext::MetricsFor(const QFont& font) const
{
    if (QPaintDevice* device = painter_.device())
        return QFontMetrics(font, device);
    return QFontMetrics(font);
}

void PainterDeviceContext::DrawFill(const GRect& deviceRect, const QColor& color)
{
    if (!deviceRect.IsEmpty())
        painter_.fillRect(deviceRect.ToQRect(), color);
}

bool PainterDeviceContext::TakeFillSet(const std::vector<GRect>& deviceRects, bool pdf)
{
    rects_.clear();
    // The copies of a label come one after another: a set that is the band before moved
    // is that band, moved.
    if (pdf && lastBand_ && deviceRects.size() == lastBandSet_.size()) {
        const int dx = deviceRects.front().left - lastBandSet_.front().left;
        const int dy = deviceRects.front().top - lastBandSet_.front().top;
        const bool moved = std::equal(deviceRects.begin(), deviceRects.end(), lastBandSet_.begin(),
                                      [&](const GRect& r, const GRect& before) {
                                          return r.left == before.left + dx && r.right == before.right + dx
                                                 && r.top == before.top + dy && r.bottom == before.bottom + dy;
                                      });
        if (moved) {
            bandBox_.translate(dx, dy);
            lastBandSet_ = deviceRects;
            return true;
        }
    }
    lastBand_ = ComputeFillSet(deviceRects, pdf);
    if (lastBand_)
        lastBandSet_ = deviceRects;
    return lastBand_;
}

bool PainterDeviceContext::ComputeFillSet(const std::vector<GRect>& deviceRects, bool pdf)
{
    // Rectangles that share their top and bottom (a symbol's bars) as whole multiples of one
    // unit from the leftmost: a box, and each rectangle in units of that box.
    const GRect* first = nullptr;
    qsizetype count = 0;
    bool band = pdf;
    int left = 0;
    for (const GRect& r : deviceRects) {
        if (r.IsEmpty())
            continue;
        ++count;
        if (!first) {
            first = &r;
            left = r.left;
        } else if (r.top != first->top || r.bottom != first->bottom) {
            band = false;
        }
        left = std::min(left, r.left);
    }
    if (count == 0)
        return false;
    if (!band) {
        rects_.reserve(count);
        for (const GRect& r : deviceRects)
            if (!r.IsEmpty())
                rects_.append(r.ToQRect());
        return false;
    }
    // The unit is the greatest common divisor of every offset and width; one that already
    // divides a rectangle's needs no new division (a symbol's narrow bar mostly is it).
    int unit = std::gcd(first->left - left, first->Width());
    for (const GRect& r : deviceRects)
        if (!r.IsEmpty() && ((r.left - left) % unit != 0 || r.Width() % unit != 0))
            unit = std::gcd(unit, std::gcd(r.left - left, r.Width()));
    bandBox_ = QRect(left, first->top, unit, first->Height());
    bandRects_.resize(count);
    QRect* out = bandRects_.data();
    for (const GRect& r : deviceRects)
        if (!r.IsEmpty())
            *out++ = QRect((r.left - left) / unit, 0, r.Width() / unit, 1);
    return true;
}

void PainterDeviceContext::DrawFills(const std::vector<GRect>& deviceRects, const QColor& color)
{
    const std::vector<GRect>* set = &deviceRects;
    DrawFillSets({&set, 1}, color);
}

void PainterDeviceContext::DrawFillSets(std::span<const std::vector<GRect>* const> sets, const QColor& color)
{
    // One brush for each set: a PDF gets one fill of many rectangles.
    //
    // A PDF writes every rectangle as four numbers into the page's stream, which is then
    // compressed: a symbol's bars counted in modules from the symbol's corner are
    // "12 0 2 1 re" instead of "1849 1054 128 1156 re", and a page of symbols is written
    // and compressed in about half the time. The corner and the unit are whole device
    // pixels, so every edge is still exactly where the pixels put it.
    //
    // A PDF writes the graphics state anew after a change of it, and the painter hands its
    // state over only when something is drawn. The pen and brush are set once for the
    // whole run and the transform changes from symbol to symbol; the pen and the transform
    // are put back after the run without a save and restore, so that the captions after
    // the symbols find the pen they had. Nothing drawn here uses the painter's own brush:
    // it stays the bars' colour.
    const bool pdf = IsPdf(painter_);
    bool banded = false;
    QPen pen;
    QTransform base;
    auto endBand = [&] {
        if (!banded)
            return;
        painter_.setTransform(base);
        painter_.setPen(pen);
        banded = false;
    };
    for (const std::vector<GRect>* set : sets) {
        if (TakeFillSet(*set, pdf)) {
            if (!banded) {
                pen = painter_.pen();
                base = painter_.transform();
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(color);
                banded = true;
            }
            QTransform band = base;
            band.translate(bandBox_.left(), bandBox_.top());
            band.scale(bandBox_.width(), bandBox_.height());
            painter_.setTransform(band);
            painter_.drawRects(bandRects_.constData(), int(bandRects_.size()));
            continue;
        }
        if (rects_.isEmpty())
            continue; // nothing to fill
        endBand();
        painter_.save();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(color);
        painter_.drawRects(rects_.constData(), int(rects_.size()));
        painter_.restore();
    }
    endBand();
}

void PainterDeviceContext::DrawPatternFill(const GRect& deviceRect, const QImage& pattern, QPoint brushOrigin,
                                           double scaleX, double scaleY)
{
    if (deviceRect.IsEmpty() || pattern.isNull())
        return;
    QBrush brush(pattern);
    QTransform transform;
    transform.translate(brushOrigin.x(), brushOrigin.y());
    transform.scale(scaleX > 0 ? scaleX : 1.0, scaleY > 0 ? scaleY : 1.0);
    brush.setTransform(transform);
    painter_.fillRect(deviceRect.ToQRect(), brush);
}

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

void PainterDeviceContext::DrawLine(QPoint a, QPoint b, const QColor& color, int widthPixels)
{
    if (a == b)
        return;
    const int width = std::max(1, widthPixels);
    // The pen's thickness is centred on the line, as GDI centres a wide pen.
    const int before = (width - 1) / 2;
    if (a.y() == b.y() || a.x() == b.x()) {
        // Grid rules are horizontal or vertical: filled as rectangles their pixels are
        // exact, from a up to but not including b.
        GRect r;
        if (a.y() == b.y()) {
            r.left = b.x() > a.x() ? a.x() : b.x() + 1;
            r.right = b.x() > a.x() ? b.x() : a.x() + 1;
            r.top = a.y() - before;
            r.bottom = r.top + width;
        } else {
            r.top = b.y() > a.y() ? a.y() : b.y() + 1;
            r.bottom = b.y() > a.y() ? b.y() : a.y() + 1;
            r.left = a.x() - before;
            r.right = r.left + width;
        }
        painter_.fillRect(r.ToQRect(), color);
        return;
    }
    // A slanted line: stop one pixel short of b along the longer axis.
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    QPoint end;
    if (std::abs(dx) >= std::abs(dy))
        end = QPoint(b.x() - Sign(dx), a.y() + MulDivGdi(dy, steps - 1, steps));
    else
        end = QPoint(a.x() + MulDivGdi(dx, steps - 1, steps), b.y() - Sign(dy));
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(pen);
    if (end == a)
        painter_.drawPoint(a);
    else
        painter_.drawLine(a, end);
    painter_.restore();
}

void PainterDeviceContext::DrawTextAt(const QString& text, const GRect& deviceRect, uint32_t flags, const QFont& font,
                                      const QColor& color, bool cellRoutine)
{
    if (text.isEmpty())
        return;
    const uint32_t repeated = DrawTextFlag::Center | DrawTextFlag::Top | DrawTextFlag::SingleLine
                              | DrawTextFlag::NoPrefix | DrawTextFlag::Repeated;
    if (flags == repeated && !cellRoutine) {
        if (const std::optional<QGlyphRun> run = captions_.Run(text, deviceRect.ToQRect(), font, painter_.device())) {
            // The pen stays the text's colour, without a save and restore: captions drawn
            // one after another then leave the painter's state alone, and a PDF writes no
            // state between them. Nothing else drawn here uses the pen it finds.
            painter_.setPen(color);
            painter_.drawGlyphRun(QPointF(0, 0), *run);
            return;
        }
    }
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(color);
    // The background behind a text is the context's business (it fills it before the
    // text when the mode is opaque); the painter never paints one.
    painter_.setBackgroundMode(Qt::TransparentMode);
    const uint32_t drawFlags = flags & ~DrawTextFlag::CalcRect;
    if (cellRoutine)
        DrawTextRoutine(painter_, font, text, deviceRect.ToQRect(), drawFlags);
    else
        PaintTextGdi(painter_, text, deviceRect.ToQRect(), drawFlags);
    painter_.restore();
}

void PainterDeviceContext::DrawTextsAt(std::span<const PlacedText> texts, uint32_t flags, const QFont& font,
                                       const QColor& color, bool cellRoutine)
{
    const uint32_t repeated = DrawTextFlag::Center | DrawTextFlag::Top | DrawTextFlag::SingleLine
                              | DrawTextFlag::NoPrefix | DrawTextFlag::Repeated;
    if (flags != repeated || cellRoutine || !IsPdf(painter_)) {
        DeviceContext::DrawTextsAt(texts, flags, font, color, cellRoutine);
        return;
    }
    // A PDF writes each text it is handed as a text object of its own, with the state and
    // the font around it: a page of captions goes as one run of their glyphs, each glyph
    // where its own caption's run would put it. A caption that cannot be drawn from glyphs
    // goes alone, after the run before it, so that the order stays.
    for (const PlacedText& placed : texts) {
        if (placed.text->isEmpty())
            continue;
        const QRawFont* raw = captions_.Append(*placed.text, placed.deviceRect.ToQRect(), font, painter_.device(),
                                               runGlyphs_, runPositions_);
        if (raw) {
            runFont_ = raw;
            continue;
        }
        DrawCaptionRun(color);
        DrawTextAt(*placed.text, placed.deviceRect, flags, font, color, cellRoutine);
    }
    DrawCaptionRun(color);
}

void PainterDeviceContext::DrawCaptionRun(const QColor& color)
{
    if (runGlyphs_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(*runFont_);
    run.setGlyphIndexes(runGlyphs_);
    run.setPositions(runPositions_);
    runGlyphs_.clear();
    runPositions_.clear();
    painter_.setPen(color);
    painter_.drawGlyphRun(QPointF(0, 0), run);
}

namespace {

// Part of a one-bit picture whose bits past the part's width are zero. A PDF stores a picture
// row by row in whole bytes, bits past the width included, and Qt's own copy of a part
// leaves those bits as they were in memory: the same page would differ from one run to
// the next, and carry bits of memory into the file.
QImage PartWithCleanPadding(const QImage& picture, const QRect& source)
{
    QImage part = picture.copy(source);
    if (part.isNull() || part.depth() != 1)
        return part;
    const int width = part.width();
    const int wholeBytes = width / 8;
    const int spareBits = width % 8;
    const bool highBitFirst = part.format() == QImage::Format_Mono;
    const uchar keep = spareBits == 0 ? uchar(0)
                       : highBitFirst ? uchar(0xFF << (8 - spareBits))
                                      : uchar(0xFF >> (8 - spareBits));
    uchar* bits = part.bits();
    for (int y = 0; y < part.height(); ++y) {
        uchar* row = bits + y * part.bytesPerLine();
        int from = wholeBytes;
        if (spareBits != 0)
            row[from++] &= keep;
        std::fill(row + from, row + part.bytesPerLine(), uchar(0));
    }
    return part;
}

} // namespace

void PainterDeviceContext::DrawPicture(const GRect& deviceTarget, const QImage& picture, const QRect& source)
{
    if (deviceTarget.IsEmpty() || picture.isNull() || source.isEmpty())
        return;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
    if (source == picture.rect()) {
        // The whole picture as it is: a PDF then stores identical pictures once.
        painter_.drawImage(deviceTarget.ToQRect(), picture);
    } else if (IsPdf(painter_) && picture.depth() == 1) {
        painter_.drawImage(deviceTarget.ToQRect(), PartWithCleanPadding(picture, source));
    } else {
        painter_.drawImage(deviceTarget.ToQRect(), picture, source);
    }
    painter_.restore();
}

DeviceCaps DeviceCapsOf(const QPaintDevice& device)
{
    DeviceCaps caps;
    if (device.devType() == QInternal::Image) {
        const auto& image = static_cast<const QImage&>(device);
        // 3780 dots per metre is 96 dpi; a picture without a resolution counts as 96 dpi.
        auto dpi = [](int dotsPerMeter) { return dotsPerMeter > 0 ? int(std::lround(dotsPerMeter * 0.0254)) : 96; };
        caps.logPixelsX = dpi(image.dotsPerMeterX());
        caps.logPixelsY = dpi(image.dotsPerMeterY());
        caps.horzRes = caps.physicalWidth = image.width();
        caps.vertRes = caps.physicalHeight = image.height();
        caps.numColors = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ? 2 : -1;
        return caps;
    }
    caps.logPixelsX = device.logicalDpiX();
    caps.logPixelsY = device.logicalDpiY();
    caps.horzRes = caps.physicalWidth = device.width();
    caps.vertRes = caps.physicalHeight = device.height();
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device)) {
        const QPageLayout layout = paged->pageLayout();
        const int resolution = caps.logPixelsX;
        const QRect paper = layout.fullRectPixels(resolution);
        const QRect paint = layout.paintRectPixels(resolution);
        caps.physicalWidth = paper.width();
        caps.physicalHeight = paper.height();
        caps.physicalOffsetX = paint.left() - paper.left();
        caps.physicalOffsetY = paint.top() - paper.top();
    }
    return caps;
}
