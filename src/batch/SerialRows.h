#pragma once
#include "BatchFeedback.h"
#include "text/GbkText.h"

#include <QString>
#include <cstdint>

class CGridCtrl;

// What a serial run reads from the batch panel, as the boxes hold it.
struct SerialRunInputs {
    GbkText serial;   // 编辑框_流水号: the first row's serial, as text
    GbkText prefix;   // 编辑框_前字母
    GbkText suffix;   // 编辑框_后字母
    GbkText rowCount; // 编辑框_流水量: read as a number, truncated
    GbkText copies;   // 编辑框_数量: copied unchanged into every row
    int step = 1;     // +1 with 单选框_递增, -1 with 单选框_递减
    // "code.txt" to rewrite with the next serial; empty leaves every file alone.
    QString serialNumberFile;
};

struct SerialRunResult {
    bool ran = false;      // false: refused, nothing changed
    int64_t rowsAdded = 0;
    GbkText nextSerial;    // the serial after the last row (the serial itself for no rows)
    bool serialNumberFileWritten = false;
};

// The refusals, in the order the fields are checked.
QString EmptySerialMessage();   // "抱歉~ 流水号不能为空!"
QString EmptyRowCountMessage(); // "抱歉~ 流水量不能为空!"
QString EmptyCopiesMessage();   // "抱歉~ 数量不能为空!"
// More rows than the data table can hold.
QString TooManyRowsMessage();
// After a run whose next serial could not be written to "code.txt": "抱歉~ 流水号保存失败!".
// Said once, after the rows are in; without it the next start would silently begin again
// at the old serial and print labels that already exist.
QString SerialNumberNotSavedMessage();

// Trims spaces and full-width spaces from both ends of a GBK text.
GbkText TrimSpaces(const GbkText& text);

// Inserts one row per serial into the data table at positions 1, 2, ... (in front of the
// rows of an earlier run): counter, prefix + serial + suffix, copies. The serial advances
// by the step after every row and each new value is written to the serial field; at the
// end "code.txt" receives the serial after the last row. A required field that is empty
// refuses the run before anything changes, as does a row count the table cannot take.
SerialRunResult GenerateSerialRows(CGridCtrl& dataTable, const SerialRunInputs& inputs, BatchFeedback& feedback);
