#pragma once
#include "barcode/LabelCanvas.h"
#include "batch/BatchFeedback.h"
#include "batch/DataTable.h"
#include "batch/LabelRun.h"
#include "batch/SerialRows.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

#include <memory>

// A label sheet as the window makes it: serial rows 1.., four copies each, in four columns.
inline std::unique_ptr<CGridCtrl> MakeLabelSheet(int rows)
{
    BatchFeedback quiet;
    std::unique_ptr<CGridCtrl> data = CreateDesignedTable(DataTableDesign());
    InitDataTable(*data);
    SerialRunInputs inputs;
    inputs.serial = "1";
    inputs.rowCount = QByteArray::number(rows);
    inputs.copies = "4";
    GenerateSerialRows(*data, inputs, quiet);
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
    LabelCanvas canvas;
    LabelImageList images;
    GenerateLabels(*data, *sheet, canvas, LabelRenderSettings{}, GbkText("4"), images, quiet);
    return sheet;
}
