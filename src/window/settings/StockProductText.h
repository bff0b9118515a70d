#pragma once
#include "stock/LabelStock.h"

#include <QString>

// A label product in the words of the page 标签纸: what the operator reads on the box and
// what the sheet looks like.

// The label's size in millimetres: "63.5 × 38.1"; "直径 40" for a round or CD label.
QString LabelSizeText(const StockProduct& product);
// The paper's name ("A4", "US-Letter"), or its size in millimetres when the product has a
// paper of its own.
QString PaperText(const StockPaper& paper);
// The sheet in a few lines: paper, labels per sheet and their grids, the label's shape and
// size, and how labels that are not rectangles are printed.
QString ProductDescription(const StockProduct& product);
