#include "MainWindow.h"

#include "ApplicationState.h"
#include "BatchController.h"
#include "CanvasView.h"
#include "CommandController.h"
#include "EditBox.h"
#include "LivePreview.h"
#include "MainWindowParts.h"
#include "QtUiPrompts.h"
#include "Resources.h"
#include "Toolbar.h"
#include "WindowStyle.h"
#include "home/SerialNumberFile.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>

MainWindow::MainWindow(ApplicationState& state, ProgramDirectory home, QWidget* parent)
    : QWidget(parent), state_(state), home_(std::move(home))
{
    LoadApplicationResources();
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Vennoryv5.0"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/vennory.png")));
    setFixedSize(kWidth, kHeight);
    ApplyWindowStyle(*this);

    BuildHeader(this, state_.canvas, controls_);
    BuildToolbarBand(this, controls_);
    BuildLayoutEditors(this, controls_);
    BuildPages(this, state_, controls_);
    BuildProgressBand(this, controls_);

    connect(controls_.toolbar, &Toolbar::buttonClicked, this,
            [this](int position) { dispatcher_.Dispatch(position); });

    CanvasView* view = controls_.canvasView;
    state_.canvas.SetChangeListener([view] { view->SyncWithCanvas(); });
    connect(controls_.serialField, &EditBox::changed, this, &MainWindow::RefreshPreview);

    ownPrompts_ = std::make_unique<QtUiPrompts>(this);
    prompts_ = ownPrompts_.get();
    batch_ = std::make_unique<BatchController>(*this);
    commands_ = std::make_unique<CommandController>(*this, *batch_);

    OnCreated();
}

MainWindow::~MainWindow()
{
    // Destroying the window hides it, which takes the focus from an edit box and may
    // normalise its text: that change must not reach a MainWindow that is half gone.
    controls_.serialField->disconnect(this);
    controls_.toolbar->disconnect(this);
    // The canvas outlives the window; its listener must not call a view that is gone.
    state_.canvas.SetChangeListener({});
}

BatchActions& MainWindow::batch() { return *batch_; }

void MainWindow::SetToolbarEnables(const ToolbarEnables& flags) { controls_.toolbar->SetEnables(flags); }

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

void MainWindow::RefreshPreview()
{
    // A label run owns the canvas until it ends: the sheet takes its cell size from the
    // last label drawn there, so a field tidied on focus loss must not draw over it.
    if (batch_ && batch_->LabelRunInProgress())
        return;
    RenderPreview(state_, controls_.serialField->text(), controls_.previewFrame->width(), ScreenDpiY(*this));
}

void MainWindow::OnCreated()
{
    state_.moduleScale = kModuleScale;
    if (state_.patterns.size() == 0)
        FillPatternTable(state_.patterns);
    batch_->InitDataTable();
    // The serial field's change event draws the first preview.
    controls_.serialField->SetText(GbkToQString(ReadSerialNumberFile(home_.SerialNumberFile())));
}
