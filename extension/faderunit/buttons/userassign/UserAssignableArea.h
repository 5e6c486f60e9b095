#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class StripMap;
class UnitValues;

// Area 6 of a fader unit's buttons: the three user-assignable keys (elements 0 to 2), each
// running the host command its item of the unit's setup names. Main thread only.
class UserAssignableArea : public ButtonArea {
    QM_CLASS(UserAssignableArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 6;

    // Makes, registers and attaches the keys 0, 1, 2 in that order (an element already
    // present keeps its first key). The host context, the device, the unit values and the
    // strip map outlive the area.
    void build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues,
        StripMap* stripMap);
    // Every key reads its item again and shows its LED: 0, or 1 without keys. The console
    // device is not used.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // Every key is let go, which ends a held key's repeat: 0.
    Quillmark::int32 shutdown() override;
};

} // namespace JLU
