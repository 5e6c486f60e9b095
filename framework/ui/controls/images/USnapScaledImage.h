#pragma once

#include "ui/controls/images/UImage.h"
#include "ui/graphics/caches/DerivedBitmap.h"

namespace Quillmark {

// A scaled copy of the bitmap given at construction, its width (kSnapWidth) or height
// (kSnapHeight) the client's rounded up past the next multiple of 32, drawn repeated across
// from the left, cut at the right. The copy is scaled again only when the client size
// crosses a 32-pixel step; it does not follow later selections.
class USnapScaledImage : public UImage {
    QM_CLASS(USnapScaledImage, UImage)
public:
    // The snap kinds: getTiledSize flags.
    static constexpr int32 kSnapWidth = 9;
    static constexpr int32 kSnapHeight = 10;

    USnapScaledImage(const URect& frame, UBitmap* bitmap, int32 snapKind);
    // A copy of its own with the same source and size.
    USnapScaledImage(const USnapScaledImage& other);

    [[nodiscard]] CmObject* clone() const override { return new USnapScaledImage(*this); }

    bool drawBackground(const URect& update) override;

    int32 getSnapKind() const { return m_snapKind; }
    // The scaled copy as drawn last, borrowed; null before the first drawing.
    UBitmap* getScaledCopy();

private:
    DerivedBitmap m_scaledCopy;
    int32 m_snapKind;
};

} // namespace Quillmark
