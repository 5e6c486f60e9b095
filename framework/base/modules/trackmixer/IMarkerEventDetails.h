#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IEventContainer;

// The name and the end of a marker event, answered by the markers and cycle markers.
class IMarkerEventDetails : public FUnknown {
public:
    static constexpr FUID iid { 0xB30448E5, 0x847E4912, 0x9F1452FB, 0x76A6A0D7 };

    // The event's name, kept by the event until it changes; null or empty when it has none.
    virtual const char16* getName() = 0;
    // A cycle marker's end in container, in the unit of its position; a position marker's
    // position.
    virtual double getEnd(IEventContainer* container) = 0;

protected:
    ~IMarkerEventDetails() = default;
};

} // namespace Quillmark::TrackMixer
