#pragma once
#include "print/widget/DialogPrompts.h"
#include "print/widget/PreviewServices.h"
#include "table/model/GridCtrl.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Records the preview's messages instead of showing them.
class RecordingPreviewPrompts : public IPreviewPrompts {
public:
    QStringList warnings;
    void Warn(QWidget*, const QString& text) override { warnings.append(text); }
};

// The printing side as the preview sees it, answered by the test.
struct FakePrinting {
    std::optional<DeviceCaps> caps;            // nothing: no printer
    std::optional<DeviceCaps> capsAfterChoice; // what 打印设置 switches to; nothing: cancelled
    PrinterCalibration calibration;            // the printer's
    int printCalls = 0;
    int choiceCalls = 0;

    PreviewServices Services()
    {
        PreviewServices services;
        services.printerCaps = [this] { return caps; };
        services.printerCalibration = [this] { return calibration; };
        services.choosePrinter = [this](QWidget*) {
            ++choiceCalls;
            if (!capsAfterChoice)
                return false;
            caps = capsAfterChoice;
            return true;
        };
        services.print = [this](CGridCtrl&) { ++printCalls; };
        return services;
    }
};

// A table of picture-sized rows scaled to the page width, as the label sheet is.
inline std::unique_ptr<CGridCtrl> SheetLikeTable(int rows, int rowHeight = 250, int columns = 4, int columnWidth = 125)
{
    auto table = std::make_unique<CGridCtrl>();
    table->SetColumnCount(columns);
    table->SetRowCount(rows);
    for (int row = 0; row < rows; ++row)
        table->SetRowHeight(row, rowHeight, true);
    for (int column = 0; column < columns; ++column)
        table->SetColumnWidth(column, columnWidth, true);
    table->WriteProperty(GridProperty::SizeToWidth, 1);
    table->WriteProperty(GridProperty::LineType, 3);
    table->WriteProperty(GridProperty::PrintPageNo, 0);
    table->WriteProperty(GridProperty::PrintDate, 0);
    return table;
}

// Runs `step` on the modal window that the next exec() opens.
inline void WhenModalOpens(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal)
            step(modal);
    });
}

inline void ShowActive(QWidget& widget)
{
    widget.show();
    widget.activateWindow();
    (void)QTest::qWaitForWindowActive(&widget);
}
