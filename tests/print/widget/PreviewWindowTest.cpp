/*
 * Opens the full preview window over sheet-like tables and checks its page label, page buttons,
 * zoom, scrolling, keyboard shortcuts, margin and printer dialogs, and where the page's ink lands.
 * The fixture's Open makes a fresh table and preview each time. Printing is answered by
 * FakePrinting and warnings are kept by the recorder, so a test can change the printer caps or
 * calibration and call Open again. Modal dialogs are driven through WhenModalOpens, which must be
 * set up before the click or key that opens them, because exec returns only after the step has
 * closed the dialog.
 */
#include "InkBounds.h"
#include "PreviewFixture.h"
#include "TestPrinters.h"
#include "print/widget/PreviewDlg.h"
#include "print/widget/PreviewGotoDlg.h"
#include "print/widget/PreviewParentDlg.h"
#include "print/widget/SetMarginDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class PreviewWindowTest : public testing::Test {
protected:
    void Open(int rows)
    {
        // Each call replaces the table and the preview. The services' lambdas read printing's caps
        // and calibration when they are called, so changes made between calls take effect.
        table = SheetLikeTable(rows);
        preview = std::make_unique<CPreviewParentDlg>(*table, RenderPreviewPage, printing.Services(), prompts);
        preview->Open();
        // Activating and waiting makes key clicks reach the focused widget.
        preview->activateWindow();
        (void)QTest::qWaitForWindowActive(preview.get());
    }
    QString Label() const { return preview->PageLabel()->text(); }
    bool Enabled(CPreviewParentDlg::ButtonId id) const { return preview->Button(id)->isEnabled(); }
    CPreviewDlg& View() const { return *preview->View(); }
    void ScrollSomewhere()
    {
        View().ScrollVertical(ScrollRequest::LineForward);
        View().ScrollHorizontal(ScrollRequest::PageForward);
    }
    bool ScrolledHome() const
    {
        // Both the scroller's own positions and the scrollbar widgets must be back at zero.
        return View().Scroller().Vertical().position == 0 && View().Scroller().Horizontal().position == 0
               && View().VerticalBar()->value() == 0 && View().HorizontalBar()->value() == 0;
    }

    FakePrinting printing;
    RecordingPreviewPrompts prompts;
    // The table is declared before the preview, and members are destroyed in reverse order, so the
    // preview goes first while the table it refers to still exists.
    std::unique_ptr<CGridCtrl> table;
    std::unique_ptr<CPreviewParentDlg> preview;
};

TEST_F(PreviewWindowTest, OnePageTableOpensWithBothPageButtonsOff)
{
    Open(2);
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(Label(), QStringLiteral("1 / 1"));
    EXPECT_FALSE(Enabled(CPreviewParentDlg::Previous));
    EXPECT_FALSE(Enabled(CPreviewParentDlg::Next));
    // Opening fitted the height; without a printer the paper is A4.
    EXPECT_TRUE(View().ZoomChosen());
    EXPECT_EQ(View().Geometry(), PaperGeometry::A4());
    // printing.caps is left empty in this test, so there is no printer and the width is A4's.
    EXPECT_EQ(table->PrintState().previewPrintableWidthTenths, 2100);
}

// Counts paints of the page view, wherever it is in the program.
class ViewPaints : public QObject {
public:
    // The filter is installed on the whole application, so it sees paints of any widget. The
    // destructor removes it so it does not outlive the test.
    ViewPaints() { qApp->installEventFilter(this); }
    ~ViewPaints() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The page view is recognised by its object name.
        if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("TABRA_IDD_PREVIEW"))
            ++count;
        // Returning false lets every event still reach its widget.
        return false;
    }
};

// The page count is the layout's, not a paint's: the label and the page buttons are right
// as Open returns, before the view has painted anything.
TEST_F(PreviewWindowTest, PageCountNeedsNoPaint)
{
    table = SheetLikeTable(8);
    // The counter exists before the preview is built, so no paint can escape it.
    ViewPaints paints;
    preview = std::make_unique<CPreviewParentDlg>(*table, RenderPreviewPage, printing.Services(), prompts);
    preview->Open();
    EXPECT_EQ(Label(), QStringLiteral("1 / 3"));
    EXPECT_TRUE(Enabled(CPreviewParentDlg::Next));
    EXPECT_EQ(paints.count, 0);
}

TEST_F(PreviewWindowTest, NextPagesUpToTheLastPage)
{
    Open(8);
    // Eight rows of the fixture's height make three pages.
    ASSERT_EQ(preview->PageCount(), 3);
    EXPECT_EQ(Label(), QStringLiteral("1 / 3"));
    EXPECT_FALSE(Enabled(CPreviewParentDlg::Previous));
    EXPECT_TRUE(Enabled(CPreviewParentDlg::Next));
    preview->Button(CPreviewParentDlg::Next)->click();
    preview->Button(CPreviewParentDlg::Next)->click();
    EXPECT_EQ(Label(), QStringLiteral("3 / 3"));
    EXPECT_EQ(View().Page(), 3);
    EXPECT_TRUE(Enabled(CPreviewParentDlg::Previous));
    EXPECT_FALSE(Enabled(CPreviewParentDlg::Next));
    preview->Button(CPreviewParentDlg::Previous)->click();
    EXPECT_EQ(Label(), QStringLiteral("2 / 3"));
}

TEST_F(PreviewWindowTest, PageJumpGoesToTheChosenPage)
{
    Open(8);
    // The step runs once the dialog's exec has started its event loop. An ASSERT inside the lambda
    // leaves only the lambda.
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<CPreviewGotoDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Edit()->setText(QStringLiteral("3"));
        dialog->Confirm();
    });
    preview->Button(CPreviewParentDlg::GoTo)->setFocus();
    // Ctrl+G opens the jump dialog. keyClick returns only after the modal dialog has ended, so the
    // label is already updated.
    QTest::keyClick(preview->Button(CPreviewParentDlg::GoTo), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Label(), QStringLiteral("3 / 3"));
}

// Runs the margin dialog as the operator would: set the top margin and confirm.
void ConfirmTopMarginWhenAsked(int top)
{
    WhenModalOpens([top](QWidget* modal) {
        auto* dialog = qobject_cast<CSetMarginDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The text is set directly and Confirm is called, so the check on leaving a field never
        // runs.
        dialog->Edit(CSetMarginDlg::Top)->setText(QString::number(top));
        dialog->Confirm();
    });
}

TEST_F(PreviewWindowTest, MarginChangeUpdatesTheLabelAtOnce)
{
    Open(8);
    ASSERT_EQ(Label(), QStringLiteral("1 / 3"));
    // A 900 top margin leaves less room on each page, which pushes the same eight rows onto four
    // pages.
    ConfirmTopMarginWhenAsked(900);
    preview->Button(CPreviewParentDlg::Margins)->click();
    EXPECT_EQ(table->GetPageSetup().TopMargin, 900);
    const int pages = table->PrintState().layout.pageCount;
    ASSERT_EQ(pages, 4);
    EXPECT_EQ(Label(), QStringLiteral("1 / %1").arg(pages));
    EXPECT_TRUE(Enabled(CPreviewParentDlg::Next));
    for (int i = 0; i < 3; ++i)
        preview->Button(CPreviewParentDlg::Next)->click();
    // Back to a small top margin: page 4 stays, beyond the three pages there are now.
    ConfirmTopMarginWhenAsked(20);
    // Ctrl+M opens the margin dialog just as the click did.
    QTest::keyClick(preview->Button(CPreviewParentDlg::Margins), Qt::Key_M, Qt::ControlModifier);
    // With the margin back at 20 the layout has three pages again, but the current page stays 4.
    // The label reads 4 / 3, Next is off and Previous is on.
    EXPECT_EQ(Label(), QStringLiteral("4 / 3"));
    EXPECT_TRUE(Enabled(CPreviewParentDlg::Previous));
    EXPECT_FALSE(Enabled(CPreviewParentDlg::Next));
}

TEST_F(PreviewWindowTest, CancelledMarginDialogChangesNothing)
{
    Open(8);
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<CSetMarginDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Edit(CSetMarginDlg::Top)->setText(QStringLiteral("900"));
        // Escape rejects the dialog with 900 typed, so nothing is applied.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    preview->Button(CPreviewParentDlg::Margins)->click();
    EXPECT_EQ(table->GetPageSetup().Margins(), PageSetup::DefaultMargins());
    EXPECT_EQ(Label(), QStringLiteral("1 / 3"));
}

TEST_F(PreviewWindowTest, HiddenPrintButtonStillPrintsWithCtrlP)
{
    table = SheetLikeTable(2);
    table->WriteProperty(GridProperty::ShowPrintButton, 0);
    CPreviewParentDlg window(*table, RenderPreviewPage, printing.Services(), prompts);
    // Run is modal itself, so the step acts on the window that Run opened.
    WhenModalOpens([&window](QWidget*) {
        EXPECT_TRUE(window.Button(CPreviewParentDlg::Print)->isHidden());
        QPushButton* zoom = window.Button(CPreviewParentDlg::ZoomIn);
        zoom->setFocus();
        // Ctrl+P still prints from a zoom button although the print button is hidden. It prints
        // once and closes the window.
        QTest::keyClick(zoom, Qt::Key_P, Qt::ControlModifier);
    });
    window.Run();
    EXPECT_EQ(printing.printCalls, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PreviewWindowTest, EscapeFromTheViewClosesAndItsShortcutsAreDead)
{
    Open(2);
    // Clicking inside the view gives it the focus.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(View().hasFocus());
    // The view keeps Ctrl+P and Tab to itself, so nothing is printed and the focus stays in the
    // view.
    QTest::keyClick(&View(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(&View(), Qt::Key_Tab);
    EXPECT_FALSE(preview->PrintRequested());
    EXPECT_TRUE(View().hasFocus());
    QTest::keyClick(&View(), Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(preview->PrintRequested());
    EXPECT_EQ(preview->result(), 0);
}

TEST_F(PreviewWindowTest, ZoomsFitsAndRefreshesScrollHome)
{
    Open(8);
    const int fitted = View().Zoom();
    preview->Button(CPreviewParentDlg::ZoomIn)->click();
    // One ZoomIn adds 300 to the fitted zoom, capped at 3000.
    EXPECT_EQ(View().Zoom(), std::min(fitted + 300, 3000));
    ASSERT_TRUE(View().VerticalBar()->isVisible());
    // After each of these actions, both scroll positions must be back at home.
    const std::vector<std::function<void()>> actions = {
        [&] { preview->Button(CPreviewParentDlg::ZoomIn)->click(); },
        [&] { preview->Button(CPreviewParentDlg::ZoomOut)->click(); },
        [&] { preview->Button(CPreviewParentDlg::FitWidth)->click(); },
        [&] {
            preview->Button(CPreviewParentDlg::ZoomIn)->click();
            preview->Refresh();
        },
        [&] { preview->Button(CPreviewParentDlg::Next)->click(); },
        [&] { preview->resize(preview->width() - 40, preview->height() - 30); },
    };
    for (size_t i = 0; i < actions.size(); ++i) {
        // The extra zoom makes the page larger than the view, so there is room to scroll. The
        // ASSERT confirms the scroll really moved.
        preview->Button(CPreviewParentDlg::ZoomIn)->click();
        ScrollSomewhere();
        ASSERT_GT(View().Scroller().Vertical().position, 0) << i;
        actions[i]();
        EXPECT_TRUE(ScrolledHome()) << i;
    }
}

TEST_F(PreviewWindowTest, AFitAboveTheRangeStepsBackToItsTop)
{
    // A 2 cm square of paper: fitting the height far exceeds 3000.
    DeviceCaps tiny;
    tiny.logPixelsX = tiny.logPixelsY = 254;
    // Each side is 200 device units at 254 dpi.
    tiny.physicalWidth = tiny.physicalHeight = tiny.horzRes = tiny.vertRes = 200;
    printing.caps = tiny;
    Open(1);
    EXPECT_GT(View().Zoom(), 3000);
    // From above the range, ZoomIn drops to 3000 instead of adding 300, and ZoomOut below lands on
    // 3000 as well.
    preview->Button(CPreviewParentDlg::ZoomIn)->click();
    EXPECT_EQ(View().Zoom(), 3000);
    preview->Button(CPreviewParentDlg::FitHeight)->click();
    EXPECT_GT(View().Zoom(), 3000);
    preview->Button(CPreviewParentDlg::ZoomOut)->click();
    EXPECT_EQ(View().Zoom(), 3000);
}

TEST_F(PreviewWindowTest, PrinterChoiceBringsItsPaper)
{
    Open(8);
    printing.capsAfterChoice = std::nullopt; // cancelled
    // A cancelled choice keeps the A4 paper.
    preview->Button(CPreviewParentDlg::PrintSetup)->click();
    EXPECT_EQ(View().Geometry(), PaperGeometry::A4());
    printing.capsAfterChoice = SixHundredDpiLetter();
    preview->Button(CPreviewParentDlg::Next)->click();
    // Ctrl+S from the Next button opens the printer choice too, which makes the second call.
    QTest::keyClick(preview->Button(CPreviewParentDlg::Next), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(printing.choiceCalls, 2);
    EXPECT_EQ(View().Geometry().printableWidth, 2029);
    EXPECT_EQ(table->PrintState().previewPrintableHeightTenths, 2689);
    // The page reached before the switch stays current, and the view is scrolled home.
    EXPECT_EQ(preview->CurrentPage(), 2);
    EXPECT_TRUE(ScrolledHome());
}

// The ink of the page inside the paper, in the view's pixels.
QRect PageInk(CPreviewDlg& view)
{
    // Every pure white pixel counts as paper, and their bounding box is taken as the sheet.
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect paper;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                paper |= QRect(x, y, 1, 1);
    // Inside the paper's one-pixel frame.
    return InkBounds(image, paper.adjusted(1, 1, -1, -1));
}

TEST_F(PreviewWindowTest, ThePageIsShownWhereThePrinterWillPutIt)
{
    // Edge-to-edge A4 is used, so the calibration is the only thing that differs between the two
    // opens.
    DeviceCaps a4;
    a4.logPixelsX = a4.logPixelsY = 1200;
    a4.physicalWidth = a4.horzRes = 9917;
    a4.physicalHeight = a4.vertRes = 14033;
    printing.caps = a4;
    Open(2);
    const QRect plain = PageInk(View());
    ASSERT_TRUE(plain.isValid());
    // Setting the calibration before the second Open lets that preview pick it up.
    printing.calibration = {100, 50, 1000, 1000};
    Open(2);
    const QRect moved = PageInk(View());
    // 10 mm right and 5 mm down, at the zoom the preview opened with.
    EXPECT_GT(moved.left() - plain.left(), 2);
    // The vertical shift must be half the horizontal one, within one pixel, matching 5 mm against
    // 10 mm.
    EXPECT_NEAR(moved.top() - plain.top(), (moved.left() - plain.left()) / 2.0, 1.0);
    // Equal sizes mean the page was moved, not scaled.
    EXPECT_EQ(moved.size(), plain.size());

    // Without a printer the preview shows plain A4, which no calibration belongs to.
    printing.caps = std::nullopt;
    printing.calibration = {};
    Open(2);
    const QRect noPrinter = PageInk(View());
    printing.calibration = {100, 50, 1000, 1000};
    Open(2);
    // With no caps, the calibration changes nothing.
    EXPECT_EQ(PageInk(View()), noPrinter);
}

TEST_F(PreviewWindowTest, WheelNotchScrollsTwoLines)
{
    Open(8);
    preview->Button(CPreviewParentDlg::ZoomIn)->click();
    preview->Button(CPreviewParentDlg::ZoomIn)->click();
    // Two zooms and a page forward give room to scroll both ways. Requiring more than 30 keeps one
    // notch up inside the range.
    View().ScrollVertical(ScrollRequest::PageForward);
    const int start = View().Scroller().Vertical().position;
    ASSERT_GT(start, 30);
    auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &event);
    };
    // One notch of 120 scrolls up by 30, which is two lines of the 15 the Down key moves.
    wheel(120);
    EXPECT_EQ(View().Scroller().Vertical().position, start - 30);
    wheel(-30);
    wheel(-30);
    // Two -30 deltas make half a notch and scroll down by 15, so partial deltas add up instead of
    // being dropped.
    EXPECT_EQ(View().Scroller().Vertical().position, start - 15);
    wheel(-30);
    wheel(-30);
    EXPECT_EQ(View().Scroller().Vertical().position, start);
    // The next half notch brings the position back to the start, and the scrollbar follows.
    EXPECT_EQ(View().VerticalBar()->value(), start);
}

TEST_F(PreviewWindowTest, ButtonKeysScrollTheView)
{
    Open(8);
    preview->Button(CPreviewParentDlg::ZoomIn)->click();
    QPushButton* button = preview->Button(CPreviewParentDlg::ZoomIn);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Down);
    // Down on a focused button scrolls the view by one line of 15.
    EXPECT_EQ(View().Scroller().Vertical().position, 15);
    QTest::keyClick(button, Qt::Key_End);
    EXPECT_EQ(View().Scroller().Vertical().position, View().Scroller().Vertical().LastPosition());
    QTest::keyClick(button, Qt::Key_Home);
    EXPECT_EQ(View().Scroller().Vertical().position, 0);
    const int zoom = View().Zoom();
    QTest::keyClick(button, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    // Keypad Ctrl+minus zooms out by 300, but not below 300.
    EXPECT_EQ(View().Zoom(), std::max(zoom - 300, 300));
    QTest::keyClick(button, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    // Only the keypad plus zooms in, so the final zoom is just one step above the zoomed-out
    // value.
    QTest::keyClick(button, Qt::Key_Plus, Qt::ControlModifier); // not the keypad's: nothing
    EXPECT_EQ(View().Zoom(), std::min(std::max(zoom - 300, 300) + 300, 3000));
    // Esc on a button closes the preview as cancelled.
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(preview->PrintRequested());
}

} // namespace
