#include "StockPrintJob.h"

#include "PageCheck.h"
#include "PageRecorder.h"
#include "PrinterPlatform.h"
#include "barcode/Code39.h"
#include "gdi/DrawTextFlags.h"
#include "settings/StockChoice.h"
#include "stock/LabelStock.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <numbers>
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

bool DrawStockLabel(DeviceContext& dc, const GRect& label, const GbkText& text, double marginMm)
{
    const DeviceCaps& caps = dc.Caps();
    const QByteArray modules = BuildModuleString(StandardPatternTable(), text);
    const int count = int(modules.size());
    const StockLabelLayout layout = LayOutStockLabel(label, count, MmToDots(marginMm, caps.logPixelsX),
                                                     MmToDots(marginMm, caps.logPixelsY), caps.logPixelsY);
    const GRect& bars = layout.bars;
    if (bars.IsEmpty())
        return layout.moduleDots > 0;

    // Module i starts at this pixel: i whole modules in when they are whole dots, else the
    // nearest pixel to where a squeezed module would start.
    const int64_t width = bars.Width();
    auto edge = [&](int i) { return bars.left + int((2 * int64_t(i) * width + count) / (2 * int64_t(count))); };
    // Adjacent bar modules (a wide bar) are one rectangle, so that nothing can come between;
    // the bars of a symbol reach the device as one operation.
    std::vector<GRect> rects;
    rects.reserve(size_t(count / 2));
    for (int i = 0; i < count;) {
        if (modules[i] != '1') {
            ++i;
            continue;
        }
        int end = i;
        while (end < count && modules[end] == '1')
            ++end;
        rects.push_back({edge(i), bars.top, edge(end), bars.bottom});
        i = end;
    }
    dc.DrawFills(rects, Qt::black);

    if (layout.captionEm > 0 && !layout.caption.IsEmpty()) {
        const QString caption = GbkToQString(text);
        dc.SaveDC();
        dc.SetMapMode(MapMode::Text);
        dc.SetBkMode(BkMode::Transparent);
        dc.SetTextColor(0);
        int em = layout.captionEm;
        dc.SelectFont(CaptionFontSpec(em));
        const int measured = dc.GetTextExtent(caption).width();
        if (measured > layout.caption.Width()) {
            em = int(int64_t(em) * layout.caption.Width() / measured);
            dc.SelectFont(CaptionFontSpec(em));
        }
        if (em >= 3) {
            GRect line = layout.caption;
            dc.DrawText(caption, line,
                        DrawTextFlag::Center | DrawTextFlag::Top | DrawTextFlag::SingleLine | DrawTextFlag::NoPrefix);
        }
        dc.RestoreDC();
    }
    return layout.moduleDots > 0;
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
    try {
        const DeviceCaps caps = printer.Caps();
        if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0 || caps.physicalWidth <= 0 || caps.physicalHeight <= 0) {
            out.result = {PrintOutcome::Failed, QStringLiteral("the printer gives no paper size or resolution")};
            return out;
        }
        if (request.texts.isEmpty()) {
            out.result = {PrintOutcome::Failed, QStringLiteral("the label run has no labels to print")};
            return out;
        }
        const StockProduct* product = request.product;
        if (const QString problem = StockStartProblem(product, request.start); !problem.isEmpty()) {
            out.result = {PrintOutcome::Failed, problem};
            return out;
        }
        if (product) {
            if (const QString problem = StockPaperProblem(*product, DevicePaperMm(caps)); !problem.isEmpty()) {
                out.result = {PrintOutcome::LabelsLeftOut, problem};
                return out;
            }
        }

        // The places of a sheet in device pixels, worked out once for every sheet.
        std::vector<GRect> places;
        if (product) {
            const int perSheet = LabelsPerSheet(*product);
            places.reserve(size_t(perSheet));
            for (int k = 0; k < perSheet; ++k)
                places.push_back(PaperMmToDevice(caps, LabelPlace(*product, k).value_or(QRectF())));
        } else {
            places.push_back({-caps.physicalOffsetX, -caps.physicalOffsetY, caps.physicalWidth - caps.physicalOffsetX,
                              caps.physicalHeight - caps.physicalOffsetY});
        }
        const int64_t perSheet = int64_t(places.size());
        const double marginMm = product && product->markupMarginMm ? std::max(0.0, *product->markupMarginMm)
                                                                   : kDefaultStockMarginMm;
        const LabelShape shape = product ? product->shape : LabelShape::Rectangle;
        const int radius = product ? MmToDots(product->cornerRadiusMm, caps.logPixelsX) : 0;
        const int thickness = std::max(1, MmToDots(0.1, caps.logPixelsX));

        PageRecorder recorder(caps);
        std::unique_ptr<PrintDocument> document = printer.OpenDocument(documentName);
        if (!document) {
            out.result = {PrintOutcome::Failed, printer.errorString()};
            return out;
        }
        const int64_t first = request.start - 1;
        const int64_t last = first + request.texts.size(); // one past the last position
        const int64_t sheets = (last + perSheet - 1) / perSheet;
        for (int64_t sheet = 0; sheet < sheets; ++sheet) {
            recorder.StartPage();
            if (request.outlines)
                for (const GRect& place : places)
                    DrawOutline(recorder, place, shape, radius, thickness);
            const int64_t from = std::max(first, sheet * perSheet);
            const int64_t to = std::min(last, (sheet + 1) * perSheet);
            std::vector<PageLabel> labels;
            for (int64_t position = from; position < to; ++position) {
                const GRect& place = places[size_t(position % perSheet)];
                const GbkText& text = request.texts[qsizetype(position - first)];
                if (!DrawStockLabel(recorder, place, text, marginMm))
                    ++out.squeezedLabels;
                if (check)
                    labels.push_back({place, text, QImage()});
            }
            if (check)
                check->CheckPage(int(sheet + 1), recorder.CurrentPage(), std::move(labels));
            if (!document->SendPage(recorder.CurrentPage())) {
                out.result = {PrintOutcome::Failed, document->errorString()};
                return out;
            }
            ++out.pages;
        }
        if (check)
            if (std::optional<QString> failed = check->Finish()) {
                out.result = {PrintOutcome::CheckFailed, *failed};
                return out;
            }
        if (!document->Close()) {
            out.result = {PrintOutcome::Failed, document->errorString()};
            return out;
        }
        out.result = PrintResult(PrintOutcome::Printed);
        out.result.receipt = document->receipt();
    } catch (const std::bad_alloc&) {
        out.result = {PrintOutcome::Failed, QStringLiteral("not enough memory")};
    } catch (...) {
        out.result = PrintResult(PrintOutcome::Failed);
    }
    return out;
}
