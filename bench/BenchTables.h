#pragma once
// The tables the benchmarks measure are the tests' own (SerialRun, MakeDataTable,
// MakeLabelSheet), made as the operator makes them; the header needs no test library.
#include "../tests/support/LabelSheets.h"

#include <sys/resource.h>

// The largest resident set of the process so far, in megabytes (Linux reports kilobytes).
inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
