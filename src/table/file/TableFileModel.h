#pragma once
#include "TableFileData.h"
#include "TableFilePictures.h"

class CGridCtrl;

// Between a table and the content of a table file.

// What a save writes: the table's sizes, properties, title and margins, column kinds,
// merged ranges, a record for every cell with a text, a check mark or a picture (pictures
// encoded as 24-bit bitmap files), a font record for every cell whose font looks different
// from the table's default, the attribute lists for cells that differ from the defaults,
// formulas and sums. Cells are visited in row-major order.
// Pictures are encoded at once (`picture`), or, for a save, left to be encoded as the file
// is written (`pictureToEncode`): the file's bytes are the same.
enum class TablePictures { Encoded, EncodedWhenWritten };
TableFileData TableFileDataFromTable(const CGridCtrl& table, TablePictures pictures = TablePictures::Encoded);

// Whether the table can take the file as a whole: its size within the table's limits,
// heading counts within the size, default sizes not negative; a table that was saved
// always passes. Records that name cells, columns or values the table refuses are not a
// reason to refuse the file; they are left out when it is applied, as the table would
// refuse them one by one, and so are merged ranges and sums beyond what one pass over
// the table's cells covers.
bool TableCanTake(const TableFileData& data);

// Whether a cell record names a cell of the table the data makes.
bool TableHasCell(const TableFileData& data, const TableFileCell& cell);

// How many bytes the pictures of one file may take once decoded (see PictureDecodeBudgetFor).
qint64 PictureDecodeBudget(const TableFileData& data);

// The pictures of the records' bytes as a load sets them, within the decode budget: equal
// bytes share one picture, and two-colour pictures are kept at one bit a pixel.
CellPictures DecodeCellPictures(const TableFileData& data, qint64 pictureDecodeBudget);

// Replaces the table by the file's content; call only with data that TableCanTake
// accepted, so that nothing can fail once the table has been cleared. The DesignRecord,
// the properties a file does not carry, the list items for new list columns, and for
// files before version 5 the title and the margins, stay as they were. Pictures beyond
// the decode budget are left out, as pictures that do not decode are.
void ApplyTableFileData(CGridCtrl& table, const TableFileData& data);
void ApplyTableFileData(CGridCtrl& table, const TableFileData& data, qint64 pictureDecodeBudget);
// The same with the pictures decoded already, one for each of data.cells; the records'
// own picture bytes are not looked at.
void ApplyTableFileData(CGridCtrl& table, const TableFileData& data, const CellPictures& pictures);
