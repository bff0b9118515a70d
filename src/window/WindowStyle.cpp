/*
 * Gives the main window its look: a pale blue-grey window palette, a 9-point 宋体 font, and a style
 * sheet for tabs, group boxes, edit boxes, toolbar buttons, the progress bar and the spin buttons.
 * The sheet is set on the window, so its rules reach every child widget.
 */
#include "WindowStyle.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace {

// The face is named in the sheet as well: a widget that a rule of the sheet styles would
// otherwise fall back to the application's face instead of inheriting the window's.
const char kStyleSheet[] = R"(
* { font-family: "宋体"; font-size: 9pt; }
QTabWidget::pane { border: none; border-top: 1px solid #b7c4d3; top: -1px; }
QTabBar::tab { padding: 3px 10px; margin-right: 2px; border: 1px solid #b7c4d3; border-bottom: none;
               border-top-left-radius: 3px; border-top-right-radius: 3px; background: #dfe6ee; color: #1c2b3a; }
QTabBar::tab:selected { background: #eef2f6; color: #1f3a5f; }
QTabBar::tab:!selected { margin-top: 2px; }
QTabBar::tab:hover:!selected { background: #e8eef5; }
QGroupBox { border: 1px solid #b7c4d3; border-radius: 3px; margin-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1f3a5f; }
EditBox { color: black; background: white; border: 1px solid #9aabbf; border-radius: 2px;
          padding: 0px; selection-background-color: #2f6db5; selection-color: white; }
EditBox:focus { border-color: #2f6db5; }
EditBox:disabled { background: #f2f2f2; color: #808080; }
QToolBar { background: transparent; border: none; spacing: 0px; padding: 0px; }
QToolBar QToolButton { padding: 1px 3px; border: 1px solid transparent; border-radius: 3px; color: #1c2b3a; }
QToolBar QToolButton:hover { background: #dce8f5; border-color: #9ab8da; }
QToolBar QToolButton:pressed { background: #c3d7ee; border-color: #6f98c8; }
QToolBar QToolButton:disabled { color: #9aa5b1; }
QToolBar::separator { width: 1px; background: #b7c4d3; margin: 4px 1px; }
QProgressBar { border: 1px solid #9aabbf; border-radius: 2px; background: white; }
QProgressBar::chunk { background: #3b78c2; }
SpinButtons QToolButton { border: 1px solid #9aabbf; background: #f4f7fa; padding: 0px; }
SpinButtons QToolButton:hover { background: #dce8f5; }
SpinButtons QToolButton:pressed { background: #c3d7ee; }
)";

} // namespace

void ApplyWindowStyle(QWidget& window)
{
    // Copies the window's current palette, so every role but Window keeps its value.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xee, 0xf2, 0xf6));
    window.setPalette(palette);
    // The same face and size as the sheet's * rule.
    window.setFont(QFont(QStringLiteral("宋体"), 9));
    // Where the sheet and the palette or font both apply, the sheet's rules take precedence.
    window.setStyleSheet(QString::fromUtf8(kStyleSheet));
}
