#pragma once
#include "barcode/Code39.h"
#include "batch/LabelImageList.h"
#include "barcode/LabelCanvas.h"
#include "barcode/LabelRenderer.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

// What the application keeps beside its main window for the whole run.
struct ApplicationState {
    // Height scale of every rendered barcode; set when the main window is created.
    int moduleScale = kModuleScale;
    // Created empty; filled when the main window is created.
    Code39PatternTable patterns;
    // Emptied and filled by a label run; read by the sheet layout and the export.
    LabelImageList labelImages;
    // The off-screen picture behind "条型码".
    LabelCanvas canvas;
    // The models behind "表格_数据" and "表格_排版", created from their designed looks.
    std::unique_ptr<CGridCtrl> dataTable = CreateDesignedTable(DataTableDesign());
    std::unique_ptr<CGridCtrl> layoutTable = CreateDesignedTable(LayoutTableDesign());
};
