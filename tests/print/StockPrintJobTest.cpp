#include "print/StockPrintJob.h"
#include "FakePrinter.h"
#include "barcode/Code39.h"
#include "stock/LabelStock.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

GbkText Text(const QString& text) { return QStringToGbk(text); }

// A printer on paper of the given millimetres at dpi dots per inch, printable to the edge
// unless an unprintable border is given.
DeviceCaps Caps(double widthMm, double heightMm, int dpi, int borderDots = 0)
{
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = dpi;
    caps.physicalWidth = int(std::lround(widthMm * dpi / 25.4));
    caps.physicalHeight = int(std::lround(heightMm * dpi / 25.4));
    caps.physicalOffsetX = caps.physicalOffsetY = borderDots;
    caps.horzRes = caps.physicalWidth - 2 * borderDots;
    caps.vertRes = caps.physicalHeight - 2 * borderDots;
    return caps;
}

// An A4 sheet of 3 x 7 labels of 63.5 x 38.1 mm with round corners.
StockProduct A4Sheet()
{
    StockProduct product;
    product.brand = QStringLiteral("Test");
    product.part = QStringLiteral("A21");
    product.paper = {QStringLiteral("A4"), 210, 297};
    product.labelWidthMm = 63.5;
    product.labelHeightMm = 38.1;
    product.cornerRadiusMm = 2.5;
    product.layouts = {StockLayout{3, 7, 7.2, 15.15, 66.04, 38.1}};
    return product;
}

// One row of labels of the given width, 30 mm high.
StockProduct NarrowLabels(double widthMm, int across)
{
    StockProduct product;
    product.brand = QStringLiteral("Test");
    product.part = QStringLiteral("Narrow");
    product.paper = {QStringLiteral("Other"), widthMm * across, 30};
    product.labelWidthMm = widthMm;
    product.labelHeightMm = 30;
    product.layouts = {StockLayout{across, 1, 0, 0, widthMm, 0}};
    return product;
}

QList<GbkText> Serials(int count, int first = 1)
{
    QList<GbkText> texts;
    for (int i = 0; i < count; ++i)
        texts.append(Text(QStringLiteral("SN%1").arg(first + i, 6, 10, QLatin1Char('0'))));
    return texts;
}

bool Inside(const GRect& inner, const GRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
           && inner.bottom <= outer.bottom;
}

// What a page drew for one label place: its bars, left to right, and its caption.
struct DrawnLabel {
    std::vector<GRect> bars;
    QString caption;
};

DrawnLabel LabelIn(const std::vector<RecordedOp>& page, const GRect& place)
{
    DrawnLabel label;
    for (const RecordedOp& op : page) {
        if (op.kind == RecordedOp::Kind::Fills)
            for (const GRect& bar : op.rects)
                if (Inside(bar, place))
                    label.bars.push_back(bar);
        if (op.kind == RecordedOp::Kind::Text && Inside(op.device, place))
            label.caption = op.text;
    }
    std::sort(label.bars.begin(), label.bars.end(), [](const GRect& a, const GRect& b) { return a.left < b.left; });
    return label;
}

// The bars as modules of `dots` each, from the first bar to the last: "1" a bar module,
// "0" a space module. Empty when any bar or space is not a whole number of modules.
QByteArray ModulesOf(const std::vector<GRect>& bars, int dots)
{
    QByteArray modules;
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0) {
            const int space = bars[i].left - bars[i - 1].right;
            if (space <= 0 || space % dots != 0)
                return {};
            modules.append(QByteArray(space / dots, '0'));
        }
        if (bars[i].Width() % dots != 0)
            return {};
        modules.append(QByteArray(bars[i].Width() / dots, '1'));
    }
    return modules;
}

// The module string without its quiet zones, from the first bar to the last.
QByteArray BarsOfSymbol(const GbkText& text)
{
    const QByteArray modules = BuildModuleString(StandardPatternTable(), text);
    const qsizetype first = modules.indexOf('1'), last = modules.lastIndexOf('1');
    return modules.mid(first, last - first + 1);
}

} // namespace

TEST(StockPrintJob, TheModuleStringCarriesThreeQuietModulesEachSide)
{
    const QByteArray modules = BuildModuleString(StandardPatternTable(), Text(QStringLiteral("A1")));
    EXPECT_TRUE(modules.startsWith("0001"));
    EXPECT_TRUE(modules.endsWith("1000"));
    EXPECT_EQ(modules.size(), 31 + 2 * 13);
}

// Every bar and every space of every label is a whole number of the printer's dots, the
// largest module that fits the label inside its margin, and the narrow:wide ratio is the
// encoded 1:2; the symbol is centred on the die-cut place.
TEST(StockPrintJob, BarsAndSpacesAreWholeDotsAtEveryResolution)
{
    const StockProduct product = A4Sheet();
    for (const int dpi : {203, 300, 600}) {
        SCOPED_TRACE(dpi);
        FakePrinter printer(Caps(210, 297, dpi, dpi / 20));
        StockPrintRequest request;
        request.product = &product;
        request.texts = Serials(21);
        const StockPrintResult printed = PrintOnStock(request, printer, QStringLiteral("stock"));
        ASSERT_EQ(printed.result.outcome, PrintOutcome::Printed) << printed.result.reason.toStdString();
        ASSERT_EQ(printer.delivered.size(), 1u);
        ASSERT_EQ(printer.delivered[0].pages.size(), 1u);
        EXPECT_EQ(printed.squeezedLabels, 0);
        const std::vector<RecordedOp>& page = printer.delivered[0].pages[0];

        const int marginDots = int(std::lround(kDefaultStockMarginMm * dpi / 25.4));
        for (int k = 0; k < 21; ++k) {
            SCOPED_TRACE(k);
            const GbkText& text = request.texts[k];
            const int moduleCount = int(BuildModuleString(StandardPatternTable(), text).size());
            const GRect place = PaperMmToDevice(printer.Caps(), *LabelPlace(product, k));
            const DrawnLabel label = LabelIn(page, place);
            ASSERT_FALSE(label.bars.empty());
            EXPECT_EQ(label.caption, GbkToQString(text));

            const int available = place.Width() - 2 * marginDots;
            const int dots = available / moduleCount;
            ASSERT_GE(dots, 1);
            EXPECT_EQ(ModulesOf(label.bars, dots), BarsOfSymbol(text));
            // The quiet zones are part of the symbol that is centred.
            const int symbolLeft = label.bars.front().left - 3 * dots;
            const int symbolRight = label.bars.back().right + 3 * dots;
            EXPECT_EQ(symbolRight - symbolLeft, moduleCount * dots);
            EXPECT_LE(std::abs((symbolLeft + symbolRight) - (place.left + place.right)), 1);
            const GRect& bar = label.bars.front();
            EXPECT_LE(std::abs((bar.top + bar.bottom) - (place.top + place.bottom)), 1);
            // Every bar is as high as the others.
            for (const GRect& other : label.bars) {
                EXPECT_EQ(other.top, bar.top);
                EXPECT_EQ(other.bottom, bar.bottom);
            }
        }
    }
}

// A label that holds one dot a module and no more still prints whole dots; one narrower
// than that is drawn squeezed inside its place and counted.
TEST(StockPrintJob, OneDotAModuleAndSqueezedLabels)
{
    const GbkText text = Text(QStringLiteral("12345678")); // 135 modules
    struct Case {
        double widthMm;
        bool squeezed;
    };
    // At 203 dpi 20 mm is 160 dots: 136 inside the 1.5 mm margins. 15 mm leaves 96.
    for (const Case& c : {Case{20, false}, Case{15, true}}) {
        SCOPED_TRACE(c.widthMm);
        const StockProduct product = NarrowLabels(c.widthMm, 2);
        FakePrinter printer(Caps(c.widthMm * 2, 30, 203));
        StockPrintRequest request;
        request.product = &product;
        request.texts = {text, text};
        const StockPrintResult printed = PrintOnStock(request, printer, QStringLiteral("stock"));
        ASSERT_EQ(printed.result.outcome, PrintOutcome::Printed);
        EXPECT_EQ(printed.squeezedLabels, c.squeezed ? 2 : 0);
        for (int k = 0; k < 2; ++k) {
            const GRect place = PaperMmToDevice(printer.Caps(), *LabelPlace(product, k));
            const DrawnLabel label = LabelIn(printer.delivered.at(0).pages.at(0), place);
            ASSERT_FALSE(label.bars.empty());
            if (c.squeezed) {
                // Every bar is still on the label, none of it outside its margin.
                const int margin = int(std::lround(kDefaultStockMarginMm * 203 / 25.4));
                EXPECT_GE(label.bars.front().left, place.left + margin);
                EXPECT_LE(label.bars.back().right, place.right - margin);
            } else {
                EXPECT_EQ(ModulesOf(label.bars, 1), BarsOfSymbol(text));
            }
        }
    }
}

// Label k of the run goes to position start - 1 + k, across the sheets, and each page
// draws only its own labels.
TEST(StockPrintJob, LabelsFollowTheStartAcrossSheets)
{
    const StockProduct product = A4Sheet();
    FakePrinter printer(Caps(210, 297, 300));
    StockPrintRequest request;
    request.product = &product;
    request.start = 5;
    request.texts = Serials(40);
    const StockPrintResult printed = PrintOnStock(request, printer, QStringLiteral("stock"));
    ASSERT_EQ(printed.result.outcome, PrintOutcome::Printed);
    EXPECT_EQ(printed.pages, 3); // 17 + 21 + 2
    const auto& pages = printer.delivered.at(0).pages;
    ASSERT_EQ(pages.size(), 3u);
    int k = 0;
    for (size_t sheet = 0; sheet < pages.size(); ++sheet) {
        for (int position = 0; position < 21; ++position) {
            const GRect place = PaperMmToDevice(printer.Caps(), *LabelPlace(product, position));
            const QString caption = LabelIn(pages[sheet], place).caption;
            const bool used = (sheet > 0 || position >= 4) && k < 40;
            EXPECT_EQ(caption, used ? GbkToQString(request.texts[k]) : QString()) << sheet << ' ' << position;
            if (used)
                ++k;
        }
    }
    EXPECT_EQ(k, 40);
}

// With outlines every place of every sheet is outlined, used or not; a label printer's
// page is one label, centred, whatever paper it has.
TEST(StockPrintJob, OutlinesAndOneLabelAPage)
{
    const StockProduct product = A4Sheet();
    FakePrinter sheetPrinter(Caps(210, 297, 300));
    StockPrintRequest request;
    request.product = &product;
    request.start = 21;
    request.outlines = true;
    request.texts = Serials(1);
    ASSERT_EQ(PrintOnStock(request, sheetPrinter, QStringLiteral("stock")).result.outcome, PrintOutcome::Printed);
    const auto& page = sheetPrinter.delivered.at(0).pages.at(0);
    for (int position = 0; position < 21; ++position) {
        const GRect place = PaperMmToDevice(sheetPrinter.Caps(), *LabelPlace(product, position));
        const auto touches = std::count_if(page.begin(), page.end(), [&](const RecordedOp& op) {
            return op.kind == RecordedOp::Kind::Fill && Inside(op.device, place)
                   && (op.device.top == place.top || op.device.bottom == place.bottom);
        });
        EXPECT_EQ(touches, 2) << position; // the top and bottom edges between the corners
    }

    FakePrinter roll(Caps(50, 30, 203));
    StockPrintRequest onePerPage;
    onePerPage.texts = Serials(3);
    const StockPrintResult printed = PrintOnStock(onePerPage, roll, QStringLiteral("stock"));
    ASSERT_EQ(printed.result.outcome, PrintOutcome::Printed);
    ASSERT_EQ(roll.delivered.at(0).pages.size(), 3u);
    const GRect paper{0, 0, roll.Caps().physicalWidth, roll.Caps().physicalHeight};
    for (int k = 0; k < 3; ++k) {
        const DrawnLabel label = LabelIn(roll.delivered[0].pages[size_t(k)], paper);
        EXPECT_EQ(label.caption, GbkToQString(onePerPage.texts[k]));
        const int moduleDots = label.bars.at(0).Width(); // the start character's narrow bar
        const int left = label.bars.front().left - 3 * moduleDots, right = label.bars.back().right + 3 * moduleDots;
        EXPECT_LE(std::abs(left + right - paper.right), 1);
    }
}

// Paper the labels do not fit, a start beyond the sheet and a printer that refuses: an
// outcome with its reason, and nothing reaches the paper.
TEST(StockPrintJob, RefusalsSendNothing)
{
    const StockProduct product = A4Sheet();
    StockPrintRequest request;
    request.product = &product;
    request.texts = Serials(3);

    FakePrinter letter(Caps(215.9, 279.4, 300));
    StockPrintResult printed = PrintOnStock(request, letter, QStringLiteral("stock"));
    EXPECT_EQ(printed.result.outcome, PrintOutcome::LabelsLeftOut);
    EXPECT_TRUE(printed.result.reason.contains(QStringLiteral("Test A21"))) << printed.result.reason.toStdString();
    EXPECT_TRUE(letter.opened.empty());

    for (const int start : {0, 22}) {
        FakePrinter a4(Caps(210, 297, 300));
        request.start = start;
        printed = PrintOnStock(request, a4, QStringLiteral("stock"));
        EXPECT_EQ(printed.result.outcome, PrintOutcome::Failed);
        EXPECT_TRUE(printed.result.reason.contains(QStringLiteral("1 to 21"))) << printed.result.reason.toStdString();
        EXPECT_TRUE(a4.opened.empty());
    }

    request.start = 1;
    request.texts = Serials(30);
    FakePrinter refusing(Caps(210, 297, 300));
    refusing.refusePage = 2;
    printed = PrintOnStock(request, refusing, QStringLiteral("stock"));
    EXPECT_EQ(printed.result.outcome, PrintOutcome::Failed);
    EXPECT_TRUE(refusing.delivered.empty());
    EXPECT_EQ(StockPaperProblem(product, QSizeF(210, 297)), QString());
    EXPECT_EQ(StockPaperProblem(product, QSizeF(209.6, 296.6)), QString()); // A4 in whole points
}

// Small and large labels alike: the bars keep at least half the label's inner height, are
// centred on it both ways, and the caption's line lies under them inside the margin.
TEST(StockPrintJob, TheCaptionLeavesTheBarsHalfTheHeightAtLeast)
{
    struct Case {
        int width, height, margin, dpi;
    };
    for (const Case& c :
         {Case{400, 80, 12, 203}, Case{400, 240, 12, 203}, Case{1500, 900, 35, 600}, Case{150, 30, 0, 203}}) {
        SCOPED_TRACE(c.height);
        const GRect label{100, 50, 100 + c.width, 50 + c.height};
        const StockLabelLayout layout = LayOutStockLabel(label, 135, c.margin, c.margin, c.dpi);
        const int inner = c.height - 2 * c.margin;
        EXPECT_GE(layout.bars.Height() * 2, inner);
        EXPECT_LE(std::abs(layout.bars.top + layout.bars.bottom - label.top - label.bottom), 1);
        EXPECT_LE(std::abs(layout.bars.left + layout.bars.right - label.left - label.right), 1);
        if (layout.captionEm > 0) {
            EXPECT_GE(layout.caption.top, layout.bars.bottom);
            EXPECT_LE(layout.caption.bottom, label.bottom - c.margin);
            EXPECT_LE(layout.captionEm, int(std::lround(3.5 * c.dpi / 25.4)));
        }
    }
}
