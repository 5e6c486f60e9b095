#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class IValue;
namespace TrackMixer {
class IConsoleDevice;
}
}

namespace JLU {

class StripMap;
class UnitValues;
struct UnitState;

// The isolate button (element 0 of area 8), a latching switch: on, the unit joins the
// other linked fader units (its controls read the shared values, its console device is
// linked with theirs in the host); off, it stands alone again. Either way the unit's focus
// channels and open plug-in are cleared, a knob function of 11 (the open plug-in) becomes 6,
// the extended pane shows its section again ("UpdateEP") and the unit's link group hears
// "LinkMessage" at once. It never sends an LED. The console device is not held.
class IsolateButton : public KIV_Button {
    QM_CLASS(IsolateButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 0;

    // The unit values, the strip map and the unit state outlive the button.
    IsolateButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice, StripMap* stripMap, UnitState* unitState);

    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }
    // 1 links, 0 isolates; also while the host is modal.
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    // Clears the focus state; a knob function of 11 in function becomes 6 silently.
    void leaveFocus(Quillmark::IValue* function);

    UnitValues* m_unitValues;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    StripMap* m_stripMap;
    UnitState* m_unitState;
};

} // namespace JLU
