#pragma once
#include "PrinterCalibration.h"
#include "SettingsFile.h"

#include <QString>
#include <utility>
#include <vector>

// The calibration of every printer the operator has calibrated, by printer name: a CUPS
// queue's name, or "PDF" for PDF files. Kept in the settings file, never in a table file.
// A printer without an entry, or with values the file holds out of range or unreadable,
// prints uncorrected. Each call reads or writes the file anew, so two programs running at
// once see each other's changes.
class CalibrationStore {
public:
    // The name under which PDF output is calibrated.
    static QString PdfPrinterName() { return QStringLiteral("PDF"); }

    explicit CalibrationStore(QString file = DefaultSettingsFile());

    PrinterCalibration For(const QString& printer) const;
    // Every calibrated printer, by name.
    std::vector<std::pair<QString, PrinterCalibration>> All() const;
    // Keeps the printer's calibration (the defaults remove its entry). False, with the
    // reason in errorString, when the values are out of range or the file could not be
    // written; then nothing was stored.
    bool Store(const QString& printer, const PrinterCalibration& calibration);
    QString errorString() const { return error_; }

private:
    QString file_;
    QString error_;
};
