#pragma once

#include "extension/masterunit/keys/AssignedCommandBtn.h"

#include "base/core/object/IPtr.h"

#include <string>

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_Device;

// A key of the communication area (area 9, elements 1 and 2) that runs the host command the
// master unit's "Communication" setting assigns it (its first two items, by key index). A
// press runs it from the button timer, kButtonTimerMs later, and lights the key; with the
// item's repeat flag the idle passes press it again kFirstRepeatMs after that and then every
// kRepeatMs while it is held. The LED is dim while the host can run the command, off
// otherwise (looked at again about every kCommRefreshMs while the key is up), and goes on the
// monitor session. While the host is modal presses and releases are swallowed and the key
// shows released; a key held when the unit goes away is released. Follows the setting from
// construction to destruction. Main thread only.
class CommBtn final : public AssignedCommandBtn {
    QM_CLASS(CommBtn, AssignedCommandBtn)
public:
    static constexpr Quillmark::uint8 kAreaId = 9;
    static constexpr Quillmark::int32 kCommRefreshMs = 800;
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;

    // lastKey is the area's value, may be null; ledId is 1 or 2.
    CommBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::IValue* lastKey, Quillmark::uint8 ledId);
    // Leaves the setting and sends the LED off.
    ~CommBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The base's messages; then "Communication" takes the assignment again, the button
    // timer's tick runs the command.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void onIdle() override;
    void enterModalMode() override;
    // Nothing: the idle passes keep the LED.
    void refreshLed() override { }

private:
    void loadAssignment();
    void updateLed();
    void showState(Quillmark::int32 state) { setLedState(state, kOnMonitor); }
    void onPressTimer();
    void refreshCommandLed() override { updateLed(); }

    static constexpr Quillmark::uint8 kOnMonitor = 1;

    JMU_Device* m_unit;
    Quillmark::IPtr<Quillmark::IValue> m_lastKey;
    Quillmark::int32 m_lastRefresh { 0 };
    Quillmark::int32 m_lastRepeat { 0 };
    // 0 while no repeat is due, else the milliseconds to the next.
    Quillmark::int32 m_repeatInterval { 0 };
    bool m_repeatEnabled { false };
};

} // namespace JMU
