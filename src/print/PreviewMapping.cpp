#include "PreviewMapping.h"

void SetPreviewMapping(DeviceContext& dc, int zoom)
{
    dc.SetMapMode(MapMode::LoMetric);
    dc.SetMapMode(MapMode::Anisotropic);
    const QSize window = dc.GetWindowExt();
    const QSize viewport = dc.GetViewportExt();
    dc.SetViewportOrg(QPoint(0, 0));
    dc.SetWindowOrg(QPoint(0, 0));
    if (zoom <= 0)
        zoom = 1000;
    // Scale both extents up before dividing by the zoom, so that a zoom of 1300 is not a
    // zoom of 1302 by the truncation of a small window extent.
    const long long scale = 1000;
    const long long width = (long long)window.width() * scale * 1000 / zoom;
    const long long height = -(long long)window.height() * scale * 1000 / zoom;
    dc.SetWindowExt(QSize(int(width), int(height)));
    dc.SetViewportExt(QSize(int(viewport.width() * scale), int(viewport.height() * scale)));
}

PaperPlacement PlacePaper(const PaperGeometry& geometry, int clientWidthLogical, int horizontalPosition,
                          int verticalPosition)
{
    constexpr int kDeskMargin = 50;
    int left = (clientWidthLogical - geometry.paperWidth) / 2;
    if (left < kDeskMargin)
        left = kDeskMargin;
    left -= horizontalPosition;
    const int top = kDeskMargin - verticalPosition;
    PaperPlacement placement;
    placement.paper = {left, top, left + geometry.paperWidth, top + geometry.paperHeight};
    placement.printableOrigin = {left + geometry.leftOffset, top + geometry.topOffset};
    return placement;
}
