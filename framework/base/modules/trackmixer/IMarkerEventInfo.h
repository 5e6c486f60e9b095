#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IEventContainer;

// What a marker event shows beyond its position and number, answered by the markers and
// cycle markers: its name and, for a cycle marker, its end.
class IMarkerEventInfo : public FUnknown {
public:
    static constexpr FUID iid { 0xE269AC9E, 0xCFE84D5B, 0xA0C0F72A, 0x0ACA4662 };

    // The name, empty when the event has none; never null, kept by the event.
    virtual const char16* getName() = 0;
    // The end in container, in the unit of positions; a position marker ends where it stands.
    virtual double getEnd(IEventContainer* container) = 0;

protected:
    ~IMarkerEventInfo() = default;
};

} // namespace Quillmark::TrackMixer
