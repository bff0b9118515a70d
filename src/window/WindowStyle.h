#pragma once

class QWidget;

// The window's look: the 宋体 9-point face of the window definitions (its 12-pixel lines
// keep the batch panel's captions beside their boxes), blue-grey panels and flat edit
// boxes with black text on white.
void ApplyWindowStyle(QWidget& window);
