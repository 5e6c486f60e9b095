#pragma once

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace JLU {

// The first child of object, in the host's order, whose name is exactly "Inserts",
// "Panner" or "Channels" (a name that only begins so is no match); null for a null object
// or when no child matches. The object keeps the child alive; no reference for the caller.
Quillmark::TrackMixer::IMixerObject* findInsertsChild(Quillmark::TrackMixer::IMixerObject* object);
Quillmark::TrackMixer::IMixerObject* findPannerChild(Quillmark::TrackMixer::IMixerObject* object);
Quillmark::TrackMixer::IMixerObject* findChannelsChild(Quillmark::TrackMixer::IMixerObject* object);

} // namespace JLU
