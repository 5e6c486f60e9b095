#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The events of a track with its time base, answered by a track node that holds events.
class ITrackEvents : public FUnknown {
public:
    static constexpr FUID iid { 0x2E9A61C3, 0xB7D44E08, 0x8C15F3A9, 0x40D7E2B6 };
    // Positions in the unit of the zoom object's "leftTime" (IHostProjectZoom).
    static constexpr int32 kLinearTime = 1;
    // Musical positions: a start converts through IHostProjectZoom::convertPosition.
    static constexpr int32 kMusicalTime = 0;

    virtual int32 getTimeBase() = 0;
    virtual int32 countEvents() = 0;
    // kResultOk with the event's start, end and colour (0xAARRGGBB; alpha 0 for none) for an
    // index below the count, else kInvalidArgument.
    virtual tresult getEvent(int32 index, double* start, double* end, uint32* colour) = 0;

protected:
    ~ITrackEvents() = default;
};

} // namespace Quillmark::TrackMixer
