#pragma once
#include "TestPrinters.h"
#include "gdi/RecordingDeviceContext.h"
#include "print/CurrentPrinter.h"
#include "print/PrinterPlatform.h"

#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// A printer that keeps what reaches it: the documents it was asked to open and, for each
// document it accepted whole, its pages. It refuses on request: the document, page n, or
// the close.
class FakePrinter : public PrinterDevice {
public:
    explicit FakePrinter(const DeviceCaps& caps) : caps_(caps) {}

    struct Document {
        QString name;
        std::vector<std::vector<RecordedOp>> pages;
    };

    // What it is calibrated under; empty: never calibrated.
    QString calibrationName;

    bool refuseDocument = false;
    int refusePage = 0; // 1-based; 0: none
    bool refuseClose = false;

    std::vector<QString> opened;     // every document asked for
    std::vector<Document> delivered; // documents that reached the paper
    int pagesOffered = 0;

    DeviceCaps Caps() const override { return caps_; }
    QString CalibrationName() const override { return calibrationName; }

    std::unique_ptr<PrintDocument> OpenDocument(const QString& name) override
    {
        opened.push_back(name);
        if (refuseDocument)
            return nullptr;
        return std::make_unique<FakeDocument>(*this, name);
    }

private:
    class FakeDocument : public PrintDocument {
    public:
        FakeDocument(FakePrinter& printer, const QString& name) : printer_(printer) { document_.name = name; }
        bool SendPage(const RecordingDeviceContext& page) override
        {
            ++printer_.pagesOffered;
            if (int(document_.pages.size()) + 1 == printer_.refusePage)
                return false;
            document_.pages.push_back(page.Ops());
            return true;
        }
        bool Close() override
        {
            if (printer_.refuseClose)
                return false;
            printer_.delivered.push_back(document_);
            return true;
        }

    private:
        FakePrinter& printer_;
        Document document_;
    };

    DeviceCaps caps_;
};

// Printers as a test sets them up: the answers of the print dialog in turn (an
// unscripted dialog is cancelled) and the system's default printer.
class FakePrinterPlatform : public PrinterPlatform {
public:
    std::deque<DialogAnswer> dialogAnswers;
    std::shared_ptr<PrinterDevice> defaultPrinter;

    int dialogsShown = 0;
    int defaultLookups = 0;
    // What each dialog was preset to.
    std::vector<std::shared_ptr<PrinterDevice>> presets;

    DialogAnswer RunPrintDialog(const CurrentPrinter& current) override
    {
        ++dialogsShown;
        presets.push_back(current.chosenThroughDialog ? current.printer : nullptr);
        if (dialogAnswers.empty())
            return {};
        DialogAnswer answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    std::shared_ptr<PrinterDevice> DefaultPrinter() override
    {
        ++defaultLookups;
        return defaultPrinter;
    }

    // The queues as listed, and the printer each name hands out (none: not installed).
    QStringList queueNames;
    std::map<QString, std::shared_ptr<PrinterDevice>> queues;
    // What every PDF file is printed on, and the files asked for.
    std::shared_ptr<PrinterDevice> pdfPrinter;
    QStringList pdfFiles;

    QStringList QueueNames() override { return queueNames; }
    std::shared_ptr<PrinterDevice> NamedQueue(const QString& queue, const CurrentPrinter&) override
    {
        const auto found = queues.find(queue);
        return found == queues.end() ? nullptr : found->second;
    }
    std::shared_ptr<PrinterDevice> PdfFile(const QString& file, const CurrentPrinter&) override
    {
        pdfFiles.append(file);
        return pdfPrinter;
    }
};
