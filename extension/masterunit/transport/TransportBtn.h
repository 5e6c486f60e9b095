#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/modules/host/IADRNotification.h"

#include <string>

namespace Quillmark {
class IADRController;
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// A transport switch of the navigation area (area 11): pre-roll (1), post-roll (2), punch
// in (3), punch out (4), cycle (5), sync (6), start (16) and record (17), each bound to the
// host transport's value of its name, which it toggles and shows. In the ADR transport mode
// pre-roll, post-roll, start and record drive the host's ADR controller instead (free-run,
// pre-active, rehearsal, review and record of takes). Start plays at its release within
// kStartMs or after kStartMs held; start with stop held replays the recorded take. The sync
// LED blinks while the sync message reads offline or idle. Registered with the host's idle
// calls, the ADR controller and the "Transport" and "SmartSwitchOthersDelay" settings from
// construction to destruction. The unit and its shared values outlive the key. Main thread
// only.
class TransportBtn final : public Jmu_Btn, public Quillmark::IADRNotification {
    QM_CLASS(TransportBtn, Jmu_Btn)
    QM_REFCOUNT_METHODS(Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 11;
    static constexpr Quillmark::uint8 kPreRoll = 1;
    static constexpr Quillmark::uint8 kPostRoll = 2;
    static constexpr Quillmark::uint8 kCycle = 5;
    static constexpr Quillmark::uint8 kSync = 6;
    static constexpr Quillmark::uint8 kStart = 16;
    static constexpr Quillmark::uint8 kRecord = 17;
    static constexpr Quillmark::int32 kStartMs = 100;
    static constexpr Quillmark::int32 kTouchedMs = 500;
    static constexpr Quillmark::int32 kSyncBlinkMs = 1000;
    static constexpr Quillmark::int32 kReviewBlinkMs = 800;
    // The start state of the shared values.
    enum StartState : Quillmark::int32 { kIdle = 0,
        kStartHeld = 1,
        kStopHeld = 2 };

    // valueName is the transport value's name; it is not copied (the area gives literals).
    TransportBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 elementId,
        const Quillmark::char8* valueName);
    ~TransportBtn() override;

    // IADRNotification besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The timers, and "Transport": the ADR mode may have changed.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void refreshLed() override;
    // The blinking of the sync and start LEDs.
    void onIdle() override;
    // Lets the ADR controller and its values go; the ADR keys' LEDs go off in ADR mode.
    void adrControllerClosed() override;
    // The mode values the key follows stay the controller's: nothing to take again.
    void adrControllerChanged() override { }

    Quillmark::UTimer* startTimer() const { return m_startTimer.get(); }
    Quillmark::UTimer* touchTimer() const { return m_touchTimer.get(); }

private:
    bool adrMode() const;
    bool isADRKey() const;
    void acquire(Quillmark::IPtr<Quillmark::IValue>& field, const Quillmark::char8* name);
    void acquireForElement();
    void dropADR();
    void showOnOrDim(Quillmark::IValue* value);
    void showADRState(Quillmark::IValue* changed);
    void onTransportSetting();
    void blink();
    bool syncOffline() const;
    void pressStart();
    void releaseStart();
    void play() const;
    void perform(const Quillmark::char8* category, const Quillmark::char8* command) const;
    void setStartState(Quillmark::int32 state) const;
    Quillmark::int32 startState() const;
    void touch();

    JMU_Device* m_unit;
    const Quillmark::char8* m_valueName;
    Quillmark::IPtr<Quillmark::IValue> m_main;
    Quillmark::IPtr<Quillmark::IADRController> m_adr;
    Quillmark::IPtr<Quillmark::IValue> m_freeRun;
    Quillmark::IPtr<Quillmark::IValue> m_preActive;
    Quillmark::IPtr<Quillmark::IValue> m_rehearse;
    Quillmark::IPtr<Quillmark::IValue> m_review;
    Quillmark::IPtr<Quillmark::IValue> m_record;
    Quillmark::int32 m_lastTick { 0 };
    std::u16string m_idleText;
    Quillmark::IPtr<Quillmark::IValue> m_modifiers;
    Quillmark::IPtr<Quillmark::IValue> m_touched;
    Quillmark::IPtr<Quillmark::IValue> m_startState;
    Quillmark::OPtr<Quillmark::UTimer> m_startTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_touchTimer;
    bool m_pressed { false };
};

} // namespace JMU
