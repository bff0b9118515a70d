#pragma once
#include "home/ProgramDirectory.h"

#include <iosfwd>

class NamedPrinters;

enum CliExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1,    // the command could not do its job (a file it could not write ...)
    kExitUsage = 2,      // unknown command or option, missing argument
    kExitUnverified = 3, // done, every output written, but some label does not scan as its text
};

// What a command runs with: its two streams, the program folder and the printers it may
// name (a PDF file or a print queue).
struct CliContext {
    std::ostream& out;
    std::ostream& err;
    ProgramDirectory home;
    NamedPrinters& printers;
};
