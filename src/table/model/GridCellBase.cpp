/*
 * Gives the base cell its shared empty text and the two whole-cell operations. Both are built only
 * from the virtual getters and setters, so they work for any derived cell class.
 */
#include "GridCellBase.h"

const GbkText& CGridCellBase::GetText() const
{
    // A function-local static, so the returned reference stays valid after the call.
    static const GbkText empty;
    return empty;
}

void CGridCellBase::CopyFrom(const CGridCellBase& other)
{
    SetState(other.GetState());
    SetFormat(other.GetFormat());
    SetText(other.GetText());
    SetImageIndex(other.GetImageIndex());
    const QImage* picture = other.GetPicture();
    // When the other cell has no picture, a null image is passed, which clears this cell's
    // picture.
    SetPicture(picture ? *picture : QImage());
    SetCheck(other.GetCheck());
    SetMasked(other.GetMasked());
    SetMergeAnchor(other.GetMergeAnchor());
    SetDiagonal(other.GetDiagonal());
    SetBkColor(other.GetBkColor());
    SetTextColor(other.GetTextColor());
    SetItemData(other.GetItemData());
    // When the other cell keeps no font, this cell's font is left as it is.
    if (const LogFont* font = other.GetFont())
        SetFont(*font);
    SetMargin(other.GetMargin());
}

void CGridCellBase::Reset(const SharedFont& font)
{
    SetState(0);
    SetFormat(TextFormat::NewCell);
    SetText(GbkText());
    SetImageIndex(kNoImageIndex);
    SetPicture(QImage());
    SetCheck(false);
    SetMasked(false);
    SetMergeAnchor(false);
    SetDiagonal(Diagonal::None);
    SetBkColor(kUseTableColor);
    SetTextColor(kUseTableColor);
    SetItemData(0);
    // Goes through ShareFont, so a class that stores fonts points at the given one instead of
    // copying it.
    ShareFont(font);
    SetMargin(kNewCellMargin);
}
