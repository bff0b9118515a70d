#pragma once
#include "CliCommand.h"

// vennory encode TEXT: the Code 39 modules of TEXT, one line of "1" (bar) and "0" (space).
extern const CliCommand kEncodeCommand;

// vennory label TEXT -o FILE: the label picture of TEXT, as the preview captures it on a
// 96-dpi screen, written to FILE.
extern const CliCommand kLabelCommand;

// vennory dump FILE [--pictures DIR]: the table of a table file as one JSON object.
extern const CliCommand kDumpCommand;

// vennory sheet [OPTIONS]: serial rows, their label pictures and the label sheet, made as
// the window makes them, saved as table files, exported and printed on request.
extern const CliCommand kSheetCommand;

// vennory print FILE (--pdf OUT | --printer NAME): a saved table printed with its own page
// setup.
extern const CliCommand kPrintCommand;

// vennory calibrate: a printer's calibration page, its stored offset and scale, the list of
// what is stored.
extern const CliCommand kCalibrateCommand;

// vennory stock [WORDS...] | --show PRODUCT: the label products of the template library and
// the operator's own, searched, or the sheet of one.
extern const CliCommand kStockCommand;

// vennory verify FILE.pdf [--expect LIST] [--dpi N]: the Code 39 symbols of every page of
// a PDF, or how they differ from a list.
extern const CliCommand kVerifyCommand;
