#pragma once
#include "DocumentInfo.h"
#include "gdi/DeviceContext.h"
#include "table/model/PageLayout.h"

#include <QDate>
#include <cstdint>

class CGridCtrl;

// Draws one page of a table with the layout of the begin step that ran just before on
// the same context: the header band with the title, the column headings, the row
// headings, the body rows with their grid lines, and the footer with the page number and
// the date. Every pen and font it selects is put back before it returns.
class PageDrawing {
public:
    PageDrawing(CGridCtrl& table, DeviceContext& dc, DocumentInfo& info, const GdiFontSpec& printFont, QDate today);

    // firstRow: the page's first row, as the pagination counted it.
    void Draw(bool previewMode, int firstRow);

private:
    // A block of cells drawn row by row from the current window origin.
    struct Rows {
        int first = 0;
        int end = 0;          // one past the last
        bool fitBody = false; // stop at the first row that would pass the body height
    };
    struct Columns {
        int first = 0;
        int end = 0;
        bool cut = false; // stop at the first column that would pass areaWidth
        int64_t areaWidth = 0;
        bool cutMerged = false; // merged rectangles end at the last column that fits
    };

    void DrawHeaderBand();
    void DrawFooterBand();
    void DrawRowHeadings(int firstRow);
    void DrawColumnHeadings();
    void DrawBlock(const Rows& rows, const Columns& columns, bool penPerRow);
    void DrawGridLines(int row, int column, const GRect& r, bool firstRowOnPage, bool lastColumnDrawn,
                       bool lastRowDrawn);
    GRect MergedRect(int row, int column, const GRect& cellRect, const Columns& columns) const;
    void DrawBandText(const QString& text, int32_t align);
    void SetOrigin(int64_t x, int64_t y);

    int RowHeight(int row) const;
    int ColumnWidth(int column) const;

    CGridCtrl& table_;
    DeviceContext& dc_;
    DocumentInfo& info_;
    const PageLayout& layout_;
    GdiFontSpec printFont_;
    QDate today_;
    GdiPen pen_;
};

// The footer's texts.
QString PageNumberText(int page, int pageCount);
QString FooterDateText(const QDate& date);
