// What the operator can read: Qt's own texts in Chinese, black text in the edit boxes,
// every row and scroll-bar arrow of both tables above the lower divider, and an empty
// caption on the help window.
#include "table/model/TableOperations.h"
#include "table/widget/GridWidget.h"
#include "window/QtTranslation.h"
#include "window/widgets/HelpWindow.h"

#include "WindowFixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTranslator>
#include <QWindow>

namespace {

using WindowReadabilityTest = WindowFixture;

bool HasChinese(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The darkest grey level among the pixels of an image.
int DarkestGrey(const QImage& image)
{
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

TEST(QtTranslationTest, MessageBoxesAndFileDialogsSpeakChinese)
{
    QTranslator* translator = InstallQtTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translation (qtbase_zh_CN.qm) is not installed";

    QMessageBox question(QMessageBox::Question, QStringLiteral("信息："), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(question.button(QMessageBox::Yes)->text().startsWith(u"是"))
        << question.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(question.button(QMessageBox::No)->text().startsWith(u"否"))
        << question.button(QMessageBox::No)->text().toStdString();
    QMessageBox refusal(QMessageBox::Warning, QStringLiteral("信息："), QStringLiteral("!"), QMessageBox::Ok);
    EXPECT_TRUE(refusal.button(QMessageBox::Ok)->text().startsWith(u"确定"))
        << refusal.button(QMessageBox::Ok)->text().toStdString();

    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(HasChinese(save.windowTitle())) << save.windowTitle().toStdString();
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        const auto* shown = save.findChild<QLabel*>(QString::fromLatin1(label));
        ASSERT_NE(shown, nullptr) << label;
        EXPECT_TRUE(HasChinese(shown->text())) << label << ": " << shown->text().toStdString();
    }

    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST_F(WindowReadabilityTest, EditBoxesShowBlackTextOnWhite)
{
    home.write(QStringLiteral("code.txt"), "1");
    OpenShown();
    for (const char* name : {"编辑框_流水号", "编辑框_流水量", "编辑框_数量"}) {
        SCOPED_TRACE(name);
        QWidget* box = Find(name);
        ASSERT_NE(box, nullptr);
        const QImage image = box->grab().toImage();
        // Inside the border: the background, and the digits in the middle.
        EXPECT_EQ(QColor(image.pixel(4, image.height() / 2)), QColor(Qt::white));
        const QImage digits = image.copy(image.width() / 2 - 10, 3, 20, image.height() - 6);
        EXPECT_LE(DarkestGrey(digits), 32) << "the digits are grey, not black";
    }
}

// The tables keep their designed left, top and width and end above the lower divider, so
// that the last row and the lower scroll-bar arrows show; every other control keeps its
// place (MainWindowTest).
TEST_F(WindowReadabilityTest, BothTablesEndAboveTheLowerDivider)
{
    OpenShown();
    const QWidget* divider = Find("标签7");
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->geometry(), QRect(-4, 562, 848, 4));
    EXPECT_EQ(Find("进度条")->geometry(), QRect(5, 568, 817, 12));
    struct Table {
        const char* name;
        int page;
        int width;
    } const tables[] = {{"表格_数据", kDataPage, 595}, {"表格_排版", kLayoutPage, 819}};
    // Enough rows and columns that the scroll bars show.
    for (int i = 0; i < 60; ++i)
        InsertRow(session.dataTable());
    session.layoutTable().WriteProperty(GridProperty::ColCount, 12);
    session.layoutTable().WriteProperty(GridProperty::RowCount, 30);
    for (int c = 0; c < 12; ++c)
        session.layoutTable().SetColumnWidth(c, 120, true);
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        window->controls().pages->setCurrentIndex(t.page);
        auto* grid = Find<GridWidget>(t.name);
        ASSERT_NE(grid, nullptr);
        // The grid lays out on the next turn of the loop, its scroll bars on the one after.
        for (int turn = 0; turn < 50 && !grid->verticalScrollBar()->isVisible(); ++turn)
            QTest::qWait(10);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->pos(), QPoint(1, 9));
        EXPECT_EQ(grid->width(), t.width);
        const int bottom = grid->mapTo(window.get(), QPoint(0, grid->height())).y();
        EXPECT_LE(bottom, divider->y());
        EXPECT_GE(bottom, divider->y() - 2) << "no more is taken than the divider needs";
        // The lower arrows sit at the ends of the scroll bars.
        ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
        if (t.page == kLayoutPage) {
            ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
        }
        for (const QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()}) {
            if (!bar->isVisible())
                continue;
            const QPoint end = bar->mapTo(window.get(), QPoint(bar->width(), bar->height()));
            EXPECT_LE(end.y(), divider->y());
        }
    }
}

TEST_F(WindowReadabilityTest, RowThreeHundredShowsWholeAfterCtrlEnd)
{
    OpenShown();
    CGridCtrl& data = session.dataTable();
    for (int i = 1; i <= 300; ++i) {
        InsertRow(data);
        SetCellValue(data, i, 0, CellValueKind::Text, int32_t(i));
    }
    auto* grid = Find<GridWidget>("表格_数据");
    ASSERT_NE(grid, nullptr);
    QCoreApplication::processEvents();
    data.SetCursorCell(1, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(data.GetCursorCell(), (CellCoord{300, 2}));
    const QRect cell = grid->CellRect(300, 1);
    EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "row 300 is cut";
    const int cellBottom = grid->viewport()->mapTo(window.get(), cell.bottomLeft()).y();
    EXPECT_LT(cellBottom, Find("标签7")->y());
}

TEST(HelpWindowCaption, IsEmpty)
{
    HelpWindow help(QStringLiteral("/nonexistent/Help/Help.htm"));
    help.show();
    ASSERT_NE(help.windowHandle(), nullptr);
    EXPECT_TRUE(help.windowTitle().isEmpty());
    EXPECT_TRUE(help.windowHandle()->title().isEmpty());
}
