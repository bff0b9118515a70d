#pragma once
#include "PrintOutcome.h"
#include "gdi/DeviceContext.h"
#include "settings/LabelOptions.h"
#include "text/GbkText.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class PageCheck;
class PrinterDevice;
struct StockProduct;

// Printing a label run onto label stock: each label of the run on the next die-cut place of
// the product's sheets, drawn at the printer's own resolution, nothing else on the page.

// How far from a label's edge the symbol keeps when the product does not say. Office
// printers place a sheet within about a millimetre of where they should; 1.5 mm keeps the
// bars off the die-cut edge through that without costing a small label its modules.
inline constexpr double kDefaultStockMarginMm = 1.5;

// What a print onto label stock is asked to do.
struct StockPrintRequest {
    // The labels of the run in run order, each copy as a label of its own.
    QList<GbkText> texts;
    // The product; null: one label a page, the page being the label (a label printer's roll).
    const StockProduct* product = nullptr;
    // The label position of the first sheet the first label goes to, from 1.
    int start = 1;
    // Each label position's die-cut outline printed too.
    bool outlines = false;
    // How each symbol and caption is made, as on the label pictures of the run.
    LabelOptions options;
};

struct StockPrintResult {
    PrintResult result{PrintOutcome::Failed};
    int pages = 0;
    // Labels whose modules could not get one whole dot each, drawn squeezed: a warning.
    int squeezedLabels = 0;
};

// Where one label's symbol and caption go, in device pixels.
struct StockLabelLayout {
    // Whole device dots a module is wide; 0 when the symbol had to be squeezed.
    int moduleDots = 0;
    // The symbol with its quiet zones, as high as the bars.
    GRect bars;
    // The caption's line under the bars; its font is captionEm device pixels high.
    GRect caption;
    int captionEm = 0;
    bool Squeezed() const { return moduleDots == 0; }
};

// Lays out a symbol of moduleCount modules (quiet zones included) in a label's device
// rectangle, keeping marginX / marginY device pixels from its edges; dpiY sizes the caption.
// The symbol is centred on the label both ways, the caption's line under it.
StockLabelLayout LayOutStockLabel(const GRect& label, int moduleCount, int marginX, int marginY, int dpiY);

// Draws text's Code 39 symbol and its caption in the label's device rectangle, keeping
// marginMm from its edges. False when the symbol had to be squeezed. With label options the
// symbol's units (ModuleGeometryFor) take the place of modules.
bool DrawStockLabel(DeviceContext& dc, const GRect& label, const GbkText& text, double marginMm,
                    const LabelOptions& options = {});

// A rectangle in millimetres from the paper's top-left edge as the device's pixels (whose
// origin is the printable area's corner).
GRect PaperMmToDevice(const DeviceCaps& caps, const QRectF& mm);

// The paper of a device in millimetres, as its pixels give it.
QSizeF DevicePaperMm(const DeviceCaps& caps);

// Why paper of this size cannot hold the product's labels, in words; empty when it can.
// Paper reaches a device in whole points or pixels: half a millimetre is allowed for that.
QString StockPaperProblem(const StockProduct& product, const QSizeF& paperMm);

// Why a start position is not one of the product's sheet, in words; empty when it is.
QString StockStartProblem(const StockProduct* product, int start);

// Prints the request on the printer, one sheet (or one label) a page, only the labels of
// the page drawn and one page held at a time. LabelsLeftOut when the printer's paper cannot
// hold the product's labels; nothing is sent then. With a check, every page goes past it
// with its labels' places and texts.
StockPrintResult PrintOnStock(const StockPrintRequest& request, PrinterDevice& printer, const QString& documentName,
                              PageCheck* check = nullptr);
