#pragma once
#include "cli/CommandLine.h"
#include "print/qt/QtNamedPrinters.h"

#include <QStringList>
#include <sstream>
#include <string>

// One command line run inside the test process, with the system's printers, as `vennory
// ARGUMENTS` would run it: its exit code and what it wrote to stdout and stderr.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline CliRun RunCli(const QStringList& arguments)
{
    std::ostringstream out, err;
    QtNamedPrinters printers;
    const int code = RunCommandLine(arguments, out, err, printers);
    return {code, out.str(), err.str()};
}

inline CliRun RunSheet(const QStringList& arguments)
{
    return RunCli(QStringList{QStringLiteral("sheet")} + arguments);
}
