#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A time position split into segments (hours, minutes, ... as the time format chooses), the
// container that the host's time conversion fills and reads. The operations keep this order.
// Results are kResultOk or kInvalidArgument.
class ISegmentedTime : public FUnknown {
public:
    static constexpr FUID iid { 0x6C1E8F02, 0x4B7A4D19, 0x9E3C5A21, 0x7D40B8E6 };

    static constexpr int32 kMaxSegments = 6;

    // The host's time format kind, -1 until the host sets one.
    virtual int32 getTimeFormat() = 0;
    virtual tresult setTimeFormat(int32 format) = 0;
    virtual int32 getSegmentCount() = 0;
    // 0 to kMaxSegments.
    virtual tresult setSegmentCount(int32 count) = 0;
    virtual uint8 getFlag() = 0;
    virtual tresult setFlag(uint8 flag) = 0;
    // index from 0 to the segment count - 1.
    virtual tresult getSegment(int32 index, int64* segment) = 0;
    virtual tresult setSegment(int32 index, int64 segment) = 0;

protected:
    ~ISegmentedTime() = default;
};

} // namespace Quillmark

namespace Quillmark {

// A time value of the host that converts its position to and from segments.
class IHostSegmentedTimeValue : public FUnknown {
public:
    static constexpr FUID iid { 0x2F8B4C61, 0x0A9D4E37, 0xB15C6E02, 0x93D7A4F8 };

    // Fills time with the position in the host's current time format; kResultOk when it did.
    virtual tresult getSegmentedTime(ISegmentedTime* time) = 0;
    // Sets the position from time (its format and segments).
    virtual tresult setSegmentedTime(ISegmentedTime* time) = 0;

protected:
    ~IHostSegmentedTimeValue() = default;
};

} // namespace Quillmark
