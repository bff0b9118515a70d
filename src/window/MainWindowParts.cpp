/*
 * Creates the main window's controls band by band, each builder placing its widgets at fixed
 * geometry and recording them in MainWindowControls for the rest of the program. BuildHeader needs
 * the canvas for the preview view, BuildPages needs the session for its two table models, and
 * BuildProgressBand needs the tables that BuildPages has already made. Widgets are parented when
 * created, so Qt frees them with the window.
 */
#include "MainWindowParts.h"

#include "BatchPanel.h"
#include "ControlPlacement.h"
#include "TableControls.h"
#include "TablesAboveDivider.h"
#include "batch/LabelSession.h"
#include "window/widgets/CanvasView.h"
#include "window/widgets/CommonFileDialog.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/Toolbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTabWidget>

namespace {

const char kKnowledgeText[] =
    "   39码是一种可表示数字、字母等信息的条码，主要用于工业、图书及票证的自动化管理，"
    "目前使用极为广泛。39码是国内常见的条形码之一，39码之所以在国内常见的原因有两个，"
    "一个是因为39码的限制很少，而且支持文数字；另一个则是它很适用在非正式场合中。"
    "39码的长度，没有强迫性的限制，随着使用者的需求，可自由地调整。但不应超过扫描枪的阅读宽度!";

// Our own contact points; nothing opens them yet.
const char kHeaderLinks[] = "<style>a { color: #ffffff; text-decoration: none; }</style>"
                            "<span style=\"color:#9fb8d3\">|</span> <a href=\"#home\">访问主页</a> "
                            "<span style=\"color:#9fb8d3\">|</span> <a href=\"#mail\">电子邮件</a> "
                            "<span style=\"color:#9fb8d3\">|</span> <a href=\"#service\">在线客服</a> "
                            "<span style=\"color:#9fb8d3\">|</span>";

// A sunken horizontal line drawn by the label's frame, with no text.
QLabel* MakeDivider(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* divider = MakeLabel(parent, name, QString(), geometry);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    return divider;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const char* caption, const QRect& geometry)
{
    return Place(new QGroupBox(QString::fromUtf8(caption), parent), name, geometry);
}

} // namespace

void BuildHeader(QWidget* window, const LabelCanvas& canvas, MainWindowControls& controls)
{
    // Top at -1 clips the banner's first pixel row; at 827 wide it stops short of the 834 window,
    // whose paintEvent fills the rest.
    controls.banner = MakeLabel(window, "图片框1", QString(), QRect(0, -1, 827, 74));
    controls.banner->setPixmap(QPixmap(QStringLiteral(":/pictures/banner.png")));
    // Stretched to the label's 827 by 74, whatever the picture's own size.
    controls.banner->setScaledContents(true);

    // A child of the banner, so its geometry is relative to the banner and it draws over it.
    controls.headerLinks = MakeLabel(controls.banner, "简单超文本框", QString::fromUtf8(kHeaderLinks),
                                     QRect(576, 49, 210, 14));
    controls.headerLinks->setTextFormat(Qt::RichText);
    controls.headerLinks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls.headerLinks->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // A click on a link does not open its href; the label only emits linkActivated.
    controls.headerLinks->setOpenExternalLinks(false);
    controls.headerLinks->setCursor(Qt::PointingHandCursor);

    controls.previewFrame = MakeGroupBox(window, "分组框_条码预览", "条码预览", QRect(5, 80, 595, 158));
    // The view shows the session's canvas; MainWindow keeps it in step through the canvas change
    // listener.
    controls.canvasView = new CanvasView(canvas, controls.previewFrame);
    controls.canvasView->setObjectName(QStringLiteral("条型码"));

    controls.knowledgeFrame = MakeGroupBox(window, "分组框4", "条码知识", QRect(610, 80, 214, 158));
    controls.knowledgeText = MakeLabel(controls.knowledgeFrame, "标签_说明", QString::fromUtf8(kKnowledgeText),
                                       QRect(10, 17, 194, 134));
    controls.knowledgeText->setWordWrap(true);
    controls.fileDialog = new CommonFileDialog(controls.knowledgeFrame);
    controls.fileDialog->setObjectName(QStringLiteral("通用对话框"));

    // Both are 848 wide, wider than the 834 window, so they reach its right edge and are clipped
    // there.
    MakeDivider(window, "标签12", QRect(0, 244, 848, 4));
    MakeDivider(window, "标签6", QRect(1, 278, 848, 4));
}

void BuildToolbarBand(QWidget* window, MainWindowControls& controls)
{
    controls.toolbar = Place(new Toolbar(window), "工具条", QRect(5, 251, 596, 25));
}

void BuildPages(QWidget* window, LabelSession& session, MainWindowControls& controls)
{
    controls.pages = Place(new QTabWidget(window), "选择夹", QRect(4, 280, 821, 309));

    // Created without a parent; addTab reparents the page into the tab control.
    auto* dataPage = new QWidget;
    dataPage->setObjectName(QStringLiteral("选择夹_条码数据"));
    controls.dataTable = CreateTableControl(session.dataTable(), QStringLiteral("表格_数据"), dataPage,
                                            QRect(1, 9, 595, 268));
    BuildBatchPanel(dataPage, controls);
    controls.pages->addTab(dataPage, QStringLiteral("条码数据"));

    auto* layoutPage = new QWidget;
    layoutPage->setObjectName(QStringLiteral("选择夹_条码排版"));
    controls.layoutTable = CreateTableControl(session.layoutTable(), QStringLiteral("表格_排版"), layoutPage,
                                              QRect(1, 9, 819, 268));
    controls.pages->addTab(layoutPage, QStringLiteral("条码排版"));

    controls.pages->setCurrentIndex(kDataPage);
}

void BuildProgressBand(QWidget* window, MainWindowControls& controls)
{
    // The tab control reaches below the lower divider: created after it, the divider and
    // the progress bar lie above it.
    QLabel* divider = MakeDivider(window, "标签7", QRect(-4, 562, 848, 4));
    // Parented to the divider, so it lives as long as the divider; it shortens both tables to end
    // above the divider whenever their pages move, resize or are shown.
    new TablesAboveDivider(divider, {controls.dataTable, controls.layoutTable});
    controls.progressBar = Place(new QProgressBar(window), "进度条", QRect(5, 568, 817, 12));
    // A percent range; the bar starts empty and shows no percentage text.
    controls.progressBar->setRange(0, 100);
    controls.progressBar->setValue(0);
    controls.progressBar->setTextVisible(false);
}
