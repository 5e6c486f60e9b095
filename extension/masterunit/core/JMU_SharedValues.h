#pragma once

#include "extension/masterunit/core/JMU_HeldKeys.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <array>
#include <atomic>

namespace Quillmark {
class IHostServiceDirectory;
class IHostWheelValues;
class IValue;
} // namespace Quillmark

namespace JMU {

class JMU_PanelLink;

// The values that the master unit's areas, buttons, knobs, jog wheel and touch pages share:
// integer host values with their ranges and start values, the host's jog-wheel container
// with its "wheel" value, the panel link, the messenger group of the jog wheel and its
// pending flag. Made with the device on the main thread; the entries never change after
// construction, so readers need no lock. An entry the host could not make is null.
class JMU_SharedValues {
public:
    enum Entry : Quillmark::int32 {
        // The touch page shown (the view manager's page ids).
        kDisplayPage = 0,
        kDspSubPage = 1,
        kMonitorTarget = 2,
        kHeldSource = 3,
        // The level knob's channel: 0 the control room, 1 the headphones.
        kPhonesMode = 4,
        kDisplayManagerMode = 5,
        // 0 while the level knob is pushed (its fine steps), else 1 (coarse).
        kEncoderPush = 6,
        kButtonState = 7,
        // 0 idle, 1 start held, 2 stop held.
        kStartState = 8,
        // Bit n set while user-assignable key n is lit.
        kUserAssignLeds = 9,
        // Raised for 500 ms by transport presses.
        kTransportTouched = 10,
        // The jog-wheel container (wheelValues), not an integer value.
        kWheelValues = 11,
        // 2 is shuttle.
        kWheelMode = 12,
        // Bits 1, 2 and 4 of the wheel section's modifier keys.
        kModifiers = 13,
        // The container's "wheel" value.
        kWheel = 14,
        // 1 the object-selection tool, 2 the range tool, 0 neither.
        kToolMode = 15,
        // 1 the wheel moves the left cycle locator, 2 the right one.
        kLocatorEdit = 16,
        // While not 0 the wheel's positions are dropped.
        kWheelBlocked = 17,
    };
    static constexpr Quillmark::int32 kEntryCount = 18;
    // What the constructor asks of the jog-wheel container.
    static constexpr Quillmark::int32 kWheelResolution = 1024;
    static constexpr const Quillmark::char8* kPositionMode = "posMode";
    static constexpr const Quillmark::char8* kZoomBasedTimeChange = "zoomBasedTimeChange";
    static constexpr const Quillmark::char8* kWheelValueName = "wheel";

    // Makes the values through the host's value factory, sets their maxima (entry 0's is
    // the device's) and start values without notification, and sets up the jog-wheel
    // container.
    explicit JMU_SharedValues(Quillmark::IHostServiceDirectory* hostContext);
    // Releases the entries from the last to the first.
    ~JMU_SharedValues();
    JMU_SharedValues(const JMU_SharedValues&) = delete;
    JMU_SharedValues& operator=(const JMU_SharedValues&) = delete;

    // The integer value of entry (any entry but kWheelValues), or null.
    Quillmark::IValue* value(Entry entry) const;
    Quillmark::IHostWheelValues* wheelValues() const { return m_wheelValues.get(); }
    // The jog-wheel container's value of name (a reference for the caller), or null without
    // the container or the value.
    Quillmark::IPtr<Quillmark::IValue> wheelValue(const Quillmark::char8* name) const;

    // Set by the device's initialize; not owned.
    JMU_PanelLink* panelLink { nullptr };
    // The jog wheel's messenger group, -1 while there is none.
    Quillmark::int32 messageGroup { -1 };
    // Set by the jog-wheel control while wheel steps are queued.
    std::atomic<bool> wheelPending { false };
    // The keys held down now (main thread).
    JMU_HeldKeys heldKeys;

private:
    std::array<Quillmark::IPtr<Quillmark::IValue>, kEntryCount> m_values;
    Quillmark::IPtr<Quillmark::IHostWheelValues> m_wheelValues;
};

} // namespace JMU
