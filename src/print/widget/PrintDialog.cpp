#include "PrintDialog.h"

#include <QGroupBox>

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
{
    setOption(QAbstractPrintDialog::PrintToFile, true);
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setPrintRange(QAbstractPrintDialog::AllPages);
    setWindowTitle(QStringLiteral("打印"));
}

void PrintDialog::setVisible(bool visible)
{
    QPrintDialog::setVisible(visible);
    // Qt 6.4 keeps the range group on screen even without PrintPageRange; its own
    // object name is the only handle on it.
    if (visible) {
        if (auto* range = findChild<QGroupBox*>(QStringLiteral("gbPrintRange")))
            range->hide();
    }
}
