/*
 * Tests LabelSession, which holds the data table, the label sheet, the canvas and the label
 * options, and exposes the drawing, layout and run verbs. The fixture creates the data table with
 * InitDataTable and adds rows of text and copies, while RecordingFeedback records progress,
 * refusals, sheet layouts and event passes. The tests check three things: drawing with a default
 * PreviewFrame matches the standalone renderer, the options reach every drawing and the serial
 * counter, and a run blocks drawing, layout and new runs until it ends. That run may be started by
 * GenerateLabels or held by a LabelRunScope.
 */
#include "batch/LabelSession.h"

#include "batch/LabelSheet.h"

#include "BatchFixture.h"

#include <gtest/gtest.h>

namespace {

class LabelSessionTest : public testing::Test {
protected:
    // InitDataTable must run first, so the data table has its heading row before any rows are
    // inserted.
    void SetUp() override { session.InitDataTable(); }

    // Data rows (text, copies) below the heading row.
    void AddDataRows(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        CGridCtrl& data = session.dataTable();
        for (const auto& [text, copies] : rows) {
            // Each row is appended after the last, so data rows count from 1 below the heading.
            ASSERT_TRUE(InsertRow(data));
            const int row = data.GetRowCount() - 1;
            SetCellValue(data, row, DataColumn::Text, CellValueKind::Text, CellValue(GbkText(text)));
            SetCellValue(data, row, DataColumn::Copies, CellValueKind::Text, CellValue(GbkText(copies)));
        }
    }

    LabelSession session;
    RecordingFeedback feedback;
};

// The command line has no screen: the default frame draws what a 96-dpi window draws.
TEST_F(LabelSessionTest, LabelsAndPreviewAreDrawnAsTheWindowDrawsThem)
{
    EXPECT_EQ(session.moduleScale(), 12);
    EXPECT_EQ(session.patterns().size(), 44);

    session.DrawPreview("AB-12", PreviewFrame{});
    EXPECT_EQ(CaptureLabelPicture(session.canvas()), RenderLabelPicture("AB-12"));

    AddDataRows({{"7", "2"}, {"8", "1"}});
    // Rows "7" × 2 and "8" × 1 make three pictures, and the column text "2" lays them out in two
    // columns and two rows.
    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("2"), feedback));
    ASSERT_EQ(session.labelImages().size(), 3);
    EXPECT_EQ(session.labelImages()[1], RenderLabelImage("7"));
    EXPECT_EQ(session.labelImages()[2], RenderLabelImage("8"));
    EXPECT_EQ(session.layoutTable().GetColumnCount(), 2);
    EXPECT_EQ(session.layoutTable().GetRowCount(), 2);
    EXPECT_FALSE(session.LabelRunInProgress());

    // Row 2 is the second data row, "8", so the cursor preview draws that label.
    ASSERT_TRUE(session.dataTable().SetCursorCell(2, 1));
    session.DrawCursorRowPreview(PreviewFrame{});
    EXPECT_EQ(CaptureLabelPicture(session.canvas()), RenderLabelPicture("8"));
}

// The label options reach every label the session draws and the serials it counts; the
// preview shows the label as the run will make it.
TEST_F(LabelSessionTest, LabelOptionsReachThePreviewTheRunAndTheSerials)
{
    const LabelOptions options{.checkCharacter = true,
                               .showCheckCharacter = true,
                               .fullAscii = true,
                               .ratio = BarRatio::TwoAndAHalf,
                               .quietZone = 10,
                               .keepWidth = true};
    session.SetLabelOptions(options);

    SerialRunInputs inputs;
    // Three rows starting at "0998" count through "0999" to "1000", keeping the zero padding. The
    // last serial written back is the next one, "1001".
    inputs.serial = "0998";
    inputs.rowCount = "3";
    inputs.copies = "1";
    ASSERT_TRUE(session.GenerateSerialRows(inputs, feedback).ran);
    EXPECT_EQ(DataRowText(session.dataTable(), 1), "0998");
    EXPECT_EQ(DataRowText(session.dataTable(), 3), "1000");
    ASSERT_FALSE(feedback.serialWrites.empty());
    EXPECT_EQ(feedback.serialWrites.back(), "1001");

    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("2"), feedback));
    ASSERT_EQ(session.labelImages().size(), 3);
    // 96 is passed explicitly, so the options are the only difference from the default rendering.
    EXPECT_EQ(session.labelImages()[0], RenderLabelImage("0998", 96, options));
    EXPECT_NE(session.labelImages()[0], RenderLabelImage("0998")) << "the options change the label";

    session.DrawPreview("ab", PreviewFrame{});
    EXPECT_EQ(CaptureLabelPicture(session.canvas()), RenderLabelPicture("ab", 96, options));
}

// While a run lets window events through, whatever they ask of the session must not draw
// over its canvas, rebuild its sheet or start a second run.
TEST_F(LabelSessionTest, NothingDrawsOrLaysOutDuringALabelRun)
{
    AddDataRows({{"1", "2"}, {"2", "2"}});
    ASSERT_TRUE(session.dataTable().SetCursorCell(1, 1));
    int passes = 0;
    bool alwaysInside = true;
    RecordingFeedback inner;
    // Each event pass (one per label, so 4 here) tries every verb that draws, resizes the sheet or
    // starts a run, and all of them must be ignored quietly.
    feedback.onEvents = [&] {
        ++passes;
        alwaysInside = alwaysInside && session.LabelRunInProgress();
        session.DrawPreview("999", PreviewFrame{});
        session.DrawCursorRowPreview(PreviewFrame{});
        session.ApplySheetRowHeightText("200");
        session.ApplySheetColumnWidthText("300");
        session.ApplySheetColumnCountText("1", inner);
        // A nested run is refused by returning false, but as checked below it shows no refusal
        // message.
        EXPECT_FALSE(session.GenerateLabels(PreviewFrame{}, GbkText("1"), inner));
    };
    ASSERT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("4"), feedback));

    EXPECT_EQ(passes, 4);
    EXPECT_TRUE(alwaysInside);
    EXPECT_EQ(inner.sheetLayouts, 0);
    EXPECT_TRUE(inner.refusals.empty()) << "a run in progress is no refusal to show";
    EXPECT_EQ(CaptureLabelPicture(session.canvas()), RenderLabelPicture("2")) << "the last label of the run";
    // The sheet keeps the run's 4 columns and canvas-based row height, not the sizes asked for
    // during the run.
    EXPECT_EQ(session.layoutTable().GetColumnCount(), 4);
    EXPECT_EQ(session.layoutTable().GetRowHeight(0), session.canvas().height() + kSheetRowExtra);

    // Afterwards the editors and the preview act again.
    session.ApplySheetColumnCountText("1", feedback);
    EXPECT_EQ(session.layoutTable().GetRowCount(), 4);
    session.DrawPreview("999", PreviewFrame{});
    EXPECT_EQ(CaptureLabelPicture(session.canvas()), RenderLabelPicture("999"));
}

TEST_F(LabelSessionTest, ARunScopeHeldByTheCallerAlsoHoldsTheVerbsBack)
{
    AddDataRows({{"5", "1"}});
    {
        // The scope marks a run as in progress for as long as it lives. Once it is destroyed, the
        // session accepts runs again.
        const LabelSession::LabelRunScope run(session);
        EXPECT_TRUE(session.LabelRunInProgress());
        EXPECT_FALSE(session.GenerateLabels(PreviewFrame{}, GbkText("4"), feedback));
        EXPECT_TRUE(session.labelImages().isEmpty());
    }
    EXPECT_FALSE(session.LabelRunInProgress());
    EXPECT_TRUE(session.GenerateLabels(PreviewFrame{}, GbkText("4"), feedback));
    EXPECT_EQ(session.labelImages().size(), 1);
}

} // namespace
