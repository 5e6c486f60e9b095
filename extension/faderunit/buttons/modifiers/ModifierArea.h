#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class StripMap;
class UnitValues;
struct UnitState;

// Area 8 of a fader unit's buttons: the isolate button (element 0), the flip buttons (1 and
// 2) and the Shift, Control and Alt buttons (3 to 5). Main thread only.
class ModifierArea : public ButtonArea {
    QM_CLASS(ModifierArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 8;

    // The flip buttons' queued messages are dropped and they leave the link group.
    ~ModifierArea() override;

    // Makes the flip buttons (initialized, in the link group), the modifier buttons (in the
    // link group, dim) and the isolate button, in that order; an element already present
    // keeps its first button. The host context, the device, the unit values, the strip map
    // and the unit state outlive the area; the console device (not held) may be null.
    void build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues,
        StripMap* stripMap, UnitState* unitState, Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // The flip buttons show their state, the modifier buttons dim, the isolate button takes
    // the console device: 0 when a modifier or the isolate button was there, else 1.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // The modifier buttons are let go, so that no key stays down on the computer: 0.
    Quillmark::int32 shutdown() override;

private:
    Quillmark::int32 m_groupId { -1 };
};

} // namespace JLU
