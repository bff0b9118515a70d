/*
 * Tests StockLibrary, which reads label product templates from a library folder and from the
 * operator's own folder. The library resolves equivalents to the sheet they name, lists one
 * message per refused file or skipped product, and offers Search by words or sizes and Find by
 * name. The fixture environment sets up the test folders before the library is read. The last test
 * reads the system-installed template package when it is present.
 */
#include "stock/StockLibrary.h"
#include "StockFixture.h"
#include "stock/StockSearch.h"

#include <gtest/gtest.h>

namespace {

// Product names through ProductName, for the pointer lists that Search returns.
QStringList Names(const QList<const StockProduct*>& products)
{
    QStringList names;
    for (const StockProduct* product : products)
        names << ProductName(*product);
    return names;
}

// The same for value lists such as products().
QStringList Names(const QList<StockProduct>& products)
{
    QStringList names;
    for (const StockProduct& product : products)
        names << ProductName(product);
    return names;
}

class StockLibraryTest : public testing::Test {
protected:
    // environment_ is declared before library_, so it is constructed first and its folders are in
    // place when library_ reads DefaultStockFolders().
    FixtureStockEnvironment environment_;
    StockLibrary library_ = StockLibrary::Read(DefaultStockFolders());
};

// The library's folder is found through XDG_DATA_DIRS, the operator's through
// XDG_CONFIG_HOME; the operator's are read last and win.
TEST_F(StockLibraryTest, ReadsTheLibraryAndTheOperatorsFolderInOrder)
{
    const StockFolders folders = DefaultStockFolders();
    EXPECT_EQ(QDir(folders.library).canonicalPath(), QDir(FixtureStockEnvironment::LibraryFolder()).canonicalPath());
    EXPECT_EQ(folders.own, environment_.ownFolder());
    // good, damaged-templates, not-xml, truncated and own; never paper sizes or categories.
    EXPECT_EQ(library_.fileCount(), 5);

    // Products are listed sorted by brand and then part, and the operator's R40-OWN is merged with
    // the library's products.
    EXPECT_EQ(Names(library_.products()),
              QStringList({"Fine BLANKS", "Fine LAST", "Testa J21", "Testa L21", "Testa P30", "Testa T21", "Testb CD2",
                           "Testb R40", "Testb R40-OWN", "Testb TWO", "Testc IC1"}));

    // An equivalent has the sheet it names, through another equivalent, and its own
    // description where it has one.
    const StockProduct* original = library_.Find(QStringLiteral("Testa T21"));
    for (const char* name : {"Testa L21", "Testa J21"}) {
        const StockProduct* equivalent = library_.Find(QString::fromUtf8(name));
        ASSERT_TRUE(equivalent && original) << name;
        EXPECT_EQ(equivalent->paper.id, original->paper.id);
        EXPECT_EQ(equivalent->labelWidthMm, original->labelWidthMm);
        EXPECT_EQ(equivalent->cornerRadiusMm, original->cornerRadiusMm);
        EXPECT_EQ(equivalent->markupMarginMm, original->markupMarginMm);
        EXPECT_EQ(equivalent->layouts, original->layouts);
    }
    // equivalentOf holds only the part number it refers to, not the brand.
    EXPECT_EQ(library_.Find(QStringLiteral("Testa L21"))->equivalentOf, QStringLiteral("T21"));
    EXPECT_EQ(library_.Find(QStringLiteral("Testa L21"))->description, QStringLiteral("Address labels"));
    EXPECT_EQ(library_.Find(QStringLiteral("Testa J21"))->description, QStringLiteral("Inkjet address labels"));

    // The operator's R40 replaces the library's, for its equivalent too; their own product
    // uses a paper size of the library's list.
    for (const char* name : {"Testb R40", "Testb R40-OWN"}) {
        const StockProduct* round = library_.Find(QString::fromUtf8(name));
        ASSERT_TRUE(round) << name;
        // x0 of 17.5 mm belongs to the operator's R40, so it tells their file from the library's,
        // and an equivalent of R40 follows the replacement.
        EXPECT_EQ(round->layouts.value(0).x0Mm, 17.5) << name;
        EXPECT_TRUE(round->file.startsWith(environment_.ownFolder())) << name;
    }
    const StockProduct* card = library_.Find(QStringLiteral("Testc IC1"));
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->paper.widthMm, 101.6, 1e-9);
    EXPECT_NEAR(card->paper.heightMm, 152.4, 1e-9);
}

// One line for each refused file and each skipped product, naming the file; the rest is
// read all the same.
TEST_F(StockLibraryTest, NamesEveryDamagedFileOnce)
{
    const QStringList& messages = library_.messages();
    const auto count = [&messages](const QString& text) {
        return std::count_if(messages.begin(), messages.end(), [&text](const QString& m) { return m.contains(text); });
    };
    const QString folder = FixtureStockEnvironment::LibraryFolder() + u'/';
    EXPECT_EQ(count(folder + QStringLiteral("not-xml.xml: refused, line 1")), 1);
    EXPECT_EQ(count(folder + QStringLiteral("truncated.xml: refused, line 8")), 1);
    EXPECT_EQ(count(folder + QStringLiteral("damaged-templates.xml, line ")), 14);
    EXPECT_EQ(count(QStringLiteral("Bad LOST skipped: it is an equivalent of Bad NOWHERE, which is in no file")), 1);
    EXPECT_EQ(count(QStringLiteral("Bad LOOP1 skipped: its equivalents lead in a circle")), 1);
    EXPECT_EQ(count(QStringLiteral("Bad LOOP2 skipped: its equivalents lead in a circle")), 1);
    // 19 messages: 2 refused files, 14 skipped products from damaged-templates.xml, and 3 products
    // whose equivalents lead nowhere or in a circle.
    EXPECT_EQ(messages.size(), 19) << messages.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("good.xml")), 0);
}

TEST_F(StockLibraryTest, EveryWordMustMatchTextOrSize)
{
    struct Case {
        const char* words;
        QStringList found;
    };
    // Every word must match the product's text or one of its sizes. "63.5" matches T21's width and
    // so does "64", half a millimetre off, but "64.1" does not. P30's height is 72 pt, which is
    // 25.4 mm. "Testa Testb" finds nothing because no product has both brands.
    const Case cases[] = {
        {"T21", {"Testa T21"}},
        {"t21", {"Testa T21"}},
        {"21", {"Testa J21", "Testa L21", "Testa T21"}},
        {"testa 63.5", {"Testa J21", "Testa L21", "Testa T21"}}, // the label's width
        {"Testa 63.5mm", {"Testa J21", "Testa L21", "Testa T21"}},
        {"Testa 64", {"Testa J21", "Testa L21", "Testa T21"}}, // half a millimetre off
        {"Testa 64.1", {}},
        {"Testa 25.4", {"Testa P30"}}, // the height, given in points
        {"  inkjet   ADDRESS ", {"Testa J21"}},
        {"40 round", {"Testb R40", "Testb R40-OWN"}},
        {"117", {"Testb CD2"}},
        {"Testa Testb", {}},
        {"nothing", {}},
        {"-1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(library_.Search(QString::fromUtf8(c.words))), c.found) << c.words;
    // An empty search returns every product.
    EXPECT_EQ(library_.Search(QString()).size(), library_.products().size());
}

TEST_F(StockLibraryTest, FindsAProductByNameOrByAPartNumberOnlyOneBrandHas)
{
    struct Case {
        const char* name;
        const char* found; // nullptr: none
    };
    // A part alone finds the product when only one brand has it, ignoring case and extra spaces. A
    // brand alone, a number fragment, a wrong brand, an empty name and a product skipped in a
    // damaged file find nothing.
    const Case cases[] = {
        {"Testa T21", "Testa T21"}, {" testa   t21 ", "Testa T21"},
        {"T21", "Testa T21"},       {"r40-own", "Testb R40-OWN"},
        {"Testa", nullptr},         {"21", nullptr},
        {"Testb T21", nullptr},     {"", nullptr},
        {"Bad NX0", nullptr},
    };
    for (const Case& c : cases) {
        const StockProduct* product = library_.Find(QString::fromUtf8(c.name));
        EXPECT_EQ(product ? ProductName(*product).toStdString() : std::string(), c.found ? c.found : "") << c.name;
    }
    // A part number that two brands share needs the brand.
    QList<StockProduct> products = library_.products();
    StockProduct copy = *library_.Find(QStringLiteral("Testa P30"));
    copy.brand = QStringLiteral("Other");
    products << copy;
    StockLibrary shared;
    // Assemble builds the library's lookups from a list of products, here with P30 under two
    // brands.
    shared.Assemble(products);
    EXPECT_EQ(shared.Find(QStringLiteral("P30")), nullptr);
    EXPECT_NE(shared.Find(QStringLiteral("Other P30")), nullptr);
}

TEST(StockOrder, ComparesBrandThenPartWithNumbersAsNumbers)
{
    const auto product = [](const char* brand, const char* part) {
        StockProduct p;
        p.brand = QString::fromUtf8(brand);
        p.part = QString::fromUtf8(part);
        return p;
    };
    // Brands compare without regard to case. Digit runs in parts compare as numbers: "007" (7)
    // before "8" before "10", and L7160 before L16000; L7160 comes before L7160A.
    const QList<StockProduct> ordered = {
        product("avery", "5160"), product("Avery", "L7160"), product("Avery", "L7160A"), product("Avery", "L16000"),
        product("Herma", "007"),  product("Herma", "8"),     product("herma", "10"),     product("Zweckform", ""),
    };
    for (qsizetype i = 0; i + 1 < ordered.size(); ++i) {
        // Both directions are checked, so each pair is strictly ordered.
        EXPECT_TRUE(ComesBefore(ordered[i], ordered[i + 1])) << i;
        EXPECT_FALSE(ComesBefore(ordered[i + 1], ordered[i])) << i;
    }
}

// The library the Debian package glabels-data installs, where it is: all of its products,
// and none refused (it holds a few values without a number, read as left out).
TEST(InstalledStockLibrary, ReadsEveryProductOfThePackage)
{
    const StockFolders folders = DefaultStockFolders();
    if (folders.library.isEmpty())
        GTEST_SKIP() << "the template library (glabels-data) is not installed";
    // An empty own folder means only the installed library is read.
    const StockLibrary library = StockLibrary::Read({folders.library, QString()});
    EXPECT_GE(library.products().size(), 1500);
    EXPECT_LE(library.products().size(), 2500);
    EXPECT_TRUE(library.messages().isEmpty()) << library.messages().join(u'\n').toStdString();

    const StockProduct* product = library.Find(QStringLiteral("Avery L7160"));
    ASSERT_TRUE(product);
    EXPECT_EQ(product->paper.id, QStringLiteral("A4"));
    EXPECT_EQ(product->shape, LabelShape::Rectangle);
    ASSERT_EQ(product->layouts.size(), 1);
    EXPECT_EQ(product->layouts[0].nx, 3);
    EXPECT_EQ(product->layouts[0].ny, 7);
    EXPECT_EQ(LabelsPerSheet(*product), 21);
    // The box says 63.5 x 38.1 mm; the library gives 181.4 x 108 pt, 63.99 x 38.1 mm.
    EXPECT_NEAR(product->labelWidthMm, 63.5, kSizeMatchToleranceMm);
    EXPECT_NEAR(product->labelHeightMm, 38.1, 0.01);
    for (const char* words : {"7160", "L7160", "Avery 63.5", "avery 38.1 mailing"})
        EXPECT_TRUE(Names(library.Search(QString::fromUtf8(words))).contains(QStringLiteral("Avery L7160"))) << words;
}

} // namespace
