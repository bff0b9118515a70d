#pragma once
#include "SettingsContext.h"
#include "SettingsPage.h"
#include "settings/CalibrationStore.h"
#include "settings/PrinterCalibration.h"

#include <array>
#include <map>

class CalibrationField;
class QLabel;
class QListWidget;
class QPushButton;

// The page 打印机: every print queue and PDF, and for the chosen one the calibration its
// pages are printed with (offsets in millimetres, scales in per cent), its calibration
// page, and the defaults. Edits of several printers are kept side by side until 确定 stores
// them all; only the printers whose values changed are written.
class PrinterSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    enum Field { kOffsetX, kOffsetY, kScaleX, kScaleY, kFieldCount };

    explicit PrinterSettingsPage(const SettingsContext& context, QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("打印机"); }
    void Load() override;
    bool Check() override;
    bool Store() override;

    QListWidget* printerList() const { return printers_; }
    CalibrationField* field(Field which) const { return fields_[size_t(which)]; }
    QPushButton* defaultsButton() const { return defaults_; }
    QPushButton* calibrationPageButton() const { return calibrationPage_; }

    // The printer whose values the fields show; empty when the list is empty.
    QString shownPrinter() const { return shown_; }

    // 恢复默认: the shown printer's fields back to no offset and full size.
    void RestoreDefaults();
    // 打印校准页: the calibration page on the shown printer, with the values in the fields;
    // a PDF file is asked for first.
    void PrintCalibrationPage();

private:
    // True when every field holds a value in range; else says which does not and puts the
    // cursor there.
    bool FieldsHoldValues();
    // The first field whose text is not a value in range; -1 when there is none.
    int RefusedField() const;
    PrinterCalibration FieldValues() const;
    void ShowValues(const PrinterCalibration& calibration);
    void PrinterChosen(int row);
    void FieldEdited();

    SettingsContext context_;
    CalibrationStore store_;
    QListWidget* printers_ = nullptr;
    QLabel* printerName_ = nullptr;
    std::array<CalibrationField*, kFieldCount> fields_{};
    QPushButton* defaults_ = nullptr;
    QPushButton* calibrationPage_ = nullptr;

    // By printer name: what the settings file held when the page loaded (or since it was
    // stored), and what the operator made of it.
    std::map<QString, PrinterCalibration> stored_;
    std::map<QString, PrinterCalibration> edited_;
    QString shown_;
    int shownRow_ = -1;
};
