#pragma once
#include <QString>

// Which way the preview can page from the current page. The current page may lie beyond
// the page count after the margins shrank the document: the preview then still pages back.
struct PageButtonStates {
    bool previousEnabled = false;
    bool nextEnabled = false;
    friend bool operator==(const PageButtonStates&, const PageButtonStates&) = default;
};
PageButtonStates PageButtonsFor(int currentPage, int pageCount);

// "2 / 5"
QString PageLabelText(int currentPage, int pageCount);
