#pragma once
#include <QString>
#include <QStringList>

// Turns a Windows dialog filter ("条码数据(*.TMD)|*.TMD", pairs of shown name and
// patterns, patterns separated by ";") into Qt name filters ("条码数据(*.TMD)"): Qt reads
// the patterns from the last parentheses of a name, so a name that already ends with its
// patterns is used as it is. A pair without a pattern is dropped.
QStringList QtNameFilters(const QString& windowsFilter);
