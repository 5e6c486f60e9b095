#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

class ITrackNode;
class ITrackVisibility;

// Told by a project's track visibility when it changes; handed to the visibility object
// directly, never asked for by id.
class ITrackVisibilityListener {
public:
    // A track's visibility changed.
    static constexpr int32 kVisibilityChanged = 0;
    // The visibility object goes away; the listener is called no more.
    static constexpr int32 kVisibilityGone = 1;

    virtual void visibilityChanged(ITrackVisibility* sender, int32 code) = 0;

protected:
    ~ITrackVisibilityListener() = default;
};

// Which tracks of a project the host shows. The queries answer kResultOk for yes.
class ITrackVisibility : public FUnknown {
public:
    static constexpr FUID iid { 0x5B0E7A21, 0x3C944F1D, 0x8E2B6A07, 0xD41F9C53 };

    // history's questions and actions: whether a visibility change can be undone or redone
    // (kResultOk for yes), and the undo and redo (kResultOk when done).
    static constexpr int32 kCanUndo = 0;
    static constexpr int32 kCanRedo = 1;
    static constexpr int32 kUndo = 2;
    static constexpr int32 kRedo = 3;

    // Whether a type filter hides the track.
    virtual tresult isFiltered(ITrackNode* track) = 0;
    // Whether the track is hidden by itself.
    virtual tresult isHidden(ITrackNode* track) = 0;
    virtual tresult setHidden(ITrackNode* track, bool hide) = 0;
    // Hides or shows count tracks at once (one change for the host's history).
    virtual tresult setHiddenList(ITrackNode* const* tracks, int32 count, bool hide) = 0;
    // Runs the visibility agent of that name (the host's "show all", "hide muted" ...).
    virtual tresult performAgent(const char8* name) = 0;
    virtual tresult history(int32 action) = 0;
    // The listener is kept without a reference until removed or told kVisibilityGone.
    virtual tresult addListener(ITrackVisibilityListener* listener) = 0;
    virtual tresult removeListener(ITrackVisibilityListener* listener) = 0;

protected:
    ~ITrackVisibility() = default;
};

// The type filters of a visibility object: values named "tr-filter:" and a track type
// ("audio", "midi", "global_tracks" ...), 1 while tracks of that type are shown.
class ITrackVisibilityValues : public FUnknown {
public:
    static constexpr FUID iid { 0xB08C9B01, 0xB808459F, 0x8916F3C8, 0x44E358B1 };

    // The filter of that name, no reference given (the visibility object keeps it); null
    // when the host has no such filter.
    virtual IValue* getValue(const char8* name) = 0;

protected:
    ~ITrackVisibilityValues() = default;
};

// The holder of one project's track visibility.
class ITrackVisibilityHolder : public FUnknown {
public:
    static constexpr FUID iid { 0x69F6AEF9, 0x17C44B04, 0xAE0EC188, 0x4FB24BC3 };

    // The project's visibility object, no reference given; null when it has none.
    virtual ITrackVisibility* getTrackVisibility() = 0;

protected:
    ~ITrackVisibilityHolder() = default;
};

// The host's track visibility service: the holder object of a project.
class ITrackVisibilityService : public FUnknown {
public:
    static constexpr FUID iid { 0x8CE7BC0B, 0xC3064A00, 0x9EA147F2, 0x647963BF };

    // The holder of project (the project registry's project object), no reference given;
    // null for a project without one.
    virtual FUnknown* getHolder(FUnknown* project) = 0;

protected:
    ~ITrackVisibilityService() = default;
};

} // namespace Quillmark::TrackMixer
