#pragma once
#include "gdi/DeviceContext.h"
#include "table/model/PageLayout.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

class CGridCtrl;

// What the caller and the renderer's steps pass between them for one document.
struct DocumentInfo {
    int firstPage = 1;
    int lastPage = 0;    // set by the begin step to the page count
    int currentPage = 0; // set to 1 by the begin step, then by the caller before each page
    GRect drawRect;      // the band being drawn, for the header and footer routines
};

// Puts a table on numbered pages of a device context: the begin step paginates, the
// draw-page step draws one page, the end step lets go of the print font. Print and
// preview run the same steps, so they share one layout and one page count; the layout,
// the display scale and the preview flag are kept in the table.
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
    // preview before each rendering).
    void BeginPreview(DeviceContext* dc, DocumentInfo* info);
    void DrawPreviewPage(DeviceContext* dc, DocumentInfo* info);
    void End(DeviceContext* dc, DocumentInfo* info);

    // The row page p begins with (pages from 1); the row count when p lies beyond the rows.
    // After a begin step, from the page starts it counted; else paginates for this one page.
    int FirstRowOfPage(int page) const;
    const PageLayout& Layout() const;
    int PageCount() const { return Layout().pageCount; }

    // The footer's date; the local date unless a test fixes it.
    void SetClock(std::function<QDate()> today) { today_ = std::move(today); }

private:
    void Begin(DeviceContext& dc, DocumentInfo& info, bool previewMode);
    void Draw(DeviceContext& dc, DocumentInfo& info, bool previewMode);
    GdiFontSpec PrintFont() const;
    // Every page's first row for the layout in the table, in one pass.
    void CountPageStarts();
    // Whether those starts are the layout's: the preview draws with the paper's body height.
    bool StartsMatchLayout() const;

    CGridCtrl& table_;
    // Counted once per document: a page's first row never comes from walking the rows
    // before it, which made printing a long table quadratic.
    std::vector<int> pageStarts_;
    int64_t startsBodyHeight_ = 0;
    size_t startsRowCount_ = 0;
    int startsFixedRows_ = -1;
    // Made by the begin step, dropped by the end step.
    std::optional<GdiFontSpec> printFont_;
    std::function<QDate()> today_;
};
