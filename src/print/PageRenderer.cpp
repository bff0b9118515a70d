/*
 * Lays a table out on a device context and draws its pages. Begin maps the page, in table units,
 * onto the printable area in pixels and converts the margins into those units. From those it
 * derives the body height and the column area, counts the page breaks once and stores the layout
 * in the table's print state. Each Draw then builds a PageDrawing for info.currentPage from those
 * breaks.
 */
#include "PageRenderer.h"

#include "PageDrawing.h"
#include "Pagination.h"
#include "PrintFont.h"
#include "gdi/CoordinateLimit.h"
#include "table/model/GridCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Margins from a damaged file could be anything; ten metres is more paper than exists.
constexpr int kLargestMarginTenths = 100000;
constexpr int64_t kLargestPageUnits = kPageUnitsLimit;

int ClampToPage(int64_t value) { return int(std::clamp(value, -kLargestPageUnits, kLargestPageUnits)); }

// std::abs of the smallest int has no representable result, so that value maps to 0.
int Magnitude(int value) { return value == std::numeric_limits<int>::min() ? 0 : std::abs(value); }

// Each margin in its own direction, so that it covers its distance on paper whatever the
// device's resolutions are.
struct Margins {
    int header, footer, left, right, top, bottom, gap;
};

// Each margin is clamped to 0..kLargestMarginTenths tenths before conversion, so a negative margin
// counts as none.
Margins MarginsToDevice(const DeviceContext& dc, const PageSetup& setup)
{
    const auto across = [&](int32_t tenths) {
        return Magnitude(dc.LPtoDPSize(QSize(std::clamp(tenths, 0, kLargestMarginTenths), 0)).width());
    };
    const auto down = [&](int32_t tenths) {
        return Magnitude(dc.LPtoDPSize(QSize(0, std::clamp(tenths, 0, kLargestMarginTenths))).height());
    };
    return {down(setup.HeaderHeight), down(setup.FooterHeight), across(setup.LeftMargin), across(setup.RightMargin),
            down(setup.TopMargin),    down(setup.BottomMargin), down(setup.HeadingGap)};
}

Margins MarginsToLogical(const DeviceContext& dc, const Margins& pixels)
{
    const auto across = [&](int value) { return Magnitude(dc.DPtoLPSize(QSize(value, 0)).width()); };
    const auto down = [&](int value) { return Magnitude(dc.DPtoLPSize(QSize(0, value)).height()); };
    return {down(pixels.header), down(pixels.footer), across(pixels.left), across(pixels.right),
            down(pixels.top),    down(pixels.bottom), down(pixels.gap)};
}

// Stops at the end of the span, so a count past the stored sizes sums only what there is.
int64_t SumOf(std::span<const int32_t> sizes, int count)
{
    int64_t sum = 0;
    for (int i = 0; i < count && i < int(sizes.size()); ++i)
        sum += sizes[size_t(i)];
    return sum;
}

} // namespace

GdiFontSpec PageRenderer::PrintFont() const { return printFont_ ? *printFont_ : MakePrintFont(); }

const PageLayout& PageRenderer::Layout() const { return table_.PrintState().layout; }

PageBreaks PageRenderer::BreaksOfTableLayout() const
{
    return PageBreaks(table_.RowHeights(), table_.GetFixedRowCount(), Layout().bodyHeight);
}

PageBreaks PageRenderer::Breaks() const { return breaks_ ? *breaks_ : BreaksOfTableLayout(); }

int PageRenderer::FirstRowOfPage(int page) const
{
    if (breaks_)
        return breaks_->FirstRowOfPage(page);
    return BreaksOfTableLayout().FirstRowOfPage(page);
}

void PageRenderer::BeginPrinting(DeviceContext* dc, DocumentInfo* info)
{
    if (dc != nullptr && info != nullptr)
        Begin(*dc, *info, false, nullptr);
}

void PageRenderer::BeginPreview(DeviceContext* dc, DocumentInfo* info, const PageBreaks* paperBreaks)
{
    if (dc != nullptr && info != nullptr)
        Begin(*dc, *info, true, paperBreaks);
}

void PageRenderer::DrawPage(DeviceContext* dc, DocumentInfo* info)
{
    if (dc != nullptr && info != nullptr)
        Draw(*dc, *info, false);
}

void PageRenderer::DrawPreviewPage(DeviceContext* dc, DocumentInfo* info)
{
    if (dc != nullptr && info != nullptr)
        Draw(*dc, *info, true);
}

void PageRenderer::End(DeviceContext* dc, DocumentInfo* info)
{
    if (dc != nullptr && info != nullptr)
        printFont_.reset();
}

void PageRenderer::Begin(DeviceContext& dc, DocumentInfo& info, bool previewMode, const PageBreaks* paperBreaks)
{
    printFont_ = MakePrintFont();
    TablePrintState& state = table_.PrintState();
    const PageSetup& setup = table_.GetPageSetup();

    int widthPixels = 0;
    int heightPixels = 0;
    int64_t printableWidthTenths = 0;
    Margins pixels{};
    if (previewMode) {
        // The view's own mapping already counts tenths of a millimetre at its zoom.
        const int dpi = dc.Caps().logPixelsX;
        // Tenths of a millimetre per view pixel, about 2.65 at 96 dpi. A view without a resolution
        // gets 0, which PageWidthAtDisplayScale replaces with the 96-dpi value.
        state.displayTenthsPerUnit = dpi > 0 ? 254.0f / float(dpi) : 0.0f;
        pixels = MarginsToDevice(dc, setup);
        const QSize printable = dc.LPtoDPSize(
            QSize(state.previewPrintableWidthTenths, state.previewPrintableHeightTenths));
        widthPixels = Magnitude(printable.width());
        heightPixels = Magnitude(printable.height());
        printableWidthTenths = state.previewPrintableWidthTenths;
    } else {
        dc.SetMapMode(MapMode::LoMetric);
        dc.SetMapMode(MapMode::Anisotropic);
        const QSize metric = dc.GetWindowExt();
        dc.SetWindowExt(QSize(metric.width(), -metric.height())); // y grows downwards
        dc.SetViewportOrg(QPoint(0, 0));
        // Margins are turned into pixels under this 0.1 mm mapping before the page mapping below
        // replaces it. MarginsToLogical then expresses the same pixels in table units.
        pixels = MarginsToDevice(dc, setup);
        widthPixels = dc.Caps().horzRes;
        heightPixels = dc.Caps().vertRes;
        printableWidthTenths = Magnitude(dc.DPtoLPSize(QSize(std::max(widthPixels, 0), 0)).width());
    }
    // A device without a printable area still gets a page one pixel large: nothing
    // below divides by zero, and nothing that could be drawn is lost.
    widthPixels = std::max(widthPixels, 1);
    heightPixels = std::max(heightPixels, 1);

    // E.g. at display scale, a printable width of 2000 tenths with margins of 100 each at 2.6458
    // tenths per unit gives 2200 / 2.6458, so 831 units. Scaled to the table, the width is the
    // column widths plus both margins taken as plain numbers.
    const int64_t width = table_.SizeToWidth()
                              ? PageWidthScaledToTable(table_.ColumnWidths(), setup.LeftMargin, setup.RightMargin)
                              : PageWidthAtDisplayScale(printableWidthTenths, setup.LeftMargin, setup.RightMargin,
                                                        state.displayTenthsPerUnit);
    const int pageWidth = int(std::clamp<int64_t>(width, 1, kLargestPageUnits));
    // E.g. 831 units on a 2400 x 3300 pixel area give a height of 1143, keeping the device's
    // proportions.
    const int pageHeight = PageHeightFor(pageWidth, widthPixels, heightPixels);

    // From here one table unit spans widthPixels / pageWidth pixels across, and about the same
    // down, because the height followed the device's proportions.
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(QSize(pageWidth, pageHeight));
    dc.SetViewportExt(QSize(widthPixels, heightPixels));
    const Margins units = MarginsToLogical(dc, pixels);

    PageLayout layout;
    layout.paperWidthPixels = widthPixels;
    layout.paperHeightPixels = heightPixels;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    layout.header = units.header;
    layout.footer = units.footer;
    layout.left = units.left;
    layout.right = units.right;
    layout.top = units.top;
    layout.bottom = units.bottom;
    layout.headingGap = units.gap;
    layout.fixedRowsHeight = SumOf(table_.RowHeights(), table_.GetFixedRowCount());
    layout.fixedColumnsWidth = SumOf(table_.ColumnWidths(), table_.GetFixedColumnCount());
    // The room left for body rows is the page height less twice the heading gap, the top, bottom,
    // header and footer margins, and the heading rows. It can be zero or negative, which
    // CheckPageFit reports as no room.
    layout.bodyHeight = ClampToPage(int64_t(pageHeight) - 2 * int64_t(units.gap) - units.bottom - units.header
                                    - units.footer - units.top - layout.fixedRowsHeight);
    // Width left for body columns after the heading columns and both side margins.
    layout.columnAreaWidth = ClampToPage(int64_t(pageWidth) - layout.fixedColumnsWidth - units.left - units.right);
    // The preview shows the pages the printer will print: their body height, so that each
    // page ends on the same row as on paper, and their count.
    if (paperBreaks != nullptr) {
        breaks_ = *paperBreaks;
        // Rows are cut at this height when drawn, so it must match the breaks being shown.
        layout.bodyHeight = ClampToPage(paperBreaks->BodyHeight());
    } else {
        breaks_ = PageBreaks(table_.RowHeights(), table_.GetFixedRowCount(), layout.bodyHeight);
    }
    layout.pageCount = breaks_->PageCount();
    state.layout = layout;

    info.lastPage = layout.pageCount;
    info.currentPage = 1;
}

void PageRenderer::Draw(DeviceContext& dc, DocumentInfo& info, bool previewMode)
{
    // The first row is looked up in the breaks of the last begin step, a single lookup instead of
    // a walk over the rows before it.
    const int firstRow = FirstRowOfPage(info.currentPage);
    // A PageDrawing is made for each page, dated by the clock if one is set, else by the local
    // date.
    PageDrawing drawing(table_, dc, info, PrintFont(), today_ ? today_() : QDate::currentDate());
    drawing.Draw(previewMode, firstRow);
}
