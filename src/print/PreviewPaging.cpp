/*
 * Derives the pager's button states and page label from the current page and count.
 */
#include "PreviewPaging.h"

PageButtonStates PageButtonsFor(int currentPage, int pageCount) { return {currentPage > 1, currentPage < pageCount}; }

QString PageLabelText(int currentPage, int pageCount)
{
    return QStringLiteral("%1 / %2").arg(currentPage).arg(pageCount);
}
