#pragma once

#include "base/core/object/Types.h"

#include <array>

class KIV_DecodeCapSlider;

// The slide tracking of a capacitive slider: the last finger positions with their time
// stamps while a finger is on the slider, and, when it is lifted, whether it was a flick
// and how fast. Each slider event updates it; the slider's control reads it when it runs.
struct CapSliderMotion {
    static constexpr int kHistory = 8;
    // Slower lifts than this many pad units per time-stamp unit are no flick.
    static constexpr double kMinimumFlickVelocity = 0.015;
    // The velocity is taken over the newest entries up to the first this far back in time.
    static constexpr Quillmark::int32 kFlickWindow = 100;

    enum Gesture : Quillmark::int32 {
        kNone = 0,
        kFingerPosition = 2,
        kFlick = 3,
    };

    // Newest first; -1 and -1.0 are empty entries.
    std::array<Quillmark::int32, kHistory> timeStamps;
    std::array<double, kHistory> positions;
    Quillmark::int32 lastPeakPad { -1 };
    Quillmark::int32 gesture { kNone };
    double flickVelocity { 0.0 };
    // Reset with the history; the slider control gives them their meaning.
    Quillmark::int32 controlMark { -1 };
    Quillmark::int32 controlCount { 0 };
    Quillmark::uint8 controlFlag { 0 };

    CapSliderMotion() { resetHistory(); }

    // Applies one slider event: a finger on the slider adds its position (gesture
    // kFingerPosition); a lifted finger ends the history, which gives a flick when the
    // finger moved fast enough. False only for a null event.
    bool update(const KIV_DecodeCapSlider* event);

private:
    void resetHistory();
    // The velocity of the finger as it was lifted; 0 when it cannot be told.
    double liftVelocity() const;
};
