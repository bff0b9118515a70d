#pragma once
#include "GridTypes.h"
#include "LogFont.h"
#include "text/GbkText.h"

#include <QImage>
#include <cstddef>
#include <memory>

// Cells of a table share fonts: a new cell points at the table's default font instead of
// carrying 60 bytes of its own, and only a cell given another font holds a new one.
using SharedFont = std::shared_ptr<const LogFont>;

// One cell of a table, kept small because a table of label rows holds hundreds of
// thousands of them.
class CGridCell {
public:
    // Cells come by the million: from small blocks, without the allocator's padding.
    static void* operator new(std::size_t size);
    static void operator delete(void* cell, std::size_t size) noexcept;

    uint32_t GetState() const { return state_; }
    void SetState(uint32_t state) { state_ = state; }
    uint32_t GetFormat() const { return format_; }
    void SetFormat(uint32_t format) { format_ = format; }
    const GbkText& GetText() const { return text_; }
    void SetText(const GbkText& text) { text_ = text; }
    // Neither a table file nor an operation gives a cell an image or item data of its own;
    // they answer what every cell has always held.
    int32_t GetImageIndex() const { return kNoImageIndex; }
    int32_t GetItemData() const { return 0; }
    // The cell's own picture (RGB32), or nullptr. A null image clears it.
    const QImage* GetPicture() const { return picture_.get(); }
    void SetPicture(const QImage& picture);
    bool GetCheck() const { return check_ != 0; }
    void SetCheck(bool check) { check_ = check ? 1 : 0; }
    bool GetMasked() const { return masked_ != 0; }
    void SetMasked(bool masked) { masked_ = masked ? 1 : 0; }
    bool GetMergeAnchor() const { return mergeAnchor_ != 0; }
    void SetMergeAnchor(bool anchor) { mergeAnchor_ = anchor ? 1 : 0; }
    int32_t GetDiagonal() const { return diagonal_; }
    void SetDiagonal(int32_t style);
    ColorRef GetBkColor() const { return bkColor_; }
    void SetBkColor(ColorRef color) { bkColor_ = color; }
    ColorRef GetTextColor() const { return textColor_; }
    void SetTextColor(ColorRef color) { textColor_ = color; }
    // nullptr when the cell keeps no font; the table then answers with its default font.
    const LogFont* GetFont() const { return font_.get(); }
    void SetFont(const LogFont& font);
    void ShareFont(const SharedFont& font) { font_ = font; }
    int32_t GetMargin() const { return margin_; }
    void SetMargin(int32_t margin) { margin_ = margin; }

    bool IsHeading() const { return (state_ & CellState::Heading) != 0; }
    bool HasPicture() const { return picture_ != nullptr; }

private:
    GbkText text_;
    std::unique_ptr<QImage> picture_;
    SharedFont font_;
    uint32_t state_ = 0;
    uint32_t format_ = TextFormat::NewCell;
    ColorRef bkColor_ = kUseTableColor;
    ColorRef textColor_ = kUseTableColor;
    int32_t margin_ = kNewCellMargin;
    uint8_t check_ = 0;
    uint8_t masked_ = 0;
    uint8_t mergeAnchor_ = 0;
    int8_t diagonal_ = Diagonal::None;
};
