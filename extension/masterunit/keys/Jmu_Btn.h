#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

class CR_Device;

namespace Quillmark {
class IADRController;
class IIdleClock;
class IUpdateHandler;
template<typename Owner>
class IdleLink;
} // namespace Quillmark

namespace JMU {

// The base of the master unit's keys: a KIV_Button lit in its red byte alone (a key of
// another colour sets it after construction) that knows the "others" smart-switch delay of
// the setup. A key whose press logic uses the delay joins the setting's group in its
// constructor and leaves it in its destructor, so that a change reaches handleMessage; the
// press and release it times run on the clock given (the system's by default). Main thread
// only. Host values the key shows it watches as a dependent through the host's update
// handler, taken at construction.
class Jmu_Btn : public KIV_Button {
    QM_CLASS(Jmu_Btn, KIV_Button)
public:
    // The delay of a smart switch that is off: every press is momentary.
    static constexpr Quillmark::int32 kSmartSwitchOff = -1;
    // The setting's index that turns the switch off, and the milliseconds of one index step.
    static constexpr Quillmark::int32 kOffIndex = 4;
    static constexpr Quillmark::int32 kDelayStepMs = 100;
    static constexpr const Quillmark::char8* kOthersDelaySetting = "SmartSwitchOthersDelay";

    Jmu_Btn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, Quillmark::uint8 red, const Quillmark::char8* category, const Quillmark::char8* name);
    ~Jmu_Btn() override;

    // The base's messages first; "SmartSwitchOthersDelay" reads the delay again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // Sends the LED again as the host's state has it; the areas call it when they refresh.
    // The base sends the state last shown.
    virtual void refreshLed() { setLedState(ledState(), 0); }

    // Milliseconds, or kSmartSwitchOff.
    Quillmark::int32 othersDelay() const { return m_othersDelay; }
    // The delay of a setting's index: off for kOffIndex, else index steps of kDelayStepMs.
    static Quillmark::int32 delayOfIndex(Quillmark::int32 index);

    void setClock(Quillmark::IIdleClock* clock) { m_clock = clock; }

    // Each idle pass of the host while the key has joined them (joinIdle).
    virtual void onIdle() { }

protected:
    // Dependent of object at the host's update handler; nothing without either.
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);
    // When changed is controlRoom's room and message tells it destroyed: stops watching it,
    // lets controlRoom forget it and answers true; false for every other change.
    bool forgetDestroyedControlRoom(CR_Device& controlRoom, Quillmark::FUnknown* changed, Quillmark::int32 message);
    void joinOthersDelayGroup();
    void leaveOthersDelayGroup();
    // The smart switch: marks the press's time, and on the release tells whether the press
    // latches (released before the delay passed) or was momentary (held longer, or the
    // switch is off).
    void markPress();
    bool pressLatches() const;
    // Milliseconds of the key's clock.
    Quillmark::int32 now() const;
    // Whether more than periodMs passed on the key's clock since last; if so, last becomes
    // now: for the keys that refresh or blink about every periodMs of idle time.
    bool periodPassed(Quillmark::int32& last, Quillmark::int32 periodMs) const;
    // The host's active project; null without one or without the host's project registry.
    Quillmark::FUnknown* activeProject() const;
    bool projectActive() const { return activeProject() != nullptr; }
    // The host's ADR controller; null on a host without one.
    Quillmark::IPtr<Quillmark::IADRController> findADRController() const;
    // The host's idle passes reach onIdle from joinIdle on; leaveIdle, which the key's
    // destructor calls before its own parts go, ends them.
    void joinIdle();
    void leaveIdle();

private:
    void readOthersDelay();

    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::int32 m_othersDelay { kSmartSwitchOff };
    Quillmark::IIdleClock* m_clock { nullptr };
    Quillmark::int32 m_pressedAt { 0 };
    Quillmark::OPtr<Quillmark::IdleLink<Jmu_Btn>> m_idleLink;
};

} // namespace JMU
