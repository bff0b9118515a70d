/*
 * Checks the property interface of CGridCtrl against designed tables. CreateDesignedTable builds a
 * table from a DesignRecord. WriteProperty applies a value and also stores it in the table's
 * record, while ReadProperty reports the table's state and ResetTable rebuilds rows and columns
 * from that record. The record has a versioned little-endian byte form, in which older versions
 * carry fewer values and leave the rest at defaults. Direct model calls such as SetRowHeight or
 * SetRowCount change the table without touching the record, and several tests use this to tell the
 * two paths apart.
 */
#include "GridInvariants.h"
#include "table/model/DesignedTables.h"
#include "table/model/SystemColors.h"
#include "table/model/TableOperations.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

std::vector<int32_t> Heights(const CGridCtrl& table) { return table.RowHeights(); }

} // namespace

TEST(GridProperties, DesignedTablesOfTheMainWindow)
{
    // The data design has one row in all, and that row is the fixed heading row, so the table
    // starts with no data rows; its three columns include the one fixed heading column.
    const auto data = CreateDesignedTable(DataTableDesign());
    EXPECT_EQ(data->GetRowCount(), 1);
    EXPECT_EQ(data->GetColumnCount(), 3);
    EXPECT_EQ(data->GetFixedRowCount(), 1);
    EXPECT_EQ(data->GetFixedColumnCount(), 1);
    EXPECT_EQ(Heights(*data), (std::vector<int32_t>{24}));
    EXPECT_EQ(data->ColumnWidths(), (std::vector<int32_t>{60, 60, 60}));
    EXPECT_TRUE(data->IsEdit());
    EXPECT_EQ(data->FixedBkColor(), 0xECECECu);
    EXPECT_TRUE(data->ProcessClickFixed());
    EXPECT_EQ(data->SelectBkColor(), 0xC56A31u);
    EXPECT_EQ(data->LineType(), GridLineType::Both);
    // Building the table keeps the design record unchanged on it: the record compares equal to the
    // design passed in.
    EXPECT_EQ(data->GetDesignRecord(), DataTableDesign());
    ExpectConsistent(*data);

    // The layout design has no heading row and a single column of width 0, and its fixed cells use
    // the system button-face colour rather than a fixed value.
    const auto layout = CreateDesignedTable(LayoutTableDesign());
    EXPECT_EQ(layout->GetRowCount(), 1);
    EXPECT_EQ(layout->GetColumnCount(), 1);
    EXPECT_EQ(layout->GetFixedRowCount(), 0);
    EXPECT_EQ(Heights(*layout), (std::vector<int32_t>{20}));
    EXPECT_EQ(layout->ColumnWidths(), (std::vector<int32_t>{0}));
    EXPECT_FALSE(layout->IsEdit());
    EXPECT_EQ(layout->FixedBkColor(), SystemButtonFaceColor());
    EXPECT_FALSE(layout->ProcessClickFixed());
    EXPECT_TRUE(layout->ShowZeroInNumCell());
    EXPECT_TRUE(layout->SizeToWidth());
}

TEST(GridProperties, RowCountWritesOfZeroOrLessAreIgnored)
{
    const auto data = CreateDesignedTable(DataTableDesign());
    InsertRow(*data);
    InsertRow(*data);
    // After two InsertRow calls the table has three rows, a heading and two data rows. Each
    // refused write returns false and leaves those counts and the recorded RowCount of 1 alone, so
    // neither InsertRow nor a refused write changes the record.
    for (int value : {0, -1, -100}) {
        EXPECT_FALSE(data->WriteProperty(GridProperty::RowCount, value));
        EXPECT_FALSE(data->WriteProperty(GridProperty::ColCount, value));
        EXPECT_EQ(data->GetRowCount(), 3);
        EXPECT_EQ(data->GetColumnCount(), 3);
        EXPECT_EQ(data->GetDesignRecord().Value(GridProperty::RowCount), 1);
    }
}

TEST(GridProperties, RowCountOneLeavesTheHeadingRowAndTheColumnWidths)
{
    const auto data = CreateDesignedTable(DataTableDesign());
    data->SetColumnWidth(1, 120, true);
    InsertRow(*data);
    InsertRow(*data);
    // Writing RowCount 1 drops both data rows but keeps the heading row and the width of 120 set
    // on column 1, so shrinking the rows leaves column sizes as they were.
    ASSERT_TRUE(data->WriteProperty(GridProperty::RowCount, 1));
    EXPECT_EQ(data->GetRowCount(), 1);
    EXPECT_EQ(data->GetFixedRowCount(), 1);
    EXPECT_EQ(data->ColumnWidths(), (std::vector<int32_t>{60, 120, 60}));
    EXPECT_EQ(data->ReadProperty(GridProperty::RowCount), 1);
}

TEST(GridProperties, RowHeightSetsEveryRowButNotTheDefault)
{
    const auto layout = CreateDesignedTable(LayoutTableDesign());
    layout->SetRowCount(3);
    // The written 3 is raised to a minimum of LineWidth plus 6, which is 6 with the layout's
    // LineWidth of 0, so every row becomes 6 high. The record keeps the 3 as written, and reading
    // back gives the default row height of 20, which the write does not change.
    ASSERT_TRUE(layout->WriteProperty(GridProperty::RowHeight, 3));
    EXPECT_EQ(Heights(*layout), (std::vector<int32_t>{6, 6, 6})) << "LineWidth 0 + 6";
    EXPECT_EQ(layout->ReadProperty(GridProperty::RowHeight), 20) << "the default row height";
    EXPECT_EQ(layout->GetDesignRecord().Value(GridProperty::RowHeight), 3);

    // ColWidth 150 resizes the one column, yet reading ColWidth back still gives 0 rather than
    // 150.
    ASSERT_TRUE(layout->WriteProperty(GridProperty::ColWidth, 150));
    EXPECT_EQ(layout->ColumnWidths(), (std::vector<int32_t>{150}));
    EXPECT_EQ(layout->ReadProperty(GridProperty::ColWidth), 0);
}

TEST(GridProperties, CountWritesSizeEveryRowFromTheDesignRecord)
{
    // Through the property every row, old and new, takes the recorded RowHeight ...
    const auto layout = CreateDesignedTable(LayoutTableDesign());
    // Row 0 is set to 50 again after the RowHeight write, so the 33 it ends with can only come
    // from the RowCount write reading the recorded height.
    layout->SetRowHeight(0, 50, true);
    layout->WriteProperty(GridProperty::RowHeight, 33);
    layout->SetRowHeight(0, 50, true);
    ASSERT_TRUE(layout->WriteProperty(GridProperty::RowCount, 3));
    EXPECT_EQ(Heights(*layout), (std::vector<int32_t>{33, 33, 33}));
    // The recorded ColWidth of 0 is raised to the minimum of LineWidth 0 plus 6, giving two
    // columns of 6.
    ASSERT_TRUE(layout->WriteProperty(GridProperty::ColCount, 2));
    EXPECT_EQ(layout->ColumnWidths(), (std::vector<int32_t>{6, 6})) << "recorded ColWidth 0, raised";

    // ... while the model operation gives only new rows the default height.
    const auto other = CreateDesignedTable(LayoutTableDesign());
    other->SetRowHeight(0, 50, true);
    ASSERT_TRUE(other->SetRowCount(3));
    EXPECT_EQ(Heights(*other), (std::vector<int32_t>{50, 20, 20}));
}

TEST(GridProperties, ResetTakesTheLastWrittenRowHeight)
{
    const auto layout = CreateDesignedTable(LayoutTableDesign());
    layout->WriteProperty(GridProperty::RowCount, 4);
    layout->WriteProperty(GridProperty::RowHeight, 67);
    // ResetTable keeps the four rows written before and sizes each from the recorded RowHeight of
    // 67.
    ResetTable(*layout);
    EXPECT_EQ(Heights(*layout), (std::vector<int32_t>{67, 67, 67, 67}));

    // A negative height is no height: rows and the default keep theirs.
    EXPECT_FALSE(layout->WriteProperty(GridProperty::RowHeight, -5));
    // The refused -5 leaves the record at 67, so after another reset the fifth row added by the
    // RowCount write is sized from it too.
    ResetTable(*layout);
    layout->WriteProperty(GridProperty::RowCount, 5);
    EXPECT_EQ(Heights(*layout), (std::vector<int32_t>{67, 67, 67, 67, 67}));
}

TEST(GridProperties, WritesAreRecordedAndReadsGiveCurrentValues)
{
    // A default-constructed table, with no design, still accepts writes by property name.
    CGridCtrl table;
    ASSERT_TRUE(table.WriteProperty("LineColor", 0x0000FF));
    EXPECT_EQ(table.LineColor(), 0x0000FFu);
    EXPECT_EQ(table.ReadProperty("LineColor"), 0x0000FF);
    // Reading index 8 returns the same value as reading "LineColor", so the name and the index
    // reach the same property.
    EXPECT_EQ(table.ReadProperty(8), 0x0000FF);
    EXPECT_EQ(table.GetDesignRecord().Value(GridProperty::LineColor), 0x0000FF);
    EXPECT_FALSE(table.WriteProperty("NoSuchProperty", 1));
    EXPECT_FALSE(table.WriteProperty(7, 1)) << "the runtime's own properties";
    // Index 36 is neither writable nor readable: the read gives no value rather than a number.
    EXPECT_FALSE(table.WriteProperty(36, 1));
    EXPECT_EQ(table.ReadProperty(36), std::nullopt);

    // SelectRow forces CanSelection on for as long as it is set.
    ASSERT_TRUE(table.WriteProperty(GridProperty::SelectRow, 1));
    EXPECT_TRUE(table.CanSelection());
    table.WriteProperty(GridProperty::CanSelection, 0);
    EXPECT_TRUE(table.CanSelection());
    table.WriteProperty(GridProperty::SelectRow, 0);
    table.WriteProperty(GridProperty::CanSelection, 0);
    EXPECT_FALSE(table.CanSelection());

    ASSERT_TRUE(table.WriteProperty(GridProperty::LineWidth, 4));
    // MinimumCellSize follows the same LineWidth-plus-6 rule seen in the row height tests: 4 + 6 =
    // 10.
    EXPECT_EQ(table.MinimumCellSize(), 10);
}

TEST(GridProperties, PropertyTableNamesEveryIndex)
{
    int index = kFirstGridProperty;
    // Entries must run in index order from kFirstGridProperty with no gaps, and each entry's name
    // must look up its own property, so a new property has to sit in its index place in the table.
    for (const GridPropertyInfo& info : GridPropertyTable()) {
        EXPECT_EQ(int(info.property), index++);
        EXPECT_EQ(GridPropertyByName(info.name), info.property);
    }
    EXPECT_STREQ(InfoOf(GridProperty::RowHeight).displayName, "行高");
    // Choice lists are indexed from 0, so this reads the fourth choice of LineType.
    EXPECT_STREQ(InfoOf(GridProperty::LineType).choices[3], "表格线");
}

TEST(GridProperties, DesignRecordVersionsCarryTheirValuesInPropertyOrder)
{
    struct Case {
        int version;
        int count;
        GridProperty last;
    };
    const Case cases[] = {
        {1, 14, GridProperty::IsEdit},
        {2, 15, GridProperty::IsShowDiglog},
        {4, 17, GridProperty::ShowPrintButton},
        {5, 18, GridProperty::FixedBkColor},
        {6, 20, GridProperty::PrintDate},
        {8, 24, GridProperty::SelectBkColor},
        {12, 28, GridProperty::ShowZeroInNumCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(DesignRecord::ValueCount(c.version), c.count);
        // Values 1000, 1001, ... in property order: the last one carried is the expected.
        QByteArray blob(4 + 4 * c.count, '\0');
        qToLittleEndian<int32_t>(c.version, blob.data());
        for (int i = 0; i < c.count; ++i)
            qToLittleEndian<int32_t>(1000 + i, blob.data() + 4 + 4 * i);
        const std::optional<DesignRecord> record = DesignRecord::FromBytes(blob);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Value(c.last), 1000 + c.count - 1);
        EXPECT_FALSE(DesignRecord::FromBytes(blob.left(blob.size() - 1))) << "one byte short";
    }
    // Versions 0, 13 and -1 are refused even though the blob has room for 28 values, the largest
    // count in the cases above.
    for (int bad : {0, 13, -1}) {
        QByteArray blob(4 + 4 * 28, '\0');
        qToLittleEndian<int32_t>(bad, blob.data());
        EXPECT_FALSE(DesignRecord::FromBytes(blob));
    }
    const DesignRecord data = DataTableDesign();
    // A full record survives ToBytes followed by FromBytes unchanged.
    EXPECT_EQ(DesignRecord::FromBytes(data.ToBytes()), data);
}

TEST(GridProperties, AnOldDesignLeavesLaterPropertiesAtTheirDefaults)
{
    DesignRecord designed = DataTableDesign();
    // ToBytes(4) writes only the 17 values of version 4, ending at ShowPrintButton, so the data
    // table's own fixed and selection colours are not carried and reading back gives the defaults
    // checked below.
    const std::optional<DesignRecord> version4 = DesignRecord::FromBytes(designed.ToBytes(4));
    ASSERT_TRUE(version4);
    EXPECT_EQ(version4->Value(GridProperty::ShowPrintButton), 1);
    EXPECT_EQ(version4->Value(GridProperty::FixedBkColor), int32_t(kUseTableColor));
    EXPECT_EQ(version4->Value(GridProperty::ProcessClickFixed), 1);
    EXPECT_EQ(version4->Value(GridProperty::SelectBkColor), int32_t(SystemHighlightColor()));
    EXPECT_EQ(version4->Value(GridProperty::ShowZeroInNumCell), 1);
    EXPECT_EQ(version4->Value(GridProperty::RowHeight), 24);

    const auto table = CreateDesignedTable(*version4);
    // The kUseTableColor default resolves to the system button-face colour when the table is
    // built.
    EXPECT_EQ(table->FixedBkColor(), SystemButtonFaceColor());
}
