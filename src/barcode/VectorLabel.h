#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// A label as other programs take it to scale: the bars of a label picture as rectangles and
// its caption as text, in the picture's own units (a narrow element is 2 units), so that
// whatever options drew the picture, the vector file shows the same symbol.
struct VectorLabel {
    QSize size;        // the picture's size in units
    QList<QRect> bars; // from the top edge down to where the caption strip starts
    QString caption;   // drawn centred in the strip below the bars; empty: none
};

// The bars as the picture's top row shows them, reaching down as far as its first bar does.
VectorLabel VectorLabelOf(const QImage& picture, const QString& caption);

// Millimetres a unit measures when a module (2 units) is moduleMm wide.
constexpr double VectorUnitMm(double moduleMm) { return moduleMm / 2.0; }

// An SVG 1.1 document of the label, its width and height in mm.
QByteArray EncodeLabelSvg(const VectorLabel& label, double moduleMm);
// A one-page PDF of the label, the page its size rounded up to whole points with the label
// centred; the bars are filled rectangles and the caption is text with its font embedded.
QByteArray EncodeLabelPdf(const VectorLabel& label, double moduleMm);
// A lossless PNG of the picture: the same pixels, one bit a pixel for a label.
QByteArray EncodeLabelPng(const QImage& picture);
