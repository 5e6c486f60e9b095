#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class URect;
}

// The track-list page as its tabs reach it: the switch from the overview to the track tab.
// The page makes its tabs with itself as this owner, which outlives them; main thread only.
class ITrackListTabOwner {
public:
    // Switches to the track tab without the cross-fade and zooms it from rect onto the track
    // of index; nothing without a track tab.
    virtual void showTrackTab(Quillmark::int32 index, const Quillmark::URect& rect) = 0;

protected:
    ~ITrackListTabOwner() = default;
};
