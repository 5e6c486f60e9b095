#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A point in time for code that knows only interfaces. The parts are those of the local
// time. Results are kResultOk, or kInvalidArgument for a date that is no CmDate.
class ITime : public FUnknown {
public:
    static constexpr FUID iid { 0xAB108A08, 0x4C06492A, 0xB99ED679, 0x43466024 };

    virtual tresult getHour(int32* hour) = 0;
    virtual tresult getMinute(int32* minute) = 0;
    virtual tresult getSecond(int32* second) = 0;
    // The current local time of day.
    virtual tresult setToNow() = 0;
    // Sets date, a CmDate, to the local date.
    virtual tresult getDate(FUnknown* date) = 0;

protected:
    ~ITime() = default;
};

} // namespace Quillmark
