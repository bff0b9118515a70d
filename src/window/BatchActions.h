#pragma once
#include "batch/CodeList.h"

// What the toolbar commands ask of the batch panel: the data table's first state (清空 on
// the data page) and a label run as its button makes one (排版 without a sheet). The batch
// controller implements it; commands and tests take it by reference.
class BatchActions {
public:
    virtual ~BatchActions() = default;
    // Gives the data table its three columns and heading row, leaving only that row.
    virtual void InitDataTable() = 0;
    // Renders every copy of every data row, lays out the sheet and applies the toolbar set
    // of a label run.
    virtual void GenerateLabels() = 0;
    // Draws the preview anew from what the panel holds: after the 设置 window changed how
    // labels are made, the operator sees the label as a run would make it now.
    virtual void RefreshPreview() {}
    // The rows of a list in place of the data table's, as a serial run lays them out, with
    // the state a serial run leaves; a list with a fault is refused with its message and
    // nothing changed. True when the rows are in.
    virtual bool FillListRows(const CodeList& list) = 0;
};
