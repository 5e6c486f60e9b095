#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IEventContainer;

// Answered by a marker track: the object whose dependents hear when its markers change.
class IMarkerChange : public FUnknown {
public:
    static constexpr FUID iid { 0xB14718F2, 0xC04349E4, 0x9A9CEE9C, 0x80869BF6 };

    // The track's events; no reference for the caller.
    virtual IEventContainer* getEventContainer() = 0;

protected:
    ~IMarkerChange() = default;
};

} // namespace Quillmark::TrackMixer
