#pragma once
#include "DocumentInfo.h"
#include "Pagination.h"
#include "gdi/DeviceContext.h"
#include "table/model/PageLayout.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

class CGridCtrl;

// Puts a table on numbered pages of a device context: the begin step lays the table out
// and paginates it once (PageBreaks), the draw-page step draws one page of those, the end
// step lets go of the print font. Print and preview run the same steps, so they share one
// layout and one page count; the layout, the display scale and the preview flag are kept
// in the table.
//
// The caller's order is fixed: Begin once, DrawPage for each wanted page with
// info.currentPage set, End. A missing context or document makes a step do nothing.
class PageRenderer {
public:
    explicit PageRenderer(CGridCtrl& table) : table_(table) {}

    // Print mode: the printable area is the device's (HORZRES x VERTRES).
    void BeginPrinting(DeviceContext* dc, DocumentInfo* info);
    void DrawPage(DeviceContext* dc, DocumentInfo* info);
    // Preview mode: the context is the preview view's, in 0.1 mm at the view's zoom; the
    // printable area and its origin come from the table's print state (written by the
    // preview before each rendering). With paperBreaks (the pages as the printer counts
    // them, PaperPageBreaks) the view shows those pages, with their body height and count,
    // and paginates nothing itself; without, it paginates on its own layout.
    void BeginPreview(DeviceContext* dc, DocumentInfo* info, const PageBreaks* paperBreaks = nullptr);
    void DrawPreviewPage(DeviceContext* dc, DocumentInfo* info);
    void End(DeviceContext* dc, DocumentInfo* info);

    // The row page p begins with (pages from 1); the row count when p lies beyond the rows.
    // After a begin step, from the pages it counted; else from the layout in the table.
    int FirstRowOfPage(int page) const;
    const PageLayout& Layout() const;
    int PageCount() const { return Layout().pageCount; }
    // The pages of the last begin step; before one, those of the layout in the table.
    PageBreaks Breaks() const;

    // The footer's date; the local date unless a test fixes it.
    void SetClock(std::function<QDate()> today) { today_ = std::move(today); }

private:
    void Begin(DeviceContext& dc, DocumentInfo& info, bool previewMode, const PageBreaks* paperBreaks);
    void Draw(DeviceContext& dc, DocumentInfo& info, bool previewMode);
    GdiFontSpec PrintFont() const;
    PageBreaks BreaksOfTableLayout() const;

    CGridCtrl& table_;
    // Counted once per layout: a page's first row never comes from walking the rows before
    // it, which made printing a long table quadratic.
    std::optional<PageBreaks> breaks_;
    // Made by the begin step, dropped by the end step.
    std::optional<GdiFontSpec> printFont_;
    std::function<QDate()> today_;
};
