/*
 * Reads three desktop colours from the application palette, and converts between QColor and the
 * 0x00BBGGRR ColorRef layout.
 */
#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

ColorRef FromPalette(QPalette::ColorRole role, ColorRef fallback)
{
    // A core-only application, or no application at all, has no palette, so the fixed classic
    // value is used instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return fallback;
    return ToColorRef(QGuiApplication::palette().color(QPalette::Active, role));
}

} // namespace

ColorRef SystemButtonFaceColor() { return FromPalette(QPalette::Button, ToColorRef(240, 240, 240)); }
ColorRef SystemWindowTextColor() { return FromPalette(QPalette::WindowText, ToColorRef(0, 0, 0)); }
ColorRef SystemHighlightColor() { return FromPalette(QPalette::Highlight, ToColorRef(0, 120, 215)); }

ColorRef ToColorRef(const QColor& color) { return ToColorRef(color.red(), color.green(), color.blue()); }

// Red is taken from bits 0 to 7, green from 8 to 15 and blue from 16 to 23; the top byte is
// ignored.
QColor ToQColor(ColorRef color) { return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)); }
