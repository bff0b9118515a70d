#pragma once
#include "TableFileData.h"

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

// How many bytes the pictures of one file may take once decoded. Pictures this program
// saves are 24-bit bitmap files, which grow by a third as RGB32, so they always fit; a
// forged file of small, highly compressed JPEGs that would decode to gigabytes does not.
qint64 PictureDecodeBudget(const TableFileData& data);

// Replaces the table by the file's content; call only with data that TableCanTake
// accepted, so that nothing can fail once the table has been cleared. The DesignRecord,
// the properties a file does not carry, the list items for new list columns, and for
// files before version 5 the title and the margins, stay as they were. Pictures beyond
// the decode budget are left out, as pictures that do not decode are.
void ApplyTableFileData(CGridCtrl& table, const TableFileData& data);
void ApplyTableFileData(CGridCtrl& table, const TableFileData& data, qint64 pictureDecodeBudget);
