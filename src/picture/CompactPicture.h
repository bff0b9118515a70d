#pragma once
#include <QImage>

// Label pictures hold only black and white, so a run keeps them at one bit a pixel: a
// thirty-second of the 32-bit picture, which is what lets a run of 100,000 labels fit.
//
// A picture of at most two colours becomes a one-bit picture (QImage::Format_Mono) whose
// colour table lists the darker colour first. Every pixel keeps its exact colour, so the
// screen, the printer and the bitmap file see what the 32-bit picture would have shown.
// The darker-first order matters on paper: Qt's PDF writer stores a one-bit picture whose
// table is exactly {black, white} as a one-bit grey picture, a twenty-fourth of the colour
// picture it makes of any other, which is most of the time a long sheet takes to print.
// A picture of more colours, or a null one, is returned as it is.
QImage CompactPicture(const QImage& picture);
