#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/bitmaps/IBitmapPainter.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/views/animation/UAnimation.h"

namespace Quillmark {

// The common part of the animations that paint an animated bitmap: the animation is the
// bitmap's painter from construction until it goes, and holds a reference to the bitmap, so
// that the bitmap outlives it (a skin's event handler may keep the animation after the view
// that drew the bitmap has gone).
class UPaintingAnimation : public UAnimation, public IBitmapPainter {
public:
    UPaintingAnimation(CmObject* target, UAnimatedBitmap* source, int32 interval);
    // Paints the same bitmap; the bitmap keeps the painter it has.
    UPaintingAnimation(const UPaintingAnimation& other);
    ~UPaintingAnimation() override;

    // IBitmapPainter: the animation's own draw.
    bool draw(UBitmap& bitmap, UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode) override;
    using UAnimation::draw;

    UAnimatedBitmap* getSource() const { return m_source; }

private:
    IPtr<UAnimatedBitmap> m_source;
};

} // namespace Quillmark
