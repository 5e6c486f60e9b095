#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
class UTimer;
}

namespace JMU {

class JMU_Device;

// The two locate keys of the navigation area (area 11): "Locate Previous Event" (LED 9) and
// "Locate Next Event" (LED 10) of "Transport". A press runs the command and, while the key is
// held, it runs again kFirstRepeatMs later and then every kRepeatMs; a release, a modal
// dialog that opens or the unit that goes away ends the repeat. The keys never send their
// LEDs. Main thread only.
class PrevNextBtn final : public Jmu_Btn {
    QM_CLASS(PrevNextBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 11;
    static constexpr Quillmark::uint8 kPreviousLed = 9;
    static constexpr Quillmark::uint8 kNextLed = 10;
    static constexpr Quillmark::int32 kRepeatTimerTag = 122;
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;

    // unit outlives the key; name stays valid as long as the key (a literal).
    PrevNextBtn(JMU_Device* unit, Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 ledId, const Quillmark::char8* name);
    ~PrevNextBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The repeat timer's tick while held presses again; nothing else is handled.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void enterModalMode() override;
    void refreshLed() override { }

    Quillmark::UTimer* repeatTimer() const { return m_repeatTimer.get(); }

private:
    JMU_Device* m_unit;
    bool m_pressed { false };
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
};

} // namespace JMU
