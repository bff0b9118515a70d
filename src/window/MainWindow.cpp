#include "MainWindow.h"

#include "BatchController.h"
#include "CommandController.h"
#include "LayoutEditors.h"
#include "MainWindowParts.h"
#include "Resources.h"
#include "ScreenDpi.h"
#include "WindowStyle.h"
#include "batch/LabelSession.h"
#include "window/widgets/CanvasView.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/QtUiPrompts.h"
#include "window/widgets/Toolbar.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>

MainWindow::MainWindow(LabelSession& session, ProgramDirectory home, QWidget* parent)
    : QWidget(parent), session_(session), home_(std::move(home))
{
    LoadApplicationResources();
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Vennoryv5.0"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/vennory.png")));
    setFixedSize(kWidth, kHeight);
    ApplyWindowStyle(*this);

    BuildHeader(this, session_.canvas(), controls_);
    BuildToolbarBand(this, controls_);
    BuildLayoutEditors(this, controls_);
    BuildPages(this, session_, controls_);
    BuildProgressBand(this, controls_);

    connect(controls_.toolbar, &Toolbar::buttonClicked, this, [this](int position) { dispatcher_.Dispatch(position); });

    CanvasView* view = controls_.canvasView;
    session_.canvas().SetChangeListener([view] { view->SyncWithCanvas(); });

    ownPrompts_ = std::make_unique<QtUiPrompts>(this);
    prompts_ = ownPrompts_.get();
    batch_ = std::make_unique<BatchController>(session_, *this);
    commands_ = std::make_unique<CommandController>(session_, *this, *batch_);

    OnCreated();
}

MainWindow::~MainWindow()
{
    // Destroying the window hides it, which takes the focus from an edit box and may
    // normalise its text. The controllers, and their bindings, are gone by then; a click
    // must not reach the dispatcher either.
    controls_.toolbar->disconnect(this);
    // The canvas outlives the window; its listener must not call a view that is gone.
    session_.canvas().SetChangeListener({});
}

BatchActions& MainWindow::batch() { return *batch_; }

void MainWindow::SetToolbarEnables(const ToolbarEnables& flags) { controls_.toolbar->SetEnables(flags); }

PreviewFrame MainWindow::previewFrame() const { return {controls_.previewFrame->width(), ScreenDpiY(*this)}; }

// The banner is 827 pixels wide in a window of 834: its last column continues to the
// window's edge, so the header reads as one band.
void MainWindow::paintEvent(QPaintEvent*)
{
    const QPixmap banner = controls_.banner->pixmap();
    if (banner.isNull())
        return;
    const QRect bannerRect = controls_.banner->geometry();
    const int left = bannerRect.right() + 1;
    const QRect rest(left, bannerRect.top(), width() - left, bannerRect.height());
    QPainter painter(this);
    painter.drawPixmap(rest, banner, QRect(banner.width() - 1, 0, 1, banner.height()));
}

void MainWindow::OnCreated()
{
    batch_->InitDataTable();
    batch_->ShowKeptSerial();
}
