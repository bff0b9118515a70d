/*
 * Tests the template XML reader. ReadPaperSizes and ReadTemplateFile turn bytes into papers and
 * products with every length in millimetres. LabelPlace and LabelsExtent place labels on a sheet.
 * Damaged input is either skipped product by product with one short message each, or refuses the
 * whole file with a single message. ReadTemplateFile takes the bytes, the name used in messages
 * and the known papers, against which each template's size id is looked up.
 */
#include "stock/TemplateFile.h"
#include "StockFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Millimetres per point (about 0.3528) and per inch, for writing expected values in the file's own
// units.
constexpr double kPt = 25.4 / 72;
constexpr double kIn = 25.4;

// Gives empty bytes when the fixture cannot be opened; the reader refuses empty input.
QByteArray Fixture(const QString& name)
{
    QFile file(FixtureStockEnvironment::LibraryFolder() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<StockPaper> FixturePapers()
{
    // The name argument only appears in messages.
    return ReadPaperSizes(Fixture(QStringLiteral("paper-sizes.xml")), QStringLiteral("paper-sizes.xml")).papers;
}

// Returns a pointer into products, valid only while that list lives and is not changed.
const StockProduct* Named(const QList<StockProduct>& products, const QString& name)
{
    for (const StockProduct& product : products)
        if (ProductName(product) == name)
            return &product;
    return nullptr;
}

TEST(TemplateFile, ReadsPaperSizes)
{
    const PaperSizesContents contents = ReadPaperSizes(Fixture(QStringLiteral("paper-sizes.xml")), QStringLiteral("p"));
    ASSERT_FALSE(contents.refused);
    EXPECT_TRUE(contents.messages.isEmpty());
    // Four papers; index 1, US-Letter, is 8.5 by 11 in, which is 215.9 by 279.4 mm.
    ASSERT_EQ(contents.papers.size(), 4);
    EXPECT_EQ(contents.papers[1].id, QStringLiteral("US-Letter"));
    EXPECT_NEAR(contents.papers[1].widthMm, 215.9, 1e-9);
    EXPECT_NEAR(contents.papers[1].heightMm, 279.4, 1e-9);
}

// Every unit, every shape but the ellipse, a paper of the product's own and two grids on
// one sheet, read to the last attribute that matters.
TEST(TemplateFile, ReadsEveryUnitShapeAndLayout)
{
    const TemplateFileContents contents = ReadTemplateFile(Fixture(QStringLiteral("good.xml")),
                                                           QStringLiteral("good.xml"), FixturePapers());
    ASSERT_FALSE(contents.refused);
    EXPECT_TRUE(contents.messages.isEmpty()) << contents.messages.join(u'\n').toStdString();
    QStringList names;
    for (const StockProduct& product : contents.products)
        names << ProductName(product);
    // Products stay in file order here, unlike the library's sorted list.
    EXPECT_EQ(names,
              QStringList({"Testa T21", "Testa L21", "Testa J21", "Testa P30", "Testb TWO", "Testb R40", "Testb CD2"}));

    struct Case {
        const char* name;
        const char* paper;
        double paperWidth, paperHeight;
        LabelShape shape;
        double width, height, corner;
        std::optional<double> margin;
        QList<StockLayout> layouts;
    };
    // Each layout is {nx, ny, x0, y0, dx, dy}. P30 is 189 by 72 pt, which is 66.675 by 25.4 mm.
    // TWO has its own 8.5 by 5.5 in paper with two grids. CD2 has one label across, so its dx is
    // 0.
    const Case cases[] = {
        {"Testa T21", "A4", 210, 297, LabelShape::Rectangle, 63.5, 38.1, 2, 1.5, {{3, 7, 7.2, 15.15, 66, 38.1}}},
        {"Testa P30",
         "US-Letter",
         8.5 * kIn,
         11 * kIn,
         LabelShape::Rectangle,
         189 * kPt,
         72 * kPt,
         0,
         std::nullopt,
         {{3, 10, 13.5 * kPt, 36 * kPt, 198 * kPt, 72 * kPt}}},
        {"Testb TWO",
         "Other",
         8.5 * kIn,
         5.5 * kIn,
         LabelShape::Rectangle,
         2 * kIn,
         1 * kIn,
         0.0625 * kIn,
         std::nullopt,
         {{3, 2, 0.5 * kIn, 0.5 * kIn, 2.5 * kIn, 1.5 * kIn}, {2, 1, 1.75 * kIn, 3.75 * kIn, 3 * kIn, 0}}},
        {"Testb R40", "A4", 210, 297, LabelShape::Round, 40, 40, 0, std::nullopt, {{4, 6, 17, 16.5, 45, 45}}},
        {"Testb CD2", "A4", 210, 297, LabelShape::Cd, 117, 117, 0, std::nullopt, {{1, 2, 46.5, 21, 0, 138}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StockProduct* product = Named(contents.products, QString::fromUtf8(c.name));
        ASSERT_TRUE(product);
        EXPECT_TRUE(product->equivalentOf.isEmpty());
        EXPECT_EQ(product->paper.id, QString::fromUtf8(c.paper));
        EXPECT_NEAR(product->paper.widthMm, c.paperWidth, 1e-9);
        EXPECT_NEAR(product->paper.heightMm, c.paperHeight, 1e-9);
        EXPECT_EQ(product->shape, c.shape);
        EXPECT_NEAR(product->labelWidthMm, c.width, 1e-9);
        EXPECT_NEAR(product->labelHeightMm, c.height, 1e-9);
        EXPECT_NEAR(product->cornerRadiusMm, c.corner, 1e-9);
        // The markup margin is optional; among these cases only T21 has one (1.5 mm).
        EXPECT_EQ(product->markupMarginMm.has_value(), c.margin.has_value());
        if (product->markupMarginMm && c.margin) {
            EXPECT_NEAR(*product->markupMarginMm, *c.margin, 1e-9);
        }
        ASSERT_EQ(product->layouts.size(), c.layouts.size());
        for (qsizetype i = 0; i < c.layouts.size(); ++i) {
            const StockLayout& got = product->layouts[i];
            const StockLayout& want = c.layouts[i];
            EXPECT_EQ(got.nx, want.nx);
            EXPECT_EQ(got.ny, want.ny);
            EXPECT_NEAR(got.x0Mm, want.x0Mm, 1e-9);
            EXPECT_NEAR(got.y0Mm, want.y0Mm, 1e-9);
            EXPECT_NEAR(got.dxMm, want.dxMm, 1e-9);
            EXPECT_NEAR(got.dyMm, want.dyMm, 1e-9);
        }
        // file holds the name passed to ReadTemplateFile, not a path.
        EXPECT_EQ(product->file, QStringLiteral("good.xml"));
    }
    // Equivalents are named here and get their sheet in the library.
    const StockProduct* inkjet = Named(contents.products, QStringLiteral("Testa J21"));
    ASSERT_TRUE(inkjet);
    EXPECT_EQ(inkjet->equivalentOf, QStringLiteral("L21"));
    EXPECT_EQ(inkjet->description, QStringLiteral("Inkjet address labels"));
    // An equivalent carries no layouts of its own until the library copies them from its original.
    EXPECT_TRUE(inkjet->layouts.isEmpty());
}

// Across each row left to right, rows top to bottom, then the next layout.
TEST(TemplateFile, LabelPlacesFollowRowsThenLayouts)
{
    const TemplateFileContents contents = ReadTemplateFile(Fixture(QStringLiteral("good.xml")),
                                                           QStringLiteral("good.xml"), FixturePapers());
    const StockProduct* two = Named(contents.products, QStringLiteral("Testb TWO"));
    const StockProduct* letter = Named(contents.products, QStringLiteral("Testa P30"));
    ASSERT_TRUE(two && letter);
    // TWO has 3×2 + 2×1 = 8 labels; P30 has 3×10 = 30.
    EXPECT_EQ(LabelsPerSheet(*two), 8);
    EXPECT_EQ(LabelsPerSheet(*letter), 30);

    struct Case {
        const StockProduct* product;
        int k;
        std::optional<QPointF> corner; // top-left, mm
    };
    // k=2 is the third label of the first row: 0.5 + 2×2.5 = 5.5 in. k=3 starts the second row at
    // 0.5 + 1.5 = 2 in. k=6 is the first label of the second layout at its x0 and y0, and k=7 is
    // 1.75 + 3 = 4.75 in. For P30, k=29 is column 2, row 9: 13.5 + 2×198 = 409.5 pt and 36 + 9×72
    // = 684 pt. Indexes 8, -1 and 30 are off the sheet.
    const Case cases[] = {
        {two, 0, QPointF(0.5 * kIn, 0.5 * kIn)},
        {two, 2, QPointF(5.5 * kIn, 0.5 * kIn)},
        {two, 3, QPointF(0.5 * kIn, 2 * kIn)},
        {two, 5, QPointF(5.5 * kIn, 2 * kIn)},
        {two, 6, QPointF(1.75 * kIn, 3.75 * kIn)},
        {two, 7, QPointF(4.75 * kIn, 3.75 * kIn)},
        {two, 8, std::nullopt},
        {two, -1, std::nullopt},
        {letter, 29, QPointF(409.5 * kPt, 684 * kPt)},
        {letter, 30, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QRectF> place = LabelPlace(*c.product, c.k);
        ASSERT_EQ(place.has_value(), c.corner.has_value()) << ProductName(*c.product).toStdString() << " " << c.k;
        if (!place)
            continue;
        EXPECT_NEAR(place->x(), c.corner->x(), 1e-9) << c.k;
        EXPECT_NEAR(place->y(), c.corner->y(), 1e-9) << c.k;
        EXPECT_NEAR(place->width(), c.product->labelWidthMm, 1e-9);
        EXPECT_NEAR(place->height(), c.product->labelHeightMm, 1e-9);
    }
    // The extent's right edge is label k=2 at 5.5 in plus the 2 in label width, 7.5 in. Its bottom
    // is the second layout at 3.75 in plus the 1 in label height, 4.75 in.
    const QRectF extent = LabelsExtent(*two);
    EXPECT_NEAR(extent.right(), 7.5 * kIn, 1e-9);
    EXPECT_NEAR(extent.bottom(), 4.75 * kIn, 1e-9);
}

// Each broken product is skipped with its file, its line, its name and why; the good ones
// after them are read, and a value without its number is the attribute left out.
TEST(TemplateFile, SkipsDamagedProductsAndReadsTheRest)
{
    const TemplateFileContents contents = ReadTemplateFile(Fixture(QStringLiteral("damaged-templates.xml")),
                                                           QStringLiteral("damaged.xml"), FixturePapers());
    ASSERT_FALSE(contents.refused);
    QStringList names;
    for (const StockProduct& product : contents.products)
        names << ProductName(product);
    // The equivalents are whole entries here; that they lead nowhere is the library's finding.
    EXPECT_EQ(names, QStringList({"Bad LOST", "Bad LOOP1", "Bad LOOP2", "Fine BLANKS", "Fine LAST"}));

    const StockProduct* blanks = Named(contents.products, QStringLiteral("Fine BLANKS"));
    ASSERT_TRUE(blanks);
    // Attributes written without a number are read as left out, so the corner radius and x0 become
    // 0.
    EXPECT_EQ(blanks->cornerRadiusMm, 0);
    EXPECT_EQ(blanks->layouts.value(0).x0Mm, 0);
    EXPECT_EQ(LabelsPerSheet(*blanks), 24);
    EXPECT_EQ(Named(contents.products, QStringLiteral("Fine LAST"))->shape, LabelShape::Ellipse);

    // Expected skips in file order, as the product name and part of the reason.
    const std::pair<const char*, const char*> skipped[] = {
        {"Bad NX0", "Layout nx \"0\" is not a count from 1 to 10000"},
        {"Bad NEGATIVE", "Label-rectangle width \"-10mm\" is not a length above 0"},
        {"Bad NOHEIGHT", "Label-rectangle has no height"},
        {"Bad HUGE", "width \"1e300\" is not a length above 0 and up to 10 m"},
        {"Bad BILLION", "Layout nx \"1e9\" is not a count"},
        {"Bad MANY", "its sheet has more than 10000 labels"},
        {"Bad NEGX0", "Layout x0 \"-5mm\" is not a length from 0 to 10 m"},
        {"Bad NODX", "Layout has 3 labels across and no dx"},
        {"Bad FURLONG", "width \"10 furlongs\" is not a length"},
        {"Bad PAPER", "paper size \"A17\" is unknown"},
        {"Bad NOLAYOUT", "its label has no Layout"},
        {"Bad NOLABEL", "Template has no label"},
        {"Bad SHAPE", "label shape \"Label-star\" is unknown"},
        {": NOBRAND", "Template has no brand or no part"},
    };
    // Exactly one message per skipped product; the five good entries add none.
    ASSERT_EQ(contents.messages.size(), qsizetype(std::size(skipped))) << contents.messages.join(u'\n').toStdString();
    for (qsizetype i = 0; i < contents.messages.size(); ++i) {
        const QString& message = contents.messages[i];
        EXPECT_TRUE(message.startsWith(QStringLiteral("damaged.xml, line "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(skipped[i].first) + QStringLiteral(" skipped: ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(skipped[i].second))) << message.toStdString();
    }
}

// The bounds that keep a sheet's work and paper finite, at their edge and past it.
TEST(TemplateFile, HoldsSheetsToTheirBounds)
{
    // Builds one template with the given number of Layout elements, each nx=across and ny=1,
    // placed i mm lower than the one before.
    const auto sheet = [](int layouts, const char* across) {
        QByteArray xml = "<Glabels-templates><Template brand=\"B\" part=\"P\" size=\"A4\">"
                         "<Label-rectangle id=\"0\" width=\"1mm\" height=\"1mm\">";
        for (int i = 0; i < layouts; ++i)
            xml += "<Layout nx=\"" + QByteArray(across) + "\" ny=\"1\" dx=\"1mm\" y0=\"" + QByteArray::number(i)
                   + "mm\"/>";
        return xml + "</Label-rectangle></Template></Glabels-templates>";
    };
    struct Case {
        QByteArray xml;
        int labels; // 0: skipped
    };
    // Up to 100 layouts are allowed and 101 are not. Up to 10000 labels per sheet are allowed,
    // counted across layouts: 2×5000 passes and 3×5000 = 15000 fails. "0x10" is read as 16. A
    // 20-digit count is skipped instead of overflowing.
    const Case cases[] = {
        {sheet(100, "1"), 100},    {sheet(101, "1"), 0},   {sheet(1, "10000"), 10000},
        {sheet(1, "10001"), 0},    {sheet(1, "0x10"), 16}, {sheet(1, "99999999999999999999"), 0},
        {sheet(2, "5000"), 10000}, {sheet(3, "5000"), 0},
    };
    for (const Case& c : cases) {
        // BuiltInPaperSizes supplies A4 without a fixture file.
        const TemplateFileContents contents = ReadTemplateFile(c.xml, QStringLiteral("f.xml"), BuiltInPaperSizes());
        ASSERT_FALSE(contents.refused);
        EXPECT_EQ(contents.products.size(), c.labels ? 1 : 0) << c.xml.left(200).constData();
        EXPECT_EQ(contents.messages.size(), c.labels ? 0 : 1);
        if (c.labels) {
            EXPECT_EQ(LabelsPerSheet(contents.products[0]), c.labels);
        }
    }
}

// However a file names its products, a message is one short line.
TEST(TemplateFile, MessagesAreOneShortLineEach)
{
    // The brand holds a newline, the part a carriage return, and the width 1000 nines.
    const QByteArray xml = "<Glabels-templates><Template brand=\"Two&#10;lines\" part=\"P&#13;\" size=\"A4\">"
                           "<Label-rectangle id=\"0\" width=\""
                           + QByteArray(1000, '9')
                           + "\" height=\"1mm\"><Layout nx=\"1\" ny=\"1\"/></Label-rectangle>"
                             "</Template></Glabels-templates>";
    const TemplateFileContents contents = ReadTemplateFile(xml, QStringLiteral("f\n.xml"), BuiltInPaperSizes());
    ASSERT_EQ(contents.messages.size(), 1);
    // The newlines in the file name and the brand become spaces, and the carriage return after P
    // leaves nothing behind. The width text is cut to 40 characters and an ellipsis.
    EXPECT_EQ(contents.messages[0].toStdString(), "f .xml, line 1: Two lines P skipped: Label-rectangle width \""
                                                      + std::string(40, '9')
                                                      + "…\" is not a length above 0 and up to 10 m");
}

// A file that is no well-formed template file gives no product at all and one message
// naming it, however far it got.
TEST(TemplateFile, RefusesDamagedFiles)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray why;
    };
    const Case cases[] = {
        {"not XML", Fixture(QStringLiteral("not-xml.xml")), "line 1: "},
        {"truncated", Fixture(QStringLiteral("truncated.xml")), "line 8: Premature end of document"},
        {"empty", QByteArray(), "line 1: "},
        {"binary", QByteArray("\x00\xff\xfe<\x01", 5), "line 1: "},
        {"paper sizes", Fixture(QStringLiteral("paper-sizes.xml")),
         "its root element is \"Glabels-paper-sizes\", not Glabels-templates"},
        {"garbage after the root", "<Glabels-templates></Glabels-templates><Template/>", "line 1: "},
        {"unclosed template", "<Glabels-templates><Template brand=\"A\" part=\"B\" size=\"A4\">", "line 1: "},
        {"undeclared entity", "<Glabels-templates><Template brand=\"&x;\" part=\"B\"/></Glabels-templates>",
         "line 1: "},
        {"a long root name", "<Glabels-templates" + QByteArray(1000, 'x') + "/>",
         "its root element is \"Glabels-templates" + QByteArray(23, 'x') + "…\", not Glabels-templates"},
        {"entity bomb",
         "<!DOCTYPE t [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
         "<Glabels-templates><Template brand=\"&d;\" part=\"B\" equiv=\"C\"/></Glabels-templates>",
         "line 1: "},
    };
    for (const Case& c : cases) {
        const TemplateFileContents contents = ReadTemplateFile(c.bytes, QStringLiteral("f.xml"), FixturePapers());
        EXPECT_TRUE(contents.refused) << c.name;
        EXPECT_TRUE(contents.products.isEmpty()) << c.name;
        ASSERT_EQ(contents.messages.size(), 1) << c.name;
        // Every refusal message starts with the file name and "refused, ", then gives the line or
        // the reason.
        EXPECT_TRUE(contents.messages[0].startsWith(QStringLiteral("f.xml: refused, "))) << c.name;
        EXPECT_TRUE(contents.messages[0].contains(QString::fromUtf8(c.why)))
            << c.name << ": " << contents.messages[0].toStdString();
    }
}

} // namespace
