/*
 * Checks the main window as it opens and as its controls are used. The tests cover each control's
 * place, parent and starting text, the edit box settings, the barcode preview drawn from code.txt
 * and from the serial field, and the toolbar's items, enables and click dispatch. Controls are
 * looked up by objectName through the fixture's Find. Open builds the window, and OpenShown also
 * shows it, which the tests that type keys, grab pixels or click real buttons need.
 */
#include "barcode/LabelRenderer.h"
#include "window/widgets/CanvasView.h"
#include "window/widgets/CommonFileDialog.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/PictureButton.h"
#include "window/widgets/Toolbar.h"

#include "WindowFixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>

namespace {

using MainWindowTest = WindowFixture;

// name and parent are objectNames. geometry is compared with QWidget::geometry(), so it is in the
// parent's coordinates.
struct PlacedControl {
    const char* name;
    const char* parent; // objectName of the parent widget
    QRect geometry;
};

// The designed place of every control, relative to its parent's client area. The two
// tables keep their designed left, top and width but end above the lower divider; their
// test is beside that mend (WindowReadabilityTest).
const PlacedControl kPlacedControls[] = {
    {"图片框1", "主窗口", {0, -1, 827, 74}},
    {"简单超文本框", "图片框1", {576, 49, 210, 14}},
    {"分组框_条码预览", "主窗口", {5, 80, 595, 158}},
    {"分组框4", "主窗口", {610, 80, 214, 158}},
    {"标签_说明", "分组框4", {10, 17, 194, 134}},
    {"标签12", "主窗口", {0, 244, 848, 4}},
    {"标签6", "主窗口", {1, 278, 848, 4}},
    {"标签7", "主窗口", {-4, 562, 848, 4}},
    {"工具条", "主窗口", {5, 251, 596, 25}},
    {"图片框", "主窗口", {600, 249, 225, 25}},
    {"行高标签", "图片框", {11, 1, 25, 25}},
    {"编辑框_行高", "图片框", {36, 3, 24, 20}},
    {"列宽标签", "图片框", {82, 1, 25, 25}},
    {"编辑框_列宽", "图片框", {108, 3, 24, 20}},
    {"标签3", "图片框", {155, 1, 24, 25}},
    {"编辑框_列数", "图片框", {182, 3, 24, 20}},
    {"选择夹", "主窗口", {4, 280, 821, 309}},
    {"分组框3", "选择夹_条码数据", {604, 3, 214, 274}},
    {"标签9", "分组框3", {2, 26, 55, 140}},
    {"编辑框_前字母", "分组框3", {57, 24, 132, 20}},
    {"编辑框_流水号", "分组框3", {57, 47, 132, 20}},
    {"编辑框_后字母", "分组框3", {57, 70, 132, 20}},
    {"编辑框_流水量", "分组框3", {57, 93, 132, 20}},
    {"编辑框_数量", "分组框3", {57, 119, 132, 20}},
    {"标签1", "分组框3", {195, 53, 8, 8}},
    {"标签4", "分组框3", {194, 98, 8, 8}},
    {"标签5", "分组框3", {193, 124, 8, 8}},
    {"单选框_递增", "分组框3", {65, 140, 48, 24}},
    {"单选框_递减", "分组框3", {127, 140, 48, 24}},
    {"按钮_生成流水数据", "分组框3", {31, 176, 152, 32}},
    {"按钮_生成条形码", "分组框3", {31, 224, 152, 32}},
    {"进度条", "主窗口", {5, 568, 817, 12}},
};

// Each entry must be found, sit exactly at its rectangle, and have a parent with the listed
// objectName. Negative coordinates such as y -1 and x -4 are expected as they stand.
TEST_F(MainWindowTest, EveryControlSitsAtItsDesignedPlace)
{
    Open();
    EXPECT_EQ(window->windowTitle(), "Vennoryv5.0");
    EXPECT_EQ(window->size(), QSize(834, 615));
    for (const PlacedControl& control : kPlacedControls) {
        SCOPED_TRACE(control.name);
        const QWidget* widget = Find(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.geometry);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf8(control.parent));
    }
}

struct ControlText {
    const char* name;
    const char* text;
};

TEST_F(MainWindowTest, ControlsStartWithTheirDesignedTexts)
{
    Open();
    // Alignment is masked to its horizontal part, so only centring is checked and vertical flags
    // may differ.
    const ControlText edits[] = {
        {"编辑框_行高", "57"}, {"编辑框_列宽", "120"}, {"编辑框_列数", "4"},   {"编辑框_前字母", ""},
        {"编辑框_流水号", ""}, {"编辑框_后字母", ""},  {"编辑框_流水量", "1"}, {"编辑框_数量", "4"},
    };
    for (const ControlText& edit : edits) {
        SCOPED_TRACE(edit.name);
        const auto* box = Find<EditBox>(edit.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(edit.text));
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    // 标签9 is a single label whose blank lines place each caption beside its edit box in 分组框3.
    const ControlText labels[] = {
        {"行高标签", "行高"},
        {"列宽标签", "列宽"},
        {"标签3", "列数"},
        {"标签1", "*"},
        {"标签4", "*"},
        {"标签5", "*"},
        {"标签9", "前字母：\n\n流水号：\n\n后字母：\n\n流水量：\n\n数量：\n\n状态：\n"},
    };
    for (const ControlText& label : labels) {
        SCOPED_TRACE(label.name);
        const auto* widget = Find<QLabel>(label.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text(), QString::fromUtf8(label.text));
    }
    // Only the start and end of the long description are pinned, so wording in the middle can
    // change.
    EXPECT_TRUE(
        Find<QLabel>("标签_说明")->text().startsWith(QStringLiteral("   39码是一种可表示数字、字母等信息的条码")));
    EXPECT_TRUE(Find<QLabel>("标签_说明")->text().endsWith(QStringLiteral("但不应超过扫描枪的阅读宽度!")));
    const QString links = Find<QLabel>("简单超文本框")->text();
    // The links label is checked only for its three captions, not for their markup or targets.
    for (const char* link : {"访问主页", "电子邮件", "在线客服"})
        EXPECT_TRUE(links.contains(QString::fromUtf8(link))) << link;
    EXPECT_EQ(Find<QGroupBox>("分组框_条码预览")->title(), "条码预览");
    EXPECT_EQ(Find<QGroupBox>("分组框4")->title(), "条码知识");
    EXPECT_EQ(Find<QGroupBox>("分组框3")->title(), "批量编制");
}

TEST_F(MainWindowTest, InitialStatesOfTheWindow)
{
    Open();
    const auto* pages = Find<QTabWidget>("选择夹");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "条码数据");
    EXPECT_EQ(pages->tabText(1), "条码排版");
    EXPECT_EQ(pages->currentIndex(), 0);

    // 图片框 holds the 行高, 列宽 and 列数 fields and is hidden at start.
    EXPECT_TRUE(Find("图片框")->isHidden());
    EXPECT_EQ(Find<QProgressBar>("进度条")->value(), 0);

    const auto* serialButton = Find<PictureButton>("按钮_生成流水数据");
    const auto* labelsButton = Find<PictureButton>("按钮_生成条形码");
    EXPECT_TRUE(serialButton->isEnabled());
    // The generate-labels button starts disabled. OpenFileTest shows that loading data is what
    // enables it.
    EXPECT_FALSE(labelsButton->isEnabled());
    EXPECT_EQ(serialButton->text(), "生成流水数据");
    EXPECT_EQ(labelsButton->text(), "生成条形码");
    for (const auto* button : {serialButton, labelsButton})
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // The size hint equals the button's designed 152x32 only when its picture was loaded.
    EXPECT_EQ(serialButton->sizeHint(), QSize(152, 32)) << "the picture did not load";

    auto* up = Find<QRadioButton>("单选框_递增");
    auto* down = Find<QRadioButton>("单选框_递减");
    EXPECT_TRUE(up->isChecked());
    EXPECT_FALSE(down->isChecked());
    down->click();
    // Clicking 递减 must uncheck 递增, which proves the two radio buttons share one exclusive group.
    EXPECT_FALSE(up->isChecked()) << "the two radio buttons are one group";

    // findChild searches the whole tree, and the dialog must hang under 分组框4.
    const auto* fileDialog = window->findChild<CommonFileDialog*>(QStringLiteral("通用对话框"));
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_EQ(fileDialog->parent(), Find("分组框4"));

    const auto* banner = Find<QLabel>("图片框1");
    EXPECT_FALSE(banner->pixmap().isNull());
}

TEST_F(MainWindowTest, EditBoxSettings)
{
    Open();
    for (const char* name :
         {"编辑框_流水号", "编辑框_流水量", "编辑框_数量", "编辑框_行高", "编辑框_列宽", "编辑框_列数"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Find<EditBox>(name)->integerInput());
        EXPECT_FALSE(Find<EditBox>(name)->capitals());
    }
    for (const char* name : {"编辑框_前字母", "编辑框_后字母"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Find<EditBox>(name)->integerInput());
        EXPECT_TRUE(Find<EditBox>(name)->capitals());
    }
    struct Range {
        const char* name;
        int minimum;
        int maximum;
    };
    for (const Range& range :
         {Range{"编辑框_行高", 0, 200}, Range{"编辑框_列宽", 0, 300}, Range{"编辑框_列数", 1, 12}}) {
        SCOPED_TRACE(range.name);
        const auto spin = Find<EditBox>(range.name)->spinRange();
        ASSERT_TRUE(spin.has_value());
        EXPECT_EQ(spin->minimum, range.minimum);
        EXPECT_EQ(spin->maximum, range.maximum);
    }
    for (const char* name : {"编辑框_前字母", "编辑框_流水号", "编辑框_后字母", "编辑框_流水量", "编辑框_数量"})
        EXPECT_FALSE(Find<EditBox>(name)->spinRange().has_value()) << name;
    // A length of two characters is enough for the highest column count, 12.
    EXPECT_EQ(Find<EditBox>("编辑框_列数")->maxLength(), 2);
}

// ---------------------------------------------------------------- start-up and preview

QByteArray CapturedPreview(const LabelSession& session) { return CaptureLabelPicture(session.canvas()); }

// With no code.txt the symbol is 31 modules of two pixels, so the canvas is 62 wide. Centred in
// the 595-pixel frame that gives x (595-62)/2 = 266, rounded down.
TEST_F(MainWindowTest, WithoutSerialFileTheFieldIsEmptyAndThePreviewBare)
{
    Open();
    EXPECT_EQ(Find<EditBox>("编辑框_流水号")->text(), "");
    EXPECT_EQ(session.canvas().size(), QSize(62, 60));
    EXPECT_EQ(CapturedPreview(session), RenderLabelPicture(""));
    EXPECT_EQ(Find("条型码")->geometry(), QRect(266, 54, 62, 60));
    // Scale 12 and 44 patterns are the session's values right after start-up.
    EXPECT_EQ(session.moduleScale(), 12);
    EXPECT_EQ(session.patterns().size(), 44);
    // No label images exist until labels are generated.
    EXPECT_TRUE(session.labelImages().isEmpty());
}

TEST_F(MainWindowTest, SerialFileFillsTheFieldAndDrawsItsSymbolAtOnce)
{
    // code.txt is written before Open, because the serial field is filled from it at start-up.
    ASSERT_TRUE(home.write("code.txt", "123"));
    Open();
    EXPECT_EQ(Find<EditBox>("编辑框_流水号")->text(), "123");
    EXPECT_EQ(CapturedPreview(session), RenderLabelPicture("123"));
    // 31 + 13 * 3 modules of two pixels, centred in the 595-pixel frame.
    EXPECT_EQ(Find("条型码")->geometry(), QRect(227, 54, 140, 60));
}

TEST_F(MainWindowTest, SerialFileInGbkIsShownAsText)
{
    // The explicit length of 8 keeps the NUL and the trailing bytes in the file. The expected text
    // shows that the GBK bytes are decoded and reading stops at the NUL.
    ASSERT_TRUE(home.write("code.txt", QByteArray("\xD6\xD0"
                                                  "8\0junk",
                                                  8)));
    Open();
    EXPECT_EQ(Find<EditBox>("编辑框_流水号")->text(), "中8");
}

TEST_F(MainWindowTest, PreviewFollowsEveryChangeOfTheSerialField)
{
    OpenShown();
    auto* serial = Find<EditBox>("编辑框_流水号");
    serial->setFocus();
    // Typing needs a shown window with focus, and each keystroke must redraw the preview.
    QTest::keyClicks(serial, "45");
    EXPECT_EQ(CapturedPreview(session), RenderLabelPicture("45"));
    serial->SetText("ABC123");
    // "ABC123" gives 31 + 13 * 6 = 109 modules, or 218 pixels, placed at (595-218)/2 = 188.
    EXPECT_EQ(session.canvas().size(), QSize(218, 60));
    EXPECT_EQ(Find("条型码")->geometry(), QRect(188, 54, 218, 60));
    EXPECT_EQ(CapturedPreview(session), RenderLabelPicture("ABC123"));
}

// The shown view must paint exactly the offscreen canvas. Both sides are converted to RGB32 so
// that only pixels are compared.
TEST_F(MainWindowTest, ShownCanvasMirrorsTheOffscreenPicture)
{
    ASSERT_TRUE(home.write("code.txt", "7"));
    OpenShown();
    auto* view = Find<CanvasView>("条型码");
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, session.canvas().image().convertToFormat(QImage::Format_RGB32));
}

// ---------------------------------------------------------------- toolbar

struct ToolbarCase {
    // Index into the toolbar's actions, which also includes the separators.
    int position;
    const char* caption; // nullptr: separator
    bool enabled;
};

// Separators sit at positions 0, 5, 9, 12 and 14. At start only 打开, 帮助 and 设置 are enabled.
const ToolbarCase kToolbarAtStart[] = {
    {0, nullptr, false},  {1, "打开", true},   {2, "保存", false},   {3, "删除", false},
    {4, "清空", false},   {5, nullptr, false}, {6, "预览", false},   {7, "打印", false},
    {8, "导出", false},   {9, nullptr, false}, {10, "数据", false},  {11, "排版", false},
    {12, nullptr, false}, {13, "帮助", true},  {14, nullptr, false}, {15, "设置", true},
};

TEST_F(MainWindowTest, ToolbarItemsByPosition)
{
    Open();
    auto* toolbar = Find<Toolbar>("工具条");
    ASSERT_EQ(toolbar->actions().size(), kToolbarItemCount);
    for (const ToolbarCase& item : kToolbarAtStart) {
        SCOPED_TRACE(item.position);
        QAction* action = toolbar->actions().at(item.position);
        // The toolbar's own lookup by position must return the same action as the raw actions
        // list.
        EXPECT_EQ(toolbar->action(item.position), action);
        EXPECT_EQ(action->isSeparator(), item.caption == nullptr);
        // Separators have no caption, icon or enable state to check.
        if (!item.caption)
            continue;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_EQ(toolbar->IsEnabled(item.position), item.enabled);
    }
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(MainWindowTest, ToolbarButtonsFitAndShowNoTooltip)
{
    OpenShown();
    auto* toolbar = Find<Toolbar>("工具条");
    for (int position = 0; position < kToolbarItemCount; ++position) {
        QWidget* button = toolbar->button(position);
        // Positions without a button, such as separators, are skipped.
        if (!button)
            continue;
        SCOPED_TRACE(position);
        // A button pushed into the overflow area would be hidden, so being visible means every
        // button fits.
        EXPECT_TRUE(button->isVisible()) << "the toolbar is too narrow for its buttons";
        // A real tooltip event is sent to each button, and no tooltip may appear.
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(button, &tip);
        EXPECT_FALSE(QToolTip::isVisible());
    }
}

TEST_F(MainWindowTest, ClickHandsThePositionToTheDispatcher)
{
    OpenShown();
    auto* toolbar = Find<Toolbar>("工具条");
    std::vector<int> clicked;
    for (int position = 0; position < kToolbarItemCount; ++position)
        window->dispatcher().Bind(position, [&clicked, position] { clicked.push_back(position); });

    // In the nine flags, 0 enables and 1 disables, so all zeros turns every switchable button on.
    window->SetToolbarEnables({0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int position : {kToolbarOpen, kToolbarExport, kToolbarLayout, kToolbarHelp, kToolbarSettings})
        QTest::mouseClick(toolbar->button(position), Qt::LeftButton);
    // The recorded positions are those of 打开, 导出, 排版, 帮助 and 设置.
    EXPECT_EQ(clicked, (std::vector<int>{1, 8, 11, 13, 15}));

    clicked.clear();
    window->SetToolbarEnables({1, 1, 1, 1, 1, 1, 1, 1, 1});
    QTest::mouseClick(toolbar->button(kToolbarOpen), Qt::LeftButton);
    // With all nine flags at 1, the click on 打开 must not reach the dispatcher.
    EXPECT_TRUE(clicked.empty()) << "a disabled button was clicked";
    QTest::mouseClick(toolbar->button(kToolbarHelp), Qt::LeftButton);
    QTest::mouseClick(toolbar->button(kToolbarSettings), Qt::LeftButton);
    // 帮助 and 设置 are outside the nine flags and keep working.
    EXPECT_EQ(clicked, (std::vector<int>{13, 15}));
}

TEST_F(MainWindowTest, SetToolbarEnablesReplacesAllNineAndNeverTouchesHelpOrSettings)
{
    Open();
    auto* toolbar = Find<Toolbar>("工具条");
    // The state after the layout command: 打开 保存 清空 预览 打印 导出 数据 on, 删除 排版 off.
    window->SetToolbarEnables({0, 0, 1, 0, 0, 0, 0, 0, 1});
    // The flags map in order to positions 1, 2, 3, 4, 6, 7, 8, 10 and 11. The 1s in the third and
    // ninth places turn off 删除 (3) and 排版 (11).
    const std::pair<int, bool> expected[] = {
        {1, true}, {2, true},  {3, false},  {4, true},  {6, true},  {7, true},
        {8, true}, {10, true}, {11, false}, {13, true}, {15, true},
    };
    for (auto [position, enabled] : expected)
        EXPECT_EQ(toolbar->IsEnabled(position), enabled) << position;

    window->SetToolbarEnables({1, 1, 1, 1, 1, 1, 1, 1, 1});
    for (int position : kSwitchableToolbarPositions)
        EXPECT_FALSE(toolbar->IsEnabled(position)) << position;
    EXPECT_TRUE(toolbar->IsEnabled(kToolbarHelp));
    EXPECT_TRUE(toolbar->IsEnabled(kToolbarSettings));
}

} // namespace
