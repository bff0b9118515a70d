#pragma once
#include "print/PrinterPlatform.h"

class QWidget;

// The system's printers through Qt: QPrintDialog and the CUPS queues.
class QtPrinterPlatform : public PrinterPlatform {
public:
    // The dialog is modal and centred on parent.
    explicit QtPrinterPlatform(QWidget* parent) : parent_(parent) {}

    DialogAnswer RunPrintDialog(const CurrentPrinter& current) override;
    std::shared_ptr<PrinterDevice> DefaultPrinter() override;
    QStringList QueueNames() override;
    std::shared_ptr<PrinterDevice> NamedQueue(const QString& queue, const CurrentPrinter& current) override;
    std::shared_ptr<PrinterDevice> PdfFile(const QString& file, const CurrentPrinter& current) override;

private:
    QWidget* parent_;
};
