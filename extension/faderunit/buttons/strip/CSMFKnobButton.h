#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace JLU {

class UnitValues;

// The push switch of a strip knob (element 11 for the upper knob, 14 for the lower): a
// press sets the strip's knob-switch flag of the unit to 1, a release to 0, with
// notification; the strip's knob watches it. It has no LED of its own.
//
// Use: the strip's area makes it; the unit values outlive it. A press while the host is
// modal is ignored, a release goes on. Main thread only.
class CSMFKnobButton : public KIV_Button {
    QM_CLASS(CSMFKnobButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kUpperElement = 11;
    static constexpr Quillmark::uint8 kLowerElement = 14;

    // firstKnob: the upper knob's switch (flag array knobSwitchA), else the lower one's
    // (knobSwitchB). A strip above 15 writes nothing.
    CSMFKnobButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId,
        Quillmark::int32 stripIndex, bool firstKnob, UnitValues* unitValues);

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

private:
    Quillmark::int32 m_stripIndex;
    bool m_firstKnob;
    UnitValues* m_unitValues;
};

} // namespace JLU
