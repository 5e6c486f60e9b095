#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// Answered by a marker track that takes new markers: a position marker at a time, or a cycle
// marker over a range, under the number the caller asks for or one the track chooses.
class IMarkerInsertion : public FUnknown {
public:
    static constexpr FUID iid { 0x34C52872, 0x954D4380, 0xAAEAA0FD, 0x2619DF0D };

    // The number that lets the track choose: the next one after the highest of its kind.
    static constexpr int32 kAnyId = -1;

    // Positions in seconds. kResultOk when the marker was added (its dependents are told of
    // the change); kResultFalse when the track refuses it (locked, the number taken by a
    // marker of the same kind, a range that ends before it starts).
    virtual tresult addMarker(double position, int32 id) = 0;
    virtual tresult addCycleMarker(double start, double end, int32 id) = 0;

protected:
    ~IMarkerInsertion() = default;
};

} // namespace Quillmark::TrackMixer
