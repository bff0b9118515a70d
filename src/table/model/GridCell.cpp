/*
 * Implements the parts of CGridCell that do more than store a field: the optional picture, the
 * checked diagonal style, the shared font, and the cell's own allocation through SmallBlocks.
 */
#include "GridCell.h"

#include "SmallBlocks.h"

void CGridCell::SetPicture(const QImage& picture)
{
    // A null image frees the picture so that HasPicture answers false; any other image is copied
    // into a new heap image.
    if (picture.isNull())
        picture_.reset();
    else
        picture_ = std::make_unique<QImage>(picture);
}

void CGridCell::SetDiagonal(int32_t style)
{
    // Unknown styles are not drawn; keeping them as "none" keeps the field one byte wide.
    diagonal_ = int8_t(Diagonal::IsValid(style) ? style : Diagonal::None);
}

void CGridCell::SetFont(const LogFont& font)
{
    // An equal font keeps the current pointer, so a cell sharing the table's font goes on sharing
    // it.
    if (font_ && *font_ == font)
        return;
    font_ = std::make_shared<const LogFont>(font);
}

void* CGridCell::operator new(std::size_t size)
{
    // Sizes that SmallBlocks pools come from its blocks and all others from the global allocator;
    // delete tests the same size, so each block goes back to where it came from.
    return SmallBlocks::Pooled(size) ? SmallBlocks::Allocate(size) : ::operator new(size);
}

void CGridCell::operator delete(void* cell, std::size_t size) noexcept
{
    if (SmallBlocks::Pooled(size))
        SmallBlocks::Release(cell, size);
    else
        ::operator delete(cell, size);
}
