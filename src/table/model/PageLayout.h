#pragma once
#include <QPoint>
#include <cstdint>

// How the last begin step of the page renderer laid the table out on a page, kept with
// the table for the page drawing and the preview.
struct PageLayout {
    int paperWidthPixels = 0; // the printable area on the device
    int paperHeightPixels = 0;
    int pageWidth = 0; // table units
    int pageHeight = 0;
    // The seven margins in table units.
    int header = 0;
    int footer = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int headingGap = 0;
    // The heading rows' height and the heading columns' width, summed once here for the
    // body's room and for every page's drawing.
    int64_t fixedRowsHeight = 0;
    int64_t fixedColumnsWidth = 0;
    int bodyHeight = 0;
    int columnAreaWidth = 0;
    int pageCount = 0;
};

// What printing and the preview keep in the table between their steps.
struct TablePrintState {
    PageLayout layout;
    // Tenths of a millimetre per display pixel of the screen the table last painted on
    // (or the preview last paginated on); 0 until then.
    float displayTenthsPerUnit = 0.0f;
    // Set while the preview draws a page: cell margins follow the preview's rule.
    bool previewFlag = false;
    // Written by the preview before each rendering.
    int previewPrintableWidthTenths = 0;
    int previewPrintableHeightTenths = 0;
    QPoint previewPrintableOrigin; // device pixels of the view
};
