#include "barcode/LabelRenderer.h"
#include "print/widget/PreviewParentDlg.h"
#include "print/widget/PrintDialog.h"
#include "settings/VerifyChoice.h"
#include "table/model/TableOperations.h"

#include "CommandFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

namespace {

namespace Sets = ToolbarEnableSets;

class PrintCommandTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        printer = std::make_shared<FakePrinter>(A4At300Dpi());
        sheet().WriteProperty(GridProperty::RowCount, 3);
        ShowPage(kDataPage);
        EnableAllButtons();
    }
    std::shared_ptr<FakePrinter> printer;
};

// 打印 prints the sheet, whichever page is current, on the printer chosen in the dialog,
// under the main window's caption.
TEST_F(PrintCommandTest, PrintsTheSheetOnTheChosenPrinter)
{
    printers.dialogAnswers.push_back({true, printer});
    Click(kToolbarPrint);

    EXPECT_EQ(printers.dialogsShown, 1);
    ASSERT_EQ(printer->delivered.size(), 1u);
    EXPECT_EQ(printer->delivered[0].name, window->windowTitle());
    EXPECT_FALSE(printer->delivered[0].name.isEmpty());
    EXPECT_EQ(int(printer->delivered[0].pages.size()), sheet().PrintState().layout.pageCount);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Describe(Enables()), Describe(Sets::kPreviewOrPrint));
    EXPECT_EQ(CurrentPage(), kDataPage);
}

TEST_F(PrintCommandTest, CancellingTheDialogPrintsNothingAndSaysNothing)
{
    currentPrinter.printer = printer;
    Click(kToolbarPrint);
    EXPECT_EQ(printers.dialogsShown, 1);
    EXPECT_TRUE(printer->opened.empty());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Describe(Enables()), Describe(Sets::kPreviewOrPrint));
}

// Both failures reach the operator as an error box captioned "错误".
TEST_F(PrintCommandTest, FailuresShowTheirMessage)
{
    struct Case {
        const char* name;
        bool dialog;
        bool printerFails;
        const char* message;
    };
    const Case cases[] = {
        {"a printer failing on its first page", true, true, "打印表格出错,请检查打印设置或稍候重试!"},
        {"no printer and no dialog", false, false, "打印机初始化出错,请检查打印设置!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        currentPrinter = CurrentPrinter{}; // as in a fresh process
        sheet().WriteProperty(GridProperty::IsShowDiglog, c.dialog ? 1 : 0);
        auto failing = std::make_shared<FakePrinter>(A4At300Dpi());
        failing->refusePage = c.printerFails ? 1 : 0;
        if (c.dialog)
            printers.dialogAnswers.push_back({true, failing});
        Click(kToolbarPrint);

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("错误"));
        EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(failing->delivered.empty());
        EXPECT_EQ(Describe(Enables()), Describe(Sets::kPreviewOrPrint));
    }
}

// A sheet whose labels the paper would leave out: 打印 says so once and sends nothing;
// 预览 says so once as it opens, and still shows the pages.
TEST_F(PrintCommandTest, LabelsThePaperLeavesOutAreRefusedBeforeAnythingIsSent)
{
    SetColumnKind(sheet(), 0, 6); // pictures
    QImage label(40, 20, QImage::Format_RGB32);
    label.fill(Qt::black);
    for (int row = 0; row < 3; ++row)
        sheet().SetCellPicture(row, 0, label);
    sheet().SetRowHeight(1, 60000, true); // taller than any page
    printers.dialogAnswers.push_back({true, printer});
    const QString refusal = QStringLiteral("抱歉~ 纸张太小,部分条码无法打印!");

    Click(kToolbarPrint);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(prompts.messages[0].text, refusal);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(printers.dialogsShown, 1);
    EXPECT_TRUE(printer->opened.empty());
    EXPECT_EQ(printer->pagesOffered, 0);

    prompts.messages.clear();
    int pagesShown = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<CPreviewParentDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        pagesShown = preview->PageCount();
        preview->Button(CPreviewParentDlg::Exit)->click();
    });
    EnableAllButtons();
    Click(kToolbarPreview);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, refusal);
    EXPECT_GE(pagesShown, 2);
    EXPECT_TRUE(printer->opened.empty());
}

// With the page check of 设置 on, a sheet whose labels scan is printed as before; one whose
// column cuts a label short is refused with the page and the label named, and nothing is
// sent.
TEST_F(PrintCommandTest, ThePageCheckStopsASheetWhoseLabelsDoNotScan)
{
    ASSERT_TRUE(VerifyChoiceStore().Store({true, true}));
    SetColumnKind(sheet(), 0, 6); // pictures
    sheet().SetColumnWidth(0, 200, true);
    sheet().SetCellPicture(0, 0, RenderLabelImage("A1"));
    sheet().SetCellPicture(1, 0, RenderLabelImage("B22"));
    sheet().SetRowHeight(0, 70, true);
    sheet().SetRowHeight(1, 70, true);

    printers.dialogAnswers.push_back({true, printer});
    Click(kToolbarPrint);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(printer->delivered.size(), 1u);

    sheet().SetColumnWidth(0, 60, true); // narrower than the labels: their bars are cut
    auto second = std::make_shared<FakePrinter>(A4At300Dpi());
    printers.dialogAnswers.push_back({true, second});
    EnableAllButtons();
    Click(kToolbarPrint);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("打印前校验失败: 第 1 页 A1 → 无法读出; B22 → 无法读出"));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(second->delivered.empty());
    ASSERT_TRUE(VerifyChoiceStore().Store({}));
}

// The real dialog, opened by 打印 in the window: every page, so no range and no
// selection to choose; printing to a PDF file stays on offer.
TEST_F(WindowFixture, ThePrintDialogOffersNoPageRange)
{
    Open();
    session.layoutTable().WriteProperty(GridProperty::RowCount, 2);
    window->SetToolbarEnables({0, 0, 0, 0, 0, 0, 0, 0, 0});
    bool seen = false;
    bool rangeShown = true;
    QString printerChoices;
    // Looks again until the dialog is up, so that the test never waits on it.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        seen = true;
        auto* range = dialog->findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
        rangeShown = range && range->isVisible();
        if (auto* printersBox = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < printersBox->count(); ++i)
                printerChoices += printersBox->itemText(i) + u'|';
        dialog->reject();
    });
    poll.start();
    window->controls().toolbar->action(kToolbarPrint)->trigger();
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(rangeShown);
    EXPECT_TRUE(printerChoices.contains(QStringLiteral("PDF"))) << printerChoices.toStdString();
}

} // namespace
