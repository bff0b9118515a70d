/*
 * Fills the data table from a parsed code list, one row per list line, in the same three-column
 * layout a serial run writes. Every refusal happens before InitDataTable, so a refused list leaves
 * the table as it was; after that, rows are written in list order while the panel shows progress.
 */
#include "ListRows.h"

#include "DataTable.h"
#include "SerialRows.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <algorithm>

ListRunResult FillListRows(CGridCtrl& dataTable, const CodeList& list, const GbkText& copies, BatchFeedback& feedback)
{
    ListRunResult result;
    if (!list.ok()) {
        feedback.Refuse(CodeListMessage(list), std::nullopt);
        return result;
    }
    // Copies only has to be filled in when at least one line lacks its own count; a list where
    // every line carries one runs with an empty 数量.
    const bool needsCopies = std::any_of(list.rows.begin(), list.rows.end(),
                                         [](const CodeListRow& row) { return !row.copies; });
    if (needsCopies && copies.isEmpty()) {
        feedback.Refuse(EmptyCopiesMessage(), BatchField::Copies);
        return result;
    }
    // What InitDataTable leaves (the heading row, three columns) can take this many rows.
    const int64_t capacity = std::min<int64_t>(kMaxRowCount, kMaxCellCount / 3) - 1;
    if (int64_t(list.rows.size()) > capacity) {
        feedback.Refuse(TooManyRowsMessage(), std::nullopt);
        return result;
    }

    result.ran = true;
    feedback.SetBusy(true);
    feedback.SetProgressMaximum(int64_t(list.rows.size()));
    InitDataTable(dataTable);
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const CodeListRow& entry = list.rows[i];
        const int row = int(i) + 1;
        // A refused insert ends the run early, and rowsAdded then tells how many lines made it in.
        if (!InsertRow(dataTable, std::nullopt, row))
            break;
        SetCellValue(dataTable, row, DataColumn::Number, CellValueKind::Text, int32_t(row));
        SetCellValue(dataTable, row, DataColumn::Text, CellValueKind::Text, entry.code);
        // A line's own count is written as decimal text (5 becomes "5"); otherwise the panel's
        // text goes in unchanged.
        SetCellValue(dataTable, row, DataColumn::Copies, CellValueKind::Text,
                     entry.copies ? QByteArray::number(*entry.copies) : copies);
        ++result.rowsAdded;
        feedback.SetProgress(row + 1);
    }
    feedback.SetProgress(0);
    feedback.SetBusy(false);
    return result;
}
