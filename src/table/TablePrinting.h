#pragma once

class CGridCtrl;

// The table's print and preview commands. Printing comes later: until the print job and
// the preview window are there, both return at once without touching the table, so the
// toolbar commands that call them already behave as they will around them.

// Prints the whole table through the print dialog, then repaints the table.
inline void PrintTable(CGridCtrl& /*table*/) {}

// Opens the print preview of the table modally; returns when it closes.
inline void PreviewTable(CGridCtrl& /*table*/) {}
