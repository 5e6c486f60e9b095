#pragma once

#include "extension/masterunit/keys/AssignedCommandBtn.h"

#include "base/core/object/IPtr.h"
#include "base/modules/host/IADRNotification.h"

#include <string>

namespace Quillmark {
class IADRController;
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_Device;
class JMU_SharedValues;

// A key that runs one host command by category and name. In the user-assignable area (8) the
// command comes from the user's assignment of "UserAssign" for the key in the current bank
// (the touch-panel banks 1 to 4 reach keys 13 to 24 on their side 1); a press runs it from the
// button timer, and with the assignment's repeat flag again kFirstRepeatMs later and then every
// kRepeatMs until the release, skipping ticks at which the host cannot run it. In the ADR bank
// (5, on the host with the ADR controller while this host manages the units) keys 8, 10, 11
// and 12 switch on the controller's "freerun", "rehearse", "review" and "record" and show
// them, and key 9 switches the "Transport" setting. In the other areas (the edit area's cut,
// copy and paste keys, 10) a press runs the command at once; paste runs "Paste Relative to
// Cursor" while the fine modifier alone is held. The LED is lit while a press runs, dim while
// the host can run the command, off otherwise, looked at again about once a second of idle
// time; the user keys' lit LEDs show in the shared kUserAssignLeds bits. While the host is
// modal presses and releases are swallowed and the key shows released. The area's last-key
// value holds the key that last ran its command. A key held when the unit goes away is
// released. Main thread only.
class AssinableBtn : public AssignedCommandBtn, public Quillmark::IADRNotification {
    QM_CLASS(AssinableBtn, AssignedCommandBtn)
    QM_REFCOUNT_METHODS(AssignedCommandBtn)
public:
    static constexpr Quillmark::uint8 kUserArea = 8;
    static constexpr Quillmark::uint8 kEditArea = 10;
    static constexpr Quillmark::int32 kRepeatTimerTag = 113;
    static constexpr Quillmark::int32 kRepeatTimerMs = 50;
    static constexpr Quillmark::int32 kFirstRepeatMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;
    static constexpr Quillmark::uint8 kADRBank = 5;
    // The user key that switches "Transport" in the ADR bank, and the edit area's paste key.
    static constexpr Quillmark::uint8 kTransportKey = 9;
    static constexpr Quillmark::uint8 kPasteKey = 9;
    // The touch-panel banks whose side 1 the user keys reach, and the keys of a side.
    static constexpr Quillmark::uint8 kLastPanelBank = 4;
    static constexpr Quillmark::int32 kKeysPerSide = 12;

    // category and name are copied and may be null; lastKey is the area's value, may be null.
    AssinableBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, JMU_SharedValues* sharedValues,
        Quillmark::IValue* lastKey, Quillmark::uint8 areaId, Quillmark::uint8 ledId, const Quillmark::char8* category,
        const Quillmark::char8* name);
    // Leaves the settings and the ADR controller, stops watching and sends the LED off.
    ~AssinableBtn() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The base's messages; then, in area 8, the timers' ticks, "UserAssign" and "Transport".
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void enterModalMode() override;
    void leaveModalMode() override;
    // The controller goes: its value is let go; the ADR keys 10 to 12 show off.
    void adrControllerClosed() override;
    // The mode value the key shows stays the controller's: nothing to take again.
    void adrControllerChanged() override { }
    // Takes the assignment again (area 8).
    void refreshLed() override;

    bool repeatEnabled() const { return m_repeatEnabled; }
    // Null outside area 8.
    Quillmark::UTimer* repeatTimer() const { return m_repeatTimer.get(); }

protected:
    Quillmark::IValue* lastKeyValue() const { return m_lastKey.get(); }
    // Runs the key's command as it stands, marks the key in the last-key value and lights it.
    void runPressed();
    // Whether changed is object (both may be null).
    static bool isObject(Quillmark::FUnknown* changed, Quillmark::FUnknown* object);

private:
    bool isUserKey() const { return areaId() == kUserArea; }
    // The ADR bank is chosen, on the host with the ADR controller, while this host holds
    // role 0.
    bool adrBank() const;
    bool isADRKey() const;
    void loadAssignment();
    void updateLed();
    // Sends the LED in the state and keeps the user key's bit.
    void showState(Quillmark::int32 state);
    void setUserBit(bool lit);
    void bindADR(const Quillmark::char8* name);
    void dropADRValue();
    // The command a press runs now: paste by the modifiers.
    std::string pressedCommand() const;
    void stopTimers();
    void onPressTimer();
    void onRepeatTimer();
    // The idle refresh: updateLed.
    void refreshCommandLed() override { updateLed(); }

    JMU_Device* m_unit;
    Quillmark::IPtr<Quillmark::IValue> m_lastKey;
    Quillmark::IPtr<Quillmark::IValue> m_modifiers;
    Quillmark::IPtr<Quillmark::IValue> m_userLeds;
    Quillmark::IPtr<Quillmark::IADRController> m_adr;
    Quillmark::IPtr<Quillmark::IValue> m_adrValue;
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    bool m_repeatEnabled { false };
};

} // namespace JMU
