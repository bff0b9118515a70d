/*
 * Tests the file-dialog pieces. QtNameFilters turns a name|pattern filter string into Qt name
 * filters, CommonFileDialog passes its mode, filter, folder and last chosen name to the prompts,
 * and ScriptedPrompts gives cautious answers to unscripted questions. QtUiPrompts is driven
 * through a real QMessageBox and QFileDialog. Those are modal, so each test first queues a
 * zero-delay timer that finds the active modal widget and answers it once the dialog's loop runs.
 */
#include "window/widgets/CommonFileDialog.h"
#include "window/widgets/FileDialogFilter.h"
#include "window/widgets/QtUiPrompts.h"

#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(FileDialogFilter, WindowsFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilters("条码数据(*.TMD)|*.TMD"), QStringList{"条码数据(*.TMD)"});
    EXPECT_EQ(QtNameFilters("条码排版(*.TXM)|*.TXM"), QStringList{"条码排版(*.TXM)"});
    // Patterns split by ; become space-separated inside parentheses, and each name and pattern
    // pair becomes its own filter; the first two cases keep their names without a second pattern
    // list.
    EXPECT_EQ(QtNameFilters("Pictures|*.bmp;*.jpg|All|*.*"), (QStringList{"Pictures (*.bmp *.jpg)", "All (*.*)"}));
    // An empty name leaves only the pattern in parentheses.
    EXPECT_EQ(QtNameFilters("|*.TMD"), QStringList{"(*.TMD)"});
    // A name with no pattern gives no filter; in the next case the pair with an empty pattern is
    // dropped while the pair after it survives.
    EXPECT_EQ(QtNameFilters("lonely name"), QStringList{});
    EXPECT_EQ(QtNameFilters("No pattern||Data|*.TMD"), QStringList{"Data (*.TMD)"});
}

TEST(CommonFileDialog, ProposesTheNameChosenLastInEitherMode)
{
    ScriptedPrompts prompts;
    CommonFileDialog dialog;
    dialog.setObjectName("通用对话框");
    dialog.SetMode(CommonFileDialog::Mode::Save);
    dialog.SetFilter("条码数据(*.TMD)|*.TMD");
    dialog.SetInitialFolder("/home/op");
    // The first question gets a path and the second gets nullopt, which acts as a cancel.
    prompts.fileAnswers = {QString("/home/op/run1"), std::nullopt};

    ASSERT_TRUE(dialog.Show(prompts));
    EXPECT_EQ(dialog.fileName(), "/home/op/run1");

    dialog.SetMode(CommonFileDialog::Mode::Open);
    dialog.SetFilter("条码排版(*.TXM)|*.TXM");
    EXPECT_FALSE(dialog.Show(prompts)) << "cancelled";
    EXPECT_EQ(dialog.fileName(), "/home/op/run1") << "a cancel keeps the last name";

    ASSERT_EQ(prompts.fileQuestions.size(), 2u);
    EXPECT_TRUE(prompts.fileQuestions[0].save);
    EXPECT_EQ(prompts.fileQuestions[0].request.filter, "条码数据(*.TMD)|*.TMD");
    EXPECT_EQ(prompts.fileQuestions[0].request.initialFolder, "/home/op");
    // The first Show has no earlier choice, so nothing is proposed; the second proposes the
    // first's path even though the mode has changed.
    EXPECT_EQ(prompts.fileQuestions[0].request.proposedName, "");
    EXPECT_FALSE(prompts.fileQuestions[1].save);
    EXPECT_EQ(prompts.fileQuestions[1].request.filter, "条码排版(*.TXM)|*.TXM");
    EXPECT_EQ(prompts.fileQuestions[1].request.proposedName, "/home/op/run1");
}

TEST(ScriptedPrompts, UnscriptedQuestionsGetTheCautiousAnswer)
{
    ScriptedPrompts prompts;
    // An unscripted Yes/No question gets No and an OK-only one gets Ok; both messages are still
    // recorded.
    EXPECT_EQ(prompts.ShowMessage("信息：", "?", MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(prompts.ShowMessage("信息：", "!", MessageIcon::Exclamation, MessageButtons::Ok), MessageAnswer::Ok);
    // An unscripted file question returns no path.
    EXPECT_FALSE(prompts.AskOpenFileName({}).has_value());
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, "?");
}

// A smoke test of the real message box: caption, text, icon and the chosen button come
// through.
TEST(QtUiPrompts, MessageBoxReturnsTheChosenButton)
{
    QWidget parent;
    QtUiPrompts prompts(&parent);
    QString seenCaption, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // Queued before the call because ShowMessage blocks in the box's modal loop until a button is
    // clicked.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenCaption = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        box->button(QMessageBox::Yes)->click();
    });
    const MessageAnswer answer = prompts.ShowMessage("信息：", "注意~ 还未生成条码 是否生成?", MessageIcon::Question,
                                                     MessageButtons::YesNo);
    EXPECT_EQ(answer, MessageAnswer::Yes);
    EXPECT_EQ(seenCaption, "信息：");
    EXPECT_EQ(seenText, "注意~ 还未生成条码 是否生成?");
    EXPECT_EQ(seenIcon, QMessageBox::Question);
}

TEST(QtUiPrompts, SaveDialogReturnsTheTypedPathAndCancelReturnsNothing)
{
    TempHome home;
    QWidget parent;
    QtUiPrompts prompts(&parent);
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        // Looks up the name field by its object name; the ASSERT fails if the dialog has no such
        // child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("run1");
        // Queued, so accept runs after this lambda returns, inside the dialog's own loop.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    const std::optional<QString> chosen = prompts.AskSaveFileName({"条码数据(*.TMD)|*.TMD", home.path(), ""});
    ASSERT_TRUE(chosen.has_value());
    // The relative name typed is resolved against the initial folder.
    EXPECT_EQ(*chosen, home.file("run1"));
    EXPECT_EQ(filters, QStringList{"条码数据(*.TMD)"});

    QTimer::singleShot(0, [] {
        // Rejects the open dialog, so AskOpenFileName returns no value.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_FALSE(prompts.AskOpenFileName({"条码数据(*.TMD)|*.TMD", home.path(), ""}).has_value());
}

} // namespace
