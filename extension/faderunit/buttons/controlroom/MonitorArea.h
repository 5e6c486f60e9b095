#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class UnitValues;

// Area 3 of a fader unit's buttons: the seven control-room buttons (down-mix 0, dim 1,
// level 2, solo clear 3, listen 4, reset meters 5, phones 6). Main thread only.
class MonitorArea : public ButtonArea {
    QM_CLASS(MonitorArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 3;

    // Makes and attaches the buttons in the order 0, 1, 3, 4, 6, 2, 5 (an element already
    // present keeps its first button), then dims the reset-meters LED. The host context,
    // the device and the unit values outlive the area.
    void build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues);
    // Shows the down-mix, dim, solo-clear, listen and phones LEDs again and dims the
    // reset-meters LED: 0. The console device is not used.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // The button controller lets the level button go itself; nothing else is held: 1.
    Quillmark::int32 shutdown() override { return 1; }
};

} // namespace JLU
