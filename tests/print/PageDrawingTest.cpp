/*
 * Tests PageRenderer by printing small tables onto a RecordingDeviceContext, through PrintPage or
 * the Begin and Draw calls, then checking the layout it computes and the lines, texts and fills it
 * records. Covered are the page size in table units and its bands, the page count and first rows,
 * grid lines per line type, columns cut at the column area, merged cells, headings repeated on
 * each page, the title, page-number and date bands, and the preview. The preview and the printer
 * share the table's print state, so a preview's flag must be cleared when printing follows.
 */
#include "PrintFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <tuple>

namespace {

using Segment = std::tuple<int, int, int, int>; // from x, y, to x, y

// The lines of the body, in body coordinates (the window origin at the body's corner).
std::multiset<Segment> BodyLines(const std::vector<RecordedOp>& ops)
{
    // A multiset keeps repeats, so a segment drawn twice fails the comparison with an expected set
    // that holds it once.
    std::multiset<Segment> lines;
    for (const RecordedOp& op : OpsOfKind(ops, RecordedOp::Kind::Line))
        lines.insert({op.logicalFrom.x(), op.logicalFrom.y(), op.logicalTo.x(), op.logicalTo.y()});
    return lines;
}

std::vector<QString> Texts(const std::vector<RecordedOp>& ops)
{
    std::vector<QString> texts;
    for (const RecordedOp& op : OpsOfKind(ops, RecordedOp::Kind::Text))
        texts.push_back(op.text);
    return texts;
}

// 2800 x 3960 pixels of 0.1 mm: a table 280 units wide covers 10 pixels per unit.
const DeviceCaps kPrinter = PrinterCaps(2800, 3960);

} // namespace

TEST(PageRenderer, BeginStepLaysTheTableOutOnThePrinter)
{
    auto table = PrintTable(30, 4, 57, 125);
    RecordingDeviceContext dc(PrinterCaps(4800, 6800, 600));
    PageRenderer renderer(*table);
    DocumentInfo info;
    renderer.BeginPrinting(&dc, &info);
    const PageLayout& layout = renderer.Layout();
    // The height follows the width's scale: 6800 × 580 / 4800 = 821.7, rounded to 822.
    EXPECT_EQ(layout.pageWidth, 580);
    EXPECT_EQ(layout.pageHeight, 822);
    EXPECT_EQ(layout.paperWidthPixels, 4800);
    // 40 tenths are 94 printer pixels at 600 dpi, 11 table units at 4800 / 580.
    EXPECT_EQ(layout.left, 11);
    EXPECT_EQ(layout.right, 11);
    EXPECT_EQ(layout.header, 17);
    EXPECT_EQ(layout.headingGap, 6);
    EXPECT_EQ(layout.columnAreaWidth, 580 - 22);
    EXPECT_EQ(layout.bodyHeight, 822 - 2 * 6 - 6 - 17 - 17 - 6);
    EXPECT_EQ(layout.pageCount, 3); // 13 rows of 57 fit 764 units
    EXPECT_EQ(info.lastPage, 3);
    EXPECT_EQ(info.currentPage, 1);
    // Thirteen rows a page split the 30 rows into rows 0 to 12, 13 to 25 and 26 to 29, so page 3
    // begins at row 26.
    EXPECT_EQ(renderer.FirstRowOfPage(3), 26);
    // The page mapping stays on the context for the page drawing.
    EXPECT_EQ(dc.GetWindowExt(), QSize(580, 822));
    EXPECT_EQ(dc.GetViewportExt(), QSize(4800, 6800));

    // Calls with a null context or a null info must simply return.
    renderer.BeginPrinting(nullptr, &info);
    renderer.BeginPrinting(&dc, nullptr);
    renderer.DrawPage(nullptr, &info);
}

TEST(PageRenderer, AbsurdDevicesAndTablesNeverDivideByZero)
{
    struct Case {
        const char* name;
        DeviceCaps caps;
        bool sizeToWidth;
        float displayScale;
        int rows;
        int columns;
    } const cases[] = {
        {"no printable area", PrinterCaps(0, 0), true, 2.6f, 3, 2},
        {"negative printable area", PrinterCaps(-5, 100), false, 2.6f, 3, 2},
        {"no resolution", PrinterCaps(2800, 3960, 0), false, 2.6f, 3, 2},
        {"never shown on screen", PrinterCaps(2800, 3960), false, 0.0f, 3, 2},
        {"enormous device", PrinterCaps(INT_MAX, INT_MAX, 1200), true, 2.6f, 3, 2},
        {"empty table", PrinterCaps(2800, 3960), true, 2.6f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = PrintTable(c.rows, c.columns, 40, 100);
        table->WriteProperty(GridProperty::SizeToWidth, c.sizeToWidth ? 1 : 0);
        table->PrintState().displayTenthsPerUnit = c.displayScale;
        PageSetup setup = table->GetPageSetup();
        // Every case also gets a huge left margin and a negative header height; the layout must
        // still give at least one page of at least one unit each way.
        setup.LeftMargin = INT32_MAX;
        setup.HeaderHeight = -60;
        table->SetPageSetup(setup);
        const PrintedPage printed = PrintPage(*table, c.caps, 1);
        EXPECT_GE(printed.layout.pageCount, 1);
        EXPECT_GE(printed.layout.pageWidth, 1);
        EXPECT_GE(printed.layout.pageHeight, 1);
    }
}

TEST(PageRenderer, GridLinesOfEachLineType)
{
    // Two rows of 50 and two columns of 100: every cell draws its right and bottom edge,
    // the first row its top edge, column 0 its left edge.
    const std::multiset<Segment> noLines;
    const std::multiset<Segment> horizontal = {{0, 49, 99, 49},   {0, -1, 99, -1},    {99, 49, 199, 49},
                                               {99, -1, 199, -1}, {199, -1, 199, 49}, {0, 99, 99, 99},
                                               {99, 99, 199, 99}, {199, 49, 199, 99}};
    const std::multiset<Segment> vertical = {{99, 0, 99, 49}, {0, 0, 0, 49},   {199, 0, 199, 49},  {99, 49, 99, 99},
                                             {0, 49, 0, 99},  {0, 99, 99, 99}, {199, 49, 199, 99}, {100, 99, 199, 99}};
    const std::multiset<Segment> grid = {{0, 49, 99, 49},   {0, -1, 99, -1},   {99, 0, 99, 49},   {0, 0, 0, 49},
                                         {99, 49, 199, 49}, {99, -1, 199, -1}, {199, 0, 199, 49}, {0, 99, 99, 99},
                                         {99, 49, 99, 99},  {0, 49, 0, 99},    {99, 99, 199, 99}, {199, 49, 199, 99}};
    // The sets show line type 1 still closing the right edge of the last column, and type 2 still
    // drawing the bottom of the last row. Top edges lie at y -1, above the body origin.
    struct Case {
        int lineType;
        const std::multiset<Segment>& lines;
    } const cases[] = {{0, noLines}, {1, horizontal}, {2, vertical}, {3, grid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineType);
        auto table = PrintTable(2, 2, 50, 100);
        table->WriteProperty(GridProperty::LineType, c.lineType);
        const PrintedPage printed = PrintPage(*table, kPrinter, 1);
        EXPECT_EQ(BodyLines(printed.ops), c.lines);
        for (const RecordedOp& line : OpsOfKind(printed.ops, RecordedOp::Kind::Line)) {
            // Every grid line, whatever the type, is one device pixel of light grey.
            EXPECT_EQ(line.color, QColor(192, 192, 192));
            EXPECT_EQ(line.widthPixels, 1);
        }
    }
}

TEST(PageRenderer, ColumnsPastTheColumnAreaAreCutWithAClosingLine)
{
    // Not scaled to the page: (800 + 40 + 40) tenths at 11 tenths per unit make a page 80
    // units wide, 72 of them for columns of 30.
    auto table = PrintTable(2, 4, 20, 30);
    table->WriteProperty(GridProperty::SizeToWidth, 0);
    table->WriteProperty(GridProperty::LineType, 0);
    table->PrintState().displayTenthsPerUnit = 11.0f;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            table->SetCellText(row, column, Gbk(QStringLiteral("c%1").arg(column).toUtf8().constData()));

    const PrintedPage printed = PrintPage(*table, PrinterCaps(800, 1100), 1);
    EXPECT_EQ(printed.layout.pageWidth, 80);
    EXPECT_EQ(printed.layout.columnAreaWidth, 72);
    // Columns span 0 to 29, 30 to 59 and 60 to 89, so the third passes the 72-unit area. With no
    // grid lines only the closing line at x 59 remains, one segment per row, and columns 2 and 3
    // print no text.
    EXPECT_EQ(BodyLines(printed.ops), (std::multiset<Segment>{{59, -1, 59, 19}, {59, 19, 59, 39}}));
    std::vector<QString> texts = Texts(printed.ops);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<QString>{"c0", "c0", "c1", "c1"}));
}

TEST(PageRenderer, MergedCellPrintsIntoItsMergedRectangle)
{
    auto table = PrintTable(3, 3, 50, 100);
    // The merge joins the first two rows and columns, giving the rectangle 0, 0, 199, 99; the text
    // of (1, 1) is covered and not printed.
    ASSERT_TRUE(table->AddMergeRange(MergeRange{0, 0, 0, 0, 1, 1}));
    table->SetCellText(0, 0, Gbk("M"));
    table->SetCellMargin(0, 0, 0);
    table->SetCellText(1, 1, Gbk("hidden"));

    const PrintedPage printed = PrintPage(*table, kPrinter, 1);
    const std::vector<RecordedOp> texts = OpsOfKind(printed.ops, RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "M");
    EXPECT_EQ(texts[0].logical, (GRect{0, 0, 199, 99}));

    const std::multiset<Segment> lines = BodyLines(printed.ops);
    // No line may cross the merged area: none at x 99 or y 49 inside it.
    for (const auto& [x1, y1, x2, y2] : lines) {
        const bool insideVertical = x1 == 99 && x2 == 99 && std::max(y1, y2) <= 99;
        const bool insideHorizontal = y1 == 49 && y2 == 49 && std::max(x1, x2) <= 199;
        EXPECT_FALSE(insideVertical || insideHorizontal) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    // The merged block's outer right and bottom edges are each drawn exactly once.
    for (const Segment& edge :
         {Segment{199, 0, 199, 49}, Segment{199, 49, 199, 99}, Segment{0, 99, 99, 99}, Segment{99, 99, 199, 99}})
        EXPECT_EQ(lines.count(edge), 1u);
}

TEST(PageRenderer, HeadingsRepeatOnEveryPage)
{
    auto table = PrintTable(21, 2, 40, 100);
    table->SetFixedRowCount(1);
    table->SetFixedColumnCount(1);
    table->SetRowHeight(0, 50, true);
    table->SetCellText(0, 1, Gbk("Head"));
    for (int row = 1; row < 21; ++row)
        table->SetCellText(row, 0, Gbk(QStringLiteral("R%1").arg(row).toUtf8().constData()));

    // Body height 396 - 20 - 50 = 326: eight rows of 40 per page.
    const PrintedPage first = PrintPage(*table, kPrinter, 1);
    // Eight body rows of 40 fit the 326 units, so the 20 body rows take pages of 8, 8 and 4.
    ASSERT_EQ(first.layout.pageCount, 3);
    std::optional<GRect> headingPlace;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const PrintedPage printed = PrintPage(*table, kPrinter, page);
        std::vector<QString> expected;
        // Page p lists rows 8(p - 1) + 1 to 8p, capped at 20, with the column heading recorded
        // after them.
        for (int row = 1 + (page - 1) * 8; row <= std::min(20, page * 8); ++row)
            expected.push_back(QStringLiteral("R%1").arg(row));
        expected.push_back("Head");
        EXPECT_EQ(Texts(printed.ops), expected);
        for (const RecordedOp& op : OpsOfKind(printed.ops, RecordedOp::Kind::Text)) {
            if (op.text != "Head")
                continue;
            if (!headingPlace)
                headingPlace = op.device;
            EXPECT_EQ(op.device, *headingPlace); // the same place on every page
        }
        // Heading cells sit on their own background.
        EXPECT_FALSE(OpsOfKind(printed.ops, RecordedOp::Kind::Fill).empty());
    }
    // The column heading lies right of the row headings, in the band below the gap.
    ASSERT_TRUE(headingPlace);
    // Device bounds on kPrinter are ten pixels per unit.
    EXPECT_GE(headingPlace->left, (4 + 100) * 10);
    EXPECT_GE(headingPlace->top, (2 + 6 + 2) * 10);
}

TEST(PageRenderer, BandsHoldTheTitlePageNumberAndDate)
{
    auto table = PrintTable(10, 2, 100, 100); // three rows a page: four pages
    table->WriteProperty(GridProperty::PrintPageNo, 2);
    table->WriteProperty(GridProperty::PrintDate, 3);
    PageSetup setup = table->GetPageSetup();
    setup.PrintTitle = Gbk("出库单");
    setup.TitleFontName = Gbk("宋体");
    setup.TitleFontHeight = -20;
    setup.TitleBold = 1;
    setup.TitleAlign = 7;
    table->SetPageSetup(setup);

    const PrintedPage printed = PrintPage(*table, kPrinter, 2);
    ASSERT_EQ(printed.layout.pageCount, 4);
    const std::vector<RecordedOp> texts = OpsOfKind(printed.ops, RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    const uint32_t alignMask = DrawTextFlag::Center | DrawTextFlag::Right;
    const uint32_t band = DrawTextFlag::SingleLine | DrawTextFlag::VCenter | DrawTextFlag::NoPrefix;

    EXPECT_EQ(texts[0].text, QString::fromUtf8("出库单"));
    EXPECT_EQ(texts[0].flags & alignMask, DrawTextFlag::Center);
    EXPECT_EQ(texts[0].flags & band, band);
    // The title band spans the page width less 40 pixels on each side, from 20 to 80 pixels down.
    EXPECT_EQ(texts[0].device, (GRect{40, 20, 2760, 80}));
    EXPECT_TRUE(texts[0].font.bold());

    EXPECT_EQ(texts[1].text, QString::fromUtf8("第 2 页 / 共 4 页"));
    EXPECT_EQ(texts[1].flags & alignMask, DrawTextFlag::Center);
    EXPECT_EQ(texts[1].device, (GRect{40, 3900, 2760, 3960})); // the last 6 units of the page
    EXPECT_TRUE(texts[1].font.bold());
    EXPECT_EQ(texts[1].color, QColor(Qt::black));

    EXPECT_EQ(texts[2].text, "2010-8-20");
    EXPECT_EQ(texts[2].flags & alignMask, DrawTextFlag::Right);
    EXPECT_EQ(texts[2].device, texts[1].device);

    // Past the last page and without body rows: the header and headings only.
    struct Case {
        const char* name;
        int rows;
        int fixedRows;
        int page;
    } const emptyPages[] = {{"beyond the page count", 10, 0, 5}, {"no body rows", 1, 1, 1}};
    // A page past the count and a table of headings only each print the title alone; the page
    // number and date are not drawn.
    for (const Case& c : emptyPages) {
        SCOPED_TRACE(c.name);
        auto empty = PrintTable(c.rows, 2, 100, 100);
        empty->SetFixedRowCount(c.fixedRows);
        empty->WriteProperty(GridProperty::PrintPageNo, 2);
        empty->WriteProperty(GridProperty::PrintDate, 3);
        empty->SetPageSetup(setup);
        const std::vector<QString> shown = Texts(PrintPage(*empty, kPrinter, c.page).ops);
        EXPECT_EQ(shown, std::vector<QString>{QString::fromUtf8("出库单")});
    }
}

TEST(PageRenderer, PreviewDrawsAtThePrintableOriginAndSetsTheFlag)
{
    auto table = PrintTable(5, 4, 57, 125);
    TablePrintState& state = table->PrintState();
    state.previewPrintableWidthTenths = 2100;
    state.previewPrintableHeightTenths = 2970;
    state.previewPrintableOrigin = QPoint(30, 40);
    state.displayTenthsPerUnit = 0.0f;

    // The view: one pixel per millimetre.
    RecordingDeviceContext view(PrinterCaps(800, 800, 96));
    view.SetMapMode(MapMode::Anisotropic);
    view.SetWindowExt(QSize(10, 10));
    view.SetViewportExt(QSize(1, 1));
    PageRenderer renderer(*table);
    DocumentInfo info;
    renderer.BeginPreview(&view, &info);
    // BeginPreview replaces the zero scale with the tenths of a millimetre in one 96-dpi display
    // pixel.
    EXPECT_FLOAT_EQ(state.displayTenthsPerUnit, 254.0f / 96.0f);
    EXPECT_EQ(renderer.Layout().paperWidthPixels, 210);
    EXPECT_EQ(renderer.Layout().paperHeightPixels, 297);
    EXPECT_EQ(renderer.Layout().pageWidth, 580);
    // The width stays 580 units; the height becomes 2970 × 580 / 2100 = 820.3, rounded to 820.
    EXPECT_EQ(renderer.Layout().pageHeight, 820);

    view.Clear();
    renderer.DrawPreviewPage(&view, &info);
    EXPECT_TRUE(state.previewFlag);
    ASSERT_FALSE(view.Ops().empty());
    // Each grid line lies right of and below the printable origin 30, 40, and within the 210-pixel
    // paper width.
    for (const RecordedOp& op : OpsOfKind(view.Ops(), RecordedOp::Kind::Line)) {
        EXPECT_GE(std::min(op.deviceFrom.x(), op.deviceTo.x()), 30);
        EXPECT_GE(std::min(op.deviceFrom.y(), op.deviceTo.y()), 40);
        EXPECT_LE(std::max(op.deviceFrom.x(), op.deviceTo.x()), 30 + 210);
    }
    renderer.End(&view, &info);

    RecordingDeviceContext printer(kPrinter);
    renderer.BeginPrinting(&printer, &info);
    renderer.DrawPage(&printer, &info);
    // BeginPrinting and DrawPage on the same renderer clear the preview flag the preview left in
    // the shared state.
    EXPECT_FALSE(state.previewFlag);
}
