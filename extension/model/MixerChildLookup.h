#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

// Lookups of the host's mixer objects by name, shared by the project model, the fader unit
// and the touch panel.

// The first child of object, in the host's order, whose identifier is exactly name (a name
// that only begins so is no match); null for a null object or name or when no child
// matches. The object keeps the child alive; no reference for the caller.
Quillmark::TrackMixer::IMixerObject* findChildByName(
    Quillmark::TrackMixer::IMixerObject* object, const Quillmark::char8* name);
// The same for the names "Inserts", "Panner" and "Channels".
Quillmark::TrackMixer::IMixerObject* findInsertsChild(Quillmark::TrackMixer::IMixerObject* object);
Quillmark::TrackMixer::IMixerObject* findPannerChild(Quillmark::TrackMixer::IMixerObject* object);
Quillmark::TrackMixer::IMixerObject* findChannelsChild(Quillmark::TrackMixer::IMixerObject* object);

// Whether the UTF-16 text equals the 8-bit text unit for unit (exact, case-sensitive);
// false when either is null.
bool textEquals(const Quillmark::char16* wide, const Quillmark::char8* narrow);

// The names of a channel's dynamics slots, each a child with its "effectType".
constexpr std::array<const Quillmark::char8*, 5> kDynamicsSlots { "Channel Gate Slot", "Channel Compressor Slot",
    "Channel EnvShaper Slot", "Channel Saturator Slot", "Channel Limiter Slot" };

// The mixer object that the host's object tree holds under name ("Mixer", "PLX Mixer",
// "PLX Control Room"); null without the tree or such an object.
Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> findHostMixerObject(
    Quillmark::IHostServiceDirectory* hostContext, const Quillmark::char8* name);
// The same through a host context that answers the object tree or hands out its directory.
Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> findHostMixerObject(
    Quillmark::FUnknown* hostContext, const Quillmark::char8* name);

} // namespace JLU
