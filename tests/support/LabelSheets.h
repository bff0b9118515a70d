#pragma once
#include "barcode/LabelCanvas.h"
#include "batch/BatchFeedback.h"
#include "batch/DataTable.h"
#include "batch/LabelRun.h"
#include "batch/SerialRows.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"

#include <QByteArray>
#include <memory>

// Tables made as the operator makes them, for the tests and the benchmarks alike: the data
// table by a serial run (生成流水数据), the label sheet by a label run (生成条形码) in four
// columns. Header-only, so that the benchmarks need nothing else of the tests.

inline SerialRunInputs SerialRun(int rows, int copies = 4, const QByteArray& serial = "1",
                                 const QByteArray& prefix = {})
{
    SerialRunInputs inputs;
    inputs.serial = serial;
    inputs.prefix = prefix;
    inputs.rowCount = QByteArray::number(rows);
    inputs.copies = QByteArray::number(copies);
    return inputs;
}

inline std::unique_ptr<CGridCtrl> MakeDataTable(const SerialRunInputs& run)
{
    BatchFeedback quiet;
    std::unique_ptr<CGridCtrl> data = CreateDesignedTable(DataTableDesign());
    InitDataTable(*data);
    GenerateSerialRows(*data, run, quiet);
    return data;
}

inline std::unique_ptr<CGridCtrl> MakeLabelSheet(const SerialRunInputs& run)
{
    BatchFeedback quiet;
    const std::unique_ptr<CGridCtrl> data = MakeDataTable(run);
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
    LabelCanvas canvas;
    LabelImageList images;
    GenerateLabels(*data, *sheet, canvas, LabelRenderSettings{}, GbkText("4"), images, quiet);
    return sheet;
}

// Serial rows 1.., four copies each.
inline std::unique_ptr<CGridCtrl> MakeLabelSheet(int rows) { return MakeLabelSheet(SerialRun(rows)); }
