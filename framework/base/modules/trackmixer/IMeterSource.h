#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

// The meters of a mixer channel, answered by the channel's child object "meter": for each
// meter a level value and a value of its held peak, whose texts are decibels ("-oo" for
// silence). The source keeps its values alive; the caller gets no reference. Dependents of
// the source hear message 1 when the number of meters changes; dependents of a value hear
// its changes.
class IMeterSource : public FUnknown {
public:
    static constexpr FUID iid { 0xADA5A004, 0x0B7946FC, 0x8DC5C85D, 0x87B8D1AC };

    virtual int32 countMeters() = 0;
    // The level of meter index, or null outside 0 to countMeters() - 1.
    virtual IValue* getLevelValue(int32 index) = 0;
    // The held peak of meter index, or null outside.
    virtual IValue* getPeakValue(int32 index) = 0;

protected:
    ~IMeterSource() = default;
};

} // namespace Quillmark::TrackMixer
