#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/trackmixer/IMixerObject.h"

namespace Quillmark {
class FUnknown;
class IHostPort;
class IHostPortList;
class String;
namespace TrackMixer {
class IMixerObject;
}
} // namespace Quillmark

// The monitor section's way to the host's control room, embedded by the buttons, knobs,
// pages and devices that work on it: the host's "PLX Mixer", "PLX Control Room" and port
// registry, held for the owner's life (each null when the host lacks it), and lookups that
// ask the host again every time. Nothing fails: an absent item gives the neutral answer of
// each operation. Main thread only.
class CR_Device {
public:
    // The visible audio ports are counted in blocks of this many.
    static constexpr Quillmark::int32 kPortBlockSize = 16;

    explicit CR_Device(Quillmark::FUnknown* hostContext);
    // Lets the port registry, the control room, the mixer object and the context go, in this
    // order.
    ~CR_Device() = default;
    CR_Device(const CR_Device&) = delete;
    CR_Device& operator=(const CR_Device&) = delete;

    Quillmark::TrackMixer::IMixerObject* mixerObject() const { return m_mixer.get(); }
    Quillmark::TrackMixer::IMixerObject* controlRoom() const { return m_controlRoom.get(); }
    // The host's port registry, or null.
    Quillmark::IHostPortList* portRegistry() const { return m_ports.get(); }
    // Lets the control room go, when the host reports it destroyed.
    void forgetControlRoom() { m_controlRoom = nullptr; }

    // The control room's "outputSelect"; 0 without it.
    Quillmark::int32 getOutputSelect();
    // Whether the speaker set that "outputSelect" chooses is missing or routed nowhere.
    bool isSpeakerOutUnrouted();
    // The number of non-empty entries of channel's output routing; 0 when it has none.
    Quillmark::int32 connectedPortCount(Quillmark::TrackMixer::IMixerObject* channel);
    bool routesToPort(Quillmark::IHostPort* port, Quillmark::TrackMixer::IMixerObject* channel);
    // The entry index of port in channel's output routing (its speaker mask into *mask when
    // asked); -1 when it is not there.
    Quillmark::int32 routingIndexOfPort(Quillmark::IHostPort* port, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::uint64* mask = nullptr);
    // The place of port among the visible audio ports of the registry; -1 for none.
    Quillmark::int32 audioPortIndex(Quillmark::IHostPort* port);
    // False only when channel's output routing reaches visible audio ports that all lie in
    // one block of kPortBlockSize.
    bool spansPortBlocks(Quillmark::TrackMixer::IMixerObject* channel);
    // Sets "solo" (bit 0 of flags) and "listen" (bit 1) of every channel of "Mixer" to 0.
    void clearSoloListen(Quillmark::int32 flags);

private:
    // Runs each entry of channel's output routing through visit (port, mask, index) until it
    // answers false; false when there is no routing.
    template<class Visit>
    bool walkRouting(Quillmark::TrackMixer::IMixerObject* channel, Visit visit);

    Quillmark::IPtr<Quillmark::FUnknown> m_hostContext;
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> m_mixer;
    Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> m_controlRoom;
    Quillmark::OPtr<Quillmark::IHostPortList> m_ports;
};

// The first channel of object's first "Channels" child whose identifier contains text,
// case ignored; null for none. The host keeps it.
Quillmark::TrackMixer::IMixerObject* findMixerChannel(
    Quillmark::TrackMixer::IMixerObject* object, const Quillmark::char8* text);
// The n-th (from 0) such channel, or null.
Quillmark::TrackMixer::IMixerObject* findNthMixerChannel(
    Quillmark::TrackMixer::IMixerObject* object, const Quillmark::char8* text, Quillmark::int32 n);
// All speaker masks of channel's output routing together; 0 when anything is missing.
Quillmark::uint64 outputSpeakerMask(Quillmark::FUnknown* hostContext, Quillmark::TrackMixer::IMixerObject* channel);
// Writes into name the speaker arrangement name of all speaker masks of channel's output
// routing together; empty when anything is missing.
void outputArrangementName(
    Quillmark::FUnknown* hostContext, Quillmark::TrackMixer::IMixerObject* channel, Quillmark::String& name);
