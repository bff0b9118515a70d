/*
 * Checks the preview command. The preview runs a modal loop, so each test queues its checks with
 * OnPreview before clicking. They then run inside that loop, drive the preview's buttons, and
 * return control once it closes.
 */
#include "print/widget/PreviewDlg.h"
#include "print/widget/PreviewParentDlg.h"

#include "CommandFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using PreviewCommandTest = CommandFixture;

// Runs `step` on the preview once its modal loop turns.
void OnPreview(std::function<void(CPreviewParentDlg&)> step)
{
    // A zero-delay timer fires only when an event loop turns, and here that loop is the preview's
    // modal one. An ASSERT inside the lambda only ends the lambda.
    QTimer::singleShot(0, [step] {
        auto* preview = qobject_cast<CPreviewParentDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr) << "预览 opened no preview";
        step(*preview);
    });
}

TEST_F(PreviewCommandTest, PreviewShowsTheSheetModallyAndItsPrintRunsThePrintCommand)
{
    // Three rows fit on one page, hence "1 / 1".
    sheet().WriteProperty(GridProperty::RowCount, 3);
    bool shown = false;
    OnPreview([&](CPreviewParentDlg& preview) {
        shown = true;
        EXPECT_TRUE(preview.isMaximized());
        EXPECT_EQ(preview.PageLabel()->text(), QStringLiteral("1 / 1"));
        // No printer anywhere: the paper is A4.
        EXPECT_EQ(preview.View()->Geometry(), PaperGeometry::A4());
        // 打印 in the preview closes it and runs the print command. No dialog answer is queued, so
        // its print dialog ends as cancelled.
        preview.Button(CPreviewParentDlg::Print)->click();
    });
    EnableAllButtons();
    Click(kToolbarPreview);
    EXPECT_TRUE(shown);
    // 打印 closed the preview, then the print job showed its dialog (cancelled here).
    EXPECT_EQ(printers.dialogsShown, 1);
    // No modal widget remains once both the preview and the print dialog are gone.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Describe(Enables()), Describe(ToolbarEnableSets::kPreviewOrPrint));
}

TEST_F(PreviewCommandTest, PrintSetupInThePreviewChoosesTheCurrentPrinter)
{
    auto chosen = std::make_shared<FakePrinter>(A4At300Dpi());
    // The queued answer is what the print setup dialog returns.
    printers.dialogAnswers.push_back({true, chosen});
    OnPreview([](CPreviewParentDlg& preview) {
        preview.Button(CPreviewParentDlg::PrintSetup)->click();
        preview.Button(CPreviewParentDlg::Exit)->click();
    });
    EnableAllButtons();
    Click(kToolbarPreview);
    EXPECT_EQ(printers.dialogsShown, 1);
    EXPECT_EQ(currentPrinter.printer, chosen);
    // The printer is recorded as chosen through the dialog, not as a default.
    EXPECT_TRUE(currentPrinter.chosenThroughDialog);
}

} // namespace
