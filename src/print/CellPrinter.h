#pragma once
#include "gdi/DeviceContext.h"
#include "table/model/LogFont.h"

class CGridCtrl;

// Draws the cell (row, column) on paper into rect (table units under the page mapping;
// the merged rectangle for a merged range's anchor): its colours, the outline of heading
// cells, the diagonal lines, then either its picture by the column's picture mode or its
// text. The cell margin shrinks the rectangle by the rule of the table's preview flag.
// False when nothing could be drawn: no context, no such cell, an empty rectangle. The
// context's state is the same afterwards.
bool PrintCell(DeviceContext* dc, const CGridCtrl& table, int row, int column, const GRect& rect);

// A line with the selected pen, the end point left out as LineTo leaves it: the one way
// the page drawing and the cells draw their grid, outlines and diagonals.
void PrintLine(DeviceContext& dc, int x1, int y1, int x2, int y2);

// How many table units the cell margin takes from each side on this device: margins are
// screen pixels, so in print mode they go through the display scale, in the preview
// (whose units are tenths of a millimetre) through the device's resolution. Truncated;
// anything without a finite value, or below 0, gives 0.
int PrintedCellMargin(int32_t margin, int logPixelsX, bool previewMode, double displayTenthsPerUnit);
