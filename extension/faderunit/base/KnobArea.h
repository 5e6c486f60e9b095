#pragma once

#include "extension/device/controls/KIV_Area.h"

namespace Quillmark::TrackMixer {
class IConsoleDevice;
class IMixerObject;
}

namespace JLU {

// A knob area of a fader unit as its knob controller drives it: the level-knob area (3) and
// the strips' knob areas (strip + 10).
class KnobArea : public KIV_Area {
    QM_CLASS(KnobArea, KIV_Area)
public:
    // Hands the strip's channel (null for none) to the knobs.
    virtual Quillmark::tresult setChannel(Quillmark::TrackMixer::IMixerObject* channel) = 0;
    // Hands the console device (null for none) to the knobs, which show themselves again.
    virtual Quillmark::tresult setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) = 0;
};

} // namespace JLU
