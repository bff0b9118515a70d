#include "StockPreview.h"

#include "PrinterPlatform.h"
#include "gdi/PainterDeviceContext.h"
#include "gdi/RecordingDeviceContext.h"
#include "stock/LabelStock.h"

#include <QPainter>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

int PlacesPerSheet(const StockSelection& selection)
{
    return selection.product ? std::max(1, LabelsPerSheet(*selection.product)) : 1;
}

bool SameCaps(const DeviceCaps& a, const DeviceCaps& b)
{
    return a.logPixelsX == b.logPixelsX && a.logPixelsY == b.logPixelsY && a.horzRes == b.horzRes
           && a.vertRes == b.vertRes && a.physicalWidth == b.physicalWidth && a.physicalHeight == b.physicalHeight
           && a.physicalOffsetX == b.physicalOffsetX && a.physicalOffsetY == b.physicalOffsetY
           && a.numColors == b.numColors;
}

// A printer of the preview's paper that keeps the one page it is sent.
class PageCapture : public PrinterDevice {
public:
    explicit PageCapture(const DeviceCaps& caps) : caps_(caps) {}
    DeviceCaps Caps() const override { return caps_; }
    std::unique_ptr<PrintDocument> OpenDocument(const QString&) override { return std::make_unique<Document>(page_); }
    std::vector<RecordedOp>& page() { return page_; }

private:
    class Document : public PrintDocument {
    public:
        explicit Document(std::vector<RecordedOp>& page) : page_(page) {}
        bool SendPage(const RecordingDeviceContext& page) override
        {
            page_ = page.Ops();
            return true;
        }
        bool Close() override { return true; }

    private:
        std::vector<RecordedOp>& page_;
    };

    DeviceCaps caps_;
    std::vector<RecordedOp> page_;
};

// What the preview's pages share: the job's inputs and the page drawn last, which every
// paint of the same page (a scroll, a zoom) shows again without drawing its labels anew.
struct StockPreviewState {
    StockSelection selection;
    QList<GbkText> texts;
    LabelOptions options;
    int cachedPage = 0;
    DeviceCaps cachedCaps;
    std::vector<RecordedOp> cachedOps;

    const std::vector<RecordedOp>& Page(int page, const DeviceCaps& paper)
    {
        if (page == cachedPage && SameCaps(paper, cachedCaps))
            return cachedOps;
        cachedOps.clear();
        cachedPage = page;
        cachedCaps = paper;
        // The labels of this sheet alone, from the place the whole job would give the first of
        // them: a sheet of the job looks the same whichever labels went before it.
        const int64_t perSheet = PlacesPerSheet(selection);
        const int64_t first = selection.choice.start - 1;
        const int64_t sheet = page - 1;
        const int64_t from = std::max(first, sheet * perSheet);
        const int64_t to = std::min<int64_t>(first + texts.size(), (sheet + 1) * perSheet);
        if (page < 1 || from >= to)
            return cachedOps;
        StockPrintRequest request;
        request.texts = texts.mid(qsizetype(from - first), qsizetype(to - from));
        request.product = selection.product;
        request.start = int(from - sheet * perSheet) + 1;
        request.outlines = selection.choice.outlines;
        request.options = options;
        PageCapture capture(paper);
        if (PrintOnStock(request, capture, QString()).result == PrintOutcome::Printed)
            cachedOps = std::move(capture.page());
        return cachedOps;
    }
};

// Where the die-cut edges of the sheet lie, in the printer's device pixels, drawn one screen
// pixel wide at any zoom.
void DrawDieCuts(QPainter& painter, const StockProduct& product, const DeviceCaps& paper)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kPreviewOutlineColor, 0));
    painter.setBrush(Qt::NoBrush);
    const double radius = product.cornerRadiusMm * paper.logPixelsX / 25.4;
    for (int k = 0; k < LabelsPerSheet(product); ++k) {
        const std::optional<QRectF> place = LabelPlace(product, k);
        if (!place)
            continue;
        const QRectF r = PaperMmToDevice(paper, *place).ToQRect();
        if (product.shape == LabelShape::Rectangle)
            painter.drawRoundedRect(r, radius, radius);
        else
            painter.drawEllipse(r);
    }
    painter.restore();
}

} // namespace

int StockPageCount(const StockSelection& selection, int64_t labels)
{
    if (labels <= 0)
        return 0;
    const int64_t perSheet = PlacesPerSheet(selection);
    const int64_t positions = selection.choice.start - 1 + labels;
    return int(std::min<int64_t>((positions + perSheet - 1) / perSheet, std::numeric_limits<int>::max()));
}

PreviewPages StockPreviewPages(const StockSelection& selection, const QList<GbkText>& texts,
                               const LabelOptions& options)
{
    auto state = std::make_shared<StockPreviewState>();
    state->selection = selection;
    state->texts = texts;
    state->options = options;
    PreviewPages pages;
    pages.count = [state](const DeviceCaps&) { return StockPageCount(state->selection, state->texts.size()); };
    pages.draw = [state](QPainter& painter, int page, const DeviceCaps& paper) {
        if (state->selection.product)
            DrawDieCuts(painter, *state->selection.product, paper);
        const std::vector<RecordedOp>& ops = state->Page(page, paper);
        PainterDeviceContext dc(painter, paper);
        RecordingDeviceContext::Replay(ops, dc);
    };
    return pages;
}
