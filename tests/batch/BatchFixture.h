/*
 * Test doubles for the batch pipeline. RecordingFeedback stores every call the pipeline makes on
 * its feedback, in order, so a test can afterwards check progress steps, busy changes, serial
 * writes and refusals. BatchTables builds the data and sheet tables from their designs, then reads
 * or appends data rows through their text and copies columns.
 */
#pragma once
#include "batch/BatchFeedback.h"
#include "batch/DataTable.h"
#include "table/model/DesignedTables.h"
#include "table/model/GridCtrl.h"
#include "table/model/TableOperations.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Records everything the pipeline tells its driver.
class RecordingFeedback : public BatchFeedback {
public:
    struct Refusal {
        QString message;
        std::optional<BatchField> field;
    };

    void SetProgressMaximum(int64_t maximum) override { maxima.push_back(maximum); }
    void SetProgress(int64_t position) override { positions.push_back(position); }
    void SetBusy(bool busy) override { busyChanges.push_back(busy); }
    void WriteSerialField(const GbkText& text) override { serialWrites.push_back(text); }
    void Refuse(const QString& message, std::optional<BatchField> field) override
    {
        refusals.push_back({message, field});
    }
    void ProcessPendingEvents() override
    {
        // onEvents runs a test's own code at each event pass, in the middle of a run; it may be
        // left empty.
        ++eventPasses;
        if (onEvents)
            onEvents();
    }
    void SheetLayoutStarts() override { ++sheetLayouts; }

    std::vector<int64_t> maxima;
    std::vector<int64_t> positions;
    std::vector<bool> busyChanges;
    std::vector<GbkText> serialWrites;
    std::vector<Refusal> refusals;
    int eventPasses = 0;
    int sheetLayouts = 0;
    std::function<void()> onEvents;
};

// The two tables as the window creates them, the data table initialised as at start-up.
struct BatchTables {
    BatchTables() { InitDataTable(*data); }

    // Column 1 and 2 texts of the data rows, top to bottom.
    std::vector<std::pair<GbkText, GbkText>> DataRows() const
    {
        std::vector<std::pair<GbkText, GbkText>> rows;
        // Starts at row 1, leaving row 0 out.
        for (int row = 1; row < data->GetRowCount(); ++row)
            rows.emplace_back(DataRowText(*data, row), DataRowCopiesText(*data, row));
        return rows;
    }

    // Appends data rows (text, copies) below the existing ones.
    void AddDataRows(const std::vector<std::pair<GbkText, GbkText>>& rows)
    {
        for (const auto& [text, copies] : rows) {
            // Each row is inserted at the current row count, one past the last, so the rows keep
            // the order given.
            const int row = data->GetRowCount();
            InsertRow(*data, std::nullopt, row);
            SetCellValue(*data, row, DataColumn::Text, CellValueKind::Text, text);
            SetCellValue(*data, row, DataColumn::Copies, CellValueKind::Text, copies);
        }
    }

    std::unique_ptr<CGridCtrl> data = CreateDesignedTable(DataTableDesign());
    std::unique_ptr<CGridCtrl> sheet = CreateDesignedTable(LayoutTableDesign());
};
