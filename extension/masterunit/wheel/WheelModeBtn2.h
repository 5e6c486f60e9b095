#pragma once

#include "extension/masterunit/wheel/WheelModeBtn.h"

namespace JMU {

// The event key of the edit area (area 10, element and LED 6): the wheel-mode key of the
// event mode (9), which switches "eventSnapMode" by the same smart switch. Unlike the wheel
// area's keys it takes the range tool (red while it is chosen, green otherwise); while the
// host is modal only a release after a hold acts, ending a snap mode that is on; a press that
// finds the event slip on without the snap mode only ends the slip; leaving or entering the
// mode ends the snap, vertical-move and slip modes, and so does a tool change. Main thread
// only.
class WheelModeBtn2 final : public WheelModeBtn {
    QM_CLASS(WheelModeBtn2, WheelModeBtn)
public:
    static constexpr Quillmark::uint8 kAreaId = 10;
    static constexpr Quillmark::uint8 kLedId = 6;
    static constexpr Quillmark::int32 kModeTimerTag = 109;

    WheelModeBtn2(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues);

    void refreshLed() override;

protected:
    bool takesInput(bool pressed) override;
    const Quillmark::char8* targetOf(Quillmark::int32 selected) override { return modeName(selected); }
    bool switchesTarget() override;
    void leaveOthers(Quillmark::int32 selected) override;
    Quillmark::int32 baseState() const override;
    void toolChanged() override;

private:
    void showToolColour();
};

} // namespace JMU
