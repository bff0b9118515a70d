/*
 * Tests PrintCell and PrintedCellMargin by printing one cell onto a RecordingDeviceContext and
 * reading back the recorded operations by kind. The tests check where a picture lands and which
 * part of it is drawn in each picture mode, how a cell margin shrinks with resolution, the fill
 * and text colours, the texts of the column kinds, and that impossible requests return false and
 * record nothing. PictureTable builds a one-cell table and PrintOne prints it.
 */
#include "print/CellPrinter.h"
#include "PrintFixture.h"
#include "table/model/TableOperations.h"

#include <gtest/gtest.h>

namespace {

// One logical unit per device pixel: rectangles read back as they were passed.
std::vector<RecordedOp> PrintOne(const CGridCtrl& table, int row, int column, const GRect& rect,
                                 const DeviceCaps& caps = PrinterCaps(2000, 2000, 96))
{
    RecordingDeviceContext dc(caps);
    // Every caller also checks here that the cell could be printed; tests that expect a refusal
    // call PrintCell directly.
    EXPECT_TRUE(PrintCell(&dc, table, row, column, rect));
    return dc.Ops();
}

// The table is one cell 130 units wide and 60 high, in a kind-6 column set to the given picture
// mode, holding an all-black picture.
std::unique_ptr<CGridCtrl> PictureTable(int32_t mode, QSize picture, int margin)
{
    auto table = PrintTable(1, 1, 60, 130);
    SetColumnKind(*table, 0, 6);
    table->SetColumnPictureMode(0, mode);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::black);
    table->SetCellPicture(0, 0, image);
    table->SetCellMargin(0, 0, margin);
    return table;
}

} // namespace

TEST(CellPrinter, PlacesPicturesByTheColumnsMode)
{
    // Worked cases, with rectangles as left, top, right, bottom. In "fit, wide cell" the cell is
    // 100 x 50, so the 40 x 40 picture scales to 50 x 50 and is centred: left 10 + (100 - 50) / 2
    // = 35, right 85. In "centre, cut to the height" the 30-unit-high cell keeps 30 rows of the
    // picture from its top (source 0, 0, 40, 30), centred across at 40..80.
    struct Case {
        const char* name;
        int32_t mode;
        GRect cell;
        QSize picture;
        GRect target;
        QRect source;
    } const cases[] = {
        {"fit, wide cell", PictureMode::Fit, {10, 20, 110, 70}, {40, 40}, {35, 20, 85, 70}, {0, 0, 40, 40}},
        {"fit, tall cell", PictureMode::Fit, {10, 20, 60, 120}, {40, 40}, {10, 45, 60, 95}, {0, 0, 40, 40}},
        {"fit, same proportions", PictureMode::Fit, {10, 20, 90, 60}, {40, 20}, {10, 20, 90, 60}, {0, 0, 40, 20}},
        {"centre, cut to the height",
         PictureMode::Centre,
         {10, 20, 110, 50},
         {40, 40},
         {40, 20, 80, 50},
         {0, 0, 40, 30}},
        {"stretch", PictureMode::Stretch, {10, 20, 110, 50}, {40, 40}, {10, 20, 110, 50}, {0, 0, 40, 40}},
        {"top-left, cut to the cell",
         PictureMode::TopLeft,
         {10, 20, 40, 40},
         {40, 40},
         {10, 20, 40, 40},
         {0, 0, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = PictureTable(c.mode, c.picture, 0);
        // Each mode draws exactly one Picture operation.
        const std::vector<RecordedOp> pictures = OpsOfKind(PrintOne(*table, 0, 0, c.cell), RecordedOp::Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].logical, c.target);
        EXPECT_EQ(pictures[0].source, c.source);
    }

    // Tile draws no Picture operation; it expects one pattern fill over the whole cell instead.
    auto tiled = PictureTable(PictureMode::Tile, {40, 40}, 0);
    const auto fills = OpsOfKind(PrintOne(*tiled, 0, 0, {10, 20, 110, 70}), RecordedOp::Kind::PatternFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].logical, (GRect{10, 20, 110, 70}));
}

TEST(CellPrinter, LabelPictureSitsAtTheShrunkCornerAtNaturalSize)
{
    // A label cell of 125 x 57 units on a 600-dpi printer, laid out on a 96-dpi display:
    // the margin of 9 display pixels is one table unit.
    auto table = PictureTable(PictureMode::TopLeft, {120, 50}, 9);
    // With the cell at 0, 0 the margin of 9 shrinks to 1 at 600 dpi, so the picture starts at 1, 1
    // and keeps its natural 120 x 50 size, ending at 121, 51.
    const auto pictures = OpsOfKind(PrintOne(*table, 0, 0, {0, 0, 124, 56}, PrinterCaps(2000, 2000, 600)),
                                    RecordedOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].logical, (GRect{1, 1, 121, 51}));
    EXPECT_EQ(pictures[0].source, QRect(0, 0, 120, 50));

    // A picture outside a picture column prints nothing, nor its text.
    table->RemoveColumnKindRecord(0);
    table->SetCellText(0, 0, Gbk("x"));
    EXPECT_TRUE(PrintOne(*table, 0, 0, {0, 0, 124, 56}).empty());
}

TEST(CellPrinter, MarginShrinkByMode)
{
    // Outside preview the first two cases fit the margin times 96 / dpi, truncated: 9 at 600 dpi
    // is 1.44, so 1; at 96 dpi, 9. A zero resolution or a negative margin gives 0.
    struct Case {
        int32_t margin;
        int dpi;
        bool preview;
        double displayScale;
        int shrink;
    } const cases[] = {
        {9, 600, false, 254.0 / 96.0, 1}, // 1.44
        {9, 96, false, 254.0 / 96.0, 9},
        {9, 96, true, 0.0, 3},   // 9 / 2.65: a tenth of a millimetre per unit
        {9, 600, false, 0.0, 0}, // never shown on screen: no finite value
        {9, 0, true, 2.6, 0},
        {-9, 96, false, 254.0 / 96.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedCellMargin(c.margin, c.dpi, c.preview, c.displayScale), c.shrink)
            << c.margin << " " << c.dpi << " " << c.preview;
}

TEST(CellPrinter, ColoursOnPaper)
{
    auto table = PrintTable(3, 2, 30, 100);
    // Row 0 becomes a heading, printed on the fixed background in the heading text colour.
    table->SetFixedRowCount(1);
    // ColorRef keeps red in its low byte, so 0x0000FF is pure red.
    const ColorRef red = 0x0000FF;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 3; ++row)
            table->SetCellText(row, column, Gbk("t"));
    // A cell background equal to the table's own background records no fill.
    table->SetCellBkColor(1, 0, table->BkColor());
    table->SetCellTextColor(2, 0, red);

    struct Case {
        const char* name;
        int row;
        int column;
        int numColors;
        std::optional<QColor> fill;
        QColor text;
    } const cases[] = {
        {"heading", 0, 0, -1, ToQColor(table->FixedBkColor()), ToQColor(table->HeadingTextColor())},
        {"background equal to BkColor", 1, 0, -1, std::nullopt, QColor(0, 0, 0)},
        {"red text", 2, 0, -1, std::nullopt, QColor(255, 0, 0)},
        {"red text on a two-colour printer", 2, 0, 2, std::nullopt, QColor(76, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceCaps caps = PrinterCaps(2000, 2000, 96);
        // Most cases report -1 colours; the last reports 2, and the same red text then comes out
        // as the darker value expected.
        caps.numColors = c.numColors;
        const std::vector<RecordedOp> ops = PrintOne(*table, c.row, c.column, {0, 0, 99, 29}, caps);
        const auto fills = OpsOfKind(ops, RecordedOp::Kind::Fill);
        if (c.fill) {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].color, *c.fill);
            EXPECT_EQ(fills[0].logical, (GRect{0, 0, 100, 30})); // one unit beyond, right and down
        } else {
            EXPECT_TRUE(fills.empty());
        }
        const auto texts = OpsOfKind(ops, RecordedOp::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].color, c.text);
        EXPECT_TRUE(texts[0].cellRoutine);
    }
}

TEST(CellPrinter, TextsOfTheColumnKinds)
{
    auto table = PrintTable(3, 3, 30, 100);
    SetColumnKind(*table, 0, 7); // currency, ￥
    table->SetColumnDecimals(0, 2);
    SetColumnKind(*table, 1, 5); // check box
    table->GetCell(0, 0)->SetText(Gbk("3.5"));
    table->SetCellCheck(0, 1, true);
    table->SetCellText(0, 2, Gbk("abc"));
    table->SetCellMasked(0, 2, true);

    // Cases: the currency column formats 3.5 with two decimals after the sign, the checked box
    // prints a tick, the masked text prints asterisks, and empty or unchecked cells print no text.
    struct Case {
        int row;
        int column;
        const char* shown; // nullptr: nothing printed
    } const cases[] = {
        {0, 0, "￥3.50"}, {1, 0, nullptr}, {0, 1, "√"}, {1, 1, nullptr}, {0, 2, "***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const auto texts = OpsOfKind(PrintOne(*table, c.row, c.column, {0, 0, 99, 29}), RecordedOp::Kind::Text);
        if (c.shown == nullptr) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QString::fromUtf8(c.shown));
    }
}

TEST(CellPrinter, KeepsTheContextAndRefusesWhatCannotBeDrawn)
{
    auto table = PrintTable(2, 2, 30, 100);
    table->SetFixedRowCount(1);
    table->SetCellDiagonal(1, 1, Diagonal::Cross);
    RecordingDeviceContext dc(PrinterCaps(2000, 2000, 96));
    // The pen and text colour chosen before printing must read the same after two cells are
    // printed.
    const GdiPen pen{3, 0x123456};
    dc.SelectPen(pen);
    dc.SetTextColor(0x654321);
    EXPECT_TRUE(PrintCell(&dc, *table, 0, 0, {0, 0, 99, 29}));
    EXPECT_TRUE(PrintCell(&dc, *table, 1, 1, {100, 30, 199, 59}));
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.GetTextColor(), 0x654321u);
    EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
    // The heading (0, 0) outlines its left, top and, as the last heading row, bottom edge;
    // its right edge belongs to its neighbour. Then the two diagonals of (1, 1).
    EXPECT_EQ(OpsOfKind(dc.Ops(), RecordedOp::Kind::Line).size(), 3u + 2u);

    // Clear drops the recorded operations, so the next check sees only what the refused calls
    // record.
    dc.Clear();
    // A zero-width rectangle, one whose top lies below its bottom, a row past the table's two and
    // a null context are each refused.
    EXPECT_FALSE(PrintCell(&dc, *table, 0, 0, {10, 10, 10, 40}));
    EXPECT_FALSE(PrintCell(&dc, *table, 0, 0, {10, 40, 50, 30}));
    EXPECT_FALSE(PrintCell(&dc, *table, 5, 0, {0, 0, 99, 29}));
    EXPECT_FALSE(PrintCell(nullptr, *table, 0, 0, {0, 0, 99, 29}));
    EXPECT_TRUE(dc.Ops().empty());
}
