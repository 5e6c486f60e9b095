#pragma once

#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {
class IValue;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

// What the control-room buttons of a fader unit (area 3) share: they act on the host's
// monitor section ("PLX Control Room", "PLX Mixer") and watch what they show through the
// host's update handler. Their LED goes on the unit's monitor
// session when the button says so. Main thread only; the host context outlives them.
class CRButton : public WatchingButton {
    QM_CLASS(CRButton, WatchingButton)
public:
    static constexpr Quillmark::uint8 kAreaId = 3;

    // Shows what the button shows now.
    virtual void refreshLed() { }

protected:
    CRButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue, bool onMonitor);

    // The LED in state, on the monitor session when the button sends there.
    void showLed(Quillmark::int32 state) { setLedState(state, m_onMonitor ? 1 : 0); }
    // The host's object of that name ("PLX Control Room", "PLX Mixer"), or null.
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> hostObject(const Quillmark::char8* name) const;
    // Whether the control room's "disableControlRoom" exists and is on.
    static bool isDisabled(Quillmark::TrackMixer::IMixerObject* controlRoom);
    // The first child named "Channels" of the control room, in it the first named name; null
    // when either is missing.
    static Quillmark::TrackMixer::IMixerObject* controlRoomChannel(Quillmark::TrackMixer::IMixerObject* controlRoom,
        const Quillmark::char8* name);
    // Writes value with notification; nothing without it.
    static void write(Quillmark::IValue* value, Quillmark::int32 state);
    static bool isOn(Quillmark::IValue* value);

private:
    bool m_onMonitor;
};

} // namespace JLU
