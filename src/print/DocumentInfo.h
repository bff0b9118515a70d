#pragma once
#include "gdi/DeviceContext.h"

// What the caller and the page renderer's steps pass between them for one document.
struct DocumentInfo {
    int firstPage = 1;
    int lastPage = 0;    // set by the begin step to the page count
    int currentPage = 0; // set to 1 by the begin step, then by the caller before each page
    GRect drawRect;      // the band being drawn, for the header and footer routines
};
