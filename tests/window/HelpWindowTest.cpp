/*
 * Checks the help window opened by the toolbar's help button, and the help page shipped with the
 * program. Fixture tests write a page into the temporary home and click the button. WhileOpen
 * inspects the modal window from a zero-delay timer, fills a SeenHelp and rejects the window so
 * the click returns. Standalone tests build a HelpWindow on a file directly. They cover the
 * fallback to an installed prefix, GBK pages, the scroll bar, and the shipped page's pictures and
 * internal links.
 */
#include "window/widgets/HelpWindow.h"
#include "home/ProgramDirectory.h"

#include "CommandFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

namespace {

using HelpWindowTest = CommandFixture;

// Filled inside the timer while the window is open; every field keeps its default when no
// HelpWindow was the active modal widget.
struct SeenHelp {
    bool opened = false;
    bool applicationModal = false;
    QString title;
    QSize size;
    QPoint position;
    QRect browserGeometry;
    QString pageTitle;
    QString pageText;
};

// Clicks 帮助 and looks at the window while it is open, then closes it.
SeenHelp WhileOpen(const std::function<void()>& click)
{
    SeenHelp seen;
    QTimer::singleShot(0, [&] {
        auto* help = qobject_cast<HelpWindow*>(QApplication::activeModalWidget());
        // Leaves seen untouched when the active modal widget is not a HelpWindow; opened stays
        // false and the test's ASSERT reports it.
        if (!help)
            return;
        seen.opened = true;
        // Needs both the modal flag and application-wide modality, so a window-modal dialog fails
        // this.
        seen.applicationModal = help->isModal() && help->windowModality() == Qt::ApplicationModal;
        seen.title = help->windowTitle();
        seen.size = help->size();
        seen.position = help->pos();
        auto* browser = help->findChild<QTextBrowser*>("超文本浏览框");
        if (browser) {
            seen.browserGeometry = browser->geometry();
            seen.pageTitle = browser->documentTitle();
            seen.pageText = browser->toPlainText();
        }
        // reject ends the window's modal loop, so click() returns and the test goes on.
        help->reject();
    });
    // The timer is queued before the click, because the click blocks while the modal window runs.
    click();
    return seen;
}

TEST_F(HelpWindowTest, ShowsTheHelpPageBesideTheProgramModally)
{
    // The page declares utf-8 and a title, which the browser exposes as documentTitle.
    ASSERT_TRUE(home.write("Help/Help.htm", "<html><head><meta charset=\"utf-8\"><title>帮助首页</title></head>"
                                            "<body><p>生成流水数据</p></body></html>"));
    window->show();
    const SeenHelp seen = WhileOpen([&] { Click(kToolbarHelp); });
    ASSERT_TRUE(seen.opened) << "帮助 opens the help window";
    EXPECT_TRUE(seen.applicationModal);
    EXPECT_EQ(seen.title, "");
    EXPECT_EQ(seen.size, QSize(831, 615));
    EXPECT_EQ(seen.position, QPoint(50, 50)) << "where it was designed, not centred over the main window";
    EXPECT_EQ(seen.browserGeometry, QRect(-15, -7, 880, 656));
    EXPECT_EQ(seen.pageTitle, "帮助首页");
    EXPECT_TRUE(seen.pageText.contains("生成流水数据"));
    // After reject no modal widget remains, and no HelpWindow is left as a child of the main
    // window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "closing the window ends it";
    EXPECT_EQ(window->findChild<HelpWindow*>(), nullptr) << "nothing of it survives";
}

TEST_F(HelpWindowTest, AMissingPageShowsWhereItWasLookedFor)
{
    window->show();
    const SeenHelp seen = WhileOpen([&] { Click(kToolbarHelp); });
    ASSERT_TRUE(seen.opened);
    EXPECT_TRUE(seen.applicationModal);
    EXPECT_TRUE(seen.pageText.contains("找不到帮助页"));
    // No page was written, so the not-found text must name the full path it looked in.
    EXPECT_TRUE(seen.pageText.contains(home.file("Help/Help.htm"))) << seen.pageText.toStdString();
}

// An installed copy run with --home EMPTYDIR: PREFIX/bin/vennory shows
// PREFIX/share/vennory/Help/Help.htm instead of the not-found page.
TEST(HelpWindow, ShowsTheInstalledPageWhenTheProgramDirectoryHasNone)
{
    TempHome prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(prefix.path()).mkpath("share/vennory/Help"));
    ASSERT_TRUE(prefix.write("share/vennory/Help/Help.htm",
                             "<html><head><meta charset=\"utf-8\"></head><body><p>安装的帮助</p></body></html>"));
    TempHome empty;
    // The empty home has no help page, so HelpPage must find share/vennory/Help/Help.htm under the
    // prefix of the given bin folder.
    const ProgramDirectory home = ProgramDirectory::Choose({empty.path(), "", prefix.file("bin"), ""});
    HelpWindow help(home.HelpPage());
    EXPECT_TRUE(help.browser()->toPlainText().contains("安装的帮助")) << help.browser()->toPlainText().toStdString();
}

TEST(HelpWindow, ReadsPagesWrittenInGbk)
{
    TempHome home;
    // "条码" in GBK, without a charset in the page.
    ASSERT_TRUE(home.write("Help.htm", "<html><body><p>\xcc\xf5\xc2\xeb</p></body></html>"));
    // The page declares no charset, so the check passes only if the bytes are read as GBK.
    HelpWindow help(home.file("Help.htm"));
    EXPECT_TRUE(help.browser()->toPlainText().contains("条码"));
}

TEST(HelpWindow, LongPagesGetAScrollBarThatShows)
{
    TempHome home;
    QByteArray page = "<html><body>";
    // Two hundred paragraphs make the page taller than the window, so the scroll bar gets a range.
    for (int i = 0; i < 200; ++i)
        page += "<p>line " + QByteArray::number(i) + "</p>";
    ASSERT_TRUE(home.write("Help.htm", page + "</body></html>"));
    HelpWindow help(home.file("Help.htm"));
    help.show();
    // The named scroll bar is a child apart from the browser's own; moving it has to move the
    // browser's bar too.
    auto* bar = help.findChild<QScrollBar*>("超文本浏览框_滚动条");
    ASSERT_NE(bar, nullptr);
    // QTRY_VERIFY polls the event loop until the bar is enabled, giving the layout time to set its
    // range.
    QTRY_VERIFY(bar->isEnabled());
    EXPECT_TRUE(bar->isVisible());
    // The bar has to lie inside the 831 by 615 window area.
    EXPECT_TRUE(QRect(0, 0, 831, 615).contains(bar->geometry()));
    bar->setValue(bar->maximum());
    EXPECT_EQ(help.browser()->verticalScrollBar()->value(), help.browser()->verticalScrollBar()->maximum());
    EXPECT_GT(bar->maximum(), 0);
}

// The page we ship: it has a title, and every picture it shows is there.
TEST(HelpWindow, TheShippedPageIsComplete)
{
    // VENNORY_HELP_SOURCE must expand to a string literal, since it is pasted in front of
    // /Help.htm; the test reads the source page, not an installed copy.
    const QString page = QStringLiteral(VENNORY_HELP_SOURCE "/Help.htm");
    ASSERT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
    HelpWindow help(page);
    EXPECT_FALSE(help.browser()->documentTitle().isEmpty());
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("charset=\"utf-8\"", Qt::CaseInsensitive));
    // Captures the src of each img tag; each path is checked relative to the page's folder.
    const QRegularExpression image("<img[^>]*src=\"([^\"]+)\"");
    int images = 0;
    for (const QRegularExpressionMatch& match : image.globalMatch(html)) {
        ++images;
        EXPECT_TRUE(QFileInfo(QFileInfo(page).dir().filePath(match.captured(1))).isFile())
            << match.captured(1).toStdString();
    }
    // Requiring at least one image catches a pattern that silently matches nothing.
    EXPECT_GE(images, 1);
}

// Every link inside the page leads somewhere, and the sections on 设置 (with 标签纸),
// calibration and the command line's calibration options are there.
TEST(HelpWindow, TheShippedPageLinksOnlyToItsOwnSections)
{
    QFile file(QStringLiteral(VENNORY_HELP_SOURCE "/Help.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QStringList anchors;
    // Collects every anchor name first, so each #href is checked against the full set wherever it
    // appears in the page.
    for (const QRegularExpressionMatch& match : QRegularExpression("<a name=\"([^\"]+)\"").globalMatch(html))
        anchors << match.captured(1);
    for (const QRegularExpressionMatch& match : QRegularExpression("<a href=\"#([^\"]+)\"").globalMatch(html))
        EXPECT_TRUE(anchors.contains(match.captured(1))) << match.captured(1).toStdString();
    // Sections that must exist even if nothing links to them.
    for (const char* section : {"toolbar", "settings", "settings-printer", "settings-stock", "calibration", "cli"})
        EXPECT_TRUE(anchors.contains(section)) << section;
    // Exact snippets with their tags, so changing the markup around these words also fails the
    // test.
    for (const char* words :
         {"<td>设置</td>", "打印校准页", "恢复默认", "vennory calibrate --list", "--set-offset X,Y", "--set-scale X,Y",
          "<code>--offset X,Y</code>", "<code>--scale X,Y</code>", "<b>起始位置</b>", "<b>边框</b>",
          "<b>glabels-data</b>", "~/.config/vennory/templates/", "vennory stock 词…"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(words))) << words;
}

} // namespace
