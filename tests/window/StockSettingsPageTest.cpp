/*
 * Tests the label-stock page of the 设置 window. The fixture builds a SettingsWindow from
 * MakeSettingsPages over a settings file of its own, finds the StockSettingsPage among its pages
 * and waits for its library before any test reads it. Helpers read the product model as "brand
 * part" names, and type into the search and start fields key by key as the operator would. They
 * also load or store a StockChoice through StockChoiceStore on the same file, so each test checks
 * both what the page shows and what 确定 or 取消 left on disk. Reopen builds a fresh window, which
 * shows what an earlier 确定 stored.
 */
#include "window/settings/StockSettingsPage.h"
#include "settings/StockChoice.h"
#include "window/settings/SettingsPages.h"
#include "window/settings/SettingsWindow.h"
#include "window/settings/StartField.h"
#include "window/settings/StockProductModel.h"
#include "window/settings/StockProductText.h"
#include "window/settings/StockSheetView.h"

#include "FakePrinter.h"
#include "ScriptedPrompts.h"
#include "StockFixture.h"
#include "TempHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kind = StockSettingsPage::Kind;

// The 设置 window over a settings file of its own, with the label products of
// tests/window/data/stock: seven sheets of the library (one in points with two
// equivalents) and one of the operator's own.
class StockPageTest : public testing::Test {
protected:
    // Builds a new window and takes its first page that casts to StockSettingsPage. The loop only
    // runs while page is null, so a second call with a stale page would keep the old pointer;
    // Reopen clears it first. A failed ASSERT here only leaves Open, not the calling test.
    void Open()
    {
        window.reset();
        window = std::make_unique<SettingsWindow>(MakeSettingsPages({prompts, printers, current, settingsFile}));
        for (int i = 0; i < window->pageCount() && !page; ++i)
            page = qobject_cast<StockSettingsPage*>(window->page(i));
        ASSERT_NE(page, nullptr);
        // The library is read only when the page asks for it (see
        // TheLibraryIsReadOnlyWhenThePageIsSeen), so tests that read rows right after Open need
        // this wait.
        page->WaitForLibrary();
    }
    void Reopen()
    {
        page = nullptr;
        Open();
    }

    // Names come in model row order and reflect the current search filter. Each is brand, a space,
    // then part, which is the form every expected list and Choose use.
    QStringList Listed() const
    {
        QStringList names;
        for (int row = 0; row < page->productModel()->rowCount(); ++row)
            names << page->productModel()->product(row)->brand + u' ' + page->productModel()->product(row)->part;
        return names;
    }
    QString Cell(int row, int column) const { return page->productModel()->index(row, column).data().toString(); }
    // Typing key by key, rather than setting the text, drives the filter as each character
    // arrives. An empty text only clears the field and so lists everything again.
    void Search(const QString& text)
    {
        page->searchField()->clear();
        QTest::keyClicks(page->searchField(), text);
    }
    // A click on the product's row, as the operator chooses it.
    void Choose(const QString& name)
    {
        // indexOf gives -1 for a name the model does not list, which the assertion reports with
        // the name. Setting the current index stands in for a click;
        // ChoosingAProductShowsItsSheetAndOkStoresIt uses a real mouse click.
        const int row = int(Listed().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString() << " is not listed";
        page->productList()->setCurrentIndex(page->productModel()->index(row, 0));
    }
    // Empty when no product is chosen, so a comparison with a name fails rather than crashing.
    QString ChosenName() const { return page->chosenProduct() ? ProductName(*page->chosenProduct()) : QString(); }
    void TypeStart(const QString& text)
    {
        // Select-all then Delete empties the field the way the keyboard does, so TypeStart("")
        // leaves it empty and the later text is the only content.
        page->startField()->selectAll();
        QTest::keyClick(page->startField(), Qt::Key_Delete);
        QTest::keyClicks(page->startField(), text);
    }
    // Reads the raw text of the line edit inside StartField, not value(), so typed text that is
    // out of range can still be seen.
    QString StartText() const { return page->startField()->findChild<QLineEdit*>()->text(); }
    // Both helpers read or write settingsFile as it stands when they are called. A test that
    // changes the path must do so before Open, because the window is built from it.
    StockChoice Stored() const { return StockChoiceStore(settingsFile).Load(); }
    bool Store(const StockChoice& choice) { return StockChoiceStore(settingsFile).Store(choice); }

    FixtureStockEnvironment environment;
    TempHome dir;
    // Depends on dir being declared, and so built, before this member.
    QString settingsFile = dir.file("vennory.conf");
    ScriptedPrompts prompts;
    FakePrinterPlatform printers;
    CurrentPrinter current;
    std::unique_ptr<SettingsWindow> window;
    // Owned by window and destroyed with it; Reopen nulls it before the window is replaced.
    StockSettingsPage* page = nullptr;
};

TEST_F(StockPageTest, ListsTheLibrarysProductsAndTheOperatorsOwn)
{
    Open();
    // Item 1 of the page list is this page, the same index ShowPage(1) and window->page(1) use
    // below.
    EXPECT_EQ(window->pageList()->item(1)->text(), "标签纸");
    EXPECT_EQ(page->kind(), StockSettingsPage::kTable) << "the table is the default";
    EXPECT_EQ(Listed(), (QStringList{"Avery 5160", "Avery 7160", "Avery J8160", "Avery L7160", "Avery L7163",
                                     "Dymo 11354", "Herma R40", "Herma TWO", "Workshop BIN-12"}));
    EXPECT_EQ(page->countLabel()->text(), "共 9 种标签纸");
    EXPECT_TRUE(page->libraryNote()->isHidden());

    // Rows are found by name, so the checks do not depend on sort order.
    const int l7160 = int(Listed().indexOf("Avery L7160"));
    EXPECT_EQ(Cell(l7160, StockProductModel::kSize), "63.99 × 38.1") << "the library's points, to a hundredth";
    EXPECT_EQ(Cell(l7160, StockProductModel::kLabels), "21");
    EXPECT_EQ(Cell(l7160, StockProductModel::kPaper), "A4");
    const int round = int(Listed().indexOf("Herma R40"));
    EXPECT_EQ(Cell(round, StockProductModel::kSize), "直径 40");
    const int roll = int(Listed().indexOf("Dymo 11354"));
    EXPECT_EQ(Cell(roll, StockProductModel::kLabels), "1");
    EXPECT_EQ(Cell(roll, StockProductModel::kPaper), "57 × 32 毫米");
}

// One search: the text typed and the names expected in list order.
struct SearchCase {
    const char* typed;
    QStringList found;
};

TEST_F(StockPageTest, TypingFiltersTheListAsTheOperatorTypes)
{
    // The cases show matching that ignores case (l7160), matches inside a part ("7160" finds 7160
    // and L7160) and also reads sizes and shapes (63.5, Round). Several words must all match:
    // "Avery 7777" finds nothing although Avery alone matches seven products.
    const SearchCase cases[] = {
        {"7160", {"Avery 7160", "Avery L7160"}},
        {"L7160", {"Avery L7160"}},
        {"l7160", {"Avery L7160"}},
        {"Avery 63.5", {"Avery 7160", "Avery J8160", "Avery L7160"}},
        {"38.1 99.1", {"Avery L7163"}},
        {"bin", {"Workshop BIN-12"}},
        {"Round", {"Herma R40"}},
        {"Avery 7777", {}},
    };
    Open();
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Search(QString::fromUtf8(c.typed));
        EXPECT_EQ(Listed(), c.found);
        // Every case also checks the count label against the number of rows found out of the total
        // 9.
        EXPECT_EQ(page->countLabel()->text(), QStringLiteral("找到 %1 种(共 9 种)").arg(c.found.size()));
    }
    Search("");
    EXPECT_EQ(Listed().size(), 9);

    // Return in the search field chooses the row found; it does not press 确定.
    window->show();
    window->ShowPage(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Search("L7163");
    // With one row found, Return chooses it and switches the kind to kSheet. result() not Accepted
    // shows the dialog was not closed.
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    EXPECT_EQ(ChosenName(), "Avery L7163");
    EXPECT_EQ(page->kind(), StockSettingsPage::kSheet);
    EXPECT_NE(window->result(), QDialog::Accepted);
    Search("");

    // A chosen product stays chosen while the search hides it, and its row is selected
    // again when it is listed.
    Search("7160");
    Choose("Avery L7160");
    // The chosen product is hidden here, yet it stays chosen and no row is selected.
    Search("L7163");
    EXPECT_EQ(ChosenName(), "Avery L7160");
    EXPECT_FALSE(page->productList()->selectionModel()->hasSelection());
    // "Avery" lists L7160 again, and its row is selected again without another click.
    Search("Avery");
    ASSERT_TRUE(page->productList()->currentIndex().isValid());
    EXPECT_EQ(Listed()[page->productList()->currentIndex().row()], "Avery L7160");
    EXPECT_EQ(page->productList()->selectionModel()->selectedRows().size(), 1);
}

TEST_F(StockPageTest, ChoosingAProductShowsItsSheetAndOkStoresIt)
{
    Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->ShowPage(1);
    Search("7160");
    // A real click on the row: the operator's way.
    QTableView* list = page->productList();
    // The rect is taken in the filtered model, so the click lands on the row currently shown for
    // L7160.
    const QRect row = list->visualRect(page->productModel()->index(int(Listed().indexOf("Avery L7160")), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(ChosenName(), "Avery L7160");
    EXPECT_EQ(page->kind(), StockSettingsPage::kSheet) << "choosing a product chooses 标签纸";
    const QString details = page->detailsLabel()->text();
    for (const char* words : {"Avery L7160:Mailing labels", "纸张 A4(210 × 297 毫米)", "每张 21 个标签", "3 列 × 7 行",
                              "标签 63.99 × 38.1 毫米,圆角 1.76 毫米", "与 Avery 7160 的纸相同"})
        EXPECT_TRUE(details.contains(QString::fromUtf8(words))) << words << " in " << details.toStdString();
    EXPECT_EQ(page->sheetView()->content(), StockSheetView::Content::Sheet);
    EXPECT_TRUE(page->startField()->isEnabled());
    // The start's upper bound is the sheet's label count, 21 for L7160.
    EXPECT_EQ(page->startField()->maximum(), 21);

    // The start and outlines are set before 确定, and the assert below proves nothing is written
    // until then.
    page->startField()->setValue(5);
    page->outlinesBox()->setChecked(true);
    EXPECT_EQ(Stored(), StockChoice()) << "only 确定 stores";
    window->okButton()->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.messages.empty());
    // A StockChoice holds the product name, the start label and the outlines flag.
    EXPECT_EQ(Stored(), (StockChoice{"Avery L7160", 5, true}));

    // The next window shows what was stored, with the product's row selected.
    Reopen();
    EXPECT_EQ(page->kind(), StockSettingsPage::kSheet);
    EXPECT_EQ(ChosenName(), "Avery L7160");
    EXPECT_EQ(Listed()[page->productList()->currentIndex().row()], "Avery L7160");
    EXPECT_EQ(page->startField()->value(), 5);
    EXPECT_TRUE(page->outlinesBox()->isChecked());
    EXPECT_EQ(page->sheetView()->start(), 5);

    // 单张标签 keeps the outlines and needs no start; 表格 stores the default.
    page->kindButton(StockSettingsPage::kOnePerPage)->click();
    // With 单张标签 the start is disabled, yet 确定 still stores start 1 with outlines kept.
    EXPECT_FALSE(page->startField()->isEnabled());
    EXPECT_EQ(page->sheetView()->content(), StockSheetView::Content::OnePerPage);
    window->okButton()->click();
    EXPECT_EQ(Stored(), (StockChoice{StockChoice::OnePerPage(), 1, true}));
    Reopen();
    EXPECT_EQ(page->kind(), StockSettingsPage::kOnePerPage);
    // 表格 disables the outlines box and stores a default StockChoice.
    page->kindButton(StockSettingsPage::kTable)->click();
    EXPECT_FALSE(page->outlinesBox()->isEnabled());
    EXPECT_EQ(page->sheetView()->content(), StockSheetView::Content::Table);
    window->okButton()->click();
    EXPECT_EQ(Stored(), StockChoice());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(StockPageTest, CancelStoresNothing)
{
    // A stored choice that differs from everything changed below, so any write on 取消 would show.
    ASSERT_TRUE(Store({"Avery L7163", 3, false}));
    Open();
    Choose("Herma TWO");
    page->startField()->setValue(7);
    page->outlinesBox()->setChecked(true);
    window->cancelButton()->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(Stored(), (StockChoice{"Avery L7163", 3, false}));

    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(StockPageTest, OkWritesOnlyAChangeAndSaysWhenItCannot)
{
    // A file where the settings folder would be: the file cannot be written, even by root.
    ASSERT_TRUE(dir.write("blocked", "a file, not a folder"));
    // The path runs through a regular file, so no folder can be created there. It is set before
    // Open because the window takes the path when built.
    settingsFile = dir.file("blocked/vennory.conf");
    Open();
    window->okButton()->click();
    // Nothing differs from the stored choice, so 确定 skips the write and succeeds despite the
    // blocked path.
    EXPECT_EQ(window->result(), QDialog::Accepted) << "nothing changed, nothing written";
    EXPECT_TRUE(prompts.messages.empty());

    Reopen();
    page->kindButton(StockSettingsPage::kOnePerPage)->click();
    window->okButton()->click();
    // A real change must be written. The failure keeps the window open, shows one message and
    // leaves this page current.
    EXPECT_NE(window->result(), QDialog::Accepted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains("保存失败")) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(window->currentPage(), page);
}

TEST_F(StockPageTest, TheStartStaysWithinTheLabelsOfTheSheet)
{
    Open();
    Choose("Avery L7160");
    StartField* start = page->startField();
    EXPECT_EQ(start->value(), 1);
    // 20 stepped up by 5 would be 25, but the up-down stops at the maximum, 21.
    start->setValue(20);
    start->stepBy(5);
    EXPECT_EQ(StartText(), "21") << "the up-down stops at the sheet's last label";

    // A sheet of fewer labels brings the start down to its last; one of more keeps it.
    Choose("Avery L7163");
    EXPECT_EQ(start->value(), 14);
    EXPECT_EQ(start->maximum(), 14);
    Choose("Avery 5160");
    EXPECT_EQ(start->value(), 14);
    EXPECT_EQ(start->maximum(), 30);

    // Typed numbers out of range stay as typed and are refused, letters are not taken.
    window->show();
    window->ShowPage(1);
    start->setFocus();
    // "31" is above 30, "0" is below 1 and "" is empty. Each is kept as typed after focus leaves,
    // and 确定 refuses it with one message naming the 1 to 30 range of the 5160 sheet.
    for (const char* typed : {"31", "0", ""}) {
        SCOPED_TRACE(typed);
        // Cleared each round so the size check counts only this attempt's message.
        prompts.messages.clear();
        TypeStart(typed);
        page->searchField()->setFocus();
        EXPECT_EQ(StartText(), typed) << "leaving the field keeps the text";
        window->okButton()->click();
        EXPECT_NE(window->result(), QDialog::Accepted);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].text.contains("起始位置应为 1 到 30 之间的整数"))
            << prompts.messages[0].text.toStdString();
        EXPECT_EQ(Stored(), StockChoice());
    }
    // The letter is not taken, so "2x9" becomes 29, which is in range and is stored.
    TypeStart("2x9");
    EXPECT_EQ(StartText(), "29");
    window->okButton()->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(), (StockChoice{"Avery 5160", 29, false}));
}

TEST_F(StockPageTest, LabelStockNeedsAProduct)
{
    Open();
    // 标签纸 without a chosen product draws nothing and disables the start.
    page->kindButton(StockSettingsPage::kSheet)->click();
    EXPECT_EQ(page->sheetView()->content(), StockSheetView::Content::Nothing);
    EXPECT_FALSE(page->startField()->isEnabled());
    EXPECT_TRUE(page->detailsLabel()->text().contains("请在左边的列表中选择标签纸"));
    window->okButton()->click();
    EXPECT_NE(window->result(), QDialog::Accepted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains("选择一种标签纸"));
    // The refused 确定 wrote nothing, not even an empty file.
    EXPECT_FALSE(QFile::exists(settingsFile));
}

TEST_F(StockPageTest, AStoredProductThatIsGoneFallsBackToTheTableUntilOk)
{
    // A product the fixture library does not list.
    ASSERT_TRUE(Store({"Avery L9999", 4, true}));
    // The first pass leaves with 取消 and the second with 确定. Each open reports the missing product
    // and shows 表格, and only the 确定 pass replaces the stored choice with the default.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "确定" : "取消");
        prompts.messages.clear();
        Reopen();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].text.contains("Avery L9999")) << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(prompts.messages[0].text.contains("按表格打印"));
        EXPECT_EQ(page->kind(), StockSettingsPage::kTable);
        EXPECT_EQ(Stored(), (StockChoice{"Avery L9999", 4, true})) << "nothing stored before 确定";
        (ok ? window->okButton() : window->cancelButton())->click();
    }
    EXPECT_EQ(Stored(), StockChoice());
}

TEST_F(StockPageTest, WithoutTheLibraryLabelStockCannotBeChosen)
{
    TempHome emptyData;
    TempHome emptyConfig;
    // Both variables point at empty folders, so no library is found. The note then names the
    // templates folder under XDG_CONFIG_HOME.
    qputenv("XDG_DATA_DIRS", emptyData.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", emptyConfig.path().toUtf8());
    ASSERT_TRUE(Store({"Avery L7160", 2, false}));
    Open();
    // The only message is about the stored L7160, which cannot be found without a library.
    ASSERT_EQ(prompts.messages.size(), 1u) << "the stored product is gone";
    EXPECT_TRUE(prompts.messages[0].text.contains("标签模板库没有安装")) << prompts.messages[0].text.toStdString();
    EXPECT_FALSE(page->libraryNote()->isHidden());
    const QString note = page->libraryNote()->text();
    EXPECT_TRUE(note.contains("没有安装标签模板库")) << note.toStdString();
    EXPECT_TRUE(note.contains("glabels-data"));
    EXPECT_TRUE(note.contains(emptyConfig.path() + "/vennory/templates")) << note.toStdString();
    // With no products, 标签纸 and the search are disabled, the list is empty and the count is
    // hidden.
    EXPECT_FALSE(page->kindButton(StockSettingsPage::kSheet)->isEnabled());
    EXPECT_FALSE(page->searchField()->isEnabled());
    EXPECT_EQ(page->productModel()->rowCount(), 0);
    EXPECT_TRUE(page->countLabel()->isHidden());
    EXPECT_EQ(page->kind(), StockSettingsPage::kTable);

    // A label printer needs no library.
    page->kindButton(StockSettingsPage::kOnePerPage)->click();
    window->okButton()->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(), (StockChoice{StockChoice::OnePerPage(), 1, false}));
}

TEST_F(StockPageTest, ADamagedFileIsNamedAndTheOthersAreListed)
{
    QFile damaged(environment.ownFolder() + "/damaged.xml");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The XML is cut off mid-element, so this one file cannot be parsed.
    damaged.write("<Glabels-templates><Template brand=\"X\" part=\"1\" size=\"A4\"><Label-rect");
    damaged.close();
    Open();
    // The other nine products are still listed; the note reports the failure, and its tooltip
    // names the file.
    EXPECT_EQ(Listed().size(), 9);
    EXPECT_FALSE(page->libraryNote()->isHidden());
    EXPECT_TRUE(page->libraryNote()->text().contains("无法读取"));
    EXPECT_TRUE(page->libraryNote()->toolTip().contains("damaged.xml")) << page->libraryNote()->toolTip().toStdString();
    EXPECT_TRUE(page->kindButton(StockSettingsPage::kSheet)->isEnabled());
}

// The drawing: labels before the start are marked used, the start stands out, the rest are
// free; it follows the start field.
TEST_F(StockPageTest, TheDrawingMarksTheUsedLabelsAndTheStart)
{
    // Herma TWO has 8 labels in two grids, so start 5 leaves labels 0 to 3 used, label 4 as the
    // start and 5 to 7 free.
    ASSERT_TRUE(Store({"Herma TWO", 5, false}));
    Open();
    StockSheetView* view = page->sheetView();
    // A fixed size gives the drawing known room, so each label's rect centre falls inside the
    // painted label.
    view->resize(200, 240);
    // Samples the colour at the centre of each of the 8 label rects in a fresh grab, so every call
    // reflects the current start.
    const auto colours = [&] {
        const QImage image = view->grab().toImage();
        QList<QColor> seen;
        for (int k = 0; k < 8; ++k)
            seen << image.pixelColor(view->LabelRect(k)->center().toPoint());
        return seen;
    };
    const QColor u = StockSheetView::kUsedColor, s = StockSheetView::kStartColor, f = StockSheetView::kFreeColor;
    EXPECT_EQ(colours(), (QList<QColor>{u, u, u, u, s, f, f, f}));
    // Start 7 makes labels 0 to 5 used, label 6 the start and label 7 free, across both grids.
    page->startField()->setValue(7);
    EXPECT_EQ(colours(), (QList<QColor>{u, u, u, u, u, u, s, f})) << "the second grid follows the first";
    EXPECT_FALSE(view->LabelRect(8)) << "the sheet has 8 labels";

    // Label places keep the sheet's proportions: 60 mm apart across, 30 mm down.
    const QRectF first = *view->LabelRect(0), second = *view->LabelRect(1), fourth = *view->LabelRect(3);
    EXPECT_NEAR((second.left() - first.left()) / (fourth.top() - first.top()), 2.0, 0.01);
    EXPECT_NEAR(first.width() / first.height(), 2.0, 0.01);
}

// One product and the phrases its description must contain.
struct DescriptionCase {
    const char* product;
    std::vector<const char*> words;
};

TEST_F(StockPageTest, TheSheetIsDescribedInWords)
{
    const DescriptionCase cases[] = {
        {"Herma TWO", {"每张 8 个标签,分 2 组:3 列 × 2 行 + 2 列 × 1 行", "标签 50 × 25 毫米"}},
        {"Herma R40", {"圆形标签,直径 40 毫米,按 40 × 40 毫米的方框排版"}},
        {"Avery 5160", {"纸张 US-Letter(215.9 × 279.4 毫米),每张 30 个标签,3 列 × 10 行"}},
        {"Dymo 11354", {"纸张 57 × 32 毫米,每张 1 个标签"}},
    };
    Open();
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.product);
        Choose(QString::fromUtf8(c.product));
        for (const char* words : c.words)
            EXPECT_TRUE(page->detailsLabel()->text().contains(QString::fromUtf8(words)))
                << page->detailsLabel()->text().toStdString();
    }
}

TEST_F(StockPageTest, TheLibraryIsReadOnlyWhenThePageIsSeen)
{
    // Built by hand instead of Open, so WaitForLibrary is not called and loading depends only on
    // the page being shown.
    window = std::make_unique<SettingsWindow>(MakeSettingsPages({prompts, printers, current, settingsFile}));
    page = qobject_cast<StockSettingsPage*>(window->page(1));
    ASSERT_NE(page, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Lets queued events run, so a load started by showing the window would have had its chance.
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->libraryShown()) << "the page 打印机 opens; nothing waits for the library";
    window->ShowPage(1);
    // QTRY_VERIFY polls the event loop until the library is shown after switching to this page.
    QTRY_VERIFY(page->libraryShown());
    EXPECT_EQ(Listed().size(), 9);
}

TEST_F(StockPageTest, TabWalksFromTheChoiceThroughTheSearchAndListToTheButtons)
{
    Open();
    window->ShowPage(1);
    QStringList order;
    // Walks the focus chain from the page list round to itself. Internal widgets named "qt_" are
    // recorded under their parent's name. Only visible, tab-focusable, named widgets without a
    // focus proxy count, so the list is the order Tab actually visits.
    QWidget* widget = window->pageList();
    do {
        const QWidget* named = widget->objectName().startsWith("qt_") ? widget->parentWidget() : widget;
        if ((widget->focusPolicy() & Qt::TabFocus) && !named->objectName().isEmpty() && !widget->focusProxy()
            && widget->isVisibleTo(window.get()))
            order << named->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window->pageList());
    EXPECT_EQ(order, (QStringList{"列表_设置页", "单选框_表格", "单选框_标签纸", "单选框_单张标签", "编辑框_查找标签纸",
                                  "列表_标签纸", "编辑框_起始位置", "复选框_边框", "按钮_确定", "按钮_取消"}));
}

} // namespace
