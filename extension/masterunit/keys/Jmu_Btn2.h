#pragma once

#include "extension/device/controls/KIV_Button.h"

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// The transport keys of the wheel section: "Rewind" (element 14) and "Forward" (13), which
// wind the host's transport while held, and "Stop" (15), which first stops a shuttling jog
// wheel. A press raises the transport-touched value for kTouchedMs or until the release.
// Presses and releases that come while the host is modal are dropped; entering modal mode
// releases a held key. A held key is on the shared values' list of held keys, so that the
// unit's going away releases it through the same input. The shared values outlive the key.
// Main thread only.
class Jmu_Btn2 : public KIV_Button {
    QM_CLASS(Jmu_Btn2, KIV_Button)
public:
    static constexpr Quillmark::uint8 kAreaId = 11;
    static constexpr Quillmark::uint8 kForward = 13;
    static constexpr Quillmark::uint8 kRewind = 14;
    static constexpr Quillmark::uint8 kStop = 15;
    static constexpr Quillmark::int32 kHoldTimerTag = 120;
    static constexpr Quillmark::int32 kTouchedMs = 500;
    // The wheel mode of shuttling.
    static constexpr Quillmark::int32 kShuttleMode = 2;
    // Posted to the jog wheel's group to stop its shuttle.
    static constexpr const Quillmark::char8* kStopMessage = "StopMessageType";

    // The element id is the LED id; the key has category "Transport" and the name given.
    Jmu_Btn2(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 elementId,
        JMU_SharedValues* sharedValues, const Quillmark::char8* name);
    ~Jmu_Btn2() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The base's messages first; the hold timer's "Timer" lowers the transport-touched value.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Sets the modal flag and releases a held key.
    void enterModalMode() override;

    bool isPressed() const { return m_pressed; }
    // The host transport's value of the name, or null.
    static Quillmark::OPtr<Quillmark::IValue> transportValue(
        Quillmark::IHostServiceDirectory* hostContext, const Quillmark::char8* name);
    Quillmark::UTimer* holdTimer() const { return m_holdTimer.get(); }

private:
    bool winds() const;
    // Shuttling, or wheel steps pending.
    bool wheelBusy() const;
    // The transport's answer on whether a Stop press that stopped the shuttle also stops
    // the transport: yes while it plays.
    bool transportPlays() const;
    void postStop() const;
    void press(Quillmark::int32 value, Quillmark::uint8 modifier);
    void setTouched(Quillmark::int32 value);
    void setWind(Quillmark::IValue* wind, Quillmark::int32 value);
    // Lets the key go without a release of the host command (a press cut off).
    void drop();

    Quillmark::uint8 m_elementId;
    Quillmark::IPtr<Quillmark::IValue> m_ownWind;
    Quillmark::IPtr<Quillmark::IValue> m_otherWind;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
    Quillmark::IPtr<Quillmark::IValue> m_touched;
    bool m_pressed { false };
    Quillmark::int32 m_stopGroup;
    JMU_SharedValues* m_sharedValues;
};

} // namespace JMU
