#pragma once

class CGridCtrl;

// The table's preview command (printing itself is print/PrintJob.h). Until the preview
// window is there it returns at once without touching the table, so the toolbar command
// that calls it already behaves as it will around it.

// Opens the print preview of the table modally; returns when it closes.
inline void PreviewTable(CGridCtrl& /*table*/) {}
