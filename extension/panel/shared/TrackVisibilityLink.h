#pragma once

#include "base/modules/trackmixer/ITrackVisibility.h"

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
} // namespace Quillmark

// The one way a page follows a project's track visibility: the visibility object the host's
// visibility service holds for the project, with the page's listener registered on it while
// the page holds it. The holder keeps the object alive until it reports kVisibilityGone, so
// the page holds it without a reference.
//
// Rules of use: a page keeps its visibility pointer (null at first), calls follow whenever its
// project may have changed, and drop when it lets go (unregistering unless the object went
// away). Main thread only.
class TrackVisibilityLink {
public:
    // The project's visibility object; null without project, service or holder.
    static Quillmark::TrackMixer::ITrackVisibility* find(
        Quillmark::IHostServiceDirectory* directory, Quillmark::FUnknown* project);
    // Makes held the project's visibility object, moving listener from the old one to the new
    // one; true when held changed.
    static bool follow(Quillmark::TrackMixer::ITrackVisibility*& held,
        Quillmark::TrackMixer::ITrackVisibilityListener* listener, Quillmark::IHostServiceDirectory* directory,
        Quillmark::FUnknown* project);
    static void drop(Quillmark::TrackMixer::ITrackVisibility*& held,
        Quillmark::TrackMixer::ITrackVisibilityListener* listener, bool unregister);
};
