// Writes a long table file for whole_runs.sh to print:
//   make_long_table ROWS FILE.TMD            short rows: one text column, "1", "2", ...
//   make_long_table ROWS FILE.TMD --empty    rows without text: little more than their heights
//   make_long_table ROWS FILE.TMD --serial   the data table of a serial run, one copy each
// Made here rather than by `vennory sheet`, which would draw a label for every row first.
#include "BenchTables.h"
#include "table/file/TableFile.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

std::unique_ptr<CGridCtrl> ShortRows(int rows, bool withText)
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(1);
    table->SetRowCount(rows);
    for (int row = 0; withText && row < rows; ++row)
        table->SetCellText(row, 0, GbkText(QByteArray::number(row + 1)));
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool ok = false;
    const int rows = arguments.size() >= 3 ? arguments[1].toInt(&ok) : 0;
    const bool serial = arguments.size() == 4 && arguments[3] == QLatin1String("--serial");
    const bool empty = arguments.size() == 4 && arguments[3] == QLatin1String("--empty");
    if (!ok || rows <= 0 || (arguments.size() == 4 && !serial && !empty) || arguments.size() > 4) {
        std::fprintf(stderr, "usage: make_long_table ROWS FILE.TMD [--serial | --empty]\n");
        return 2;
    }
    const std::unique_ptr<CGridCtrl> table = serial ? MakeDataTable(SerialRun(rows, 1)) : ShortRows(rows, !empty);
    if (!SaveTableFile(*table, arguments[2])) {
        std::fprintf(stderr, "make_long_table: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
