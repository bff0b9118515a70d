#pragma once
#include "CommandLine.h"

// vennory encode TEXT: the Code 39 modules of TEXT, one line of "1" (bar) and "0" (space).
int RunEncodeCommand(const QStringList& arguments, CliContext& context);

// vennory label TEXT -o FILE: the label picture of TEXT, as the preview captures it on a
// 96-dpi screen, written to FILE.
int RunLabelCommand(const QStringList& arguments, CliContext& context);

// vennory dump FILE [--pictures DIR]: the table of a table file as one JSON object.
int RunDumpCommand(const QStringList& arguments, CliContext& context);

// vennory sheet [OPTIONS]: serial rows, their label pictures and the label sheet, made as
// the window makes them, saved as table files and exported as label files on request.
int RunSheetCommand(const QStringList& arguments, CliContext& context);

// vennory print FILE (--pdf OUT | --printer NAME): a saved table printed with its own page
// setup.
int RunPrintCommand(const QStringList& arguments, CliContext& context);
