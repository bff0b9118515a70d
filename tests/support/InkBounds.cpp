/*
 * Clips `within` to the image, then unites a one-pixel rectangle for each inked pixel; uniting
 * with the initial null rectangle starts at the first.
 */
#include "InkBounds.h"

QRect InkBounds(const QImage& image, const QRect& within)
{
    const QRect inside = within & image.rect();
    QRect bounds;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 250)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
