#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
class UTimer;
}

namespace JMU {

// The base of the wheel area's keys timed by the "others" smart switch: a press starts the
// key's mode timer for the delay (startModeTimer), and its tick while the key is still
// pressed marks the press a hold and stops the timer; the release stops it. The key keeps
// whether it is pressed and held. The timer is stopped from construction on and at
// destruction. Main thread only.
class ModeTimerBtn : public Jmu_Btn {
    QM_CLASS(ModeTimerBtn, Jmu_Btn)
public:
    // timerTag tells the key's timer ticks apart.
    ModeTimerBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, Quillmark::int32 timerTag);
    ~ModeTimerBtn() override;

    // The base's messages; then the mode timer's tick while pressed marks a hold.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* modeTimer() const { return m_modeTimer.get(); }

protected:
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    bool held() const { return m_held; }
    void setHeld(bool held) { m_held = held; }
    void startModeTimer(Quillmark::int32 delayMs);
    void stopModeTimer();

private:
    Quillmark::OPtr<Quillmark::UTimer> m_modeTimer;
    bool m_held { false };
    bool m_pressed { false };
};

} // namespace JMU
