#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {
class IHostServiceDirectory;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

// The first child of object, in the host's order, whose name is exactly name (a name that
// only begins so is no match); null for a null object or when no child matches. The object
// keeps the child alive; no reference for the caller.
Quillmark::TrackMixer::IMixerObject* findMixerChild(
    Quillmark::TrackMixer::IMixerObject* object, const Quillmark::char8* name);
// The same for the names "Inserts", "Panner" and "Channels".
Quillmark::TrackMixer::IMixerObject* findInsertsChild(Quillmark::TrackMixer::IMixerObject* object);
Quillmark::TrackMixer::IMixerObject* findPannerChild(Quillmark::TrackMixer::IMixerObject* object);
Quillmark::TrackMixer::IMixerObject* findChannelsChild(Quillmark::TrackMixer::IMixerObject* object);

// The names of a channel's dynamics slots, each a child with its "effectType".
constexpr std::array<const Quillmark::char8*, 5> kDynamicsSlots { "Channel Gate Slot", "Channel Compressor Slot",
    "Channel EnvShaper Slot", "Channel Saturator Slot", "Channel Limiter Slot" };

// The mixer object that the host's object tree holds under name ("Mixer", "PLX Mixer",
// "PLX Control Room"); null without the tree or such an object.
Quillmark::OPtr<Quillmark::TrackMixer::IMixerObject> findHostMixerObject(
    Quillmark::IHostServiceDirectory* hostContext, const Quillmark::char8* name);

} // namespace JLU
