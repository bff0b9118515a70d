#include "CalibrationPage.h"

#include "PageRecorder.h"
#include "PrintPages.h"
#include "PrinterPlatform.h"
#include "gdi/DrawTextFlags.h"
#include "settings/PrinterCalibration.h"

#include <QPageSize>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Millimetres on the paper as the printer's device pixels, counted from the paper's edge
// (the device's origin is the printable area's corner).
class PaperMillimetres {
public:
    explicit PaperMillimetres(const DeviceCaps& caps) : caps_(caps), paper_(NominalPaper(caps)) {}

    int X(double mm) const { return int(std::lround(mm * caps_.logPixelsX / 25.4)) - caps_.physicalOffsetX; }
    int Y(double mm) const { return int(std::lround(mm * caps_.logPixelsY / 25.4)) - caps_.physicalOffsetY; }
    int Width(double mm) const { return std::max(1, int(std::lround(mm * caps_.logPixelsX / 25.4))); }
    int Height(double mm) const { return std::max(1, int(std::lround(mm * caps_.logPixelsY / 25.4))); }
    double PaperWidthMm() const { return paper_.width(); }
    double PaperHeightMm() const { return paper_.height(); }

private:
    // Paper reaches the device in whole points or pixels: A4 is 209.9 mm wide there. The
    // page is meant for the paper's nominal size.
    static QSizeF NominalPaper(const DeviceCaps& caps)
    {
        const QSizeF device(caps.physicalWidth * 25.4 / std::max(1, caps.logPixelsX),
                            caps.physicalHeight * 25.4 / std::max(1, caps.logPixelsY));
        QPageSize named(device, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        if (named.id() == QPageSize::Custom)
            named = QPageSize(device.transposed(), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        if (named.id() == QPageSize::Custom) {
            // Paper of the operator's own size is given in millimetres, mostly whole.
            auto nearest = [](double mm) {
                const double whole = std::round(mm);
                return std::abs(mm - whole) < 0.25 ? whole : std::round(mm * 10) / 10;
            };
            return QSizeF(nearest(device.width()), nearest(device.height()));
        }
        QSizeF nominal = named.size(QPageSize::Millimeter);
        if ((nominal.width() > nominal.height()) != (device.width() > device.height()))
            nominal.transpose();
        return nominal;
    }

    DeviceCaps caps_;
    QSizeF paper_;
};

constexpr double kLineMm = 0.2;
constexpr double kCrossArmMm = 8.0;

// On label paper the crosshairs 20 mm from each corner come close to each other: their
// arms shrink so that they never run into one another.
double CrossArm(const PaperMillimetres& mm)
{
    return std::min(kCrossArmMm, std::min(mm.PaperWidthMm(), mm.PaperHeightMm()) / 8);
}

void Fill(DeviceContext& dc, const GRect& rect) { dc.DrawFill(rect, Qt::black); }

// A crosshair centred exactly on the point, its lines kLineMm wide.
void DrawCross(DeviceContext& dc, const PaperMillimetres& mm, double x, double y)
{
    const double arm = CrossArm(mm);
    const int cx = mm.X(x), cy = mm.Y(y);
    const int halfX = mm.Width(kLineMm) / 2, halfY = mm.Height(kLineMm) / 2;
    Fill(dc, {mm.X(x - arm), cy - halfY, mm.X(x + arm), cy - halfY + mm.Height(kLineMm)});
    Fill(dc, {cx - halfX, mm.Y(y - arm), cx - halfX + mm.Width(kLineMm), mm.Y(y + arm)});
}

void SelectTextFont(DeviceContext& dc, double emMm)
{
    GdiFontSpec font;
    font.height = -int(std::lround(emMm * dc.Caps().logPixelsY / 25.4));
    font.faceName = QStringLiteral("宋体");
    dc.SelectFont(font);
}

// Ticks every millimetre from the paper's edge, longer every 5 and 10, numbered every 10.
void DrawRulers(DeviceContext& dc, const PaperMillimetres& mm)
{
    SelectTextFont(dc, 2.2);
    const int width = int(mm.PaperWidthMm()), height = int(mm.PaperHeightMm());
    auto tick = [](int at) { return at % 10 == 0 ? 5.0 : at % 5 == 0 ? 3.5 : 2.0; };
    for (int x = 0; x <= width; ++x) {
        Fill(dc, {mm.X(x), mm.Y(0), mm.X(x) + mm.Width(0.15), mm.Y(tick(x))});
        if (x % 10 == 0 && x > 0) {
            GRect label{mm.X(x) + mm.Width(0.5), mm.Y(3.0), mm.X(x + 9), mm.Y(6.5)};
            dc.DrawText(QString::number(x), label,
                        DrawTextFlag::Left | DrawTextFlag::SingleLine | DrawTextFlag::NoPrefix);
        }
    }
    for (int y = 0; y <= height; ++y) {
        Fill(dc, {mm.X(0), mm.Y(y), mm.X(tick(y)), mm.Y(y) + mm.Height(0.15)});
        if (y % 10 == 0 && y > 0) {
            GRect label{mm.X(5.5), mm.Y(y) - mm.Height(1.2), mm.X(15), mm.Y(y) + mm.Height(1.5)};
            dc.DrawText(QString::number(y), label,
                        DrawTextFlag::Left | DrawTextFlag::SingleLine | DrawTextFlag::NoPrefix);
        }
    }
}

QString Instructions(const QString& printerName, const PrinterCalibration& c, double widthMm, double heightMm)
{
    const int inset = kCalibrationCrossInsetMm;
    const QString name = printerName.isEmpty() ? QStringLiteral("PDF") : printerName;
    QStringList lines;
    lines << QStringLiteral("打印机校准页:%1,纸张 %2 × %3 毫米")
                 .arg(name)
                 .arg(widthMm, 0, 'g', 6)
                 .arg(heightMm, 0, 'g', 6);
    lines << QStringLiteral("本页已按当前校准打印:偏移 X %1 毫米、Y %2 毫米,缩放 X %3%、Y %4%。")
                 .arg(FormatTenths(c.offsetX), FormatTenths(c.offsetY), FormatTenths(c.scaleX), FormatTenths(c.scaleY));
    lines << QStringLiteral(
                 "1. 缩放:用直尺量出上方两个十字中心的距离,应为 %1 毫米;新的 X 缩放 = 当前 X 缩放 × %1 ÷ 实测值。"
                 "左侧两个十字的距离应为 %2 毫米,Y 缩放同样计算。")
                 .arg(widthMm - 2 * inset, 0, 'g', 6)
                 .arg(heightMm - 2 * inset, 0, 'g', 6);
    lines << QStringLiteral("2. 偏移:量出左上角十字中心到纸张左边和上边的距离,应各为 %1 毫米。"
                            "实测多出几毫米,就从偏移中减去几毫米;不足则加上(向右、向下为正)。")
                 .arg(inset);
    lines << QStringLiteral("3. 在「设置 → 打印机」中选中 %1,填入新的偏移和缩放后按确定;或运行:").arg(name);
    // A line of its own, so that the command is never broken inside an option.
    lines << QStringLiteral("    vennory calibrate --printer %1 --set-offset X,Y --set-scale X,Y").arg(name);
    lines << QStringLiteral("再打印一张校准页:各十字中心都应距纸边 %1 毫米,中间的十字应在纸张正中。").arg(inset);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void DrawCalibrationPage(DeviceContext& dc, const QString& printerName, const PrinterCalibration& calibration)
{
    const DeviceCaps& caps = dc.Caps();
    if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0 || caps.physicalWidth <= 0 || caps.physicalHeight <= 0)
        return;
    const PaperMillimetres mm(caps);
    const double width = mm.PaperWidthMm(), height = mm.PaperHeightMm();
    dc.SaveDC();
    dc.SetMapMode(MapMode::Text);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(0);
    DrawRulers(dc, mm);
    const double inset = kCalibrationCrossInsetMm;
    for (const double x : {inset, width - inset})
        for (const double y : {inset, height - inset})
            DrawCross(dc, mm, x, y);
    DrawCross(dc, mm, width / 2, height / 2);

    // The words go below the upper crosshairs and above the centre one, clear of the left
    // ruler's numbers, where the paper has room for them.
    const double left = 16, right = width - 16;
    const double top = inset + CrossArm(mm) + 2, bottom = height / 2 - CrossArm(mm) - 2;
    if (right - left >= 50 && bottom - top >= 25) {
        SelectTextFont(dc, std::clamp((right - left) / 45.0, 2.2, 4.0));
        GRect text{mm.X(left), mm.Y(top), mm.X(right), mm.Y(bottom)};
        dc.DrawText(Instructions(printerName, calibration, width, height), text,
                    DrawTextFlag::Left | DrawTextFlag::WordBreak | DrawTextFlag::NoPrefix);
    }
    dc.RestoreDC();
}

PrintResult PrintCalibrationPage(PrinterDevice& printer)
{
    // The stored calibration is read once and set on the printer, so that the words on the
    // page and the correction the document applies to it are the same one, even when the
    // settings change while the page is printed.
    const PrinterCalibration calibration = printer.Calibration();
    printer.SetCalibration(calibration);
    const QString name = printer.CalibrationName();
    PageSource page;
    page.pageCount = 1;
    page.drawPage = [&](PageRecorder& recorder, int64_t) { DrawCalibrationPage(recorder, name, calibration); };
    return PrintPages(printer, QStringLiteral("vennory calibration"), page);
}
