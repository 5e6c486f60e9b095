#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's marker window: the markers and cycle markers of a project's active marker
// track as the window lists them, and the selection of one of them there.
class IHostMarkerSelection : public FUnknown {
public:
    static constexpr FUID iid { 0x29BD091D, 0xEE804F0F, 0xB77DF0C3, 0x523680F6 };

    // 0 for a project without a marker track.
    virtual int32 countMarkers(FUnknown* project) = 0;
    // The event at index (an IProjectObject), or null; no reference for the caller.
    virtual FUnknown* getMarker(FUnknown* project, int32 index) = 0;
    // Selects the event at index alone, as a click in the window does; kResultOk when done.
    virtual tresult selectMarker(FUnknown* project, int32 index) = 0;

protected:
    ~IHostMarkerSelection() = default;
};

} // namespace Quillmark
