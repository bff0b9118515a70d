#pragma once
#include "GridTypes.h"
#include "LogFont.h"
#include "text/GbkText.h"

#include <QImage>
#include <memory>

// Cells of a table share fonts: a new cell points at the table's default font instead of
// carrying 60 bytes of its own, and only a cell given another font holds a new one.
using SharedFont = std::shared_ptr<const LogFont>;

// The cell interface. A table makes its cells through CGridCtrl::CreateCell, so a table
// derived from CGridCtrl may use a cell class of its own; these versions store nothing
// and answer as an empty cell would (no picture, image index -1, margin 9).
class CGridCellBase {
public:
    virtual ~CGridCellBase() = default;

    virtual uint32_t GetState() const { return 0; }
    virtual void SetState(uint32_t) {}
    virtual uint32_t GetFormat() const { return 0; }
    virtual void SetFormat(uint32_t) {}
    virtual const GbkText& GetText() const;
    virtual void SetText(const GbkText&) {}
    virtual int32_t GetImageIndex() const { return kNoImageIndex; }
    virtual void SetImageIndex(int32_t) {}
    // The cell's own picture (RGB32), or nullptr. A null image clears it.
    virtual const QImage* GetPicture() const { return nullptr; }
    virtual void SetPicture(const QImage&) {}
    virtual bool GetCheck() const { return false; }
    virtual void SetCheck(bool) {}
    virtual bool GetMasked() const { return false; }
    virtual void SetMasked(bool) {}
    virtual bool GetMergeAnchor() const { return false; }
    virtual void SetMergeAnchor(bool) {}
    virtual int32_t GetDiagonal() const { return Diagonal::None; }
    virtual void SetDiagonal(int32_t) {}
    virtual ColorRef GetBkColor() const { return 0; }
    virtual void SetBkColor(ColorRef) {}
    virtual ColorRef GetTextColor() const { return 0; }
    virtual void SetTextColor(ColorRef) {}
    virtual int32_t GetItemData() const { return 0; }
    virtual void SetItemData(int32_t) {}
    // nullptr when the cell keeps no font; the table then answers with its default font.
    virtual const LogFont* GetFont() const { return nullptr; }
    virtual void SetFont(const LogFont&) {}
    virtual void ShareFont(const SharedFont&) {}
    virtual int32_t GetMargin() const { return kNewCellMargin; }
    virtual void SetMargin(int32_t) {}

    // Every field from another cell, whatever its class.
    virtual void CopyFrom(const CGridCellBase& other);
    // Back to what a new cell holds, with the given font.
    virtual void Reset(const SharedFont& font);

    bool IsHeading() const { return (GetState() & CellState::Heading) != 0; }
    bool HasPicture() const { return GetPicture() != nullptr; }
};
