#pragma once

#include "ui/graphics/bitmaps/IBitmapPainter.h"
#include "ui/views/animation/UAnimation.h"

namespace Quillmark {

class UAnimatedBitmap;

// The common part of the animations that paint an animated bitmap: the animation is the
// bitmap's painter from construction until it goes. The bitmap is not referenced; it
// outlives the animation.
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
    UAnimatedBitmap* m_source;
};

} // namespace Quillmark
