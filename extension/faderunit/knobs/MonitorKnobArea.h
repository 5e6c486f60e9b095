#pragma once

#include "extension/faderunit/base/KnobArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class CRLevelKnob;
class UnitValues;

// The knob area of the control-room level knob (knob area id 3, element 2). It follows no
// strip; a new console device has the knob show its ring again.
//
// Use: the knob controller makes the area, adds it under its id and builds it once. The
// unit values and the device outlive it. Main thread only.
class MonitorKnobArea : public KnobArea {
    QM_CLASS(MonitorKnobArea, KnobArea)
public:
    // Makes, registers and attaches the level knob. 0.
    Quillmark::int32 build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, Quillmark::uint8 areaId,
        UnitValues* unitValues);

    // No strip channel reaches the level knob. 0.
    Quillmark::tresult setChannel(Quillmark::TrackMixer::IMixerObject* channel) override;
    // The knob shows its level ring again. 0.
    Quillmark::tresult setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;

    // The level knob; null before build.
    CRLevelKnob* knob() const;
};

} // namespace JLU
