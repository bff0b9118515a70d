#pragma once
#include "print/PrinterPlatform.h"

#include <QString>
#include <QTransform>
#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class PainterDeviceContext;

// Pages streamed as PDF onto any device, each painted the moment it is handed over: a PDF
// file (through the one file writer) or a spool file for a print queue. The PDF is the one
// the printer would make: its page layout (paper, margins, orientation, the whole paper
// when it prints to the edges), its resolution and the document's name, and pages are
// drawn for exactly the printer's device caps (PrinterDeviceCaps). Pictures go losslessly
// and unsmoothed, and a QImage drawn on many pages is stored once.
//
// Every write is checked: the first one that fails refuses the page it belongs to (so a
// job on a full disk stops there), and Close answers false. Close ends the PDF; the device
// stays open and belongs to the caller, who puts the file in place or throws it away.
// Destroyed before Close, the stream writes nothing more that matters: the caller discards
// what reached the device.
class PdfPageStream : public PrintDocument {
public:
    // The device must be open for writing and outlive the stream. Every page is moved and
    // stretched by the printer's calibration on its way in.
    PdfPageStream(QIODevice& device, const QPrinter& printer, const QString& documentName,
                  const PrinterCalibration& calibration = {});
    ~PdfPageStream() override;

    // What the pages are drawn for: the printer's caps.
    const DeviceCaps& Caps() const { return caps_; }
    int PagesWritten() const { return pages_; }

    bool SendPage(const RecordingDeviceContext& page) override;
    bool Close() override;
    QString errorString() const override;

private:
    bool Begin();
    bool Fail(const QString& reason);

    class Sink;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterDeviceContext> context_;
    DeviceCaps caps_;
    QTransform calibration_;
    int pages_ = 0;
    bool closed_ = false;
    bool failed_ = false;
    QString error_;
};
