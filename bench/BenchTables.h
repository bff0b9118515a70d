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
#include <sys/resource.h>

// The tables the benchmarks measure, made as the operator makes them: the data table by a
// serial run (生成流水数据), the label sheet by a label run (生成条形码) in four columns.

inline SerialRunInputs BenchSerialRun(int rows, int copies = 4, const QByteArray& serial = "1",
                                      const QByteArray& prefix = {})
{
    SerialRunInputs inputs;
    inputs.serial = serial;
    inputs.prefix = prefix;
    inputs.rowCount = QByteArray::number(rows);
    inputs.copies = QByteArray::number(copies);
    return inputs;
}

inline std::unique_ptr<CGridCtrl> BenchDataTable(const SerialRunInputs& run)
{
    BatchFeedback quiet;
    std::unique_ptr<CGridCtrl> data = CreateDesignedTable(DataTableDesign());
    InitDataTable(*data);
    GenerateSerialRows(*data, run, quiet);
    return data;
}

inline std::unique_ptr<CGridCtrl> BenchLabelSheet(const SerialRunInputs& run)
{
    BatchFeedback quiet;
    const std::unique_ptr<CGridCtrl> data = BenchDataTable(run);
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
    LabelCanvas canvas;
    LabelImageList images;
    GenerateLabels(*data, *sheet, canvas, LabelRenderSettings{}, GbkText("4"), images, quiet);
    return sheet;
}

// The largest resident set of the process so far, in megabytes (Linux reports kilobytes).
inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
