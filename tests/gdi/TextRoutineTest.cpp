/*
 * Exercises a layout that emulates word-broken DrawText on a QPainter. BreakTextByCharacters
 * inserts CR LF breaks by measured width, PlanTextRoutine decides whether to break and where the
 * broken block sits in the rectangle, and DrawTextRoutine and DrawTextGdi draw or measure with the
 * result. ToQtTextFlags maps the DrawText flag bits onto Qt alignment and text flags. The fixture
 * measures against a QImage, and SetUp stops every test when the glyph widths the expected results
 * were worked out from do not hold.
 */
#include "gdi/TextRoutine.h"
#include "gdi/GdiFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The Song face at 20 pixels: Latin characters 10 pixels wide, Chinese ones 20, so the
// breaking points below can be worked out by hand.
class TextRoutine : public testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp skips the test body, so a system with other glyph widths fails here once
        // instead of in every hand-worked case.
        ASSERT_EQ(metrics.horizontalAdvance(QStringLiteral("a")), 10);
        ASSERT_EQ(metrics.horizontalAdvance(QStringLiteral("中")), 20);
    }

    // metrics is initialised from font and image, so these members must stay declared in this
    // order.
    QFont font = MakeGdiFont({.height = -20, .faceName = QStringLiteral("宋体")}, 96);
    QImage image{200, 200, QImage::Format_RGB32};
    // Measuring against the image uses that device's resolution rather than the screen's.
    QFontMetrics metrics{font, &image};
};

// NoPrefix keeps ampersands literal; the flag-mapping test shows that without it Qt would show
// mnemonics.
constexpr uint32_t kWordBreak = DrawTextFlag::WordBreak | DrawTextFlag::NoPrefix;

// The box holding every pixel that is not white.
QRect Ink(const QImage& image)
{
    // Starts null; uniting a null QRect with a pixel's rectangle gives that rectangle, so an
    // all-white image leaves it empty.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST_F(TextRoutine, BreaksBeforeTheCharacterThatWouldPassTheRightEdge)
{
    // At width 35, abc is 30 and d would make 40, so the break goes before d; 40 in 40 stays
    // whole. A CR or LF restarts the count, so cde fits after it. 中文 is 40 and 字 would make 60 in
    // 45. A lone 20-pixel 中 wider than 15 still takes its own line instead of leaving an empty
    // one. At width 1 each character gets a line, the surrogate pair counting as one.
    struct Case {
        const char* name;
        QString text;
        int width;
        QString broken;
    } const cases[] = {
        {"latin", u"abcdefgh"_qs, 35, u"abc\r\ndef\r\ngh"_qs},
        {"exact fit stays", u"abcd"_qs, 40, u"abcd"_qs},
        {"a carriage return starts again", u"ab\rcdef"_qs, 35, u"ab\rcde\r\nf"_qs},
        {"a line feed starts again", u"ab\ncdef"_qs, 35, u"ab\ncde\r\nf"_qs},
        {"chinese characters stay whole", u"中文字"_qs, 45, u"中文\r\n字"_qs},
        {"mixed widths", u"a中b"_qs, 30, u"a中\r\nb"_qs},
        {"too wide alone: no empty line", u"中中"_qs, 15, u"中\r\n中"_qs},
        {"surrogate pairs stay whole", u"a\U00020000b"_qs, 1, u"a\r\n\U00020000\r\nb"_qs},
        {"empty", QString(), 30, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BreakTextByCharacters(c.text, metrics, c.width), c.broken);
    }
}

TEST_F(TextRoutine, DrawsStraightIntoTheRectangleUnlessItBreaksWords)
{
    const QRect rect(10, 10, 100, 100);
    const QRect narrow(10, 10, 19, 100); // less than two average characters
    struct Case {
        const char* name;
        uint32_t flags;
        QRect rect;
    } const cases[] = {
        {"no word break", DrawTextFlag::NoPrefix, rect},
        {"single line wins over word break", kWordBreak | DrawTextFlag::SingleLine, rect},
        {"too narrow to break", kWordBreak, narrow},
    };
    // SingleLine overrules WordBreak, and a rectangle under two average character widths is not
    // broken in, so all three come back as plain single-pass plans.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextRoutinePlan plan = PlanTextRoutine(metrics, u"abcdefghijklmn"_qs, c.rect, c.flags);
        EXPECT_FALSE(plan.broken);
        EXPECT_EQ(plan.text, u"abcdefghijklmn"_qs);
        EXPECT_EQ(plan.rect, c.rect);
        EXPECT_EQ(plan.flags, c.flags);
    }
}

TEST_F(TextRoutine, MovesAShortBrokenBlockToTheRectanglesMiddle)
{
    const QRect rect(10, 20, 100, 120);
    // At 100 pixels ten Latin glyphs fit exactly, so the break falls before k; the two-line block
    // is shorter than 120 and moves down, keeping its left edge.
    const TextRoutinePlan plan = PlanTextRoutine(metrics, u"abcdefghijkl"_qs, rect, kWordBreak);
    ASSERT_TRUE(plan.broken);
    EXPECT_EQ(plan.text, u"abcdefghij\r\nkl"_qs);
    // Qt's own layout of two one-character lines gives the expected height, following the font's
    // line spacing.
    EXPECT_EQ(plan.rect.height(), metrics.boundingRect(QRect(0, 0, 100, 1000), 0, u"a\nb"_qs).height()) << "two lines";
    EXPECT_LT(plan.rect.height(), rect.height());
    // Sharing the middle: the space above and below differs by a pixel at most.
    const int above = plan.rect.top() - rect.top();
    const int below = rect.bottom() - plan.rect.bottom();
    EXPECT_GT(above, 0);
    EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
    EXPECT_EQ(plan.rect.left(), rect.left());
}

TEST_F(TextRoutine, SpreadsCentredBlocksAndPutsRightAlignedOnesAgainstTheEdge)
{
    const QRect rect(10, 20, 100, 100);
    struct Case {
        const char* name;
        uint32_t alignment;
        int left;
        int width;
    } const cases[] = {
        {"left: as wide as the text", DrawTextFlag::Left, 10, 20},
        {"centred: the full width", DrawTextFlag::Center, 10, 100},
        {"right: against the right edge", DrawTextFlag::Right, 90, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ab is 20 pixels wide: left keeps x = 10 and width 20, centring takes the full 100, and
        // right alignment gives 10 + 100 - 20 = 90.
        const TextRoutinePlan plan = PlanTextRoutine(metrics, u"ab"_qs, rect, kWordBreak | c.alignment);
        EXPECT_EQ(plan.rect.left(), c.left);
        EXPECT_EQ(plan.rect.width(), c.width);
    }
}

TEST_F(TextRoutine, UsesTheRectangleWhenTheBlockIsTaller)
{
    const QRect rect(0, 0, 40, 30);
    // Four 10-pixel letters fill 40, so three lines come out; their height exceeds 30, and the
    // original rectangle is kept.
    const TextRoutinePlan plan = PlanTextRoutine(metrics, u"abcdefghijkl"_qs, rect, kWordBreak);
    ASSERT_TRUE(plan.broken);
    EXPECT_EQ(plan.text, u"abcd\r\nefgh\r\nijkl"_qs);
    EXPECT_EQ(plan.rect, rect);
}

TEST_F(TextRoutine, DrawsBrokenLinesInsideTheirBlock)
{
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // Two Chinese glyphs make 40 pixels, so in a 50-pixel column the four characters form two
        // lines with about 5 pixels spare on each side, centred around y = 100 of the 200.
        DrawTextRoutine(painter, font, u"中文字符"_qs, QRect(0, 0, 50, 200), kWordBreak | DrawTextFlag::Center);
    }
    const QRect ink = Ink(image);
    ASSERT_FALSE(ink.isEmpty());
    // Two lines of two characters, centred in the 50-pixel column, in the middle.
    EXPECT_GE(ink.left(), 4);
    EXPECT_LE(ink.right(), 45);
    // Over 20 shows the second line was drawn; under 48 keeps it to two.
    EXPECT_GT(ink.height(), 20);
    EXPECT_LT(ink.height(), 48);
    EXPECT_NEAR((ink.top() + ink.bottom()) / 2.0, 100.0, 6.0);
}

TEST_F(TextRoutine, ClipsToTheRectangleUnlessToldNotTo)
{
    // Only 15 pixels wide against 60 pixels of text, so unclipped drawing must leave ink outside
    // the rectangle.
    const QRect rect(50, 50, 15, 30);
    for (const bool noClip : {false, true}) {
        SCOPED_TRACE(noClip ? "no clip" : "clip");
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            // DrawTextGdi is given no font, so the painter's must be set first.
            painter.setFont(font);
            const uint32_t flags = DrawTextFlag::SingleLine | DrawTextFlag::VCenter | DrawTextFlag::NoPrefix
                                   | (noClip ? DrawTextFlag::NoClip : 0);
            DrawTextGdi(painter, u"中文字"_qs, rect, flags);
        }
        const QRect ink = Ink(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(rect.contains(ink), !noClip);
    }
}

TEST_F(TextRoutine, CalcRectMeasuresWithoutDrawing)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    // The rectangle is only 10 pixels high: CalcRect returns the measured block from the same
    // top-left, 40 wide for the longest line abcd, and draws nothing.
    const QRect measured = DrawTextGdi(painter, u"ab\r\nabcd"_qs, QRect(5, 6, 150, 10),
                                       DrawTextFlag::CalcRect | DrawTextFlag::NoPrefix);
    // Ending the painter first makes sure any drawing has reached the image before it is
    // inspected.
    painter.end();
    EXPECT_EQ(measured.topLeft(), QPoint(5, 6));
    EXPECT_EQ(measured.width(), 40);
    EXPECT_GT(measured.height(), 30) << "two lines";
    EXPECT_TRUE(Ink(image).isEmpty());
}

TEST(DrawTextFlags, MapToQtAsDrawTextBehaves)
{
    using namespace DrawTextFlag;
    // VCenter loses its centring without SingleLine, leaving out NoPrefix turns mnemonics on, and
    // with no alignment bits the result is left and top.
    struct Case {
        const char* name;
        uint32_t flags;
        int qt;
    } const cases[] = {
        {"new cell format", VCenter | SingleLine | NoPrefix, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine},
        {"centred", Center | VCenter | SingleLine | NoPrefix, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine},
        {"right, bottom", Right | Bottom | SingleLine | NoPrefix,
         Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine},
        {"vertical centring needs a single line", VCenter | WordBreak | NoPrefix,
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
        {"no clip", NoClip | NoPrefix, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip},
        {"prefix processing", SingleLine, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic},
        {"tabs", ExpandTabs | NoPrefix, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToQtTextFlags(c.flags), c.qt);
    }
}
