#include "PreviewZoom.h"

#include <algorithm>

namespace PreviewZoom {

int Stepped(int zoom, int amount) { return std::clamp(zoom + amount, kMinimum, kMaximum); }

int Fitted(QSize paperAndDeskPixels, QSize clientPixels, FitMode mode)
{
    const bool width = mode == FitMode::Width;
    const long long paper = width ? paperAndDeskPixels.width() : paperAndDeskPixels.height();
    const long long client = width ? clientPixels.width() : clientPixels.height();
    // A paper that measures nothing on this screen cannot be fitted: keep the smallest zoom.
    if (paper <= 0 || client <= 0)
        return kMinimum;
    const long long zoom = client * 1000 / paper;
    return int(std::clamp<long long>(zoom, kMinimum, 1'000'000));
}

} // namespace PreviewZoom
