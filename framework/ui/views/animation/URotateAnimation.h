#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/animation/UPaintingAnimation.h"

namespace Quillmark {

// Turns an animated bitmap once around, one degree per 10 ms step, then ends. Each step
// redraws the target.
class URotateAnimation : public UPaintingAnimation {
    QM_CLASS(URotateAnimation, UAnimation)
public:
    URotateAnimation(CmObject* target, UAnimatedBitmap* source);
    URotateAnimation(const URotateAnimation& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new URotateAnimation(*this); }

    // The source's picture inside source (copied once), rotated by the angle without
    // enlarging, into destination.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination) override;
    using UPaintingAnimation::draw;
    bool start() override;
    bool advance() override;

    float getAngle() const { return m_angle; }

private:
    IPtr<UBitmap> m_cached;
    IPtr<UBitmap> m_rotated;
    float m_angle = 0;
};

} // namespace Quillmark
