/*
 * Test helpers for printing a grid control. They build device caps for a test printer, build a
 * table laid out for page-width printing, run one page of that table through PageRenderer on a
 * recording device context, and pick recorded operations of one kind. PrintPage drives the
 * renderer in the order BeginPrinting, DrawPage, End, with the page number placed in the
 * DocumentInfo before DrawPage. The renderer's clock is fixed, so a printed date cannot vary
 * between runs.
 */
#pragma once
#include "gdi/RecordingDeviceContext.h"
#include "gdi/TextRoutine.h"
#include "print/PageRenderer.h"
#include "table/model/GridCtrl.h"
#include "table/model/SystemColors.h"
#include "text/GbkText.h"

#include <QDate>
#include <memory>
#include <vector>

inline GbkText Gbk(const char* utf8) { return QStringToGbk(QString::fromUtf8(utf8)); }

// A printer whose pixels are tenths of a millimetre, so margins convert without rounding.
inline DeviceCaps PrinterCaps(int width, int height, int dpi = 254)
{
    DeviceCaps caps;
    // At the default 254 dpi, 254 pixels make one inch, or 25.4 mm, so each pixel is exactly a
    // tenth of a millimetre.
    caps.logPixelsX = dpi;
    caps.logPixelsY = dpi;
    caps.horzRes = width;
    caps.vertRes = height;
    // The physical size equals the resolution, so the whole sheet is counted as printable area.
    caps.physicalWidth = width;
    caps.physicalHeight = height;
    return caps;
}

// A table scaled to the page width, grid lines in both directions, nothing in the footer.
inline std::unique_ptr<CGridCtrl> PrintTable(int rows, int columns, int rowHeight, int columnWidth)
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(columns);
    table->SetRowCount(rows);
    for (int row = 0; row < rows; ++row)
        table->SetRowHeight(row, rowHeight, true);
    for (int column = 0; column < columns; ++column)
        table->SetColumnWidth(column, columnWidth, true);
    table->WriteProperty(GridProperty::SizeToWidth, 1);
    table->WriteProperty(GridProperty::LineType, 3);
    table->WriteProperty(GridProperty::LineWidth, 0);
    table->WriteProperty(GridProperty::LineColor, 0xC0C0C0);
    table->WriteProperty(GridProperty::PrintPageNo, 0);
    table->WriteProperty(GridProperty::PrintDate, 0);
    // One table unit is taken as one pixel of a 96-dpi display: 254 / 96 ≈ 2.65 tenths of a
    // millimetre.
    table->PrintState().displayTenthsPerUnit = 254.0f / 96.0f;
    return table;
}

// Begins a document on a recording printer and draws one page of it.
struct PrintedPage {
    std::vector<RecordedOp> ops;
    PageLayout layout;
    DocumentInfo info;
};

inline PrintedPage PrintPage(CGridCtrl& table, const DeviceCaps& caps, int page)
{
    RecordingDeviceContext dc(caps);
    PageRenderer renderer(table);
    // A fixed date keeps any date the renderer draws identical from run to run.
    renderer.SetClock([] { return QDate(2010, 8, 20); });
    PrintedPage printed;
    renderer.BeginPrinting(&dc, &printed.info);
    // Discards whatever BeginPrinting recorded, so the returned ops start with the requested
    // page's drawing.
    dc.Clear();
    printed.info.currentPage = page;
    renderer.DrawPage(&dc, &printed.info);
    renderer.End(&dc, &printed.info);
    printed.ops = dc.Ops();
    printed.layout = renderer.Layout();
    return printed;
}

// Copies every operation of the given kind, keeping the order in which they were recorded.
inline std::vector<RecordedOp> OpsOfKind(const std::vector<RecordedOp>& ops, RecordedOp::Kind kind)
{
    std::vector<RecordedOp> found;
    for (const RecordedOp& op : ops)
        if (op.kind == kind)
            found.push_back(op);
    return found;
}
