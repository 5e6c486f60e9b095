#pragma once

#include "ui/views/animation/UAnimation.h"

namespace Quillmark {

class UCustomProgressBar;

// The busy mode of a progress bar: a position that runs from 0 to 1 and back in steps of
// 0.03, one step at most every 40 ms, each step redrawing the bar. It starts as soon as
// it is made and runs until it is released; the bar (not referenced) owns it.
class UProgressBarAnimation : public UAnimation {
public:
    static constexpr int32 kStepInterval = 40;
    static constexpr float kStepSize = 0.03f;

    explicit UProgressBarAnimation(UCustomProgressBar& bar);
    UProgressBarAnimation(const UProgressBarAnimation&) = delete;
    UProgressBarAnimation& operator=(const UProgressBarAnimation&) = delete;

    // Draws the busy bar into a draw port through the default scheme; false, drawing
    // nothing, on any other device.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination) override;
    // One step, clamped at both ends where the direction turns; keeps running.
    bool advance() override;

    float getPosition() const { return m_position; }

private:
    UCustomProgressBar& m_bar;
    float m_position = 0.f;
    float m_stepSize = kStepSize;
    bool m_rising = true;
};

} // namespace Quillmark
