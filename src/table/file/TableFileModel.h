#pragma once
#include "TableFileData.h"

class CGridCtrl;

// Between a table and the content of a table file.

// What a save writes: the table's sizes, properties, title and margins, column kinds,
// merged ranges, a record for every cell with a text, a check mark or a picture (pictures
// encoded as 24-bit bitmap files), a font record for every cell whose font looks different
// from the table's default, the attribute lists for cells that differ from the defaults,
// formulas and sums. Cells are visited in row-major order.
TableFileData TableFileDataFromTable(const CGridCtrl& table);

// Whether the table can take the file as a whole: its size within the table's limits,
// heading counts within the size, default sizes not negative; a table that was saved
// always passes. Records that name cells, columns or values the table refuses are not a
// reason to refuse the file; they are left out when it is applied, as the table would
// refuse them one by one, and so are merged ranges and sums beyond what one pass over
// the table's cells covers.
bool TableCanTake(const TableFileData& data);

// Replaces the table by the file's content; call only with data that TableCanTake
// accepted, so that nothing can fail once the table has been cleared. The DesignRecord,
// the properties a file does not carry, the list items for new list columns, and for
// files before version 5 the title and the margins, stay as they were.
void ApplyTableFileData(CGridCtrl& table, const TableFileData& data);
