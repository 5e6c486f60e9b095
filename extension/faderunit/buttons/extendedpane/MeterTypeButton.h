#pragma once

#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
namespace TrackMixer {
class IConsoleDevice;
}
}

class ProjectLink;

namespace JLU {

class UnitValues;
struct UnitState;

// The meter-type button (element 0 of area 0): flips the unit's meterType flag (the linked
// units' while linked), and keeps the console device's "meterType" its inverse both ways:
// the flag's change sets "meterType", a change in the host sets the flag; so does a project
// that becomes active. A link change pushes the flag now in use to the console device.
// Lit while "meterType" is 0, dim otherwise, dark without it.
//
// Use: the extended-pane area makes it, calls initialize, and hands it a new console device
// with setConsoleDevice. The host context, the unit values and the unit state outlive it.
// Main thread only.
class MeterTypeButton : public WatchingButton {
    QM_CLASS(MeterTypeButton, WatchingButton)
public:
    static constexpr Quillmark::uint8 kAreaId = 0;
    static constexpr Quillmark::uint8 kElement = 0;

    MeterTypeButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
        UnitState* unitState);
    // Drops its queued messages, leaves the link group, stops watching, sends the LED dark
    // and leaves the host's project notifications.
    ~MeterTypeButton() override;

    // Takes and watches the console device's "meterType" (null device: none) and sets it to
    // 0, watches both flags, joins the link group, shows the LED and follows the projects.
    void initialize(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Watches the new device's "meterType" in place of the old one.
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    void showState();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "LinkMessage" pushes the flag in use to "meterType".
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // A project activated or changed: the flag follows "meterType".
    void followHost();

private:
    Quillmark::IValue* flag() const;
    Quillmark::IValue* sharedFlag() const;
    Quillmark::IValue* ownFlag() const;
    void takeMeterType(Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    static void setInverse(Quillmark::IValue* target, Quillmark::IValue* source);

    UnitValues* m_unitValues;
    UnitState* m_unitState;
    Quillmark::IPtr<Quillmark::IValue> m_meterType;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    bool m_joined { false };
};

} // namespace JLU
