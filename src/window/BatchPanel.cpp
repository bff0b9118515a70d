/*
 * Builds the 批量编制 group box on the data page and stores each of its widgets in the controls, so
 * the controllers can later reach them through the window. The small helpers wrap the shared
 * placement functions and add one setting each: integer-only input, capital letters, a red mark,
 * or a picture and role for a button. The panel starts with the direction set to increasing and
 * only the serial button usable.
 */
#include "BatchPanel.h"

#include "ControlPlacement.h"
#include "MainWindowControls.h"
#include "window/widgets/EditBox.h"
#include "window/widgets/PictureButton.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The captions sit on every other line, beside the five edit boxes and the radio buttons.
const char kCaptions[] = "前字母：\n\n流水号：\n\n后字母：\n\n流水量：\n\n数量：\n\n状态：\n";

// Used for the serial, row count and copies boxes; the text is the starting content, such as "1"
// rows and "4" copies.
EditBox* MakeIntegerBox(QWidget* panel, const char* name, const char* text, const QRect& geometry)
{
    EditBox* box = MakeEditBox(panel, name, QString::fromUtf8(text), geometry);
    box->SetIntegerInput(true);
    return box;
}

// The prefix and suffix boxes start empty and take letters as capitals.
EditBox* MakeLetterBox(QWidget* panel, const char* name, const QRect& geometry)
{
    EditBox* box = MakeEditBox(panel, name, QString(), geometry);
    box->SetCapitals(true);
    return box;
}

// A red asterisk beside the serial, row count and copies boxes.
void MakeRequiredMark(QWidget* panel, const char* name, const QRect& geometry)
{
    QLabel* mark = MakeLabel(panel, name, QStringLiteral("*"), geometry);
    mark->setStyleSheet(QStringLiteral("color: #c0392b;"));
}

QRadioButton* MakeRadio(QWidget* panel, const char* name, const char* text, const QRect& geometry)
{
    return Place(new QRadioButton(QString::fromUtf8(text), panel), name, geometry);
}

PictureButton* MakePictureButton(QWidget* panel, const char* name, const char* picture, const char* role,
                                 const QRect& geometry)
{
    return Place(new PictureButton(QString::fromUtf8(picture), QString::fromUtf8(role), panel), name, geometry);
}

} // namespace

void BuildBatchPanel(QWidget* page, MainWindowControls& controls)
{
    auto* panel = Place(new QGroupBox(QStringLiteral("批量编制"), page), "分组框3", QRect(604, 3, 214, 274));
    controls.batchPanel = panel;

    // A single tall label carries every caption; the empty lines in kCaptions space them beside
    // the boxes.
    MakeLabel(panel, "标签9", QString::fromUtf8(kCaptions), QRect(2, 26, 55, 140));
    controls.prefixField = MakeLetterBox(panel, "编辑框_前字母", QRect(57, 24, 132, 20));
    controls.serialField = MakeIntegerBox(panel, "编辑框_流水号", "", QRect(57, 47, 132, 20));
    controls.suffixField = MakeLetterBox(panel, "编辑框_后字母", QRect(57, 70, 132, 20));
    controls.rowCountField = MakeIntegerBox(panel, "编辑框_流水量", "1", QRect(57, 93, 132, 20));
    controls.copiesField = MakeIntegerBox(panel, "编辑框_数量", "4", QRect(57, 119, 132, 20));

    MakeRequiredMark(panel, "标签1", QRect(195, 53, 8, 8));
    MakeRequiredMark(panel, "标签4", QRect(194, 98, 8, 8));
    MakeRequiredMark(panel, "标签5", QRect(193, 124, 8, 8));

    controls.increasingButton = MakeRadio(panel, "单选框_递增", "递增", QRect(65, 140, 48, 24));
    controls.decreasingButton = MakeRadio(panel, "单选框_递减", "递减", QRect(127, 140, 48, 24));
    // The group, owned by the panel, makes the two radio buttons exclusive; GenerateSerialRows
    // reads only 递增, stepping by 1 when it is checked and by -1 otherwise.
    auto* direction = new QButtonGroup(panel);
    direction->addButton(controls.increasingButton);
    direction->addButton(controls.decreasingButton);
    controls.increasingButton->setChecked(true);

    controls.generateSerialButton = MakePictureButton(panel, "按钮_生成流水数据", ":/pictures/generate-serial",
                                                      "生成流水数据", QRect(31, 176, 152, 32));
    controls.generateLabelsButton = MakePictureButton(panel, "按钮_生成条形码", ":/pictures/generate-labels",
                                                      "生成条形码", QRect(31, 224, 152, 32));
    // Stays disabled until a serial run or a code list fills the data table; ShowDataPage disables
    // it again.
    controls.generateLabelsButton->setEnabled(false);
}
