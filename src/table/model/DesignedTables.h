#pragma once
#include "DesignRecord.h"
#include "GridCtrl.h"

#include <memory>

// The designed look of the two tables of the main window.
DesignRecord DataTableDesign();   // 表格_数据: one heading row and column, three columns
DesignRecord LayoutTableDesign(); // 表格_排版: no headings, one column, not editable

// Gives a freshly constructed table its designed values, in the order the window runtime
// applies them: colours and switches, default sizes, counts, heading counts, editing and
// printing switches, then the print and selection properties. The design becomes the
// table's DesignRecord.
void ApplyDesign(CGridCtrl& table, const DesignRecord& design);

std::unique_ptr<CGridCtrl> CreateDesignedTable(const DesignRecord& design);
