#pragma once
#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel of the picture inside `within` that is darker
// than paper (grey below 250): where a page put its ink. Null when there is none.
QRect InkBounds(const QImage& image, const QRect& within);
inline QRect InkBounds(const QImage& image) { return InkBounds(image, image.rect()); }
