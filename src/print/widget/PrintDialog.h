#pragma once
#include <QPrintDialog>

// The print dialog as the print job wants it: printer, its properties, copies and
// "Print to File (PDF)"; every page is printed, so there is no page range and no
// selection.
class PrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    PrintDialog(QPrinter* printer, QWidget* parent);
    void setVisible(bool visible) override;
};
