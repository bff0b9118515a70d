#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

// The Code 39 symbols of every page of a PDF, ours or anyone's.
struct PdfCodes {
    QString error; // why the file could not be read through; empty when it was
    // Page by page from the first, each page's texts in reading order, every symbol (a
    // text printed twice is there twice).
    std::vector<QList<QByteArray>> pages;
};

// Called after each page with the pages done and the page count.
using PdfProgress = std::function<void(int done, int count)>;

inline constexpr int kDefaultPdfCheckDpi = 300;

// Rasterises each page at dpi (in grey where the renderer can) and decodes it. The
// renderer takes one page at a time, so pages are decoded beside the drawing of the next:
// both cores work, and at most a few pages are held at once.
PdfCodes ReadPdfCodes(const QString& file, int dpi, const PdfProgress& progress = {});
