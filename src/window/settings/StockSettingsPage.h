#pragma once
#include "SettingsContext.h"
#include "SettingsPage.h"
#include "settings/StockChoice.h"
#include "stock/StockLibrary.h"

#include <QFuture>
#include <QFutureWatcher>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QRadioButton;
class QTableView;
class StartField;
class StockProductModel;
class StockSheetView;

// The page 标签纸: what a print of labels goes onto. 表格 is today's printing and the
// default; 标签纸 puts each label on a die-cut label of a product of the template library,
// chosen by brand and part number with a search, from a start position on the first sheet;
// 单张标签 prints one label a page for label printers. 边框 prints the labels' outlines too,
// for a test on plain paper.
//
// The library is read once per window, in the background, when the page is first shown or
// when the stored choice names a product; until then the window opens as fast as without
// it. A stored product the library no longer has is said, and the page falls back to 表格,
// which only 确定 stores.
class StockSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    enum Kind { kTable, kSheet, kOnePerPage, kKindCount };

    explicit StockSettingsPage(const SettingsContext& context, QWidget* parent = nullptr);

    QString title() const override { return QStringLiteral("标签纸"); }
    void Load() override;
    bool Check() override;
    bool Store() override;

    Kind kind() const;
    QRadioButton* kindButton(Kind kind) const { return kinds_[size_t(kind)]; }
    QLineEdit* searchField() const { return search_; }
    QTableView* productList() const { return products_; }
    StockProductModel* productModel() const { return model_; }
    QLabel* countLabel() const { return count_; }
    QLabel* libraryNote() const { return libraryNote_; }
    QLabel* detailsLabel() const { return details_; }
    StockSheetView* sheetView() const { return sheet_; }
    StartField* startField() const { return start_; }
    QCheckBox* outlinesBox() const { return outlines_; }

    // The product 标签纸 prints on, also while the search hides it from the list; nullptr
    // before one is chosen.
    const StockProduct* chosenProduct() const { return chosen_; }
    // What 确定 would store now.
    StockChoice choice() const;
    // Reads the library if that has not begun, waits for it and shows it: 确定 pressed
    // before the read has finished, and tests.
    void WaitForLibrary();
    // The library is read and shown.
    bool libraryShown() const { return library_ != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    // Down, Enter or Return in the search field go on to the list and choose its row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadLibrary();
    void ShowLibrary(std::shared_ptr<const StockLibrary> library);
    // The stored product, looked up in the library once it is there; false when it is gone.
    bool ShowStoredProduct();
    void Filter();
    void SelectChosenRow();
    void RowChosen(const QModelIndex& current);
    void ChooseProduct(const StockProduct* product);
    void ShowChoice();

    SettingsContext context_;
    StockChoiceStore store_;
    // What the settings file held when the page loaded (or since it was stored).
    StockChoice stored_;
    // The stored product waits for the library to be looked up.
    bool storedProductPending_ = false;

    bool readBegun_ = false;
    QFuture<std::shared_ptr<const StockLibrary>> reading_;
    QFutureWatcher<std::shared_ptr<const StockLibrary>> watcher_;
    std::shared_ptr<const StockLibrary> library_;
    const StockProduct* chosen_ = nullptr;
    // Set while the page itself selects the chosen product's row, which is no choice of the
    // operator's.
    bool selectingRow_ = false;

    std::array<QRadioButton*, kKindCount> kinds_{};
    QLineEdit* search_ = nullptr;
    QTableView* products_ = nullptr;
    StockProductModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* libraryNote_ = nullptr;
    StockSheetView* sheet_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* details_ = nullptr;
    QLabel* startCaption_ = nullptr;
    StartField* start_ = nullptr;
    QLabel* startRange_ = nullptr;
    QCheckBox* outlines_ = nullptr;
};
