#pragma once
#include "stock/LabelStock.h"

#include <QColor>
#include <QWidget>
#include <optional>

// The small drawing of the page 标签纸: the chosen product's paper with every die-cut label
// on it, the labels before the start position marked as used and the start position
// itself, so that the operator can hold a half-used sheet beside it. For a label printer
// (one label a page) it shows a strip of labels on a roll, for the table a page of grid
// cells, and nothing while 标签纸 has no product yet.
class StockSheetView : public QWidget {
    Q_OBJECT
public:
    enum class Content { Nothing, Table, Sheet, OnePerPage };

    inline static const QColor kUsedColor = QColor(0x9a, 0xa3, 0xad);
    inline static const QColor kStartColor = QColor(0x4a, 0x86, 0xc8);
    inline static const QColor kFreeColor = Qt::white;

    explicit StockSheetView(QWidget* parent = nullptr);

    // The product must outlive the view, or be replaced first.
    void ShowSheet(const StockProduct* product, int start);
    void ShowOnePerPage();
    void ShowTable();
    void ShowNothing();

    Content content() const { return content_; }
    int start() const { return start_; }
    // Where label k of the sheet (from 0) is drawn, in the view's pixels; nullopt when no
    // sheet is shown or the sheet has no label k.
    std::optional<QRectF> LabelRect(int k) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The paper, in the view's pixels, for a paper of the given size in millimetres.
    QRectF PaperRect(double widthMm, double heightMm) const;
    void PaintSheet(QPainter& painter) const;
    void PaintRoll(QPainter& painter) const;
    void PaintTable(QPainter& painter) const;

    Content content_ = Content::Nothing;
    const StockProduct* product_ = nullptr;
    int start_ = 1;
};
