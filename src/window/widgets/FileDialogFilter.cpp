/*
 * Converts a "|"-separated Windows filter into Qt name filters. Parts are read two at a time as a
 * name and its patterns, and the patterns are wrapped in parentheses unless the name already ends
 * with them.
 */
#include "FileDialogFilter.h"

QStringList QtNameFilters(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    // An odd last part has no pattern to pair with, so it is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (patterns.isEmpty())
            continue;
        patterns.replace(u';', u' ');
        const QString bracketed = u'(' + patterns + u')';
        if (name.endsWith(bracketed))
            filters.append(name);
        else if (name.isEmpty())
            filters.append(bracketed);
        else
            filters.append(name + u' ' + bracketed);
    }
    return filters;
}
