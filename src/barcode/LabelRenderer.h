#pragma once
#include "barcode/Code39.h"
#include "barcode/LabelCanvas.h"
#include "text/GbkText.h"

#include <QByteArray>
#include <QFont>
#include <QImage>

// Height scale of every rendered barcode.
inline constexpr int kModuleScale = 12;
// Width of the preview frame "分组框_条码预览", in which the canvas is centred.
inline constexpr int kPreviewFrameWidth = 595;

// The caption face: "宋体" at 9 points for a screen of dpiY dots per inch (12 pixels at
// 96), regular, without anti-aliasing so that a label holds only black and white.
QFont CaptionFont(int dpiY = 96);

// Draws the Code 39 symbol of text with its caption on the canvas, sizes the canvas to
// the symbol (2 pixels a module, trunc(scale * 5) high) and centres it in a frame of
// frameWidth pixels. The options choose the symbol's characters, its element widths (see
// ModuleGeometryFor) and quiet zones, and the caption (CaptionText).
void RenderBarcode(double scale, const GbkText& text, LabelCanvas& canvas, int frameWidth,
                   const Code39PatternTable& patterns, int dpiY = 96, const LabelOptions& options = {});

// The label picture bytes (24-bit bitmap file) of the whole canvas.
QByteArray CaptureLabelPicture(const LabelCanvas& canvas);
// The same picture as a run holds it: one bit a pixel (CompactPicture), the same pixels;
// EncodeBmp24 of it gives CaptureLabelPicture's bytes.
QImage CaptureLabelImage(const LabelCanvas& canvas);

// The label picture of text as the preview would capture it, on a fresh canvas.
QByteArray RenderLabelPicture(const GbkText& text, int dpiY = 96, const LabelOptions& options = {});
QImage RenderLabelImage(const GbkText& text, int dpiY = 96, const LabelOptions& options = {});
