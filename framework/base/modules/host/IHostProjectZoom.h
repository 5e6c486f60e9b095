#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The arrangement window of a project (a face of the project): its zoom object, whose
// values are asked by name through IHostZoomValues, all IValue: "leftTime" and "rightTime"
// also answer IHostTimeValue (in the project's time unit), "autoScrollButton" and
// "autoScrollSuspended" are 0 or 1.
class IHostProjectZoom : public FUnknown {
public:
    static constexpr FUID iid { 0x5C0B7E21, 0x4A3D4F19, 0x9E26B8D4, 0x17F0A36C };

    // The zoom object, or null; no reference for the caller.
    virtual FUnknown* getZoomObject() = 0;
    // A position of time base 0 (musical) in the unit of "leftTime".
    virtual double convertPosition(double position) = 0;

protected:
    ~IHostProjectZoom() = default;
};

// The values of a zoom object by name.
class IHostZoomValues : public FUnknown {
public:
    static constexpr FUID iid { 0x8D41F6A2, 0x27C94B50, 0xA3E1D58F, 0x6B092C47 };

    // The value, or null; no reference for the caller.
    virtual FUnknown* getZoomValue(const char8* name) = 0;

protected:
    ~IHostZoomValues() = default;
};

} // namespace Quillmark
