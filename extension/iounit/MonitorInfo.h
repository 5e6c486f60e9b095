#pragma once

#include "base/core/object/Types.h"

#include <array>

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace RUX {

// The cached speaker values of one monitor of the host's control room: per speaker
// position 1..8 (slot position - 1) whether it plays, its attenuation in dB and its delay
// in ms. The rack keeps four, one per monitor number 1..4.
struct MonitorInfo {
    static constexpr Quillmark::int32 kPositions = 8;

    // The monitor's speaker-out channel; the host keeps it. Null while the host has no such
    // monitor.
    Quillmark::TrackMixer::IMixerObject* channel { nullptr };
    std::array<Quillmark::int32, kPositions> speakerOn { 1, 1, 1, 1, 1, 1, 1, 1 };
    std::array<double, kPositions> attenuation {};
    std::array<double, kPositions> delay {};
};

} // namespace RUX
