#pragma once
#include "BatchFeedback.h"
#include "home/SerialNumberLock.h"
#include "text/GbkText.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

class CGridCtrl;

// What a serial run reads from the batch panel, as the boxes hold it.
struct SerialRunInputs {
    GbkText serial;   // 编辑框_流水号: the first row's serial, as text
    GbkText prefix;   // 编辑框_前字母
    GbkText suffix;   // 编辑框_后字母
    GbkText rowCount; // 编辑框_流水量: read as a number, truncated
    GbkText copies;   // 编辑框_数量: copied unchanged into every row
    int step = 1;     // +1 with 单选框_递增, -1 with 单选框_递减
    // 保留位数: serials with leading zeros keep their width (NextSerial).
    bool keepWidth = false;
    // "code.txt" to rewrite with the next serial; empty leaves every file alone.
    QString serialNumberFile;
    // Start from the serial that serialNumberFile holds when the run has taken its lock,
    // not from `serial` (which stays the start while the file holds none). The command
    // line always continues the kept sequence; the window does while the operator has not
    // typed a serial of their own, so that another run on the same folder (another
    // window, a command line) that moved the sequence on meanwhile is not repeated.
    bool continueKeptSequence = false;
    // How long the run waits for another run on the same "code.txt".
    std::chrono::milliseconds serialLockWait = kSerialNumberLockWait;
};

struct SerialRunResult {
    bool ran = false; // false: refused, nothing changed
    int64_t rowsAdded = 0;
    GbkText firstSerial; // the serial the run started from
    GbkText nextSerial;  // the serial after the last row (the serial itself for no rows)
    bool serialNumberFileWritten = false;
    QString serialNumberFileError; // the system's reason when it was not
    // How "code.txt" was locked; none without a serialNumberFile. A run refused for the
    // lock (TimedOut, Refused) has ran false.
    std::optional<SerialNumberLock::State> serialLock;
    QString serialLockReason; // why it is not held, when the system says
};

// The refusals, in the order the fields are checked.
QString EmptySerialMessage();   // "抱歉~ 流水号不能为空!"
QString EmptyRowCountMessage(); // "抱歉~ 流水量不能为空!"
QString EmptyCopiesMessage();   // "抱歉~ 数量不能为空!"
// More rows than the data table can hold.
QString TooManyRowsMessage();
// After a run whose next serial could not be written to "code.txt": "抱歉~ 流水号保存失败!".
// Said once, after the rows are in; without it the next start would silently begin again
// at the old serial and print labels that already exist. Also the refusal of a run whose
// lock file is not a plain file: the serials could not be kept safely.
QString SerialNumberNotSavedMessage();
// Another run held "code.txt" for the whole wait: "抱歉~ 流水号正被其他程序使用,请稍候重试!".
QString SerialNumberBusyMessage();

// Trims spaces and full-width spaces from both ends of a GBK text.
GbkText TrimSpaces(const GbkText& text);

// Inserts one row per serial into the data table at positions 1, 2, ... (in front of the
// rows of an earlier run): counter, prefix + serial + suffix, copies. The serial advances
// by the step after every row and each new value is written to the serial field;
// "code.txt" receives the serial after the last row. A required field that is empty
// refuses the run before anything changes, as does a row count the table cannot take.
//
// With a serialNumberFile the run holds its SerialNumberLock from reading the start (see
// continueKeptSequence) to writing the next serial, and writes it before the rows are
// made, so that the lock is held for milliseconds however long the run. A row that could
// not be made after all leaves a gap in the sequence, never a serial handed out twice. A
// lock that another run holds for the whole wait refuses the run before anything changes
// (SerialNumberBusyMessage).
SerialRunResult GenerateSerialRows(CGridCtrl& dataTable, const SerialRunInputs& inputs, BatchFeedback& feedback);
