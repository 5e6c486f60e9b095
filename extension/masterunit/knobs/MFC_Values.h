#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <map>

namespace Quillmark {
class IHostSegmentedTimeValue;
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
class UTimer;
}

namespace JMU {

// One multi-function knob's values: its own values, which the knob's encoder, touch sensor
// and buttons set, and the host values that the touch-panel pages bind to it (targets, not
// owned). A change of an own value steps, toggles or sets the bound target by the target's
// style flags. A push while a main target is bound switches between coarse and fine; fine
// returns to coarse 500 ms after the knob is let go. Main thread only.
class MFC_Values : public Quillmark::CmObject {
    QM_CLASS(MFC_Values, CmObject)
public:
    // Own values by role.
    enum Role : char {
        kTurn = 0, // steps of the last turn, -16 to 16
        kButton1 = 1, // 0 or 1
        kButton2 = 2,
        kPush = 6, // 0 or 1, starts at 1
        kTouch = 7, // 0 or 1
    };
    // Targets by key.
    enum TargetKey : char {
        kMainTarget = 0, // stepped by turns
        kToggle1 = 1, // toggled by the buttons
        kToggle2 = 2,
        kPushTarget = 3, // follows the push
        kState1 = 4, // follow the buttons
        kState2 = 5,
        kTargetKeyCount = 8,
    };
    // Style flags of the main target, tested in this order.
    enum Style : Quillmark::uint32 {
        kAnchoredAtZero = 0x001,
        kAngle = 0x002,
        kTieredLow = 0x004,
        kTieredHigh = 0x008,
        kMinusInfinity = 0x010,
        kFrequency = 0x020,
        kRealSteps = 0x040,
        kRealTenfold = 0x080,
        kNoTurn = 0x100,
        kInverted = 0x200,
        kNoReset = 0x400,
    };
    // The message of a change, the one update acts on.
    static constexpr Quillmark::int32 kChangedMessage = 1;
    // The values of the modifiers value that change the stepping.
    static constexpr Quillmark::int32 kResetModifiers = 1;
    static constexpr Quillmark::int32 kFineModifiers = 2;
    static constexpr Quillmark::int32 kFineReturnMs = 500;

    // modifiers (shared, not owned) is the keys held, 0 to 7; it outlives this object.
    MFC_Values(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 knobIndex, Quillmark::IValue* modifiers);
    ~MFC_Values() override;
    MFC_Values(const MFC_Values&) = delete;
    MFC_Values& operator=(const MFC_Values&) = delete;

    // A change (message 1) of an own value or a target.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "Timer": back to coarse.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Binds target (or none) under key with its style flags, replacing what the key held.
    // Keys 0 and 3 set the push value to 0; key 0 also marks the display as changed.
    void setTarget(char key, Quillmark::IValue* target, Quillmark::uint32 styleFlags);
    // The target bound under key (0 to 7) and its style flags; null and 0 for none.
    Quillmark::IValue* target(char key) const;
    Quillmark::uint32 targetFlags(char key) const;
    // Set whenever the main target changes; the knob's display clears it when it has shown
    // the change.
    bool isDisplayChanged() const { return m_displayChanged; }
    void setDisplayChanged(bool changed) { m_displayChanged = changed; }

    // The own value of the role, or null.
    Quillmark::IValue* ownValue(char role) const;
    bool isCoarse() const { return m_coarse; }
    Quillmark::int32 knobIndex() const { return m_knobIndex; }

private:
    struct Binding {
        Quillmark::IPtr<Quillmark::IValue> target;
        Quillmark::uint32 styleFlags = 0;
    };

    void onTouch();
    // The role of changed among own values 0 to 6, or -1.
    int roleOf(Quillmark::FUnknown* changed) const;
    char remappedKey(char role) const;
    void onPush();
    void turn(Quillmark::IValue& target, Quillmark::uint32 styleFlags, Quillmark::int32 steps);
    void stepByStyle(Quillmark::IValue& target, Quillmark::uint32 styleFlags, Quillmark::int32 steps, bool coarse,
        bool extraFine);
    void stepSegmentedTime(Quillmark::IHostSegmentedTimeValue& value, Quillmark::int32 steps, bool coarse);
    double sampleRate();
    void forgetTarget(char key);
    // Sets the push value to 0, with notification.
    void releasePush();
    Quillmark::int32 modifiers() const;
    void watch(Quillmark::FUnknown* object, bool on);

    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::int32 m_knobIndex;
    Quillmark::IValue* m_modifiers;
    std::map<char, Quillmark::IPtr<Quillmark::IValue>> m_own;
    std::map<char, Binding> m_targets;
    bool m_coarse = true;
    bool m_displayChanged = false;
    Quillmark::int32 m_touch = 0;
    double m_sampleRate;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
};

} // namespace JMU
