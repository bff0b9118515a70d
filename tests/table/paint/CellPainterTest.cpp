/*
 * Checks the cell painter's helpers and one real paint. It covers fitting and placing pictures by
 * mode, resolving a cell's background and text colours from its own colours, the table's colours
 * and the surface, and turning stored text into the text shown for each column kind. It also
 * covers reading and formatting dates, and painting a picture cell onto a page with the paper
 * margin. Most tests are tables of cases run in a loop under SCOPED_TRACE, so a failure names its
 * case. The colour and text tests each build a table with KindsTable and change its cells between
 * cases.
 */
#include "table/paint/CellPainter.h"
#include "gdi/TextRoutine.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "table/model/SystemColors.h"
#include "table/model/TableOperations.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Test strings are written as UTF-8 and turned into the GBK bytes the table stores, so
// expectations can compare against the table's own text.
GbkText Gbk(const char* utf8) { return QStringToGbk(QString::fromUtf8(utf8)); }

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kYellow = 0x00FFFF;
constexpr ColorRef kGrey = 0x808080;

// Columns: 0 heading, 1 text, 2 check box, 3 currency (2 decimals), 4 number (1 decimal),
// 5 date, 6 number with impossible decimals.
std::unique_ptr<CGridCtrl> KindsTable()
{
    auto table = CreateDesignedTable(DataTableDesign());
    table->WriteProperty(GridProperty::ColCount, 7);
    table->WriteProperty(GridProperty::RowCount, 4);
    SetColumnKind(*table, 2, 5);
    SetColumnKind(*table, 3, 7);
    table->SetColumnDecimals(3, 2);
    SetColumnKind(*table, 4, 2);
    table->SetColumnDecimals(4, 1);
    SetColumnKind(*table, 5, 3);
    SetColumnKind(*table, 6, 2);
    // With twelve decimals the display leaves the stored text untouched, so 1.23456 later comes
    // back unrounded.
    table->SetColumnDecimals(6, 12);
    return table;
}

// The cell's own text, as a table file could hold it, unformatted.
void Put(CGridCtrl& table, int row, int column, const char* text) { table.GetCell(row, column)->SetText(Gbk(text)); }

QImage TwoColourPicture(int width, int height)
{
    // The left half is red and the right half blue, so a painted pixel tells which side of the
    // picture landed there; width - width / 2 gives the right half the odd column of an odd width.
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return picture;
}

} // namespace

// FitPictureRect scales by the smaller of the two ratios and centres the result. A 40x40 picture
// in a 100x50 cell scales by 50/40 to 50x50 and starts at (100 - 50) / 2 = 25. A cell offset such
// as (10,20) just shifts it. In a 101-wide cell the 25.5 offset is truncated to 25.
TEST(CellPainter, FitsPicturesKeepingTheirProportions)
{
    struct Case {
        QRect cell;
        QSize picture;
        QRect fitted;
    } const cases[] = {
        {{0, 0, 100, 50}, {40, 40}, {25, 0, 50, 50}}, {{0, 0, 50, 100}, {40, 40}, {0, 25, 50, 50}},
        {{0, 0, 80, 40}, {40, 20}, {0, 0, 80, 40}},   {{10, 20, 100, 50}, {40, 40}, {35, 20, 50, 50}},
        {{0, 0, 101, 50}, {40, 40}, {25, 0, 50, 50}}, // the half pixel is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x() << "," << c.cell.y() << " " << c.cell.width() << "x"
                                        << c.cell.height());
        EXPECT_EQ(FitPictureRect(c.cell, c.picture), c.fitted);
    }
}

// PlacePicture returns the part of the picture to draw and where. Centre cuts the source from its
// top-left to the cell and centres what is left: 40x40 in a 100x30 cell keeps 40x30 at x = (100 -
// 40) / 2 = 30, and 20x10 in a 60x60 cell at (10,10) lands at 10 + 20 = 30, 10 + 25 = 35. TopLeft
// cuts to the cell's size, and Stretch maps the whole picture onto the whole cell.
TEST(CellPainter, PlacesNaturalSizePicturesByMode)
{
    struct Case {
        const char* name;
        int32_t mode;
        QRect cell;
        QSize picture;
        QRect source;
        QRect target;
    } const cases[] = {
        {"centre, cut to the height", PictureMode::Centre, {0, 0, 100, 30}, {40, 40}, {0, 0, 40, 30}, {30, 0, 40, 30}},
        {"centre, both ways", PictureMode::Centre, {10, 10, 60, 60}, {20, 10}, {0, 0, 20, 10}, {30, 35, 20, 10}},
        {"top-left, whole", PictureMode::TopLeft, {5, 5, 125, 57}, {120, 50}, {0, 0, 120, 50}, {5, 5, 120, 50}},
        {"top-left, cut", PictureMode::TopLeft, {5, 5, 100, 30}, {120, 50}, {0, 0, 100, 30}, {5, 5, 100, 30}},
        {"stretch", PictureMode::Stretch, {5, 5, 100, 30}, {120, 50}, {0, 0, 120, 50}, {5, 5, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePlacement place = PlacePicture(c.mode, c.cell, c.picture);
        EXPECT_EQ(place.source, c.source);
        EXPECT_EQ(place.target, c.target);
    }
}

TEST(CellPainter, ColoursFollowTheCellTheTableAndTheSurface)
{
    auto table = KindsTable();
    // The table's text colour, grey, is what a body cell shows on screen; the light colour, green,
    // is what the cursor cell's text takes.
    table->WriteProperty(GridProperty::TextColor, int32_t(kGrey));
    table->WriteProperty(GridProperty::LightColor, int32_t(kGreen));
    const CellPaintOptions paper{.surface = CellSurface::Paper};
    const CellPaintOptions screen{.surface = CellSurface::Screen};
    const CellPaintOptions twoColours{.surface = CellSurface::Paper, .twoColourDevice = true};
    const CellPaintOptions selected{.surface = CellSurface::Screen, .selected = true};
    const CellPaintOptions cursor{.surface = CellSurface::Screen, .cursor = true};
    // Headings, whether in row 0 or in column 0, get a background of 0xECECEC when the cell has
    // none, and their own text colour counts only when they also have their own background. On
    // paper, a body cell's colour equal to the table's own is dropped: BkColor means no fill, and
    // TextColor means text 0. A two-colour device changes red text with no fill but keeps it on a
    // fill, and selection or cursor replace the cell's own colours.
    struct Case {
        const char* name;
        int row;
        int column;
        ColorRef ownBackground;
        ColorRef ownText;
        CellPaintOptions options;
        std::optional<ColorRef> background;
        ColorRef text;
    } const cases[] = {
        {"heading", 0, 1, kUseTableColor, kUseTableColor, paper, 0xECECEC, SystemWindowTextColor()},
        {"heading with both colours", 0, 1, kGreen, kRed, paper, kGreen, kRed},
        {"heading with a background only", 0, 1, kGreen, kUseTableColor, paper, kGreen, SystemWindowTextColor()},
        {"heading with a text colour only", 1, 0, kUseTableColor, kRed, paper, 0xECECEC, SystemWindowTextColor()},
        {"body on paper: black, no fill", 1, 1, kUseTableColor, kUseTableColor, paper, std::nullopt, 0},
        {"body on screen: the table's colours", 1, 1, kUseTableColor, kUseTableColor, screen, kWhite, kGrey},
        {"background equal to BkColor is no fill", 1, 1, kWhite, kUseTableColor, paper, std::nullopt, 0},
        {"own background", 1, 1, kYellow, kUseTableColor, paper, kYellow, 0},
        {"own text colour", 1, 1, kUseTableColor, kRed, paper, std::nullopt, kRed},
        {"own text colour equal to TextColor", 1, 1, kUseTableColor, kGrey, paper, std::nullopt, 0},
        {"two-colour printer greys red text", 1, 1, kUseTableColor, kRed, twoColours, std::nullopt,
         ToColorRef(76, 0, 0)},
        {"two-colour printer keeps text on a fill", 1, 1, kYellow, kRed, twoColours, kYellow, kRed},
        {"selected", 1, 1, kYellow, kRed, selected, 0xC56A31, 0},
        {"cursor", 1, 1, kUseTableColor, kRed, cursor, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets both own colours, so nothing carries over from the case before on the
        // shared cell.
        CGridCell& cell = *table->GetCell(c.row, c.column);
        cell.SetBkColor(c.ownBackground);
        cell.SetTextColor(c.ownText);
        const CellColours colours = ResolveCellColours(*table, cell, c.options);
        EXPECT_EQ(colours.background, c.background);
        EXPECT_EQ(colours.text, c.text);
    }
}

TEST(CellPainter, ShowsTheTextOfTheColumnKind)
{
    auto table = KindsTable();
    table->SetCellText(0, 3, Gbk("金额"));
    table->SetCellCheck(1, 2, true);
    Put(*table, 1, 3, "3.5");
    Put(*table, 1, 4, "2.26");
    Put(*table, 1, 5, "2024-3-5");
    Put(*table, 2, 5, "not a date");
    Put(*table, 1, 6, "1.23456");
    Put(*table, 1, 1, "abc");
    // Masking is set after the text, and the displayed text replaces each stored byte with a star.
    table->SetCellMasked(1, 1, true);
    Put(*table, 2, 1, "中");
    table->SetCellMasked(2, 1, true);
    Put(*table, 3, 1, "plain");
    // The date column's record is copied, given a GBK format and added back; the date case below
    // then shows its text in that format.
    ColumnKindRecord date = *table->FindColumnKind(5);
    date.dateFormat = Gbk("%Y年%m月%d日");
    table->AddColumnKindRecord(date);

    // Currency keeps the column's 2 decimals behind a sign, so 3.5 shows as ￥3.50, and the number
    // column rounds 2.26 to one decimal, 2.3. Masking counts GBK bytes: three stars for abc and
    // two for the single double-byte 中. A cell never written, or text that does not read as a
    // date, shows nothing.
    struct Case {
        const char* name;
        int row;
        int column;
        const char* shown;
    } const cases[] = {
        {"heading row: as it stands", 0, 3, "金额"},
        {"checked", 1, 2, "√"},
        {"not checked", 2, 2, ""},
        {"currency", 1, 3, "￥3.50"},
        {"empty currency", 2, 3, ""},
        {"number", 1, 4, "2.3"},
        {"decimals out of range: as it stands", 1, 6, "1.23456"},
        {"date in the column's format", 1, 5, "2024年03月05日"},
        {"not a date: nothing", 2, 5, ""},
        {"masked: one star a byte", 1, 1, "***"},
        {"masked double-byte character", 2, 1, "**"},
        {"plain text", 3, 1, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayTextOf(*table, c.row, c.column, CellSurface::Paper).text, QString::fromUtf8(c.shown));
    }
    // Headings draw unclipped and a check box is centred on one line; a plain cell keeps its own
    // format. Both full flag checks include NoPrefix, so an & in the text is drawn as it stands.
    EXPECT_TRUE(DisplayTextOf(*table, 0, 3, CellSurface::Paper).flags & DrawTextFlag::NoClip);
    EXPECT_EQ(DisplayTextOf(*table, 1, 2, CellSurface::Paper).flags,
              DrawTextFlag::Center | DrawTextFlag::VCenter | DrawTextFlag::SingleLine | DrawTextFlag::NoClip
                  | DrawTextFlag::NoPrefix);
    EXPECT_EQ(DisplayTextOf(*table, 3, 1, CellSurface::Paper).flags,
              table->GetCellFormat(3, 1) | DrawTextFlag::NoPrefix);
    // A cell outside the table gives empty text rather than failing.
    EXPECT_TRUE(DisplayTextOf(*table, 9, 9, CellSurface::Paper).text.isEmpty());
}

// On screen a zero is hidden while ShowZeroInNumCell is 0, and shown formatted once it is 1. On
// paper it is always shown, formatted like any value as ￥0.00.
TEST(CellPainter, ZerosOfNumberCellsFollowShowZeroInNumCellOnScreenOnly)
{
    auto table = KindsTable();
    Put(*table, 1, 3, "0");
    table->WriteProperty(GridProperty::ShowZeroInNumCell, 0);
    EXPECT_EQ(DisplayTextOf(*table, 1, 3, CellSurface::Screen).text, QString());
    EXPECT_EQ(DisplayTextOf(*table, 1, 3, CellSurface::Paper).text, u"￥0.00"_qs);
    table->WriteProperty(GridProperty::ShowZeroInNumCell, 1);
    EXPECT_EQ(DisplayTextOf(*table, 1, 3, CellSurface::Screen).text, u"￥0.00"_qs);
}

// ReadTextAsDate takes dashes, slashes, eight digits, the 年月日 form and a trailing time. FormatDate
// follows strftime-like codes: %#m and %#d drop the leading zero, %e pads the day with a space, %j
// is the day of the year, and %F the ISO date. %H:%M gives 00:00 because only a QDate is
// formatted. %% is a literal %, while an unknown code or a lone trailing % is copied as it is.
TEST(CellPainter, DatesReadAndWrite)
{
    struct Case {
        const char* text;
        const char* format;
        const char* written;
    } const cases[] = {
        {"2024-01-31", "%Y-%m-%d", "2024-01-31"},
        {"2024/1/5", "%d.%m.%y", "05.01.24"},
        {"20240105", "%#m/%#d/%Y", "1/5/2024"},
        {"2024年1月5日", "%B %e, %Y (%a, day %j)", "January  5, 2024 (Fri, day 005)"},
        {"2024-01-05 13:45:00", "%F %H:%M %%", "2024-01-05 00:00 %"},
        {"2024-01-05", "%Q stays", "%Q stays"},
        {"2024-01-05", "trailing %", "trailing %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::optional<QDate> date = ReadTextAsDate(QString::fromUtf8(c.text));
        ASSERT_TRUE(date);
        EXPECT_EQ(FormatDate(*date, Gbk(c.format)), Gbk(c.written));
    }
    // Blank text, words, month 13 and 29 February 2023, a non-leap year, all fail to read.
    for (const char* bad : {"", "   ", "abc", "2024-13-01", "2023-02-29"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadTextAsDate(QString::fromUtf8(bad)));
    }
}

TEST(CellPainter, OnPaperTheMarginShrinksThePictureCell)
{
    auto table = CreateDesignedTable(LayoutTableDesign());
    SetColumnKind(*table, 0, 6);
    table->SetCellPicture(0, 0, TwoColourPicture(120, 50));
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    CellPainter cells(*table);
    QPainter painter(&page);
    // The default margin of 9, at a scale that makes it one device pixel.
    const CellPaintOptions paper{.surface = CellSurface::Paper, .marginScale = 0.12};
    EXPECT_TRUE(cells.Paint(painter, 0, 0, QRect(10, 10, 125, 57), paper));
    // Paint returns false when it draws nothing: for a zero-width rectangle, and for row 5.
    EXPECT_FALSE(cells.Paint(painter, 0, 0, QRect(10, 10, 0, 57), paper));
    EXPECT_FALSE(cells.Paint(painter, 5, 0, QRect(10, 10, 125, 57), paper));
    painter.end();
    // Pixel (10,10) is the one-pixel margin. The picture starts at (11,11) with its red half, and
    // its blue half ends at (11 + 120 - 1, 11 + 50 - 1) = (130,60). x = 131 lies inside the shrunk
    // cell but past the picture, so it stays white.
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(11, 11), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(130, 60), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(131, 30), QColor(Qt::white));
}
