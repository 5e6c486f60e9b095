#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IProjectObject;

// The events of one marker track, in the host's order: the project's handle of the track
// (IHostProject::getTrackHandle), through which its events are selected, moved and changed.
class IEventContainer : public FUnknown {
public:
    static constexpr FUID iid { 0xE8104130, 0xA9A1426B, 0xB17A5CBE, 0x580DF4B6 };

    virtual int32 countEvents() = 0;
    // The event at index, or null; no reference for the caller.
    virtual IProjectObject* getEvent(int32 index) = 0;

protected:
    ~IEventContainer() = default;
};

} // namespace Quillmark::TrackMixer
