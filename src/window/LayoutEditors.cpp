/*
 * Builds the hidden panel of three integer editors for row height, column width and column count,
 * each an EditBox with a spin range and its own SpinButtons, and stores the panel and the three
 * boxes in the controls struct.
 */
#include "LayoutEditors.h"

#include "ControlPlacement.h"
#include "MainWindowControls.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/SpinButtons.h"

#include <QLabel>

namespace {

EditBox* MakeLayoutEditor(QWidget* panel, const char* name, const char* spinName, const char* text,
                          const QRect& geometry, EditBox::SpinRange range)
{
    EditBox* box = MakeEditBox(panel, name, QString::fromUtf8(text), geometry);
    box->SetIntegerInput(true);
    box->SetSpinRange(range);
    // The spin buttons take the box they serve, but their parent is the panel, so they are shown,
    // hidden and destroyed with it.
    auto* spin = new SpinButtons(box, panel);
    spin->setObjectName(QString::fromUtf8(spinName));
    return box;
}

QLabel* MakeCaption(QWidget* panel, const char* name, const char* text, const QRect& geometry)
{
    QLabel* label = MakeLabel(panel, name, QString::fromUtf8(text), geometry);
    // Vertically centred, unlike MakeLabel's top alignment, so the caption lines up with its box.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

void BuildLayoutEditors(QWidget* window, MainWindowControls& controls)
{
    // A picture box in the window definition: a plain container here.
    auto* panel = Place(new QWidget(window), "图片框", QRect(600, 249, 225, 25));
    controls.layoutEditors = panel;

    MakeCaption(panel, "行高标签", "行高", QRect(11, 1, 25, 25));
    controls.rowHeightField = MakeLayoutEditor(panel, "编辑框_行高", "调节器_行高", "57", QRect(36, 3, 24, 20),
                                               {0, 200});
    MakeCaption(panel, "列宽标签", "列宽", QRect(82, 1, 25, 25));
    controls.columnWidthField = MakeLayoutEditor(panel, "编辑框_列宽", "调节器_列宽", "120", QRect(108, 3, 24, 20),
                                                 {0, 300});
    MakeCaption(panel, "标签3", "列数", QRect(155, 1, 24, 25));
    controls.columnCountField = MakeLayoutEditor(panel, "编辑框_列数", "调节器_列数", "4", QRect(182, 3, 24, 20),
                                                 {1, 12});
    // Two characters are enough for the range's top value, 12.
    controls.columnCountField->setMaxLength(2);

    panel->hide();
}
