#pragma once
#include "CurrentPrinter.h"
#include "PrintJob.h"
#include "StockPrintJob.h"
#include "settings/StockChoice.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class PrinterPlatform;
class StockLibrary;

// The label stock the window's 打印 and 预览 go onto: the choice of the settings with its
// product looked up in the label-template library, as `vennory sheet` looks up its --stock.
struct StockSelection {
    StockChoice choice;
    // Holds the product for as long as the selection is used.
    std::shared_ptr<const StockLibrary> library;
    // Null for the table and for one label a page.
    const StockProduct* product = nullptr;
    // Why nothing can be printed on the choice (the product is no longer in the library, the
    // start lies beyond a sheet's labels), as the operator's message; empty when it can.
    QString problem;

    bool PrintsTable() const { return choice.PrintsTable(); }
};

// The choice looked up in the library of this process's folders (read only for a product,
// and again only when a file of it changed). For the window's thread alone.
StockSelection SelectStock(const StockChoice& choice);

// Why the printer's paper cannot hold the selected product's labels, as the operator's
// message; empty when it can, and always for one label a page.
QString StockPaperMessage(const StockSelection& selection, const DeviceCaps& paper);

// 打印 onto label stock: the run's labels (in run order, each copy its own label) on the printer
// the operator confirms in the print dialog when askForPrinter, else on the current one, with
// its calibration. The selection must have no problem. Paper that cannot hold the product is
// refused before anything is sent (LabelsLeftOut, with StockPaperMessage as the reason).
StockPrintResult PrintRunOnStock(const StockSelection& selection, const QList<GbkText>& texts,
                                 const QString& documentName, PrinterPlatform& platform, CurrentPrinter& current,
                                 bool askForPrinter, const LabelOptions& options = {},
                                 const PageCheckFor& checkFor = {});

// The operator's message for a print onto label stock: the paper's own words when it was
// refused for its size, else the print job's usual message; nothing when all went well.
std::optional<QString> StockPrintMessage(const StockPrintResult& printed);

// The warning for labels printed with squeezed bars (too narrow for one printer dot a
// module); nothing when there were none.
std::optional<QString> SqueezedLabelsMessage(const StockPrintResult& printed);
