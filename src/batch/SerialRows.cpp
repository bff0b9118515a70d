/*
 * Turns the batch panel's serial fields into data-table rows and keeps the shared serial-number
 * file in step with them. GenerateSerialRows takes the file's lock and possibly its kept serial,
 * checks the fields and the table's room, computes the serial after the whole run, writes it and
 * releases the lock, and only then inserts the rows while echoing each next serial to the panel.
 * The message functions are also used by the code-list run.
 */
#include "SerialRows.h"

#include "DataTable.h"
#include "SerialStep.h"
#include "home/SerialNumberFile.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"
#include "text/NumberText.h"

#include <algorithm>
#include <vector>

namespace {

// A character counts as a space when it is the single byte ' ' or exactly the two-byte sequence
// compared here; the length comes from TrimSpaces' own character split.
bool IsSpaceCharacter(const GbkText& text, qsizetype at, qsizetype length)
{
    return (length == 1 && text[at] == ' ') || (length == 2 && text.mid(at, 2) == "\xA1\xA1");
}

// Rows the table can still take before its row or cell limit refuses them.
int64_t RowsTheTableCanTake(const CGridCtrl& table)
{
    const int64_t rows = table.GetRowCount();
    // A table with no columns is treated as one column, so the division below never divides by
    // zero.
    const int64_t columns = std::max(1, table.GetColumnCount());
    // Example: with 3 columns and 10 rows already present, byRows is kMaxRowCount - 10 and byCells
    // is kMaxCellCount / 3 - 10; the smaller wins, and a table already past either limit gives 0
    // rather than a negative count.
    const int64_t byRows = kMaxRowCount - rows;
    const int64_t byCells = kMaxCellCount / columns - rows;
    return std::max<int64_t>(0, std::min(byRows, byCells));
}

// Order matters: the first empty field found is the one reported and passed to Refuse, serial
// before row count before copies.
std::optional<BatchField> FirstEmptyField(const SerialRunInputs& inputs)
{
    if (inputs.serial.isEmpty())
        return BatchField::Serial;
    if (inputs.rowCount.isEmpty())
        return BatchField::RowCount;
    if (inputs.copies.isEmpty())
        return BatchField::Copies;
    return std::nullopt;
}

QString EmptyFieldMessage(BatchField field)
{
    switch (field) {
    case BatchField::Serial: return EmptySerialMessage();
    case BatchField::RowCount: return EmptyRowCountMessage();
    case BatchField::Copies: return EmptyCopiesMessage();
    }
    return {};
}

} // namespace

QString EmptySerialMessage() { return QStringLiteral("抱歉~ 流水号不能为空!"); }
QString EmptyRowCountMessage() { return QStringLiteral("抱歉~ 流水量不能为空!"); }
QString EmptyCopiesMessage() { return QStringLiteral("抱歉~ 数量不能为空!"); }
QString TooManyRowsMessage() { return QStringLiteral("抱歉~ 流水量太大!"); }
QString SerialNumberNotSavedMessage() { return QStringLiteral("抱歉~ 流水号保存失败!"); }
QString SerialNumberBusyMessage() { return QStringLiteral("抱歉~ 流水号正被其他程序使用,请稍候重试!"); }

GbkText TrimSpaces(const GbkText& text)
{
    // Character boundaries first: the trail byte of a double-byte character may look like
    // a space's lead byte.
    struct Piece {
        qsizetype at;
        qsizetype length;
    };
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < text.size();) {
        // A lead byte in the last position has no trail byte to pair with, so it is taken as a
        // one-byte character.
        const qsizetype length = IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        pieces.push_back({i, length});
        i += length;
    }
    size_t first = 0;
    // Example: "  ab " splits into five one-byte pieces; first stops at 2 and end at 4, giving
    // "ab". A text of spaces alone ends with first == end and returns an empty text.
    while (first < pieces.size() && IsSpaceCharacter(text, pieces[first].at, pieces[first].length))
        ++first;
    size_t end = pieces.size();
    while (end > first && IsSpaceCharacter(text, pieces[end - 1].at, pieces[end - 1].length))
        --end;
    if (first == end)
        return {};
    const qsizetype from = pieces[first].at;
    const qsizetype to = pieces[end - 1].at + pieces[end - 1].length;
    return text.mid(from, to - from);
}

SerialRunResult GenerateSerialRows(CGridCtrl& dataTable, const SerialRunInputs& inputs, BatchFeedback& feedback)
{
    SerialRunResult result;
    // The lock sits in an optional so that it is taken only when a serial-number file is named,
    // and can be released early with reset before any row is made.
    std::optional<SerialNumberLock> lock;
    GbkText first = inputs.serial;
    if (!inputs.serialNumberFile.isEmpty()) {
        lock.emplace(inputs.serialNumberFile, inputs.serialLockWait);
        result.serialLock = lock->state();
        result.serialLockReason = lock->reason();
        // Both lock failures return before the file is read or the table touched; the lock state
        // is already in the result, so the caller can tell them apart.
        if (lock->state() == SerialNumberLock::State::TimedOut) {
            feedback.Refuse(SerialNumberBusyMessage(), std::nullopt);
            return result;
        }
        if (lock->state() == SerialNumberLock::State::Refused) {
            feedback.Refuse(SerialNumberNotSavedMessage(), std::nullopt);
            return result;
        }
        if (inputs.continueKeptSequence) {
            const GbkText kept = ReadSerialNumberFile(inputs.serialNumberFile);
            // An empty kept serial leaves the panel's serial as the start.
            if (!kept.isEmpty())
                first = kept;
        }
    }

    SerialRunInputs checked = inputs;
    checked.serial = first;
    // Checked with the start actually used, so a serial found in the file satisfies an empty
    // serial box.
    if (const std::optional<BatchField> empty = FirstEmptyField(checked)) {
        feedback.Refuse(EmptyFieldMessage(*empty), empty);
        return result;
    }
    // The row count is read as a number and truncated, so "12.9" gives 12; a zero or negative
    // count makes no rows but still counts as a run, with next equal to first.
    const int64_t count = TruncateToInt64(ReadTextAsNumber(inputs.rowCount));
    // A count beyond what the table holds would stop half-way, after the serial field had
    // already moved past rows that were never written.
    if (count > RowsTheTableCanTake(dataTable)) {
        feedback.Refuse(TooManyRowsMessage(), BatchField::RowCount);
        return result;
    }

    // The range is taken before the rows are made: another run waits only for this.
    GbkText next = first;
    // Example: first "0009", step +1, keepWidth on and count 3 give next "0012"; this value goes
    // to the file while the lock is still held.
    for (int64_t i = 1; i <= count; ++i)
        next = NextSerial(next, inputs.step, inputs.keepWidth);
    if (lock) {
        result.serialNumberFileWritten = WriteSerialNumberFile(inputs.serialNumberFile, next,
                                                               &result.serialNumberFileError);
        // Releasing here keeps the lock short; a failed write does not stop the run, it is only
        // recorded in the result.
        lock.reset();
    }

    result.ran = true;
    result.firstSerial = first;
    feedback.SetBusy(true);
    feedback.SetProgressMaximum(std::max<int64_t>(count, 0));
    // The operator sees where the sequence went on from.
    if (first != inputs.serial)
        feedback.WriteSerialField(first);

    const GbkText prefix = TrimSpaces(inputs.prefix);
    const GbkText suffix = TrimSpaces(inputs.suffix);
    GbkText serial = first;
    // Rows go in at 1, 2, ... so they keep serial order and sit above whatever an earlier run
    // left.
    for (int64_t i = 1; i <= count; ++i) {
        const int row = int(i);
        if (!InsertRow(dataTable, std::nullopt, row))
            break;
        SetCellValue(dataTable, row, DataColumn::Number, CellValueKind::Text, int32_t(row));
        SetCellValue(dataTable, row, DataColumn::Text, CellValueKind::Text, prefix + serial + suffix);
        SetCellValue(dataTable, row, DataColumn::Copies, CellValueKind::Text, inputs.copies);
        ++result.rowsAdded;

        // This repeats the steps taken above, so after all count rows serial equals next.
        serial = NextSerial(serial, inputs.step, inputs.keepWidth);
        feedback.WriteSerialField(serial);
        feedback.SetProgress(i + 1);
    }
    // Progress returns to zero once the loop ends, whether or not every row was made.
    feedback.SetProgress(0);
    // Rows that could not be made after all: the field goes on where "code.txt" does, past
    // the gap, so that the next run neither repeats nor overlaps anything.
    if (serial != next)
        feedback.WriteSerialField(next);

    // nextSerial is the value written to the file, not necessarily where the loop stopped.
    result.nextSerial = next;
    feedback.SetBusy(false);
    return result;
}
