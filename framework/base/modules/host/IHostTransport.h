#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's transport: its cursor, its objects and values by name ("time" answers
// IHostTimeValue, "timeFormat" is an IValue), and locating the project.
class IHostTransport : public FUnknown {
public:
    static constexpr FUID iid { 0x7E64890C, 0xFA5C4ECB, 0xB37AD806, 0x65A86C99 };

    // The cursor's position, in the unit of event positions.
    virtual double getCursorPosition() = 0;
    // The transport's object or value of that name, or null; the transport keeps it alive,
    // the caller gets no reference.
    virtual FUnknown* getValue(const char8* name) = 0;
    // Moves the project's position to seconds (the host keeps it inside the project).
    virtual tresult locate(double seconds) = 0;

protected:
    ~IHostTransport() = default;
};

} // namespace Quillmark
