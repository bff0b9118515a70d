#include "StockPrintJob.h"

#include "PageCheck.h"
#include "PageRecorder.h"
#include "PrintPages.h"
#include "PrinterPlatform.h"
#include "barcode/Code39.h"
#include "gdi/DrawTextFlags.h"
#include "settings/StockChoice.h"
#include "stock/LabelStock.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

namespace {

int MmToDots(double mm, int dpi) { return int(std::lround(mm * dpi / 25.4)); }

// The caption's em: a fifth of the label's inner height, between 1.2 mm (still read by eye
// on a thermal label) and 3.5 mm (larger only takes height from the bars). The caption's
// strip is kept free above the bars too, so the two strips may take at most half the
// height: the bars need it more than the words do.
int CaptionEm(int innerHeight, int innerWidth, int characters, int dpiY)
{
    int em = std::clamp(int(std::lround(innerHeight * 0.2)), MmToDots(1.2, dpiY), MmToDots(3.5, dpiY));
    em = std::min(em, innerHeight / 6);
    // Latin characters of the caption face are half an em wide; a little more is allowed
    // for the face that stands in for it. The drawing measures and shrinks it further.
    if (characters > 0)
        em = std::min(em, int(innerWidth / (0.6 * characters)));
    // Below three dots no character can be made out: the bars get the height instead.
    return em < 3 ? 0 : em;
}

// The line a caption of em device pixels takes, and the gap above it that keeps the bars'
// ends clear of the characters.
int CaptionLine(int em) { return em == 0 ? 0 : int(std::ceil(em * 1.2)); }
int CaptionGap(int em) { return em == 0 ? 0 : std::max(1, em / 4); }

GdiFontSpec CaptionFontSpec(int em)
{
    GdiFontSpec font;
    font.height = -em;
    font.faceName = QStringLiteral("宋体");
    return font;
}

// The die-cut outline of one label place, a line of `thickness` pixels inside its edge:
// straight for a rectangle, with quarter circles at rounded corners, an ellipse for round,
// elliptic and CD labels. Curves are drawn as short straight lines, which no device lacks.
void DrawOutline(DeviceContext& dc, const GRect& r, LabelShape shape, int radius, int thickness)
{
    const QColor black(Qt::black);
    if (r.IsEmpty())
        return;
    auto arc = [&](double cx, double cy, double rx, double ry, double from, double to, int steps) {
        QPoint previous;
        for (int i = 0; i <= steps; ++i) {
            const double angle = from + (to - from) * i / steps;
            const QPoint point(int(std::lround(cx + rx * std::cos(angle))),
                               int(std::lround(cy + ry * std::sin(angle))));
            if (i > 0)
                dc.DrawLine(previous, point, black, thickness);
            previous = point;
        }
    };
    const double inset = thickness / 2.0;
    if (shape != LabelShape::Rectangle) {
        arc((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, r.Width() / 2.0 - inset, r.Height() / 2.0 - inset, 0,
            2 * std::numbers::pi, 96);
        return;
    }
    radius = std::clamp(radius, 0, std::min(r.Width(), r.Height()) / 2);
    dc.DrawFill({r.left + radius, r.top, r.right - radius, r.top + thickness}, black);
    dc.DrawFill({r.left + radius, r.bottom - thickness, r.right - radius, r.bottom}, black);
    dc.DrawFill({r.left, r.top + radius, r.left + thickness, r.bottom - radius}, black);
    dc.DrawFill({r.right - thickness, r.top + radius, r.right, r.bottom - radius}, black);
    if (radius <= thickness)
        return;
    const double pi = std::numbers::pi;
    const double arcRadius = radius - inset;
    arc(r.left + radius, r.top + radius, arcRadius, arcRadius, pi, 1.5 * pi, 12);
    arc(r.right - radius, r.top + radius, arcRadius, arcRadius, 1.5 * pi, 2 * pi, 12);
    arc(r.right - radius, r.bottom - radius, arcRadius, arcRadius, 0, 0.5 * pi, 12);
    arc(r.left + radius, r.bottom - radius, arcRadius, arcRadius, 0.5 * pi, pi, 12);
}

} // namespace

StockLabelLayout LayOutStockLabel(const GRect& label, int moduleCount, int marginX, int marginY, int dpiY)
{
    StockLabelLayout layout;
    if (label.IsEmpty() || moduleCount <= 0)
        return layout;
    // A margin that leaves nothing of the label is no margin the label can keep.
    if (label.Width() - 2 * marginX <= 0)
        marginX = 0;
    if (label.Height() - 2 * marginY <= 0)
        marginY = 0;
    const int innerWidth = label.Width() - 2 * marginX;
    const int innerHeight = label.Height() - 2 * marginY;

    layout.moduleDots = innerWidth / moduleCount;
    if (layout.moduleDots > 0) {
        const int width = layout.moduleDots * moduleCount;
        layout.bars.left = label.left + (label.Width() - width) / 2;
        layout.bars.right = layout.bars.left + width;
    } else {
        layout.bars.left = label.left + marginX;
        layout.bars.right = label.right - marginX;
    }

    // The caption's characters: a symbol has 16 modules besides 13 a character.
    const int characters = std::max(0, (moduleCount - 31) / 13);
    layout.captionEm = CaptionEm(innerHeight, innerWidth, characters, dpiY);
    // The caption's strip is kept free above the bars as well, so that the symbol sits on
    // the middle of the die-cut label both ways: what an operator lines up when a sheet is
    // held against the light, and where a scanner is aimed.
    layout.bars.top = label.top + marginY + CaptionLine(layout.captionEm) + CaptionGap(layout.captionEm);
    layout.caption.left = label.left + marginX;
    layout.caption.right = label.right - marginX;
    layout.caption.bottom = label.bottom - marginY;
    layout.caption.top = layout.caption.bottom - CaptionLine(layout.captionEm);
    layout.bars.bottom = layout.caption.top - CaptionGap(layout.captionEm);
    return layout;
}

namespace {

// Labels drawn a page at a time: every symbol's bars first, each symbol one fill, then the
// captions one after another, so that a PDF writes the text state once a page instead of
// once a label. Copies of a label come one after another: the last label's symbol and
// caption, laid out for a place of its size, serve the next one too, and each caption
// font is made and measured once.
class StockLabelDrawer {
public:
    StockLabelDrawer(DeviceContext& dc, double marginMm, const LabelOptions& options)
        : dc_(dc), options_(options), marginX_(MmToDots(marginMm, dc.Caps().logPixelsX)),
          marginY_(MmToDots(marginMm, dc.Caps().logPixelsY))
    {}

    // The label's symbol and caption in its place, kept until Flush. False when the
    // symbol had to be squeezed.
    bool Add(const GRect& place, const GbkText& text)
    {
        if (!last_ || last_->text != text || last_->width != place.Width() || last_->height != place.Height())
            last_ = LayOut(place, text);
        const Drawing& drawing = *last_;
        if (!drawing.bars.empty()) {
            for (const GRect& bar : drawing.bars)
                barRects_.push_back(Moved(bar, place));
            barEnds_.push_back(barRects_.size());
        }
        if (!drawing.caption.isEmpty())
            captions_.push_back({drawing.caption, Moved(drawing.captionLine, place), drawing.fontIndex});
        return !drawing.squeezed;
    }

    // Draws what was added since the last Flush.
    void Flush()
    {
        size_t begin = 0;
        for (const size_t end : barEnds_) {
            symbol_.assign(barRects_.begin() + std::ptrdiff_t(begin), barRects_.begin() + std::ptrdiff_t(end));
            dc_.DrawFills(symbol_, black_);
            begin = end;
        }
        for (const Caption& caption : captions_)
            dc_.DrawTextAt(caption.text, caption.line, kCaptionFlags, fonts_[caption.font].font, black_, false);
        barRects_.clear();
        barEnds_.clear();
        captions_.clear();
    }

private:
    static constexpr uint32_t kCaptionFlags = DrawTextFlag::Center | DrawTextFlag::Top | DrawTextFlag::SingleLine
                                              | DrawTextFlag::NoPrefix | DrawTextFlag::Repeated;

    // A label as drawn in a place whose top-left corner is 0, 0.
    struct Drawing {
        GbkText text;
        int width = 0;
        int height = 0;
        std::vector<GRect> bars;
        QString caption; // empty: no caption
        GRect captionLine;
        size_t fontIndex = 0;
        bool squeezed = false;
    };
    struct Caption {
        QString text;
        GRect line;
        size_t font;
    };
    struct CaptionFont {
        int em = 0;
        QFont font;
        QFontMetrics metrics;
    };

    static GRect Moved(const GRect& r, const GRect& place)
    {
        return {r.left + place.left, r.top + place.top, r.right + place.left, r.bottom + place.top};
    }

    // The caption face at em device pixels as the context makes and measures it.
    size_t FontFor(int em)
    {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].em == em)
                return i;
        dc_.SaveDC();
        dc_.SetMapMode(MapMode::Text);
        dc_.SelectFont(CaptionFontSpec(em));
        const QFont font = dc_.CurrentQFont();
        dc_.RestoreDC();
        fonts_.push_back({em, font, dc_.MetricsOf(font)});
        return fonts_.size() - 1;
    }

    std::optional<Drawing> LayOut(const GRect& place, const GbkText& text)
    {
        Drawing drawing;
        drawing.text = text;
        drawing.width = place.Width();
        drawing.height = place.Height();
        const GRect label{0, 0, place.Width(), place.Height()};
        const QByteArray modules = BuildModuleString(StandardPatternTable(), text, options_);
        const int count = int(modules.size());
        const StockLabelLayout layout = LayOutStockLabel(label, count, marginX_, marginY_, dc_.Caps().logPixelsY);
        drawing.squeezed = layout.Squeezed();
        const GRect& bars = layout.bars;
        if (bars.IsEmpty())
            return drawing;

        // Module i starts at this pixel: i whole modules in when they are whole dots, else
        // the nearest pixel to where a squeezed module would start.
        const int64_t width = bars.Width();
        auto edge = [&](int i) { return bars.left + int((2 * int64_t(i) * width + count) / (2 * int64_t(count))); };
        // Adjacent bar modules (a wide bar) are one rectangle, so that nothing can come
        // between.
        drawing.bars.reserve(size_t(count / 2));
        for (int i = 0; i < count;) {
            if (modules[i] != '1') {
                ++i;
                continue;
            }
            int end = i;
            while (end < count && modules[end] == '1')
                ++end;
            drawing.bars.push_back({edge(i), bars.top, edge(end), bars.bottom});
            i = end;
        }

        if (layout.captionEm > 0 && !layout.caption.IsEmpty()) {
            const QString caption = GbkToQString(CaptionText(text, options_));
            int em = layout.captionEm;
            size_t font = FontFor(em);
            const int measured = fonts_[font].metrics.horizontalAdvance(caption);
            if (measured > layout.caption.Width()) {
                em = int(int64_t(em) * layout.caption.Width() / measured);
                font = FontFor(em);
            }
            if (em >= 3 && !caption.isEmpty()) {
                drawing.caption = caption;
                drawing.captionLine = layout.caption;
                drawing.fontIndex = font;
            }
        }
        return drawing;
    }

    DeviceContext& dc_;
    const LabelOptions options_;
    const int marginX_;
    const int marginY_;
    const QColor black_{Qt::black};
    std::optional<Drawing> last_;
    std::vector<CaptionFont> fonts_;
    // The bars of the labels added, one after another; each label's end in barRects_.
    std::vector<GRect> barRects_;
    std::vector<size_t> barEnds_;
    std::vector<GRect> symbol_; // one label's, handed to the context
    std::vector<Caption> captions_;
};

} // namespace

bool DrawStockLabel(DeviceContext& dc, const GRect& label, const GbkText& text, double marginMm,
                    const LabelOptions& options)
{
    StockLabelDrawer drawer(dc, marginMm, options);
    const bool whole = drawer.Add(label, text);
    drawer.Flush();
    return whole;
}

GRect PaperMmToDevice(const DeviceCaps& caps, const QRectF& mm)
{
    const int left = MmToDots(mm.left(), caps.logPixelsX) - caps.physicalOffsetX;
    const int top = MmToDots(mm.top(), caps.logPixelsY) - caps.physicalOffsetY;
    const int right = MmToDots(mm.right(), caps.logPixelsX) - caps.physicalOffsetX;
    const int bottom = MmToDots(mm.bottom(), caps.logPixelsY) - caps.physicalOffsetY;
    return {left, top, right, bottom};
}

QSizeF DevicePaperMm(const DeviceCaps& caps)
{
    return QSizeF(caps.physicalWidth * 25.4 / std::max(1, caps.logPixelsX),
                  caps.physicalHeight * 25.4 / std::max(1, caps.logPixelsY));
}

QString StockPaperProblem(const StockProduct& product, const QSizeF& paperMm)
{
    constexpr double kTolerance = 0.5;
    const QRectF extent = LabelsExtent(product);
    if (extent.left() >= -kTolerance && extent.top() >= -kTolerance && extent.right() <= paperMm.width() + kTolerance
        && extent.bottom() <= paperMm.height() + kTolerance)
        return QString();
    return QStringLiteral("the labels of %1 reach %2 x %3 mm from the paper's corner; the paper is %4 x %5 mm")
        .arg(ProductName(product))
        .arg(extent.right(), 0, 'f', 1)
        .arg(extent.bottom(), 0, 'f', 1)
        .arg(paperMm.width(), 0, 'f', 1)
        .arg(paperMm.height(), 0, 'f', 1);
}

QString StockStartProblem(const StockProduct* product, int start)
{
    const int perSheet = product ? LabelsPerSheet(*product) : 1;
    if (start >= 1 && start <= perSheet)
        return QString();
    const QString name = product ? ProductName(*product) : StockChoice::OnePerPage();
    return QStringLiteral("the start %1 is not a label of %2, which has %3 on a sheet (1 to %3)")
        .arg(start)
        .arg(name)
        .arg(perSheet);
}

StockPrintResult PrintOnStock(const StockPrintRequest& request, PrinterDevice& printer, const QString& documentName,
                              PageCheck* check)
{
    StockPrintResult out;
    const StockProduct* product = request.product;
    // The places of a sheet in device pixels, worked out once for every sheet.
    std::vector<GRect> places;
    double marginMm = kDefaultStockMarginMm;
    LabelShape shape = LabelShape::Rectangle;
    int radius = 0, thickness = 1;
    int64_t first = 0, last = 0, perSheet = 1;
    std::optional<StockLabelDrawer> drawer;

    PageSource sheets;
    sheets.prepare = [&](PageRecorder& recorder) -> std::optional<PrintResult> {
        const DeviceCaps& caps = recorder.Caps();
        if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0 || caps.physicalWidth <= 0 || caps.physicalHeight <= 0)
            return PrintResult{PrintOutcome::Failed, QStringLiteral("the printer gives no paper size or resolution")};
        if (request.texts.isEmpty())
            return PrintResult{PrintOutcome::Failed, QStringLiteral("the label run has no labels to print")};
        if (const QString problem = StockStartProblem(product, request.start); !problem.isEmpty())
            return PrintResult{PrintOutcome::Failed, problem};
        if (product) {
            if (const QString problem = StockPaperProblem(*product, DevicePaperMm(caps)); !problem.isEmpty())
                return PrintResult{PrintOutcome::LabelsLeftOut, problem};
            const int count = LabelsPerSheet(*product);
            places.reserve(size_t(count));
            for (int k = 0; k < count; ++k)
                places.push_back(PaperMmToDevice(caps, LabelPlace(*product, k).value_or(QRectF())));
            if (product->markupMarginMm)
                marginMm = std::max(0.0, *product->markupMarginMm);
            shape = product->shape;
            radius = MmToDots(product->cornerRadiusMm, caps.logPixelsX);
        } else {
            places.push_back({-caps.physicalOffsetX, -caps.physicalOffsetY, caps.physicalWidth - caps.physicalOffsetX,
                              caps.physicalHeight - caps.physicalOffsetY});
        }
        thickness = std::max(1, MmToDots(0.1, caps.logPixelsX));
        perSheet = int64_t(places.size());
        first = request.start - 1;
        last = first + request.texts.size(); // one past the last position
        sheets.pageCount = (last + perSheet - 1) / perSheet;
        drawer.emplace(recorder, marginMm, request.options);
        return std::nullopt;
    };
    sheets.drawPage = [&](PageRecorder& recorder, int64_t sheet) {
        if (request.outlines)
            for (const GRect& place : places)
                DrawOutline(recorder, place, shape, radius, thickness);
        const int64_t from = std::max(first, sheet * perSheet);
        const int64_t to = std::min(last, (sheet + 1) * perSheet);
        for (int64_t position = from; position < to; ++position) {
            const GRect& place = places[size_t(position % perSheet)];
            if (!drawer->Add(place, request.texts[qsizetype(position - first)]))
                ++out.squeezedLabels;
        }
        drawer->Flush();
    };
    sheets.check = check;
    sheets.pageLabels = [&](const PageRecorder&, int64_t sheet) {
        std::vector<PageLabel> labels;
        const int64_t from = std::max(first, sheet * perSheet);
        const int64_t to = std::min(last, (sheet + 1) * perSheet);
        for (int64_t position = from; position < to; ++position)
            labels.push_back({places[size_t(position % perSheet)],
                              EncodedText(request.texts[qsizetype(position - first)], request.options), QImage()});
        return labels;
    };
    int64_t pages = 0;
    out.result = PrintPages(printer, documentName, sheets, &pages);
    out.pages = int(pages);
    return out;
}
