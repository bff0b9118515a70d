// Writes the data table of a serial run of N rows, one copy each, as a table file:
//   make_long_table ROWS FILE.TMD
// The long tables whole_runs.sh prints are made here rather than by `vennory sheet`, which
// would draw a label for every row first.
#include "BenchTables.h"
#include "table/file/TableFile.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool ok = false;
    const int rows = arguments.size() == 3 ? arguments[1].toInt(&ok) : 0;
    if (!ok || rows <= 0) {
        std::fprintf(stderr, "usage: make_long_table ROWS FILE.TMD\n");
        return 2;
    }
    const std::unique_ptr<CGridCtrl> data = BenchDataTable(BenchSerialRun(rows, 1));
    if (!SaveTableFile(*data, arguments[2])) {
        std::fprintf(stderr, "make_long_table: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
