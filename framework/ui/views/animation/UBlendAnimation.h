#pragma once

#include "ui/views/animation/UPaintingAnimation.h"

namespace Quillmark {

// Fades an animated bitmap out and in by 8 of 255 per 20 ms step, pausing at either end
// for the hold time when one is set. Marked pending while it runs, it comes to rest at
// the picture's own opacity during the next fade-in. Each step invalidates the target.
class UBlendAnimation : public UPaintingAnimation {
    QM_CLASS(UBlendAnimation, UAnimation)
public:
    // Phases.
    static constexpr int32 kFadingOut = 0;
    static constexpr int32 kHoldingTransparent = 1;
    static constexpr int32 kFadingIn = 2;
    static constexpr int32 kHoldingOpaque = 3;

    UBlendAnimation(CmObject* target, UAnimatedBitmap* source);
    UBlendAnimation(const UBlendAnimation& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UBlendAnimation(*this); }

    // The source's picture at the current opacity.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination) override;
    using UPaintingAnimation::draw;
    bool start() override;
    bool advance() override;

    void setHoldTime(int32 milliseconds) { m_holdTime = milliseconds; }
    int32 getAlpha() const { return m_alpha; }
    int32 getPhase() const { return m_phase; }

private:
    // The phase after reaching an end: the pause until the hold time has passed, or
    // straight the next fade.
    void reachEnd(int32 holdingPhase, int32 nextPhase);
    UBitmap* picture() const;

    int32 m_alpha = 255;
    int32 m_restAlpha = 255;
    int32 m_holdTime = 0;
    int32 m_holdUntil = 0;
    int32 m_phase = kFadingOut;
};

} // namespace Quillmark
