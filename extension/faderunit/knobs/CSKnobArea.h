#pragma once

#include "extension/faderunit/base/KnobArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class MultiFunctionKnob;
class StripMap;
class UnitValues;
struct UnitState;

// The knob area of one strip (knob area id strip + 10): the strip's two multi-function
// knobs, element 11 (row 0) and element 14 (row 1), members of the unit's edit group. It
// hands them the strip's channel and the console device, and unbinds them before they go.
//
// Use: the knob controller makes the area, adds it under its id and builds it once. The
// host context, the unit values, the strip map, the unit state and the device outlive it. Main thread
// only.
class CSKnobArea : public KnobArea {
    QM_CLASS(CSKnobArea, KnobArea)
public:
    CSKnobArea(Quillmark::IHostServiceDirectory* hostContext, UnitValues* unitValues);
    // Unbinds both knobs, cancels their queued messages and takes them out of the edit group.
    ~CSKnobArea() override;

    // Makes, registers and attaches knob 11 and then knob 14 of strip 0 to 15, each joined
    // to the edit group. 0.
    Quillmark::int32 build(KIV_Device* device, Quillmark::int32 stripIndex, Quillmark::uint8 areaId,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState);

    // Each knob takes it and binds again. 0.
    Quillmark::tresult setChannel(Quillmark::TrackMixer::IMixerObject* channel) override;
    Quillmark::tresult setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;

    // The knob of row 0 or 1; null before build.
    MultiFunctionKnob* knob(Quillmark::uint8 row) const;

private:
    Quillmark::IHostServiceDirectory* m_hostContext;
    UnitValues* m_unitValues;
};

} // namespace JLU
