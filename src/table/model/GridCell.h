#pragma once
#include "GridCellBase.h"

// The cell the table makes: every field of the interface, kept small because a table
// of label rows holds hundreds of thousands of them.
class CGridCell : public CGridCellBase {
public:
    // Cells come by the million: from small blocks, without the allocator's padding.
    static void* operator new(std::size_t size);
    static void operator delete(void* cell, std::size_t size) noexcept;

    uint32_t GetState() const override { return state_; }
    void SetState(uint32_t state) override { state_ = state; }
    uint32_t GetFormat() const override { return format_; }
    void SetFormat(uint32_t format) override { format_ = format; }
    const GbkText& GetText() const override { return text_; }
    void SetText(const GbkText& text) override { text_ = text; }
    int32_t GetImageIndex() const override { return imageIndex_; }
    void SetImageIndex(int32_t index) override { imageIndex_ = index; }
    const QImage* GetPicture() const override { return picture_.get(); }
    void SetPicture(const QImage& picture) override;
    bool GetCheck() const override { return check_ != 0; }
    void SetCheck(bool check) override { check_ = check ? 1 : 0; }
    bool GetMasked() const override { return masked_ != 0; }
    void SetMasked(bool masked) override { masked_ = masked ? 1 : 0; }
    bool GetMergeAnchor() const override { return mergeAnchor_ != 0; }
    void SetMergeAnchor(bool anchor) override { mergeAnchor_ = anchor ? 1 : 0; }
    int32_t GetDiagonal() const override { return diagonal_; }
    void SetDiagonal(int32_t style) override;
    ColorRef GetBkColor() const override { return bkColor_; }
    void SetBkColor(ColorRef color) override { bkColor_ = color; }
    ColorRef GetTextColor() const override { return textColor_; }
    void SetTextColor(ColorRef color) override { textColor_ = color; }
    int32_t GetItemData() const override { return itemData_; }
    void SetItemData(int32_t data) override { itemData_ = data; }
    const LogFont* GetFont() const override { return font_.get(); }
    void SetFont(const LogFont& font) override;
    void ShareFont(const SharedFont& font) override { font_ = font; }
    int32_t GetMargin() const override { return margin_; }
    void SetMargin(int32_t margin) override { margin_ = margin; }

private:
    GbkText text_;
    std::unique_ptr<QImage> picture_;
    SharedFont font_;
    uint32_t state_ = 0;
    uint32_t format_ = TextFormat::NewCell;
    int32_t imageIndex_ = kNoImageIndex;
    ColorRef bkColor_ = kUseTableColor;
    ColorRef textColor_ = kUseTableColor;
    int32_t itemData_ = 0;
    int32_t margin_ = kNewCellMargin;
    uint8_t check_ = 0;
    uint8_t masked_ = 0;
    uint8_t mergeAnchor_ = 0;
    int8_t diagonal_ = Diagonal::None;
};
