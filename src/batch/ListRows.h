#pragma once
#include "BatchFeedback.h"
#include "CodeList.h"
#include "text/GbkText.h"

#include <cstdint>

class CGridCtrl;

struct ListRunResult {
    bool ran = false; // false: refused, the table untouched
    int64_t rowsAdded = 0;
};

// The rows of a code list in place of the data table's rows, numbered and laid out as a
// serial run makes them: counter, code, copies (the line's own, else `copies`, the batch
// panel's 数量). A list with a fault, a list the table cannot hold, or an empty `copies`
// when some line needs it is refused through the feedback with nothing changed.
// "code.txt" is not involved: the serials of a list are not the program's to keep.
ListRunResult FillListRows(CGridCtrl& dataTable, const CodeList& list, const GbkText& copies, BatchFeedback& feedback);
