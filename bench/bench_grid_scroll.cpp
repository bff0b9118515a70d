#include "BenchTables.h"
#include "table/model/GridCtrl.h"
#include "table/widget/GridWidget.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

// One frame of the grid on screen: the data table of 100,000 serial rows against the
// label sheet of 100,000 one-bit label pictures, in a window of a usual size. Both have
// to scroll alike; a frame is the whole viewport painted, as after a scroll.

namespace {

const QSize kViewport(1000, 560);

// 100,000 serial rows, as 按钮_生成流水数据 leaves the data table.
CGridCtrl& TextTable()
{
    static std::unique_ptr<CGridCtrl> table = MakeDataTable(SerialRun(100000, 4, "100001", "SN2026-"));
    return *table;
}

// 25,000 rows of four copies in four columns: 100,000 labels, four cells to a picture.
CGridCtrl& LabelSheet()
{
    static std::unique_ptr<CGridCtrl> sheet = MakeLabelSheet(SerialRun(25000, 4, "100001", "SN2026-"));
    return *sheet;
}

enum class Table { Text, Labels };

CGridCtrl& TableOf(Table which) { return which == Table::Text ? TextTable() : LabelSheet(); }

// A shown grid whose viewport is kViewport, whatever the scroll bars take.
std::unique_ptr<GridWidget> ShownGrid(CGridCtrl& table)
{
    auto grid = std::make_unique<GridWidget>(table);
    grid->resize(kViewport);
    grid->show();
    QCoreApplication::processEvents();
    for (int pass = 0; pass < 3 && grid->viewport()->size() != kViewport; ++pass) {
        grid->resize(grid->size() + kViewport - grid->viewport()->size());
        QCoreApplication::processEvents();
    }
    return grid;
}

// What the window system would get: the viewport painted into an image of the screen's format.
void PaintFrame(GridWidget& grid, QImage& frame)
{
    grid.viewport()->render(&frame, QPoint(), QRegion(), QWidget::RenderFlags());
}

void WheelNotch(GridWidget& grid, int direction)
{
    const QPointF at(kViewport.width() / 2, kViewport.height() / 2);
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * direction), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
}

void Counters(benchmark::State& state, const GridWidget& grid)
{
    state.counters["rows"] = grid.Table().GetRowCount();
    state.counters["view_w"] = grid.viewport()->width();
    state.counters["view_h"] = grid.viewport()->height();
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Arg 0: the table; arg 1: where, in hundredths of the scroll range (0 top, 50 middle, 100 end).
void BM_GridRepaint(benchmark::State& state)
{
    const Table which = Table(state.range(0));
    std::unique_ptr<GridWidget> grid = ShownGrid(TableOf(which));
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(int(int64_t(bar->maximum()) * state.range(1) / 100));
    QImage frame(grid->viewport()->size(), QImage::Format_RGB32);
    PaintFrame(*grid, frame);
    for (auto _ : state) {
        PaintFrame(*grid, frame);
        benchmark::ClobberMemory();
    }
    Counters(state, *grid);
}

// One wheel notch down (back up at the end), then the frame it shows, from the middle.
void BM_GridWheelStep(benchmark::State& state)
{
    const Table which = Table(state.range(0));
    std::unique_ptr<GridWidget> grid = ShownGrid(TableOf(which));
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QImage frame(grid->viewport()->size(), QImage::Format_RGB32);
    int direction = 1;
    for (auto _ : state) {
        const int before = bar->value();
        WheelNotch(*grid, direction);
        if (bar->value() == before) {
            direction = -direction;
            WheelNotch(*grid, direction);
        }
        PaintFrame(*grid, frame);
        benchmark::ClobberMemory();
    }
    Counters(state, *grid);
}

// One press of the scroll bar's arrow (arg 1: 0), or one page (arg 1: 1: every row on
// show is new, so is every picture), then the frame it shows; from the middle, turning
// back at either end.
void BM_GridScrollBarStep(benchmark::State& state)
{
    const Table which = Table(state.range(0));
    std::unique_ptr<GridWidget> grid = ShownGrid(TableOf(which));
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QImage frame(grid->viewport()->size(), QImage::Format_RGB32);
    const bool page = state.range(1) != 0;
    QAbstractSlider::SliderAction forward = page ? QAbstractSlider::SliderPageStepAdd
                                                 : QAbstractSlider::SliderSingleStepAdd;
    QAbstractSlider::SliderAction back = page ? QAbstractSlider::SliderPageStepSub
                                              : QAbstractSlider::SliderSingleStepSub;
    for (auto _ : state) {
        const int before = bar->value();
        bar->triggerAction(forward);
        if (bar->value() == before) {
            std::swap(forward, back);
            bar->triggerAction(forward);
        }
        PaintFrame(*grid, frame);
        benchmark::ClobberMemory();
    }
    Counters(state, *grid);
}

} // namespace

BENCHMARK(BM_GridRepaint)
    ->ArgNames({"labels", "at"})
    ->ArgsProduct({{int(Table::Text), int(Table::Labels)}, {0, 50, 100}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridWheelStep)
    ->ArgNames({"labels"})
    ->Arg(int(Table::Text))
    ->Arg(int(Table::Labels))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollBarStep)
    ->ArgNames({"labels", "page"})
    ->ArgsProduct({{int(Table::Text), int(Table::Labels)}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
